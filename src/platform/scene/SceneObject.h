#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

class Scene;

// A named thing in a scene: tag, layer, active flag, its transform and its components.
// Made and destroyed only through the World.
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag == t; }
    int Layer() const { return layer; }
    void SetLayer(int l) {
        if (l != layer) ++layerChanges;
        layer = l;
    }
    // Counts layer changes of every object, so that copies of the layers kept elsewhere (the
    // physics world's query filter) know when to look again.
    static uint32_t LayerChanges() { return layerChanges; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    SceneObject* Parent() const;
    SceneObject& Root();
    // A descendant by a path of names, "Canvas/Panel/Button".
    SceneObject* FindChild(std::string_view path) const;
    bool IsBeingDestroyed() const { return destroying; }

    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeRegistry::Of<T>()));
    }
    Component& AddComponent(const ComponentType& type);

    // The first component that is a T (or derives from it), or null.
    template <class T>
    T* GetComponent() const {
        const ComponentType& t = TypeRegistry::Of<T>();
        for (const auto& c : components)
            if (c->Type().IsA(t)) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        const ComponentType& t = TypeRegistry::Of<T>();
        for (const auto& c : components)
            if (c->Type().IsA(t)) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    // Searches this object and then its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindInChildren(TypeRegistry::Of<T>(), includeInactive));
    }
    // Searches this object and then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // The PhysicsCallback bits of its components' types together: physics events that none of
    // them takes are not delivered here.
    uint8_t PhysicsCallbacks() const { return physicsCallbacks; }

private:
    friend class World;
    friend class SceneBuilder;
    friend class Scene;
    Component* FindInChildren(const ComponentType& type, bool includeInactive) const;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    static inline uint32_t layerChanges = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool created = false;  // OnCreate ran for the components present at its first activation
    bool destroying = false;
    uint8_t physicsCallbacks = 0;
    Scene* scene = nullptr;
    size_t sceneIndex = 0;
    size_t rootIndex = 0;  // its place in its scene's roots, while it is one
    size_t tagIndex = 0;   // its place in its scene's list of its tag, while it is tagged
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const {
    return GetObject().GetComponent<T>();
}
