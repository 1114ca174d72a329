// The core screens: the popup's 180 frames and 40 more for its closing,
// the difficulty select's offered range and answers, and the notice's
// digit parts.

#include "ScreenTest.h"

#include "hw/input/InputPoll.h"
#include "ui/element/HudFacade.h"
#include "ui/element/ListTestSupport.h"
#include "ui/element/cHudItemCursor.h"
#include "ui/menu/MenuHitTable.h"

#include "state/GameProgress.h"
#include "ui/screen/HudCoreScreens.h"

namespace screen_test {
namespace {

// StepCount is called directly, so the limits are counted in its own calls. 179 calls leave phase
// 0 and the 180th gives phase 1. From there 39 more leave the end unrequested and the 40th, call
// 220 in all, requests it. Checking one call short of each limit catches an error of one frame
// either way.
TEST_F(cScreenTest, ThePopupShowsFor180FramesThenCloses40Later)
{
    auto* popup = dynamic_cast<cHudScreenCore007*>(Open(Plain(1000), 0x00007000u, "core007"));
    ASSERT_NE(popup, nullptr);
    for (int f = 0; f < 179; ++f)
        popup->StepCount();
    EXPECT_EQ(popup->GetPhase(), 0);
    popup->StepCount();
    EXPECT_EQ(popup->GetPhase(), 1) << "at 180 frames";
    for (int f = 0; f < 39; ++f)
        popup->StepCount();
    EXPECT_EQ(popup->IsEndRequested(), 0);
    popup->StepCount();
    EXPECT_EQ(popup->IsEndRequested(), 1) << "40 frames of closing";
}

TEST_F(cScreenTest, TheUntimedPopupAndCloseNow)
{
    auto* popup = dynamic_cast<cHudScreenCore007*>(Open(Plain(1000), 0x00050000u, "core050"));
    ASSERT_NE(popup, nullptr);
    // 300 calls run well past 180 + 40 = 220, the point where core007 has already asked for its
    // end, so a timer shared by mistake would show here.
    for (int f = 0; f < 300; ++f)
        popup->StepCount();
    EXPECT_EQ(popup->GetPhase(), 0) << "core050 has no timed close";
    EXPECT_EQ(popup->IsEndRequested(), 0);
}

TEST(CoreScreenValues, TheDifficultyRangeFollowsTheProgressBits)
{
    // The rows fix the precedence as well as the values. With bits 2 and 3 both set the maximum is
    // 4, so bit 3 wins over bit 2, and with fixed set it drops back to 2 whatever the bits say.
    const struct {
        int fixed, bit2, bit3, max;
    } cases[] = {{0, 0, 0, 2}, {0, 1, 0, 3}, {0, 0, 1, 4}, {0, 1, 1, 4}, {1, 1, 1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudScreenCore101::MaxIndex(c.fixed, c.bit2, c.bit3), c.max);
}

TEST_F(cScreenTest, WithProgressBit2TheDifficultySelectOffersZeroToThree)
{
    // Bit 3 would raise the maximum to 4 and hide what bit 2 does, so it is cleared before the
    // screen opens.
    cGameProgress::ClearFlagSet1(3);
    cGameProgress::SetFlagSet1(2);
    gGameProgress.difficulty = 1;
    auto* select = dynamic_cast<cHudScreenCore101*>(Open(Plain(1000), 0x00101000u, "core101"));
    ASSERT_NE(select, nullptr);
    select->EnableInput();
    // Six presses are more than the range 0 to 3 has steps, so the later ones push against the
    // upper end and must leave the cursor there without answering.
    for (int f = 0; f < 6; ++f) {
        MenuPress(0, 0x2);
        EXPECT_EQ(select->UpdateChoice(), 0);
    }
    EXPECT_EQ(select->GetCursor(), 3) << "stops at 3";
    MenuPress(0x10);
    EXPECT_EQ(select->UpdateChoice(), 0) << "the confirm plays first";
    // The button is released so that the calls below see no new press. The decision taken above
    // has to finish by itself: two calls return 0 and the third returns 1.
    MenuPress(0);
    EXPECT_EQ(select->UpdateChoice(), 0);
    EXPECT_EQ(select->UpdateChoice(), 1) << "no selection arrow to wait for";
    EXPECT_EQ(select->GetAnswer(), 3);
    // The cursor was left at 3, yet the answer becomes 2 with no further UpdateChoice, so the
    // fixed setting overrides a choice already made.
    select->SetFixed(1);
    EXPECT_EQ(select->GetAnswer(), 2) << "fixed answers 2";
    MenuPress(0);
    // The progress flags are global, so the bit set above is taken back for the tests that follow.
    cGameProgress::ClearFlagSet1(2);
}

// A decide sets the selection arrow's confirm (its flash request) and the
// select answers once the arrow has cleared it again.
TEST_F(cScreenTest, TheDifficultySelectAnswersOnceItsSelectionArrowHasConfirmed)
{
    fixtures::HtlSpec timeline = Plain(1000);
    AddShownTracks(timeline, {1}, 0x60009000u);
    fixtures::HtlTrackSpec arrowTrack;
    // Track 2 carries the selection arrow itself, as a cHudItemCursor. Its single key runs from 0
    // to endFrame + 1 = 1001, so the element stays alive for the whole wait below.
    arrowTrack.id = 2;
    arrowTrack.elementId = cHudItemCursor::kId;
    arrowTrack.keys = {{1, 1, 0, timeline.endFrame + 1}};
    timeline.tracks.push_back(arrowTrack);
    auto* select = dynamic_cast<cHudScreenCore101*>(Open(timeline, 0x00101000u, "core101"));
    ASSERT_NE(select, nullptr);
    // The timeline has to run before GetTrackWork can hand out the element of track 2.
    Step(2);
    auto* arrow = dynamic_cast<cHudItemCursor*>(select->GetTrackWork(2));
    ASSERT_NE(arrow, nullptr);
    select->EnableInput();
    MenuPress(0x10);
    EXPECT_EQ(select->UpdateChoice(), 0);
    MenuPress(0);
    EXPECT_EQ(select->UpdateChoice(), 0);
    // Without an arrow the next UpdateChoice would already answer 1. Here the pending flash
    // request holds the answer back.
    EXPECT_EQ(arrow->flashRequest, 1);
    int frames = 0;
    // UpdateChoice is polled before each element update, and the updates are what let the arrow
    // work off its flash. The cap of 60 keeps a request that is never cleared from hanging the
    // test; the check for an answer of 1 then fails instead.
    while (frames < 60 && select->UpdateChoice() == 0) {
        HudSystem::UpdateElements();
        ++frames;
    }
    EXPECT_GE(frames, cHudItemCursor::kFlashFrames - 1);
    EXPECT_EQ(select->UpdateChoice(), 1);
    EXPECT_EQ(select->IsCancelled(), 0);
}

// The difficulty select over its two tracks (kind 6, file 9: the arrows'
// panel and the selection arrow): keys 191 and 192 move the cursor as the
// menus' left and right, the selection arrow shows pattern 55 at the
// cursor's cell, and the pointer's arrow and back regions press those
// buttons.
TEST_F(cScreenTest, TheDifficultySelectTakesKeysAndPointerAndShowsItsSelectionArrow)
{
    // Both tracks use element 0x60009000, which takes its data from file 9, so the file is
    // registered before the screen opens.
    ASSERT_EQ(Register(9, {list_test::Numbered(1, {100, 101}), list_test::Numbered(2, {910})}), 1);
    fixtures::HtlSpec timeline = Plain(1000);
    AddShownTracks(timeline, {1, 2}, 0x60009000u);
    const std::uint32_t savedLeft = gInputMapper.padMask[35], savedRight = gInputMapper.padMask[36],
                        savedBack = gInputMapper.padMask[27];
    // Left, right and back get one distinct bit each, so the record checks further down can tell
    // which button a pointer region pressed. The old masks are saved first because the mapper is
    // shared with other tests.
    gInputMapper.padMask[35] = 0x1;
    gInputMapper.padMask[36] = 0x2;
    gInputMapper.padMask[27] = 0x20;
    // Bit 3 gives a maximum of 4, so none of the moves below, which reach 2 at most, runs into the
    // end of the range.
    cGameProgress::SetFlagSet1(3);
    gGameProgress.difficulty = 0;
    auto* select = dynamic_cast<cHudScreenCore101*>(Open(timeline, 0x00101000u, "core101"));
    ASSERT_NE(select, nullptr);
    Step(2);
    cHudWork* arrow = select->GetTrackWork(2);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetPartPattern(cHudScreenCore101::kSelectionPart), cHudScreenCore101::kSelectionPattern);
    EXPECT_EQ(arrow->GetPartCell(cHudScreenCore101::kSelectionPart), 0);
    select->EnableInput();
    // The last row presses no key and expects the cursor to stay at 1, which shows that an earlier
    // key does not go on moving it.
    const struct {
        int key;
        int cursor;
    } steps[] = {{192, 1}, {192, 2}, {191, 1}, {0, 1}};
    for (const auto& st : steps) {
        // Buttons and keys are both cleared on each pass, so the row's own key is the sole cause
        // of a move.
        MenuPress(0);
        gKeyState.Clear();
        if (st.key != 0)
            gKeyState.SetPressed(st.key);
        EXPECT_EQ(select->UpdateChoice(), 0);
        EXPECT_EQ(select->GetCursor(), st.cursor) << "key " << st.key;
        EXPECT_EQ(arrow->GetPartCell(cHudScreenCore101::kSelectionPart), st.cursor) << "key " << st.key;
    }
    gKeyState.Clear();
    const MenuHitTable& hits = cHudScreenCore101::HitTable();
    ASSERT_EQ(hits.count, 5u);
    EXPECT_EQ(MenuHitTestActive(hits, 390.0f, 645.0f), 1) << "the left arrow";
    EXPECT_EQ(MenuHitTestActive(hits, 890.0f, 645.0f), 3) << "the right arrow";
    MenuPress(0);
    // A click on region 3 moves nothing itself. It puts the right button's mask into the repeat
    // word, and the UpdateChoice after it takes the cursor from 1 to 2.
    EXPECT_EQ(cHudScreenCore101::OnPointerRegion(arrow, 3), 1);
    EXPECT_EQ(gInputMapper.recordB.repeat, 0x2u);
    EXPECT_EQ(select->UpdateChoice(), 0);
    EXPECT_EQ(select->GetCursor(), 2) << "the right arrow's click";
    MenuPress(0);
    // Region 4 goes into the pressed word instead. Unlike a decide, back is answered by the very
    // next UpdateChoice, with no confirm to wait for, and IsCancelled is what tells the two
    // answers apart.
    EXPECT_EQ(cHudScreenCore101::OnPointerRegion(arrow, 4), 1);
    EXPECT_EQ(gInputMapper.recordB.pressed, 0x20u);
    EXPECT_EQ(select->UpdateChoice(), 1) << "back cancels";
    EXPECT_EQ(select->IsCancelled(), 1);
    EXPECT_EQ(cHudScreenCore101::OnPointerRegion(nullptr, 4), 0);
    MenuPress(0);
    gInputMapper.padMask[35] = savedLeft;
    gInputMapper.padMask[36] = savedRight;
    gInputMapper.padMask[27] = savedBack;
    cGameProgress::ClearFlagSet1(3);
}

TEST(CoreScreenValues, NoticeNumbersUseTheirDigitParts)
{
    // The parts depend on how many digits are shown, not on their values: 100 and 999 give the
    // same three. 5000 is handled as three digits, while 0 and -3 give one digit like 5. Part 10
    // serves both the one-digit and the three-digit form.
    const struct {
        int number, count;
        int parts[3];
    } cases[] = {{100, 3, {50, 10, 40}}, {999, 3, {50, 10, 40}}, {5, 1, {10}}, {0, 1, {10}},
                 {42, 2, {30, 20}},      {5000, 3, {50, 10, 40}}, {-3, 1, {10}}};
    for (const auto& c : cases) {
        int parts[3] = {};
        // The count is asserted before the parts are compared, since it decides how many entries
        // of the row mean anything.
        ASSERT_EQ(cHudScreenCore306::DigitParts(c.number, parts), c.count) << c.number;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(parts[i], c.parts[i]) << c.number;
    }
}

} // namespace
} // namespace screen_test
