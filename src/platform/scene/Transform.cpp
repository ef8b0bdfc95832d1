/*
 * Stores each object's local pose and works out its world pose when asked. Setters write local
 * values and call MarkDirty, which flags the whole subtree; readers go through UpdateWorld or
 * UpdateRotation, which ask the parent first and so refresh stale ancestors on the way. World
 * setters convert into the parent's space and then store local values like the others. The child
 * list may hold nulls until Children() settles it.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/HoledList.h"
#include "platform/math/Quaternions.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

void Transform::MarkDirty() {
    ++version;
    if (watch) watch->Moved();
    rotationDirty = true;
    // Descendants of a dirty transform are dirty already, but still moved: bump their versions.
    dirty = true;
    // This walks the raw list, so the places of children that left are null.
    for (Transform* c : children)
        if (c) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty) return;
    // An ancestor's move leaves the local matrix as it was: most world updates (the points and
    // parts riding on a moving body) only multiply by the parent's.
    if (localChanged) {
        // Scale applies first, then rotation, then position: with scale 2, a quarter turn about z
        // and position (5,0,0), the point (1,0,0) goes to (2,0,0), (0,2,0) and then (5,2,0).
        localMatrix = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1), localScale);
        localChanged = false;
    }
    localToWorld = parent ? parent->LocalToWorld() * localMatrix : localMatrix;
    dirty = false;
}

// Apart from the matrix: most readers of a moved child (points riding on a body) want its
// position alone.
void Transform::UpdateRotation() const {
    if (!rotationDirty) return;
    // Normalizing at each level keeps rounding errors from growing down a deep hierarchy.
    worldRotation = parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
    rotationDirty = false;
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition = p;
    localChanged = true;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat r) {
    // mat4_cast and the rotation of vectors expect a unit quaternion.
    localRotation = glm::normalize(r);
    localChanged = true;
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale = s;
    localChanged = true;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuaternionToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(EulerToQuaternion(degrees));
}

const glm::mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return localToWorld;
}

glm::vec3 Transform::Position() const {
    // Usable only while localMatrix is current, hence the localChanged test. It leaves dirty set,
    // because localToWorld is still stale for the next reader of the matrix.
    if (dirty && !localChanged && parent) {
        // A child riding on a moved parent (a body's float points) that is asked only where it
        // is: the last column of the product UpdateWorld would make, summed in the same order,
        // without the other three.
        const glm::mat4& p = parent->LocalToWorld();
        const glm::vec4& l = localMatrix[3];
        return glm::vec3(p[0] * l[0] + p[1] * l[1] + p[2] * l[2] + p[3] * l[3]);
    }
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    UpdateRotation();
    return worldRotation;
}

void Transform::SetPosition(glm::vec3 p) {
    // The parent's scale counts too: under a parent at (10,0,0) with scale 2, world (14,0,0) is
    // stored as (2,0,0).
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(glm::quat r) {
    // World is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat r) {
    // The same values SetPosition then SetRotation would store: the parent has not moved between.
    localPosition = parent ? parent->InverseTransformPoint(p) : p;
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * r : r);
    localChanged = true;
    MarkDirty();
}

glm::vec3 Transform::EulerAngles() const {
    return QuaternionToEuler(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale;
    // Multiplied axis by axis: scale 2 under a parent of scale 3 gives 6.
    for (const Transform* t = parent; t; t = t->parent) s *= t->localScale;
    return s;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::Translate(glm::vec3 offset, Space space) {
    // The offset is rotated but not scaled, so its length is in world units whatever the object's
    // scale.
    SetPosition(Position() + (space == Space::Self ? Rotation() * offset : offset));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat q = EulerToQuaternion(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 d = target - Position();
    // A target within a millionth of a unit gives no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1));
}

// Inverts the matrix on each call, so no scale in the chain may be zero on an axis.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(p, 1));
}

// Directions ignore position and scale, so their length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
    return Rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const {
    return glm::inverse(Rotation()) * d;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

// There is no backtracking: if the first "Arm" has no "Hand", a second "Arm" is not tried. An
// empty path gives this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->Children())
            if (c->owner->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// True for the transform itself too, which is how SetParent refuses to make it its own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

// Only relinks: the local pose stays, so the world pose may jump. SetParent puts it back when
// asked to.
void Transform::Attach(Transform* newParent) {
    ++hierarchyVersion;
    if (parent) parent->RemoveChild(*this);
    parent = newParent;
    if (parent) {
        // The raw slot, holes counted, as RemoveChild needs it.
        childIndex = parent->children.size();
        parent->children.push_back(this);
    }
    MarkDirty();
}

void Transform::RemoveChild(Transform& child) {
    if (holed::Leave(children, child, &Transform::childIndex)) ++childHoles;
}

void Transform::SettleChildren() const {
    holed::Close(children, &Transform::childIndex);
    childHoles = 0;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the move, since afterwards these would be worked out from the new parent.
    glm::vec3 p = Position();
    glm::quat r = Rotation();
    glm::vec3 s = LossyScale();
    World::Current().Reparent(*owner, newParent ? &newParent->GetObject() : nullptr);
    if (keepWorldPose) {
        SetPosition(p);
        SetRotation(r);
        // parent is already the new one here. World scale 6 under a parent of scale 3 is stored as
        // 2.
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1);
        SetLocalScale(s / ps);
    }
}
