#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "game/combat/CombatFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

// Objects made by code for the story's devices, and draws forced to a wanted value.
class StoryTest : public CombatTest {
protected:
    // Seeds the shared generator so that its next integer draw over [0, n) gives `wanted`.
    static void SeedFor(int n, int wanted) {
        for (uint64_t seed = 1;; ++seed) {
            Random::Seed(seed);
            if (Random::Range(0, n) != wanted) continue;
            Random::Seed(seed);
            return;
        }
    }
    // An animator whose controller has the given bool and float parameters.
    Animator& AnimatorOn(SceneObject& o, const std::string& bools, const std::string& floats = "") {
        nlohmann::json params = nlohmann::json::array();
        for (int kind = 0; kind < 2; ++kind) {
            const std::string& list = kind == 0 ? bools : floats;
            size_t start = 0;
            while (start < list.size()) {
                size_t end = list.find(',', start);
                if (end == std::string::npos) end = list.size();
                params.push_back({{"name", list.substr(start, end - start)},
                                  {"type", kind == 0 ? "bool" : "float"}});
                start = end + 1;
            }
        }
        controllers.push_back(AnimatorController::FromJson(
            {{"parameters", params}, {"states", {{{"name", "idle"}}}}}, "test.json"));
        Animator& a = o.AddComponent<Animator>();
        a.SetController(controllers.back().get());
        return a;
    }

    std::vector<std::unique_ptr<AnimatorController>> controllers;
};
