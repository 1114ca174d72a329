// The set of codes 6 and 14 on scripted pads: the dive kicks and the
// stomp (144-146), the rush (147, 148), the kick flurry (149, 152) and the
// held-fire foot finishers (150, 151, 153, 154).

#include "Code6Fixture.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "fixtures/motion/SeqWriter.h"
#include "hw/math/cRandom.h"
#include "player/action/wset/Code6Set.h"
#include "player/action/wset/HeldFire.h"
#include "player/action/wset/WsetFrame.h"
#include "obj/ObjectSoundTable.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

using wset::HeldFire;
namespace c6 = wset::c6;

// The moves tests share these helpers. A test brings the player to a known state with Fresh or
// Airborne, starts one action, then steps frames until the action changes. Because the base
// fixture ends and resets actions through Fresh, one test can run several cases on the same
// player.
struct Code6MovesTest : code6_test::Code6Test {
    // High in the air (at the height), falling.
    void Airborne(float height)
    {
        // Fresh runs a whole frame of its own, so the position and velocity are written after it.
        // The previous position gets the same value, so the lift to the height doesn't look like
        // one frame's movement.
        Fresh();
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, height, 0.0f, 1.0f);
        p->groundFlag = 0;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->SetAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
        Frame();
    }
    // One frame split round the update: the pad, the ground kind the
    // handlers see; whether a sphere was posted (its request in `out`).
    bool SplitFrame(std::uint32_t down = 0, int surface = -2, PlayerAttackRequest* out = nullptr)
    {
        // Both edges are worked out from the old held bits, so they must come before the write to
        // down. With K newly down, pressed is K; if K is still down on the next call, pressed is 0
        // again.
        gPadCombined.pressed = down & ~gPadCombined.down;
        gPadCombined.released = gPadCombined.down & ~down;
        gPadCombined.down = down;
        p->PreUpdate();
        // -2 means no override. Writing between PreUpdate and Update makes Update see this kind
        // whatever PreUpdate left there, and the write has to be repeated on each frame that needs
        // it.
        if (surface != -2)
            p->groundSurface = surface;
        p->Update();
        // The request is read before PostUpdate, so the result doesn't depend on what PostUpdate
        // does with it.
        const bool sphere = p->mAttackRequest.kind == kAttackRequestSphere;
        if (sphere && out != nullptr)
            *out = p->mAttackRequest;
        p->PostUpdate();
        return sphere;
    }
    float Word(int i) const { return p->actionWork.Float(i); }
    int IntWord(int i) const { return p->actionWork.Int(i); }
    bool Shared(int number) { return p->IsPlayingMotion("pl0010.dat", number); }
};

// ---- the dives

TEST_F(Code6MovesTest, ALongDiveBecomesAPlainFallAndAShortOneLandsAsAStomp)
{
    struct cCase {
        const char* name;
        float height;
        bool shortFall;
        bool lands;
    };
    // The height decides how long the dive lasts. 60 goes past the normal limit of 45 frames and
    // 18 past the short-fall limit of 20, while 14 and 6 reach the ground within the limit of
    // their mode.
    const cCase cases[] = {
        {"short dive", 14.0f, false, true},
        {"dive of more than 45 frames", 60.0f, false, false},
        {"short-fall mode, more than 20 frames", 18.0f, true, false},
        {"short-fall mode, a short dive", 6.0f, true, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Airborne(c.height);
        // Set only after Airborne, so the frames that lift the player run in the normal mode. It
        // goes back to 0 at the end of each case.
        p->shortFallMode = c.shortFall ? 1 : 0;
        Start(144);
        bool landed = false;
        for (int f = 0; f < 200 && p->action == 144; ++f) {
            Frame();
            // The landing is remembered, because once the action has changed the step no longer
            // belongs to the dive.
            landed = landed || p->step >= 4;
        }
        EXPECT_EQ(landed, c.lands) << Where();
        if (!c.lands) {
            EXPECT_EQ(p->action, pl0000::kActionFall);
            // The fall count is read after the dive has already given way to the fall. That works
            // because changing the action leaves the work words as they were.
            EXPECT_GT(p->actionWork.Float(c6::fallFrames), c.shortFall ? 20.0f : 45.0f);
        }
        p->shortFallMode = 0;
    }
}

TEST_F(Code6MovesTest, OnlyADiveOfMoreThan15FramesPostsOneShockWaveThreeFramesAfterLanding)
{
    struct cCase {
        float height;
        bool sphere;
    };
    for (const cCase c : {cCase{2.0f, false}, cCase{14.0f, true}}) {
        SCOPED_TRACE(c.height);
        Airborne(c.height);
        Start(144);
        // Stops in the frame that brings the dive to step 5, which is the landing frame itself.
        for (int f = 0; f < 120 && p->action == 144 && p->step < 5; ++f)
            Frame();
        ASSERT_EQ(p->step, 5) << Where();
        // Ties the table to the measured fall: height 2 must take at most 15 frames and height 14
        // more. If the fall speed changed, this check would show that the heights no longer stand
        // for the two cases.
        EXPECT_EQ(c.sphere, p->actionWork.Float(c6::fallFrames) > 15.0f);
        int spheres = 0, at = -1;
        PlayerAttackRequest request{};
        // The landing frame has already run, so f = 1 is the second frame and f = 2 the third,
        // which is where the sphere is due. The loop goes on to 12 to catch a second sphere.
        for (int f = 1; f <= 12 && p->action == 144; ++f)
            if (SplitFrame(0, -2, &request)) {
                ++spheres;
                at = f;
            }
        EXPECT_EQ(spheres, c.sphere ? 1 : 0);
        if (c.sphere) {
            // The landing frame counts as the first.
            EXPECT_EQ(at, 2);
            EXPECT_FLOAT_EQ(request.size, 2.0f);
            EXPECT_EQ(request.type, 258);
            EXPECT_EQ(request.power, 200);
            EXPECT_FLOAT_EQ(request.point.y, 1.0f);
        }
        // Lets the stomp run out, so the next height doesn't start in the middle of it.
        RunWhile(144, 100);
    }
}

TEST_F(Code6MovesTest, ALandingOnKind16AddsTheRoomEffectAndElsewhereOnlyTheFootEffectPlays)
{
    for (int surface : {16, 3}) {
        SCOPED_TRACE(surface);
        Airborne(14.0f);
        Start(144);
        for (int f = 0; f < 120 && p->action == 144 && p->step < 4; ++f) {
            const int before = EspManager::EffectCallCount();
            // The landing frame isn't known beforehand, so the ground kind is forced on every
            // frame of the dive.
            SplitFrame(0, surface);
            if (p->step >= 4) {
                ASSERT_GT(EspManager::EffectCallCount(), before);
                // Only the last call can be read. On kind 16 the room effect must therefore be the
                // last one made in the landing frame, and on kind 3 the foot effect must be.
                const EspManager::cEffectCall call = EspManager::LastEffectCall();
                if (surface == 16) {
                    EXPECT_EQ(call.owner, 0xF510);
                    EXPECT_EQ(call.effect, 0);
                } else {
                    EXPECT_EQ(call.owner, 0x30041);
                    EXPECT_EQ(call.effect, 140);  // the first foot form's landing
                }
            }
        }
        // Without this, a dive that never landed would skip the checks inside the loop and still
        // pass.
        EXPECT_GE(p->step, 4) << Where();
        RunWhile(144, 100);
    }
}

// The landing's room sound (entry 23 of table 0, bank "room") on kind 16
// only, once, for the dive's landing (144) and the stomp (145).
TEST_F(Code6MovesTest, ALandingOnKind16PlaysTheRoomSoundOnceAndElsewhereNot)
{
    constexpr int kEntries = 24, kFirstCue = 700, kRoomSound = 23;
    ObjectSoundCue cues[kEntries] = {};
    // The cues run from 700 to 723, so entry 23 alone has cue 723 and the observer can tell it
    // from the others by number.
    for (int i = 0; i < kEntries; ++i)
        cues[i].cue = kFirstCue + i;
    const ObjectSoundTable room{0, "room", cues, kEntries};
    InstallObjectSoundTables(&room, 1);
    int played = 0;
    // The observer counts a call only if its kind, bank, cue and object all match, so the player's
    // other sounds don't disturb the count.
    SoundSetSeObserver([&](const SoundSeCall& c) {
        if (c.kind == SoundSeCall::kPlayOnObject && c.bank == "room" && c.cue == kFirstCue + kRoomSound &&
            c.object == static_cast<const cObj*>(p))
            ++played;
    });
    struct cCase {
        int action;
        int surface;
        int sounds;
    };
    constexpr cCase kCases[] = {{144, 16, 1}, {144, 3, 0}, {145, 16, 1}, {145, 3, 0}};
    for (const cCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.action) + " on kind " + std::to_string(c.surface));
        if (c.action == 144)
            Airborne(14.0f);
        else
            Fresh();
        // Cleared after the setup frames, so only sounds from the action under test are counted.
        played = 0;
        Start(c.action);
        for (int f = 0; f < 200 && p->action == c.action; ++f)
            SplitFrame(0, c.surface);
        // Shows that the action ended within 200 frames, so a count of 0 isn't just a landing that
        // had yet to happen.
        EXPECT_NE(p->action, c.action) << Where();
        EXPECT_EQ(played, c.sounds);
    }
    // The observer refers to local variables and the installed table points to local arrays, so
    // both are removed before the test returns. No ASSERT stands between installing and removing
    // them, since a failed one would return early and leave them in place.
    SoundSetSeObserver({});
    InstallObjectSoundTables(nullptr, 0);
}

TEST_F(Code6MovesTest, TheDiveAfterFivePressesDropsTheTargetAndDivesAt60TimesGravity)
{
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->hp = 10;
    Airborne(30.0f);
    p->mAttackTarget = target;
    Start(146);
    // Calling the handlers directly runs the action's step without the rest of the frame, so the
    // state can be checked exactly as the step left it.
    p->DispatchAction();
    EXPECT_EQ(p->mAttackTarget, nullptr);
    EXPECT_EQ(p->step, 1);
    EXPECT_TRUE(Shared(0x139));
    // The dive's start: -60 x the per-frame gravity.
    p->step = 2;
    // With the step set to 2 by hand, the start-up is skipped. The velocity is compared right
    // after the dispatch, before a full frame could add gravity to it.
    p->DispatchAction();
    EXPECT_EQ(p->step, 3);
    EXPECT_TRUE(Shared(0x13a));
    EXPECT_FLOAT_EQ(p->mVelocity.y, -60.0f * p->fallFactor);
    // The pointer is cleared before the target is destroyed, so the player doesn't keep a dangling
    // one even if the check above failed.
    p->mAttackTarget = nullptr;
    target->Destroy(true);
}

TEST_F(Code6MovesTest, TheStompsClearTheCameraOverridesEveryFrame)
{
    cCamera& camera = CameraManager::MainCamera();
    for (int action : {144, 145, 146}) {
        SCOPED_TRACE(action);
        if (action == 145)
            Fresh();
        else
            Airborne(14.0f);
        Start(action);
        // The overrides are set after Start and checked after a single dispatch, so it must be the
        // handlers that cleared them.
        camera.SetDistanceOverride(3.0f);
        camera.SetPitch(0.2f, 0.0f);
        p->DispatchAction();
        EXPECT_EQ(camera.overrides.distanceOn, 0);
        EXPECT_EQ(camera.overrides.pitchOn, 0);
        RunWhile(action, 200);
    }
}

TEST_F(Code6MovesTest, TheGroundStompJumpsAndStompsWithTheFootEffectsOnlyWithCode6Or14)
{
    for (int foot : {6, 0}) {
        SCOPED_TRACE(foot);
        Arm(6, foot);
        Fresh();
        // -1 marks that nothing was sent. It is written after Fresh, so a code sent during that
        // frame doesn't count, and with foot code 0 it must still be there after the stomp has
        // started.
        p->SlotWeapon(2)->motionCode = -1;
        Start(145);
        Frame();
        ASSERT_EQ(p->action, 145) << Where();
        EXPECT_TRUE(Shared(0x1d4));
        EXPECT_EQ(p->SlotWeapon(2)->motionCode, foot == 6 ? 58 : -1);
        RunUntilStep(145, 3, 100, 0);
        EXPECT_TRUE(Shared(0x1cc)) << Where();
        RunWhile(145, 100);
        EXPECT_NE(p->action, 145);
    }
    Arm(6, 6);
}

// ---- the rush

TEST_F(Code6MovesTest, TheMashedSpeedSkipsTwoPressesAndFallsBackAfter20FramesWithoutOne)
{
    // StepMashRate finds its three values through these indices, so the test can drive it on the
    // rush's own words without starting the rush.
    constexpr wset::cMashWords kWords{c6::rushSpeed, c6::rushKeepFrames, c6::rushPressSkip};
    auto& w = p->actionWork;
    w.SetFloat(c6::rushSpeed, 1.0f);
    w.SetFloat(c6::rushKeepFrames, 0.0f);
    w.SetInt(c6::rushPressSkip, 2);
    struct cStep {
        bool pressed;
        int frames;
        float speed;  // after the frames
    };
    const cStep steps[] = {
        {true, 1, 1.0f}, {false, 1, 1.0f}, {true, 1, 1.0f},  // the two skipped presses
        {true, 1, 1.2f}, {true, 1, 1.4f},                    // from the third on
        {false, 19, 1.4f},                                   // kept to the 20th frame after
        {false, 1, 1.2f}, {false, 1, 1.0f}, {false, 5, 1.0f},  // then 0.2 a frame, not below 1
    };
    // The flag goes straight in, so two true frames in a row count as two presses; telling a held
    // button from a new press is left to the caller. This first walk checks only the final speed.
    for (const cStep& s : steps)
        for (int f = 0; f < s.frames; ++f)
            wset::StepMashRate(*p, s.pressed, kWords, 3.0f);
    EXPECT_NEAR(w.Float(c6::rushSpeed), 1.0f, 1e-5f);
    // The same walk, checked step by step, and the top.
    w.SetFloat(c6::rushSpeed, 1.0f);
    // The first walk changed all three words, so they are set back before the same rows run again
    // with a check after each.
    w.SetFloat(c6::rushKeepFrames, 0.0f);
    w.SetInt(c6::rushPressSkip, 2);
    for (const cStep& s : steps) {
        for (int f = 0; f < s.frames; ++f)
            wset::StepMashRate(*p, s.pressed, kWords, 3.0f);
        EXPECT_NEAR(w.Float(c6::rushSpeed), s.speed, 1e-5f);
    }
    // Even if two presses were skipped again, five more steps of 0.2 take 1.0 to 2.0 by the
    // seventh press. The remaining frames show that the speed stays at the given top.
    for (int f = 0; f < 40; ++f)
        wset::StepMashRate(*p, true, kWords, 2.0f);
    EXPECT_FLOAT_EQ(w.Float(c6::rushSpeed), 2.0f);
}

TEST_F(Code6MovesTest, TheRandomSphereDrawsXThenYThenZ)
{
    gRandom.SetSeed(4242);
    // A second generator with the same seed yields the same numbers. Each draw is tied to one
    // axis, so drawing them in another order would fail the checks below.
    cRandom copy;
    copy.SetSeed(4242);
    const float r1 = copy.RangeFloat(-1.0f, 1.0f);
    const float r2 = copy.RangeFloat(-1.0f, 1.0f);
    const float r3 = copy.RangeFloat(-1.0f, 1.0f);
    wset::RandomSphere(*p, 33);
    EXPECT_EQ(p->mAttackRequest.kind, kAttackRequestSphere);
    // With draws from -1 to 1, x lies within 0.5 of the centre, y between 1.0 and 2.0, and z
    // between 1.4 and 1.6. The rush test uses these same ranges for spheres whose draws it doesn't
    // know.
    EXPECT_FLOAT_EQ(p->mAttackRequest.point.x, 0.5f * r1);
    EXPECT_FLOAT_EQ(p->mAttackRequest.point.y, 1.5f + 0.5f * r2);
    EXPECT_FLOAT_EQ(p->mAttackRequest.point.z, 1.5f + 0.1f * r3);
    EXPECT_FLOAT_EQ(p->mAttackRequest.size, 0.2f);
    EXPECT_EQ(p->mAttackRequest.type, 33);
    EXPECT_EQ(p->mAttackRequest.power, 1);
}

TEST_F(Code6MovesTest, TheRushPostsOneSphereANewPressAndNoneWhileTheButtonIsHeld)
{
    Arm(6, 0, 1, 0);
    Fresh();
    Start(147);
    RunUntilStep(147, 3, 100, 0);
    ASSERT_EQ(p->step, 3) << Where();
    // Start passed 0, so the action itself set the parameter to 1, in line with the second hand
    // form armed above.
    EXPECT_EQ(p->parameter, 1);
    EXPECT_TRUE(Shared(0x1ed));
    int spheres = 0;
    PlayerAttackRequest r{};
    // A press held for six frames, let go, pressed again.
    const std::uint32_t pad[] = {H, H, H, H, H, H, 0, H, 0, 0};
    // Only the first and the eighth entries are new presses, since SplitFrame reports a press just
    // when the bit was up before. The five further held frames must post nothing.
    for (std::uint32_t down : pad)
        if (SplitFrame(down, -2, &r)) {
            ++spheres;
            EXPECT_EQ(r.type, 20);
            EXPECT_EQ(r.power, 1);
            EXPECT_LE(std::fabs(r.point.x), 0.5f);
            EXPECT_NEAR(r.point.y, 1.5f, 0.5f);
            EXPECT_NEAR(r.point.z, 1.5f, 0.1f);
        }
    EXPECT_EQ(spheres, 2);
    // The ten frames stay inside the loop, so both presses were answered by the same step.
    EXPECT_EQ(p->step, 3);
    RunWhile(147, 300);
}

TEST_F(Code6MovesTest, TheRushLoopsAtLeast60FramesAndItsFinisherFollowsSpeedAndFootCode)
{
    struct cCase {
        const char* name;
        int foot;
        bool mash;
        int step;
        int motion;  // pl0010.dat, or 0x2f6 of wp00ac.dat
    };
    // Speed chooses between the light and the strong finisher only when the foot code is not 6.
    // With foot code 6 both the slow and the mashed run must end in step 8.
    const cCase cases[] = {
        {"slow: the light finisher", 0, false, 6, 0x1ee},
        {"mashed: the strong finisher", 0, true, 4, 0x1ef},
        {"foot code 6, slow: the combined one", 6, false, 8, 0x2f6},
        {"foot code 6, mashed: the combined one", 6, true, 8, 0x2f6},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(6, c.foot, 1, 0);
        Fresh();
        Start(147);
        RunUntilStep(147, 3, 100, 0);
        ASSERT_EQ(p->step, 3) << Where();
        int loop = 0;
        // The button is down on even frames and up on odd ones, so each even frame is a new press.
        // Holding it would give only one.
        for (; loop < 300 && p->action == 147 && p->step == 3; ++loop)
            Frame(c.mash && loop % 2 == 0 ? H : 0);
        EXPECT_GE(loop + 1, 60);  // the loop's first frame ran in its start frame
        // The upper bound leaves room for less than one more pass of the loop motion after the 60
        // frames.
        EXPECT_LT(loop, 60 + demodata::kCode6RushLoopFrames);
        // Steps 4 and 6 are only entered in the frame that leaves the loop and start their motion
        // in the next one. Step 8 has already started its motion in that frame, so an extra frame
        // here would be one too many.
        if (c.step != 8)
            Frame();
        EXPECT_TRUE(c.step == 8 ? p->IsPlayingMotion("wp00ac.dat", c.motion) : Shared(c.motion)) << Where();
        EXPECT_EQ(p->step, c.step + 1);
        if (c.step == 8) {
            // Hands in the second form, feet in the first.
            EXPECT_EQ(p->parameter, 1);
            EXPECT_EQ(p->SlotWeapon(2)->motionCode, 58);
        }
        RunWhile(147, 300);
        EXPECT_NE(p->action, 147);
    }
    Arm(6, 6);
}

// ---- the flurry

// From the start of 149 (or 152) with the pad pattern, to its end: the
// kicks started, the ending's step and whether a sphere came per press.
struct cFlurryRun {
    int kicks = 0;
    // Stays -1 until a step of 6 or more is seen and then keeps the first one. This may be an
    // ending's start step or the wait step after it.
    int ending = -1;
    int spheres = 0;
};

cFlurryRun RunFlurry(Code6MovesTest& t, int action, int presses, int every)
{
    cFlurryRun run;
    // Kicks are counted as changes of this index, so the starting value has to be taken before the
    // first frame runs.
    int lastIndex = t.p->actionWork.Int(c6::kickIndex);
    int pressed = 0;
    for (int f = 0; f < 400 && t.p->action == action; ++f) {
        // Presses start once step 2 is reached. They come on every n-th frame with the button up
        // in between, so every must be at least 2 for each one to count as new.
        const bool press = t.p->step >= 2 && pressed < presses && f % every == 0;
        if (press)
            ++pressed;
        if (t.SplitFrame(press ? t.K : 0))
            ++run.spheres;
        // The frame just run may have ended the action, and its step and words must then not be
        // read as the flurry's.
        if (t.p->action != action)
            break;
        if (t.p->actionWork.Int(c6::kickIndex) != lastIndex) {
            ++run.kicks;
            lastIndex = t.p->actionWork.Int(c6::kickIndex);
        }
        if (t.p->step >= 6 && run.ending < 0)
            run.ending = t.p->step;
    }
    return run;
}

TEST_F(Code6MovesTest, TheFlurryRunsItsWindowAndEndsByThePressesAndTheHandCode)
{
    struct cCase {
        const char* name;
        int hand;
        int presses;
        int ending;
    };
    // Fewer than four presses give the short ending whatever else happens. From four on, the hand
    // code chooses between the foot finisher at step 6 and the pair finisher at step 8.
    const cCase cases[] = {
        {"no press: the kicks run the window, the short ending", 0, 0, 10},
        {"three presses: the short ending", 0, 3, 10},
        {"four presses, hand code 0: the foot finisher", 0, 4, 6},
        {"four presses, hand code 6: the pair finisher", 6, 4, 8},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(c.hand, 6);
        Fresh();
        Start(149);
        const cFlurryRun run = RunFlurry(*this, 149, c.presses, 3);
        EXPECT_NE(p->action, 149);
        // Each ending has a start step and a wait step, and the run may have recorded either.
        // Steps 7, 9 and 11 are folded onto 6, 8 and 10 before the comparison.
        EXPECT_EQ(run.ending == 10 || run.ending == 11 ? 10 : run.ending == 7 ? 6 : run.ending == 9 ? 8 : run.ending,
                  c.ending);
        // The kicks go on for the whole window (8-frame kicks).
        EXPECT_GE(run.kicks, 45 / demodata::kFlurryKickFrames);
        // Four presses three frames apart fit into ten frames, well within the window, and each
        // must post exactly one sphere.
        EXPECT_EQ(run.spheres, c.presses);
    }
    Arm(6, 6);
}

TEST_F(Code6MovesTest, APressAfterTheWindowIsNotCountedButStillPostsASphere)
{
    Fresh();
    Start(149);
    RunUntilStep(149, 3, 100, 0);
    ASSERT_EQ(p->step, 3) << Where();
    // Emptying the timer by hand puts the flurry past its window while a kick is still running, so
    // the next press arrives late at a known moment.
    p->actionWork.SetFloat(c6::flurryTimer, 0.0f);
    const int before = p->actionWork.Int(c6::flurryPresses);
    EXPECT_TRUE(SplitFrame(K));
    EXPECT_EQ(p->actionWork.Int(c6::flurryPresses), before);
    EXPECT_EQ(p->attackHold, 0);
    RunWhile(149, 300);
}

TEST_F(Code6MovesTest, TheFlurryPropsStartAtTheFirstKickFrameAndComeEvery15Frames)
{
    ASSERT_NE(gGameProgress.weaponSets.EquipAccessory(0, 11), 0);
    Fresh();
    Start(149);
    RunUntilStep(149, 3, 100, 0);
    ASSERT_EQ(p->step, 3) << Where();
    // The first frame of step 3 ran in the frame it started.
    EXPECT_EQ(p->actionWork.Int(c6::propCount), 1);
    // Counted in the frames that end in a kick's step (3 or 5).
    std::vector<int> at;
    int counted = 0;
    for (int f = 1; f < 200 && p->action == 149; ++f) {
        const int before = p->actionWork.Int(c6::propCount);
        Frame();
        // Frames that end in other steps are left out, because the interval is measured in kick
        // frames and not in all frames of the action.
        if (p->step == 3 || p->step == 5)
            ++counted;
        if (p->actionWork.Int(c6::propCount) != before)
            at.push_back(counted);
    }
    // The two entries are read by index below, so the test must stop here if fewer props came.
    ASSERT_GE(at.size(), 2u);
    EXPECT_EQ(at[0], 15);
    EXPECT_EQ(at[1] - at[0], 15);
    p->mSpecialModeActive = 0;
}

TEST_F(Code6MovesTest, The149TailClearsTheSlotAimsEveryFrameAnd152KeepsItsFinishersAims)
{
    for (int action : {149, 152}) {
        SCOPED_TRACE(action);
        if (action == 152)
            Airborne(30.0f);
        else
            Fresh();
        Start(action);
        p->DispatchAction();
        // Jumping to step 6 skips the kicks and goes straight to the foot finisher, whose first
        // dispatch moves on to step 7.
        p->step = 6;
        p->DispatchAction();
        ASSERT_EQ(p->step, 7) << Where();
        int active = 0;
        // The active slots are counted after that dispatch. For 149 the clearing has already
        // emptied them, while 152 must leave all four set.
        for (int s = 0; s < pl0000::kAimSlots; ++s)
            active += p->CurrentAim(s).mActive != 0 ? 1 : 0;
        EXPECT_EQ(active, action == 152 ? 4 : 0);
        RunWhile(action, 300);
    }
}

TEST_F(Code6MovesTest, TheAirFlurryHoldsOffTheAirFootMoveUntilItsBlockRunsOut)
{
    Airborne(40.0f);
    // Shows that the dive was allowed beforehand, so the refusal below comes from the flurry's
    // block and not from the height or state.
    ASSERT_TRUE(p->CanAirDive());
    Start(152);
    Frame();
    ASSERT_EQ(p->action, 152) << Where();
    EXPECT_FLOAT_EQ(p->footAirMoveBlock, 2.0f);
    EXPECT_FALSE(p->CanAirDive());
    // Left for the fall, the update counts the block down.
    p->SetAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
    // Three frames are enough to use up a block of 2.0, and the exact compare with 0 shows that it
    // doesn't run below zero.
    for (int f = 0; f < 3; ++f)
        Frame();
    EXPECT_EQ(p->footAirMoveBlock, 0.0f);
    EXPECT_TRUE(p->CanAirDive());
}

// The air flurry's start-up with an exit point (A6) from its third frame.
struct Code6ExitStartUpTest : Code6MovesTest {
    // SetUp builds the player from whatever Pack returns, so overriding it changes the motions
    // before the first frame. Tests on this fixture can use only the shared motions packed here.
    fixtures::Bytes Pack() override
    {
        std::vector<fixtures::DatMember> members{
            {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
        for (fixtures::DatMember& m : demodata::HandMotionMembers())
            members.push_back(std::move(m));
        fixtures::SeqSpec exit;
        // The window opens at motion frame 2.0, the third frame when counting from 0. Shifting the
        // top bit right by 6 gives 0x02000000.
        exit.flagWindows.push_back({2.0f, 10.0f, 0x80000000u >> 6, 0});
        for (fixtures::DatMember& m : demodata::KickMotionMembers()) {
            if (m.name == "pl0010_1cd_0.seq")
                m.data = fixtures::WriteSeq(exit);
            members.push_back(std::move(m));
        }
        return fixtures::BuildDat(members);
    }
};

TEST_F(Code6ExitStartUpTest, AnExitPointInTheAirStartUpSkipsToTheSecondKickWithTheFirstKickOfTheCycle)
{
    Airborne(40.0f);
    Start(152);
    bool firstKickStep = false;
    int f = 0;
    for (; f < 30 && p->action == 152 && p->step <= 1; ++f)
        Frame();
    // In the first pass no frame has run since the start-up was left, so the exact state at the
    // exit is checked there. The other passes only watch for step 2 or 3, which would mean that
    // the first kick played after all.
    for (int g = 0; g < 3 && p->action == 152; ++g) {
        firstKickStep = firstKickStep || p->step == 2 || p->step == 3;
        if (g == 0) {
            EXPECT_EQ(p->step, 5) << Where();
            EXPECT_TRUE(Shared(0x1ce));
            EXPECT_EQ(p->actionWork.Int(c6::kickIndex), 1);
        }
        Frame();
    }
    EXPECT_LT(f, 10) << "left at the exit point, before the start-up's end";
    EXPECT_FALSE(firstKickStep);
    RunWhile(152, 300);
}

// ---- the foot finishers

TEST_F(Code6MovesTest, AFootLetGoBeforeTenFramesGivesTheKickAndFinisherWithoutFire)
{
    struct cCase {
        int action, parameter;
        int downFrames;
        bool burst;
        int shots;
    };
    // Five held frames stay under the limit of ten, while 400 cover the whole action, so in those
    // rows the foot is never let go.
    const cCase cases[] = {
        {150, 0, 5, false, 0}, {151, 0, 5, false, 0}, {150, 1, 400, true, 1}, {151, 0, 400, true, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " p" + std::to_string(c.parameter) + " held " +
                     std::to_string(c.downFrames));
        Fresh();
        // Shots from an earlier row may still be alive, so the check uses the difference and not
        // the total.
        const int before = ChargedShots();
        Start(c.action, c.parameter);
        bool looped = false, finished = false;
        int fires = 0;
        for (int f = 0; f < 400 && p->action == c.action; ++f) {
            Frame(f < c.downFrames ? K : 0);
            looped = looped || p->step == HeldFire::kLoop;
            // A motion frame below 1.5 in the refire wait means the firing motion has just started
            // again. More than one frame can match, so only whether there was any is checked.
            fires += p->step == HeldFire::kRefireWait && p->motion.GetFrame() < 1.5f ? 1 : 0;
            finished = finished || p->step == HeldFire::kFinishWait;
        }
        EXPECT_EQ(looped, c.burst);
        EXPECT_TRUE(finished);
        EXPECT_EQ(ChargedShots() - before, c.shots);
        // The firing motion plays a second time after the burst.
        EXPECT_EQ(fires > 0, c.burst);
    }
}

TEST_F(Code6MovesTest, LettingGoOrANewHandPressStopsTheBurstAtOnceWithoutAShot)
{
    for (const bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "hand pressed" : "let go");
        Fresh();
        const int before = ChargedShots();
        Start(150, 0);
        RunUntilStep(150, HeldFire::kLoop, 100, K);
        ASSERT_EQ(p->step, HeldFire::kLoop) << Where();
        // The foot button stays down in the hand case, so the new hand press is the only change
        // that can stop the burst. A single frame must be enough.
        Frame(hand ? (K | H) : 0);
        EXPECT_NE(p->step, HeldFire::kLoop) << Where();
        EXPECT_EQ(ChargedShots(), before);
        RunWhile(150, 300);
    }
}

TEST_F(Code6MovesTest, AnotherFootCodeSendsNoFootCodeButTheKickAndShotRun)
{
    for (int foot : {6, 0}) {
        SCOPED_TRACE(foot);
        Arm(6, foot);
        Fresh();
        p->SlotWeapon(2)->motionCode = -1;
        p->SlotWeapon(3)->motionCode = -1;
        const int before = ChargedShots();
        Start(150, 0);
        RunWhile(150, 400, K);
        // The shot count is the same for both foot codes; only the codes sent to the two foot
        // slots differ.
        EXPECT_EQ(ChargedShots() - before, 1);
        EXPECT_EQ(p->SlotWeapon(2)->motionCode, foot == 6 ? 59 : -1);
        EXPECT_EQ(p->SlotWeapon(3)->motionCode, foot == 6 ? 59 : -1);
    }
    Arm(6, 6);
}

TEST_F(Code6MovesTest, The153FinisherEndsInTheFallEvenOnTheGround)
{
    Fresh();
    Start(153, 0);
    Frame();
    ASSERT_EQ(p->action, 153) << Where();
    EXPECT_TRUE(Shared(0x1d5));
    RunWhile(153, 400);
    EXPECT_EQ(p->action, pl0000::kActionFall);
    // 2 is also the parameter Airborne uses for its fall.
    EXPECT_EQ(p->parameter, 2);
}

TEST_F(Code6MovesTest, The150SecondKickRaisesTheCatchWindowEveryFrame)
{
    for (int parameter : {1, 0}) {
        SCOPED_TRACE(parameter);
        Fresh();
        Start(150, parameter);
        int frames = 0, raised = 0;
        for (; frames < 30 && p->action == 150; ++frames) {
            // The frame words are cleared before each dispatch, so a flag found afterwards was
            // raised by that dispatch and not left over from an earlier one.
            p->frame = cPlayerFrameWords{};
            p->DispatchAction();
            raised += p->frame.catchWindow;
            EXPECT_EQ(p->frame.companionAltPose, 1);
        }
        // Each dispatch adds its flag to the sum, so parameter 1 must reach the number of frames
        // and parameter 0 must stay at 0.
        EXPECT_EQ(raised, parameter == 1 ? frames : 0);
        RunWhile(150, 300);
    }
}

// ---- the entries

TEST_F(Code6MovesTest, ThreeHandTapsAndAFootPressStartTheFootFinisherAndAnAirFootPressDives)
{
    Fresh();
    for (int n = 0; n < 3; ++n) {
        Frame(H);
        ASSERT_EQ(p->action, 132) << Where();
        ASSERT_EQ(p->parameter, n);
        // Running the tap out with no button held also lets the hand button go, so the next
        // Frame(H) is a new press and moves the combo on by one.
        RunWhile(132, 100);
    }
    Frame(K);
    EXPECT_EQ(p->action, 150) << Where();
    EXPECT_EQ(p->parameter, 0);
    RunWhile(150, 400);
    // In the air, a foot press after none or one hand press dives.
    Airborne(30.0f);
    Frame(K);
    EXPECT_EQ(p->action, 144) << Where();
}

TEST_F(Code6MovesTest, ARecoilStartsAction410WithTheParameterOfTheActionsRow)
{
    struct cCase {
        int action, parameter, recoil;
    };
    // The recoil depends on the action and its parameter together: 150 gives 3, 2, 3 for
    // parameters 0, 1, 2, but 153 gives 3, 2, 2. Each pair therefore has its own row.
    const cCase cases[] = {
        {145, 0, 2}, {146, 0, 2}, {148, 0, 3}, {149, 1, 3}, {152, 0, 3}, {150, 0, 3}, {150, 1, 2},
        {150, 2, 3}, {151, 0, 3}, {153, 0, 3}, {153, 1, 2}, {153, 2, 2}, {154, 0, 3},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " p" + std::to_string(c.parameter));
        Fresh();
        p->SetAction(pl0000::kModeNormal, c.action, 1, c.parameter);
        p->repelledFlag = 1;
        // The action's check is taken from the table and called directly, so the recoil is tested
        // without a hit or a whole frame.
        const pl0000::Handler check = pl0000::ActionCheckTable()[static_cast<std::size_t>(c.action)];
        ASSERT_NE(check, nullptr);
        (p->*check)();
        // Cleared at once, so the frame run by the next Fresh doesn't see the player as repelled.
        p->repelledFlag = 0;
        EXPECT_EQ(p->action, 410);
        EXPECT_EQ(p->parameter, c.recoil);
    }
    Fresh();
}

// ---- the work words survive SetAction

TEST_F(Code6MovesTest, EachStartSetsTheWorkWordsItReads)
{
    struct cCase {
        int action, parameter;
        bool air;
    };
    const cCase cases[] = {
        {144, 0, true}, {145, 0, false}, {146, 0, true}, {147, 0, false}, {148, 0, true}, {149, 0, false},
        {150, 2, false}, {151, 0, false}, {152, 0, true}, {153, 1, true}, {154, 0, true},
    };
    using cTrace = std::vector<std::tuple<int, int, int, bool>>;
    // Runs one action from a given content of the work words and records every frame. If a start
    // step left a word it later reads unset, the poisoned run would part from the clean one.
    const auto trace = [&](const cCase& c, bool poison) {
        cTrace t;
        if (c.air)
            Airborne(30.0f);
        else
            Fresh();
        // The same seed in both runs makes the random draws equal, so a difference can only come
        // from the work words.
        gRandom.SetSeed(160);
        // Filled after the setup frame, which could write some of the words itself, and before
        // Start, so the action begins with exactly these values.
        for (int i = 0; i < cPlayerActionWork::kWords; ++i)
            p->actionWork.SetFloat(i, poison ? 1.0e6f : 0.0f);
        Start(c.action, c.parameter);
        for (int f = 0; f < 300 && p->action == c.action; ++f) {
            const bool sphere = SplitFrame(f % 3 == 0 ? (H | K) : 0);
            // The motion frame is kept in quarters and cut to a whole number, so 2.5 is stored as
            // 10.
            t.emplace_back(p->action, p->step, static_cast<int>(p->motion.GetFrame() * 4.0f), sphere);
        }
        return t;
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action));
        const cTrace clean = trace(c, false);
        const cTrace poisoned = trace(c, true);
        // Two empty traces would be equal as well, so the action must have run for more than five
        // frames.
        EXPECT_GT(clean.size(), 5u);
        EXPECT_EQ(clean, poisoned);
    }
}


// The ground flurry's kicks carry the player forward by their root (2.0 a
// frame along z).
struct Code6MovingKicksTest : Code6MovesTest {
    fixtures::Bytes Pack() override
    {
        std::vector<fixtures::DatMember> members{
            {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
        for (fixtures::DatMember& m : demodata::HandMotionMembers())
            members.push_back(std::move(m));
        fixtures::MotSpec moving;
        moving.frameCount = demodata::kFlurryKickFrames;
        moving.curves = {fixtures::MotConstCurve(-1, 0, 0.0f), fixtures::MotConstCurve(-1, 1, 0.0f),
                         fixtures::MotFloatCurve(-1, 2, {})};
        // The z samples are 0, 2, 4 and so on, one for each frame, so the root moves 2.0 between
        // neighbouring frames while x and y stay at 0.
        for (int f = 0; f < demodata::kFlurryKickFrames; ++f)
            moving.curves[2].samples.push_back(2.0f * static_cast<float>(f));
        for (fixtures::DatMember& m : demodata::KickMotionMembers()) {
            if (m.name == "pl0010_154.mot" || m.name == "pl0010_155.mot" || m.name == "pl0010_156.mot")
                m.data = fixtures::WriteMot(moving);
            members.push_back(std::move(m));
        }
        return fixtures::BuildDat(members);
    }
};

TEST_F(Code6MovingKicksTest, TheFlurryDecisionsKicksDoNotMoveThePlayer)
{
    Fresh();
    Start(149);
    float kickMove = 0.0f, decisionMove = 0.0f;
    for (int f = 0; f < 200 && p->action == 149 && p->step < 6; ++f) {
        // The step is noted before the frame, because the frame may change it and the movement
        // belongs to the step that was running.
        const int begun = p->step;
        const D3DXVECTOR4 at = p->Position();
        Frame();
        const float dx = p->Position().x - at.x, dz = p->Position().z - at.z;
        const float moved = std::sqrt(dx * dx + dz * dz);
        if (begun == 3)
            kickMove = std::max(kickMove, moved);
        // The frame that leaves step 5 is left out, so movement from whatever follows isn't put
        // down to the decision's kick.
        if (begun == 5 && p->step == 5)
            decisionMove = std::max(decisionMove, moved);
    }
    EXPECT_GT(kickMove, 1.5f) << "the first kick of a pair moves by its root";
    EXPECT_LT(decisionMove, 0.5f) << Where();
    RunWhile(149, 300);
}

} // namespace
