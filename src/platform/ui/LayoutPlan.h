#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/LayoutKey.h"

class Component;
class LayoutController;
class LayoutSource;
class SceneObject;

// The layout of one hierarchy worked out once: which components take part, in the order a pass
// calls them, and what the result depends on. Automatic layout only moves what sits at or
// under a layout controller (a group, a fitter), so the plan covers those subtrees and nothing
// else; a hierarchy without controllers has an empty plan.
//
// A pass runs widths first, then heights (so that labels know their width before they say how
// high they want to be). On each axis every source works out its sizes, children first, then
// every controller sets rectangles, parents first (a self controller before the others of its
// object).
//
// The key is everything the pass reads, as numbers: the controllers' own rectangles (which
// carry the screen and every ancestor), and under them every object's active flag, children
// and components, every rectangle and group setting, and each source's own key (a label's text
// and style, an element's sizes).
// When the key is the same as after the last pass, a pass would change nothing.
class LayoutPlan {
public:
    void Build(SceneObject& root);
    bool Empty() const { return sources.empty() && controllers.empty(); }
    // False when a component or object the plan holds is gone: build it again.
    bool Run();
    bool AppendKey(LayoutKey& key) const;

private:
    enum class Kind : uint8_t { Rect, Group, Fitter, Element, Source, Other };
    struct Source {
        Ref<Component> component;
        LayoutSource* source;
    };
    struct Controller {
        Ref<Component> component;
        LayoutController* controller;
    };
    struct Watched {
        Ref<Component> component;
        const LayoutSource* source;  // for Element and Source
        Kind kind;
    };
    struct WatchedObject {
        Ref<SceneObject> object;
        bool controlled;  // has a controller: its own rectangle is keyed as laid out
        uint32_t firstComponent;
        uint32_t componentCount;
    };

    void Collect(SceneObject& o, bool inside);

    std::vector<Source> sources;          // children before parents
    std::vector<Controller> controllers;  // parents before children
    std::vector<WatchedObject> objects;
    std::vector<Watched> watched;
};
