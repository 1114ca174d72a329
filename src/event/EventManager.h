#pragma once
// The event manager: eight event slots that get events ready to play, the
// preloading of the current room's event list while the room is current,
// and the Modules' event source (probe, request, loaded test, data,
// release). Game task only.

#include <cstddef>
#include <cstdint>

class EventData;
class EventSlot;
class EventSource;
struct RoomEventEntry;

namespace EventManager {

constexpr int kSlots = 8;
constexpr int kMarkWords = 8;

// Every slot cleared, preloading off, the marks cleared; the Modules' event
// source installed.
void Startup();
// Preloading off, the marks cleared; the slots stay.
void Reset();
// Every slot in use released; preloading off; the marks cleared.
void ReleaseAll();
// As ReleaseAll, then the heaps' bit 1 cleared and the source removed.
void Shutdown();
// Once a frame: the current room's preloads, every slot in use stepped; with
// no slot still preparing, option bit 1 of the variable and room heaps
// cleared.
void Update();

// The source's operations. A Module's request counts it as a user of the
// slot; its release gives the slot back once no Module uses it.
int ProbeFile(int kind, int number);
// The slot of (kind, number), found or set up and begun; 1 on success, 0
// when no slot is free.
int RequestEvent(int kind, int number);
int IsSlotBusy(int kind, int number);
int IsLoaded(int kind, int number);
EventData* GetData(int kind, int number);
void Release(int kind, int number);
EventSource& Source();

// Sets the kept bit of the busy slot; 1 when it exists.
int KeepEvent(int kind, int number);
void EnablePreload();
int IsPreloadEnabled();
void Preload(int room);
// Every required entry of the room's list whose condition holds is loaded;
// a room without a list is ready.
int IsRoomReady(int room);
int IsRoomPreloadReady();
// Kind 0 only: the entry of the current room's list, else null.
const RoomEventEntry* FindRoomEventEntry(int kind, int number);
// The slot holding (kind, number) in use, or null; slot i (0-7).
EventSlot* FindSlot(int kind, int number);
EventSlot& GetSlot(int i);
// Whether the room list's event was preloaded since the marks were cleared.
int IsMarked(int number);

} // namespace EventManager
