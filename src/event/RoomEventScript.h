#pragma once
// What room scripts ask of cut-scene events, in its least form: the rows
// rooms give (their events' hooks, their event lists), the accessor a hook
// reads the running event through, and a scripted event player that plays
// an event as a script says: a length in frames, the (cut, frame) points the
// playhead passes and whether the player skipped it. An event without a
// script lasts one frame. The player runs the rows' start, frame, code and
// end hooks, raises the GameFlags word-2 bit the scenario waits test while a
// foreground event plays and leaves the skip result for the event player's
// counter. Stand-in until the event player and manager take events over.
//
// Game task only (the scenario tasks that start events run on it too).

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cObj;

// The running event as a hook sees it.
class EventHookArgs {
public:
    int GetCutNumber() const { return cut_; }
    float GetCutTime() const { return time_; }
    // 1 on the frame at which the playhead reaches that frame of that cut.
    int TestPoint(int cut, float time) const { return cut == cut_ && time == time_ ? 1 : 0; }
    // Every actor of the event gets the offset (kept: no actors yet).
    void SetActorOffset(const D3DXVECTOR4& offset) { actorOffset_ = offset; }
    const D3DXVECTOR4& ActorOffset() const { return actorOffset_; }
    int Kind() const { return kind_; }
    int Number() const { return number_; }

    void Place(int kind, int number, int cut, float time)
    {
        kind_ = kind;
        number_ = number;
        cut_ = cut;
        time_ = time;
    }

private:
    int kind_ = 0;
    int number_ = 0;
    int cut_ = 0;
    float time_ = 0.0f;
    D3DXVECTOR4 actorOffset_{0.0f, 0.0f, 0.0f, 0.0f};
};

using EventHookFunc = void (*)(EventHookArgs& args);
// The code hook the event's "Function" records call: (cut, frame, value).
using EventCodeHook = void (*)(int cut, float frame, int value);

// One event's hooks; any may be null. Lists end with event number -1.
struct EventConfigRow {
    std::int32_t event;
    std::uint32_t flags; // the second key or option word
    EventHookFunc start;
    EventHookFunc frame;
    EventCodeHook code;
    EventHookFunc end;
};

// One row of a room's event list: the event's pack is kept from its appear
// flag to its vanish flag. Lists end with event number -1.
struct RoomEventRow {
    static constexpr std::uint32_t kNeededForReady = 0x1;
    static constexpr std::uint32_t kAlways = 0x2;
    std::int32_t event;
    std::int32_t appearFlag; // -1 none
    std::int32_t vanishFlag; // -1 none
    std::uint32_t flags;
    std::int32_t data;
    std::int32_t room;
    std::int32_t words[2];
    std::int32_t id;
};
// 1 while the row's window holds (or it is always available).
int IsRoomEventRowLive(const RoomEventRow& row);

namespace RoomEventScript {

constexpr int kMaxScripts = 32;
constexpr int kMaxHookLists = 16;
constexpr int kNoValue = -0x7fffffff;
// Hook lists of the numbered events, whatever the room (no room id).
constexpr int kChapterList = -0x10000;

struct cPoint {
    int cut;
    float time;
    int value = kNoValue; // the code hook's value at the point (kNoValue: none)
};

// Frame i of the playback stands at point i; past the points the last cut
// goes on a frame at a time (cut 0 from frame 0 without points).
struct cScript {
    int kind;
    int number;
    int frames;
    const cPoint* points;
    std::size_t pointCount;
    int skipped; // 1: the player skips it (no frame hooks; the counter says 1)
};

// The script replaces one of the same event; the points must outlive it.
// 0 when the table is full.
int SetScript(const cScript& script);
void ClearScripts();
// A list of rows: kChapterList for numbered events, else the soft events
// of that room. The rows must outlive their use.
int AddHookList(int room, const EventConfigRow* rows);
void RemoveHookList(const EventConfigRow* rows);
// The row the player uses: numbered events from every chapter list (a later
// list wins), soft events from the current area room's lists.
const EventConfigRow* FindHooks(int kind, int number);

// A foreground event (the scenario waits' bit raised) or a second one in
// the background; 1 when it started (0 while that slot plays).
int Play(int kind, int number);
int PlaySecond(int kind, int number);
// One frame of each playing event (start hook on its first).
void Step();
int IsPlaying(int kind, int number);
int IsBusy();
// Events asked for ahead (kinds 0 and 1, numbers 0-255; they load at once
// here): 1 when marked.
int MarkPreloaded(int kind, int number);
int IsPreloaded(int kind, int number);
// Everything stopped and forgotten (hook lists, scripts, preloads).
void Reset();

} // namespace RoomEventScript

// The event player's and manager's script-side calls.
int PreloadEvent(int kind, int number);
int EventPlayerIsBusy();
int StartEventNoWait(int kind, int number, int value);
int StartEventModule(int kind, int number, int flag);
int IsEventModulePlaying(int kind, int number);
// The actor objects of the playing event (none yet: null).
cObj* FindEventActor(int kind, int number, std::uint32_t id, int index);
// Fades out the effects of key 0x80021 over the frames (0: killed).
void FadeCoreEffect(int frames);

// Callbacks that take the pause menu's and the event queries' place while
// installed (GameFlags word 2 bit 0x40000000 raised).
struct cEventHooks {
    void (*pause)() = nullptr;
    int (*running)() = nullptr;
    void (*skip)() = nullptr;
};
void EventHooksInstall(void (*pause)(), int (*running)(), void (*skip)());
void EventHooksRemove();
const cEventHooks& InstalledEventHooks();
