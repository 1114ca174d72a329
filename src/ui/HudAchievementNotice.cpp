/*
 * Tracks whether the achievement notice is open and puts its open, close and query functions into
 * the save UI's call table. One lock guards the flag and the count.
 */
#include "ui/HudAchievementNotice.h"

#include "hw/debug/HwDebug.h"
#include "save/SaveUiCalls.h"

#include <mutex>

namespace {

std::mutex gNoticeLock;
bool gNoticeOpen = false;
int gNoticeOpens = 0;

} // namespace

namespace HudSystem {

void OpenAchievementNotice()
{
    std::lock_guard<std::mutex> hold(gNoticeLock);
    // A repeated open returns early, so the count holds closed-to-open changes: open, open, close,
    // open gives 2.
    if (gNoticeOpen)
        return;
    gNoticeOpen = true;
    ++gNoticeOpens;
    HwDebugPrint("[HudSystem] achievement notice element 0x%x opened", kAchievementNoticeId);
}

void CloseAchievementNotice()
{
    std::lock_guard<std::mutex> hold(gNoticeLock);
    if (!gNoticeOpen)
        return;
    gNoticeOpen = false;
    HwDebugPrint("[HudSystem] achievement notice element 0x%x closed", kAchievementNoticeId);
}

int IsAchievementNoticeOpen()
{
    std::lock_guard<std::mutex> hold(gNoticeLock);
    return gNoticeOpen ? 1 : 0;
}

void HandInAchievementNotice()
{
    cSaveUiCalls& calls = SaveUiCalls();
    // The three entries are set together so that they act on the same flag.
    calls.openAchievementNotice = OpenAchievementNotice;
    calls.closeAchievementNotice = CloseAchievementNotice;
    calls.achievementNoticeOpen = IsAchievementNoticeOpen;
}

} // namespace HudSystem

int HudAchievementNoticeOpens()
{
    std::lock_guard<std::mutex> hold(gNoticeLock);
    return gNoticeOpens;
}

void HudClearAchievementNotice()
{
    std::lock_guard<std::mutex> hold(gNoticeLock);
    // Drops the flag directly, without the close message.
    gNoticeOpen = false;
    gNoticeOpens = 0;
}
