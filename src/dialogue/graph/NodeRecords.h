#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/graph/AvatarEnums.h"
#include "dialogue/graph/LanguageGeneric.h"
#include "platform/math/Vector.h"
#include "platform/scene/FieldCodec.h"

class AudioClip;

namespace COLLOQUY {

class DialogueCharacterSO;
class DialogueEventSO;

// What every node of a dialogue graph has: the GUID that lookups and links use, and its place on
// the authoring canvas (kept for the authoring tool only). The node kinds derive from it.
struct BaseNodeData {
    BaseNodeData() = default;
    BaseNodeData(const BaseNodeData&) = default;
    BaseNodeData(BaseNodeData&&) = default;
    BaseNodeData& operator=(const BaseNodeData&) = default;
    BaseNodeData& operator=(BaseNodeData&&) = default;
    virtual ~BaseNodeData() = default;

    std::string NodeGuid;
    Vector2 Position{0.0f, 0.0f};
};

// A directed link of the graph, from one node's GUID to another's.
struct NodeLinkData {
    std::string BaseNodeGuid;
    std::string TargetNodeGuid;
};

// One answer of a choice: where it leads and its label per language. The authoring tool's text
// widget for the label is not part of the stored record.
struct DialogueNodePort {
    std::string InputGuid;   // the node the answer leads to
    std::string OutputGuid;  // the port's own id on the authoring canvas
    std::vector<LanguageGeneric<std::string>> TextLanguage;
};

// Where a dialogue begins; its one outgoing link leads to the first line.
struct StartNodeData : BaseNodeData {
    std::string startID;
};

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

// A line: the speaker says it, and after `Duration` (or a skip) the dialogue follows the link
// that leaves the node.
struct DialogueNodeData : SpokenNodeData {};

// A line with answers: the line shows for `Duration`, then each port is offered as an answer.
struct DialogueChoiceNodeData : SpokenNodeData {};

// Answers with a countdown of `time` seconds; the runner does not run it.
struct TimerChoiceNodeData : SpokenNodeData {
    float time = 0.0f;
};

enum class EndNodeType : int32_t { End = 0, Repeat = 1, GoBack = 2, ReturnToStart = 3 };

// A node without successor; its type says whether the dialogue closes, repeats the last line,
// goes back one line or starts over.
struct EndNodeData : BaseNodeData {
    COLLOQUY::EndNodeType EndNodeType = COLLOQUY::EndNodeType::End;
};

struct EventAssetData {
    const COLLOQUY::DialogueEventSO* DialogueEventSO = nullptr;
};

// A node listing dialogue events to run; the runner does not run it.
struct EventNodeData : BaseNodeData {
    std::vector<EventAssetData> EventAssets;
};

// A node meant to branch at random through its ports; the runner does not run it.
struct RandomNodeData : BaseNodeData {
    std::vector<DialogueNodePort> DialogueNodePorts;
};

// A node carrying a command string for the game; the runner does not run it.
struct CommandNodeData : BaseNodeData {
    std::string commmand;  // spelled so in every stored graph
};

}  // namespace COLLOQUY

template <>
struct EnumNames<COLLOQUY::EndNodeType> {
    static constexpr std::array names{"End", "Repeat", "GoBack", "ReturnToStart"};
};
