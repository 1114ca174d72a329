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
