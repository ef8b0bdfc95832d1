#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

// Triangle lists of the primitive shapes, for the navigation bake. Triangles face outward:
// (b − a) × (c − a) points away from the shape.

// A box of `size` around `center`, both in the frame `toWorld` maps from.
void AppendBoxTriangles(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size,
                        std::vector<glm::vec3>& vertices, std::vector<int>& indices);

// A capsule along `axis` (0 = x, 1 = y, 2 = z) with caps of `radius` whose centres lie
// `halfLength` either side of `center`; a sphere when halfLength is 0. Coarse: an obstacle outline.
void AppendCapsuleTriangles(const glm::mat4& toWorld, glm::vec3 center, int axis, float radius,
                            float halfLength, std::vector<glm::vec3>& vertices,
                            std::vector<int>& indices);
