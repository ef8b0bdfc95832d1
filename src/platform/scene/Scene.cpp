/*
 * Holds the objects of a scene and the indexes over them: the roots and a list per tag. Objects
 * store their own places in these lists, so leaving one nulls a slot without a search, and the
 * holes are closed later in order. Whatever moves entries must therefore rewrite the stored
 * places.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/HoledList.h"
#include "platform/scene/SceneObject.h"

Scene::~Scene() {
    // Children first, so no object outlives the transform list of its parent.
    while (!objects.empty()) objects.pop_back();
}

SceneObject* Scene::FindRoot(std::string_view rootName) const {
    for (SceneObject* r : Roots())
        if (r->Name() == rootName) return r;
    return nullptr;
}

// A tag with no list gives a shared empty vector, not null. Objects that leave later null their
// slots in the returned list, and the holes stay until it is next settled.
const std::vector<SceneObject*>* Scene::Tagged(std::string_view tag) const {
    if (tag == kUntagged) return nullptr;
    static const std::vector<SceneObject*> none;
    auto it = tagged.find(tag);
    if (it == tagged.end()) return &none;
    if (it->second.holes > 0) Settle(it->second);
    return &it->second.objects;
}

void Scene::Settle(TagList& list) {
    std::erase(list.objects, nullptr);
    for (size_t i = 0; i < list.objects.size(); ++i) list.objects[i]->tagIndex = i;
    list.holes = 0;
}

// The scene index is set before listing, because List sorts by it.
void Scene::Add(std::unique_ptr<SceneObject> object) {
    object->sceneIndex = objects.size();
    object->scene = this;
    List(*object, object->Tag());
    objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject& object) {
    ISLE_ASSERT(object.sceneIndex < objects.size() && objects[object.sceneIndex].get() == &object,
                "an object taken from a scene that does not hold it");
    Unlist(object);
    std::unique_ptr<SceneObject> taken = std::move(objects[object.sceneIndex]);
    ++holes;
    return taken;
}

void Scene::Compact() {
    // Closing the holes walks every object, so it waits until they are an eighth of the list:
    // a frame that frees a sound or two does not pay for the whole scene.
    if (holes == 0 || holes * 8 < objects.size()) return;
    std::erase_if(objects, [](const auto& o) { return o == nullptr; });
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->sceneIndex = i;
    holes = 0;
}

void Scene::AddRoot(SceneObject& object) {
    object.rootIndex = roots.size();
    roots.push_back(&object);
}

void Scene::RemoveRoot(SceneObject& object) {
    if (holed::Leave(roots, object, &SceneObject::rootIndex)) ++rootHoles;
}

void Scene::SettleRoots() const {
    holed::Close(roots, &SceneObject::rootIndex);
    rootHoles = 0;
}

// Must run while the object still reports its old tag, since Unlist finds the list through Tag().
void Scene::Retag(SceneObject& object, std::string_view newTag) {
    Unlist(object);
    List(object, newTag);
}

void Scene::Unlist(SceneObject& object) {
    if (object.Tag() == kUntagged) return;
    auto it = tagged.find(object.Tag());
    if (it == tagged.end()) return;
    TagList& list = it->second;
    size_t at = object.tagIndex;
    // The stored place counts only if that slot really holds the object; otherwise the list is
    // searched, and an object not in it is left alone.
    if (at >= list.objects.size() || list.objects[at] != &object) {
        at = static_cast<size_t>(std::find(list.objects.begin(), list.objects.end(), &object) -
                                 list.objects.begin());
        if (at == list.objects.size()) return;
    }
    list.objects[at] = nullptr;
    ++list.holes;
}

// By place in `objects`, which compacting keeps in order.
void Scene::List(SceneObject& object, std::string_view tag) {
    if (tag == kUntagged) return;
    auto it = tagged.find(tag);
    if (it == tagged.end()) it = tagged.emplace(std::string(tag), TagList{}).first;
    TagList& list = it->second;
    // The search below reads every entry it probes, so no null may remain.
    if (list.holes > 0) Settle(list);
    auto& objects = list.objects;
    // With scene indexes 2, 5, 9 an object of index 7 goes before the 9, and the stored places are
    // rewritten from there on.
    auto at = std::upper_bound(objects.begin(), objects.end(), object.sceneIndex,
                               [](size_t i, const SceneObject* o) { return i < o->sceneIndex; });
    const auto from = static_cast<size_t>(at - objects.begin());
    objects.insert(at, &object);
    for (size_t i = from; i < objects.size(); ++i) objects[i]->tagIndex = i;
}
