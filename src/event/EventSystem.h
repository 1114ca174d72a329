#pragma once
// The event system as the rest of the game sees it: the scene's hooks into
// the event player and the event manager, the starts, the queries about
// the current event, its pause and skip (which an override can take over),
// the global cloth wind's step and the frame pacer's sound sync record.

#include "hw/app/FramePacer.h"

#include <cstddef>
#include <cstdint>

class cGameObj;
class cObj;

namespace Hw {
class cHeap;
}

// ---- the scene's hooks ----
// Scene start: the manager reset, the player started, the wind and the
// override off.
void EventSystemStartup();
// Early in the object frame: every Module stepped, the wind stepped, an
// override's skip on the skip input.
void EventSystemUpdate();
// After the object manager's post-update phase.
void EventSystemPostObjects();
// After the object frame, before the camera manager.
void EventSystemLateUpdate();
// Scene end: every Module stopped, every slot released, the wind and the
// override off.
void EventSystemStop();

// ---- starts ----
int PlayEvent(int kind, int number, int noStep);
int PlayEventIfIdle(int kind, int number, int noStep);
// The event's slot found or made and its load begun (the event manager's
// request); 1 once its data is loaded, 0 while it loads or with no free slot.
int PreloadEvent(int kind, int number);
// The event in the player's second module (not waited for); noStep as
// EventPlayer::StartParallel takes it.
int StartEventModule(int kind, int number, int noStep);

// ---- queries (0, -1 or null without a current event) ----
// The current Module plays (states 3, 4, 5, 7).
int IsCurrentEventPlaying();
int IsEventPlaying(int kind, int number);
inline int IsEventModulePlaying(int kind, int number) { return IsEventPlaying(kind, number); }
int IsEventActive(int kind, int number);
// 1 while the player has a current (foreground) Module: scripts wait for it
// to end before they start the next event.
int EventPlayerIsBusy();
int IsEventDataPending();
int GetCurrentEventKind();
int GetCurrentEventNumber();
// The current cut and the frame within it.
int GetCurrentEventRoot();
float GetCurrentEventFrame();
int GetCurrentEventCutCount();
int GetCurrentEventActorCount();
int GetCurrentEventActorId(int i);
int GetCurrentEventActorIndex(int i);
// The object of the current event's actor (id, index), or null.
cObj* FindCurrentEventObject(int id, int index);
cGameObj* FindEventActor(int kind, int number, int id, int index);
// Where the current numbered event's objects load: its room entry's area,
// else its room resource, else the 180 MiB variable heap.
Hw::cHeap* GetCurrentEventHeap();

// ---- pause, skip and their override ----
void SetEventPaused(int flag);
int CanSkipCurrentEvent();
void SkipEvents();
// Another system answers the pause and skip questions; GameFlags word 2 bit
// 0x40000000 is raised while it does.
using EventPauseFunc = void (*)(int flag);
using EventCanSkipFunc = int (*)();
using EventSkipFunc = void (*)();
void SetEventOverride(EventPauseFunc pause, EventCanSkipFunc canSkip, EventSkipFunc skip);
void ClearEventOverride();
int IsEventOverrideActive();
inline void EventHooksInstall(EventPauseFunc pause, EventCanSkipFunc running, EventSkipFunc skip)
{
    SetEventOverride(pause, running, skip);
}
inline void EventHooksRemove() { ClearEventOverride(); }

// The event effects under key 0x80021 end over the frames (0: killed).
void StopKeyedEffect(float frames);
inline void FadeCoreEffect(float frames) { StopKeyedEffect(frames); }
// The global cloth wind: a frame's step while it is active; off (the
// record from its set flag on zeroed).
void GlobalClothWindStep();
void GlobalClothWindOff();

// Tests: the skip input the override's skip answers (null: the game's).
void SetEventSkipInput(int (*skipInput)());

// The sound sync record the frame end reads and writes.
Hw::cEventSoundSync& EventSoundSync();
// The sound-effect unit's voice watch, published for the frame end.
Hw::cEventSoundSyncChannel& EventVoiceWatch();

// One part of a playing event as its callbacks see it: its value word (the
// cut), its time (the frame within it) and its setting.
struct cEventPart {
    std::uint32_t value = 0;
    float time = 0.0f;
    float setting = 0.0f;
};

// The event callback table: what the game runs when an event of that number
// starts, at each of its frames, and with an argument (0 on, 1 off).
struct cEventCallbacks {
    int event;
    void (*start)();
    void (*part)(const cEventPart& part);
    void (*argument)(int value);
};
// The rows the game gives (kept, not copied), registered as the start,
// frame and parameter hooks of the soft events of those numbers in every
// room; null and 0 take them back.
void SetEventCallbackTable(const cEventCallbacks* rows, std::size_t count);
// The row of that event number, or null.
const cEventCallbacks* FindEventCallbacks(int event);
// A call into the playing event's action unit: its prompts end, and with
// 1 also its hold (ActionUnit::Call); nothing without a playing event.
void EventActionUnit(int unit, int value);
