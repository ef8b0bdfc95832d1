/*
 * Implements the object's operations that rely on its surroundings. Activation and new components
 * go through World::Current(), so they need a current world, while parent, root and path lookups
 * are answered by the transform.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/World.h"

SceneObject::SceneObject(std::string n) : name(std::move(n)), transform(*this) {}

SceneObject::~SceneObject() {
    // Components go before the transform they may read in their destructors.
    components.clear();
}

// An object's sceneIndex starts at 0, which may be another object's slot, so the pointer
// comparison decides whether this one is listed. Retag runs while the old tag is still in place.
void SceneObject::SetTag(std::string t) {
    if (t == tag) return;
    // The scene lists its objects by tag; an object between two scenes is listed when it joins.
    if (scene && sceneIndex < scene->objects.size() && scene->objects[sceneIndex].get() == this)
        scene->Retag(*this, t);
    tag = std::move(t);
}

void SceneObject::SetActive(bool active) {
    World::Current().SetActive(*this, active);
}

SceneObject* SceneObject::Parent() const {
    Transform* p = transform.Parent();
    return p ? &p->GetObject() : nullptr;
}

SceneObject& SceneObject::Root() {
    return transform.Root().GetObject();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    Transform* t = transform.Find(path);
    return t ? &t->GetObject() : nullptr;
}

Component& SceneObject::AddComponent(const ComponentType& type) {
    return World::Current().AddComponent(*this, type);
}

Component* SceneObject::FindInChildren(const ComponentType& type, bool includeInactive) const {
    // An inactive object ends the search of its whole branch, so its children are not visited
    // either.
    if (!includeInactive && !activeInHierarchy) return nullptr;
    for (const auto& c : components)
        if (c->Type().IsA(type)) return c.get();
    for (Transform* child : transform.Children())
        if (Component* c = child->GetObject().FindInChildren(type, includeInactive)) return c;
    return nullptr;
}
