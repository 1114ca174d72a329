// The number notice's hold and close, the facade's number openers and
// their flags, the two-page notice outside a room, the tutorial overlay's
// waits and its hold on the UI flow, the title card's query, and the revive
// notice asked from a worker.

#include "ScreenTest.h"

#include "hw/app/GameFlags.h"
#include "ui/HudStatusTimer.h"
#include "ui/element/HudFacade.h"
#include "ui/element/UiFlow.h"
#include "ui/screen/HudCoreScreens.h"
#include "ui/screen/NumberScreens.h"
#include "ui/screen/cHudScreenSubscr890.h"
#include "ui/screen/cHudScreenTitle100.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreenTutorial900.h"

#include <algorithm>
#include <thread>

namespace screen_test {
namespace {

// Control track 1 holding at frame 10.
fixtures::HtlSpec HeldAt10()
{
    fixtures::HtlSpec s;
    s.endFrame = 100;
    fixtures::HtlTrackSpec t;
    t.id = 1;
    t.control = 1;
    // The key ends at 10 with kEndHold, so the playhead waits there although the file runs to 100.
    // That gives the number notice a held key to reach before it accepts a button.
    fixtures::HtlKeySpec k;
    k.id = 1;
    k.start = 0;
    k.end = 10;
    k.endAction = Htl::kEndHold;
    t.keys = {k};
    s.tracks = {t};
    return s;
}

// The notices set flags that outlive the screens, so a test that stops early or leaves a notice
// open would pass them on. The teardown clears the button guide, the hold and popup flags and the
// two game flag bits, and then runs the base teardown.
class cNoticeScreenTest : public cScreenTest {
protected:
    void TearDown() override
    {
        HudSystem::CloseButtonGuide(1);
        HudSystem::ClearHoldFlag();
        HudSystem::ClearPopupFlag();
        GameFlags::ClearBits(2, HudPauseBit);
        GameFlags::ClearBits(3, cHudScreenCore306::kOpenBit);
        cScreenTest::TearDown();
    }
};

TEST_F(cNoticeScreenTest, TheNumberNoticeHoldsTheGameUntilAButtonAfterItsHeldKey)
{
    ASSERT_EQ(pack.Register({{"core306", HeldAt10()}}), 1);
    auto* s = dynamic_cast<cHudScreenCore306*>(HudSystem::OpenNumberNotice(100));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(HudSystem::GetHoldFlag(), 1);
    EXPECT_TRUE(GameFlags::Test(3, cHudScreenCore306::kOpenBit));
    s->EnableInput();
    // This press comes too early: after 5 steps the timeline is short of frame 10, so the notice
    // must not react to it.
    MenuPress(0x10);
    Step(5);
    EXPECT_EQ(s->GetStepWord(), 0) << "the timeline has not reached its held key";
    // The early press is released before the held key is reached, so it cannot count as the answer
    // there. With 10 more steps, 15 in all, the notice is waiting and shows its button guide.
    MenuPress(0);
    Step(10);
    ASSERT_EQ(s->GetStepWord(), 1);
    EXPECT_NE(HudSystem::GetButtonGuide(), nullptr);
    // A different button from the early one dismisses the notice, which fits a wait for any
    // button. The step word goes to 2 first; the screen and its flags are gone within three more
    // steps.
    MenuPress(0x100);
    Step();
    MenuPress(0);
    EXPECT_EQ(s->GetStepWord(), 2);
    Step(3);
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0);
    EXPECT_EQ(HudSystem::GetHoldFlag(), 0);
    EXPECT_FALSE(GameFlags::Test(3, cHudScreenCore306::kOpenBit));
}

TEST_F(cNoticeScreenTest, ThePopupSetsItsFlagAndItsEndClearsIt)
{
    ASSERT_EQ(pack.Register({{"core007", Plain(1000)}}), 1);
    auto* s = dynamic_cast<cHudScreenCore007*>(HudSystem::OpenNumberPopup(42));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetNumber(), 42);
    EXPECT_EQ(HudSystem::GetPopupFlag(), 1);
    EXPECT_EQ(HudSystem::GetAltPickupFlag(), 1) << "the facade's flag, which the pause menu reads";
    // 180 frames shown and 40 of closing make 220. The 5 extra leave room for the end request to
    // be carried out and the screen deleted, after which s must not be used.
    Step(180 + 40 + 5);
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0);
    EXPECT_EQ(HudSystem::GetPopupFlag(), 0);
    EXPECT_EQ(HudSystem::GetAltPickupFlag(), 0);
}

TEST_F(cNoticeScreenTest, OutsideARoomTheTwoPageNoticeEndsAfterItsSecondPage)
{
    fixtures::HtlSpec spec = Plain(5000);
    // Tracks 2 and 3 are the two pages. Their keys end at 5001, one past the timeline, so neither
    // page runs out while the test is stepping.
    for (int t : {2, 3}) {
        fixtures::HtlTrackSpec page;
        page.id = t;
        page.elementId = 0x60005001u;
        page.keys = {{1, 1, 0, 5001}};
        spec.tracks.push_back(page);
    }
    auto* s = dynamic_cast<cHudScreenSubscr890*>(Open(spec, cHudScreenSubscr890::kScreenId, "subscr890"));
    ASSERT_NE(s, nullptr);
    s->EnableInput();
    Step(2);
    EXPECT_EQ(s->IsOutsideRoom(), 1);
    // The page needs these 45 frames to reach step 2, where it takes a press. After the press, 20
    // more steps bring the second page, which goes through the same wait again.
    Step(20 + 25);
    EXPECT_EQ(s->GetPage(), 0);
    EXPECT_EQ(s->GetStep(), 2);
    MenuPress(0x10);
    Step();
    MenuPress(0);
    Step(20);
    EXPECT_EQ(s->GetPage(), 1);
    Step(20 + 25);
    MenuPress(0x10);
    Step();
    MenuPress(0);
    // The step that took the press is not part of this count. 19 steps after it the notice is
    // still unfinished, and the 20th completes it.
    Step(19);
    EXPECT_EQ(s->IsDone(), 0);
    Step();
    EXPECT_EQ(s->IsDone(), 1);
}

TEST_F(cNoticeScreenTest, TheTutorialOverlayWaits60FramesBeforeItTakesAPress)
{
    // The mode is set to 1 before opening so that both changes can be seen: the overlay drops it
    // to 0 while it runs, and its end must bring back 1.
    UiFlow::SetMode(1);
    auto* s = dynamic_cast<cHudScreenTutorial900*>(Open(Plain(5000), cHudScreenTutorial900::kScreenId, "tutorial900"));
    ASSERT_NE(s, nullptr);
    s->EnableInput();
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(UiFlow::GetMode(), 0) << "the flow held while it runs";
    Step(2);
    // The button stays down through all the waiting below. After 30 steps the overlay is still in
    // phase 1, so an early press is not acted on before the wait is over.
    MenuPress(0x10);
    Step(30);
    EXPECT_EQ(s->GetPhase(), 1);
    // The loop stops as soon as phase 3 is reached, so the 58 steps that follow are counted from
    // there. The limit of 40 keeps the test from hanging, and the assert after it reports a phase
    // that never came.
    for (int i = 0; i < 40 && s->GetPhase() != 3; ++i)
        Step();
    MenuPress(0);
    ASSERT_EQ(s->GetPhase(), 3);
    // The closing is checked from both sides: after 58 steps no end is requested, and 3 more are
    // enough for the screen to be deleted. s is therefore last read before those 3.
    Step(58);
    EXPECT_EQ(s->IsEndRequested(), 0);
    EXPECT_EQ(UiFlow::GetMode(), 0);
    Step(3);
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0);
    EXPECT_EQ(UiFlow::GetMode(), 1) << "and given back at its end";
}

TEST_F(cNoticeScreenTest, TheTutorialSlotKeepsItsOverlayUntilAnOverlayEnds)
{
    ASSERT_EQ(pack.Register({{"tutorial900", Plain(5000)}}), 1);
    cHudScreen* kept = HudSystem::OpenTutorialScreen();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(HudSystem::GetTutorialScreen(), kept);
    // The opener runs first: the slot is read after it.
    cHudScreen* opened = HudScreenManager::OpenChapterHudScreen();
    EXPECT_EQ(opened, HudSystem::GetTutorialScreen()) << "the rooms' opener keeps it too";
    cHudScreen* second = HudSystem::GetTutorialScreen();
    // The slot holds one overlay, the newest. Opening a second one replaces the first in the slot
    // but leaves it open.
    ASSERT_NE(second, kept);
    Step(2);
    // The first one ended: the kept one is ended with it and the slot cleared.
    kept->RequestEnd();
    Step(2);
    EXPECT_EQ(HudSystem::GetTutorialScreen(), nullptr);
    // The second overlay may already be deleted, so the manager is asked about the pointer and the
    // screen itself is not touched.
    EXPECT_EQ(HudScreenManager::IsOpen(second), 0);
    Step(2);
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0);
    EXPECT_EQ(HudSystem::GetTutorialScreen(), nullptr);
    // Two overlays were open at once, so the flow mode and the pause bit are checked after both
    // have ended: neither may leave its hold behind.
    EXPECT_EQ(UiFlow::GetMode(), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
}

TEST_F(cNoticeScreenTest, TheTitleCardAnswersARequestOfOne)
{
    auto* s = dynamic_cast<cHudScreenTitle100*>(Open(Plain(100), cHudScreenTitle100::kScreenId, "title100"));
    ASSERT_NE(s, nullptr);
    // Query gives back the request as it stands, but GetAnswer turns to 1 for a request of 1
    // alone. A request of 2 is reported by Query and still leaves the answer at 0.
    EXPECT_EQ(s->Query(0), 0);
    EXPECT_EQ(s->GetAnswer(), 0);
    s->SetRequest(2);
    EXPECT_EQ(s->Query(0), 2);
    EXPECT_EQ(s->GetAnswer(), 0);
    s->SetRequest(1);
    EXPECT_EQ(s->Query(0), 1);
    EXPECT_EQ(s->GetAnswer(), 1);
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

constexpr std::uint32_t kReviveNoticeId = 8;

// A revive asked from a worker shows its notice at the HUD frame's next
// step, once per request, with cue 229, and the notice closes itself.
TEST_F(cNoticeScreenTest, ARevivesNoticeOpensAtTheNextHudStepOncePerRequestAndClosesItself)
{
    HudStatusTimerStep(); // nothing left asked by an earlier test
    // The counter keeps running from test to test, so the check is against its value before the
    // request and not against a fixed number.
    const int before = HudReviveNoticeCount();
    std::thread worker([] { HudReviveNotice(); });
    // The join makes sure that the worker's call has finished, so finding no notice afterwards
    // means that the call merely recorded the request, not that it was still running.
    worker.join();
    EXPECT_EQ(HudReviveNoticeCount(), before + 1);
    EXPECT_EQ(HudWorkManager::Find(kReviveNoticeId), nullptr) << "not on the worker";
    HudStatusTimerStep();
    ASSERT_NE(HudWorkManager::Find(kReviveNoticeId), nullptr);
    EXPECT_EQ(HudWorkManager::Find(kReviveNoticeId)->GetPriority(), 200);
    // This second step has no new request behind it. It must not open the notice again, and the
    // cue count of exactly 1 shows that it did not.
    HudStatusTimerStep();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), std::pair<std::string, int>{"core", 229}), 1);
    int frames = 0;
    // The notice's life is counted in element updates, and it has to close by itself after 119 to
    // 122 of them. If it never closes, the loop stops at 200 and the upper limit fails.
    while (HudWorkManager::Find(kReviveNoticeId) != nullptr && frames < 200) {
        HudSystem::UpdateElements();
        ++frames;
    }
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 122);
}

} // namespace
} // namespace screen_test
