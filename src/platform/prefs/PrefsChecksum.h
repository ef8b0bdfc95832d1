#pragma once

#include <cstdint>
#include <string_view>

#include "platform/prefs/PrefsValue.h"

// The checksum stored with every entry: FNV-1a (64-bit) over the key, the kind and the value as
// the file holds it (ints as 64-bit, floats as the bits of their double, strings with their
// length), so that any changed byte of an entry is noticed when the store is opened. It guards
// against damage, not against someone editing the file on purpose.
int64_t PrefsChecksum(std::string_view key, const PrefsValue& value);
