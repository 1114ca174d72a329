/*
 * Holds the constant lookup tables for object placement and answers searches in them by row
 * number, object id or room. The contents and bundle tables are built at compile time, so pointers
 * into them stay valid for the whole run. The area index is the part that can change: a caller
 * installs another index whole, or replaces the rules of one room in the built-in one. Searches by
 * room go through AreaIndex, so they see whichever index is in use.
 */
#include "obj/ObjSetTables.h"

#include <atomic>
#include <iterator>

namespace ObjSetTables {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr ObjSetDropGroup kEmpty = {kNone, 0, 0};
constexpr ObjSetContentsRow kEmptyRow = {0, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}};

constexpr ObjSetDropGroup G(std::uint32_t id, std::uint32_t count) { return {id, 0, count}; }

// Rows given here are the telling ones; the others stay empty until the
// stage content fills them.
struct cContentsTable {
    ObjSetContentsRow rows[kContentsRows];
    constexpr cContentsTable() : rows{}
    {
        // Zeroed groups would carry id 0 rather than the "none" id, so every row is first filled
        // with kEmpty.
        for (ObjSetContentsRow& r : rows)
            r = kEmptyRow;
        rows[0] = {0, {G(0x90300, 1), G(0x91020, 1), kEmpty, G(0x91020, 1), G(0x91020, 1)}};
        rows[2] = {0, {G(0x90301, 1), G(0x91028, 1), kEmpty, G(0x90250, 1), G(0x91020, 1)}};
        rows[4] = {0, {G(0x90020, 1), G(0x90006, 2), kEmpty, kEmpty, G(0x91018, 1)}};
        rows[6] = {0, {G(0x90024, 1), G(0x90006, 10), kEmpty, kEmpty, G(0x91018, 1)}};
        rows[13] = {0, {G(0x90023, 1), G(0x90006, 2), G(0x90007, 2), kEmpty, G(0x91018, 1)}};
        rows[18] = {0, {G(0x90250, 1), G(0x90250, 1), kEmpty, kEmpty, G(0x91018, 1)}};
        // The first group is written out because G sets the variant to 0 and this one needs
        // variant 2.
        rows[37] = {0, {{0x90204, 2, 1}, G(kBundleFirst + 25, 1), kEmpty, kEmpty, G(0x91018, 1)}};
        rows[66] = {0, {G(0x30128, 1), G(0x30128, 1), kEmpty, kEmpty, G(0x91018, 1)}};
    }
};
constexpr cContentsTable kContents;

struct cBundleTable {
    ObjSetBundle rows[kBundleRows];
    constexpr cBundleTable() : rows{}
    {
        // Rows not assigned here keep three zero counts, so an id inside the bundle range can
        // stand for no pickups.
        for (int n = 0; n <= 8; ++n)
            rows[n] = {{std::uint8_t(n + 1), 0, 0}};
        rows[9] = {{0, 1, 0}};
        for (int n = 16; n <= 18; ++n)
            rows[n] = {{0, std::uint8_t(n - 14), 0}};
        rows[19] = {{0, 0, 1}};
        for (int n = 20; n <= 23; ++n)
            rows[n] = {{std::uint8_t(n - 19), 0, 1}};
        rows[24] = {{0, 0, 2}};
        rows[25] = {{0, 0, 4}};
        // The row number is the id minus kBundleFirst: id 0x91020 is row 32 and gives 2 * (32 -
        // 29) = 6 pickups of size 2; row 39 gives 20.
        for (int n = 32; n <= 39; ++n)
            rows[n] = {{0, 0, std::uint8_t(2 * (n - 29))}};
        rows[40] = {{0, 0, 30}};
        rows[41] = {{0, 0, 40}};
    }
};
constexpr cBundleTable kBundles;

constexpr std::int32_t kAny = -1;
// Order matters where an id has several rows, since the search stops at the first that fits. A row
// with a variant other than kAny fits that variant alone: 0x90204 with variant 2 gives 0x90250,
// with variant 1 it finds nothing.
constexpr ObjSetSubstitution kSubstitutions[] = {
    {0x90005, kAny, 0x90000, 0}, {0x90006, kAny, 0x90000, 0}, {0x90007, kAny, 0x90000, 0},
    {0x90020, kAny, 0x90000, 0}, {0x90013, kAny, 0x90012, 0}, {0x90023, kAny, 0x90000, 0},
    {0x90015, kAny, 0x90023, 0}, {0x90250, kAny, 0x90250, 0}, {0x90300, kAny, 0x90250, 0},
    {0x90301, kAny, 0x90250, 0}, {0x90302, kAny, 0x90250, 0}, {0x90303, kAny, 0x90250, 0},
    {0x90022, kAny, 0x90000, 0}, {0x90310, kAny, 0x90022, 0}, {0x90320, kAny, 0x90250, 0},
    {0x90330, kAny, 0x90021, 0}, {0x90021, kAny, 0x90000, 1}, {0x90400, kAny, -1, 0},
    {0x90203, 1, 0x90250, 0},    {0x90204, 2, 0x90250, 0},    {0x90205, 1, 0x90250, 0},
    {0x90206, 1, 0x90250, 0},    {0x90310, kAny, 0x90250, 0}, {0x60106, kAny, 0x90250, 0},
};

constexpr ObjSetDifficultySubstitution kDifficultySubstitutions[] = {
    {0x90300, 0x90250, 0}, {0x90301, 0x90250, 0}, {0x90302, 0x90250, 0}, {0x90303, 0x90250, 0}};

// Every area's rule and preload tables are empty: the stage content fills them.
constexpr ObjSetRule kNoRules[] = {{-1, 0, 0, nullptr, -1, -1, 0}};
ObjSetPreloadPoint gNoPoints[kAreaRows] = {};

struct cAreaIndex {
    ObjSetArea rows[kAreaRows + 1];
    cAreaIndex()
    {
        constexpr std::int32_t kRooms[kAreaRows] = {0x110, 0x120, 0x130, 0x140, 0x1b0, 0x1c0, 0x1d0, 0x200,
                                                     0x210, 0x300, 0x310, 0x320, 0x400, 0x420, 0x500, 0x510,
                                                     0x520, 0x530, 0x5a0, 0x5d0, 0xa00, 0xb00};
        for (int i = 0; i < kAreaRows; ++i) {
            // A non-zero end word closes a point list, so each room starts with a list that ends
            // at its first element.
            gNoPoints[i].end = 1;
            rows[i] = {kRooms[i], kNoRules, &gNoPoints[i]};
        }
        rows[kAreaRows] = {-1, nullptr, nullptr};
    }
};
cAreaIndex gAreaIndex;
std::atomic<const ObjSetArea*> gInstalled{nullptr};

} // namespace

const ObjSetContentsRow* ContentsRow(int n)
{
    return n >= 0 && n < kContentsRows ? &kContents.rows[n] : nullptr;
}

bool IsBundle(std::uint32_t id)
{
    return id >= kBundleFirst && id < kBundleFirst + kBundleRows;
}

const ObjSetBundle* Bundle(std::uint32_t id)
{
    // The range check comes first, so the unsigned subtraction cannot wrap and the index stays
    // below kBundleRows.
    return IsBundle(id) ? &kBundles.rows[id - kBundleFirst] : nullptr;
}

const ObjSetSubstitution* FindSubstitution(std::uint32_t id, std::int32_t variant)
{
    for (const ObjSetSubstitution& s : kSubstitutions)
        if (s.id == id && (s.variant == kAny || s.variant == variant))
            return &s;
    return nullptr;
}

const ObjSetDifficultySubstitution* FindDifficultySubstitution(std::uint32_t id)
{
    for (const ObjSetDifficultySubstitution& s : kDifficultySubstitutions)
        if (s.id == id)
            return &s;
    return nullptr;
}

const ObjSetArea* AreaIndex()
{
    const ObjSetArea* rows = gInstalled.load();
    return rows != nullptr ? rows : gAreaIndex.rows;
}

void SetAreaIndex(const ObjSetArea* rows)
{
    gInstalled.store(rows);
}

void SetAreaRules(int room, const ObjSetRule* rules)
{
    // Writes to the built-in index even while another is installed, so FindArea shows the change
    // only once that one is removed. The test against -1 leaves the closing row alone, and null
    // becomes kNoRules so that a walk over the rules still meets an end row.
    for (ObjSetArea& a : gAreaIndex.rows)
        if (a.room == room && a.room != -1)
            a.rules = rules != nullptr ? rules : kNoRules;
}

const ObjSetArea* FindArea(int room)
{
    for (const ObjSetArea* a = AreaIndex(); a->room != -1; ++a)
        if (a->room == room)
            return a;
    return nullptr;
}

} // namespace ObjSetTables
