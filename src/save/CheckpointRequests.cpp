#include "save/CheckpointRequests.h"

#include "scene/CheckpointPoint.h"
#include "scene/GameProgress.h"
#include "scene/ItemInventory.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr std::int32_t kRestartRoom = 0xA10;
constexpr std::int32_t kRestartChapter = 1;

// Regions of the record that the save layer copies as units.
constexpr std::size_t kGamePart = cGameProgress::kSystemSize;
constexpr std::size_t kProgressProper = offsetof(cGameProgress, checkpointValid);
constexpr std::size_t kProgressProperSize = 61056;
constexpr std::size_t kPlayerPart = offsetof(cGameProgress, maxVitality);
constexpr std::size_t kPlayerPartSize = 3488;
constexpr std::size_t kChapterWork = offsetof(cGameProgress, chapterTally);
constexpr std::size_t kChapterWorkSize = 816;
constexpr std::size_t kBlock = offsetof(cGameProgress, checkpoint);
constexpr std::size_t kBlockSize = sizeof(cCheckpointBlock);
static_assert(kGamePart + kSaveGamePartSize == cGameProgress::kSize);
static_assert(kProgressProper == 0x6C0 && kPlayerPart == 0xF540 && kChapterWork == 0x102E0 && kBlock == 0x10610);
static_assert(kPlayerPart + kPlayerPartSize <= kChapterWork && kChapterWork + kChapterWorkSize <= kBlock);

struct cSaveBuffers {
    int request = kCheckpointNone;
    std::uint8_t retryPlayer[kPlayerPartSize] = {};
    std::uint8_t retryChapter[kChapterWorkSize] = {};
    std::uint8_t retryBlock[kBlockSize] = {};
    std::uint8_t continueImage[kSaveGamePartSize] = {};
    std::uint8_t loadRecord[kSaveGamePartSize] = {};
    std::uint8_t snapshot[kProgressProperSize] = {};
    int commits = 0;
};

cSaveBuffers gSave;

std::uint8_t* Record(std::size_t offset)
{
    return reinterpret_cast<std::uint8_t*>(&gGameProgress) + offset;
}

// The restored block's recompute word decides.
void RestoreAndRecompute()
{
    if (gGameProgress.checkpoint.recomputeVitality != 0)
        cGameProgress::UpdateMaxVitality();
    gGameProgress.checkpointValid = 1;
}

void ClearBlock()
{
    std::memset(&gGameProgress.checkpoint, 0, sizeof gGameProgress.checkpoint);
    gGameProgress.checkpoint.areaRoom = -1;
    gGameProgress.checkpoint.nextRoom = -1;
    gGameProgress.checkpoint.roomOverride = -1;
    cGameProgress::UpdateStageAreaIndex();
    gGameProgress.checkpointValid = 0;
}

void ResetChapterWork()
{
    std::memset(Record(kChapterWork), 0, kChapterWorkSize);
    gGameProgress.valuePair[0] = -1;
    gGameProgress.valuePair[1] = 0;
    ItemSetDefaultCount();
    cGameProgress::UpdateMaxVitality();
    cGameProgress::ClampGauge();
    cGameProgress::ApplyAccessoryRule();
    ClearBlock();
}

void CopyGamePartToContinue()
{
    std::memcpy(gSave.continueImage, Record(kGamePart), kSaveGamePartSize);
}

} // namespace

void SetCheckpointRequest(int request)
{
    if (request == kCheckpointFullReset || gSave.request == kCheckpointNone)
        gSave.request = request;
}

int GetCheckpointRequest()
{
    return gSave.request;
}

void ProcessCheckpointRequest()
{
    switch (gSave.request) {
    case kCheckpointReset:
        ResetChapterWork();
        break;
    case kCheckpointRestoreRetry:
        std::memcpy(Record(kPlayerPart), gSave.retryPlayer, kPlayerPartSize);
        std::memcpy(Record(kChapterWork), gSave.retryChapter, kChapterWorkSize);
        std::memcpy(Record(kBlock), gSave.retryBlock, kBlockSize);
        RestoreAndRecompute();
        break;
    case kCheckpointRestoreContinue:
        std::memcpy(Record(kBlock), gSave.continueImage + (kBlock - kGamePart), kBlockSize);
        gGameProgress.checkpointValid = 1;
        break;
    case kCheckpointWrite:
        CopyGamePartToContinue();
        std::memset(&gGameProgress.checkpoint, 0, sizeof gGameProgress.checkpoint);
        gGameProgress.checkpointValid = 0;
        break;
    case kCheckpointLoadChapter:
        std::memcpy(Record(kGamePart), gSave.loadRecord, kSaveGamePartSize);
        RestoreAndRecompute();
        break;
    case kCheckpointFullReset:
        cGameProgress::ResetKeepOptions();
        gGameProgress.checkpointValid = 0;
        break;
    default:
        break;
    }
    // The sound log comes back with the block only from a retry or continue.
    if (gSave.request != kCheckpointNone)
        cGameProgress::SetRestart(
            gSave.request == kCheckpointRestoreRetry || gSave.request == kCheckpointRestoreContinue ? 1 : 0);
    if (gGameProgress.checkpoint.restartRequest == 1) {
        ResetChapterWork();
        gGameProgress.checkpoint.areaRoom = kRestartRoom;
        cGameProgress::UpdateStageAreaIndex();
        gGameProgress.chapter = kRestartChapter;
        gGameProgress.checkpoint.restartRequest = 0;
        gGameProgress.checkpointValid = 0;
    }
    gSave.request = kCheckpointNone;
    gGameProgress.checkpoint.recomputeVitality = 0;
}

void ResetCheckpointNow()
{
    ResetChapterWork();
    gGameProgress.checkpointValid = 0;
}

void SaveKeepRetryData()
{
    std::memcpy(gSave.retryPlayer, Record(kPlayerPart), kPlayerPartSize);
    std::memcpy(gSave.retryChapter, Record(kChapterWork), kChapterWorkSize);
    std::memcpy(gSave.retryBlock, Record(kBlock), kBlockSize);
}

std::uint8_t* GetContinueImage()
{
    return gSave.continueImage;
}

std::uint8_t* GetLoadRecord()
{
    return gSave.loadRecord;
}

void SaveSetCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix)
{
    cCheckpointPoint::Make(position, direction, matrix).Store();
}

void SaveWriteCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix)
{
    cCheckpointPoint::Make(position, direction, matrix).Store();
    CopyGamePartToContinue();
}

void SaveWriteCheckpointRecord(const void* record)
{
    if (record == nullptr)
        return;
    std::memcpy(gGameProgress.checkpoint.point, record, sizeof gGameProgress.checkpoint.point);
    CopyGamePartToContinue();
}

void SaveSnapshotProgress()
{
    std::memcpy(gSave.snapshot, Record(kProgressProper), kProgressProperSize);
}

void SaveCommitContinue()
{
    ++gSave.commits;
}

int GetContinueCommitCount()
{
    return gSave.commits;
}

void SaveClearCheckpointValid()
{
    gGameProgress.checkpointValid = 0;
}
