#pragma once
// The records of the placement registry: an entry per placement record,
// its override block and drop selector, and the request points.

#include "obj/ObiFile.h"
#include "obj/ObjSetTables.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;
namespace Hw {
class cHeap;
}

// What a script set for an entry's object, kept for its next creation.
struct ObjSetOverride {
    static constexpr std::uint32_t kMatrix = 0x1;
    static constexpr std::uint32_t kPosition = 0x2;
    static constexpr std::uint32_t kRotation = 0x4;
    static constexpr std::uint32_t kWord = 0x8;
    static constexpr std::uint32_t kDeactivate = 0x10;
    D3DXMATRIX matrix;
    D3DXVECTOR4 position;
    D3DXVECTOR4 rotation;
    std::uint32_t word;
    std::uint32_t flags;
};

// An entry's drop contents: the contents row, the drop number, the group in
// use (0-4; 4 and above: none) and the flags below.
struct ObjSetDropSelector {
    static constexpr std::uint32_t kGroupRequested = 0x1; // << group
    static constexpr std::uint32_t kDifficultyGroup = 0x20;
    static constexpr std::int32_t kNoGroup = 4;
    const ObjSetContentsRow* row;
    std::int32_t number;
    std::int32_t group;
    std::uint32_t flags;
};

struct ObjSetEntry {
    // Entry flags.
    static constexpr std::uint32_t kFilesRequested = 0x1;
    static constexpr std::uint32_t kAttached = 0x2;
    static constexpr std::uint32_t kNumbered = 0x4;
    static constexpr std::uint32_t kConsumed = 0x10;
    static constexpr std::uint32_t kExcluded = 0x20;
    static constexpr std::uint32_t kSubstituted = 0x40;
    static constexpr std::uint32_t kSubstitutedItem = 0x80;
    static constexpr std::uint32_t kForcedNear = 0x100;
    static constexpr std::uint32_t kDisabled = 0x200;
    static constexpr std::uint32_t kHeld = 0x800;
    static constexpr std::uint32_t kAlwaysNear = 0x1000;
    static constexpr std::uint32_t kRequestNear = 0x2000;
    static constexpr std::uint32_t kPinned = 0x4000;
    static constexpr std::uint32_t kFollowsParent = 0x10000;
    static constexpr std::uint32_t kReleaseWithAction = 0x20000;
    static constexpr std::uint32_t kReleaseWithTag = 0x40000;
    static constexpr std::uint32_t kMarked = 0x80000;
    static constexpr std::uint32_t kChapterMark = 0x100000;
    static constexpr std::uint32_t kDropsTagged = 0x200000;
    static constexpr std::uint32_t kDifficultySubstitution = 0x400000;
    static constexpr std::uint32_t kEvaluated = 0x1000000;
    static constexpr std::uint32_t kEntrySequence = 0x2000000;
    static constexpr std::uint32_t kNeededAtEntry = 0x4000000;
    static constexpr std::uint32_t kLoadAreaKnown = 0x8000000;
    static constexpr std::uint32_t kNearMask = kNeededAtEntry | kRequestNear | kAlwaysNear | kForcedNear;
    static constexpr std::uint32_t kFarProofMask = kNearMask | kPinned;
    // Frame flags.
    static constexpr std::uint32_t kInRange = 0x1;
    static constexpr std::uint32_t kOutOfRange = 0x2;
    static constexpr std::uint32_t kAllowed = 0x4;
    static constexpr std::uint32_t kSettled = 0x10000;
    // States.
    enum eState : std::int32_t { kIdle = 0, kLoading = 1, kReady = 2, kLive = 3 };

    D3DXVECTOR4 position;
    std::int32_t room;
    const std::uint8_t* record;      // the record in the loaded file
    ObiFile::ObiRecord fields;       // its fields; the entry's own record flags and rule
    const ObjSetRule* rule;
    ObjSetEntry* parent;
    std::int32_t objectId;
    std::int32_t variant;
    cObj* object;
    cObj* dropObject;
    ObjSetOverride* override;
    ObjSetDropSelector drop;
    std::int32_t state;
    std::int32_t timer;
    std::uint32_t flags;
    std::uint32_t frameFlags;
    std::int16_t serial;
    std::int16_t chestIndex;
    std::int32_t collected;
    std::int32_t persistence;
    std::int32_t fileRoom;
    Hw::cHeap* loadArea;
    // Grows each time the entry is made or removed: object links compare it.
    std::uint32_t stamp;
    ObjSetEntry* prev;
    ObjSetEntry* next;
};

struct ObjSetRequestPoint {
    D3DXVECTOR4 position;
    std::int32_t key1;
    std::int32_t key2;
    ObjSetRequestPoint* prev;
    ObjSetRequestPoint* next;
};
