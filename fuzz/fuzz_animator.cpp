// Animator controllers: parsed and checked as a scene's Animator field loads them.
#include "FuzzAssets.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzAssets::Setup();
    FuzzAssets::Write("animation/Fuzz.json", data, size);
    try {
        Assets::Load<AnimatorController>("animation/Fuzz.json");
    } catch (const ContentException&) {
    }
    return 0;
}
