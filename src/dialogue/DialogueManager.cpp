/*
 * Walks a dialogue graph node by node. A start picks a start node, and CheckNodeType sends each
 * node to its RunNode overload. Start nodes and the end nodes that lead back call CheckNodeType
 * again at once, while lines and choices fill the screen and leave the next step to a wait, a skip
 * or an answer button. Those later steps re-enter the same walk and rely on the node pointers
 * stored by the last line or choice, whose graphs are kept alive in graphsRun.
 */
#include "dialogue/DialogueManager.h"

#include <type_traits>

#include "dialogue/DialogueUIManager.h"
#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/graph/GraphWalk.h"
#include "dialogue/graph/LocalizationManager.h"
#include "dialogue/loading/AssetArgumentCheck.h"
#include "dialogue/loading/DialogueFieldCodecs.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RunEvents.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Slider.h"

namespace COLLOQUY {

void DialogueManager::OnCreate() {
    instance = this;
    dialogueUIManager = DialogueUIManager::Instance();
    audioSource = GetComponent<AudioSource>();
}

void DialogueManager::SetupDialogue(const DialogueContainerSO* dialogue) {
    // Only selects the graph; nothing runs until a start. Answer buttons already on the screen
    // look up their targets in this graph from now on.
    dialogueContainer = dialogue;
    HoldGraph();
}

void DialogueManager::HoldGraph() {
    if (!dialogueContainer) return;
    auto held = Assets::Hold(*dialogueContainer);
    if (!held) return;  // a graph the caller made and keeps
    // Compares the shared pointers, so starting the same graph again adds no second entry.
    for (const auto& graph : graphsRun)
        if (graph == held) return;
    graphsRun.push_back(std::move(held));
}

bool DialogueManager::PassThrough() {
    // RunStart and every spoken line reset the count to 0. Steps 1 to 64 therefore pass, and the
    // 65th in a row returns false and sets loopStopped, which makes CheckNodeType refuse every
    // node until the next start.
    if (++passThrough <= kMaxPassThrough) return true;
    if (!loopStopped) {
        Log::Error("dialogue " + (dialogueContainer ? dialogueContainer->Name() : std::string()) +
                   ": a start leads back to a start or end node before any line or choice has "
                   "run; the dialogue stops");
    }
    loopStopped = true;
    return false;
}

void DialogueManager::StartDialogue(const DialogueContainerSO* dialogue) {
    // Fetched again at each start, so a screen created after this runner is picked up.
    dialogueUIManager = DialogueUIManager::Instance();
    dialogueContainer = dialogue;
    RunStart();
}

void DialogueManager::StartDialogue() {
    dialogueUIManager = DialogueUIManager::Instance();
    RunStart();
}

void DialogueManager::StartDialogue(const std::string&) {
    StartDialogue();
}

void DialogueManager::RunStart() {
    // A graph without start nodes cannot start: the screen stays as it is and nothing is raised.
    if (!dialogueContainer || dialogueContainer->StartNodeDatas.empty()) return;
    // Must come before the walk, which stores pointers into the graph's nodes.
    HoldGraph();
    passThrough = 0;
    loopStopped = false;
    const size_t count = dialogueContainer->StartNodeDatas.size();
    // A lone start node is taken without drawing a random number, unlike in ReturnToStart below.
    const size_t index =
        count == 1 ? 0 : static_cast<size_t>(Random::Range(0, static_cast<int>(count)));
    // The whole first step runs before the screen shows: an End right after the start hides the
    // screen and raises its event, and the screen is shown again just below.
    ContinueFromStart(index);
    // A graph that loops through its starts never showed anything; it is not shown either.
    if (loopStopped) return;
    if (dialogueUIManager && dialogueUIManager->dialogueCanvas)
        dialogueUIManager->dialogueCanvas->SetActive(true);
    // Raised last, so listeners find the canvas already active and the first step already run.
    StartDialogueEvent.Invoke();
}

void DialogueManager::ContinueFromStart(size_t index) {
    if (dialogueContainer) CheckNodeType(AfterStart(*dialogueContainer, index));
}

void DialogueManager::CheckNodeType(const BaseNodeData* _baseNodeData) {
    // Every step forward passes this check, so callers may hand over a failed lookup as it is: a
    // null node simply leaves the dialogue where it stands.
    if (!_baseNodeData || loopStopped) return;
    // VisitNode passes the node as its concrete type, which lets overload resolution choose the
    // RunNode. The compile-time test is needed because UnrunNode has no overload to call.
    VisitNode(*_baseNodeData, [this](const auto& node) {
        // Timer choice, random, event and command nodes are not run: the dialogue stays put.
        if constexpr (!std::is_same_v<std::decay_t<decltype(node)>, UnrunNode>) RunNode(node);
    });
}

void DialogueManager::RunNode(const StartNodeData&) {
    // Whichever start node led here, the walk goes on from the first one.
    if (dialogueContainer && PassThrough()) CheckNodeType(AfterReachedStart(*dialogueContainer));
}

LocalizationEnum DialogueManager::Slot() const {
    // Without a localization manager, names, lines, labels and clips all come from the English
    // entries.
    return localizationManager ? localizationManager->SelectedLang() : LocalizationEnum::English;
}

void DialogueManager::ShowText(const DialogueCharacterSO* speaker,
                               const std::vector<LanguageGeneric<std::string>>& text) {
    std::string prefix;
    if (speaker) {
        // A speaker with no name in this language still gets the coloured prefix, which then reads
        // just ": ".
        const auto* name = FindLanguageEntry(speaker->characterName, Slot());
        prefix = "<color=" + speaker->HexColor() + ">" +
                 (name ? name->LanguageGenericType : std::string()) + ": </color>";
    }
    const auto* line = FindLanguageEntry(text, Slot());
    const std::string shown = line ? line->LanguageGenericType : std::string();
    // The record carries the name and line without colour tags. It is made before the screen
    // check, so a line is recorded even when there is no screen to show it.
    if (RunEvents::Listened()) {
        const auto* name = speaker ? FindLanguageEntry(speaker->characterName, Slot()) : nullptr;
        RunEvents::Record("dialogue",
                          "line " +
                              (speaker ? (name ? name->LanguageGenericType : std::string()) + ": "
                                       : std::string()) +
                              shown);
    }
    if (!dialogueUIManager) return;
    // The prefix and the line are stored apart; the screen joins them in its Tick.
    dialogueUIManager->ResetText(prefix);
    dialogueUIManager->fullText = shown;
}

const AudioClip* DialogueManager::Voice(
    const std::vector<LanguageGeneric<const AudioClip*>>& clips) const {
    const auto* entry = FindLanguageEntry(clips, Slot());
    // Null stands both for a language without an entry and for an entry without a clip; callers
    // treat the two alike and play nothing.
    return entry ? entry->LanguageGenericType : nullptr;
}

void DialogueManager::ShowSpokenLine(const SpokenNodeData& node) {
    // A line or choice breaks the chain of start and end nodes, so the loop count begins again.
    passThrough = 0;
    // The order matters: the old current node must be saved before it is overwritten. After line A
    // and then line B, last is A and current is B, the pair that Repeat and GoBack pass to
    // AfterEnd.
    lastDialogueNodeData = currentDialogueNodeData;
    currentDialogueNodeData = &node;
    ShowText(node.Character, node.TextType);
    if (dialogueUIManager && dialogueUIManager->SkipButton)
        dialogueUIManager->SkipButton->SetActive(true);
    // An empty list removes the answers of an earlier choice; a choice adds its own only after its
    // wait or a skip.
    MakeButtons({});
}

void DialogueManager::RunNode(const DialogueNodeData& node) {
    ShowSpokenLine(node);
    if (const AudioClip* clip = Voice(node.AudioClips); clip && audioSource) {
        // Cuts off the previous voice, which would otherwise sound together with the new one. A
        // line without a clip does not get here and lets the old voice play on.
        audioSource->Stop();
        audioSource->PlayOneShot(clip);
    }
    // Stored before the wait starts, because DialogueNode_NextNode reads it when the wait ends.
    // With a Duration of 0 no wait is started, and the line stands until a skip or a wired call
    // moves it on.
    _nodeDialogueInvoke = &node;
    if (node.Duration != 0.0f) StartRoutine(NextNodeAfter(node.Duration));
}

void DialogueManager::RunNode(const DialogueChoiceNodeData& node) {
    ShowSpokenLine(node);
    _nodeChoiceInvoke = &node;
    // Started even for a Duration of 0, unlike for a line, since the answers appear only through
    // this routine, a skip or a wired call.
    StartRoutine(AnswersAfter(node.Duration));
    // Over whatever still plays.
    if (const AudioClip* clip = Voice(node.AudioClips); clip && audioSource)
        audioSource->PlayOneShot(clip);
}

void DialogueManager::RunNode(const EndNodeData& node) {
    switch (node.EndNodeType) {
        case EndNodeType::End:
            if (dialogueUIManager && dialogueUIManager->dialogueCanvas)
                dialogueUIManager->dialogueCanvas->SetActive(false);
            EndDialogueEvent.Invoke();
            break;
        case EndNodeType::Repeat:
        case EndNodeType::GoBack:
            // Before any line has run there is nothing to repeat or go back to, and the dialogue
            // stays put.
            if (dialogueContainer && PassThrough())
                CheckNodeType(AfterEnd(*dialogueContainer, node, currentDialogueNodeData,
                                       lastDialogueNodeData));
            break;
        case EndNodeType::ReturnToStart: {
            // Counted here and again at each start or end node reached from the new start, so a
            // graph that only circles runs into the limit instead of recursing without end.
            if (!dialogueContainer || !PassThrough()) break;
            const int count = static_cast<int>(dialogueContainer->StartNodeDatas.size());
            if (count == 0) break;
            // Drawn even from a single start node.
            ContinueFromStart(static_cast<size_t>(Random::Range(0, count)));
            break;
        }
    }
}

void DialogueManager::MakeButtons(const std::vector<DialogueNodePort>& _nodePorts) {
    std::vector<std::string> labels;
    std::vector<std::function<void()>> actions;
    for (const DialogueNodePort& port : _nodePorts) {
        const auto* label = FindLanguageEntry(port.TextLanguage, Slot());
        // A port without a label in this language still adds an empty one, which keeps labels[i]
        // and actions[i] on the same port.
        labels.push_back(label ? label->LanguageGenericType : std::string());
        // The target is looked up when the answer is picked, in the graph running then.
        actions.push_back([runner = Ref<DialogueManager>(this), guid = port.InputGuid] {
            // The action owns a copy of the GUID and a checked reference to the runner, so a pick
            // after the runner is gone does nothing.
            if (runner) runner->CheckNodeType(runner->GetNodeByGuid(guid));
        });
    }
    if (!labels.empty() && RunEvents::Listened()) {
        std::string offered;
        // Labels "Yes" and "No" give "Yes | No". The separator depends on the text so far, so an
        // empty first label adds none.
        for (const std::string& label : labels) offered += (offered.empty() ? "" : " | ") + label;
        RunEvents::Record("dialogue", "answers " + offered);
    }
    if (dialogueUIManager) dialogueUIManager->SetButtons(labels, actions, false);
}

void DialogueManager::DialogueNode_NextNode() {
    // Serves the timed wait, the skip and scene wiring alike; before any line has run there is
    // nothing to go on from.
    if (_nodeDialogueInvoke && dialogueContainer)
        CheckNodeType(AfterLine(*dialogueContainer, *_nodeDialogueInvoke));
}

void DialogueManager::ChoiceNode_GenerateChoice() {
    if (!_nodeChoiceInvoke) return;
    MakeButtons(_nodeChoiceInvoke->DialogueNodePorts);
    // Once the answers are up the choice has nothing left to skip; a picked answer takes the walk
    // on.
    if (dialogueUIManager && dialogueUIManager->SkipButton)
        dialogueUIManager->SkipButton->SetActive(false);
    // Unlocks the cursor so that the player can reach the answer buttons.
    Cursor::SetLockState(CursorLockMode::None);
}

void DialogueManager::SkipDialogue() {
    // Must come first. A skipped line's wait would otherwise still end later and advance the
    // dialogue a second time, and stopping after the step would kill the wait the next line has
    // just started.
    StopAllRoutines();
    if (!currentDialogueNodeData) return;
    VisitNode(*currentDialogueNodeData, [this](const auto& node) {
        using Kind = std::decay_t<decltype(node)>;
        // A line moves on to the next node, while a choice only brings its answers forward and
        // still waits for a pick.
        if constexpr (std::is_same_v<Kind, DialogueNodeData>)
            DialogueNode_NextNode();
        else if constexpr (std::is_same_v<Kind, DialogueChoiceNodeData>)
            ChoiceNode_GenerateChoice();
    });
}

Routine DialogueManager::NextNodeAfter(float seconds) {
    co_await Wait(seconds);
    // The line pending when the wait ends, which a later start may have replaced.
    DialogueNode_NextNode();
}

Routine DialogueManager::AnswersAfter(float seconds) {
    co_await Wait(seconds);
    ChoiceNode_GenerateChoice();
}

void DialogueManager::Tick() {
    // Keeps falling below zero; the slider is written only while the value is positive, so it
    // stays at the last positive one.
    Timer -= Time::DeltaTime();
    if (Timer > 0.0f && dialogueUIManager && dialogueUIManager->TimerSlider)
        dialogueUIManager->TimerSlider->SetValue(Timer);
    // The key only raises the event. The dialogue skips when the scene has wired that event to
    // SkipDialogue.
    if (Input::GetKeyDown(Key::E)) SkipDialogueEvent.Invoke();
}

namespace {
// Shared by both path methods below, so their wired arguments are checked alike.
std::string CheckGraphPath(const std::string& path) {
    return CheckAssetArgument<DialogueContainerSO>(path, "dialogue graph");
}
}  // namespace

void DialogueManager::SaveLocalization(int language) {
    // The number comes from scene wiring, so its range is tested before the cast: 0 up to and
    // including Unknown is accepted, and anything else is ignored.
    if (localizationManager && language >= 0 &&
        language <= static_cast<int>(SystemLanguage::Unknown))
        localizationManager->SaveLocalization(static_cast<SystemLanguage>(language));
}

void DialogueManager::LoadLocalization() {
    if (localizationManager) localizationManager->LoadLocalization();
}

void DialogueManager::SetupDialogueByPath(const std::string& path) {
    // "" (or no argument) keeps the graph already set, as StartDialogue("") starts it.
    if (path.empty()) return;
    try {
        SetupDialogue(&Assets::Load<DialogueContainerSO>(path));
    } catch (const ContentException& e) {
        // The load throws before SetupDialogue is called, so the graph set earlier stays in place.
        Log::Error("SetupDialogue: " + e.error.ToString());
    }
}

void DialogueManager::StartDialogueByPath(const std::string& path) {
    if (path.empty()) {
        StartDialogue();
        return;
    }
    try {
        StartDialogue(&Assets::Load<DialogueContainerSO>(path));
    } catch (const ContentException& e) {
        Log::Error("StartDialogue: " + e.error.ToString());
    }
}

void DialogueManager::Reflect(Reflector<DialogueManager>& r) {
    r.Field("localizationManager", &DialogueManager::localizationManager)
        .Field("StartDialogueEvent", &DialogueManager::StartDialogueEvent)
        .Field("EndDialogueEvent", &DialogueManager::EndDialogueEvent)
        .Field("SkipDialogueEvent", &DialogueManager::SkipDialogueEvent);
    // Scene wiring passes strings, not graph pointers, so these two names are bound to the
    // versions that take a path.
    r.Method("SetupDialogue", &DialogueManager::SetupDialogueByPath)
        .ArgumentOptional()
        .CheckArgument(CheckGraphPath)
        .Method("StartDialogue", &DialogueManager::StartDialogueByPath)
        .ArgumentOptional()
        .CheckArgument(CheckGraphPath)
        .Method("SaveLocalization", &DialogueManager::SaveLocalization)
        .Method("LoadLocalization", &DialogueManager::LoadLocalization)
        .Method("SkipDialogue", &DialogueManager::SkipDialogue)
        .Method("DialogueNode_NextNode", &DialogueManager::DialogueNode_NextNode)
        .Method("ChoiceNode_GenerateChoice", &DialogueManager::ChoiceNode_GenerateChoice);
}

}  // namespace COLLOQUY
