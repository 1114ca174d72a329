/*
 * Starts the menu rooms' fades through cFadeManager and passes back the ids it returns; whoever
 * starts a held fade must keep its id to end it with Remove.
 */
#include "room/MenuRoomFades.h"

#include "hw/debug/HwDebug.h"
#include "render/FadeManager.h"

namespace MenuRoomFades {

int ToBlack(int frames, int held)
{
    HwDebugPrint("[MenuFade] to black over %d frames%s", frames, held != 0 ? ", held" : "");
    return cFadeManager::Set(0, kClear, kBlack, frames, held != 0 ? cFadeManager::kHold : 0, 0, kTable, -1);
}

int FadeIn(int frames)
{
    HwDebugPrint("[MenuFade] in over %d frames", frames);
    return cFadeManager::Set(0, kBlack, kClear, frames, 0, 0, kTable, -1);
}

void Remove(int& fadeId)
{
    if (fadeId != 0)
        cFadeManager::Remove(fadeId);
    fadeId = 0;
}

bool CloseOverBlack(std::int32_t& step, std::int32_t& timer, int closeStep, int frames, int fadeFrames)
{
    if (step != closeStep) {
        timer = frames;
        ToBlack(fadeFrames);
        step = closeStep;
    }
    // With frames at 3 the calls return false, false, true; with 1 or less the first call already
    // returns true.
    return --timer <= 0;
}

} // namespace MenuRoomFades
