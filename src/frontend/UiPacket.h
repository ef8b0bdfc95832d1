#pragma once

#include <imgui.h>

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/TextureSource.h"

// The widgets of one frame as ImGui laid them out on the game's thread: copies of its draw
// lists (triangles in picture pixels, origin top-left) and the textures they name by address.
struct UiPacket {
    struct Command {
        ImVec4 clip;  // x0, y0, x1, y1 in pixels
        const void* texture = nullptr;
        unsigned vertexOffset = 0;
        unsigned indexOffset = 0;
        unsigned count = 0;
    };
    struct List {
        std::vector<ImDrawVert> vertices;
        std::vector<ImDrawIdx> indices;
        std::vector<Command> commands;
    };
    glm::vec2 size{0.0f};
    std::vector<List> lists;
    std::vector<std::shared_ptr<const TextureSource>> textures;
};
