#pragma once

#include <vector>

#include "platform/scene/ComponentList.h"
#include "platform/scene/World.h"

// The live components of type T (and its subtypes) a system serves, in creation order: T joins
// from OnEnable and leaves from OnDisable, which destruction and scene unloads go through. The
// first walk also takes in whatever was live before the system existed (a world that adds its
// systems after building objects), with one search; after that no walk searches the scene.
template <class T>
class ServedList {
public:
    void Add(T& c) { list.Add(c); }
    void Remove(const T& c) { list.Remove(c); }
    bool Contains(const T& c) const { return list.Contains(c); }
    size_t Count() {
        TakeInEarlier();
        return list.Count();
    }

    template <class F>
    void ForEach(F&& call) {
        TakeInEarlier();
        list.ForEach([&call](Component* c) { call(static_cast<T*>(c)); });
    }
    // A copy, for code that walks with early exits or keeps the list for a while.
    std::vector<T*> Snapshot() {
        std::vector<T*> out;
        ForEach([&out](T* c) { out.push_back(c); });
        return out;
    }

private:
    void TakeInEarlier() {
        if (seeded || !World::HasCurrent()) return;
        seeded = true;
        for (T* c : World::Current().template FindObjectsOfType<T>())
            if (c->IsActiveAndEnabled()) list.Add(*c);
    }

    ComponentList list;
    bool seeded = false;
};

// The live T of `world`, from `list` when the world keeps one, else by a search (a bare world
// of a test that installs only some systems).
template <class T>
std::vector<T*> LiveComponents(World& world, ServedList<T>* list) {
    if (list) return list->Snapshot();
    std::vector<T*> out;
    for (T* c : world.template FindObjectsOfType<T>())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}
