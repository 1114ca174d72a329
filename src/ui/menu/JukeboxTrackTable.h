#pragma once
// The jukebox's tracks: seven pages of 24, 23, 15, 9, 23, 23 and 10
// entries, 127 in all, numbered 0..126 in page order. Each entry gives the
// name message (0x2a300001 on), the BGM track number, the subtitle
// message (0x2a30009e on) and its running index.

#include <cstdint>

struct cJukeboxTrack {
    std::uint32_t name;
    std::int32_t track;
    std::uint32_t subtitle;
    std::int32_t index;
};
static_assert(sizeof(cJukeboxTrack) == 16);

namespace JukeboxTrackTable {

constexpr int kPages = 7, kTracks = 127;
constexpr std::uint32_t kFirstName = 0x2a300001u, kFirstSubtitle = 0x2a30009eu;
constexpr std::int32_t kFirstTrack = 246;

// Entries of page 0..6 (0 outside).
int PageSize(int page);
// Entry i of the page, null outside.
const cJukeboxTrack* Entry(int page, int i);
// The track of running index 0..126, null outside.
const cJukeboxTrack* ByIndex(int index);

} // namespace JukeboxTrackTable
