/*
 * Reads placement files in place: Open checks the bounds of the records and the file-room table
 * once, then keeps pointers into the caller's bytes. Nothing is copied, so those bytes must
 * outlive the object. The later reads check nothing themselves and rely on a successful Open and
 * an index in range.
 */
#include "obj/ObiFile.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

namespace ObiFile {

namespace {

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

std::int16_t S16(const std::uint8_t* p) { return static_cast<std::int16_t>(LE16(p)); }
std::int32_t S32(const std::uint8_t* p) { return static_cast<std::int32_t>(LE32(p)); }

void Vector(const std::uint8_t* p, float out[3])
{
    // Three floats lie 4 bytes apart, so a vector at 0x10 ends where the next starts, at 0x1C.
    for (int i = 0; i < 3; ++i)
        out[i] = LEF32(p + 4 * i);
}

} // namespace

bool cObiFile::Open(const void* data, std::size_t size)
{
    *this = cObiFile{};
    if (data == nullptr || size < kHeaderSize) {
        HwDebugPrint("[ObjSetManager] obi refused: %zu bytes\n", size);
        return false;
    }
    const auto* base = static_cast<const std::uint8_t*>(data);
    const std::int32_t count = S32(base + kCountOffset);
    // The sign is tested first because a negative count would turn huge as unsigned. The 64-bit
    // product cannot wrap: 10 records take 1280 bytes after the header, so the file needs at least
    // 1312.
    if (count < 0 || !ByteLoad::InRange(kHeaderSize, kRecordSize * std::uint64_t(count), size)) {
        HwDebugPrint("[ObjSetManager] obi refused: %d records in %zu bytes\n", count, size);
        return false;
    }
    const std::uint32_t tableOffset = LE32(base + kFileRoomOffsetField);
    const std::uint16_t tableCount = LE16(base + kFileRoomCountField);
    // The offset is ignored when the table has no rows, so a file without one may hold any value
    // there.
    if (tableCount != 0 && !ByteLoad::InRange(tableOffset, kFileRoomRowSize * std::uint64_t(tableCount), size)) {
        HwDebugPrint("[ObjSetManager] obi refused: file-room table %u x %u outside %zu bytes\n", tableOffset,
                     tableCount, size);
        return false;
    }
    // Members are set only after both checks, so a refused file leaves the object closed, even if
    // it was open before.
    base_ = base;
    count_ = count;
    version_ = LEF32(base + kVersionOffset);
    fileRoomCount_ = tableCount;
    fileRooms_ = tableCount != 0 ? base + tableOffset : nullptr;
    return true;
}

// Needs a whole record at r, which RecordData gives for an index in range. Values are passed on
// raw, without defaults applied: a visibilityBit of 0xFFFF stays so here. linkKey and
// difficultyRule are signed bytes, so 0xFF becomes -1.
ObiRecord cObiFile::Decode(const std::uint8_t* r)
{
    ObiRecord d{};
    d.id = LE32(r);
    d.number = S32(r + 0x04);
    d.flags = LE32(r + 0x08);
    d.label = S32(r + 0x0C);
    Vector(r + 0x10, d.position);
    Vector(r + 0x1C, d.rotation);
    Vector(r + 0x28, d.scale);
    d.range = LE32(r + 0x34);
    d.sortMode = r[0x38];
    d.brightness = r[0x39];
    d.meshSwitches = r[0x3A];
    d.linkKey = static_cast<std::int8_t>(r[0x3B]);
    d.parameter = LE32(r + 0x3C);
    d.drawLayer = r[0x40];
    d.fadeAlphaCode = r[0x41];
    d.visibilityBit = LE16(r + 0x42);
    d.variant = LE32(r + 0x44);
    d.spawnWord = LE32(r + 0x48);
    d.visibilityKey = LE32(r + 0x4C);
    d.partWord = LE16(r + 0x50);
    d.linkId = r[0x52];
    d.parentLinkId = r[0x53];
    d.attachBone = S16(r + 0x54);
    d.dropNumber = S16(r + 0x56);
    d.difficultyRule = static_cast<std::int8_t>(r[0x58]);
    d.collectible = S16(r + 0x5A);
    return d;
}

void cObiFile::FileRoom(int i, std::uint32_t* id, std::int32_t* room) const
{
    const std::uint8_t* row = fileRooms_ + kFileRoomRowSize * std::size_t(i);
    *id = LE32(row);
    *room = S32(row + 4);
}

} // namespace ObiFile
