#include "scene/RoomIntro.h"

namespace RoomIntro {

namespace {
cRecord gIntro;
} // namespace

void Start(Condition opening, Condition closing)
{
    gIntro.opening = opening;
    gIntro.closing = closing;
    gIntro.forced = 0;
    gIntro.active = 1;
    gIntro.state = kRunning;
    gIntro.step = 0;
    gIntro.holdTime = kDefaultHoldTime;
}

void Stop()
{
    gIntro.forced = 0;
    gIntro.active = 0;
    gIntro.state = kStopping;
    gIntro.step = 0;
    gIntro.holdTime = 0.0f;
}

void Hold()
{
    gIntro.held = 1;
    gIntro.holdTime = kDefaultHoldTime;
}

void Release()
{
    gIntro.held = 0;
}

float GetHoldTime()
{
    return gIntro.holdTime;
}

float GetDefaultHoldTime()
{
    return kDefaultHoldTime;
}

const cRecord& Record()
{
    return gIntro;
}

void Clear()
{
    gIntro = cRecord{};
}

} // namespace RoomIntro
