/*
 * Checks a room's place-area file once in Read and hands out a view that decodes records on
 * demand. The view points into the caller's bytes and copies nothing, so those bytes must outlive
 * it. Record and Volume do no range checks of their own and rely on a view that Read accepted.
 */
#include "obj/place/PlcFile.h"

#include "file/archive/ByteLoad.h"
#include "hit/TriggerVolume.h"
#include "hw/debug/HwDebug.h"

namespace PlcFile {

namespace {

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

std::int16_t S16(const std::uint8_t* p) { return static_cast<std::int16_t>(LE16(p)); }

} // namespace

PlcRecord PlcView::Record(int i) const
{
    const std::uint8_t* r = base + kHeaderSize + kRecordSize * static_cast<std::size_t>(i);
    return {LE16(r),          LE16(r + 2),          LE16(r + 4),          LE16(r + 6),
            LE32(r + 8),      LE32(r + 0x0C),       LEF32(r + 0x10),      LEF32(r + 0x14),
            S16(r + 0x18),    S16(r + 0x1A),        S16(r + 0x1C),        S16(r + 0x1E),
            LEF32(r + 0x20),  LEF32(r + 0x24),      static_cast<std::int32_t>(LE32(r + 0x28)),
            static_cast<std::int32_t>(LE32(r + 0x2C))};
}

// The size runs from the volume to the end of the file: offset 0x180 in 0x200 bytes gives 0x80.
const void* PlcView::Volume(const PlcRecord& r, std::size_t* volumeSize) const
{
    *volumeSize = size - r.volumeOffset;
    return base + r.volumeOffset;
}

bool Read(const void* data, std::size_t size, PlcView* out)
{
    *out = PlcView{};
    if (data == nullptr || size < kHeaderSize) {
        HwDebugPrint("PlcFile: refused: %zu bytes\n", size);
        return false;
    }
    const auto* base = static_cast<const std::uint8_t*>(data);
    int count = LE16(base + kCountOffset);
    // Records past the limit are left out, and neither they nor their volumes are checked.
    if (count > kMaxRecords)
        count = kMaxRecords;
    if (!ByteLoad::InRange(kHeaderSize, kRecordSize * static_cast<std::size_t>(count), size)) {
        HwDebugPrint("PlcFile: refused: %d records outside %zu bytes\n", count, size);
        return false;
    }
    PlcView view{base, size, count};
    for (int i = 0; i < count; ++i) {
        const PlcRecord r = view.Record(i);
        // Comparing before subtracting prevents an unsigned wrap; an offset at or past the end
        // leaves 0 bytes and refuses the whole file.
        const std::size_t left = r.volumeOffset <= size ? size - r.volumeOffset : 0;
        const std::size_t need = left > 0 ? TriggerVolume::RequiredSize(base + r.volumeOffset, left) : 0;
        if (need == 0 || need > left) {
            HwDebugPrint("PlcFile: refused: record %d's volume at %u (%zu bytes, needs %zu)\n", i, r.volumeOffset,
                         left, need);
            return false;
        }
    }
    *out = view;
    return true;
}

} // namespace PlcFile
