#include "event/EventSystem.h"

void EventSystemStart() {}
void EventSystemStep() {}
void EventSystemEnd() {}

bool IsCurrentEventPlaying()
{
    return false;
}

int GetCurrentEventNumber()
{
    return 0;
}

cObj* FindCurrentEventObject(int, int)
{
    return nullptr;
}

Hw::cEventSoundSync& EventSoundSync()
{
    static Hw::cEventSoundSync sync;
    return sync;
}

namespace EventManager {
void SetStartFlag() {}
int IsReady()
{
    return 1;
}
void Stop() {}
void SceneStep() {}
} // namespace EventManager

int EventPlayerStart(int, int, int)
{
    return 0;
}

int IsSoftEventPlaying(int, int)
{
    return 0;
}

int GetEventPlayerCounter()
{
    return 0;
}
