#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"
#include "platform/math/Color.h"
#include "platform/scene/FieldCodec.h"

// How a surface looks: assets/materials/NAME.json, {"color": …, "texture": NAME, "shader": NAME},
// every key optional (white, no texture, "Standard"; "Water" draws the sea, "Ground" paints a
// mesh as the terrain is painted, "Glow" gives off its own light: fire, sparks, lightning). A
// missing or malformed file is a content error naming the file.
class Material : public Asset {
public:
    static std::string AssetPath(std::string_view name) {
        return "materials/" + std::string(name) + ".json";
    }
    static std::unique_ptr<Material> LoadAsset(const std::filesystem::path& file);

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string texture;
    std::string shader = "Standard";
};

// A material field: the material's name in scene files, or null for none.
struct MaterialRef {
    const Material* asset = nullptr;

    explicit operator bool() const { return asset != nullptr; }
    bool operator==(const MaterialRef&) const = default;
    // Loads (once) the material called `name`; throws ContentException as Assets::Load does.
    static MaterialRef Named(std::string_view name);
};

template <>
struct FieldCodec<MaterialRef> {
    static void Read(const nlohmann::json& j, MaterialRef& out, LoadContext& ctx);
};
