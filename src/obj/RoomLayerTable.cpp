/*
 * Works out which layers of each room are visible. Load turns a pack's isc records into triggers,
 * and Update rebuilds the current table from them: it registers their rooms, tests the eye against
 * their volumes, applies the lists of the triggers that hold it and merges the attach and event
 * tables last. IsLayerVisible then answers from that table. Triggers keep pointers into the isc
 * bytes, so RemoveOwner has to run before that memory is released. All of this state sits in
 * gTable, which has no lock of its own.
 */
#include "obj/RoomLayerTable.h"

#include "file/cDatPack.h"
#include "hit/TriggerVolume.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "platform/math/D3DXMath.h"

#include <cstring>

namespace RoomLayerTable {
namespace {

// One key for each value kIdMask lets through, so a masked id is a valid index into slotOf.
constexpr int kRoomKeys = 0x1000;

struct cTable {
    LayerTrigger entries[kEntryCount];
    LayerSetTable tables[kGroupCount];
    // Ours: each table's slot + 1 by 12-bit room id (0: none) and its slots
    // in use, so a registration or a query is one look-up, not a scan.
    std::uint8_t slotOf[kGroupCount][kRoomKeys];
    // Slots fill from 0 without gaps, so this count is also the next free slot, and ids from there
    // on are 0.
    int used[kGroupCount];
};

cTable gTable;
EyeSource gEyeSource = nullptr;
VolumeTest gVolumeTest = nullptr;

constexpr std::uint32_t kIdMask = 0xFFF;
constexpr std::size_t kIscHeaderSize = 12;
constexpr std::size_t kRecordSize = 64;
constexpr std::size_t kVolumeListHeader = 16;
constexpr std::size_t kListHeader = 4;
constexpr std::size_t kListRecordSize = 8;
// The last word the attach and event tables merge, and its bits 992..999.
constexpr int kLastMergedWord = kMergedLayers / 32;
// Layers count from the top bit down, so the mask keeps the high end: 1000 % 32 is 8, and ~0u <<
// 24 is 0xFF000000. A multiple of 32 would make this a shift by 32, which is undefined.
constexpr std::uint32_t kLastMergedBits = ~0u << (32 - kMergedLayers % 32);
// The display's lines.
constexpr float kDrawX = 100.0f, kDrawY = 128.0f, kDrawLineStep = 16.0f;

std::uint32_t Load32(const std::uint8_t* p)
{
    // Copied bytewise because an offset taken from the file need not be aligned.
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint16_t Load16(const std::uint8_t* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool ValidTable(int table)
{
    return table >= 0 && table < kGroupCount;
}

void SetBit(std::uint32_t* set, std::uint32_t layer)
{
    // Layer 0 is the top bit of word 0, and layer 33 is 0x40000000 of word 1. The index is not
    // checked here, so callers test the layer against kLayerCount first.
    set[layer / 32] |= 0x80000000u >> (layer % 32);
}

void ClearBit(std::uint32_t* set, std::uint32_t layer)
{
    set[layer / 32] &= ~(0x80000000u >> (layer % 32));
}

bool TestBit(const std::uint32_t* set, std::uint32_t layer)
{
    return (set[layer / 32] & (0x80000000u >> (layer % 32))) != 0;
}

// A list at `offset` inside the file, or null with size 0 for offset 0.
bool ListAt(const std::uint8_t* file, std::size_t size, std::uint32_t offset, bool optional,
            const std::uint8_t** out, std::size_t* outSize)
{
    *out = nullptr;
    *outSize = 0;
    // An absent optional list counts as success; its null pointer and size 0 make ForRecords visit
    // nothing.
    if (offset == 0 && optional)
        return true;
    // Checks just the start. The bytes left up to the file's end are returned as the size, and
    // later readers bound their counts by it.
    if (offset >= size)
        return false;
    *out = file + offset;
    *outSize = size - offset;
    return true;
}

// The records of an on- or off-list that its bytes hold.
std::size_t ListCount(const std::uint8_t* list, std::size_t size)
{
    if (list == nullptr || size < kListHeader)
        return 0;
    const std::size_t count = Load16(list);
    // The stored count is cut to what fits: 20 bytes hold (20 - 4) / 8 = 2 records, so a count of
    // 5 is read as 2.
    const std::size_t fits = (size - kListHeader) / kListRecordSize;
    return count < fits ? count : fits;
}

template <typename Fn>
void ForRecords(const void* list, std::size_t size, Fn fn)
{
    const auto* bytes = static_cast<const std::uint8_t*>(list);
    const std::size_t count = ListCount(bytes, size);
    for (std::size_t i = 0; i < count; ++i) {
        // A record is a room id word, cut to 12 bits, then a 16-bit layer at byte 4; its last two
        // bytes are not read.
        const std::uint8_t* rec = bytes + kListHeader + i * kListRecordSize;
        fn(Load32(rec) & kIdMask, static_cast<std::uint32_t>(Load16(rec + 4)));
    }
}

// The first out-of-range layer number of a list, or 0.
std::uint32_t BadLayer(const std::uint8_t* list, std::size_t size)
{
    // 0 can stand for no finding because a layer that is out of range is at least kLayerCount.
    std::uint32_t bad = 0;
    ForRecords(list, size, [&bad](std::uint32_t, std::uint32_t layer) {
        if (bad == 0 && layer >= static_cast<std::uint32_t>(kLayerCount) && layer != kWholeRoom)
            bad = layer;
    });
    return bad;
}

// Tests kInUse alone, so suspended entries are visited too; ResumeOwner depends on that to find
// them again.
template <typename Fn>
void ForOwner(std::uint32_t owner, Fn fn)
{
    for (LayerTrigger& e : gTable.entries)
        if ((e.flags & kInUse) != 0 && e.owner == owner)
            fn(e);
}

bool Active(const LayerTrigger& e)
{
    return (e.flags & (kInUse | kSuspended)) == kInUse;
}

[[gnu::always_inline]] inline bool VolumeHolds(const std::uint8_t* volume, std::size_t size, const D3DXVECTOR3& eye)
{
    return gVolumeTest != nullptr ? gVolumeTest(volume, size, eye) : TriggerVolume::ContainsPoint(volume, size, eye) != 0;
}

[[gnu::always_inline]] inline bool VolumeSetHolds(const void* volumeSet, std::size_t size, const D3DXVECTOR3& eye)
{
    if (volumeSet == nullptr || size < kVolumeListHeader)
        return false;
    const auto* set = static_cast<const std::uint8_t*>(volumeSet);
    const std::uint64_t count = Load32(set);
    // Dividing the room left, instead of multiplying the count, keeps a huge count from
    // overflowing. A set of 24 bytes has space for (24 - 16) / 4 = 2 offsets. The size test above
    // keeps the subtraction from wrapping.
    if (count > (size - kVolumeListHeader) / 4)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Offsets count from the start of the set, not of the file. One outside the set skips that
        // volume and the others are still tested.
        const std::uint32_t offset = Load32(set + kVolumeListHeader + 4 * i);
        if (offset < size && VolumeHolds(set + offset, size - offset, eye))
            return true;
    }
    return false;
}

bool Eye(D3DXVECTOR3* eye)
{
    // On false the caller's eye may be unset, so callers test the result before using it.
    return gEyeSource != nullptr && gEyeSource(eye);
}

// One of the attach and event tables into the current one: bits 0..999 of
// each listed room's set ORed in (kOn) or cleared.
template <bool kOn>
void Merge(const LayerSetTable& from)
{
    LayerSetTable& current = gTable.tables[kCurrentTable];
    for (int slot = 0; slot < kIdSlots; ++slot) {
        const std::uint32_t id = from.ids[slot];
        if (id == 0)
            continue;
        // Adds the room if the triggers did not name it. With the table full, Register returns
        // kIdSlots and the bits go to the default set.
        const int at = Register(kCurrentTable, id);
        std::uint32_t* to = at < kIdSlots ? current.sets[at] : current.defaultSet;
        const std::uint32_t* bits = from.sets[slot];
        for (int w = 0; w < kLastMergedWord; ++w)
            to[w] = kOn ? to[w] | bits[w] : to[w] & ~bits[w];
        // The last word is masked so that layers from 1000 up keep what the triggers gave them.
        const std::uint32_t last = bits[kLastMergedWord] & kLastMergedBits;
        to[kLastMergedWord] = kOn ? to[kLastMergedWord] | last : to[kLastMergedWord] & ~last;
    }
}

// The display's line counter.
struct cDrawLines {
    int line = 0;
    void Print(const char* text)
    {
        DebugPrint2D(kDrawX, kDrawY + kDrawLineStep * static_cast<float>(line++), "%s", text);
    }
    void Print(std::uint32_t room, std::uint32_t layer)
    {
        DebugPrint2D(kDrawX, kDrawY + kDrawLineStep * static_cast<float>(line++), "room:%03x layer:%d", room,
                     static_cast<int>(layer));
    }
};

void DrawLists(cDrawLines& lines, const char* title, bool onLists, bool eyeKnown, const D3DXVECTOR3& eye)
{
    lines.Print(title);
    if (!eyeKnown)
        return;
    for (const LayerTrigger& e : gTable.entries) {
        // Suspended triggers are listed as well, since the flag test looks at kInUse alone, while
        // Update skips them.
        if ((e.flags & kInUse) == 0 || !VolumeSetHolds(e.volumes, e.volumesSize, eye))
            continue;
        if (onLists)
            ForRecords(e.switchList, e.switchListSize, [&lines](std::uint32_t room, std::uint32_t layer) { lines.Print(room, layer); });
        else
            ForRecords(e.thirdList, e.thirdListSize, [&lines](std::uint32_t room, std::uint32_t layer) { lines.Print(room, layer); });
    }
}

void DrawTable(cDrawLines& lines, const char* title, int table)
{
    lines.Print(title);
    const LayerSetTable& t = gTable.tables[table];
    for (int slot = 0; slot < kIdSlots; ++slot) {
        if (t.ids[slot] == 0)
            continue;
        for (std::uint32_t bit = 0; bit < static_cast<std::uint32_t>(kMergedLayers); ++bit)
            if (TestBit(t.sets[slot], bit))
                lines.Print(t.ids[slot], bit);
    }
}

} // namespace

void SetEyeSource(EyeSource source) { gEyeSource = source; }
void SetVolumeTest(VolumeTest test) { gVolumeTest = test; }

void Init()
{
    std::memset(gTable.entries, 0, sizeof gTable.entries);
    // ClearTable rather than a memset of the sets, because the look-up bytes and the slot count
    // must go with them.
    for (int t = kAttachOnTable; t < kGroupCount; ++t)
        ClearTable(t);
}

void Reset()
{
    // All zero is a valid empty state, as slotOf stores slot + 1. The eye source and the volume
    // test lie outside gTable and survive.
    std::memset(&gTable, 0, sizeof gTable);
}

void Load(const cRoomLayerLoadContext& context)
{
    if (!context.pack)
        return;
    cDatPack pack(context.pack, context.packSize);
    const int member = pack.IndexByExt("isc", 0);
    if (member < 0)
        return;
    const auto* file = static_cast<const std::uint8_t*>(pack.GetData(member));
    const std::size_t size = pack.GetSize(member);
    if (!file || size < kIscHeaderSize) {
        HwDebugPrint("[RoomLayerTable] isc member too small (%zu bytes)\n", size);
        return;
    }
    const std::uint64_t arrayOffset = Load32(file + 4);
    const std::uint64_t count = Load32(file + 8);
    // 64-bit values and the division keep damaged numbers from wrapping. With 204 bytes and the
    // array at 12, (204 - 12) / 64 allows 3 records.
    if (arrayOffset > size || count > (size - arrayOffset) / kRecordSize) {
        HwDebugPrint("[RoomLayerTable] isc record array outside the file (offset 0x%llx, %llu records)\n",
                     static_cast<unsigned long long>(arrayOffset), static_cast<unsigned long long>(count));
        return;
    }
    int next = 0;
    bool badLayerReported = false;
    for (std::uint32_t r = 0; r < count; ++r) {
        const std::uint8_t* rec = file + arrayOffset + r * kRecordSize;
        // Filled in a local first, so a damaged record leaves no half-written entry in the table.
        LayerTrigger fresh{};
        const std::uint32_t idCount = Load32(rec + 16);
        // The volume set is mandatory and must hold its whole header, which DebugDraw relies on
        // when it reads the count unchecked.
        if (!ListAt(file, size, Load32(rec + 0), false, &fresh.volumes, &fresh.volumesSize) ||
            fresh.volumesSize < kVolumeListHeader ||
            !ListAt(file, size, Load32(rec + 4), true, &fresh.switchList, &fresh.switchListSize) ||
            !ListAt(file, size, Load32(rec + 8), true, &fresh.thirdList, &fresh.thirdListSize) ||
            idCount > static_cast<std::uint32_t>(kMaxRoomIds)) {
            HwDebugPrint("[RoomLayerTable] isc record %u is damaged and was dropped\n", r);
            continue;
        }
        // One report per pack is enough; the record is still loaded, and SetListBits and
        // ClearListBits skip the bad layer.
        if (!badLayerReported) {
            std::uint32_t bad = BadLayer(fresh.switchList, fresh.switchListSize);
            if (bad == 0)
                bad = BadLayer(fresh.thirdList, fresh.thirdListSize);
            if (bad != 0) {
                HwDebugPrint("[RoomLayerTable] pack 0x%x: layer %u of record %u ignored (layers are below %d)\n",
                             context.owner, bad, r, kLayerCount);
                badLayerReported = true;
            }
        }
        // next carries over from record to record, since the entries before it are known to be in
        // use; the whole load walks the array once.
        while (next < kEntryCount && (gTable.entries[next].flags & kInUse) != 0)
            ++next;
        if (next == kEntryCount)
            return; // no free entry: the remaining records are dropped
        LayerTrigger& e = gTable.entries[next];
        fresh.reserved = e.reserved;
        fresh.owner = context.owner;
        fresh.index = r;
        // The file supplies just the upper 16 bits: 0x00030001 becomes 0x00030000, and kInUse is
        // added below.
        fresh.flags = Load32(rec + 12) & 0xFFFF0000u;
        // Ids beyond idCount stay 0, which ends the room loop in Update.
        for (std::uint32_t i = 0; i < idCount; ++i)
            fresh.roomIds[i] = Load32(rec + 20 + 4 * i);
        fresh.flags |= kInUse;
        e = fresh;
    }
}

void RemoveOwner(std::uint32_t owner)
{
    // The list pointers stay in the entry, but the loops here pass over it without kInUse, and
    // Load overwrites it on reuse.
    ForOwner(owner, [](LayerTrigger& e) { e.flags &= ~kInUse; });
}

void SuspendOwner(std::uint32_t owner)
{
    ForOwner(owner, [](LayerTrigger& e) { e.flags |= kSuspended; });
}

void ResumeOwner(std::uint32_t owner)
{
    ForOwner(owner, [](LayerTrigger& e) { e.flags &= ~kSuspended; });
}

int CameraInTrigger(const void* volumeSet, std::size_t size)
{
    D3DXVECTOR3 eye;
    // An unknown eye counts as outside.
    return Eye(&eye) && VolumeSetHolds(volumeSet, size, eye) ? 1 : 0;
}

void Update()
{
    LayerSetTable& current = gTable.tables[kCurrentTable];
    // The old ids say which look-up bytes to clear, so this must come before the ids are zeroed.
    // Unused slots hold id 0, whose byte is 0 anyway because Register refuses that key.
    for (std::uint32_t id : current.ids)
        gTable.slotOf[kCurrentTable][id] = 0;
    gTable.used[kCurrentTable] = 0;
    std::memset(current.ids, 0, sizeof current.ids);
    std::memset(current.sets, 0, sizeof current.sets);
    // One pass registers the triggers' rooms and tests their volumes; the
    // lists follow once every room is registered, the off-lists last.
    D3DXVECTOR3 eye;
    // Without an eye the rooms are still registered, but no trigger's lists apply.
    const bool eyeKnown = Eye(&eye);
    int holding[kEntryCount];
    int held = 0;
    for (int t = 0; t < kEntryCount; ++t) {
        const LayerTrigger& e = gTable.entries[t];
        if (!Active(e))
            continue;
        for (int i = 0; i < kMaxRoomIds && e.roomIds[i] != 0; ++i) {
            const std::uint32_t id = e.roomIds[i];
            const int slot = Register(kCurrentTable, id);
            // A room whose id ends in a zero hex digit starts with all layers on: 0x120 is filled,
            // 0x123 starts empty. The lists wait for the end of this loop, because a later trigger
            // naming the same room would fill its set again and undo an off-list.
            if ((id & 0xF) == 0)
                std::memset(slot < kIdSlots ? current.sets[slot] : current.defaultSet, 0xFF, sizeof(LayerSet));
        }
        if (eyeKnown && VolumeSetHolds(e.volumes, e.volumesSize, eye))
            holding[held++] = t;
    }
    for (int h = 0; h < held; ++h)
        SetListBits(gTable.entries[holding[h]].switchList, gTable.entries[holding[h]].switchListSize);
    // A layer that one held trigger turns on and another turns off ends up off, whatever their
    // order in the table.
    for (int h = 0; h < held; ++h)
        ClearListBits(gTable.entries[holding[h]].thirdList, gTable.entries[holding[h]].thirdListSize);
    // Each merge overrides the ones before: event-on can bring back a layer that attach-off
    // cleared, and a layer in both event tables ends up off.
    Merge<true>(gTable.tables[kAttachOnTable]);
    Merge<false>(gTable.tables[kAttachOffTable]);
    Merge<true>(gTable.tables[kEventOnTable]);
    Merge<false>(gTable.tables[kEventOffTable]);
}

void SetListBits(const void* list, std::size_t size)
{
    ForRecords(list, size, [](std::uint32_t room, std::uint32_t layer) {
        // A single layer does not register its room, so for an unknown room the bit lands in the
        // default set. A whole-room record does register it, through SetAllLayers.
        if (layer < static_cast<std::uint32_t>(kLayerCount))
            SetBit(FindSet(kCurrentTable, room), layer);
        else if (layer == kWholeRoom)
            SetAllLayers(room);
    });
}

void ClearListBits(const void* list, std::size_t size)
{
    ForRecords(list, size, [](std::uint32_t room, std::uint32_t layer) {
        if (layer < static_cast<std::uint32_t>(kLayerCount))
            ClearBit(FindSet(kCurrentTable, room), layer);
        else if (layer == kWholeRoom)
            ClearAllLayers(room);
    });
}

void DebugDraw()
{
    if (!HwDebugToolOn(kDebugToolLayers))
        return;
    Hw::cDebugPage page("Layers");
    for (const LayerTrigger& e : gTable.entries) {
        if ((e.flags & kInUse) == 0)
            continue;
        const std::uint64_t count = Load32(e.volumes);
        // The subtraction cannot wrap, as Load drops sets shorter than their header.
        if (count > (e.volumesSize - kVolumeListHeader) / 4)
            continue;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t offset = Load32(e.volumes + kVolumeListHeader + 4 * i);
            if (offset < e.volumesSize)
                TriggerVolume::DebugDraw(e.volumes + offset, e.volumesSize - offset, kVolumeColour);
        }
    }
    D3DXVECTOR3 eye;
    const bool eyeKnown = Eye(&eye);
    cDrawLines lines;
    DrawLists(lines, "ON", true, eyeKnown, eye);
    DrawLists(lines, "OFF", false, eyeKnown, eye);
    DrawTable(lines, "AttachOn", kAttachOnTable);
    DrawTable(lines, "AttachOff", kAttachOffTable);
    DrawTable(lines, "EventOn", kEventOnTable);
    DrawTable(lines, "EventOff", kEventOffTable);
}

int Register(int table, std::uint32_t id)
{
    // Ids are compared by their low 12 bits, so 0x1123 and 0x123 share a slot. kIdSlots as the
    // result means no slot: a bad table, key 0 or a full table.
    const std::uint32_t key = id & kIdMask;
    if (!ValidTable(table) || key == 0)
        return kIdSlots;
    std::uint8_t& slot = gTable.slotOf[table][key];
    // A room already present gets its old slot back, so registering again is harmless and leaves
    // its bits alone.
    if (slot != 0)
        return slot - 1;
    int& used = gTable.used[table];
    if (used == kIdSlots)
        return kIdSlots;
    gTable.tables[table].ids[used] = key;
    slot = static_cast<std::uint8_t>(used + 1);
    return used++;
}

int FindSlot(int table, std::uint32_t id)
{
    // An unregistered id holds 0, and the byte is widened to int before the subtraction, so the
    // result is -1 and not 255.
    return ValidTable(table) ? gTable.slotOf[table][id & kIdMask] - 1 : -1;
}

std::uint32_t* FindSet(int table, std::uint32_t id)
{
    // The result is never null: a bad table number falls back to the current table, an
    // unregistered room to the default set.
    if (!ValidTable(table))
        table = kCurrentTable;
    LayerSetTable& t = gTable.tables[table];
    const int slot = FindSlot(table, id);
    return slot >= 0 ? t.sets[slot] : t.defaultSet;
}

const LayerSetTable& GetTable(int table)
{
    return gTable.tables[ValidTable(table) ? table : kCurrentTable];
}

void ClearTable(int table)
{
    if (!ValidTable(table))
        return;
    // Walks the ids before the memset below wipes them; otherwise old look-up bytes would point at
    // emptied slots.
    for (std::uint32_t id : gTable.tables[table].ids)
        gTable.slotOf[table][id] = 0;
    gTable.used[table] = 0;
    std::memset(&gTable.tables[table], 0, sizeof(LayerSetTable));
}

void SetAllLayers(std::uint32_t id)
{
    Register(kCurrentTable, id);
    // FindSet is asked again instead of using Register's result, so that a full table leads to the
    // default set and not past the last slot.
    std::memset(FindSet(kCurrentTable, id), 0xFF, sizeof(LayerSet));
}

void ClearAllLayers(std::uint32_t id)
{
    Register(kCurrentTable, id);
    std::memset(FindSet(kCurrentTable, id), 0, sizeof(LayerSet));
}

void SetLayer(std::uint32_t id, std::uint32_t layer)
{
    // Registered before the range check, so even a refused layer leaves the room known, and
    // IsLayerVisible then goes by its bits. The next Update starts the table afresh and drops the
    // change.
    Register(kCurrentTable, id);
    layer &= 0xFFFF;
    if (layer >= static_cast<std::uint32_t>(kLayerCount))
        return;
    SetBit(FindSet(kCurrentTable, id), layer);
}

int IsLayerVisible(std::uint32_t roomId, std::uint32_t layer)
{
    if (GameFlags::Test(kAllLayersWord, kAllLayersBit))
        return 1;
    layer &= 0xFFFF;
    // A question about the whole room is answered by its layer 0.
    if (layer == kWholeRoom)
        layer = 0;
    const LayerSetTable& t = gTable.tables[kCurrentTable];
    // With no room registered nothing is hidden, so scenes without triggers or merged tables show
    // everything.
    if (gTable.used[kCurrentTable] == 0)
        return 1;
    const int slot = FindSlot(kCurrentTable, roomId);
    // An unregistered room follows the same id rule as in Update: 0x120 is visible, 0x123 is not.
    if (slot < 0)
        return (roomId & 0xF) == 0 ? 1 : 0;
    if (layer >= static_cast<std::uint32_t>(kLayerCount))
        return 0;
    return TestBit(t.sets[slot], layer) ? 1 : 0;
}

const LayerTrigger& GetEntry(int index)
{
    // A zeroed entry stands in for a bad index, so the returned reference is valid and reads as
    // not in use.
    static const LayerTrigger kNone{};
    return index >= 0 && index < kEntryCount ? gTable.entries[index] : kNone;
}

} // namespace RoomLayerTable
