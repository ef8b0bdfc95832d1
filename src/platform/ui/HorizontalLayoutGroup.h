#pragma once

#include "platform/ui/LinearLayoutGroup.h"

// Children in a row, the first on the left.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    bool IsVertical() const override { return false; }
};
