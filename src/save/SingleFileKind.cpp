/*
 * Loads, saves and deletes one save file through a state machine that Step advances. A start
 * function picks the first state; each request then passes through a status state that polls
 * handle_ and a done state that releases it before the outcome is judged. Two results count:
 * overall_ for the request as a whole and desc_.result for the file. Failures lead to notices, and
 * broken data to a question or a box, from which a deletion and a second save can follow. The
 * traits supply the file name, the buffers and the callbacks, and one operation runs at a time.
 */
#include "save/SingleFileKind.h"

#include "save/SaveFront.h"
#include "save/SaveKindSupport.h"
#include "save/ServiceFileSetRequest.h"
#include "save/ServiceLayer.h"
#include "save/ServiceStubRequest.h"
#include "save/SaveUiCalls.h"

namespace {

// The flag word the kinds' writes pass (the set hands it to its file request).
constexpr std::uint32_t kKindWriteFlags = 0x4;
constexpr int kQuestionPriority = 255;
constexpr int kSingleKindNoLayer = -1;
constexpr int kAskQuestion = 1;
constexpr int kAnswerYes = 1;

} // namespace

int cSingleFileKind::Init()
{
    state_ = kIdle;
    operation_ = kNone;
    handle_ = 0;
    // With this value GetResult answers 0 until a request has reported.
    overall_ = kServiceNotFound;
    ServiceClearFileDesc(&desc_);
    countdown_ = 0;
    box_ = 0;
    retry_ = false;
    rewrite_ = false;
    FillContainerDesc(container_, traits_.displayName, traits_.containerName, traits_.recordSize);
    return 1;
}

int cSingleFileKind::Start(int operation, int state, bool resetOverall)
{
    if (Busy())
        return 0;
    switch (KindGate()) {
    // Answers 1 although nothing starts, so 1 from Load or Save doesn't prove that the kind is now
    // busy.
    case kGateUnusable:
        return 1;
    case kGateRefuse:
        return 0;
    case kGateStart:
        break;
    }
    operation_ = operation;
    // Only Load passes true, so that an earlier outcome can't pass for the new load's; a save or
    // an image load keeps the old value until its request is polled.
    if (resetOverall)
        overall_ = kServiceNotFound;
    state_ = state;
    countdown_ = 0;
    // Flags left over from an earlier dialog would otherwise make this operation look like a
    // repeated save.
    retry_ = false;
    rewrite_ = false;
    return 1;
}

int cSingleFileKind::Load()
{
    return Start(kLoading, kLoad, true);
}

int cSingleFileKind::Save()
{
    return Start(kSaving, kSave, false);
}

int cSingleFileKind::LoadImage()
{
    return traits_.imageBuffer != nullptr ? Start(kLoading, kImageLoad, false) : 0;
}

void cSingleFileKind::SaveImage()
{
    // Goes round Start: neither the gate nor Busy is asked, so the caller must see that the kind
    // is idle. operation_ stays kNone then, which means that a deletion after this save doesn't
    // lead to a second write.
    if (traits_.imageBuffer != nullptr)
        state_ = kImageSave;
}

void cSingleFileKind::End()
{
    // overall_ and desc_.result are kept, so GetResult still answers for the operation that has
    // just ended.
    operation_ = kNone;
    state_ = kIdle;
}

int cSingleFileKind::GetResult() const
{
    // 1, 5 and anything past 7 leave it to the file's status.
    if (overall_ == kServiceCorrupt)
        return 2;
    // With overall_ 2 or 3 the answer is 0 whatever the file says; with overall_ 1 and a file
    // result of 4 it is 2.
    if (overall_ != kServiceSuccess && overall_ != kServiceOtherUser && overall_ <= kServiceUnknownHandle)
        return 0;
    switch (desc_.result) {
    case kServiceSuccess: return 1;
    case kServiceCorrupt: return 2;
    default: return 0;
    }
}

int cSingleFileKind::ResetStatus(int keep)
{
    // A non-zero keep changes nothing, yet the return value is the same.
    if (keep == 0) {
        overall_ = kServiceNotFound;
        desc_.result = kServiceNotFound;
    }
    return kServiceNotFound;
}

void cSingleFileKind::Notice(std::uint32_t message)
{
    // Relies on each notice's wait state being numbered directly after it; the enum must keep
    // these pairs together. A notice that can't open ends the operation.
    if (KindOpenNotice(message, true))
        ++state_;
    else
        End();
}

void cSingleFileKind::NoticeWait()
{
    if (KindNoticeDone())
        End();
}

bool cSingleFileKind::StoreStatusAndCancel()
{
    // Written at each poll, so overall_ is 0 while the request runs and GetResult then answers 0.
    overall_ = ServiceGetStatus(nullptr, handle_);
    if (overall_ == kServiceRunning)
        return false;
    // The request has already ended, and this doesn't free it: the following state still has to
    // release the handle.
    ServiceCancel(handle_);
    return true;
}

void cSingleFileKind::LoadFinished(void (*loaded)(const std::uint8_t*), const std::uint8_t* buffer)
{
    // When the storage is no longer fine, the result is dropped without a notice.
    if (!SaveFront::StorageOk()) {
        End();
        return;
    }
    // True means the status has chosen the next state or ended the operation; false lets the
    // caller go on.
    const auto route = [this](std::int32_t status, int corruptState) {
        switch (status) {
        case kServiceFailure: state_ = kNoticeReadFailed; return true;
        case kServiceCorrupt: state_ = corruptState; return true;
        case kServiceOtherUser: state_ = kNoticeOtherOwner; return true;
        case kStatusStorageLost:
            SaveFront::MarkLost();
            End();
            return true;
        default: return false;
        }
    };
    // The request's status goes first, and the file's is looked at only if that chose nothing.
    // With overall_ 1 and a file result of 4, the first call passes and the second sets
    // corruptFileState.
    if (route(overall_, traits_.corruptSetState) || route(desc_.result, traits_.corruptFileState))
        return;
    // Only data whose request and file both succeeded reaches the callback. A missing file
    // (overall_ 1, file 3) ends quietly with no call.
    if (GetResult() == 1 && loaded != nullptr)
        loaded(buffer);
    End();
}

void cSingleFileKind::SaveFinished()
{
    if (!SaveFront::StorageOk()) {
        End();
        return;
    }
    // A corrupt request leads to the box that offers to delete everything; a corrupt file, below,
    // only to the question about that file.
    if (overall_ == kServiceCorrupt) {
        state_ = kCorruptBox;
        return;
    }
    if (overall_ == kStatusStorageLost || desc_.result == kStatusStorageLost) {
        SaveFront::MarkLost();
        End();
        return;
    }
    // A save that follows a deletion ends by way of kRewritten, so it stays busy for two more
    // steps than a plain save.
    if (desc_.result == kServiceFailure)
        state_ = kNoticeWriteFailed;
    else if (desc_.result == kServiceCorrupt)
        state_ = kQuestion;
    else if (rewrite_)
        state_ = kRewritten;
    else
        End();
}

// cSingleFileKind::Step. In: the running request's status, the dialog's
// and the window's answers, the storage flags. State: the state, the
// operation, the countdown, the retry and rewrite flags. Out: the file
// read into the kind's buffer (and handed on when it is valid), or written
// from it; notices and questions shown.
void cSingleFileKind::Step()
{
    // Each call uses up one count and does nothing else: a countdown of 3 skips three calls, and
    // the fourth runs the state.
    if (countdown_ > 0) {
        --countdown_;
        return;
    }
    switch (state_) {
    case kLoad:
        // Filled in anew before each request, because a read replaces size with the file's length.
        SetupFileDesc(desc_, traits_.fileName, traits_.buffer, traits_.recordSize, traits_.check);
        handle_ = ServiceQueryFiles(0, &desc_, 1, &container_, kKindQuietReads);
        handle_ != 0 ? void(state_ = kLoadStatus) : End();
        break;
    case kLoadStatus:
    case kSaveStatus:
    case kImageLoadStatus:
    case kImageSaveStatus:
        // The step to the next number works only while each of these status states is directly
        // followed by its done state.
        if (StoreStatusAndCancel())
            ++state_;
        break;
    case kLoadDone:
        // As long as the release answers kServiceRunning the state stays, and the next Step tries
        // again.
        if (KindRelease(handle_) != kServiceRunning)
            LoadFinished(traits_.loaded, traits_.buffer);
        break;
    case kSave:
        // Runs before each write, so a second save after a deletion prepares the buffer again.
        traits_.prepareSave(traits_.buffer);
        SetupFileDesc(desc_, traits_.fileName, traits_.buffer, traits_.recordSize, nullptr);
        handle_ = ServiceWriteFile(0, &desc_, 1, &container_, kKindWriteFlags);
        if (handle_ != 0) {
            state_ = kSaveStatus;
        } else {
            // Called here too, so that prepareSave is followed by saveReleased even when no
            // request started.
            if (traits_.saveReleased != nullptr)
                traits_.saveReleased();
            End();
        }
        break;
    case kSaveDone:
        if (KindRelease(handle_) == kServiceRunning)
            break;
        // Must wait for the release above, since the request may use the descriptor and its buffer
        // until then.
        if (traits_.saveReleased != nullptr)
            traits_.saveReleased();
        SaveFinished();
        break;
    case kRewritten:
        state_ = kRewriteEnd;
        break;
    case kRewriteEnd:
        rewrite_ = false;
        End();
        break;
    case kDelete:
        SetupFileDesc(desc_, traits_.fileName, traits_.buffer, traits_.recordSize, nullptr);
        handle_ = ServiceDeleteFiles(0, &desc_, 1, &container_, 0);
        handle_ != 0 ? void(state_ = kDeleteStatus) : End();
        break;
    case kDeleteStatus:
        if (StoreStatusAndCancel()) {
            // A deleted file counts as not found: with overall_ 1 and a file result of 3,
            // GetResult answers 0.
            if (overall_ == kServiceSuccess)
                desc_.result = kServiceNotFound;
            state_ = kDeleteDone;
        }
        break;
    case kDeleteDone:
        if (KindRelease(handle_) == kServiceRunning)
            break;
        // A failed deletion shows its notice even when a retry was asked for, so the save isn't
        // tried again.
        if (desc_.result == kServiceFailure)
            state_ = kNoticeDeleteFailed;
        else if (SaveFront::StorageOk() && retry_)
            state_ = kRetry;
        else
            End();
        break;
    case kDeleteAll:
        // The container deletion never starts here: the operation ends.
        handle_ = ServiceContainerOther(0, &container_, 0);
        handle_ != 0 ? void(state_ = kDeleteAllStatus) : End();
        break;
    case kDeleteAllStatus:
        if (StoreStatusAndCancel()) {
            if (overall_ == kServiceSuccess)
                overall_ = desc_.result = kServiceNotFound;
            state_ = kDeleteAllDone;
        }
        break;
    case kDeleteAllDone:
        if (KindRelease(handle_) == kServiceRunning)
            break;
        SaveFront::StorageOk() && retry_ ? void(state_ = kRetry) : End();
        break;
    case kRetry:
        state_ = kRetryDecide;
        break;
    case kRetryDecide:
        // Cleared first, so one yes gives one retry. A save with file result 4 goes through the
        // question, the deletion and this state back to kSave with rewrite_ set, then ends through
        // kRewritten. A load that came this way ends here with nothing written.
        retry_ = false;
        if (operation_ == kSaving)
            rewrite_ = true;
        SaveFront::StorageOk() && operation_ == kSaving ? void(state_ = kSave) : End();
        break;
    case kQuestion:
        // Without the interface nobody could answer, so the operation ends and the broken file
        // stays.
        if (!SaveUi::InterfaceUp()) {
            End();
            break;
        }
        SaveUi::OpenMessageWindow(kMessageDeleteBroken, kQuestionPriority, 0, 0, kSingleKindNoLayer, kAskQuestion);
        state_ = kQuestionWait;
        break;
    case kQuestionWait: {
        if (SaveUi::IsMessageWindowOpen())
            SaveUi::EnableMessageWindowChoice();
        const int answer = SaveUi::GetMessageWindowState();
        // 0 means no answer yet. Any other value closes the window, and only kAnswerYes goes on to
        // delete.
        if (answer == 0)
            break;
        SaveUi::CloseMessageWindow();
        if (answer == kAnswerYes) {
            retry_ = true;
            state_ = kDelete;
        } else {
            End();
        }
        break;
    }
    case kCorruptBox:
        // If the box can't be posted, the state stays and a later Step tries again.
        if (KindPostCorruptBox(box_, countdown_, traits_.displayName))
            state_ = kCorruptBoxWait;
        break;
    case kCorruptBoxWait: {
        const int button = KindBoxAnswer(box_);
        // Negative means no button yet; button 0 chooses the deletion. The storage is asked again
        // because it can change while the box is up.
        if (button < 0)
            break;
        if (!SaveFront::StorageOk() || button != 0) {
            End();
        } else {
            retry_ = true;
            state_ = kDeleteAll;
        }
        break;
    }
    case kNoticeOtherOwner: Notice(kMessageOtherOwner); break;
    case kNoticeReadFailed: Notice(kMessageReadFailed); break;
    case kNoticeSystemCorrupt: Notice(kMessageSystemCorrupt); break;
    case kNoticeWriteFailed: Notice(kMessageWriteFailed); break;
    case kNoticeDeleteFailed: Notice(kMessageDeleteFailed); break;
    case kNoticeOtherOwner + 1:
    case kNoticeReadFailed + 1:
    case kNoticeSystemCorrupt + 1:
    case kNoticeWriteFailed + 1:
    case kNoticeDeleteFailed + 1:
        NoticeWait();
        break;
    case kImageLoad:
        // Same file and size as kLoad, but the data goes to imageBuffer and from there to
        // imageLoaded.
        SetupFileDesc(desc_, traits_.fileName, traits_.imageBuffer, traits_.recordSize, traits_.check);
        handle_ = ServiceQueryFilesLocalFirst(0, &desc_, 1, &container_, kKindQuietReads);
        handle_ != 0 ? void(state_ = kImageLoadStatus) : End();
        break;
    case kImageLoadDone:
        if (KindRelease(handle_) != kServiceRunning)
            LoadFinished(traits_.imageLoaded, traits_.imageBuffer);
        break;
    case kImageSave:
        traits_.prepareImage(traits_.imageBuffer);
        SetupFileDesc(desc_, traits_.fileName, traits_.imageBuffer, traits_.recordSize, nullptr);
        handle_ = ServiceWriteFilesLocalFirst(0, &desc_, 1, &container_, kKindWriteFlags);
        handle_ != 0 ? void(state_ = kImageSaveStatus) : End();
        break;
    case kImageSaveDone:
        if (KindRelease(handle_) != kServiceRunning)
            SaveFinished();
        break;
    // kIdle ends up here, so stepping an idle kind does nothing.
    default:
        break;
    }
}
