/*
 * Checks and copies the vibration table, then serves tracks by key and events by index. Load puts
 * the tracks in gTracks and the raw bytes in gFile; an event is decoded from those bytes each time
 * GetEvent is asked for it. A track from FindTrack is passed to GetEvent, which returns false past
 * the last event, so a loop can end on that.
 */
#include "scene/MovieVib.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

#include <vector>

namespace MovieVib {

namespace {

std::vector<std::uint8_t> gFile;
std::vector<cMovieVibTrack> gTracks;

} // namespace

int Load(const void* data, std::uint32_t size)
{
    Clear();
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (p == nullptr || size < kHeaderSize) {
        HwDebugPrint("[MovieVib] no table header (%u bytes)\n", size);
        return 0;
    }
    const std::uint32_t count = ByteLoad::LE32(p + 8);
    const std::uint32_t offset = ByteLoad::LE32(p + 12);
    if (!ByteLoad::InRange(offset, std::uint64_t(count) * kTrackSize, size)) {
        HwDebugPrint("[MovieVib] %u tracks at 0x%x leave the table (%u bytes)\n", count, offset, size);
        return 0;
    }
    // Built aside, so a bad track found midway leaves both globals as Clear left them, empty.
    std::vector<cMovieVibTrack> tracks;
    tracks.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* t = p + offset + i * kTrackSize;
        const cMovieVibTrack track = {ByteLoad::LE32(t), ByteLoad::LE32(t + 4), ByteLoad::LE32(t + 8)};
        if (!ByteLoad::InRange(track.offset, std::uint64_t(track.count) * kEventSize, size)) {
            HwDebugPrint("[MovieVib] track %u: %u events at 0x%x leave the table\n", i, track.count, track.offset);
            return 0;
        }
        tracks.push_back(track);
    }
    // Event offsets count from the start of the file, so the copy keeps the header and track table
    // too.
    gFile.assign(p, p + size);
    gTracks.swap(tracks);
    return 1;
}

void Clear()
{
    gTracks.clear();
    gTracks.shrink_to_fit();
    gFile.clear();
    gFile.shrink_to_fit();
}

int TrackCount()
{
    return static_cast<int>(gTracks.size());
}

const cMovieVibTrack* FindTrack(std::uint32_t key)
{
    for (const cMovieVibTrack& t : gTracks)
        if (t.key == key)
            return &t;
    return nullptr;
}

bool GetEvent(const cMovieVibTrack& track, std::uint32_t i, cMovieVibEvent* out)
{
    // Widened to 64 bits so a large index cannot wrap; with offset 100, event 3 starts at byte
    // 118.
    const std::uint64_t at = track.offset + std::uint64_t(i) * kEventSize;
    if (i >= track.count || !ByteLoad::InRange(at, kEventSize, gFile.size()))
        return false;
    const std::uint8_t* e = gFile.data() + at;
    *out = {static_cast<std::int16_t>(ByteLoad::LE16(e)), static_cast<std::int16_t>(ByteLoad::LE16(e + 2)), e[4], e[5]};
    return true;
}

} // namespace MovieVib
