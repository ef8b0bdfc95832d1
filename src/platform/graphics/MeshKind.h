#pragma once

#include <array>
#include <string_view>

#include "platform/scene/FieldCodec.h"

// What a Renderer draws. `Collider` draws the shapes of its object's colliders; primitives take
// their sizes in metres; props and figures are made from the renderer's size (a scale, 1 being
// their natural size), seed and main colour.
enum class MeshKind {
    Collider,
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Plane,
    Mushroom,
    Pile,
    Flowers,
    Tree,
    Pine,
    Bush,
    Rock,
    Grass,
    Stump,
    Pier,
    Boat,
    Fence,
    Gate,
    Door,
    Sign,
    Screen,
    Hunter,
    Gribman,
    Troll,
    Boss,
    Shailushay,
    Beast,
    Hands,
    Sabre,
    Terrain,
    Model,
    Shore,
    Wall,
    Roof,
    Outboard,
    Crate,
    Flask,
    Burger,
    Padlock,
};

template <>
struct EnumNames<MeshKind> {
    static constexpr std::array<std::string_view, 41> names{
        "Collider", "Box",      "Sphere",  "Capsule", "Cylinder", "Cone",   "Plane",
        "Mushroom", "Pile",     "Flowers", "Tree",    "Pine",     "Bush",   "Rock",
        "Grass",    "Stump",    "Pier",    "Boat",    "Fence",    "Gate",   "Door",
        "Sign",     "Screen",   "Hunter",  "Gribman", "Troll",    "Boss",   "Shailushay",
        "Beast",    "Hands",    "Sabre",   "Terrain", "Model",    "Shore",  "Wall",
        "Roof",     "Outboard", "Crate",   "Flask",   "Burger",   "Padlock"};
};
