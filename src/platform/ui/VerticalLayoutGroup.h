#pragma once

#include "platform/ui/LinearLayoutGroup.h"

// Children in a column, the first at the top.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    bool IsVertical() const override { return true; }
};
