/*
 * Runs the notice as a small state machine over one shared record. Start only stamps times and
 * picks a state; Step has to be called repeatedly and does the opening and closing through SaveUi.
 */
#include "save/AchievementNotice.h"

#include "platform/os/Clock.h"
#include "save/SaveUiCalls.h"

namespace AchievementNotice {

namespace {

struct cNotice {
    int state = kIdle;
    std::uint32_t showStart = 0;
    std::uint32_t showDelay = 0;
    std::uint32_t hideStart = 0;
    std::uint32_t hideDelay = 0;
};

cNotice gNotice;
Clock gClock = Platform::GetMilliseconds;

} // namespace

int Init()
{
    gNotice = cNotice{};
    return 1;
}

void Start()
{
    const std::uint32_t now = gClock();
    gNotice.hideStart = now;
    gNotice.hideDelay = kHideDelay;
    // A start while waiting or shown only moves the closing time. With starts at 1000 and 3000 ms,
    // the notice opens once 1280 has passed and closes once 9500 has passed.
    if (gNotice.state == kIdle || gNotice.state == kClosing) {
        gNotice.showStart = now;
        gNotice.showDelay = kShowDelay;
        gNotice.state = gNotice.state == kIdle ? kWaiting : kClosingThenShow;
    }
}

void Step()
{
    const std::uint32_t now = gClock();
    switch (gNotice.state) {
    case kWaiting:
        if (now - gNotice.showStart > gNotice.showDelay) {
            SaveUi::OpenAchievementNotice();
            gNotice.state = kShown;
        }
        break;
    case kShown:
        if (now - gNotice.hideStart > gNotice.hideDelay) {
            SaveUi::CloseAchievementNotice();
            gNotice.state = kClosing;
        }
        break;
    case kClosing:
        if (!SaveUi::IsAchievementNoticeOpen())
            gNotice.state = kIdle;
        break;
    // Waits for the old notice to be gone. showStart is kept, so if the 280 ms have already
    // passed, the next Step opens the new one.
    case kClosingThenShow:
        if (!SaveUi::IsAchievementNoticeOpen())
            gNotice.state = kWaiting;
        break;
    default:
        break;
    }
}

int State()
{
    return gNotice.state;
}

void SetClock(Clock clock)
{
    gClock = clock != nullptr ? clock : Platform::GetMilliseconds;
}

} // namespace AchievementNotice
