/*
 * Resolves an object id to the row that creates it. The table is built once from the class
 * catalogues, at first use, and does not change afterwards, so references to its rows stay valid.
 * A lookup tries the extra rows first, then scans the background part by masked id or probes the
 * hash index for other kinds, and ends at a fallback row, so it always has an answer. Creation and
 * category queries both go through that lookup.
 */
#include "obj/ObjFactoryTable.h"

#include "obj/ObjHeap.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjCatalogue.h"
#include "obj/StaticModelObj.h"

#include <atomic>
#include <functional>
#include <vector>

namespace {

constexpr std::uint32_t kKindMask = 0xFFFF0000;
constexpr std::uint32_t kScenePropKind = 0xB0000;
constexpr std::uint32_t kBackgroundKind = 0x40000;
// Drops the low three hex digits: 0x43217 is looked up as 0x43000.
constexpr std::uint32_t kBackgroundClassMask = 0x4F000;
// Marks an empty slot. Emptiness is judged by the row, since a slot's id of 0 could be a real id.
constexpr std::uint32_t kNoRow = 0xFFFFFFFF;
// Index slots: a power of two above twice the rows it holds.
constexpr std::uint32_t kIndexBits = 12;
constexpr std::uint32_t kIndexSlots = 1u << kIndexBits;

// The table: its rows in order (parts 1 to 4), the class of each row, and
// the index of parts 1 and 2 by id, open addressing with linear probing,
// first rows only.
struct ObjFactoryTable {
    std::vector<ObjFactoryRow> rows;
    // Runs parallel to rows: both must grow together, as ObjFactoryClassOf uses one position for
    // both.
    std::vector<const ObjClass*> classes;
    // Each entry is one past the last row of its part, so part 2 spans end[0] to end[1].
    std::size_t end[4] = {};
    struct cSlot {
        std::uint32_t id = 0;
        std::uint32_t row = kNoRow;
    };
    cSlot index[kIndexSlots];

    // The product wraps at 32 bits and its top 12 bits pick the slot: id 1 gives 0x9E3.
    static std::uint32_t Hash(std::uint32_t id) { return (id * 0x9E3779B1u) >> (32 - kIndexBits); }

    void Add(std::span<const ObjCatalogueRun> runs)
    {
        // The second loop test ends a run whose last id is 0xFFFFFFFF, where the increment wraps
        // to 0.
        for (const ObjCatalogueRun& run : runs)
            for (std::uint32_t id = run.first; id <= run.last && id >= run.first; ++id) {
                rows.push_back({id, run.cls->create, run.category});
                classes.push_back(run.cls);
            }
    }
    void Index(std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i) {
            const std::uint32_t id = rows[i].id;
            std::uint32_t s = Hash(id);
            // Stops at a free slot or at the same id. A duplicate finds its slot taken and is
            // skipped, which keeps the first row.
            while (index[s].row != kNoRow && index[s].id != id)
                s = (s + 1) & (kIndexSlots - 1);
            if (index[s].row == kNoRow)
                index[s] = {id, static_cast<std::uint32_t>(i)};
        }
    }
    const ObjFactoryRow* Find(std::uint32_t id) const
    {
        // Ends only at a match or an empty slot, so the index must never fill up.
        for (std::uint32_t s = Hash(id);; s = (s + 1) & (kIndexSlots - 1)) {
            if (index[s].row == kNoRow)
                return nullptr;
            if (index[s].id == id)
                return &rows[index[s].row];
        }
    }

    ObjFactoryTable()
    {
        for (std::span<const ObjCatalogueRun> group : ObjCatalogue::PartOne())
            Add(group);
        end[0] = rows.size();
        Add(ObjCatalogue::SceneProps());
        end[1] = rows.size();
        Add(ObjCatalogue::Background());
        end[2] = rows.size();
        rows.push_back({kObjFactoryDefaultId, ObjCatalogue::DefaultClass().create, kObjFactoryDefaultCategory});
        classes.push_back(&ObjCatalogue::DefaultClass());
        end[3] = rows.size();
        // Parts 3 and 4 stay out: background ids are matched by mask, and the default row is
        // reached by a miss.
        Index(0, end[1]);
    }

    std::span<const ObjFactoryRow> Part(int part) const
    {
        // Valid for parts 1 to 4 only; ObjFactoryPart checks the range for outside callers.
        const std::size_t from = part > 1 ? end[part - 2] : 0;
        return {rows.data() + from, end[part - 1] - from};
    }
    const ObjFactoryRow& Default() const { return rows[end[3] - 1]; }
    const ObjFactoryRow& ScenePropFallback() const { return rows[end[1] - 1]; }
};

const ObjFactoryTable& Table()
{
    // The language runs this initialisation once, even when several threads arrive first together.
    static const ObjFactoryTable table;
    return table;
}

std::atomic<const ObjFactoryRow*> gExtraRows{nullptr};
std::atomic<std::size_t> gExtraCount{0};

const ObjFactoryRow* FindExtra(std::uint32_t id)
{
    const ObjFactoryRow* extra = gExtraRows.load();
    const std::size_t extraCount = gExtraCount.load();
    for (std::size_t i = 0; extra != nullptr && i < extraCount; ++i)
        if (extra[i].id == id)
            return &extra[i];
    return nullptr;
}

const ObjFactoryRow* FindLinear(std::span<const ObjFactoryRow> part, std::uint32_t id)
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

void ObjFactorySetExtraRows(const ObjFactoryRow* rows, std::size_t count)
{
    gExtraCount.store(0);
    gExtraRows.store(rows);
    gExtraCount.store(rows != nullptr ? count : 0);
}

const ObjFactoryRow& ObjFactoryLookup(std::uint32_t id)
{
    // Extra rows match the full id, background ids included, and so override the table.
    if (const ObjFactoryRow* extra = FindExtra(id))
        return *extra;
    const ObjFactoryTable& t = Table();
    const std::uint32_t kind = id & kKindMask;
    if (kind == kBackgroundKind) {
        const ObjFactoryRow* row = FindLinear(t.Part(3), id & kBackgroundClassMask);
        return row != nullptr ? *row : t.Default();
    }
    const ObjFactoryRow* row = t.Find(id);
    if (row != nullptr)
        return *row;
    // An unlisted 0xB1234 has kind 0xB0000 and gets the last scene prop row; other kinds get the
    // default.
    return kind == kScenePropKind ? t.ScenePropFallback() : t.Default();
}

const ObjFactoryRow& ObjFactoryLookupLinear(std::uint32_t id)
{
    if (const ObjFactoryRow* extra = FindExtra(id))
        return *extra;
    const ObjFactoryTable& t = Table();
    const std::uint32_t kind = id & kKindMask;
    // Scans only the part of the id's kind, with the same fallbacks as ObjFactoryLookup.
    if (kind == kScenePropKind) {
        const ObjFactoryRow* row = FindLinear(t.Part(2), id);
        return row != nullptr ? *row : t.ScenePropFallback();
    }
    if (kind == kBackgroundKind) {
        const ObjFactoryRow* row = FindLinear(t.Part(3), id & kBackgroundClassMask);
        return row != nullptr ? *row : t.Default();
    }
    const ObjFactoryRow* row = FindLinear(t.Part(1), id);
    return row != nullptr ? *row : t.Default();
}

std::int32_t ObjFactoryCategory(std::uint32_t id)
{
    return ObjFactoryLookup(id).category;
}

cObj* ObjFactoryCreate(cObjHeap& heap, std::uint32_t id)
{
    return ObjFactoryLookup(id).create(heap);
}

std::span<const ObjFactoryRow> ObjFactoryPart(int part)
{
    if (part < 1 || part > 4)
        return {};
    return Table().Part(part);
}

const ObjClass* ObjFactoryClassOf(const ObjFactoryRow& row)
{
    const ObjFactoryTable& t = Table();
    // std::less orders unrelated pointers, which the built-in comparison does not promise; an
    // extra row falls outside and gives null.
    const std::less<const ObjFactoryRow*> before;
    if (t.rows.empty() || before(&row, t.rows.data()) || !before(&row, t.rows.data() + t.rows.size()))
        return nullptr;
    return t.classes[static_cast<std::size_t>(&row - t.rows.data())];
}
