// The weapon set of hand codes 2 and 16 on scripted pads: the fixture
// player with the set's authored motions ("wp00a9.dat" and "pl0010_160"),
// recording weapon objects in the hand slots, plays the strings, the held
// attacks and their levels, the rapid strikes, the spin and the mashing
// finisher; the check and exec shape and the hold mode's release paths.

#include "EnemyDouble.h"
#include "HandFixture.h"
#include "SetTestSteps.h"

#include "demodata/DemoGunMotions.h"
#include "effectobj/et0004.h"
#include "file/FileRegistry.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "player/PlayerMoveTable.h"
#include "player/action/wset/Wp00a9Set.h"
#include "esp/EspCallEffect.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class cGunWeapon : public cPlayerWeapon {
public:
    int Init() override { return 1; }
    int IsTimerRunning() override { return timerRunning; }
    void SetTimer(float frames) override { lastTimer = frames; }
    void SetMotion(int code) override { codes.push_back(code); }
    int timerRunning = 0;
    float lastTimer = 0.0f;
    std::vector<int> codes;
};

cObj* CreateGunWeapon(cObjHeap& heap) { return ObjNew<cGunWeapon>(heap.GetHeap()); }

constexpr std::uint32_t kGunIds[] = {0x30009, 0x3000a, 0x30033};

fixtures::Bytes OwnPack()
{
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::GunOwnMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

struct GunSetTest : ::testing::Test {
    player_test::cHandWorld w;
    fixtures::Bytes setPack = fixtures::BuildDat(demodata::GunMotionMembers());
    pl0000* p = nullptr;
    std::uint32_t H = 0;

    void SetUp() override
    {
        ASSERT_TRUE(w.MakeWith(OwnPack()));
        p = w.p;
        H = w.Button(0);
        ASSERT_EQ(FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), "wp00a9.dat"), 1);
        for (ObjFactoryRow& r : w.weapons.rows)
            for (std::uint32_t id : kGunIds)
                if (r.id == id)
                    r.create = CreateGunWeapon;
        ObjFactorySetExtraRows(w.weapons.rows.data(), w.weapons.rows.size());
        SetHandCode(2);
        p->timeScale = 1.0f;
        Frame();
        Frame();
    }
    void SetHandCode(int code)
    {
        gGameProgress.weaponSets.SetWeapon(0, 0, code);
        ASSERT_EQ(p->CreateWeaponObjects(0, 0, static_cast<unsigned>(code)), 1);
        ASSERT_NE(Weapon(), nullptr);
    }
    cGunWeapon* Weapon() const { return dynamic_cast<cGunWeapon*>(p->SlotWeapon(0)); }
    void Frame(std::uint32_t down = 0, float x = 0.0f) { w.Frame(down, x); }
    bool Playing(int number, const char* pack = "wp00a9.dat") { return p->IsPlayingMotion(pack, number); }
    void Start(int action, int step = 0, int parameter = 0)
    {
        p->SetAction(pl0000::kModeNormal, action, step, parameter);
    }
    std::string Where() const
    {
        return player_test::ActionWhere(*p);
    }
};

// A dodge (and the long back dodge) aims the hand guns at its start; they
// shoot through it while an attack button stays held.
TEST_F(GunSetTest, TheDodgeAimsTheHandGunsAndShootsWhileAButtonIsHeld)
{
    struct cCase {
        int action;
        bool held;
    };
    for (const cCase c : {cCase{17, false}, cCase{17, true}, cCase{18, false}, cCase{18, true}}) {
        const bool held = c.held;
        p->ClearSlotAims();
        Start(c.action);
        p->mPadInput.down = held ? H : 0;
        if (c.action == 17)
            p->ExecDodge();
        else
            p->ExecLongDodge();
        EXPECT_EQ(p->CurrentAim(0).mActive, 1) << held;
        EXPECT_EQ(p->CurrentAim(1).mActive, 1) << held;
        EXPECT_EQ(p->actionWork.WordA(5), held ? 1 : 0);
        EXPECT_EQ(p->actionWork.Timer(2) < 30.0f, held) << "the shooting time runs while held";
    }
    p->mPadInput.down = 0;
}

// The late parry's counter with the gun lights effect 79 of the hand
// weapon's owner on the player (sub-variant 0) and on the gun (3).
TEST_F(GunSetTest, TheGunCounterLightsThePlayerAndTheGun)
{
    Weapon()->effectOwner = 0x30009;
    Frame();
    Start(20, 0, 1);
    const int before = EspManager::EffectCallCount();
    for (int f = 0; f < 12 && p->step < 3; ++f)
        p->DispatchAction();
    ASSERT_EQ(p->step, 3);
    EXPECT_EQ(EspManager::EffectCallCount() - before, 2);
    const EspManager::cEffectCall last = EspManager::LastEffectCall();
    EXPECT_EQ(last.effect, 79);
    EXPECT_EQ(last.subVariant, 3);
    EXPECT_EQ(last.parent, p->SlotWeapon(0));
}

TEST_F(GunSetTest, TheMoveTableRowsAreTheSetsTable)
{
    struct cCase {
        int code;
        bool air;
        int action;
        int step;
        int parameter;
    };
    const cCase cases[] = {
        {0, false, 95, 0, 0},  {4, false, 95, 0, 1},  {8, false, 95, 0, 2},  {12, false, 95, 0, 3},
        {16, false, 100, 4, 0}, {9, false, 97, 0, 0},  {56, false, 97, 0, 1}, {60, false, 97, 0, 2},
        {13, false, 108, 0, 0}, {5, false, 102, 0, 0}, {17, false, 102, 0, 0}, {25, false, 102, 0, 0},
        {37, false, 102, 0, 0}, {45, false, 102, 0, 0}, {57, false, 102, 0, 0}, {61, false, 102, 0, 0},
        {29, false, 103, 0, 0}, {40, false, 103, 0, 0}, {48, false, 103, 0, 0}, {53, false, 103, 0, 0},
        {36, false, 106, 0, 0}, {0, true, 96, 0, 0},   {4, true, 96, 0, 1},   {8, true, 96, 0, 2},
        {12, true, 96, 0, 3},  {16, true, 101, 4, 0}, {9, true, 98, 0, 0},   {56, true, 98, 0, 1},
        {60, true, 98, 0, 2},  {13, true, 109, 0, 0}, {40, true, 103, 0, 0}, {48, true, 103, 0, 0},
        {5, true, -1, 0, 0},   {36, true, -1, 0, 0},  {29, true, -1, 0, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.air ? " air" : " ground"));
        // The hand entries are the same in every foot block.
        for (int foot = 0; foot < 5; ++foot) {
            const cPlayerMove& m = PlayerMoveTable::At(640 + 128 * foot + (c.air ? 64 : 0) + c.code);
            ASSERT_EQ(m.action, c.action);
            if (c.action < 0)
                continue;
            EXPECT_EQ(m.step, c.step);
            EXPECT_EQ(m.parameter, c.parameter);
        }
    }
}

TEST_F(GunSetTest, FourPressesPlayTheStringAndTheFifthTheRapidStrikes)
{
    const int motions[4] = {0x160, 0x162, 0x164, 0x166};
    for (int hit = 0; hit < 4; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        // The press lands in the cancel window of the hit before: the
        // check sets the action and the exec starts it in the same frame.
        Frame(H);
        ASSERT_EQ(p->action, 95) << Where();
        EXPECT_EQ(p->parameter, hit);
        EXPECT_EQ(p->step, 1) << Where();
        EXPECT_TRUE(Playing(motions[hit], hit == 0 ? "pl0010.dat" : "wp00a9.dat"));
        EXPECT_EQ(p->mPauseWindowAlt, 1);
        EXPECT_EQ(p->mComboTime, 15.0f);
        EXPECT_EQ(p->frame.frameAttacking, 1);
        for (int f = 0; f < 40 && !p->motion.seq.TestFlagA(19); ++f)
            Frame();
        ASSERT_NE(p->motion.seq.TestFlagA(19), 0) << Where();
    }
    EXPECT_EQ(Weapon()->codes.back(), 8);
    Frame(H);
    EXPECT_EQ(p->action, 100) << Where();
    EXPECT_EQ(p->step, 5) << Where();
    EXPECT_TRUE(Playing(0x16c));
    EXPECT_EQ(Weapon()->codes.back(), 14);
}

TEST_F(GunSetTest, RecoilWinsBeforeAnyWindowAlsoAtStepZero)
{
    for (int step : {0, 1}) {
        SCOPED_TRACE("step " + std::to_string(step));
        Start(95, step, 2);
        p->repelledFlag = 1;
        p->DispatchAction();
        EXPECT_EQ(p->action, 410);
        p->repelledFlag = 0;
    }
    // The mashing finisher has no recoil test.
    Start(115, 1, 0);
    p->repelledFlag = 1;
    p->DispatchAction();
    EXPECT_EQ(p->action, 115);
    p->repelledFlag = 0;
}

TEST_F(GunSetTest, TheStickAtRestPlaysTheHitOutAndAPushedStickEndsIt)
{
    int frames[2] = {};
    ASSERT_NO_FATAL_FAILURE(player_test::FramesOfHitByStick(*this, 95, 120, H, frames));
    // At rest the recovery plays to its end (24 + 20 frames less the
    // blends); pushed, the end window of the hit ends it.
    EXPECT_GT(frames[0], frames[1]);
    EXPECT_GE(frames[0], 30);
}

TEST_F(GunSetTest, TenFramesOfHoldGiveTheHeldFollowUpAndOneFrameUpRestarts)
{
    // Held 9 frames, up 1, held 3: no hold when the cancel window opens
    // (frame 14), so the recovery follows.
    Frame(H);
    for (int f = 1; f < 9; ++f)
        Frame(H);
    EXPECT_EQ(p->attackHold, 0);
    Frame();
    EXPECT_EQ(p->actionWork.Float(12), 0.0f);
    for (int f = 0; f < 30 && p->action == 95 && p->step < 2; ++f)
        Frame(f < 3 ? H : 0);
    EXPECT_EQ(p->action, 95) << Where();
    EXPECT_GE(p->step, 2);

    // Exactly 10 frames (at time scale 1) raise the hold, and the exit
    // goes to 99 with the hit's parameter.
    p->EndAction(0);
    Frame();
    Frame(H);
    ASSERT_EQ(p->action, 95) << Where();
    const int hit = p->parameter;
    for (int f = 1; f < 10; ++f) {
        EXPECT_EQ(p->attackHold, 0) << f;
        Frame(H);
    }
    EXPECT_EQ(p->attackHold, 1);
    for (int f = 0; f < 30 && p->action == 95; ++f)
        Frame(H);
    EXPECT_EQ(p->action, 99) << Where();
    EXPECT_EQ(p->parameter, hit);
    // The chain's exec runs from the next frame: the wind-up starts the
    // hold mode.
    Frame(H);
    EXPECT_EQ(p->mPendingMove, 1);
    EXPECT_EQ(p->mPendingMoveArg, 1);
}

TEST_F(GunSetTest, HoldLevelsRiseAtSixtyAndOneHundredTwentyFrames)
{
    struct cCase {
        int frames;
        int level;
    };
    for (const cCase& c : {cCase{59, 0}, cCase{60, 1}, cCase{119, 1}, cCase{120, 2}}) {
        SCOPED_TRACE("held " + std::to_string(c.frames));
        p->ClearPendingMove();
        p->EndAction(0);
        Frame(H);
        Start(99, 0, 0);
        Frame(H);
        ASSERT_EQ(p->action, 99);
        // Hold until the hold time reaches the case's frames.
        for (int f = 0; f < 400 && p->weaponHoldTime < static_cast<float>(c.frames); ++f)
            Frame(H);
        EXPECT_EQ(p->weaponHoldTime, static_cast<float>(c.frames));
        EXPECT_EQ(p->weaponHoldLevel, c.level);
        EXPECT_EQ(p->weaponHoldEffectsOn, 1);
        // Release: the release step runs from the next frame, stops the
        // hold mode and plays the release at the level.
        Frame();
        EXPECT_EQ(p->step, 6) << Where();
        Frame();
        EXPECT_EQ(p->step, 7) << Where();
        EXPECT_TRUE(Playing(0x16a));
        EXPECT_EQ(p->mPendingMove, 0);
        EXPECT_EQ(p->weaponHoldLevel, c.level);
        if (c.level == 2) {
            EXPECT_EQ(Weapon()->lastTimer, 300.0f);
        }
    }
}

TEST_F(GunSetTest, EveryReleasePathStopsTheHold)
{
    // A hold left set sends the end of every action back into 99.
    p->StartWeaponHold(1);
    p->EndAction(0);
    EXPECT_EQ(p->action, 99);
    EXPECT_EQ(p->step, 4);
    p->ClearPendingMove();
    p->EndAction(0);
    EXPECT_EQ(p->action, 0);

    // The reset of the scene clears the hold and its loop sounds.
    p->StartWeaponHold(1);
    p->weaponHoldEffectsOn = 1;
    p->ResetPlayerState();
    EXPECT_EQ(p->mPendingMove, 0);
    EXPECT_EQ(p->weaponHoldEffectsOn, 0);
    EXPECT_EQ(p->weaponHoldSound, 0u);

    // The effects-on word falls once no handler keeps the hold running.
    p->weaponHoldEffectsOn = 1;
    p->airHoldEffectsOn = 1;
    p->stanceEffectsOn = 1;
    Frame();
    EXPECT_EQ(p->weaponHoldEffectsOn, 0);
    EXPECT_EQ(p->airHoldEffectsOn, 0);
    EXPECT_EQ(p->stanceEffectsOn, 0);
}

TEST_F(GunSetTest, AnAirHitEndsInTheFall)
{
    p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
    p->groundFlag = 0;
    Start(96, 0, 0);
    for (int f = 0; f < 120 && p->action == 96; ++f)
        Frame();
    EXPECT_EQ(p->action, pl0000::kActionFall);
    EXPECT_EQ(p->parameter, 2);
}

TEST_F(GunSetTest, TheSpinTurnsPiFifthAFrameForTenFrames)
{
    Start(110, 0, 0);
    for (int f = 0; f < 60 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3) << Where();
    int turning = 0;
    float yaw = p->Angles().y;
    for (int f = 0; f < 30 && p->action == 110 && p->step == 3; ++f) {
        Frame();
        const float d = WrapAngle(yaw - p->Angles().y);
        EXPECT_NEAR(d, 0.6283185f, 1e-4f) << f;
        yaw = p->Angles().y;
        ++turning;
    }
    // Ten frames of spin: the first ran in the frame step 3 began; the
    // end motion starts from the next frame.
    EXPECT_EQ(turning, 9);
    EXPECT_EQ(p->step, 4) << Where();
}

TEST_F(GunSetTest, TheRapidStrikesBudgetGrowsByPressesUpToThirty)
{
    for (int presses : {0, 6}) {
        SCOPED_TRACE("presses " + std::to_string(presses));
        Start(100, 4, 0);
        Frame();
        ASSERT_EQ(p->step, 5);
        EXPECT_EQ(p->actionWork.Float(6), 30.0f);
        for (int f = 0; f < 30 && p->step < 7; ++f)
            Frame();
        int pressed = 0;
        for (int f = 0; f < 400 && p->step < 8; ++f) {
            const bool press = pressed < presses && f % 2 == 0;
            pressed += press ? 1 : 0;
            Frame(press ? H : 0);
        }
        EXPECT_EQ(pressed, presses);
        // Six presses moved the whole extra budget (5 frames each, 30 in
        // all) into the strikes.
        EXPECT_EQ(p->actionWork.Float(7), presses >= 6 ? 0.0f : 30.0f);
        Frame();
        EXPECT_TRUE(Playing(presses >= 6 ? 0x18c : 0x18e)) << Where();
        EXPECT_EQ(p->parameter, presses >= 6 ? 1 : 0);
        p->EndAction(0);
        Frame();
    }
}

TEST_F(GunSetTest, TheMashRateStaysWithinOneAndFour)
{
    Start(115, 0, 0);
    Frame();
    EXPECT_EQ(p->mashSpeed, 1.0f);
    // The lead-in (10 frames with the first): no press counts.
    for (int f = 0; f < 8; ++f)
        Frame(f % 2 == 0 ? H : 0);
    EXPECT_EQ(p->mashSpeed, 1.0f);
    float before = p->mashSpeed;
    Frame(H);
    EXPECT_NEAR(p->mashSpeed, before + 0.2f - 0.01f, 1e-5f);
    for (int f = 0; f < 60; ++f)
        Frame(f % 2 == 0 ? H : 0);
    EXPECT_LE(p->mashSpeed, 4.0f);
    EXPECT_GE(p->mashSpeed, 1.0f);
    before = p->mashSpeed;
    Frame();
    EXPECT_NEAR(p->mashSpeed, std::max(1.0f, before - 0.01f), 1e-5f);
}

TEST_F(GunSetTest, TheAttackScaleReturnsToOneEveryFrame)
{
    p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
    p->groundFlag = 0;
    Start(107, 0, 0);
    Frame(H);
    p->actionWork.SetFloat(11, 0.25f);
    Frame(H);
    EXPECT_EQ(p->mAttackPowerScale, 0.25f);
    p->EndAction(0);
    Frame();
    EXPECT_EQ(p->mAttackPowerScale, 1.0f);
}

} // namespace

namespace {

TEST_F(GunSetTest, AtMostTwoRisesPerAirTime)
{
    p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
    p->groundFlag = 0;
    p->airJumpCount = 0;
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        Start(102, 0, 0);
        Frame(H);
        EXPECT_EQ(p->parameter, 1) << Where();
        EXPECT_TRUE(Playing(0x18a));
        for (int f = 0; f < 10 && p->step == 1; ++f)
            Frame(H);
        // The rise window opens at once: the first two launches rise, the
        // third stays in its hit.
        EXPECT_EQ(p->action, 102);
        EXPECT_EQ(p->airJumpCount, std::min(launch + 1, 2));
        EXPECT_EQ(p->step, launch < 2 ? 2 : 1) << Where();
        if (launch < 2) {
            Frame(H);
            EXPECT_GT(p->mVelocity.y, 0.0f);
            EXPECT_TRUE(Playing(0x039));
        }
        p->groundFlag = 0;
    }
}

} // namespace

namespace {

TEST_F(GunSetTest, TheHandOverStrikeHoldsTheWeaponOnItsBone)
{
    Start(108, 0, 0);
    Frame();
    EXPECT_TRUE(Playing(0x272));
    EXPECT_EQ(Weapon()->codes.back(), 22);
    for (int f = 0; f < 5; ++f) {
        Frame();
        EXPECT_EQ(Weapon()->attachBone, 18) << f;
        EXPECT_EQ(Weapon()->returnRequest, 1u);
        EXPECT_EQ(p->frame.cameraKeepMark, 1);
    }
    for (int f = 0; f < 60 && p->action == 108; ++f)
        Frame();
    EXPECT_NE(p->action, 108);
    Frame();
    EXPECT_EQ(Weapon()->attachBone, 12) << "back in the hand after the strike";
}

// The hand weapons of codes 2 and 16 go back to the hand bone in the next
// frame wherever a move left them; other codes stay where they were put.
TEST_F(GunSetTest, TheFrameKeepsTheHandWeaponOfCodesTwoAndSixteenOnTheHandBone)
{
    for (const int code : {2, 16, 3}) {
        gGameProgress.weaponSets.SetWeapon(0, 0, code);
        ASSERT_EQ(p->CreateWeaponObjects(0, 0, static_cast<unsigned>(code)), 1);
        Frame();
        cPlayerWeapon* weapon = p->SlotWeapon(0);
        ASSERT_NE(weapon, nullptr);
        ASSERT_EQ(weapon->AttachToBone(p, 18), 1);
        Frame();
        EXPECT_EQ(weapon->attachBone, code == 3 ? 18 : 12) << code;
        EXPECT_EQ(weapon->GetAttachParent(), p) << code;
    }
}

} // namespace

namespace {

TEST_F(GunSetTest, TheDashRunsEighteenFramesWithoutAHit)
{
    Start(104, 0, 0);
    Frame();
    EXPECT_TRUE(Playing(0x185));
    EXPECT_EQ(Weapon()->codes.back(), 1);
    for (int f = 0; f < 30 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3) << Where();
    EXPECT_TRUE(Playing(0x289));
    // Frames that ran the dash step: the one it began in and each after
    // until the 18 frames ran out.
    int dashing = 1;
    for (int f = 0; f < 40 && p->step == 3; ++f) {
        Frame();
        ++dashing;
    }
    EXPECT_EQ(dashing, 18);
    Frame();
    EXPECT_TRUE(Playing(0x28a)) << Where();
    EXPECT_EQ(Weapon()->codes.back(), 3);
}

} // namespace

namespace {

// 101's finishers by presses: under six the one-part finisher ends the
// action; from six the first part, the dive at 40 gravities with its fall
// count, and on landing the landing part (weapon codes 19, 20, 21).
TEST_F(GunSetTest, TheAirRapidStrikesFinishInOneOrThreeParts)
{
    for (int presses : {0, 6}) {
        SCOPED_TRACE("presses " + std::to_string(presses));
        // The first frame on the ground: the start motion replaces the
        // idle one before the air's end rule reads it.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        p->EndAction(0);
        Frame();
        Start(101, 4, 0);
        Frame();
        ASSERT_TRUE(Playing(0x29b)) << Where();
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
        for (int f = 0; f < 30 && p->step < 7; ++f) {
            p->groundFlag = 0;
            Frame();
        }
        int pressed = 0;
        for (int f = 0; f < 400 && p->step < 8; ++f) {
            const bool press = pressed < presses && f % 2 == 0;
            pressed += press ? 1 : 0;
            p->groundFlag = 0;
            Frame(press ? H : 0);
        }
        p->groundFlag = 0;
        Frame();
        EXPECT_TRUE(Playing(presses >= 6 ? 0x2a7 : 0x29f)) << Where();
        EXPECT_EQ(Weapon()->codes.back(), presses >= 6 ? 19 : 17);
        if (presses < 6) {
            for (int f = 0; f < 60 && p->action == 101; ++f) {
                p->groundFlag = 0;
                Frame();
            }
            EXPECT_NE(p->action, 101);
            EXPECT_NE(p->step, 12);
            continue;
        }
        for (int f = 0; f < 60 && p->step == 9; ++f) {
            p->groundFlag = 0;
            Frame();
        }
        ASSERT_EQ(p->step, 13) << Where();
        EXPECT_TRUE(Playing(0x2a8));
        EXPECT_EQ(Weapon()->codes.back(), 20);
        // 40 gravities down, with the one frame's fall the update adds.
        EXPECT_NEAR(p->mVelocity.y, p->mGravity * -41.0f, p->mGravity * 0.5f);
        EXPECT_FLOAT_EQ(p->actionWork.Float(6), 1.0f);
        for (int f = 0; f < 5; ++f) {
            p->groundFlag = 0;
            Frame();
        }
        EXPECT_EQ(p->step, 13) << Where();
        EXPECT_FLOAT_EQ(p->actionWork.Float(6), 6.0f);
        // Landing: the check moves to the landing part that frame.
        p->groundFlag = 1;
        Frame();
        EXPECT_TRUE(Playing(0x2a9)) << Where();
        EXPECT_EQ(Weapon()->codes.back(), 21);
        for (int f = 0; f < 60 && p->action == 101; ++f)
            Frame();
        EXPECT_NE(p->action, 101);
        p->EndAction(0);
        Frame();
    }
}

// The dive gives up into the fall once its count is above 45 (the 46th
// frame's check).
TEST_F(GunSetTest, TheAirFinishersDiveGivesUpAfterFortyFiveFrames)
{
    p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 400.0f, 0.0f, 1.0f);
    p->groundFlag = 0;
    Start(101, 12, 1);
    int diving = 0;
    for (int f = 0; f < 80 && p->action == 101; ++f) {
        p->groundFlag = 0;
        Frame();
        diving += p->action == 101 ? 1 : 0;
    }
    EXPECT_EQ(p->action, pl0000::kActionFall);
    EXPECT_EQ(p->parameter, 2);
    EXPECT_EQ(diving, 46);
}

// The charged start holds its wind-up while the button is down and starts
// the rapid strikes at the release; 100's short follow-up plays and ends.
TEST_F(GunSetTest, TheChargedStartWaitsForTheReleaseAndTheFollowUpEnds)
{
    Start(100, 0, 0);
    Frame(H);
    EXPECT_TRUE(Playing(0x163)) << Where();
    for (int f = 0; f < 40; ++f)
        Frame(H);
    EXPECT_EQ(p->action, 100);
    EXPECT_EQ(p->step, 3) << Where();
    Frame();
    EXPECT_EQ(p->step, 5) << Where();
    EXPECT_TRUE(Playing(0x16c));
    p->EndAction(0);
    Frame();
    Start(100, 10, 0);
    Frame();
    EXPECT_TRUE(Playing(0x18b)) << Where();
    for (int f = 0; f < 60 && p->action == 100; ++f)
        Frame();
    EXPECT_NE(p->action, 100);
}

} // namespace

namespace {

// The shots the rev's release makes.
class cRevShotProbe;
std::vector<cRevShotProbe*> gRevShots;
class cRevShotProbe : public et0004 {
public:
    using et0004::et0004;
    int Init() override
    {
        gRevShots.push_back(this);
        return et0004::Init();
    }
};
cObj* CreateRevShotProbe(cObjHeap& heap) { return ObjClassMakeAs<cRevShotProbe>(&heap, ObjClasses::et0004, nullptr); }

// The release of 113 and 114 by parameter: parameter 0 fires a kind-76
// shot on each frame of the shot window; 113 alone posts the 40-unit reach
// (row 155's type 77) at its exit point.
TEST_F(GunSetTest, TheRevReleaseFiresAtTheTargetAndReaches)
{
    w.weapons.rows.push_back({et0004::kId, CreateRevShotProbe, 3});
    ObjFactorySetExtraRows(w.weapons.rows.data(), w.weapons.rows.size());
    struct cCase {
        int action, parameter;
        bool shots, reach;
    };
    for (const cCase c : {cCase{113, 0, true, true}, cCase{113, 1, false, true}, cCase{114, 0, true, false}}) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " p" + std::to_string(c.parameter));
        gRevShots.clear();
        Start(c.action, 6, c.parameter);
        bool reached = false;
        for (int f = 0; f < 40 && p->action == c.action; ++f) {
            p->mRequestVolume.attackType = 0;
            Frame();
            reached = reached || p->mRequestVolume.attackType == 77;
        }
        EXPECT_NE(p->action, c.action);
        EXPECT_EQ(!gRevShots.empty(), c.shots);
        for (const cRevShotProbe* s : gRevShots) {
            EXPECT_EQ(s->shot.attackType, 76);
            EXPECT_EQ(s->shot.owner.Get(), p);
        }
        EXPECT_EQ(reached, c.reach);
        p->EndAction(0);
        Frame();
    }
}

} // namespace

namespace {

// The special-prop condition: the special mode, or accessory 11 outside a
// room battle; never with code 16.
TEST_F(GunSetTest, TheSpecialPropsNeedTheModeOrTheAccessoryOutsideRoomBattles)
{
    struct cCase {
        int mode, accessory, roomBattle, code;
        bool props;
    };
    const cCase cases[] = {
        {0, 0, 0, 2, false}, {1, 0, 0, 2, true},  {1, 0, 1, 2, true},  {0, 11, 0, 2, true},
        {0, 11, 1, 2, false}, {0, 12, 0, 2, false}, {1, 11, 0, 16, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", accessory " + std::to_string(c.accessory) +
                     ", room battle " + std::to_string(c.roomBattle) + ", code " + std::to_string(c.code));
        SetHandCode(c.code);
        p->mCompanionMode = c.mode;
        gGameProgress.weaponSets.ClearAccessorySlot(0);
        if (c.accessory != 0)
            gGameProgress.weaponSets.EquipAccessory(0, c.accessory);
        p->challenge.mRoomBattleFlag = c.roomBattle;
        EXPECT_EQ(wset::gun::PropsAllowed(*p), c.props);
    }
    gGameProgress.weaponSets.ClearAccessorySlot(0);
    p->mCompanionMode = 0;
    p->challenge.mRoomBattleFlag = 0;
}

} // namespace

namespace {

// 104 keeps its target for 10 frames, then drops one more than 10 degrees
// off the facing and keeps one inside.
TEST_F(GunSetTest, TheDashDropsATargetOffTheFacingAfterItsKeepDelay)
{
    auto* target = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    // The target 3 units away, the given angle off the player's facing.
    const auto place = [&](float degrees) {
        const float a = degrees * 3.14159265f / 180.0f;
        D3DXVECTOR3 local = ObjMath::Through(p->Position(), p->InverseRotationMatrix());
        local.x += 3.0f * std::sin(a);
        local.z += 3.0f * std::cos(a);
        const D3DXVECTOR3 at = ObjMath::Through(local, p->RotationMatrix());
        target->Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
        target->centre = target->Position();
    };
    struct cCase {
        float degrees;
        bool kept;
    };
    for (const cCase c : {cCase{15.0f, false}, cCase{-15.0f, false}, cCase{5.0f, true}, cCase{-5.0f, true}}) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees");
        Start(104, 0, 0);
        p->ExecGunDash();
        p->mAttackTarget = target;
        // Nine more frames run the delay out with the target kept.
        for (int f = 0; f < 9; ++f) {
            place(c.degrees);
            p->ExecGunDash();
        }
        ASSERT_EQ(p->action, 104) << Where();
        EXPECT_EQ(p->mAttackTarget, target);
        for (int f = 0; f < 5; ++f) {
            place(c.degrees);
            p->ExecGunDash();
        }
        EXPECT_EQ(p->mAttackTarget, c.kept ? target : nullptr);
        p->mAttackTarget = nullptr;
        p->EndAction(0);
        Frame();
    }
}

} // namespace

// The set's motions have no root move: the rapid strikes carry the player by
// their lunge alone, 0.5 a frame over each strike's two-frame lunge window
// (flag B0) without a target, dying away by 0.7 a frame after it. A window
// over the whole strike carried a six-press round 31 units.
TEST_F(GunSetTest, TheRapidStrikesCarryThePlayerOnlyByTheirLunge)
{
    struct cCase {
        int presses;
        float most;
    };
    for (const cCase c : {cCase{0, 9.0f}, cCase{6, 17.0f}}) {
        SCOPED_TRACE("presses " + std::to_string(c.presses));
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->EndAction(0);
        Frame();
        Start(100, 4, 0);
        int pressed = 0, strikes = 0, run = 0;
        float carried = 0.0f;
        for (int f = 0; f < 400 && p->action == 100; ++f) {
            const bool press = pressed < c.presses && f % 2 == 0 && p->step == 7;
            pressed += press ? 1 : 0;
            const D3DXVECTOR4 before = p->Position();
            Frame(press ? H : 0);
            const float move = std::hypot(p->Position().x - before.x, p->Position().z - before.z);
            carried += move;
            if (p->motion.seq.TestFlagB(0) != 0) {
                strikes += run == 0 ? 1 : 0;
                ++run;
                EXPECT_FLOAT_EQ(move, 0.5f) << Where();
                continue;
            }
            if (run != 0) {
                EXPECT_EQ(run, 2) << Where();
            }
            run = 0;
            EXPECT_LE(move, 0.35f + 1e-4f) << Where();
        }
        EXPECT_NE(p->action, 100);
        EXPECT_GE(strikes, c.presses == 0 ? 4 : 8);
        EXPECT_LT(carried, c.most);
    }
}

namespace {

// A string hit counts one hand attack for the challenge limits; the
// recovery motion after it turns again but is no second attack.
TEST_F(GunSetTest, AStringHitAndItsRecoveryCountOneHandAttack)
{
    for (const bool air : {false, true}) {
        SCOPED_TRACE(air ? "air" : "ground");
        p->ResetCombo(0);
        p->EndAction(0);
        Frame();
        if (air) {
            p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 400.0f, 0.0f, 1.0f);
            p->groundFlag = 0;
        }
        const int before = p->challenge.mHandAttackCount;
        Start(air ? 96 : 95, 0, 1);
        bool recovered = false;
        for (int f = 0; f < 120 && p->action == (air ? 96 : 95); ++f) {
            Frame();
            recovered = recovered || p->step >= 3;
        }
        EXPECT_TRUE(recovered);
        EXPECT_EQ(p->challenge.mHandAttackCount, before + 1);
    }
}

// The air held attack hovers at its height while the hand button holds
// the charge: neither the rise nor the hovering hold sinks.
TEST_F(GunSetTest, TheAirHoldHoversAtItsHeight)
{
    p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
    p->groundFlag = 0;
    Start(107, 0, 0);
    Frame(H);
    const float height = p->Position().y;
    bool hovered = false;
    for (int f = 0; f < 40 && p->action == 107 && p->step <= 3; ++f) {
        Frame(H);
        hovered = hovered || p->step == 3;
        EXPECT_FLOAT_EQ(p->Position().y, height) << Where();
    }
    EXPECT_TRUE(hovered) << Where();
}

} // namespace

namespace {

// Under the special-prop condition every string hit, on the ground and in
// the air, starts its prop (which holds the sequence's volumes back for
// its frames); code 16 and a plain player start none.
TEST_F(GunSetTest, StringHitsStartTheirPropsOnTheGroundAndInTheAir)
{
    struct cCase {
        int action, mode, code;
        bool prop;
    };
    const cCase cases[] = {{95, 1, 2, true}, {96, 1, 2, true}, {96, 0, 2, false}, {96, 1, 16, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + ", mode " + std::to_string(c.mode) + ", code " +
                     std::to_string(c.code));
        SetHandCode(c.code);
        p->EndAction(0);
        p->mNoAttackTimer = 0.0f;
        Frame();
        if (c.action == 96) {
            p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 400.0f, 0.0f, 1.0f);
            p->groundFlag = 0;
        }
        p->mCompanionMode = c.mode;
        Start(c.action, 0, 1);
        Frame();
        EXPECT_EQ(p->action, c.action) << Where();
        EXPECT_EQ(p->mNoAttackTimer > 0.0f, c.prop) << p->mNoAttackTimer;
    }
    p->mCompanionMode = 0;
}

} // namespace

namespace {

// The idle stance stands in for the idle action: its frames are neutral
// ones (interactions may start, the camera looks around) and its check
// keeps the player standing with one hit point as the idle's does.
TEST_F(GunSetTest, TheIdleStanceIsANeutralFrame)
{
    Start(112, 0, 0);
    for (int f = 0; f < 3; ++f) {
        Frame();
        ASSERT_EQ(p->action, 112) << Where();
        EXPECT_EQ(p->frame.moves.mNeutralMove, 1);
        EXPECT_EQ(p->frame.mInteractWindow, 1);
        EXPECT_EQ(p->frame.moves.cameraFree, 1);
        EXPECT_EQ(p->frame.footCatchWindow, 1);
    }
    p->hp = 0;
    p->vitality = 0;
    p->CheckGunStance();
    EXPECT_EQ(p->hp, 1);
    EXPECT_EQ(p->vitality, 1);
}

} // namespace

namespace {

// The mashing finisher holds the player to its partner: no body push and
// no hits taken in any of its frames.
TEST_F(GunSetTest, TheMashingFinisherTakesNoHitsAndNoPush)
{
    for (int step : {0, 1}) {
        SCOPED_TRACE("step " + std::to_string(step));
        p->noDamageTimer = 0.0f;
        Start(115, step, 0);
        Frame();
        ASSERT_EQ(p->action, 115) << Where();
        EXPECT_GT(p->noDamageTimer, 0.0f);
        EXPECT_EQ(p->flags.load() & cObj::kFlagBodyPush, 0u);
        EXPECT_EQ(p->frame.pairedActionBusy, 1);
    }
}

// Its mashing steps show the mash prompt.
TEST_F(GunSetTest, TheMashingFinisherShowsItsPrompt)
{
    for (int step : {1, 3}) {
        SCOPED_TRACE("step " + std::to_string(step));
        gActionPromptManager.Clear();
        Start(115, step, 0);
        Frame();
        ASSERT_EQ(p->action, 115) << Where();
        EXPECT_EQ(gActionPromptManager.slots[0].promptKind, 79);
    }
    gActionPromptManager.Clear();
}

} // namespace

namespace {

// The strikes that note a close target for the camera: 103, 105 (charged),
// 106 and 115's last part at their starts, never with code 16; 100's
// finisher sets the note without a target.
TEST_F(GunSetTest, TheSetsStrikesNoteACloseTarget)
{
    auto* target = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->flags.fetch_or(cObj::kFlagAlwaysLockable);
    struct cCase {
        int action, step, code;
        bool withTarget, noted;
        void (pl0000::*exec)();
    };
    const cCase cases[] = {
        {103, 0, 2, true, true, &pl0000::ExecGunLauncher},   {103, 0, 16, true, false, &pl0000::ExecGunLauncher},
        {102, 0, 2, true, false, &pl0000::ExecGunLauncher},  {105, 0, 2, true, true, &pl0000::ExecGunTechniqueStrike},
        {105, 0, 2, false, false, &pl0000::ExecGunTechniqueStrike},
        {106, 0, 2, true, true, &pl0000::ExecGunShortStrike}, {106, 0, 16, true, false, &pl0000::ExecGunShortStrike},
        {115, 4, 2, true, true, &pl0000::ExecGunMash},       {100, 8, 2, false, true, &pl0000::ExecGunRapid},
    };
    gGameProgress.gauge = 200.0f;
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + ", code " + std::to_string(c.code));
        SetHandCode(c.code);
        target->Position() = p->Position() + D3DXVECTOR4(0.0f, 0.0f, 2.0f, 0.0f);
        target->centre = target->Position();
        p->nearTargetNote = {};
        Start(c.action, c.step, 0);
        // Held lock-on keeps the target through the attack's turn.
        p->mAttackTarget = p->mLockTarget = c.withTarget ? target : nullptr;
        p->mLockOnHeld = 1;
        (p->*c.exec)();
        EXPECT_EQ(p->nearTargetNote.distance, c.noted ? 60.0f : 0.0f);
        EXPECT_EQ(p->nearTargetNote.frames, c.noted ? 10.0f : 0.0f);
        p->mAttackTarget = p->mLockTarget = nullptr;
        p->mLockOnHeld = 0;
        p->EndAction(0);
    }
    gGameProgress.gauge = 0.0f;
}

// The second launcher tries its prop attack at its window without the
// special mode; the first spawns its prop only in the mode.
TEST_F(GunSetTest, TheSecondLaunchersPropAttackNeedsNoSpecialMode)
{
    cGameProgress::SetFlagSet3(5);
    for (const int action : {103, 102}) {
        SCOPED_TRACE("action " + std::to_string(action));
        p->EndAction(0);
        p->mNoAttackTimer = 0.0f;
        Frame();
        Start(action, 0, 0);
        bool prop = false;
        for (int f = 0; f < 6 && p->action == action; ++f) {
            Frame();
            prop = prop || p->mNoAttackTimer > 3.0f;
        }
        EXPECT_EQ(prop, action == 103) << Where();
    }
}

} // namespace
