// The later moves of hand weapon code 18 on scripted pads and a scripted
// target: the finishers' lock-on and hold, the triple's looping middle, the
// rapid string's stages, the held release and its carry word, the lunge,
// the air technique's attack requests, the probe, the spin's steering, the
// back strike's rise and the guard burst's repel window.

#include "Code18Fixture.h"

#include "esp/EspCallEffect.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "fixtures/ColWriter.h"
#include "hw/memory/HwHeap.h"
#include "scene/GameOver.h"
#include "scene/InputMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace code18;

// Frames until the player plays `motion` of the set (at most `limit`).
int FramesUntil(Code18Test& t, int motion, int limit = 120, std::uint32_t down = 0)
{
    // Returns 0 if the motion is already playing. A result equal to limit counts as failure for
    // callers that assert a smaller number, even if the motion began on the very last frame.
    int f = 0;
    for (; f < limit && !t.Playing(motion); ++f)
        t.Frame(down);
    return f;
}

// Writes the hit flag and first victim straight into a volume, standing in for a collision. With a
// null victim the volume reports a hit but names no object.
void Hit(pl0000& p, int volume, cGameObj* victim)
{
    p.mSeqVolume[volume].hit.store(1);
    p.mSeqVolume[volume].firstVictim.store(victim != nullptr ? &victim->hitOwner : nullptr);
}

// ---- finishers

TEST_F(Code18TargetTest, AFinisherHoldsWhileItsTargetLivesAndClosesTheFrameAfterItGoes)
{
    // Two ways for a target to be gone: hit points at 0, or retired with its hit points still at
    // 10.
    struct cCase {
        const char* name;
        void (*end)(cGameObj&);
    };
    const cCase cases[] = {
        {"hit points out", [](cGameObj& t) { t.hp = 0; }},
        {"retired", [](cGameObj& t) { t.Retire(); }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one target, so the state left by the case before is undone first. It is
        // also added again here, since the end of each pass removes it.
        target->state.fetch_and(~cObj::kStateRetired);
        target->hp = 10;
        ASSERT_EQ(TargetManager::Add(target), 1);
        Start(Code18GroundFinisher);
        Frame();
        p->mAttackTarget = target;
        Hit(*p, 0, target);
        // The hit frame only moves the action to step 2. The hold motion 0x8c0 starts on the frame
        // after.
        Frame();
        ASSERT_EQ(p->step, 2) << Where();
        Frame();
        ASSERT_TRUE(Playing(0x8c0)) << Where();
        for (int f = 0; f < 40; ++f)
            Frame();
        EXPECT_TRUE(Playing(0x8c0)) << "the hold loops while the target lives";
        c.end(*target);
        // The end has the same one-frame delay: this frame sets step 4, and the next one plays
        // 0x8c1 and sends code 99.
        Frame();
        EXPECT_EQ(p->step, 4);
        Frame();
        EXPECT_TRUE(Playing(0x8c1)) << Where();
        EXPECT_EQ(Holder()->codes.back(), 99);
        TargetManager::Remove(target);
        p->mAttackTarget = nullptr;
        p->EndAction(0);
        Frame();
    }
}

TEST_F(Code18TargetTest, TheFirstHitLatchesOnceAndOnlyOnATargetableObject)
{
    // A second, targetable object, so that a wrong choice of victim shows up as this pointer in
    // mAttackTarget.
    cGameObj* other = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(other, nullptr);
    other->flags.fetch_or(cObj::kFlagTargetable);
    struct cCase {
        const char* name;
        bool targetable;
        int stepAfter;
    };
    for (const cCase& c : {cCase{"targetable", true, 2}, cCase{"not targetable", false, 1}}) {
        SCOPED_TRACE(c.name);
        if (c.targetable)
            target->flags.fetch_or(cObj::kFlagTargetable);
        else
            target->flags.fetch_and(~cObj::kFlagTargetable);
        Start(Code18GroundFinisher);
        Frame();
        p->mAttackTarget = nullptr;
        // Two volumes hit in the same frame: the first one's object counts.
        Hit(*p, 0, target);
        Hit(*p, 1, other);
        Frame();
        // When the first volume's object is refused, the second volume's targetable one is not
        // taken in its place, so the target stays null.
        EXPECT_EQ(p->mAttackTarget, c.targetable ? target : nullptr);
        EXPECT_EQ(Int(*p, 0), 0) << "the latch is spent";
        EXPECT_EQ(p->step, c.stepAfter);
        // A later hit on the other object changes nothing.
        if (!c.targetable) {
            // This object would qualify, but the latch was already spent on the refused hit, so
            // the action stays at step 1.
            Hit(*p, 0, other);
            Frame();
            EXPECT_EQ(p->mAttackTarget, nullptr);
            EXPECT_EQ(p->step, 1) << "the strike goes on without the hold";
        }
        p->mAttackTarget = nullptr;
        p->EndAction(0);
        Frame();
    }
    target->flags.fetch_or(cObj::kFlagTargetable);
    other->Destroy(true);
}

TEST_F(Code18Test, TheAirFinishersThirdStrikeReachesItsHoldWithoutAHitTheOthersEnd)
{
    // The hold motion for each parameter, indexed by the parameter itself.
    const int holds[3] = {0x8c6, 0x8c8, 0x8ca};
    for (int parameter = 0; parameter < 3; ++parameter) {
        SCOPED_TRACE("parameter " + std::to_string(parameter));
        InAir();
        p->mAttackTarget = nullptr;
        Start(Code18AirFinisher, 0, parameter);
        int f = 0;
        // Stops at step 3, at the end of the action, or after 60 frames. No hit is ever scripted
        // here, so reaching step 3 cannot come from one.
        for (; f < 60 && p->action == Code18AirFinisher && p->step < 3; ++f)
            Frame();
        if (parameter == 2) {
            EXPECT_EQ(p->action, Code18AirFinisher);
            EXPECT_TRUE(Playing(holds[parameter])) << Where();
        } else {
            EXPECT_NE(p->action, Code18AirFinisher) << "the strike's end ends the action";
            EXPECT_FALSE(Playing(holds[parameter]));
        }
        p->EndAction(0);
        Frame();
    }
}

// ---- the triple, the rapid string

TEST_F(Code18Test, TheTriplesMiddleReportsThreeEndsThenTheLastMotionStartsTheNextFrame)
{
    for (int action : {Code18GroundTriple, Code18AirTriple}) {
        SCOPED_TRACE("action " + std::to_string(action));
        const bool air = action == Code18AirTriple;
        const int middle = air ? 0x865 : 0x861, last = air ? 0x866 : 0x862;
        if (air)
            InAir();
        Start(action);
        // The count in slot 1 is read only once the middle motion plays.
        ASSERT_LT(FramesUntil(*this, middle), 120) << Where();
        // Starts with the count at the middle's first frame. Later values are added only when they
        // change, so a count that stays at 3 for many frames is one entry.
        std::vector<int> left{Int(*p, 1)};
        int frames = 0;
        while (p->step == 3 && frames < 100) {
            Frame();
            ++frames;
            if (Int(*p, 1) != left.back())
                left.push_back(Int(*p, 1));
        }
        // Four entries stand for three ends: 3 at the start, then 2, 1 and 0 as the loops finish.
        EXPECT_EQ(left, (std::vector<int>{3, 2, 1, 0}));
        EXPECT_TRUE(Playing(middle)) << "the step changes, the motion waits";
        // The count reached 0 and the step left 3 on the previous frame, but the last motion and
        // its code need this further frame.
        Frame();
        EXPECT_TRUE(Playing(last));
        EXPECT_EQ(Holder()->codes.back(), air ? 52 : 48);
        p->EndAction(0);
        Frame();
    }
}

TEST_F(Code18Test, TheRapidStringsStagesPlayByGroundAndSendTheirCodes)
{
    // Each row enters the string directly at a step. Step 0 is tried both on the ground and in the
    // air, where the motion and the code differ.
    struct cCase {
        int step;
        bool air;
        int motion, code;
    };
    const cCase cases[] = {
        {0, false, 0x800, 58}, {0, true, 0x8a0, 68}, {2, false, 0x801, 60}, {4, true, 0x8a2, 60},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + (c.air ? " air" : " ground"));
        if (c.air)
            InAir();
        // The parameter starts at 1 so that clearing it can be seen. Step 0 turns it to 0, while
        // steps 2 and 4 leave it at 1.
        Start(Code18RapidString, c.step, 1);
        Frame();
        EXPECT_TRUE(Playing(c.motion)) << Where();
        EXPECT_EQ(Holder()->codes.back(), c.code);
        EXPECT_EQ(p->step, c.step + 1);
        EXPECT_EQ(p->parameter, c.step == 0 ? 0 : 1) << "the first stage clears the held release's parameter";
        p->EndAction(0);
        // Undoes InAir, because the ground row for step 2 comes right after an air row.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        Frame();
    }
}

// ---- the held release

struct Code18ReleaseTest : Code18Test {
    // Into the carry: 232 on the rapid string's first motion with the hand
    // button held until the carry steps.
    void Carry()
    {
        // Without targets the release takes its untargeted course. The motion must be playing
        // before Start, since the held release is entered from the string's first motion.
        p->mAttackTarget = p->mLockTarget = nullptr;
        p->PlayActionMotion(kPack, 0x800, 1, 0.0f, 0.0f, 0);
        Start(Code18HeldRelease);
        // The button stays down on every frame, as letting go would start the release instead of
        // reaching the carry at step 3.
        for (int f = 0; f < 60 && p->step < 3; ++f)
            Frame(H);
        ASSERT_EQ(p->action, Code18HeldRelease);
        ASSERT_EQ(p->step, 3);
        ASSERT_EQ(p->heavyCarry, 1);
    }
};

TEST_F(Code18ReleaseTest, WithoutATargetTheReleaseWeighsNothingAndFreesTheHeldObjectFromB14)
{
    Carry();
    Frame(H);
    // The carry's own motion plays while the button is let go.
    p->PlayActionMotion(kPack, 0x800, 1, 0.0f, 0.0f, 0);
    // A weight other than 0, so that the release setting it to 0 can be told from a weight that
    // was 0 all along.
    p->blendLayerWeight = 0.7f;
    Frame();
    EXPECT_EQ(p->step, 4) << "the release waits for the next frame";
    EXPECT_EQ(p->heavyCarry, 1);
    // The release proper: the frame that saw the button up only set step 4, and this one clears
    // the carry word and the layer weight.
    Frame();
    EXPECT_EQ(p->heavyCarry, 0);
    EXPECT_EQ(p->blendLayerWeight, 0.0f);
    bool seenB14 = false;
    for (int f = 0; f < 40 && p->action == Code18HeldRelease; ++f) {
        Frame();
        // Latched: once B14 has been seen, heldObjectFree is expected to stay 1 even if the flag
        // goes off again. With B14 first on at frame 5, frames 0 to 4 expect 0 and later ones 1.
        seenB14 = seenB14 || p->motion.seq.TestFlagB(14) != 0;
        // The frame that ends the action is not checked, since the word is then no longer the
        // release's to set.
        if (p->action == Code18HeldRelease) {
            EXPECT_EQ(p->frame.heldObjectFree, seenB14 ? 1 : 0) << "frame " << f;
        }
    }
    // Without this the loop could pass with the word at 0 throughout.
    EXPECT_TRUE(seenB14);
}

TEST_F(Code18ReleaseTest, TheCarryWordDoesNotOutliveTheReleaseLeftEarly)
{
    // Each row leaves the carry by another route than letting go of the button. Where a frame is
    // run, the hand button is still held, so the normal release cannot be what clears the word.
    struct cCase {
        const char* name;
        void (*leave)(Code18ReleaseTest&);
    };
    const cCase cases[] = {
        {"jump", [](Code18ReleaseTest& t) {
             t.Frame(t.H | t.w.Button(8));
         }},
        {"hit reaction", [](Code18ReleaseTest& t) {
             t.p->SetPlayerAction(pl0000::kModeNormal, pl0000::kActionHitHeavy, 0, 0);
             t.Frame(t.H);
         }},
        {"quiet reset", [](Code18ReleaseTest& t) { t.p->ResetPlayerState(); }},
        {"game over", [](Code18ReleaseTest& t) {
             // The game over flags are global, so they are cleared again before the next test.
             GameOverBegin(0);
             t.Frame(t.H);
             GameOverClearFlags();
         }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Carry();
        c.leave(*this);
        EXPECT_EQ(p->heavyCarry, 0);
        p->EndAction(0);
        // Ending the action with a leftover carry word must not lead into 269, the heavy carry.
        EXPECT_NE(p->action, 269) << "no heavy carry with nothing in the hands";
        Frame();
    }
}

// ---- techniques

TEST_F(Code18Test, TheLungeStopsAtItsFirstHitElseRunsSixFrames)
{
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit ? "hit" : "no hit");
        p->mAttackTarget = nullptr;
        Start(Code18LungeString, 2);
        // The hit is in place before the first frame, so the lunge meets it at once.
        if (hit)
            Hit(*p, 0, nullptr);
        Frame();
        ASSERT_TRUE(Playing(0x847)) << Where();
        // Starts at 1 because the frame above already played 0x847. With a hit the next frame
        // leaves the motion and the count stays 1; without one, five more frames make 6.
        int lunge = 1;
        while (Playing(0x847) && lunge < 20) {
            Frame();
            lunge += Playing(0x847) ? 1 : 0;
        }
        EXPECT_EQ(lunge, hit ? 1 : 6);
        EXPECT_TRUE(Playing(0x848));
        EXPECT_EQ(Holder()->codes.back(), 40);
        p->EndAction(0);
        Frame();
    }
}

TEST_F(Code18Test, TheAirTechniquePausesItsRequestsFourFramesAfterAHitThenAsksEveryFrame)
{
    InAir();
    Start(Code18AirTechniqueDive, 2);
    std::string asked;
    for (int f = 0; f < 14; ++f) {
        // The hit comes at call 4, so calls 0 to 3 ask, 4 to 7 are silent and 8 to 13 ask again:
        // four, four and six characters.
        if (f == 4)
            Hit(*p, 0, nullptr);
        // Cleared before each call, so a '1' means that this very call made the request.
        p->mAttackRequest.kind = kAttackRequestNone;
        // Called directly instead of through Frame, so one call is one step of the dive and the
        // test alone sets the request and hit inputs.
        p->ExecCode18AirDive();
        ASSERT_EQ(p->action, Code18AirTechniqueDive);
        // The window must stay open through all calls, or a '0' could come from the window closing
        // and not from the pause.
        ASSERT_TRUE(p->motion.seq.TestFlagA(kFollowWindow) != 0);
        asked += p->mAttackRequest.kind == kAttackRequestWeaponBeam ? '1' : '0';
        // The hit lasts for a single call; left set, it could be seen again and stretch the pause.
        p->mSeqVolume[0].hit.store(0);
    }
    EXPECT_EQ(asked, "11110000111111");
}

struct Code18ProbeTest : Code18Test {
    Hw::cHeapSystem heap;
    fixtures::Bytes block;
    void SetUp() override
    {
        Code18Test::SetUp();
        // 16 << 20 is 16 MiB. The mesh manager takes this heap, so it is created first and
        // destroyed after that manager's shutdown.
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
    }
    void TearDown() override
    {
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
        Code18Test::TearDown();
    }
    // A wall across the way at z, facing the player.
    void Wall(float z)
    {
        // Two triangles make one rectangle, x from -5 to 5 and y from 0 to 5.
        fixtures::ColBlockSpec spec;
        fixtures::AddColTriangle(spec, D3DXVECTOR3(-5, 0, z), D3DXVECTOR3(5, 0, z), D3DXVECTOR3(5, 5, z));
        fixtures::AddColTriangle(spec, D3DXVECTOR3(-5, 0, z), D3DXVECTOR3(5, 5, z), D3DXVECTOR3(-5, 5, z));
        block = fixtures::BuildColBlock(spec);
        ASSERT_NE(ColMeshManager::Register(block.data(), block.size(), nullptr, 0), nullptr);
    }
};

TEST_F(Code18ProbeTest, TheProbeSpawnsAHitEffectOnlyWithinFortyUnitsAndVibratesEither)
{
    struct cCase {
        float wall;  // 0: none
        bool effect;
    };
    for (const cCase c : {cCase{0.0f, false}, cCase{60.0f, false}, cCase{20.0f, true}}) {
        SCOPED_TRACE("wall at " + std::to_string(c.wall));
        if (c.wall > 0.0f)
            Wall(c.wall);
        // At the origin with yaw 0 the player faces +z, so a wall's z is also its distance. The
        // matrices are refreshed by hand because ProbeFrame is called without a player update.
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        p->UpdateMatrices();
        // The counters run on across cases, so differences are compared and not totals.
        const int before = EspManager::EffectCallCount();
        const int vibrations = p->vibrations;
        ProbeFrame(*p);
        EXPECT_EQ(EspManager::EffectCallCount() - before, c.effect ? 1 : 0);
        if (c.effect) {
            // _43 is the z translation of the effect's matrix, so the effect must sit on the wall,
            // at 20 in that case.
            EXPECT_NEAR(EspManager::LastEffectCall().matrix._43, c.wall, 1e-3f);
        }
        EXPECT_EQ(p->vibrations, vibrations + 1);
        EXPECT_FLOAT_EQ(p->vibrationStrength, 0.5f);
    }
}

TEST_F(Code18Test, TheSpinStaysFastWhileTheSteeringChangesSectorAndFallsBackWhenItRests)
{
    struct cCase {
        const char* name;
        int inputMode;
    };
    for (const cCase c : {cCase{"left stick", 1}, cCase{"second input", 0}}) {
        SCOPED_TRACE(c.name);
        // This word selects which input steers the spin: 1 for the stick, 0 for the second input.
        // The references below must name the same one, or the scripted angles would go unread.
        gInputModeWord.store(c.inputMode);
        Start(Code18SpinMove, 3);
        // Entering at step 3 skips the earlier steps, so the action's slots are filled here. Slot
        // 5 starts at 0 and slot 6 at 1, the low ends of the spin speed and the box size.
        SetFloat(*p, 2, 400.0f);
        SetFloat(*p, 5, 0.0f);
        SetFloat(*p, 6, 1.0f);
        SetFloat(*p, 7, 0.0f);
        SetInt(*p, 0, 0);
        float& mag = c.inputMode != 0 ? p->stick.mStickMag2 : p->stick.mAltInputMag2;
        float& angle = c.inputMode != 0 ? p->stick.mStickRawYaw : p->stick.mAltInputYaw;
        mag = 700000.0f;
        const float sectors[4] = {0.0f, 1.5f, 3.0f, -1.5f};
        for (int f = 0; f < 150; ++f) {
            // Each angle is kept for four frames: 0.0 for frames 0 to 3, 1.5 for 4 to 7, 3.0 for 8
            // to 11, -1.5 for 12 to 15, then 0.0 again.
            angle = sectors[(f / 4) % 4];
            ASSERT_FALSE(SpinFrame(*p));
        }
        EXPECT_FLOAT_EQ(Float(*p, 5), 1.0f);
        EXPECT_FLOAT_EQ(Float(*p, 6), 10.0f);
        EXPECT_EQ(p->mAttackRequest.size, 10.0f);
        const float before = p->Angles().y;
        SpinFrame(*p);
        // At full speed one frame turns the yaw down by 15 + 5 = 20 degrees. The wrap keeps the
        // difference right when the yaw crosses the half turn.
        EXPECT_NEAR(WrapAngle(before - p->Angles().y), Hw::kPi / 12.0f + Hw::kPi / 36.0f, 1e-4f);
        // Held still: once the boost runs out both fall back.
        for (int f = 0; f < 20 && Float(*p, 1) > 0.0f; ++f)
            SpinFrame(*p);
        // Counts the frames in which each value is still above its low end. The 1e-4 margin keeps
        // rounding remains from counting as extra frames.
        int spinFrames = 0, boxFrames = 0;
        for (int f = 0; f < 200; ++f) {
            SpinFrame(*p);
            spinFrames += Float(*p, 5) > 1e-4f ? 1 : 0;
            boxFrames += Float(*p, 6) > 1.0f + 1e-4f ? 1 : 0;
        }
        // Falling from 1 to 0 in about 50 frames averages 0.02 a frame, and the box going from 10
        // to 1 in about 90 averages 0.1.
        EXPECT_NEAR(spinFrames, 50, 1);
        EXPECT_NEAR(boxFrames, 90, 1);
        // The input is let go, so the next case and the ending frame do not see a held stick.
        mag = 0.0f;
        p->EndAction(0);
        Frame();
    }
    gInputModeWord.store(0);
}

TEST_F(Code18Test, TheHandBackStrikeRisesAndPlaysTheJumpEffectByTheAirJumpsUsed)
{
    struct cCase {
        int used;
        bool rises, effect;
    };
    for (const cCase c : {cCase{0, true, false}, cCase{1, true, true}, cCase{2, false, false}}) {
        SCOPED_TRACE("air jumps used " + std::to_string(c.used));
        InAir();
        Start(Code18HandBackStrike);
        // Set after Start, so the first frame of the strike works from this count.
        p->airJumpCount = c.used;
        bool rose = false, effect = false;
        int rises = 0;
        for (int f = 0; f < 8 && p->action == Code18HandBackStrike; ++f) {
            // Taken before the frame, so a rise shows as the count going up within it.
            const int used = p->airJumpCount;
            Frame();
            const EspManager::cEffectCall last = EspManager::LastEffectCall();
            // The rise from the jumps used at the start.
            if (p->airJumpCount > used && rises++ == 0)
                effect = last.owner == 0x10000 && last.effect == 49;
            rose = rose || p->mVelocity.y > 0.3f;
        }
        EXPECT_EQ(rises > 0, c.rises);
        EXPECT_EQ(rose, c.rises);
        EXPECT_EQ(effect, c.effect);
        // A strike started with both air jumps used must not push the count past 2.
        EXPECT_LE(p->airJumpCount, 2);
        p->EndAction(0);
        Frame();
    }
}

TEST_F(Code18Test, TheGuardBurstsRepelOnlyWhileB9IsOn)
{
    for (int action : {Code18TechniqueBurst, Code18TechniqueBurstB}) {
        SCOPED_TRACE("action " + std::to_string(action));
        Start(action);
        int on = 0;
        for (int f = 0; f < 40 && p->action == action; ++f) {
            Frame();
            // If this frame ended the action, the motion flags no longer belong to the burst, so
            // they are not compared.
            if (p->action != action)
                break;
            // Reduced to 1 or 0, since the flag test is only known to be nonzero when set, while
            // the result is compared and summed.
            const int b9 = p->motion.seq.TestFlagB(9) != 0 ? 1 : 0;
            EXPECT_EQ(p->frame.blockHitsFrame, b9) << "frame " << f;
            on += b9;
        }
        // At least one frame must have B9 on, or the comparison above could hold with both sides
        // at 0 throughout.
        EXPECT_GT(on, 0);
        p->EndAction(0);
        Frame();
    }
}

} // namespace
