/*
 * Turns the raw bytes of a room's set table into plain structs. Check walks the header, each
 * record and the volumes, points and entry arrays it names, and must have returned true before
 * ReadRecord, ReadEntry or ReadPoint is called, since those index the bytes without a range test.
 * Check and ReadRecord share Decode and DecodeVolumes, so both see a record the same way. Decoded
 * volumes still point into the table, whose bytes must outlive them; entries and points are full
 * copies.
 */
#include "scene/EnemySetFile.h"

#include "file/archive/ByteLoad.h"
#include "hit/TriggerVolume.h"
#include "hw/debug/HwDebug.h"

namespace EnemySetFile {

namespace {

const std::uint8_t* Bytes(const void* data)
{
    return static_cast<const std::uint8_t*>(data);
}

float F32(const std::uint8_t* p, std::size_t at)
{
    return ByteLoad::LEF32(p + at);
}

std::uint32_t U32(const std::uint8_t* p, std::size_t at)
{
    return ByteLoad::LE32(p + at);
}

// A volume at a file offset: none for offset 0; refused when its kind is
// unknown or its bytes leave the member.
bool ReadVolume(const std::uint8_t* p, std::size_t size, std::uint32_t offset, cVolume* out)
{
    *out = cVolume{};
    if (offset == 0)
        return true;
    // Tested before the subtraction below: with an offset past the end, size - offset would wrap
    // to a huge unsigned value and the length test would pass.
    if (offset >= size)
        return false;
    const std::size_t need = TriggerVolume::RequiredSize(p + offset, size - offset);
    if (need == 0 || need > size - offset)
        return false;
    out->data = p + offset;
    out->size = need;
    return true;
}

// The record's fields without its volumes.
EnemySetRecord Decode(const std::uint8_t* r, float version)
{
    EnemySetRecord out{};
    out.setNumber = ByteLoad::LE16(r + 0x00);
    out.group = ByteLoad::LE16(r + 0x02);
    out.flags = U32(r, 0x04);
    out.pointsOffset = U32(r, kRecPoints);
    for (int i = 0; i < 3; ++i)
        out.anchorPosition[i] = F32(r, 0x14 + 4 * static_cast<std::size_t>(i));
    out.anchorYaw = static_cast<std::int8_t>(r[0x20]);
    out.lastResortLimit = r[0x21];
    out.pointCount = r[kRecPointCount];
    // These arrays are indexed by order slot, not by difficulty; SlotOfDifficulty gives the index.
    for (int i = 0; i < kDifficultySlots; ++i) {
        out.entryCounts[i] = r[kRecEntryCounts + static_cast<std::size_t>(i)];
        out.entryOffsets[i] = U32(r, kRecEntryOffsets + 4 * static_cast<std::size_t>(i));
        out.limits[i] = r[0x8c + static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < 16; ++i)
        out.anchorMatrix[i] = F32(r, 0x40 + 4 * static_cast<std::size_t>(i));
    // Fields that came with later versions are not read from older tables: a 4.1 table gets -1 for
    // both, a 4.2 table has music but still -1 for spare.
    out.music = version >= kMusicVersion ? static_cast<std::int32_t>(U32(r, 0x84)) : -1;
    out.spare = version < kNewestVersion ? -1 : static_cast<std::int32_t>(U32(r, 0x88));
    return out;
}

// The record's volumes; false when one of them is refused.
bool DecodeVolumes(const std::uint8_t* p, std::size_t size, const std::uint8_t* r, float version, EnemySetRecord* out)
{
    if (!ReadVolume(p, size, U32(r, kRecVolumeA), &out->volumeA) ||
        !ReadVolume(p, size, U32(r, kRecVolumeB), &out->volumeB))
        return false;
    // Tables below 3.2 have no third volume, so C becomes a second view of A's bytes.
    if (version < kVolumeCVersion) {
        out->volumeC = out->volumeA;
        return true;
    }
    return ReadVolume(p, size, U32(r, kRecVolumeC), &out->volumeC);
}

} // namespace

// One non-zero element is enough, so an identity matrix counts as present and only sixteen zeros
// mean none.
bool EnemySetRecord::HasAnchorMatrix() const
{
    for (float v : anchorMatrix)
        if (v != 0.0f)
            return true;
    return false;
}

// Inverts the file order 2, 1, 3, 0, 4: difficulty 3 is stored third, so it gives slot 2.
// Difficulty 2 and values outside 0 to 4 take the default, slot 0.
int SlotOfDifficulty(int difficulty)
{
    switch (difficulty) {
    case 0: return 3;
    case 1: return 1;
    case 3: return 2;
    case 4: return 4;
    default: return 0;
    }
}

cHeader ReadHeader(const void* data)
{
    const std::uint8_t* p = Bytes(data);
    return {F32(p, 4), p[8]};
}

bool Check(const void* data, std::size_t size)
{
    const std::uint8_t* p = Bytes(data);
    if (p == nullptr || size < kHeaderSize) {
        HwDebugPrint("[EnemySetTable] table of %zu bytes has no header\n", size);
        return false;
    }
    const cHeader h = ReadHeader(data);
    // The whole record array is tested first, so the loop can decode every record without a test
    // of its own. Two records need 16 + 2 * 176 = 368 bytes.
    if (!ByteLoad::InRange(kHeaderSize, std::uint64_t(h.count) * kRecordSize, size)) {
        HwDebugPrint("[EnemySetTable] %d records leave the table (%zu bytes)\n", h.count, size);
        return false;
    }
    for (int i = 0; i < h.count; ++i) {
        const std::uint8_t* r = p + kHeaderSize + kRecordSize * static_cast<std::size_t>(i);
        EnemySetRecord rec = Decode(r, h.version);
        if (!DecodeVolumes(p, size, r, h.version, &rec)) {
            HwDebugPrint("[EnemySetTable] record %d: a trigger volume lies outside the table\n", i);
            return false;
        }
        // The offset matters only with a count above 0; a record without points may hold any value
        // there. The entry arrays below follow the same rule.
        if (rec.pointCount != 0 && !ByteLoad::InRange(rec.pointsOffset, std::uint64_t(rec.pointCount) * kPointSize, size)) {
            HwDebugPrint("[EnemySetTable] record %d: %u spawn points at 0x%x leave the table\n", i, rec.pointCount,
                         rec.pointsOffset);
            return false;
        }
        for (int s = 0; s < kDifficultySlots; ++s) {
            if (rec.entryCounts[s] != 0 &&
                !ByteLoad::InRange(rec.entryOffsets[s], std::uint64_t(rec.entryCounts[s]) * kEntrySize, size)) {
                HwDebugPrint("[EnemySetTable] record %d: %u spawn entries at 0x%x leave the table\n", i,
                             rec.entryCounts[s], rec.entryOffsets[s]);
                return false;
            }
        }
    }
    return true;
}

EnemySetRecord ReadRecord(const void* data, std::size_t size, int i)
{
    const std::uint8_t* p = Bytes(data);
    const float version = ReadHeader(data).version;
    const std::uint8_t* r = p + kHeaderSize + kRecordSize * static_cast<std::size_t>(i);
    EnemySetRecord rec = Decode(r, version);
    // The result can be dropped: on a checked table the same call has already succeeded for this
    // record.
    DecodeVolumes(p, size, r, version, &rec);
    return rec;
}

// The caller keeps j below record.entryCounts[slot]. The runtime words remaining and state start
// at 0.
SpawnEntry ReadEntry(const void* data, const EnemySetRecord& record, int slot, int j)
{
    const std::uint8_t* e = Bytes(data) + record.entryOffsets[slot] + kEntrySize * static_cast<std::size_t>(j);
    SpawnEntry out{};
    out.objectId = U32(e, 0x00);
    out.flags = ByteLoad::LE16(e + 0x04);
    out.variant = e[0x06];
    out.count = e[0x07];
    out.param08 = e[0x08];
    out.param0b = static_cast<std::int8_t>(e[0x0b]);
    out.dropItem = static_cast<std::int16_t>(ByteLoad::LE16(e + 0x0c));
    out.waitFrames = ByteLoad::LE16(e + 0x0e);
    for (int i = 0; i < 3; ++i)
        out.position[i] = F32(e, 0x10 + 4 * static_cast<std::size_t>(i));
    out.waitSet = e[0x1c];
    // Signed, so a byte of 0xD3 is -45, which is -90 degrees.
    out.yaw = static_cast<std::int8_t>(e[0x1d]);
    out.radius = ByteLoad::LE16(e + 0x1e);
    out.euler[0] = F32(e, 0x20);
    out.euler[1] = F32(e, 0x24);
    out.param2c = U32(e, 0x2c);
    return out;
}

cSpawnPoint ReadPoint(const void* data, const EnemySetRecord& record, int k)
{
    const std::uint8_t* q = Bytes(data) + record.pointsOffset + kPointSize * static_cast<std::size_t>(k);
    cSpawnPoint out{};
    out.position = D3DXVECTOR4(F32(q, 0), F32(q, 4), F32(q, 8), F32(q, 12));
    out.yaw = static_cast<std::int8_t>(q[16]);
    out.cooldown = 0;
    return out;
}

} // namespace EnemySetFile
