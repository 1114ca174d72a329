#include "demodata/DemoScenery.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoRooms.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/LitWriter.h"
#include "fixtures/ScrWriter.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace demodata {
namespace {

// The lit, rigid background variant (one light, fog) and its vertex layout.
constexpr int kPieceShader = 49;
constexpr int kPieceLayout = 12;
constexpr int kPieceSamplers = 3;
// Texture bank slots of a room's pieces.
constexpr int kFloorTexture = 0;
constexpr int kPillarTexture = 1;
constexpr int kTextureSide = 64;
constexpr int kCheck = 8;
constexpr std::uint32_t kPillarLight = 0xFFC8B8A0u, kPillarDark = 0xFF806858u;
// Metres a repeat of the floor texture covers.
constexpr float kFloorRepeat = 10.0f;
constexpr float kFloorNear = -12.0f, kFloorFar = 16.0f;
constexpr float kPillarSide = 1.2f;
constexpr float kPillarStep = 10.0f;
// Fog: far off, into the dark.
constexpr float kFogColour[3] = {0.05f, 0.06f, 0.09f};
constexpr float kFogNear = 40.0f, kFogFar = 160.0f;

// The stretch of the walk a sub-room's pieces cover along x: its region of
// the area map, and past the last region as far as the walk goes before the
// tour (or 400 frames of it in the tour area).
struct cStretch {
    int room;
    float x0, x1;
};
constexpr cStretch kStretches[] = {
    {0x103, -60, -20}, {0x101, -20, kBoundary101To102}, {0x102, kBoundary101To102, 150},
    {kTourFirstRoom, -20, kBoundaryTourRooms}, {kTourSecondRoom, kBoundaryTourRooms, 210},
    {kGameRoom, kGameRoomFrom, kGameRoomTo},
};

constexpr std::uint32_t kEveryModel = 0xFFFF;
// The light group of the room pieces alone (the player and the enemies keep
// the default light).
constexpr std::uint32_t kPiecesOnly = 1;
// The lights of an area, the same pair in each of its rooms: whichever of
// them are loaded, the models of their groups take the first room's two. The
// environment record sets the main light where the key light shines from.
struct cAreaLights {
    int room;
    float key[3], fill[3];
    std::uint32_t models;
};
constexpr cAreaLights kAreaLights[] = {
    {kDemoArea, {1.0f, 0.94f, 0.84f}, {0.30f, 0.34f, 0.45f}, kEveryModel},
    {kGameRoom, {1.0f, 0.94f, 0.84f}, {0.30f, 0.34f, 0.45f}, kEveryModel},
    {kTourArea, {0.86f, 0.96f, 1.0f}, {0.38f, 0.32f, 0.30f}, kEveryModel},
    {kBattleRoom, {1.0f, 0.92f, 0.82f}, {0.34f, 0.34f, 0.42f}, kPiecesOnly},
};
// Far lights are placed by angles given in units of 100 degrees: the key
// from above, behind the camera and to the right of the walk; the fill low
// from the other side.
constexpr float kKeyAngles[3] = {-0.442f, 1.463f, 0.0f};
constexpr float kFillAngles[3] = {-0.15f, 0.30f, 0.0f};
constexpr std::uint32_t kFarLight = 0x8000000;
constexpr float kMainLightAngles[2] = {44.2f, 146.3f};

const cStretch* StretchOf(int room)
{
    for (const cStretch& s : kStretches)
        if (s.room == room)
            return &s;
    return nullptr;
}

fixtures::Bytes Checks(std::uint32_t light, std::uint32_t dark)
{
    fixtures::cDdsSpec spec;
    spec.width = spec.height = kTextureSide;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    constexpr std::size_t kPixels = 128;
    for (int y = 0; y < kTextureSide; ++y)
        for (int x = 0; x < kTextureSide; ++x) {
            const bool on = ((x / kCheck) + (y / kCheck)) % 2 == 0;
            const std::size_t at = kPixels + 4 * (static_cast<std::size_t>(y) * kTextureSide + static_cast<std::size_t>(x));
            fixtures::SetLE32(dds, at, on ? light : dark);
        }
    return dds;
}

fixtures::WmbVertex Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v)
{
    fixtures::WmbVertex out;
    out.position[0] = x;
    out.position[1] = y;
    out.position[2] = z;
    out.normal[0] = nx;
    out.normal[1] = ny;
    out.normal[2] = nz;
    out.uv[0] = u;
    out.uv[1] = v;
    return out;
}

// A quad a, b, c, d (in turn round it) facing its normal: triangles whose
// (c - a) x (b - a) points out, as the passes cull.
void Quad(fixtures::WmbModel& m, fixtures::WmbBatch& batch, const fixtures::WmbVertex (&v)[4])
{
    const auto first = static_cast<std::uint16_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), std::begin(v), std::end(v));
    const std::uint16_t a = first, b = first + 1, c = first + 2, d = first + 3;
    batch.indices.insert(batch.indices.end(), {a, b, d, b, c, d});
}

// One mesh of one batch over the vertices so far, drawn with texture `slot`
// of the room's bank; its bounds are the box of its vertices.
fixtures::Bytes Model(fixtures::WmbModel m, fixtures::WmbBatch batch, const char* name, int slot)
{
    m.layoutKind = kPieceLayout;
    m.flags = fixtures::WmbFlagsFor(kPieceLayout, false, &m.uvSets);
    batch.vertexStart = 0;
    batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
    // The material's eleven pixel vectors: six colour factors, the fog
    // (colour, near .x, far .x), the light slot the light list fills.
    std::vector<float> constants(11 * 4, 0.0f);
    std::fill(constants.begin(), constants.begin() + 24, 1.0f);
    std::copy(std::begin(kFogColour), std::end(kFogColour), constants.begin() + 24);
    constants[27] = 1.0f;
    constants[28] = kFogNear;
    constants[32] = kFogFar;
    m.materials = {fixtures::WmbMaterial{static_cast<std::uint16_t>(kPieceShader),
                                         std::vector<std::int32_t>(kPieceSamplers, slot), constants}};
    fixtures::WmbMesh mesh;
    mesh.name = name;
    mesh.boundsKind = 1;
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const fixtures::WmbVertex& v : m.vertices)
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], v.position[i]);
            hi[i] = std::max(hi[i], v.position[i]);
        }
    float r2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        mesh.centre[i] = (lo[i] + hi[i]) / 2;
        mesh.boxMin[i] = lo[i];
        mesh.boxMax[i] = hi[i];
        r2 += (hi[i] - lo[i]) * (hi[i] - lo[i]) / 4;
    }
    mesh.radius = std::sqrt(r2);
    mesh.batches = {batch};
    m.meshes = {mesh};
    return fixtures::WriteWmb(m).bytes;
}

// The floor of a stretch, one quad at the floor's height.
fixtures::Bytes FloorModel(float x0, float x1, float z0 = kFloorNear, float z1 = kFloorFar)
{
    fixtures::WmbModel m;
    fixtures::WmbBatch batch;
    batch.indices.clear();
    const float u0 = x0 / kFloorRepeat, u1 = x1 / kFloorRepeat;
    const float v0 = z0 / kFloorRepeat, v1 = z1 / kFloorRepeat;
    const float y = kFloorHeight;
    Quad(m, batch,
         {Vertex(x0, y, z0, 0, 1, 0, u0, v0), Vertex(x1, y, z0, 0, 1, 0, u1, v0), Vertex(x1, y, z1, 0, 1, 0, u1, v1),
          Vertex(x0, y, z1, 0, 1, 0, u0, v1)});
    return Model(m, batch, "floor", kFloorTexture);
}

// Upright boxes along the stretch, one every kPillarStep, behind the walk.
fixtures::Bytes PillarModel(float x0, float x1)
{
    fixtures::WmbModel m;
    fixtures::WmbBatch batch;
    batch.indices.clear();
    const float h = kPillarHeight, s = kPillarSide / 2;
    for (float x = std::ceil(x0 / kPillarStep) * kPillarStep + kPillarStep / 2; x < x1; x += kPillarStep) {
        const float l = x - s, r = x + s, n = kPillarZ - s, f = kPillarZ + s;
        // The four sides (u round the pillar, v up it) and the top.
        Quad(m, batch, {Vertex(l, 0, n, 0, 0, -1, 0, 4), Vertex(l, h, n, 0, 0, -1, 0, 0),
                        Vertex(r, h, n, 0, 0, -1, 1, 0), Vertex(r, 0, n, 0, 0, -1, 1, 4)});
        Quad(m, batch, {Vertex(r, 0, n, 1, 0, 0, 0, 4), Vertex(r, h, n, 1, 0, 0, 0, 0),
                        Vertex(r, h, f, 1, 0, 0, 1, 0), Vertex(r, 0, f, 1, 0, 0, 1, 4)});
        Quad(m, batch, {Vertex(r, 0, f, 0, 0, 1, 0, 4), Vertex(r, h, f, 0, 0, 1, 0, 0),
                        Vertex(l, h, f, 0, 0, 1, 1, 0), Vertex(l, 0, f, 0, 0, 1, 1, 4)});
        Quad(m, batch, {Vertex(l, 0, f, -1, 0, 0, 0, 4), Vertex(l, h, f, -1, 0, 0, 0, 0),
                        Vertex(l, h, n, -1, 0, 0, 1, 0), Vertex(l, 0, n, -1, 0, 0, 1, 4)});
        Quad(m, batch, {Vertex(l, h, n, 0, 1, 0, 0, 0), Vertex(l, h, f, 0, 1, 0, 0, 1),
                        Vertex(r, h, f, 0, 1, 0, 1, 1), Vertex(r, h, n, 0, 1, 0, 1, 0)});
    }
    return Model(m, batch, "pillars", kPillarTexture);
}

// The battle room's four walls round its floor, facing in.
fixtures::Bytes WallModel()
{
    fixtures::WmbModel m;
    fixtures::WmbBatch batch;
    batch.indices.clear();
    const float e = kBattleHalfSize, h = kBattleWallHeight, u = 2 * e / kFloorRepeat;
    Quad(m, batch, {Vertex(-e, 0, e, 0, 0, -1, 0, 1), Vertex(e, 0, e, 0, 0, -1, u, 1),
                    Vertex(e, h, e, 0, 0, -1, u, 0), Vertex(-e, h, e, 0, 0, -1, 0, 0)});
    Quad(m, batch, {Vertex(e, 0, -e, 0, 0, 1, 0, 1), Vertex(-e, 0, -e, 0, 0, 1, u, 1),
                    Vertex(-e, h, -e, 0, 0, 1, u, 0), Vertex(e, h, -e, 0, 0, 1, 0, 0)});
    Quad(m, batch, {Vertex(e, 0, e, -1, 0, 0, 0, 1), Vertex(e, 0, -e, -1, 0, 0, u, 1),
                    Vertex(e, h, -e, -1, 0, 0, u, 0), Vertex(e, h, e, -1, 0, 0, 0, 0)});
    Quad(m, batch, {Vertex(-e, 0, -e, 1, 0, 0, 0, 1), Vertex(-e, 0, e, 1, 0, 0, u, 1),
                    Vertex(-e, h, e, 1, 0, 0, u, 0), Vertex(-e, h, -e, 1, 0, 0, 0, 0)});
    return Model(m, batch, "walls", kPillarTexture);
}

fixtures::LightDefSpec FarLight(int room, const float (&angles)[3], const float (&colour)[3], std::uint32_t models)
{
    fixtures::LightDefSpec d;
    d.flags = kFarLight;
    d.groupBits = models;
    d.key = room;
    d.type = 0;
    for (int i = 0; i < 3; ++i) {
        d.position[i] = angles[i];
        d.colour[i] = colour[i];
    }
    d.colour[3] = 1.0f;
    return d;
}

} // namespace

const cFloorColours& FloorColoursOf(int room)
{
    return (room & 0xff0) == kTourArea ? kGreenFloor : kStoneFloor;
}

fixtures::Bytes DemoRoomPieces(int room)
{
    const cStretch* s = StretchOf(room);
    if (s == nullptr && room != kBattleRoom)
        return {};
    const cFloorColours& floor = FloorColoursOf(room);
    fixtures::ScrSpec spec;
    spec.textures = fixtures::WtbWriter({{Checks(floor.light, floor.dark), 0}, {Checks(kPillarLight, kPillarDark), 0}}).bytes;
    fixtures::ScrPieceSpec f;
    f.name = "floor";
    fixtures::ScrPieceSpec p;
    if (s != nullptr) {
        f.model = FloorModel(s->x0, s->x1);
        p.name = "pillars";
        p.model = PillarModel(s->x0, s->x1);
    } else {
        const float e = kBattleHalfSize;
        f.model = FloorModel(-e, e, -e, e);
        p.name = "walls";
        p.model = WallModel();
    }
    f.visibilityGroup = kFloorPiece;
    p.visibilityGroup = kPillarPiece;
    spec.pieces = {f, p};
    return fixtures::BuildScr(spec);
}

fixtures::Bytes DemoRoomLights(int room)
{
    for (const cAreaLights& a : kAreaLights) {
        if (a.room != room && (a.room != (room & 0xff0) || StretchOf(room) == nullptr))
            continue;
        fixtures::LightEnvSpec environment;
        environment.angleX = kMainLightAngles[0];
        environment.angleY = kMainLightAngles[1];
        return fixtures::BuildLit(
            {FarLight(room, kKeyAngles, a.key, a.models), FarLight(room, kFillAngles, a.fill, a.models)},
                                  {environment});
    }
    return {};
}

} // namespace demodata
