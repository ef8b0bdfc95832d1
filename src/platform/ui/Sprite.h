#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"
#include "platform/scene/FieldCodec.h"

// A picture for images: assets/sprites/NAME.png. Loading reads only the PNG header, for the
// picture's size; the front end decodes the pixels. A missing file or one that is not a PNG
// picture is a content error naming the file.
class Sprite : public Asset {
public:
    static std::string AssetPath(std::string_view name) {
        return "sprites/" + std::string(name) + ".png";
    }
    static std::unique_ptr<Sprite> LoadAsset(const std::filesystem::path& file);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::filesystem::path& File() const { return file; }

private:
    int width = 0;
    int height = 0;
    std::filesystem::path file;
};

// A sprite field: the sprite's name in scene files, or null for none.
struct SpriteRef {
    const Sprite* asset = nullptr;
    explicit operator bool() const { return asset != nullptr; }
};

template <>
struct FieldCodec<SpriteRef> {
    static void Read(const nlohmann::json& j, SpriteRef& out, LoadContext& ctx);
};
