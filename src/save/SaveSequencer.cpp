/*
 * Runs save operations as a numbered state machine: an asking state starts one kind of save data,
 * and the state after it steps that kind until it is idle, then picks the next state or finishes.
 * A request stores its operation, mode and, for a chapter, the slot in gSeq and sets the first
 * state; Step runs the states from there. Where a wait tests for it, a storage that went away
 * sends the chain back to state 1 with operation and mode kept. State 0 is idle, and a save asked
 * for while busy can leave a flag that Step turns into an operation later.
 */
#include "save/SaveSequencer.h"

#include "save/ChapterData.h"
#include "save/ContinueData.h"
#include "save/SaveData.h"
#include "save/SaveFront.h"
#include "save/SaveOperations.h"
#include "save/StorageCheck.h"
#include "save/SystemData.h"

namespace SaveSequencer {

namespace {

// A chain of states that need no waiting is far shorter; the bound only
// keeps a broken chain from holding the frame.
constexpr int kMaxActionsPerStep = 64;

// State 0 means idle. Finish clears the slot, the operation, the mode and storageReady, but leaves
// the start-up fields and the two pending flags, which have to outlive the operation that was
// running when they were set.
struct cSequencer {
    int state = 0;
    int operation = kOpNone;
    int startupType = 0;
    bool firstStart = false;
    int slot = -1;
    int saveMode = kModeNone;
    bool storageReady = false;
    bool pendingCheckpoint = false;
    bool pendingContinue = false;
};

cSequencer gSeq;

enum eAction : int { kWait = 0, kGoOn = 1 };

// Returns kGoOn although nothing is left to run: state 0 ends the loop in Step, which can then
// start a pending save in the same call.
int Finish()
{
    // Has to come before the clearing below, which wipes the operation it tests. Type 1 with the
    // same failed result leaves the progress record alone.
    if (gSeq.operation == kOpStartupCheck && gSeq.startupType == 0 && SystemData::GetResult() != 1)
        InitProgressAtStart();
    gSeq.slot = -1;
    gSeq.storageReady = false;
    gSeq.operation = kOpNone;
    gSeq.saveMode = kModeNone;
    gSeq.state = 0;
    return kGoOn;
}

int Enter(int state)
{
    gSeq.state = state;
    return kGoOn;
}

// A kind request: accepted goes on to the waiting state.
int Ask(int accepted, int next)
{
    // A refused start ends the whole operation, so the later links of the chain are not tried.
    return accepted ? Enter(next) : Finish();
}

// After a kind became idle: a storage that went away restarts the check.
bool Restart()
{
    if (SaveFront::IsUnavailable() || SaveFront::IsLost()) {
        // Only the state changes. State 2 then chooses the way on from saveMode, not from the
        // state that was interrupted.
        gSeq.state = 1;
        return true;
    }
    return false;
}

// A waiting state: its kind stepped, then whether it is idle.
template <typename StepFn, typename IdleFn>
bool Waited(StepFn step, IdleFn idle)
{
    step();
    return idle() != 0;
}

int CheckStorage()
{
    const bool first = gSeq.firstStart;
    // Cleared before the check starts, so a check repeated through Restart passes 0 instead of
    // counting as the first start again.
    gSeq.firstStart = false;
    return Ask(StorageCheck::Start(first ? 1 : 0), 2);
}

int WaitStorage()
{
    if (!Waited(StorageCheck::Step, StorageCheck::IsIdle))
        return kWait;
    if (Restart())
        return kGoOn;
    if (!IsSaveFolderSet())
        return Finish();
    // Set only here, after the check has ended with a save folder; the system load's wait needs it
    // before it goes on to the continue data.
    gSeq.storageReady = true;
    if (gSeq.saveMode == kModeLoad)
        return Enter(3);
    if (gSeq.saveMode == kModeSave)
        return Enter(9);
    return Finish();
}

int WaitSystemLoad()
{
    if (!Waited(SystemData::Step, SystemData::IsIdle))
        return kWait;
    if (Restart())
        return kGoOn;
    return IsSaveFolderSet() && gSeq.storageReady && gSeq.saveMode == kModeLoad ? Enter(5) : Finish();
}

int WaitContinueLoad()
{
    if (!Waited(ContinueData::Step, ContinueData::IsIdle))
        return kWait;
    if (Restart())
        return kGoOn;
    // An enumeration normally starts at state 7. In load mode, when the storage check had to come
    // first, it arrives here through states 1 to 6 and still has its slots to read; other loads
    // end here.
    return IsSaveFolderSet() && gSeq.operation == kOpEnumerateChapters ? Enter(7) : Finish();
}

int WaitSystemSave()
{
    if (!Waited(SystemData::Step, SystemData::IsIdle))
        return kWait;
    if (Restart())
        return kGoOn;
    return IsSaveFolderSet() && gSeq.storageReady && ContinueData::IsEnabled() && gSeq.saveMode == kModeSave
               ? Enter(11)
               : Finish();
}

// The last link of a chain. The two system image waits pass false, so a storage lost meanwhile
// ends them instead of leading to a new check.
template <typename StepFn, typename IdleFn>
int WaitThenFinish(StepFn step, IdleFn idle, bool restartTest)
{
    if (!Waited(step, idle))
        return kWait;
    if (restartTest && Restart())
        return kGoOn;
    return Finish();
}

int Act(int state)
{
    switch (state) {
    case 1: return CheckStorage();
    case 2: return WaitStorage();
    case 3: return Ask(SystemData::Load(), 4);
    case 4: return WaitSystemLoad();
    case 5: return Ask(ContinueData::Load(), 6);
    case 6: return WaitContinueLoad();
    case 7: return Ask(ChapterData::Enumerate(), 8);
    case 8: return WaitThenFinish(ChapterData::Step, ChapterData::IsIdle, true);
    case 9: return Ask(SystemData::Save(), 10);
    case 10: return WaitSystemSave();
    case 11: return Ask(ContinueData::Save(), 12);
    case 12: return WaitThenFinish(ContinueData::Step, ContinueData::IsIdle, true);
    case 13: return Ask(ChapterData::Save(gSeq.slot), 14);
    case 14: return WaitThenFinish(ChapterData::Step, ChapterData::IsIdle, true);
    case 17: return Ask(ChapterData::Delete(gSeq.slot), 18);
    case 18: return WaitThenFinish(ChapterData::Step, ChapterData::IsIdle, true);
    case 19: return Ask(SystemData::LoadImage(), 20);
    case 20: return WaitThenFinish(SystemData::Step, SystemData::IsIdle, false);
    case 21:
        SystemData::SaveImage();
        return Enter(22);
    case 22: return WaitThenFinish(SystemData::Step, SystemData::IsIdle, false);
    default: return kWait;
    }
}

bool Busy()
{
    return gSeq.state != 0;
}

// Operation and mode go in before Start because Start may call Finish, which clears both; set
// afterwards, they would stay behind on an idle sequencer.
int Begin(int operation, int mode, int state)
{
    gSeq.operation = operation;
    gSeq.saveMode = mode;
    return Start(state);
}

} // namespace

int Init()
{
    gSeq = cSequencer{};
    // The chain stops at the first set-up that fails, so the ones after it are not tried.
    return StorageCheck::Init() && SystemData::Init() && ChapterData::Init() && ContinueData::Init() ? 1 : 0;
}

// SaveSequencer::Step. In: the storage flags, the kinds' states and
// results, the pending flags. State: the sequencer's state, operation,
// save mode and slot. Out: the kinds stepped and their operations started
// one after another; a finished start-up load without valid system data
// resets the progress record.
void Step()
{
    // kGoOn lets the next state act within the same frame: when a load's storage check is found
    // idle, states 2, 3 and 4 run in one call. kWait leaves the state for the next Step.
    for (int i = 0; i < kMaxActionsPerStep && gSeq.state != 0; ++i)
        if (Act(gSeq.state) == kWait)
            break;
    if (Busy())
        return;
    // Each flag is cleared before Begin, so a save that cannot start for want of a folder is
    // dropped, not retried every frame. With both flags set the checkpoint goes first and the
    // continue save waits for the next idle moment.
    if (gSeq.pendingCheckpoint) {
        gSeq.pendingCheckpoint = false;
        Begin(kOpCheckpointSave, kModeSave, 9);
    } else if (gSeq.pendingContinue) {
        gSeq.pendingContinue = false;
        Begin(kOpContinueSave, kModeSave, 11);
    }
}

int Start(int state)
{
    // Tested before the folder, so an unusable storage leads to a new check instead of ending the
    // request. The state asked for is not remembered; saveMode decides what follows the check.
    if (SaveFront::IsUnusable()) {
        gSeq.state = 1;
        return 1;
    }
    if (!IsSaveFolderSet()) {
        Finish();
        return 0;
    }
    gSeq.state = state;
    return 1;
}

int State()
{
    return gSeq.state;
}

int Operation()
{
    return gSeq.operation;
}

int SaveMode()
{
    return gSeq.saveMode;
}

int PendingCheckpoint()
{
    return gSeq.pendingCheckpoint ? 1 : 0;
}

int PendingContinueSave()
{
    return gSeq.pendingContinue ? 1 : 0;
}

// What RequestSaveCheckpoint, RequestSaveContinue and
// RequestSaveSystemImage keep while busy.
int KeepPending(bool& flag)
{
    // A flag and not a count: three requests during one operation give one save afterwards.
    flag = true;
    return 1;
}

int SlotOf(int slot)
{
    return slot >= 0 && slot < ChapterData::kSlots ? slot : -1;
}

} // namespace SaveSequencer

using SaveSequencer::gSeq;

int RequestStartupCheck(int type)
{
    if (SaveSequencer::Busy() || type < 0 || type > 2)
        return 0;
    // Sets state 1 directly, because Start would finish the request at once when no save folder is
    // set, and state 2 tests the folder only after the check.
    gSeq.operation = SaveSequencer::kOpStartupCheck;
    gSeq.saveMode = type == 2 ? SaveSequencer::kModeSave : SaveSequencer::kModeLoad;
    gSeq.startupType = type;
    if (type == 0)
        gSeq.firstStart = true;
    gSeq.state = 1;
    return 1;
}

int RequestLoadContinue()
{
    if (SaveSequencer::Busy())
        return 0;
    return SaveSequencer::Begin(SaveSequencer::kOpLoadContinue, SaveSequencer::kModeLoad, 5);
}

int RequestEnumerateChapters(int save)
{
    if (SaveSequencer::Busy() || (save != 0 && save != 1))
        return 0;
    return SaveSequencer::Begin(SaveSequencer::kOpEnumerateChapters,
                                save == 0 ? SaveSequencer::kModeLoad : SaveSequencer::kModeSave, 7);
}

int RequestSaveCheckpoint()
{
    if (SaveSequencer::Busy())
        return SaveSequencer::KeepPending(gSeq.pendingCheckpoint);
    return SaveSequencer::Begin(SaveSequencer::kOpCheckpointSave, SaveSequencer::kModeSave, 9);
}

int RequestSaveContinue()
{
    if (SaveSequencer::Busy())
        return SaveSequencer::KeepPending(gSeq.pendingContinue);
    return SaveSequencer::Begin(SaveSequencer::kOpContinueSave, SaveSequencer::kModeSave, 11);
}

int RequestSaveChapter(int slot)
{
    if (SaveSequencer::Busy() || SaveSequencer::SlotOf(slot) < 0)
        return 0;
    // Stored before Begin, since Start may finish at once and reset the slot to -1.
    gSeq.slot = slot;
    return SaveSequencer::Begin(SaveSequencer::kOpChapterSave, SaveSequencer::kModeSave, 13);
}

int RequestDeleteChapter(int save, int slot)
{
    if (SaveSequencer::Busy() || (save != 0 && save != 1) || SaveSequencer::SlotOf(slot) < 0)
        return 0;
    gSeq.slot = slot;
    return SaveSequencer::Begin(SaveSequencer::kOpChapterDelete,
                                save == 0 ? SaveSequencer::kModeLoad : SaveSequencer::kModeSave, 17);
}

int RequestLoadSystemImage()
{
    if (SaveSequencer::Busy())
        return 0;
    // Bypasses Start, so neither the storage nor the folder is tested first. The operation stays
    // kOpNone, which also keeps Finish from resetting the progress record.
    gSeq.state = 19;
    return 1;
}

int RequestSaveSystemImage()
{
    if (SaveSequencer::Busy())
        return SaveSequencer::KeepPending(gSeq.pendingCheckpoint);
    return SaveSequencer::Start(21);
}

int IsSaveIdle()
{
    // A pending save begins in the same Step that ended the operation before it, so a caller
    // polling this does not see a gap between the two.
    return SaveSequencer::Busy() ? 0 : 1;
}
