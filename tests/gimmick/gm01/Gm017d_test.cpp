// The breaking structure gm017d on its own pack: the counted inner hits
// and their cooldown, the collapse by type 403 once, the tear's fixed
// frames, the started count and the shake after the collapse.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/StationGimmicks.h"
#include "gimmick/gm01/gm017d.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "state/TimeScale.h"

#include <string>

namespace {

// Each structure is built from a pack written for it, with the seven mesh names that the tests
// look up. The bone count can be lowered to see how the structure copes with missing hinges.
struct BreakingStructure : SmallGimmickTest {
    gm017d* MakeStructure(int bones = 15)
    {
        auto* g = Make<gm017d>(gm017d::kId);
        if (g == nullptr)
            return nullptr;
        fixtures::cGimmickPackSpec spec("gm017d", bones);
        spec.motions = {0x104};
        spec.frames = 20;
        spec.withCollision = true;
        spec.meshNames = {"_01", "_11", "_03", "_02", "_04", "_05", "_15"};
        packs.push_back(fixtures::GimmickPack(spec));
        // The object gets a pointer into the stored bytes, so they are kept in the fixture and not
        // in a local. The pack must be set before Init, which builds the model from it. A failed
        // Init gives null here.
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        return g->Init() == 1 ? g : nullptr;
    }
    // Finds the mesh by name and reads its shown bit. A name that is not in the model also gives
    // false, so a false result alone does not prove that the mesh was hidden.
    static bool Shown(cModel& g, const char* name)
    {
        for (int i = 0; i < g.GetMeshCount(); ++i)
            if (g.GetMesh(i) != nullptr && std::string(g.GetMesh(i)->GetNameText()) == name)
                return (g.GetMesh(i)->GetFlags() & 0x1) != 0;
        return false;
    }
};

TEST_F(BreakingStructure, TheFirstInnerHitCountsAtOnceAndASecondWithinNinetyFramesDoesNot)
{
    gm017d* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    Strike(*g, g->InnerVolume(), gm017d::kInnerType, 10);
    EXPECT_EQ(g->countedHits, 1);
    EXPECT_EQ(g->CountStarted(), 2);
    EXPECT_EQ(g->hingeTimerOn, 1u);
    // The second hit comes 80 frames after the first, inside the cool-down of 90. The 100 frames
    // that follow are more than 90 by themselves, so the third hit would count even if the refused
    // one had restarted the wait.
    for (int f = 0; f < 80; ++f)
        Frame(*g);
    Strike(*g, g->InnerVolume(), gm017d::kInnerType, 10);
    EXPECT_EQ(g->countedHits, 1) << "inside the cooldown";
    for (int f = 0; f < 100; ++f)
        Frame(*g);
    Strike(*g, g->InnerVolume(), gm017d::kInnerType, 10);
    EXPECT_EQ(g->countedHits, 2);
    EXPECT_EQ(g->CountStarted(), 2) << "counts past 1 change nothing";
}

TEST_F(BreakingStructure, TheTearTakesNinetyFramesAtAnyTimeScale)
{
    // The tear takes 1.5 seconds of unscaled 1/60 steps, which is 90 frames. Were it scaled by
    // 0.25 it would take 360, still under the limit of 400, so a wrong clock would show up in the
    // count.
    for (float scale : {1.0f, 0.25f}) {
        TimeScaleManager::SetChannelValue(3, scale);
        TimeScaleManager::RecomputeGroups();
        gm017d* g = MakeStructure();
        ASSERT_NE(g, nullptr);
        g->AddHits(1);
        int frames = 0;
        while (Shown(*g, "_01") && frames < 400) {
            Frame(*g);
            ++frames;
        }
        // One frame to start counting, then 1.5 s of 1/60 steps.
        EXPECT_GE(frames, 90) << scale;
        EXPECT_LE(frames, 92) << scale;
        EXPECT_FALSE(Shown(*g, "_11")) << scale;
        EXPECT_TRUE(Shown(*g, "_03")) << "parts 2-5 never tear";
        Frame(*g);
        Frame(*g);
        EXPECT_EQ(g->parts[0].state, gm017d::kGone);
        EXPECT_EQ(g->CountStarted(), 2);
    }
}

TEST_F(BreakingStructure, TypeFourHundredThreeCollapsesOnceBeforeAnyOtherHit)
{
    gm017d* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    Hw::cDebugCapture log;
    // The collapse has its own volume and hit type and leaves the count of inner hits at 0. The
    // log covers both strikes, so one line for each message means that the second strike did
    // nothing.
    Strike(*g, g->CollapseVolume(), gm017d::kCollapseType, 10);
    EXPECT_EQ(g->IsCollapsed(), 1);
    EXPECT_EQ(g->countedHits, 0);
    Strike(*g, g->CollapseVolume(), gm017d::kCollapseType, 10);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm017d] collapse"), 1);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm017d] effect 3"), 1);
}

TEST_F(BreakingStructure, TheOuterHitKnocksThePanelOffOnce)
{
    gm017d* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    Hw::cDebugCapture log;
    Strike(*g, g->OuterVolume(), gm017d::kInnerType, 10);
    Strike(*g, g->OuterVolume(), gm017d::kInnerType, 10);
    // The panel hides at the outer volume's first hit. The same type of hit on the inner volume
    // would be counted instead, so it is the volume that picks the reaction.
    EXPECT_FALSE(Shown(*g, "_15"));
    EXPECT_EQ(g->panelOff, 1u);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm017d] effect 4"), 1);
}

TEST_F(BreakingStructure, AShakeAfterTheCollapseMovesOnlyRestingPartsWithNoEffect)
{
    gm017d* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    // One counted hit starts part 0 breaking before the collapse, so the structure has both
    // breaking and resting parts. Shake has to leave the breaking part's rotation exactly as it
    // was.
    g->AddHits(1);
    Frame(*g);
    Strike(*g, g->CollapseVolume(), gm017d::kCollapseType, 10);
    const D3DXVECTOR4 torn = g->GetBone(1)->rotation;
    Hw::cDebugCapture log;
    for (int i = 0; i < 20; ++i)
        g->Shake();
    EXPECT_FALSE(log.Contains("effect"));
    EXPECT_EQ(g->GetBone(1)->rotation.x, torn.x) << "part 0 is breaking";
    const D3DXVECTOR4 r = g->GetBone(4)->rotation;
    // The limit 0.0349066 is two degrees in radians. The resting part tilts to one side in z, from
    // -2 to 0 degrees, and to either side in y, while x stays at 0.
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_LE(r.z, 0.0f);
    EXPECT_GE(r.z, -0.0349066f);
    EXPECT_LE(std::fabs(r.y), 0.0349066f);
    // Before a collapse the shake plays its effect.
    gm017d* h = MakeStructure();
    ASSERT_NE(h, nullptr);
    h->Shake();
    EXPECT_TRUE(log.Contains("[gm017d] effect 1"));
}

TEST_F(BreakingStructure, AMissingModelFailsInitAndMissingBonesAreSkipped)
{
    // Without a pack there is no model and Init gives 0. With three bones Init succeeds though
    // most hinges are missing. Each call must skip those, and the parts' states still run through
    // to gone.
    auto* bare = Make<gm017d>(gm017d::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
    gm017d* g = MakeStructure(3);
    ASSERT_NE(g, nullptr);
    g->ResetHinges();
    g->Shake();
    g->SetSettledPose();
    g->AddHits(1);
    for (int f = 0; f < 200; ++f)
        Frame(*g);
    EXPECT_EQ(g->parts[1].state, gm017d::kGone);
}

TEST_F(BreakingStructure, TheStationsStairCallsActOnTheStructure)
{
    gm017d* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    StationGimmicks::StairStart(g);
    // A counted hit is not enough to open the stair; the collapse is what opens it.
    g->AddHits(1);
    EXPECT_EQ(StationGimmicks::HitCount(g), 1);
    EXPECT_EQ(StationGimmicks::IsStairOpen(g), 0);
    StationGimmicks::StairCollapse(g);
    EXPECT_EQ(StationGimmicks::IsStairOpen(g), 1);
    EXPECT_EQ(g->IsCollapsed(), 1);
}

} // namespace
