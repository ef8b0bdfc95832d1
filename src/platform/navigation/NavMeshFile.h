#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct NavMeshData;

// Baked navigation meshes kept on disk between runs, one file per mesh, named by the hash of
// the geometry and settings it was baked from. A file is trusted only when everything checks:
// its size, its format version (and Detour's), the hash it was made for and a checksum over all
// its bytes; anything else is a reason to bake again.
class NavMeshFile {
public:
    // The file a mesh of `hash` is kept in, inside `folder`.
    static std::filesystem::path PathFor(const std::filesystem::path& folder, uint64_t hash);

    // False with the reason in `problem` (a missing file says so too).
    static bool Load(const std::filesystem::path& file, uint64_t hash, NavMeshData& out,
                     std::string& problem);
    // Writes beside the final name and renames, so a crash leaves no half-written cache file.
    static bool Save(const std::filesystem::path& file, uint64_t hash, const NavMeshData& data,
                     std::string& problem);
    // Meshes of geometry that changed (a new version of the game, an edited scene) are never
    // asked for again: only the `keep` files used last stay in `folder`.
    static void Prune(const std::filesystem::path& folder, size_t keep);
};
