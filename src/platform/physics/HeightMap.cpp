/*
 * Loads a greyscale image into 16-bit samples, scales them to heights on request, and resolves
 * height map names in scene JSON to loaded assets. Failures to load surface as ContentException,
 * which the field reader catches and passes to its context with the map's name.
 */
#include "platform/physics/HeightMap.h"

#include <stb_image.h>

#include "platform/core/ContentError.h"

std::unique_ptr<HeightMap> HeightMap::LoadAsset(const std::filesystem::path& file) {
    const std::string name = Assets::Display(file);
    if (!std::filesystem::exists(file)) throw ContentException({name, "", "no such height map"});
    int w = 0, h = 0, channels = 0;
    stbi_us* pixels = stbi_load_16(file.string().c_str(), &w, &h, &channels, 1);
    if (!pixels)
        throw ContentException(
            {name, "", std::string("not a readable PNG height map: ") + stbi_failure_reason()});
    auto map = std::make_unique<HeightMap>();
    map->width = w;
    map->height = h;
    map->samples.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h));
    // The samples are copied by now, so the decoder's buffer is released before the size check can
    // throw.
    stbi_image_free(pixels);
    if (w < 2 || h < 2)
        throw ContentException({name, "", "a height map needs at least 2 × 2 pixels"});
    return map;
}

std::vector<float> HeightMap::Heights(float low, float high) const {
    std::vector<float> out(samples.size());
    // With low -10 and high 40, sample 13107 is a fifth of 65535 and gives 0.
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = low + (high - low) * static_cast<float>(samples[i]) / 65535.0f;
    return out;
}

void FieldCodec<HeightMapRef>::Read(const nlohmann::json& j, HeightMapRef& out, LoadContext& ctx) {
    out = HeightMapRef{};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a height map name or null");
    try {
        out.asset = &Assets::Load<HeightMap>(j.get<std::string>());
    } catch (const ContentException& e) {
        ctx.Fail("height map '" + j.get<std::string>() + "': " + e.what());
    }
}
