#pragma once

struct PhysicsProxy;
class RigidBody;

// Makes the Bullet rigid body of a body proxy from its parts: one shape as it is, or a compound
// around the centre of mass with the parts' masses spread by volume; flags for kinematic bodies,
// frozen axes and sleeping; continuous collision for bodies that move more than their size.
class BodyBuilder {
public:
    // Puts fields a scene may have set out of range back in range, with a warning.
    static void Validate(RigidBody& body);
    // (Re)creates proxy.object (not yet in the Bullet world). The body's current velocities
    // carry over when `keepMotion` is set and a body existed, else they come from its fields.
    static void Build(PhysicsProxy& proxy, bool keepMotion);
};
