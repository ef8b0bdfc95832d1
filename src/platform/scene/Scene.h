#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SceneObject;

// A set of scene objects loaded together. A scene is live once activated; objects of a scene
// that is still being built in the background are inactive and invisible to finds.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}
    ~Scene();

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    bool IsLive() const { return live; }
    // The whole scene is being torn down (replaced, or the world ends): what OnDestroy sees then
    // is no deed of the game's.
    bool IsClosing() const { return closing; }
    // The root objects in the order they became roots.
    const std::vector<SceneObject*>& Roots() const {
        if (rootHoles > 0) SettleRoots();
        return roots;
    }
    size_t ObjectCount() const { return objects.size() - holes; }
    // Every object, in creation order. Slots of destroyed objects are null until enough of them
    // gather (an eighth of the list) to be closed at the end of a frame.
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }
    SceneObject* FindRoot(std::string_view rootName) const;
    // The objects of a tag, in the order of Objects(), kept as objects come, go and are
    // retagged, so that finding them by tag walks only them. Untagged objects are not listed:
    // null for "Untagged".
    const std::vector<SceneObject*>* Tagged(std::string_view tag) const;

    static constexpr std::string_view kUntagged = "Untagged";

private:
    friend class World;
    friend class SceneObject;
    void Add(std::unique_ptr<SceneObject> object);
    // Takes an object out, leaving a hole; O(1).
    std::unique_ptr<SceneObject> Take(SceneObject& object);
    // Closes the holes, keeping the order, once they are many.
    void Compact();
    // Roots come at the end and leave a hole, O(1) however many there are, so that tearing down
    // a scene of many roots is linear; Roots() closes the holes, keeping the order.
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    void SettleRoots() const;
    // Moves `object` (of this scene) from its tag's list to that of `newTag`.
    void Retag(SceneObject& object, std::string_view newTag);
    void Unlist(SceneObject& object);
    void List(SceneObject& object, std::string_view tag);

    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::string name;
    int buildIndex;
    bool live = false;
    bool closing = false;
    std::vector<std::unique_ptr<SceneObject>> objects;
    mutable std::vector<SceneObject*> roots;  // null where a root left, until settled
    mutable size_t rootHoles = 0;
    // A tag's objects by place in `objects`. One taken out leaves a hole, O(1), closed in order
    // when the list is next read or added to, so that taking many out is linear.
    struct TagList {
        std::vector<SceneObject*> objects;  // null where one left
        size_t holes = 0;
    };
    static void Settle(TagList& list);
    mutable std::unordered_map<std::string, TagList, TagHash, std::equal_to<>> tagged;
    size_t holes = 0;
};
