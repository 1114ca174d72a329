/*
 * One file-wide record holds the flight's progress, start word and recorded height, whichever
 * platform is passed in. A reset with a platform has to come before the height test, which answers
 * 0 until a height is recorded.
 */
#include "gimmick/gm030e.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

namespace {

struct cFlight {
    float recordedHeight = 0.0f;
    int recorded = 0;
    float progress = 0.0f;
    int startWord = 0;
};
cFlight gFlight;
gm030e::FlightStartHook gFlightStartHook = nullptr;

} // namespace

void gm030e::ResetFlight(cGameObj* platform)
{
    gFlight.progress = 0.0f;
    gFlight.startWord = 0;
    gFlight.recorded = platform != nullptr ? 1 : 0;
    if (platform != nullptr)
        gFlight.recordedHeight = platform->Position().y;
    HwDebugPrint("[gm030e] flight restarted\n");
}

int gm030e::IsAtRecordedHeight(const cGameObj* platform)
{
    if (platform == nullptr || gFlight.recorded == 0)
        return 0;
    return const_cast<cGameObj*>(platform)->Position().y >= gFlight.recordedHeight ? 1 : 0;
}

float gm030e::FlightProgress(const cGameObj* platform)
{
    return platform != nullptr ? gFlight.progress : 0.0f;
}

void gm030e::SetFlightProgress(float progress)
{
    gFlight.progress = progress;
}

void gm030e::SetFlightStartHook(FlightStartHook hook)
{
    gFlightStartHook = hook;
}

// The word is stored before the hook runs, so a hook that reads StartWord sees 1. The values 1, 1,
// 0, 1 after a reset fire it twice. A null platform stores the word without firing, and a
// following 1 is then no rise.
void gm030e::SetStartWord(cGameObj* platform, int value)
{
    const int was = gFlight.startWord;
    gFlight.startWord = value;
    if (platform == nullptr || value != 1 || was == 1)
        return;
    HwDebugPrint("[gm030e] flight started\n");
    if (gFlightStartHook != nullptr)
        gFlightStartHook(platform);
}

int gm030e::StartWord()
{
    return gFlight.startWord;
}
