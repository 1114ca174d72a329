/*
 * Holds the constant table of paired-move motions and hands it out as a span, which
 * FamilyMotionTable appends after the other four tables. That join does not look for duplicates,
 * so a number added here must not stand in another table. A row's flag bits hold from its first
 * frame up to but not including its last: 090 has flag 6 on frames 20 to 23, and rows without bits
 * leave the window at 0, 0. No row moves or turns the root, and each leaves the sequence count at
 * its default of one.
 */
#include "demodata/DemoEnemyPaired.h"

namespace demodata {
namespace {

// Flag A bits (most significant first).
constexpr std::uint32_t PairedFlag(int n)
{
    // Flags count down from the top bit, so flag 6 is 0x02000000 and flag 12 is 0x00080000; n must
    // stay within 0 to 31, the width of the shifted value.
    return 0x80000000u >> n;
}

// The finishers (090-095, 100-10d, 110-11d, 120-12c, 400-404: one motion
// for each stage of a paired move, the hits at their flags 2, 6, 7 and 12),
// the hung body (10e, held), the held facing pair (151 held, 152) and the
// swung body (212, held). 032, 041, 043 and 044 are in the other tables.
constexpr cEnemyMotionRow kPairedRows[] = {
    {0x090, 60, false, 0.0f, PairedFlag(6), 20, 24},
    {0x091, 60, false, 0.0f, 0, 0, 0},
    {0x092, 60, false, 0.0f, 0, 0, 0},
    {0x093, 60, false, 0.0f, 0, 0, 0},
    {0x094, 60, false, 0.0f, 0, 0, 0},
    {0x095, 60, false, 0.0f, 0, 0, 0},
    {0x100, 40, false, 0.0f, PairedFlag(12), 20, 22},
    {0x101, 40, false, 0.0f, PairedFlag(7), 20, 24},
    {0x102, 40, false, 0.0f, PairedFlag(2), 10, 12},
    {0x103, 40, false, 0.0f, 0, 0, 0},
    {0x104, 40, false, 0.0f, 0, 0, 0},
    {0x105, 40, false, 0.0f, 0, 0, 0},
    {0x106, 40, false, 0.0f, 0, 0, 0},
    {0x107, 40, false, 0.0f, 0, 0, 0},
    {0x108, 40, false, 0.0f, 0, 0, 0},
    {0x109, 40, false, 0.0f, 0, 0, 0},
    {0x10a, 40, false, 0.0f, 0, 0, 0},
    {0x10b, 40, false, 0.0f, 0, 0, 0},
    {0x10c, 40, false, 0.0f, 0, 0, 0},
    {0x10d, 40, false, 0.0f, 0, 0, 0},
    {0x10e, 60, true, 0.0f, 0, 0, 0},
    {0x110, 40, false, 0.0f, 0, 0, 0},
    {0x111, 40, false, 0.0f, 0, 0, 0},
    {0x112, 40, false, 0.0f, 0, 0, 0},
    {0x113, 40, false, 0.0f, 0, 0, 0},
    {0x114, 40, false, 0.0f, 0, 0, 0},
    {0x115, 40, false, 0.0f, 0, 0, 0},
    {0x116, 40, false, 0.0f, 0, 0, 0},
    {0x117, 40, false, 0.0f, 0, 0, 0},
    {0x118, 40, false, 0.0f, 0, 0, 0},
    {0x119, 40, false, 0.0f, 0, 0, 0},
    {0x11a, 40, false, 0.0f, 0, 0, 0},
    {0x11b, 40, false, 0.0f, 0, 0, 0},
    {0x11c, 40, false, 0.0f, 0, 0, 0},
    {0x11d, 40, false, 0.0f, 0, 0, 0},
    {0x120, 40, false, 0.0f, PairedFlag(6), 20, 22},
    {0x121, 40, false, 0.0f, PairedFlag(6), 20, 22},
    {0x122, 40, false, 0.0f, 0, 0, 0},
    {0x123, 40, false, 0.0f, 0, 0, 0},
    {0x124, 40, false, 0.0f, 0, 0, 0},
    {0x125, 40, false, 0.0f, 0, 0, 0},
    {0x126, 40, false, 0.0f, PairedFlag(6), 20, 21},
    {0x127, 40, false, 0.0f, PairedFlag(7), 20, 24},
    {0x128, 40, false, 0.0f, 0, 0, 0},
    {0x129, 40, false, 0.0f, 0, 0, 0},
    {0x12a, 40, false, 0.0f, PairedFlag(7), 20, 24},
    {0x12b, 40, false, 0.0f, PairedFlag(6), 20, 21},
    {0x12c, 40, false, 0.0f, 0, 0, 0},
    {0x151, 40, true, 0.0f, 0, 0, 0},
    {0x152, 30, false, 0.0f, 0, 0, 0},
    {0x212, 60, true, 0.0f, 0, 0, 0},
    {0x400, 40, false, 0.0f, PairedFlag(6), 20, 22},
    {0x401, 40, false, 0.0f, 0, 0, 0},
    {0x402, 40, false, 0.0f, 0, 0, 0},
    {0x403, 40, false, 0.0f, 0, 0, 0},
    {0x404, 40, false, 0.0f, 0, 0, 0},
};

} // namespace

// The span views a table with static storage, so it stays valid for the whole run and the caller
// owns nothing.
std::span<const cEnemyMotionRow> PairedMotionRows()
{
    return kPairedRows;
}

} // namespace demodata
