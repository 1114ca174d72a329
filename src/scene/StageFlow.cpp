#include "scene/StageFlow.h"

namespace StageFlow {
namespace {
int gState = kStateIdle;
} // namespace

void Init()
{
    gState = kStateIdle;
}

void End()
{
    gState = kStateIdle;
}

void UpdateFrame() {}

void CaptureRoomsAndLoad()
{
    gState = kStateFirstRoomsReady;
}

void RequestChange()
{
    gState = kStatePlay;
}

void SetState(int state)
{
    if (state == kStateReleaseAll)
        gState = kStateReleaseHeld;
    else if (state == kStateFinishRelease)
        gState = kStateEmpty;
}

int GetState()
{
    return gState;
}

void ReleaseAll()
{
    gState = kStateIdle;
}

int GetAreaRoom(int)
{
    return -1;
}

} // namespace StageFlow
