#pragma once

class SceneObject;

// Runs automatic layout over an object and everything below it: widths first, then heights
// (so that labels know their width before they say how high they want to be). On each axis
// every layout source works out its sizes, children first, then every layout controller sets
// rectangles, parents first. The UI system runs it on every canvas each frame and before it
// routes presses; code that reads sizes right after changing content runs it itself.
class LayoutRebuilder {
public:
    static void Rebuild(SceneObject& root);
};
