#include "obj/ObjFactoryTable.h"

#include "obj/ObjHeap.h"
#include "obj/cGameObj.h"
#include "obj/cItemObj.h"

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
    return ObjNew<cGameObj>(heap.GetHeap());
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
