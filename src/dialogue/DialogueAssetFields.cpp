/*
 * Turns a JSON reference into a pointer to a dialogue asset while the referring file is being
 * read. The codecs share LoadReferenced and differ in the asset type and the noun used in
 * messages. Null reads as a null pointer; a value that is not a string, or an asset that fails to
 * load, is reported through the LoadContext of the file holding the reference.
 */
#include "dialogue/DialogueAssetFields.h"

#include <string>

#include "dialogue/DialogueCharacterSO.h"
#include "dialogue/DialogueContainerSO.h"
#include "dialogue/DialogueEventSO.h"
#include "dialogue/LocalizationManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"

namespace {

template <class T>
const T* LoadReferenced(const nlohmann::json& j, LoadContext& ctx, const char* what) {
    if (j.is_null()) return nullptr;
    // Fail has to leave the function here: for a number, say, the string conversion below would
    // throw nlohmann's own type error instead.
    if (!j.is_string())
        ctx.Fail(std::string("expected the path of a ") + what + " under assets/, or null");
    const std::string name = j.get<std::string>();
    try {
        return &Assets::Load<T>(name);
    } catch (const ContentException& e) {
        // The asset's own error is put inside this message, so it tells both which reference
        // failed and why.
        ctx.Fail(std::string(what) + " '" + name + "' cannot be loaded: " + e.error.ToString());
    }
}

}  // namespace

void FieldCodec<const COLLOQUY::DialogueContainerSO*>::Read(
    const nlohmann::json& j, const COLLOQUY::DialogueContainerSO*& out, LoadContext& ctx) {
    // Cleared first, so that a load that fails before the assignment below leaves no earlier
    // pointer behind.
    out = nullptr;
    out = LoadReferenced<COLLOQUY::DialogueContainerSO>(j, ctx, "dialogue");
}

void FieldCodec<const COLLOQUY::DialogueCharacterSO*>::Read(
    const nlohmann::json& j, const COLLOQUY::DialogueCharacterSO*& out, LoadContext& ctx) {
    out = nullptr;
    out = LoadReferenced<COLLOQUY::DialogueCharacterSO>(j, ctx, "character");
}

void FieldCodec<const COLLOQUY::DialogueEventSO*>::Read(const nlohmann::json& j,
                                                        const COLLOQUY::DialogueEventSO*& out,
                                                        LoadContext& ctx) {
    out = nullptr;
    out = LoadReferenced<COLLOQUY::DialogueEventSO>(j, ctx, "dialogue event");
}

void FieldCodec<COLLOQUY::LocalizationManager*>::Read(const nlohmann::json& j,
                                                      COLLOQUY::LocalizationManager*& out,
                                                      LoadContext& ctx) {
    out = nullptr;
    // See LocalizationManager::FindLanguages for why the shared asset is held writable.
    out = const_cast<COLLOQUY::LocalizationManager*>(
        LoadReferenced<COLLOQUY::LocalizationManager>(j, ctx, "language settings asset"));
}
