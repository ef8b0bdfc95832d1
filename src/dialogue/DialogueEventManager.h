#pragma once

#include <string>

#include "dialogue/graph/LogType.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflector.h"

namespace COLLOQUY {

class DialogueCharacterSO;

// Writes dialogue events to the log. The last one created is the one events reach.
class DialogueEventManager : public Component {
public:
    static Ref<DialogueEventManager> Instance() { return instance; }

    // Info, Warning and Error go to the log as such; any other value writes nothing.
    void ConsoleLogEvent(const std::string& content, LogType type);
    // "<color=#RRGGBBAA>" and the speaker's name for the selected language; no closing tag.
    void CharacterEvent(const DialogueCharacterSO& character);

    static void Reflect(Reflector<DialogueEventManager>& r);

protected:
    void OnCreate() override;

private:
    // The console events' sink: the instance, when there is one.
    static void LogToInstance(const std::string& content, LogType type);
    // Scene wiring names the speaker by its asset path.
    void CharacterEventByPath(const std::string& characterPath);

    inline static Ref<DialogueEventManager> instance;
};

}  // namespace COLLOQUY
