/*
 * Both functions reach one static Scratch, so whichever runs first copies the assets and builds
 * the world, and later calls reuse them. Changes to the world and written files carry over between
 * inputs; a write replaces just its own file and empties the asset cache.
 */
#include "FuzzAssets.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "game/GameSetup.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace {
std::filesystem::path ScratchRoot() {
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's folders.
    return base / ("isle-fuzz-" + std::to_string(getpid()));
}

struct Scratch {
    std::filesystem::path root = ScratchRoot();
    std::unique_ptr<World> world;
    Scratch() {
        // A killed process leaves its folder behind and its id can come round again; the copy
        // below throws on files that already exist.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        std::filesystem::copy(std::filesystem::path(ISLE_SOURCE_DIR) / "assets", root / "assets",
                              std::filesystem::copy_options::recursive);
        Assets::SetRoot(root / "assets");
        ProjectSettings::Reset();
        // Content errors are the expected outcome; printing each would drown the fuzzer's output.
        Log::SetStderrEnabled(false);
        world = std::make_unique<World>();
        SetUpGame(*world);
    }
    ~Scratch() { std::filesystem::remove_all(root); }
};

Scratch& State() {
    static Scratch scratch;
    return scratch;
}
}  // namespace

World& FuzzAssets::Setup() {
    return *State().world;
}

std::filesystem::path FuzzAssets::Write(std::string_view relative, const uint8_t* data,
                                        std::size_t size) {
    const auto file = State().root / "assets" / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the semicolon, so the bytes are flushed before a loader opens
    // the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Assets::ClearCache();
    return file;
}
