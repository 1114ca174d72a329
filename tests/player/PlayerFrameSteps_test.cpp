// The later steps of the player's frame on a player without files: wading
// and the speed product its weapons share, the dodge's hold time and the
// air-dodge attack it opens, the press words beside the input windows, the
// orb drop of both attack buttons, the weapon hide of the motion's flag,
// the player kept out of sight at its spawn, the remembered taken weapon
// and the afterimages of slow motion.

#include "player/pl0000.h"

#include "PlayerFixture.h"
#include "effectobj/et000a.h"
#include "obj/ObjManager.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjHeap.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PlayerFrameStepsTest : ::testing::Test {
    Hw::cHeapSystem heap;
    std::vector<cObj*> objects;
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(heap.Create(64 << 20), 1);
        cGameProgress::Clear();
        gPlayer = nullptr;
        gPlayerRecord.Reset();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        p = Make<pl0000>();
        ASSERT_NE(p, nullptr);
        p->hp = p->vitality = p->maxHp = 1000;
        p->timeScale = 1.0f;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        p->mPartner = nullptr;
        gPlayerRecord.Reset();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        for (cObj* o : objects)
            o->Destroy(true);
        heap.Destroy();
    }
    template <class T>
    T* Make()
    {
        T* o = ObjNew<T>(&heap);
        EXPECT_NE(o, nullptr);
        if (o != nullptr)
            objects.push_back(o);
        return o;
    }
    static std::uint32_t B(int n) { return cGameProgress::GetActionButtons(n); }
};

// Deeper than 1.5 in a neutral move the motions run at 0.75; in such water
// the wading effect restarts every 8-16 frames; the weapons take the
// product without the time scale.
TEST_F(PlayerFrameStepsTest, WadingSlowsTheMotionsAndTheWeaponsShareTheProduct)
{
    struct cCase {
        int inWater;
        float depth;
        int neutral;
        float factor;
        bool effect;
    };
    const cCase cases[] = {
        {1, 2.0f, 1, 0.75f, true}, {1, 2.0f, 0, 1.0f, true},  {1, 1.5f, 1, 1.0f, false},
        {0, 2.0f, 1, 1.0f, false}, {1, 1.0f, 0, 1.0f, false},
    };
    for (const cCase& c : cases) {
        p->mInWater = c.inWater;
        p->mWaterDepth = c.depth;
        p->frame.moves.mNeutralMove = c.neutral;
        p->wadeEffectTimer = 0.0f;
        EXPECT_EQ(p->WadingFactor(), c.factor) << c.inWater << " " << c.depth << " " << c.neutral;
        if (c.effect) {
            EXPECT_GE(p->wadeEffectTimer, 8.0f);
            EXPECT_LE(p->wadeEffectTimer, 16.0f);
        } else {
            EXPECT_EQ(p->wadeEffectTimer, 0.0f);
        }
    }
    // A running timer is lowered and not restarted.
    p->mInWater = 1;
    p->mWaterDepth = 3.0f;
    p->wadeEffectTimer = 5.0f;
    p->WadingFactor();
    EXPECT_EQ(p->wadeEffectTimer, 4.0f);

    // A whole frame: wading in a neutral move at half the actions' speed.
    p->wadeEffectTimer = 5.0f;
    p->frame.moves.mNeutralMove = 1;
    p->mMoveSpeedScale = 0.5f;
    p->Update();
    EXPECT_FLOAT_EQ(p->motion.GetSpeed(), p->timeScale * 0.375f);
    EXPECT_FLOAT_EQ(p->unscaledSpeed, 0.375f);
    EXPECT_FLOAT_EQ(gPlayerRecord.motionSpeed.load(), 0.375f);
    EXPECT_EQ(p->mMoveSpeedScale, 1.0f);
    // A weapon object of the player runs at its scale times the product.
    auto* w = Make<cPlayerWeapon>();
    ASSERT_NE(w, nullptr);
    w->Update();
    EXPECT_FLOAT_EQ(w->timeScale, w->timeScaleHandle.GetScale() * 0.375f);
    EXPECT_FLOAT_EQ(w->motion.GetSpeed(), w->timeScale);
}

// The hold time runs while the evade button (or, locked on, the jump)
// stays down; the frame it runs out raises the ready word for that frame.
TEST_F(PlayerFrameStepsTest, TheDodgeHoldTimeRaisesTheAirDodgeReadyWordOnce)
{
    struct cCase {
        float timer;
        std::uint32_t down;
        int lock;
        float after;
        int ready;
    };
    const std::uint32_t evade = B(8), jump = B(3);
    const cCase cases[] = {
        {5.0f, evade, 0, 4.0f, 0}, {1.0f, evade, 0, 0.0f, 1}, {0.5f, evade, 0, 0.0f, 1},
        {5.0f, 0, 0, 0.0f, 0},     {5.0f, jump, 0, 0.0f, 0},  {1.0f, jump, 1, 0.0f, 1},
        {0.0f, evade, 0, 0.0f, 0},
    };
    for (const cCase& c : cases) {
        p->mDodgeHoldTimer = c.timer;
        p->mPadInput.down = c.down;
        p->mLockOnHeld = c.lock;
        p->mAirDodgeReady = 1;
        p->StepDodgeHold();
        EXPECT_EQ(p->mDodgeHoldTimer, c.after) << c.timer << " " << c.down << " " << c.lock;
        EXPECT_EQ(p->mAirDodgeReady, c.ready) << c.timer << " " << c.down << " " << c.lock;
    }
}

// In the dodge's open window the ready word starts the air-dodge attack
// (65) for a player who owns it, unless the challenge limits attacks.
TEST_F(PlayerFrameStepsTest, TheReadyWordStartsTheAirDodgeAttackFromTheDodge)
{
    struct cCase {
        int ready;
        bool owned;
        int rule2;
        bool attack;
    };
    for (const cCase& c : {cCase{1, true, 0, true}, cCase{0, true, 0, false}, cCase{1, false, 0, false},
                           cCase{1, true, 1, false}}) {
        cGameProgress::Clear();
        if (c.owned)
            cGameProgress::SetFlagSet3(15);
        p->challenge.mChallengeActive = c.rule2;
        p->challenge.mChallengeRule2 = c.rule2;
        p->SetAction(0, 17, 1, 0);
        p->motion.seq.SetFlagA(5);
        p->mAirDodgeReady = c.ready;
        p->CheckDodge();
        EXPECT_EQ(p->IsAction(0, 65), c.attack ? 1 : 0) << c.ready << c.owned << c.rule2;
    }
}

TEST_F(PlayerFrameStepsTest, PressWordsOfTheChargeTheLockAndTheEvade)
{
    auto frame = [this](std::uint32_t pressed) {
        p->mPadInput.pressed = pressed;
        p->UpdatePressWords();
    };
    pl0000::cPressWords& w = p->press;
    // A foot press once the charge timer ran out releases the foot charge.
    w.charge[1] = 1;
    w.chargeTimer = 2.0f;
    frame(B(1));
    EXPECT_EQ(w.charge[1], 1);
    frame(0);
    frame(B(1));
    EXPECT_EQ(w.charge[1], 0);
    EXPECT_EQ(w.chargeFired, 1);
    EXPECT_EQ(w.chargeFiredTimer, 60);
    frame(0);
    EXPECT_EQ(w.chargeFiredTimer, 59);
    // Two lock presses 14 frames apart are a double press; 16 apart not.
    for (int gap : {14, 16}) {
        w = pl0000::cPressWords{};
        frame(B(5));
        for (int i = 1; i < gap; ++i)
            frame(0);
        frame(B(5));
        EXPECT_EQ(w.lockDoublePress, gap == 14 ? 10 : 0) << gap;
    }
    // The evade press arms the hold window; a press while the cooldown runs
    // restarts it; more than 90 frames held in the window start it.
    w = pl0000::cPressWords{};
    frame(B(8));
    EXPECT_EQ(w.evadeHoldWindow, 30);
    EXPECT_EQ(w.evadeCooldown, 0);
    w.evadeCooldown = 5;
    frame(B(8));
    EXPECT_EQ(w.evadeCooldown, 60);
    w = pl0000::cPressWords{};
    for (int i = 0; i < 90; ++i)
        frame(B(8));
    EXPECT_EQ(w.evadeCooldown, 0);
    frame(B(8));
    EXPECT_EQ(w.evadeCooldown, 60);
    // Out of the window the held time goes.
    for (int i = 0; i < 31; ++i)
        frame(0);
    EXPECT_EQ(w.evadeHoldTime, 0.0f);
}

// Both attack buttons held more than 60 frames drop the carried orbs;
// letting either go starts the count again.
TEST_F(PlayerFrameStepsTest, BothAttackButtonsHeldPastSixtyFramesDropTheOrbs)
{
    const std::uint32_t both = B(0) | B(1);
    p->mOrbList.count = 3;
    p->mPadInput.down = both;
    for (int i = 0; i < 30; ++i)
        p->StepOrbDropHold();
    p->mPadInput.down = B(0);
    p->StepOrbDropHold();
    EXPECT_EQ(p->orbDropHold, 0.0f);
    p->mPadInput.down = both;
    for (int i = 0; i < 60; ++i)
        p->StepOrbDropHold();
    EXPECT_EQ(p->mOrbList.count, 3);
    p->StepOrbDropHold();
    EXPECT_EQ(p->mOrbList.count, 0);
    EXPECT_EQ(p->orbDropTimer, 60.0f);
}

// Sequence flag B 29 raises both weapon-hide requests; flag A 7 (forced
// while game flag word 2 has bit 0x100) keeps the player inactive.
TEST_F(PlayerFrameStepsTest, TheMotionsFlagsHideTheWeaponsAndThePlayer)
{
    p->motion.seq.SetFlagB(29);
    p->UpdateWeaponFlags();
    EXPECT_EQ(p->frame.weaponHide[0], 1);
    EXPECT_EQ(p->frame.weaponHide[1], 1);
    for (const bool cut : {true, false}) {
        GameFlags::Store(2, cut ? 0x100u : 0u);
        p->Activate();
        p->Update();
        EXPECT_EQ(p->motion.seq.TestFlagA(7) != 0, cut);
        p->PostUpdate();
        EXPECT_EQ(p->IsActive() != 0, !cut) << cut;
        p->motion.seq.Reset();
    }
}

// The taken weapon is remembered in the progress record (id and state), and
// forgotten once gone or spent; an instance without partner memory leaves
// the record.
TEST_F(PlayerFrameStepsTest, TheTakenWeaponIsRememberedInTheProgressRecord)
{
    auto* w = Make<cEnemyWeapon>();
    ASSERT_NE(w, nullptr);
    w->objId = 0x30105;
    w->action = cEnemyWeapon::kHeldByPlayer;
    p->mPartner = w;
    p->RememberTakenWeapon();
    EXPECT_EQ(gGameProgress.valuePair[0], 0x30105);
    EXPECT_EQ(gGameProgress.valuePair[1], cEnemyWeapon::kHeldByPlayer);
    w->wornOut = 1;
    p->RememberTakenWeapon();
    EXPECT_EQ(gGameProgress.valuePair[0], -1);
    w->wornOut = 0;
    p->mPartner = nullptr;
    cGameProgress::SetCarriedWeapon(0x30105, 1);
    p->RememberTakenWeapon();
    EXPECT_EQ(gGameProgress.valuePair[0], -1);
    p->mPartner = w;
    p->variant = 2;
    cGameProgress::SetCarriedWeapon(0x30109, 1);
    p->RememberTakenWeapon();
    EXPECT_EQ(gGameProgress.valuePair[0], 0x30109);
}

// While slow motion runs, in no form, the afterimage timer makes one every
// 10 frames; riding, the suppress word and the cut bits stop it.
TEST_F(PlayerFrameStepsTest, AfterimagesEveryTenFramesOfSlowMotion)
{
    struct cCase {
        int slow;
        int form;
        int ride;
        std::uint32_t word2;
        bool runs;
    };
    const cCase cases[] = {
        {1, 0, 0, 0, true},          {0, 0, 0, 0, false}, {1, 1, 0, 0, false},
        {1, 0, 1, 0, false},         {1, 0, 0, 0x2000000u, false},
        {1, 0, 0, 0x40000000u, false},
    };
    for (const cCase& c : cases) {
        SlowMotionManager::playerSlowState.store(c.slow);
        p->mFormRequest = c.form;
        p->rideActive = c.ride;
        GameFlags::Store(2, c.word2);
        p->afterimageTimer = 1.0f;
        p->StepAfterimages();
        EXPECT_EQ(p->afterimageTimer, c.runs ? 10.0f : 1.0f) << c.slow << c.form << c.ride << c.word2;
        if (c.runs) {
            for (int i = 0; i < 9; ++i)
                p->StepAfterimages();
            EXPECT_EQ(p->afterimageTimer, 1.0f);
            p->StepAfterimages();
            EXPECT_EQ(p->afterimageTimer, 10.0f);
        }
    }
    SlowMotionManager::playerSlowState.store(0);
}


// In the field and scripted states, on the flying mount, or with the hand
// weapons not shown, the taken weapon is asked to hide (for the next
// frame's post-update, through its queue).
TEST_F(PlayerFrameStepsTest, TheTakenWeaponHidesInTheFieldAndScriptedStates)
{
    auto* w = Make<cEnemyWeapon>();
    ASSERT_NE(w, nullptr);
    p->mPartner = w;
    struct cCase {
        int field, scripted, mounted, display;
        bool hides;
        std::uint32_t word2;
    };
    const cCase cases[] = {{0, 0, 0, 1, false, 0},
                           {1, 0, 0, 1, true, 0},
                           {0, 1, 0, 1, true, 0},
                           {0, 0, 1, 1, true, 0},
                           {0, 0, 0, 0, true, 0},
                           {0, 0, 0, 1, true, 0x400000u},
                           {0, 0, 0, 1, true, 0x40000000u},
                           {0, 0, 0, 1, false, 0x40000040u}};
    for (const cCase& c : cases) {
        GameFlags::Store(2, c.word2);
        p->mFieldHitMode = c.field;
        p->mScriptedA = c.scripted;
        p->flyerRecord.mounted = c.mounted;
        p->weaponDisplay[0] = c.display;
        w->deactivateRequest[0] = 0;
        p->HideTakenWeaponInStates();
        ObjCommandQueue::BeginFrame();
        ObjCommandQueue::DrainInto(*w);
        EXPECT_EQ(w->deactivateRequest[0], c.hides ? 1 : 0)
            << c.field << c.scripted << c.mounted << c.display << " " << c.word2;
    }
    p->mFieldHitMode = p->mScriptedA = p->flyerRecord.mounted = 0;
    p->weaponDisplay[0] = 1;
}


// From the costume's own files: slow motion leaves a fading snapshot of the
// player, the echo's model with meshes 2 and 3 hidden, fading over 20 frames.
TEST(PlayerAfterimage, SlowMotionLeavesAFadingSnapshot)
{
    const fixtures::WmbImage wmb = fixtures::WriteWmb(player_test::PlayerModel());
    const fixtures::WtbWriter wtb = model_test::TextureBank({0});
    player_test::cPlayerWorld world(
        fixtures::BuildDat({{"pl0010.wmb", "wmb", wmb.bytes},
                            {"pl0010.wtb", "wtb", wtb.bytes},
                            {"pl0014.wmb", "wmb", wmb.bytes},
                            {"pl0014.wtb", "wtb", wtb.bytes}}),
        fixtures::BuildDat({{"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}}));
    ASSERT_TRUE(world.ready);
    pl0000* p = world.MakePlayer();
    ASSERT_NE(p, nullptr);
    SlowMotionManager::playerSlowState.store(1);
    p->afterimageTimer = 0.0f;
    p->StepAfterimages();
    SlowMotionManager::playerSlowState.store(0);
    auto* image = dynamic_cast<et000a*>(ObjManager::FindByIdIndex(et000a::kId, 0));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->IsRetired());
    EXPECT_EQ(image->fading, 1);
    EXPECT_EQ(image->fadeDuration, 20.0f);
    EXPECT_EQ(image->partOwner, 0x10000u);
    image->Retire();
}


// The attack effect 109 every other frame while its word is set, not in a
// special pose; the wading effect 112 as its timer restarts.
TEST_F(PlayerFrameStepsTest, TheAttackAndWadingEffectsStartOnThePlayer)
{
    struct cCase {
        int pose, word, frame;
        bool effect;
    };
    for (const cCase& c : {cCase{0, 1, 1, true}, cCase{0, 1, 2, false}, cCase{1, 1, 1, false},
                           cCase{0, 0, 1, false}}) {
        p->specialPose = c.pose;
        p->attackEffectWord = c.word;
        p->frameCount = c.frame;
        const int before = EspManager::EffectCallCount();
        p->PostAttackEffect();
        EXPECT_EQ(EspManager::EffectCallCount() - before, c.effect ? 1 : 0) << c.pose << c.word << c.frame;
        if (c.effect) {
            EXPECT_EQ(EspManager::LastEffectCall().effect, 109);
            EXPECT_EQ(EspManager::LastEffectCall().parent, p);
        }
    }
    p->mInWater = 1;
    p->mWaterDepth = 2.0f;
    p->wadeEffectTimer = 0.0f;
    const int before = EspManager::EffectCallCount();
    p->WadingFactor();
    EXPECT_EQ(EspManager::EffectCallCount() - before, 1);
    EXPECT_EQ(EspManager::LastEffectCall().effect, 112);
}


// Riding the gm0148 mount clears the evade taps every frame.
TEST_F(PlayerFrameStepsTest, TheMountRideClearsTheEvadeTaps)
{
    for (const int ride : {0, 1}) {
        p->mAirTargetRide = ride;
        p->mDodgeTapAir = p->mDodgeTapGround = 5.0f;
        p->Update();
        EXPECT_EQ(p->mDodgeTapAir, ride != 0 ? 0.0f : 4.0f) << ride;
        EXPECT_EQ(p->mDodgeTapGround, ride != 0 ? 0.0f : 4.0f) << ride;
    }
    p->mAirTargetRide = 0;
}

// A busy paired prop makes the frame's move no neutral one (no wading
// slow-down follows).
TEST_F(PlayerFrameStepsTest, ABusyPairedPropEndsTheNeutralMove)
{
    auto* prop = Make<cGameObj>();
    ASSERT_NE(prop, nullptr);
    for (const int busy : {0, 1}) {
        prop->pairHeld = busy;
        p->mPairedProp[0] = prop;
        p->SetAction(0, 0, 0, 0);
        p->Update();
        EXPECT_EQ(p->frame.moves.mNeutralMove, busy != 0 ? 0 : 1) << busy;
    }
    p->mPairedProp[0] = nullptr;
}

// The target list's per-frame counter starts again with each player frame,
// except while slow motion runs.
TEST_F(PlayerFrameStepsTest, TheFrameResetsTheTargetCounterOutsideSlowMotion)
{
    TargetManager::Init();
    TargetManager::IncrementCounter();
    TargetManager::IncrementCounter();
    SlowMotionManager::secondaryRunning.store(1);
    p->ResetTargetCounter();
    EXPECT_EQ(TargetManager::GetCounter(), 2);
    SlowMotionManager::secondaryRunning.store(0);
    p->Update();
    EXPECT_EQ(TargetManager::GetCounter(), 0);
    TargetManager::Shutdown();
}

// While the pinch slow-down's camera lock runs, each frame counts it down
// by 1 and holds the current camera's view angle; then the camera is left.
TEST_F(PlayerFrameStepsTest, ThePinchCameraLockHoldsTheViewAngleWhileItRuns)
{
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const float before = camera->GetFovy();
    p->mPinchSlowTimer = 2.0f;
    p->mPinchSlowAngle = 0.43633232f;
    struct cCase {
        float left;
        float fovy;
    };
    for (const cCase& c : {cCase{1.0f, 0.43633232f}, cCase{0.0f, 0.43633232f}, cCase{0.0f, 1.0f}}) {
        camera->SetFovy(1.0f);
        p->Update();
        EXPECT_FLOAT_EQ(p->mPinchSlowTimer, c.left);
        EXPECT_FLOAT_EQ(camera->GetFovy(), c.fovy) << c.left;
    }
    camera->SetFovy(before);
}

// The body sweep passes the faces of bit 0x400000 only in the air and
// unhurt, from the end of one frame to the next one's reset.
TEST_F(PlayerFrameStepsTest, TheBodySweepPassesTheAirFacesOnlyAirborneAndUnhurt)
{
    struct cCase {
        int grounded;
        int hurt;
        bool masked;
    };
    for (const cCase& c : {cCase{0, 0, true}, cCase{1, 0, false}, cCase{0, 1, false}}) {
        p->mBodySweep.Filter().RemoveFixedMask(0x400000u);
        p->groundFlag = c.grounded;
        p->frame.mHurtFlag = c.hurt;
        p->SetAirSweepMask();
        EXPECT_EQ((p->mBodySweep.Filter().fixedExclude & 0x400000u) != 0, c.masked) << c.grounded << c.hurt;
    }
    // A frame on the ground takes the bit out again, the sweep's own mask
    // kept.
    p->mBodySweep.Filter().SetFixedMask(0x400000u | 1u);
    p->groundFlag = 1;
    p->Update();
    EXPECT_EQ(p->mBodySweep.Filter().fixedExclude & 0x400000u, 0u) << "grounded";
    EXPECT_NE(p->mBodySweep.Filter().fixedExclude & 1u, 0u) << "its own mask stays";
}

} // namespace

// The frame keeps the position it started from in the object's own record:
// enemies and props read it through the game object (their aim leads).
TEST_F(PlayerFrameStepsTest, TheFramesStartPositionIsTheGameObjectsPreviousPosition)
{
    p->Position() = D3DXVECTOR4(12.0f, 3.0f, -7.0f, 1.0f);
    p->Update();
    const cGameObj& asObject = *p;
    EXPECT_FLOAT_EQ(asObject.previousPosition.x, 12.0f);
    EXPECT_FLOAT_EQ(asObject.previousPosition.y, 3.0f);
    EXPECT_FLOAT_EQ(asObject.previousPosition.z, -7.0f);
}
