#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/TransformWatch.h"

class SceneObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are computed on demand and cached until this transform or an ancestor changes.
class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}

    SceneObject& GetObject() const { return *owner; }

    glm::vec3 LocalPosition() const { return localPosition; }
    glm::quat LocalRotation() const { return localRotation; }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat r);
    void SetLocalScale(glm::vec3 s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat r);
    // Both at once, marking the hierarchy moved once (what physics writes back each step).
    void SetPositionAndRotation(glm::vec3 p, glm::quat r);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // The world scale, exact only without skew (no rotated non-uniform scale above it).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    void Translate(glm::vec3 offset, Space space = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    // Turns the forward axis toward `target`, keeping the up axis toward `worldUp`.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const;
    glm::vec3 InverseTransformDirection(glm::vec3 d) const;
    const glm::mat4& LocalToWorld() const;

    Transform* Parent() const { return parent; }
    Transform& Root();
    // In the order they became children.
    const std::vector<Transform*>& Children() const {
        if (childHoles > 0) SettleChildren();
        return children;
    }
    int ChildCount() const { return static_cast<int>(Children().size()); }
    Transform* GetChild(int i) const { return Children().at(static_cast<size_t>(i)); }
    // A descendant by a path of names ("Arm/Hand"); the first match at each level.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    // Re-parents, by default keeping the world pose; null makes a root object.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    // Bumped whenever any transform anywhere changes parents (an object made under a parent
    // included), for what is worked out from the hierarchy and kept.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion; }

    // Bumped whenever the world pose changes (its own or an ancestor's), for systems that mirror
    // it.
    uint32_t Version() const { return version; }
    // The one watch told of every move (null for none); its owner takes it off before it goes
    // or before the transform does.
    void SetWatch(TransformWatch* w) { watch = w; }
    TransformWatch* Watch() const { return watch; }

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;
    void UpdateRotation() const;
    void Attach(Transform* newParent);
    // A child that leaves (destroyed or moved away) leaves a hole, O(1) however many siblings it
    // has, so that destroying the children of one parent one by one is linear; Children() closes
    // the holes, keeping the order.
    void RemoveChild(Transform& child);
    void SettleChildren() const;

    inline static std::uint64_t hierarchyVersion = 0;
    SceneObject* owner;
    Transform* parent = nullptr;
    mutable std::vector<Transform*> children;  // null where a child left, until settled
    mutable size_t childHoles = 0;
    size_t childIndex = 0;  // its place in its parent's children
    glm::vec3 localPosition{0};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1};
    uint32_t version = 0;
    TransformWatch* watch = nullptr;

    mutable bool dirty = true;
    mutable bool localChanged = true;   // localMatrix no longer the local pose's
    mutable bool rotationDirty = true;  // worldRotation, kept apart from the matrix
    mutable glm::mat4 localMatrix{1};
    mutable glm::mat4 localToWorld{1};
    mutable glm::quat worldRotation{1, 0, 0, 0};
};
