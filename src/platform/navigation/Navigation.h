#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshSettings.h"
#include "platform/scene/Subsystem.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class NavAgent;
struct NavMeshData;

// The navigation mesh of the active scene and the crowd of agents on it. The mesh is baked with
// Recast from the colliders marked for navigation when a scene becomes live (or on Bake), and
// kept in a cache by the hash of its geometry and settings, so the same scene loads again at once.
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

    // Builds the mesh for the colliders there are now (or takes it from the cache) and places the
    // agents on it. False, with an error naming the scene, when no mesh could be made.
    bool Bake();
    bool HasMesh() const { return mesh != nullptr; }
    const NavMeshSettings& Settings() const { return settings; }
    void SetSettings(const NavMeshSettings& s) { settings = s; }
    // Whether the last Bake came from the cache.
    bool LastBakeWasCached() const { return lastCached; }
    size_t CachedMeshes() const { return cache.size(); }
    void ClearCache() { cache.clear(); }
    // The point of the mesh nearest `position` within `range` metres; false when there is none.
    bool SamplePosition(glm::vec3 position, float range, glm::vec3& onMesh) const;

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

    bool MakeMesh(const NavMeshData& data, std::string& problem);
    void MakeCrowd(int capacity);
    bool Place(NavAgent& agent, glm::vec3 position);
    void Unplace(NavAgent& agent);
    bool Nearest(glm::vec3 position, glm::vec3 extents, unsigned& ref, glm::vec3& point) const;
    void Request(NavAgent& agent);
    void Follow(NavAgent& agent, float dt);

    NavMeshSettings settings;
    std::vector<CacheEntry> cache;  // newest last
    bool lastCached = false;
    bool baked = false;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd;
    std::unique_ptr<dtQueryFilter> filter;
    int capacity = 0;
    std::vector<NavAgent*> agents;  // in the order they were enabled
};
