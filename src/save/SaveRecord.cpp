/*
 * Save records get their header, checksum and owner here, and are checked against them when read
 * back. Writers and validators share BuildHeader, so a record is accepted when rebuilding its
 * header gives the same bytes. The checksum covers the body, so the owner, a roll-over and other
 * body changes have to be in place before the header is built. The play-time counter and a text
 * description of a chapter record complete the set.
 */
#include "save/SaveRecord.h"

#include "file/archive/ByteLoad.h"
#include "hw/app/GameFlags.h"
#include "platform/service/ServiceClient.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <iterator>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

// The records are the two parts of the progress record, byte for byte.
static_assert(cGameProgress::kSystemSize == kSystemRecordSize);
static_assert(cGameProgress::kGameSize == kChapterRecordSize);
static_assert(offsetof(cGameProgress, userId) == kRecordOwnerAt);
// The chapter part follows the system part directly. Chapter offsets count from its own start,
// which is why the asserts below add kSystemRecordSize.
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
// Words 0 to 2 of the header hold the signature and the two formats, and words 3 to 5 the low,
// high and mixed sums. The remaining words stay zero.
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
    // The unused words must be zero as well, since HeaderMatches compares the whole header. The
    // header may be the start of the record itself, because the sums skip the header words.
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
    // The size is checked before anything is read, so a short buffer is refused instead of being
    // summed past its end.
    if (desc == nullptr || desc->data == nullptr || desc->size != size)
        return false;
    // Built on the stack, so the check leaves the loaded record unchanged.
    std::uint8_t reference[kSaveHeaderSize];
    BuildHeader(reference, desc->data, size, formatA, formatB);
    return std::equal(reference, reference + kSaveHeaderSize, static_cast<const std::uint8_t*>(desc->data));
}

// The successor of a cleared game's difficulty.
std::int32_t NextDifficulty(std::int32_t d)
{
    // Difficulties rise in the order 0, 1, 2, 3, 4 and stay at 4. The default serves 1 and also
    // turns an unknown value into 2.
    switch (d) {
    case 0: return 1;
    case 2: return 3;
    case 3:
    case 4: return 4;
    default: return 2;
    }
}

struct cBodySums {
    std::uint32_t low = 0, high = 0, mixed = 0;
};

// The sums from word `from` on. Every word's low half is its value less
// its high half times 0x10000, so the low sum is the plain sum less the
// high sum shifted up (mod 2^32).
cBodySums SumWords(const std::uint8_t* p, std::size_t from, std::size_t words, std::uint32_t sum, std::uint32_t high,
                   std::uint32_t mixed)
{
    // The starting values let a caller pass in totals it has already gathered; `sum` is then the
    // plain sum of whole words, not yet the low sum.
    for (std::size_t i = from; i < words; ++i) {
        const std::uint32_t w = Word(p, i * kWordBytes);
        sum += w;
        high += w >> 16;
        mixed ^= w;
    }
    // For the words 0x00012345 and 0x0002F000 the plain sum is 0x00041345 and high is 3; taking
    // off 0x00030000 leaves 0x00011345, which is 0x2345 + 0xF000. Mixed is 0x0003D345.
    return {sum - (high << 16), high, mixed};
}

#if defined(__x86_64__) && defined(__GNUC__)
// Where the processor has AVX2: 16 words a pass in two sets of lanes, so
// a record's checksum costs little more than copying it.
__attribute__((target("avx2"))) cBodySums SumBodyWide(const std::uint8_t* p, std::size_t words)
{
    constexpr std::size_t kPass = 16;
    __m256i sum[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
    __m256i high[2] = {sum[0], sum[0]}, mixed[2] = {sum[0], sum[0]};
    std::size_t i = kSaveHeaderWords;
    // A pass starts only when 16 words remain, so nothing is read beyond the record. With 8 header
    // words and 100 words in all, five passes bring i to 88 and SumWords adds the last 12.
    for (; i + kPass <= words; i += kPass) {
        for (int k = 0; k < 2; ++k) {
            // Set 0 takes words i to i + 7 and set 1 the next eight. The load is unaligned because
            // the record may start at any address.
            const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + (i + 8 * k) * kWordBytes));
            sum[k] = _mm256_add_epi32(sum[k], w);
            high[k] = _mm256_add_epi32(high[k], _mm256_srli_epi32(w, 16));
            mixed[k] = _mm256_xor_si256(mixed[k], w);
        }
    }
    alignas(32) std::uint32_t lanes[3][8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[0]), _mm256_add_epi32(sum[0], sum[1]));
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[1]), _mm256_add_epi32(high[0], high[1]));
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[2]), _mm256_xor_si256(mixed[0], mixed[1]));
    std::uint32_t s = 0, h = 0, x = 0;
    // Addition modulo 2^32 and XOR give the same result in any order, so folding the lanes matches
    // the word-by-word sums exactly. Records therefore check out whichever path wrote them.
    for (int k = 0; k < 8; ++k) {
        s += lanes[0][k];
        h += lanes[1][k];
        x ^= lanes[2][k];
    }
    return SumWords(p, i, words, s, h, x);
}
#endif

cBodySums SumBody(const std::uint8_t* p, std::size_t words)
{
#if defined(__x86_64__) && defined(__GNUC__)
    // The processor is asked once, at the first call, and the answer is kept.
    static const bool wide = __builtin_cpu_supports("avx2");
    // SumBodyWide contains AVX2 instructions, which a processor without them cannot execute, so it
    // must be reached only through this test.
    if (wide)
        return SumBodyWide(p, words);
#endif
    return SumWords(p, kSaveHeaderWords, words, 0, 0, 0);
}

} // namespace

void* SaveRecordChecksum(void* header, const void* record, std::size_t bytes)
{
    // Whole words only: 43 bytes count as 10 words and the last 3 bytes are left out.
    const std::size_t words = bytes / kWordBytes;
    cBodySums sums;
    // A record no longer than its header has no body, and its three sums stay 0.
    if (words > kSaveHeaderWords)
        sums = SumBody(static_cast<const std::uint8_t*>(record), words);
    const std::uint32_t low = sums.low, high = sums.high, mixed = sums.mixed;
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
    // Formats 0 and 0 must agree with those in ValidateSystemRecord, or every system record would
    // be taken for corrupt.
    BuildHeader(AsBytes(record), record, kSystemRecordSize, 0, 0);
}

std::uint64_t SaveOwnerId()
{
    // Without a service pipe or a user the id is 0. A record stored that way is accepted later
    // whenever the id is 0 again.
    if (!Platform::ServiceHasPipe())
        return 0;
    Platform::ServiceUser* user = Platform::GetServiceContext().user;
    return user != nullptr ? user->UserId() : 0;
}

void SetSaveOwner(void* record)
{
    const std::uint64_t id = SaveOwnerId();
    // The low word goes first: id 0x0000000500000007 is stored as 7, then 5. ValidateSystemRecord
    // joins the halves in the same order.
    Store(AsBytes(record), kRecordOwnerAt, static_cast<std::uint32_t>(id));
    Store(AsBytes(record), kRecordOwnerAt + kWordBytes, static_cast<std::uint32_t>(id >> 32));
}

void RollOverClearedRecord(void* record)
{
    std::uint8_t* r = AsBytes(record);
    // The kBlock offsets count from the checkpoint block, the kRecord offsets from the start of
    // the chapter record.
    std::uint8_t* block = r + kRecordCheckpointAt;
    if (Word(block, kBlockClearedAt) == 0)
        return;
    Store(block, kBlockEntryAt, 0);
    Store(block, kBlockPhaseAt, 0);
    // Clearing this word makes a second call return early, so one cleared game raises the
    // difficulty only once.
    Store(block, kBlockClearedAt, 0);
    Store(block, kBlockRoomAt, static_cast<std::uint32_t>(kRollOverRoom));
    Store(block, kBlockRestartAt, 1);
    Store(block, kBlockAreaIndexAt, 0xFFFFFFFFu);
    Store(r, kRecordChapterAt, 1);
    const std::int32_t next = NextDifficulty(static_cast<std::int32_t>(Word(r, kRecordDifficultyAt)));
    // The successor is capped by what may be selected: a game cleared on 2 moves to 3, but stays
    // on 2 while the maximum is 2.
    Store(r, kRecordDifficultyAt, static_cast<std::uint32_t>(std::min(next, cGameProgress::GetMaxSelectableDifficulty())));
}

std::int32_t ValidateChapterRecord(ServiceFileDesc* desc)
{
    return HeaderMatches(desc, kChapterRecordSize, kChapterFormatA, kChapterFormatB) ? kServiceSuccess
                                                                                      : kServiceCorrupt;
}

std::int32_t ValidateSystemRecord(ServiceFileDesc* desc)
{
    // The contents are checked before the owner, so a damaged record is reported as corrupt and
    // not as belonging to someone else.
    if (!HeaderMatches(desc, kSystemRecordSize, 0, 0))
        return kServiceCorrupt;
    const auto* r = static_cast<const std::uint8_t*>(desc->data);
    // The high word is widened before the shift, as shifting a 32-bit value by 32 is undefined.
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
    // The counter stops at its maximum instead of running on and wrapping to 0.
    if (gGameProgress.playTime != kPlayTimeMax)
        ++gGameProgress.playTime;
}

const char* DescribeChapterRecord(const std::uint8_t* record, char* text, std::size_t size)
{
    const std::uint8_t* point = record + kRecordCheckpointAt;
    // The position is three little-endian floats at the start of the checkpoint block. Text that
    // does not fit in `size` is cut, and the caller's own buffer is returned.
    std::snprintf(text, size, "chapter %d, play time %u, position %.3f %.3f %.3f",
                  static_cast<int>(static_cast<std::int32_t>(Word(record, kRecordChapterAt))),
                  static_cast<unsigned>(Word(record, kRecordPlayTimeAt)), ByteLoad::LEF32(point),
                  ByteLoad::LEF32(point + 4), ByteLoad::LEF32(point + 8));
    return text;
}
