#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ContentError.h"

class Scene;
class SceneBuilder;
class World;

// A scene being loaded in the background. Progress runs from 0 to 0.9 while the scene is built
// and holds at 0.9 until activation is allowed; it is 1 and done once the scene is active.
class SceneLoad {
public:
    float progress = 0;
    bool allowSceneActivation = true;
    bool IsDone() const { return done; }
    const std::string& SceneName() const { return name; }

private:
    friend class SceneManager;
    std::string name;
    bool done = false;
};

// Loads scenes from assets/scenes/NAME.json: at once (at the end of this frame) or in the
// background. Only objects kept across scenes survive a change. A scene with content problems
// is not activated; the problems are kept for the runner, which stops the game on them.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // Loads the active scene again by its build index.
    void ReloadActiveScene();

    // Builds the scene now, makes it live and active (start-up, tests).
    bool LoadSceneNow(std::string_view name);

    const std::vector<ContentError>& Errors() const { return errors; }
    // How many scenes have become active, reloads of the same scene included.
    int Activations() const { return activations; }
    bool Failed() const { return !errors.empty(); }

    // A pass of the frame's end: advances a background load, replaces the scene when due.
    void EndOfFrame();

    // Reads and checks a scene file without running anything; every problem it has.
    static std::vector<ContentError> CheckScene(World& world, std::string_view name);
    static std::vector<ContentError> CheckSceneFile(World& world,
                                                    const std::filesystem::path& file);

private:
    struct Pending;
    bool Begin(std::string_view name);
    void Activate();

    World& world;
    std::unique_ptr<Pending> pending;
    std::shared_ptr<SceneLoad> asyncLoad;
    std::vector<ContentError> errors;
    int activations = 0;
};
