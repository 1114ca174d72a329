/*
 * Moves the chapter part of the live progress record, or regions of it, to and from static byte
 * buffers with plain memory copies. A capture fills the checkpoint copy; a loaded record waits in
 * the pending buffer until ApplyPendingLoad lays it over the live one; the retry buffers hold
 * three regions that RestoreRetrySnapshot puts back. Both ways back into the live record end in
 * Applied, which recomputes the vitality if the block asks and sets the applied flag.
 */
#include "save/ProgressSnapshot.h"

#include "file/archive/ByteLoad.h"
#include "save/SaveRecord.h"
#include "scene/CheckpointPoint.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "sound/MusicStateCapture.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr int kRetryItem = 12;
constexpr std::int32_t kRestartAsked = 1;

// Regions of the progress record copied as units.
constexpr std::size_t kChapterPart = kSystemRecordSize;
constexpr std::size_t kProgressProper = offsetof(cGameProgress, checkpointValid);
constexpr std::size_t kProgressProperSize = 61056;
constexpr std::size_t kPlayerPart = offsetof(cGameProgress, maxVitality);
constexpr std::size_t kPlayerPartSize = 3488;
constexpr std::size_t kChapterWork = offsetof(cGameProgress, chapterTally);
constexpr std::size_t kChapterWorkSize = 816;
constexpr std::size_t kBlock = offsetof(cGameProgress, checkpoint);
constexpr std::size_t kBlockSize = sizeof(cCheckpointBlock);
// These pin the layout the raw copies depend on. The player part ends at 0xF540 + 3488 = 0x102E0,
// where the chapter work starts, and that ends at 0x102E0 + 816 = 0x10610, where the block starts.
static_assert(kProgressProper == kChapterPart + kRecordAppliedAt);
static_assert(kProgressProper + kProgressProperSize == kPlayerPart);
static_assert(kPlayerPart + kPlayerPartSize <= kChapterWork && kChapterWork + kChapterWorkSize <= kBlock);
static_assert(kPlayerPart == 0xF540 && kChapterWork == 0x102E0 && kBlock == 0x10610);

struct cBuffers {
    std::uint8_t checkpointCopy[kChapterRecordSize] = {};
    std::uint8_t pendingLoad[kChapterRecordSize] = {};
    std::uint8_t snapshot[kChapterRecordSize] = {};
    std::uint8_t systemImage[kSystemRecordSize] = {};
    std::uint8_t retryPlayer[kPlayerPartSize] = {};
    std::uint8_t retryChapter[kChapterWorkSize] = {};
    std::uint8_t retryBlock[kBlockSize] = {};
    // Set by SetPendingLoad and not cleared by ApplyPendingLoad; writing through GetPendingLoad
    // does not set it.
    bool pending = false;
};

cBuffers gBuffers;

std::uint8_t* Record(std::size_t offset)
{
    return reinterpret_cast<std::uint8_t*>(&gGameProgress) + offset;
}

// The copy of a record region inside a chapter-part buffer.
std::uint8_t* InCopy(std::uint8_t* copy, std::size_t recordOffset)
{
    // Copies start at the chapter part, so record offsets lose the system part in front of it.
    return copy + (recordOffset - kChapterPart);
}

void CopyChapterPartTo(std::uint8_t* copy)
{
    std::memcpy(copy, Record(kChapterPart), kChapterRecordSize);
}

// Runs after the copy, because the request to recompute arrives in the copied block and a whole
// chapter part overwrites the flag.
void Applied()
{
    if (gGameProgress.checkpoint.recomputeVitality != 0)
        cGameProgress::UpdateMaxVitality();
    gGameProgress.checkpointValid = 1;
}

void CaptureTail()
{
    // The music state goes first so that the copy includes it.
    MusicStateCapture();
    CopyChapterPartTo(gBuffers.checkpointCopy);
}

} // namespace

std::uint8_t* GetCheckpointCopy()
{
    return gBuffers.checkpointCopy;
}

std::uint8_t* GetPendingLoad()
{
    return gBuffers.pendingLoad;
}

const std::uint8_t* GetSnapshotBuffer()
{
    return gBuffers.snapshot;
}

std::uint8_t* GetSystemDataImage()
{
    return gBuffers.systemImage;
}

void SetPendingLoad(const std::uint8_t* record)
{
    std::memcpy(gBuffers.pendingLoad, record, kChapterRecordSize);
    gBuffers.pending = true;
}

int GetStartRoom()
{
    if (!gBuffers.pending)
        return -1;
    const std::uint8_t* block = gBuffers.pendingLoad + kRecordCheckpointAt;
    if (static_cast<std::int32_t>(ByteLoad::LE32(block + kBlockRestartAt)) == kRestartAsked)
        return kRollOverRoom;
    return static_cast<std::int32_t>(ByteLoad::LE32(block + kBlockRoomAt));
}

// The progress proper is left out, so a retry does not roll it back.
void SaveKeepRetryData()
{
    std::memcpy(gBuffers.retryPlayer, Record(kPlayerPart), kPlayerPartSize);
    std::memcpy(gBuffers.retryChapter, Record(kChapterWork), kChapterWorkSize);
    std::memcpy(gBuffers.retryBlock, Record(kBlock), kBlockSize);
}

void ResetCheckpointBlock()
{
    cCheckpointBlock& b = gGameProgress.checkpoint;
    std::memset(&b, 0, sizeof b);
    b.areaRoom = -1;
    b.nextRoom = -1;
    b.roomOverride = -1;
    cGameProgress::UpdateStageAreaIndex();
}

void ResetProgressForNewGame()
{
    std::memset(Record(kChapterWork), 0, kChapterWorkSize);
    gGameProgress.valuePair[0] = -1;
    gGameProgress.valuePair[1] = 0;
    ItemSetDefaultCount();
    cGameProgress::UpdateMaxVitality();
    cGameProgress::ClampGauge();
    cGameProgress::ApplyAccessoryRule();
}

void CaptureCheckpoint(const D3DXVECTOR4* position, const D3DXVECTOR4* rotation, const D3DXMATRIX* matrix)
{
    cCheckpointPoint::Make(position, rotation, matrix).Store();
    CaptureTail();
}

void CaptureCheckpointFrom(const void* block)
{
    if (block == nullptr)
        return;
    std::memcpy(gGameProgress.checkpoint.point, block, kBlockPointSize);
    CaptureTail();
}

void RefreshCheckpointCopy()
{
    // Only this region is renewed, 61,056 bytes from byte 48 of the copy. The player part, chapter
    // work and block keep what the checkpoint captured.
    std::memcpy(InCopy(gBuffers.checkpointCopy, kProgressProper), Record(kProgressProper), kProgressProperSize);
    // The item's use is counted in the chapter's tally once.
    ItemUse(kRetryItem);
    ItemAdd(kRetryItem, 1);
}

void ApplyPendingLoad()
{
    // The pending flag is not tested, so the buffer must be filled first, or zeroes overwrite the
    // chapter part.
    std::memcpy(Record(kChapterPart), gBuffers.pendingLoad, kChapterRecordSize);
    Applied();
}

void TakeSnapshot()
{
    CopyChapterPartTo(gBuffers.snapshot);
    // Cleared only after the copy is taken. The room words end at 0 here, not at -1 as in
    // ResetCheckpointBlock.
    std::memset(&gGameProgress.checkpoint, 0, sizeof gGameProgress.checkpoint);
    gGameProgress.checkpointValid = 0;
}

// Needs an earlier SaveKeepRetryData: the buffers start zeroed and nothing records whether they
// were filled.
void RestoreRetrySnapshot()
{
    std::memcpy(Record(kPlayerPart), gBuffers.retryPlayer, kPlayerPartSize);
    std::memcpy(Record(kChapterWork), gBuffers.retryChapter, kChapterWorkSize);
    std::memcpy(Record(kBlock), gBuffers.retryBlock, kBlockSize);
    Applied();
}

void ClearCheckpointCapture()
{
    gGameProgress.checkpointValid = 0;
}
