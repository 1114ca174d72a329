// The cut-scene prompts over the timing prompt and the mash slots.

#include "scene/cButtonMash.h"

namespace {

// The timing prompt has decided: hit, missed or run out.
bool PressDecided()
{
    const cButtonMash::cTiming& t = cButtonMash::Timing();
    return t.hit != 0 || !t.active || t.state >= 4;
}

} // namespace

int cButtonMash::StartPress(int kind, int reward, int maskValue) { return StartTiming(kind, reward, maskValue); }

int cButtonMash::StartInput(int frames, int kind, int direction)
{
    static_cast<void>(direction);
    return Start(frames, 1, kind, 0);
}

int cButtonMash::IsPressSucceeded(int slot) { return slot == 0 && PressDecided() ? GetTimingSuccess() : 0; }

int cButtonMash::IsPressFailed(int slot) { return slot == 0 && PressDecided() && GetTimingSuccess() == 0 ? 1 : 0; }

int cButtonMash::IsMashSucceeded(int slot) { return GetSuccess(slot); }

int cButtonMash::IsMashFailed(int slot) { return GetFinished(slot) != 0 && GetSuccess(slot) == 0 ? 1 : 0; }

int cButtonMash::IsInputSucceeded(int slot) { return IsMashSucceeded(slot); }

int cButtonMash::IsInputFailed(int slot) { return IsMashFailed(slot); }
