/*
 * Drives the prize menu's state machine one input per step, without any HUD. A purchase takes a
 * buy step, an answer step and an empty step that settles it, after which the menu is back in
 * state 0. Leaving asks a question first when points remain, then pays them out over several
 * frames. Results land in the shared game progress and item counts, so these are cleared around
 * each test.
 */
#include <gtest/gtest.h>

#include "ui/GalleryPrizeMenu.h"
#include "state/GameProgress.h"
#include "state/HudStatusWord.h"
#include "scene/ItemInventory.h"

namespace {

struct GalleryPrizeMenuTest : ::testing::Test {
    void SetUp() override { cGameProgress::Clear(); }
    void TearDown() override { cGameProgress::Clear(); }
    static cGalleryMenuInput Buy(int id, int cost, bool blocked = false)
    {
        cGalleryMenuInput in;
        in.buy = true;
        in.selected = {id, cost, blocked};
        return in;
    }
    // Exactly one of yes and no is set, so a declined question is a real answer and not just an
    // empty frame.
    static cGalleryMenuInput Answer(bool yes)
    {
        cGalleryMenuInput in;
        in.yes = yes;
        in.no = !yes;
        return in;
    }
};

TEST_F(GalleryPrizeMenuTest, BuyingPrizes)
{
    struct Case {
        const char* what;
        cGalleryPrize prize;
        bool confirm;
        int pointsAfter;
    };
    // Each case starts with 100 points: a cost of 100 is still paid and leaves 0, while 101 is
    // refused. A cost of 0 stands for no selection.
    const Case cases[] = {
        {"an item", {20, 30, false}, true, 70},
        {"bonus count A", {GalleryPrizeMenu::kBonusAPrize, 50, false}, true, 50},
        {"bonus count B", {GalleryPrizeMenu::kBonusBPrize, 100, false}, true, 0},
        {"too dear", {20, 101, false}, true, 100},
        {"blocked", {20, 10, true}, true, 100},
        {"declined", {20, 10, false}, false, 100},
        {"nothing selected", {20, 0, false}, true, 100},
    };
    for (const Case& c : cases) {
        // Cases share the global progress, so it is cleared for each one; otherwise an earlier
        // purchase would show in the later counts.
        SetUp();
        GalleryPrizeMenu menu;
        menu.Init(100);
        EXPECT_EQ(menu.Step(Buy(c.prize.id, c.prize.cost, c.prize.blocked)), 1) << c.what;
        menu.Step(Answer(c.confirm));
        menu.Step({});
        EXPECT_EQ(menu.State(), 0) << c.what;
        EXPECT_EQ(menu.Points(), c.pointsAfter) << c.what;
        const bool bought = c.pointsAfter != 100;
        EXPECT_EQ(gGameProgress.bonusA, bought && c.prize.id == GalleryPrizeMenu::kBonusAPrize ? 1 : 0) << c.what;
        // A purchase of B adds 2 to its count where A adds 1.
        EXPECT_EQ(gGameProgress.bonusB, bought && c.prize.id == GalleryPrizeMenu::kBonusBPrize ? 2 : 0) << c.what;
        EXPECT_EQ(ItemGetCount(20), bought && c.prize.id == 20 ? 1 : 0) << c.what;
    }
}

TEST_F(GalleryPrizeMenuTest, LeavingTurnsPointsIntoCurrency)
{
    cGalleryMenuInput leave;
    leave.leave = true;
    GalleryPrizeMenu none;
    none.Init(0);
    EXPECT_EQ(none.Step(leave), 0) << "no points: done at once";

    GalleryPrizeMenu menu;
    menu.Init(5);
    menu.Step(leave);
    menu.Step({});
    EXPECT_TRUE(menu.Highlight()) << "while the question waits";
    menu.Step(Answer(false));
    EXPECT_EQ(menu.State(), 0);
    EXPECT_FALSE(menu.Highlight());
    menu.Step(leave);
    menu.Step(Answer(true));
    HudStatusTimer.store(0);
    int frames = 0;
    while (menu.Step({}) && frames < 200)
        ++frames;
    // Five points at 100 each make 500.
    EXPECT_EQ(gGameProgress.currency, 500);
    EXPECT_GT(HudStatusTimer.load(), 0) << "the payout shows the counter";
    EXPECT_EQ(menu.Points(), 0);
    // The step that answers 0 ends the loop uncounted, hence the minus one.
    EXPECT_EQ(frames, 3 + GalleryPrizeMenu::kLeaveFrames - 1) << "three pay frames, then the wait";
    EXPECT_FALSE(menu.Highlight());
}

} // namespace
