// The tower's segmented structures gm0200 (ids gm0200, gm0215) and gm0201
// on their own packs: segments break once with their table's effect and
// hide their meshes, the tower's late hide and collapse, the looping
// effect started once, out-of-range actions and the fade's facing.

#include "Gm02Fixture.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/TowerGimmicks.h"
#include "gimmick/gm02/gm0200.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The bit in a mesh's flags that tells whether it is drawn; breaking a segment or starting the
// collapse clears it.
constexpr std::uint32_t kMeshShown = 0x1;

// Sixteen names: the base, T01 to T12 for the twelve segments, and the three meshes that the tower
// hides. The number in a T name is the segment number, so a test can build the name from the
// segment it strikes.
std::vector<std::string> StructureMeshes()
{
    std::vector<std::string> names = {"base"};
    for (int k = 1; k <= 12; ++k) {
        char text[8];
        std::snprintf(text, sizeof text, "T%02d", k);
        names.push_back(text);
    }
    names.insert(names.end(), {"stage", "poly5", "poly9"});
    return names;
}

struct SegmentStructures : Gm02Test {
    // Makes the structure, gives it a pack of its own and runs Init. Null comes back both when the
    // object could not be made and when Init refuses, so one check in the test covers both.
    // Thirteen bones, 0 to 12, give a bone to each of the twelve segments.
    template <class T>
    T* MakeStructure(std::uint32_t id, const char* tag, int bones = 13)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        fixtures::cGimmickPackSpec spec(tag, bones);
        spec.motions = {0, 1, 2, 3, 4, 0x40};
        // Long enough that the motion is still running at frame 204, where the late hide is
        // checked.
        spec.frames = 300;
        spec.withCollision = true;
        spec.meshNames = StructureMeshes();
        packs.push_back(fixtures::GimmickPack(spec));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        return g->Init() == 1 ? g : nullptr;
    }
    // Looks the mesh up by name and gives -1 when there is none, which Shown then reports as not
    // shown.
    static int MeshOf(cModel& g, const char* name)
    {
        for (int i = 0; i < g.GetMeshCount(); ++i)
            if (g.GetMesh(i) != nullptr && std::string(g.GetMesh(i)->GetNameText()) == name)
                return i;
        return -1;
    }
    static bool Shown(cModel& g, const char* name)
    {
        const int i = MeshOf(g, name);
        return i >= 0 && (g.GetMesh(i)->GetFlags() & kMeshShown) != 0;
    }
};

TEST_F(SegmentStructures, ASegmentHitPastItsPointsBreaksOnceWithItsTablesEffectAndHidesItsMeshes)
{
    auto* g = MakeStructure<gm0200>(gm0200::kId, "gm0200");
    ASSERT_NE(g, nullptr);
    struct Case {
        int segment;
        int hits;
        int power;
        int effect;
        bool broken;
    };
    // Segments 1-6 hold 50, 7-12 hold 80; 11 and 12 swap their effects.
    const Case cases[] = {{1, 1, 49, 3, false}, {2, 2, 25, 4, true}, {7, 1, 79, 9, false},
                          {11, 1, 500, 14, true}, {12, 1, 80, 13, true}};
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier segment cannot be taken for
        // this one.
        Hw::cDebugCapture log;
        for (int i = 0; i < c.hits; ++i)
            Strike(*g, g->SegmentVolume(c.segment), 1, c.power);
        char text[8];
        std::snprintf(text, sizeof text, "T%02d", c.segment);
        EXPECT_EQ(g->Segment(c.segment).broken != 0, c.broken) << c.segment;
        EXPECT_EQ(Shown(*g, text), !c.broken) << c.segment;
        char line[64];
        std::snprintf(line, sizeof line, "segment %d broken, effect %d of 50200", c.segment, c.effect);
        EXPECT_EQ(log.Contains(line), c.broken) << c.segment;
    }
    // A broken segment takes no more hits: its effect does not start again.
    Hw::cDebugCapture again;
    Strike(*g, g->SegmentVolume(11), 1, 500);
    EXPECT_FALSE(again.Contains("segment 11"));
    // The 500 went far past the 80 points, and what remains is 0, not a negative number. Segments
    // count from 1, so 0 and 13 have no volume.
    EXPECT_EQ(g->Segment(11).hp, 0);
    EXPECT_EQ(g->SegmentVolume(0), nullptr);
    EXPECT_EQ(g->SegmentVolume(13), nullptr);
}

TEST_F(SegmentStructures, TheTowerBreaksFromBankGm0200AndGm0201FromItsOwnTable)
{
    auto* tower = MakeStructure<gm0200>(gm0200::kIdTower, "gm0215");
    auto* twin = MakeStructure<gm0201>(gm0201::kId, "gm0201");
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(twin, nullptr);
    Hw::cDebugCapture log;
    // 100 is enough for either group, whose limits are 50 and 80. Segment 8 gives effect 10 on the
    // tower and 14 on the twin, so the two classes read different tables.
    Strike(*tower, tower->SegmentVolume(8), 1, 100);
    // No gm0200 in the room: the break is silent.
    EXPECT_TRUE(log.Contains("[gm0215] segment 8 broken, effect 10 of 50200 (none)"));
    Strike(*twin, twin->SegmentVolume(8), 1, 100);
    Strike(*twin, twin->SegmentVolume(3), 1, 100);
    EXPECT_TRUE(log.Contains("[gm0201] segment 8 broken, effect 14 of 50201"));
    EXPECT_TRUE(log.Contains("[gm0201] segment 3 broken, effect 3 of 50201"));
}

TEST_F(SegmentStructures, TheTowersActionThreeHidesPolyFiveAndNineLateAndTheCollapseAlsoTheStageAtOnce)
{
    auto* g = MakeStructure<gm0200>(gm0200::kIdTower, "gm0215");
    ASSERT_NE(g, nullptr);
    // After 200 frames both meshes are still there and after 204 they are gone, which puts the
    // hide within those four frames.
    g->Run(3);
    for (int f = 0; f < 200; ++f)
        Frame(*g);
    EXPECT_TRUE(Shown(*g, "poly5"));
    EXPECT_TRUE(Shown(*g, "poly9"));
    for (int f = 0; f < 4; ++f)
        Frame(*g);
    EXPECT_FALSE(Shown(*g, "poly5"));
    EXPECT_FALSE(Shown(*g, "poly9"));
    EXPECT_TRUE(Shown(*g, "stage")) << "the normal start leaves the stage";

    // A second tower is needed because the first has already lost its two meshes. The collapse
    // enters action 3 at step 1 and further into the motion, and the meshes are gone before any
    // frame has run.
    auto* c = MakeStructure<gm0200>(gm0200::kIdTower, "gm0215");
    ASSERT_NE(c, nullptr);
    c->StartCollapse();
    EXPECT_EQ(c->action, 3);
    EXPECT_EQ(c->step, 1);
    EXPECT_FALSE(Shown(*c, "stage"));
    EXPECT_FALSE(Shown(*c, "poly5"));
    EXPECT_FALSE(Shown(*c, "poly9"));
    EXPECT_TRUE(Shown(*c, "T01"));
    EXPECT_GE(c->motion.GetFrame(), gm0200::kCollapseStart);
}

TEST_F(SegmentStructures, WakingTheTowerTwiceStartsItsLoopingEffectOnceAndSleepStopsIt)
{
    auto* g = MakeStructure<gm0200>(gm0200::kIdTower, "gm0215");
    ASSERT_NE(g, nullptr);
    g->SetDormant(1);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->loopingEffect, 0);
    Hw::cDebugCapture log;
    g->SetDormant(0);
    // The second wake finds the effect already marked as running and starts no other. Without that
    // mark two loops would play and one sleep would have to stop both.
    g->SetDormant(0);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "looping effect of 50215"), 1);
    EXPECT_EQ(g->loopingEffect, 1);
    EXPECT_NE(g->IsActive(), 0);
    g->SetDormant(1);
    EXPECT_EQ(g->loopingEffect, 0);
    EXPECT_EQ(g->IsActive(), 0);
}

TEST_F(SegmentStructures, ActionsOutOfRangeDoNothingAndTheMotionsFollowTheActionNumber)
{
    auto* g = MakeStructure<gm0200>(gm0200::kId, "gm0200");
    auto* t = MakeStructure<gm0201>(gm0201::kId, "gm0201");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(t, nullptr);
    for (int a : {-1, 7, 1000}) {
        g->Run(a);
        // The first number out of range is 7 for gm0200 and 6 for gm0201, so the second object
        // gets 6 where the first gets 7.
        t->Run(a == 7 ? 6 : a);
        // An offset that a running action would replace: action 1 below sets x back to 0, so an x
        // still at 5 means that no action ran.
        g->Position() = D3DXVECTOR4(5.0f, 0.0f, 0.0f, 1.0f);
        Frame(*g);
        Frame(*t);
        EXPECT_EQ(g->step, 0) << a;
        EXPECT_EQ(t->step, 0) << a;
        EXPECT_EQ(g->Position().x, 5.0f) << "no body ran for " << a;
    }
    Hw::cDebugCapture log;
    g->Run(1);
    Frame(*g);
    EXPECT_EQ(g->step, 1);
    EXPECT_EQ(g->Position().x, 0.0f) << "the motions carry the placement";
    EXPECT_EQ(g->loopingEffect, 1);
    EXPECT_FALSE(log.Contains("no motion"));
    // The current and the saved place differ, so the 7 can have come only from the saved one.
    t->Position() = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    t->startPosition = D3DXVECTOR4(7.0f, 0.0f, 0.0f, 1.0f);
    t->Run(5);
    Frame(*t);
    EXPECT_EQ(t->Position().x, 7.0f) << "action 5 starts from the saved place";
    EXPECT_FALSE(log.Contains("no motion"));
}

TEST_F(SegmentStructures, TheFadesFacingIsZeroForAZeroVectorAndTheCosineOtherwise)
{
    const D3DXVECTOR3 eye(0.0f, 0.0f, 0.0f);
    // A point equal to the eye leaves no direction to measure, and neither does a zero axis; both
    // give 0 instead of a division by zero.
    EXPECT_EQ(cSegmentStructure::Facing(eye, eye, D3DXVECTOR3(1.0f, 0.0f, 0.0f)), 0.0f);
    EXPECT_EQ(cSegmentStructure::Facing(eye, D3DXVECTOR3(1.0f, 0.0f, 0.0f), eye), 0.0f);
    // The lengths drop out: (2, 0, 0) and (1, 1, 0) give 2 / (2 x 1.4142) = 0.7071, the cosine of
    // 45 degrees.
    EXPECT_NEAR(cSegmentStructure::Facing(eye, D3DXVECTOR3(2.0f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 1.0f, 0.0f)),
                std::sqrt(0.5f), 1e-6f);
}

TEST_F(SegmentStructures, AMissingModelFailsInitAndAMissingBoneSkipsItsSegment)
{
    auto* bare = Make<gm0201>(gm0201::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
    // Five bones, 0 to 4, leave segment 9 without one while segment 4 still has its own. The same
    // blow therefore breaks just the second.
    auto* g = MakeStructure<gm0200>(gm0200::kId, "gm0200", 5);
    ASSERT_NE(g, nullptr);
    Strike(*g, g->SegmentVolume(9), 1, 500);
    EXPECT_EQ(g->Segment(9).broken, 0) << "no bone 9";
    Strike(*g, g->SegmentVolume(4), 1, 500);
    EXPECT_EQ(g->Segment(4).broken, 1);
}

TEST_F(SegmentStructures, TheRoomsPlatformRunsAndCarriedStateActOnTheStructures)
{
    auto* first = MakeStructure<gm0200>(gm0200::kId, "gm0200");
    auto* second = MakeStructure<gm0200>(gm0200::kIdTower, "gm0215");
    auto* third = MakeStructure<gm0201>(gm0201::kId, "gm0201");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    TowerGimmicks::Gm0215Carried(second, 1);
    EXPECT_EQ(second->IsActive(), 0);
    TowerGimmicks::PlatformRun(first, "battle run");
    EXPECT_EQ(first->action, 1);
    // Action 3 is set first so that the 0 after the platform's run is a visible change.
    third->Run(3);
    TowerGimmicks::PlatformRun(third, "run");
    EXPECT_EQ(third->action, 0);
    TowerGimmicks::Gm0215Carried(second, 0);
    EXPECT_NE(second->IsActive(), 0);
    EXPECT_EQ(second->loopingEffect, 1);
    // On the tower this run leads to the collapse, which is why the stage is hidden too.
    TowerGimmicks::PlatformRun(second, "second run");
    EXPECT_EQ(second->action, 3);
    EXPECT_FALSE(Shown(*second, "stage"));
    TowerGimmicks::PlatformRun(third, "jump run");
    EXPECT_EQ(third->action, 5);
    // Another class is only logged.
    cGameObj plain;
    TowerGimmicks::PlatformRun(&plain, "run");
    TowerGimmicks::Gm0215Carried(nullptr, 0);
}

} // namespace
