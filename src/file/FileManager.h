#pragma once
// Whole-file loads into load areas (heaps). Requests are shared by name and
// counted; a per-frame state machine sizes, allocates, reads and registers
// each file, unloads it when its users and pins are gone, and evicts idle
// object packs while an area is short of memory.

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

// Request classes.
enum eFileClass : int {
    kFileClassCore = 1,
    kFileClassRoom = 2,
    kFileClassObject = 3,
    kFileClassOther = 4,
    kFileClassLayout = 5,
};

// Reference kinds (kind 0 is not counted).
enum eFileRef : int {
    kFileRefPlain = 0,
    kFileRefResident = 1,
    kFileRefEvent = 2,
    kFileRefPlaced = 3,
};

// Memory-shortage bits in a load area's flag word.
constexpr std::uint32_t kShortageEvent = 1u << 1;
constexpr std::uint32_t kShortagePlaced = 1u << 2;

struct FileRequest {
    enum : std::uint32_t {
        kDropped = 1u << 0,
        kWaitingForMemory = 1u << 2,
        kEvicted = 1u << 3,
        kFromTop = 1u << 4,
    };
    static constexpr std::size_t kNameSize = 32;

    int readHandle;
    int requestClass;
    char name[kNameSize];
    int id;
    void* data;
    std::uint32_t size;
    Hw::cHeap* area;
    std::uint32_t flags;
    int users;
    int pins;
    int idleFrames;
    int refs[3]; // kinds 1, 2, 3
    int state;
    int countdown;
    int readPriority;
    int failed; // the read ended without its data

    void StepAndAge();
    void Step();
};

namespace FileManager {

constexpr int kStartupRequests = 256;
constexpr int kRetryFrames = 60;
constexpr int kEvictionStartFrames = 300;
// The eviction switch bit of the object pack manager's on-demand loads.
constexpr std::uint32_t kEvictionObjectPacks = 1u;

// Outside subsystems the manager calls; every hook defaults to doing nothing
// (queries answer 0).
struct cHooks {
    void (*releaseGpu)(const void* data, std::size_t size);
    void (*releaseSoundBanks)(const void* data, std::size_t size);
    void (*revalidateEffectBanks)(const void* data, std::size_t size);
    void (*pumpFileSystem)();     // the game's file-system pump
    int (*eventOrSceneWaiting)(); // an event plays, or the scene waits or enters
    int (*placementFlag)();       // game-state flag 18
};
void SetHooks(const cHooks& hooks);
void ResetHooks();

// 1 when the table of `count` requests was made (from the default heap).
int Startup(int count);
void Shutdown();
// Once per frame, right after the file-system pump.
void Update();
// The game's file-system pump, then Update: one frame of loading for code
// that waits outside the frame loop.
void PumpAndUpdate();

// Request id, or 0 when every entry is active or the name is refused.
int Request(int requestClass, const char* name, Hw::cHeap* area, int refKind = 0, int flags = 0);
// Request, then wait until not busy: Load sleeps the running task, LoadPumped
// pumps and updates itself; LoadUnlessStarved also stops on a memory wait
// and returns the id. Data or null.
void* Load(int requestClass, const char* name, Hw::cHeap* area, int refKind = 0, int flags = 0);
void* LoadPumped(int requestClass, const char* name, Hw::cHeap* area, int refKind = 0, int flags = 0);
int LoadUnlessStarved(int requestClass, const char* name, Hw::cHeap* area, int refKind = 0, int flags = 0);

FileRequest* FindEntry(int id);
FileRequest* FindByName(const char* name);
int IsDone(int id);
int IsLoaded(int id);
int IsWaitingForMemory(int id);
// 1 when the file is missing or its read failed for good.
int HasFailed(int id);
void* GetData(int id, std::uint32_t* outSize = nullptr);
int GetUsers(int id);
void AddUser(int id);
void ReleaseRef(int id, int refKind = 0);
// Drops one user, as ReleaseRef with kind 0.
inline void Release(int id) { ReleaseRef(id, kFileRefPlain); }
void Pin(int id);
void Unpin(int id);

void ReleaseByName(const char* name, int refKind = 0);
int IsDoneByName(const char* name);
int IsLoadedByName(const char* name);
int IsWaitingForMemoryByName(const char* name);
void* GetDataByName(const char* name, std::uint32_t* outSize = nullptr);
int GetUsersByName(const char* name);
void PinByName(const char* name);
void UnpinByName(const char* name);

void CancelArea(Hw::cHeap* area);
int IsAreaIdle(Hw::cHeap* area);
void FlushArea(Hw::cHeap* area);

void EnableEviction(std::uint32_t bits);
void DisableEviction(std::uint32_t bits);
inline void SetHoldBits(std::uint32_t bits) { EnableEviction(bits); }
inline void ClearHoldBits(std::uint32_t bits) { DisableEviction(bits); }
void RunEviction();
void ClearEviction();
int GetEvictionCounter();
int GetEvictedFlag();

} // namespace FileManager
