// HudManager's frame step: which request opens which element, the main
// prompt's close through its out-animation, the anchor and the emphasis
// glyphs.

#include "HudTestSupport.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "ui/hud/cHudActionButton.h"
#include "ui/hud/cHudActionButtonAlt.h"
#include "ui/hud/cHudButtonPrompt.h"
#include "ui/hud/cHudChargeGauge.h"
#include "ui/hud/cHudActionPrompt.h"
#include "ui/hud/cHudDirectionPrompt.h"

#include <gtest/gtest.h>

namespace {

using hud_test::cHudElements;
namespace M = HudManager;

// The fixture reaches the manager's own state through S(), so tests can read results that the
// request functions do not return and set fields such as raised directly. The base fixture
// registers the layouts and calls HudReset before a test and HudManagerResetAll after it. Elements
// are opened, fed and closed in M::Frame, so a request usually shows its effect on an element
// after the next frame.
class cManager : public cHudElements {
protected:
    static M::cState& S() { return M::State(); }
};

// A request for the main prompt lasts one frame. Frame 1 opens the element, frame 2 finds no new
// request and starts the close, and frame 3 drops the element. The shift has to survive frame 2,
// while the closing element is still there.
TEST_F(cManager, AOneFrameMainPromptClosesThroughItsOutAnimationBeforeTheShiftsClear)
{
    HudRequestPrompt(3, 0);
    HudShiftLeft();
    M::Frame();
    ASSERT_NE(S().main, nullptr);
    EXPECT_EQ(S().main->GetHudId(), M::kMainId);
    M::Frame();
    ASSERT_NE(S().main, nullptr) << "closing: its part 3 plays out";
    EXPECT_EQ(S().mainClosing, 1);
    EXPECT_EQ(S().shiftedLeft, 1);
    M::Frame();
    EXPECT_EQ(S().main, nullptr);
    EXPECT_EQ(S().shiftedLeft, 0) << "cleared once the close finished";
}

// Type 15 goes to the main element although its neighbours 12 to 14, 16 and 17 go to the sub
// element, so the choice cannot be a plain range test from 12 to 17.
TEST_F(cManager, PromptTypesPickTheMainAlternateOrSubElement)
{
    struct {
        int type;
        bool main, alternate, sub;
    } const cases[] = {{0, true, false, false},  {20, false, true, false}, {12, false, false, true},
                       {13, false, false, true}, {14, false, false, true}, {16, false, false, true},
                       {17, false, false, true}, {15, true, false, false}, {21, true, false, false}};
    for (const auto& c : cases) {
        // Without the Reset, an element left by the previous type could satisfy or spoil this
        // one's checks. Start has to follow, since Reset leaves the manager inactive and an
        // inactive manager opens nothing.
        M::Reset();
        M::Start();
        HudRequestPrompt(1, c.type);
        M::Frame();
        EXPECT_EQ(S().main != nullptr, c.main) << "type " << c.type;
        EXPECT_EQ(S().alternate != nullptr, c.alternate) << "type " << c.type;
        EXPECT_EQ(S().sub != nullptr, c.sub) << "type " << c.type;
    }
    M::Reset();
    M::Start();
    // The mash flag and counter are set by the request itself, so they are checked with no frame
    // in between.
    HudRequestPrompt(1, 20);
    EXPECT_EQ(S().mashFlag, 1);
    EXPECT_EQ(S().mashCounter, 1);
}

// The anchor's x comes from the shift, 250 to the right and -250 to the left, and its y from
// raised, -96 when set and -156 when not.
TEST_F(cManager, TheAnchorFollowsRaisedAndTheShifts)
{
    S().raised = 1;
    HudShiftRight();
    M::Frame();
    EXPECT_EQ(S().anchor, D3DXVECTOR4(250, -96, 0, 1));
    S().raised = 0;
    // The right shift is cleared by hand so that the second frame sees the left shift alone.
    S().shiftedRight = 0;
    HudShiftLeft();
    M::Frame();
    EXPECT_EQ(S().anchor, D3DXVECTOR4(-250, -156, 0, 1));
}

TEST_F(cManager, ResetDuringACloseClosesAtOnce)
{
    HudRequestPrompt(3, 0);
    // The first frame opens the prompt and the second starts its close, so the Reset below lands
    // in the middle of the out-animation.
    M::Frame();
    M::Frame();
    // The pointer is kept because Reset nulls the state's own, and the element's death is then
    // checked through this one.
    cHudWork* closing = S().main;
    ASSERT_NE(closing, nullptr);
    M::Reset();
    EXPECT_EQ(S().main, nullptr);
    EXPECT_EQ(closing->IsDead(), 1);
    EXPECT_EQ(S().active, 0);
    HudRequestPrompt(3, 0);
    M::Frame();
    EXPECT_EQ(S().main, nullptr) << "nothing while inactive";
}

// Type 13 gives up its request in the very frame that makes the element, so the next frame removes
// it. Types 0 and 2 instead keep promptWanted set until their child's timer runs out.
TEST_F(cManager, AOneShotActionPromptDropsItsRequestWhenMade)
{
    HudRequestActionPrompt(13);
    M::Frame();
    ASSERT_NE(S().prompt, nullptr);
    EXPECT_EQ(S().promptWanted, 0);
    M::Frame();
    EXPECT_EQ(S().prompt, nullptr);
}

TEST_F(cManager, EmphasisGlyphsFollowTheirTableTheType53LockAndTheRoom)
{
    // The two lists probe the edges of the emphasised runs: 13 and 17 answer 1 while 12 and 18
    // beside them answer 0. Types 47 and 53 are in neither list because their answers depend on
    // state.
    const int emphasised[] = {1, 13, 17, 19, 22, 27, 30, 36, 40, 43, 45, 48, 49, 52, 54, 55};
    const int plain[] = {0, 2, 12, 18, 23, 26, 31, 35, 41, 42, 44, 46, 50, 51, 56, 200};
    for (int g : emphasised)
        EXPECT_EQ(HudIsEmphasisPromptType(g), 1) << g;
    for (int g : plain)
        EXPECT_EQ(HudIsEmphasisPromptType(g), 0) << g;
    EXPECT_EQ(HudIsEmphasisPromptType(53), 1) << "after Start";
    HudSetType53Lock(1);
    EXPECT_EQ(HudIsEmphasisPromptType(53), 0);
    M::Start();
    EXPECT_EQ(HudIsEmphasisPromptType(53), 1) << "Start clears the lock";
    EXPECT_EQ(HudIsEmphasisPromptType(47), 1);
    // Type 47 loses its emphasis in rooms 0x400 and 0x5A0. Room 0x401 keeps it, so the whole value
    // counts and not just its upper part.
    const int rooms[] = {0x400, 0x5A0, 0x401, 0x100};
    const int expected[] = {0, 0, 1, 1};
    // The progress record is global and outlives the test, so the room is saved here and put back
    // at the end.
    const std::int32_t saved = gGameProgress.checkpoint.areaRoom;
    GameFlags::SetBits(2, GameFlags::kInRoom);
    for (int i = 0; i < 4; ++i) {
        gGameProgress.checkpoint.areaRoom = rooms[i];
        EXPECT_EQ(HudIsEmphasisPromptType(47), expected[i]) << std::hex << rooms[i];
    }
    GameFlags::ClearBits(2, GameFlags::kInRoom);
    // The room is again one that turned type 47 off, but with the in-room flag cleared it no
    // longer matters.
    gGameProgress.checkpoint.areaRoom = 0x400;
    EXPECT_EQ(HudIsEmphasisPromptType(47), 1) << "only in a room";
    gGameProgress.checkpoint.areaRoom = saved;
}

} // namespace

namespace {

TEST_F(cManager, TheInputLayersPromptOperationsReachTheirRows)
{
    // No frame runs in this test: the operations are checked by the request fields they write. For
    // ShowB the second argument is the glyph and the third the type.
    HudPromptOp(kHudPromptShowB, 7, 3);
    EXPECT_EQ(S().mainWanted, 1);
    EXPECT_EQ(S().glyph, 7);
    EXPECT_EQ(S().promptType, 3);
    EXPECT_EQ(S().promptStyle, 1);
    EXPECT_EQ(S().mashCounter, 1) << "style 1";
    // For ShowD the second argument is the type, so 13 lands in promptType and not in glyph.
    HudPromptOp(kHudPromptShowD, 13, 0);
    EXPECT_EQ(S().promptWanted, 1);
    EXPECT_EQ(S().promptType, 13);
    HudPromptOp(kHudPromptFlashA, 0, 0);
    HudPromptOp(kHudPromptFlashC, 0, 0);
    EXPECT_EQ(S().highlightA, 1);
    EXPECT_EQ(S().highlightC, 1);
    HudPromptOp(kHudPromptSuppress, 0, 0);
    EXPECT_EQ(HudIsBlocked(), 1);
    HudSetDisabled(1);
    HudPromptOp(kHudPromptShowC, 1, 12);
    EXPECT_EQ(S().subWanted, 0) << "dropped while disabled";
    HudSetDisabled(0);
}

} // namespace

namespace {

TEST_F(cManager, TheMainPromptFeedsTheActionButtonItsGlyphAndType)
{
    HudRequestPrompt(18, 2);
    M::Frame();
    // The state holds the element by its base class, so the cast also proves which class the
    // manager made.
    auto* b = dynamic_cast<cHudActionButton*>(S().main);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetGlyph(), 18);
    EXPECT_EQ(b->GetPromptType(), 2);
    EXPECT_EQ(b->GetIcon(), 0);
    EXPECT_EQ(b->GetLayer(), M::kLayer);
    M::Frame();
    EXPECT_EQ(b->IsClosing(), 1) << "the request ended";
    // This request arrives while the close is still running. The next frame cancels the close and
    // feeds the same element its new type, 3 in place of 2.
    HudRequestPrompt(18, 3);
    M::Frame();
    EXPECT_EQ(S().main, b) << "reopened, not remade";
    EXPECT_EQ(b->IsClosing(), 0);
    EXPECT_EQ(b->GetPromptType(), 3);
}

} // namespace

namespace {

// The action prompt is fed each frame: its type, layer, the anchor, the
// accents (success: the arrow; pulse: the direction child) and the dim; it
// is closed once its child's timer runs out.
TEST_F(cManager, TheActionPromptTakesItsTypeAccentsAndDimAndClosesWhenDone)
{
    HudRequestActionPrompt(0);
    M::Frame();
    auto* p = dynamic_cast<cHudActionPrompt*>(S().prompt);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetMode(), 1) << "type 0";
    EXPECT_EQ(p->GetLayer(), M::kLayer);
    // With no shift and raised at 0 the anchor is x 0, y -156.
    EXPECT_EQ(p->GetPartBasePosition(1), D3DXVECTOR4(0, -156, 0, 0)) << "at the anchor";
    EXPECT_EQ(p->GetDirection(), nullptr);
    HudActionPromptPulse();
    M::Frame();
    ASSERT_NE(p->GetDirection(), nullptr);
    EXPECT_EQ(p->GetTimer(), cHudActionPrompt::kDirectionFrames);
    EXPECT_EQ(p->GetArrow(), nullptr) << "the pulse is not the success";
    // The timer runs down in the element's own Update, which the test calls itself. The <= gives
    // one update more than kDirectionFrames, enough to carry the timer past its end.
    for (int i = 0; i <= cHudActionPrompt::kDirectionFrames; ++i)
        p->Update();
    EXPECT_EQ(p->IsDone(), 1);
    // Closing takes two frames: this one sees the finished child and drops the request, and the
    // next, finding no request, removes the element.
    M::Frame();
    EXPECT_EQ(S().promptWanted, 0) << "done: the request dropped";
    M::Frame();
    EXPECT_EQ(S().prompt, nullptr);

    HudRequestActionPrompt(2);
    M::Frame();
    p = dynamic_cast<cHudActionPrompt*>(S().prompt);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetMode(), 0) << "type 2";
    HudActionPromptSuccess();
    M::Frame();
    ASSERT_NE(p->GetArrow(), nullptr);
    EXPECT_EQ(p->GetTimer(), cHudActionPrompt::kArrowFrames);
    EXPECT_EQ(S().promptWanted, 1) << "kept until the arrow's timer runs out";
}

TEST_F(cManager, AnEnemysShownPromptPulsesAndItsRestartKeepsItsOwnPartsHidden)
{
    HudShowActionPrompt(0, 2);
    M::Frame();
    auto* p = dynamic_cast<cHudActionPrompt*>(S().prompt);
    ASSERT_NE(p, nullptr);
    // Mode 0 shows that the type is the second argument, 2, because type 0 would have given mode
    // 1.
    EXPECT_EQ(p->GetMode(), 0);
    ASSERT_NE(p->GetDirection(), nullptr) << "the pulse";
    EXPECT_EQ(S().promptRestart, 1);
    // Everything is made visible first, so that the hiding done by the next frame shows up as a
    // change.
    p->SetAllVisible(1);
    M::Frame();
    EXPECT_EQ(p->IsPartVisible(1), 0) << "the restart hides the prompt's parts every frame";
    EXPECT_EQ(p->GetDirection()->IsPartVisible(1), 1) << "not its direction child's";
    EXPECT_EQ(S().promptRestart, 1) << "kept while the prompt is there";
    // The first frame after the cancel removes the element. The restart flag is checked after a
    // second frame, which runs with no prompt present.
    HudCancelActionPrompt();
    M::Frame();
    EXPECT_EQ(S().prompt, nullptr);
    M::Frame();
    EXPECT_EQ(S().promptRestart, 0);
}

// The sub prompt takes its type; the alternate button its charge, the
// pressed flash and the stick flags crossed over.
TEST_F(cManager, TheSubAndAlternateButtonsAreFedTheirTypeChargeFlashAndStickFlags)
{
    HudRequestPrompt(3, 12);
    M::Frame();
    auto* sub = dynamic_cast<cHudButtonPrompt*>(S().sub);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetPromptType(), 12);

    HudRequestPrompt(3, 20);
    HudSetMashParams(1.0f, 2, 0, 0);
    HudHighlightB();
    HudAltFlag2();
    M::Frame();
    auto* alt = dynamic_cast<cHudActionButtonAlt*>(S().alternate);
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->GetPulseFrames(), cHudActionButtonAlt::kPulsePerPress);
    ASSERT_NE(alt->GetCharge(), nullptr) << "fed the mash values";
    // The ratio is the first mash value over the second: 1.0 / 2 = 0.5.
    EXPECT_FLOAT_EQ(alt->GetCharge()->GetRatio(), 0.5f);
    // The frame only hands the flags over; the shown sense changes in the element's Update.
    alt->Update();
    EXPECT_EQ(alt->GetShownSense(), 1) << "flag 2 turns the sense on";
    // The request is repeated because it lasts one frame, and without it the alternate button
    // would begin to close. HudHighlightB is not repeated, so the pulse count just falls by one
    // for each of the two updates.
    HudRequestPrompt(3, 20);
    HudAltFlag1();
    M::Frame();
    alt->Update();
    EXPECT_EQ(alt->GetShownSense(), 0) << "flag 1 turns it off";
    EXPECT_EQ(alt->GetPulseFrames(), cHudActionButtonAlt::kPulsePerPress - 2) << "no new flash; one pulse frame used an update";
}

// A started mash gauge holds the alternate button for its 120 frames after
// the request ends; then it closes and the mash values clear.
TEST_F(cManager, TheAlternateButtonStaysItsHoldAfterTheMashGaugeStarts)
{
    HudRequestPrompt(1, 20);
    HudSetMashParams(1.0f, 2, 0, 1);
    M::Frame();
    auto* alt = dynamic_cast<cHudActionButtonAlt*>(S().alternate);
    ASSERT_NE(alt, nullptr);
    HudStartMashGauge(5);
    EXPECT_EQ(alt->GetCloseTimer(), cHudActionButtonAlt::kCloseFrames);
    // The hold starts at 120, so these 119 updates leave it at 1. The frame after them has no
    // request and still keeps the button; one more update ends the hold and the following frame
    // closes it.
    for (int i = 0; i < cHudActionButtonAlt::kCloseFrames - 1; ++i)
        alt->Update();
    M::Frame();
    EXPECT_EQ(S().alternate, alt) << "one frame of its hold left";
    alt->Update();
    M::Frame();
    EXPECT_EQ(S().alternate, nullptr);
    // The mash values are cleared along with the button, so they last through the hold.
    EXPECT_EQ(S().mashRequired, 0);
    EXPECT_EQ(S().mashFlag2, 0);
}

} // namespace
