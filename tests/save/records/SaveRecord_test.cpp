// Save records: the header and its checksums against an independent writer,
// the sizes that have a body or not, what the checksums catch and miss,
// the validators' refusals, the owner rule, the roll-over of a cleared
// game's record and the play-time counter.

#include "fixtures/SaveRecordWriter.h"
#include "fixtures/ServiceStoreWriter.h"
#include "hw/app/GameFlags.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "save/SaveRecord.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using fixtures::Bytes;
using fixtures::SaveRecordSpec;

// The two halves differ, 0x01234567 above and 0x89abcdef below, so an owner stored with its words
// exchanged would be noticed.
constexpr std::uint64_t kUser = 0x0123456789abcdefull;

// Copies the four bytes because a byte vector gives no promise of alignment for a direct 32-bit
// read. The caller must keep at + 4 within the vector.
std::uint32_t Word(const Bytes& b, std::size_t at)
{
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The descriptor points at the caller's bytes without a copy, so a change made by the validator
// would show in b. A result of 1 means accepted and 4 corrupt.
std::int32_t ValidateChapter(Bytes& b)
{
    ServiceFileDesc desc{};
    desc.data = b.data();
    desc.size = static_cast<std::uint32_t>(b.size());
    return ValidateChapterRecord(&desc);
}

// Same as for chapters, with one more result: 5 stands for a sound record that belongs to another
// owner.
std::int32_t ValidateSystem(Bytes& b)
{
    ServiceFileDesc desc{};
    desc.data = b.data();
    desc.size = static_cast<std::uint32_t>(b.size());
    return ValidateSystemRecord(&desc);
}

// The local platform client with a known user.
class RunningClient {
public:
    RunningClient()
    {
        fixtures::ServiceStoreSpec spec;
        spec.userId = kUser;
        const std::string text = fixtures::BuildServiceStore(spec);
        // The store must hold its user before the client starts, because the owner tests expect
        // that id as soon as the client runs.
        Platform::GetLocalServiceStore().Load(text.data(), text.size());
        // Kept in a member because a constructor cannot use the ASSERT macros; the test asserts it
        // instead.
        started = Platform::ServiceStartup();
    }
    // Taken down in reverse order, the client before the store it works on.
    ~RunningClient()
    {
        Platform::ServiceShutdown();
        Platform::GetLocalServiceStore().Close();
    }
    bool started = false;
};

TEST(SaveRecordHeader, AnAllZeroBodyGetsTheBareHeaderAndIsAccepted)
{
    Bytes record(kChapterRecordSize, 0);
    SaveRecordHeader(record.data());
    // Words 0 to 2 are fixed for the chapter format and words 6 and 7 are 0. Words 3 to 5 are the
    // checksums, which come out as 0 for a body of zeros.
    const std::uint32_t expected[8] = {0x20090217u, 0x0001C709u, 0x0000FAE1u, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Word(record, static_cast<std::size_t>(i) * 4), expected[i]) << "word " << i;
    EXPECT_EQ(ValidateChapter(record), 1);
}

TEST(SaveRecordHeader, TheHeadersAreTheIndependentWritersHeaders)
{
    for (const SaveRecordSpec::eFormat format : {SaveRecordSpec::kChapter, SaveRecordSpec::kSystem}) {
        SaveRecordSpec spec;
        spec.format = format;
        spec.owner = kUser;
        spec.seed = 77;
        const Bytes written = fixtures::BuildSaveRecord(spec);
        Bytes ours = written;
        // Fills the header with a foreign value first, so a word the header function failed to
        // write would differ from the independent writer's.
        std::memset(ours.data(), 0xEE, kSaveHeaderSize);
        format == SaveRecordSpec::kChapter ? SaveRecordHeader(ours.data()) : SystemRecordHeader(ours.data());
        EXPECT_EQ(ours, written) << "format " << format;
    }
}

// The body starts at byte 32 and counts in words of four. 35 bytes hold no whole word and give
// sums of 0, 36 hold one, and 37 and 39 give the same sums as 36 because the rest is ignored.
TEST(SaveRecordChecksum, OnlyWholeWordsFromByte32AreTheBody)
{
    const struct {
        std::size_t bytes;
        bool body;
    } cases[] = {{0, false}, {35, false}, {36, true}, {37, true}, {39, true}};
    // After 32 zero bytes comes the body word 34 12 78 56, read as 0x56781234, and then three
    // bytes that must not count.
    const Bytes record = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0, 0, 0x34, 0x12, 0x78, 0x56, 0xAA, 0xBB, 0xCC};
    for (const auto& c : cases) {
        std::uint8_t header[kSaveHeaderSize];
        std::memset(header, 0x11, sizeof header);
        SaveRecordChecksum(header, record.data(), c.bytes);
        const Bytes h(header, header + sizeof header);
        // For this single word the first sum holds its low half 0x1234, the second its high half
        // 0x5678 and the third the word itself. Without a body the three are written as 0, not
        // left at the fill value.
        EXPECT_EQ(Word(h, 12), c.body ? 0x1234u : 0u) << c.bytes;
        EXPECT_EQ(Word(h, 16), c.body ? 0x5678u : 0u) << c.bytes;
        EXPECT_EQ(Word(h, 20), c.body ? 0x56781234u : 0u) << c.bytes;
        EXPECT_EQ(Word(h, 0), 0x11111111u) << "words 0-2 and 6-7 are left alone";
        EXPECT_EQ(Word(h, 24), 0x11111111u);
    }
}

TEST(SaveRecordChecksum, ASwapOfTwoBodyWordsPassesAnyFlippedBitDoesNot)
{
    SaveRecordSpec spec;
    spec.seed = 5;
    const Bytes good = fixtures::BuildSaveRecord(spec);
    Bytes swapped = good;
    // Bytes 100 and 70000 both lie on word boundaries counted from byte 32, so two complete words
    // change places and the sums stay equal.
    std::swap_ranges(swapped.begin() + 100, swapped.begin() + 104, swapped.begin() + 70000);
    // If the two words happened to be equal, the swap would change nothing and the next check
    // would prove nothing.
    ASSERT_NE(swapped, good);
    EXPECT_EQ(ValidateChapter(swapped), 1) << "the sums do not see the order";
    // Header words, the owner, the body's first and last words.
    for (const std::size_t byte : {std::size_t{0}, std::size_t{13}, std::size_t{21}, std::size_t{32},
                                   std::size_t{39}, std::size_t{40}, kChapterRecordSize - 1}) {
        // Steps from bit 0 to bit 7, the lowest and the highest of the byte.
        for (int bit = 0; bit < 8; bit += 7) {
            Bytes flipped = good;
            flipped[byte] ^= static_cast<std::uint8_t>(1u << bit);
            EXPECT_EQ(ValidateChapter(flipped), 4) << "byte " << byte << " bit " << bit;
        }
    }
}

TEST(SaveRecordValidation, BadSizesAndHeadersAreCorruptAndTheDataIsLeftAsItWas)
{
    SaveRecordSpec chapterSpec;
    const Bytes chapter = fixtures::BuildSaveRecord(chapterSpec);
    SaveRecordSpec systemSpec;
    systemSpec.format = SaveRecordSpec::kSystem;
    const Bytes system = fixtures::BuildSaveRecord(systemSpec);
    struct Case {
        const char* name;
        Bytes bytes;
        bool chapter;
    };
    std::vector<Case> cases;
    cases.push_back({"short chapter", Bytes(chapter.begin(), chapter.end() - 1), true});
    Bytes longer = chapter;
    longer.push_back(0);
    cases.push_back({"long chapter", longer, true});
    cases.push_back({"empty", Bytes{}, true});
    cases.push_back({"a system record as a chapter", system, true});
    cases.push_back({"a chapter record as a system", chapter, false});
    // These header words have fixed values. The checksum words 3 to 5 are left out here; the bit
    // flips above reach words 3 and 5.
    for (std::size_t word : {0, 1, 2, 6, 7}) {
        Bytes c = chapter;
        c[word * 4] ^= 1;
        cases.push_back({"chapter header word", c, true});
        Bytes s = system;
        s[word * 4] ^= 1;
        cases.push_back({"system header word", s, false});
    }
    for (Case& c : cases) {
        // The validators receive a writable pointer, so the copy is needed to show that a refused
        // record is left unchanged.
        const Bytes before = c.bytes;
        EXPECT_EQ(c.chapter ? ValidateChapter(c.bytes) : ValidateSystem(c.bytes), 4) << c.name;
        EXPECT_EQ(c.bytes, before) << c.name;
    }
    // A null descriptor is answered as corrupt and is not read.
    EXPECT_EQ(ValidateChapterRecord(nullptr), 4);
}

// The same three records, owned by 0, kUser and kUser + 1, are tested with and without a running
// client. Without one the current owner is 0, so the record that passes changes when the client
// starts.
TEST(SaveRecordOwner, ASystemRecordIsAcceptedOnlyFromItsOwnWriter)
{
    SaveRecordSpec spec;
    spec.format = SaveRecordSpec::kSystem;
    spec.owner = 0;
    Bytes unowned = fixtures::BuildSaveRecord(spec);
    spec.owner = kUser;
    Bytes owned = fixtures::BuildSaveRecord(spec);
    spec.owner = kUser + 1;
    Bytes other = fixtures::BuildSaveRecord(spec);
    EXPECT_EQ(SaveOwnerId(), 0u);
    EXPECT_EQ(ValidateSystem(unowned), 1) << "written and read without the client";
    EXPECT_EQ(ValidateSystem(owned), 5);
    {
        // The block limits the client's life. Its destructor has shut the service down before the
        // last part, which expects owner 0 again.
        RunningClient client;
        ASSERT_TRUE(client.started);
        EXPECT_EQ(SaveOwnerId(), kUser);
        EXPECT_EQ(ValidateSystem(unowned), 5) << "written without the client, read with it";
        EXPECT_EQ(ValidateSystem(owned), 1);
        EXPECT_EQ(ValidateSystem(other), 5);
        // Chapter records are not tested for their owner.
        SaveRecordSpec chapter;
        chapter.owner = kUser + 1;
        Bytes foreign = fixtures::BuildSaveRecord(chapter);
        EXPECT_EQ(ValidateChapter(foreign), 1);

        Bytes stamped(kSystemRecordSize, 0);
        // The owner must be set before the header is made: its bytes 32 to 39 belong to the body
        // that the checksums cover. The other order would leave a record that fails validation.
        SetSaveOwner(stamped.data());
        SystemRecordHeader(stamped.data());
        EXPECT_EQ(Word(stamped, 32), static_cast<std::uint32_t>(kUser));
        EXPECT_EQ(Word(stamped, 36), static_cast<std::uint32_t>(kUser >> 32));
        EXPECT_EQ(ValidateSystem(stamped), 1);
    }
    // Filled with 0xFF to show that without a client the owner is written as 0 and not simply
    // skipped.
    Bytes stamped(kSystemRecordSize, 0xFF);
    SetSaveOwner(stamped.data());
    EXPECT_EQ(Word(stamped, 32), 0u);
    EXPECT_EQ(Word(stamped, 36), 0u);
}

TEST(SaveRecordRollOver, AClearedGamesRecordRestartsAtChapterOneOneDifficultyHigher)
{
    struct Case {
        std::int32_t difficulty;
        int unlock;           // the highest difficulty the progress record allows: 2, 3 or 4
        std::int32_t after;
    };
    // Difficulty rises by one up to 4 and no higher than the progress record allows, so 2 stays 2
    // when 2 is the limit. The values 9 and -1 are outside the range and become 2.
    const Case cases[] = {{0, 4, 1}, {1, 4, 2}, {2, 4, 3}, {3, 4, 4}, {4, 4, 4},
                          {9, 4, 2}, {-1, 4, 2}, {2, 2, 2}, {3, 3, 3}, {0, 2, 1}};
    for (const Case& c : cases) {
        cGameProgress::Clear();
        // A cleared progress record allows difficulty 2. Flag 2 raises that to 3 and flag 3 to 4,
        // which the next line confirms before the case relies on it.
        if (c.unlock >= 3)
            cGameProgress::SetFlagSet1(c.unlock == 4 ? 3 : 2);
        ASSERT_EQ(cGameProgress::GetMaxSelectableDifficulty(), c.unlock);
        SaveRecordSpec spec;
        spec.words = {{fixtures::kSaveChapterAt, 12},
                      {fixtures::kSaveDifficultyAt, static_cast<std::uint32_t>(c.difficulty)},
                      {fixtures::kSaveBlockClearedAt, 1},
                      {fixtures::kSaveBlockRoomAt, 0x310}};
        Bytes record = fixtures::BuildSaveRecord(spec);
        const std::uint32_t kept = Word(record, fixtures::kSaveBlockAt + 248);
        RollOverClearedRecord(record.data());
        // Rolling over changes words of the body, so the checksums have to be made afterwards.
        // With the old header the record would count as corrupt.
        SaveRecordHeader(record.data());
        EXPECT_EQ(Word(record, fixtures::kSaveChapterAt), 1u);
        EXPECT_EQ(Word(record, fixtures::kSaveBlockRoomAt), 0xA10u);
        EXPECT_EQ(Word(record, fixtures::kSaveBlockRestartAt), 1u);
        EXPECT_EQ(Word(record, fixtures::kSaveBlockClearedAt), 0u);
        EXPECT_EQ(Word(record, fixtures::kSaveBlockAt + 256), 0u);
        EXPECT_EQ(Word(record, fixtures::kSaveBlockAt + 260), 0u);
        EXPECT_EQ(Word(record, fixtures::kSaveBlockAt + 264), 0xFFFFFFFFu);
        EXPECT_EQ(Word(record, fixtures::kSaveBlockAt + 248), kept) << "the next room stays";
        EXPECT_EQ(static_cast<std::int32_t>(Word(record, fixtures::kSaveDifficultyAt)), c.after)
            << c.difficulty << " with " << c.unlock << " allowed";
        EXPECT_EQ(ValidateChapter(record), 1) << "the checksums cover the final fields";
    }
    // Not cleared: nothing changes.
    SaveRecordSpec spec;
    // The cleared word alone decides whether a roll-over happens; at 0 the whole record must stay
    // as it is.
    spec.words = {{fixtures::kSaveBlockClearedAt, 0}};
    Bytes record = fixtures::BuildSaveRecord(spec);
    const Bytes before = record;
    RollOverClearedRecord(record.data());
    EXPECT_EQ(record, before);
    cGameProgress::Clear();
}

// Checks the fixture writer's own rolled-over record against the game's validator, so tests that
// use it start from a valid file.
TEST(SaveRecordRollOver, TheWritersRolledOverRecordIsValid)
{
    Bytes record = fixtures::RolledOverChapterRecord(kUser);
    EXPECT_EQ(ValidateChapter(record), 1);
}

TEST(PlayTime, CountsInPlayRoomsAndStopsAtItsLargest)
{
    // The game flag and the area room put the game where play time counts. Both are undone at the
    // end because they are globals.
    GameFlags::SetBits(2, 0x1000);
    gGameProgress.checkpoint.areaRoom = 0x100;
    // Starts one below the largest value: the first tick reaches 0xFFFFFFFF and the second must
    // leave it there.
    gGameProgress.playTime = 0xFFFFFFFEu;
    PlayTimeTick();
    EXPECT_EQ(gGameProgress.playTime, 0xFFFFFFFFu);
    PlayTimeTick();
    EXPECT_EQ(gGameProgress.playTime, 0xFFFFFFFFu) << "no wrap to 0";
    GameFlags::ClearBits(2, 0x1000);
    cGameProgress::Clear();
}

} // namespace
