/*
 * Keeps the navigation mesh of the current scene and walks the agents over it with Detour's crowd.
 * A mesh is made when first needed, from memory, disk or a new bake, looked up by a hash of the
 * geometry and settings. Update first takes over what other code did to the agents' transforms,
 * then steps the crowd, then has Follow write the result back. `sim.index` links an agent to its
 * crowd slot, and -1 means it has none; whoever drops the crowd must reset it. The transform's
 * version number tells this class's own writes from those of others.
 */
#include "platform/navigation/Navigation.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/LibraryClock.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternions.h"
#include "platform/navigation/CrowdAvoidance.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshFile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectPath.h"
#include "platform/scene/CachedSubsystem.h"
#include "platform/scene/World.h"

namespace {

constexpr size_t kCacheSize = 4;
constexpr size_t kKeptFiles = 8;  // on disk: every scene of the game with agents, and a margin
constexpr float kArrive = 0.05f;  // closer than this to the destination is there
constexpr float kRetarget =
    1.0f;  // a destination moved less than this bends the path instead of a new search
// A polygon needs this flag bit to be walked on. The query filter and the crowd's filter both
// include it alone and must agree, or a query could pick a target the crowd refuses to walk to.
constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxPathCorners = 256;
// Polygon references travel as `unsigned` here; a Detour built with 64-bit references would have
// them cut in half without an error.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned));

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
glm::vec3 Vec(const float* p) {
    return glm::vec3(p[0], p[1], p[2]);
}

// The crowd has the target but no finished path yet, so the distance left is not known and a new
// request would begin the search anew.
bool Pending(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The ranges grow with the agent: a radius of 0.5 looks for neighbours within 6 m and shortens its
// path within 15 m.
dtCrowdAgentParams ParamsOf(NavAgent& a) {
    dtCrowdAgentParams p = {};
    p.radius = a.Radius();
    p.height = a.Height();
    p.maxAcceleration = a.Acceleration();
    p.maxSpeed = a.Speed();
    p.collisionQueryRange = a.Radius() * 12;
    p.pathOptimizationRange = a.Radius() * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION;
    if (a.Avoidance() != NavAvoidance::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.Avoidance()) - 1);
    }
    p.queryFilterType = 0;
    p.userData = &a;
    return p;
}

}  // namespace

Navigation::Navigation()
    : mesh(nullptr, dtFreeNavMesh),
      query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery),
      crowd(nullptr, dtFreeCrowd),
      filter(std::make_unique<dtQueryFilter>()) {
    filter->setIncludeFlags(kWalkFlag);
    filter->setExcludeFlags(0);
}

Navigation::~Navigation() {
    CachedSubsystem<Navigation>::Forget(this);
    // An agent may outlive this object; with -1 it no longer counts as placed in a crowd that is
    // gone.
    for (NavAgent* a : agents) a->sim.index = -1;
}

Navigation* Navigation::Find() {
    return CachedSubsystem<Navigation>::Find();
}

Navigation& Navigation::Get() {
    return CachedSubsystem<Navigation>::Get();
}

void Navigation::SceneChanged() {
    // The mesh there is belongs to the scene that went; the new one bakes (or loads) its own
    // when something asks for it, at once when agents are waiting.
    for (NavAgent* a : agents) a->sim.index = -1;
    crowd.reset();
    mesh.reset();
    stale = true;
    if (!agents.empty()) Bake();
}

// ---------------------------------------------------------------- the mesh

bool Navigation::EnsureMesh() {
    if (stale) Bake();
    return mesh != nullptr;
}

// Looks in memory, then on disk, and builds only when neither has a usable mesh; then it tries to
// place the agents. False leaves no agent placed.
bool Navigation::Bake() {
    // Cleared before the outcome is known, so a scene that yields no mesh is not baked again at
    // each query or frame.
    stale = false;
    lastSource = MeshSource::None;
    World& world = World::Current();
    const NavGeometry geometry = NavGeometry::FromColliders(world.FindObjectsOfType<Collider>());
    // Must come before MakeCrowd, which asks the existing crowd for the position of each agent
    // that still has an index.
    for (NavAgent* a : agents) a->sim.index = -1;
    crowd.reset();
    mesh.reset();
    if (geometry.Empty()) return false;

    const std::string scene = world.ActiveScene().Name();
    const uint64_t hash = geometry.Hash(settings);
    std::string problem;
    MeshSource source = MeshSource::Memory;
    std::shared_ptr<const NavMeshData> data = FromMemory(hash);
    if (!data && (data = FromDisk(hash, scene))) {
        source = MeshSource::Disk;
        // Tried here and not below, because a cached mesh that Detour refuses can still be
        // replaced by a fresh one; for the other sources a refusal is final.
        if (!MakeMesh(*data, problem)) {
            Log::Warning("Navigation: the cached mesh of scene '" + scene + "' (" +
                         NavMeshFile::PathFor(cacheFolder, hash).string() +
                         ") cannot be used: " + problem + "; it is baked again");
            data.reset();
        }
    }
    if (!data) {
        source = MeshSource::Baked;
        auto built = std::make_shared<NavMeshData>();
        if (!NavMeshBuilder::Build(geometry, settings, *built, problem)) {
            Log::Error("Navigation: the mesh of scene '" + scene + "' (from " +
                       std::to_string(geometry.sources.size()) + " colliders, first '" +
                       geometry.sources.front() + "') cannot be built: " + problem);
            return false;
        }
        data = built;
        ToDisk(hash, *data, scene);
    }
    if (source != MeshSource::Disk || !mesh) {
        if (!MakeMesh(*data, problem)) {
            mesh.reset();
            Log::Error("Navigation: the mesh of scene '" + scene + "' cannot be used: " + problem);
            return false;
        }
    }
    if (source != MeshSource::Memory) Remember(hash, data);
    lastSource = source;
    // The indices are all -1 here, so the new crowd starts empty; a crowd that had grown, say to
    // 128, keeps that size.
    MakeCrowd(std::max(capacity, 64));
    for (NavAgent* a : agents)
        if (Place(*a, a->GetTransform().Position()) && a->sim.hasPath && !a->sim.arrived)
            Request(*a);
    return true;
}

// The cache is in order of use, latest at the back: with A B C D, a hit on B leaves A C D B, and
// remembering E then drops A.
std::shared_ptr<const NavMeshData> Navigation::FromMemory(uint64_t hash) {
    for (size_t i = 0; i < cache.size(); ++i)
        if (cache[i].hash == hash) {
            CacheEntry hit = cache[i];
            cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(i));
            cache.push_back(hit);
            return hit.data;
        }
    return nullptr;
}

void Navigation::Remember(uint64_t hash, std::shared_ptr<const NavMeshData> data) {
    cache.push_back({hash, std::move(data)});
    if (cache.size() > kCacheSize) cache.erase(cache.begin());
}

std::shared_ptr<const NavMeshData> Navigation::FromDisk(uint64_t hash, const std::string& scene) {
    if (cacheFolder.empty()) return nullptr;
    const std::filesystem::path file = NavMeshFile::PathFor(cacheFolder, hash);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;  // never baked: nothing to say
    auto data = std::make_shared<NavMeshData>();
    std::string problem;
    if (NavMeshFile::Load(file, hash, *data, problem)) return data;
    Log::Warning("Navigation: " + file.string() + " (the mesh of scene '" + scene +
                 "') is not used: " + problem + "; it is baked again");
    return nullptr;
}

void Navigation::ToDisk(uint64_t hash, const NavMeshData& data, const std::string& scene) {
    if (cacheFolder.empty()) return;
    std::string problem;
    if (!NavMeshFile::Save(NavMeshFile::PathFor(cacheFolder, hash), hash, data, problem)) {
        Log::Warning("Navigation: the mesh of scene '" + scene +
                     "' is not kept for the next run: " + problem);
        return;
    }
    NavMeshFile::Prune(cacheFolder, kKeptFiles);
}

// Replaces `mesh`, so nothing may still work on the old one: Bake drops the crowd beforehand, and
// the query is bound to the new mesh at the end.
bool Navigation::MakeMesh(const NavMeshData& data, std::string& problem) {
    dtNavMeshParams params = {};
    dtVcopy(params.orig, data.origin);
    params.tileWidth = data.tileWidth;
    params.tileHeight = data.tileWidth;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolys;
    mesh.reset(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        problem = "Detour refused its parameters";
        return false;
    }
    for (const NavMeshData::Tile& tile : data.tiles) {
        // Detour keeps and frees the tile's bytes; the cache keeps its own.
        auto* bytes =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
        std::memcpy(bytes, tile.data.data(), tile.data.size());
        if (dtStatusFailed(mesh->addTile(bytes, static_cast<int>(tile.data.size()),
                                         DT_TILE_FREE_DATA, 0, nullptr))) {
            // The mesh owns the bytes only once addTile succeeds; after a failure they are still
            // ours to free.
            dtFree(bytes);
            problem = "tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.z) +
                      ") does not fit";
            return false;
        }
    }
    if (dtStatusFailed(query->init(mesh.get(), 2048))) {
        problem = "no memory for queries";
        return false;
    }
    return true;
}

// A Detour crowd cannot grow, so a larger one takes its place. Positions are read out before the
// old crowd is freed, and each unfinished walk is requested again. `newCapacity` must hold all
// placed agents, or Place would come back here in the middle of the loop.
void Navigation::MakeCrowd(int newCapacity) {
    // The agents keep their places: they are put back in the new crowd where they stand.
    std::vector<NavAgent*> placed;
    for (NavAgent* a : agents)
        if (a->sim.index >= 0) placed.push_back(a);
    std::vector<glm::vec3> at;
    at.reserve(placed.size());
    for (NavAgent* a : placed) at.push_back(Vec(crowd->getAgent(a->sim.index)->npos));
    crowd.reset(dtAllocCrowd());
    capacity = newCapacity;
    crowd->init(capacity, std::max(2.0f, settings.agentRadius * 4), mesh.get());
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    crowd->getEditableFilter(0)->setExcludeFlags(0);
    SetUpCrowdAvoidance(*crowd);
    for (size_t i = 0; i < placed.size(); ++i) {
        placed[i]->sim.index = -1;
        // Place expects the object's position and takes the offset off again: a foot at height 3
        // with an offset of 1 goes in as 4.
        if (Place(*placed[i], at[i] + glm::vec3(0, placed[i]->BaseOffset(), 0)) &&
            placed[i]->sim.hasPath && !placed[i]->sim.arrived)
            Request(*placed[i]);
    }
}

bool Navigation::Nearest(glm::vec3 position, glm::vec3 extents, unsigned& ref,
                         glm::vec3& point) const {
    if (!mesh) return false;
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested. `ref` and `point` change only on true.
    dtPolyRef found = 0;
    float nearest[3];
    if (dtStatusFailed(
            query->findNearestPoly(&position.x, &extents.x, filter.get(), &found, nearest)) ||
        !found)
        return false;
    ref = found;
    point = Vec(nearest);
    return true;
}

bool Navigation::SamplePosition(glm::vec3 position, float range, glm::vec3& onMesh) {
    // The search box reaches `range` along each axis, so its corners lie further away than that.
    // With a range of 2, a point off by 1.5 on all three axes is inside the box but 2.6 m away,
    // and the distance test refuses it. Bad input is turned away before it can set off a bake.
    unsigned ref = 0;
    glm::vec3 p;
    if (!Finite(position) || !EnsureMesh() || !Nearest(position, glm::vec3(range), ref, p) ||
        glm::distance(p, position) > range)
        return false;
    onMesh = p;
    return true;
}

// findPath gives the chain of polygons from start to end, findStraightPath pulls it tight into
// corners. False leaves `path` empty and Invalid.
bool Navigation::CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path) {
    path.status = NavPathStatus::Invalid;
    path.corners.clear();
    unsigned startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!Finite(from) || !Finite(to) || !EnsureMesh() ||
        !Nearest(from, kPathReach, startRef, start) || !Nearest(to, kPathReach, endRef, end))
        return false;
    pathPolys.resize(kMaxPathPolys);
    int polyCount = 0;
    const dtStatus found = query->findPath(startRef, endRef, &start.x, &end.x, filter.get(),
                                           pathPolys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return false;
    // For an end that cannot be reached findPath still succeeds, with a chain to the polygon it
    // found nearest; its last polygon gives this away.
    bool partial = pathPolys[static_cast<size_t>(polyCount) - 1] != endRef;
    if (partial) {
        // The end is out of reach: the path goes as near it as the last polygon allows.
        float nearest[3];
        if (dtStatusFailed(query->closestPointOnPoly(pathPolys[static_cast<size_t>(polyCount) - 1],
                                                     &end.x, nearest, nullptr)))
            return false;
        end = Vec(nearest);
    }
    pathCorners.resize(static_cast<size_t>(kMaxPathCorners) * 3);
    int cornerCount = 0;
    const dtStatus straight =
        query->findStraightPath(&start.x, &end.x, pathPolys.data(), polyCount, pathCorners.data(),
                                nullptr, nullptr, &cornerCount, kMaxPathCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return false;
    // A path longer than the buffers is cut short: it is no more than partial.
    partial = partial || dtStatusDetail(found, DT_BUFFER_TOO_SMALL) ||
              dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(Vec(&pathCorners[static_cast<size_t>(i) * 3]));
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

// ---------------------------------------------------------------- agents

void Navigation::AddAgent(NavAgent& agent) {
    // A bare pointer that Update follows: the agent has to be taken out by RemoveAgent before it
    // is destroyed.
    agents.push_back(&agent);
    agent.sim = NavAgent::Sim{};
    // A mesh still to be made waits for Update (or SceneChanged): while a scene goes live its
    // colliders are still being enabled.
    if (mesh) Place(agent, agent.GetTransform().Position());
    // The transform counts as seen in its present state, so Update tries to place an agent left
    // off the mesh only once its transform changes. A bake places agents whatever their version.
    agent.sim.syncedVersion = agent.GetTransform().Version();
}

void Navigation::RemoveAgent(NavAgent& agent) {
    Unplace(agent);
    std::erase(agents, &agent);
    agent.sim.hasPath = false;
    agent.sim.arrived = false;
}

void Navigation::Unplace(NavAgent& agent) {
    if (agent.sim.index >= 0 && crowd) crowd->removeAgent(agent.sim.index);
    agent.sim.index = -1;
}

// `position` is the object's; the agent's foot is BaseOffset below it. The agent must have no slot
// when this is called, or its old one would stay taken in the crowd.
bool Navigation::Place(NavAgent& agent, glm::vec3 position) {
    Transform& t = agent.GetTransform();
    // Set even if placing fails, so Update does not try again each frame but waits until the
    // transform changes.
    agent.sim.syncedVersion = t.Version();
    if (!mesh || !crowd) return false;
    const glm::vec3 foot = position - glm::vec3(0, agent.BaseOffset(), 0);
    unsigned ref = 0;
    glm::vec3 onMesh;
    const float across = std::max(2.0f, agent.Radius() * 4);
    if (!Finite(foot) ||
        !Nearest(foot, glm::vec3(across, std::max(2.0f, agent.Height()), across), ref, onMesh)) {
        if (!agent.sim.placeWarned)
            Log::Warning(Describe(agent) + ": no navigation mesh near (" + std::to_string(foot.x) +
                         ", " + std::to_string(foot.y) + ", " + std::to_string(foot.z) +
                         "); it stays off the mesh until its object is moved onto it");
        agent.sim.placeWarned = true;
        return false;
    }
    agent.sim.placeWarned = false;
    const dtCrowdAgentParams params = ParamsOf(agent);
    int index = crowd->addAgent(&onMesh.x, &params);
    if (index < 0) {
        // The slots are all taken: the crowd is doubled, say from 64 to 128, and the others are
        // put back. This agent has no index yet, so MakeCrowd leaves it out and it is added after.
        MakeCrowd(capacity * 2);
        index = crowd->addAgent(&onMesh.x, &params);
    }
    agent.sim.index = index;
    agent.sim.paramsChanged = false;
    const glm::vec3 standing = onMesh + glm::vec3(0, agent.BaseOffset(), 0);
    if (glm::distance(standing, t.Position()) > 1e-4f) t.SetPosition(standing);
    agent.sim.written = standing;
    // Read after the write, which changes the version; otherwise Update would take it for a change
    // by other code.
    agent.sim.syncedVersion = t.Version();
    return index >= 0;
}

bool Navigation::SetDestination(NavAgent& agent, glm::vec3 target) {
    // Asked again for the point it is already walking to or standing at (a patrol, or an enemy
    // holding its place, asks every frame): the mesh has not changed since, so neither has the
    // answer.
    if (target == agent.sim.destination && agent.sim.index >= 0 && agent.sim.hasPath &&
        !agent.IsStopped() && crowd) {
        const dtCrowdAgent& ag = *crowd->getAgent(agent.sim.index);
        if (!agent.sim.arrived && (ag.targetState == DT_CROWDAGENT_TARGET_VALID || Pending(ag)))
            return true;
        // Still there: held still, as a new search would find it there and stop it.
        if (agent.sim.arrived && glm::distance(Vec(ag.npos), agent.sim.target) <=
                                     std::max(agent.StoppingDistance(), kArrive)) {
            Stop(agent, false);
            return true;
        }
    }
    agent.sim.destination = target;
    if (!Finite(target)) {
        Log::Warning(Describe(agent) + ": a destination that is not finite is ignored");
        return false;
    }
    if (agent.sim.index < 0) return false;
    unsigned ref = 0;
    glm::vec3 onMesh;
    bool found = false;
    // The box widens until a polygon turns up, so a near target costs a small search: one 5 m off
    // the mesh is missed at 2 and found at 8.
    for (float reach : {2.0f, 8.0f, 32.0f, 128.0f})
        if ((found = Nearest(target, glm::vec3(reach), ref, onMesh))) break;
    if (!found) return false;
    agent.sim.target = onMesh;
    agent.sim.hasPath = true;
    agent.sim.arrived = false;
    if (agent.IsStopped()) return true;
    dtCrowdAgent* ag = crowd->getEditableAgent(agent.sim.index);
    if (glm::distance(Vec(ag->npos), onMesh) <= std::max(agent.StoppingDistance(), kArrive)) {
        Stop(agent, false);
        agent.sim.arrived = true;
        return true;
    }
    // How far the new target lies from the one the crowd has. Under 1 m, as when a followed object
    // moved 0.3 m, the end of the path is dragged along; at 3 m, or if the drag fails, a new
    // search is requested.
    const float moved = glm::distance(Vec(ag->targetPos), onMesh);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && moved < kRetarget &&
        ag->corridor.moveTargetPosition(&onMesh.x, query.get(), filter.get())) {
        // The drag slides along the mesh and may end short of the point, so the crowd is told
        // where the path really ends.
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        ag->targetRef = ag->corridor.getLastPoly();
        return true;
    }
    // The same point is already being searched for; asking again would start over.
    if (Pending(*ag) && moved < 0.01f) return true;
    crowd->requestMoveTarget(agent.sim.index, ref, &onMesh.x);
    return true;
}

// The target already lies on the mesh, so a small box finds it; its polygon is looked up anew
// because references from an older mesh mean nothing. With no polygon near, nothing is requested.
void Navigation::Request(NavAgent& agent) {
    if (agent.sim.index < 0 || agent.IsStopped()) return;
    unsigned ref = 0;
    glm::vec3 onMesh;
    if (Nearest(agent.sim.target, glm::vec3(0.5f, 1, 0.5f), ref, onMesh))
        crowd->requestMoveTarget(agent.sim.index, ref, &onMesh.x);
}

void Navigation::Stop(NavAgent& agent, bool resume) {
    if (agent.sim.index < 0) return;
    if (resume) {
        if (agent.sim.hasPath && !agent.sim.arrived) Request(agent);
        return;
    }
    crowd->resetMoveTarget(agent.sim.index);
    dtCrowdAgent* ag = crowd->getEditableAgent(agent.sim.index);
    // Without a target the crowd would only brake at the agent's acceleration; zero velocities
    // halt it at once.
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
}

bool Navigation::Warp(NavAgent& agent, glm::vec3 position) {
    if (!Finite(position)) {
        Log::Warning(Describe(agent) + ": Warp to a position that is not finite is ignored");
        return false;
    }
    // A new slot drops the old path, which began at the place left behind; the target stays and is
    // requested from the new place.
    Unplace(agent);
    const bool placed = Place(agent, position);
    if (placed && agent.sim.hasPath && !agent.sim.arrived) Request(agent);
    return placed;
}

bool Navigation::PathPending(const NavAgent& agent) const {
    return agent.sim.index >= 0 && Pending(*crowd->getAgent(agent.sim.index));
}

glm::vec3 Navigation::Velocity(const NavAgent& agent) const {
    return agent.sim.index >= 0 ? Vec(crowd->getAgent(agent.sim.index)->vel) : glm::vec3(0);
}

float Navigation::RemainingDistance(const NavAgent& agent) const {
    if (agent.sim.index < 0 || !agent.sim.hasPath) return 0;
    const dtCrowdAgent& ag = *crowd->getAgent(agent.sim.index);
    const glm::vec3 at = Vec(ag.npos);
    if (Pending(ag)) return INFINITY;
    if (agent.sim.arrived || ag.targetState != DT_CROWDAGENT_TARGET_VALID)
        return glm::distance(at, agent.sim.target);
    // Say the corners lie 3 m and then 4 m on with no end flag, and the target 10 m past the
    // second: the result is 17.
    float d = 0;
    glm::vec3 previous = at;
    for (int i = 0; i < ag.ncorners; ++i) {
        const glm::vec3 corner = Vec(&ag.cornerVerts[static_cast<std::ptrdiff_t>(i) * 3]);
        d += glm::distance(previous, corner);
        previous = corner;
    }
    // The corners reach four turns ahead; beyond them the rest is taken as a straight line.
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        d += glm::distance(previous, agent.sim.target);
    return d;
}

void Navigation::Update(double deltaTime) {
    if (stale && !agents.empty()) Bake();
    if (!crowd) return;
    const float dt = static_cast<float>(deltaTime);
    for (NavAgent* a : agents) {
        Transform& t = a->GetTransform();
        if (t.Version() != a->sim.syncedVersion) {
            a->sim.yawKnown = false;
            a->sim.syncedVersion = t.Version();
            // Moved by code (or never placed): it starts again where its object is now. Only
            // turned: it walks on.
            if (a->sim.index < 0 || glm::distance(t.Position(), a->sim.written) > 1e-4f) {
                Unplace(*a);
                if (Place(*a, t.Position()) && a->sim.hasPath && !a->sim.arrived) Request(*a);
                continue;
            }
        }
        if (a->sim.index >= 0 && a->sim.paramsChanged) {
            const dtCrowdAgentParams params = ParamsOf(*a);
            crowd->updateAgentParameters(a->sim.index, &params);
            a->sim.paramsChanged = false;
        }
    }
    // When no time passes, the moves and new parameters above still take effect; only the step is
    // left out.
    if (dt <= 0) return;
    {
        LibraryClock::Scope detour(LibraryClock::Detour);
        crowd->update(dt, nullptr);
    }
    for (NavAgent* a : agents)
        if (a->sim.index >= 0) Follow(*a, dt);
}

void Navigation::Follow(NavAgent& agent, float dt) {
    const dtCrowdAgent& ag = *crowd->getAgent(agent.sim.index);
    const glm::vec3 at = Vec(ag.npos);
    const float near = std::max(agent.StoppingDistance(), kArrive);
    // The path is never shorter than the straight line, so only a close agent walks its corners.
    if (agent.sim.hasPath && !agent.sim.arrived && !agent.IsStopped() &&
        ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
        glm::distance(at, agent.sim.target) <= near && RemainingDistance(agent) <= near) {
        Stop(agent, false);
        agent.sim.arrived = true;
    }
    Transform& t = agent.GetTransform();
    const glm::vec3 standing = at + glm::vec3(0, agent.BaseOffset(), 0);
    if (standing != agent.sim.written) {
        t.SetPosition(standing);
        agent.sim.written = standing;
    }
    if (agent.UpdateRotation()) {
        const glm::vec2 flat(ag.vel[0], ag.vel[2]);
        // The squared speed is compared, so below 0.1 m/s the agent keeps its facing, as a
        // velocity near zero has no dependable direction.
        if (glm::dot(flat, flat) > 0.01f) {
            if (!agent.sim.yawKnown) {
                const glm::vec3 forward = t.Forward();
                agent.sim.yaw = glm::degrees(std::atan2(forward.x, forward.z));
                agent.sim.yawKnown = true;
            }
            // 0 degrees faces +z and 90 faces +x; `flat.y` holds the z velocity.
            const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
            // At 120 degrees a second and a step of 0.05 s this is at most 6 degrees, so a
            // right-angle turn takes 15 steps.
            const float turn = agent.AngularSpeed() * dt;
            const float delta = Clamp(DeltaAngle(agent.sim.yaw, wanted), -turn, turn);
            if (std::abs(delta) > 1e-4f) {
                agent.sim.yaw += delta;
                t.SetRotation(AngleAxis(agent.sim.yaw, glm::vec3(0, 1, 0)));
            }
        }
    }
    // Taken after the writes of this step, so that in the next Update only changes by others
    // differ from it.
    agent.sim.syncedVersion = t.Version();
}
