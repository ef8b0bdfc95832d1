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

// A line with answers: the line shows for `Duration`, then each port is offered as an answer.
struct DialogueChoiceNodeData : BaseNodeData {
    std::vector<DialogueNodePort> DialogueNodePorts;
    std::vector<LanguageGeneric<const AudioClip*>> AudioClips;
    const DialogueCharacterSO* Character = nullptr;
    ::AvatarPosition AvatarPos = ::AvatarPosition::None;
    ::AvatarType AvatarType = ::AvatarType::Normal;
    std::vector<LanguageGeneric<std::string>> TextType;
    float Duration = 0.0f;
};

}  // namespace COLLOQUY
