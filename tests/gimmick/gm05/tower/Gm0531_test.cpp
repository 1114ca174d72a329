// The ring gm0531 made by the object manager with its blocks: the places'
// cells, the wrap both ways, the first raise and each move (the places left
// sink, the new ones raised, a slot's occupant retired once), the delays of
// gm0532 and gm0533, and the retire order.

#include "TowerWorld.h"

#include "gimmick/LabTowerGimmicks.h"
#include "gimmick/gm05/gm0531.h"
#include "gimmick/gm05/gm0542.h"
#include "obj/ObjSpawnInfo.h"

#include <set>

namespace {

// Creates rings through the object manager, runs whole frames of the world and inspects which
// cells hold blocks. A ring starts through Start or command 0, waits out any delay, then raises
// two runs of places led by a and b. When its timer runs out both leaders step, the place left is
// let go to sink and the newly reached one is raised. Links and sink orders reach the blocks a
// frame later, so several checks need an extra frame.
struct Ring : TowerTest {
    void SetUp() override
    {
        TowerTest::SetUp();
        StartPacks({gm0531::kId, gm0531::kReversedId, gm0531::kLateId, gm0542::kId});
    }
    gm0531* Create(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        return dynamic_cast<gm0531*>(ObjManager::Create(id, &spawn, -1));
    }
    // Walks the cells of place p and every slot in each, counting the references that still
    // resolve to an object. A slot whose Get gives null counts as empty.
    static int CellsOf(const gm0531& g, int p)
    {
        int n = 0;
        for (int i = gm0531::FirstCell(p); i < gm0531::FirstCell(p) + gm0531::CellCount(p); ++i)
            for (const cObjRef& slot : g.children[i])
                n += slot.Get() != nullptr ? 1 : 0;
        return n;
    }
};

TEST(RingPlaces, TheTwentyPlacesCoverTheSixtyFourCellsOnceAndStepBothWaysAcrossTheEnds)
{
    std::set<int> cells;
    // insert reports false for a number already present, so a cell shared by two places fails at
    // once. The size and the largest number then show that no cell is left out.
    for (int p = 0; p < gm0531::kRing; ++p)
        for (int i = 0; i < gm0531::CellCount(p); ++i)
            EXPECT_TRUE(cells.insert(gm0531::FirstCell(p) + i).second) << "place " << p;
    EXPECT_EQ(cells.size(), 64u);
    EXPECT_EQ(*cells.rbegin(), 63);
    struct Case {
        int from;
        bool reversed;
        int to;
    };
    // The pairs 19 to 0 and 0 to 19 are the wraps; the others are plain steps of one in each
    // direction.
    for (const Case c : {Case{0, false, 1}, Case{19, false, 0}, Case{0, true, 19}, Case{19, true, 18},
                         Case{10, true, 9}})
        EXPECT_EQ(gm0531::NextPlace(c.from, c.reversed), c.to) << c.from << (c.reversed ? " back" : " on");
}

TEST_F(Ring, TheFirstRunRaisesEightPlacesAndEachMoveSinksTheLeftAndRaisesTheNew)
{
    gm0531* g = Create(gm0531::kId);
    ASSERT_NE(g, nullptr);
    gm0531::Start(g);
    Frames(1);
    const int first = g->made;
    EXPECT_GT(first, 0);
    // Two runs of four places are up, 0 to 3 and 10 to 13. Place 4 is the next one ahead and must
    // still be empty.
    for (int p : {0, 1, 2, 3, 10, 11, 12, 13})
        EXPECT_GT(CellsOf(*g, p), 0) << "place " << p;
    EXPECT_EQ(CellsOf(*g, 4), 0);
    Frames(1);
    gm0542* block = nullptr;
    // There is no break, so the last occupied slot of the cell is the one kept.
    for (const cObjRef& slot : g->children[0])
        if (slot.Get() != nullptr)
            block = dynamic_cast<gm0542*>(slot.Get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Link.Get(), g) << "the link arrives through the queue";

    // Cutting the timer short makes the move fall due in the next frame instead of after its full
    // wait.
    g->timer = 1.0f;
    Frames(1);
    EXPECT_EQ(g->a, 1);
    EXPECT_EQ(g->b, 11);
    EXPECT_EQ(CellsOf(*g, 0), 0) << "the place left is let go";
    // The run from 1 overlaps the old run from 0 in places 1 to 3, so cells raised again there
    // already have occupants. Each must be replaced, not doubled.
    EXPECT_GT(g->replaced, 0) << "place 1's cells made again over their occupants";
    Frames(1);
    EXPECT_TRUE(block->IsAction(0, gm0542::kSink)) << "its block sinks";
    EXPECT_FALSE(block->IsRetired());
    cObj* held = nullptr;
    for (const cObjRef& slot : g->children[gm0531::FirstCell(1)])
        if (slot.Get() != nullptr)
            held = slot.Get();
    ASSERT_NE(held, nullptr);
    // Command 1 retires what the ring still holds. The block from place 0 left the ring's slots
    // when the ring moved on, so this sweep must not reach it.
    g->SetSwitch(1);
    EXPECT_EQ(g->LiveChildren(), 0);
    EXPECT_TRUE(held->IsRetired()) << "the blocks held are retired";
    EXPECT_FALSE(block->IsRetired()) << "a sinking block goes by itself";
}

TEST_F(Ring, TheReversedRingWaitsItsDelayStartsAtThreeAndThirteenAndStepsBack)
{
    gm0531* g = Create(gm0531::kReversedId);
    gm0531* late = Create(gm0531::kLateId);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(g->a, 3);
    EXPECT_EQ(g->b, 13);
    EXPECT_TRUE(g->Reversed());
    EXPECT_FLOAT_EQ(g->startDelay, 220.0f);
    EXPECT_FLOAT_EQ(late->startDelay, 110.0f);
    EXPECT_FALSE(late->Reversed());
    g->SetSwitch(0);
    Frames(1);
    EXPECT_EQ(g->made, 0) << "nothing during the delay";
    // Half a frame is left of the 220, and two frames give it time to run out and the first raise
    // to happen.
    g->startDelay = 0.5f;
    Frames(2);
    EXPECT_GT(g->made, 0);
    g->timer = 1.0f;
    Frames(1);
    EXPECT_EQ(g->a, 2);
    EXPECT_EQ(g->b, 12);
    // Putting the leader at 0 tests the wrap directly: a step back must give 19, not -1.
    g->a = 0;
    g->timer = 1.0f;
    Frames(1);
    EXPECT_EQ(g->a, 19) << "below 0 wraps to the ring's end";
    EXPECT_GT(CellsOf(*g, 19), 0);
}

TEST_F(Ring, ItsBlocksTakeTheDirectionWordAsTheirVariantAndRiseWithTheFirstEffects)
{
    gm0531* forward = Create(gm0531::kId);
    gm0531* reversed = Create(gm0531::kReversedId);
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(reversed, nullptr);
    // Without its delay the reversed ring raises in the same frame as the forward one, so both can
    // be checked by the same loop.
    reversed->startDelay = 0.0f;
    gm0531::Start(forward);
    reversed->SetSwitch(0);
    Frames(1);
    for (const gm0531* g : {forward, reversed}) {
        gm0542* block = nullptr;
        for (const cObjRef& slot : g->children[0])
            if (slot.Get() != nullptr)
                block = dynamic_cast<gm0542*>(slot.Get());
        ASSERT_NE(block, nullptr);
        const bool back = g == reversed;
        // The variant is signed and the direction word unsigned, so the cast compares them as the
        // same bits.
        EXPECT_EQ(static_cast<std::uint32_t>(block->variant), back ? gm0531::kReverse : 0u);
        EXPECT_EQ(block->spawnWordA, 0u);
        EXPECT_EQ(block->EffectRise, 0u) << (back ? "reversed" : "forward");
        EXPECT_EQ(block->EffectSink, 5u);
        EXPECT_FALSE(block->IsAction(0, gm0542::kHold)) << "a ring's block rises";
    }
}

} // namespace
