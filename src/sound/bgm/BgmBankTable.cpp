/*
 * Looks up music track records in a table that stays in the caller's memory. Attach checks the
 * header and stores its offsets; after that each lookup goes through RecordAt, from track number
 * to index entry to record offset, and reads its fields from there.
 */
#include "sound/bgm/BgmBankTable.h"

#include "file/archive/ByteLoad.h"
#include "file/archive/IndexedTable.h"
#include "hw/debug/HwDebug.h"

#include <cstring>

namespace {

constexpr std::uint32_t kVersionAt = 4;
constexpr std::uint32_t kCountAt = 24;
constexpr std::uint32_t kIndexAt = 28;
constexpr std::uint32_t kRecordsAt = 32;
constexpr std::uint32_t kPoolAt = 36;
constexpr std::uint32_t kPackAt = 44;

bool Refuse(const char* why)
{
    HwDebugPrint("[Bgm] track table refused: %s", why);
    return false;
}

} // namespace

bool BgmBankTable::Attach(const void* table, std::uint32_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(table);
    if (p == nullptr)
        return false;
    if (size < kHeaderSize)
        return Refuse("shorter than its header");
    // Only three bytes are compared; the fourth may hold anything.
    if (std::memcmp(p, "BDX", 3) != 0)
        return Refuse("no \"BDX\" magic");
    if (ByteLoad::LE32(p + kVersionAt) != kVersion)
        return Refuse("not version 3");
    const std::uint32_t count = ByteLoad::LE32(p + kCountAt);
    const std::uint32_t indexAt = ByteLoad::LE32(p + kIndexAt);
    const std::uint32_t recordsAt = ByteLoad::LE32(p + kRecordsAt);
    const std::uint32_t poolAt = ByteLoad::LE32(p + kPoolAt);
    const std::uint32_t packAt = ByteLoad::LE32(p + kPackAt);
    // The index has two bytes per track. The product is taken in 64 bits, since a count of
    // 0x80000000 would wrap to 0 in 32 bits and pass.
    if (!ByteLoad::InRange(indexAt, std::uint64_t(count) * 2, size))
        return Refuse("track index outside the table");
    // Only the starts are checked here; whether a single record or name fits is settled at its
    // lookup.
    if (recordsAt > size || poolAt > size)
        return Refuse("records or names outside the table");
    // Stricter than the test above: an attached table has at least one pack byte, so
    // CueSheetImageSize is then above 0.
    if (packAt >= size)
        return Refuse("embedded pack outside the table");
    // No member is written before this point, which is how a refusal leaves an earlier table in
    // use.
    data_ = p;
    size_ = size;
    count_ = count;
    indexAt_ = indexAt;
    recordsAt_ = recordsAt;
    poolAt_ = poolAt;
    packAt_ = packAt;
    return true;
}

bool BgmBankTable::RecordAt(std::uint32_t track, std::uint32_t* at) const
{
    return IndexedTable::RecordAt(data_, {size_, count_, indexAt_, recordsAt_, kRecordSize}, track, at);
}

bool BgmBankTable::Record(std::uint32_t track, BgmTrackRecord* out) const
{
    std::uint32_t at = 0;
    if (!RecordAt(track, &at))
        return false;
    // The fields are read one by one at fixed offsets; bytes 10-11 and 32-35 of the record are
    // skipped.
    const std::uint8_t* r = data_ + at;
    out->level = ByteLoad::LEF32(r);
    out->levelSurround = ByteLoad::LEF32(r + 4);
    out->nameOffset = ByteLoad::LE16(r + 8);
    out->flags = ByteLoad::LE32(r + 12);
    // Signed, so a stored 0xFFFF reads as -1.
    out->silentHold = static_cast<std::int16_t>(ByteLoad::LE16(r + 16));
    out->cueId = ByteLoad::LE16(r + 18);
    out->balance = ByteLoad::LEF32(r + 20);
    out->envIndex = static_cast<std::int32_t>(ByteLoad::LE32(r + 24));
    out->envIndexClass4 = static_cast<std::int32_t>(ByteLoad::LE32(r + 28));
    out->loopStart = ByteLoad::LE32(r + 36);
    out->loopEnd = ByteLoad::LE32(r + 40);
    out->levelAlt = ByteLoad::LEF32(r + 44);
    out->levelAltSurround = ByteLoad::LEF32(r + 48);
    return true;
}

std::int32_t BgmBankTable::CueId(std::uint32_t track) const
{
    std::uint32_t at = 0;
    // Stored ids are 16 bits wide, 0 to 65535, so -1 cannot be mistaken for one.
    return RecordAt(track, &at) ? ByteLoad::LE16(data_ + at + 18) : -1;
}

const char* BgmBankTable::Name(std::uint32_t track) const
{
    std::uint32_t at = 0;
    if (!RecordAt(track, &at))
        return nullptr;
    return IndexedTable::PoolString(data_, size_, poolAt_, ByteLoad::LE16(data_ + at + 8));
}

const void* BgmBankTable::CueSheetImage() const
{
    return data_ != nullptr ? data_ + packAt_ : nullptr;
}

std::uint32_t BgmBankTable::CueSheetImageSize() const
{
    return data_ != nullptr ? size_ - packAt_ : 0;
}
