#pragma once

#include <set>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/MusicManager.h"
#include "game/GameSetup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "save/SavedKeys.h"
#include "story/Mushroom.h"
#include "water/BoatController.h"

// What the store holds after the ending: the checkpoint's keys only, in key order. The exit
// lists the island's mushrooms 1 to 37.
inline const std::vector<std::string> kKeysAfterTheEnding = [] {
    std::set<std::string> keys{std::string(SavedKeys::kSable), std::string(SavedKeys::kMushrooms),
                               std::string(SavedKeys::kX), std::string(SavedKeys::kY),
                               std::string(SavedKeys::kZ)};
    for (int n = 1; n <= 37; ++n) keys.insert(SavedKeys::Collected(std::to_string(n)));
    return std::vector<std::string>(keys.begin(), keys.end());
}();

// A world of the game with an in-memory store, input fed by the test, sound bookkeeping and a log
// the test can read.
class FlowTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        Random::Seed(1);
        store = PrefsStore::OpenInMemory();
        BindPrefs(store.get());
        Input::SetCurrent(&input);
        SetUpGame(world);
        Log::SetStderrEnabled(false);
        sink =
            Log::AddSink([this](LogLevel, std::string_view text) { logLines.emplace_back(text); });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
        Input::SetCurrent(nullptr);
        BindPrefs(nullptr);
    }

    void Frame(double dt = kFrame) {
        input.BeginFrame(static_cast<float>(dt));
        world.Frame(dt);
    }
    void Run(double seconds, double dt = kFrame) {
        for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
    }
    void Load(const std::string& scene) { ASSERT_TRUE(world.Scenes().LoadSceneNow(scene)); }
    SceneObject& Obj(const std::string& path) {
        SceneObject* o = world.Find(path);
        if (!o) throw std::runtime_error("no active object " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Obj(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    // An active mushroom by its name: the piers share the numbered names, so a bare world.Find
    // of "1" may find a pier.
    SceneObject* FindMushroom(const std::string& name) {
        for (Mushroom* m : world.FindObjectsOfType<Mushroom>())
            if (m->GetObject().Name() == name) return &m->GetObject();
        return nullptr;
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const PrefsEntry& e : store->Entries()) keys.push_back(e.key);
        return keys;
    }
    // On the island's boat: full throttle ahead until the boat passes `x` (at most 40 s), then a
    // second to come to rest.
    void SailTo(float x) {
        BoatController& motor = Get<BoatController>("Boat");
        motor.ActivateUp(true);
        for (double t = 0; t < 40 && Obj("Boat").GetTransform().Position().x < x; t += kFrame)
            Frame();
        motor.ActivateUp(false);
        Run(1);
    }
    bool Logged(const std::string& text) const {
        for (const std::string& l : logLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    int PlayingVariant() {
        MusicManager* m = world.FindObjectOfType<MusicManager>();
        int playing = -1;
        for (int i = 0; m && i < static_cast<int>(m->musicVariants.size()); ++i)
            if (m->IsPlaying(i)) {
                if (playing != -1) return -2;  // more than one
                playing = i;
            }
        return playing;
    }

    std::unique_ptr<PrefsStore> store;
    InputState input;
    World world;
    std::vector<std::string> logLines;
    int sink = 0;
};
