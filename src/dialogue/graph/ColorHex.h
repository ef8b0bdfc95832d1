#pragma once

#include <string>

#include "platform/math/Color.h"

namespace COLLOQUY {

// Two uppercase hexadecimal digits of a colour channel: channel × 255, rounded with halves to
// the even neighbour and held within 0 … 255.
std::string ChannelHex(float channel);

// "RRGGBB" and "RRGGBBAA", without the hash sign.
std::string ColorHexRgb(const Color& color);
std::string ColorHexRgba(const Color& color);

}  // namespace COLLOQUY
