// The camera page and the page life it shares with the other option
// pages: set-up's loading indicator and early back, the save question's
// answers (cancel back to the exact state, yes with the saving indicator
// held 70 frames, a refused save, no save folder, no restoring), the
// reset, and the mouse in the edit rows.

#include "MenuPageTestSupport.h"

#include "hw/os/HwOs.h"
#include "ui/menu/MenuSlider.h"
#include "ui/menu/cOptionCameraPage.h"

namespace camera_page_test {

using namespace menu_test;
using cPage = cOptionCameraPage;

// Steps the camera option page through set-up, its list, the row edit states, the save question
// and the reset, with the save's behaviour set through gSave. Edits go straight into
// gGameProgress, so the question on leaving decides whether to save them, keep them or put the old
// values back. Changed() leaves the page in its list with one edit made, which is what makes back
// ask; AskAndAnswer() goes on from there. Answers, menu words and pointer state are globals read
// during a step, so they are set before the step that should see them.
constexpr std::uint32_t kDecide = HudMenuInput::kDecide, kBack = HudMenuInput::kCancelA,
                        kRight = HudMenuInput::kRight, kDown = HudMenuInput::kDown;
// Row n is bit 31 - n of optionsA, and the row reads 0 when its bit is set and 1 when it is clear.
// With bits 30 and 28 set, rows 0 to 3 read 1, 0, 1, 0.
constexpr std::uint32_t kBit31 = 0x80000000u, kBit30 = 0x40000000u, kBit29 = 0x20000000u, kBit28 = 0x10000000u;

class cCameraPageTest : public cPages {
protected:
    // Row 0 flipped in its edit state, then back in the list.
    cPage* Changed()
    {
        cPage* page = Active<cPage>(cPage::kHudId);
        if (page == nullptr)
            return nullptr;
        StepWith(page, kDecide);
        EXPECT_EQ(page->GetState(), cPage::kEditRow0);
        // A step without keys lies between the decide that opens the edit state and the move, so
        // the move is read by the edit state.
        StepWith(page);
        // Right takes the row from 0 to 1 and so clears bit 31; the bit has to be set beforehand
        // for this to be a change.
        StepWith(page, 0, kRight);
        StepWith(page, kDecide);
        StepWith(page);
        StepWith(page);
        EXPECT_EQ(page->GetState(), cPage::kList);
        return page;
    }
    // Back from the list, up to the question's answer frame.
    static void AskAndAnswer(cPage* page, int answer)
    {
        StepWith(page, kBack);
        // A failed assert here ends the helper but not the calling test, which goes on with its
        // own checks.
        ASSERT_EQ(page->GetState(), cPage::kQuestion);
        StepWith(page);
        // The answer must be in place before the step, which is the one that reads it.
        Answer(answer);
        StepWith(page);
    }
};

TEST_F(cCameraPageTest, SetupShowsLoadingAfterTenFramesAndHonoursBackOnlyAfter500)
{
    gSave.idle = 0; // set-up waits while a save runs
    cPage* page = Make<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    StepWith(page); // sub-state 0: the requests
    for (int i = 0; i < 11; ++i)
        StepWith(page);
    EXPECT_EQ(MenuBusyIndicator::Kind(), MenuBusyIndicator::kNone) << "not in the first 11 frames";
    StepWith(page);
    EXPECT_EQ(MenuBusyIndicator::Kind(), MenuBusyIndicator::kLoading);
    // The page has now been stepped 1 + 11 + 1 + 400 = 413 times, so the first back comes too
    // early; after it and 100 more, the second falls on step 515.
    for (int i = 0; i < 400; ++i)
        StepWith(page);
    StepWith(page, kBack);
    EXPECT_EQ(page->GetState(), cPage::kSetup) << "back waits for the 500 frames";
    for (int i = 0; i < 100; ++i)
        StepWith(page);
    StepWith(page, kBack);
    EXPECT_EQ(page->GetState(), cPage::kLeaving);
    page->Close();
}

TEST_F(cCameraPageTest, TheRowsReadTheBitsAndTheSpeedItsPosition)
{
    gGameProgress.optionsA = kBit30 | kBit28;
    // The speed is stored as position / 17, so 9/17 reads back as position 9.
    gGameProgress.padCameraSpeed = 9.0f / 17.0f;
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRowValue(0), 1);
    EXPECT_EQ(page->GetRowValue(1), 0);
    EXPECT_EQ(page->GetRowValue(2), 1);
    EXPECT_EQ(page->GetRowValue(3), 0);
    EXPECT_EQ(page->GetSpeedPosition(), 9);
    page->Close();
}

TEST_F(cCameraPageTest, CancellingTheQuestionReturnsToTheExactStateWithCloseAllCleared)
{
    cPage* page = Changed();
    ASSERT_NE(page, nullptr);
    // Kept to compare with after the cancel, which has to restore both and not merely return to
    // some list state.
    const int state = page->GetState(), subState = page->GetSubState();
    // The close-all trigger opens the same question as back but marks the page as closing
    // everything. Cancel must clear that mark, or the request would outlive the question it came
    // with.
    HudMenuTrigger = cHudMenuPage::kCloseAllTrigger;
    page->Update();
    HudMenuTrigger = 0;
    ASSERT_EQ(page->GetState(), cPage::kQuestion);
    EXPECT_EQ(page->IsCloseAll(), 1);
    StepWith(page);
    Answer(cHudMenuPage::kAnswerCancel);
    StepWith(page);
    EXPECT_EQ(page->GetState(), state);
    EXPECT_EQ(page->GetSubState(), subState);
    EXPECT_EQ(page->IsCloseAll(), 0);
    EXPECT_EQ(page->IsLoadingWait(), 1);
    EXPECT_EQ(gGameProgress.optionsA & kBit31, 0u) << "the change stays live";
    page->Close();
}

TEST_F(cCameraPageTest, YesSavesWithTheIndicatorHeldSeventyFramesWhenTheSaveEndsAtOnce)
{
    cPage* page = Changed();
    ASSERT_NE(page, nullptr);
    AskAndAnswer(page, cHudMenuPage::kAnswerYes);
    // The save is asked for in the very step that reads the answer.
    EXPECT_EQ(gSave.requests, 1);
    int frames = 0;
    // Withdraws the answer, so the steps of the saving wait do not find it again.
    Answer(0);
    // The limit of 200 keeps a page that does not leave the question from hanging the test.
    while (page->GetState() == cPage::kQuestion && frames < 200) {
        EXPECT_EQ(MenuBusyIndicator::Kind(), MenuBusyIndicator::kSaving) << frames;
        StepWith(page);
        ++frames;
    }
    EXPECT_GE(frames, cHudMenuPage::kSavingFrames);
    EXPECT_LE(frames, cHudMenuPage::kSavingFrames + 1);
    EXPECT_EQ(MenuBusyIndicator::Kind(), MenuBusyIndicator::kNone);
    // The page may already have got through its leaving state in the same step, so either state is
    // right.
    EXPECT_TRUE(page->GetState() == cPage::kLeaving || page->GetState() == cPage::kDone);
    EXPECT_EQ(gGameProgress.optionsA & kBit31, 0u);
    page->Close();
}

TEST_F(cCameraPageTest, ASaveThatRunsLongKeepsTheIndicatorUntilIdle)
{
    cPage* page = Changed();
    ASSERT_NE(page, nullptr);
    // Set after Changed(), because set-up waits while a save runs and the page would not reach its
    // list.
    gSave.idle = 0;
    AskAndAnswer(page, cHudMenuPage::kAnswerYes);
    Answer(0);
    // More steps than the indicator's minimum time, so by now the running save alone keeps the
    // question open.
    for (int i = 0; i < 100; ++i)
        StepWith(page);
    EXPECT_EQ(page->GetState(), cPage::kQuestion);
    EXPECT_EQ(MenuBusyIndicator::Kind(), MenuBusyIndicator::kSaving);
    gSave.idle = 1;
    StepWith(page);
    EXPECT_NE(page->GetState(), cPage::kQuestion);
    page->Close();
}

// A refused save and a missing save folder both leave with the values
// live; only the refusal asked the save front.
TEST_F(cCameraPageTest, YesWithoutAFolderOrWithARefusedSaveLeavesWithTheValuesKept)
{
    struct Case {
        int folder, accept, requests;
    };
    // Without a folder the save is not requested at all; with a folder it is requested once and
    // refused.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.folder);
        // The first case leaves its change live, so the options are reset to give Changed()
        // something to change in the second.
        cGameProgress::ResetCameraOptions();
        cPage* page = Changed();
        ASSERT_NE(page, nullptr);
        gSave.folderSet = c.folder;
        gSave.accept = c.accept;
        gSave.requests = 0;
        AskAndAnswer(page, cHudMenuPage::kAnswerYes);
        Answer(0);
        EXPECT_EQ(gSave.requests, c.requests);
        EXPECT_EQ(MenuBusyIndicator::Kind(), MenuBusyIndicator::kNone);
        StepWith(page);
        EXPECT_EQ(page->IsLeaving(), 1);
        EXPECT_EQ(gGameProgress.optionsA & kBit31, 0u);
        page->Close();
        // Clears the closed page away before the next case makes another with the same id.
        HudWorkManager::KillDead();
    }
}

TEST_F(cCameraPageTest, NoRestoresTheFourBitsAndTheSpeed)
{
    gGameProgress.optionsA = kBit31 | kBit28;
    gGameProgress.padCameraSpeed = 3.0f / 17.0f;
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    // The rows start as 0, 1, 1, 0 and each is moved to its other value, Right for 0 and Left for
    // 1. That gives 1, 0, 0, 1, which is bits 30 and 29. The Down after each row leaves the cursor
    // on the speed at the end.
    for (int row = 0; row < 4; ++row) {
        StepWith(page, kDecide);
        StepWith(page);
        StepWith(page, 0, page->GetRowValue(row) == 0 ? kRight : HudMenuInput::kLeft);
        StepWith(page, kDecide);
        StepWith(page);
        StepWith(page, 0, kDown);
    }
    EXPECT_EQ(gGameProgress.optionsA & 0xF0000000u, kBit30 | kBit29);
    StepWith(page, kDecide); // speed
    StepWith(page);
    // Four steps from position 3 end at 7, written at once as 7/17.
    for (int i = 0; i < 4; ++i)
        StepWith(page, 0, kRight);
    EXPECT_FLOAT_EQ(gGameProgress.padCameraSpeed, 7.0f / 17.0f);
    StepWith(page, kDecide);
    StepWith(page);
    StepWith(page);
    AskAndAnswer(page, cHudMenuPage::kAnswerNo);
    EXPECT_EQ(gGameProgress.optionsA & 0xF0000000u, kBit31 | kBit28);
    EXPECT_FLOAT_EQ(gGameProgress.padCameraSpeed, 3.0f / 17.0f);
    // Answering no must restore the values without asking for a save.
    EXPECT_EQ(gSave.requests, 0);
    page->Close();
}

// A speed between the slider's steps (1.0 reads as position 16, whose step
// is 16/17) comes back as it was on "no", not as its position's step.
TEST_F(cCameraPageTest, NoWritesBackASpeedBetweenTheSteps)
{
    gGameProgress.optionsA = kBit31 | kBit28;
    gGameProgress.padCameraSpeed = 1.0f;
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSpeedPosition(), 16);
    for (int row = 0; row < 4; ++row)
        StepWith(page, 0, kDown);
    StepWith(page, kDecide); // speed
    StepWith(page);
    StepWith(page, 0, HudMenuInput::kLeft);
    // The move counts from the position, not from the stored value: 16 goes to 15, so 15/17 is
    // written and the 1.0 is gone until the answer restores it.
    EXPECT_FLOAT_EQ(gGameProgress.padCameraSpeed, 15.0f / 17.0f);
    StepWith(page, kDecide);
    StepWith(page);
    StepWith(page);
    AskAndAnswer(page, cHudMenuPage::kAnswerNo);
    EXPECT_FLOAT_EQ(gGameProgress.padCameraSpeed, 1.0f);
    EXPECT_EQ(gGameProgress.optionsA & 0xF0000000u, kBit31 | kBit28);
    page->Close();
}

TEST_F(cCameraPageTest, ResetWithThePlatformFlagClearSetsBits31And29AndSpeedFive)
{
    // Every value starts different from what the reset gives, so each one has to be written for
    // the checks to pass.
    gGameProgress.optionsA = kBit30 | kBit28;
    gGameProgress.padCameraSpeed = 1.0f;
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 5; ++i)
        StepWith(page, 0, kDown);
    ASSERT_EQ(page->GetCursor(), 5);
    StepWith(page, kDecide);
    ASSERT_EQ(page->GetState(), cPage::kReset);
    StepWith(page);
    // The reset asks first as well, and changes the values on yes.
    Answer(cHudMenuPage::kAnswerYes);
    StepWith(page);
    Answer(0);
    EXPECT_EQ(page->GetState(), cPage::kList);
    EXPECT_EQ(gGameProgress.optionsA, kBit31 | kBit29);
    EXPECT_FLOAT_EQ(gGameProgress.padCameraSpeed, 5.0f / 17.0f);
    // The shown position and rows must follow the new values too, not just the stored options.
    EXPECT_EQ(page->GetSpeedPosition(), 5);
    EXPECT_EQ(page->GetRowValue(0), 0);
    EXPECT_EQ(page->GetRowValue(1), 1);
    // The reset counts as a change: back asks.
    StepWith(page);
    StepWith(page, kBack);
    EXPECT_EQ(page->GetState(), cPage::kQuestion);
    page->Close();
}

TEST_F(cCameraPageTest, TheMouseInTheEditStateOfRows2And3ChangesOnlyThatRowsBit)
{
    struct Case {
        int row;
        int rect;      // the row's "clear" choice
        int otherRect; // row 0's choice, ignored in that state
        std::uint32_t bit;
    };
    const Case cases[] = {{2, 6, 1, kBit29}, {3, 8, 1, kBit28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // All four bits start set, so a wrong clear would show. Row 2 must leave 0xD0000000 and
        // row 3 0xE0000000.
        gGameProgress.optionsA = 0xF0000000u;
        cPage* page = Active<cPage>(cPage::kHudId);
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < c.row; ++i)
            StepWith(page, 0, kDown);
        StepWith(page, kDecide);
        StepWith(page);
        ASSERT_EQ(page->GetState(), cPage::kEditRow0 + c.row);
        const MenuHitRect& other = cPage::HitTableFor(0).rects[c.otherRect];
        // One unit in from the left and top edges, which puts the pointer inside the rectangle.
        MenuPointer = {static_cast<float>(other.left + 1), static_cast<float>(other.top + 1)};
        // The click stays up through both steps, so the pointer's place is the one thing that
        // differs between the ignored choice and the accepted one.
        HudPointerClick = 1;
        StepWith(page);
        EXPECT_EQ(gGameProgress.optionsA, 0xF0000000u) << "another row's choice does nothing";
        const MenuHitRect& mine = cPage::HitTableFor(0).rects[c.rect];
        MenuPointer = {static_cast<float>(mine.left + 1), static_cast<float>(mine.top + 1)};
        StepWith(page);
        HudPointerClick = 0;
        EXPECT_EQ(gGameProgress.optionsA, 0xF0000000u & ~c.bit);
        page->Close();
        HudWorkManager::KillDead();
    }
    MenuPointer = {};
}

// The page publishes the table of the game language.
TEST_F(cCameraPageTest, TheListPublishesTheGameLanguagesTable)
{
    const int saved = GetLanguage();
    for (int language : {0, 1, 3, 4, 5, 6}) {
        SCOPED_TRACE(language);
        // Set before the page is made, so the page is set up and publishes in this language.
        SetLanguage(language);
        cPage* page = Active<cPage>(cPage::kHudId);
        ASSERT_NE(page, nullptr);
        StepWith(page);
        // Compares addresses: the published map must be the table HitTableFor() returns, not a
        // copy with equal contents.
        EXPECT_EQ(HudPointerSelection.hitMap, &cPage::HitTableFor(language));
        page->Close();
        HudWorkManager::KillDead();
    }
    SetLanguage(saved);
}

} // namespace camera_page_test
