#include "file/ObjPackTables.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

namespace {

constexpr int kEnd = -1;

constexpr const char* kAreaNames[kLoadAreaCount] = {
    "CORE HEAP",          "PLAYER HEAP",        "OBJ HEAP",           "SCROLL HEAP",
    "COMMON_ROOM_HEAP_0", "COMMON_ROOM_HEAP_1", "DIVIDE_ROOM_HEAP_0", "DIVIDE_ROOM_HEAP_1",
    "DIVIDE_ROOM_HEAP_2", "ID_FILE_HEAP",       "Hidde",              "Tmp",
};

// The game's own dependency and placement data arrive with its objects; the
// built-in tables hold what the start-up itself needs: the two costume
// groups' bodies bring the hand and foot pieces of weapon code 0, which the
// equipment reload's weapon table leaves to them.
const cObjDependency kDependencies[] = {
    {0x10000, -1, {0x30000}},
    {0x10020, -1, {0x30020}},
    // Ours: the em0000 family's packs bring the pack of its effect-bank
    // holder em000e, which holds the family's motions and effects, and the
    // packs of their finishers' props and of the shield wp010a (spawn word
    // C bit 0x8000 arms any of them with it) when the folder has them.
    {0x20000, -1, {0x2000e}, {0x60024, 0x60025, 0x60027, 0x60028, 0x3010a}},
    {0x20001, -1, {0x2000e}, {0x60024, 0x60025, 0x60027, 0x60028, 0x3010a}},
    {0x20002, -1, {0x2000e}, {0x60024, 0x60025, 0x60027, 0x60028, 0x3010a}},
    {0x20003, -1, {0x2000e}, {0x60024, 0x60025, 0x60027, 0x60028, 0x3010a}},
    {0x20004, -1, {0x2000e}, {0x60024, 0x60025, 0x60027, 0x60028, 0x3010a}},
    {0x20005, -1, {0x2000e}, {0x60024, 0x60025, 0x60027, 0x60028, 0x3010a}},
    {0x20006, -1, {0x2000e}, {0x60024, 0x60025, 0x60027, 0x60028, 0x3010a}},
    {0x20007, -1, {0x2000e}, {0x60024, 0x60025, 0x60027, 0x60028, 0x3010a}},
    // Ours: the ambient bird et0100 brings the pack of its child et0105,
    // which holds the bird's motions, when the folder has it.
    {0x60100, -1, {}, {0x60105}},
    // Ours: the hand weapons of codes 2, 3, 9 and 16 bring their second
    // object's pack and their weapon-set packs.
    {0x30009, -1, {0x3000a, 0x300a9, 0x300aa}},
    {0x30022, -1, {0x30023, 0x300a9, 0x300aa}},
    {0x30033, -1, {0x300a9}},
    {0x3003c, -1, {0x300a9}},
    {0x3000b, -1, {0x300ab}},
    {0x30024, -1, {0x300ab}},
    {0x30003, -1, {0x300a3}},
    {0x30026, -1, {0x300a3}},
    // Ours: the hand and foot objects of weapon code 7 bring the set's
    // weapon motions and the player's motions of their side.
    {0x30004, -1, {0x300a4, 0x300ae}},
    {0x30027, -1, {0x300a4, 0x300ae}},
    {0x30045, -1, {0x300a4, 0x300af}},
    {0x30047, -1, {0x300a4, 0x300af}},
    // Ours: those of code 15 bring the same packs.
    {0x30037, -1, {0x300a4, 0x300ae}},
    {0x3003a, -1, {0x300a4, 0x300ae}},
    {0x30046, -1, {0x300a4, 0x300af}},
    {0x30048, -1, {0x300a4, 0x300af}},
    // The hand and foot weapons of codes 6 and 14 bring their weapon-set
    // packs (the family's shared one and the hand or foot one).
    {0x30002, -1, {0x300a2, 0x300ac}},
    {0x30025, -1, {0x300a2, 0x300ac}},
    {0x30036, -1, {0x300a2, 0x300ac}},
    {0x30039, -1, {0x300a2, 0x300ac}},
    {0x30041, -1, {0x300a2, 0x300ad}},
    {0x30042, -1, {0x300a2, 0x300ad}},
    {0x30043, -1, {0x300a2, 0x300ad}},
    {0x30044, -1, {0x300a2, 0x300ad}},
    // Ours: the foot weapon of code 8 (and its costume twin) brings its
    // set pack: the player's motions of the set, the bank 0x30005 and the
    // worn prop wp000d.
    {0x30005, -1, {0x300a5}},
    {0x30028, -1, {0x300a5}},
    // Ours: the partners of the linked actions bring the packs that hold
    // the player's motions of those actions (em0100's lie in its own).
    {0x20010, -1, {0x20013}},
    {0x20011, -1, {0x20013}},
    {0x20012, -1, {0x20013}},
    // Ours: the ambient creatures bring their holder's pack (its effects and
    // the motions of families A and B, which the others borrow); pl0047
    // brings its cape and its two props.
    {0x10101, -1, {0x10100}}, {0x10102, -1, {0x10100}}, {0x10103, -1, {0x10100}}, {0x10104, -1, {0x10100}},
    {0x10105, -1, {0x10100}}, {0x10106, -1, {0x10100}}, {0x10107, -1, {0x10100}}, {0x10108, -1, {0x10100}},
    {0x10109, -1, {0x10100}}, {0x1010a, -1, {0x10100}}, {0x1010b, -1, {0x10100}}, {0x1010d, -1, {0x10100}},
    {0x1010e, -1, {0x10100}}, {0x10200, -1, {0x10100}},
    {0x10047, -1, {0x10048, 0xb0022, 0xb0050}},
    // Ours: gm00c0 brings its companion's pack (its bank and motions).
    {0x500c0, -1, {0x57001}},
    // Ours: the pillar gm0050 brings its fallen piece's pack.
    {0x50050, -1, {0x50051}},
    // Ours: the cars bring their companion gm7000's pack (their motions and
    // the explosion) when the folder has it.
    {0x50021, -1, {}, {0x57000}},
    {0x50022, -1, {}, {0x57000}},
    {0xc0022, -1, {}, {0x57000}},
    {0x20020, -1, {0x2002f}},
    {0x20021, -1, {0x2002f}},
    // Ours: the em0040 family also brings its hand weapons' packs and their
    // idle motions' (wp0162) when their files exist.
    {0x20040, -1, {0x2004f}, {0x30126, 0x30127, 0x30162}},
    {0x20041, -1, {0x2004f}, {0x30160, 0x30161, 0x30162}},
    {0x20042, -1, {0x2004f}, {0x30163, 0x30164, 0x30162}},
    {0x20043, -1, {0x2004f}, {0x30165, 0x30166, 0x30162}},
    {0x20050, -1, {0x2005f}},
    {0x20051, -1, {0x2005f}},
    // Ours: em0090 brings the packs of its five companions.
    {0x20090, -1, {0x20091, 0x20092, 0x20093, 0x20094, 0x20095}},
    // Ours: em0080 brings the pack of its holder em008f (its motions).
    {0x20080, -1, {0x2008f}},
    // Ours: em00a0 brings the packs of its arms, missiles and arm shots.
    {0x200a0, -1, {0x200a1, 0x200a2, 0x200a3}},
    // Ours: em00b0 brings the packs of its parts (em00b3's motions lie in
    // em00b2's).
    {0x200b0, -1, {0x200b1, 0x200b2, 0x200b3, 0x200b4}},
    // Ours: em0100 brings its heads' and small parts' packs when their
    // files exist (both heads' motions lie in em0102's); em0101 its em0107.
    {0x20100, -1, {}, {0x20102, 0x20103, 0x20101, 0x20104, 0x20107, 0x20105, 0x20106}},
    // Ours: em0200 brings the packs of its arms, core and weak points, and
    // of em0205, em0208 and its struggles' props (et0061 or the costume's
    // et0071) when their files exist.
    {0x20200, -1, {0x20201, 0x20202, 0x20204, 0x2020c}, {0x20205, 0x20208, 0x60061, 0x60071}},
    // Ours: em0300 brings its parts' and its rings' packs when their files
    // exist.
    {0x20300, -1, {}, {0x20301, 0x20302, 0x20303, 0x20305, 0x20306, 0x20307, 0x20308, 0x50370}},
    // Ours: each ring brings its lurker em0304's pack when the file exists.
    {0x50370, -1, {}, {0x20304}},
    {0x50371, -1, {}, {0x20304}},
    // Ours: em00d0 brings its parts' and its climber's packs when their
    // files exist (a missing part pack leaves its slot empty).
    {0x200d0, -1, {}, {0x200d1, 0x200d2, 0x200d3, 0x200d5, 0x20308}},
    // Ours: em00e0 brings its face piece's pack when the file exists.
    {0x200e0, -1, {}, {0x20403}},
    // Ours: em0400 brings its pieces' packs when their files exist.
    {0x20400, -1, {}, {0x20401, 0x20402, 0x20403, 0x20404, 0x2040e}},
    // Ours: em0600 brings its limbs', their faces', its pods' and the
    // limbs' seekers' packs when their files exist; em0611 draws em060c's.
    {0x20600, -1, {}, {0x20601, 0x2060c, 0x2060a, 0x20609}},
    {0x20611, -1, {}, {0x2060c}},
    // Ours: em0500 brings its strands', its prop's, its fight props' (gm050b,
    // gm050e) and its grab scene's missile's (es010c) packs when their files
    // exist.
    {0x20500, -1, {}, {0x20501, 0x20502, 0x20503, 0x20504, 0x20505, 0x20506, 0x20507, 0x20508, 0x5050b, 0x5050e,
                       0xb010c}},
    // Ours: em00c0 brings the packs of its limbs, turret and skin, and its
    // finger missiles' when the file exists.
    {0x200c0, -1, {0x200c1, 0x200c2, 0x200c4, 0x200c5}, {0x200a2}},
    // Ours: the em0070 family brings its motion-pack holders and the head
    // piece of its usual spawn kind when their files exist.
    {0x20070, -1, {}, {0x2007f, 0x2007e, 0x2007d, 0x2007c, 0x30141, 0x30143}},
    {0x20071, -1, {}, {0x2007f, 0x2007e, 0x2007d, 0x2007c, 0x30141, 0x30143}},
    {0x20072, -1, {}, {0x2007f, 0x2007e, 0x2007d, 0x2007c, 0x30141, 0x30143}},
    {0x20073, -1, {}, {0x2007f, 0x2007e, 0x2007d, 0x2007c, 0x30141, 0x30143}},
    {0x20074, -1, {}, {0x2007f, 0x2007e, 0x2007d, 0x2007c, 0x30141, 0x30143}},
    {0x20076, -1, {}, {0x2007f, 0x2007e, 0x2007d, 0x2007c, 0x30141, 0x30143}},
    // Ours: the giant em0078 brings its carried pieces' and its carrier's
    // packs when their files exist.
    {0x20078, -1, {}, {0x30201, 0x30152, 0x5004f}},
    // Ours: the ridden vehicle es009d brings the pack of the rider's
    // motions and its own ride motions.
    {0xb009d, -1, {0xb016e}},
    // Ours: the player's motions of the holds of em0300, em0500 and em0600
    // lie in their own packs; those of the player-double's struggles in
    // em100e, which the em1000 family brings with em100f (its motions).
    {0x21000, -1, {0x2100e, 0x2100f}},
    {0x21001, -1, {0x2100e, 0x2100f}},
    {0x21002, -1, {0x2100e, 0x2100f}},
    {0x21003, -1, {0x2100e, 0x2100f}},
    // Ours: a wp0101 a room places lying (spawn variant 0x80000000) brings
    // its holder wp012e, whose pack holds the group's motions, the bank
    // 0x30101 and the player's moves with it; the holders' own weapons
    // (other variants) are left to the sets that arm them.
    {0x30101, static_cast<int>(0x80000000u), {0x3012e}},
    {kEnd, -1, {}},
};
// The ids whose objects need no pack of their own, as inclusive ranges.
// Ours: it0002 (0x90002), the rocks' coin, has no item row and draws from
// its own pack "it0002.dat", so it is left out of the items' run.
struct cIdRange {
    int first;
    int last;
};
constexpr cIdRange kNoPackRanges[] = {
    {0x70000, 0x70000},
    {0x60000, 0x60006}, {0x60008, 0x6000a}, {0x6000d, 0x6001f}, {0x60040, 0x60040}, {0x60041, 0x60041}, {0x60044, 0x60044}, {0x60051, 0x60054}, {0x6006b, 0x6006b}, {0x6006c, 0x6006c}, {0x60090, 0x60092}, {0x600f4, 0x600f4}, {0x600fd, 0x600fd}, {0x60200, 0x60200}, {0x60201, 0x60201}, {0x60204, 0x60206}, {0x60500, 0x60500}, {0x60508, 0x60508}, {0x60605, 0x60605}, {0x61000, 0x61003}, {0x61100, 0x61109},
    {0xb0010, 0xb0010}, {0xb0030, 0xb0045}, {0xb1001, 0xb1001}, {0xb1010, 0xb1013},
    {0x20611, 0x20611},
    {0x3000c, 0x30011},
    {0x50516, 0x50516}, {0x50587, 0x50587}, {0x5013f, 0x5013f},
    {0x100001, 0x100001}, {0x100410, 0x100410},
    {0x5003c, 0x5003c}, {0x5003e, 0x5003e}, {0x5003f, 0x5003f},
    {0x90000, 0x90001}, {0x90003, 0x90007}, {0x90010, 0x90015}, {0x90250, 0x90250},
    {0xb0800, 0xb0800}, {0xb0112, 0xb0112}, {0xb0700, 0xb0703}, {0xb0705, 0xb070f}, {0xb0714, 0xb0714}, {0xb0715, 0xb0715}, {0xb0717, 0xb0717}, {0xb0718, 0xb0718},
    {0xa0000, 0xa0003}, {0xa0005, 0xa0017}, {0xa0100, 0xa0104}, {0xa0106, 0xa0114}, {0xa0200, 0xa0204}, {0xa0300, 0xa0311}, {0xa0400, 0xa040f}, {0xa0500, 0xa0527}, {0xa0600, 0xa060f}, {0xa0700, 0xa0712}, {0xa00ff, 0xa00ff}, {0xa0f00, 0xa0f2f},
};

constexpr std::size_t CountRanges()
{
    std::size_t n = 0;
    for (const cIdRange& r : kNoPackRanges)
        n += static_cast<std::size_t>(r.last - r.first + 1);
    return n;
}
constexpr std::size_t kNoPackIdCount = 350;
static_assert(CountRanges() == kNoPackIdCount);

constexpr std::array<int, kNoPackIdCount + 1> ExpandRanges()
{
    std::array<int, kNoPackIdCount + 1> ids{};
    std::size_t n = 0;
    for (const cIdRange& r : kNoPackRanges)
        for (int id = r.first; id <= r.last; ++id)
            ids[n++] = id;
    ids[n] = kEnd;
    return ids;
}
constexpr std::array<int, kNoPackIdCount + 1> kNoPackIds = ExpandRanges();
// The same ids in order, for the look-up every readiness test makes.
constexpr std::array<int, kNoPackIdCount> SortedNoPackIds()
{
    std::array<int, kNoPackIdCount> ids{};
    std::copy(kNoPackIds.begin(), kNoPackIds.begin() + kNoPackIdCount, ids.begin());
    std::sort(ids.begin(), ids.end());
    return ids;
}
constexpr std::array<int, kNoPackIdCount> kSortedNoPackIds = SortedNoPackIds();
const cObjLoadRecord kCommonRecords[] = {
    {0x60020, kAreaCore, -1, 0},
    {0x60022, kAreaCore, -1, 0},
    {kEnd, kAreaNone, -1, 0},
};
const cObjLoadRecord kSpecialRecords[] = {{kEnd, kAreaNone, -1, 0}};
// One table per area room, in lookup order (the first match wins); their
// records arrive with the game data.
const cObjLoadRecord kNoRecords[] = {{kEnd, kAreaNone, -1, 0}};
const cObjStageTable kStageTables[] = {
    {0x021, kNoRecords}, {0x0f1, kNoRecords}, {0x1a0, kNoRecords}, {0x1b0, kNoRecords}, {0x1c0, kNoRecords},
    {0x1d0, kNoRecords}, {0x110, kNoRecords}, {0x120, kNoRecords}, {0x130, kNoRecords}, {0x140, kNoRecords},
    {0x150, kNoRecords}, {0x200, kNoRecords}, {0x210, kNoRecords}, {0x300, kNoRecords}, {0x310, kNoRecords},
    {0x320, kNoRecords}, {0x400, kNoRecords}, {0x420, kNoRecords}, {0x500, kNoRecords}, {0x510, kNoRecords},
    {0x520, kNoRecords}, {0x530, kNoRecords}, {0x5a0, kNoRecords}, {0x5d0, kNoRecords}, {0xa10, kNoRecords},
    {0xb00, kNoRecords}, {0xf00, kNoRecords}, {0x001, kNoRecords}, {0x003, kNoRecords}, {0xa80, kNoRecords},
    {kEnd, nullptr},
};
const cObjIdPair kSubstitutions[] = {
    {0x60060, 0x60070},
    {0x10012, 0x1004c},
    {0x20604, 0x2060f},
    {kEnd, kEnd},
};
const cObjIdPair kDevelopmentSubstitutions[] = {{0x60070, 0x60060}, {kEnd, kEnd}};
const int kResidentIds[] = {0x60020, 0x60022, 0x10010, 0x6000c, 0x60fff, kEnd};

constexpr cObjPackTables kBuiltIn = {kDependencies,  kNoPackIds.data(), kCommonRecords,
                                     kSpecialRecords, kStageTables, kSubstitutions,
                                     kDevelopmentSubstitutions,     kResidentIds,   0};

const cObjPackTables* gTables = &kBuiltIn;
std::atomic<std::uint32_t> gSetCount{0};

} // namespace

const char* LoadAreaName(int area)
{
    return area >= 0 && area < kLoadAreaCount ? kAreaNames[area] : "";
}

namespace ObjPackTables {

const cObjPackTables& Get()
{
    return *gTables;
}

bool IsNoPackId(int id)
{
    const int* ids = gTables->noPackIds;
    if (ids == kBuiltIn.noPackIds)
        return std::binary_search(kSortedNoPackIds.begin(), kSortedNoPackIds.end(), id);
    if (gTables->sortedNoPackCount > 0)
        return std::binary_search(ids, ids + gTables->sortedNoPackCount, id);
    for (const int* p = ids; p != nullptr && *p != kEnd; ++p)
        if (*p == id)
            return true;
    return false;
}

void Set(const cObjPackTables* tables)
{
    gTables = tables != nullptr ? tables : &kBuiltIn;
    gSetCount.fetch_add(1, std::memory_order_acq_rel);
}

std::uint32_t SetCount()
{
    return gSetCount.load(std::memory_order_acquire);
}

} // namespace ObjPackTables
