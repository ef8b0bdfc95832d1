// Scene files: read, checked and built as `isle check` and a scene load do.
#include "FuzzAssets.h"
#include "platform/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& world = FuzzAssets::Setup();
    FuzzAssets::Write("scenes/Fuzz.json", data, size);
    SceneManager::CheckScene(world, "Fuzz");
    return 0;
}
