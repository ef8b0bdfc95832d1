/*
 * Adds the layer to the current world's RenderLists when enabled and removes it when disabled.
 */
#include "platform/graphics/PostProcessLayer.h"

#include "platform/graphics/RenderLists.h"

void PostProcessLayer::OnEnable() {
    if (RenderLists* lists = RenderLists::Current()) lists->PostProcessLayers().Add(*this);
}

void PostProcessLayer::OnDisable() {
    if (RenderLists* lists = RenderLists::Current()) lists->PostProcessLayers().Remove(*this);
}
