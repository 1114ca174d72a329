/*
 * Reads trigger records and their volumes out of a little-endian byte block. Check reports
 * problems when data is registered, while the constructor makes a view that keeps the caller's
 * pointer, so the bytes must outlive it. At decodes one record, and Contains finds its volume and
 * tests a point against it.
 */
#include "esp/SsdTriggers.h"

#include "file/archive/ByteLoad.h"
#include "hit/TriggerVolume.h"
#include "hw/debug/HwDebug.h"

namespace {

bool VolumeFits(const std::uint8_t* volume, std::size_t size)
{
    // A required size of 0 counts as not fitting.
    const std::size_t need = TriggerVolume::RequiredSize(volume, size);
    return need != 0 && need <= size;
}

} // namespace

std::size_t SsdTriggers::RecordsStart(const std::uint8_t* data)
{
    return ByteLoad::LEF32(data + kVersionAt) == 0.0f ? kRecordsAtVersion0 : kRecordsAt;
}

bool SsdTriggers::Fits(const std::uint8_t* d, std::size_t size, std::size_t* start, std::size_t* count)
{
    // This comes before the header reads, which need the version and count fields to lie below
    // kRecordsAtVersion0. On this path the outputs stay unwritten, so callers set them to 0 first.
    if (d == nullptr || size < kRecordsAtVersion0)
        return false;
    *start = RecordsStart(d);
    *count = ByteLoad::LE16(d + kCountAt);
    // The start is tested first so that the subtraction cannot wrap. The division rounds down:
    // room for three and a half records accepts a count of 3 and refuses 4.
    return *start <= size && *count <= (size - *start) / kRecordSize;
}

SsdTriggers::SsdTriggers(const void* data, std::size_t size)
{
    const auto* d = static_cast<const std::uint8_t*>(data);
    std::size_t start = 0;
    std::size_t count = 0;
    if (!Fits(d, size, &start, &count))
        return;
    data_ = d;
    size_ = size;
    records_ = start;
    count_ = static_cast<int>(count);
}

bool SsdTriggers::Check(const void* data, std::size_t size)
{
    const auto* d = static_cast<const std::uint8_t*>(data);
    std::size_t start = 0;
    std::size_t count = 0;
    if (!Fits(d, size, &start, &count)) {
        HwDebugPrint("ssd: the %zu records from 0x%zx do not fit the %zu bytes", count, start, size);
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* r = d + start + kRecordSize * i;
        const std::uint32_t at = ByteLoad::LE32(r + kVolumeAt);
        // A bad volume or switch number is only logged, and the data is still accepted. Volume
        // later turns such a volume away, and the evaluation drops a switch number out of range.
        if (at >= size || !VolumeFits(d + at, size - at))
            HwDebugPrint("ssd: record %zu: its volume at 0x%x does not fit the %zu bytes; skipped", i, at, size);
        const std::uint32_t flags = ByteLoad::LE32(r + kFlagsAt);
        const std::uint16_t s = ByteLoad::LE16(r + kSwitchAt);
        const std::uint16_t slow = ByteLoad::LE16(r + kSlowSwitchAt);
        if (s >= kSwitches || ((flags & kSlowSwitch) != 0 && slow >= kSwitches))
            HwDebugPrint("ssd: record %zu: switch %u or %u is not one of the %u; skipped", i, s, slow, kSwitches);
    }
    return true;
}

SsdTriggers::Record SsdTriggers::At(int i) const
{
    // There is no range check, so i must be below the count. The values are given by position and
    // must follow the member order of Record.
    const std::uint8_t* r = data_ + records_ + kRecordSize * static_cast<std::size_t>(i);
    return {ByteLoad::LE16(r + kRoomAt), ByteLoad::LE16(r + kSwitchAt), ByteLoad::LE32(r + kFlagsAt),
            ByteLoad::LE32(r + kVolumeAt), ByteLoad::LE16(r + kSlowSwitchAt)};
}

const std::uint8_t* SsdTriggers::Volume(const Record& record, std::size_t* size) const
{
    // Checked again on each use because Check lets such records through. The offset test must
    // precede the subtraction, which would otherwise wrap. The size handed back runs to the end of
    // the data, not to the end of the volume.
    if (data_ == nullptr || record.volumeAt >= size_ || !VolumeFits(data_ + record.volumeAt, size_ - record.volumeAt)) {
        *size = 0;
        return nullptr;
    }
    *size = size_ - record.volumeAt;
    return data_ + record.volumeAt;
}

int SsdTriggers::Contains(const Record& record, const D3DXVECTOR3& point) const
{
    std::size_t size = 0;
    const std::uint8_t* volume = Volume(record, &size);
    // A volume that does not fit counts as not containing the point, so its record has no effect.
    return volume != nullptr ? TriggerVolume::ContainsPoint(volume, size, point) : 0;
}
