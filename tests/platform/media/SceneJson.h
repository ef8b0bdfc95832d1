#pragma once

// Builds a scene from JSON written in a test and makes it the active one, the way the scene
// manager does with a file. Shared by the media, audio, animation and particle tests.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

inline std::vector<ContentError> BuildScene(World& world, const nlohmann::json& doc) {
    return world.Scenes().LoadSceneNow("Test", doc, "test.json");
}

// The errors joined into one text, for readable failure messages and substring checks.
inline std::string JoinErrors(const std::vector<ContentError>& errors) {
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    return all;
}
