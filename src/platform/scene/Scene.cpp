#include "platform/scene/Scene.h"

#include "platform/core/Assert.h"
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

void Scene::Add(std::unique_ptr<SceneObject> object) {
    object->sceneIndex = objects.size();
    object->scene = this;
    objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject& object) {
    ISLE_ASSERT(object.sceneIndex < objects.size() && objects[object.sceneIndex].get() == &object,
                "an object taken from a scene that does not hold it");
    std::unique_ptr<SceneObject> taken = std::move(objects[object.sceneIndex]);
    ++holes;
    return taken;
}

void Scene::Compact() {
    if (holes == 0) return;
    std::erase_if(objects, [](const auto& o) { return o == nullptr; });
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->sceneIndex = i;
    holes = 0;
}
