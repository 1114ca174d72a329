// The ring menu on a fixture layout of its file 0xb10: the ring (scene
// 900), badge entries (scene 5), the source (scene 15), the frame cursor
// (scene 11) and the base (scene 21), turned by menu words.

#include "ListTestSupport.h"

#include "ui/element/cHudMenuBadge.h"
#include "ui/element/cHudRingMenu.h"
#include "scene/ItemInventory.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace list_test;

// Builds a ring menu with a chosen number of badge entries, turns it by direct calls or by
// direction words, and reads back entry values, angles and frame counters. The first fixture
// registers the layouts that Create needs, Ring assembles a menu on them, and time passes only
// when a test calls Update. Entry values start at 100, so the value at the front tells how far the
// ring has turned. The direction word is a global shared with the menu, so it has to be zeroed
// after use. The badge tests at the end work the same way on the item inventory, which is global
// too.
constexpr std::uint32_t kBadge = 0x60b10005u, kSourceElement = 0x60b10015u, kFrameElement = 0x60b10011u,
                        kBaseElement = 0x60b10021u;
constexpr float kTwoPi = 6.28318530717958647692f;

class cRingMenuTest : public cListElements {
protected:
    void SetUp() override
    {
        // The base set-up has to come first. With the test creator removed, Create must yield the
        // real classes, which the dynamic_cast in Ring depends on.
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(cHudRingMenu::kHudId,
                              {Numbered(900, {1}), Numbered(5, {1, 2, 3, 4, 5}), Numbered(15, {1, 2, 3, 4, 5, 6}),
                               Numbered(11, {1, 2, 3, 4, 5, 6}), Numbered(21, {1, 2, 3, 4})}),
                  1);
    }
    // The elements and part numbers are set before the first entry is added. The null check uses
    // EXPECT and a plain return, because ASSERT cannot be used in a function that returns a value.
    cHudRingMenu* Ring(int entries)
    {
        auto* ring = dynamic_cast<cHudRingMenu*>(HudWorkManager::Create(cHudRingMenu::kHudId, 20, -1));
        EXPECT_NE(ring, nullptr);
        if (ring == nullptr)
            return nullptr;
        ring->SetSource(kSourceElement);
        ring->SetBase(kBaseElement, 2);
        ring->SetFrame(kFrameElement, 2);
        ring->SetFrameParts(2, 3, 4, 5, 6);
        ring->SetEntryParts(2, 3, 4, 5);
        ring->SetLabelParts(1, 2);
        ring->SetFrontLabelParts(3, 4);
        ring->SetSourcePartA(5);
        ring->SetSourcePartB(6);
        ring->SetRestorePart(1);
        // Entry i gets value 100 + i, so eight entries carry 100 to 107, and none of these can be
        // confused with an index or with the -1 that an empty ring reports.
        for (int i = 0; i < entries; ++i)
            EXPECT_NE(ring->AddEntry(kBadge, 100 + i), nullptr);
        return ring;
    }
    static float Angle(const cHudRingMenu* ring, int n)
    {
        return ring->GetEntry(n)->GetShownAngle();
    }
    // Lists the values in ring order. A turn rotates this order, so element 0 is the value at the
    // front.
    static std::vector<int> Values(const cHudRingMenu* ring)
    {
        std::vector<int> out;
        for (int i = 0; i < ring->GetCount(); ++i)
            out.push_back(ring->GetEntry(i)->GetValue());
        return out;
    }
    static void Frames(cHudRingMenu* ring, int n)
    {
        for (int i = 0; i < n; ++i)
            ring->Update();
    }
    // Gives the menu one direction word for a single step. Left set, the word would be read again
    // by the next step. No Update runs here, so callers add Frames where a turn has to advance.
    static void Step(cHudRingMenu* ring, std::uint32_t direction)
    {
        HudMenuDirection = direction;
        ring->Step();
        HudMenuDirection = 0;
    }
};

struct cCountCase {
    int entries;
    float framesPerStep;
};

TEST_F(cRingMenuTest, EntriesLaidOutByCount)
{
    // The cases pin the change from 10 frames at 4 entries to 8 frames at 5. An empty ring takes 5
    // frames, like rings of 10 and 20, and not 10 like a ring of one.
    for (const cCountCase& c : {cCountCase{0, 5.0f}, {1, 10.0f}, {4, 10.0f}, {5, 8.0f}, {8, 8.0f}, {10, 5.0f},
                                {20, 5.0f}}) {
        SCOPED_TRACE(c.entries);
        cHudRingMenu* ring = Ring(c.entries);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->GetCount(), c.entries);
        EXPECT_EQ(ring->GetFramesPerStep(), c.framesPerStep);
        // Entries are spread evenly over the full circle in radians: with 4 entries, entry 1
        // stands at 6.2832 / 4 = 1.5708. With no entries the loop does not run.
        for (int k = 0; k < c.entries; ++k)
            EXPECT_NEAR(Angle(ring, k), static_cast<float>(k) * kTwoPi / static_cast<float>(c.entries), 1e-5f);
        EXPECT_EQ(ring->GetFrontValue(), c.entries > 0 ? 100 : -1);
        // All cases share one fixture, so each ring is closed before the next one is created.
        ring->Close();
    }
}

TEST_F(cRingMenuTest, TwentyFirstEntryIsRefused)
{
    cHudRingMenu* ring = Ring(20);
    // The order is copied before the extra call, so the test shows that a refusal returns null and
    // also leaves count and order as they were.
    const std::vector<int> before = Values(ring);
    EXPECT_EQ(ring->AddEntry(kBadge, 999), nullptr);
    EXPECT_EQ(ring->GetCount(), 20);
    EXPECT_EQ(Values(ring), before);
}

TEST_F(cRingMenuTest, AnEntryThatIsNoBadgeIsRefused)
{
    cHudRingMenu* ring = Ring(2);
    // The base element's layout is registered, so this id differs from a valid entry in its type
    // and not in a lack of layout.
    EXPECT_EQ(ring->AddEntry(kBaseElement, 7), nullptr);
    EXPECT_EQ(ring->GetCount(), 2);
}

TEST_F(cRingMenuTest, NoEntriesNoTurn)
{
    cHudRingMenu* ring = Ring(0);
    ring->Turn(1);
    ring->Turn(-3);
    Frames(ring, 3);
    Step(ring, HudMenuInput::kDown);
    EXPECT_EQ(ring->GetCount(), 0);
    EXPECT_EQ(ring->GetFront(), nullptr);
    EXPECT_EQ(ring->GetFrontValue(), -1);
    // Neither Turn(-3) nor the other calls leave a trace: the step count is still 1, not 3.
    EXPECT_EQ(ring->GetSteps(), 1);
}

TEST_F(cRingMenuTest, OneEntryIgnoresInput)
{
    cHudRingMenu* ring = Ring(1);
    // A ring of one has 10 frames per step, so twenty updates leave the counter stopped at 10. A
    // turn accepted afterwards would show as a lower number.
    Frames(ring, 20);
    Step(ring, HudMenuInput::kDown);
    Step(ring, HudMenuInput::kUp);
    EXPECT_EQ(ring->GetAnimationFrame(), 10.0f) << "no turn restarted the animation";
    EXPECT_EQ(ring->GetFrontValue(), 100);
}

TEST_F(cRingMenuTest, DownAndUpTurnOneEntryOnceTheStepHasRun)
{
    cHudRingMenu* ring = Ring(8);
    // The first press turns the ring at once, although no frame has run since it was made.
    Step(ring, HudMenuInput::kDown);
    EXPECT_EQ(ring->GetFrontValue(), 101);
    Step(ring, HudMenuInput::kDown);
    EXPECT_EQ(ring->GetFrontValue(), 101) << "the turn's first step has not run";
    // Eight entries mean 8 frames per step, so this is the shortest wait after which the next
    // press is accepted.
    Frames(ring, 8);
    Step(ring, HudMenuInput::kUp);
    EXPECT_EQ(ring->GetFrontValue(), 100);
    EXPECT_EQ(ring->GetDirection(), -1.0f);
    Frames(ring, 8);
    Step(ring, HudMenuInput::kDownRepeat);
    EXPECT_EQ(ring->GetFrontValue(), 101) << "the repeat turns too";
}

TEST_F(cRingMenuTest, FullTurnComesBackToTheFront)
{
    cHudRingMenu* ring = Ring(8);
    std::vector<int> fronts;
    for (int i = 0; i < 8; ++i) {
        Step(ring, HudMenuInput::kDown);
        // The front changes at the press and not at the end of the animation, so it can be read
        // before the frames run.
        fronts.push_back(ring->GetFrontValue());
        Frames(ring, 8);
    }
    EXPECT_EQ(fronts, (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 100}));
    // An update shows the progress made before it: the first after a turn shows 0/8 and the eighth
    // 7/8. This ninth one shows 8/8, which puts the entries exactly on their resting angles.
    Frames(ring, 1);
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(Angle(ring, k), static_cast<float>(k) * kTwoPi / 8.0f, 1e-5f);
}

TEST_F(cRingMenuTest, TurnAnimatesFromTheOldAngles)
{
    cHudRingMenu* ring = Ring(8);
    ring->Turn(1);
    ring->Update();
    const float step = kTwoPi / 8.0f;
    EXPECT_NEAR(Angle(ring, 0), step, 1e-5f) << "the new front starts where it stood";
    Frames(ring, 3);
    // Four updates have run since the turn, and the fourth shows 3/8 of the way: 0.7854 * 5/8 =
    // 0.4909.
    EXPECT_NEAR(Angle(ring, 0), step * (1.0f - 3.0f / 8.0f), 1e-5f);
    // Ten more updates go past the end of the turn. The angle rests at 0 and the counter stops at
    // 8.
    Frames(ring, 10);
    EXPECT_NEAR(Angle(ring, 0), 0.0f, 1e-5f);
    EXPECT_EQ(ring->GetAnimationFrame(), 8.0f);
}

TEST_F(cRingMenuTest, TurnThreeOnFiveEntries)
{
    cHudRingMenu* ring = Ring(5);
    ring->Turn(3);
    // Turning by 3 moves the first three entries to the back, so 100 goes from index 0 to index 2.
    EXPECT_EQ(Values(ring), (std::vector<int>{103, 104, 100, 101, 102}));
    EXPECT_EQ(ring->GetSteps(), 3);
    // The whole turn lasts 3 * 8 = 24 frames, but the next press is accepted after the first 8.
    // Seven updates are one too few.
    Frames(ring, 7);
    Step(ring, HudMenuInput::kDown);
    EXPECT_EQ(ring->GetFrontValue(), 103) << "not yet 8 frames";
    Frames(ring, 1);
    Step(ring, HudMenuInput::kDown);
    EXPECT_EQ(ring->GetFrontValue(), 104);
    // A direct Turn does not wait as a press does: the last press has had no frame yet. The order
    // was 104, 100, 101, 102, 103, and turning back by 2 brings the last two entries to the front.
    ring->Turn(-2);
    EXPECT_EQ(Values(ring), (std::vector<int>{102, 103, 104, 100, 101}));
    // Two steps of 8 frames each make a turn of 16, whichever way it goes.
    Frames(ring, 16);
    EXPECT_EQ(ring->GetAnimationFrame(), 16.0f);
}

TEST_F(cRingMenuTest, TurnSignLaysEntriesOutTheOtherWay)
{
    cHudRingMenu* ring = Ring(0);
    // Only the sign of the argument counts: -5 reverses the layout without making the gaps five
    // times as wide. Sign and start angle are set while the ring is empty, before any entry is
    // placed.
    ring->SetTurnSign(-5);
    ring->SetStartAngle(0.5f);
    for (int i = 0; i < 4; ++i)
        ring->AddEntry(kBadge, i);
    // Angles may go below zero and are not wrapped: entry 1 stands at 0.5 - 1.5708 = -1.0708.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(Angle(ring, k), 0.5f - static_cast<float>(k) * kTwoPi / 4.0f, 1e-5f);
}

TEST_F(cRingMenuTest, EntriesSitOnTheBaseAnchorAndCloseWithTheRing)
{
    cHudRingMenu* ring = Ring(3);
    // Part 2 is the anchor that Ring named in SetBase, so moving it moves the position that the
    // ring reports after its updates.
    Place(ring->GetBaseElement(), 2, 40.0f, -30.0f);
    Frames(ring, 2);
    cHudMenuBadge* entry = ring->GetEntry(1);
    EXPECT_EQ(entry->GetTarget(), ring->GetBaseElement());
    EXPECT_EQ(entry->TargetPart(entry->GetIndex()), 2);
    EXPECT_EQ(ring->GetAnchorPosition()->x, 40.0f);
    // The pointers to the source and the entry are taken before Close and read after it. Closing
    // marks these elements dead, and nothing here runs the pass that removes them.
    cHudWork* source = ring->GetSourceElement();
    ring->Close();
    EXPECT_EQ(entry->IsDead(), 1);
    EXPECT_EQ(source->IsDead(), 1);
}

TEST_F(cRingMenuTest, FocusShowsTheBaseParts)
{
    cHudRingMenu* ring = Ring(3);
    // The first part is shown with focus and the second without. The frame element switches
    // likewise between its parts 2 and 4.
    ring->SetBaseParts(3, 4);
    ring->ShowFocus(1);
    EXPECT_EQ(ring->GetBaseElement()->IsPartVisible(3), 1);
    EXPECT_EQ(ring->GetBaseElement()->IsPartVisible(4), 0);
    EXPECT_EQ(ring->GetFrameElement()->IsPartVisible(2), 1);
    ring->ShowFocus(0);
    EXPECT_EQ(ring->GetBaseElement()->IsPartVisible(3), 0);
    EXPECT_EQ(ring->GetBaseElement()->IsPartVisible(4), 1);
    EXPECT_EQ(ring->GetFrameElement()->IsPartVisible(2), 0);
    EXPECT_EQ(ring->GetFrameElement()->IsPartVisible(4), 1);
}

// A badge in mode 3 shows the count of its entry's item: one or two digits,
// the stock over its maximum, or the switch mark of items 69..73.
class cMenuBadgeTest : public cListElements {
protected:
    static constexpr std::uint32_t kItemCell = 0x60b20005u;
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        // The inventory is global, so it is reset before and after each test. TearDown also clears
        // switch bit 0, which the last check sets.
        ItemResetInventory();
        ASSERT_EQ(RegisterFor(kItemCell, {Numbered(5, {1, 100, 110, 111, 120, 121, 122, 200})}), 1);
    }
    void TearDown() override
    {
        ItemResetInventory();
        cGameProgress::ClearSwitchBit(0);
        cListElements::TearDown();
    }
};

TEST_F(cMenuBadgeTest, CountModeShowsTheItemsCount)
{
    struct cCase {
        int item, count;
        std::vector<std::pair<int, int>> visible; // part, visible
        std::vector<std::pair<int, int>> cells;   // part, cell
    };
    // A count of 7 fits one digit and uses part 120 alone. A count of 12 hides that part and shows
    // 1 in part 121 and 2 in part 122. Items 15 and 17 use parts 110 and 111 instead, the stock
    // first: 3 over 4 for item 15.
    const cCase cases[] = {
        {5, 7, {{120, 1}, {121, 0}, {122, 0}}, {{120, 7}}},
        {5, 12, {{120, 0}, {121, 1}, {122, 1}}, {{121, 1}, {122, 2}}},
        {15, 3, {{100, 1}}, {{110, 3}, {111, 4}}},
        {17, 1, {{100, 1}}, {{110, 1}, {111, 2}}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " count " << c.count);
        ItemSetCount(c.item, c.count);
        auto* badge = dynamic_cast<cHudMenuBadge*>(HudWorkManager::Create(kItemCell, 20, -1));
        ASSERT_NE(badge, nullptr);
        badge->SetValue(c.item);
        badge->SetMode(cHudMenuBadge::kCountMode);
        // Count, value and mode are all in place before this update, after which the parts are
        // read.
        badge->Update();
        for (const auto& [part, on] : c.visible)
            EXPECT_EQ(badge->IsPartVisible(part), on) << "part " << part;
        for (const auto& [part, cell] : c.cells)
            EXPECT_EQ(badge->GetPartCell(part), cell) << "part " << part;
        badge->Close();
    }
    auto* badge = dynamic_cast<cHudMenuBadge*>(HudWorkManager::Create(kItemCell, 20, -1));
    ASSERT_NE(badge, nullptr);
    badge->SetValue(69);
    badge->SetMode(cHudMenuBadge::kCountMode);
    badge->Update();
    EXPECT_EQ(badge->IsPartVisible(200), 0);
    cGameProgress::SetSwitchBit(0);
    // The same badge picks up the changed bit on its next update, so the switch state is not fixed
    // when the mode is set.
    badge->Update();
    EXPECT_EQ(badge->IsPartVisible(200), 1) << "item 69's switch is bit 0";
    badge->Close();
}

} // namespace
