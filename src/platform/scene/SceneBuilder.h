#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/scene/LoadContext.h"

class Scene;
class SceneObject;
class Template;
class ComponentType;
class World;

// Builds the objects of a scene file (or of a template) from JSON: names, tags, layers,
// transforms, components and their fields, children. Objects are built inactive and references
// are resolved at the end, so that no lifecycle callback sees a half-read object.
class SceneBuilder {
public:
    // Objects nest at most this deep, counting through templates placed inside templates (so a
    // template that contains itself is an error, not an endless build). Hierarchies are walked
    // recursively when they go live, move or are destroyed; the limit keeps those walks short.
    static constexpr size_t kMaxDepth = 100;

    // A scene file: {"objects": [...]}, built into `scene`, which must not be live.
    SceneBuilder(World& world, Scene& scene, std::shared_ptr<const nlohmann::json> doc,
                 std::string file);
    SceneBuilder(World& world, Scene& scene, const nlohmann::json& doc, std::string file)
        : SceneBuilder(world, scene, std::make_shared<const nlohmann::json>(doc), std::move(file)) {
    }
    // A template: its root object, under `parent` (or a root of `scene`), left inactive.
    // `depth` is how deep the instance sits in the file that places it.
    SceneBuilder(World& world, Scene& scene, const Template* templ, SceneObject* parent,
                 size_t depth = 0);

    // Builds up to `budget` more objects; true once all are built.
    bool Step(size_t budget);
    // Resolves references; returns every problem found in the whole build.
    std::vector<ContentError> Finish();

    size_t Total() const;
    float Progress() const {
        return Total() == 0 ? 1.0f : static_cast<float>(built) / static_cast<float>(Total());
    }
    // The template's root, and whether the template asked for it to be active.
    SceneObject* Root() const { return roots.empty() ? nullptr : roots.front(); }
    bool RootWantsActive() const { return rootActive; }
    // A template's root, built and checked: gives it its wanted active state (running its
    // lifecycle), or frees it without callbacks when it is not wanted.
    void ActivateRoot();
    void DiscardRoot();

private:
    struct ObjectKeys;
    // An object's keys, found in one walk over its members.
    static ObjectKeys FindKeys(const nlohmann::json& node);
    SceneObject* BuildObject(const nlohmann::json& node, SceneObject* parent, bool isRoot,
                             size_t depth);
    void ReadObjectHeader(const ObjectKeys& keys, SceneObject& o);
    const ComponentType* FindType(const std::string& name);
    void ReadComponents(const nlohmann::json& list, SceneObject& o);
    SceneObject* BuildTemplateInstance(const nlohmann::json& node, SceneObject* parent,
                                       size_t depth);
    static size_t CountObjects(const nlohmann::json& node);

    World& world;
    Scene& scene;
    std::shared_ptr<const nlohmann::json> ownedDoc;
    const nlohmann::json* doc;
    const nlohmann::json::array_t* objects = nullptr;  // a scene file's, once checked
    std::vector<SceneObject*> roots;
    LoadContext ctx;
    SceneObject* templateParent = nullptr;
    bool isTemplate;
    bool rootActive = true;
    size_t baseDepth = 0;
    size_t next = 0;
    size_t built = 0;
    mutable size_t total = 0;
    mutable bool counted = false;
    // The component types this file has named so far, by their registered names.
    static constexpr size_t kKnownTypes = 32;
    std::vector<std::pair<const std::string*, const ComponentType*>> types;
    std::vector<ContentError> extraErrors;
};
