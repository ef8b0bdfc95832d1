#pragma once

// Builds a scene from JSON written in a test and makes it the active one, the way the scene
// manager does with a file. Shared by the media, audio, animation and particle tests.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

inline std::vector<ContentError> BuildScene(World& world, const nlohmann::json& doc) {
    auto scene = std::make_unique<Scene>("Test", -1);
    SceneBuilder builder(world, *scene, doc, "test.json");
    auto errors = builder.Finish();
    if (errors.empty()) {
        world.SwapActiveScene(std::move(scene));
    } else {
        auto roots = scene->Roots();
        for (SceneObject* r : roots) world.DestroyUnlive(*r);
    }
    return errors;
}

// The errors joined into one text, for readable failure messages and substring checks.
inline std::string JoinErrors(const std::vector<ContentError>& errors) {
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    return all;
}
