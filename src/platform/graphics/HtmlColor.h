#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Color.h"

// Colours as people write them in scene files and rich text: "#RGB", "#RGBA", "#RRGGBB",
// "#RRGGBBAA" (hexadecimal, either case) or a colour name ("red", "white", "orange", ...).
// Nothing for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);

// "#RRGGBBAA" in uppercase, each channel rounded to the nearest of 0 … 255.
std::string ToHtmlColor(Color color);
