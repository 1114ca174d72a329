// The smaller pieces of stage area 1: the rising barrier gm0185/gm0186
// taking its collision on as its motion passes frame 80, the raised block
// gm0187 settling on progress flag 1545, and the barricade gm0188 wearing
// down by the power of each hit (the wear as its motion's frame), one post
// a frame, breaking at 0.

#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/MotWriter.h"
#include "gimmick/gm01/gm0101.h"
#include "gimmick/gm01/gm0103.h"
#include "gimmick/gm01/gm0109.h"
#include "gimmick/gm01/gm0119.h"
#include "gimmick/gm01/gm0122.h"
#include "gimmick/gm01/gm0123.h"
#include "gimmick/gm01/gm0125.h"
#include "gimmick/gm01/gm0129.h"
#include "gimmick/gm01/gm012c.h"
#include "gimmick/gm01/gm0185.h"
#include "gimmick/gm01/gm0187.h"
#include "gimmick/gm01/gm0188.h"
#include "gimmick/gm01/gm018f.h"
#include "gimmick/gm01/gm0191.h"
#include "gimmick/gm01/gm01b0.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "state/GameProgress.h"

#include <vector>

namespace {

struct Gm01PiecesTest : SmallGimmickTest {
    // A motion of `frames` frames, bone 1 rising along it.
    static fixtures::DatMember RiseMotion(int frames)
    {
        std::vector<float> y(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f)
            y[static_cast<std::size_t>(f)] = static_cast<float>(f) * 0.01f;
        fixtures::MotSpec mot;
        mot.frameCount = frames;
        mot.curves.push_back(fixtures::MotFloatCurve(1, 1, y));
        return {"m", "mot", fixtures::WriteMot(mot), false};
    }
    static void Strike(cGameObj& g, cDmgWk* v, int type, int power)
    {
        v->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), g.Position());
    }
};

TEST_F(Gm01PiecesTest, WithoutAModelEachInitGivesZero)
{
    for (std::uint32_t id : {gm0185::kId, gm0185::kIdGm0186, gm0187::kId, gm0188::kId}) {
        cObj* o = Make<cObj>(id);
        ASSERT_NE(o, nullptr) << std::hex << id;
        EXPECT_EQ(o->Init(), 0) << std::hex << id;
    }
}

TEST_F(Gm01PiecesTest, TheBarrierStartsHiddenAndTakesItsCollisionOnInTheFrameItsMotionPassesEighty)
{
    auto* g = MakeSmall<gm0185>(gm0185::kId, "other", true, {RiseMotion(120)});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->flags.load() & cObj::kFlagCollision, 0u);
    g->StartOperate();
    int frames = 0;
    while ((g->flags.load() & cObj::kFlagCollision) == 0 && frames < 200) {
        const float before = g->motion.GetFrame();
        Frame(*g);
        ++frames;
        if ((g->flags.load() & cObj::kFlagCollision) != 0) {
            EXPECT_LT(before, gm0185::kCollisionFrame);
            EXPECT_GE(g->motion.GetFrame(), gm0185::kCollisionFrame);
        }
    }
    EXPECT_NE(g->flags.load() & cObj::kFlagCollision, 0u) << "after " << frames << " frames";
    EXPECT_NEAR(frames, 81, 1);
    EXPECT_EQ(g->IsActive(), 1) << "shown from its run's start";
    g->ResetToStart();
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->action, cGimmickObj::kActionIdle);
}

TEST_F(Gm01PiecesTest, TheBlockWaitsFiveUpAndStandsOnItsPlaceOnceFlag1545IsSet)
{
    auto* g = MakeSmall<gm0187>(gm0187::kId, "other", false);
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    ASSERT_EQ(g->Init(), 1);
    EXPECT_FLOAT_EQ(g->Position().y, 7.0f);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().y, 7.0f);
    SetProgressFlag(gm0187::kSettleFlag);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().y, 2.0f);
    ClearProgressFlag(gm0187::kSettleFlag);
}

TEST_F(Gm01PiecesTest, TheBarricadesWearShowsAsItsFrameByDifficulty)
{
    const int saved = gGameProgress.difficulty;
    struct Case {
        int difficulty;
        float durability, frame;
    };
    // (600 - 290) / 600 x 120 = 62; (600 - 590) / 600 x 120 = 2.
    for (const Case c : {Case{1, 300.0f, 62.0f}, Case{0, 300.0f, 62.0f}, Case{2, 600.0f, 2.0f}}) {
        SCOPED_TRACE(c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        auto* g = MakeSmall<gm0188>(gm0188::kId);
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->durability, c.durability);
        Strike(*g, g->Post(0), 100, 10);
        Frame(*g);
        EXPECT_FLOAT_EQ(g->durability, c.durability - 10.0f);
        EXPECT_NEAR(g->motion.GetFrame(), c.frame, 1e-3f);
        EXPECT_FLOAT_EQ(g->shake, gm0188::kShakeFrames - 1.0f);
    }
    gGameProgress.difficulty = saved;
}

TEST_F(Gm01PiecesTest, TheBarricadeTakesOnePostAFrameAndBreaksAtZeroIgnoringLaterHits)
{
    const int saved = gGameProgress.difficulty;
    gGameProgress.difficulty = 2;
    auto* g = MakeSmall<gm0188>(gm0188::kId);
    ASSERT_NE(g, nullptr);
    Strike(*g, g->Post(0), 100, 50);
    Strike(*g, g->Post(1), 100, 70);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 550.0f) << "the first post's hit";
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 550.0f) << "the second one was let go";
    Strike(*g, g->Post(1), 100, 5000);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 0.0f);
    EXPECT_EQ(g->broken, 1);
    EXPECT_EQ(g->lastCue, 0);
    Strike(*g, g->Post(0), 100, 10);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 0.0f) << "broken, it takes no hit";
    gGameProgress.difficulty = saved;
}


TEST_F(Gm01PiecesTest, TheRoomsBarrierTakesTheFirstPostsHitNeverBelowZeroAndThenLetsThePlayerThrough)
{
    auto* g = MakeSmall<gm012c>(gm012c::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->durability, 300.0f);
    EXPECT_EQ(g->hp, 1000);
    EXPECT_NE(g->flags.load() & cObj::kFlagTargetable, 0u);
    EXPECT_FLOAT_EQ(g->lockOnOffset.y, 3.2f);
    Strike(*g, g->Post(0), 100, 40);
    Strike(*g, g->Post(1), 100, 90);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 260.0f) << "the first post's hit alone";
    EXPECT_FLOAT_EQ(g->shake, gm012c::kShakeFrames - 1.0f);
    Strike(*g, g->Post(1), 100, 9999);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 0.0f);
    EXPECT_EQ(g->broken, 1);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->IsActive(), 0);
    ASSERT_NE(g->GetHitMesh(), nullptr);
    EXPECT_NE(g->Post(0)->flags & 0x1u, 0u) << "its posts switched off";
    Strike(*g, g->Post(0), 100, 10);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 0.0f);
}

TEST_F(Gm01PiecesTest, TheLockOnTargetRegistersAHitOnlyAfterItsCoolDown)
{
    // Its collision is one block bound to bone 0.
    fixtures::ColBlockSpec spec;
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    collision = fixtures::BuildColBlock(spec);
    auto* g = MakeSmall<gm0129>(gm0129::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->hp, 129);
    Strike(*g, g->Capsule(), 100, 10);
    Frame(*g);
    EXPECT_EQ(g->hitFlag, 1);
    int frames = 1;
    while (g->hitFlag != 0 && frames < 400) {
        if (frames == 90)
            Strike(*g, g->Capsule(), 100, 10);
        Frame(*g);
        ++frames;
    }
    EXPECT_NEAR(frames, 181, 1) << "the hit at frame 90 did not restart the cool-down";
    Strike(*g, g->Capsule(), 100, 10);
    Frame(*g);
    EXPECT_EQ(g->hitFlag, 1);
}


TEST_F(Gm01PiecesTest, TheWeightFallsOnlyAtZeroPointsAndUntilTheGroundUnderItsBone)
{
    auto* g = MakeSmall<gm0125>(gm0125::kId);
    ASSERT_NE(g, nullptr);
    // The far room's floor is 200 below its centre.
    g->Position() = D3DXVECTOR4(0.0f, -190.0f, 0.0f, 1.0f);
    g->UpdateMatrices();
    for (int i = 0; i < gm0125::kHitPoints - 1; ++i) {
        Strike(*g, g->Capsule(), 100, 1);
        Frame(*g);
        ASSERT_NE(g->action, gm0125::kActionFalling) << "hit " << i;
    }
    EXPECT_EQ(g->hp, 1);
    for (int f = 0; f < 30; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().y, -190.0f) << "it hangs still";
    Strike(*g, g->Capsule(), 100, 1);
    Frame(*g);
    EXPECT_EQ(g->action, gm0125::kActionFalling);
    int frames = 0, attacks = 0;
    while (g->action == gm0125::kActionFalling && frames < 500) {
        Frame(*g);
        attacks += g->attackOn;
        EXPECT_EQ(g->flags.load() & cObj::kFlagTargetable, 0u);
        ++frames;
    }
    EXPECT_EQ(g->action, gm0125::kActionLanded);
    EXPECT_GT(frames, 10);
    EXPECT_EQ(attacks, frames) << "the deadly sphere in every falling frame";
    const cModelNode* foot = g->GetBone(1);
    ASSERT_NE(foot, nullptr);
    EXPECT_NEAR(foot->world._42, -200.0f, 0.6f);
    const float rest = g->Position().y;
    for (int f = 0; f < 20; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().y, rest);
    Strike(*g, g->Capsule(), 100, 1);
    Frame(*g);
    EXPECT_EQ(g->action, gm0125::kActionLanded) << "no hit taken once down";
}


TEST_F(Gm01PiecesTest, ATriggerFiresOnceAndGm0101AgainOnlyAfterItIsRearmed)
{
    const struct {
        std::uint32_t id;
        float radius;
        bool watchesPlayer;
    } cases[] = {{gm0101::kId, 13.0f, false}, {gm0106::kId, 8.0f, false}, {gm0107::kId, 11.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        auto* t = MakeSmall<cProximityTrigger>(c.id);
        ASSERT_NE(t, nullptr);
        t->Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
        D3DXVECTOR4& tested = c.watchesPlayer ? player.Position() : t->watchPoint;
        tested = D3DXVECTOR4(0.0f, 0.0f, 50.0f - c.radius - 0.5f, 1.0f);
        Frame(*t);
        EXPECT_EQ(t->fired, 0) << "just outside the radius";
        tested.z += 1.0f;
        Hw::cDebugCapture log;
        Frame(*t);
        EXPECT_EQ(t->fired, 1);
        EXPECT_EQ(t->IsActive(), 0);
        Frame(*t);
        EXPECT_EQ(small_gimmick::CountOf(log.Text(), "] fired"), 1) << "once";
        if (auto* g = AsGm0101(t)) {
            g->Rearm();
            EXPECT_EQ(g->fired, 0);
            EXPECT_EQ(g->IsActive(), 1);
            Frame(*g);
            EXPECT_EQ(small_gimmick::CountOf(log.Text(), "] fired"), 2) << "again after the re-arm";
        }
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    }
}

TEST_F(Gm01PiecesTest, ATriggerWatchingARetiredObjectDropsItAndTestsNothingThatFrame)
{
    auto* t = MakeSmall<gm0101>(gm0101::kId);
    auto* other = MakeSmall<gm0106>(gm0106::kId);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(other, nullptr);
    t->watched.Set(other);
    other->Position() = t->Position();
    Frame(*t);
    EXPECT_EQ(t->fired, 0) << "the watched trigger has not fired";
    other->fired = 1;
    other->Retire();
    t->watchPoint = t->Position();
    Frame(*t);
    EXPECT_EQ(t->watched.Get(), nullptr);
    EXPECT_EQ(t->fired, 0) << "nothing tested in the frame it was dropped";
    Frame(*t);
    EXPECT_EQ(t->fired, 1) << "then the watch point";
}

TEST_F(Gm01PiecesTest, TheObstacleBreaksTheFrameAfterItsHitAndIsRemovedSilentlyOncePassed)
{
    auto* hit = MakeSmall<gm0103>(gm0103::kId);
    ASSERT_NE(hit, nullptr);
    hit->Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
    Frame(*hit);
    ASSERT_NE(hit->Box(0), nullptr);
    EXPECT_EQ(hit->Box(0)->attackType, gm0103::kAttackType);
    hit->Box(1)->hit.store(1);
    Frame(*hit);
    EXPECT_EQ(hit->broken, 1);
    EXPECT_EQ(hit->hp, 0);
    EXPECT_EQ(hit->IsActive(), 0);

    auto* passed = MakeSmall<gm0103>(gm0103::kId);
    ASSERT_NE(passed, nullptr);
    passed->Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f - 10.5f, 1.0f);
    player.UpdateMatrices();
    Frame(*passed);
    EXPECT_EQ(passed->broken, 1);
    EXPECT_EQ(passed->approachSounded, 0) << "silently";
}


TEST_F(Gm01PiecesTest, TheHeavyObjectStartsByItsVariantAndStrikesOnlyInItsAttackingActions)
{
    fixtures::ColBlockSpec spec;
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    collision = fixtures::BuildColBlock(spec);
    const struct {
        int variant, action;
        bool active, attacks;
    } cases[] = {{0, 5, false, false}, {3, 5, false, false}, {1, 0, true, false}, {2, 0, true, false},
                 {10, 1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        auto* g = MakeSmall<gm0123>(gm0123::kId, "other", false);
        ASSERT_NE(g, nullptr);
        g->variant = c.variant;
        ASSERT_EQ(g->Init(), 1);
        EXPECT_EQ(g->action, c.action);
        EXPECT_EQ(g->hp, gm0123::kHitPoints);
        int attacks = 0;
        for (int f = 0; f < 61; ++f) {
            Frame(*g);
            attacks += g->attackOn;
        }
        EXPECT_EQ(g->IsActive() != 0, c.active);
        EXPECT_EQ(attacks, c.attacks ? 61 : 0);
        if (c.attacks) {
            ASSERT_NE(g->Volume(3), nullptr);
            EXPECT_EQ(g->Volume(3)->attackType, gm0123::kAttackType);
        }
    }
    auto* g = MakeSmall<gm0123>(gm0123::kId);
    ASSERT_NE(g, nullptr);
    g->MarkPlayerDone();
    EXPECT_EQ(g->playerDone, 1);
}


// A pod's pack: its model and the four motions 000-003 of 11 frames.
TEST_F(Gm01PiecesTest, APodBurstsOnlyOnItsTwoStrikeTypesWithThePlayerInItsOrientationAndReversesItsOpening)
{
    std::vector<fixtures::DatMember> motions;
    for (const char* n : {"000", "001", "002", "003"})
        motions.push_back({std::string("gm0119_") + n + ".mot", "mot", RiseMotion(11).data, false});
    fixtures::Bytes pack = fixtures::BuildDat(motions);
    const bool ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0119.dat"), 1);
    auto* pod = MakeSmall<gm0119>(gm0119::kId);
    ASSERT_NE(pod, nullptr);
    pod->Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    pod->UpdateMatrices();
    cDmgWk* v = pod->Sphere();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsAcceptType(258) && v->IsAcceptType(259));
    EXPECT_FALSE(v->IsAcceptType(100)) << "the hit system lets only its two types through";
    // The player stands on it: it opens, holds, waits and closes backward.
    Frame(*pod);
    EXPECT_EQ(pod->action, cPodObj::kActionOpening);
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
    int frames = 0;
    while (pod->action == cPodObj::kActionOpening && frames < 100) {
        Frame(*pod);
        ++frames;
    }
    EXPECT_EQ(pod->action, cPodObj::kActionIdle);
    EXPECT_NEAR(frames, 4 + 4 + 6, 3) << "hold 3.6, wait 4, then back from 3.6";
    // Struck with the player turned away: nothing; in its orientation: it bursts.
    player.Position() = pod->Position();
    D3DXMATRIX turned;
    D3DXMatrixRotationX(&turned, 1.5707964f);
    player.SetRotationMatrix(turned);
    Strike(*pod, pod->Sphere(), 258, 10);
    Frame(*pod);
    EXPECT_EQ(pod->podFlags & cPodObj::kStruckHeld, 0) << "the player does not stand in its orientation";
    D3DXMATRIX upright;
    D3DXMatrixIdentity(&upright);
    player.SetRotationMatrix(upright);
    Strike(*pod, pod->Sphere(), 258, 10);
    Frame(*pod);
    EXPECT_NE(pod->podFlags & cPodObj::kStruckHeld, 0);
    for (int f = 0; f < 40; ++f)
        Frame(*pod);
    EXPECT_EQ(pod->action, cPodObj::kActionBurstDone);
    Hw::cDebugCapture log;
    pod->Reset();
    EXPECT_EQ(pod->action, cPodObj::kActionIdle);
    EXPECT_EQ(pod->burstState, 0);
    FileRegistry::Remove(pack.data());
    if (ownsRegistry)
        FileRegistry::Destroy();
}

TEST_F(Gm01PiecesTest, TheBladeSpinsFifteenDegreesAFrameAndIsHarmlessWhileThePlayerIsProtected)
{
    auto* g = MakeSmall<gm0109>(gm0109::kId);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    ASSERT_NE(g->GetBone(0), nullptr);
    EXPECT_EQ(g->attackOn, 1);
    ASSERT_NE(g->Blade(), nullptr);
    EXPECT_EQ(g->Blade()->attackType, gm0109::kAttackType);
    const float before = g->GetBone(0)->rotation.y;
    Frame(*g);
    float step = g->GetBone(0)->rotation.y - before;
    if (step < 0.0f)
        step += 6.2831853f;
    EXPECT_NEAR(step, gm0109::kTurn, 1e-4f);
    player.protectedWord = 1;
    const float spinning = g->GetBone(0)->rotation.y;
    Frame(*g);
    EXPECT_EQ(g->attackOn, 0) << "no box while the player is protected";
    EXPECT_NE(g->GetBone(0)->rotation.y, spinning) << "it spins on";
    player.protectedWord = 0;
    Frame(*g);
    EXPECT_EQ(g->attackOn, 1);
}


TEST_F(Gm01PiecesTest, TheColumnsPushCylinderWidensToTwoAndAHalfOverSixtyFramesAndSnapsBack)
{
    auto* g = MakeSmall<gm0122>(gm0122::kId);
    ASSERT_NE(g, nullptr);
    g->centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    player.centre = D3DXVECTOR4(1.0f, 0.0f, 0.5f, 1.0f);
    for (int f = 0; f < 30; ++f)
        Frame(*g);
    EXPECT_NEAR(g->pushRadius, 1.75f, 1e-4f) << "half way";
    for (int f = 0; f < 60; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->pushRadius, 2.5f) << "held at 60 frames";
    player.centre = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->pushRadius, 1.0f) << "snapped back";
    EXPECT_FLOAT_EQ(g->pushTimer, 0.0f);
    // Shown, it glows; with the player unprotected and no slow motion it is
    // passable, protected it is solid.
    EXPECT_EQ(g->glow, 1);
    ASSERT_NE(g->collisionMesh, nullptr);
    EXPECT_NE(g->flags.load() & 0x2u, 0u);
    player.protectedWord = 1;
    Frame(*g);
    EXPECT_EQ(g->flags.load() & 0x2u, 0u) << "solid while the player is protected";
    player.protectedWord = 0;
}

} // namespace

namespace {

TEST_F(Gm01PiecesTest, TheClimbBreaksAPieceAtEachHeightOnceAndItsSignalsRunItsStates)
{
    auto* g = MakeSmall<gm018f>(gm018f::kId, "m_N01_", false);
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    ASSERT_EQ(g->Init(), 1);
    cModelMesh* piece = g->FindMesh("m_N01_");
    ASSERT_NE(piece, nullptr);
    player.Position() = D3DXVECTOR4(0.0f, 31.0f, 0.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->reached[2], 1) << "above 20.4";
    EXPECT_EQ(g->reached[1], 0);
    EXPECT_NE(piece->GetFlags() & cModelMesh::kShown, 0u);
    // Exactly y + 24: the second height too.
    player.Position().y = 34.0f;
    Frame(*g);
    EXPECT_EQ(g->reached[1], 1);
    EXPECT_EQ(piece->GetFlags() & cModelMesh::kShown, 0u) << "its piece broke away";
    player.Position().y = 0.0f;
    Frame(*g);
    EXPECT_EQ(g->reached[1], 1) << "a drop undoes nothing";
    EXPECT_EQ(g->reached[0], 0);

    g->SetSwitch(10);
    EXPECT_NE(piece->GetFlags() & cModelMesh::kShown, 0u) << "shown whole";
    g->SetSwitch(11);
    EXPECT_EQ(g->action, gm018f::kActionIdle) << "hiding B001 keeps the action";
    g->SetSwitch(0);
    EXPECT_EQ(g->action, gm018f::kActionCollapse);
    g->SetSwitch(1);
    EXPECT_EQ(g->action, gm018f::kActionCollapsed);
    g->SetSwitch(5);
    EXPECT_EQ(g->action, gm018f::kActionCollapsed);
}

TEST_F(Gm01PiecesTest, TheSoundPropLoopsOnlyInRoom120WithTheAmbientSwitch)
{
    const int saved = gGameProgress.checkpoint.areaRoom;
    GameFlags::SetBits(2, 0x1000);
    SetProgressFlag(gm0191::kAmbientFlag);
    gGameProgress.checkpoint.areaRoom = 0x130;
    auto* g = MakeSmall<gm0191>(gm0191::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->loop, 0) << "another room";
    g->SetSwitch(1);
    EXPECT_EQ(g->IsActive(), 1);
    g->SetSwitch(0);
    EXPECT_EQ(g->IsActive(), 0);
    ClearProgressFlag(gm0191::kAmbientFlag);
    GameFlags::ClearBits(2, 0x1000);
    gGameProgress.checkpoint.areaRoom = saved;
}

TEST_F(Gm01PiecesTest, TheObstacleFadesOverFrames680To749AndIsThenFinishedAndOff)
{
    auto* g = MakeSmall<gm01b0>(gm01b0::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->IsFinished(), 0);
    g->SetAction(cObj::kModeNormal, gm01b0::kActionRun, 0, 0);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 1);
    struct Case {
        float frame, alpha;
    };
    for (const Case c : {Case{680.0f, 1.0f}, Case{714.5f, 0.5f}}) {
        g->motion.SetFrame(c.frame);
        Frame(*g);
        EXPECT_NEAR(g->alpha, c.alpha, 1e-4f) << c.frame;
        EXPECT_EQ(g->IsFinished(), 0);
    }
    g->motion.SetFrame(749.0f);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->alpha, 0.0f);
    EXPECT_EQ(g->IsFinished(), 1);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 0);
    g->UpdateFade();
    EXPECT_FLOAT_EQ(g->GetFadeAlpha(), 0.0f);
}

} // namespace
