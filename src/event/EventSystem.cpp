#include "event/EventSystem.h"

#include "event/DevEvent.h"
#include "event/RoomEventScript.h"

namespace {
const cEventCallbacks* gCallbackRows = nullptr;
std::size_t gCallbackCount = 0;
} // namespace

void EventSystemStart() { DevEvent::Configure(); }
void EventSystemStep()
{
    DevEvent::Step();
    RoomEventScript::Step();
}
void EventSystemEnd()
{
    DevEvent::End();
    RoomEventScript::Reset();
}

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

int EventPlayerStart(int kind, int number, int)
{
    return RoomEventScript::Play(kind, number);
}

int IsSoftEventPlaying(int kind, int number)
{
    return RoomEventScript::IsPlaying(kind, number);
}

void SetEventCallbackTable(const cEventCallbacks* rows, std::size_t count)
{
    gCallbackRows = rows;
    gCallbackCount = rows != nullptr ? count : 0;
}

const cEventCallbacks* FindEventCallbacks(int event)
{
    for (std::size_t i = 0; i < gCallbackCount; ++i)
        if (gCallbackRows[i].event == event)
            return &gCallbackRows[i];
    return nullptr;
}

void EventActionUnit(int, int) {}
