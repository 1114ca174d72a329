#pragma once
// The vertex data of the effect renderer's static streams: the unit
// primitives (quad, crossed-quad stars, triangle), the further meshes of
// the particle draw kinds (halves, quarters, cube, weighted grids, rays,
// disc), their texture coordinates in four mirror sets, the turned quad
// coordinates and the random quads. Pure builders: EspRenderer writes what
// they make into its static pool once.
//
// The unit quad spans x from -1 to 0 and y from -1 to 0 in the plane z = 0;
// set-0 coordinates are planar (u = x + 1, v = -y) unless a mesh says
// otherwise; set 1 mirrors u, set 2 v, set 3 both.

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace EspMeshes {

// Position streams by index: 0 quad (strip), 1-3 the two-, three- and
// four-quad stars, 4-12 the further meshes (7 is not built), 13 and 14 the
// random quads, 15 the triangle.
constexpr int kPositionStreams = 16;
constexpr int kQuad = 0;
constexpr int kFirstStar = 1;
constexpr int kFirstMesh = 4;
constexpr int kUnbuiltMesh = 7;
constexpr int kLastMesh = 12;
constexpr int kRandomPacked = 13;
constexpr int kRandomExpanded = 14;
constexpr int kTriangle = 15;
// Texture-coordinate streams: the position streams 0-12, then 13 the
// triangle; four sets.
constexpr int kUvStreams = 14;
constexpr int kUvSets = 4;
constexpr int kUvTriangle = 13;
constexpr int kTurnedStreams = 4;
constexpr int kTurnedVertices = 4;
constexpr int kRandomQuads = 1024;
constexpr int kRandomCorners = 4 * kRandomQuads;
constexpr int kExpandedVertices = 6 * kRandomQuads;
// A random-quad vertex: four corners of four half floats.
constexpr int kRandomStride = 32;
constexpr int kHalvesPerVertex = kRandomStride / 2;
constexpr std::uint32_t kRandomSeed = 0xDEEDBEEF;
constexpr int kMaxVertices = 216;

struct cMesh {
    int positionFloats = 3; // 4 for the weighted grids
    int count = 0;          // 0: not built
    float positions[kMaxVertices * 4] = {};
    float uv[kMaxVertices * 2] = {};
};

// The mesh of a position stream (0-12 or 15); an empty one for the others.
void Build(int stream, cMesh* out);
// The uv stream index of a position stream (-1 for 7, 13, 14).
int UvStreamOf(int stream);
// Mirror set `set` (0-3) of set-0 coordinates, in place.
void Mirror(float* uv, int count, int set);
// Turned quad coordinates k (0-3): 4 vertices, 8 floats.
const float* TurnedQuad(int k);

// The half-float bits of a value.
std::uint16_t EspHalfFloat(float value);
// The 4,096 corners of the random quads (four half floats each) from a
// generator seeded with 0xDEEDBEEF.
void BuildRandomCorners(D3DXFLOAT16* corners);
// Six vertices per quad, each holding the quad's four corners, the last
// half of each replaced by its corner index in 0, 1, 2, 2, 3, 0.
void ExpandRandomQuads(const D3DXFLOAT16* corners, D3DXFLOAT16* vertices);

} // namespace EspMeshes
