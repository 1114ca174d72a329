/*
 * Opens the event end element, sets it to close by itself and lets go of it.
 */
#include "ui/HudSystem.h"

#include "hw/debug/HwDebug.h"
#include "ui/UiSystem.h"
#include "ui/element/cHudBasicWork.h"

#include <cstdio>

namespace HudSystem {

void ShowEventNotice()
{
    cHudWork* work = CreateWork(kEventNoticeId, kEventNoticePriority);
    char line[64];
    std::snprintf(line, sizeof line, "[HudSystem] event end element %#x %s", kEventNoticeId,
                  work != nullptr ? "opened" : "not opened: no element");
    // Logged before the null check, so a failed open shows up too.
    HwDebugNotice(line);
    if (work == nullptr)
        return;
    // Set before the release, after which the pointer is not used again.
    HudCloseAfter(work, 1.0f, kEventNoticeFrames);
    ReleaseWork(work);
}

} // namespace HudSystem
