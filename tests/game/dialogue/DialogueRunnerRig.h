#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DialogueScreenRig.h"
#include "dialogue/DialogueManager.h"
#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/graph/LocalizationManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"

namespace dialogue_test {

// Writes down the voices the sound card is asked to start and stop.
class VoiceLog : public SoundOutput {
public:
    explicit VoiceLog(std::vector<std::string>& log) : log(log) {}
    void Start(VoiceId v, const AudioClip& clip, const VoiceParams&, float, bool) override {
        log.push_back("start " + std::to_string(v) + " " + clip.Path());
    }
    void Stop(VoiceId v) override { log.push_back("stop " + std::to_string(v)); }
    void SetPaused(VoiceId, bool) override {}
    void Update(VoiceId, const VoiceParams&) override {}

private:
    std::vector<std::string>& log;
};

inline std::vector<COLLOQUY::LanguageGeneric<std::string>> Texts(const std::string& en,
                                                                 const std::string& pl) {
    return {{LocalizationEnum::English, en}, {LocalizationEnum::Polish, pl}};
}

// Builds a graph in code. Nodes are appended to the container's lists, so finish the graph
// before running it: the runner keeps pointers into them.
class GraphBuilder {
public:
    COLLOQUY::DialogueContainerSO graph;

    void Start(std::string guid) {
        COLLOQUY::StartNodeData n;
        n.NodeGuid = std::move(guid);
        graph.StartNodeDatas.push_back(n);
    }
    COLLOQUY::DialogueNodeData& Line(std::string guid, const std::string& text, float duration,
                                     const COLLOQUY::DialogueCharacterSO* speaker = nullptr) {
        COLLOQUY::DialogueNodeData n;
        n.NodeGuid = std::move(guid);
        n.TextType = Texts(text, text + " (pl)");
        n.Duration = duration;
        n.Character = speaker;
        graph.DialogueNodeDatas.push_back(n);
        return graph.DialogueNodeDatas.back();
    }
    // Answers as {target GUID, label}.
    COLLOQUY::DialogueChoiceNodeData& Choice(
        std::string guid, const std::string& text, float duration,
        const std::vector<std::pair<std::string, std::string>>& answers) {
        COLLOQUY::DialogueChoiceNodeData n;
        n.NodeGuid = std::move(guid);
        n.TextType = Texts(text, text + " (pl)");
        n.Duration = duration;
        for (const auto& [target, label] : answers) {
            COLLOQUY::DialogueNodePort port;
            port.InputGuid = target;
            port.TextLanguage = Texts(label, label + " (pl)");
            n.DialogueNodePorts.push_back(port);
        }
        graph.DialogueChoiceNodeDatas.push_back(n);
        return graph.DialogueChoiceNodeDatas.back();
    }
    void End(std::string guid, COLLOQUY::EndNodeType type = COLLOQUY::EndNodeType::End) {
        COLLOQUY::EndNodeData n;
        n.NodeGuid = std::move(guid);
        n.EndNodeType = type;
        graph.EndNodeDatas.push_back(n);
    }
    void Link(std::string from, std::string to) {
        graph.NodeLinkDatas.push_back({std::move(from), std::move(to)});
    }
};

// A screen, a runner with its voice source, test-owned language settings (English, Polish) and
// a journal of the runner's three events.
class DialogueRunnerRig : public DialogueScreenRig {
public:
    DialogueRunnerRig() {
        languages.lang = {SystemLanguage::English, SystemLanguage::Polish};
        audio = &world.AddSubsystem(std::make_unique<AudioSystem>());
        audio->SetOutput(std::make_unique<VoiceLog>(voices));
        Input::SetCurrent(&input);
    }
    ~DialogueRunnerRig() {
        Input::SetCurrent(nullptr);
        // The world goes after this rig's members; its sounds must not stop into the log.
        audio->SetOutput(nullptr);
    }

    COLLOQUY::DialogueManager& MakeRunner() {
        SceneObject& o = world.CreateObject("Runner");
        o.SetActive(false);
        auto& source = o.AddComponent<AudioSource>();
        source.playOnAwake = false;
        auto& r = o.AddComponent<COLLOQUY::DialogueManager>();
        r.localizationManager = &languages;
        r.StartDialogueEvent.AddListener([this] { events.push_back("start"); });
        r.EndDialogueEvent.AddListener([this] { events.push_back("end"); });
        r.SkipDialogueEvent.AddListener([this] { events.push_back("skip"); });
        o.SetActive(true);
        runner = &r;
        return r;
    }
    // Screen first, then runner, as the runner finds the screen on creation.
    COLLOQUY::DialogueManager& MakeAll() {
        MakeScreen();
        return MakeRunner();
    }

    const std::string& Line() const { return screen->fullText; }
    // A frame in which `key` went down.
    void PressKey(Key key) {
        input.KeyDown(key);
        input.KeyUp(key);
        input.BeginFrame(1.0f / 60);
        world.Frame(1.0 / 60);
        input.BeginFrame(1.0f / 60);
    }

    COLLOQUY::LocalizationManager languages;
    GraphBuilder b;
    InputState input;
    AudioSystem* audio = nullptr;
    COLLOQUY::DialogueManager* runner = nullptr;
    std::vector<std::string> voices;
    std::vector<std::string> events;
};

}  // namespace dialogue_test
