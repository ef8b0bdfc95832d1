/*
 * Reads a picture's size from the start of its PNG file and resolves sprite names in scene data to
 * loaded assets. LoadAsset checks the signature and the first chunk's type before it trusts the
 * size fields, and reports each failure as a ContentException. The field codec catches that
 * exception and passes it on through the load context with the sprite's name.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "platform/core/ContentError.h"

namespace {
uint32_t BigEndian(const unsigned char* p) {
    // Each byte is widened before shifting, since 0x80 or more shifted by 24 would not fit a
    // signed int. Bytes 0, 0, 1, 0 give 256.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

std::unique_ptr<Sprite> Sprite::LoadAsset(const std::filesystem::path& file) {
    const std::string name = Assets::Display(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentException({name, "", "cannot be read"});
    // Signature (8 bytes), then the IHDR chunk: length, type, width, height.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
    // The count is tested because a short file leaves the rest of the buffer zeroed.
    const bool isPng = in.gcount() == static_cast<std::streamsize>(head.size()) &&
                       std::equal(kSignature.begin(), kSignature.end(), head.begin()) &&
                       std::string_view(reinterpret_cast<const char*>(&head[12]), 4) == "IHDR";
    if (!isPng) throw ContentException({name, "", "not a PNG picture"});
    const uint32_t w = BigEndian(&head[16]);
    const uint32_t h = BigEndian(&head[20]);
    // The limit of 65536 a side also ensures that the casts to int below fit.
    if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16))
        throw ContentException(
            {name, "",
             "picture size " + std::to_string(w) + "x" + std::to_string(h) + " out of range"});
    auto sprite = std::make_unique<Sprite>();
    sprite->width = static_cast<int>(w);
    sprite->height = static_cast<int>(h);
    sprite->file = file;
    return sprite;
}

void FieldCodec<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& out, LoadContext& ctx) {
    // Cleared first, so null leaves no earlier sprite behind.
    out = SpriteRef{};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a sprite name or null");
    try {
        out.asset = &Assets::Load<Sprite>(j.get<std::string>());
    } catch (const ContentException& e) {
        ctx.Fail("sprite '" + j.get<std::string>() + "': " + e.what());
    }
}
