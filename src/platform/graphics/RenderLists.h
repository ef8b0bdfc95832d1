#pragma once

#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/PostProcessLayer.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/ServedList.h"
#include "platform/scene/Subsystem.h"

// What the picture is made of, kept as it is enabled and disabled: cameras, renderers, lights
// and post-processing layers, so that drawing a frame (or finding the main camera) does not
// search the scene. It takes no part in the frame itself.
class RenderLists : public Subsystem {
public:
    ~RenderLists() override;
    // The current world's lists, or null when it keeps none.
    static RenderLists* Current();

    ServedList<Camera>& Cameras() { return cameras; }
    ServedList<Renderer>& Renderers() { return renderers; }
    ServedList<Light>& Lights() { return lights; }
    ServedList<PostProcessLayer>& PostProcessLayers() { return layers; }

    // The lists of `world`, or null.
    static RenderLists* Of(World& world);

    // The enabled ones on active objects of `world`, in creation order.
    static std::vector<Renderer*> LiveRenderers(World& world);
    static std::vector<Light*> LiveLights(World& world);
    static std::vector<PostProcessLayer*> LivePostProcessLayers(World& world);

private:
    ServedList<Camera> cameras;
    ServedList<Renderer> renderers;
    ServedList<Light> lights;
    ServedList<PostProcessLayer> layers;
};
