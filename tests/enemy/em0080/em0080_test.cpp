// The em0080 on its demo packs: the openings by the placement words (the
// cut halves, the six start modes, the clones left), the dispatcher's
// guard, the weapon set of spawnKind 1, the costume by hit-point share and
// costumeOrder (a maximum of 0 counts as share 0), the limb aims' firing,
// the family's clone count through the command queue, the copy and the
// cut, and the body's fall, spacing and turn back to the world's up.

#include "enemy/em0080/Em0080World.h"

#include "enemy/PlainObjects.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "hw/math/HwMatrix.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include "effectobj/et0005.h"
#include "esp/EspCallEffect.h"
#include "model/cModelMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using em0080test::At;
using em0080test::cEm0080World;
using em0080test::cPlacement;

class Em0080Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packReady); }

    cEm0080World world;
};

TEST_F(Em0080Test, ThePlacementWordsGiveTheOpening)
{
    struct Case {
        cPlacement p;
        int action, step, parameter, hp;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0, 0, 0, 5000},
        {{0, 1, 0, 0}, 15, 2, 1, 5000},
        {{0, 2, 0, 0}, 47, 0, 0, 5000},
        {{0, 3, 0, 0}, 48, 0, 0, 5000},
        {{0, 4, 0, 0}, 0, 0, 0, 5000},
        {{0, 5, 0, 0}, 25, 4, 1, 5000},
        {{0, 9, 0, 0}, 0, 0, 0, 5000},
        // The halves: the first bit of 31-28 wins; bit 1 the second ending.
        {{0, 5, 0, 0x80000000u}, 49, 0, 0, 0},
        {{0, 0, 0, 0x40000000u}, 49, 0, 1, 0},
        {{0, 0, 0, 0x40000002u}, 50, 0, 1, 0},
        {{0, 0, 0, 0x30000000u}, 49, 0, 2, 0},
        {{0, 0, 0, 0x10000000u}, 49, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.p.startMode << " damage " << std::hex << c.p.startDamage);
        em0080* e = world.Enemy(At(0, 0, 0), c.p);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->step, c.step);
        EXPECT_EQ(e->parameter, c.parameter);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->maxHp, 5000);
        EXPECT_FLOAT_EQ(e->Scale().x, 1.2f);
        if (c.hp == 0) {
            // A half drops nothing and wears every costume piece broken.
            EXPECT_EQ(e->itemDropped, 1u);
            EXPECT_EQ(e->currencyDropped, 1u);
            EXPECT_EQ(e->comboBonusGiven, 1u);
            EXPECT_EQ(e->setWords.counted, 0u);
            EXPECT_EQ(e->costumeDamage, em0080::kCostumeBits);
        }
    }
}

TEST_F(Em0080Test, StartMode5IsTheForcedSetTwoAndMode4HoldsStill)
{
    em0080* forced = world.Enemy(At(0, 0, 0), {0, 5, 0, 0});
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(forced->weaponSet, 2);
    EXPECT_EQ(forced->forceSplit, 1);
    EXPECT_FLOAT_EQ(forced->phaseTimer, 60.0f);
    em0080* still = world.Enemy(At(0, 0, 0), {0, 4, 0, 0});
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->holdStill, 1);
    EXPECT_EQ(still->weaponSet, 0);
    EXPECT_EQ(still->forceSplit, 0);
}

TEST_F(Em0080Test, TheStartFlagsGiveTheClonesLeftAndTheFamilyIsItsOwnSerial)
{
    struct Case {
        std::uint32_t flags;
        int clones;
    };
    for (const Case& c : {Case{0, 2}, Case{0x20000000u, 1}, Case{0x80000000u, 0}, Case{0xa0000000u, 0}}) {
        SCOPED_TRACE(c.flags);
        em0080* e = world.Enemy(At(0, 0, 0), {0, 0, c.flags, 0});
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->cloneCount, c.clones);
        EXPECT_EQ(e->GetFamilyKey(), static_cast<std::int32_t>(e->serial));
    }
}

TEST_F(Em0080Test, AnActionOutsideTheTableRunsActionZero)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    for (std::int32_t a : {53, -1, 1000}) {
        SCOPED_TRACE(a);
        e->action = a;
        e->RunAction();
        EXPECT_EQ(e->action, 0);
    }
}

// The usual exit that ends the actions: stunned 28, in the air 4, else 0.
TEST_F(Em0080Test, TheUsualExitGoesByStunAndGround)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    struct Case {
        float stun;
        std::uint32_t ground;
        int next;
    };
    for (const Case& c : {Case{0.0f, 1, 0}, Case{0.0f, 0, 4}, Case{10.0f, 1, 28}}) {
        SCOPED_TRACE(c.next);
        e->SetAction(cObj::kModeNormal, em0080::kActWaveThrow, 1, 0);
        e->stunTimer = c.stun;
        e->groundFlag = c.ground;
        e->EndAction();
        EXPECT_EQ(e->action, c.next);
    }
}

TEST_F(Em0080Test, SpawnKind1ShowsSetTwoUntilTheFirstRegularUpdate)
{
    em0080* e = world.Enemy(At(0, 0, 0), {1, 0, 0, 0});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->showSet2, 1);
    EXPECT_EQ(e->showSet0, 0);
    // The post-update alone (an event's frames) keeps it.
    e->PostUpdate();
    EXPECT_EQ(e->showSet2, 1);
    cEm0080World::Frames(*e, 1);
    EXPECT_EQ(e->showSet2, 0);
    EXPECT_EQ(e->showSet0, 1);

    em0080* plain = world.Enemy(At(0, 0, 0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->showSet0, 1);
    EXPECT_EQ(plain->showSet2, 0);
}

TEST_F(Em0080Test, OneHitFromFullToAQuarterBreaksEveryPiece)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->hp = e->maxHp / 4;
    e->TestCostumeDamage(0);
    EXPECT_EQ(e->costumeDamage, em0080::kCostumeBits);
    e->ApplyCostume();
    for (int c = 0; c < em0080::kCostumePieces; ++c) {
        EXPECT_EQ(e->costumeMeshes(c).GetCurrent(), 1) << c;
    }
    EXPECT_EQ(e->IsCostumeBroken(), 1);
}

TEST_F(Em0080Test, CostumeOrderTwoBreaksBit29AtNineTenthsAndBit28AtSixTenths)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->costumeOrder = 2;
    e->hp = 4600;
    e->TestCostumeDamage(0);
    EXPECT_EQ(e->costumeDamage, 0u);
    e->hp = 4500;
    e->TestCostumeDamage(0);
    EXPECT_EQ(e->costumeDamage, 1u << 29);
    e->ApplyCostume();
    EXPECT_EQ(e->costumeMeshes(2).GetCurrent(), 1);
    EXPECT_EQ(e->costumeMeshes(3).GetCurrent(), 0);
    e->hp = 3001;
    e->TestCostumeDamage(0);
    EXPECT_EQ(e->costumeDamage & (1u << 28), 0u);
    e->hp = 3000;
    e->TestCostumeDamage(0);
    EXPECT_NE(e->costumeDamage & (1u << 28), 0u);
    EXPECT_EQ(e->costumeDamage & (1u << 26), 0u);
    e->ApplyCostume();
    EXPECT_EQ(e->costumeMeshes(3).GetCurrent(), 1);
    EXPECT_EQ(e->costumeMeshes(5).GetCurrent(), 0);
}

TEST_F(Em0080Test, AMaximumOfZeroCountsAsShareZero)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->hp = 100;
    e->maxHp = 0;
    e->TestCostumeDamage(0);
    EXPECT_EQ(e->costumeDamage, em0080::kCostumeBits);
}

TEST_F(Em0080Test, AHalfShowsItsBodyGroupAndHidesTheOtherPieces)
{
    em0080* e = world.Enemy(At(0, 0, 0), {0, 0, 0, 0x20000000u});
    ASSERT_NE(e, nullptr);
    e->ApplyCostume();
    EXPECT_EQ(e->costumeMeshes(0).GetCurrent(), 4);
    for (int c : {1, 3, 5}) {
        EXPECT_EQ(e->costumeMeshes(c).GetCurrent(), cMeshCtrl::kNoGroup) << c;
    }
    for (int c : {2, 4}) {
        EXPECT_EQ(e->costumeMeshes(c).GetCurrent(), 1) << c;
    }
}

TEST_F(Em0080Test, InMode1OnlyTheChosenLimbFiresAndTheOthersRestartTheirCountdowns)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    for (int i = 0; i < em0080::kLimbs; ++i)
        e->StartLimbAim(i, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(e->UpdateLimbAims(1, 2, 1.0f), 1);
    for (int i = 0; i < em0080::kLimbs; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e->limbAim[i].fired, i == 2 ? 1 : 0);
        EXPECT_FLOAT_EQ(e->limbAim[i].fireTime, 6.0f);
    }
    // Mode 0: every aiming limb fires when its countdown runs out.
    for (int i = 0; i < em0080::kLimbs; ++i)
        e->limbAim[i].fireTime = 0.5f;
    e->StopLimbAims();
    e->StartLimbAim(0, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f);
    e->limbAim[0].fired = 0;
    EXPECT_EQ(e->UpdateLimbAims(0, 2, 1.0f), 1);
    EXPECT_EQ(e->limbAim[0].fired, 1);
}

TEST_F(Em0080Test, TheFamilysCloneCountArrivesThroughTheQueueAtTheNextUpdate)
{
    em0080* a = world.Enemy(At(0, 0, 0));
    em0080* b = world.Enemy(At(3, 0, 0));
    em0080* down = world.Enemy(At(6, 0, 0));
    em0080* other = world.Enemy(At(9, 0, 0));
    ASSERT_TRUE(a != nullptr && b != nullptr && down != nullptr && other != nullptr);
    for (em0080* e : {a, b, down, other})
        e->Activate();
    b->cloneFamily.store(a->GetFamilyKey());
    down->cloneFamily.store(a->GetFamilyKey());
    TargetManager::SetFamilyCloneCount(a->GetFamilyKey(), 0);
    // Nothing is written from the caller's worker.
    EXPECT_EQ(b->cloneCount, 2);
    down->hp = 0;
    for (em0080* e : {a, b, down, other})
        e->ApplyQueuedCommands();
    EXPECT_EQ(a->cloneCount, 0);
    EXPECT_EQ(b->cloneCount, 0);
    EXPECT_EQ(down->cloneCount, 2);
    EXPECT_EQ(other->cloneCount, 2);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

// One em0080 sets the family's count on its worker while another drains
// its commands on a second: no write crosses (the race detector's build
// runs it), and the last count queued is the one that stands.
TEST_F(Em0080Test, TheCloneCountCrossesWorkersOnlyThroughTheQueue)
{
    em0080* a = world.Enemy(At(0, 0, 0));
    em0080* b = world.Enemy(At(3, 0, 0));
    ASSERT_TRUE(a != nullptr && b != nullptr);
    b->cloneFamily.store(a->GetFamilyKey());
    constexpr int kRounds = 200;
    std::thread setter([a] {
        for (int i = 0; i < kRounds; ++i) {
            TargetManager::SetFamilyCloneCount(a->GetFamilyKey(), i % 3);
            a->ApplyQueuedCommands();
        }
    });
    std::thread drainer([b] {
        for (int i = 0; i < kRounds; ++i)
            b->ApplyQueuedCommands();
    });
    setter.join();
    drainer.join();
    b->ApplyQueuedCommands();
    EXPECT_EQ(a->cloneCount, (kRounds - 1) % 3);
    EXPECT_EQ(b->cloneCount, (kRounds - 1) % 3);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

TEST_F(Em0080Test, ACopyStartsSplittingOffAndBothCountOneCloneLess)
{
    // Made through the object manager, without an object pack of its own.
    enemytest::cPlainObjects packless({}, {em0080::kId});
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    em0080* copy = e->SpawnClone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->action, em0080::kActSplitCopy);
    EXPECT_EQ(copy->step, 2);
    EXPECT_EQ(copy->parameter, 1);
    EXPECT_EQ(e->cloneCount, 1);
    EXPECT_EQ(copy->cloneCount, 1);
    EXPECT_EQ(copy->GetFamilyKey(), e->GetFamilyKey());
    e->cloneCount = 0;
    EXPECT_EQ(e->SpawnClone(), nullptr);
}

TEST_F(Em0080Test, TheCutGivesTwoHalvesWithComplementaryBitsInOnePose)
{
    enemytest::cPlainObjects packless({}, {em0080::kId});
    for (int a : {0, 1}) {
        SCOPED_TRACE(a);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        if (cModelNode* arm = e->GetBone(12))
            arm->rotation.x = 0.7f;
        e->UpdateMatrices();
        em0080* half = e->SplitBody(a);
        ASSERT_NE(half, nullptr);
        const std::uint32_t own = a == 1 ? 0x10000000u : 0x40000000u;
        const std::uint32_t other = a == 1 ? 0x20000000u : 0x80000000u;
        EXPECT_EQ(e->spawnFlags & 0xf0000000u, own);
        EXPECT_EQ(half->spawnFlags & 0xf0000000u, other);
        EXPECT_EQ(e->action, em0080::kActHalf);
        EXPECT_EQ(e->parameter, a == 1 ? 3 : 1);
        EXPECT_EQ(half->action, em0080::kActHalf);
        EXPECT_EQ(half->parameter, a == 1 ? 2 : 0);
        EXPECT_EQ(half->hp, 0);
        ASSERT_EQ(half->GetBoneCount(), e->GetBoneCount());
        for (int i = 0; i < e->GetBoneCount(); ++i) {
            const D3DXMATRIX& m = e->GetBoneAt(i)->world;
            const D3DXMATRIX& n = half->GetBoneAt(i)->world;
            for (int k = 0; k < 16; ++k) {
                EXPECT_FLOAT_EQ(m.m[k / 4][k % 4], n.m[k / 4][k % 4]) << i;
            }
        }
    }
}

TEST_F(Em0080Test, DescendingFallsWithAThirdOfGravityUnlessFullGravity)
{
    em0080* e = world.Enemy(At(0, 5, 0));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    struct Case {
        float vy;
        int full;
        float after;
    };
    const Case cases[] = {{0.05f, 0, 0.04f}, {0.0f, 0, -0.0035f}, {-0.1f, 0, -0.1035f}, {-0.1f, 1, -0.11f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vy << " full " << c.full);
        e->velocity.y = c.vy;
        e->fullGravity = c.full;
        e->gravity = 0.01f;
        e->applyVelocity = 1;
        e->StepVelocity();
        EXPECT_NEAR(e->velocity.y, c.after, 1e-6f);
    }
}

TEST_F(Em0080Test, SetTwoWidensTheKeepAwayRadius)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->MeasurePlayer();
    EXPECT_FLOAT_EQ(e->playerDistSq, 25.0f);
    ASSERT_NE(world.Player(At(0, 0, 3)), nullptr);
    e->weaponSet = 0;
    e->MeasurePlayer();
    EXPECT_FLOAT_EQ(e->spacingRadiusSq, 1.44f);
    EXPECT_NEAR(e->playerDistSq, 9.0f, 1e-4f);
    e->weaponSet = 2;
    e->MeasurePlayer();
    EXPECT_FLOAT_EQ(e->spacingRadiusSq, 36.0f);
}

TEST_F(Em0080Test, OnAFloorTheUpAxisTurnsBackAtMostADegreeAFrame)
{
    em0080* e = world.Enemy(At(0, 0.1f, 0));
    ASSERT_NE(e, nullptr);
    D3DXMATRIX tilt;
    D3DXMatrixRotationZ(&tilt, 0.2f);
    e->SetRotationMatrix(tilt);
    e->RebuildInverseRotation();
    e->UpdateMatrices();
    e->timeScale = 1.0f;
    e->flags.fetch_or(cObj::kFlagBackground);
    e->previousPosition = e->Position();
    e->groundFlag = 1;
    e->tilted = 1;
    e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const float before = std::acos(std::min(1.0f, e->RotationMatrix()._22));
    ASSERT_EQ(e->StepGround(), 1);
    const float after = std::acos(std::min(1.0f, e->RotationMatrix()._22));
    EXPECT_LT(after, before);
    EXPECT_LE(before - after, 0.017453292f + 1e-4f);
    EXPECT_EQ(e->tilted, 0);
    EXPECT_EQ(e->groundFlag, 1u);
}

} // namespace

namespace {

using em0080test::At;
using em0080test::cEm0080World;
using em0080test::cPlacement;

// A player on the ground whose paired-action partner the test sets.
class cPairedPlayer : public cGimmickTestPlayer {
public:
    cGameObj* ActionPartner() const override { return partner; }
    cGameObj* partner = nullptr;
};

class Em0080SelectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packReady); }

    // Near enough for set 0's mid choice, no far choice, no set change.
    static void MidRange(em0080& e)
    {
        e.playerDistSq = 20.0f;
        e.playerDy = e.playerDyAbs = 0.0f;
        e.longWait = 900.0f;
        e.attackWait = 0.0f;
        e.weaponSetWait = 900.0f;
        e.midWait = 0.0f;
        e.weaponSet = 0;
    }

    cEm0080World world;
};

TEST_F(Em0080SelectTest, WithoutAPlayerNothingIsChosenAndTheActionStays)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    gPlayer = nullptr;
    MidRange(*e);
    e->SetAction(cObj::kModeNormal, 1, 1, 0);
    EXPECT_EQ(e->SelectAction(0), 0);
    EXPECT_TRUE(e->IsActionStep(cObj::kModeNormal, 1, 1));
    EXPECT_EQ(e->SelectAction(2), 0);
    EXPECT_EQ(e->action, 1);
}

// Mode 0 in set 0 may spend a decision on midWait alone; the lunge (20)
// claims the second wait, and a second chooser then finds it running.
TEST_F(Em0080SelectTest, TheMidChoiceSpendsADecisionOrClaimsTheSecondWaitOnce)
{
    em0080* a = world.Enemy(At(0, 0, 0));
    em0080* b = world.Enemy(At(2, 0, 0));
    ASSERT_TRUE(a != nullptr && b != nullptr);
    ASSERT_NE(world.Player(At(0, 0, 4.5f)), nullptr);
    ASSERT_EQ(ObjManager::IsWaitBOver(), 1);
    for (int i = 0; i < 64 && a->action != em0080::kActLungeString; ++i) {
        MidRange(*a);
        a->SetAction(cObj::kModeNormal, 0, 1, 0);
        EXPECT_EQ(a->SelectAction(0), 1);
        if (a->action == 0) {
            EXPECT_FLOAT_EQ(a->midWait, 30.0f);
        }
    }
    ASSERT_EQ(a->action, em0080::kActLungeString);
    EXPECT_FLOAT_EQ(a->midWait, 600.0f);
    EXPECT_EQ(ObjManager::IsWaitBOver(), 0);
    MidRange(*b);
    b->SetAction(cObj::kModeNormal, 0, 1, 0);
    EXPECT_EQ(b->SelectAction(0), 0);
    EXPECT_EQ(b->action, 0);
    EXPECT_FLOAT_EQ(b->midWait, 0.0f);
    // Mode 2 passes the running wait by.
    EXPECT_EQ(b->SelectAction(2), 1);
    EXPECT_EQ(b->action, em0080::kActLungeString);
}

TEST_F(Em0080SelectTest, HoldStillChoosesNothingButTheStandStillPosesAfterItsIdleTime)
{
    em0080* e = world.Enemy(At(0, 0, 0), {0, 4, 0, 0});
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0, 0, 3)), nullptr);
    e->timeScale = 1.0f;
    MidRange(*e);
    EXPECT_EQ(e->SelectAction(0), 0);
    int frames = 0;
    while (e->action == em0080::kActStand && frames < 200) {
        e->RunAction();
        ++frames;
    }
    EXPECT_EQ(e->action, em0080::kActPose);
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 181);
}

// The count is the serial point's (TargetManager::Update): three em0080
// within 150 of the player refuse a split even with clones left; the
// cooldown then grants one split at a time.
TEST_F(Em0080SelectTest, ASplitIsRefusedWithThreeNearAndGrantedOncePerCooldown)
{
    ASSERT_NE(world.Player(At(0, 0, 0)), nullptr);
    em0080* a = world.Enemy(At(0, 0, 5));
    em0080* b = world.Enemy(At(5, 0, 0));
    em0080* c = world.Enemy(At(0, 0, 140));
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    TargetManager::Update();
    EXPECT_EQ(a->CanSplit(), 0);
    c->Position() = At(0, 0, 160);
    TargetManager::Update();
    EXPECT_EQ(a->CanSplit(), 1);
    EXPECT_EQ(b->CanSplit(), 0);
    a->cloneCount = 0;
    EXPECT_EQ(a->CanSplit(), 0);
}

// Parameter 4 plays the dodge twice (4, then 5 at its chain flag) and then
// jumps away (9); the variant follows the difficulty alone.
TEST_F(Em0080SelectTest, ADodgeOfParameter4PlaysTwiceThenJumps)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0, 0, 3)), nullptr);
    e->timeScale = 1.0f;
    e->SetAction(cObj::kModeNormal, em0080::kActDodge, 0, 4);
    std::vector<int> seen;
    for (int f = 0; f < 3 * demodata::kEm0080DodgeFrames && e->action == em0080::kActDodge; ++f) {
        if (seen.empty() || seen.back() != e->parameter)
            seen.push_back(e->parameter);
        e->RunAction();
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 5}));
    EXPECT_EQ(e->action, 9);
    EXPECT_FLOAT_EQ(e->hitStopTime, 15.0f);

    // In room 0x520 the jump is skipped: the selection (mode 2) runs at
    // the chain flag instead, and with nothing to choose the dodge plays out.
    const auto room = gGameProgress.checkpoint.areaRoom;
    gGameProgress.checkpoint.areaRoom = 0x520;
    MidRange(*e);
    e->playerDistSq = 50.0f;
    e->SetAction(cObj::kModeNormal, em0080::kActDodge, 0, 5);
    for (int f = 0; f < 2 * demodata::kEm0080DodgeFrames && e->action == em0080::kActDodge; ++f) {
        MidRange(*e);
        e->playerDistSq = 50.0f;
        e->RunAction();
    }
    gGameProgress.checkpoint.areaRoom = room;
    EXPECT_NE(e->action, em0080::kActAirEvade);
}

// 180 frames of falling without ground: the vanish, then beside the
// player (within 6.3 of its centre on each axis of its plane).
TEST_F(Em0080SelectTest, AHundredAndEightyFallingFramesVanishItBesideThePlayer)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    cGameObj* player = world.Player(At(30, 0, 30));
    ASSERT_TRUE(e != nullptr && player != nullptr);
    e->timeScale = 1.0f;
    e->groundFlag = 0;
    e->SetAction(cObj::kModeNormal, em0080::kActFall, 0, 0);
    int frames = 0;
    while (e->action == em0080::kActFall && frames < 200) {
        e->groundFlag = 0;
        e->RunAction();
        ++frames;
    }
    EXPECT_EQ(e->action, em0080::kActVanish);
    EXPECT_EQ(frames, 180);
    for (int f = 0; f < 4 * demodata::kEm0080VanishFrames && e->action == em0080::kActVanish; ++f)
        e->RunAction();
    EXPECT_NE(e->action, em0080::kActVanish);
    EXPECT_LE(std::fabs(e->Position().x - 30.0f), 6.4f);
    EXPECT_LE(std::fabs(e->Position().z - 30.0f), 6.4f);

    // Withdrawn, the vanish ends in 52 instead.
    e->engageAllowed = 0;
    e->SetAction(cObj::kModeNormal, em0080::kActVanish, 0, 0);
    for (int f = 0; f < 4 * demodata::kEm0080VanishFrames && e->action == em0080::kActVanish; ++f)
        e->RunAction();
    EXPECT_EQ(e->action, em0080::kActForcedDeath);
}

// The player's repel in a frame of 16 to 25 is the recoil's (27) before
// the body of that frame runs; outside those rows it changes nothing.
TEST_F(Em0080SelectTest, ARepelInTheStringsSwitchesToTheRecoilBeforeTheBody)
{
    struct Case {
        std::int32_t action;
        bool recoils;
    };
    for (const Case& c : {Case{16, true}, Case{18, true}, Case{19, true}, Case{20, true}, Case{22, true},
                          Case{23, true}, Case{24, true}, Case{25, true}, Case{26, false}, Case{15, false}}) {
        SCOPED_TRACE(c.action);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, c.action, 0, 0);
        e->parried = 1;
        e->RunAction();
        const bool bodyOf27 = (e->enteredActions[0] & (1u << 27)) != 0;
        const bool bodyOwn = (e->enteredActions[c.action / 32] & (1u << (c.action % 32))) != 0;
        EXPECT_EQ(bodyOf27, c.recoils);
        EXPECT_EQ(bodyOwn, !c.recoils);
    }
}

// The ground waves fire once, at the throw's flag 6: the triple kind (3)
// holds the deflect off for 300 frames from that frame; at the throw's end
// the attack wait is over.
TEST_F(Em0080SelectTest, TheGroundWavesFireOnceAtTheThrowsFlag)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(world.Player(At(0, 0, 5)), nullptr);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->attackWait = 50.0f;
    e->SetAction(cObj::kModeNormal, em0080::kActGroundWaves, 0, 3);
    int firedAt = -1, fired = 0;
    for (int f = 0; f < 2 * demodata::kEm0080WaveFrames && e->action == em0080::kActGroundWaves; ++f) {
        e->RunAction();
        if (e->noDeflectTime > 0.0f) {
            EXPECT_FLOAT_EQ(e->noDeflectTime, 300.0f);
            firedAt = f;
            ++fired;
            e->noDeflectTime = 0.0f;
        }
    }
    // Once, though the flag stays on over two frames.
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAt, static_cast<int>(demodata::kEm0080WaveFrom) - 1);
    EXPECT_EQ(e->action, em0080::kActStand);
    EXPECT_FLOAT_EQ(e->attackWait, 0.0f);
}

// With the player in a paired action em0080 only backs away (8, parameter
// 1) inside 4, and otherwise waits: no string, whatever its range.
TEST_F(Em0080SelectTest, WithThePlayerPairedItOnlyBacksAwayInsideFour)
{
    struct Case {
        float distSq;
        int chose, action, parameter;
    };
    const Case cases[] = {{15.9f, 1, em0080::kActDodge, 1}, {16.0f, 0, 0, 0}, {20.0f, 0, 0, 0}, {4.0f, 1, 8, 1}};
    cPairedPlayer player;
    player.Position() = player.centre = At(0, 0, 2);
    player.hp = 100;
    gPlayer = &player;
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    player.partner = e;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance squared " << c.distSq);
        MidRange(*e);
        e->playerDistSq = c.distSq;
        e->SetAction(cObj::kModeNormal, 0, 1, 0);
        EXPECT_EQ(e->SelectAction(0), c.chose);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->parameter, c.parameter);
    }
    gPlayer = nullptr;
}

// On a surface whose up axis differs from the player's, mode 0 never takes
// a close choice: it backs away with the tops within 5, leaves the fall
// test's vanish standing, or (far and the first wait over) takes the gun
// sweep or the ground waves; the first wait is then running.
TEST_F(Em0080SelectTest, OnAnotherSurfaceModeZeroTakesNoCloseChoice)
{
    struct Case {
        float apart;
        float longWait;
        bool far;
    };
    const Case cases[] = {{2.0f, 0.0f, false}, {8.0f, 0.0f, false}, {20.0f, 900.0f, false}, {20.0f, 0.0f, true}};
    cPairedPlayer player;
    player.hp = 100;
    gPlayer = &player;
    D3DXMATRIX wall;
    D3DXMatrixRotationX(&wall, 1.5707964f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "apart " << c.apart << " long wait " << c.longWait);
        player.Position() = player.centre = At(0, 0, c.apart);
        player.UpdateMatrices();
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->SetRotationMatrix(wall);
        e->RebuildInverseRotation();
        e->UpdateMatrices();
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            gRandom.SetSeed(seed);
            MidRange(*e);
            e->playerDistSq = c.apart * c.apart;
            e->longWait = c.longWait;
            e->attackWait = 0.0f;
            e->SetAction(cObj::kModeNormal, 0, 1, 0);
            const int chose = e->SelectAction(0);
            EXPECT_FLOAT_EQ(e->attackWait, 180.0f);
            EXPECT_TRUE(e->action < em0080::kActCloseString || e->action > em0080::kActStringFinal) << e->action;
            if (c.apart < 5.0f) {
                EXPECT_EQ(e->action, em0080::kActDodge);
            } else if (!c.far || seed > 1) {
                // Far, the one choice claims the first wait for 600 frames.
                // Waiting, the fall test's vanish (the up axes differ) stands.
                EXPECT_EQ(chose, 0);
                EXPECT_EQ(e->action, em0080::kActVanish);
            } else {
                EXPECT_EQ(chose, 1);
                EXPECT_TRUE(e->action == em0080::kActGunSweep || e->action == em0080::kActGroundWaves) << e->action;
                EXPECT_FLOAT_EQ(e->longWait, 900.0f);
                EXPECT_EQ(ObjManager::IsWaitAOver(), 0);
            }
        }
    }
    gPlayer = nullptr;
}

// Long out of sight the fall test sets the vanish (2) in the selection's
// own call; a later choice in that call replaces it, and with nothing else
// to choose the vanish stands.
TEST_F(Em0080SelectTest, ALaterChoiceReplacesTheVanishTheFallTestSet)
{
    struct Case {
        float distSq;
        int action;
    };
    const Case cases[] = {{4.0f, em0080::kActCloseString}, {50.0f, em0080::kActVanish}};
    cPairedPlayer player;
    player.Position() = player.centre = At(0, 0, 2);
    player.hp = 100;
    gPlayer = &player;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance squared " << c.distSq);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        MidRange(*e);
        e->playerDistSq = c.distSq;
        e->sightBlockedTime = 200.0f;
        e->SetAction(cObj::kModeNormal, 0, 1, 0);
        e->SelectAction(0);
        EXPECT_EQ(e->action, c.action);
    }
    gPlayer = nullptr;
}

// Five em0080 choose in one frame on five threads, each finding the first
// wait over on another surface far from the player: one takes it, the
// others see it running and wait (the race detector's build runs it).
TEST_F(Em0080SelectTest, OfFiveChoosersOnFiveWorkersOneTakesTheFirstWait)
{
    constexpr int kChoosers = 5;
    cPairedPlayer player;
    player.Position() = player.centre = At(0, 0, 30);
    player.UpdateMatrices();
    player.hp = 100;
    gPlayer = &player;
    D3DXMATRIX wall;
    D3DXMatrixRotationX(&wall, 1.5707964f);
    std::vector<em0080*> choosers;
    for (int i = 0; i < kChoosers; ++i) {
        em0080* e = world.Enemy(At(2.0f * static_cast<float>(i), 0, 0));
        ASSERT_NE(e, nullptr);
        e->SetRotationMatrix(wall);
        e->RebuildInverseRotation();
        e->UpdateMatrices();
        MidRange(*e);
        e->playerDistSq = 900.0f;
        e->longWait = 0.0f;
        e->SetAction(cObj::kModeNormal, 0, 1, 0);
        choosers.push_back(e);
    }
    ASSERT_EQ(ObjManager::IsWaitAOver(), 1);
    std::atomic<int> go{0}, chose{0};
    std::vector<std::thread> workers;
    for (em0080* e : choosers)
        workers.emplace_back([e, &go, &chose] {
            while (go.load() == 0) {
            }
            chose += e->SelectAction(0);
        });
    go = 1;
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(chose.load(), 1);
    EXPECT_EQ(std::count_if(choosers.begin(), choosers.end(), [](em0080* e) { return e->longWait > 0.0f; }), 1);
    // The others keep the fall test's vanish (the up axes differ).
    EXPECT_EQ(std::count_if(choosers.begin(), choosers.end(),
                            [](em0080* e) { return e->action == em0080::kActVanish; }),
              kChoosers - 1);
    EXPECT_FLOAT_EQ(ObjManager::WaitA(), 600.0f);
    gPlayer = nullptr;
}

// The walk (1) never ends by its motion's end, however many times it
// wraps: only its Check leaves it (here: within the keep-away radius).
TEST_F(Em0080SelectTest, TheWalkEndsOnlyThroughItsCheck)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0, 0, 10)), nullptr);
    e->timeScale = 1.0f;
    e->SetAction(cObj::kModeNormal, em0080::kActApproach, 0, 0);
    int wraps = 0;
    for (int f = 0; f < 4 * 30; ++f) {
        e->Exec1();
        wraps += e->motion.GetEnded() != 0 ? 1 : 0;
        ASSERT_EQ(e->action, em0080::kActApproach) << "frame " << f;
    }
    EXPECT_GE(wraps, 2);
    MidRange(*e);
    e->attackWait = 50.0f;
    e->playerDistSq = 1.0f;
    e->Check1();
    EXPECT_EQ(e->action, em0080::kActStand);
}

} // namespace

namespace {

// In the room's intro a body on a wall (up axis below 0.7) on the ground
// keeps its marker with it; upright, or outside the intro, it does not.
TEST_F(Em0080Test, TheIntroKeepsTheMarkerWithATiltedBody)
{
    struct Case {
        bool tilted, intro;
        int follows;
    };
    const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tilted << c.intro);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        ObjSpawnInfo spawn;
        auto* mark = dynamic_cast<et0005*>(world.Make(et0005::kId, spawn));
        ASSERT_NE(mark, nullptr);
        e->marker.Set(mark);
        mark->touched = 0;
        D3DXMATRIX r;
        D3DXMatrixRotationX(&r, c.tilted ? 1.2f : 0.0f);
        e->SetRotationMatrix(r);
        e->groundFlag = 1;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        if (c.intro)
            GameFlags::SetBits(2, 0x100000u);
        e->PostUpdate();
        EXPECT_EQ(mark->touched, c.follows);
    }
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

} // namespace

namespace {

// Only em0080 itself builds its bone palettes, and only in events 141 and
// 163; with no event playing nothing is built and the end is harmless.
TEST_F(Em0080Test, OnlyEventsOneFortyOneAndOneSixtyThreeBuildThePalettes)
{
    EXPECT_TRUE(em0080::EventBuildsPalettes(em0080::kId, 141));
    EXPECT_TRUE(em0080::EventBuildsPalettes(em0080::kId, 163));
    EXPECT_FALSE(em0080::EventBuildsPalettes(em0080::kId, 169));
    EXPECT_FALSE(em0080::EventBuildsPalettes(em0080::kId, 0));
    EXPECT_FALSE(em0080::EventBuildsPalettes(0xa0517, 141));
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->OnEventBegin(0);
    for (int m = 0; m < e->GetMeshCount(); ++m)
        EXPECT_EQ(e->GetMesh(m)->PaletteTexture(0), nullptr) << m;
    e->OnEventEnd(0);
}

} // namespace

namespace {

// The stun marker stands at the root point (0, 2, 0): 2.4 above the body
// at its scale of 1.2.
TEST_F(Em0080Test, TheStunMarkerStandsAtTheRootPointTwoUp)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    ASSERT_FLOAT_EQ(e->Scale().y, 1.2f);
    ObjSpawnInfo spawn;
    cObj* mark = world.Make(et0005::kId, spawn);
    ASSERT_NE(mark, nullptr);
    e->stunFx.Set(mark);
    e->stunTimer = 30.0f;
    e->UpdateStunFx();
    EXPECT_NEAR(mark->Position().y, 2.4f, 1e-4f);
}

} // namespace

namespace {

// The vanish's effect 64 goes into the body's effect handle (so the next
// motion ends it).
TEST_F(Em0080Test, TheVanishEffectGoesIntoTheBodysHandle)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, 2, 0, 0);
    const int before = EspManager::EffectCallCount();
    e->Exec2();
    ASSERT_GT(EspManager::EffectCallCount(), before);
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    EXPECT_EQ(call.effect, 64);
    EXPECT_EQ(call.handle, &e->effect);
}

} // namespace
