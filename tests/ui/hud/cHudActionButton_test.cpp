// The main action button: icons of glyph numbers, arrows of prompt types,
// cues, the input-mode switch, the room 0x150 self-close and the key
// prompt of hold types.

#include "ActionTestSupport.h"

#include "ui/hud/cHudActionButton.h"

#include <gtest/gtest.h>

namespace {

using action_test::cActionElements;
using action_test::CueCount;
using action_test::Cues;

// SetUp hands these three to the button as its source: the lambdas return gRoom and gVariant and
// count closes in gMainCloses. A test therefore sets the game state by plain assignment before a
// call and reads the count afterwards. They sit at file level because the lambdas capture nothing.
int gVariant = 0;
int gRoom = 0;
int gMainCloses = 0;

class cActionButton : public cActionElements {
protected:
    void SetUp() override
    {
        cActionElements::SetUp();
        gVariant = gRoom = gMainCloses = 0;
        cHudActionButton::cSource source;
        source.room = [] { return gRoom; };
        source.modelVariant = [] { return gVariant; };
        source.closeMain = [] { ++gMainCloses; };
        cHudActionButton::SetSource(source);
    }
    void TearDown() override
    {
        // The source belongs to the class, not to one button, so it would outlive the test. An
        // empty one is put back before the base fixture is taken down, the reverse of the order in
        // SetUp.
        cHudActionButton::SetSource({});
        cActionElements::TearDown();
    }
    // The arrow parts 10..13 shown, as a bit set (bit 0 part 10).
    static int Arrows(cHudWork* w)
    {
        // Part 10 counts 1, part 11 counts 2, part 12 counts 4 and part 13 counts 8, so a result
        // of 3 means parts 10 and 11 are shown together.
        int bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= Shown(w, 10 + i) ? 1 << i : 0;
        return bits;
    }
};

TEST_F(cActionButton, GlyphNumbersGiveTheirIconCells)
{
    cHudActionButton b;
    struct {
        // An icon of -1 means none, while 0 is a real cell (glyph 18), so a check for a missing
        // icon has to compare with -1. Glyph 11 moves from 22 to 32 when the variant goes from 0
        // to 1, and glyphs 19 and 20 change with the alternate flag.
        int glyph, variant, alternate, icon;
    } const cases[] = {{1, 0, 0, 1},   {47, 0, 0, 1},  {5, 0, 0, 15},  {50, 0, 0, 15}, {11, 0, 0, 22},
                       {11, 1, 0, 32}, {12, 2, 0, 34}, {13, 0, 0, 17}, {18, 0, 0, 0},  {19, 0, 0, 11},
                       {19, 0, 1, 29}, {20, 0, 0, 12}, {20, 0, 1, 28}, {22, 0, 0, 35}, {39, 0, 0, 24},
                       {41, 0, 0, 26}, {55, 0, 0, 33}, {0, 0, 0, -1},  {23, 0, 0, -1}, {35, 0, 0, -1},
                       {56, 0, 0, -1}, {-1, 0, 0, -1}, {1000, 0, 0, -1}};
    for (const auto& c : cases) {
        // Both inputs are written for each row, so a variant or alternate flag from the row before
        // can't leak into the next.
        gVariant = c.variant;
        b.SetAlternateIcon(c.alternate);
        EXPECT_EQ(b.IconOfGlyph(c.glyph), c.icon) << "glyph " << c.glyph;
    }
}

TEST_F(cActionButton, AGlyphWithoutIconMakesNoIconChildButPlaysItsCue)
{
    struct {
        int glyph, cue;
        bool icon;
    } const cases[] = {{23, 89, false}, {1, 85, true}, {18, 89, true}, {41, 75, true}};
    for (const auto& c : cases) {
        auto* b = Make<cHudActionButton>(cHudActionButton::kId);
        ASSERT_NE(b, nullptr);
        // Cleared after Make, so that the exact list compared below holds only what SetAction
        // plays.
        Cues().clear();
        b->SetAction(c.glyph, 1, 0);
        EXPECT_EQ(b->GetIconChild() != nullptr, c.icon) << "glyph " << c.glyph;
        EXPECT_EQ(Cues(), std::vector<int>{c.cue}) << "glyph " << c.glyph;
        // Prompt type 1 shows part 10, which is bit 0, whether or not the glyph has an icon.
        EXPECT_EQ(Arrows(b), 1) << "the arrows laid out all the same";
        b->SetAction(c.glyph, 1, 0);
        EXPECT_EQ(Cues().size(), 1u) << "an unchanged action does nothing";
        b->Close();
    }
}

TEST_F(cActionButton, PromptTypesShowTheirArrowsOnThePad)
{
    // Types without an arrow (23, 40 and -3) show nothing yet still report part 10, so
    // GetArrowPart alone doesn't tell whether an arrow is visible. Type 15 is the double arrow:
    // parts 10 and 11 give the bits 3, and the reported part is 1.
    struct {
        int type, arrows, arrowPart;
    } const cases[] = {{0, 8, 13}, {9, 8, 13}, {1, 1, 10}, {2, 4, 12}, {6, 4, 12},
                       {3, 2, 11}, {15, 3, 1}, {23, 0, 10}, {40, 0, 10}, {-3, 0, 10}};
    for (const auto& c : cases) {
        auto* b = Make<cHudActionButton>(cHudActionButton::kId);
        ASSERT_NE(b, nullptr);
        b->ShowDirection(c.type);
        EXPECT_EQ(Arrows(b), c.arrows) << "type " << c.type;
        EXPECT_EQ(b->GetArrowPart(), c.arrowPart) << "type " << c.type;
        EXPECT_FALSE(Shown(b, 24)) << "no key glyph on the pad";
        b->Close();
    }
}

TEST_F(cActionButton, AnInputModeSwitchSwapsArrowsAndGlyphsWithoutReplayingTheIcon)
{
    auto* b = Make<cHudActionButton>(cHudActionButton::kId);
    ASSERT_NE(b, nullptr);
    b->SetAction(18, 2, 0);
    cHudWork* icon = b->GetIconChild();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Arrows(b), 4);
    Cues().clear();

    // Device 0 is the keyboard and 1 the pad. Assigning the variable changes nothing on the button
    // by itself; its next Update notices the switch and lays the parts out again.
    HudInputDevice = 0;
    b->Update();
    EXPECT_EQ(Arrows(b), 0) << "the pad arrow hidden";
    EXPECT_TRUE(Shown(b, 24));
    // The pattern is 200 plus the game button, so button 2 gives 202 here and button 15 gives 215
    // in the next test.
    EXPECT_EQ(b->GetPartPattern(24), 202) << "the glyph of game button 2";
    EXPECT_EQ(b->GetIconChild(), icon) << "the icon kept";
    EXPECT_TRUE(Cues().empty());

    HudInputDevice = 1;
    b->Update();
    EXPECT_EQ(Arrows(b), 4);
    EXPECT_FALSE(Shown(b, 24));
    EXPECT_EQ(b->GetIconChild(), icon);
    b->Close();
}

TEST_F(cActionButton, DoubleArrowOnTheKeyboardShowsTheGlyphOfButton15)
{
    // The device is set before the button is made, so SetAction lays out for the keyboard directly
    // and no Update is needed.
    HudInputDevice = 0;
    auto* b = Make<cHudActionButton>(cHudActionButton::kId);
    ASSERT_NE(b, nullptr);
    b->SetAction(1, 15, 0);
    EXPECT_EQ(Arrows(b), 0);
    EXPECT_EQ(b->GetPartPattern(24), 215);
    EXPECT_EQ(b->GetArrowPart(), 1);
    b->Close();
}

TEST_F(cActionButton, InRoom150TheButtonClosesItself70FramesAfterTheTimerStarts)
{
    for (int room : {0x150, 0x100}) {
        gRoom = room;
        gMainCloses = 0;
        auto* b = Make<cHudActionButton>(cHudActionButton::kId);
        ASSERT_NE(b, nullptr);
        b->SetAction(1, 1, 0);
        b->StartCloseTimer();
        // The room decides the length of the timer as well as whether the main close is called
        // when it runs out.
        EXPECT_EQ(b->GetCloseTimer(), room == 0x150 ? 70 : 120);
        // After 69 updates the shorter timer still has one frame left, so neither room may have
        // closed.
        for (int i = 0; i < 69; ++i)
            b->Update();
        EXPECT_EQ(gMainCloses, 0);
        // This brings the total to 129 updates, past both 70 and 120. The count of 0 in room 0x100
        // thus means the close is never asked for there, not that it is still due, and the count
        // of 1 in room 0x150 shows that the further frames don't repeat it.
        for (int i = 0; i < 60; ++i)
            b->Update();
        EXPECT_EQ(gMainCloses, room == 0x150 ? 1 : 0) << "room " << room;
        b->Close();
    }
}

TEST_F(cActionButton, HoldTypesMakeTheKeyPromptAndHidePartOne)
{
    auto* b = Make<cHudActionButton>(cHudActionButton::kId);
    ASSERT_NE(b, nullptr);
    b->SetAction(1, 6, 0);
    EXPECT_EQ(b->GetHold(), 1);
    cHudActionKeyPrompt* key = b->GetKeyPrompt();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetPromptType(), 6);
    EXPECT_FALSE(Shown(b, 1));
    EXPECT_TRUE(Shown(key, 201)) << "pad: the hold picture of type 6";
    EXPECT_FALSE(Shown(key, 600));

    HudInputDevice = 0;
    // The key prompt is updated directly, without going through the button: it picks up the device
    // change itself.
    key->Update();
    EXPECT_TRUE(Shown(key, 600));
    EXPECT_EQ(key->GetPartPattern(24), 262) << "game button 62 for type 6";
    EXPECT_EQ(key->GetPartPattern(29), 202) << "the second glyph: button 2";
    b->SetAction(1, 7, 0);
    EXPECT_EQ(b->GetKeyPrompt(), key) << "an unfaded key prompt is kept";
    HudInputDevice = 1;
    b->SetAction(1, 1, 0);
    EXPECT_EQ(b->GetHold(), 0) << "a plain prompt after a hold one";
    EXPECT_TRUE(Shown(b, 1));
    // A plain prompt leaves the key child in place, so a non-null GetKeyPrompt doesn't mean that a
    // hold prompt is active. GetHold tells that.
    EXPECT_EQ(b->GetKeyPrompt(), key) << "left to its fade";
    b->Close();
}

TEST_F(cActionButton, ARequestWhileClosingReopensTheButton)
{
    auto* b = Make<cHudActionButton>(cHudActionButton::kId);
    ASSERT_NE(b, nullptr);
    b->SetAction(1, 1, 0);
    // BeginClose only marks the button as closing. The same object stays usable, and the new
    // request below clears the mark and takes the new type.
    b->BeginClose();
    EXPECT_EQ(b->IsClosing(), 1);
    b->SetAction(1, 2, 0);
    EXPECT_EQ(b->IsClosing(), 0);
    EXPECT_EQ(b->GetPromptType(), 2);
    b->Close();
}

} // namespace

#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/cHudChargeGauge.h"
#include "ui/hud/cHudDirectionPrompt.h"

namespace {

// The manager's frame step hands the main button the player gauge's
// alternate display (icons of glyphs 19 and 20), the press flash and the
// mash flag, and turns the popup to the direction of the prompt type.
TEST_F(cActionButton, TheManagerFeedsTheMainButtonItsFlashIconAndMashFlagAndTurnsThePopup)
{
    namespace M = HudManager;
    M::Start();
    M::State().gaugeAlternate = 1;
    M::State().mashFlag = 1;
    HudManager::SetMashParams(0.5f, 10, 0, 0);
    HudManager::RequestPrompt(19, 1, 0);
    // The request takes effect in the manager's frame step, so the main button is looked up only
    // after it.
    M::Frame();
    auto* b = dynamic_cast<cHudActionButton*>(M::State().main);
    ASSERT_NE(b, nullptr);
    // With the alternate flag set glyph 19 gives 29, where it would give 11 without it.
    EXPECT_EQ(b->GetIcon(), 29) << "the alternate icon";
    ASSERT_NE(b->GetCharge(), nullptr);
    EXPECT_EQ(b->GetCharge()->GetVariant(), 1) << "the mash flag";
    // The flash plays the pad arrow's flash part (20 + arrow part 10).
    ASSERT_NE(b->GetPart(30), nullptr);
    // The part is stopped first, so that finding it playing after the next frame can only come
    // from the flash.
    b->PlayPart(30, cHudWork::kStop, 1);
    M::State().highlightB = 1;
    HudManager::RequestPrompt(19, 1, 0);
    M::Frame();
    EXPECT_EQ(b->GetPart(30)->playMode, cHudWork::kPlay) << "the press flash";

    struct {
        int type, direction;
    } const popups[] = {{0, cHudDirectionPrompt::kDown},
                        {1, cHudDirectionPrompt::kRight},
                        {2, cHudDirectionPrompt::kLeft},
                        {3, cHudDirectionPrompt::kUp}};
    for (const auto& c : popups) {
        // The manager is emptied for each row, so the popup found below was made for this row's
        // type and isn't one left from the row before.
        M::Reset();
        M::Start();
        HudManager::RequestPrompt(1, c.type, 0);
        M::State().popupWanted = 1;
        M::Frame();
        auto* d = dynamic_cast<cHudDirectionPrompt*>(M::State().popup);
        ASSERT_NE(d, nullptr) << "type " << c.type;
        EXPECT_EQ(d->GetDirection(), c.direction) << "type " << c.type;
    }
    // The manager's state is shared by the whole program, so it is emptied again before other
    // tests run.
    M::Reset();
}

} // namespace
