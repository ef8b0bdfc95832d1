#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogue/DialogueGetData.h"
#include "dialogue/graph/LocalizationEnum.h"
#include "dialogue/graph/NodeRecords.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneEvent.h"
#include "platform/time/Routine.h"

class AudioSource;

namespace COLLOQUY {

class DialogueUIManager;
class LocalizationManager;

// Runs one dialogue graph at a time on the dialogue screen: each line or choice shows the
// speaker's coloured name and the line in the selected language and plays its voice clip; a
// line moves on after its Duration (or waits for a skip when that is 0), a choice offers its
// answers as buttons, and end nodes close, repeat, go back or start over. The start, the end
// and every press of the skip key E are announced through scene-wired events.
//
// Node references point into the graphs; they are never cleared, so they outlast the dialogue
// they came from. The runner holds every graph it has run (and, through them, their speakers
// and clips), so a reference never outlives its graph, even across Assets::ClearCache.
//
// A start that leads back to a start or end node before any line or choice has run would loop
// for ever; after kMaxPassThrough such steps in a row the runner logs one error and stops the
// dialogue (a new start runs again).
class DialogueManager : public DialogueGetData {
public:
    // The last runner created.
    static Ref<DialogueManager> Instance() { return instance; }

    LocalizationManager* localizationManager = nullptr;
    Ref<DialogueUIManager> dialogueUIManager;
    Ref<AudioSource> audioSource;
    SceneEvent StartDialogueEvent;
    SceneEvent EndDialogueEvent;
    SceneEvent SkipDialogueEvent;
    const BaseNodeData* currentDialogueNodeData = nullptr;
    const BaseNodeData* lastDialogueNodeData = nullptr;
    const TimerChoiceNodeData* _nodeTimerInvoke = nullptr;  // timer choices are not run
    const DialogueNodeData* _nodeDialogueInvoke = nullptr;
    const DialogueChoiceNodeData* _nodeChoiceInvoke = nullptr;
    float Timer = 0.0f;

    void SetupDialogue(const DialogueContainerSO* dialogue);
    void StartDialogue(const DialogueContainerSO* dialogue);
    void StartDialogue();
    // The same as StartDialogue(): the ID is not used.
    void StartDialogue(const std::string& ID);

    void CheckNodeType(const BaseNodeData* _baseNodeData);
    void RunNode(const StartNodeData& node);
    void RunNode(const DialogueNodeData& node);
    void RunNode(const DialogueChoiceNodeData& node);
    void RunNode(const EndNodeData& node);
    void MakeButtons(const std::vector<DialogueNodePort>& _nodePorts);
    void DialogueNode_NextNode();
    void ChoiceNode_GenerateChoice();
    void SkipDialogue();

    static constexpr Phases kPhases = Phases::Tick;
    void Tick();

    static void Reflect(Reflector<DialogueManager>& r);

protected:
    void OnCreate() override;

private:
    static constexpr int kMaxPassThrough = 64;

    // The starting steps after the screen and the graph are set.
    void RunStart();
    void HoldGraph();
    // Counts a start or end node passed without a line; false once the dialogue loops.
    bool PassThrough();
    // The language slot whose entries count now.
    LocalizationEnum Slot() const;
    void ShowLine(const DialogueNodeData& node);
    void ShowLine(const DialogueChoiceNodeData& node);
    void ShowText(const DialogueCharacterSO* speaker,
                  const std::vector<LanguageGeneric<std::string>>& text);
    void ContinueFromStart(size_t index);
    const AudioClip* Voice(const std::vector<LanguageGeneric<const AudioClip*>>& clips) const;
    Routine NextNodeAfter(float seconds);
    Routine AnswersAfter(float seconds);

    // Scene wiring passes dialogues by their asset path ("" for the one already set).
    void SetupDialogueByPath(std::string path);
    void StartDialogueByPath(std::string path);

    std::vector<std::shared_ptr<const DialogueContainerSO>> graphsRun;
    int passThrough = 0;
    bool loopStopped = false;

    inline static Ref<DialogueManager> instance;
};

}  // namespace COLLOQUY
