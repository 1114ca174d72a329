#include "ui/element/cHudPauseSubScreen.h"

#include "ElementTestSupport.h"

#include "state/GameProgress.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/hud/SubScreenSupport.h"
#include "ui/menu/MenuHolders.h"

namespace {

using element_test::cElements;

struct PauseSubScreenTest : cElements {
    cHudPauseSubScreen* pause = nullptr;

    void SetUp() override
    {
        cElements::SetUp();
        HudCursorPool::Start();
        SubScreenSupport::ResetAll();
        SubScreenSupport::Init(SubScreenSupport::kMoveType);
        gGameProgress.chapter = 0;
        HudSystem::SetScriptedAnswer(-1);
    }
    void TearDown() override
    {
        // The help line's window is the option pages' shared one.
        MenuHelpLine::Close();
        HudSystem::SetScriptedAnswer(-1);
        SubScreenSupport::ResetAll();
        HudCursorPool::End();
        cElements::TearDown();
    }
    void Make(std::uint32_t id)
    {
        pause = dynamic_cast<cHudPauseSubScreen*>(HudWorkManager::Create(id, 7, -1));
        ASSERT_NE(pause, nullptr);
    }
    // The flow's hand-shake: ready, activate, opened, then input.
    void OpenToInput()
    {
        for (int i = 0; i < 10 && pause->IsReady() == 0; ++i)
            pause->Update();
        ASSERT_EQ(pause->IsReady(), 1);
        pause->Activate();
        for (int i = 0; i < 10 && pause->IsOpened() == 0; ++i)
            pause->Update();
        ASSERT_EQ(pause->IsOpened(), 1);
        pause->OnOpened();
        ASSERT_EQ(pause->GetState(), cHudPauseSubScreen::kInput);
        pause->Update(); // the refresh step
    }
    void Press(std::uint32_t trigger, std::uint32_t direction)
    {
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        pause->Update();
        HudMenuTrigger = HudMenuDirection = 0;
    }
    void RunToFinish()
    {
        for (int i = 0; i < 40 && pause->IsFinished() == 0; ++i)
            pause->Update();
    }
};

TEST_F(PauseSubScreenTest, EntryTwoIsGreyedAndSkippedInAnUnclearedChapterZero)
{
    Make(PauseEntryTable::kPlayId);
    OpenToInput();
    EXPECT_EQ(pause->GetEnabled(), 0x80000000u | 0x40000000u | 0x10000000u);
    Press(0, HudMenuInput::kDown);
    EXPECT_EQ(pause->GetChoice(), 1);
    EXPECT_EQ(pause->GetHelpMessage(), 0x50000001u);
    Press(0, HudMenuInput::kDown);
    EXPECT_EQ(pause->GetChoice(), 3);
}

TEST_F(PauseSubScreenTest, EntryTwoIsOfferedOutsideChapterZero)
{
    gGameProgress.chapter = 3;
    Make(PauseEntryTable::kPlayId);
    OpenToInput();
    EXPECT_NE(pause->GetEnabled() & 0x20000000u, 0u);
    Press(0, HudMenuInput::kDown);
    Press(0, HudMenuInput::kDown);
    EXPECT_EQ(pause->GetChoice(), 2);
}

TEST_F(PauseSubScreenTest, CloseRequestIgnoredInTheFirstFiveHundredFramesOfLoading)
{
    Make(PauseEntryTable::kPlayId);
    SubScreenSupport::RequestPauseClose();
    for (int i = 0; i < cHudPauseSubScreen::kCancelFrames; ++i)
        pause->Update();
    EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kOpen);
    EXPECT_EQ(pause->IsCancelAllowed(), 0);
    for (int i = 0; i < 3 && pause->GetState() == cHudPauseSubScreen::kOpen; ++i)
        pause->Update();
    EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kClose);
    RunToFinish();
    EXPECT_EQ(pause->IsFinished(), 1);
    EXPECT_EQ(pause->GetResult(), 0);
}

TEST_F(PauseSubScreenTest, DecideOnResumeFinishesWithResultZeroAfterTheFade)
{
    Make(PauseEntryTable::kPlayId);
    OpenToInput();
    Press(HudMenuInput::kDecide, 0);
    EXPECT_EQ(pause->IsClosing(), 1);
    int frames = 0;
    while (pause->IsFinished() == 0 && frames < 40) {
        pause->Update();
        ++frames;
    }
    EXPECT_EQ(frames, cHudPauseSubScreen::kFadeFrames + 2);
    EXPECT_NEAR(pause->GetFadeAlpha(), 0.0f, 1e-5f);
    EXPECT_EQ(pause->GetResult(), 0);
}

TEST_F(PauseSubScreenTest, ConfirmationAnswersPickTheResultOrReturnToTheMenu)
{
    struct cCase {
        int answer;
        bool finishes;
    };
    for (const cCase& c : {cCase{2, false}, cCase{1, true}}) {
        SCOPED_TRACE(c.answer);
        Make(PauseEntryTable::kPlayId);
        OpenToInput();
        Press(0, HudMenuInput::kDown);
        Press(0, HudMenuInput::kDown); // entry 3, restart
        Press(HudMenuInput::kDecide, 0);
        ASSERT_EQ(pause->GetState(), cHudPauseSubScreen::kConfirmRestart);
        HudSystem::SetScriptedAnswer(c.answer);
        pause->Update(); // opens the window
        pause->Update(); // reads the answer
        HudSystem::SetScriptedAnswer(-1);
        if (!c.finishes) {
            EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kInput);
            EXPECT_EQ(pause->GetChoice(), 3);
        } else {
            RunToFinish();
            EXPECT_EQ(pause->GetResult(), 3);
        }
        pause->Close();
    }
}

TEST_F(PauseSubScreenTest, RestrictedMenuOffersEntryFourOnlyDuringACutscene)
{
    Make(PauseEntryTable::kRestrictedId);
    OpenToInput();
    EXPECT_EQ(pause->GetEnabled(), 0x80000000u);
    Press(0, HudMenuInput::kDown);
    EXPECT_EQ(pause->GetChoice(), 0);
    EXPECT_EQ(PauseEntryTable::Find(PauseEntryTable::kRestrictedId, 4).nextState, cHudPauseSubScreen::kConfirmResume);
    EXPECT_EQ(PauseEntryTable::Find(PauseEntryTable::kPlayId, 4).nextState, -1);
    EXPECT_EQ(PauseEntryTable::Find(PauseEntryTable::kPlayId, 4).help, cHudPauseSubScreen::kNoMessage);
}

} // namespace
