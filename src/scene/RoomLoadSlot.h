#pragma once
// One room held by the stage flow: a heap of fixed size that its room pack
// is loaded into, and the room's walk through the room hooks (create,
// ready, start, release). Each Update runs the slot's states until one
// waits:
//
//   0 no heap            5 created, waits for ready     10 drops its files
//   1 free               6 ready, waits for its start    11 done: free again
//   2 requests the file  7 started                       12-13 a load given up
//   3 waits for the file 8 release hooks
//   4 creates the room   9 waits until nothing points into the heap
//
// A slot given up before its start still runs the release hooks (the create
// hooks took the room up), and state 10 keeps the pack until two object
// purges after them (retired objects and their collision point into it
// until then), or, when the scene held it there, until the scene lets go.
//
// Everything here runs on the game task.

#include "file/cDatPack.h"
#include "hw/memory/HwHeapVariable.h"
#include "obj/RoomContext.h"

#include <cstddef>
#include <cstdint>

// What a slot calls outside itself. Tests put scripted ones in place; a
// null entry of a given set falls back to the game's own.
struct cRoomSlotServices {
    // The file manager: a handle, or 0 when the request is refused.
    int (*request)(const char* name, Hw::cHeap* heap) = nullptr;
    int (*isDone)(int handle) = nullptr;
    const void* (*getData)(int handle, std::uint32_t* size) = nullptr;
    void (*releaseFile)(int handle) = nullptr;
    void (*cancelArea)(Hw::cHeap* heap) = nullptr;
    int (*isAreaIdle)(Hw::cHeap* heap) = nullptr;
    // 1 while a request of that name still lives (a slot waits for it).
    int (*isNameBusy)(const char* name) = nullptr;
    // Object purges so far (counts up), and whether the object manager runs
    // (without it no object points into a room).
    std::uint32_t (*purgeCount)() = nullptr;
    int (*objectsRunning)() = nullptr;
    // The room hooks.
    void (*create)(const cRoomContext& room) = nullptr;
    int (*ready)(const cRoomContext& room) = nullptr;
    // The room is ready: the sound side takes it up.
    void (*readied)(const cRoomContext& room) = nullptr;
    void (*start)(const cRoomContext& room) = nullptr;
    void (*release)(const cRoomContext& room) = nullptr;
    // 1 when sound and motion have let go of the room.
    int (*letGo)(const cRoomContext& room) = nullptr;
    void (*drop)(const cRoomContext& room) = nullptr;
};

class RoomLoadSlot {
public:
    enum eFlag : std::uint32_t {
        kHoldCreate = 1,
        kHoldStart = 2,
        kHoldRelease = 4,
        kReleaseRequested = 8,
        kFirstRoom = 0x10,
    };
    enum eState : int {
        kNoHeap = 0,
        kFree = 1,
        kRequest = 2,
        kLoading = 3,
        kCreate = 4,
        kWaitReady = 5,
        kReady = 6,
        kStarted = 7,
        kRelease = 8,
        kReleaseWait = 9,
        kDrop = 10,
        kDone = 11,
        kAbandon = 12,
        kAbandonWait = 13,
    };
    static constexpr int kRetryFrames = 60;
    static constexpr int kReleaseWaitFrames = 5;
    static constexpr int kReleasePurges = 2;
    // Start flags bit 0: the scene's first room, while its start hooks run.
    static constexpr std::uint32_t kStartFirstRoom = 1;

    // Null restores the game's own services.
    static void SetServices(const cRoomSlotServices* services);
    static const cRoomSlotServices& Services();

    RoomLoadSlot() = default;
    ~RoomLoadSlot() { Destroy(); }
    RoomLoadSlot(const RoomLoadSlot&) = delete;
    RoomLoadSlot& operator=(const RoomLoadSlot&) = delete;

    // Ids -1; heapSize 0: state 0, else a heap from parent and state 1.
    // 0 when the heap cannot be made.
    int Create(std::size_t heapSize, Hw::cHeap* parent);
    // Drops the file requests and the heap; state 0.
    void Destroy();
    // Only a free slot in state 1 takes a room: 1 when taken.
    int Request(int room);
    void Update();
    // "st1\r12b.dat" for the file room; "" for a dummy room.
    char* GetFileName(char* out, int size) const;

    int GetState() const { return state_; }
    int GetRequestedRoom() const { return requestedRoom_; }
    int GetFileRoom() const { return fileRoom_; }
    int GetLoadedRoom() const { return loadedRoom_; }
    std::uint32_t GetFlags() const { return flags_; }
    std::uint32_t GetStartFlags() const { return startFlags_; }
    void SetFlag(std::uint32_t bits, int on);
    void ClearFlags() { flags_ = 0; }
    int IsInUse() const { return state_ != kNoHeap; }
    // The slot heap while the slot is in use, else null.
    Hw::cHeap* GetHeap();
    const cDatPack& GetPack() const { return pack_; }
    cRoomContext Context();

private:
    int RunState();
    void Log(const char* what) const;
    void Forget();

    Hw::cHeapVariable heap_;
    cDatPack pack_;
    int loadedRoom_ = -1;
    std::uint32_t startFlags_ = 0;
    int releaseWait_ = 0;
    std::uint32_t purgeMark_ = 0;
    int heldAtRelease_ = 0;
    std::uint32_t flags_ = 0;
    int requestedRoom_ = -1;
    int fileRoom_ = -1;
    int state_ = kNoHeap;
    int handle_ = 0;
    int retry_ = 0;
};
