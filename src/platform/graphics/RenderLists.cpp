/*
 * Finds a world's lists and reads out their live components. Of takes the cached lookup for the
 * current world and asks any other world directly.
 */
#include "platform/graphics/RenderLists.h"

#include "platform/scene/CachedSubsystem.h"

RenderLists::~RenderLists() {
    // Otherwise the cache could keep pointing at destroyed lists.
    CachedSubsystem<RenderLists>::Forget(this);
}

RenderLists* RenderLists::Current() {
    return CachedSubsystem<RenderLists>::Find();
}

RenderLists* RenderLists::Of(World& world) {
    if (World::HasCurrent() && &World::Current() == &world) return Current();
    return world.GetSubsystem<RenderLists>();
}

std::vector<Renderer*> RenderLists::LiveRenderers(World& world) {
    RenderLists* lists = Of(world);
    // A world without lists passes null, leaving LiveComponents to manage without one.
    return LiveComponents(world, lists ? &lists->renderers : nullptr);
}

std::vector<Light*> RenderLists::LiveLights(World& world) {
    RenderLists* lists = Of(world);
    return LiveComponents(world, lists ? &lists->lights : nullptr);
}

std::vector<PostProcessLayer*> RenderLists::LivePostProcessLayers(World& world) {
    RenderLists* lists = Of(world);
    return LiveComponents(world, lists ? &lists->layers : nullptr);
}
