/*
 * Passes the results room's questions on to the chapter tally and the chapter records; the one
 * piece of logic here grants a stored award once, using a flag bit.
 */
#include "scene/ChapterResult.h"

#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"

namespace ChapterResult {

ChapterTally Get()
{
    return ChapterTallyNow();
}

int CanReplaceRecord()
{
    return ChapterResultMayStore();
}

int IsFirstRecord()
{
    return ChapterRecordIsEmpty();
}

void StoreRecord()
{
    ChapterStoreResult();
}

const std::uint8_t* GetTotals()
{
    return GetCurrentDifficultySummary();
}

const std::int8_t* GetRankInfo(int difficulty, int chapter)
{
    return GetChapterSummary(difficulty, chapter);
}

int GrantAwardUnlock()
{
    cChapterRecord* r = ChapterRecordGet(gGameProgress.chapter, gGameProgress.difficulty);
    if (r == nullptr || (r->flags & kAwardGranted) != 0)
        return 0;
    const int award = static_cast<std::uint8_t>(r->summary[0]);
    // An ungraded award returns with the flag still clear, so a graded result stored later can be
    // granted.
    if (award < kRankLowest || award > kRankTop)
        return 0;
    r->flags |= kAwardGranted;
    return 1;
}

} // namespace ChapterResult

int CountNewUnlocks(int list)
{
    return RewardCountAvailable(list);
}
