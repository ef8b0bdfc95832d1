#pragma once

#include <string>

class SceneObject;
class Component;

// "Island/Enemy/Body": the object's path from its root, for messages.
std::string ObjectPath(const SceneObject& object);
// "BoxCollider on 'Island/Crate'".
std::string Describe(const Component& component);
