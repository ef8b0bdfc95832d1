#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavPath.h"
#include "platform/scene/Subsystem.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class NavAgent;
struct NavMeshData;

// The navigation mesh of the active scene and the crowd of agents on it. The mesh is baked with
// Recast from the colliders marked for navigation when something first needs it: an agent of
// the live scene, a query (SamplePosition, CalculatePath) or Bake. A scene with neither never
// pays for it. Baked meshes are kept by the hash of their geometry and settings, in memory (the
// same scene again loads at once) and, given a cache folder, on disk for the next run.
// Agents move in Update (after Tick): they take changed settings, then the crowd moves them, then
// their objects are put where the agents are.
class Navigation : public Subsystem {
public:
    Navigation();
    ~Navigation() override;

    // The navigation of the current world, added to it on first use.
    static Navigation& Get();
    static Navigation* Find();

    void Update(double deltaTime) override;
    void SceneChanged() override;

    // Builds the mesh for the colliders there are now (or takes it from a cache) and places the
    // agents on it. False, with an error naming the scene, when no mesh could be made.
    bool Bake();
    bool HasMesh() const { return mesh != nullptr; }
    const NavMeshSettings& Settings() const { return settings; }
    void SetSettings(const NavMeshSettings& s) { settings = s; }

    // Where baked meshes are kept between runs; empty (the default) keeps them in memory only.
    void SetCacheFolder(std::filesystem::path folder) { cacheFolder = std::move(folder); }
    const std::filesystem::path& CacheFolder() const { return cacheFolder; }
    enum class MeshSource { None, Baked, Memory, Disk };
    // Where the last Bake's mesh came from (None when it made none).
    MeshSource LastMeshSource() const { return lastSource; }
    bool LastBakeWasCached() const {
        return lastSource == MeshSource::Memory || lastSource == MeshSource::Disk;
    }
    size_t CachedMeshes() const { return cache.size(); }
    // Forgets the meshes kept in memory (the files on disk stay).
    void ClearCache() { cache.clear(); }

    // The point of the mesh nearest `position` within `range` metres; false when there is none.
    bool SamplePosition(glm::vec3 position, float range, glm::vec3& onMesh);
    // The way over the mesh from `from` to `to`, each first moved onto the mesh within
    // kPathReach: the corners to walk through, the start first and the end last. When `to`
    // cannot be reached the path ends at the reachable point nearest it and is Partial; with no
    // mesh near either point it is Invalid and empty. `path` keeps its memory from call to call.
    bool CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path);
    static constexpr glm::vec3 kPathReach{2, 4, 2};

    // Called by NavAgent.
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    bool SetDestination(NavAgent& agent, glm::vec3 target);
    void Stop(NavAgent& agent, bool resumeLater);
    bool Warp(NavAgent& agent, glm::vec3 position);
    float RemainingDistance(const NavAgent& agent) const;
    glm::vec3 Velocity(const NavAgent& agent) const;
    bool PathPending(const NavAgent& agent) const;
    size_t AgentCount() const { return agents.size(); }

private:
    struct CacheEntry {
        uint64_t hash;
        std::shared_ptr<const NavMeshData> data;
    };

    bool EnsureMesh();
    std::shared_ptr<const NavMeshData> FromMemory(uint64_t hash);
    void Remember(uint64_t hash, std::shared_ptr<const NavMeshData> data);
    std::shared_ptr<const NavMeshData> FromDisk(uint64_t hash, const std::string& scene);
    void ToDisk(uint64_t hash, const NavMeshData& data, const std::string& scene);
    bool MakeMesh(const NavMeshData& data, std::string& problem);
    void MakeCrowd(int capacity);
    bool Place(NavAgent& agent, glm::vec3 position);
    void Unplace(NavAgent& agent);
    bool Nearest(glm::vec3 position, glm::vec3 extents, unsigned& ref, glm::vec3& point) const;
    void Request(NavAgent& agent);
    void Follow(NavAgent& agent, float dt);

    NavMeshSettings settings;
    std::vector<CacheEntry> cache;  // newest last
    std::filesystem::path cacheFolder;
    MeshSource lastSource = MeshSource::None;
    bool stale = true;  // the mesh (if any) is not the current scene's: bake before use
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd;
    std::unique_ptr<dtQueryFilter> filter;
    int capacity = 0;
    std::vector<NavAgent*> agents;    // in the order they were enabled
    std::vector<unsigned> pathPolys;  // CalculatePath's working memory
    std::vector<float> pathCorners;
};
