#include "scene/RoomFlagTables.h"

#include "scene/ProgressBits.h"

#include <cstring>

namespace RoomFlagTables {

namespace {

constexpr int kWords = kBits / 32;
constexpr int kRecordBits = 10;

struct cTable {
    std::int32_t keys[kSlots];
    std::uint32_t sets[kSlots][kWords];
};

cTable gTables[kTableCount];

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

std::int32_t Key(int room)
{
    return room & 0xFFF;
}

std::uint32_t* ClaimedSet(eTable t, int room)
{
    Claim(t, room);
    return gTables[t].sets[Find(t, room)];
}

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

int Claim(eTable t, int room)
{
    if (!Valid(t))
        return kSlots;
    const std::int32_t key = Key(room);
    for (int i = 0; i < kSlots; ++i) {
        if (gTables[t].keys[i] == key)
            return i;
        if (gTables[t].keys[i] == 0) {
            gTables[t].keys[i] = key;
            return i;
        }
    }
    return kSlots;
}

int Find(eTable t, int room)
{
    if (!Valid(t))
        return kSlots - 1;
    const std::int32_t key = Key(room);
    for (int i = 0; i < kSlots; ++i)
        if (gTables[t].keys[i] == key)
            return i;
    return kSlots - 1;
}

int RoomKey(eTable t, int slot)
{
    return Valid(t) && static_cast<unsigned>(slot) < static_cast<unsigned>(kSlots) ? gTables[t].keys[slot] : 0;
}

int TestBit(eTable t, int room, int n)
{
    return Valid(t) && ProgressBits::Test(gTables[t].sets[Find(t, room)], kWords, n) ? 1 : 0;
}

std::uint32_t GetRecord(eTable t, int room, int r)
{
    if (!Valid(t))
        return 0;
    const std::uint32_t* set = gTables[t].sets[Find(t, room)];
    std::uint32_t v = 0;
    for (int i = 0; i < kRecordBits; ++i)
        v = (v << 1) | (ProgressBits::Test(set, kWords, std::int64_t(r) * kRecordBits + i) ? 1u : 0u);
    return v;
}

void SetBit(eTable t, int room, int n) { Change(t, room, n, 1, true, true); }
void SetRecord(eTable t, int room, int r) { Change(t, room, std::int64_t(r) * kRecordBits, kRecordBits, true, true); }

void SetTenRecords(eTable t, int room, std::uint16_t b)
{
    for (int i = 0; i < 10; ++i)
        SetRecord(t, room, 10 * b + i);
}

void SetAll(eTable t, int room) { Change(t, room, 0, kBits, true, true); }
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
    if (bits != nullptr)
        std::memcpy(gTables[kTable0].sets[Find(kTable0, room)], bits, kSetBytes);
}

void ClearPair(eTable t)
{
    const int partner = Partner(t);
    if (partner < 0)
        return;
    std::memset(&gTables[t], 0, sizeof(cTable));
    std::memset(&gTables[partner], 0, sizeof(cTable));
}

void ClearSceneTables()
{
    ClearPair(kTable1);
    ClearPair(kTable3);
}

void ClearAllTables()
{
    std::memset(gTables, 0, sizeof(gTables));
}

} // namespace RoomFlagTables
