#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/FieldCodec.h"

// A language slot: which entry of per-language text, names and voice clips counts. Slot i is the
// i-th language listed by the language settings asset, so the members name those languages.
enum class LocalizationEnum : int32_t { English = 0, Polish = 1 };

inline constexpr int kLocalizationSlotCount = 2;

template <>
struct EnumNames<LocalizationEnum> {
    static constexpr std::array names{"English", "Polish"};
};

// The member's name, or the slot's number for a slot without a member.
std::string LocalizationSlotName(LocalizationEnum slot);
