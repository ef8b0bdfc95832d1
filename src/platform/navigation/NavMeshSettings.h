#pragma once

// How the navigation mesh is built. Distances in metres, angles in degrees. The agent values
// describe the agent the mesh is made for: it keeps `agentRadius` from walls, needs
// `agentHeight` of headroom, steps up `agentMaxClimb` and walks slopes up to `agentMaxSlope`.
struct NavMeshSettings {
    float cellSize = 0.3f;  // of the voxels the geometry is rasterised into, across
    float cellHeight = 0.2f;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float regionMinSize = 8;     // islands of fewer cells (squared) are dropped
    float regionMergeSize = 20;  // kept for other partitionings; layers do not merge
    float edgeMaxLength = 12;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6;  // in cells
    float detailSampleMaxError = 1;  // in cell heights
    int tileSize = 64;               // cells along a tile's side

    bool operator==(const NavMeshSettings&) const = default;
};
