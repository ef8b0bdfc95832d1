#pragma once

#include <string>
#include <vector>

#include "dialogue/AvatarEnums.h"
#include "dialogue/BaseNodeData.h"
#include "dialogue/DialogueNodePort.h"
#include "dialogue/LanguageGeneric.h"

class AudioClip;

namespace COLLOQUY {

class DialogueCharacterSO;

// Answers with a countdown of `time` seconds; the runner does not run it.
struct TimerChoiceNodeData : BaseNodeData {
    std::vector<DialogueNodePort> DialogueNodePorts;
    std::vector<LanguageGeneric<const AudioClip*>> AudioClips;
    const DialogueCharacterSO* Character = nullptr;
    ::AvatarPosition AvatarPos = ::AvatarPosition::None;
    ::AvatarType AvatarType = ::AvatarType::Normal;
    std::vector<LanguageGeneric<std::string>> TextType;
    float Duration = 0.0f;
    float time = 0.0f;
};

}  // namespace COLLOQUY
