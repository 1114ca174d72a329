#include "demodata/DemoEnemyMovers.h"

namespace demodata {
namespace {

// Flag A bits (most significant first).
constexpr std::uint32_t MoverFlag(int n)
{
    return 0x80000000u >> n;
}
constexpr std::uint32_t kMoverExit = MoverFlag(4), kWindow = MoverFlag(6), kTurnAndFire = MoverFlag(3) | MoverFlag(6);
constexpr std::uint32_t kLanding = MoverFlag(2), kDropping = MoverFlag(1) | MoverFlag(2);
constexpr float kLungeAhead = 0.04f;

// The hover loop (007) and the flights (850, 855); the lift-off (079),
// dodge (07a), stow and draw (078, 077, its part drawn at frame 15), the
// aimed shot (05a, fired at frame 18, with its layers 05b, 05c), the drawn
// strike (05d), the lunges (05f, 06d); the guards (080-082, 084 with its
// exit window, 070-072), the gesture (139), the landing (07b); the poses
// (009, 303, 305, 306, their windows open over frames 20-40), the rally
// (304) and the power-up (302); the drop (300, landing from its first
// frame; 301), the flying descent (085 looping, 086, 087 landing from
// frame 30, 088) and the throw (052, thrown at frame 20).
constexpr cEnemyMotionRow kMoverRows[] = {
    {0x007, 60, true, 0.0f, 0, 0, 0},         {0x850, 60, true, 0.0f, 0, 0, 0},
    {0x855, 60, true, 0.0f, 0, 0, 0},         {0x079, 30, false, 0.0f, 0, 0, 0, 1},
    {0x07a, 20, false, 0.0f, 0, 0, 0, 1, 0.05f}, {0x078, 30, false, 0.0f, kWindow, 15, 16},
    {0x077, 30, false, 0.0f, kWindow, 15, 16}, {0x05a, 40, false, 0.0f, kTurnAndFire, 18, 21, 2},
    {0x05b, 40, false, 0.0f, 0, 0, 0},         {0x05c, 40, false, 0.0f, 0, 0, 0},
    {0x05d, 40, false, 0.0f, kWindow, 15, 16, 2}, {0x05e, 40, false, 0.0f, 0, 0, 0},
    {0x05f, 40, false, kLungeAhead, 0, 0, 0, 2}, {0x06d, 40, false, kLungeAhead, 0, 0, 0, 2},
    {0x080, 10, false, 0.0f, 0, 0, 0},         {0x081, 20, true, 0.0f, 0, 0, 0},
    {0x082, 10, false, 0.0f, 0, 0, 0},         {0x083, 20, false, 0.0f, 0, 0, 0},
    {0x084, 40, false, 0.0f, kMoverExit, 30, 40},   {0x070, 10, false, 0.0f, 0, 0, 0},
    {0x071, 20, false, 0.0f, 0, 0, 0},         {0x072, 10, false, 0.0f, 0, 0, 0},
    {0x139, 30, false, 0.0f, 0, 0, 0, 1, 0.0f, 0.02f}, {0x07b, 20, false, 0.0f, 0, 0, 0},
    {0x009, 60, false, 0.0f, kWindow, 20, 40}, {0x303, 60, false, 0.0f, kWindow, 20, 40, 2},
    {0x305, 60, false, 0.0f, kWindow, 20, 40}, {0x306, 60, false, 0.0f, kWindow, 20, 40},
    {0x304, 60, false, 0.0f, kWindow, 10, 40}, {0x302, 60, false, 0.0f, kWindow, 20, 40},
    {0x300, 60, false, 0.0f, kDropping, 0, 60}, {0x301, 40, false, 0.0f, 0, 0, 0},
    {0x085, 60, true, 0.0f, 0, 0, 0},          {0x086, 40, false, 0.0f, kLanding, 30, 40},
    {0x087, 40, false, 0.0f, kLanding, 30, 40}, {0x088, 30, false, 0.0f, 0, 0, 0},
    {0x052, 40, false, 0.0f, kMoverExit, 20, 21},
};

} // namespace

std::span<const cEnemyMotionRow> MoverMotionRows()
{
    return kMoverRows;
}

} // namespace demodata
