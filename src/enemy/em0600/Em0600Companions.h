#pragma once
// The companions em0600 makes: each class's table (its id and pack, its
// bank, the size of its table and its vanish rows, its channel and draw
// layer) and what the rolling and floating ones share.

#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>
#include <span>

namespace CompanionActionTables {

// One class's table: its id and pack name, its bank's id and name, the
// number of entries, the rows that are the common vanish (-1 none), its
// channel (0 keeps the default), draw layer and sort key, whether it has a
// bank and a sound table of its own, and whether the whole update waits
// while the enemies are frozen.
struct cTableRow {
    std::uint32_t id;
    const char* name;
    std::uint32_t bankId;
    const char* bankName;
    int entries;
    int vanishA, vanishB;
    int channel, layer, sortKey;
    bool bank, sound, freezes;
};

// The classes in the order of their ids: em0603 to em0611 (em060c is a
// class of its own; em0602 and em060d do not exist).
std::span<const cTableRow> Tables();
// The row of an id (null for an id without one).
const cTableRow* RowOf(std::uint32_t id);
// The action the guard leaves for n on a table of `entries` (outside it,
// negatives too: 0).
int GuardedAction(std::int32_t n, int entries);

} // namespace CompanionActionTables

struct cColInfo;

// What the rolling and floating companions share.
namespace CompanionMoves {

// Row 0, 1 or 2 (x, y, z) of the root's world matrix, of length 1.
D3DXVECTOR3 RootAxis(cGameObj& o, int row);
// A direction of o's own frame in the world's, and back.
D3DXVECTOR3 FromOwn(cGameObj& o, const D3DXVECTOR3& v);
D3DXVECTOR3 ToOwn(cGameObj& o, const D3DXVECTOR3& v);
// The position moved along that axis.
void MoveAlong(cGameObj& o, int row, float distance);
// Bone 0 spins 10 degrees a frame about its x axis (wrapped); with a
// height, its place is (0, height, 0).
void SpinBone0(cGameObj& o, float height);
// The turn toward the player's centre at rate f x 0.1, at most f x step.
void HomeOnPlayer(cGameObj& o, float f, float step);
// The surface below along o's up axis, from `above` over the previous
// position to `below` under the current one; o is put on it when it lies
// above o or, while o was on the ground, less than `tolerance` below. 1
// when o stands on it (*ground holds it). Standing, its up axis turns
// (rate, at most limit radians a frame; rate 0 none) toward the surface's
// normal, or toward straight up while it has a y of 0.7 or more; surfaces
// with flag kNoTurnSurface and frames the slope contact holds it do not turn.
inline constexpr std::uint32_t kNoTurnSurface = 0x2000;
inline constexpr float kOneDegree = 0.017453292f, kTenDegrees = 0.17453292f;
int StickToSurface(cGameObj& o, const D3DXVECTOR4& previous, float above, float below, float tolerance,
                   bool wasOnGround, cColInfo* ground, float turnRate = 0.0f, float turnLimit = 0.0f);

} // namespace CompanionMoves
