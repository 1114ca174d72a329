// The common frame of the own moves on the fixture player: the check rule
// (repel first, nothing in step 0, the end rules at A2), the attack words
// and the attack input buffer.

#include "HandFixture.h"
#include "player/action/OwnMoves.h"

#include <gtest/gtest.h>

namespace {

using namespace own_moves;

constexpr cCheckRule kStick{{0, 1, 1, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick};
constexpr cCheckRule kGroundStick{{1, 1, 1, 1}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick};
constexpr cCheckRule kFall{{1, 1, 1, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kFall};
constexpr cCheckRule kNoRepelRule{{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 2, eInput::kNone, eJump::kAlways,
                                  eEnd::kStick};

struct OwnMoveFrameTest : ::testing::Test {
    player_test::cHandWorld w;
    pl0000* p = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(w.Make());
        p = w.p;
    }
    // Action 55 at the step, in a return motion stepped to `frame` (its end
    // window opens at 10), on the ground or in the air, the stick given.
    void Place(int step, int parameter, float frame, bool grounded, float stickMag2)
    {
        p->SetAction(pl0000::kModeNormal, 55, step, parameter);
        p->PlayActionMotion("pl0010.dat", 0x1e4, 0, 0.0f, 0.0f, 0);
        for (int f = 0; f < static_cast<int>(frame); ++f)
            p->motion.Update();
        p->groundFlag = grounded ? 1 : 0;
        p->stick.mStickMag2 = stickMag2;
    }
};

TEST_F(OwnMoveFrameTest, TheEndRulesAtTheEndWindow)
{
    struct cCase {
        const char* name;
        const cCheckRule* rule;
        bool grounded;
        float stick;
        int action;
        int parameter;
    };
    const cCase cases[] = {
        {"stick, ground, pushed", &kStick, true, 640000.0f, 1, 0},
        {"stick, ground, released", &kStick, true, 0.0f, 55, 0},
        {"stick, air, pushed", &kStick, false, 640000.0f, 11, 2},
        {"stick, air, released", &kStick, false, 0.0f, 55, 0},
        {"ground stick, air, released", &kGroundStick, false, 0.0f, 11, 2},
        {"ground stick, ground, released", &kGroundStick, true, 0.0f, 55, 0},
        {"ground stick, ground, pushed", &kGroundStick, true, 640000.0f, 1, 0},
        {"fall, air, released", &kFall, false, 0.0f, 11, 2},
    };
    for (const cCase& c : cases) {
        Place(1, 0, 12.0f, c.grounded, c.stick);
        ASSERT_TRUE(A(*p, 2)) << c.name;
        RunCheck(*p, *c.rule);
        EXPECT_EQ(p->action, c.action) << c.name;
        EXPECT_EQ(p->parameter, c.parameter) << c.name;
    }
    // Before the window nothing ends, pushed or not.
    Place(1, 0, 5.0f, true, 640000.0f);
    RunCheck(*p, kFall);
    EXPECT_EQ(p->action, 55);
}

TEST_F(OwnMoveFrameTest, TheRepelTestComesFirstAndStepZeroChangesNothing)
{
    struct cCase {
        const cCheckRule* rule;
        int parameter;
        int repel;
    };
    const cCase cases[] = {{&kStick, 0, 0}, {&kStick, 1, 1}, {&kStick, 2, 1}, {&kStick, 3, 0},
                           {&kFall, 0, 1},  {&kFall, 3, 0},  {&kFall, 7, 0}};
    for (const cCase& c : cases) {
        // Even in step 0, in the end window with the stick pushed.
        Place(0, c.parameter, 12.0f, true, 640000.0f);
        p->repelledFlag = 1;
        RunCheck(*p, *c.rule);
        EXPECT_EQ(p->action, kRepelAction) << c.parameter;
        EXPECT_EQ(p->parameter, c.repel) << c.parameter;
    }
    Place(0, 0, 12.0f, true, 640000.0f);
    p->repelledFlag = 1;
    RunCheck(*p, kNoRepelRule);
    EXPECT_EQ(p->action, 55) << "no repel test, and step 0 waits";
    p->repelledFlag = 0;
    RunCheck(*p, kStick);
    EXPECT_EQ(p->action, 55) << "step 0 waits";
    // The post-update clears the word.
    p->repelledFlag = 1;
    p->PostUpdate();
    EXPECT_EQ(p->repelledFlag, 0);
}

TEST_F(OwnMoveFrameTest, TheAttackWordsAndTheBuffer)
{
    p->mTargetsValid = 0;
    RaiseAttackWords(*p, true);
    EXPECT_EQ(p->frame.frameAttacking, 1);
    EXPECT_EQ(p->frame.frameSlotAimA, 1);
    EXPECT_EQ(p->mFlagRecover, 1);
    EXPECT_EQ(p->mTargetsValid, 1);
    KeepComboBuffer(*p);
    EXPECT_EQ(p->mComboTime, kBufferFrames);
    EXPECT_EQ(p->comboTimeB, 0.0f);
    // Held hand: both timers 15; they count down by the time scale.
    p->mPadInput.down = cGameProgress::GetActionButtons(kHandButton);
    p->mComboTime = p->comboTimeB = 0.0f;
    BufferWhileHeld(*p);
    EXPECT_EQ(p->mComboTime, 15.0f);
    EXPECT_EQ(p->comboTimeB, 15.0f);
    p->mPadInput.down = 0;
    p->mComboTime = p->comboTimeB = 0.0f;
    BufferWhileHeld(*p);
    EXPECT_EQ(p->mComboTime, 0.0f);
    // A work-word timer at half time runs twice as long.
    p->timeScale = 0.5f;
    p->actionWork.SetFloat(8, 2.0f);
    int frames = 1;
    while (!CountDown(*p, 8))
        ++frames;
    EXPECT_EQ(frames, 4);
}

TEST_F(OwnMoveFrameTest, SlotAimsFireAsTheirDelaysRunOut)
{
    // Gun kind 0 reloads in 6 frames after the first delay.
    struct cCase {
        int mode;
        float delay;
        int frames;
        int shots;
        int queued;
    };
    const cCase cases[] = {
        {0, 4.0f, 12, 2, cSlotAim::kShotAlongAim},   // at 4, then every 6
        {4, 4.0f, 12, 2, cSlotAim::kShotFromBarrel}, // the string kind: out of the barrel
        {0, 999.0f, 60, 0, cSlotAim::kShotNone},     // never by itself
        {2, 1.0f, 10, 0, cSlotAim::kShotNone},       // aims only
    };
    for (const cCase& c : cases) {
        p->ClearSlotAims();
        p->mSlotShotPending[0] = 0;
        ASSERT_EQ(p->StartSlotAim(0, c.delay, 0.0f, 0.0f, 1.2f, 1.0f), 1);
        p->CurrentAim(0).mPendingShot = cSlotAim::kShotNone;
        const int before = p->slotShotCount;
        for (int f = 0; f < c.frames; ++f)
            p->UpdateSlotAims(c.mode, 0, 1.0f);
        EXPECT_EQ(p->CurrentAim(0).shots, c.shots) << c.mode << " " << c.delay;
        EXPECT_EQ(p->slotShotCount - before, c.shots) << c.mode << " " << c.delay;
        EXPECT_EQ(p->CurrentAim(0).mPendingShot, c.queued) << c.mode << " " << c.delay;
        EXPECT_EQ(p->IsSlotAimPending(), c.shots > 0 ? 1 : 0);
    }
    // At once: the given started slot only, at every call.
    p->ClearSlotAims();
    EXPECT_EQ(p->UpdateSlotAims(1, 1, 1.0f), 0) << "not started";
    ASSERT_EQ(p->StartSlotAim(1, 999.0f, 0.0f, 0.0f, 1.2f, 1.0f), 1);
    EXPECT_EQ(p->UpdateSlotAims(1, 1, 1.0f), 1);
    EXPECT_EQ(p->CurrentAim(1).mPendingShot, cSlotAim::kShotAlongAim);
    EXPECT_EQ(p->UpdateSlotAims(3, 1, 1.0f), 1);
    EXPECT_EQ(p->CurrentAim(1).mPendingShot, cSlotAim::kShotAtTarget);
    EXPECT_EQ(p->CurrentAim(1).shots, 2);
    EXPECT_EQ(p->CurrentAim(0).shots, 0) << "the other slot stays quiet";
    EXPECT_EQ(p->firingSlot, 1);
    // A charge's level stays with the aim until it starts again.
    p->SetSlotAimLevel(1, 2);
    EXPECT_EQ(p->CurrentAim(1).level, 2);
    p->StartSlotAim(1, 4.0f, 0.0f, 0.0f, 1.2f, 1.0f);
    EXPECT_EQ(p->CurrentAim(1).level, 0);
    EXPECT_EQ(p->StartSlotAim(4, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f), 0) << "no slot 4";
    // A busy weapon object takes no aim, and its state is the slot's.
    auto* weapon = dynamic_cast<cPlayerWeapon*>(p->mWeaponObj[0][2]);
    ASSERT_NE(weapon, nullptr);
    weapon->state = 3;
    EXPECT_EQ(p->GetSlotWeaponState(2), 3);
    EXPECT_EQ(p->StartSlotAim(2, 4.0f, 0.0f, 0.0f, 1.2f, 1.0f), 0);
    weapon->state = 0;
    EXPECT_EQ(p->GetSlotWeaponState(7), 0);
}

} // namespace
