/*
 * Builds the battle room's pack from enemy sets, verse limits, an area map and a collision block,
 * and the settings files that start the game in it. One floor builder serves the plain floor, the
 * floor with a pool and the floor with a patch, so mound and outer walls are the same in all
 * three. The set builders fill volumes, points, entries and limits, and the pack builder turns
 * them into bytes. Other rooms can reuse the pack builder with their own sets, collision and
 * areas. Distances are measured from the origin, where the player starts.
 */
#include "demodata/DemoBattleRoom.h"

#include "demodata/DemoBattlePaired.h"
#include "demodata/DemoData.h"
#include "demodata/DemoScenery.h"
#include "fixtures/BrtWriter.h"
#include "fixtures/ColWriter.h"
#include "fixtures/PlcWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <array>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

// Height range of the room's area map prism, which has to contain the floor at y 0 and whatever
// stands on it.
constexpr float kFloor = -10.0f, kCeiling = 10.0f;
// The arming sphere lies inside the larger area sphere, so a player who arms a set is already well
// within its area. Radius 40 passes the walls at 30 but not the corners, about 42.4 away.
constexpr float kArmRadius = 20.0f, kAreaRadius = 40.0f;
constexpr float kSpawnAhead = 8.0f, kSpawnSide = 3.0f;
// Spawn point yaws count 2 degrees: 90 faces back along -z.
constexpr std::int8_t kFacingBack = 90;
// The set's number doubles as its group, and the verse limits are keyed by group, so this has to
// equal the group given to the pack.
constexpr int kSetNumber = kBattleVerseGroup;
// The movers' points: either side of the player and behind it, facing it.
constexpr float kMoverSide = 10.0f, kMoverBack = 10.0f;
// At 2 degrees a count, -45 is a quarter turn that makes the soldier at x 10 look back along -x,
// and 45 does the same for the one at x -10.
constexpr std::int8_t kFacingLeft = -45, kFacingRight = 45, kFacingAhead = 0;
// The verse's limits by grade: time (s), combo base, damage.
constexpr std::array<BrtRowSpec, 4> kVerseLimits = {{{60, 3, 100}, {120, 3, 200}, {180, 3, 300}, {240, 3, 400}}};

// A wall quad from `from` along `along` up to the wall height; it faces
// up x along.
void AddWall(ColBlockSpec& spec, const D3DXVECTOR3& from, const D3DXVECTOR3& along)
{
    AddColWallQuad(spec, from, along, kBattleWallHeight);
}

// A sloped quad from the edge (x0..x1, y0, z0) to (x0..x1, y1, z1), z1
// beyond z0; it faces up.
void AddSlope(ColBlockSpec& spec, float x0, float x1, float y0, float z0, float y1, float z1)
{
    // The two triangles share the edge b-c. The second is listed d, c, b so that its normal,
    // (c-a)x(b-a) taken over its own corners, points up like the first one's; another order would
    // turn half the slope face down.
    const D3DXVECTOR3 a(x0, y0, z0), b(x1, y0, z0), c(x0, y1, z1), d(x1, y1, z1);
    AddColTriangle(spec, a, b, c);
    AddColTriangle(spec, d, c, b);
}

} // namespace

// The entry is taken by value: its kind and second flags are overwritten here, while the variant
// and other fields stay as the caller set them.
EtbSetSpec SingleEntrySet(int number, const TriggerVolumeSpec& reach, const TriggerVolumeSpec& arm,
                          const D3DXVECTOR3& point, EtbEntrySpec entry)
{
    EtbSetSpec s;
    s.number = static_cast<std::uint16_t>(number);
    s.group = static_cast<std::uint16_t>(number);
    s.volumeA = reach;
    s.volumeB = arm;
    s.volumeC = reach;
    s.points = {{point, 0}};
    entry.param08 = kBattleEntryKind;
    entry.param2c = kBattleSecondFlags;
    EtbSameEntries(s, {entry});
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

namespace {

// The floor round the rectangle (x0, z0)-(x1, z1): four quads.
void AddFloorRound(ColBlockSpec& spec, float x0, float z0, float x1, float z1)
{
    // Two strips span the full width before z0 and after z1, and two side pieces fill the gap
    // between. For (-5, 10)-(5, 20) they measure 60x40, 60x10, 25x10 and 25x10, which is 3500, the
    // 3600 of the square less the hole's 100. The rectangle must lie inside the square with x0 <
    // x1 and z0 < z1, or sizes turn negative.
    const float h = kBattleHalfSize, s = 2.0f * kBattleHalfSize, l = z1 - z0;
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), s, z0 + h);
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, z1), s, h - z1);
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, z0), x0 + h, l);
    AddColFloorQuad(spec, D3DXVECTOR3(x1, 0.0f, z0), h - x1, l);
}

// The floor, the mound and the walls; with a pool, the floor round it, its
// bottom and its sides; with a patch, the floor round it and the patch of
// its own faces' flags.
ColBlockSpec BattleFloorSpec(const cFloorPool* pool, const cFloorPatch* patch = nullptr)
{
    // A patch takes precedence when both pointers are given, and with neither the floor is one
    // quad. The mound is added in every case, so a rectangle overlapping x -10..10, z 3..7 ends up
    // under it.
    const float h = kBattleHalfSize, s = 2.0f * kBattleHalfSize;
    ColBlockSpec spec;
    if (patch != nullptr) {
        const cFloorPatch& p = *patch;
        AddFloorRound(spec, p.x0, p.z0, p.x1, p.z1);
        AddColFloorQuad(spec, D3DXVECTOR3(p.x0, 0.0f, p.z0), p.x1 - p.x0, p.z1 - p.z0, 255, p.faceFlags);
    } else if (pool == nullptr) {
        AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), s, s);
    } else {
        const cFloorPool& p = *pool;
        const float w = p.x1 - p.x0, l = p.z1 - p.z0;
        AddFloorRound(spec, p.x0, p.z0, p.x1, p.z1);
        AddColFloorQuad(spec, D3DXVECTOR3(p.x0, -p.depth, p.z0), w, l);
        // Each side starts at the pool's bottom and is as tall as the pool is deep, so its top
        // meets the floor at y 0. The directions run opposite to each other on facing sides so
        // that up x along points into the pool: the side at z0 runs along -x and faces +z.
        AddColWallQuad(spec, D3DXVECTOR3(p.x1, -p.depth, p.z0), D3DXVECTOR3(-w, 0.0f, 0.0f), p.depth);
        AddColWallQuad(spec, D3DXVECTOR3(p.x0, -p.depth, p.z1), D3DXVECTOR3(w, 0.0f, 0.0f), p.depth);
        AddColWallQuad(spec, D3DXVECTOR3(p.x0, -p.depth, p.z0), D3DXVECTOR3(0.0f, 0.0f, l), p.depth);
        AddColWallQuad(spec, D3DXVECTOR3(p.x1, -p.depth, p.z1), D3DXVECTOR3(0.0f, 0.0f, -l), p.depth);
        // The water plane is an extra quad above the bottom, which stays solid underneath; a
        // surface of 0 adds none.
        if (p.surface > 0.0f)
            AddColFloorQuad(spec, D3DXVECTOR3(p.x0, -p.surface, p.z0), w, l, 255, kWaterFaceFlags);
    }
    // The mound between the soldiers' points and the player: up and down
    // again over four units.
    const float x0 = -kBattleMoundHalfWidth, x1 = kBattleMoundHalfWidth;
    // Both slopes rise or fall 0.6 over 2 units and share the edge at z 5, which leaves no gap at
    // the peak.
    AddSlope(spec, x0, x1, 0.0f, kBattleMoundNear, kBattleMoundHeight, kBattleMoundPeak);
    AddSlope(spec, x0, x1, kBattleMoundHeight, kBattleMoundPeak, 0.0f, kBattleMoundFar);
    AddWall(spec, D3DXVECTOR3(-h, 0.0f, -h), D3DXVECTOR3(0.0f, 0.0f, s));
    AddWall(spec, D3DXVECTOR3(h, 0.0f, h), D3DXVECTOR3(0.0f, 0.0f, -s));
    AddWall(spec, D3DXVECTOR3(h, 0.0f, -h), D3DXVECTOR3(-s, 0.0f, 0.0f));
    AddWall(spec, D3DXVECTOR3(-h, 0.0f, h), D3DXVECTOR3(s, 0.0f, 0.0f));
    return spec;
}

} // namespace

// The extra triangles join the same block as the floor, after it, and overlap whatever is already
// there; nothing is cut out for them.
Bytes BattleFloorCollision(const std::vector<std::array<D3DXVECTOR3, 3>>& more)
{
    ColBlockSpec spec = BattleFloorSpec(nullptr);
    for (const std::array<D3DXVECTOR3, 3>& t : more)
        AddColTriangle(spec, t[0], t[1], t[2]);
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes BattleFloorCollisionWithPool(const cFloorPool& pool)
{
    return BuildColContainer({BuildColBlock(BattleFloorSpec(&pool))});
}

Bytes BattleFloorCollisionWithPatch(const cFloorPatch& patch)
{
    return BuildColContainer({BuildColBlock(BattleFloorSpec(nullptr, &patch))});
}

// The test matches the one that adds the water plane, so a pool has both or neither. With depth 3
// and surface 1 the prism runs from y -3 to 1 and the value is -1, the height of the water plane.
Bytes PoolWaterAreas(const cFloorPool& pool)
{
    if (pool.surface <= 0.0f)
        return {};
    constexpr std::uint16_t kWaterKind = 1;
    const D3DXVECTOR2 c[4] = {{pool.x0, pool.z0}, {pool.x1, pool.z0}, {pool.x1, pool.z1}, {pool.x0, pool.z1}};
    PlcAreaSpec area;
    area.number = 1;
    area.kind = kWaterKind;
    area.volume = BuildTriggerVolume(TriggerPrism(c, -pool.depth, 2.0f - pool.surface));
    area.param1 = -pool.surface;
    return BuildPlc({area});
}

namespace {

// Covers the whole 60 by 60 floor as a single region; a pool deeper than 10 would reach below it.
TriggerVolumeSpec RoomSpan()
{
    const float h = kBattleHalfSize;
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    return TriggerPrism(c, kFloor, kCeiling);
}

} // namespace

namespace {

// A set of the given number armed round the start.
EtbSetSpec ArmedRoundTheStart(int number)
{
    // Fills only the number, group and volumes. Points, entries and limits are left for the
    // caller.
    EtbSetSpec s;
    s.number = static_cast<std::uint16_t>(number);
    s.group = static_cast<std::uint16_t>(number);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), kAreaRadius);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), kArmRadius);
    s.volumeC = TriggerSphere(D3DXVECTOR3(0, 0, 0), kAreaRadius);
    return s;
}

EtbSetSpec MoverSet()
{
    EtbSetSpec s = ArmedRoundTheStart(kBattleMoverSet);
    s.points = {{D3DXVECTOR3(kMoverSide, 0, 0), kFacingLeft},
                {D3DXVECTOR3(-kMoverSide, 0, 0), kFacingRight},
                {D3DXVECTOR3(0, 0, -kMoverBack), kFacingAhead}};
    std::vector<EtbEntrySpec> rows;
    // One row per way of entering; all other fields are shared, so the three soldiers differ only
    // in kind.
    for (const int kind : {kBattleAppearKind, kBattleDropKind, kBattleCircleKind}) {
        EtbEntrySpec row;
        row.variant = 1;
        row.param08 = static_cast<std::uint8_t>(kind);
        row.param2c = kBattleSecondFlags;
        rows.push_back(row);
    }
    EtbSameEntries(s, rows);
    const auto all = static_cast<std::uint8_t>(rows.size());
    // The limit equals the number of rows, 3, so no mover has to wait for another to fall. Adding
    // a kind raises it by itself.
    s.limits = {all, all, all, all, all};
    return s;
}

} // namespace

// A single row with a count of 3 stands for all the soldiers, unlike the movers' one row each.
// With two points and a limit of 2, the third has to wait for a place.
std::vector<EtbSetSpec> BattleSoldierSets()
{
    EtbSetSpec s = ArmedRoundTheStart(kSetNumber);
    s.points = {{D3DXVECTOR3(kSpawnSide, 0, kSpawnAhead), kFacingBack},
                {D3DXVECTOR3(-kSpawnSide, 0, kSpawnAhead), kFacingBack}};
    EtbEntrySpec soldiers;
    soldiers.variant = 1;
    soldiers.count = kBattleEnemies;
    soldiers.param08 = kBattleEntryKind;
    soldiers.param2c = kBattleSecondFlags;
    EtbSameEntries(s, {soldiers});
    s.limits = {kBattleActiveLimit, kBattleActiveLimit, kBattleActiveLimit, kBattleActiveLimit, kBattleActiveLimit};
    return {s};
}

std::vector<EtbSetSpec> BattleRoomSets()
{
    std::vector<EtbSetSpec> sets = BattleSoldierSets();
    sets.push_back(MoverSet());
    return sets;
}

// The room number goes into the pack, its region and its member names, so they agree for any room.
// The limits are written for verseGroup alone: with the defaults that is the soldiers' group 1,
// and the movers' group 2 gets no row. A caller bringing other sets has to pass the group of the
// set whose verse is to be limited.
Bytes BattleRoomPack(const std::vector<EtbSetSpec>& sets, int room, int verseGroup, const Bytes& collision,
                     const Bytes& areas)
{
    RoomPackSpec spec;
    spec.room = room;
    spec.etb = BuildEtb(sets);
    spec.brt = BuildBrt({BrtSameRows(static_cast<std::int16_t>(verseGroup), kVerseLimits)});
    spec.others = {RoomMember(room, "rma", BuildRma({RmaRegion{room, 0, RoomSpan()}})),
                   RoomMember(room, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(room, "col", collision)};
    if (!areas.empty())
        spec.others.push_back(RoomMember(room, "plc", areas));
    // The battle room itself is drawn: its floor and walls, lit by lights of
    // their own.
    if (room == kBattleRoom) {
        spec.others.push_back(RoomMember(room, "scr", DemoRoomPieces(room)));
        spec.others.push_back(RoomMember(room, "lit", DemoRoomLights(room)));
    }
    return BuildRoomPack(spec);
}

// Both numbers are written in hex: 0x190 splits into stage 1 and room 90.
std::string BattleSettingsText()
{
    char text[64];
    std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n", (kBattleRoom >> 8) & 0xf, kBattleRoom & 0xff);
    return text;
}

// Both settings files share the starting lines and differ in the last: one scripts the catch at
// frame 600, the other the hit of 1999 at frame 60. The room pack is written once and serves both.
std::vector<cGameFile> DemoBattleFiles()
{
    const std::string settings = BattleSettingsText() + BattlePairedSettingsLine();
    char hit[48];
    std::snprintf(hit, sizeof hit, "[DEV_HIT] %d %d\n", kGameOverHitFrame, kGameOverHit);
    const std::string gameOver = BattleSettingsText() + hit;
    return {{kBattleRoomPath, BattleRoomPack()},
            {kBattleSettingsName, Bytes(settings.begin(), settings.end())},
            {kGameOverSettingsName, Bytes(gameOver.begin(), gameOver.end())}};
}

} // namespace demodata
