#pragma once
// The one cache of layout files. A layout is asked for by kind and number;
// the cache builds its path for the game language (with the "us" and "jp"
// fallbacks), reads it through the file manager into the heap its load
// setting names, binds it when the read is done, counts references and
// unloads it on the third pump after the one that found no reference left;
// a new reference in between keeps it. Kind 4 entries are the textures of
// an effect bank, registered from memory, never read from a file. Two lists:
// 32 layouts and 96 effect textures. Every operation but Update and Purge
// takes the cache's lock; every one does nothing (0, null) before Startup.

#include "ui/layout/IdDataEntry.h"
#include "ui/layout/IdLoadSetting.h"

#include <cstddef>
#include <cstdint>

struct IdPatternRef;
struct cRoomContext;

namespace Hw {
class cHeap;
}

namespace IdDataManager {

constexpr int kLayoutEntries = 32;
constexpr int kEffectEntries = 96;
// Pumps an entry without references stays after the one that found it so.
constexpr int kReleaseCountdown = 3;

// 1 once started: the lock, the entry heap (sized for every entry of both
// lists) under the UI heap (or the given one), the two lists on it.
int Startup(Hw::cHeap* uiHeap = nullptr);
// Every entry still cached is unloaded and freed, the heap and the lists
// destroyed.
void Shutdown();
int IsStarted();

// 1 when the layout is cached or its read was started. Kind 4 and a file in
// no language folder give 0, as does a full list (no read is started for
// it). Heap and flags, when not given, come from the load settings.
int Request(int kind, int number, Hw::cHeap* heap = nullptr, std::uint32_t flags = 0);
// Request, then, inside a task, sleeps a task pass at a time until the file
// is bound or its read has ended; steps the entry once as the pump does.
// Its ready flag, 0 when the request failed.
int RequestAndWait(int kind, int number, Hw::cHeap* heap = nullptr, std::uint32_t flags = 0);
// A layout image already in memory (kind 4: an EF2 effect bank, whose
// texture table is registered); one reference more for a cached one.
int RegisterData(int kind, int number, const void* data, std::size_t size);
// Registers every texture of an EF2 bank (checked whole) as a kind-4
// entry numbered by its key; 1 when at least one was registered or found.
int AddEffectBank(const void* bank, std::size_t size);
// One reference of A dropped and B requested with the default heap and
// flags; 1 at once when they are the same.
int Replace(int kindA, int numberA, int kindB, int numberB);
int ReplaceAndWait(int kindA, int numberA, int kindB, int numberB);
// One reference dropped, never below 0; nothing is freed here.
void Release(int kind, int number);
int AddRef(int kind, int number);
// 1 when nothing is cached for the key, when it is bound or when its read
// has ended; 0 while it is being read.
int IsReady(int kind, int number);
// 1 when a live entry exists.
int IsCachedDone(int kind, int number);
// The live entry (bound now when its read has ended), or null.
IdDataEntry* Get(int kind, int number);

// Binds a layout pattern: the preferred layout (kind, number) when it is
// ready and has the pattern; else the last such layout on the resident
// heap, else the last other one, else the last debug layout (kind 13). The
// bound entry is held (one reference) until the reference binds again or is
// released. 0 when no ready layout has the pattern (the reference stays as
// it was); the same miss is answered at once while no entry became ready.
int BindPattern(IdPatternRef& ref, std::uint16_t patternId, int kind, int number);
// Binds the effect texture of that number (a kind-4 entry). 0 when there is
// none or it has no bank yet.
int BindPatternById(IdPatternRef& ref, std::uint16_t id);
// Gives back the reference BindPattern took on an entry, when that entry
// (of that serial) is still live.
void DropHold(const IdDataEntry* entry, std::uint32_t serial);
// Grows whenever an entry becomes ready (bound, or wanted again during its
// release countdown).
std::uint32_t GetReadyGeneration();

// The per-frame pump: purges the dead entries, then steps every entry (the
// finished reads bound, the dropped files and the run-out countdowns
// unloaded).
void Update();
// Frees every dead entry, giving its file back when it was unloaded by an
// earlier pump than the latest.
void Purge();

// The room hooks: nothing to do on create and start, always ready.
void OnRoomCreate(const cRoomContext& room);
int IsRoomReady(const cRoomContext& room);
void OnRoomStart(const cRoomContext& room);
// Scene entry: the list of the current area room (when it has one) is
// searched before the table; LeaveScene forgets it and purges.
void SelectRoomSettings();
void LeaveScene();
// The first row of the room list, else of IdLoadSettingTable, with this
// kind and number; null when neither has one.
const IdLoadSetting* FindLoadSetting(int kind, int number);

// Tests and the debug page: live and dead entries of list 0 (layouts) or 1
// (effect textures), the entry heap and the pump count.
int CountEntries(int list);
Hw::cHeap* GetEntryHeap();
std::size_t EntryHeapSize();
std::uint32_t GetPumpCount();

} // namespace IdDataManager
