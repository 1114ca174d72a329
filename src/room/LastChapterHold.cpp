/*
 * Blocks the calling task for a captioned pause, with the taking and giving back of control paired
 * around it.
 */
#include "room/LastChapterHold.h"

#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"

namespace LastChapter {

void Hold(const char* caption)
{
    ScriptBeginControl(kHoldControl);
    ShowScriptMessage(caption, kHoldFrames, 0);
    for (int i = 0; i < kHoldFrames; ++i)
        ScenarioManager::Wait(1);
    ScriptEndControl(0);
}

} // namespace LastChapter
