/*
 * Reads a dialogue event asset from JSON and lets the file's "type" decide which class is built.
 * Problems are collected in the result, and LoadAsset hands that result to TakeOrThrow.
 */
#include "dialogue/DialogueEventSO.h"

#include "dialogue/ConsoleLogEvent.h"
#include "dialogue/DialogueAssetReaders.h"

namespace COLLOQUY {

DialogueAssetRead<DialogueEventSO> ReadDialogueEventFile(const std::filesystem::path& file) {
    std::unique_ptr<DialogueEventSO> event;
    DialogueAssetRead<DialogueEventSO> result;
    result.errors =
        ReadDialogueJson(file, std::string(DialogueEventSO::kTypeName), [&](JsonFields& f) {
            // Tells a missing type apart from one that is present but no string, so that each case
            // gets its own message.
            const bool named = f.Object().contains("type");
            const std::string type = f.Type();  // a type that is no string is reported here
            if (!named) {
                f.Context().Fail("the file names no asset type; expected a dialogue event");
            } else if (type == ConsoleLogEvent::kTypeName) {
                auto log = std::make_unique<ConsoleLogEvent>();
                log->ReadFields(f);
                event = std::move(log);
            } else if (type == DialogueEventSO::kTypeName) {
                event = std::make_unique<DialogueEventSO>();
            } else if (f.Object()["type"].is_string()) {
                // Reached only for a string that names neither event type; the scope ties the
                // error to the "type" field.
                LoadContext::Scope scope(f.Context(), "type");
                f.Context().Fail("the file holds a " + type +
                                 "; expected a dialogue event (\"type\": \"" +
                                 std::string(DialogueEventSO::kTypeName) + "\" or \"" +
                                 std::string(ConsoleLogEvent::kTypeName) + "\")");
            }
        });
    // An event may have been built before one of its fields failed, so it is handed over only when
    // no error was recorded.
    if (result.errors.empty()) result.asset = std::move(event);
    return result;
}

std::unique_ptr<DialogueEventSO> DialogueEventSO::LoadAsset(const std::filesystem::path& file) {
    return TakeOrThrow(ReadDialogueEventFile(file));
}

}  // namespace COLLOQUY
