#include "save/SaveRecord.h"

#include "file/archive/ByteLoad.h"
#include "hw/app/GameFlags.h"
#include "platform/service/ServiceClient.h"
#include "scene/GameProgress.h"

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <iterator>

// The records are the two parts of the progress record, byte for byte.
static_assert(cGameProgress::kSystemSize == kSystemRecordSize);
static_assert(cGameProgress::kGameSize == kChapterRecordSize);
static_assert(offsetof(cGameProgress, userId) == kRecordOwnerAt);
static_assert(offsetof(cGameProgress, chapterHeader) == kSystemRecordSize);
static_assert(offsetof(cGameProgress, checkpointValid) == kSystemRecordSize + kRecordAppliedAt);
static_assert(offsetof(cGameProgress, playTime) == kSystemRecordSize + kRecordPlayTimeAt);
static_assert(offsetof(cGameProgress, chapter) == kSystemRecordSize + kRecordChapterAt);
static_assert(offsetof(cGameProgress, difficulty) == kSystemRecordSize + kRecordDifficultyAt);
static_assert(offsetof(cGameProgress, checkpoint) == kSystemRecordSize + kRecordCheckpointAt);
static_assert(sizeof(cCheckpointBlock) == kCheckpointBlockSize);
static_assert(sizeof(cCheckpointBlock::point) == kBlockPointSize);
static_assert(offsetof(cCheckpointBlock, restartRequest) == kBlockRestartAt);
static_assert(offsetof(cCheckpointBlock, areaRoom) == kBlockRoomAt);
static_assert(offsetof(cCheckpointBlock, chapterEndWord) == kBlockClearedAt);
static_assert(offsetof(cCheckpointBlock, soundState) == kBlockMusicStateAt);
static_assert(sizeof(cCheckpointBlock::soundState) >= kBlockMusicStateSize);
static_assert(offsetof(cCheckpointBlock, recomputeVitality) == kBlockApplyExtraAt);
// The options the system part carries: the brightness and the word whose
// sign is the platform setting.
static_assert(offsetof(cGameProgress, displayLevel) == 264 && offsetof(cGameProgress, optionsB) == 248);

namespace {

// The block words a roll-over rewrites besides the room, the restart and
// the cleared flag.
constexpr std::size_t kBlockEntryAt = 256;
constexpr std::size_t kBlockPhaseAt = 260;
constexpr std::size_t kBlockAreaIndexAt = 264;
static_assert(offsetof(cCheckpointBlock, entryPoint) == kBlockEntryAt);
static_assert(offsetof(cCheckpointBlock, roomPhase) == kBlockPhaseAt);
static_assert(offsetof(cCheckpointBlock, stageAreaIndex) == kBlockAreaIndexAt);

constexpr std::size_t kWordBytes = 4;
constexpr std::size_t kChecksumWord = 3;
constexpr int kSceneWord = 2;
constexpr std::uint32_t kInRoom = 0x1000;
constexpr int kUntimedRooms[] = {0x000, 0xA30, 0xA50, 0xA60, 0xA70, 0xA80};

std::uint8_t* AsBytes(void* p)
{
    return static_cast<std::uint8_t*>(p);
}

std::uint32_t Word(const std::uint8_t* record, std::size_t at)
{
    return ByteLoad::LE32(record + at);
}

void Store(std::uint8_t* record, std::size_t at, std::uint32_t value)
{
    ByteLoad::StoreLE32(record + at, value);
}

void BuildHeader(std::uint8_t* header, const void* record, std::size_t bytes, std::uint32_t formatA,
                 std::uint32_t formatB)
{
    std::fill(header, header + kSaveHeaderSize, std::uint8_t{0});
    Store(header, 0, kSaveRecordSignature);
    Store(header, 4, formatA);
    Store(header, 8, formatB);
    SaveRecordChecksum(header, record, bytes);
}

// Accepted when the record's eight header words are those a writer would
// give its bytes now.
bool HeaderMatches(const ServiceFileDesc* desc, std::size_t size, std::uint32_t formatA, std::uint32_t formatB)
{
    if (desc == nullptr || desc->data == nullptr || desc->size != size)
        return false;
    std::uint8_t reference[kSaveHeaderSize];
    BuildHeader(reference, desc->data, size, formatA, formatB);
    return std::equal(reference, reference + kSaveHeaderSize, static_cast<const std::uint8_t*>(desc->data));
}

// The successor of a cleared game's difficulty.
std::int32_t NextDifficulty(std::int32_t d)
{
    switch (d) {
    case 0: return 1;
    case 2: return 3;
    case 3:
    case 4: return 4;
    default: return 2;
    }
}

} // namespace

void* SaveRecordChecksum(void* header, const void* record, std::size_t bytes)
{
    const std::size_t words = bytes / kWordBytes;
    std::uint32_t low = 0, high = 0, mixed = 0;
    if (words > kSaveHeaderWords) {
        const auto* p = static_cast<const std::uint8_t*>(record);
        for (std::size_t i = kSaveHeaderWords; i < words; ++i) {
            const std::uint32_t w = Word(p, i * kWordBytes);
            low += w & 0xFFFFu;
            high += w >> 16;
            mixed ^= w;
        }
    }
    std::uint8_t* h = AsBytes(header);
    Store(h, kChecksumWord * kWordBytes, low);
    Store(h, (kChecksumWord + 1) * kWordBytes, high);
    Store(h, (kChecksumWord + 2) * kWordBytes, mixed);
    return header;
}

void SaveRecordHeader(void* record)
{
    BuildHeader(AsBytes(record), record, kChapterRecordSize, kChapterFormatA, kChapterFormatB);
}

void SystemRecordHeader(void* record)
{
    BuildHeader(AsBytes(record), record, kSystemRecordSize, 0, 0);
}

std::uint64_t SaveOwnerId()
{
    if (!Platform::ServiceHasPipe())
        return 0;
    Platform::ServiceUser* user = Platform::GetServiceContext().user;
    return user != nullptr ? user->UserId() : 0;
}

void SetSaveOwner(void* record)
{
    const std::uint64_t id = SaveOwnerId();
    Store(AsBytes(record), kRecordOwnerAt, static_cast<std::uint32_t>(id));
    Store(AsBytes(record), kRecordOwnerAt + kWordBytes, static_cast<std::uint32_t>(id >> 32));
}

void RollOverClearedRecord(void* record)
{
    std::uint8_t* r = AsBytes(record);
    std::uint8_t* block = r + kRecordCheckpointAt;
    if (Word(block, kBlockClearedAt) == 0)
        return;
    Store(block, kBlockEntryAt, 0);
    Store(block, kBlockPhaseAt, 0);
    Store(block, kBlockClearedAt, 0);
    Store(block, kBlockRoomAt, static_cast<std::uint32_t>(kRollOverRoom));
    Store(block, kBlockRestartAt, 1);
    Store(block, kBlockAreaIndexAt, 0xFFFFFFFFu);
    Store(r, kRecordChapterAt, 1);
    const std::int32_t next = NextDifficulty(static_cast<std::int32_t>(Word(r, kRecordDifficultyAt)));
    Store(r, kRecordDifficultyAt, static_cast<std::uint32_t>(std::min(next, cGameProgress::GetMaxSelectableDifficulty())));
}

std::int32_t ValidateChapterRecord(ServiceFileDesc* desc)
{
    return HeaderMatches(desc, kChapterRecordSize, kChapterFormatA, kChapterFormatB) ? kServiceSuccess
                                                                                      : kServiceCorrupt;
}

std::int32_t ValidateSystemRecord(ServiceFileDesc* desc)
{
    if (!HeaderMatches(desc, kSystemRecordSize, 0, 0))
        return kServiceCorrupt;
    const auto* r = static_cast<const std::uint8_t*>(desc->data);
    const std::uint64_t owner = Word(r, kRecordOwnerAt) | std::uint64_t(Word(r, kRecordOwnerAt + kWordBytes)) << 32;
    return owner == SaveOwnerId() ? kServiceSuccess : kRecordOtherOwner;
}

void PlayTimeTick()
{
    if (!GameFlags::Test(kSceneWord, kInRoom))
        return;
    const int room = cGameProgress::GetCurrentRoom();
    if (std::find(std::begin(kUntimedRooms), std::end(kUntimedRooms), room) != std::end(kUntimedRooms))
        return;
    if (gGameProgress.playTime != kPlayTimeMax)
        ++gGameProgress.playTime;
}

const char* DescribeChapterRecord(const std::uint8_t* record, char* text, std::size_t size)
{
    const std::uint8_t* point = record + kRecordCheckpointAt;
    std::snprintf(text, size, "chapter %d, play time %u, position %.3f %.3f %.3f",
                  static_cast<int>(static_cast<std::int32_t>(Word(record, kRecordChapterAt))),
                  static_cast<unsigned>(Word(record, kRecordPlayTimeAt)), ByteLoad::LEF32(point),
                  ByteLoad::LEF32(point + 4), ByteLoad::LEF32(point + 8));
    return text;
}
