/*
 * Gives bit, record and whole-set access to the room layer table's sets. Reads go through Find and
 * leave the slots alone, while changes go through Change, which claims a slot for the room and,
 * when setting, clears the same bits in the partner table. CopySet is the exception: it writes to
 * the set it finds without claiming.
 */
#include "scene/RoomFlagTables.h"

#include "obj/RoomLayerTable.h"
#include "state/ProgressBits.h"

#include <cstring>

namespace RoomFlagTables {

namespace {

constexpr int kWords = kBits / 32;
constexpr int kRecordBits = 10;

static_assert(kSlots == RoomLayerTable::kIdSlots && kBits == RoomLayerTable::kLayerCount,
              "the room flag tables are the room layer table's sets");

// The unsigned cast turns a negative value into a huge one, so a single comparison rejects both
// ends.
bool Valid(eTable t)
{
    return static_cast<unsigned>(t) < static_cast<unsigned>(kTableCount);
}

// The other table of a pair, or -1 for table 0.
int Partner(eTable t)
{
    switch (t) {
    case kTable1: return kTable2;
    case kTable2: return kTable1;
    case kTable3: return kTable4;
    case kTable4: return kTable3;
    default: return -1;
    }
}

// The room's set after claiming its slot (the default set when all are taken).
std::uint32_t* ClaimedSet(eTable t, int room)
{
    Claim(t, room);
    return RoomLayerTable::FindSet(t, static_cast<std::uint32_t>(room));
}

// The room's set to read, or null when it has no slot.
const std::uint32_t* FoundSet(eTable t, int room)
{
    const int slot = Find(t, room);
    return slot < kSlots ? RoomLayerTable::GetTable(t).sets[slot] : nullptr;
}

// The index is 64 bits wide so that a large record number times ten cannot overflow before the bit
// is checked against the set.
void SetBits(std::uint32_t* set, std::int64_t first, int count, bool on)
{
    for (int i = 0; i < count; ++i)
        ProgressBits::SetBitInSet(set, kWords, first + i, on);
}

// Changes `count` bits from `first` in the table (claiming the room's slot)
// and, when `mirror`, the opposite change in the partner table.
void Change(eTable t, int room, std::int64_t first, int count, bool on, bool mirror)
{
    if (!Valid(t))
        return;
    SetBits(ClaimedSet(t, room), first, count, on);
    const int partner = Partner(t);
    if (mirror && partner >= 0)
        SetBits(ClaimedSet(static_cast<eTable>(partner), room), first, count, !on);
}

} // namespace

// Returns kSlots for a bad table as well, so callers have one "no slot" value to test.
int Claim(eTable t, int room)
{
    return Valid(t) ? RoomLayerTable::Register(t, static_cast<std::uint32_t>(room)) : kSlots;
}

int Find(eTable t, int room)
{
    const int slot = Valid(t) ? RoomLayerTable::FindSlot(t, static_cast<std::uint32_t>(room)) : -1;
    return slot >= 0 ? slot : kSlots;
}

int RoomKey(eTable t, int slot)
{
    return Valid(t) && static_cast<unsigned>(slot) < static_cast<unsigned>(kSlots)
               ? static_cast<int>(RoomLayerTable::GetTable(t).ids[slot])
               : 0;
}

// Asking about an unknown room answers 0 and uses up none of the sixteen slots.
int TestBit(eTable t, int room, int n)
{
    const std::uint32_t* set = Valid(t) ? FoundSet(t, room) : nullptr;
    return set != nullptr && ProgressBits::Test(set, kWords, n) ? 1 : 0;
}

std::uint32_t GetRecord(eTable t, int room, int r)
{
    const std::uint32_t* set = Valid(t) ? FoundSet(t, room) : nullptr;
    if (set == nullptr)
        return 0;
    std::uint32_t v = 0;
    // The first bit read ends up highest: record 2 covers bits 20 to 29, so bit 20 alone gives 512
    // and bit 29 alone gives 1.
    for (int i = 0; i < kRecordBits; ++i)
        v = (v << 1) | (ProgressBits::Test(set, kWords, std::int64_t(r) * kRecordBits + i) ? 1u : 0u);
    return v;
}

void SetBit(eTable t, int room, int n) { Change(t, room, n, 1, true, true); }
void SetRecord(eTable t, int room, int r) { Change(t, room, std::int64_t(r) * kRecordBits, kRecordBits, true, true); }

// Block b covers bits 100b to 100b + 99: b = 3 sets records 30 to 39, bits 300 to 399. For b = 10
// the part above bit 1,023 is dropped.
void SetTenRecords(eTable t, int room, std::uint16_t b)
{
    for (int i = 0; i < 10; ++i)
        SetRecord(t, room, 10 * b + i);
}

void SetAll(eTable t, int room) { Change(t, room, 0, kBits, true, true); }
// Clearing is not mirrored, so a bit can be clear in both tables of a pair, meaning neither on nor
// off. It still claims a slot for a room that had none.
void ClearBit(eTable t, int room, std::uint16_t n) { Change(t, room, n, 1, false, false); }
void ClearRecord(eTable t, int room, int r) { Change(t, room, std::int64_t(r) * kRecordBits, kRecordBits, false, false); }

void ClearTenRecords(eTable t, int room, std::uint16_t b)
{
    for (int i = 0; i < 10; ++i)
        ClearRecord(t, room, 10 * b + i);
}

void ClearAll(eTable t, int room) { Change(t, room, 0, kBits, false, false); }

void CopySet(int room, const void* bits)
{
    // Replaces the whole set, so earlier bits do not survive; the source must hold at least
    // kSetBytes bytes.
    if (bits != nullptr)
        std::memcpy(RoomLayerTable::FindSet(kTable0, static_cast<std::uint32_t>(room)), bits, kSetBytes);
}

void ClearPair(eTable t)
{
    // Table 0 and bad values have no partner and are left untouched.
    const int partner = Partner(t);
    if (partner < 0)
        return;
    RoomLayerTable::ClearTable(t);
    RoomLayerTable::ClearTable(partner);
}

void ClearSceneTables()
{
    RoomLayerTable::Init();
}

void ClearAllTables()
{
    for (int t = 0; t < kTableCount; ++t)
        RoomLayerTable::ClearTable(t);
}

} // namespace RoomFlagTables
