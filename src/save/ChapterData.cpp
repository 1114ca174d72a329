/*
 * Carries out one slot operation at a time as a state machine. Enumerate, Save and Delete only
 * check their conditions and set the first state; Step then takes the request through start,
 * status poll, cancel and release over many calls. Descriptors and buffers stay in gData and its
 * heap blocks because a request outlives the Step that started it. The enumeration's result also
 * outlives its operation: while it says corrupt, a later save or delete leads to the
 * corrupt-contents box.
 */
#include "save/ChapterData.h"

#include "hw/memory/HwHeap.h"
#include "save/ProgressSnapshot.h"
#include "save/SaveFront.h"
#include "save/SaveKindSupport.h"
#include "save/ServiceFileSetRequest.h"
#include "save/ServiceLayer.h"
#include "save/ServiceStubRequest.h"
#include "state/GameProgress.h"
#include "sound/MusicStateCapture.h"

#include <cstdio>
#include <cstring>

namespace ChapterData {

namespace {

constexpr std::size_t kAlignment = 32;
constexpr const char* kSlotNameFormat = "data%02d";

enum eState : int {
    kIdle = 0,
    kEnumerate = 1,
    kEnumerateStatus = 2,
    kSave = 3,
    kSaveStatus = 4,
    kDelete = 5,
    kDeleteStatus = 6,
    kCancel = 7,
    kRelease = 8,
    kCorruptBox = 9,
    kCorruptBoxWait = 10,
    kDeleteAll = 11,
    kDeleteAllStatus = 12,
    kDeleteAllHold = 13,
    kDeleteAllWait = 14,
    kNoticeWriteFailed = 15,
    kNoticeWait = 16,
};

// Kept beside the state because the operations share kCancel and kRelease; there it tells an
// enumeration, which shows no corrupt box, from a save or delete.
enum eOperation : int { kNone = 0, kEnumerating = 1, kSaving = 2, kDeleting = 3 };

struct cChapterData {
    ServiceContainerDesc container = {};
    ServiceHandle handle = 0;
    int state = kIdle;
    int operation = kNone;
    int result = kResultNone;
    int slot = -1;
    // Steps left to wait in kCorruptBox and kDeleteAllHold; Start zeroes it, so a new operation
    // begins without a wait.
    int countdown = 0;
    std::uint32_t box = 0;
    ServiceFileDesc single = {};
    // The three block pointers are set together and cleared together, so a test of one answers for
    // all.
    cSlot* slots = nullptr;
    ServiceFileDesc* descs = nullptr;
    std::uint8_t* staging = nullptr;
};

cChapterData gData;

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < kSlots;
}

// Two digits with a leading zero: slot 7 gives "data07".
void SlotName(char (&name)[ServiceFileDesc::kNameSize], int slot)
{
    std::snprintf(name, sizeof name, kSlotNameFormat, slot);
}

// Leaves result and slot alone, so a corrupt enumeration is still known to the next Save or
// Delete.
void End()
{
    gData.operation = kNone;
    gData.state = kIdle;
}

// After the busy check: the gate, then the operation's state.
int Start(int operation, int state)
{
    // An unusable storage answers 1 with the state still idle: to the caller it looks like an
    // operation that has already finished. Only kGateStart changes the state.
    switch (KindGate()) {
    case kGateUnusable:
        return 1;
    case kGateRefuse:
        return 0;
    case kGateStart:
        break;
    }
    gData.operation = operation;
    gData.state = state;
    gData.countdown = 0;
    return 1;
}

// Both must be clear: an idle state with a handle still held also refuses new operations.
bool Busy()
{
    return gData.state != kIdle || gData.handle != 0;
}

// Runs in the first Step after Save, so the file gets the progress as it stands then, not at the
// call.
void StartSave()
{
    // Comes before the copy, so that anything it changes in the progress record is part of what is
    // saved.
    MusicStateCapture();
    // The chapter part begins right after the system record, hence the offset. Working on a copy
    // keeps the edits below out of the live progress and holds the bytes steady while the write
    // runs.
    std::memcpy(gData.staging, reinterpret_cast<const std::uint8_t*>(&gGameProgress) + kSystemRecordSize,
                kChapterRecordSize);
    char name[ServiceFileDesc::kNameSize];
    SlotName(name, gData.slot);
    SetupFileDesc(gData.single, name, gData.staging, kChapterRecordSize, nullptr);
    RollOverClearedRecord(gData.staging);
    SetSaveOwner(gData.staging);
    // Last of the edits, so the header step sees the final bytes of the record.
    SaveRecordHeader(gData.staging);
    gData.handle = ServiceWriteFile(0, &gData.single, 1, &gData.container, 0);
    gData.handle != 0 ? void(gData.state = kSaveStatus) : End();
}

void SaveStatus()
{
    const std::int32_t status = ServiceGetStatus(nullptr, gData.handle);
    if (status == kServiceRunning)
        return;
    if (status == kServiceSuccess) {
        // The slot takes the staging copy only once the write succeeded, so after a failed save it
        // still holds its earlier record and status.
        cSlot& s = gData.slots[gData.slot];
        std::memcpy(s.record, gData.staging, kChapterRecordSize);
        s.status = kSlotValid;
    }
    if (status != kServiceFailure) {
        gData.state = kCancel;
        return;
    }
    // The finished request is let go before the notice, so a failed save
    // keeps no record of the service layer.
    ServiceCancel(gData.handle);
    KindRelease(gData.handle);
    gData.state = kNoticeWriteFailed;
}

void StartDelete()
{
    // An empty slot has no file to delete, so no request is made. A corrupt slot does go on to the
    // deletion.
    if (gData.slots[gData.slot].status == kSlotEmpty) {
        End();
        return;
    }
    char name[ServiceFileDesc::kNameSize];
    SlotName(name, gData.slot);
    SetupFileDesc(gData.single, name, nullptr, 0, nullptr);
    gData.handle = ServiceDeleteFiles(0, &gData.single, 1, &gData.container, 0);
    gData.handle != 0 ? void(gData.state = kDeleteStatus) : End();
}

} // namespace

// Does not touch the block pointers, so slots allocated earlier stay allocated.
int Init()
{
    gData.handle = 0;
    gData.state = kIdle;
    gData.operation = kNone;
    gData.result = kResultNone;
    gData.slot = -1;
    gData.countdown = 0;
    gData.box = 0;
    ServiceClearFileDesc(&gData.single);
    FillContainerDesc(gData.container, "Chapter Data", "ChapterData", kChapterRecordSize * kSlots);
    return 1;
}

int Allocate(Hw::cHeap* heap)
{
    if (IsAllocated() || heap == nullptr)
        return 0;
    void* slots = heap->Alloc(sizeof(cSlot) * kSlots, kAlignment, Hw::kAllocNormal);
    void* descs = heap->Alloc(sizeof(ServiceFileDesc) * kSlots, kAlignment, Hw::kAllocNormal);
    void* staging = heap->Alloc(kChapterRecordSize, kAlignment, Hw::kAllocNormal);
    if (slots == nullptr || descs == nullptr || staging == nullptr) {
        // gData has not been written yet, so a partial failure leaves IsAllocated at 0 and
        // Allocate can be tried again.
        for (void* block : {slots, descs, staging})
            Hw::Free(block);
        return 0;
    }
    std::memset(slots, 0, sizeof(cSlot) * kSlots);
    gData.slots = static_cast<cSlot*>(slots);
    gData.descs = static_cast<ServiceFileDesc*>(descs);
    gData.staging = static_cast<std::uint8_t*>(staging);
    SetupSlots();
    return 1;
}

// Meant for an idle module: the running states use the blocks without testing them for null.
void Free()
{
    for (void* block : {static_cast<void*>(gData.slots), static_cast<void*>(gData.descs),
                        static_cast<void*>(gData.staging)})
        Hw::Free(block);
    gData.slots = nullptr;
    gData.descs = nullptr;
    gData.staging = nullptr;
}

int IsAllocated()
{
    return gData.slots != nullptr ? 1 : 0;
}

void SetupSlots()
{
    // Cleared even without blocks, since the return below comes after it.
    gData.result = kResultNone;
    if (gData.descs == nullptr)
        return;
    for (int i = 0; i < kSlots; ++i) {
        char name[ServiceFileDesc::kNameSize];
        SlotName(name, i);
        // Only the status is reset. Old record bytes may remain, but GetSlotRecord gives them out
        // only for a valid slot.
        gData.slots[i].status = kSlotEmpty;
        // The descriptor points at the slot's own record, so a read lands there with no further
        // copy.
        SetupFileDesc(gData.descs[i], name, gData.slots[i].record, kChapterRecordSize, ValidateChapterRecord);
    }
}

int Enumerate()
{
    SaveFront::ClearReselected();
    if (Busy() || !IsAllocated())
        return 0;
    const int started = Start(kEnumerating, kEnumerate);
    // The state is tested, not started, because started is also 1 for an unusable storage; in that
    // case the known slots are kept.
    if (gData.state == kEnumerate)
        SetupSlots();
    return started;
}

int Save(int slot)
{
    if (Busy() || !IsAllocated() || !ValidSlot(slot))
        return 0;
    gData.slot = slot;
    return Start(kSaving, kSave);
}

int Delete(int slot)
{
    if (Busy() || !IsAllocated() || !ValidSlot(slot))
        return 0;
    gData.slot = slot;
    // After a corrupt enumeration the box comes first and kDelete is not entered, so the one slot
    // is not deleted by itself.
    return Start(kDeleting, gData.result == kResultCorrupt ? kCorruptBox : kDelete);
}

int IsIdle()
{
    return gData.state == kIdle ? 1 : 0;
}

void ApplyEnumerationResult(std::int32_t status)
{
    // The overall status and the files' results are judged separately. If the set is reported
    // corrupt and only data03 has a corrupt result while the rest succeeded, the result is 2, slot
    // 3 gets status 2 and the other slots stay readable with status 1.
    gData.result = status == kServiceSuccess ? kResultRead : status == kServiceCorrupt ? kResultCorrupt : kResultNone;
    if (gData.descs == nullptr)
        return;
    for (int i = 0; i < kSlots; ++i) {
        // A file that could not be read is as unusable as a corrupt one.
        const std::int32_t file = gData.descs[i].result;
        gData.slots[i].status = file == kServiceSuccess                                ? kSlotValid
                                : file == kServiceCorrupt || file == kServiceFailure ? kSlotCorrupt
                                                                                       : kSlotEmpty;
    }
}

// ChapterData::Step. In: the running request's status, the box's answer,
// the storage flags. State: the state, the operation, the slot, the
// countdown. Out: the slots read (records and statuses), one slot written
// or deleted, notices and the corrupt-contents box shown.
void Step()
{
    // One state is handled per call, so even a request that finishes at once needs several Steps
    // before IsIdle answers 1.
    switch (gData.state) {
    case kEnumerate:
        gData.handle = ServiceQueryFiles(0, gData.descs, kSlots, &gData.container, kKindQuietReads);
        gData.handle != 0 ? void(gData.state = kEnumerateStatus) : End();
        break;
    case kEnumerateStatus: {
        const std::int32_t status = ServiceGetStatus(nullptr, gData.handle);
        if (status == kServiceRunning)
            break;
        ApplyEnumerationResult(status);
        gData.state = kCancel;
        break;
    }
    case kSave:
        StartSave();
        break;
    case kSaveStatus:
        SaveStatus();
        break;
    case kDelete:
        StartDelete();
        break;
    case kDeleteStatus: {
        const std::int32_t status = ServiceGetStatus(nullptr, gData.handle);
        if (status == kServiceRunning)
            break;
        // Any other outcome keeps the slot's status, as the file may still be there.
        if (status == kServiceSuccess)
            gData.slots[gData.slot].status = kSlotEmpty;
        gData.state = kCancel;
        break;
    }
    case kCancel:
        ServiceCancel(gData.handle);
        gData.state = kRelease;
        break;
    case kRelease:
        // Called again each Step until it no longer reports running; only then may the operation
        // end or the box open.
        if (KindRelease(gData.handle) == kServiceRunning)
            break;
        // A save made after a corrupt enumeration gets here with its file already handled, and the
        // box follows. An enumeration only records the result.
        if (SaveFront::StorageOk() && gData.result == kResultCorrupt && gData.operation != kEnumerating)
            gData.state = kCorruptBox;
        else
            End();
        break;
    case kCorruptBox:
        // With a countdown of 2, two Steps count down and the third posts the box. If posting does
        // not succeed the state stays, and the next Step comes back here.
        if (gData.countdown > 0)
            --gData.countdown;
        else if (KindPostCorruptBox(gData.box, gData.countdown, "Chapter Data"))
            gData.state = kCorruptBoxWait;
        break;
    case kCorruptBoxWait: {
        // Negative means no answer yet. Button 0 goes on to kDeleteAll; any other button, or
        // storage no longer usable, ends the operation.
        const int button = KindBoxAnswer(gData.box);
        if (button < 0)
            break;
        SaveFront::StorageOk() && button == 0 ? void(gData.state = kDeleteAll) : End();
        break;
    }
    case kDeleteAll:
        // The container deletion never starts here: the operation ends.
        gData.handle = ServiceContainerOther(0, &gData.container, 0);
        gData.handle != 0 ? void(gData.state = kDeleteAllStatus) : End();
        break;
    case kDeleteAllStatus:
        if (ServiceGetStatus(nullptr, gData.handle) == kServiceRunning)
            break;
        gData.result = kResultNone;
        gData.state = kDeleteAllHold;
        break;
    case kDeleteAllHold:
        if (gData.countdown > 0)
            --gData.countdown;
        else
            gData.state = kDeleteAllWait;
        break;
    case kDeleteAllWait:
        if (ServiceGetStatus(nullptr, gData.handle) != kServiceRunning)
            gData.state = kCancel;
        break;
    case kNoticeWriteFailed:
        KindOpenNotice(kMessageWriteFailed, false);
        gData.state = kNoticeWait;
        break;
    case kNoticeWait:
        if (KindNoticeDone())
            End();
        break;
    default:
        break;
    }
}

std::uint32_t GetSlotStatus(int slot)
{
    return IsAllocated() && ValidSlot(slot) ? gData.slots[slot].status : kSlotEmpty;
}

// Points into the slot block, so it is valid only until Free, and a later enumeration or save of
// the slot changes the bytes behind it.
const std::uint8_t* GetSlotRecord(int slot)
{
    return GetSlotStatus(slot) == kSlotValid ? gData.slots[slot].record : nullptr;
}

int GetResult()
{
    return gData.result;
}

int CopySlotToPendingLoad(int slot)
{
    const std::uint8_t* record = GetSlotRecord(slot);
    if (record == nullptr)
        return 0;
    SetPendingLoad(record);
    return 1;
}

int State()
{
    return gData.state;
}

ServiceFileDesc* SlotDescriptor(int slot)
{
    return gData.descs != nullptr && ValidSlot(slot) ? &gData.descs[slot] : nullptr;
}

} // namespace ChapterData
