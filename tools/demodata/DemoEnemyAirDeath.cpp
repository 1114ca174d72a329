#include "demodata/DemoEnemyAirDeath.h"

namespace demodata {
namespace {

// Flag A bits (most significant first).
constexpr std::uint32_t AirDeathFlag(int n)
{
    return 0x80000000u >> n;
}
constexpr std::uint32_t kLyingDown = AirDeathFlag(10);
constexpr std::uint32_t kInAir = AirDeathFlag(14);
constexpr std::uint32_t kBackInFight = AirDeathFlag(2);
constexpr std::uint32_t kVanished = AirDeathFlag(7) | AirDeathFlag(8);
constexpr float kSlideBack = -0.03f;

// The launches and flights (040-042, 03c, 045, 048, 049, 11e, 132, 13f,
// 149, 200-205: in the air, the loops held until the ground), the
// landings (03d, 03f; 145, 146, 013 and 014 are in the other tables),
// the down hits (044, 047, 15b, 15c), the deaths (150, 153-155, 210,
// 211), the sweep (220, back in the fight from frame 100), the vanish
// (003 with its two sequences: hidden from frame 10) and the stand (004).
constexpr cEnemyMotionRow kAirDeathRows[] = {
    {0x040, 12, false, 0.0f, kInAir, 0, 12}, {0x041, 30, true, 0.0f, kInAir, 0, 30},
    {0x042, 30, true, 0.0f, kInAir, 0, 30}, {0x03c, 20, false, 0.0f, kInAir, 0, 20},
    {0x045, 20, false, 0.0f, kInAir, 0, 20}, {0x048, 20, false, 0.0f, kInAir, 0, 20},
    {0x049, 30, true, 0.0f, kInAir, 0, 30}, {0x11e, 30, true, 0.0f, kInAir, 0, 30},
    {0x132, 30, true, 0.0f, kInAir, 0, 30}, {0x13f, 20, false, 0.0f, kInAir, 0, 20},
    {0x149, 20, false, 0.0f, kInAir, 0, 20}, {0x200, 20, false, 0.0f, kInAir, 0, 20},
    {0x201, 20, false, 0.0f, kInAir, 0, 20}, {0x203, 20, false, 0.0f, kInAir, 0, 20},
    {0x204, 30, true, 0.0f, kInAir, 0, 30}, {0x205, 30, true, 0.0f, kInAir, 0, 30},
    {0x03d, 40, false, kSlideBack, kLyingDown, 0, 40}, {0x03f, 40, false, kSlideBack, kLyingDown, 0, 40},
    {0x044, 30, false, 0.0f, kLyingDown, 0, 30}, {0x047, 30, false, 0.0f, kLyingDown, 0, 30},
    {0x15b, 30, false, 0.0f, kLyingDown, 0, 30}, {0x15c, 30, false, 0.0f, kLyingDown, 0, 30},
    {0x150, 60, false, 0.0f, kLyingDown, 20, 60}, {0x153, 40, false, 0.0f, 0, 0, 0},
    {0x154, 40, false, 0.0f, 0, 0, 0}, {0x155, 60, false, 0.0f, kLyingDown, 20, 60},
    {0x210, 40, false, 0.0f, 0, 0, 0}, {0x211, 40, false, 0.0f, 0, 0, 0},
    {0x220, 150, false, 0.0f, kBackInFight, 100, 150}, {0x003, 30, false, 0.0f, kVanished, 10, 30, 2},
    {0x004, 20, false, 0.0f, 0, 0, 0},
};

} // namespace

std::span<const cEnemyMotionRow> AirDeathMotionRows()
{
    return kAirDeathRows;
}

} // namespace demodata
