/*
 * Walks one room from file request to release as a state machine that is stepped once per Update.
 * The outside calls go through one shared services table, so replacing it affects all slots at
 * once. The manager steers a slot through its flags: the release request turns the walk towards
 * its end, and the holds stop it before create, start or drop. The path back depends on how far
 * the room came: a load is abandoned, a room not yet created goes straight to done, and a created
 * one passes through the release hooks. Handle, pack and ids are cleared before the slot is free
 * again.
 */
#include "scene/RoomLoadSlot.h"

#include "file/FileManager.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "scene/RoomTables.h"
#include "scene/StageRoomHooks.h"

#include <cstdio>

namespace {

constexpr int kNameSize = 32;

int FileRequest(const char* name, Hw::cHeap* heap)
{
    return FileManager::Request(kFileClassRoom, name, heap, kFileRefPlain, 0);
}
const void* FileData(int handle, std::uint32_t* size)
{
    return FileManager::GetData(handle, size);
}
void FileRelease(int handle)
{
    FileManager::ReleaseRef(handle, kFileRefPlain);
}
int FileNameBusy(const char* name)
{
    return FileManager::FindByName(name) != nullptr ? 1 : 0;
}
std::uint32_t ObjectPurges()
{
    return ObjManager::PurgeCount();
}

// The entries are matched by position, so their order must follow the members of
// cRoomSlotServices.
constexpr cRoomSlotServices kGameServices = {
    FileRequest,      FileManager::IsDone, FileData,         FileRelease,     FileManager::CancelArea,
    FileManager::IsAreaIdle, FileNameBusy, ObjectPurges,     ObjManager::IsStarted, RoomHooksCreate,
    RoomHooksReady,   RoomHooksReadied,    RoomHooksStart,   RoomHooksLeave,  RoomHooksLetGo,
    RoomHooksDrop,
};

template <typename F>
void Take(F& out, F given, F fallback)
{
    out = given != nullptr ? given : fallback;
}

// Every member needs its own Take line, since one left out would stay null in the merged set and
// be called as such.
cRoomSlotServices Merge(const cRoomSlotServices& s)
{
    const cRoomSlotServices& g = kGameServices;
    cRoomSlotServices m;
    Take(m.request, s.request, g.request);
    Take(m.isDone, s.isDone, g.isDone);
    Take(m.getData, s.getData, g.getData);
    Take(m.releaseFile, s.releaseFile, g.releaseFile);
    Take(m.cancelArea, s.cancelArea, g.cancelArea);
    Take(m.isAreaIdle, s.isAreaIdle, g.isAreaIdle);
    Take(m.isNameBusy, s.isNameBusy, g.isNameBusy);
    Take(m.purgeCount, s.purgeCount, g.purgeCount);
    Take(m.objectsRunning, s.objectsRunning, g.objectsRunning);
    Take(m.create, s.create, g.create);
    Take(m.ready, s.ready, g.ready);
    Take(m.readied, s.readied, g.readied);
    Take(m.start, s.start, g.start);
    Take(m.release, s.release, g.release);
    Take(m.letGo, s.letGo, g.letGo);
    Take(m.drop, s.drop, g.drop);
    return m;
}

cRoomSlotServices gServices = kGameServices;

bool IsDummy(int room)
{
    return room == kDummyRoom1 || room == kDummyRoom2;
}

} // namespace

void RoomLoadSlot::SetServices(const cRoomSlotServices* services)
{
    gServices = services != nullptr ? Merge(*services) : kGameServices;
}

const cRoomSlotServices& RoomLoadSlot::Services()
{
    return gServices;
}

// Destroy comes first, so a slot can be created again with another size. Size 0 counts as success
// and leaves the slot out of use.
int RoomLoadSlot::Create(std::size_t heapSize, Hw::cHeap* parent)
{
    Destroy();
    if (heapSize == 0)
        return 1;
    if (heap_.Create(heapSize, parent) == 0) {
        HwDebugPrint("[RoomLoadSlot] no room heap of 0x%zx bytes\n", heapSize);
        return 0;
    }
    state_ = kFree;
    return 1;
}

void RoomLoadSlot::Destroy()
{
    // The file reference and the area's requests go before the heap, because the file data lies in
    // that heap.
    if (handle_ != 0)
        gServices.releaseFile(handle_);
    if (heap_.IsCreated()) {
        gServices.cancelArea(&heap_);
        // The game's file manager lets go of what it holds in the heap now.
        if (gServices.cancelArea == kGameServices.cancelArea)
            FileManager::FlushArea(&heap_);
        heap_.Destroy();
    }
    handle_ = 0;
    pack_ = cDatPack();
    Forget();
    state_ = kNoHeap;
}

// Leaves state, handle and pack to the caller. The purge mark and the held mark need no reset, as
// the release state sets both anew.
void RoomLoadSlot::Forget()
{
    loadedRoom_ = -1;
    requestedRoom_ = -1;
    fileRoom_ = -1;
    startFlags_ = 0;
    releaseWait_ = 0;
    retry_ = 0;
    flags_ = 0;
}

int RoomLoadSlot::Request(int room)
{
    // The state test also refuses a slot without a heap, whose requested room is -1 as well.
    if (requestedRoom_ != -1 || state_ != kFree)
        return 0;
    requestedRoom_ = room;
    fileRoom_ = RemapRoomId(room);
    retry_ = 0;
    flags_ = 0;
    state_ = kRequest;
    return 1;
}

char* RoomLoadSlot::GetFileName(char* out, int size) const
{
    return RoomFileName(out, size, fileRoom_);
}

void RoomLoadSlot::SetFlag(std::uint32_t bits, int on)
{
    flags_ = on != 0 ? flags_ | bits : flags_ & ~bits;
}

Hw::cHeap* RoomLoadSlot::GetHeap()
{
    return state_ != kNoHeap && heap_.IsCreated() ? &heap_ : nullptr;
}

cRoomContext RoomLoadSlot::Context()
{
    cRoomContext c;
    // The hooks get the id the manager asked for, not the remapped file room.
    c.roomId = loadedRoom_ != -1 ? loadedRoom_ : requestedRoom_;
    c.pack = pack_;
    c.area = GetHeap();
    c.startFlags = startFlags_;
    return c;
}

void RoomLoadSlot::Log(const char* what) const
{
    if (!HwDebugLogOn())
        return;
    char label[8];
    char line[64];
    std::snprintf(line, sizeof line, "[StageFlow] %s %s", RoomLabel(label, sizeof label, requestedRoom_), what);
    HwDebugNotice(line);
}

// RoomLoadSlot::Update. In: the wanted state set by the manager (request,
// flags), the file manager, the hooks. State: state, handle, counters.
// Out: the room's hooks run in order and its file comes and goes.
void RoomLoadSlot::Update()
{
    // RunState returns 1 when the next state may run at once and 0 when the slot has to wait for a
    // later frame. A file that is already there can thus take a room from request to created in
    // one Update.
    while (RunState() != 0) {
    }
}

int RoomLoadSlot::RunState()
{
    const bool releasing = (flags_ & kReleaseRequested) != 0;
    switch (state_) {
    case kRequest: {
        // Nothing has been requested yet, so the slot is freed without a file to release.
        if (releasing) {
            requestedRoom_ = fileRoom_ = -1;
            state_ = kFree;
            return 0;
        }
        // After a refusal the next 60 Updates only count down, and the one after them asks again.
        if (retry_ > 0) {
            --retry_;
            return 0;
        }
        // A dummy room keeps handle 0, which later tells the done state that there is no file to
        // release. It still walks through the hooks, with an empty pack.
        if (IsDummy(fileRoom_)) {
            pack_ = cDatPack();
            loadedRoom_ = requestedRoom_;
            state_ = kCreate;
            Log("held (no file)");
            return 1;
        }
        char name[kNameSize];
        GetFileName(name, sizeof name);
        // A request of the name that an earlier holder let go of is still
        // being dropped: sharing it would lose the data.
        if (gServices.isNameBusy(name) != 0)
            return 0;
        handle_ = gServices.request(name, &heap_);
        if (handle_ == 0) {
            retry_ = kRetryFrames;
            return 0;
        }
        state_ = kLoading;
        return 1;
    }
    case kLoading: {
        if (releasing) {
            state_ = kAbandon;
            return 1;
        }
        if (gServices.isDone(handle_) == 0)
            return 0;
        std::uint32_t size = 0;
        const void* data = gServices.getData(handle_, &size);
        // Missing data gives a pack of size 0 and the walk goes on, so the hooks must cope with an
        // empty pack.
        pack_ = cDatPack(data, data != nullptr ? size : 0);
        if (data == nullptr) {
            char name[kNameSize];
            HwDebugPrint("[RoomLoadSlot] %s gave no data: the room runs empty\n", GetFileName(name, sizeof name));
        }
        loadedRoom_ = requestedRoom_;
        state_ = kCreate;
        Log("loaded");
        return 1;
    }
    case kCreate:
        // The create hooks have not run, so the release hooks are skipped. Testing this before the
        // hold lets a held room be given up.
        if (releasing) {
            state_ = kDone;
            return 1;
        }
        if ((flags_ & kHoldCreate) != 0)
            return 0;
        gServices.create(Context());
        state_ = kWaitReady;
        Log("created");
        return 1;
    // A release request is not looked at here: it waits until the hooks report ready, and the next
    // state acts on it.
    case kWaitReady:
        if (gServices.ready(Context()) == 0)
            return 0;
        gServices.readied(Context());
        state_ = kReady;
        return 1;
    case kReady:
        // A room given up before its start still drops what its create
        // hooks took up, through the release hooks and their wait.
        if (releasing) {
            state_ = kRelease;
            return 1;
        }
        if ((flags_ & kHoldStart) != 0 || IsRoomStartAllowed(loadedRoom_) == 0)
            return 0;
        // The start bit is set just for the hook call, because Context copies startFlags_. Both
        // marks are cleared afterwards, so later hooks don't see a first room.
        startFlags_ = (flags_ & kFirstRoom) != 0 ? kStartFirstRoom : 0;
        gServices.start(Context());
        flags_ &= ~kFirstRoom;
        startFlags_ &= ~kStartFirstRoom;
        state_ = kStarted;
        Log("started");
        return 1;
    case kStarted:
        if (!releasing)
            return 0;
        state_ = kRelease;
        return 1;
    case kRelease:
        gServices.release(Context());
        // The loop enters the wait state in the same Update, which already takes the count from 5
        // to 4. The hooks are first asked to let go in the fifth Update after this one.
        releaseWait_ = kReleaseWaitFrames;
        // Kept as an unsigned mark, so the later difference survives a wrap: from mark 0xFFFFFFFF
        // to count 1 gives 2 purges.
        purgeMark_ = gServices.purgeCount();
        heldAtRelease_ = 0;
        state_ = kReleaseWait;
        Log("released");
        return 1;
    case kReleaseWait:
        if (releaseWait_ > 0) {
            --releaseWait_;
            return 0;
        }
        // The area is asked about only after the hooks have let go, and both must agree in the
        // same Update.
        if (gServices.letGo(Context()) == 0 || gServices.isAreaIdle(&heap_) == 0)
            return 0;
        state_ = kDrop;
        return 1;
    case kDrop:
        if ((flags_ & kHoldRelease) != 0) {
            // The mark stays set after the hold is lifted, so the purge count is not waited for
            // then.
            heldAtRelease_ = 1;
            return 0;
        }
        // What the release hooks retired points into the pack until two
        // object purges have passed; a slot held here is let go only once
        // every object of the scene is gone.
        if (heldAtRelease_ == 0 && gServices.objectsRunning() != 0 &&
            gServices.purgeCount() - purgeMark_ < static_cast<std::uint32_t>(kReleasePurges))
            return 0;
        // The drop hooks run while the pack and its file are still held; the file is released one
        // state later.
        gServices.drop(Context());
        gServices.cancelArea(&heap_);
        state_ = kDone;
        return 1;
    case kDone:
        if (handle_ != 0)
            gServices.releaseFile(handle_);
        handle_ = 0;
        pack_ = cDatPack();
        // Logged before Forget, which would turn the room id in the message into -1.
        Log("dropped");
        Forget();
        state_ = kFree;
        return 1;
    case kAbandon:
        // The handle is kept after the release because the next state polls it, and the slot takes
        // no new room until that load reports done.
        gServices.releaseFile(handle_);
        pack_ = cDatPack();
        state_ = kAbandonWait;
        return 1;
    case kAbandonWait:
        if (gServices.isDone(handle_) == 0)
            return 0;
        handle_ = 0;
        Forget();
        state_ = kFree;
        return 1;
    default:
        return 0;
    }
}
