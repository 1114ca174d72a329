#pragma once
// The one cache of message files. A file is asked for by (kind, number);
// the cache builds its path for the text language, reads it through the
// file manager into the load area of its kind, parses it when the read is
// done, counts references and unloads it on the fourth pump after its last
// reference went (one pump to start dying, three to count down); a request
// in between keeps its data. 32 entries at most. Every operation but Pump,
// Purge, Startup and Shutdown takes the cache's lock; every one answers 0
// (or does nothing) before Startup, but IsReady, which answers 1 (nothing
// is cached to wait for).

#include "ui/mess/MessFile.h"
#include "ui/mess/MessPath.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

// kind << 28 | file number << 16 | message index.
using MessId = int;
constexpr MessId kNoMessId = INT_MAX;

struct MessDataEntry {
    int kind = -1;
    int number = -1;
    cMessFile file; // the parsed image: data, font, glyphs, records, bank
    int refCount = 0;
    int countdown = 0;
    bool parsePending = false;
    bool ready = false;
    bool dying = false;
    bool dead = false;
    bool inUse = false;
    int request = 0; // file request id, 0 when none
    char path[kMesPathSize] = {};
    Hw::cHeap* heap = nullptr;

    bool IsLive() const { return inUse && !dead; }
    void Pump();
    void Parse();
    void Unload();
};

namespace MessDataManager {

constexpr int kEntries = 32;
constexpr int kUnloadCountdown = 3;
// The file manager's request class of message files.
constexpr int kRequestClass = 5;

int Startup();
void Shutdown();
int IsStarted();

int Request(int kind, int number, Hw::cHeap* heap = nullptr, int flags = 0);
// An image the caller holds (an event pack's ".mes" block): parsed at once,
// never read; refused when it does not parse.
int RegisterData(int kind, int number, const void* data, std::size_t size);
void Release(int kind, int number);
int IsReady(int kind, int number);
MessDataEntry* Find(int kind, int number);
int Exists(int kind, int number);
// kind << 28 | (number & 0xFFF) << 16 | (index base + n); kNoMessId when
// the file is missing, not ready or offers no numbered messages.
MessId MakeId(int kind, int number, int n);
int RequestAndWait(int kind, int number, Hw::cHeap* heap = nullptr, int flags = 0);
int Replace(int oldKind, int oldNumber, int kind, int number);
int ReplaceAndWait(int oldKind, int oldNumber, int kind, int number);
// "common" and "core", read into the core load area and waited for.
int RequestSystemFiles();
void RequestRoom(int room);
int IsRoomReady(int room);
void ReleaseRoom(int room);
// Per frame: Purge, then every entry's pump.
void Pump();
void Purge();
Hw::cHeap* HeapForKind(int kind, int number);
// The load area (eLoadArea) of sub-screen file number in that area room.
int SubScreenArea(int number, int areaRoom);

// Told before an entry's data goes (the text players drop their texts).
using UnloadHook = void (*)(const MessDataEntry* entry);
void SetUnloadHook(UnloadHook hook);

// Tests: live entries.
int CountEntries();

} // namespace MessDataManager
