// Progress record from save data: the input as the record (a short input
// over a fresh record), then every query and rule of the record, chapters,
// inventory, shop, room flags and owner sounds, with a few edge arguments
// the input picks.

#include "progress_record/ProgressQueries.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/RoomFlagTables.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Edges an input asks with: a few of the list, picked by the bytes past the
// record (or its last bytes), so that inputs together reach every edge while
// each stays short.
constexpr std::size_t kEdgesAnInput = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cGameProgress::Clear();
    std::memcpy(&gGameProgress, data, size < sizeof(gGameProgress) ? size : sizeof(gGameProgress));
    RoomFlagTables::ClearAllTables();
    GuideNoticesReset();
    DiscoveryNoticesReset();
    int edges[kEdgesAnInput] = {};
    for (std::size_t k = 0; k < kEdgesAnInput; ++k) {
        const std::uint8_t pick = size > k ? data[size - 1 - k] : 0;
        edges[k] = progressqueries::kEdges[pick % std::size(progressqueries::kEdges)];
    }
    volatile std::int64_t sink = progressqueries::RunEveryQuery(edges);
    (void)sink;
    progressqueries::RunEveryRule(edges);
    sink = progressqueries::RunEveryQuery(edges);
    return 0;
}
