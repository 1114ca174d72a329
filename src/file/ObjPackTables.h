#pragma once
// The game data behind the object pack manager: dependency entries, load
// records, the ids that need no pack and the substitution pairs. Every list
// ends with an id of -1.

#include <cstddef>
#include <cstdint>

constexpr int kObjDependencyCount = 30;
constexpr int kObjOptionalDependencyCount = 11;

struct cObjDependency {
    int id;
    int variant; // -1: any variant
    int dependencies[kObjDependencyCount]; // ended by 0 when fewer
    // Packs loaded with the set when their file exists: one absent is left
    // out, and one that fails to load never fails the set (ended by 0).
    int optional[kObjOptionalDependencyCount] = {};
};

// The named load areas, in display order.
enum eLoadArea : int {
    kAreaNone = -1,
    kAreaCore,
    kAreaPlayer,
    kAreaObject,
    kAreaScroll,
    kAreaCommonRoom0,
    kAreaCommonRoom1,
    kAreaDivideRoom0,
    kAreaDivideRoom1,
    kAreaDivideRoom2,
    kAreaIdFile,
    kAreaHidden,
    kAreaTemporary,
    kLoadAreaCount
};
const char* LoadAreaName(int area);

struct cObjLoadRecord {
    int id;
    int area;            // eLoadArea, or kAreaNone: the area of the room slot
    int room;            // -1: none
    std::uint32_t flags; // bit 0: allocate from the top of the area
};
constexpr std::uint32_t kLoadRecordFromTop = 1u << 0;

struct cObjStageTable {
    int room;
    const cObjLoadRecord* records;
};

struct cObjIdPair {
    int from;
    int to;
};

struct cObjPackTables {
    const cObjDependency* dependencies;
    const int* noPackIds;
    const cObjLoadRecord* commonRecords;
    const cObjLoadRecord* specialRecords; // special progress mode
    const cObjStageTable* stageTables;    // ended by a room of -1
    const cObjIdPair* substitutions;
    const cObjIdPair* developmentSubstitutions;
    const int* residentIds;
    // Above 0: noPackIds holds that many ids in ascending order before its
    // end mark, and IsNoPackId bisects them (a long list of a test's own).
    std::size_t sortedNoPackCount = 0;
};

namespace ObjPackTables {

const cObjPackTables& Get();
// Whether the tables' no-pack list holds the id.
bool IsNoPackId(int id);
// Other tables (tests, data loaded later); null restores the built-in ones.
void Set(const cObjPackTables* tables);
// Counts the calls of Set: what was read from the tables holds while the
// count is the same.
std::uint32_t SetCount();

} // namespace ObjPackTables
