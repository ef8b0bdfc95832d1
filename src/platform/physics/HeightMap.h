#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/FieldCodec.h"

// A terrain's heights as a greyscale PNG (assets/terrain/NAME.png, 16 bits a sample for smooth
// slopes; 8-bit images are read too): row y of the image is the terrain's row z, column x its
// column x, black the lowest height and white the highest. The physics heightfield, the
// navigation bake and the drawn ground all read the same samples.
class HeightMap : public Asset {
public:
    static std::string AssetPath(std::string_view name) {
        return "terrain/" + std::string(name) + ".png";
    }
    // Throws ContentException naming the file when it is missing or not a readable PNG.
    static std::unique_ptr<HeightMap> LoadAsset(const std::filesystem::path& file);

    int width = 0;
    int height = 0;
    std::vector<uint16_t> samples;  // width × height, row by row

    // Samples scaled into [low, high] metres.
    std::vector<float> Heights(float low, float high) const;
};

// A height map field: the map's name in scene files, or null for none.
struct HeightMapRef {
    const HeightMap* asset = nullptr;
    explicit operator bool() const { return asset != nullptr; }
    bool operator==(const HeightMapRef&) const = default;
};

template <>
struct FieldCodec<HeightMapRef> {
    static void Read(const nlohmann::json& j, HeightMapRef& out, LoadContext& ctx);
};
