/*
 * Routes console events and character events into the log. Creating the component makes it the
 * current instance and installs a static sink, which passes each console message to whichever
 * instance is current at that moment. Character events from scene wiring arrive as an asset path,
 * which is loaded first and then logged in the speaker's text colour.
 */
#include "dialogue/DialogueEventManager.h"

#include "dialogue/graph/ColorHex.h"
#include "dialogue/graph/ConsoleLogEvent.h"
#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/loading/AssetArgumentCheck.h"
#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace COLLOQUY {

void DialogueEventManager::OnCreate() {
    instance = this;
    COLLOQUY::ConsoleLogEvent::SetSink(&DialogueEventManager::LogToInstance);
}

void DialogueEventManager::LogToInstance(const std::string& content, LogType type) {
    // The sink holds no manager of its own, so the reference is checked for each message; with no
    // instance the message is dropped.
    if (DialogueEventManager* manager = Instance().Get()) manager->ConsoleLogEvent(content, type);
}

void DialogueEventManager::ConsoleLogEvent(const std::string& content, LogType type) {
    switch (type) {
        case LogType::Info:
            Log::Info(content);
            break;
        case LogType::Warning:
            Log::Warning(content);
            break;
        case LogType::Error:
            Log::Error(content);
            break;
    }
}

void DialogueEventManager::CharacterEvent(const DialogueCharacterSO& character) {
    Log::Info("<color=#" + ColorHexRgba(character.textColor) + ">" + character.GetName());
}

void DialogueEventManager::CharacterEventByPath(const std::string& characterPath) {
    try {
        CharacterEvent(Assets::Load<DialogueCharacterSO>(characterPath));
    } catch (const ContentException& e) {
        // A speaker that fails to load costs one error line, and the content exception does not
        // travel on into the caller.
        Log::Error("CharacterEvent: " + e.error.ToString());
    }
}

void DialogueEventManager::Reflect(Reflector<DialogueEventManager>& r) {
    r.Method("CharacterEvent", &DialogueEventManager::CharacterEventByPath)
        .CheckArgument([](const std::string& path) {
            return CheckAssetArgument<DialogueCharacterSO>(path, "speaker");
        });
}

}  // namespace COLLOQUY
