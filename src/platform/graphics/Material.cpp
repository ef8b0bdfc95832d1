/*
 * Reads materials from JSON files and resolves the material names that fields hold. A field's name
 * goes through MaterialRef::Named to Assets::Load, and the reference keeps only a pointer to the
 * asset, without owning it.
 */
#include "platform/graphics/Material.h"

#include "platform/core/ContentError.h"
#include "platform/graphics/ColorCodec.h"

std::unique_ptr<Material> Material::LoadAsset(const std::filesystem::path& file) {
    const std::string name = Assets::Display(file);
    if (!std::filesystem::exists(file)) throw ContentException({name, "", "no such material file"});
    const auto doc = Assets::ReadJson(file);
    LoadContext ctx(name, nullptr, false);
    if (!doc.is_object()) ctx.Fail("expected an object");
    // Starts from the defaults, so a key that the file leaves out keeps its default value.
    auto m = std::make_unique<Material>();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        LoadContext::Scope s(ctx, it.key());
        if (it.key() == "color")
            FieldCodec<Color>::Read(it.value(), m->color, ctx);
        else if (it.key() == "texture")
            FieldCodec<std::string>::Read(it.value(), m->texture, ctx);
        else if (it.key() == "shader")
            FieldCodec<std::string>::Read(it.value(), m->shader, ctx);
        else
            ctx.Fail("unknown material key");
    }
    return m;
}

MaterialRef MaterialRef::Named(std::string_view name) {
    return MaterialRef{&Assets::Load<Material>(name)};
}

void FieldCodec<MaterialRef>::Read(const nlohmann::json& j, MaterialRef& out, LoadContext& ctx) {
    // Cleared first, so that null removes a material the field held before.
    out = MaterialRef{};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a material name or null");
    try {
        out = MaterialRef::Named(j.get<std::string>());
    } catch (const ContentException& e) {
        // Reported again through the reader's own context, so the message concerns the field that
        // named the material as well as the material's own error.
        ctx.Fail("material '" + j.get<std::string>() + "': " + e.what());
    }
}
