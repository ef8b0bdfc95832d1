/*
 * Gives a slot's name after a range check: slot 1 gives "Polish", slot 2 gives the text "2".
 */
#include "dialogue/graph/LocalizationEnum.h"

std::string LocalizationSlotName(LocalizationEnum slot) {
    const auto index = static_cast<int32_t>(slot);
    const auto& names = EnumNames<LocalizationEnum>::names;
    if (index >= 0 && static_cast<size_t>(index) < names.size())
        return names[static_cast<size_t>(index)];
    return std::to_string(index);
}
