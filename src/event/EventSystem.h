#pragma once
// Cut-scene event system. Stand-in: no event player or manager yet, so the
// frame end's sound sync never runs, frame skipping stays off and no event
// object is ever found; the event manager is ready at once and an event
// start plays on the scripted player (event/RoomEventScript.h: one frame
// with the room's hooks unless a script says otherwise). The step drives
// that player and the developer key's Module (event/DevEvent.h).

#include "hw/app/FramePacer.h"

#include <cstddef>
#include <cstdint>

class cObj;

void EventSystemStart();
void EventSystemStep();
void EventSystemEnd();
bool IsCurrentEventPlaying();
int GetCurrentEventNumber();
// The object of the playing event with that id and index, or null when no
// event plays or it has no such object.
cObj* FindCurrentEventObject(int id, int index);
// The sound sync record the frame end reads and writes.
Hw::cEventSoundSync& EventSoundSync();

// What the scenes ask of the event manager and the event player.
namespace EventManager {
// Entry: the start flag once the first rooms are in; ready once it has
// started; stopped when the scene leaves.
void SetStartFlag();
int IsReady();
void Stop();
// The manager's step inside the scene frame.
void SceneStep();
} // namespace EventManager

// An event (soft: a soft event) of a kind and number; the player's result.
int EventPlayerStart(int kind, int number, int soft);
int IsSoftEventPlaying(int kind, int number);
// The skip chain's result: 1 when an event of the series was skipped.
int GetEventPlayerCounter();

// One part of a playing event as its callbacks see it: its value word, its
// time and its setting.
struct cEventPart {
    std::uint32_t value = 0;
    float time = 0.0f;
    float setting = 0.0f;
};

// An event module's object records: where each object stands.
struct cEventModuleRecord {
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};
struct cEventModule {
    cEventModuleRecord* records = nullptr;
    std::size_t count = 0;
};

// The event callback table: what the game runs when an event of that number
// starts, at each of its parts, and with an argument (0 on, 1 off).
struct cEventCallbacks {
    int event;
    void (*start)();
    void (*part)(const cEventPart& part);
    void (*argument)(int value);
};
// The rows the game gives (kept, not copied); null and 0 clear them.
void SetEventCallbackTable(const cEventCallbacks* rows, std::size_t count);
// The row of that event number, or null.
const cEventCallbacks* FindEventCallbacks(int event);
// An Action-unit call of the playing event (nothing plays: no effect).
void EventActionUnit(int unit, int value);
