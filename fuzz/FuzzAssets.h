#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

class World;

// A scratch copy of the game's assets folder (made once per process, in memory where possible),
// so a fuzz input can be written where a loader looks for it, next to the real templates, layers
// and tags it refers to.
namespace FuzzAssets {
// Makes the copy, points Assets at it and sets up a world with the game's types.
World& Setup();
// Writes the input to `relative` under the copy and forgets every cached asset.
std::filesystem::path Write(std::string_view relative, const uint8_t* data, std::size_t size);
}  // namespace FuzzAssets
