#pragma once
// The demo's battle room 0x190 of stage 1 ("data/st1/r190.dat"), a room of
// its own (no script: the fallback room runs it): a square floor of 60 x
// 60 units round the origin with walls round it, its area map, one enemy
// set and its battle result limits; and the settings file that starts the
// game there, without a walk or a tour ("demo-battle-settings.txt"), with
// the scripted catch and finisher of DemoBattlePaired.h.
//
// Its collision: the floor with a low mound across it between the set's
// points and the player (up to 0.6 units over z 3 to 7), and the walls.
//
// The set arms round the start: three em0000 of variant 1 (type 1),
// entering by kind 6 (the combat wait) without secondary or arm weapons,
// at most two at a time, at two points ahead of the player facing it.
// A second set arms with it: three more soldiers by the entrances, one
// appearing in place (entry kind 1, action 107), one dropping in from
// above (16, action 116) and one rising to circle the player (21, action
// 45), all at once, at three points beside and behind the player.

#include "demodata/DemoRooms.h"
#include "fixtures/EtbWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kBattleRoom = 0x190;
inline constexpr char kBattleRoomPath[] = "data/st1/r190.dat";
inline constexpr char kBattleSettingsName[] = "demo-battle-settings.txt";
// The battle room with the player left one vitality point at frame
// kGameOverHitFrame: the soldiers' first strike ends it, the game over and
// its continue screen follow.
inline constexpr char kGameOverSettingsName[] = "demo-gameover-settings.txt";
inline constexpr int kGameOverHitFrame = 60, kGameOverHit = 1999;
inline constexpr float kBattleHalfSize = 30.0f;
inline constexpr float kBattleWallHeight = 4.0f;
// The set's group, which keys the limits of the verse a verse table binds
// to it in the room's "brt" (the same for every difficulty).
inline constexpr int kBattleVerseGroup = 1;
inline constexpr int kBattleEnemies = 3;
inline constexpr int kBattleActiveLimit = 2;
inline constexpr int kBattleEntryKind = 6;
inline constexpr std::uint32_t kBattleSecondFlags = 0xC0;
inline constexpr int kBattleMoverSet = 2;
inline constexpr int kBattleAppearKind = 1, kBattleDropKind = 16, kBattleCircleKind = 21;
inline constexpr float kBattleMoundHalfWidth = 10.0f;
inline constexpr float kBattleMoundNear = 3.0f, kBattleMoundPeak = 5.0f, kBattleMoundFar = 7.0f;
inline constexpr float kBattleMoundHeight = 0.6f;

// The soldiers' set (1) alone, and with the movers' set (2): the room's.
std::vector<fixtures::EtbSetSpec> BattleSoldierSets();
std::vector<fixtures::EtbSetSpec> BattleRoomSets();
// The room's "col" member, with more triangles (a, b, c; facing
// (c-a)x(b-a)) when given.
fixtures::Bytes BattleFloorCollision(const std::vector<std::array<D3DXVECTOR3, 3>>& more = {});
// A sunken rectangle of the floor: (x0, z0)-(x1, z1), its bottom `depth`
// below the floor; with a water surface, its plane `surface` below the
// floor (0: none).
struct cFloorPool {
    float x0, z0, x1, z1, depth;
    float surface = 0.0f;
};
// The faces' surface type of water (bits 24-27: type 1).
inline constexpr std::uint32_t kWaterFaceFlags = 0x01000000u;
// The same floor with the pool cut into it: the floor round it, its bottom
// and its four sides facing in; with a surface, its water plane over the
// pool (faces of kWaterFaceFlags, which the ground queries of type 1 pass
// through).
fixtures::Bytes BattleFloorCollisionWithPool(const cFloorPool& pool);
// A rectangle of the floor, (x0, z0)-(x1, z1), whose faces carry flags of
// their own.
struct cFloorPatch {
    float x0, z0, x1, z1;
    std::uint32_t faceFlags;
};
// The same floor with the patch: the floor round it and the patch's two
// faces of its flags.
fixtures::Bytes BattleFloorCollisionWithPatch(const cFloorPatch& patch);
// The pool's water area ("plc": one area of the water kind, its value the
// surface's height, a prism from its bottom to 2 above the surface); empty
// without a surface.
fixtures::Bytes PoolWaterAreas(const cFloorPool& pool);
// A set of one entry at one point, entering by the battle's kind without
// secondary or arm weapons, one at a time; its number is its group, reach
// its volumes A and C, arm its volume B.
fixtures::EtbSetSpec SingleEntrySet(int number, const fixtures::TriggerVolumeSpec& reach,
                                    const fixtures::TriggerVolumeSpec& arm, const D3DXVECTOR3& point,
                                    fixtures::EtbEntrySpec entry);
// The room's pack, or the same floor and area with other sets as another
// room's (its verse's limits keyed by verseGroup).
// `areas`: the room's place areas ("plc"), none when empty.
fixtures::Bytes BattleRoomPack(const std::vector<fixtures::EtbSetSpec>& sets = BattleRoomSets(), int room = kBattleRoom,
                               int verseGroup = kBattleVerseGroup,
                               const fixtures::Bytes& collision = BattleFloorCollision(),
                               const fixtures::Bytes& areas = {});
// The settings file without the scripted catch.
std::string BattleSettingsText();
// The room pack and the settings file at their paths.
std::vector<cGameFile> DemoBattleFiles();

} // namespace demodata
