/*
 * Builds the item table at compile time and looks rows up by index or by id and variant. Small
 * builders supply the values a group of items shares, and the cTable constructor writes the groups
 * in a fixed order, counting rows as it goes. One extra row with id 0xFFFFFFFF closes the table:
 * Find stops at it, and Row returns it for an index out of range.
 */
#include "obj/ItemDefinitionTable.h"

#include <initializer_list>

namespace ItemDefinitionTable {

namespace {

constexpr std::int32_t N = ItemDefinition::kNoEffect;
constexpr float T = kDefaultTurnStep;
constexpr const char* kCore = "core.dat";

// An item drawn from its own pack with the ordinary moments.
constexpr ItemDefinition Own(std::int32_t item, std::uint32_t id, std::int32_t variant, std::uint32_t bank,
                             std::int32_t sound, std::uint32_t flags)
{
    // Effect 0 is a real number, as none is 0xffff, so these rows name an effect for the first and
    // last moments.
    return {item, id, variant, 1.0f, T, bank, {0, N, N, 0xc6}, sound, flags, nullptr, nullptr, nullptr};
}

// The shared-effect items (0x90201-0x9020b), bank 0x9020f.
constexpr ItemDefinition Shared(std::int32_t item, std::uint32_t id, std::int32_t variant)
{
    return Own(item, id, variant, 0x9020f, 0x23, 0x30002);
}

// The consumables of the core pack.
constexpr ItemDefinition Core(std::int32_t item, std::uint32_t id, float turn, std::uint32_t bank, std::int32_t e1,
                              std::int32_t e2, std::int32_t e3, const char* model, const char* texture)
{
    return {item, id, 0, 1.0f, turn, bank, {0, e1, e2, e3}, 1, 1, kCore, model, texture};
}

constexpr ItemDefinition Event(std::uint32_t id)
{
    // The id serves as the bank as well, and only the first moment has an effect.
    return {-1, id, 0, 1.0f, T, id, {0, N, N, N}, 1, 0x30004, nullptr, nullptr, nullptr};
}

struct cTable {
    ItemDefinition rows[kRows + 1];
    constexpr cTable() : rows{}
    {
        int n = 0;
        // The turn steps of these three are about 1.5, 1.2 and -1.5 degrees a frame; the negative
        // one turns the other way.
        rows[n++] = {0, 0x90005, 0, 0.15f, 0.0261799f, 0x90005, {0, 0x9c, 0x92, 0xc6}, 0xb, 0, kCore, "it0005", "it0005"};
        rows[n++] = {1, 0x90007, 0, 0.15f, 0.020944f, 0x90007, {0, 0x9d, 0x93, 0xc6}, 0xb, 0, kCore, "it0007", "it0007"};
        rows[n++] = {2, 0x90006, 0, 0.15f, -0.0261799f, 0x90006, {0, 0x9e, 0x9b, 0xc6}, 0xb, 0, kCore, "it0006", "it0006"};
        constexpr std::uint32_t kPickups[] = {0x90022, 0x90026, 0x90023, 0x90027, 0x90020, 0x90024, 0x90021, 0x90025};
        // Here n is both row and item number, so it advances only once the row is written.
        for (std::uint32_t id : kPickups)
            rows[n] = Own(n, id, 0, id, 0xb, 0), ++n;
        rows[n] = Own(n, 0x90320, 0, 0x90320, 0x23, 0), ++n;
        rows[n] = Own(n, 0x90250, 0, 0x90250, 0x23, 0);
        rows[n].pack = kCore;
        rows[n].model = rows[n].texture = "it0250";
        ++n;
        rows[n] = Own(n, 0x90310, 0, 0x90310, 0x23, 0);
        // Drops the first moment's effect as well, leaving only the last.
        rows[n].effects[0] = N;
        ++n;
        for (std::uint32_t id : {0x90300u, 0x90302u, 0x90301u, 0x90303u})
            rows[n] = Own(n, id, 0, id, 0x23, 0), ++n;
        struct cVariants {
            std::uint32_t id;
            int count;
        };
        constexpr cVariants kShared[] = {{0x90202, 0}, {0x90201, 2}, {0x90203, 2}, {0x90204, 3}, {0x90205, 3},
                                         {0x90206, 3}, {0x90207, 0}, {0x9020a, 0}, {0x9020b, 0}};
        // An id with count 0 gets one row, variant 0; the others get variant 255 and then 0 up to
        // count - 1. So 0x90201 with count 2 fills rows 19 to 21 with variants 255, 0 and 1.
        for (const cVariants& s : kShared) {
            if (s.count == 0)
                rows[n] = Shared(n, s.id, 0), ++n;
            else {
                rows[n] = Shared(n, s.id, 255), ++n;
                for (int v = 0; v < s.count; ++v)
                    rows[n] = Shared(n, s.id, v), ++n;
            }
        }
        for (int v = 0; v < 28; ++v)
            rows[n] = Own(n, 0x90400, v, 0x90400, 0x23, 0), ++n;
        // From here the item number no longer equals the row: this is row 68 with item 74.
        rows[n++] = Core(74, 0x90010, T, 0x90010, 0x91, 0x90, 0xf, "it0010", "it0010");
        // This row and the next share item 75 and bank 0x90011 and differ only in id.
        rows[n++] = Core(75, 0x90001, T, 0x90011, 0x7d, 0x7c, 0xf, "it0011", "it0011");
        rows[n++] = Core(75, 0x90011, T, 0x90011, 0x7d, 0x7c, 0xf, "it0011", "it0011");
        rows[n++] = Core(76, 0x90012, T, 0x90012, 0x78, 0x77, 0xf, "it0012", "it0011");
        rows[n++] = Core(77, 0x90013, T, 0x90013, 0x7f, 0x7e, 0xf, "it0013", "it0011");
        rows[n++] = Core(78, 0x90014, 0.0436332f, 0x90014, 0x8b, 0x8a, 0x10, "it0014", "it0014");
        rows[n++] = Core(79, 0x90015, 0.0436332f, 0x90015, 0x8d, 0x8c, 0x10, "it0015", "it0014");
        for (std::uint32_t id : {0x90129u, 0x90130u, 0x90131u, 0x90132u, 0x90133u})
            rows[n++] = Event(id);
        rows[n] = {-1, 0xFFFFFFFFu, -1, 1.0f, T, 0, {N, N, N, N}, -1, 0, nullptr, nullptr, nullptr};
    }
};
constexpr cTable kTable;
// Row 80 has to be the closing row and row 79 the last event item, so a group that grows or
// shrinks without a matching kRows stops the build.
static_assert(kTable.rows[kRows].id == 0xFFFFFFFFu && kTable.rows[kRows - 1].id == 0x90133);
static_assert(kTable.rows[19].id == 0x90201 && kTable.rows[19].variant == 255 && kTable.rows[21].variant == 1);

} // namespace

const ItemDefinition& Row(int i)
{
    return kTable.rows[i >= 0 && i < kRows ? i : kRows];
}

const ItemDefinition* Find(std::uint32_t id, std::int32_t variant)
{
    // The closing id ends the scan, so a search for 0xFFFFFFFF itself gives null.
    for (const ItemDefinition* r = kTable.rows; r->id != 0xFFFFFFFFu; ++r)
        if (r->id == id && r->variant == variant)
            return r;
    return nullptr;
}

} // namespace ItemDefinitionTable
