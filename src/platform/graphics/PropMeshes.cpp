/*
 * Turns a mesh kind and a few numbers into a finished mesh. Build first settles the colour, then
 * hands the kind to the method for its family. Primitives, structures, small props, boats,
 * outboards and shores receive the size directly and their result is returned as it is; plants and
 * figures come back at natural size and are scaled at the end. A new kind needs a place in Build's
 * switch, and a colour in DefaultColor if the neutral grey will not do.
 */
#include "platform/graphics/PropMeshes.h"

#include "platform/graphics/MeshBuilder.h"

glm::vec3 PropMeshes::DefaultColor(MeshKind kind) {
    switch (kind) {
        case MeshKind::Mushroom:
            return {0.78f, 0.22f, 0.14f};
        case MeshKind::Pile:
            return {0.86f, 0.55f, 0.18f};
        case MeshKind::Flowers:
            return {0.95f, 0.85f, 0.25f};
        case MeshKind::Tree:
        case MeshKind::Bush:
            return {0.28f, 0.52f, 0.22f};
        case MeshKind::Pine:
            return {0.16f, 0.38f, 0.22f};
        case MeshKind::Rock:
            return {0.50f, 0.49f, 0.46f};
        case MeshKind::Grass:
            return {0.40f, 0.62f, 0.26f};
        case MeshKind::Stump:
        case MeshKind::Pier:
        case MeshKind::Crate:
        case MeshKind::Fence:
        case MeshKind::Sign:
        case MeshKind::Wall:
            return {0.55f, 0.40f, 0.26f};
        case MeshKind::Roof:
            return {0.42f, 0.30f, 0.22f};
        case MeshKind::Shore:
            return {0.84f, 0.76f, 0.55f};
        case MeshKind::Boat:
            return {0.85f, 0.85f, 0.80f};
        case MeshKind::Gate:
            return {0.40f, 0.30f, 0.20f};
        case MeshKind::Door:
            return {0.45f, 0.28f, 0.16f};
        case MeshKind::Screen:
            return {0.10f, 0.12f, 0.16f};
        case MeshKind::Outboard:
            return {0.20f, 0.20f, 0.22f};
        case MeshKind::Flask:
            return {0.37f, 0.88f, 0.54f};
        case MeshKind::Burger:
            return {0.79f, 0.55f, 0.24f};
        case MeshKind::Padlock:
            return {0.79f, 0.64f, 0.15f};
        case MeshKind::Hunter:
            return {0.30f, 0.42f, 0.22f};
        case MeshKind::Gribman:
            return {0.72f, 0.34f, 0.20f};
        case MeshKind::Troll:
            return {0.40f, 0.50f, 0.36f};
        case MeshKind::Boss:
            return {0.58f, 0.20f, 0.18f};
        case MeshKind::Shailushay:
            return {0.36f, 0.18f, 0.46f};
        case MeshKind::Beast:
            return {0.36f, 0.26f, 0.18f};
        case MeshKind::Hands:
            return {0.88f, 0.68f, 0.55f};
        case MeshKind::Sabre:
            return {0.80f, 0.82f, 0.86f};
        // Primitives take this grey, as do the kinds that Build leaves empty.
        default:
            return {0.75f, 0.73f, 0.70f};
    }
}

MeshData PropMeshes::Build(MeshKind kind, glm::vec3 size, uint32_t seed, glm::vec3 color) {
    // Only red is tested, and a negative one replaces all three channels; black, with a red of 0,
    // counts as a given colour. This must come before the switch, because the makers are handed
    // the colour as final.
    if (color.r < 0.0f) color = DefaultColor(kind);
    MeshData mesh;
    // There is no default: a kind missing from the cases would fall through to the scaling below
    // with an empty mesh.
    switch (kind) {
        case MeshKind::Box:
        case MeshKind::Sphere:
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
        case MeshKind::Cone:
        case MeshKind::Plane:
            // Returns at once, because the size is already used here; going on to the scaling
            // would apply it twice and make a 2 m box 4 m wide.
            return Primitive(kind, size, color);
        case MeshKind::Mushroom:
        case MeshKind::Pile:
        case MeshKind::Flowers:
        case MeshKind::Tree:
        case MeshKind::Pine:
        case MeshKind::Bush:
        case MeshKind::Rock:
        case MeshKind::Grass:
        case MeshKind::Stump:
            // Plant is not given the size, so this breaks out to the scaling instead of returning.
            mesh = Plant(kind, seed, color);
            break;
        case MeshKind::Boat:
            return Boat(size, color);
        case MeshKind::Outboard:
            return Outboard(size, color);
        case MeshKind::Crate:
        case MeshKind::Flask:
        case MeshKind::Burger:
        case MeshKind::Padlock:
            return SmallProp(kind, size, seed, color);
        case MeshKind::Pier:
        case MeshKind::Fence:
        case MeshKind::Gate:
        case MeshKind::Door:
        case MeshKind::Sign:
        case MeshKind::Screen:
        case MeshKind::Wall:
        case MeshKind::Roof:
            return Structure(kind, size, seed, color);
        case MeshKind::Hunter:
        case MeshKind::Gribman:
        case MeshKind::Troll:
        case MeshKind::Boss:
        case MeshKind::Shailushay:
        case MeshKind::Beast:
        case MeshKind::Hands:
        case MeshKind::Sabre:
            mesh = Figure(kind, seed, color);
            break;
        case MeshKind::Shore:
            return Shore(size, seed, color);
        case MeshKind::Collider:
        case MeshKind::Terrain:
        case MeshKind::Model:
            return mesh;
    }
    // Plants and figures are made at their natural size; `size` scales them as a whole.
    MeshBuilder scaled;
    // Set before Append so that it applies to the vertices being added. Each axis scales on its
    // own: a size of (1, 2, 1) doubles only the height.
    scaled.Scale(size);
    scaled.Append(mesh);
    return scaled.Take();
}

MeshData PropMeshes::Primitive(MeshKind kind, glm::vec3 size, glm::vec3 color) {
    MeshBuilder b;
    b.SetColor(color);
    // Round shapes take x as their diameter and y as their height, centred on the object.
    const float radius = size.x * 0.5f;
    switch (kind) {
        case MeshKind::Box:
            b.Box(glm::vec3(0), size);
            break;
        case MeshKind::Sphere:
            // Halves all three measures into radii, so unequal ones give an ellipsoid: (2, 1, 2)
            // is 2 wide and 1 tall.
            b.Sphere(glm::vec3(0), size * 0.5f, 12, 18);
            break;
        case MeshKind::Capsule:
            b.Capsule(glm::vec3(0), radius, size.y, 16);
            break;
        case MeshKind::Cylinder:
            // The builder's cylinder rises from the point it is given, so starting half the height
            // down centres it: a height of 2 runs from -1 to 1.
            b.Cylinder(glm::vec3(0, -size.y * 0.5f, 0), radius, radius, size.y, 18);
            break;
        case MeshKind::Cone:
            // A cylinder whose top radius is 0 closes to a point.
            b.Cylinder(glm::vec3(0, -size.y * 0.5f, 0), radius, 0, size.y, 18);
            break;
        // Plane is the one kind Build sends here without a case of its own; it ignores size.y.
        default:
            b.Plane(glm::vec3(0), glm::vec2(size.x, size.z));
            break;
    }
    return b.Take();
}
