/*
 * Keeps one pending checkpoint request and runs it against the live progress record and the
 * checkpoint copy. SetCheckpointRequest only notes the request; ProcessCheckpointRequest does the
 * work and then clears it, so a request acts once. A restart flagged in the checkpoint block is
 * handled afterwards, whether or not a request was pending.
 */
#include "save/CheckpointRequests.h"

#include "save/ProgressSnapshot.h"
#include "save/SaveRecord.h"
#include "scene/CheckpointPoint.h"
#include "state/GameProgress.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr std::int32_t kRestartRoom = 0xA10;
constexpr std::int32_t kRestartChapter = 1;
// The copy starts after the system record, so the block's offset in the progress record is reduced
// by that size.
constexpr std::size_t kBlockInCopy = offsetof(cGameProgress, checkpoint) - kSystemRecordSize;

int gRequest = kCheckpointNone;

void ResetChapterWork()
{
    ResetProgressForNewGame();
    ResetCheckpointBlock();
    gGameProgress.checkpointValid = 0;
}

} // namespace

void SetCheckpointRequest(int request)
{
    // With a write pending, a retry is dropped but a full reset takes its place.
    if (request == kCheckpointFullReset || gRequest == kCheckpointNone)
        gRequest = request;
}

int GetCheckpointRequest()
{
    return gRequest;
}

void ProcessCheckpointRequest()
{
    switch (gRequest) {
    case kCheckpointReset:
        ResetChapterWork();
        break;
    case kCheckpointRestoreRetry:
        RestoreRetrySnapshot();
        break;
    case kCheckpointRestoreContinue:
        std::memcpy(&gGameProgress.checkpoint, GetCheckpointCopy() + kBlockInCopy, sizeof gGameProgress.checkpoint);
        gGameProgress.checkpointValid = 1;
        break;
    case kCheckpointWrite:
        // Must precede the clearing below, or the copy would receive an empty checkpoint block.
        std::memcpy(GetCheckpointCopy(), reinterpret_cast<const std::uint8_t*>(&gGameProgress) + kSystemRecordSize,
                    kChapterRecordSize);
        std::memset(&gGameProgress.checkpoint, 0, sizeof gGameProgress.checkpoint);
        gGameProgress.checkpointValid = 0;
        break;
    case kCheckpointLoadChapter:
        ApplyPendingLoad();
        break;
    case kCheckpointFullReset:
        cGameProgress::ResetKeepOptions();
        gGameProgress.checkpointValid = 0;
        break;
    default:
        break;
    }
    // The sound log comes back with the block only from a retry or continue.
    if (gRequest != kCheckpointNone)
        cGameProgress::SetRestart(gRequest == kCheckpointRestoreRetry || gRequest == kCheckpointRestoreContinue ? 1
                                                                                                                 : 0);
    // Tested after the switch so that a flag in a block just restored counts too. The reset runs
    // first because it would otherwise undo the room and chapter set here.
    if (gGameProgress.checkpoint.restartRequest == 1) {
        ResetChapterWork();
        gGameProgress.checkpoint.areaRoom = kRestartRoom;
        cGameProgress::UpdateStageAreaIndex();
        gGameProgress.chapter = kRestartChapter;
        // Cleared so that the next call does not restart again.
        gGameProgress.checkpoint.restartRequest = 0;
        gGameProgress.checkpointValid = 0;
    }
    gRequest = kCheckpointNone;
    gGameProgress.checkpoint.recomputeVitality = 0;
}

void ResetCheckpointNow()
{
    ResetChapterWork();
}

void SaveSetCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix)
{
    cCheckpointPoint::Make(position, direction, matrix).Store();
}
