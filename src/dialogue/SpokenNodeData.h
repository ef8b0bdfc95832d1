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

// What every node a speaker says shares: the line per language, its voice clips, the speaker and
// avatar, how long it shows, and the ports that leave it.
struct SpokenNodeData : BaseNodeData {
    std::vector<DialogueNodePort> DialogueNodePorts;
    std::vector<LanguageGeneric<const AudioClip*>> AudioClips;
    const DialogueCharacterSO* Character = nullptr;
    ::AvatarPosition AvatarPos = ::AvatarPosition::None;
    ::AvatarType AvatarType = ::AvatarType::Normal;
    std::vector<LanguageGeneric<std::string>> TextType;
    float Duration = 0.0f;
};

}  // namespace COLLOQUY
