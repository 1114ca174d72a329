/*
 * Carries one leaderboard score through a chain of asynchronous service calls, one state at a
 * time. Step issues the call of the current state and parks in a wait state; the bound callback
 * then stores what the next call needs and picks the next state. Failures end in a dialog that
 * Step polls, and a yes restarts the chain from the board search with the same buffers. Start
 * copies its input, so the caller's columns may go once it returns. Handle and result outlive the
 * run until Free or the next Start.
 */
#include "save/RankingUploadRequest.h"

#include "hw/memory/HwHeap.h"
#include "hw/os/MessageDialog.h"
#include "platform/service/ServiceClient.h"
#include "platform/service/ServiceInterfaces.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Idle has to stay 0, because Running() and the initial state_ compare with a plain 0. The service
// wait states have no case in Step: only their callbacks, or Free, leave them. kWaitDialog is the
// exception and is polled.
enum eUploadState : int {
    kUploadIdle,
    kUpFindBoard,
    kUpWaitBoard,
    kUploadScore,
    kWaitScore,
    kWriteFile,
    kWaitWrite,
    kShareFile,
    kWaitShare,
    kAttachFile,
    kWaitAttach,
    kPostDialog,
    kWaitDialog,
};
// One past the last state (0 to 12); Step does nothing for a value outside that range, so a new
// state must raise it.
constexpr int kUploadStates = 13;
constexpr int kPairColumns = 4;
constexpr int kUploadResultOk = 1;
constexpr int kUploadResultFail = 2;
constexpr int kRetryButton = 0;
constexpr std::uint32_t kRankingDialog = 1;
constexpr std::int32_t kRankingButtons = 2;

} // namespace

// Step compares message_ with this object's address to decide whether an answer may mean "send
// again", so a copy of it would never retry. The languages run Japanese, English, French, Italian,
// German, Spanish.
const ServiceMessage RankingMessageSend = {
    kRankingDialog,
    kRankingButtons,
    0,
    {
        {"ランキング送信失敗", "ランキング情報の送信に失敗しました。もう一度送信を行いますか？", "はい", "いいえ", {}},
        {"Ranking transmission failure", "Failed to send Ranking information. Do you want to try again?", "YES",
         "NO", {}},
        {"Échec du transfert des classements", "Échec de l'envoi des données de classement. Réessayer ?", "OUI",
         "NON", {}},
        {"Invio informazioni fallito", "Invio informazioni di classifica fallito. Vuoi riprovare?", "SÌ", "NO", {}},
        {"Fehler bei Ranglisten-Datenübertragung", "Ranglisteninformationen nicht gesendet. Erneut versuchen?", "JA",
         "NEIN", {}},
        {"Error al enviar datos",
         "Imposible enviar datos de la clasificación. ¿Quieres volver a intentarlo?", "SÍ", "NO", {}},
    },
    {},
};

RankingUploadRequest::~RankingUploadRequest()
{
    FreeBuffers();
}

// Nulling the pointers lets Start, Finish, Free and the destructor all call this in any order
// without a double free.
void RankingUploadRequest::FreeBuffers()
{
    Hw::Free(details_);
    Hw::Free(attachment_);
    details_ = nullptr;
    attachment_ = nullptr;
}

// Meant for an idle record, since the previous buffers go before the input is checked. On false,
// state_ and handle_ keep their old values; on true nothing has been sent yet, the next Step does
// that.
bool RankingUploadRequest::Start(int owner, const RankingScore& score, Hw::cHeap* heap, std::uint32_t handle)
{
    FreeBuffers();
    const char* name = RankingBoardNames(score.board);
    if (name == nullptr || name[0] == '\0' || score.count < 1 || score.columns == nullptr || heap == nullptr)
        return false;
    const int pairs = std::min(score.count, kPairColumns);
    details_ = static_cast<std::int32_t*>(
        heap->Alloc(sizeof(std::int32_t) * 2 * static_cast<std::size_t>(pairs), Hw::kObjectAlignment, Hw::kAllocNormal));
    // Six columns give 4 pairs (8 detail words) and 2 columns for the file; three columns give 3
    // pairs and no file.
    const std::size_t rest = score.count > kPairColumns ? static_cast<std::size_t>(score.count - kPairColumns) : 0;
    if (rest > 0)
        attachment_ = static_cast<std::uint8_t*>(heap->Alloc(rest * sizeof(RankingColumn), Hw::kObjectAlignment,
                                                             Hw::kAllocNormal));
    // Either allocation failing gives back the other, so a refused start holds no memory.
    if (details_ == nullptr || (rest > 0 && attachment_ == nullptr)) {
        FreeBuffers();
        return false;
    }
    for (int i = 0; i < pairs; ++i) {
        // Id at the even word, value at the odd one, cut to 32 bits. Columns past the fourth are
        // copied whole instead.
        details_[2 * i] = score.columns[i].id;
        details_[2 * i + 1] = static_cast<std::int32_t>(score.columns[i].value);
    }
    if (rest > 0)
        std::memcpy(attachment_, score.columns + kPairColumns, rest * sizeof(RankingColumn));
    detailWords_ = 2 * pairs;
    attachmentBytes_ = static_cast<int>(rest * sizeof(RankingColumn));
    // The first column is the ranked score, and it also goes out as the first detail pair.
    score_ = static_cast<std::int32_t>(score.columns[0].value);
    owner_ = owner;
    board_ = score.board;
    boardName_ = name;
    retries_ = 0;
    failed_ = false;
    result_ = 0;
    handle_ = handle;
    state_ = kUpFindBoard;
    return true;
}

void RankingUploadRequest::Free()
{
    // Cancelled before the reset: a callback arriving later would move state_ off idle again.
    found_.Cancel();
    uploaded_.Cancel();
    written_.Cancel();
    shared_.Cancel();
    attached_.Cancel();
    FreeBuffers();
    handle_ = 0;
    state_ = kUploadIdle;
    result_ = 0;
}

int RankingUploadRequest::Startup()
{
    Free();
    return 1;
}

int RankingUploadRequest::Release()
{
    if (Running())
        return 0;
    Free();
    return 1;
}

// Keeps the buffers, because a retry sends them again. The record still counts as running while
// the dialog is up, though result_ already reads as failed.
void RankingUploadRequest::Fail()
{
    failed_ = true;
    result_ = kUploadResultFail;
    message_ = &RankingMessageSend;
    state_ = kPostDialog;
}

// Reached with failed_ clear after a success, and with it set when the user declines or no dialog
// could be posted.
void RankingUploadRequest::Finish()
{
    FreeBuffers();
    result_ = failed_ ? kUploadResultFail : kUploadResultOk;
    state_ = kUploadIdle;
}

void RankingUploadRequest::Step()
{
    const Platform::ServiceContext c = Platform::GetServiceContext();
    // Goes round again only where a case sets more; a missing service returns with the state
    // unchanged, so the next Step tries the same call.
    for (bool more = true; more && state_ != kUploadIdle && state_ < kUploadStates;) {
        more = false;
        switch (state_) {
        case kUpFindBoard:
            if (c.userStats == nullptr)
                return;
            found_.Bind(c.userStats->FindLeaderboard(boardName_), this, &RankingUploadRequest::OnFound);
            // Set after Bind, so the callback must come from a later dispatch; one run inside Bind
            // would have its state overwritten here.
            state_ = kUpWaitBoard;
            break;
        case kUploadScore:
            if (c.userStats == nullptr)
                return;
            uploaded_.Bind(c.userStats->UploadLeaderboardScore(boardHandle_, Platform::ServiceUserStats::kForceUpdate,
                                                               static_cast<std::int32_t>(score_), details_,
                                                               detailWords_),
                           this, &RankingUploadRequest::OnUploaded);
            state_ = kWaitScore;
            break;
        case kWriteFile: {
            if (c.user == nullptr || c.remoteStorage == nullptr)
                return;
            const std::uint64_t user = c.user->UserId();
            // Low half first, both signed: id 7 * 2^32 + 5 gives "5_7". The longest name is 23
            // characters, and a user gets the same name for every upload.
            std::snprintf(fileName_, sizeof fileName_, "%d_%d", static_cast<std::int32_t>(user),
                          static_cast<std::int32_t>(user >> 32));
            written_.Bind(c.remoteStorage->FileWriteAsync(fileName_, attachment_,
                                                          static_cast<std::uint32_t>(attachmentBytes_)),
                          this, &RankingUploadRequest::OnWritten);
            state_ = kWaitWrite;
            break;
        }
        case kShareFile:
            if (c.remoteStorage == nullptr)
                return;
            shared_.Bind(c.remoteStorage->FileShare(fileName_), this, &RankingUploadRequest::OnShared);
            state_ = kWaitShare;
            break;
        case kAttachFile:
            if (c.userStats == nullptr)
                return;
            attached_.Bind(c.userStats->AttachLeaderboardFile(boardHandle_, sharedFile_), this,
                           &RankingUploadRequest::OnAttached);
            state_ = kWaitAttach;
            break;
        case kPostDialog:
            dialog_ = MessageDialogPostPlain(owner_, message_);
            if (dialog_ == 0) {
                Finish();
                break;
            }
            state_ = kWaitDialog;
            more = true;
            break;
        case kWaitDialog: {
            if (MessageDialogGetClosed(dialog_) == 0)
                return;
            const int button = MessageDialogGetButton(dialog_);
            MessageDialogRelease(dialog_);
            // Worked out before message_ is cleared below, as it depends on it.
            const bool retry = message_ == &RankingMessageSend && button == kRetryButton;
            dialog_ = 0;
            message_ = nullptr;
            if (retry) {
                // retries_ is left alone: once the automatic retry is spent, another score failure
                // goes straight to the dialog.
                failed_ = false;
                state_ = kUpFindBoard;
                more = true;
            } else {
                Finish();
            }
            break;
        }
        default:
            break;
        }
    }
}

void RankingUploadRequest::OnFound(Platform::ServiceLeaderboardFound* record, bool ioFailure)
{
    if (ioFailure || record->found == 0) {
        Fail();
        return;
    }
    boardHandle_ = record->board;
    state_ = kUploadScore;
}

void RankingUploadRequest::OnUploaded(Platform::ServiceLeaderboardScoreUploaded* record, bool ioFailure)
{
    if (!ioFailure && record->success != 0) {
        if (attachmentBytes_ > 0)
            state_ = kWriteFile;
        else
            Finish();
        return;
    }
    if (retries_ == 1) {
        Fail();
        return;
    }
    // The first failure silently restarts from the board search, not just from the upload.
    retries_ = 1;
    failed_ = false;
    state_ = kUpFindBoard;
}

// From here on the score is already uploaded, so a retry after a file failure uploads it again.
void RankingUploadRequest::OnWritten(Platform::ServiceFileWriteDone* record, bool ioFailure)
{
    if (ioFailure || record->result != Platform::kServiceResultOk)
        Fail();
    else
        state_ = kShareFile;
}

void RankingUploadRequest::OnShared(Platform::ServiceFileShared* record, bool ioFailure)
{
    if (ioFailure || record->result != Platform::kServiceResultOk) {
        Fail();
        return;
    }
    sharedFile_ = record->file;
    state_ = kAttachFile;
}

void RankingUploadRequest::OnAttached(Platform::ServiceLeaderboardFileAttached* record, bool ioFailure)
{
    if (ioFailure || record->result != Platform::kServiceResultOk)
        Fail();
    else
        Finish();
}
