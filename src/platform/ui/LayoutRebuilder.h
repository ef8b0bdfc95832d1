#pragma once

class SceneObject;

// Runs automatic layout over an object and everything below it now (see LayoutPlan for the
// order). The UI system lays canvases out when they change (see CanvasLayout), before it routes
// presses and after the frame's updates; code that reads sizes right after changing content
// runs it itself.
class LayoutRebuilder {
public:
    static void Rebuild(SceneObject& root);
};
