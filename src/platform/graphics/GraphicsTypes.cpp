/*
 * Makes six component types known to the type registry, each under the name that scene files use
 * for it. The string is the lookup key, so changing one affects the files that mention it.
 */
#include "platform/graphics/GraphicsTypes.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Outline.h"
#include "platform/graphics/PostProcessLayer.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/TypeRegistry.h"

void RegisterGraphicsTypes() {
    RegisterType<Camera>("Camera");
    RegisterType<Renderer>("Renderer");
    RegisterType<PostProcessLayer>("PostProcessLayer");
    RegisterType<Outline>("Outline");
    RegisterType<MeshFilter>("MeshFilter");
    RegisterType<Light>("Light");
}
