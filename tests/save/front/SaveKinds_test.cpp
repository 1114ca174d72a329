// The save-data kinds through the front's requests on real files: a chapter
// slot written and read back, the corruption table of the enumeration, a
// save killed between its write and its rename, the continue data's round
// trip, a failed write's notice, and the slot range.

#include "SaveFrontRig.h"

#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"
#include "save/ContinueData.h"
#include "save/ProgressSnapshot.h"
#include "save/SystemData.h"
#include "scene/SaveIndicator.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace savefronttest;

// Differs from 2 and 3, the child's other exit codes, so the parent can tell that the process
// ended inside the rename and nowhere else.
constexpr int kSeamExit = 99;

// The length test must come first: for a path shorter than the tail, n - m would wrap and the
// comparison would read outside the string.
bool EndsWith(const char* path, const char* tail)
{
    const std::size_t n = std::strlen(path), m = std::strlen(tail);
    return n >= m && std::strcmp(path + n - m, tail) == 0;
}

// Fails for one file name and hands the rest to the real call. The tail must end the path, so a
// name such as data06.tmp is not caught.
int UnreadableOpen(const char* path, int flags, mode_t mode)
{
    if (EndsWith(path, "/data06")) {
        errno = EACCES;
        return -1;
    }
    return Platform::RealFileCalls().open(path, flags, mode);
}

// Fails for whatever file is written and sets errno as the real call would on a full disk.
ssize_t FullDiskWrite(int, const void*, std::size_t)
{
    errno = ENOSPC;
    return -1;
}

// _exit() ends the process at once, without exit handlers or destructors. At this point the
// temporary file is written and the old file has not been replaced, which is the moment the killed
// save needs.
int ExitingRename(const char* from, const char* to)
{
    if (EndsWith(to, "/data07"))
        _exit(kSeamExit);
    return Platform::RealFileCalls().rename(from, to);
}

using KindTest = SaveFrontTest;

TEST_F(KindTest, SlotSevenIsData07AndReadsBackByteExact)
{
    FillChapterPart(9);
    ASSERT_EQ(RequestSaveChapter(7), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    const Bytes file = Contents("data07");
    ASSERT_EQ(file.size(), kChapterRecordSize);
    // The record is written under the .tmp name and then renamed, so no temporary file may remain
    // after a save that succeeded.
    EXPECT_FALSE(Exists("data07.tmp"));
    ASSERT_EQ(ChapterData::GetSlotStatus(7), ChapterData::kSlotValid);
    const std::uint8_t* slot = ChapterData::GetSlotRecord(7);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Bytes(slot, slot + kChapterRecordSize), file) << "the slot holds what was written";
    const Bytes part = ChapterPart();
    // The first 32 bytes are the header and the next 8 the owner. Both are stamped for the file,
    // so the comparison with the live record starts at byte 40.
    EXPECT_TRUE(std::equal(file.begin() + 40, file.end(), part.begin() + 40)) << "the chapter part after the owner";
    std::uint64_t owner = 0;
    std::memcpy(&owner, file.data() + kRecordOwnerAt, sizeof owner);
    EXPECT_EQ(owner, kUser);

    // Until here the slot was filled by the save itself. The enumeration reads it back from disk
    // and must arrive at the same bytes, with the other slots empty.
    ASSERT_EQ(RequestEnumerateChapters(0), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    for (int i = 0; i < ChapterData::kSlots; ++i)
        EXPECT_EQ(ChapterData::GetSlotStatus(i), i == 7 ? 1u : 0u) << i;
    EXPECT_EQ(Bytes(ChapterData::GetSlotRecord(7), ChapterData::GetSlotRecord(7) + kChapterRecordSize), file);
    EXPECT_TRUE(Boxes().shown.empty());
    EXPECT_TRUE(Notices().empty());
}

// A missing file is the normal state of an unused slot: status 0, not corrupt, and no dialog.
TEST_F(KindTest, AnEnumerationOfNoFilesFindsEverySlotEmptyWithoutADialog)
{
    ASSERT_EQ(RequestEnumerateChapters(0), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    for (int i = 0; i < ChapterData::kSlots; ++i)
        EXPECT_EQ(ChapterData::GetSlotStatus(i), 0u) << i;
    // The read set as a whole succeeds.
    EXPECT_EQ(ChapterData::GetResult(), ChapterData::kResultRead);
    EXPECT_TRUE(Boxes().shown.empty());
}

// Ten files are prepared, seven of them spoiled in different ways, with slots 0, 8 and 9 left
// whole as controls. Status 0 is empty, 1 valid and 2 corrupt.
TEST_F(KindTest, EachDamagedFileMarksOnlyItsOwnSlot)
{
    for (int i = 0; i < 10; ++i) {
        // Eight bytes hold "data", two digits and the terminator, seven in all.
        char name[8];
        std::snprintf(name, sizeof name, "data%02d", i);
        // A different seed for each slot makes the contents differ, so a record that lands in a
        // neighbour's slot would be noticed.
        Put(name, ChapterRecord(static_cast<std::uint8_t>(i + 1)));
    }
    Bytes truncated = Contents("data01");
    truncated.resize(70000);
    Put("data01", truncated);
    Bytes flipped = Contents("data02");
    flipped[5000] ^= 0x40;
    Put("data02", flipped);
    Bytes format = Contents("data03");
    format[4] ^= 1;
    Put("data03", format);
    Bytes tail = Contents("data04");
    // Bytes 24 and 31 are the first and last bytes of header words 6 and 7, which a valid record
    // keeps at 0.
    tail[24] = 1;
    tail[31] = 1;
    Put("data04", tail);
    fs::remove(saves / "data05");
    fs::create_directory(saves / "data05");
    // Only the final name counts as a save. With data07 moved to its temporary name, slot 7 must
    // read as empty, not as corrupt or valid.
    fs::rename(saves / "data07", saves / "data07.tmp");
    Platform::FileCalls calls = Platform::RealFileCalls();
    // The table starts as a copy of the real calls and only open is exchanged, so the remaining
    // file work behaves as usual.
    calls.open = UnreadableOpen;
    Platform::SetFileCalls(calls);
    const Bytes progress = ProgressBytes();

    ASSERT_EQ(RequestEnumerateChapters(0), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    const std::uint32_t expected[10] = {1, 2, 2, 2, 2, 2, 2, 0, 1, 1};
    const char* what[10] = {"valid",      "truncated", "one flipped bit", "format words", "words 6-7",
                            "a folder",   "unreadable", "only a stale .tmp", "valid", "valid"};
    for (int i = 0; i < ChapterData::kSlots; ++i)
        EXPECT_EQ(ChapterData::GetSlotStatus(i), i < 10 ? expected[i] : 0u) << "slot " << i << ": " << (i < 10 ? what[i] : "none");
    EXPECT_EQ(ChapterData::GetResult(), ChapterData::kResultRead);
    EXPECT_EQ(ProgressBytes(), progress) << "an enumeration changes no part of the progress record";
    // The two files that could not be read tell the user so; the others
    // are quiet.
    EXPECT_EQ(Boxes().shown, (std::vector<std::string>{"Read data error", "Read data error"}));
    // A corrupt slot is refused as the source of a load, while the intact slot 8 is copied byte
    // for byte.
    EXPECT_EQ(ChapterData::CopySlotToPendingLoad(2), 0);
    ASSERT_EQ(ChapterData::CopySlotToPendingLoad(8), 1);
    EXPECT_EQ(Bytes(GetPendingLoad(), GetPendingLoad() + kChapterRecordSize), Contents("data08"));
}

// The fixture's layers start only in the process that uses them: the save
// is forked before any thread exists.
class KilledSaveTest : public SaveFrontTest {
protected:
    // Makes the folder and leaves Begin() out; the child and the parent each call it for
    // themselves after the fork.
    void SetUp() override { MakeFolder(); }
};

TEST_F(KilledSaveTest, ASaveKilledBeforeItsRenameLeavesTheOldSlotWhichReadsAsValid)
{
    const Bytes old = ChapterRecord(21);
    Put("data07", old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Every path through this block ends in _exit(). A child that fell out of it would go on as a
    // second copy of the test program.
    if (child == 0) {
        Begin();
        Platform::FileCalls calls = Platform::RealFileCalls();
        calls.rename = ExitingRename;
        Platform::SetFileCalls(calls);
        FillChapterPart(33);
        if (RequestSaveChapter(7) != 1)
            _exit(2);
        // Does not return when the rename is reached, because the replaced call ends the process.
        RunUntilIdle();
        _exit(3); // the seam did not end the save
    }
    int status = 0;
    // The parent waits for the child's end before it looks at the folder, otherwise it could read
    // files still being written.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), kSeamExit);
    EXPECT_EQ(Contents("data07"), old);
    EXPECT_EQ(Contents("data07.tmp").size(), kChapterRecordSize) << "the new record was whole, only not renamed";

    // The stale data07.tmp is still in the folder here. The enumeration must pass it over and find
    // the old record under the final name.
    Begin();
    ASSERT_EQ(RequestEnumerateChapters(0), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    ASSERT_EQ(ChapterData::GetSlotStatus(7), ChapterData::kSlotValid);
    EXPECT_EQ(Bytes(ChapterData::GetSlotRecord(7), ChapterData::GetSlotRecord(7) + kChapterRecordSize), old);
}

TEST_F(KindTest, TheContinueDataRoundTripsThroughThePendingLoad)
{
    FillChapterPart(50);
    gGameProgress.checkpoint.recomputeVitality = 0;
    EXPECT_EQ(ContinueData::IsEnabled(), 0);
    ASSERT_EQ(RequestSaveContinue(), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_EQ(ContinueData::IsEnabled(), 1);
    EXPECT_EQ(IsSaveIndicatorOpen(), 0) << "shown while writing, closed after";
    const Bytes file = Contents("data99");
    ASSERT_EQ(file.size(), kChapterRecordSize);

    // Empties the live record, so that a match at the end can come only from the file.
    cGameProgress::Clear();
    ASSERT_EQ(RequestLoadContinue(), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    ASSERT_EQ(ContinueData::GetResult(), 1);
    ASSERT_NE(ContinueData::GetRecord(), nullptr);
    // Loading fills ContinueData's own record. The game's record changes only after the two
    // further steps, CopyToPendingLoad() and ApplyPendingLoad().
    EXPECT_NE(ChapterPart(), file) << "a loaded record waits for the game";
    ASSERT_EQ(ContinueData::CopyToPendingLoad(), 1);
    ApplyPendingLoad();
    // Applying a load sets one word of the record to 1, so the expected bytes are the file's with
    // that word changed.
    Bytes applied = file;
    fixtures::SetLE32(applied, kRecordAppliedAt, 1);
    EXPECT_EQ(ChapterPart(), applied);
    EXPECT_EQ(gGameProgress.checkpointValid, 1u);
}

// One start-up check meets two files owned by kUser + 1. The continue data is accepted with result
// 1; the system data is refused with result 0 and one notice, and the progress record stays
// untouched.
TEST_F(KindTest, AnotherUsersContinueDataLoadsItsSystemDataDoesNot)
{
    const Bytes progress = ProgressBytes();
    Put("data99", ChapterRecord(4, kUser + 1));
    Put("system_data", SystemRecord(4, kUser + 1));
    ASSERT_EQ(RequestStartupCheck(1), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_EQ(ContinueData::GetResult(), 1);
    EXPECT_EQ(SystemData::GetResult(), 0);
    EXPECT_EQ(Notices(), std::vector<std::uint32_t>{0x1000000Fu});
    EXPECT_EQ(ProgressBytes(), progress) << "type 1 keeps the record as it was";
}

// The key bindings stored with the system data come back into the input
// mapper when it loads: slots 0 and 1, a stored code that is no key emptied.
TEST_F(KindTest, LoadedSystemDataBindsTheStoredKeys)
{
    // The mapper gets its defaults before the record's bindings are filled, and three stored
    // bindings are changed afterwards. The default at (0, 0) can thus be checked beside the
    // changed ones.
    gInputMapper.SetDefaults();
    cGameProgress::FillKeyBindings();
    gGameProgress.keyBindings[3][0] = 'J';
    gGameProgress.keyBindings[0][1] = 999;
    gGameProgress.keyBindings[3][2] = 'K';
    ASSERT_EQ(RequestStartupCheck(2), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    ASSERT_TRUE(Exists("system_data"));
    // Puts the defaults back between saving and loading, so 'J' at (3, 0) can come only from the
    // stored file.
    gInputMapper.SetDefaults();
    ASSERT_EQ(RequestStartupCheck(1), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    ASSERT_EQ(SystemData::GetResult(), 1);
    EXPECT_EQ(gInputMapper.GetBinding(3, 0), 'J');
    EXPECT_EQ(gInputMapper.GetBinding(0, 1), kKeyNone);
    EXPECT_EQ(gInputMapper.GetBinding(0, 0), kKeyMouse1);
    EXPECT_EQ(gInputMapper.GetBinding(3, 2), kKeyNone) << "only slots 0 and 1 are taken";
    // The mapper is a global and would carry the test's bindings into the next test.
    gInputMapper = cInputMapper{};
}

TEST_F(KindTest, AWriteThatFailsShowsItsNoticeAndHoldsNoRequest)
{
    Platform::FileCalls calls = Platform::RealFileCalls();
    calls.write = FullDiskWrite;
    Platform::SetFileCalls(calls);
    // More failures than the service layer has file-set records.
    for (int i = 0; i < 6; ++i) {
        // Being accepted in every round shows that the failed save before it left the sequencer
        // idle and gave its record back.
        ASSERT_EQ(RequestSaveChapter(3), 1) << i;
        ASSERT_GT(RunUntilIdle(), 0) << i;
        EXPECT_EQ(ChapterData::GetSlotStatus(3), 0u);
    }
    // One notice for each of the six failed saves, none dropped and none repeated.
    EXPECT_EQ(Notices(), std::vector<std::uint32_t>(6, 0x1000000Cu));
    EXPECT_FALSE(Exists("data03"));
    Platform::ResetFileCalls();
    ASSERT_EQ(RequestSaveChapter(3), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_EQ(ChapterData::GetSlotStatus(3), 1u) << "the layer still has records for a save";
    EXPECT_TRUE(Exists("data03"));
}

TEST_F(KindTest, SlotsOutsideZeroToTwentyNineAreRefused)
{
    // Slot 0 is filled so that a bad index treated as slot 0 would return a record or delete the
    // file. The check after the loop confirms that it is still valid.
    Put("data00", ChapterRecord(1));
    ASSERT_EQ(RequestEnumerateChapters(0), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    // -1 and 30 lie directly outside the range 0 to 29, the other two far beyond either end.
    for (int slot : {-1, 30, 1000, -30}) {
        EXPECT_EQ(ChapterData::Save(slot), 0) << slot;
        EXPECT_EQ(ChapterData::Delete(slot), 0) << slot;
        EXPECT_EQ(ChapterData::GetSlotStatus(slot), 0u) << slot;
        EXPECT_EQ(ChapterData::GetSlotRecord(slot), nullptr) << slot;
        EXPECT_EQ(ChapterData::CopySlotToPendingLoad(slot), 0) << slot;
        EXPECT_EQ(ChapterData::SlotDescriptor(slot), nullptr) << slot;
        EXPECT_EQ(RequestSaveChapter(slot), 0) << slot;
        EXPECT_EQ(RequestDeleteChapter(1, slot), 0) << slot;
    }
    EXPECT_TRUE(IsSaveIdle());
    EXPECT_EQ(ChapterData::GetSlotStatus(0), 1u);
    ASSERT_EQ(RequestDeleteChapter(1, 0), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_EQ(ChapterData::GetSlotStatus(0), 0u);
    EXPECT_FALSE(Exists("data00"));
}

} // namespace
