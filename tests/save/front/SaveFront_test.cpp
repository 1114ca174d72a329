// The save front's sequencer and storage check: the requests' refusals and
// pending saves, the start-up check's defaults rule, what a system record
// does to the progress record, a dialog that cannot be posted, the
// save-mode check's end, and that no deletion happens without an answer
// for that file.

#include "EventWait.h"
#include "SaveFrontRig.h"

#include "hw/os/MessageDialog.h"
#include "save/ContinueData.h"
#include "save/SaveDialogs.h"
#include "save/ServiceStubRequest.h"
#include "save/StorageCheck.h"
#include "save/SystemData.h"

namespace {

using namespace savefronttest;

using FrontTest = SaveFrontTest;

// Refusals are tested twice. First the sequencer is idle and gets a check type, enumeration kind
// or delete kind outside its range; it returns 0 and stays idle. Then a chapter save occupies it
// and otherwise valid requests return 0 too, except the continue save, which returns 1 and is held
// as pending.
TEST_F(FrontTest, RequestsRefuseWhatTheyDoNotTakeAndWhileBusy)
{
    EXPECT_EQ(RequestStartupCheck(3), 0);
    EXPECT_EQ(RequestStartupCheck(-1), 0);
    EXPECT_EQ(RequestEnumerateChapters(2), 0);
    EXPECT_EQ(RequestDeleteChapter(2, 0), 0);
    EXPECT_TRUE(IsSaveIdle());

    // No frame runs between this request and RunUntilIdle(), so the refusals below all meet the
    // same running operation.
    ASSERT_EQ(RequestSaveChapter(3), 1);
    EXPECT_EQ(SaveSequencer::Operation(), SaveSequencer::kOpChapterSave);
    EXPECT_EQ(RequestStartupCheck(1), 0);
    EXPECT_EQ(RequestLoadContinue(), 0);
    EXPECT_EQ(RequestEnumerateChapters(0), 0);
    EXPECT_EQ(RequestSaveChapter(4), 0);
    EXPECT_EQ(RequestDeleteChapter(0, 4), 0);
    EXPECT_EQ(RequestLoadSystemImage(), 0);
    EXPECT_EQ(RequestSaveContinue(), 1) << "kept for later";
    EXPECT_EQ(SaveSequencer::PendingContinueSave(), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    // The continue save ran after the chapter save.
    EXPECT_TRUE(Exists("data03"));
    // data99 is the continue data's file, while data03 is chapter slot 3. Finding both shows that
    // the kept request really ran and did not replace the save it waited for.
    EXPECT_TRUE(Exists("data99"));
    EXPECT_EQ(SaveSequencer::PendingContinueSave(), 0);
}

TEST_F(FrontTest, APendingCheckpointStartsInTheFrameTheChapterSaveEnds)
{
    ASSERT_EQ(RequestSaveChapter(5), 1);
    ASSERT_EQ(RequestSaveCheckpoint(), 1);
    EXPECT_EQ(SaveSequencer::PendingCheckpoint(), 1);
    // The wait ends at the first frame that leaves the chapter save. If the sequencer went idle
    // for even one frame before the checkpoint save, the next check would see that instead.
    testwait::Until([] { return SaveSequencer::Operation() != SaveSequencer::kOpChapterSave; },
                    [this] {
                        Frame();
                        // File work goes on outside the frame, so the loop pauses briefly instead
                        // of using up thousands of frames while a write is under way.
                        std::this_thread::sleep_for(std::chrono::microseconds(100));
                    });
    EXPECT_EQ(SaveSequencer::Operation(), SaveSequencer::kOpCheckpointSave) << "never idle in between";
    EXPECT_FALSE(IsSaveIdle());
    EXPECT_TRUE(Exists("data05"));
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_TRUE(Exists("system_data"));
}

// A system image save asked while busy returns 1 but raises the same pending flag as a checkpoint
// request. What starts after the chapter save is therefore the checkpoint save, not an image save.
TEST_F(FrontTest, ASystemImageSaveAskedWhileBusyLeavesAPendingCheckpointSave)
{
    ASSERT_EQ(RequestSaveChapter(5), 1);
    ASSERT_EQ(RequestSaveSystemImage(), 1);
    EXPECT_EQ(SaveSequencer::PendingCheckpoint(), 1);
    // Frames are run by hand up to the change of operation. RunUntilIdle() would run through the
    // checkpoint save as well, and its first state could not be looked at.
    while (SaveSequencer::Operation() == SaveSequencer::kOpChapterSave) {
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_EQ(SaveSequencer::Operation(), SaveSequencer::kOpCheckpointSave);
    EXPECT_EQ(SaveSequencer::State(), 9) << "the system data's save, not the image's";
    ASSERT_GT(RunUntilIdle(), 0);
}

// A refused request returns 0 and leaves no operation behind. ContinueData::Save() sets its
// enabled mark before it tests the folder, so IsEnabled() means that a save was asked for, not
// that a file exists.
TEST_F(FrontTest, WithoutASaveFolderRequestsEndAtOnceAndTheContinueDataStillCountsAsAsked)
{
    ServiceSetSavePath("");
    EXPECT_EQ(RequestLoadContinue(), 0);
    EXPECT_TRUE(IsSaveIdle());
    EXPECT_EQ(RequestSaveContinue(), 0);
    EXPECT_TRUE(IsSaveIdle());
    EXPECT_EQ(ContinueData::Save(), 0);
    EXPECT_EQ(ContinueData::IsEnabled(), 1) << "enabled before the folder test refused it";
}

// Both check types meet the same missing file and end with result 0. Type 0 resets the record, so
// chapter 7 becomes -1 and display level 0.5 becomes 0.0; type 1 leaves both as they were.
TEST_F(FrontTest, AFirstStartWithoutSystemDataResetsTheRecordALaterCheckDoesNot)
{
    for (const int type : {0, 1}) {
        // Set again in both rounds, because the type 0 round overwrites the values that the type 1
        // round must find unchanged.
        gGameProgress.chapter = 7;
        gGameProgress.displayLevel = 0.5f;
        ASSERT_EQ(RequestStartupCheck(type), 1);
        ASSERT_GT(RunUntilIdle(), 0);
        EXPECT_EQ(SystemData::GetResult(), 0);
        EXPECT_EQ(gGameProgress.chapter, type == 0 ? -1 : 7) << type;
        EXPECT_EQ(gGameProgress.displayLevel, type == 0 ? 0.0f : 0.5f) << type;
    }
    EXPECT_TRUE(Boxes().shown.empty());
    EXPECT_TRUE(Notices().empty());
}

TEST_F(FrontTest, OnlyAValidatedSystemRecordOfThisUserReachesTheProgressRecord)
{
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::uint32_t> notices;
        int result;
    };
    Bytes flipped = SystemRecord(3);
    // The flip comes after the record was built, so the size is right and the checksums no longer
    // fit. The short file below fails on its size instead.
    flipped[900] ^= 2;
    Bytes shortFile = SystemRecord(3);
    shortFile.pop_back();
    const Case cases[] = {
        {"another user's", SystemRecord(3, kUser + 1), {0x1000000Fu}, 0},
        {"a flipped bit", flipped, {0x10000010u}, 2},
        {"a short file", shortFile, {0x10000010u}, 2},
        {"this user's", SystemRecord(3), {}, 1},
    };
    for (const Case& c : cases) {
        // The progress record and the list of notices outlive a round. Without both resets a case
        // would be compared with the record and notices of the one before it.
        cGameProgress::Clear();
        HudClearMessageWindowCalls();
        Put("system_data", c.file);
        const Bytes before = ProgressBytes();
        ASSERT_EQ(RequestStartupCheck(1), 1);
        ASSERT_GT(RunUntilIdle(), 0);
        EXPECT_EQ(Notices(), c.notices) << c.name;
        EXPECT_EQ(SystemData::GetResult(), c.result) << c.name;
        const Bytes after = ProgressBytes();
        // An accepted file is copied whole, header included, to the front of the progress record.
        // For a refused file the complete record is compared, so even a partial copy made before
        // validation would fail.
        if (c.result == 1)
            EXPECT_TRUE(std::equal(c.file.begin(), c.file.end(), after.begin())) << c.name;
        else
            EXPECT_EQ(after, before) << c.name;
        EXPECT_TRUE(Exists("system_data")) << c.name << ": nothing deletes it";
    }
}

TEST_F(FrontTest, ADialogThatCannotBePostedIsPostedAgainSixtyFramesLater)
{
    // The queue full of boxes nobody releases yet.
    std::vector<std::uint32_t> held;
    // Posts until the function returns 0, its answer when no further box can be taken. The handles
    // are kept because each box must be released by its own handle later.
    for (std::uint32_t box; (box = MessageDialogPostPlain(0, &SaveMessageNoStorage)) != 0;)
        held.push_back(box);
    ASSERT_FALSE(held.empty());
    SaveFront::SetStorageState(0, 2);
    ASSERT_TRUE(SaveFront::IsUnusable());
    ASSERT_EQ(RequestStartupCheck(1), 1);
    Frame();
    ASSERT_EQ(StorageCheck::State(), 1) << "not posted";
    for (std::uint32_t box : held) {
        // A result of 2 means the release is not finished and has to be asked again after a queue
        // step. No Frame() runs here, so the storage check's countdown does not move meanwhile.
        while (MessageDialogRelease(box) == 2)
            SystemMessageQueue::Step();
    }
    // Forgets what the held boxes showed, so that the comparison at the end sees the storage
    // dialog alone.
    Boxes().shown.clear();
    int frames = 0;
    // The limit of 200 frames turns a post that does not come into a failed count instead of an
    // endless loop.
    while (StorageCheck::State() == 1 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 61) << "60 frames of countdown, then the post";
    // "Select a storage device": the check goes on and clears the flags.
    Boxes().answer = 0;
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_EQ(Boxes().shown, std::vector<std::string>{"Storage device unavailable"});
    EXPECT_FALSE(SaveFront::IsUnusable());
    EXPECT_TRUE(SaveFront::StorageOk());
}

TEST_F(FrontTest, ASaveModeCheckEndsWhenTheContainerSearchCannotStart)
{
    ASSERT_EQ(RequestStartupCheck(2), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_EQ(StorageCheck::State(), 0);
    EXPECT_TRUE(Exists("system_data")) << "save mode writes the system data";
    EXPECT_TRUE(Boxes().shown.empty());
}

// With every box and question answered in advance, a deletion that is offered goes ahead. A file
// that survives was therefore not offered for deletion at all.
TEST_F(FrontTest, NothingIsDeletedButTheFileTheUserAgreedToDelete)
{
    Boxes().answer = 0;           // every box: its first button
    HudSetMessageWindowAnswer(1); // every question: yes
    Put("data00", ChapterRecord(1));
    Bytes broken = ChapterRecord(2);
    broken[100] ^= 1;
    // The same damaged bytes go into data01 and data99, so their different fates come from what
    // the file is, not from how it is damaged.
    Put("data01", broken);
    Put("data99", broken);
    Bytes system = SystemRecord(3);
    system[700] ^= 1;
    Put("system_data", system);

    ASSERT_EQ(RequestStartupCheck(1), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    // The first code is the one that damaged system files gave above. The second comes with the
    // broken continue file, whose question is answered yes by the preset answer.
    EXPECT_EQ(Notices(), (std::vector<std::uint32_t>{0x10000010u, 0x10000011u}));
    EXPECT_TRUE(Exists("system_data")) << "a corrupt system file is only reported";
    EXPECT_FALSE(Exists("data99")) << "the broken continue file the question offered";
    ASSERT_EQ(RequestEnumerateChapters(0), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_EQ(ChapterData::GetSlotStatus(1), ChapterData::kSlotCorrupt);
    EXPECT_TRUE(Boxes().shown.empty()) << "a corrupt slot asks nothing";
    // Saving to slot 4 while slot 1 is corrupt must leave the other files alone.
    ASSERT_EQ(RequestSaveChapter(4), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_TRUE(Exists("data00"));
    EXPECT_TRUE(Exists("data01"));
    EXPECT_TRUE(Exists("data04"));
    // The container deletion the corrupt-contents answer leads to never
    // starts.
    ServiceContainerDesc container{};
    EXPECT_EQ(ServiceContainerOther(0, &container, 0), 0u);
    ASSERT_EQ(RequestDeleteChapter(0, 1), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_FALSE(Exists("data01"));
    EXPECT_TRUE(Exists("data00"));
    EXPECT_TRUE(Exists("data04"));
    EXPECT_TRUE(Exists("system_data"));
}

TEST_F(FrontTest, AStorageLostDuringAnOperationRestartsItsCheck)
{
    ASSERT_EQ(RequestLoadContinue(), 1);
    // No frame has run since the request, so the loss falls inside the running operation.
    // RunUntilIdle() then covers both the end of that operation and the check that follows.
    SaveFront::MarkLost();
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_FALSE(SaveFront::IsLost()) << "the check confirmed the storage again";
    EXPECT_TRUE(SaveFront::StorageChanged()) << "reselected";
    ASSERT_EQ(RequestEnumerateChapters(0), 1);
    ASSERT_GT(RunUntilIdle(), 0);
    EXPECT_FALSE(SaveFront::StorageChanged()) << "an enumeration clears reselected";
}

} // namespace
