/*
 * Binds a timeline file in place. Bind drops the old binding, tests the header, the track and cue
 * tables and then each track's key and event runs against the file size, and sets the members only
 * once all of that has passed. Nothing is copied, so the caller's buffer must outlive the binding.
 */
#include "ui/screen/HtlFile.h"

#include "hw/debug/HwDebug.h"

namespace {

// A run of `count` records of `size` bytes from `first` inside the table at
// `offset` of a file of `fileSize` bytes; the products in 64 bits, each
// checked against the file before it is used.
bool HtlRunFits(std::int64_t offset, std::int64_t first, std::int64_t count, std::size_t size, std::size_t fileSize)
{
    if (offset < 0 || first < 0 || count < 0)
        return false;
    const std::uint64_t limit = fileSize;
    // The callers pass 32-bit fields, so neither the products nor the sum can overflow 64 bits.
    const std::uint64_t start = static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(first) * size;
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * size;
    // The start is tested first so that the subtraction cannot wrap. In a 200-byte file, two
    // 64-byte records from byte 100 need 128 bytes where 100 are left, and are refused.
    return start <= limit && bytes <= limit - start;
}

} // namespace

int cHtlFile::Bind(const void* data, std::size_t size, const char* name)
{
    // Clearing first means that each refusal below leaves the object unbound, not still holding
    // the previous file.
    Unbind();
    const auto* p = static_cast<const std::uint8_t*>(data);
    const auto refuse = [&](const char* why, long long a, long long b) {
        HwDebugPrint("[HtlFile] %s refused: %s (%lld, %lld; %zu bytes)", name, why, a, b, size);
        return 0;
    };
    if (p == nullptr || size < HtlHeader::kSize)
        return refuse("no header", 0, static_cast<long long>(HtlHeader::kSize));
    const std::int32_t tracks = Htl::I32(p, HtlHeader::kTrackCount), cues = Htl::I32(p, HtlHeader::kCueCount);
    const std::int32_t trackTable = Htl::I32(p, HtlHeader::kTrackTable), cueTable = Htl::I32(p, HtlHeader::kCueTable);
    const std::int32_t keyTable = Htl::I32(p, HtlHeader::kKeyTable), eventTable = Htl::I32(p, HtlHeader::kEventTable);
    if (!HtlRunFits(trackTable, 0, tracks, HtlTrack::kSize, size))
        return refuse("track table outside the file", trackTable, tracks);
    if (!HtlRunFits(cueTable, 0, cues, HtlCue::kSize, size))
        return refuse("cue table outside the file", cueTable, cues);
    for (std::int32_t i = 0; i < tracks; ++i) {
        // The track table passed its check above, so these record reads stay inside the file.
        const std::uint8_t* t = p + static_cast<std::size_t>(trackTable) + static_cast<std::size_t>(i) * HtlTrack::kSize;
        const std::int32_t keys = Htl::I32(t, HtlTrack::kKeyCount), events = Htl::I32(t, HtlTrack::kEventCount);
        // A track without keys may carry any first key index, since the run is tested only when it
        // has records.
        if (keys > 0 && !HtlRunFits(keyTable, Htl::I32(t, HtlTrack::kFirstKey), keys, HtlKey::kSize, size))
            return refuse("key run outside the file", i, keys);
        if (keys < 0)
            return refuse("negative key count", i, keys);
        if (events > 0 && !HtlRunFits(eventTable, Htl::I32(t, HtlTrack::kFirstEvent), events, HtlEvent::kSize, size))
            return refuse("event run outside the file", i, events);
        if (events < 0)
            return refuse("negative event count", i, events);
    }
    header_ = p;
    tracks_ = p + trackTable;
    cues_ = p + cueTable;
    // A table no run uses may point anywhere: it is never read.
    keys_ = keyTable >= 0 && static_cast<std::size_t>(keyTable) <= size ? p + keyTable : p;
    // An offset equal to the file size passes: it gives a one-past-the-end pointer, which may be
    // formed but not read.
    events_ = eventTable >= 0 && static_cast<std::size_t>(eventTable) <= size ? p + eventTable : p;
    trackCount_ = tracks;
    cueCount_ = cues;
    return 1;
}
