/*
 * Walks the player through the storage dialogs, the save notice and, in save mode 2, a search for
 * earlier save data. Start picks the entry state and Step then takes one action per call until the
 * state is idle again. Everything lives in gCheck, which carries the open box, the request handle
 * and the found descriptors from one step to the next. Each dialog has a posting state and a
 * waiting state, and an unusable storage or a declined question leads back to an earlier state.
 */
#include "save/StorageCheck.h"

#include "hw/os/MessageDialog.h"
#include "save/SaveData.h"
#include "save/SaveDialogs.h"
#include "save/SaveFront.h"
#include "save/SaveKindSupport.h"
#include "save/SaveSequencer.h"
#include "save/ServiceLayer.h"
#include "save/ServiceStubRequest.h"
#include "save/ServiceUser.h"

#include <iterator>

namespace StorageCheck {

namespace {

enum eState : int {
    kIdle = 0,
    kPostUnavailable = 1,
    kWaitUnavailable = 2,
    kPostNoStorage = 3,
    kWaitNoStorage = 4,
    kSaveNotice = 5,
    kWaitSaveNotice = 6,
    kFindContainers = 7,
    kCancelFind = 8,
    kFound = 9,
    kPostPrevious = 10,
    kWaitPrevious = 11,
};

constexpr int kNoticeFirstStart = 1;
constexpr int kNoticeAgain = 2;
constexpr std::uint32_t kContainerSlots = 3;
constexpr std::uint32_t kFindFlags = 3;

struct cCheck {
    int state = kIdle;
    int countdown = 0;
    std::uint32_t box = 0;
    ServiceHandle handle = 0;
    int argument = 0;
    ServiceContainerDesc found[kContainerSlots] = {};
};

cCheck gCheck;

// The box posted (next state), or posted again after the countdown.
void Post(const ServiceMessage& message, int next)
{
    // Box 0 means the dialog was not posted. The state is then left alone, so the same posting
    // state runs again once the countdown is over.
    gCheck.box = MessageDialogPostPlain(0, &message);
    if (gCheck.box != 0)
        gCheck.state = next;
    else
        gCheck.countdown = kKindRepostFrames;
}

// Below 0 while the box is unanswered; callers take 0 as the first button and anything higher as
// the other choice.
int Answer()
{
    return KindBoxAnswer(gCheck.box);
}

bool EarlierSaveData(std::uint32_t count)
{
    // Bounded by the array as well as by count: a count of 5 still looks only at found[0] to
    // found[2].
    for (std::uint32_t i = 0; i < count && i < std::size(gCheck.found); ++i)
        if (ContainerNamed(gCheck.found[i], "SystemData") || ContainerNamed(gCheck.found[i], "ContinueData"))
            return true;
    return false;
}

} // namespace

int Init()
{
    gCheck = cCheck{};
    return 1;
}

int Start(int firstStart)
{
    if (gCheck.state != kIdle)
        return 0;
    gCheck.countdown = 0;
    if (SaveFront::IsUnusable()) {
        // With no first-start argument, a notice reached through the unavailable dialog uses
        // kNoticeAgain.
        gCheck.argument = 0;
        gCheck.state = kPostUnavailable;
    } else {
        gCheck.argument = firstStart;
        gCheck.state = kSaveNotice;
    }
    return 1;
}

int IsIdle()
{
    return gCheck.state == kIdle ? 1 : 0;
}

int State()
{
    return gCheck.state;
}

// StorageCheck::Step. In: the dialogs' answers, the save notice, the
// container search, the storage flags and the sequencer's save mode. State:
// the check's state, countdown and handles. Out: the storage flags reset
// once a storage was confirmed or given up.
void Step()
{
    // A countdown of 2 swallows two steps; the third one acts.
    if (gCheck.countdown > 0) {
        --gCheck.countdown;
        return;
    }
    switch (gCheck.state) {
    case kPostUnavailable:
        Post(SaveMessageStorageUnavailable, kWaitUnavailable);
        break;
    case kWaitUnavailable:
        if (const int button = Answer(); button >= 0)
            gCheck.state = button == 0 ? kSaveNotice : kPostNoStorage;
        break;
    case kPostNoStorage:
        Post(SaveMessageNoStorage, kWaitNoStorage);
        break;
    case kWaitNoStorage:
        if (const int button = Answer(); button >= 0) {
            if (button == 0) {
                gCheck.state = kSaveNotice;
            } else {
                // The second button gives up on storage: the flags are reset and the check ends
                // without a save notice.
                SaveFront::ResetFlags();
                gCheck.state = kIdle;
            }
        }
        break;
    case kSaveNotice: {
        // The argument is read and then cleared, so the first-start mode is asked for once and
        // each later pass through this state uses kNoticeAgain.
        const int mode = gCheck.argument != 0 ? kNoticeFirstStart : kNoticeAgain;
        gCheck.argument = 0;
        if (ServiceShowSaveNotice(0, mode))
            gCheck.state = kWaitSaveNotice;
        else
            gCheck.countdown = kKindRepostFrames;
        break;
    }
    case kWaitSaveNotice:
        if (!ServiceIsSaveNoticeDone())
            break;
        SaveFront::ResetFlags();
        // The search needs a good storage, a save folder and save mode 2; if one is missing, the
        // check is finished here.
        gCheck.state = SaveFront::StorageOk() && IsSaveFolderSet() && SaveSequencer::SaveMode() == 2
                           ? kFindContainers
                           : kIdle;
        break;
    case kFindContainers:
        // A declined question can bring the check here a second time, so names from the previous
        // search are wiped first.
        for (ServiceContainerDesc& d : gCheck.found)
            ServiceClearContainerDesc(&d);
        gCheck.handle = ServiceStartKind1(0, 0, gCheck.found, kContainerSlots, kFindFlags);
        // The search never starts here: the check ends rather than ask for
        // the save notice again and again.
        gCheck.state = gCheck.handle != 0 ? kCancelFind : kIdle;
        break;
    case kCancelFind:
        // The cancel is issued only once the request has stopped running. The handle stays valid
        // for the next state, which still reads the count from it.
        if (ServiceGetStatus(nullptr, gCheck.handle) != kServiceRunning) {
            ServiceCancel(gCheck.handle);
            gCheck.state = kFound;
        }
        break;
    case kFound: {
        std::uint32_t count = 0;
        // The count comes from the status call, so it has to be read before the release below
        // gives up the handle.
        if (ServiceGetStatus(&count, gCheck.handle) == kServiceRunning)
            break;
        ServiceRelease(gCheck.handle);
        gCheck.handle = 0;
        // The save folder may have gone while the search ran; the check then restarts at the
        // unavailable dialog.
        if (!IsSaveFolderSet())
            gCheck.state = kPostUnavailable;
        else
            gCheck.state = EarlierSaveData(count) ? kPostPrevious : kIdle;
        break;
    }
    case kPostPrevious:
        Post(SaveMessagePreviousSaveData, kWaitPrevious);
        break;
    case kWaitPrevious:
        if (const int button = Answer(); button >= 0) {
            if (!IsSaveFolderSet())
                gCheck.state = kPostUnavailable;
            else
                gCheck.state = button == 0 ? kIdle : kSaveNotice;
        }
        break;
    default:
        break;
    }
}

} // namespace StorageCheck
