#include "scene/RoomIntro.h"

#include "obj/ObjFlags.h"

namespace RoomIntro {

namespace {
cRecord gIntro;
} // namespace

void Start(Condition opening, Condition closing)
{
    gIntro.opening = opening;
    gIntro.closing = closing;
    gIntro.forced = 0;
    SetActiveFlag();
    gIntro.state = kRunning;
    gIntro.step = 0;
    gIntro.holdTime = kDefaultHoldTime;
}

void Stop()
{
    gIntro.forced = 0;
    ClearActiveFlag();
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

void SetActiveFlag()
{
    GameFlags::SetBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
}

void ClearActiveFlag()
{
    GameFlags::ClearBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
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
    ClearActiveFlag();
}

} // namespace RoomIntro

int RoomIntroActive()
{
    return GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kRoomIntro) ? 1 : 0;
}
