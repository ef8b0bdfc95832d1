#include "dialogue/graph/ColorHex.h"

#include "platform/math/Mathf.h"

namespace COLLOQUY {

std::string ChannelHex(float channel) {
    // The product is taken in single precision, as the colours were authored: 0.5 gives 127.5,
    // which goes to 128.
    const int value = Clamp(RoundToInt(static_cast<double>(channel * 255.0f)), 0, 255);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value / 16], kDigits[value % 16]};
}

std::string ColorHexRgb(const Color& color) {
    return ChannelHex(color.r) + ChannelHex(color.g) + ChannelHex(color.b);
}

std::string ColorHexRgba(const Color& color) {
    return ColorHexRgb(color) + ChannelHex(color.a);
}

}  // namespace COLLOQUY
