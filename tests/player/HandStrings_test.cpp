// The hand strings on scripted pads: the fixture player (no weapons unless
// a case sets a hand code) with the authored hand motions plays the ground
// and air strings, the delayed presses and the mixed strings, the repel
// reactions and the exits, hold-to-fire, the charge levels and the
// follow-through.

#include "HandFixture.h"

#include "player/action/HandStep.h"
#include "esp/EspManager.h"
#include "obj/cMarkerTable.h"
#include "obj/ObjHeap.h"
#include "hw/math/HwAngle.h"
#include "obj/TargetManager.h"
#include "fixtures/motion/SeqWriter.h"
#include "scene/ComboManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjectSoundTable.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct HandStringsTest : ::testing::Test {
    player_test::cHandWorld w;
    pl0000* p = nullptr;
    std::uint32_t H = 0;
    std::uint32_t F = 0;

    void SetUp() override
    {
        ASSERT_TRUE(w.Make());
        p = w.p;
        H = w.Button(0);
        F = w.Button(1);
        ASSERT_NE(H, 0u);
    }
    void Frame(std::uint32_t down = 0, float x = 0.0f) { w.Frame(down, x); }
    void SetHandCode(int code)
    {
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, code);
    }
    // High in the air, falling (the combo fresh unless kept).
    void Airborne(bool keepCombo = false)
    {
        if (!keepCombo)
            p->ResetCombo(0);
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
        p->groundFlag = 0;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->SetAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
        Frame();
    }
    // A tap, then frames until the action reaches the step (at most n).
    void TapUntilStep(int step, int n = 60)
    {
        Frame(H);
        for (int f = 0; f < n && p->step < step; ++f)
            Frame();
    }
    // Frames until the delayed-press window was seen.
    void WaitForPause(int n = 60)
    {
        for (int f = 0; f < n && p->mComboPause == 0; ++f)
            Frame();
    }
    std::string Where() const
    {
        return "action " + std::to_string(p->action) + " p" + std::to_string(p->parameter) + " step " +
               std::to_string(p->step) + " node " + std::to_string(p->mComboNode);
    }
};

TEST_F(HandStringsTest, PlainPressesWalkTheGroundAndAirStrings)
{
    for (bool air : {false, true}) {
        SCOPED_TRACE(air ? "air" : "ground");
        if (air)
            Airborne();
        const int string = air ? 56 : 55;
        for (int hit = 0; hit < 4; ++hit) {
            // Each press lands in the follow-through of the hit before.
            Frame(H);
            ASSERT_EQ(p->action, string) << Where();
            EXPECT_EQ(p->parameter, hit) << Where();
            EXPECT_EQ(p->mComboNode, static_cast<std::uint32_t>(hit + 1));
            EXPECT_EQ(p->frame.frameAttacking, 1);
            EXPECT_EQ(p->mComboTime, 15.0f);
            for (int f = 0; f < 40 && p->step < 4; ++f)
                Frame();
            ASSERT_EQ(p->step, air ? 5 : 5) << Where();
        }
        // The fifth press: the barrage (67, 68) at node 5; the sixth
        // restarts the string.
        Frame(H);
        EXPECT_EQ(p->action, air ? 68 : 67) << Where();
        EXPECT_EQ(p->mComboNode, 5u) << Where();
        // Unmashed, the barrage ends weak; a press in its end window is
        // the sixth.
        for (int f = 0; f < 200 && !(p->step == 7 && p->motion.seq.TestFlagA(2) != 0); ++f)
            Frame();
        ASSERT_EQ(p->step, 7) << Where();
        Frame(H);
        EXPECT_EQ(p->action, string) << Where();
        EXPECT_EQ(p->parameter, 0) << Where();
        EXPECT_EQ(p->mComboNode, 1u);
    }
}

TEST_F(HandStringsTest, DelayedAndMixedPressesPickTheirHits)
{
    // H, H, paused H: 63 at node 14; a hand press there restarts the string.
    TapUntilStep(4);
    TapUntilStep(4);
    ASSERT_EQ(p->parameter, 1) << Where();
    WaitForPause();
    ASSERT_EQ(p->mComboPause, 1);
    Frame(H);
    EXPECT_EQ(p->action, 63) << Where();
    EXPECT_EQ(p->mComboNode, 14u);
    for (int f = 0; f < 60 && !(p->step >= 4); ++f)
        Frame();
    ASSERT_EQ(p->action, 63) << Where();
    Frame(H);
    EXPECT_EQ(p->action, 55) << Where();
    EXPECT_EQ(p->parameter, 0);
    EXPECT_EQ(p->mComboNode, 1u);

    // Hand presses after kicks: node 9 gives 61, nodes 10 and 12 give 58,
    // also in the air.
    struct cCase {
        unsigned node;
        bool air;
        int action;
    };
    const cCase cases[] = {{9, false, 61}, {10, false, 58}, {12, false, 58}, {10, true, 58}, {12, true, 58}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.node) + (c.air ? " air" : " ground"));
        p->EndAction(0);
        if (c.air)
            Airborne();
        else
            Frame();
        p->ResetCombo(0);
        p->mComboNode = c.node;
        p->mComboTime = 15.0f;
        Frame(H);
        EXPECT_EQ(p->action, c.action) << Where();
        EXPECT_EQ(p->mComboNode, 0u);
        Frame();
        EXPECT_EQ(p->action, c.action) << "the hit plays on; " << Where();
        p->groundFlag = 1;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        for (int f = 0; f < 200 && p->action == c.action; ++f)
            Frame();
    }
}

TEST_F(HandStringsTest, RepelReactionsAndExitWindows)
{
    struct cCase {
        bool air;
        int parameter;
    };
    // Hit 1 of 55 repels with 0, of 56 with 1.
    for (const cCase& c : {cCase{false, 0}, cCase{true, 1}}) {
        if (c.air)
            Airborne();
        Frame(H);
        ASSERT_EQ(p->action, c.air ? 56 : 55);
        Frame();
        p->repelledFlag = 1;
        Frame();
        EXPECT_EQ(p->action, 410) << Where();
        EXPECT_EQ(p->parameter, c.parameter);
        EXPECT_EQ(p->repelledFlag, 0) << "the post-update clears it";
        p->groundFlag = 1;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->EndAction(0);
        Frame();
        p->ResetCombo(0);
    }

    // 56 leaves at A2 whatever the stick; 55 only with it pushed.
    Airborne();
    TapUntilStep(5);
    ASSERT_EQ(p->action, 56) << Where();
    int frames = 0;
    while (p->action == 56 && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(p->action, 11) << Where();
    EXPECT_EQ(p->parameter, 2);
    EXPECT_LT(frames, 30) << "before the follow-through's end";

    p->groundFlag = 1;
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    p->EndAction(0);
    Frame();
    p->ResetCombo(0);
    int returnFrames[2] = {};
    for (int pushed = 0; pushed < 2; ++pushed) {
        TapUntilStep(7);
        ASSERT_EQ(p->action, 55) << Where();
        while (p->action == 55 && returnFrames[pushed] < 60) {
            Frame(0, pushed != 0 ? 1000.0f : 0.0f);
            ++returnFrames[pushed];
        }
        EXPECT_EQ(p->action, 1) << Where();
        for (int f = 0; f < 20; ++f)
            Frame();
        p->ResetCombo(0);
    }
    EXPECT_GE(returnFrames[0], 18) << "released: the return plays out";
    EXPECT_LE(returnFrames[1], 13) << "pushed: it leaves at A2";
}

// The foot spin fire's check asks for hand poses 3 and 2 while its flag
// B29 is open; no other hand action does.
TEST_F(HandStringsTest, TheFootSpinFiresCheckPosesTheHandsUnderB29)
{
    struct cCase {
        int action;
        bool b29;
        int poseA, poseB;
    };
    for (const cCase c : {cCase{65, true, 3, 2}, cCase{65, false, 0, 0}, cCase{64, true, 0, 0}}) {
        p->SetAction(pl0000::kModeNormal, c.action, 1, 0);
        p->repelledFlag = 0;
        p->frame.handPoseA = p->frame.handPoseB = 0;
        p->motion.seq = cSeqPlayer{};
        if (c.b29)
            p->motion.seq.SetFlagB(29);
        p->CheckHandString();
        EXPECT_EQ(p->action, c.action);
        EXPECT_EQ(p->frame.handPoseA, c.poseA) << c.action << " " << c.b29;
        EXPECT_EQ(p->frame.handPoseB, c.poseB) << c.action << " " << c.b29;
    }
    p->motion.seq = cSeqPlayer{};
}

// Hit 4 calls the companion part 15 frames into its hit and offers its
// follow-up; with the prop mode every hit places a prop.
TEST_F(HandStringsTest, TheFourthHitCallsTheCompanionLaterAndThePropModePlacesProps)
{
    cGameObj* companion = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(companion, nullptr);
    for (const int air : {0, 1}) {
        if (air != 0)
            Airborne();
        p->companionPart = companion;
        p->companionJoinLater = 0;
        p->propMode = 1;
        p->mNoAttackTimer = 0.0f;
        const int action = air != 0 ? 56 : 55;
        p->SetAction(pl0000::kModeNormal, action, 0, 3);
        int frames = 0;
        for (; frames < 30 && p->action == action && p->companionJoinLater == 0;
             ++frames) {
            p->frame.promptHandFollowUp = 0;
            (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(action)])();
            if (frames == 0) {
                EXPECT_GT(p->mNoAttackTimer, 0.0f) << "the prop of hit 4 " << air;
            }
        }
        // The fixture's ground hit 4 leaves its hit step sooner: the delay
        // counts only there.
        if (air != 0) {
            EXPECT_EQ(p->companionJoinLater, 1u) << Where();
            EXPECT_EQ(frames, 15);
        }
        p->SetAction(pl0000::kModeNormal, action, 5, 3);
        p->actionWork.SetFloat(8, 10.0f);
        p->frame.promptHandFollowUp = 0;
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(action)])();
        EXPECT_EQ(p->frame.promptHandFollowUp, 1) << air;
        p->groundFlag = 1;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->EndAction(0);
    }
    p->propMode = 0;
    p->companionPart = nullptr;
    p->companionJoinLater = 0;
    companion->Destroy(true);
}

// The single hits' extras: the props at A25 (57 and 59 by the prop mode,
// 60 with 150 of the gauge, the others always), the follow-up offer of 57
// and 58 at A19, the companion joining the hit of 58, 61, 63 (and 60 when
// powered).
TEST_F(HandStringsTest, TheSingleHitsPlacePropsAtA25AndCallTheCompanionInTheirHit)
{
    cGameProgress::SetFlagSet3(5);
    struct cCase {
        int action, propMode;
        float gauge;
        int powered;
        bool prop, prompt, join;
    };
    const cCase cases[] = {
        {57, 1, 0.0f, 0, true, true, false},   {57, 0, 0.0f, 0, false, true, false},
        {58, 0, 0.0f, 0, true, true, true},    {59, 1, 0.0f, 0, true, false, false},
        {59, 0, 0.0f, 0, false, false, false}, {60, 0, 150.0f, 1, true, false, true},
        {60, 0, 100.0f, 0, false, false, false}, {61, 0, 0.0f, 0, true, false, true},
        {62, 0, 0.0f, 0, true, false, false},  {63, 0, 0.0f, 0, true, false, true},
    };
    for (const cCase& c : cases) {
        const hand_step::cHandHit* row = hand_step::SingleHitOf(c.action);
        ASSERT_NE(row, nullptr);
        p->SetAction(pl0000::kModeNormal, c.action, 1, 0);
        p->propMode = c.propMode;
        gGameProgress.gauge = c.gauge;
        p->actionWork.SetInt(1, c.powered);
        p->mNoAttackTimer = 0.0f;
        p->frame.promptHandFollowUp2 = 0;
        p->frame.companionJoin = 0;
        p->motion.seq = cSeqPlayer{};
        p->motion.seq.SetFlagA(25);
        p->motion.seq.SetFlagA(19);
        if (row->eachFrame != nullptr)
            row->eachFrame(*p);
        if (row->inHit != nullptr)
            row->inHit(*p);
        EXPECT_EQ(p->mNoAttackTimer > 0.0f, c.prop) << c.action << " " << c.propMode << " " << c.gauge;
        EXPECT_EQ(p->frame.promptHandFollowUp2, c.prompt ? 1 : 0) << c.action;
        EXPECT_EQ(p->frame.companionJoin, c.join ? 1 : 0) << c.action << " " << c.powered;
    }
    p->motion.seq = cSeqPlayer{};
    p->propMode = 0;
    gGameProgress.gauge = 0.0f;
    cGameProgress::ClearFlagSet3(5);
}

// The hits of 58, 62 and 63 put the combo into its score mode while a
// window of their sequence is open; the other single hits and a frame
// without an open window leave it.
TEST_F(HandStringsTest, AnOpenWindowInTheDelayedHitsSetsTheScoreMode)
{
    fixtures::SeqSpec spec;
    fixtures::SeqWindowSpec window;
    window.start = 10.0f;
    window.end = 20.0f;
    window.kind = 3;
    spec.windows = {window};
    const fixtures::Bytes bytes = fixtures::WriteSeq(spec);
    struct cCase {
        int action;
        float frame;
        int mode;
    };
    const cCase cases[] = {{58, 10.0f, 2}, {62, 10.0f, 2}, {63, 10.0f, 2}, {63, 30.0f, 0}, {57, 10.0f, 0},
                           {61, 10.0f, 0}};
    for (const cCase& c : cases) {
        const hand_step::cHandHit* row = hand_step::SingleHitOf(c.action);
        ASSERT_NE(row, nullptr);
        ComboManager::ClearScoreMode();
        p->SetAction(pl0000::kModeNormal, c.action, 1, 0);
        p->motion.seq = cSeqPlayer{};
        p->motion.seq.Bind(bytes.data(), bytes.size());
        p->motion.seq.SetFrames(c.frame - 1.0f, c.frame, 60.0f);
        if (row->inHit != nullptr)
            row->inHit(*p);
        EXPECT_EQ(ComboManager::ScoreMode(), c.mode) << c.action << " " << c.frame;
    }
    p->motion.seq = cSeqPlayer{};
    ComboManager::ClearScoreMode();
}

TEST_F(HandStringsTest, HoldToFireAndTheShotLimits)
{
    // A tap fires none of the armed shots.
    const int before = p->slotShotCount;
    Frame(H);
    ASSERT_EQ(p->action, 55);
    EXPECT_EQ(p->CurrentAim(0).mActive, 1) << "hit 1 arms slot 0";
    for (int f = 0; f < 80 && p->action == 55; ++f)
        Frame();
    EXPECT_EQ(p->slotShotCount, before) << "a tap fires nothing";

    // Held: the stance; the guns fire at most 60 frames even while the
    // stance is kept.
    Frame();
    p->ResetCombo(0);
    Frame(H);
    int f = 0;
    for (; f < 30 && p->step < 3; ++f)
        Frame(H);
    ASSERT_EQ(p->step, 3) << Where();
    EXPECT_EQ(p->attackHold, 1);
    EXPECT_EQ(p->mHoldPose, 0) << "attacking drops the hand pose hold";
    p->attackHoldExtend = 1.0f;
    int lastShot = 0;
    for (int g = 0; g < 120; ++g) {
        const int shots = p->slotShotCount;
        Frame(H);
        if (p->slotShotCount > shots)
            lastShot = g;
    }
    EXPECT_EQ(p->step, 3) << "the extension keeps the stance";
    EXPECT_EQ(p->slotShotCount - before, 10) << "gun kind 0 reloads in 6 frames: 10 shots in 60";
    EXPECT_LE(lastShot, 60) << "no shot after 60 frames";
    p->attackHoldExtend = 0.0f;
    Frame();
    EXPECT_EQ(p->step, 5) << "released: the follow-through; " << Where();

    // A hold-fire hand weapon arms nothing at the hit.
    for (int g = 0; g < 80 && p->action == 55; ++g)
        Frame();
    p->ResetCombo(0);
    SetHandCode(1);
    Frame(H);
    ASSERT_EQ(p->action, 55);
    EXPECT_EQ(p->CurrentAim(0).mActive, 0);
    for (int g = 0; g < 30 && p->step < 3; ++g)
        Frame(H);
    EXPECT_EQ(p->step, 3);
    EXPECT_EQ(p->CurrentAim(0).mActive, 1) << "armed at the stance";
}

TEST_F(HandStringsTest, ChargeLevelsAndTheFollowThrough)
{
    SetHandCode(17);
    struct cCase {
        int holdFrames;  // of charge; -1 held on
        int level;
        int shotsAtOnce;
        int follow;
    };
    const cCase cases[] = {{5, 0, 1, 12}, {20, 1, 0, 30}, {-1, 2, 0, 30}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.holdFrames);
        Frame(H);
        ASSERT_EQ(p->action, 55);
        for (int g = 0; g < 30 && p->step < 9; ++g)
            Frame(H);
        ASSERT_EQ(p->step, 9) << Where();
        EXPECT_EQ(p->CurrentAim(0).mFireTimer, 999.0f) << "the charge shots never fire by themselves";
        const int shots = p->slotShotCount;
        int held = 1;
        if (c.holdFrames >= 0) {
            for (; held < c.holdFrames; ++held)
                Frame(H);
            Frame();
        } else {
            while (p->step == 9 && held < 60) {
                Frame(H);
                ++held;
            }
            EXPECT_LE(held, 46) << "level 2 at 45 frames without a release";
        }
        EXPECT_EQ(p->step, 5) << Where();
        EXPECT_EQ(p->CurrentAim(0).level, c.level);
        EXPECT_EQ(p->slotShotCount - shots, c.shotsAtOnce);
        int follow = 1;
        while (p->step == 5 && follow < 60) {
            Frame();
            ++follow;
        }
        EXPECT_EQ(follow, c.follow);
        for (int g = 0; g < 60 && p->action == 55; ++g)
            Frame();
        p->ResetCombo(0);
        Frame();
    }
}

TEST_F(HandStringsTest, AirHitsLiftByTheTarget)
{
    TargetManager::Init();
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
    target->hp = 10;
    for (bool withTarget : {false, true}) {
        p->Position() = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
        p->groundFlag = 0;
        p->mVelocity = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
        const float yaw = p->Angles().y;
        target->Position() = D3DXVECTOR4(1.5f * std::sin(yaw), 40.0f, 1.5f * std::cos(yaw), 1.0f);
        target->centre = target->Position();
        if (withTarget) {
            ASSERT_EQ(TargetManager::Add(target), 1);
        }
        // Under lock-on the attack takes the lock target.
        p->mLockOnHeld = 1;
        p->mLockTarget = p->mAttackTarget = withTarget ? target : nullptr;
        p->SetAction(pl0000::kModeNormal, 56, 0, 0);
        p->DispatchAction();
        ASSERT_EQ(p->mAttackTarget, withTarget ? target : nullptr) << "the target ahead is kept";
        EXPECT_FLOAT_EQ(p->mVelocity.y, withTarget ? 0.084f : 0.024f) << withTarget;
    }
    p->mAttackTarget = nullptr;
    p->mLockTarget = nullptr;
    TargetManager::Shutdown();
    target->Destroy(true);
}

// One frame split at the post-update: whether the handlers posted an
// attack sphere this frame.
struct HandBarrageTest : HandStringsTest {
    bool SphereFrame(std::uint32_t down)
    {
        gPadCombined.pressed = down & ~gPadCombined.down;
        gPadCombined.released = gPadCombined.down & ~down;
        gPadCombined.down = down;
        p->PreUpdate();
        p->Update();
        const bool sphere = p->mAttackRequest.kind == kAttackRequestSphere;
        p->PostUpdate();
        return sphere;
    }
};

// In the prop mode the barrage's loop places a prop every 15 frames (1 and
// 2 by turns); the companion joins its loop.
TEST_F(HandBarrageTest, TheBarrageLoopPlacesPropsEveryFifteenFramesInThePropMode)
{
    for (const int mode : {1, 0}) {
        p->SetAction(pl0000::kModeNormal, 67, 3, 0);
        p->propMode = mode;
        p->actionWork.SetFloat(14, 0.0f);
        p->actionWork.SetInt(6, 0);
        p->actionWork.SetFloat(9, 999.0f);
        std::vector<int> at;
        for (int f = 0; f < 31 && p->step == 3; ++f) {
            p->mNoAttackTimer = 0.0f;
            p->frame.companionJoin = 0;
            (p->*pl0000::ActionExecTable()[67])();
            EXPECT_EQ(p->frame.companionJoin, 1) << f;
            if (p->mNoAttackTimer > 0.0f)
                at.push_back(f);
        }
        const std::vector<int> expected = mode == 1 ? std::vector<int>{0, 15, 30} : std::vector<int>{};
        EXPECT_EQ(at, expected) << mode;
        EXPECT_EQ(p->actionWork.Int(6), mode == 1 ? 3 : 0);
    }
    p->propMode = 0;
    p->EndAction(0);
}

TEST_F(HandBarrageTest, EveryPressPostsOneSphereAndMashingRaisesTheSpeed)
{
    for (bool air : {false, true}) {
        SCOPED_TRACE(air ? "air" : "ground");
        if (air)
            Airborne();
        p->SetAction(pl0000::kModeNormal, air ? 68 : 67, 0, 0);
        SphereFrame(0);
        // Two presses in the wind-up: no speed.
        for (int i = 0; i < 2; ++i) {
            SphereFrame(H);
            SphereFrame(0);
        }
        for (int f = 0; f < 20 && p->step < 3; ++f)
            SphereFrame(0);
        ASSERT_EQ(p->step, 3);
        EXPECT_FLOAT_EQ(p->actionWork.Float(12), 1.0f) << "the first two presses do not count";
        // Every press in the barrage: one sphere of radius 0.2, 1-2 high.
        int spheres = 0, presses = 0;
        for (int f = 0; f < 30; ++f) {
            const bool press = f % 2 == 0;
            const bool sphere = SphereFrame(press ? H : 0);
            presses += press ? 1 : 0;
            spheres += sphere ? 1 : 0;
            EXPECT_EQ(sphere, press) << f;
            if (sphere) {
                EXPECT_FLOAT_EQ(p->mAttackRequest.size, 0.2f);
                EXPECT_GE(p->mAttackRequest.point.y, 1.0f);
                EXPECT_LE(p->mAttackRequest.point.y, 2.0f);
            }
        }
        EXPECT_EQ(spheres, presses);
        const float cap = air ? 2.0f : 3.0f;
        EXPECT_NEAR(p->actionWork.Float(12), std::min(cap, 1.0f + 0.2f * 15), 1e-4f);
        // 20 frames after the last press the speed falls 0.2 a frame (the
        // loop's last frame was the first after it).
        for (int f = 0; f < 18; ++f)
            SphereFrame(0);
        const float held = p->actionWork.Float(12);
        EXPECT_NEAR(held, std::min(cap, 1.0f + 0.2f * 15), 1e-4f);
        SphereFrame(0);
        EXPECT_NEAR(p->actionWork.Float(12), held - 0.2f, 1e-4f);
        // Fast enough at the ending window: the strong finisher.
        for (int f = 0; f < 60 && p->step == 3; ++f)
            SphereFrame(f % 2 == 0 ? H : 0);
        EXPECT_EQ(p->step, 5) << Where();
        for (int f = 0; f < 60 && (p->action == 67 || p->action == 68); ++f)
            SphereFrame(0);
        p->groundFlag = 1;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->EndAction(0);
        SphereFrame(0);
    }
    // Without mashing the barrage ends weak after its 60 frames.
    p->SetAction(pl0000::kModeNormal, 67, 0, 0);
    int frames = 0;
    for (; frames < 120 && p->step != 7; ++frames)
        SphereFrame(0);
    EXPECT_EQ(p->step, 7);
    EXPECT_GE(frames, 60 + demodata::kWindUpFrames - 1);
}

TEST_F(HandBarrageTest, TheRisingSpinPostsThreeSpheresFourFramesApart)
{
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "released");
        p->SetAction(pl0000::kModeNormal, 66, 0, 0);
        std::vector<int> at;
        int spinFrames = 0;
        for (int f = 0; f < 200 && p->action == 66; ++f) {
            if (SphereFrame(held ? H : 0)) {
                at.push_back(f);
                EXPECT_FLOAT_EQ(p->mAttackRequest.size, 2.5f);
                EXPECT_EQ(p->mAttackRequest.type, 15);
                EXPECT_EQ(p->mAttackRequest.power, 80);
            }
            spinFrames += p->step == 3 ? 1 : 0;
        }
        ASSERT_EQ(at.size(), 3u);
        EXPECT_EQ(at[1] - at[0], 4);
        EXPECT_EQ(at[2] - at[1], 4);
        // The spin's last frame starts the end motion.
        if (held)
            EXPECT_EQ(spinFrames + 1, 60) << "held: the spin limit";
        else
            EXPECT_EQ(spinFrames + 1, 30) << "released: the spin time";
        p->EndAction(0);
        SphereFrame(0);
    }
}

// With 150 of the gauge and a target the hand spin fire is powered: the
// companion joins its spin and its closing; the closing places the prop
// attack with 150 of the gauge.
TEST_F(HandStringsTest, ThePoweredSpinFireTakesTheCompanionAndTheClosingPlacesAProp)
{
    cGameProgress::SetFlagSet3(5);
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    for (const float gauge : {150.0f, 0.0f}) {
        gGameProgress.gauge = gauge;
        p->mAttackTarget = target;
        p->SetAction(pl0000::kModeNormal, 64, 0, 0);
        p->frame.companionJoin = 0;
        (p->*pl0000::ActionExecTable()[64])();
        EXPECT_EQ(p->parameter, gauge > 0.0f ? 1 : 0);
        EXPECT_EQ(p->frame.companionJoin, gauge > 0.0f ? 1 : 0) << gauge;
        p->SetAction(pl0000::kModeNormal, 64, 2, p->parameter);
        p->mNoAttackTimer = 0.0f;
        p->frame.companionJoin = 0;
        (p->*pl0000::ActionExecTable()[64])();
        EXPECT_EQ(p->mNoAttackTimer > 0.0f, gauge > 0.0f) << gauge;
        EXPECT_EQ(p->frame.companionJoin, gauge > 0.0f ? 1 : 0) << gauge;
        p->EndAction(0);
    }
    gGameProgress.gauge = 0.0f;
    p->mAttackTarget = nullptr;
    target->Destroy(true);
    cGameProgress::ClearFlagSet3(5);
}

// The partner finisher's guns fire straight ahead at B3 and B4 (each shot
// leaves its noise marker), the finishing motion adding effect 29 at B3;
// the finishing motion takes the companion along.
TEST_F(HandStringsTest, ThePartnerFinishersGunsFireAtB3AndB4)
{
    struct cCase {
        bool b3, b4;
        int step, shots, effects;
    };
    p->mNoShotSound = 0;
    for (const cCase c : {cCase{true, true, 5, 2, 1}, cCase{true, false, 3, 1, 0}, cCase{false, true, 5, 1, 0},
                          cCase{false, false, 5, 0, 0}}) {
        p->SetAction(pl0000::kModeNormal, 69, c.step, 0);
        p->motion.seq = cSeqPlayer{};
        if (c.b3)
            p->motion.seq.SetFlagB(3);
        if (c.b4)
            p->motion.seq.SetFlagB(4);
        cMarkerTable::Clear();
        const int effects = EspManager::EffectCallCount();
        p->PartnerFinisherShots();
        cMarker markers[cMarkerTable::kMarkerCount];
        cMarkerTable::GetAll(markers);
        const auto shots = std::count_if(std::begin(markers), std::end(markers), [](const cMarker& m) { return m.key != 0; });
        EXPECT_EQ(shots, c.shots) << c.b3 << c.b4 << " " << c.step;
        EXPECT_EQ(EspManager::EffectCallCount() - effects, c.effects) << c.b3 << c.b4 << " " << c.step;
    }
    p->motion.seq = cSeqPlayer{};
    cMarkerTable::Clear();
    // The finishing motion's frames.
    p->SetAction(pl0000::kModeNormal, 69, 5, 0);
    p->frame.companionJoin = 0;
    (p->*pl0000::ActionExecTable()[69])();
    EXPECT_EQ(p->frame.companionJoin, 1);
    p->EndAction(0);
}

TEST_F(HandStringsTest, ThePartnerFinisherMashesWithinItsLimits)
{
    for (int vitality : {10, 1}) {
        SCOPED_TRACE(vitality);
        cGameObj* partner = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        ASSERT_NE(partner, nullptr);
        partner->Position() = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f);
        partner->hp = vitality;
        // The offer needs the hand input in its frame (and the hand window
        // of the running action).
        p->frame.catchWindow = 1;
        gPadCombined.pressed = gPadCombined.down = 0;
        p->EnterAction131(partner);
        EXPECT_NE(p->action, 69);
        p->mPadInput.pressed = p->mPadInput.down = H;
        p->EnterAction131(partner);
        ASSERT_EQ(p->action, 69);
        EXPECT_EQ(p->partnerObject, partner);
        p->mPadInput.pressed = p->mPadInput.down = 0;
        bool looped = false;
        auto Frame = [&](std::uint32_t down = 0) {
            w.Frame(down);
            looped = looped || p->step == 3;
        };
        // The first 10 frames ignore presses.
        for (int f = 0; f < 10; ++f) {
            Frame(f % 2 == 0 ? H : 0);
        }
        EXPECT_FLOAT_EQ(p->actionWork.Float(8), 1.0f);
        // Five presses in ten frames: +1.0, -0.1.
        for (int f = 0; f < 10; ++f)
            Frame(f % 2 == 0 ? H : 0);
        if (vitality >= 2) {
            EXPECT_NEAR(p->mashSpeed, 1.9f, 1e-4f);
            // Pressing on: never above 4.
            for (int f = 0; f < 60; ++f)
                Frame(f % 2 == 0 ? H : 0);
            EXPECT_LE(p->mashSpeed, 4.0f);
            EXPECT_GE(p->mashSpeed, 3.9f);
            // Without presses it falls 0.01 a frame, never below 1.
            for (int f = 0; f < 400 && p->action == 69 && p->step == 3; ++f)
                Frame();
            EXPECT_GE(p->mashSpeed, 1.0f);
            partner->hp = 1;
        }
        for (int f = 0; f < 400 && p->action == 69 && p->step < 4; ++f)
            Frame();
        EXPECT_EQ(p->step, 5) << Where();
        EXPECT_EQ(looped, vitality >= 2) << "a partner below 2 skips the mash loop";
        EXPECT_EQ(p->partnerFinisherStarted, 1);
        for (int f = 0; f < 60 && p->action == 69; ++f)
            Frame();
        EXPECT_NE(p->action, 69);
        p->ForgetObject(partner);
        EXPECT_EQ(p->partnerObject, nullptr);
        partner->Destroy(true);
        Frame();
    }
}

// The spinning gunfire's surface splashes: the room's cue 19 with the hand
// spin's effect on water (surfaces 10 and 11), with the foot spin's on a
// special surface; nowhere else.
TEST_F(HandStringsTest, TheSpinningGunfireSplashesWithTheRoomsCueOnWater)
{
    static int splashes = 0;
    static const ObjectSoundCue roomCues[20] = {{100, 0, 0}, {101, 0, 0}, {102, 0, 0}, {103, 0, 0}, {104, 0, 0},
                                                {105, 0, 0}, {106, 0, 0}, {107, 0, 0}, {108, 0, 0}, {109, 0, 0},
                                                {110, 0, 0}, {111, 0, 0}, {112, 0, 0}, {113, 0, 0}, {114, 0, 0},
                                                {115, 0, 0}, {116, 0, 0}, {117, 0, 0}, {118, 0, 0}, {719, 0, 0}};
    static const ObjectSoundTable room{0, "room", roomCues, 20};
    const ObjSoundPort previous = GetObjSoundPort();
    ObjSoundPort port = previous;
    port.playSeOnObject = [](const char* bank, std::int32_t cue, const cObj*, std::int32_t) {
        if (std::string(bank) == "room" && cue == 719)
            ++splashes;
        return 1u;
    };
    SetObjSoundPort(port);
    InstallObjectSoundTables(&room, 1);
    struct cCase {
        int action, surface, special;
        bool splash;
    };
    for (const cCase c : {cCase{64, 10, 0, true}, cCase{64, 11, 1, true}, cCase{64, 12, 1, false},
                          cCase{64, 3, 0, false}, cCase{65, 3, 1, true}, cCase{65, 10, 0, false}}) {
        Airborne();
        splashes = 0;
        p->SetAction(pl0000::kModeNormal, c.action, 0, 0);
        for (int f = 0; f < 200 && p->action == c.action; ++f) {
            p->groundSurface = c.surface;
            p->specialSurface = c.special;
            p->DispatchAction();
        }
        EXPECT_EQ(splashes > 0, c.splash) << c.action << " " << c.surface << " " << c.special;
    }
    InstallObjectSoundTables(nullptr, 0);
    SetObjSoundPort(previous);
}

TEST_F(HandStringsTest, TheSpinningGunfireDriftsRisesAndFalls)
{
    Airborne();
    p->SetAction(pl0000::kModeNormal, 64, 0, 1);
    const float yaw = p->Angles().y;
    p->DispatchAction();
    EXPECT_NEAR(std::fabs(WrapAngle(p->Angles().y - yaw)), 3.14159265f, 1e-4f) << "parameter 1 turns round";
    EXPECT_EQ(p->frame.frameSpinFireStart, 1);
    EXPECT_EQ(p->spinFireReady, 0);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(p->CurrentAim(slot).mActive, 1) << slot;
    // The stick held: the drift grows to 0.075 and no further.
    float drift = 0.0f;
    while (p->step == 1) {
        p->stick.mStickMag2 = 1000000.0f;
        p->stick.mStickYaw = 0.5f;
        p->DispatchAction();
        const float x = p->actionWork.Float(16), z = p->actionWork.Float(18);
        drift = std::max(drift, std::sqrt(x * x + z * z));
    }
    EXPECT_NEAR(drift, 0.075f, 1e-4f);
    // After the spin: 0.32 up for 10 frames, then braking by gravity, and
    // the fall after the third end of the closing motion.
    p->stick.mStickMag2 = 0.0f;
    int rising = 0;
    float last = 1.0f;
    int frames = 0;
    while (p->action == 64 && frames < 200) {
        p->DispatchAction();
        ++frames;
        if (p->mVelocity.y == 0.32f)
            ++rising;
        else if (rising == 10 && p->mVelocity.y > 0.0f) {
            EXPECT_LT(p->mVelocity.y, last);
        }
        last = p->mVelocity.y;
    }
    EXPECT_EQ(rising, 10);
    EXPECT_EQ(p->action, 11);
    EXPECT_EQ(p->parameter, 2);
    EXPECT_GE(frames, 3 * (demodata::kLoopFrames - 1)) << "three ends of the looping closing motion";
}

TEST_F(HandStringsTest, SingleHitsArmTheirGunsByTheirRows)
{
    // 62 and 63 arm nothing at the hit; held, slot 0 at 4 frames on the
    // target and slot 1 at 8 turned round at the target behind, whatever
    // the hand weapon.
    for (int action : {62, 63})
        for (int code : {0, 1, 4}) {
            SCOPED_TRACE(std::to_string(action) + " code " + std::to_string(code));
            SetHandCode(code);
            p->SetAction(pl0000::kModeNormal, action, 0, 0);
            Frame(H);
            EXPECT_EQ(p->CurrentAim(0).mActive + p->CurrentAim(1).mActive, 0);
            for (int f = 0; f < 40 && p->step < 3; ++f)
                Frame(H);
            ASSERT_EQ(p->step, 3) << Where();
            // Armed at 4 and 8; the stance's first frame counted one.
            EXPECT_EQ(p->CurrentAim(0).mFireTimer, 3.0f);
            EXPECT_EQ(p->CurrentAim(1).mFireTimer, 7.0f);
            EXPECT_NEAR(p->CurrentAim(1).mLookOffset.y, 3.14159265f, 1e-5f);
            p->EndAction(0);
            Frame();
        }
    // The dash punch and the technique-6 move skip the stance for hand
    // codes 2, 3 and 16 even when held; other codes take it.
    struct cCase {
        int action;
        int code;
        bool stance;
    };
    const cCase cases[] = {{59, 2, false}, {59, 3, false}, {59, 16, false}, {59, 0, true},
                           {60, 16, false}, {60, 1, true},  {61, 2, true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " code " + std::to_string(c.code));
        SetHandCode(c.code);
        p->SetAction(pl0000::kModeNormal, c.action, 0, 0);
        bool stance = false;
        for (int f = 0; f < 40 && p->action == c.action && p->step < 4; ++f) {
            Frame(H);
            stance = stance || p->step == 2 || p->step == 3;
        }
        EXPECT_EQ(stance, c.stance) << Where();
        p->EndAction(0);
        Frame();
    }
    SetHandCode(0);
}

} // namespace
