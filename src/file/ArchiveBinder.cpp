/*
 * Finds which source holds a file name and manages the archives behind that answer. A slot goes
 * from free to binding to bound, and any failure or Unbind resets it to free. A bind only moves on
 * when Poll asks the runtime for its status, either from a sleeping wait or from task code between
 * passes. Changes in what can be found are reported through NoteSourcesChanged.
 */
#include "file/ArchiveBinder.h"

#include "file/FileSystemContext.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/thread/TaskManager.h"
#include "platform/os/Clock.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Hw {

namespace {

constexpr std::size_t kWorkAlignment = 8;
constexpr std::size_t kSlotPathSize = 256;
// A bind that never settles must not freeze the caller.
constexpr std::uint32_t kBindWaitLimitMs = 30000;

ArchiveBinder gLooseSlot;
ArchiveBinder gSlots[ArchiveBinder::kSlotCount];

// The loose table has a readable entry (an empty file counts as absent; a
// too-large one is claimed so that no archive copy hides it).
bool LooseHas(const char* path)
{
    const cDvdFst::cFileItem* item = FileSystemContext().fst.Find(path);
    return item != nullptr && (item->Value() != 0 || (item->flags & cDvdFst::kTooLarge));
}

} // namespace

// Bound at once, as there is no binder or work area behind it. The slot is overwritten without
// releasing anything, so it must be free beforehand.
void ArchiveBinder::MakeLooseFolder()
{
    *this = ArchiveBinder();
    kind_ = kLooseFolder;
    status_ = cArchiveRuntime::kBound;
    FileSystemContext().NoteSourcesChanged();
}

int ArchiveBinder::BindCpk(const char* path, int minimumWork)
{
    return StartBind(path, kBoundArchive, minimumWork);
}

int ArchiveBinder::BindFile(const char* path)
{
    return StartBind(path, kBoundFile, 0);
}

int ArchiveBinder::StartBind(const char* path, std::uint32_t kind, int minimumWork)
{
    cFileSystemContext& fs = FileSystemContext();
    // A slot in use is refused, not rebound: Unbind it first.
    if (kind_ != kFree || path == nullptr || !fs.libraryStarted)
        return 0;
    // The archive or file is itself a loose file; bind it by its name on disk.
    char diskPath[kSlotPathSize];
    // Checked before any resource is taken, so this return has nothing to undo.
    if (!fs.fst.GetDiskPath(path, diskPath, sizeof diskPath)) {
        HwDebugPrint("ArchiveBinder: %s is not a loose file or its name is too long", path);
        return 0;
    }
    cArchiveRuntime& rt = fs.Runtime();
    binder_ = rt.CreateBinder();
    bool started = false;
    if (binder_ != nullptr && kind == kBoundFile) {
        // One file needs no work area of its own.
        started = rt.BindFile(binder_, diskPath, &bindId_) != 0;
    } else if (binder_ != nullptr) {
        const std::int64_t need = rt.GetBindCpkWorkSize(diskPath);
        if (need >= 0) {
            // The larger of the two wins: a need of 3000 bytes with a minimum of 8192 allocates
            // 8192.
            const std::size_t size = std::max<std::size_t>(
                static_cast<std::size_t>(need), minimumWork > 0 ? static_cast<std::size_t>(minimumWork) : 0);
            // Stored in the member at once, so that the Unbind on the failure path also frees it.
            work_ = fs.libraryHeap.Alloc(size, kWorkAlignment, kAllocNormal);
            started = work_ != nullptr && rt.BindCpk(binder_, diskPath, work_, size, &bindId_);
        }
    }
    if (started) {
        kind_ = kind;
        status_ = cArchiveRuntime::kBinding;
        return 1;
    }
    HwDebugPrint("ArchiveBinder: cannot bind %s", path);
    // kind_ is still kFree here, so Unbind does not wait; it releases whichever of the binder and
    // work area were obtained.
    Unbind();
    return 0;
}

void ArchiveBinder::WaitSettled()
{
    const std::uint32_t start = Platform::GetMilliseconds();
    while (kind_ != kFree && status_ == cArchiveRuntime::kBinding) {
        // Poll may free the slot on failure. The reset status is kBindFailed, which ends the loop
        // just as a success does.
        Poll();
        if (status_ != cArchiveRuntime::kBinding)
            break;
        // Unsigned subtraction gives the right elapsed time even when the millisecond clock wraps
        // during the wait.
        if (Platform::GetMilliseconds() - start > kBindWaitLimitMs) {
            HwDebugPrint("ArchiveBinder: bind %u did not settle", bindId_);
            // Set by hand so that the Unbind which follows does not wait a second time. Until then
            // the slot remains in use.
            status_ = cArchiveRuntime::kBindFailed;
            FileSystemContext().NoteSourcesChanged();
            break;
        }
        Platform::SleepMilliseconds(1);
    }
}

int ArchiveBinder::BindCpkAndWait(const char* path, int minimumWork)
{
    return BindCpk(path, minimumWork) ? WaitBound() : 0;
}

int ArchiveBinder::BindFileAndWait(const char* path)
{
    return BindFile(path) ? WaitBound() : 0;
}

int ArchiveBinder::WaitBound()
{
    WaitSettled();
    if (status_ != cArchiveRuntime::kBound) {
        // Needed for a timed-out bind, which still owns its binder. After a failure seen by Poll
        // the slot is already empty.
        Unbind();
        return 0;
    }
    return 1;
}

void ArchiveBinder::Poll()
{
    if ((kind_ != kBoundArchive && kind_ != kBoundFile) || status_ != cArchiveRuntime::kBinding)
        return;
    status_ = FileSystemContext().Runtime().GetBindStatus(bindId_);
    if (status_ != cArchiveRuntime::kBinding)
        FileSystemContext().NoteSourcesChanged();
    // The status has left kBinding by now, so the wait inside Unbind returns at once and does not
    // call back into Poll. The id is printed first because Unbind clears it.
    if (status_ != cArchiveRuntime::kBinding && status_ != cArchiveRuntime::kBound) {
        HwDebugPrint("ArchiveBinder: bind %u failed", bindId_);
        Unbind();
    }
}

int ArchiveBinder::Contains(const char* path) const
{
    std::uint32_t size = 0;
    return GetSize(path, &size);
}

int ArchiveBinder::GetSize(const char* path, std::uint32_t* outSize) const
{
    *outSize = 0;
    if (path == nullptr)
        return 0;
    switch (kind_) {
    case kLooseFolder:
        if (!LooseHas(path))
            return 0;
        *outSize = FileSystemContext().fst.GetSize(path);
        return 1;
    case kBoundArchive: {
        // An archive still binding answers "not here", so a search moves on to later slots.
        if (status_ != cArchiveRuntime::kBound)
            return 0;
        std::uint64_t size = 0;
        if (!FileSystemContext().Runtime().FindFile(binder_, path, &size))
            return 0;
        // Still reported as held, with size 0, so that the search stops here and no later archive
        // supplies another copy.
        if (size > 0xFFFFFFFFull) {
            HwDebugPrint("ArchiveBinder: %s is too large to read", path);
            return 1;
        }
        *outSize = static_cast<std::uint32_t>(size);
        return 1;
    }
    default:
        return 0;
    }
}

void ArchiveBinder::Unbind()
{
    cFileSystemContext& fs = FileSystemContext();
    // The library may be using the binder and work area until the bind settles. The binder is then
    // destroyed before the memory it works in is freed.
    WaitSettled();
    if (binder_ != nullptr)
        fs.Runtime().DestroyBinder(binder_);
    Free(work_);
    *this = ArchiveBinder();
    fs.NoteSourcesChanged();
}

ArchiveBinder* ArchiveBinder::Create()
{
    void* memory = FileSystemContext().libraryHeap.Alloc(sizeof(ArchiveBinder), kWorkAlignment, kAllocNormal);
    return memory != nullptr ? ::new (memory) ArchiveBinder() : nullptr;
}

void ArchiveBinder::Destroy(ArchiveBinder* slot)
{
    if (slot != nullptr) {
        // The class has no destructor of its own, so deleting without this would leak the binder
        // and the work area.
        slot->Unbind();
        Hw::Delete(slot);
    }
}

ArchiveBinder* GetLooseSlot()
{
    return &gLooseSlot;
}

ArchiveBinder* GetArchiveSlot(int index)
{
    return index >= 0 && index < ArchiveBinder::kSlotCount ? &gSlots[index] : nullptr;
}

ArchiveBinder* FindArchiveSlotFor(const char* path)
{
    if (path == nullptr)
        return nullptr;
    if (gLooseSlot.InUse() && LooseHas(path))
        return &gLooseSlot;
    // The lowest index wins, not the latest mount. FreeSlotFor also hands out the lowest free
    // index, so an archive mounted into a freed slot 0 comes before those in slots 1 to 15.
    for (ArchiveBinder& slot : gSlots) {
        if (slot.InUse() && slot.Contains(path))
            return &slot;
    }
    return nullptr;
}

// 0 can mean not found, empty, or too large for 32 bits, so use FindArchiveSlotFor to test for
// existence.
std::uint32_t GetSourceFileSize(const char* path)
{
    std::uint32_t size = 0;
    ArchiveBinder* slot = FindArchiveSlotFor(path);
    return slot != nullptr && slot->GetSize(path, &size) ? size : 0;
}

namespace {

ArchiveBinder* FreeSlotFor(const char* name)
{
    for (ArchiveBinder& slot : gSlots) {
        if (!slot.InUse())
            return &slot;
    }
    HwDebugPrint("ArchiveBinder: no free slot for %s", name);
    return nullptr;
}

bool NothingToMount(const char* name)
{
    return name == nullptr || name[0] == '\0' || FileSystemContext().fst.Find(name) == nullptr;
}

} // namespace

int MountArchive(const char* name, int minimumWork)
{
    // An absent archive counts as success, so 1 does not prove that something was mounted.
    if (NothingToMount(name))
        return 1;
    ArchiveBinder* slot = FreeSlotFor(name);
    return slot != nullptr ? slot->BindCpkAndWait(name, minimumWork) : 0;
}

int MountArchiveInTask(const char* name, int minimumWork)
{
    if (NothingToMount(name))
        return 1;
    ArchiveBinder* slot = FreeSlotFor(name);
    // BindCpk marks the slot in use before the first TaskSleep, so another task cannot be given
    // the same one meanwhile.
    if (slot == nullptr || !slot->BindCpk(name, minimumWork))
        return 0;
    for (;;) {
        slot->Poll();
        if (slot->IsSettled())
            break;
        TaskSleep(1);
    }
    // A bind that failed in Poll has reset the slot, so this gives 0.
    return slot->IsBound();
}

void UnmountAllArchives()
{
    // Covers the table only; slots made with Create are left to their owners.
    for (ArchiveBinder& slot : gSlots) {
        if (slot.InUse())
            slot.Unbind();
    }
}

void ReleaseAllSlots()
{
    UnmountAllArchives();
    // After this, loose files are no longer found until MakeLooseFolder runs again.
    gLooseSlot.Unbind();
}

} // namespace Hw
