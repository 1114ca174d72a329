/*
 * Builds the track table at compile time and finds a page's entry by adding the sizes of the pages
 * before it.
 */
#include "ui/menu/JukeboxTrackTable.h"

#include <array>

namespace JukeboxTrackTable {
namespace {

constexpr int kJukeboxPageSizes[kPages] = {24, 23, 15, 9, 23, 23, 10};

constexpr std::array<cJukeboxTrack, kTracks> MakeJukeboxTracks()
{
    std::array<cJukeboxTrack, kTracks> t{};
    for (int i = 0; i < kTracks; ++i) {
        const auto u = static_cast<std::uint32_t>(i);
        t[static_cast<std::size_t>(i)] = {kFirstName + u, kFirstTrack + i, kFirstSubtitle + u, i};
    }
    return t;
}

constexpr std::array<cJukeboxTrack, kTracks> kJukeboxTracks = MakeJukeboxTracks();

constexpr int PageStart(int page)
{
    int s = 0;
    for (int p = 0; p < page; ++p)
        s += kJukeboxPageSizes[p];
    return s;
}

// The page sizes must add up to the track count, or a page lookup would miss tracks or run past
// the table.
static_assert(PageStart(kPages) == kTracks);

} // namespace

int PageSize(int page)
{
    return page >= 0 && page < kPages ? kJukeboxPageSizes[page] : 0;
}

const cJukeboxTrack* Entry(int page, int i)
{
    if (i < 0 || i >= PageSize(page))
        return nullptr;
    // Entry(2, 3) starts at 24 + 23 = 47 and so gives index 50, track 296 and name 0x2a300033.
    return &kJukeboxTracks[static_cast<std::size_t>(PageStart(page) + i)];
}

const cJukeboxTrack* ByIndex(int index)
{
    return index >= 0 && index < kTracks ? &kJukeboxTracks[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace JukeboxTrackTable
