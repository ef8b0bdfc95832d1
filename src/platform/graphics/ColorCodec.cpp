/*
 * Turns a colour in JSON, either a string or an array of numbers, into a Color, reporting other
 * shapes through the load context.
 */
#include "platform/graphics/ColorCodec.h"

#include "platform/graphics/HtmlColor.h"

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        const auto parsed = ParseHtmlColor(j.get<std::string>());
        if (!parsed) ctx.Fail("expected a colour like \"#RRGGBB\", \"#RRGGBBAA\" or a colour name");
        out = *parsed;
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ctx.Fail("expected [r, g, b], [r, g, b, a] or a colour string");
    // Alpha starts at 1 and only j.size() floats are read, so [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float c[4] = {0, 0, 0, 1};
    ReadFloats(j, c, j.size(), ctx);
    out = Color{c[0], c[1], c[2], c[3]};
}
