#pragma once

#include "platform/scene/Component.h"

// Post-processing of its camera's picture (colour grading, bloom, ...). Its enabled flag is
// the setting: the front end post-processes only while the component is enabled.
class PostProcessLayer : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
