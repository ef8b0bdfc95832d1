// Template files: read, checked by building them once, then cloned into a live scene.
#include "FuzzAssets.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& world = FuzzAssets::Setup();
    FuzzAssets::Write("templates/Fuzz.json", data, size);
    try {
        const Template& t = Assets::Load<Template>("Fuzz");
        if (t.Check().empty()) {
            if (SceneObject* o = Clone(t, {1, 2, 3}, glm::quat(1, 0, 0, 0))) world.Destroy(*o);
            world.Frame(1.0 / 60);
        }
    } catch (const ContentException&) {
    }
    return 0;
}
