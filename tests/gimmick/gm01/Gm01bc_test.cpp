// The toppling pillar gm01bc and its partner gm01bd: a broken pillar
// standing still, its hits, the topple and slide (short, empty and long),
// the way back that restores it, its frame events once each, the room's
// operations; the partner's motion without a carrier and its slot reports
// through gm0323's queue, its finish.

#include "BreakWallsFixture.h"

#include "gimmick/FieldGimmicks.h"
#include "gimmick/gm03/gm0323.h"
#include "gimmick/StationGimmicks.h"
#include "gimmick/Chapter9Gimmicks.h"
#include "gimmick/RuinsGimmicks.h"
#include "gimmick/gm01/gm01bc.h"
#include "obj/ObjCommandQueue.h"

#include <cmath>

namespace {

using Mot = BreakWallsTest::cMot;

const std::vector<Mot> kPillarMotions = {{0, 10}, {1, 250}, {2, 10}, {3, 30}, {4, 30}, {5, 200}};
const std::vector<Mot> kPartnerMotions = {{5, 30}, {6, 40}};

struct Gm01bcTest : BreakWallsTest {
    gm01bc* Pillar(std::uint32_t parameter)
    {
        gm01bc* p = MakeWall<gm01bc>(gm01bc::kId, "gm01bc", kPillarMotions, 40, parameter);
        if (p != nullptr)
            p->timeScale = 1.0f;
        return p;
    }
    gm01bd* Partner(int variant = 0)
    {
        gm01bd* p = Make<gm01bd>(gm01bd::kId);
        if (p == nullptr)
            return nullptr;
        GivePartsPack(*p, "gm01bd", 40, kPartnerMotions);
        p->variant = variant;
        return p->Init() == 1 ? p : nullptr;
    }
    // Frames until the action is `until` (or the cap).
    static int RunTo(gm01bc& p, int until, int cap = 2000)
    {
        int f = 0;
        for (; f < cap && p.action != until; ++f)
            p.Update();
        return f;
    }
};

TEST_F(Gm01bcTest, HitsBreakItButOnlyTheRoomMovesIt)
{
    gm01bc* p = Pillar(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->hitCount, 8);
    EXPECT_EQ(p->action, gm01bc::kStand);
    EXPECT_FLOAT_EQ(p->settleValue, -1.0f);
    EXPECT_NE(p->BrFlags & cBrPartsObj::kBrNoChildren, 0u);
    Strike(*p, 2, 600);
    EXPECT_EQ(p->hp, 1000);
    EXPECT_FLOAT_EQ(p->regenDelay, 40.0f);
    EXPECT_NE(p->BrFlags & gm01bc::kBrHit, 0u);
    Strike(*p, 5, 1000);
    EXPECT_EQ(p->brokenFlag, 1);
    EXPECT_EQ(p->action, gm01bc::kStand);
    for (int f = 0; f < 5; ++f)
        p->Update();
    EXPECT_EQ(p->action, gm01bc::kStand) << "the room script moves it";
    EXPECT_EQ(p->HasFallen(), 0);
}

// While broken, actions 0 and 3 neither step their motion nor regenerate;
// whole again, hit points rise by 4 a frame once the delay is out.
TEST_F(Gm01bcTest, WhileBrokenItStandsStillAndDoesNotRegenerate)
{
    for (std::uint32_t parameter : {0u, 1u}) {
        SCOPED_TRACE(parameter);
        gm01bc* p = Pillar(parameter);
        ASSERT_NE(p, nullptr);
        p->Update();
        p->Update();
        p->hp = 1000;
        p->regenDelay = 0.0f;
        p->brokenFlag = 1;
        const float frame = p->motion.GetFrame();
        const int step = p->step;
        for (int f = 0; f < 20; ++f)
            p->Update();
        EXPECT_EQ(p->hp, 1000);
        EXPECT_FLOAT_EQ(p->motion.GetFrame(), frame);
        EXPECT_EQ(p->step, step);
        p->brokenFlag = 0;
        p->regenDelay = 2.0f;
        for (int f = 0; f < 6; ++f)
            p->Update();
        EXPECT_EQ(p->hp, 1000 + 4 * 5);
    }
}

TEST_F(Gm01bcTest, TheRoomOperationsPickTheFallBySpawnParameter)
{
    gm01bc* standing = Pillar(0);
    gm01bc* grounded = Pillar(1);
    ASSERT_NE(standing, nullptr);
    ASSERT_NE(grounded, nullptr);
    EXPECT_EQ(grounded->action, gm01bc::kGround);
    standing->ContinueAfterBreak();
    EXPECT_EQ(standing->action, gm01bc::kFall);
    // Outside room 0x320's scripted run it falls the other way.
    grounded->ContinueAfterBreak();
    EXPECT_EQ(grounded->action, gm01bc::kFallAway);
    grounded->SetAction(cObj::kModeNormal, gm01bc::kGround, 0, 0);
    grounded->Topple();
    EXPECT_EQ(grounded->action, gm01bc::kTopple);
    standing->SetAction(cObj::kModeNormal, gm01bc::kStand, 0, 0);
    standing->Topple();
    EXPECT_EQ(standing->action, gm01bc::kFall);
    EXPECT_EQ(RunTo(*standing, gm01bc::kFallen) < 2000, true);
    EXPECT_EQ(standing->HasFallen(), 1);
    standing->Settle();
    EXPECT_EQ(standing->action, gm01bc::kOff);
    EXPECT_NE(standing->hitList[0].flags & cDmgWk::kFlagExcluded, 0u);
    grounded->SetAction(cObj::kModeNormal, gm01bc::kFallAway, 0, 0);
    grounded->Settle();
    EXPECT_EQ(grounded->action, gm01bc::kFallAway) << "action 10 keeps its way";
}

// The slide: a way shorter than 2 frames lands in its first frame of step
// 4; an empty one (the target where the lowered pillar stands) lands at
// once with finite values; a long one arrives at the target.
TEST_F(Gm01bcTest, SlidesShortEmptyAndLongLandOnTheTarget)
{
    const struct {
        const char* name;
        D3DXVECTOR4 target;
        int step4Frames;
    } cases[] = {{"short", D3DXVECTOR4(0.0f, 0.0f, 0.5f, 1.0f), 1},
                 {"empty", D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f), 0},
                 {"long", D3DXVECTOR4(0.0f, -0.5f, 12.0f, 1.0f), -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm01bc* p = Pillar(1);
        ASSERT_NE(p, nullptr);
        p->target = c.target;
        p->Topple();
        int step4 = 0, frames = 0;
        for (; frames < 600 && p->action == gm01bc::kTopple; ++frames) {
            const bool inStep4 = p->step == 4;
            p->Update();
            step4 += inStep4 ? 1 : 0;
        }
        ASSERT_EQ(p->action, gm01bc::kLand);
        if (c.step4Frames >= 0) {
            EXPECT_EQ(step4, c.step4Frames);
        } else {
            EXPECT_GE(step4, 2);
        }
        EXPECT_TRUE(std::isfinite(p->slideSpeed) && std::isfinite(p->slideCounter) && std::isfinite(p->motion.GetSpeed()));
        EXPECT_FLOAT_EQ(p->Position().z, c.target.z);
        EXPECT_NE(p->BrFlags & cBrPartsObj::kBrCameraOff, 0u);
        EXPECT_LT(RunTo(*p, gm01bc::kRest, 400), 400);
        EXPECT_FLOAT_EQ(p->Position().z, c.target.z);
    }
}

// The first half ending with the counter on the slide's length: the speed
// and counter keep their values (k = 1, not a division by 0).
TEST_F(Gm01bcTest, AFirstHalfEndingOnTheLengthKeepsItsSpeed)
{
    gm01bc* p = Pillar(1);
    ASSERT_NE(p, nullptr);
    p->SetAction(cObj::kModeNormal, gm01bc::kTopple, 3, 0);
    p->PlayOwn(3, 0.0f, 29.0f, 1.0f);
    p->slideDirection = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    p->slideFrames = 10.0f;
    p->slideCounter = 9.0f;
    p->Update();
    ASSERT_EQ(p->step, 4);
    EXPECT_FLOAT_EQ(p->slideSpeed, gm01bc::kSlideSpeed);
    EXPECT_FLOAT_EQ(p->slideCounter, 10.0f);
    EXPECT_FLOAT_EQ(p->phaseMark, 10.0f);
    EXPECT_TRUE(std::isfinite(p->motion.GetSpeed()));
}

// Topple, rest, then the room's way back: 7 -> 8 -> 3, at the start place
// with its 1,600 hit points, whole and targetable again.
TEST_F(Gm01bcTest, TheWayBackRestoresItsHitPointsAtTheStart)
{
    gm01bc* p = Pillar(1);
    ASSERT_NE(p, nullptr);
    p->Position() = D3DXVECTOR4(2.0f, 0.0f, 0.0f, 1.0f);
    p->target = D3DXVECTOR4(2.0f, -0.5f, 9.0f, 1.0f);
    p->Topple();
    ASSERT_LT(RunTo(*p, gm01bc::kRest), 2000);
    p->Update();
    p->hp = 100;
    p->brokenFlag = 1;
    p->flags.fetch_and(~cObj::kFlagTargetable);
    p->SetAction(cObj::kModeNormal, gm01bc::kSlideBack, 0, 0);
    std::vector<int> actions = {p->action};
    for (int f = 0; f < 2000 && p->action != gm01bc::kGround; ++f) {
        p->Update();
        if (actions.back() != p->action)
            actions.push_back(p->action);
    }
    EXPECT_EQ(actions, (std::vector<int>{gm01bc::kSlideBack, gm01bc::kRewind, gm01bc::kGround}));
    EXPECT_EQ(p->hp, 1600);
    EXPECT_EQ(p->brokenFlag, 0);
    EXPECT_FLOAT_EQ(p->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(p->Position().z, 0.0f);
    EXPECT_NE(p->flags.load() & cObj::kFlagTargetable, 0u);
}

// The way back runs at the speed the topple's second half ended with (the
// first half's rest stretched by 4 units), not at the topple's 0.6 again.
TEST_F(Gm01bcTest, TheWayBackKeepsTheSpeedTheToppleEndedWith)
{
    gm01bc* p = Pillar(1);
    ASSERT_NE(p, nullptr);
    p->target = D3DXVECTOR4(0.0f, -0.5f, 12.0f, 1.0f);
    p->Topple();
    ASSERT_LT(RunTo(*p, gm01bc::kRest), 2000);
    const float kept = p->slideSpeed;
    ASSERT_GT(kept, gm01bc::kSlideSpeed);
    p->SetAction(cObj::kModeNormal, gm01bc::kSlideBack, 0, 0);
    p->Update();
    EXPECT_FLOAT_EQ(p->slideSpeed, kept);
    EXPECT_NEAR(p->slideFrames, std::hypot(p->startPosition.y + 0.5f, 12.0f) / kept, 1e-3f);
    // A second topple starts again at 0.6.
    ASSERT_LT(RunTo(*p, gm01bc::kGround), 2000);
    p->Topple();
    p->Update();
    EXPECT_FLOAT_EQ(p->slideSpeed, gm01bc::kSlideSpeed);
}

// Each frame event of actions 1, 5 and 10 fires once, at full or half
// speed.
TEST_F(Gm01bcTest, EachFrameEventFiresOnce)
{
    for (float speed : {1.0f, 0.5f}) {
        SCOPED_TRACE(speed);
        gm01bc* fall = Pillar(0);
        ASSERT_NE(fall, nullptr);
        fall->Topple();
        fall->Update();
        fall->motion.SetSpeed(speed);
        ASSERT_LT(RunTo(*fall, gm01bc::kFallen), 2000);
        EXPECT_EQ(fall->eventsFired, 8);

        gm01bc* away = Pillar(1);
        ASSERT_NE(away, nullptr);
        away->SetAction(cObj::kModeNormal, gm01bc::kFallAway, 0, 0);
        away->Update();
        away->motion.SetSpeed(speed);
        ASSERT_LT(RunTo(*away, gm01bc::kOff), 2000);
        EXPECT_EQ(away->eventsFired, 5);
        EXPECT_EQ(away->brokenFlag, 0);
    }
    gm01bc* land = Pillar(1);
    ASSERT_NE(land, nullptr);
    land->target = D3DXVECTOR4(0.0f, -0.5f, 6.0f, 1.0f);
    land->Topple();
    ASSERT_LT(RunTo(*land, gm01bc::kLand), 2000);
    const int before = land->eventsFired;
    ASSERT_LT(RunTo(*land, gm01bc::kRest), 2000);
    EXPECT_EQ(land->eventsFired - before, 1);
}

// The partner follows the pillar's landing frame while it lands, and
// turns back while the pillar slides back.
TEST_F(Gm01bcTest, FollowPartnerTakesItsPlaceAndDrivesItsMotion)
{
    gm01bc* p = Pillar(1);
    gm01bd* partner = Partner();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(partner, nullptr);
    partner->centre = D3DXVECTOR4(3.0f, 0.0f, 4.0f, 1.0f);
    p->FollowPartner(partner);
    EXPECT_FLOAT_EQ(p->target.x, 3.0f);
    EXPECT_FLOAT_EQ(p->target.z, 4.0f);
    p->SetAction(cObj::kModeNormal, gm01bc::kLand, 1, 0);
    p->motion.SetFrame(17.0f);
    p->FollowPartner(partner);
    EXPECT_EQ(partner->motionMode, gm01bd::kModeA);
    EXPECT_FLOAT_EQ(partner->motion.GetFrame(), 17.0f);
    EXPECT_FLOAT_EQ(partner->direction, 1.0f);
    p->SetAction(cObj::kModeNormal, gm01bc::kSlideBack, 1, 0);
    p->FollowPartner(partner);
    EXPECT_FLOAT_EQ(partner->direction, -1.0f);
    p->FollowPartner(nullptr);
    EXPECT_FLOAT_EQ(p->target.x, 3.0f);
}

struct Gm01bdTest : Gm01bcTest {
    gm0323* carrier = nullptr;
    cGameObj* holder = nullptr;
    void SetUp() override
    {
        Gm01bcTest::SetUp();
        carrier = Make<gm0323>(gm01bd::kGm0323);
        holder = Make<cGameObj>(gm01bd::kGm0324);
        ASSERT_NE(carrier, nullptr);
        ASSERT_NE(holder, nullptr);
        GiveModel(*carrier);
        GiveModel(*holder);
        ASSERT_EQ(carrier->Init(), 1);
        ASSERT_EQ(holder->Init(), 1);
        ASSERT_EQ(holder->AttachToBone(carrier, 0), 1);
        holder->UpdateMatrices();
    }
};

// Not on a gm0324 riding a gm0323: the motion runs, nothing is reported.
TEST_F(Gm01bdTest, WithoutItsCarrierThePartnerMovesButReportsNothing)
{
    gm01bd* alone = Partner();
    gm01bd* onOther = Partner();
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(onOther, nullptr);
    // Straight on the gm0323, no gm0324 between.
    ASSERT_EQ(onOther->AttachToBone(carrier, 0), 1);
    for (gm01bd* p : {alone, onOther}) {
        p->Rewind();
        const float frame = p->motion.GetFrame();
        p->direction = 1.0f;
        for (int f = 0; f < 3; ++f)
            p->PreUpdate();
        EXPECT_GT(p->motion.GetFrame(), frame);
        EXPECT_EQ(p->linked, 0);
    }
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

// On its carrier: bone 1 of the gm0324, the has-part word, and its slot's
// open value, updated mark and pose, all through the carrier's queue and
// taken the same frame as the carrier's Update starts; variants outside
// 0-3 (a negative one too) write no slot.
TEST_F(Gm01bdTest, ThePartnerReportsItsSlotThroughTheCarriersQueue)
{
    const struct {
        int variant;
        bool writes;
    } cases[] = {{2, true}, {-1, false}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        gm01bd* p = Partner(c.variant);
        ASSERT_NE(p, nullptr);
        carrier->hasPart = 0;
        for (int i = 0; i < gm0323::kSlots; ++i)
            carrier->slotValue[i] = carrier->slotEnabled[i] = 0;
        ASSERT_EQ(p->AttachToBone(holder, 0), 1);
        p->direction = 1.0f;
        p->PreUpdate();
        EXPECT_EQ(p->attached, 1);
        EXPECT_EQ(p->linked, 1);
        EXPECT_EQ(p->GetAttachParent(), holder);
        EXPECT_EQ(p->attachBone, gm01bd::kRideBone);
        EXPECT_EQ(carrier->hasPart, 0) << "not before the carrier's Update";
        carrier->Update();
        EXPECT_EQ(ObjCommandQueue::Pending(), 0);
        EXPECT_EQ(carrier->hasPart, 1);
        int written = 0;
        for (int i = 0; i < gm0323::kSlots; ++i)
            written += carrier->slotEnabled[i];
        EXPECT_EQ(written, c.writes ? 1 : 0);
        if (c.writes) {
            // Its frame sits past the motion's count - 3: open.
            EXPECT_EQ(carrier->slotValue[c.variant], 1);
            EXPECT_FLOAT_EQ(carrier->slotPosition[c.variant].x, p->Root().world._41);
            EXPECT_FLOAT_EQ(carrier->slotPosition[c.variant].z, p->Root().world._43);
            p->Rewind();
            p->PreUpdate();
            carrier->Update();
            EXPECT_EQ(carrier->slotValue[c.variant], 0);
        }
        p->Detach(0);
    }
    // The four slots filled: the ruins' switch test reads the carrier's own.
    EXPECT_EQ(RuinsGimmicks::AllSwitchesSet(carrier), 0);
    for (int i = 0; i < gm0323::kSlots; ++i)
        Gm0323Slots::PushOpen(carrier, i, 1);
    carrier->Update();
    EXPECT_EQ(RuinsGimmicks::AllSwitchesSet(carrier), 1);
    EXPECT_EQ(carrier->AllSlotsFilled(), 1);
}

TEST_F(Gm01bdTest, AfterFinishSyncMotionDoesNothing)
{
    gm01bd* p = Partner();
    ASSERT_NE(p, nullptr);
    p->SyncMotion(12.0f, gm01bd::kModeB);
    EXPECT_EQ(p->motionMode, gm01bd::kModeB);
    EXPECT_FLOAT_EQ(p->motion.GetFrame(), 12.0f);
    p->direction = 1.0f;
    p->Finish();
    EXPECT_EQ(p->finished, 1);
    EXPECT_FLOAT_EQ(p->direction, 0.0f);
    EXPECT_EQ(p->cameraResets, 1) << "the player stands within 10";
    const float frame = p->motion.GetFrame();
    p->SyncMotion(3.0f, gm01bd::kModeA);
    EXPECT_EQ(p->motionMode, gm01bd::kModeB);
    EXPECT_FLOAT_EQ(p->motion.GetFrame(), frame);
    p->Rewind();
    EXPECT_FLOAT_EQ(p->direction, 0.0f) << "finished: no way back";
    p->PreUpdate();
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

// The rooms' names for the pair map onto the classes.
TEST_F(Gm01bcTest, TheRoomFormsCallThePillarAndPartner)
{
    gm01bc* p = Pillar(0);
    gm01bd* partner = Partner();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(StationGimmicks::IsTriggered(p), 0);
    EXPECT_EQ(Chapter9Gimmicks::IsBrokenSet(p), 0);
    EXPECT_EQ(RuinsGimmicks::IsPressed(p, 0), 0);
    p->brokenFlag = 1;
    EXPECT_EQ(StationGimmicks::IsTriggered(p), 1);
    EXPECT_EQ(Chapter9Gimmicks::IsBrokenSet(p), 1);
    EXPECT_EQ(RuinsGimmicks::IsPressed(p, 0), 1);
    partner->centre = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    Chapter9Gimmicks::TakePartner(p, partner);
    EXPECT_FLOAT_EQ(p->target.z, 3.0f);
    partner->centre = D3DXVECTOR4(1.0f, 2.0f, 5.0f, 1.0f);
    RuinsGimmicks::LinkPlate(p, 1, partner);
    EXPECT_FLOAT_EQ(p->target.z, 5.0f);
    StationGimmicks::StartTransform(p);
    EXPECT_EQ(p->action, gm01bc::kFall);
    EXPECT_EQ(StationGimmicks::IsTransformFinished(p), 0);
    p->SetAction(cObj::kModeNormal, gm01bc::kFallen, 0, 0);
    EXPECT_EQ(StationGimmicks::IsTransformFinished(p), 1);
    partner->direction = 0.0f;
    RuinsGimmicks::ResetLamp(partner, 0);
    EXPECT_FLOAT_EQ(partner->direction, -1.0f);
}

} // namespace
