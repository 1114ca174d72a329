// The late moves of the set of codes 6 and 14 on the fixture player: the
// starters of the turn move and the technique moves, the launcher's rise,
// the technique-8 middle, the held-fire finishers, the technique-10 kick
// and the offered hold with a fixture partner; and the gate of the paired
// finisher entry.

#include "Code6Fixture.h"
#include "PartnerDouble.h"

#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "player/PlayerMoveTable.h"
#include "player/action/wset/Code6Set.h"
#include "player/action/wset/HeldFire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using code6_test::Code6Test;
using wset::HeldFire;

// Gives the tests below two starting places, in the air and on the ground, and a short motion
// check for each of the two packs. A test that loops over cases puts the player back on the ground
// itself, since a case that ended in the air would otherwise hand its height and rise count to the
// next.
struct Code6LateTest : Code6Test {
    // Leaves airJumpCount and the velocity as they are, so a case that needs a certain rise count
    // has to write it itself.
    void InAir()
    {
        // Both positions get the same value, so the jump to height 40 does not look like 40 units
        // of movement since the previous frame.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
        p->groundFlag = 0;
    }
    // Resets more than InAir sets: the velocity and the count of rises go back to zero too, which
    // matters after a launcher case that used up rises.
    void OnGround()
    {
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        p->airJumpCount = 0;
    }
    bool Playing(int number) { return p->IsPlayingMotion("wp00ac.dat", number); }
    bool PlayingShared(int number) { return p->IsPlayingMotion("pl0010.dat", number); }
};

// ---- the starters

TEST_F(Code6LateTest, TheTurnMoveAndTheTechniqueMovesStartTheSetsActionsWithTheirMoveIds)
{
    // Both flags stay up for the three starters called below. They belong to the game progress and
    // not to the player, so the test takes them down itself at the end.
    cGameProgress::SetFlagSet3(8);
    cGameProgress::SetFlagSet3(10);
    struct cCase {
        int form;
        bool air;
        int turnMoveId;
        int technique8, technique8Id, opening8;
    };
    // The ids follow a pattern: the air half adds 26, the second form adds 52, and the turn move
    // lies 13 above the technique-8 move of its row. For the second form in the air that is 5404 +
    // 52 + 26 = 5482, and 5482 + 13 = 5495.
    const cCase cases[] = {
        {0, false, 5417, 156, 5404, 0x2cc},
        {0, true, 5443, 157, 5430, 0x2ec},
        {1, false, 5469, 156, 5456, 0x2cc},
        {1, true, 5495, 157, 5482, 0x2ec},
    };
    // Codes 6 and 14 are held against the same rows, so any difference between them in action,
    // motion or move id fails here.
    for (int code : {6, 14})
        for (const cCase& c : cases) {
            SCOPED_TRACE("code " + std::to_string(code) + " form " + std::to_string(c.form) +
                         (c.air ? " air" : " ground"));
            Arm(code, code, c.form, c.form);
            OnGround();
            Fresh();
            // The air placement comes after Fresh, so the starter finds the player airborne
            // whatever state Fresh leaves behind.
            if (c.air)
                InAir();
            // The starter only selects the action and notes the move id; the action is still at
            // step 0 here. The motion and the parameter are therefore checked after one dispatch,
            // which runs that first step.
            ASSERT_EQ(p->StartHandTurnMove(), 1);
            EXPECT_EQ(p->action, 155);
            EXPECT_EQ(p->step, 0);
            EXPECT_EQ(p->lastMoveIndex, c.turnMoveId);
            p->DispatchAction();
            EXPECT_TRUE(Playing(c.air ? 0x2ed : 0x2cd)) << Where();
            // The turn move has one action number for ground and air and tells them apart by its
            // parameter, while technique 8 below uses two actions, 156 and 157.
            EXPECT_EQ(p->parameter, c.air ? 1 : 0);

            Fresh();
            if (c.air)
                InAir();
            ASSERT_EQ(p->StartHandTechnique8Move(0.0f), 1);
            EXPECT_EQ(p->action, c.technique8);
            p->DispatchAction();
            EXPECT_TRUE(Playing(c.opening8)) << Where();
            EXPECT_EQ(p->lastMoveIndex, c.technique8Id);

            Fresh();
            // No InAir call precedes this starter, so the air rows expect the same as the ground
            // rows. Only the hand form changes the id: 5405 in the first form, 5405 + 52 = 5457 in
            // the second.
            ASSERT_EQ(p->StartFootTechnique10Move(0.0f), 1);
            EXPECT_EQ(p->action, 162);
            p->DispatchAction();
            EXPECT_TRUE(PlayingShared(0x14c)) << Where();
            EXPECT_EQ(p->lastMoveIndex, c.form == 1 ? 5457 : 5405);
            OnGround();
        }
    cGameProgress::ClearFlagSet3(8);
    cGameProgress::ClearFlagSet3(10);
    // The last pass left code 14 in its second forms, so the usual arms are put back before the
    // test ends.
    Arm(6, 6);
    Fresh();
}

// Reads the move table alone and needs no player, hence a plain test without the fixture.
TEST(Code6LateMoveTable, KKKPWithFootCode8Starts161InEitherHandFormOnTheGroundOnly)
{
    for (int code : {6, 14})
        for (int form : {0, 1})
            for (bool air : {false, true}) {
                SCOPED_TRACE("code " + std::to_string(code) + " form " + std::to_string(form) + (air ? " air" : ""));
                // An entry's place is the sum of the hand block, the foot block, the air half if
                // airborne, and the move code, which is 33 here.
                const int block = pl0000::MoveHandBlock(code, form, false, false) + pl0000::MoveFootBlock(8, 0);
                const cPlayerMove& m = PlayerMoveTable::At(block + (air ? PlayerMoveTable::kAirHalf : 0) + 33);
                if (air) {
                    // In the air the test rules out 161 and nothing else: the entry may be absent
                    // or may name another action.
                    EXPECT_NE(m.action, 161);
                } else {
                    EXPECT_EQ(m.action, 161);
                    EXPECT_EQ(m.parameter, 0);
                }
            }
}

TEST_F(Code6LateTest, ARecoilTakesTheParameterOfTheActionsRowAndNoneInterruptsTheHold)
{
    // The expected value is the parameter of the recoil action 410, not of the interrupted action.
    struct cCase {
        int action;
        int recoil;  // -1: none
    };
    const cCase cases[] = {{155, 0}, {156, 0}, {157, 0}, {158, 0}, {159, 0}, {160, 0},
                           {161, 1}, {162, 2}, {163, -1}, {164, 0}};
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action));
        Fresh();
        // Each action is entered at step 1 directly, so the check meets an action already under
        // way rather than one about to run its first step.
        p->SetAction(pl0000::kModeNormal, c.action, 1, 0);
        // The flag is up for exactly one dispatch. Left raised, it could set off a recoil in the
        // next case as well.
        p->repelledFlag = 1;
        p->DispatchAction();
        p->repelledFlag = 0;
        if (c.recoil < 0) {
            // For 163 the raised flag must change nothing: the hold keeps its action number
            // through the dispatch.
            EXPECT_EQ(p->action, c.action);
        } else {
            EXPECT_EQ(p->action, 410);
            EXPECT_EQ(p->parameter, c.recoil);
        }
    }
    Fresh();
}

// ---- 155

TEST_F(Code6LateTest, TheLauncherRisesOnlyBelowTwoRisesAndShowsEffect49FromTheSecond)
{
    // risesBefore is written into airJumpCount before the launcher starts, and rises says whether
    // the launcher may then add one more.
    struct cCase {
        const char* name;
        bool air;
        int risesBefore;
        bool rises;
        int opening, second;
    };
    // The motions cross over: the ground opening 0x2cd leads to 0x2ee, and the air opening 0x2ed
    // leads to 0x2ce. The last row still names a second motion, but the test demands that it never
    // plays.
    const cCase cases[] = {
        {"ground, first rise", false, 0, true, 0x2cd, 0x2ee},
        {"air, first rise", true, 0, true, 0x2ed, 0x2ce},
        {"air, second rise", true, 1, true, 0x2ed, 0x2ce},
        {"air, two rises done", true, 2, false, 0x2ed, 0x2ce},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnGround();
        Fresh();
        if (c.air)
            InAir();
        // Has to follow OnGround, which sets the count to 0.
        p->airJumpCount = c.risesBefore;
        Start(155);
        bool rose = false, second = false, effect49 = false;
        // Stops at step 4 because the opening, the rise and the second motion have all been seen
        // by then; the frame limit keeps a stuck action from hanging the test.
        for (int f = 0; f < 60 && p->action == 155 && p->step < 4; ++f) {
            // Count and step are taken before the frame, so whatever differs afterwards was caused
            // by this very frame.
            const int calls = EspManager::EffectCallCount();
            const int stepBefore = p->step;
            Frame(H);
            if (f == 0) {
                EXPECT_TRUE(Playing(c.opening)) << Where();
            }
            // The rise is recognised by the change from step 1 to step 2 within one frame, and its
            // work values are read in that frame, before later steps can alter them.
            if (stepBefore == 1 && p->step == 2) {
                rose = true;
                EXPECT_EQ(p->actionWork.WordA(wset::c6::riseActive), 1);
                EXPECT_FLOAT_EQ(p->actionWork.Float(wset::c6::riseSpeed), 0.32f);
                const EspManager::cEffectCall call = EspManager::LastEffectCall();
                // Comparing the count first matters: the last recorded call alone could be an old
                // one from an earlier frame or case.
                effect49 = EspManager::EffectCallCount() > calls && call.owner == 0x10000 && call.effect == 49;
            }
            second = second || Playing(c.second);
        }
        EXPECT_EQ(rose, c.rises);
        EXPECT_EQ(second, c.rises);
        // With no rise behind it the launcher rises without the effect; with one it rises and
        // shows it; with two it does neither. So of the four rows only the one with risesBefore 1
        // expects effect 49.
        EXPECT_EQ(effect49, c.rises && c.risesBefore > 0);
        // The count goes 0 to 1 or 1 to 2, and a start at 2 stays at 2.
        EXPECT_EQ(p->airJumpCount, c.risesBefore + (c.rises ? 1 : 0));
        if (!c.rises) {
            // The opening's end ends the action in the air.
            EXPECT_EQ(p->action, pl0000::kActionFall);
            // The parameter tells this fall apart from one entered in another way, so the action
            // number alone would not be enough.
            EXPECT_EQ(p->parameter, 2);
        }
        RunWhile(155, 300);
        OnGround();
    }
}

TEST_F(Code6LateTest, AnOpeningThatEndsInTheRiseFrameStillEndsTheLauncher)
{
    Fresh();
    Start(155);
    Frame();
    // Step 1 is the opening, the step in which a press can start the rise. The loop below leaves
    // the button up so that no rise happens early.
    ASSERT_EQ(p->step, 1);
    // Released until the opening's last frame, pressed in it.
    while (p->action == 155 && p->motion.GetFrame() + p->timeScale < static_cast<float>(demodata::kCode6OpeningFrames))
        Frame();
    ASSERT_EQ(p->step, 1) << Where();
    // This one frame brings both events: the press that starts the rise and the end of the opening
    // motion.
    Frame(H);
    // The count shows that the rise did start, and the next check that the action ended all the
    // same. Either check alone would also pass if one event had simply suppressed the other.
    EXPECT_EQ(p->airJumpCount, 1);
    EXPECT_NE(p->action, 155) << Where();
    OnGround();
}

TEST_F(Code6LateTest, TheLaunchersSecondMotionStartsHeldSoOnlyAReleaseLosesTheFollowUp)
{
    // Both passes hold the button until step 3 and differ only afterwards, so the follow-up
    // depends on what happens during the second motion.
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept down" : "released");
        OnGround();
        Fresh();
        Start(155);
        RunUntilStep(155, 3, 60, H);
        ASSERT_EQ(p->step, 3) << Where();
        // The hold already counts as established on entry. If it had to be built up again, even
        // the pass that keeps the button down would miss the follow-up.
        EXPECT_EQ(p->attackHold, 1);
        // Fewer than the 10 frames a hold needs are left of the motion.
        bool followUp = false;
        // Ends as soon as motion 0x2dd is seen, which leaves the rest of the action to RunWhile.
        for (int f = 0; f < 60 && p->action == 155 && !followUp; ++f) {
            Frame(keep ? H : 0);
            followUp = Playing(0x2dd);
        }
        EXPECT_EQ(followUp, keep) << Where();
        RunWhile(155, 300);
        OnGround();
    }
}

// ---- 156 and 157

TEST_F(Code6LateTest, TheTechnique8MiddleEndsAtItsFirstHitOrAfter12Or8Frames)
{
    // A row with hit set expects 1 frame, which means the middle lasted no longer than the frame
    // it started in.
    struct cCase {
        int action, form;
        bool hit;
        int frames;  // of the middle (the first counted in its start frame)
    };
    const cCase cases[] = {
        {156, 1, false, 12}, {156, 0, false, 8}, {157, 1, false, 12}, {156, 1, true, 1}, {157, 0, true, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " form " + std::to_string(c.form) +
                     (c.hit ? " hit" : ""));
        Arm(6, 6, c.form, 0);
        OnGround();
        Fresh();
        if (c.action == 157)
            InAir();
        Start(c.action);
        RunUntilStep(c.action, 3, 60, H);
        ASSERT_EQ(p->step, 3) << Where();
        EXPECT_TRUE(Playing(c.action == 156 ? 0x350 : 0x352));
        // The weapon's motion code follows the hand form and not the action: 49 in the second
        // form, 55 in the first, on the ground and in the air alike.
        EXPECT_EQ(p->SlotWeapon(0)->motionCode, c.form == 1 ? 49 : 55);
        // The middle's first frame already ran when step 3 was reached. Counting starts at 1, so
        // the limit of 12 needs 11 more frames in the loop below and the limit of 8 needs 7.
        int frames = 1;
        if (c.hit) {
            // The hit cuts the middle in its own frame: the third motion runs.
            p->mSeqVolume[0].hit.store(1);
            // A direct dispatch runs the action with the hit mark in place, and the mark is
            // cleared right after so that the third motion does not see it.
            p->DispatchAction();
            p->mSeqVolume[0].hit.store(0);
            // The step goes from 3 to 5 within one dispatch, so frames keeps its value of 1.
            EXPECT_EQ(p->step, 5) << Where();
            EXPECT_TRUE(Playing(c.action == 156 ? 0x351 : 0x353));
        } else {
            while (p->step == 3 && frames < 40) {
                Frame(H);
                ++frames;
            }
        }
        EXPECT_EQ(frames, c.frames);
        RunWhile(c.action, 300);
        OnGround();
    }
    Arm(6, 6);
}

// ---- the firing loops

TEST_F(Code6LateTest, AReleaseOrANewFootPressEndsTheFiringLoopWithoutAShot)
{
    // button and other are indices for w.Button, where 0 stands for the hand button and 1 for the
    // foot button, and how picks what the pad does once the loop runs.
    struct cCase {
        const char* name;
        int action;
        int loopStep;
        std::uint32_t button, other;
        int how;  // 0 held throughout, 1 released, 2 the other button pressed
        int finisher;
    };
    // The loop has a different step number in 155, 156 and 158. The finisher depends on the action
    // alone: 155 ends in 0x2df whether the button was held, released or joined by the foot button.
    const cCase cases[] = {
        {"155 held", 155, 7, 0, 1, 0, 0x2df},      {"155 released", 155, 7, 0, 1, 1, 0x2df},
        {"155 foot press", 155, 7, 0, 1, 2, 0x2df}, {"156 released", 156, 9, 0, 1, 1, 0x2fd},
        {"158 held", 158, HeldFire::kLoop, 0, 1, 0, 0x2fa},
        {"158 foot press", 158, HeldFire::kLoop, 0, 1, 2, 0x2fa},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnGround();
        Fresh();
        const std::uint32_t down = w.Button(static_cast<int>(c.button));
        const std::uint32_t other = w.Button(static_cast<int>(c.other));
        Start(c.action);
        RunUntilStep(c.action, c.loopStep, 200, down);
        ASSERT_EQ(p->step, c.loopStep) << Where();
        // Taken once the loop is reached, so shots from earlier cases do not count.
        const int before = ChargedShots();
        // One frame with the button still down comes first, so the release or the second press
        // meets a loop that is already running.
        Frame(down);
        // In the third way the first button stays down and the other one joins it, so the loop
        // ends by the new press and not by a release.
        const std::uint32_t next = c.how == 0 ? down : c.how == 1 ? 0u : down | other;
        int f = 0;
        for (; f < 60 && p->step == c.loopStep; ++f)
            Frame(next);
        if (c.how == 0) {
            // Held throughout, the loop must last more than 20 further frames and fire exactly one
            // charged shot before it ends by itself.
            EXPECT_EQ(ChargedShots() - before, 1);
            EXPECT_GT(f, 20);
        } else {
            // f counts the frames spent with the changed pad. A value of 1 means the first such
            // frame already left the loop step.
            EXPECT_EQ(f, 1);
            EXPECT_EQ(ChargedShots(), before);
        }
        // The finisher's motion starts one frame after the loop is left, so it cannot be checked
        // earlier.
        Frame();
        EXPECT_TRUE(Playing(c.finisher)) << Where();
        RunWhile(c.action, 200);
    }
}

// ---- 158-164

TEST_F(Code6LateTest, Unheld160FinishesAtItsCancelWindowAnd158And159EndWithTheirOpening)
{
    struct cCase {
        int action;
        bool air;
        int finisher;  // -1: none plays
        const char* pack;
    };
    // 160, 161 and 164 play their finishers from the shared pack. The pack named beside a finisher
    // of -1 is not used, because the motion check is skipped for those rows.
    const cCase cases[] = {
        {160, false, 0x107, "pl0010.dat"}, {158, false, -1, "wp00ac.dat"}, {159, true, -1, "wp00ac.dat"},
        {161, false, 0x20e, "pl0010.dat"}, {164, false, 0x254, "pl0010.dat"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action));
        OnGround();
        Fresh();
        if (c.air)
            InAir();
        Start(c.action);
        int f = 0;
        int finisherAt = -1;
        bool looped = false;
        for (; f < 200 && p->action == c.action; ++f) {
            // No button is ever down here, so looped has to stay false in every row.
            Frame();
            looped = looped || p->step == HeldFire::kLoop;
            // Keeps the first frame in which the finisher shows, and later frames do not overwrite
            // it.
            if (finisherAt < 0 && c.finisher >= 0 && p->IsPlayingMotion(c.pack, c.finisher))
                finisherAt = f;
        }
        EXPECT_FALSE(looped);
        EXPECT_NE(p->action, c.action);
        if (c.finisher < 0) {
            // No finisher of their own: the opening's end ended the action.
            EXPECT_LE(f, demodata::kCode6OpeningFrames + 1);
            // Skips the OnGround at the end of the body, which does no harm because every pass
            // begins with its own.
            continue;
        }
        ASSERT_GE(finisherAt, 0);
        if (c.action == 160) {
            // At the cancel window, before the opening's end.
            EXPECT_LT(finisherAt, demodata::kHitFrames - 1);
        } else {
            EXPECT_GE(finisherAt, demodata::kHitFrames - 1);
        }
        OnGround();
    }
}

TEST_F(Code6LateTest, TheTechnique10KickHalvesItsLungeNearTheTargetAndStopsTurning)
{
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->hp = 10;
    Arm(6, 6, 0, 1);
    // The two distances lie on either side of the limit of 2 units, one for the halved lunge and
    // one for the full lunge.
    for (float distance : {1.5f, 5.0f}) {
        SCOPED_TRACE("distance " + std::to_string(distance));
        OnGround();
        Fresh();
        target->Position() = D3DXVECTOR4(0.0f, 0.0f, distance, 1.0f);
        // The centre has to move together with the position, or the two would give different
        // distances.
        target->centre = target->Position();
        Start(162);
        float lunge = 0.0f;
        bool seenB0 = false;
        for (int f = 0; f < 30 && p->action == 162 && !seenB0; ++f) {
            // Set again before each dispatch, so the kick sees this target in every frame whatever
            // the previous frame did with the pointer.
            p->mAttackTarget = target;
            p->DispatchAction();
            // Flag 0 of the sequence's B set marks the frame in which the lunge is set. The loop
            // stops there, so the value is read before further damping.
            if (p->motion.seq.TestFlagB(0) != 0) {
                seenB0 = true;
                lunge = p->actionWork.Float(wset::c6::lungeValue);
            }
        }
        ASSERT_TRUE(seenB0) << Where();
        // The damping of the frame took its share already.
        const float rate = 0.05f;
        // At 1.5 units this gives 0.2 * 0.95 = 0.19, and at 5 units 0.4 * 0.95 = 0.38.
        EXPECT_NEAR(lunge, (distance < 2.0f ? 0.2f : 0.4f) * (1.0f - rate), 1e-5f);
        EXPECT_EQ(p->turnFrames, 0.0f);
        // The player must not keep a pointer to the target, which is destroyed at the end of the
        // test.
        p->mAttackTarget = nullptr;
        RunWhile(162, 300);
    }
    target->Destroy(true);
    Arm(6, 6);
}

TEST_F(Code6LateTest, AfterTheAimDelayALockTargetMoreThan10DegreesOffIsDropped)
{
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->hp = 10;
    struct cCase {
        int action;
        bool air;
        int delay;
    };
    // The delay is 10 frames for the two held-fire actions and 15 for the kick.
    for (const cCase c : {cCase{158, false, 10}, cCase{159, true, 10}, cCase{162, false, 15}}) {
        for (bool late : {false, true}) {
            SCOPED_TRACE("action " + std::to_string(c.action) + (late ? " after the delay" : " in the delay"));
            OnGround();
            Fresh();
            if (c.air)
                InAir();
            Start(c.action);
            // For a delay of 10 this runs 11 or 7 frames, for 15 it runs 16 or 12. The early pass
            // stays three frames short of the delay.
            const int frames = late ? c.delay + 1 : c.delay - 3;
            for (int f = 0; f < frames; ++f)
                Frame(c.action == 162 ? K : H);
            ASSERT_EQ(p->action, c.action) << Where();
            // 45 degrees to the side, placed after the facing of the frame.
            const D3DXVECTOR4& at = p->Position();
            // The side angle is a quarter of pi, 45 degrees and so well beyond the limit of 10.
            // The target then stands 4 units away in that direction.
            const float yaw = p->Angles().y + 0.7853982f;
            target->Position() = D3DXVECTOR4(at.x + 4.0f * std::sin(yaw), at.y, at.z + 4.0f * std::cos(yaw), 1.0f);
            target->centre = target->Position();
            p->mAttackTarget = target;
            // Clears any turn still pending, so the dispatch starts with the full angle between
            // the facing and the target.
            p->turnFrames = 0.0f;
            p->DispatchAction();
            // Checks both directions: within the delay the same angle must leave the target in
            // place.
            EXPECT_EQ(p->mAttackTarget == nullptr, late);
            p->mAttackTarget = nullptr;
            RunWhile(c.action, 300);
            OnGround();
        }
    }
    target->Destroy(true);
}

// ---- 163 and the entry

// A partner that takes part while it has hit points.
class cHoldPartner : public player_test::cPartnerDouble {
public:
    // Placing a partner with 0 hit points would therefore give one that takes no part in the hold.
    int GetHoldPartnerState() override { return hp > 0 ? 1 : 0; }
};

// Adds a partner to the late tests. The pointer only says which partner the running test uses; the
// object itself sits in the manager's main list, so Retire marks it and drops the pointer, and a
// later frame removes it.
struct Code6HoldTest : Code6LateTest {
    cHoldPartner* partner = nullptr;
    void Place(int hp, const D3DXVECTOR4& at = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f))
    {
        // Overwrites the pointer without looking at the old one, so a test with several cases
        // calls Retire before it places the next partner.
        partner = ObjNew<cHoldPartner>(ObjManager::Heap().GetHeap());
        ASSERT_NE(partner, nullptr);
        partner->objId = 0x20000;
        partner->buildContext = &ObjManager::BuildContext();
        partner->Position() = at;
        partner->centre = at;
        partner->hp = hp;
        partner->maxHp = 500;
        partner->UpdateMatrices();
        // The list is changed under the manager's lock, which is held until the end of the
        // function.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(partner, false);
    }
    void Retire()
    {
        // The checks make a second call harmless, so TearDown may retire after a test that already
        // did.
        if (partner != nullptr && !partner->IsRetired())
            partner->Retire();
        partner = nullptr;
    }
    void TearDown() override
    {
        Retire();
        // One frame runs between retiring and the base teardown, so the partner is swept out while
        // the fixture still stands.
        Frame();
        Code6Test::TearDown();
    }
    // The offer taken with a hand press while the hand window is raised.
    void Offer()
    {
        // The value 5 stands for a hand press still within its window. It goes back to 0 after the
        // entry, so the same press cannot start another move.
        p->windows.Window(pl0000::kHandWindow) = 5;
        p->frame.catchWindow = 1;
        p->EnterPairedFinisher(partner);
        p->windows.Window(pl0000::kHandWindow) = 0;
    }
    float Rate() { return p->actionWork.Float(wset::c6::mashRate); }
};

TEST_F(Code6HoldTest, APartnerBelowTwoHitPointsAtTheApproachsEndIsFinishedAtOnce)
{
    for (int hp : {1, 10}) {
        // 1 is below the limit of two hit points and goes straight to the finish, while 10 goes
        // through the loop at step 3 first.
        SCOPED_TRACE("hp " + std::to_string(hp));
        Fresh();
        Place(hp);
        Offer();
        ASSERT_EQ(p->action, 163);
        bool looped = false, finish = false;
        for (int f = 0; f < 400 && p->action == 163; ++f) {
            Frame();
            looped = looped || p->step == 3;
            finish = finish || Playing(0x35c);
        }
        // Both cases must play the finish motion 0x35c; the loop before it is what separates them.
        EXPECT_EQ(looped, hp >= 2);
        EXPECT_TRUE(finish);
        EXPECT_NE(p->action, 163);
        EXPECT_EQ(p->interactionActive, 0);
        Retire();
        // The frame after Retire clears the old partner out of the list before the next one is
        // placed.
        Frame();
    }
}

// The approach ends with the player in place beside the partner: at the
// partner's position plus (-0.55, 0, -1.64) turned by the heading to the
// partner, facing it, the blend complete before the loop starts, wherever
// the player stood (its world matrix carries its place and facing, which
// the blend must not take for a rotation).
TEST_F(Code6HoldTest, TheApproachEndsWithThePlayerBesideThePartnerFacingIt)
{
    struct cCase {
        D3DXVECTOR4 player, partner;
        D3DXVECTOR3 place;
        float yaw;
    };
    // With heading 0 the offset is added as it is: x = 0 - 0.55 and z = 3 - 1.64 = 1.36. With a
    // quarter turn (-0.55, -1.64) becomes (-1.64, 0.55), so x = 7 - 1.64 = 5.36 and z = 1 + 0.55 =
    // 1.55.
    const cCase kCases[] = {
        {D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f), D3DXVECTOR3(-0.55f, 0.0f, 1.36f),
         0.0f},
        {D3DXVECTOR4(4.0f, 0.0f, 1.0f, 1.0f), D3DXVECTOR4(7.0f, 0.0f, 1.0f, 1.0f), D3DXVECTOR3(5.36f, 0.0f, 1.55f),
         Hw::kHalfPi},
    };
    for (const cCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.player.x) + " to " + std::to_string(c.partner.x));
        Fresh();
        OnGround();
        p->Position() = p->previousPosition = c.player;
        // Runs a frame at the new place before the offer, so the hold begins from a player already
        // settled there.
        Frame();
        Place(500, c.partner);
        Offer();
        ASSERT_EQ(p->action, 163);
        RunUntilStep(163, 3, 200, 0);
        ASSERT_EQ(p->step, 3) << Where();
        EXPECT_NEAR(p->Position().x, c.place.x, 1e-3f);
        EXPECT_NEAR(p->Position().y, 0.0f, 1e-3f);
        EXPECT_NEAR(p->Position().z, c.place.z, 1e-3f);
        EXPECT_NEAR(p->Angles().y, c.yaw, 1e-3f);
        // The distance is the length of the offset, the root of 0.55² + 1.64², about 1.7297. It is
        // the same for both rows because turning keeps the length.
        EXPECT_NEAR(std::hypot(p->Position().x - c.partner.x, p->Position().z - c.partner.z), 1.7297f, 1e-3f);
        // The surface frame stays upright: no place or turn taken into it.
        const D3DXMATRIX& r = p->RotationMatrix();
        // _22 stays 1 only while the up axis is upright, and _41 and _43 are translation terms,
        // which have to stay zero in a pure rotation.
        EXPECT_NEAR(r._22, 1.0f, 1e-4f);
        EXPECT_NEAR(r._41, 0.0f, 1e-4f);
        EXPECT_NEAR(r._43, 0.0f, 1e-4f);
        Retire();
        Frame();
    }
}

TEST_F(Code6HoldTest, TheMashRaisesTheLoopSpeedBy02LessADecayOf001UpTo4)
{
    Fresh();
    Place(500);
    Offer();
    ASSERT_EQ(p->action, 163);
    RunUntilStep(163, 3, 200, 0);
    ASSERT_EQ(p->step, 3) << Where();
    // Without presses the rate stays at 1.
    for (int f = 0; f < 5; ++f)
        Frame();
    // The decay does not take the rate below its starting value of 1, although five frames passed
    // without a press.
    EXPECT_FLOAT_EQ(Rate(), 1.0f);
    EXPECT_FLOAT_EQ(p->mashSpeed, 1.0f);
    // A press in every other frame: +0.2 - 0.01, then -0.01.
    float last = Rate();
    // Starting from 1.0, the six frames give 1.19, 1.18, 1.37, 1.36, 1.55 and 1.54.
    for (int f = 0; f < 6; ++f) {
        const bool press = f % 2 == 0;
        Frame(press ? H : 0u);
        EXPECT_NEAR(Rate(), std::min(4.0f, last + (press ? 0.19f : -0.01f)), 1e-4f) << f;
        last = Rate();
    }
    // Fast presses reach the top and the motion runs four times as fast.
    for (int f = 0; f < 60 && p->step == 3; ++f)
        Frame(f % 2 == 0 ? H : 0u);
    ASSERT_EQ(p->step, 3) << Where();
    // Two frames gain 0.18 net, so the 60 frames are more than enough to reach 4. The lower bound
    // allows for a last frame without a press, which has already taken off 0.01.
    EXPECT_GE(Rate(), 3.99f - 0.01f);
    EXPECT_LE(Rate(), 4.0f);
    EXPECT_NEAR(p->motion.GetSpeed(), Rate() * p->timeScale, 1e-4f);
    // Left alone it decays by 0.01 a frame.
    const float top = Rate();
    for (int f = 0; f < 50; ++f)
        Frame();
    // The frames spent here add up to fewer than the hold timer's 180, so the loop must still be
    // running.
    ASSERT_EQ(p->step, 3) << Where();
    EXPECT_NEAR(Rate(), top - 0.5f, 1e-3f);
}

TEST_F(Code6HoldTest, TheLoopRunsUntilTheHoldTimerAndNoRecoilInterruptsIt)
{
    Fresh();
    Place(500);
    Offer();
    RunUntilStep(163, 3, 200, 0);
    ASSERT_EQ(p->step, 3) << Where();
    int f = 1;  // the loop's start frame counted down once
    for (; f < 400 && p->step == 3; ++f) {
        // Frame 50 lies well inside the loop. The check is called directly with the flag raised
        // for that single call.
        if (f == 50) {
            p->repelledFlag = 1;
            p->CheckCode6OfferedHold();
            p->repelledFlag = 0;
            EXPECT_EQ(p->action, 163);
        }
        Frame();
    }
    // The timer ran out within the loop motion that ends after it.
    EXPECT_GE(f, 180);
    // The timer does not cut the motion: the loop motion playing when it runs out still finishes,
    // which can add up to one motion length to the 180 frames.
    EXPECT_LT(f, 180 + demodata::kCode6HoldLoopFrames + 2);
    Frame();
    EXPECT_TRUE(Playing(0x35c)) << Where();
    EXPECT_EQ(p->interactionPhase, 1);
    RunWhile(163, 200);
    EXPECT_NE(p->action, 163);
}

TEST_F(Code6HoldTest, TheHoldMovesThePlayerByItsMotionAloneNotByItsVelocity)
{
    Fresh();
    Place(500);
    Offer();
    RunUntilStep(163, 3, 200, 0);
    ASSERT_EQ(p->step, 3) << Where();
    // A copy, not a reference. A reference would move with the player, and the comparison below
    // could never fail.
    const D3DXVECTOR4 at = p->Position();
    // A velocity of 0.5 per axis is far above the tolerance of 0.001, so even one frame of
    // movement would show.
    p->mVelocity = D3DXVECTOR4(0.5f, 0.0f, 0.5f, 1.0f);
    Frame();
    ASSERT_EQ(p->action, 163);
    EXPECT_NEAR(p->Position().x, at.x, 1e-3f);
    EXPECT_NEAR(p->Position().z, at.z, 1e-3f);
    // Out of the hold the velocity moves the player again.
    p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Retire();
    RunWhile(163, 300);
    Frame();
    EXPECT_EQ(p->frame.velocityMotionOn, 1);
}

TEST_F(Code6HoldTest, APartnerRetiredAtAnyStepIsDroppedAndTheHoldGoesOnToItsFinish)
{
    // The three steps cover the approach, the loop and a late stage of the hold.
    for (int at : {1, 3, 5}) {
        SCOPED_TRACE("retired at step " + std::to_string(at));
        Fresh();
        Place(500);
        Offer();
        ASSERT_EQ(p->action, 163);
        RunUntilStep(163, at, 300, 0);
        ASSERT_EQ(p->step, at) << Where();
        Retire();
        // The manager sweeps the retired partner out; the hold asks nothing
        // of it any more.
        for (int f = 0; f < 3; ++f)
            Frame();
        EXPECT_EQ(p->partnerObject, nullptr);
        bool finish = false;
        for (int f = 0; f < 300 && p->action == 163; ++f) {
            Frame();
            finish = finish || Playing(0x35c);
        }
        // For step 5 the finish motion is not demanded, since the three frames run above may
        // already have covered it.
        EXPECT_TRUE(finish || at == 5);
        EXPECT_NE(p->action, 163);
    }
}

// The camera's view of the hold (sub-mode 26) reads the held partner
// through the player: 3.5 units off for a partner of full size, 2.2 for a
// smaller one or none (the partner gone).
TEST_F(Code6HoldTest, TheHoldsCameraViewReadsTheHeldPartnersSize)
{
    struct cCase {
        float scale;
        bool retire;
        float distance;
    };
    // The third row keeps the full scale and retires the partner, so its 2.2 can only come from
    // the missing partner and not from a small size.
    constexpr cCase kCases[] = {{1.0f, false, 3.5f}, {0.7f, false, 2.2f}, {1.0f, true, 2.2f}};
    cGameObj* const before = gPlayer;
    for (const cCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.retire ? " retired" : ""));
        Fresh();
        // The global player is pointed at the fixture's player while the camera runs, and the old
        // value is put back after the loop.
        gPlayer = p;
        Place(500);
        partner->Scale() = D3DXVECTOR4(c.scale, c.scale, c.scale, 1.0f);
        Offer();
        RunUntilStep(163, 3, 200, 0);
        ASSERT_EQ(p->step, 3) << Where();
        EXPECT_EQ(p->ActionPartner(), partner);
        if (c.retire) {
            Retire();
            for (int f = 0; f < 3; ++f)
                Frame();
            // The player must answer with no partner at all once the retired one is swept out, so
            // the camera has nothing stale to read.
            EXPECT_EQ(p->ActionPartner(), nullptr);
        }
        cCamera camera;
        camera.TargetObject = p;
        camera.FollowOrbit(26);
        EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance);
        Retire();
        Frame();
    }
    gPlayer = before;
}

TEST_F(Code6HoldTest, TheEntryStartsNothingWithoutAWindowAndTheHandOrFootFinisherWithOne)
{
    struct cCase {
        const char* name;
        bool hand, foot, handPress;
        int expected;  // -1: nothing starts
    };
    // The hand finisher needs its window and a press, while the foot finisher needs its window
    // alone. With both windows open a press picks 163, and without one 94 starts.
    const cCase cases[] = {
        {"no window", false, false, true, -1},
        {"hand window", true, false, true, 163},
        {"hand window without a press", true, false, false, -1},
        {"foot window", false, true, false, 94},
        {"both windows", true, true, true, 163},
        {"both without a press", true, true, false, 94},
    };
    // The gun and kick sets' name of the hand window opens it too.
    {
        Fresh();
        Place(500);
        p->windows.Window(pl0000::kHandWindow) = 5;
        // Only markedMoveFrame is raised here and catchWindow is not, so the entry has to accept
        // either name.
        p->frame.markedMoveFrame = 1;
        p->EnterPairedFinisher(partner);
        p->windows.Window(pl0000::kHandWindow) = 0;
        EXPECT_EQ(p->action, 163);
        Retire();
    }
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Place(500);
        const int before = p->action;
        p->windows.Window(pl0000::kHandWindow) = c.handPress ? 5 : 0;
        p->frame.catchWindow = c.hand ? 1 : 0;
        p->frame.footCatchWindow = c.foot ? 1 : 0;
        p->EnterPairedFinisher(partner);
        p->windows.Window(pl0000::kHandWindow) = 0;
        if (c.expected < 0) {
            // Compared with the action noted before the call, because the test makes no assumption
            // about which action Fresh leaves.
            EXPECT_EQ(p->action, before);
        } else {
            EXPECT_EQ(p->action, c.expected);
            EXPECT_EQ(p->partnerObject, partner);
            EXPECT_EQ(p->interactionActive, 1);
            EXPECT_EQ(partner->specialReactions, 1);
            // The partner stands at z = 3 by default, and the catch point must carry that value.
            EXPECT_FLOAT_EQ(p->catchPoint.z, 3.0f);
        }
        Retire();
        Fresh();
    }
}

TEST_F(Code6HoldTest, AWeaponHoldStartedBeforeTheOfferIsStoppedSoTheFinisherEndsInIdle)
{
    Fresh();
    Place(1);
    // The weapon hold is started before the offer, so the entry has to stop it. With 1 hit point
    // the partner goes straight to the finish, which keeps the test short.
    p->StartWeaponHold(1);
    Offer();
    ASSERT_EQ(p->action, 163);
    RunWhile(163, 400);
    // Not back into the held attacks of the hold.
    EXPECT_NE(p->action, 99);
    EXPECT_NE(p->action, 107);
    EXPECT_TRUE(p->action == 0 || p->action == 1) << Where();
}

TEST_F(Code6HoldTest, TheIdleActionsRaiseTheFootWindowSoAnOfferFromIdleStartsTheFootFinisher)
{
    Fresh();
    Frame();
    ASSERT_TRUE(p->action == 0 || p->action == 1) << Where();
    // One idle frame raises the foot window and not the hand window, so the hand press set below
    // finds nothing to open and the offer ends in 94.
    EXPECT_EQ(p->frame.footCatchWindow, 1);
    EXPECT_EQ(p->frame.catchWindow, 0);
    Place(500);
    p->windows.Window(pl0000::kHandWindow) = 5;
    // This time the offer arrives through EnterAction131, not through a direct call to the paired
    // entry.
    p->EnterAction131(partner);
    p->windows.Window(pl0000::kHandWindow) = 0;
    EXPECT_EQ(p->action, 94) << Where();
}

} // namespace
