#include "obj/ObjFactoryTable.h"

#include "effectobj/et0015.h"
#include "obj/ObjHeap.h"
#include "obj/ScrollPiece.h"
#include "obj/cGameObj.h"
#include "obj/cItemObj.h"
#include "obj/cScrollLinkObj.h"
#include "player/StandInPlayer.h"
#include "scene/StaticModelObj.h"

#include <atomic>
#include <iterator>

namespace {

constexpr std::uint32_t kKindMask = 0xFFFF0000;
constexpr std::uint32_t kScenePropKind = 0xB0000;
constexpr std::uint32_t kBackgroundKind = 0x40000;
constexpr std::uint32_t kBackgroundClassMask = 0x4F000;
constexpr std::uint32_t kItemKind = 0x90000;

// The classes of these rows come with their content; until then each is a
// generic object of the row's category.
constexpr ObjFactoryRow kPartOne[] = {
    {ScrollPiece::kStillId, ObjCreateSc0000, 9},
    {ScrollPiece::kTurningId, ObjCreateSc0001, 9},
    {cScrollLinkObj::kTurnerId, ObjCreateCt0000, 9},
    {cScrollLinkObj::kAnchorId, ObjCreateCt0001, 10},
    {cScrollLinkObj::kScriptAnchorId, ObjCreateCt0410, 10},
    {et0015::kFirstId, ObjCreateEt0015, 9},
    {et0015::kSecondId, ObjCreateEt0015, 9},
    // The player's placeholder and its costume bodies: the stand-in player.
    {0x10010, CreateStandInPlayer, 1}, {0x10000, CreateStandInPlayer, 1}, {0x10020, CreateStandInPlayer, 1},
    {0x10023, CreateStandInPlayer, 1}, {0x10025, CreateStandInPlayer, 1}, {0x10026, CreateStandInPlayer, 1},
    {0x10027, CreateStandInPlayer, 1}, {0x1002a, CreateStandInPlayer, 1}, {0x1002c, CreateStandInPlayer, 1},
    {0x1002d, CreateStandInPlayer, 1}, {0x1002e, CreateStandInPlayer, 1}, {0x1002f, CreateStandInPlayer, 1},
    {0x10030, CreateStandInPlayer, 1}, {0x1004b, CreateStandInPlayer, 1}, {0x10060, CreateStandInPlayer, 1},
    {0x10061, CreateStandInPlayer, 1}, {0x10062, CreateStandInPlayer, 1}, {0x10064, CreateStandInPlayer, 1},
    {0x10066, CreateStandInPlayer, 1}, {0x10067, CreateStandInPlayer, 1}, {0x10068, CreateStandInPlayer, 1},
    {0x10069, CreateStandInPlayer, 1}, {0x1006a, CreateStandInPlayer, 1}, {0x1006e, CreateStandInPlayer, 1},
    {0x10070, CreateStandInPlayer, 1}, {0x10072, CreateStandInPlayer, 1}, {0x10074, CreateStandInPlayer, 1},
    {0x10075, CreateStandInPlayer, 1}, {0x10083, CreateStandInPlayer, 1}, {0x10085, CreateStandInPlayer, 1},
    {0x10087, CreateStandInPlayer, 1}, {0x10089, CreateStandInPlayer, 1}, {0x1008a, CreateStandInPlayer, 1},
    {0x50058, ObjCreateGeneric, 9},
    {0x50058, ObjCreateGeneric, 10}, // never found: the first row wins
};
constexpr ObjFactoryRow kPartScenePropsTable[] = {
    {0xB0000, ObjCreateGenericSceneProp, 9},
};
constexpr ObjFactoryRow kPartBackground[] = {
    {0x40000, ObjCreateGeneric, 1},
    {0x41000, ObjCreateGeneric, 1},
    {0x42000, ObjCreateGeneric, 1},
};
constexpr ObjFactoryRow kDefaultRow = {kObjFactoryDefaultId, ObjCreateGeneric, kObjFactoryDefaultCategory};
// Items without a row of their own are item objects of category 9.
constexpr ObjFactoryRow kItemRow = {kItemKind, ObjCreateItem, kObjFactoryDefaultCategory};

std::atomic<const ObjFactoryRow*> gExtraRows{nullptr};
std::atomic<std::size_t> gExtraCount{0};

template <std::size_t N>
const ObjFactoryRow* Find(const ObjFactoryRow (&part)[N], std::uint32_t id)
{
    for (const ObjFactoryRow& row : part)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace

cObj* ObjCreateGeneric(cObjHeap& heap)
{
    return ObjCreateStaticModel(heap);
}

cObj* ObjCreateGenericSceneProp(cObjHeap& heap)
{
    return ObjNew<cGameObj>(heap.GetHeap());
}

void ObjFactorySetExtraRows(const ObjFactoryRow* rows, std::size_t count)
{
    gExtraCount.store(0);
    gExtraRows.store(rows);
    gExtraCount.store(rows != nullptr ? count : 0);
}

const ObjFactoryRow& ObjFactoryLookup(std::uint32_t id)
{
    const ObjFactoryRow* extra = gExtraRows.load();
    const std::size_t extraCount = gExtraCount.load();
    for (std::size_t i = 0; extra != nullptr && i < extraCount; ++i)
        if (extra[i].id == id)
            return extra[i];
    const std::uint32_t kind = id & kKindMask;
    if (kind == kScenePropKind) {
        const ObjFactoryRow* row = Find(kPartScenePropsTable, id);
        return row != nullptr ? *row : kPartScenePropsTable[std::size(kPartScenePropsTable) - 1];
    }
    if (kind == kBackgroundKind) {
        const ObjFactoryRow* row = Find(kPartBackground, id & kBackgroundClassMask);
        return row != nullptr ? *row : kDefaultRow;
    }
    const ObjFactoryRow* row = Find(kPartOne, id);
    if (row == nullptr && kind == kItemKind)
        return kItemRow;
    return row != nullptr ? *row : kDefaultRow;
}

std::int32_t ObjFactoryCategory(std::uint32_t id)
{
    return ObjFactoryLookup(id).category;
}

cObj* ObjFactoryCreate(cObjHeap& heap, std::uint32_t id)
{
    return ObjFactoryLookup(id).create(heap);
}
