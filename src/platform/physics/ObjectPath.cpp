/*
 * Builds names for messages by walking from an object up to its root, putting each parent's name
 * in front.
 */
#include "platform/physics/ObjectPath.h"

#include "platform/scene/SceneObject.h"

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        path.insert(0, o->Name() + "/");
    return path;
}

std::string Describe(const Component& component) {
    return component.Type().name + " on '" + ObjectPath(component.GetObject()) + "'";
}
