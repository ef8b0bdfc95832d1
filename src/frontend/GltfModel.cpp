/*
 * Loads a glTF asset, text or binary, and flattens its scene into one MeshData of coloured
 * triangles. Load walks the node tree from the scene's roots, multiplying each node's matrix onto
 * its parent's, and AppendPrimitive bakes the result into the vertices, so no hierarchy remains.
 * An asset that does not resolve or parse is logged and gives an empty mesh.
 */
#include "frontend/GltfModel.h"

#include <tiny_gltf.h>

#include <cstring>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace {

// The bytes of element `i` of an accessor, or null past its end.
const unsigned char* Element(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i,
                             size_t elementSize) {
    // glTF allows an accessor without a buffer view; the readers below turn the null into zero.
    if (a.bufferView < 0 || i >= a.count) return nullptr;
    const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const tinygltf::Buffer& buffer = m.buffers[static_cast<size_t>(view.buffer)];
    // A stride of 0 means tightly packed elements. With a stride of 24, a view offset of 0 and an
    // accessor offset of 12, element 2 starts at byte 60.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    const size_t at = view.byteOffset + a.byteOffset + i * stride;
    return at + elementSize <= buffer.data.size() ? buffer.data.data() + at : nullptr;
}

// An accessor of any other layout, or an element out of reach, reads as the zero vector. The bytes
// are copied because they need not be aligned for a float.
glm::vec3 ReadVec3(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i) {
    glm::vec3 v(0.0f);
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.type != TINYGLTF_TYPE_VEC3) return v;
    if (const unsigned char* p = Element(m, a, i, sizeof(float) * 3)) std::memcpy(&v, p, sizeof v);
    return v;
}

// Widens indices of one, two or four bytes to 32 bits. An unreadable index comes back as 0, which
// the caller cannot tell from a real 0.
uint32_t ReadIndex(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i) {
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            if (const unsigned char* p = Element(m, a, i, 1)) return *p;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            if (const unsigned char* p = Element(m, a, i, 2)) {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            if (const unsigned char* p = Element(m, a, i, 4)) {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            break;
        default:
            break;
    }
    return 0;
}

glm::mat4 NodeMatrix(const tinygltf::Node& n) {
    // glTF stores a matrix column by column, as glm does, so the numbers copy straight across. A
    // node with a full matrix ignores the separate parts below.
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        return m;
    }
    // Each part is multiplied on the right, so a point is scaled first, then rotated, then moved:
    // with scale 2 and a translation of 5, x 1 lands on 7.
    glm::mat4 m(1.0f);
    if (n.translation.size() == 3)
        m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF keeps a quaternion as x, y, z, w, while this constructor takes w first.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

// Adds one primitive to what `out` already holds. Strips, fans, lines and points are skipped, as
// is a primitive without positions.
void AppendPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const glm::mat4& frame,
                     glm::vec3 color, MeshData& out) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES) return;
    const auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end()) return;
    const tinygltf::Accessor& positions = m.accessors[static_cast<size_t>(position->second)];
    const auto normal = p.attributes.find("NORMAL");
    glm::vec3 base = color;
    // A negative red asks for the material's own base colour; grey stays when the primitive names
    // no material.
    if (base.r < 0.0f) {
        base = glm::vec3(0.8f);
        if (p.material >= 0) {
            const auto& factor =
                m.materials[static_cast<size_t>(p.material)].pbrMetallicRoughness.baseColorFactor;
            if (factor.size() >= 3) base = glm::vec3(factor[0], factor[1], factor[2]);
        }
    }
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly:
    // under scale (2, 1, 1) the normal (1, 1, 0) turns into (0.5, 1, 0) before it is normalized.
    const glm::mat3 normalFrame = glm::transpose(glm::inverse(glm::mat3(frame)));
    // The file's indices count from the primitive's own first vertex. With 100 vertices already in
    // `out`, index 2 becomes 102.
    const auto first = static_cast<uint32_t>(out.positions.size());
    for (size_t i = 0; i < positions.count; ++i) {
        out.positions.push_back(glm::vec3(frame * glm::vec4(ReadVec3(m, positions, i), 1.0f)));
        glm::vec3 n(0, 1, 0);
        if (normal != p.attributes.end())
            n = ReadVec3(m, m.accessors[static_cast<size_t>(normal->second)], i);
        // An unreadable normal is zero, and normalizing that would divide by zero, so straight up
        // takes its place.
        const glm::vec3 turned = normalFrame * n;
        out.normals.push_back(glm::length(turned) > 0 ? glm::normalize(turned)
                                                      : glm::vec3(0, 1, 0));
        out.colors.push_back(base);
    }
    if (p.indices >= 0) {
        const tinygltf::Accessor& indices = m.accessors[static_cast<size_t>(p.indices)];
        // The bound drops an incomplete last triangle: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < indices.count; i += 3)
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t index = ReadIndex(m, indices, i + k);
                // An index at or past the vertex count is replaced by 0: with 24 vertices, index
                // 30 becomes `first`.
                out.indices.push_back(first + (index < positions.count ? index : 0));
            }
    } else {
        // Without indices, each three vertices in a row form a triangle.
        for (uint32_t i = 0; i + 2 < positions.count; i += 3)
            out.indices.insert(out.indices.end(), {first + i, first + i + 1, first + i + 2});
    }
}

}  // namespace

MeshData GltfModel::Load(const std::string& assetPath, glm::vec3 scale, glm::vec3 color) {
    MeshData mesh;
    std::filesystem::path file;
    try {
        file = Assets::Resolve(assetPath);
    } catch (const ContentException& e) {
        Log::Error(std::string("model: ") + e.what());
        return mesh;
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                           : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
    if (!ok) {
        Log::Error("model " + assetPath + ": " + (error.empty() ? "does not load" : error));
        return mesh;
    }
    // The scale sits outside all the node matrices, so it stretches the distances between nodes as
    // well as their shapes.
    const glm::mat4 root = glm::scale(glm::mat4(1.0f), scale);
    // A broken file may make its nodes a loop; no real model nests 64 deep.
    std::function<void(int, const glm::mat4&, int)> visit = [&](int index, const glm::mat4& parent,
                                                                int depth) {
        // A node index outside the list is skipped with its branch, and the rest of the model
        // still loads.
        if (index < 0 || static_cast<size_t>(index) >= model.nodes.size() || depth > 64) return;
        const tinygltf::Node& node = model.nodes[static_cast<size_t>(index)];
        const glm::mat4 frame = parent * NodeMatrix(node);
        if (node.mesh >= 0 && static_cast<size_t>(node.mesh) < model.meshes.size())
            for (const tinygltf::Primitive& p :
                 model.meshes[static_cast<size_t>(node.mesh)].primitives)
                AppendPrimitive(model, p, frame, color, mesh);
        for (int child : node.children) visit(child, frame, depth + 1);
    };
    // A file need not name a default scene; the first one is used then. With no scenes at all the
    // mesh stays empty and the warning below is logged.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (static_cast<size_t>(sceneIndex) < model.scenes.size())
        for (int n : model.scenes[static_cast<size_t>(sceneIndex)].nodes) visit(n, root, 0);
    if (mesh.Empty()) Log::Warning("model " + assetPath + ": no triangles to draw");
    return mesh;
}
