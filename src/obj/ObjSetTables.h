#pragma once
// The placement registry's program data: the drop contents table and the
// currency bundles, the two substitution tables, and the area index with each area room's rule rows and preload points.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

// One drop group {object id (-1 none), variant, count}.
struct ObjSetDropGroup {
    std::uint32_t id;
    std::uint32_t variant;
    std::uint32_t count;
};

// A row of the contents table: a zero word, then the groups A-E.
struct ObjSetContentsRow {
    static constexpr int kGroups = 5;
    std::uint32_t zero;
    ObjSetDropGroup groups[kGroups];
};
static_assert(sizeof(ObjSetContentsRow) == 64);

// Counts of it0000 pickups of sizes 0, 1 and 2 that a bundle id stands for.
struct ObjSetBundle {
    std::uint8_t counts[3];
};

// Substitution table A: {id, variant (-1 any), new id, new variant}.
struct ObjSetSubstitution {
    std::uint32_t id;
    std::int32_t variant;
    std::int32_t newId;
    std::int32_t newVariant;
};

// Substitution table B (the easier difficulties): {id, new id, new variant}.
struct ObjSetDifficultySubstitution {
    std::uint32_t id;
    std::int32_t newId;
    std::int32_t newVariant;
};

using ObjSetRuleCallback = void (*)(cObj* object);

// A rule row of an area: ends with a row whose room is -1.
struct ObjSetRule {
    static constexpr std::int32_t kAnyNumber = static_cast<std::int32_t>(0x80000000u);
    static constexpr std::uint32_t kAlwaysNear = 0x80000000u;
    static constexpr std::uint32_t kHeld = 0x40000000u;
    static constexpr std::uint32_t kFollowsParent = 0x20000000u;
    std::int32_t room;
    std::uint32_t id;
    std::int32_t number;
    ObjSetRuleCallback callback;
    std::int32_t flagA;  // must be set, or -1
    std::int32_t flagB;  // must be clear, or -1
    std::uint32_t flags;
};

// A preload point of an area: ends with a row whose end word is non-zero.
// Bit 31 of the state word records that the point has its request point.
struct ObjSetPreloadPoint {
    static constexpr std::uint32_t kActive = 0x80000000u;
    D3DXVECTOR4 position;
    std::int32_t flagOn;
    std::int32_t flagOff;
    std::uint32_t word;
    std::uint32_t state;
    std::uint32_t end;
    std::uint32_t words[3];
};

// A row of the area index: ends with room -1.
struct ObjSetArea {
    std::int32_t room;
    const ObjSetRule* rules;
    ObjSetPreloadPoint* points;
};

namespace ObjSetTables {

constexpr int kContentsRows = 70;
constexpr std::uint32_t kBundleFirst = 0x91000;
constexpr int kBundleRows = 48;
constexpr int kAreaRows = 22;

// Row n (0-69), or null.
const ObjSetContentsRow* ContentsRow(int n);
bool IsBundle(std::uint32_t id);
// The bundle's row (null for other ids).
const ObjSetBundle* Bundle(std::uint32_t id);
// The first row of table A for (id, variant), or null.
const ObjSetSubstitution* FindSubstitution(std::uint32_t id, std::int32_t variant);
const ObjSetDifficultySubstitution* FindDifficultySubstitution(std::uint32_t id);
// The area index in use: the built-in one, or the one installed (tests and
// tools; null restores the built-in index). The rows must outlive their use.
const ObjSetArea* AreaIndex();
void SetAreaIndex(const ObjSetArea* rows);
// The built-in index's rules of an area room (its content's table; null:
// none). At start-up, before any room loads.
void SetAreaRules(int room, const ObjSetRule* rules);
// The row of an area room, or null.
const ObjSetArea* FindArea(int room);

} // namespace ObjSetTables
