/*
 * Reads cue tables in place: Open checks the header and keeps a pointer into the caller's block,
 * and the getters then decode fields from it on each call. Cue lookups go through RecordAt, which
 * turns a cue number into a record's byte offset by way of the 16-bit index. The block must stay
 * in memory while the reader is used, since only the header values and the owner name are copied.
 */
#include "sound/SdxTable.h"

#include "file/ObjectId.h"
#include "file/archive/ByteLoad.h"
#include "file/archive/IndexedTable.h"
#include "hw/debug/HwDebug.h"

#include <cstring>

namespace {

// Byte offsets of the header fields. The last one ends at 0x28 + 4 = 0x2c, which is kHeaderSize,
// so the one size check in Open covers them all.
constexpr std::uint32_t kVersionAt = 0x04;
constexpr std::uint32_t kOwnerAt = 0x08;
constexpr std::uint32_t kCountAt = 0x18;
constexpr std::uint32_t kIndexAt = 0x1c;
constexpr std::uint32_t kRecordsAt = 0x20;
constexpr std::uint32_t kPoolAt = 0x24;
constexpr std::uint32_t kPackAt = 0x28;

} // namespace

// Assigning a fresh object puts each field back to its initialiser, so a new field needs no extra
// line here.
void SdxTable::Clear()
{
    *this = SdxTable{};
}

bool SdxTable::Open(void* block, std::uint32_t size, std::int32_t kind)
{
    // Cleared first, so a refused block does not leave the previous table open.
    Clear();
    auto* p = static_cast<std::uint8_t*>(block);
    if (p == nullptr)
        return false;
    const char* why = nullptr;
    std::uint32_t count = 0, indexAt = 0, recordsAt = 0, poolAt = 0, packAt = 0;
    if (size < kHeaderSize) {
        why = "shorter than its header";
    } else if (std::memcmp(p, "SDX", 3) != 0) {
        why = "no \"SDX\" magic";
    } else if (ByteLoad::LEF32(p + kVersionAt) != kVersion) {
        why = "not version 3.0";
    } else {
        count = ByteLoad::LE32(p + kCountAt);
        indexAt = ByteLoad::LE32(p + kIndexAt);
        recordsAt = ByteLoad::LE32(p + kRecordsAt);
        poolAt = ByteLoad::LE32(p + kPoolAt);
        packAt = ByteLoad::LE32(p + kPackAt);
        // Index entries take 2 bytes each. The product is 64-bit because a count of 0x80000000
        // would wrap to 0 in 32 bits and pass.
        if (!ByteLoad::InRange(indexAt, std::uint64_t(count) * 2, size))
            why = "cue index outside the table";
        else if (recordsAt > size || poolAt > size)
            why = "records or names outside the table";
        else if (packAt > size)
            why = "embedded pack outside the table";
    }
    if (why != nullptr) {
        HwDebugPrint("[Sound] cue table refused: %s", why);
        return false;
    }
    // Fields are set only after all checks have passed.
    data_ = p;
    size_ = size;
    count_ = count;
    indexAt_ = indexAt;
    recordsAt_ = recordsAt;
    poolAt_ = poolAt;
    packAt_ = packAt;
    kind_ = kind;
    // Copies 15 bytes and adds the terminator, so ObjectNameToId gets an ended string whatever the
    // table holds.
    std::memcpy(owner_, p + kOwnerAt, kOwnerSize - 1);
    owner_[kOwnerSize - 1] = '\0';
    if (kind == kRoom)
        ownerId_ = 0;
    else if (kind == kObject)
        ownerId_ = ObjectNameToId(owner_);
    else
        ownerId_ = -1;
    return true;
}

bool SdxTable::RecordAt(std::uint32_t cue, std::uint32_t* at) const
{
    // Open checked only where the records start, so the limits go along for a check of each
    // record.
    return IndexedTable::RecordAt(data_, {size_, count_, indexAt_, recordsAt_, kRecordSize}, cue, at);
}

bool SdxTable::HasRecord(std::uint32_t cue) const
{
    std::uint32_t at = 0;
    return RecordAt(cue, &at);
}

bool SdxTable::Record(std::uint32_t cue, SdxCueRecord* out) const
{
    std::uint32_t at = 0;
    if (!RecordAt(cue, &at))
        return false;
    // out is written only from here on, so it is unchanged when there is no record. Byte 0x45 and
    // the bytes from 0x48 to the record's end at 0x50 are not read.
    const std::uint8_t* r = data_ + at;
    out->flags = ByteLoad::LE32(r);
    out->volume = ByteLoad::LEF32(r + 0x04);
    out->volumeMode2 = ByteLoad::LEF32(r + 0x08);
    out->panAngle = ByteLoad::LEF32(r + 0x0c);
    out->nameOffset = ByteLoad::LE16(r + 0x10);
    out->cueId = ByteLoad::LE16(r + 0x12);
    out->doppler = ByteLoad::LEF32(r + 0x14);
    out->maxDistance = ByteLoad::LEF32(r + 0x18);
    out->sendA = ByteLoad::LEF32(r + 0x1c);
    out->timeLength = ByteLoad::LE16(r + 0x20);
    out->kind3d = r[0x22];
    out->interval = r[0x23];
    out->holdLevel = ByteLoad::LEF32(r + 0x24);
    out->chainedCue = static_cast<std::int32_t>(ByteLoad::LE32(r + 0x28));
    out->battleDuck = ByteLoad::LEF32(r + 0x2c);
    out->slowPitch = ByteLoad::LEF32(r + 0x30);
    out->slowDuck = ByteLoad::LEF32(r + 0x34);
    out->sendB = ByteLoad::LEF32(r + 0x38);
    out->worldSlowPitch = ByteLoad::LEF32(r + 0x3c);
    out->worldSlowDuck = ByteLoad::LEF32(r + 0x40);
    out->category = r[0x44];
    out->stopGroup = static_cast<std::int16_t>(ByteLoad::LE16(r + 0x46));
    return true;
}

const char* SdxTable::Name(std::uint32_t cue) const
{
    std::uint32_t at = 0;
    if (!RecordAt(cue, &at))
        return nullptr;
    // The 16-bit name offset counts from the start of the pool, not of the table.
    return IndexedTable::PoolString(data_, size_, poolAt_, ByteLoad::LE16(data_ + at + 0x10));
}

std::int32_t SdxTable::RuntimeCueId(std::uint32_t cue) const
{
    std::uint32_t at = 0;
    // Ids are 16 bits wide and unsigned, so -1 cannot be mistaken for one.
    return RecordAt(cue, &at) ? ByteLoad::LE16(data_ + at + 0x12) : -1;
}

void SdxTable::OrFlags(std::uint32_t cue, std::uint32_t bits)
{
    std::uint32_t at = 0;
    if (!RecordAt(cue, &at))
        return;
    const std::uint32_t flags = ByteLoad::LE32(data_ + at) | bits;
    // Written back low byte first, matching the reads: 0x40 with 0x800 added is 0x840, stored as
    // 40 08 00 00. Later Record calls see the new bits.
    for (int i = 0; i < 4; ++i)
        data_[at + i] = static_cast<std::uint8_t>(flags >> (8 * i));
}

void* SdxTable::Pack() const
{
    // Offset 0 means no pack. An offset equal to the size gets past Open but gives null here, as
    // no bytes follow it.
    return data_ != nullptr && packAt_ != 0 && packAt_ < size_ ? data_ + packAt_ : nullptr;
}

std::uint32_t SdxTable::PackSize() const
{
    // The pack runs to the table's end: size 1000 with the pack at 600 gives 400.
    return Pack() != nullptr ? size_ - packAt_ : 0;
}
