// Progress record from save data: the input as the record (a short input
// over a fresh record), then every query and rule of the record, chapters,
// inventory, shop, room flags and owner sounds.

#include "progress_record/ProgressQueries.h"

#include "scene/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/RoomFlagTables.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cGameProgress::Clear();
    std::memcpy(&gGameProgress, data, size < sizeof(gGameProgress) ? size : sizeof(gGameProgress));
    RoomFlagTables::ClearAllTables();
    GuideNoticesReset();
    DiscoveryNoticesReset();
    volatile std::int64_t sink = progressqueries::RunEveryQuery();
    (void)sink;
    progressqueries::RunEveryRule();
    sink = progressqueries::RunEveryQuery();
    return 0;
}
