// Material files, as a renderer's material field loads them.
#include "FuzzAssets.h"
#include "platform/core/ContentError.h"
#include "platform/graphics/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzAssets::Setup();
    FuzzAssets::Write("materials/Fuzz.json", data, size);
    try {
        MaterialRef::Named("Fuzz");
    } catch (const ContentException&) {
    }
    return 0;
}
