/*
 * Derives an element's properties from its 32-bit id. The top four bits pick a category row, which
 * gives the data kind and default priority; the bits below hold a file number and, in the low
 * three digits, a scene number. RemapVariant swaps listed ids according to the process-wide
 * variant, which HudVariant keeps in an atomic and also uses to choose label patterns. The tables
 * are constant, so the variant is the only state that changes.
 */
#include "ui/element/HudId.h"

#include <atomic>

namespace HudId {

namespace {

// HudCategoryTable.
constexpr cCategoryRow HudCategoryTable[kCategories] = {
    {0x00000000u, 0, 0x40, "eCore"},    {0x10000000u, 3, 0x40, "eCockpit"},  {0x30000000u, 1, 0x40, "eGauge"},
    {0x20000000u, 2, 0x40, "eActButton"}, {0x40000000u, 5, 0x40, "eObj"},    {0x50000000u, 7, 0x96, "eRst"},
    {0x60000000u, 6, 0x64, "eSub"},     {0x70000000u, 8, 0x5c, "eCpt"},      {0x80000000u, 10, 0xc8, "eTutorial"},
    {0x90000000u, 11, 0xc8, "eMsg"},    {0xa0000000u, 9, 0x5c, "eTitle"},    {0xb0000000u, 12, 0x5c, "eSave"},
    {0xc0000000u, 14, 0x40, "eGallery"}, {0xd0000000u, 0, 0x40, "Sys"},      {0xe0000000u, 13, 0x5c, "Ev"},
    {0xf0000000u, 13, 0x5c, "Dbg"},
};

constexpr std::uint32_t HudNoLayoutIdList[] = {
    0x902,      0x903,      0x906,      0x1100,     0x1400,     0x60000900, 0x60000910, 0x60000920,
    0x60000930, 0x60000940, 0x60000950, 0x60b10900, 0x60b00900, 0x60b00925, 0x60b00926, 0x60038999,
    0x60099000, 0x60099010, 0x60099020, 0x60099030, 0x60099040, 0x60099050, 0x60099060, 0x60099100,
    0x60100015, 0x60200100, 0x60200101, 0x60200102, 0x60200103, 0x60300810, 0x60300811, 0x60300812,
    0x60300813, 0x60300814, 0x60300815, 0x60300816, 0x60300900, 0x60300901, 0x60300902, 0x60300903,
    0x60300904, 0x60300905, 0x60500990, 0x60890900, 0x70000050, 0x70010100, 0x50100100, 0x50500998,
    0x50500999, 0xb0000099, 0xb0000100, 0xb0000200, 0xa0000000, 0x80100100, 0x80100200, 0x90000100,
};
// Fails the build when an id is added or removed without changing the count.
static_assert(sizeof HudNoLayoutIdList / sizeof HudNoLayoutIdList[0] == 56);

} // namespace

const cCategoryRow* CategoryTable()
{
    return HudCategoryTable;
}

// Searches instead of indexing because the rows are not in numeric order: 0x20000000 is the
// fourth. The 16 rows cover each value of the top four bits, so null would need a row to be
// missing.
const cCategoryRow* FindCategory(std::uint32_t id)
{
    for (const cCategoryRow& row : HudCategoryTable)
        if ((id & 0xf0000000u) == row.bits)
            return &row;
    return nullptr;
}

int GetDataKind(std::uint32_t id)
{
    const cCategoryRow* row = FindCategory(id);
    return row != nullptr ? row->kind : -1;
}

int GetFileNumber(std::uint32_t id)
{
    // Drops the category digit and the low three digits: 0x60b10900 gives 0x0b10.
    return static_cast<int>((id >> 12) & 0xffffu);
}

int DecodeScene(std::uint32_t id)
{
    // The hex digits are read as decimal ones, and a digit above 9 counts as 0: an id ending in
    // 123 gives 123, one ending in 1a3 gives 103.
    const auto digit = [id](int shift) {
        const int d = static_cast<int>((id >> shift) & 0xfu);
        return d > 9 ? 0 : d;
    };
    return digit(8) * 100 + digit(4) * 10 + digit(0);
}

int GetDefaultPriority(std::uint32_t id)
{
    const cCategoryRow* row = FindCategory(id);
    return row != nullptr ? row->priority : kUnknownPriority;
}

namespace {

struct cVariantRow {
    std::uint32_t base, variant1, variant2; // -1: keep
};

// HudVariantIdTable.
constexpr cVariantRow HudVariantIdTable[] = {
    {0x60b10000u, 0x60b1f000u, 0xFFFFFFFFu}, {0x60b11000u, 0x60b12000u, 0xFFFFFFFFu},
    {0x60038000u, 0x60138000u, 0x60238000u}, {0x50300000u, 0x50700000u, 0x50760000u},
    {0x50a00000u, 0x50a10000u, 0x50a20000u}, {0x70110000u, 0x70210000u, 0x70310000u},
    {0x70111000u, 0x70211000u, 0x70311000u}, {0x70112000u, 0x70212000u, 0x70312000u},
    {0x70113000u, 0x70213000u, 0x70313000u}, {0x70114000u, 0x70214000u, 0x70314000u},
};

} // namespace

const std::uint32_t* VariantIdTable(int* rows)
{
    // Counts rows, not words: each row is three words, so 10 rows make 30. A null rows pointer
    // skips the count.
    if (rows != nullptr)
        *rows = static_cast<int>(sizeof HudVariantIdTable / sizeof HudVariantIdTable[0]);
    return &HudVariantIdTable[0].base;
}

std::uint32_t RemapVariant(std::uint32_t id)
{
    for (const cVariantRow& row : HudVariantIdTable) {
        if ((id & ~0xFFFu) != row.base)
            continue;
        const int variant = HudVariant::Get();
        const std::uint32_t to = variant == 1 ? row.variant1 : variant == 2 ? row.variant2 : row.base;
        // All bits set marks a variant with no id of its own: 0x60b10000 stays as it is under
        // variant 2, while 0x50300000 becomes 0x50760000.
        return to == 0xFFFFFFFFu ? id : to;
    }
    return id;
}

int HasNoLayout(std::uint32_t id)
{
    for (std::uint32_t listed : HudNoLayoutIdList)
        if (listed == id)
            return 1;
    return 0;
}

} // namespace HudId

namespace HudVariant {

namespace {
std::atomic<int> gHudVariant{0};
}

int Get()
{
    return gHudVariant.load();
}

void Set(int variant)
{
    gHudVariant.store(variant);
}

int LabelPatternA()
{
    const int v = Get();
    // Any variant other than 1 or 2 gets the default pattern.
    return v == 1 ? 974 : v == 2 ? 975 : 315;
}

int LabelPatternB()
{
    const int v = Get();
    return v == 1 ? 976 : v == 2 ? 977 : 382;
}

} // namespace HudVariant
