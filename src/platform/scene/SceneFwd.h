#pragma once

// The scene layer's types by name, for headers that only point at them. Headers include this
// rather than each other, so the scene headers include in one direction only.
class Collider;
struct Collision;
class Component;
class ComponentType;
class Scene;
class SceneObject;
class Transform;
class World;
template <class T>
class Reflector;
