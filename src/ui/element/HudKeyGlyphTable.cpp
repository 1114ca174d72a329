/*
 * Builds five glyph tables at compile time and answers key glyph lookups from them. The cTables
 * constructor fills table 0 in a fixed row order, then derives the other four from it by changing
 * widths. A lookup goes from an action and slot through the gInputMapper binding to a key code,
 * then scans the table that HudControllerType selects. Elements reach the same path through
 * LookupForElements, which InstallKeyGlyphLookup registers.
 */
#include "ui/element/HudKeyGlyphTable.h"

#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"

#include <array>

std::int32_t HudControllerType = 0;

namespace {

using HudKeyGlyphTable::kEntries;

struct cCap {
    std::int32_t code;
    std::uint8_t width;
};

// The key caps of pattern 90 in cell order (cell = index + 1): keyboard
// rows from Escape, then the cursor block and the number pad.
constexpr cCap kKeyCaps[] = {
    {145, 2},
    {128, 2}, {129, 2}, {130, 2}, {131, 2}, {132, 2}, {133, 2}, {134, 2}, {135, 2}, {136, 2}, {137, 2}, {138, 2},
    {139, 2},
    {96, 1}, {49, 1}, {50, 1}, {51, 1}, {52, 1}, {53, 1}, {54, 1}, {55, 1}, {56, 1}, {57, 1}, {48, 1}, {45, 1},
    {61, 1}, {8, 3},
    {9, 2}, {81, 1}, {87, 1}, {69, 1}, {82, 1}, {84, 1}, {89, 1}, {85, 1}, {73, 1}, {79, 1}, {80, 1}, {91, 1},
    {93, 1}, {92, 1},
    {144, 2}, {65, 1}, {83, 1}, {68, 1}, {70, 1}, {71, 1}, {72, 1}, {74, 1}, {75, 1}, {76, 1}, {59, 1}, {39, 1},
    {10, 3},
    {159, 3}, {90, 1}, {88, 1}, {67, 1}, {86, 1}, {66, 1}, {78, 1}, {77, 1}, {44, 1}, {46, 1}, {47, 1}, {160, 3},
    {155, 2}, {161, 2}, {157, 2}, {32, 3}, {158, 2}, {162, 2}, {156, 2},
    {152, 2}, {153, 2}, {154, 2}, {146, 2}, {148, 2}, {150, 2}, {147, 2}, {149, 2}, {151, 2},
    {143, 1}, {141, 1}, {140, 1}, {142, 1},
    {166, 2}, {167, 2}, {168, 2}, {169, 2}, {170, 2}, {171, 2}, {172, 2}, {173, 2}, {174, 2}, {175, 2},
    {176, 2}, {177, 2}, {178, 2}, {179, 2}, {180, 2}, {181, 3}, {165, 2}, {163, 2},
};
// A cap's cell is its position plus one, so inserting or removing a row shifts the cell of each
// cap after it. The count must also agree with the loop bound in cTables.
static_assert(sizeof kKeyCaps / sizeof kKeyCaps[0] == 104);

constexpr std::int32_t kMouseCodes[] = {183, 184, 185, 186, 191, 192};
constexpr std::int32_t kExtraCodes[] = {193, 194, 195, 196, 281, 282, 283, 284, 285, 286, 287};

// Width classes of key caps that other controllers change.
struct cWidthChange {
    std::int32_t code;
    std::uint8_t width;
};
// Each row of these four lists takes a cap that is 3 wide in table 0 down to 2. The list lengths
// are passed to Apply as plain numbers, so adding a row means raising its count there too.
constexpr cWidthChange kType3[] = {{8, 2}, {10, 2}, {159, 2}, {160, 2}, {32, 2}, {181, 2}};
constexpr cWidthChange kType4[] = {{32, 2}};
constexpr cWidthChange kType5[] = {{8, 2}, {10, 2}, {159, 2}, {160, 2}};
constexpr cWidthChange kType6[] = {{8, 2}, {10, 2}, {159, 2}, {160, 2}};

struct cTables {
    std::array<std::array<KeyGlyphEntry, kEntries>, HudKeyGlyphTable::kTables> tables{};

    constexpr cTables()
    {
        std::array<KeyGlyphEntry, kEntries>& base = tables[0];
        int n = 0;
        for (int i = 0; i < 104; ++i)
            base[n++] = {kKeyCaps[i].code, 90, static_cast<std::uint8_t>(i + 1), kKeyCaps[i].width};
        for (int i = 0; i < 6; ++i)
            base[n++] = {kMouseCodes[i], 93, static_cast<std::uint8_t>(i + 1), 4};
        // Pad buttons: codes 197..202 and 206..280, cells from 15; the
        // shoulder and stick-press glyphs wide.
        for (std::int32_t code = 197; code <= 280; ++code) {
            // Codes 203 to 205 get no pad row.
            if (code > 202 && code < 206)
                continue;
            // The two offsets close the gap in the codes, so cells run on without a hole: 202
            // gives 20, 206 gives 21 and 280 gives 95.
            const std::uint8_t cell = static_cast<std::uint8_t>(code <= 202 ? code - 182 : code - 185);
            const std::uint8_t width = (code >= 200 && code <= 202) || (code >= 215 && code <= 218) ? 3 : 1;
            base[n++] = {code, 100, cell, width};
        }
        for (int i = 0; i < 11; ++i)
            base[n++] = {kExtraCodes[i], 94, static_cast<std::uint8_t>(i + 1), 1};
        // This row lands at index 202, after 104 caps, 6 mouse, 81 pad and 11 further rows, which
        // fills kEntries exactly.
        base[n++] = {kKeyUnset, 91, 1, 2};
        // Apply starts from a copy of table 0, so these calls must follow the last base row.
        Apply(1, kType3, 6);
        Apply(2, kType4, 1);
        Apply(3, kType5, 4);
        Apply(4, kType6, 4);
    }

    // Copying the whole base first keeps the key order and all unlisted rows equal between tables.
    // The pattern test limits the change to keyboard caps.
    constexpr void Apply(int table, const cWidthChange* changes, int count)
    {
        tables[table] = tables[0];
        for (int c = 0; c < count; ++c)
            for (KeyGlyphEntry& e : tables[table])
                if (e.keyCode == changes[c].code && e.pattern == 90)
                    e.widthClass = changes[c].width;
    }
};

constexpr cTables kGlyphTables;
static_assert(kGlyphTables.tables[0][kEntries - 1].keyCode == kKeyUnset);
static_assert(kGlyphTables.tables[0][110].keyCode == 197);

// Writes to out only when a glyph is found; on 0 the caller's struct keeps its old contents.
int LookupForElements(int action, int alternative, cHudKeyGlyph* out)
{
    const KeyGlyphEntry* e = HudSystem::GetKeyGlyph(action, alternative);
    if (e == nullptr)
        return 0;
    out->pattern = e->pattern;
    out->cell = e->cell;
    out->widthClass = e->widthClass;
    return 1;
}

} // namespace

namespace HudKeyGlyphTable {

const KeyGlyphEntry* Table(int index)
{
    if (index < 0 || index >= kTables)
        return nullptr;
    return kGlyphTables.tables[static_cast<std::size_t>(index)].data();
}

const KeyGlyphEntry* TableOf(int controllerType)
{
    // Type 5, for example, gives table 3. The index stays within 0..4, so the result is never null
    // and FindKeyGlyph can scan it unchecked.
    return Table(controllerType >= 3 && controllerType <= 6 ? controllerType - 2 : 0);
}

} // namespace HudKeyGlyphTable

namespace HudSystem {

// The result points into static tables and stays valid, but after HudControllerType changes it
// still shows the earlier type's width.
const KeyGlyphEntry* FindKeyGlyph(std::int32_t keyCode)
{
    const KeyGlyphEntry* table = HudKeyGlyphTable::TableOf(HudControllerType);
    for (int i = 0; i < kEntries; ++i)
        if (table[i].keyCode == keyCode)
            return &table[i];
    return nullptr;
}

namespace {
// Bindings hold our own key codes: the platform mapping is the identity.
constexpr std::int32_t PlatformMapKeyCode(std::int32_t code)
{
    return code;
}
} // namespace

const KeyGlyphEntry* GetKeyGlyph(int action, int slot)
{
    return FindKeyGlyph(PlatformMapKeyCode(gInputMapper.GetBinding(action, slot)));
}

const KeyGlyphEntry* GetKeyGlyphOrAlt(int action, int slot)
{
    // Only an unbound slot 0 falls back. A bound key that has no glyph still yields null, without
    // trying slot 1.
    if (slot == 0 && gInputMapper.GetBinding(action, 0) == kKeyNone)
        slot = 1;
    return GetKeyGlyph(action, slot);
}

void InstallKeyGlyphLookup()
{
    SetHudKeyGlyphLookup(LookupForElements);
}

} // namespace HudSystem
