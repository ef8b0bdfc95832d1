/*
 * Runs a caller's field reader over one JSON file and gathers the problems. A file that cannot be
 * read as JSON yields that single error, and `read` is not called.
 */
#include "dialogue/DialogueAssetFile.h"

#include "platform/assets/Assets.h"

namespace COLLOQUY {

std::vector<ContentError> ReadDialogueJson(const std::filesystem::path& file, std::string what,
                                           const std::function<void(JsonFields&)>& read) {
    nlohmann::json doc;
    try {
        doc = Assets::ReadJson(file);
    } catch (const ContentException& e) {
        return {e.error};
    }
    LoadContext ctx(Assets::Display(file), nullptr, false);
    ctx.Guard([&] {
        JsonFields fields(doc, ctx, std::move(what));
        read(fields);
        // Comes after `read`, once the caller has asked for its fields.
        fields.Finish();
    });
    return ctx.Errors();
}

}  // namespace COLLOQUY
