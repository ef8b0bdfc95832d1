#include "platform/scene/Scene.h"

#include "platform/scene/SceneObject.h"

Scene::~Scene() {
    // Children first, so no object outlives the transform list of its parent.
    while (!objects.empty()) objects.pop_back();
}

SceneObject* Scene::FindRoot(std::string_view rootName) const {
    for (SceneObject* r : roots)
        if (r->Name() == rootName) return r;
    return nullptr;
}
