// The option menu over its pages, and the sound page: the preview page
// swapped at once with the cursor, the single-purpose mode that runs entry
// 0's page and leaves with it, the 15-frame fade; the sound page's index
// 16, its preview loop stopped on leaving and restarted on re-entry, and
// "no" restoring both volumes and the output switch.

#include "MenuPageTestSupport.h"

#include "hw/app/GameFlags.h"
#include "hw/input/cInputMapper.h"
#include "sound/SoundOptions.h"
#include "ui/element/cHudPauseSubScreen.h"
#include "ui/hud/SubScreenSupport.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/menu/MenuSlider.h"
#include "ui/menu/cOptionCameraPage.h"
#include "ui/menu/cOptionControlsPage.h"
#include "ui/menu/cOptionKeyConfigPage.h"
#include "ui/menu/cOptionMenuPage.h"
#include "ui/menu/cOptionSoundPage.h"

#include <algorithm>

namespace option_menu_test {

using namespace menu_test;
using cMenu = cOptionMenuPage;

// Decide and back go into Frame's first argument, the trigger word; left, right and down go into
// the second, the direction word.
constexpr std::uint32_t kDecide = HudMenuInput::kDecide, kBack = HudMenuInput::kCancelA,
                        kRight = HudMenuInput::kRight, kLeft = HudMenuInput::kLeft, kDown = HudMenuInput::kDown;

// Drives the option menu through the element manager, so the menu and the page it opens are both
// stepped by one Frame call.
class cOptionMenuTest : public cPages {
protected:
    void SetUp() override
    {
        cPages::SetUp();
        // The hooks are static and outlive a single page, so they are set after the base set-up.
        // The empty lambdas swallow the vibration calls.
        cOptionControlsPage::SetVibrationHooks({[](int, int) {}, [](int, float, float, int, int) {}});
    }
    void TearDown() override
    {
        // Emptied before the base tear-down, so no later test finds these lambdas still installed.
        cOptionControlsPage::SetVibrationHooks({});
        cPages::TearDown();
    }
    // One UI frame: every element updated, as the element manager runs them.
    static void Frame(std::uint32_t trigger = 0, std::uint32_t direction = 0)
    {
        // Both words are written before the update and zeroed after it, so a press lasts exactly
        // one frame. A bare Frame() therefore runs without input, and a held key has to be passed
        // again on each call.
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        HudWorkManager::Update();
        HudMenuTrigger = 0;
        HudMenuDirection = 0;
    }
    static bool FramesToReady(cMenu* menu, int frames)
    {
        // Readiness is tested before each frame, so a menu that is ready already costs none. The
        // return value reads the state once more, which lets a menu that became ready on the last
        // permitted frame still count.
        for (int i = 0; i < frames && menu->IsReady() == 0; ++i)
            Frame();
        return menu->IsReady() != 0;
    }
};

TEST_F(cOptionMenuTest, MovingTheCursorSwapsThePreviewPageAtOnce)
{
    cMenu* menu = Make<cMenu>(cMenu::kHudId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(FramesToReady(menu, 30));
    ASSERT_NE(menu->GetSubPage(), nullptr);
    EXPECT_EQ(menu->GetSubPage()->GetHudId(), cOptionControlsPage::kHudId);
    menu->Activate();
    Frame();
    // This pointer is read again after the swap, so the replaced page must be marked dead but
    // still exist at the end of that frame.
    cHudWork* first = menu->GetSubPage();
    Frame(0, kDown); // key configuration
    EXPECT_EQ(first->IsDead(), 1) << "the previous page closed in the same frame";
    ASSERT_NE(menu->GetSubPage(), nullptr);
    EXPECT_EQ(menu->GetSubPage()->GetHudId(), cOptionKeyConfigPage::kHudId);
    // The second press moves from entry 1 to entry 2. The page is checked after this single frame
    // too, with no waiting.
    Frame(0, kDown);
    ASSERT_NE(menu->GetSubPage(), nullptr);
    EXPECT_EQ(menu->GetSubPage()->GetHudId(), cOptionCameraPage::kHudId);
    // Choosing it waits for its set-up, then activates it.
    Frame(kDecide);
    ASSERT_EQ(menu->GetState(), cMenu::kRunPage);
    auto* camera = dynamic_cast<cOptionCameraPage*>(menu->GetSubPage());
    ASSERT_NE(camera, nullptr);
    // The loop is bounded so that a page stuck in its set-up fails the next expectation instead of
    // hanging the run.
    for (int i = 0; i < 10 && camera->GetState() == cOptionCameraPage::kSetup; ++i) {
        Frame();
    }
    EXPECT_NE(camera->GetState(), cOptionCameraPage::kSetup);
    // The context's active flag is 0 while a page has the input and 1 again once the list has it
    // back, as checked after the back press below.
    EXPECT_EQ(MenuContext::Get().active, 0);
    // The page leaves: the menu resumes it and shows the list.
    for (int i = 0; i < 20 && camera->GetState() != cOptionCameraPage::kList; ++i) {
        Frame();
    }
    Frame();
    // Back goes to the page and not to the list: the menu must end in kList, not in kLeaving.
    Frame(kBack);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(menu->GetState(), cMenu::kList);
    // The same page object is still there, put back to step 3 of its set-up. The menu resumes the
    // preview and does not build a new one, so the pointer taken before the page ran stays usable.
    EXPECT_EQ(camera->IsState(cOptionCameraPage::kSetup, 3), 1) << "resumed";
    EXPECT_EQ(MenuContext::Get().active, 1);
    menu->Close();
}

TEST_F(cOptionMenuTest, OpenedForOnePurposeItRunsEntry0sPageAndLeavesWithIt)
{
    // Both values are in place before the menu is made. Activate then goes straight to kRunPage,
    // with no list frame and no decide press.
    gGameProgress.optionsC = 0xE0000000u;
    MenuContext::Get().openMode = 7;
    cMenu* menu = Make<cMenu>(cMenu::kHudId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(FramesToReady(menu, 30));
    menu->Activate();
    EXPECT_EQ(menu->GetState(), cMenu::kRunPage);
    auto* controls = dynamic_cast<cOptionControlsPage*>(menu->GetSubPage());
    ASSERT_NE(controls, nullptr);
    // The page runs already, but its diagram appears only some frames later. Decide is held back
    // until then.
    for (int i = 0; i < 20 && controls->GetDiagram() == nullptr; ++i) {
        Frame();
    }
    ASSERT_NE(controls->GetDiagram(), nullptr);
    // One decide ends the page, and within three more frames the menu is in kLeaving. No back
    // press is sent, which sets this mode apart from the normal one, where the list would return.
    Frame(kDecide);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(menu->GetState(), cMenu::kLeaving);
    menu->Close();
}

TEST_F(cOptionMenuTest, LeavingFadesOverFifteenFramesBeforeTheRelease)
{
    cMenu* menu = Make<cMenu>(cMenu::kHudId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(FramesToReady(menu, 30));
    menu->Activate();
    Frame();
    Frame(kBack);
    ASSERT_EQ(menu->GetState(), cMenu::kLeaving);
    // The first frame in kLeaving closes the page and leaves the fade at full; the count down
    // starts on the next frame.
    Frame();
    EXPECT_FLOAT_EQ(menu->GetFade(), 1.0f);
    EXPECT_EQ(menu->GetSubPage(), nullptr) << "the page closed as the fade starts";
    // With fifteen fade frames this runs i from 1 to 14: the fade reads 14/15 (0.933) after the
    // first pass and 1/15 (0.067) after the last, and the menu must still be leaving each time.
    for (int i = 1; i < cMenu::kFadeFrames; ++i) {
        Frame();
        EXPECT_EQ(menu->GetState(), cMenu::kLeaving) << i;
        EXPECT_NEAR(menu->GetFade(), 1.0f - static_cast<float>(i) / 15.0f, 1e-5f);
    }
    // The sixteenth frame after the back press brings the fade to 0 and finishes the menu.
    Frame();
    EXPECT_EQ(menu->IsDone(), 1);
    EXPECT_NEAR(menu->GetFade(), 0.0f, 1e-5f);
    // The layout and the resource requests are gone before Close is called, so the release belongs
    // to the end of the fade and does not depend on the owner closing the menu.
    EXPECT_EQ(menu->GetLayoutElement(), nullptr);
    EXPECT_EQ(menu->GetRequestCount(), 0) << "the shared resources released";
    menu->Close();
}

// The backdrop (part 999) shows the layout's colour times its alpha from
// the frame after the set-up on, not the black of a part read before its
// first step, and darkens with its alpha as the menu fades out; its alpha
// byte stays the layout's.
TEST_F(cOptionMenuTest, TheBackdropShowsItsLayoutColourAndDarkensAsTheMenuFades)
{
    // The expected bytes come from the fixture's layout. If its id or part number parted from the
    // menu's, the checks below would compare two different parts, so a mismatch stops the build.
    static_assert(kOptionLayout == cMenu::kLayoutId && kOptionBackdropPart == cMenu::kColourPart);
    constexpr int kPart = cMenu::kColourPart;
    // A frame with the layout objects stepped after the elements.
    const auto step = [](std::uint32_t trigger = 0) {
        Frame(trigger);
        IdWorkManager::FrameUpdate();
    };
    cMenu* menu = Make<cMenu>(cMenu::kHudId);
    ASSERT_NE(menu, nullptr);
    // FramesToReady would not do here, because it runs Frame alone and the layout objects would
    // never be stepped.
    for (int i = 0; i < 30 && menu->IsReady() == 0; ++i)
        step();
    ASSERT_EQ(menu->IsReady(), 1);
    cHudWork* layout = menu->GetLayoutElement();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->HasPart(kPart), 1);
    // The four floats are walked from x to w. The menu keeps this colour in the range 0 to 1, so
    // it is scaled by 255 to compare with the layout's bytes.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR((&menu->GetColour999().x)[i] * 255.0f, kOptionBackdropBytes[static_cast<std::size_t>(i)], 1e-3f);
    const auto alphaNow = [&] { return layout->GetPartCurrentColor(kPart)->w; };
    // The base colour is on the 0 to 255 scale. Red, green and blue must be the layout byte times
    // the alpha, so a byte of 100 at alpha 0.5 reads 50, while w must stay the unscaled alpha
    // byte.
    const auto expectTint = [&](float alpha, const char* when) {
        const D3DXVECTOR4 tint = layout->GetPartBaseColor(kPart);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR((&tint.x)[i], kOptionBackdropBytes[static_cast<std::size_t>(i)] * alpha, 0.01f)
                << when << " " << i;
        EXPECT_FLOAT_EQ(tint.w, kOptionBackdropBytes[3]) << when;
    };
    // Read before the step on purpose: the menu updates before the layout objects do, so the tint
    // it writes in a frame uses the alpha left by the frame before.
    float alpha = alphaNow();
    EXPECT_NEAR(alpha, kOptionBackdropBytes[3] / 255.0f, 1e-4f) << "shown: the layout's alpha";
    step();
    expectTint(alpha, "set up");
    menu->Activate();
    step();
    step();
    expectTint(alpha, "the list");
    step(kBack);
    ASSERT_EQ(menu->GetState(), cMenu::kLeaving);
    float least = 1.0f;
    // Twenty steps are more than the sixteen frames the menu needs to leave, so the loop normally
    // ends because the layout is released.
    for (int i = 0; i < 20 && menu->GetLayoutElement() != nullptr; ++i) {
        // Sampled anew in each pass, since the step changes the alpha after the menu has used it.
        // An alpha read after the step would be one frame ahead of the tint.
        alpha = alphaNow();
        step();
        // The step may have released the layout. The layout pointer must not be read after that,
        // so the check comes before expectTint.
        if (menu->GetLayoutElement() == nullptr)
            break;
        expectTint(alpha, "leaving");
        least = std::min(least, alpha);
    }
    EXPECT_EQ(menu->IsDone(), 1);
    // The bound is a fifth of the layout's own alpha. Without it the loop would also pass for a
    // backdrop that never faded, as tint and alpha would still agree.
    EXPECT_LT(least, 0.2f * kOptionBackdropBytes[3] / 255.0f) << "the fade took the backdrop's alpha down";
    menu->Close();
}

// Runs the sound page on its own, without the menu around it. The preview and the volumes are
// global sound state, which is why the fixture stops the preview on both sides of a test.
class cSoundPageTest : public cPages {
protected:
    void SetUp() override
    {
        cPages::SetUp();
        // Only this bit is set, and the tear-down clears only this bit, so the other flags of the
        // word keep their values.
        GameFlags::Word(2).fetch_or(GameFlags::kInRoom);
        gGameProgress.voiceSelection = 1;
        SoundPreviewStop();
    }
    void TearDown() override
    {
        // Stopped here as well, so a test that fails before it closes its page leaves no loop
        // running for the next one.
        SoundPreviewStop();
        GameFlags::Word(2).fetch_and(~GameFlags::kInRoom);
        cPages::TearDown();
    }
};

TEST_F(cSoundPageTest, FullVolumesReadAsIndex16AndNoRestoresBothAndTheSwitch)
{
    // The volumes are set before the page exists, because it reads them at its set-up. A slider
    // index stands for index/17, so 3/17 reads as 3, while 1.0 would be 17 and is held at the top
    // index, 16.
    SoundSetVolumeA(1.0f);
    SoundSetVolumeB(3.0f / 17.0f);
    SoundSetOutputSwitch(0);
    auto* page = Active<cOptionSoundPage>(cOptionSoundPage::kHudId);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetVolumeIndex(0), 16);
    EXPECT_EQ(page->GetVolumeIndex(1), 3);
    // The shown value runs opposite to the stored switch: a switch of 0 reads as 1.
    EXPECT_EQ(page->GetOutputValue(), 1);
    // Decide enters the slider and a second decide leaves it again. The steps without input in
    // between let the page finish the change before the next press.
    StepWith(page, kDecide); // volume A
    StepWith(page);
    // Two presses take the index from 16 to 14, so the live volume becomes 14/17.
    StepWith(page, 0, kLeft);
    StepWith(page, 0, kLeft);
    EXPECT_FLOAT_EQ(SoundGetVolumeA(), 14.0f / 17.0f) << "written live as the slider moves";
    StepWith(page, kDecide);
    StepWith(page);
    StepWith(page, 0, kDown);
    StepWith(page, kDecide); // volume B
    StepWith(page);
    // Index 3 becomes 4. Volume B has to differ from its starting value, or its restoration below
    // would prove nothing.
    StepWith(page, 0, kRight);
    StepWith(page, kDecide);
    StepWith(page);
    StepWith(page, 0, kDown);
    StepWith(page, kDecide); // the switch
    StepWith(page);
    StepWith(page, 0, kLeft);
    EXPECT_EQ(SoundGetOutputSwitch(), 1);
    StepWith(page, kDecide);
    StepWith(page);
    StepWith(page);
    // With values changed, back leads to a question first and does not leave at once.
    StepWith(page, kBack);
    ASSERT_EQ(page->GetState(), cOptionSoundPage::kQuestion);
    StepWith(page);
    // The answer is present for one step and then set back to 0, so it cannot be taken for the
    // answer to something later.
    Answer(cHudMenuPage::kAnswerNo);
    StepWith(page);
    Answer(0);
    // Index 16 alone would give 16/17, about 0.941. Getting exactly 1.0 back requires the page to
    // keep the volume it read, not just the index.
    EXPECT_FLOAT_EQ(SoundGetVolumeA(), 1.0f) << "the volume set-up read written back, not its index's step";
    EXPECT_FLOAT_EQ(SoundGetVolumeB(), 3.0f / 17.0f);
    EXPECT_EQ(SoundGetOutputSwitch(), 0);
    page->Close();
}

TEST_F(cSoundPageTest, LeavingStopsThePreviewAndEnteringAgainRestartsIt)
{
    // Made and run to ready by hand instead of through Active, because the cue list has to be
    // emptied before Activate, the call that starts the preview.
    auto* page = Make<cOptionSoundPage>(cOptionSoundPage::kHudId);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(RunToReady(page));
    cues.clear();
    page->Activate();
    EXPECT_EQ(SoundIsPreviewOn(), 1);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kSoundPreviewCue), 1);
    StepWith(page);
    // Nothing was changed, so back leaves without a question and no answer has to be supplied.
    StepWith(page, kBack);
    StepWith(page);
    EXPECT_EQ(page->IsLeaving(), 1);
    EXPECT_EQ(SoundIsPreviewOn(), 0);
    // Resume makes the same page ready again at once, with no steps in between, so it can be
    // activated a second time.
    page->Resume();
    EXPECT_EQ(page->IsReady(), 1);
    page->Activate();
    EXPECT_EQ(SoundIsPreviewOn(), 1);
    // The cue list was not cleared in between: the count of 2 is one start for each activation.
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kSoundPreviewCue), 2);
    page->Close();
    EXPECT_EQ(SoundIsPreviewOn(), 0) << "closing stops it too";
}

TEST_F(cSoundPageTest, ThePointerOnASliderSetsItsIndex)
{
    auto* page = Active<cOptionSoundPage>(cOptionSoundPage::kHudId);
    ASSERT_NE(page, nullptr);
    // The pointer sits in the middle of step 8: 295 * 8.5 / 17 is 147.5, so x is 967.5. Half a
    // step of room on both sides keeps float rounding from tipping the index to 7 or 9.
    MenuPointer = {820.0f + 295.0f * 8.5f / 17.0f, 190.0f};
    // The click lasts for a single step. That one step must both move the cursor to the second
    // slider and set its value.
    HudPointerClick = 1;
    StepWith(page);
    HudPointerClick = 0;
    EXPECT_EQ(page->GetCursor(), 1);
    EXPECT_EQ(page->GetVolumeIndex(1), 8);
    EXPECT_FLOAT_EQ(SoundGetVolumeB(), 8.0f / 17.0f);
    page->Close();
}

} // namespace option_menu_test

namespace option_menu_test {

// Back from a page returns to the list; a second back leaves the menu. The
// key page is the one whose back the menu once missed.
TEST_F(cOptionMenuTest, BackFromAPageShowsTheListAndASecondBackLeaves)
{
    // The bindings as the program starts with them, live and stored.
    gInputMapper.SetDefaults();
    cGameProgress::FillKeyBindings();
    // The entry is both the number of down presses and the cursor expected after them; page is the
    // id of the page that entry opens.
    struct Case {
        int entry;
        std::uint32_t page;
    } cases[] = {{2, cOptionCameraPage::kHudId}, {1, cOptionKeyConfigPage::kHudId}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        cMenu* menu = Make<cMenu>(cMenu::kHudId);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(FramesToReady(menu, 30));
        menu->Activate();
        Frame();
        for (int i = 0; i < c.entry; ++i)
            Frame(0, kDown);
        ASSERT_EQ(menu->GetCursor(), c.entry);
        Frame(kDecide);
        cHudWork* page = menu->GetSubPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetHudId(), c.page);
        // Cast to the common base, so that one loop can wait for either page.
        auto* run = dynamic_cast<cHudMenuPage*>(page);
        for (int i = 0; i < 30 && run->GetState() != 2; ++i)
            Frame();
        ASSERT_EQ(menu->GetState(), cMenu::kRunPage);
        Frame();
        Frame(kBack);
        // The number of frames a page takes to leave is not fixed here; only the return to kList
        // within the bound matters.
        for (int i = 0; i < 40 && menu->GetState() != cMenu::kList; ++i)
            Frame();
        ASSERT_EQ(menu->GetState(), cMenu::kList) << "back on the page returns to the list";
        Frame();
        Frame(kBack);
        EXPECT_EQ(menu->GetState(), cMenu::kLeaving) << "back on the list leaves";
        for (int i = 0; i < 40 && menu->IsDone() == 0; ++i)
            Frame();
        EXPECT_EQ(menu->IsDone(), 1);
        menu->Close();
        // One frame between the two menus lets the manager process the closed one before the next
        // is made.
        Frame();
    }
    // The live bindings are put back to the defaults, so nothing the key page did carries over.
    gInputMapper.SetDefaults();
}

// The pause screen's options entry over the same fixture layouts: the
// option menu opened, activated and waited on; its help lines.
class cPauseOptionsTest : public cOptionMenuTest {
protected:
    void SetUp() override
    {
        cOptionMenuTest::SetUp();
        SubScreenSupport::ResetAll();
        SubScreenSupport::Init(SubScreenSupport::kMoveType);
        gGameProgress.chapter = 3;
        // A failed ASSERT here ends the set-up and skips the test body, but TearDown still runs.
        // That is why it checks pause for null.
        pause = dynamic_cast<cHudPauseSubScreen*>(HudWorkManager::Create(PauseEntryTable::kPlayId, 7, -1));
        ASSERT_NE(pause, nullptr);
        for (int i = 0; i < 20 && pause->IsReady() == 0; ++i)
            Frame();
        ASSERT_EQ(pause->IsReady(), 1);
        pause->Activate();
        for (int i = 0; i < 20 && pause->IsOpened() == 0; ++i)
            Frame();
        ASSERT_EQ(pause->IsOpened(), 1);
        // The test itself reports the opening, once IsOpened says the screen is there; a frame
        // later the entries take input.
        pause->OnOpened();
        Frame();
        ASSERT_EQ(pause->GetState(), cHudPauseSubScreen::kInput);
    }
    void TearDown() override
    {
        // Closed, and given one frame, while the sub-screen support still holds its state;
        // ResetAll comes only afterwards.
        if (pause != nullptr)
            pause->Close();
        Frame();
        SubScreenSupport::ResetAll();
        gGameProgress.chapter = 0;
        cOptionMenuTest::TearDown();
    }
    // The options entry chosen; the option menu once it runs its list.
    cMenu* OpenOptions()
    {
        Frame(0, kDown);
        EXPECT_EQ(pause->GetChoice(), 1);
        Frame(kDecide);
        EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kOptions);
        // The option menu is fetched a frame after the state has changed to kOptions.
        Frame();
        auto* menu = dynamic_cast<cMenu*>(pause->GetOptions());
        // A failed cast gives null, which skips the loop and is returned; the tests assert on it.
        for (int i = 0; i < 40 && menu != nullptr && menu->GetState() != cMenu::kList; ++i)
            Frame();
        return menu;
    }
    cHudPauseSubScreen* pause = nullptr;
};

TEST_F(cPauseOptionsTest, TheOptionsEntryRunsTheOptionMenuAndComesBackToTheEntries)
{
    EXPECT_EQ(MenuHelpLine::Shown(), 0x50000000u) << "the help line of entry 0";
    cMenu* menu = OpenOptions();
    ASSERT_NE(menu, nullptr) << "the options entry opens the option menu";
    EXPECT_EQ(menu->GetState(), cMenu::kList) << "activated once set up";
    EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kOptions);
    // The direction word is global and both elements run in the same update, so the pause screen
    // has to ignore it by itself while the options are open.
    Frame(0, kDown);
    EXPECT_EQ(menu->GetCursor(), 1) << "the menu words reach the option menu";
    EXPECT_EQ(pause->GetChoice(), 1) << "and not the entries beneath it";
    Frame(kBack);
    int frames = 0;
    // If the menu never came back, frames would be 60 and still satisfy the lower bound. The
    // ASSERT on the state after it catches that case.
    for (; frames < 60 && pause->GetState() == cHudPauseSubScreen::kOptions; ++frames)
        Frame();
    EXPECT_GE(frames, cMenu::kFadeFrames - 1) << "back only after the menu's fade";
    ASSERT_EQ(pause->GetState(), cHudPauseSubScreen::kInput);
    EXPECT_EQ(pause->GetOptions(), nullptr);
    // The loop stops in the very frame the pause screen leaves kOptions, so the closed menu is
    // read before another update runs.
    EXPECT_EQ(menu->IsDead(), 1) << "the option menu closed";
    EXPECT_EQ(MenuHelpLine::HasWindow(), 1);
    EXPECT_EQ(MenuHelpLine::Shown(), 0x50000001u) << "the entry's help line again";
    Frame(0, kDown);
    EXPECT_EQ(pause->GetChoice(), 2);
    EXPECT_EQ(MenuHelpLine::Shown(), 0x5000002eu);
}

// The pause key while the option menu runs closes the pause screen once
// the menu has left, never under it.
TEST_F(cPauseOptionsTest, ThePauseKeyDuringTheOptionsClosesAfterTheMenuHasLeft)
{
    cMenu* menu = OpenOptions();
    ASSERT_NE(menu, nullptr);
    // Requested once only. The request has to be kept while the menu runs on, since nothing
    // repeats it before kClose is expected.
    SubScreenSupport::RequestPauseClose();
    Frame();
    EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kOptions) << "the menu runs on";
    EXPECT_EQ(menu->GetState(), cMenu::kList);
    Frame(kBack);
    for (int i = 0; i < 60 && pause->GetState() == cHudPauseSubScreen::kOptions; ++i)
        Frame();
    EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kClose) << "the pause screen closes once the menu has left";
    EXPECT_EQ(menu->IsDead(), 1);
    for (int i = 0; i < 80 && pause->IsFinished() == 0; ++i)
        Frame();
    EXPECT_EQ(pause->IsFinished(), 1);
    EXPECT_EQ(pause->GetResult(), 0) << "a plain resume";
}

} // namespace option_menu_test
