/*
 * Loads scenes in two stages: Begin reads the file and sets up a pending build, then Activate
 * finishes it and hands the scene to the World. LoadScene and LoadSceneAsync stop after the first
 * stage and leave the rest to EndOfFrame, while LoadSceneNow runs both in one call. One load is
 * pending at a time, so a new request discards the previous one with its half-built objects.
 * Problems are added to the error list and leave the active scene in place. The static checks
 * build into a scratch scene and touch none of this state.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {
// How many frames a background load spreads building over, at most.
constexpr size_t kBuildFrames = 10;
}  // namespace

struct SceneManager::Pending {
    std::unique_ptr<Scene> scene;
    // Holds a reference to the scene, so it is declared after it and thus destroyed before it.
    std::unique_ptr<SceneBuilder> builder;
    size_t perFrame = 1;
    bool built = false;
    bool immediate = false;
};

SceneManager::SceneManager(World& w) : world(w) {}

SceneManager::~SceneManager() {
    if (pending && pending->scene) {
        // Objects of a scene that never went live: free them without callbacks.
        auto roots = pending->scene->Roots();
        for (SceneObject* r : roots) world.DestroyUnlive(*r);
    }
}

namespace {
std::unique_ptr<Scene> NewScene(std::string_view name) {
    const int index = ProjectSettings::Get().BuildIndex(name).value_or(-1);
    return std::make_unique<Scene>(std::string(name), index);
}
}  // namespace

// Drops whatever was pending, even if the new load then fails. The handle of a replaced background
// load is no longer updated and never becomes done.
bool SceneManager::Begin(std::string_view name) {
    if (pending && pending->scene) {
        auto roots = pending->scene->Roots();
        for (SceneObject* r : roots) world.DestroyUnlive(*r);
    }
    pending.reset();
    asyncLoad.reset();
    std::shared_ptr<const nlohmann::json> doc;
    std::string file = "assets/scenes/" + std::string(name) + ".json";
    try {
        auto path = Assets::Resolve("scenes/" + std::string(name) + ".json", file);
        if (!std::filesystem::exists(path))
            throw ContentException({file, "", "no scene named '" + std::string(name) + "'"});
        file = Assets::Display(path);
        doc = Assets::ReadJsonShared(path);
    } catch (const ContentException& e) {
        errors.push_back(e.error);
        Log::Error(e.error.ToString());
        return false;
    }
    pending = std::make_unique<Pending>();
    pending->scene = NewScene(name);
    pending->builder = std::make_unique<SceneBuilder>(world, *pending->scene, std::move(doc), file);
    return true;
}

void SceneManager::LoadScene(std::string_view name) {
    if (Begin(name)) pending->immediate = true;
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& scenes = ProjectSettings::Get().Scenes();
    // With three scenes, 0 to 2 pass; -1 or 3 records an error and returns before Begin, so a load
    // already pending carries on.
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes.size()) {
        errors.push_back({"assets/project.json", "/scenes",
                          "no scene with build index " + std::to_string(buildIndex)});
        Log::Error(errors.back().ToString());
        return;
    }
    LoadScene(scenes[static_cast<size_t>(buildIndex)]);
}

void SceneManager::ReloadActiveScene() {
    // A scene that the project settings do not list has index -1 and can only be loaded again by
    // name.
    const Scene& active = world.ActiveScene();
    if (active.BuildIndex() >= 0)
        LoadScene(active.BuildIndex());
    else
        LoadScene(active.Name());
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = std::string(name);
    if (!Begin(name)) return load;
    // Rounds up so that ten steps are enough: 25 objects give (25 + 9) / 10 = 3 a frame. A total
    // of 0 would give 0, which the max raises to 1.
    pending->perFrame =
        std::max<size_t>(1, (pending->builder->Total() + kBuildFrames - 1) / kBuildFrames);
    asyncLoad = load;
    return load;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    if (!Begin(name)) return false;
    pending->immediate = true;
    Activate();
    return !Failed();
}

void SceneManager::EndOfFrame() {
    if (!pending) return;
    if (pending->immediate) {
        Activate();
        return;
    }
    // The step that completes the build returns as well, so activation waits for a later call.
    // asyncLoad is set here, because a pending load that is not immediate comes from
    // LoadSceneAsync.
    if (!pending->built) {
        // Spread the build over a few frames so the progress bar moves.
        pending->built = pending->builder->Step(pending->perFrame);
        asyncLoad->progress = 0.9f * (pending->built ? 1.0f : pending->builder->Progress());
        return;
    }
    if (asyncLoad->allowSceneActivation) Activate();
}

void SceneManager::Activate() {
    auto problems = pending->builder->Finish();
    if (!problems.empty()) {
        for (const auto& e : problems) Log::Error(e.ToString());
        errors.insert(errors.end(), problems.begin(), problems.end());
        auto roots = pending->scene->Roots();
        for (SceneObject* r : roots) world.DestroyUnlive(*r);
        pending.reset();
        return;
    }
    std::unique_ptr<Scene> next = std::move(pending->scene);
    // Cleared before the swap, so that a load requested while the swap runs stays pending instead
    // of being wiped afterwards.
    pending.reset();
    auto load = std::move(asyncLoad);
    world.SwapActiveScene(std::move(next));
    ++activations;
    if (load) {
        load->progress = 1;
        load->done = true;
    }
}

std::vector<ContentError> SceneManager::CheckScene(World& w, std::string_view name) {
    const std::string file = "assets/scenes/" + std::string(name) + ".json";
    try {
        return CheckSceneFile(w, Assets::Resolve("scenes/" + std::string(name) + ".json", file));
    } catch (const ContentException& e) {
        return {e.error};
    }
}

std::vector<ContentError> SceneManager::CheckSceneFile(World& w,
                                                       const std::filesystem::path& path) {
    try {
        auto doc = Assets::ReadJsonShared(path);
        // Outlives the builder that refers to it; its objects never go live, so they are freed by
        // hand below.
        Scene scratch(path.stem().string(), -1);
        SceneBuilder builder(w, scratch, std::move(doc), Assets::Display(path));
        auto problems = builder.Finish();
        auto roots = scratch.Roots();
        for (SceneObject* r : roots) w.DestroyUnlive(*r);
        return problems;
    } catch (const ContentException& e) {
        return {e.error};
    }
}
