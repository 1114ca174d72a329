/*
 * Fills two small result elements once, in Start: one from the current chapter and difficulty, the
 * other from constants plus the live count of one inventory item.
 */
#include "ui/element/cHudResultPanels.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"
#include "ui/element/cHudChapterEndMenu.h"

namespace {

constexpr int kSampleScoreParts[5] = {210, 220, 230, 240, 250};
constexpr int kSampleTimeParts[5] = {310, 320, 330, 340, 350};
constexpr int kSampleRankParts[6] = {110, 120, 130, 140, 150, 160};
// Paired by index with kSampleRankParts, so part 130 gets cell 4; both arrays must keep the six
// entries that the loop in Start walks.
constexpr int kSampleRankCells[6] = {0, 0, 4, 3, 5, 6};
constexpr int kSampleItem = 12;

} // namespace

int cHudChapterBanner::Start()
{
    const int started = cHudBasicWork::Start();
    HudShowChapterNumber(this, SceneManager::GetChapter(), gGameProgress.difficulty);
    SetStateQuiet(0);
    return started;
}

int cHudSampleResult::Start()
{
    const int started = cHudBasicWork::Start();
    ShowNumber(kScore, 0, kSampleScoreParts, 5);
    for (int i = 0; i < 6; ++i)
        SetPartCell(kSampleRankParts[i], kSampleRankCells[i], 1, 0);
    ShowNumber(kTime, 0, kSampleTimeParts, 5);
    ShowNumber(static_cast<std::uint32_t>(ItemGetCount(kSampleItem)), 0, 100, 101, 102);
    return started;
}
