/*
 * Decides which of two graphics is drawn later by their places in the scene tree: component order
 * on one object, parent before child, and sibling order under the nearest shared parent.
 */
#include "platform/ui/DrawOrder.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace {

size_t Depth(const SceneObject* o) {
    size_t depth = 0;
    for (; o->Parent(); o = o->Parent()) ++depth;
    return depth;
}

template <class List, class Item>
size_t IndexOf(const List& list, const Item* item) {
    return static_cast<size_t>(
        std::find_if(list.begin(), list.end(), [item](const auto& e) { return &*e == item; }) -
        list.begin());
}

}  // namespace

bool DrawnAbove(const Graphic& a, const Graphic& b) {
    const SceneObject* x = &a.GetObject();
    const SceneObject* y = &b.GetObject();
    if (x == y) {
        const auto& components = x->Components();
        return IndexOf(components, static_cast<const Component*>(&a)) >
               IndexOf(components, static_cast<const Component*>(&b));
    }
    // An object's children are drawn after it.
    size_t dx = Depth(x), dy = Depth(y);
    // Lifts the deeper object to the other's level; meeting the other on the way means it is an
    // ancestor and lies beneath.
    for (; dx > dy; --dx)
        if ((x = x->Parent()) == y) return true;
    for (; dy > dx; --dy)
        if ((y = y->Parent()) == x) return false;
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    const SceneObject* parent = x->Parent();
    // Under different roots there is no sibling order to compare, so the answer is false both ways
    // round.
    if (!parent) return false;
    const auto& children = parent->GetTransform().Children();
    return IndexOf(children, &x->GetTransform()) > IndexOf(children, &y->GetTransform());
}
