#include "scene/RoomIntro.h"

namespace {

struct cRoomIntro {
    RoomIntro::Condition opening = nullptr;
    RoomIntro::Condition closing = nullptr;
    int forced = 0;
    int active = 0;
    int held = 0;
    int state = RoomIntro::kIdle;
    int step = 0;
    float holdTime = 0.0f;
};

cRoomIntro gIntro;

} // namespace

namespace RoomIntro {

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

int IsActive()
{
    return gIntro.active;
}

int IsHeld()
{
    return gIntro.held;
}

int GetState()
{
    return gIntro.state;
}

int GetStep()
{
    return gIntro.step;
}

int IsForced()
{
    return gIntro.forced;
}

float GetHoldTime()
{
    return gIntro.holdTime;
}

float GetDefaultHoldTime()
{
    return kDefaultHoldTime;
}

Condition GetOpeningCondition()
{
    return gIntro.opening;
}

Condition GetClosingCondition()
{
    return gIntro.closing;
}

void Clear()
{
    gIntro = cRoomIntro{};
}

} // namespace RoomIntro
