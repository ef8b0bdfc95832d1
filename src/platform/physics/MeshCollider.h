#pragma once

#include "platform/physics/Collider.h"

class btTriangleMesh;

// Static triangles: `vertices` in the object's frame and `triangles`, three vertex indices each.
// It never moves with a dynamic body; under a kinematic body it follows the body's transform.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<int>& Triangles() const { return triangles; }
    void SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshTriangles);
    // Whether its triangles are those its object is drawn with (a shore made from a seed),
    // which the object's Renderer hands over when it is created, leaving out the triangles that
    // lie wholly below `Lowest()` in the object's frame (a slope running on under the sea).
    bool FromRenderer() const { return fromRenderer; }
    float Lowest() const { return lowest; }

    void AppendTriangles(std::vector<glm::vec3>& out, std::vector<int>& indices) const override;
    static void Reflect(Reflector<MeshCollider>& r);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale, std::string& problem) override;
    bool IsTriangleShape() const override { return true; }

private:
    // The triangles that can be used: indices in range, whole triples.
    std::vector<int> ValidTriangles() const;

    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    bool fromRenderer = false;
    float lowest = -1e9f;
    std::unique_ptr<btTriangleMesh> meshData;  // what the Bullet shape reads
};
