#include "demodata/DemoEnemyPaired.h"

namespace demodata {
namespace {

// The finishers (090-095, 102-10d, 110-11d, 121-12c, 400-404, one motion
// for each side of a paired move), the hung body (10e, held), the held
// facing pair (151 held, 152) and the swung body (212, held). 032, 041,
// 043 and 044 are in the other tables.
constexpr cEnemyMotionRow kPairedRows[] = {
    {0x090, 60, false, 0.0f, 0, 0, 0},
    {0x091, 60, false, 0.0f, 0, 0, 0},
    {0x092, 60, false, 0.0f, 0, 0, 0},
    {0x093, 60, false, 0.0f, 0, 0, 0},
    {0x094, 60, false, 0.0f, 0, 0, 0},
    {0x095, 60, false, 0.0f, 0, 0, 0},
    {0x102, 60, false, 0.0f, 0, 0, 0},
    {0x103, 60, false, 0.0f, 0, 0, 0},
    {0x104, 60, false, 0.0f, 0, 0, 0},
    {0x105, 60, false, 0.0f, 0, 0, 0},
    {0x106, 60, false, 0.0f, 0, 0, 0},
    {0x107, 60, false, 0.0f, 0, 0, 0},
    {0x108, 60, false, 0.0f, 0, 0, 0},
    {0x109, 60, false, 0.0f, 0, 0, 0},
    {0x10a, 60, false, 0.0f, 0, 0, 0},
    {0x10b, 60, false, 0.0f, 0, 0, 0},
    {0x10c, 60, false, 0.0f, 0, 0, 0},
    {0x10d, 60, false, 0.0f, 0, 0, 0},
    {0x10e, 60, true, 0.0f, 0, 0, 0},
    {0x110, 60, false, 0.0f, 0, 0, 0},
    {0x111, 60, false, 0.0f, 0, 0, 0},
    {0x112, 60, false, 0.0f, 0, 0, 0},
    {0x113, 60, false, 0.0f, 0, 0, 0},
    {0x114, 60, false, 0.0f, 0, 0, 0},
    {0x115, 60, false, 0.0f, 0, 0, 0},
    {0x116, 60, false, 0.0f, 0, 0, 0},
    {0x117, 60, false, 0.0f, 0, 0, 0},
    {0x118, 60, false, 0.0f, 0, 0, 0},
    {0x119, 60, false, 0.0f, 0, 0, 0},
    {0x11a, 60, false, 0.0f, 0, 0, 0},
    {0x11b, 60, false, 0.0f, 0, 0, 0},
    {0x11c, 60, false, 0.0f, 0, 0, 0},
    {0x11d, 60, false, 0.0f, 0, 0, 0},
    {0x121, 60, false, 0.0f, 0, 0, 0},
    {0x122, 60, false, 0.0f, 0, 0, 0},
    {0x123, 60, false, 0.0f, 0, 0, 0},
    {0x124, 60, false, 0.0f, 0, 0, 0},
    {0x125, 60, false, 0.0f, 0, 0, 0},
    {0x126, 60, false, 0.0f, 0, 0, 0},
    {0x127, 60, false, 0.0f, 0, 0, 0},
    {0x128, 60, false, 0.0f, 0, 0, 0},
    {0x129, 60, false, 0.0f, 0, 0, 0},
    {0x12a, 60, false, 0.0f, 0, 0, 0},
    {0x12b, 60, false, 0.0f, 0, 0, 0},
    {0x12c, 60, false, 0.0f, 0, 0, 0},
    {0x151, 40, true, 0.0f, 0, 0, 0},
    {0x152, 30, false, 0.0f, 0, 0, 0},
    {0x212, 60, true, 0.0f, 0, 0, 0},
    {0x400, 60, false, 0.0f, 0, 0, 0},
    {0x401, 60, false, 0.0f, 0, 0, 0},
    {0x402, 60, false, 0.0f, 0, 0, 0},
    {0x403, 60, false, 0.0f, 0, 0, 0},
    {0x404, 60, false, 0.0f, 0, 0, 0},
};

} // namespace

std::span<const cEnemyMotionRow> PairedMotionRows()
{
    return kPairedRows;
}

} // namespace demodata
