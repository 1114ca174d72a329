// The chapter-end menu's modes and results, and the stage result's choice
// through the message window and its timed display, on fixture layouts of
// their files, driven by menu words.

#include "ListTestSupport.h"

#include "hw/app/GameFlags.h"
#include "scene/ItemInventory.h"
#include "ui/element/HudFacade.h"
#include "ui/element/cHudChapterEndMenu.h"
#include "ui/element/cHudMessageWindow.h"
#include "ui/element/cHudResultPanels.h"
#include "ui/element/cHudStageResult.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// The facade, the scripted answer and the flags are global, so they are reset before and after
// each test. Layouts for both menus and the timed display are registered up front, because the
// works load them by id.
class cResultPanelsTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        HudSystem::SetFacadeHooks({});
        HudSystem::SetScriptedAnswer(-1);
        HudSystem::Start();
        // The tests check that these bits are set and cleared by the menus, so they have to start
        // clear.
        GameFlags::ClearBits(2, HudPauseBit | cHudStageResult::kResultFlag);
        ASSERT_EQ(RegisterFor(cHudChapterEndMenu::kHudId,
                              {Numbered(100, {1}), Numbered(0, {20}), Numbered(1, {6, 7, 8, 10, 61, 100, 200, 300, 900}),
                               Numbered(3, {61, 62, 100, 101, 102}), Numbered(4, {6, 7, 8, 10, 61, 100, 200, 900}),
                               Numbered(5, {10, 20, 30, 40, 50})}),
                  1);
        ASSERT_EQ(RegisterFor(cHudStageResult::kHudId,
                              {Numbered(100, {1}), Numbered(10, {1}), Numbered(30, {10, 20, 30, 40, 50}),
                               Numbered(11, {6, 7, 8, 10, 61}), Numbered(54, {100, 101, 102})}),
                  1);
        ASSERT_EQ(RegisterFor(cHudStageResult::kTimedId, {Numbered(0, {1})}), 1);
    }
    void TearDown() override
    {
        HudSystem::SetScriptedAnswer(-1);
        HudSystem::Shutdown();
        GameFlags::ClearBits(2, HudPauseBit | cHudStageResult::kResultFlag);
        cListElements::TearDown();
    }
    template <typename T>
    static T* Make(std::uint32_t id)
    {
        auto* w = dynamic_cast<T*>(HudWorkManager::Create(id, 50, -1));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // One frame with these menu words.
    static void Frame(cHudWork* w, std::uint32_t trigger = 0, std::uint32_t direction = 0)
    {
        StepWith(w, trigger, direction);
    }
};

// One run of the menu: the directions are pressed one per frame, then an optional cancel, then
// decide. The cursor and result are the values expected at the end.
struct cEndCase {
    int mode;
    std::vector<std::uint32_t> directions;
    int cancelFirst;
    int cursor;
    int result;
};

TEST_F(cResultPanelsTest, ChapterEndMenuModesAndResults)
{
    // Mode 0 has three items: up goes 0, 1, 2 and wraps to 0, and down from 0 wraps to 2. Mode 1
    // has two items, and its second gives result 2, not 1, so that the last item means the same in
    // both modes. Cancel moves to the last item.
    const std::vector<cEndCase> cases = {
        {0, {}, 0, 0, 0},
        {0, {HudMenuInput::kUp}, 0, 1, 1},
        {0, {HudMenuInput::kUp, HudMenuInput::kUp}, 0, 2, 2},
        {0, {HudMenuInput::kUp, HudMenuInput::kUp, HudMenuInput::kUp}, 0, 0, 0},
        {0, {HudMenuInput::kDown}, 0, 2, 2},
        {0, {}, 1, 2, 2},
        {1, {}, 0, 0, 0},
        {1, {HudMenuInput::kUp}, 0, 1, 2},
        {1, {HudMenuInput::kDown}, 0, 1, 2},
        {1, {HudMenuInput::kUp, HudMenuInput::kUp}, 0, 0, 0},
        {1, {}, 1, 1, 2},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const cEndCase& c = cases[i];
        auto* menu = Make<cHudChapterEndMenu>(cHudChapterEndMenu::kHudId);
        ASSERT_NE(menu, nullptr);
        // The menu takes the pause as soon as it is created, before a mode is set, and gives it
        // back in Close.
        EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
        menu->SetMode(c.mode);
        menu->SetChapter(5);
        // The choices are not there straight after creation, so two frames pass before they are
        // looked at.
        Frame(menu);
        Frame(menu);
        ASSERT_NE(menu->GetChoices(), nullptr);
        EXPECT_EQ(menu->GetChoices()->GetHudId(), c.mode == 1 ? cHudChapterEndMenu::kTwoChoicesId
                                                               : cHudChapterEndMenu::kChoicesId);
        for (std::uint32_t d : c.directions)
            Frame(menu, 0, d);
        if (c.cancelFirst != 0) {
            Frame(menu, HudMenuInput::kCancelA);
            EXPECT_EQ(menu->IsDone(), 0) << "cancel never ends the menu";
        }
        EXPECT_EQ(menu->GetCursor(), c.cursor);
        Frame(menu, HudMenuInput::kDecide);
        EXPECT_EQ(menu->IsDone(), 1);
        EXPECT_EQ(menu->GetResult(), c.result);
        // The decided item's part switches to node 900, which the fixture registered in the choice
        // layouts.
        EXPECT_EQ(menu->GetChoices()->GetPartShownNode(menu->ChoicePart(c.cursor)), 900);
        menu->Close();
        EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    }
}

// The count box's part 62 takes the marks' current colour of part
// 50 - 10 x difficulty, in factors.
TEST_F(cResultPanelsTest, ChapterEndCountBoxTakesTheDifficultysColour)
{
    auto* menu = Make<cHudChapterEndMenu>(cHudChapterEndMenu::kHudId);
    ASSERT_NE(menu, nullptr);
    menu->SetChapter(5);
    Frame(menu);
    Frame(menu);
    // The marks are a work of their own and are found by id, as the colour source.
    cHudWork* marks = HudWorkManager::Find(cHudChapterEndMenu::kMarksId);
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(menu->GetCountBox(), nullptr);
    // Part 61 of the count box holds the difficulty as its cell: 0 reads part 50, 2 reads part 30.
    const int part = 50 - 10 * menu->GetCountBox()->GetPartCell(61);
    const D3DXVECTOR4 source = *marks->GetPartCurrentColor(part);
    // A source of 0 would match an unset colour as well, so the comparison only counts with a
    // positive value.
    ASSERT_GT(source.x, 0.0f);
    const D3DXVECTOR4 c = menu->GetCountBox()->GetPartBaseColor(62);
    // The current colour runs from 0 to 1 and the base colour to 255, hence the factor.
    EXPECT_FLOAT_EQ(c.x, source.x * 255.0f);
    EXPECT_FLOAT_EQ(c.w, source.w * 255.0f);
    menu->Close();
}

TEST_F(cResultPanelsTest, ChapterNumberDisplay)
{
    auto* banner = Make<cHudChapterBanner>(0x50100011u);
    ASSERT_NE(banner, nullptr);
    struct cCase {
        int chapter;
        int seven, eight, tenCell;
    };
    // Part 10 takes cell chapter - 1, so chapter 12 gives 11. Parts 7 and 8 are switched by
    // chapter: neither for 1 and 18, only 7 for 2 and 11, both for 12 and 19. The last argument
    // goes to part 61 as it is.
    for (const cCase& c : {cCase{1, 0, 0, 0}, {2, 1, 0, 1}, {11, 1, 0, 10}, {12, 1, 1, 11}, {18, 0, 0, 17},
                           {19, 1, 1, 18}}) {
        SCOPED_TRACE(c.chapter);
        HudShowChapterNumber(banner, c.chapter, 2);
        EXPECT_EQ(banner->IsPartVisible(7), c.seven);
        EXPECT_EQ(banner->IsPartVisible(8), c.eight);
        EXPECT_EQ(banner->GetPartCell(10), c.tenCell);
        EXPECT_EQ(banner->GetPartCell(61), 2);
    }
    HudShowChapterNumber(banner, 14, 0);
    EXPECT_EQ(banner->GetPartCell(7), 9);
    EXPECT_EQ(banner->GetPartCell(8), 2);
}

// The stage result up to its choice step, on the result layout it made.
cHudStageResult* OpenChoice(cHudStageResult* result, int value)
{
    // The value goes in before the first update, since it decides the mode. The two updates let
    // the result layout be made before the choice starts on it.
    result->SetValue(value);
    for (int i = 0; i < 2; ++i)
        result->Update();
    result->BeginChoice();
    return result;
}

// Value sets the mode, moves counts the presses to the right, and answer is what the message
// window will return. Result is the expected outcome.
struct cStageCase {
    int value;
    int moves;
    int answer;
    int result;
};

TEST_F(cResultPanelsTest, StageResultChoiceAndConfirmation)
{
    // The cursor starts at 2. With value 1, no move gives result 0, one move 3 and two moves 1.
    // Value 0 changes the first item's result to 2, while two moves still give 1.
    for (const cStageCase& c : {cStageCase{1, 0, 1, 0}, {0, 0, 1, 2}, {1, 1, 1, 3}, {1, 2, 1, 1}, {0, 2, 1, 1}}) {
        SCOPED_TRACE(c.value * 100 + c.moves);
        auto* stage = Make<cHudStageResult>(cHudStageResult::kHudId);
        ASSERT_NE(stage, nullptr);
        OpenChoice(stage, c.value);
        EXPECT_TRUE(GameFlags::Test(2, cHudStageResult::kResultFlag));
        EXPECT_EQ(stage->GetMode(), c.value == 0 ? 1 : 0);
        EXPECT_EQ(stage->GetCursor(), 2);
        EXPECT_EQ(stage->GetStep(), 2);
        for (int m = 0; m < c.moves; ++m)
            Frame(stage, 0, HudMenuInput::kRight);
        // The answer is scripted before the decide press, because that press leads to the message
        // window that takes it.
        HudSystem::SetScriptedAnswer(c.answer);
        Frame(stage, HudMenuInput::kDecide);
        // The window's answer reaches the result over the following frames, so three pass without
        // input before it is read.
        Frame(stage);
        Frame(stage);
        Frame(stage);
        EXPECT_EQ(stage->IsDone(), 1);
        EXPECT_EQ(stage->GetResult(), c.result);
        // Taken back so that the next case does not start with an answer waiting.
        HudSystem::SetScriptedAnswer(-1);
        stage->Close();
        EXPECT_FALSE(GameFlags::Test(2, cHudStageResult::kResultFlag));
    }
}

// The facade hands the new stage result its value; a held one is kept.
TEST_F(cResultPanelsTest, TheFacadesStageResultTakesItsValue)
{
    auto* first = dynamic_cast<cHudStageResult*>(HudSystem::OpenStageResult(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMode(), 1) << "value 0";
    // While a result is open, another call returns the same work and ignores its value 7. Only
    // after CloseStageResult does 7 reach a new one, which then has mode 0.
    EXPECT_EQ(HudSystem::OpenStageResult(7), first);
    EXPECT_EQ(first->GetMode(), 1) << "the held result keeps its value";
    HudSystem::CloseStageResult();
    auto* second = dynamic_cast<cHudStageResult*>(HudSystem::OpenStageResult(7));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetMode(), 0);
    HudSystem::CloseStageResult();
}

TEST_F(cResultPanelsTest, StageResultNoReturnsToTheChoiceWithTheCursorKept)
{
    auto* stage = Make<cHudStageResult>(cHudStageResult::kHudId);
    OpenChoice(stage, 1);
    Frame(stage, 0, HudMenuInput::kRight);
    // Kept after one move, so that a return to the starting position 2 would be noticed.
    const int cursor = stage->GetCursor();
    // The second button is the refusal. The result goes back to step 2 and is not done, so the
    // player can choose again.
    HudSystem::SetScriptedAnswer(cHudMessageWindow::kSecond);
    Frame(stage, HudMenuInput::kDecide);
    Frame(stage);
    Frame(stage);
    EXPECT_EQ(stage->GetStep(), 2);
    EXPECT_EQ(stage->GetCursor(), cursor);
    EXPECT_EQ(stage->IsDone(), 0);
}

TEST_F(cResultPanelsTest, StageResultTimedDisplayEndsAfterItsFrames)
{
    auto* stage = Make<cHudStageResult>(cHudStageResult::kHudId);
    // The second form runs on time alone: no BeginChoice and no menu word is given here.
    stage->SetSecondForm(1);
    stage->SetValue(1);
    int frames = 0;
    // The expected run is 871 updates, so the limit of 2000 is reached only if the display never
    // ends.
    while (stage->IsDone() == 0 && frames < 2000) {
        stage->Update();
        ++frames;
    }
    EXPECT_EQ(stage->GetResult(), cHudStageResult::kTimedResult);
    // Data ready, create, 30 waiting, 600 idle, the fade's start, 238 more.
    EXPECT_EQ(frames, 1 + 1 + 30 + 600 + 1 + 238);
}

TEST_F(cResultPanelsTest, SampleResultShowsItsValues)
{
    // The count is stored before the work is created, because part 100 is checked without any
    // Update. Seven items show as cell 7.
    ItemSetCount(12, 7);
    auto* sample = Make<cHudSampleResult>(0x50100054u);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetPartCell(100), 7);
}

} // namespace
