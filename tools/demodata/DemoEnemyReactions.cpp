#include "demodata/DemoEnemyReactions.h"

#include "demodata/DemoEnemyAirDeath.h"
#include "demodata/DemoEnemyMovers.h"
#include "demodata/DemoEnemyPaired.h"

namespace demodata {
namespace {

// Flag 10: the body is on the floor.
constexpr std::uint32_t kDown = 0x80000000u >> 10;
constexpr float kBack = -0.03f, kStagger = -0.02f;

// The flinches (030, 031), the reels (03a, 03b), the directional hits
// (032-039, 136-138 with their sequences, 158, 202), the stun (04c
// looping, 04d), the hold (089),
// the guard stance (073, 074, 075), the recoil and shaken (076), the
// pop-up (131), the recovery (140), the knock-downs (141-148, 15d, 15e:
// down from frame 14), the knock-backs (159, 15a), lying (043, 046),
// sliding (07d, 07e) and getting up (07f, 00a-00d: still down over the
// first 16 frames).
constexpr cEnemyMotionRow kReactionRows[] = {
    {0x030, 20, false, kStagger, 0, 0, 0},  {0x031, 20, false, -kStagger, 0, 0, 0},
    {0x032, 24, false, kStagger, 0, 0, 0},  {0x033, 24, false, 0.0f, 0, 0, 0, 1, kStagger},
    {0x034, 24, false, 0.0f, 0, 0, 0, 1, -kStagger}, {0x035, 24, false, 0.0f, 0, 0, 0, 1, kStagger},
    {0x036, 24, false, kStagger, 0, 0, 0},  {0x037, 24, false, -kStagger, 0, 0, 0},
    {0x038, 24, false, 0.0f, 0, 0, 0, 1, -kStagger}, {0x039, 24, false, 0.0f, 0, 0, 0, 1, kStagger},
    {0x03a, 30, false, kStagger, 0, 0, 0},  {0x03b, 30, false, -kStagger, 0, 0, 0},
    {0x136, 24, false, -kStagger, 0, 0, 0}, {0x137, 24, false, 0.0f, 0, 0, 0, 1, -kStagger},
    {0x138, 24, false, 0.0f, 0, 0, 0, 1, kStagger}, {0x158, 30, false, kStagger, 0, 0, 0},
    {0x202, 30, false, kStagger, 0, 0, 0},  {0x04c, 60, true, 0.0f, 0, 0, 0},
    {0x04d, 30, false, 0.0f, 0, 0, 0},      {0x089, 60, true, 0.0f, 0, 0, 0},
    {0x073, 16, false, 0.0f, 0, 0, 0},  {0x074, 30, true, 0.0f, 0, 0, 0},
    {0x075, 16, false, 0.0f, 0, 0, 0},      {0x076, 40, false, kStagger, 0, 0, 0},
    {0x131, 30, false, 0.0f, 0, 0, 0},      {0x140, 30, false, 0.0f, 0, 0, 0},
    {0x141, 40, false, kBack, kDown, 14, 40}, {0x142, 40, false, kBack, kDown, 14, 40},
    {0x143, 40, false, kBack, kDown, 14, 40}, {0x144, 40, false, kBack, kDown, 14, 40},
    {0x145, 40, false, kBack, kDown, 14, 40}, {0x146, 40, false, kBack, kDown, 14, 40},
    {0x147, 40, false, kBack, kDown, 14, 40}, {0x148, 40, false, kBack, kDown, 14, 40},
    {0x15d, 40, false, kBack, kDown, 14, 40}, {0x15e, 40, false, kBack, kDown, 14, 40},
    {0x159, 30, false, kBack, kDown, 16, 30}, {0x15a, 30, false, kBack, kDown, 16, 30},
    {0x043, 40, true, 0.0f, kDown, 0, 40},  {0x046, 40, true, 0.0f, kDown, 0, 40},
    {0x07d, 60, false, 0.0f, kDown, 0, 60}, {0x07e, 60, false, 0.0f, kDown, 0, 60},
    {0x07f, 40, false, 0.0f, kDown, 0, 16}, {0x00a, 40, false, 0.0f, kDown, 0, 16},
    {0x00b, 40, false, 0.0f, kDown, 0, 16}, {0x00c, 40, false, 0.0f, kDown, 0, 16},
    {0x00d, 40, false, 0.0f, kDown, 0, 16},
};

} // namespace

std::span<const cEnemyMotionRow> ReactionMotionRows()
{
    return kReactionRows;
}

std::vector<cEnemyMotionRow> FamilyMotionTable()
{
    std::vector<cEnemyMotionRow> rows(EnemyMotionRows().begin(), EnemyMotionRows().end());
    rows.insert(rows.end(), ReactionMotionRows().begin(), ReactionMotionRows().end());
    rows.insert(rows.end(), AirDeathMotionRows().begin(), AirDeathMotionRows().end());
    rows.insert(rows.end(), MoverMotionRows().begin(), MoverMotionRows().end());
    rows.insert(rows.end(), PairedMotionRows().begin(), PairedMotionRows().end());
    return rows;
}

} // namespace demodata
