#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/Runner.h"
#include "support/TempDir.h"

// A scene played headless from one of the scripts in tests/playthrough, with its trace read back
// line by line and its store at hand, for tests that check a run from the outside.
class ScriptedRunTest : public ::testing::Test {
protected:
    explicit ScriptedRunTest(const char* tempPrefix) : tempPrefix(tempPrefix) {}

    void SetUp() override {
        dir = MakeTempDir(tempPrefix);
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::SetStderrEnabled(true);
        std::filesystem::remove_all(dir);
    }
    std::unique_ptr<PrefsStore> Saved() {
        std::filesystem::create_directories(dir / "data");
        return PrefsStore::Open(dir / "data" / PrefsStore::fileName);
    }
    // Plays the script from its start; `frames` cuts the run short there, as if the game were
    // closed (the store keeps what was written by then).
    void Play(const std::string& scene, const std::string& script, int frames = -1) {
        PlayFile(scene,
                 std::filesystem::path(ISLE_SOURCE_DIR) / "tests/playthrough" / (script + ".txt"),
                 frames);
    }
    // The same for a script anywhere, such as one a test put together; its trace goes beside the
    // store, named after the script.
    void PlayFile(const std::string& scene, const std::filesystem::path& script, int frames = -1) {
        lines.clear();
        RunOptions o;
        o.frames = frames;
        o.headless = true;
        o.scene = scene;
        o.scriptFile = script.string();
        o.dataDir = (dir / "data").string();
        o.traceFile = (dir / (script.stem().string() + ".trace")).string();
        const int code = Runner::RunHeadless(o, [](World& w) { SetUpGame(w); });
        std::ifstream in(o.traceFile);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // A run that stopped says why in its last lines.
        std::string tail;
        for (size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i)
            tail += lines[i] + "\n";
        ASSERT_EQ(code, 0) << script << "\n" << tail;
    }
    // The index of the first trace line at or after `from` that contains `text`, or -1.
    int Find(const std::string& text, int from = 0) const {
        for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
        return -1;
    }
    // Each of `texts` appears, in this order, at or after line `from`.
    void ExpectInOrder(const std::vector<std::string>& texts, int from = 0) {
        int at = from;
        for (const std::string& t : texts) {
            const int found = Find(t, at);
            ASSERT_GE(found, 0) << "missing after line " << at << ": " << t;
            at = found + 1;
        }
    }

    std::filesystem::path dir;
    std::vector<std::string> lines;

private:
    const char* tempPrefix;
};
