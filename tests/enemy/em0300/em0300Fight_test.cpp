// em0300's fight on the demo packs: the face layout and choice, the aim
// test and the ring the choice needs, the side picks by the player's
// lateral offset, the chains by difficulty, the face and side attacks (the
// swing's restart, the aim weight, one face shot, three side shots, the
// ring wave without a ring), and the parts' motion tables, aim layers,
// strike rest, revival, the hit-volume switch, tip spheres, the face's
// shut-down and open meshes and the overlays.

#include "enemy/em0300/Em0300World.h"

#include "camera/CameraManager.h"
#include "enemy/DrawSetUp.h"
#include "camera/cCameraBase.h"
#include "effectobj/et0003.h"
#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "obj/EspHandle.h"
#include "hit/cAtHit.h"
#include "obj/ObjManager.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"

#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using em0300test::cEm0300World;

// Seeds spread over the generator's range (small seeds draw near 1).
constexpr std::uint32_t Spread(std::uint32_t n)
{
    // The product wraps modulo 2^32, as unsigned arithmetic does: 1 gives 2654435761 and 2 gives
    // 1013904226. The factor is odd, so two different n never share a seed.
    return n * 2654435761u;
}

// Googletest builds a new fixture for each TEST_F, so timers, flags and motions set on the boss in
// one test do not reach the next. The tests write the boss's fields directly and call single steps
// such as ChooseAttack or UpdateAim, which keeps each rule apart from the full frame.
class Em0300Fight : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use boss,
        // player and ring without checking them again.
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        ASSERT_NE(player, nullptr);
        // A ring under the player (any object: the choice reads its place).
        ring = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        ASSERT_NE(ring, nullptr);
        gPlayer = player;
        boss->ring.Set(ring);
        // Any delay left holds the choice back, so it starts at 0 here; the aim test below sets it
        // to 1 to show that.
        boss->startDelay = 0.0f;
        cEm0300World::StepParts(*boss);
    }
    // Moves the player and the ring together, so a change of bearing never takes the ring away
    // from the player. Tests that need them apart write the player's position directly.
    void PlaceAt(float x, float z)
    {
        // Position and centre are written together so that code reading either one sees the same
        // place.
        player->Position() = player->centre = D3DXVECTOR4(x, 0.0f, z, 1.0f);
        ring->Position() = player->Position();
    }
    // Runs the choice from the idle under a seed; the action it left.
    int ChooseUnder(std::uint32_t seed)
    {
        // The stream is local and seeded before the scope takes it, so a seed gives the same draws
        // however many choices ran before it. The scope ends with the function.
        cRandom stream;
        stream.SetSeed(Spread(seed));
        cRandomStreamScope scope(stream);
        // Back to the idle first, so the action returned comes from this choice alone: kActIdle
        // afterwards means that nothing started.
        boss->SetAction(cObj::kModeNormal, em0300::kActIdle, 1, 0);
        boss->ChooseAttack();
        return boss->action;
    }
    cEm0300World world;
    em0300* boss = nullptr;
    cGameObj* player = nullptr;
    cGameObj* ring = nullptr;
};

TEST(Em0300Layout, FaceLayoutRows)
{
    // The front face asked for and the whole layout expected from it.
    struct cCase {
        int front;
        em0300::cFaceLayout l;
    };
    // The front face is also the core, and the other two follow it in a cycle: front 1 gives 1, 2,
    // 0. The sides turn the opposite way: front 1 starts them at 2 (2, 0, 1) and front 2 at 1 (1,
    // 2, 0). A front outside 0 to 2, here 3 and -1, falls back to the layout of 0.
    const cCase cases[] = {
        {0, {0, 1, 2, 0, 1, 2, 0}}, {1, {1, 2, 0, 2, 0, 1, 1}}, {2, {2, 0, 1, 1, 2, 0, 2}},
        {3, {0, 1, 2, 0, 1, 2, 0}}, {-1, {0, 1, 2, 0, 1, 2, 0}},
    };
    for (const cCase& c : cases) {
        const em0300::cFaceLayout l = em0300::LayoutOf(c.front);
        EXPECT_EQ(l.face, c.l.face) << c.front;
        EXPECT_EQ(l.other1, c.l.other1) << c.front;
        EXPECT_EQ(l.other2, c.l.other2) << c.front;
        EXPECT_EQ(l.sideA, c.l.sideA) << c.front;
        EXPECT_EQ(l.sideB, c.l.sideB) << c.front;
        EXPECT_EQ(l.sideC, c.l.sideC) << c.front;
        EXPECT_EQ(l.core, c.l.core) << c.front;
    }
}

TEST(Em0300Layout, FaceChoiceByFacesInPlayAndHeading)
{
    // inPlay is a bit mask with bit n for face n, so 5 means faces 0 and 2. d is the heading in
    // radians, and the last two are the faces expected with the third argument 0 and 1.
    struct cCase {
        unsigned inPlay;
        float d;
        int nearest, away;
    };
    // With no face in play the answer is 0. With two in play, away is the one that nearest did not
    // take. With all three, away goes by the sign of d: 1 for the positive headings and 2 for the
    // negative ones. Headings past the half turn are covered too: with mask 3, 2.2 gives face 1
    // although -1.2 does as well.
    const cCase cases[] = {
        {0, 1.0f, 0, 0},     {1, 2.5f, 0, 0},     {2, -2.5f, 1, 1},    {4, 0.0f, 2, 2},
        {3, -1.2f, 1, 0},    {3, 0.0f, 0, 1},     {3, 2.2f, 1, 0},     {5, 1.2f, 2, 0},
        {5, 0.0f, 0, 2},     {5, -2.2f, 2, 0},    {6, 0.5f, 2, 1},     {6, -0.5f, 1, 2},
        {7, 0.5f, 0, 1},     {7, -0.5f, 0, 2},    {7, 1.5f, 2, 1},     {7, -1.5f, 1, 2},
        {7, 3.1f, 2, 1},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(em0300::ChooseFaceFor(c.inPlay, c.d, 0), c.nearest) << c.inPlay << " " << c.d;
        EXPECT_EQ(em0300::ChooseFaceFor(c.inPlay, c.d, 1), c.away) << c.inPlay << " " << c.d;
    }
    // One face in play is always the choice, whatever the heading.
    for (float d = -3.1f; d < 3.2f; d += 0.25f)
        for (int one = 0; one < 3; ++one) {
            // The masks are 1, 2 and 4. The headings run from -3.1 to 3.15 in steps of 0.25, so
            // the last one lies just past pi.
            EXPECT_EQ(em0300::ChooseFaceFor(1u << one, d, 0), one);
            EXPECT_EQ(em0300::ChooseFaceFor(1u << one, d, 1), one);
        }
}

TEST_F(Em0300Fight, NoAttackOffTheAimNorWithoutARingNorBeforeTheStartDelay)
{
    // This first count is the control for the test: the later loops expect the idle under the same
    // 40 seeds, which would prove nothing if the body never attacked at all. One start is enough,
    // since a draw may also leave the idle.
    int started = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
        started += ChooseUnder(seed) != em0300::kActIdle ? 1 : 0;
    EXPECT_GT(started, 0) << "ahead of face 0 with a ring the body attacks";

    // Ten degrees off the face: nothing.
    PlaceAt(60.0f * std::sin(0.1745f), 60.0f * std::cos(0.1745f));
    // The player stands at about (10.4, 59.1), still 60 units from the origin, and the ring moved
    // with him. Only the bearing differs from the control above.
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
        EXPECT_EQ(ChooseUnder(seed), em0300::kActIdle) << seed;
    // The lying variant skips the aim test.
    boss->lyingVariant = 1;
    // The player is still ten degrees off, so a start now can only come from the variant.
    started = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
        started += ChooseUnder(seed) != em0300::kActIdle ? 1 : 0;
    EXPECT_GT(started, 0);
    boss->lyingVariant = 0;

    // Straight ahead again and with the variant off, so that the empty ring handle is the one
    // condition that fails.
    PlaceAt(0.0f, 60.0f);
    boss->ring.Clear();
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
        EXPECT_EQ(ChooseUnder(seed), em0300::kActIdle) << "no ring, no attack";
    boss->ring.Set(ring);
    // The ring is back before the delay is set, which leaves the delay as the only thing that
    // stops the choice.
    boss->startDelay = 1.0f;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
        EXPECT_EQ(ChooseUnder(seed), em0300::kActIdle);
}

TEST_F(Em0300Fight, StraightAheadGetsNoSidePickAndASidePickForcesTheCentreNext)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        // Cleared before each seed because a flag left at 1 forces the centre pick and is then
        // cleared, as the end of this test shows; a side pick could otherwise hide the next one.
        boss->pickSideFlag = 0;
        ChooseUnder(seed);
        EXPECT_EQ(boss->pickSideFlag, 0) << seed;
    }
    // Two units to the right (x > 0: part B).
    PlaceAt(0.0f, 60.0f);
    // Counts the side picks that started an action, so the check after the loop can tell that the
    // loop tested something.
    int rightPicks = 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        boss->pickSideFlag = 0;
        // Both timers are reloaded for each seed, so neither the sweep nor the shots can start and
        // a timer used up by one seed does not change the next.
        boss->sideSweepTimer = 900.0f;
        boss->sideShotTimer = 600.0f;
        // The lateral offset in the face frame: x of the player seen from face 0.
        player->Position() = player->centre = D3DXVECTOR4(-2.0f, 0.0f, 60.0f, 1.0f);
        // The side is read from the sign of x in the face's frame, not from the world x of -2,
        // since the choice works in that frame. The assertion makes sure that the player is
        // clearly off the centre before a side pick is expected.
        D3DXVECTOR4 local;
        boss->GetPlayerInFaceFrame(&local);
        ASSERT_GT(std::fabs(local.x), 1.0f);
        const int a = ChooseUnder(seed);
        // A pick whose draw falls on a timer that has not run out starts
        // nothing (and keeps the flag).
        if (boss->pickSideFlag != 0 && a != em0300::kActIdle) {
            ++rightPicks;
            // Actions 15 to 21 belong to part B and 7 to 13 to part A. Action 23 is in both lists
            // because either side may pick it, so it passes whatever the sign of x.
            const bool partB = a == 15 || a == 16 || a == 17 || a == 18 || a == 19 || a == 20 || a == 21 || a == 23;
            const bool partA = a == 7 || a == 8 || a == 9 || a == 10 || a == 11 || a == 12 || a == 13 || a == 23;
            EXPECT_TRUE(local.x > 0.0f ? partB : partA) << seed << " action " << a;
        }
    }
    // Without this the loop would pass even if no seed ever made a side pick.
    EXPECT_GT(rightPicks, 0);
    // After a side pick the centre pick takes k = 0 (the face's own).
    PlaceAt(0.0f, 60.0f);
    // The face shot's timer is kept running at 100, which leaves the swing and the thrust as the
    // face's own attacks. The flag is set again for each seed because the pick uses it up.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        boss->pickSideFlag = 1;
        boss->faceShotTimer = 100.0f;
        const int a = ChooseUnder(seed);
        EXPECT_TRUE(a == em0300::kActFaceSwing || a == em0300::kActFaceThrust) << seed << " action " << a;
        EXPECT_EQ(boss->pickSideFlag, 0);
    }
    // With its timer out the face shot takes the forced centre pick, and choosing it reloads the
    // timer to 1200.
    boss->pickSideFlag = 1;
    boss->faceShotTimer = 0.0f;
    EXPECT_EQ(ChooseUnder(7), em0300::kActFaceShot);
    EXPECT_FLOAT_EQ(boss->faceShotTimer, 1200.0f);
}

TEST_F(Em0300Fight, AttacksChainOnlyFromDifficultyTwo)
{
    // The face's swing holds flag 2 over its last ten frames; the player
    // stands right of the face (x 13: the right pick alone), the ring
    // ahead of it, and the sweep's timer is out: a chain is action 20.
    player->Position() = player->centre = D3DXVECTOR4(13.0f, 0.0f, 60.0f, 1.0f);
    // The ring stays ahead of the face while the player stands to the side, so PlaceAt cannot be
    // used here.
    ring->Position() = D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f);
    for (const int difficulty : {0, 1, 2, 3, 4}) {
        // The difficulty is a global that the chain check reads, so the same state is built again
        // for each value and only the difficulty differs.
        gGameProgress.difficulty = difficulty;
        em0302* face = boss->FrontFace();
        ASSERT_NE(face, nullptr);
        ASSERT_EQ(face->PlayMotion(3), 1);
        // Only the motion is stepped, not the whole face, so no follow-on can replace the swing.
        // It stops five frames before the end, inside the ten frames in which flag 2 holds.
        for (int f = 0; f < demodata::kEm0300AttackFrames - 5; ++f)
            face->motion.Update();
        ASSERT_NE(face->motion.seq.TestFlagA(2), 0);
        // An end word of 0 says that the swing is still running; with 1, as set further down,
        // CheckFaceWatch leaves the attack instead of chaining.
        face->endWord = 0;
        // The three side parts go back to motions 0, 1 and 2, which attacks fall back to, so none
        // is still in a motion from the round before.
        for (int i = 0; i < 3; ++i)
            boss->Side(i)->PlayMotion(i, 0.0f);
        boss->pickSideFlag = 0;
        // The shots' timer is running and the sweep's is out, so the sweep is the side attack that
        // can come.
        boss->sideShotTimer = 600.0f;
        boss->sideSweepTimer = 0.0f;
        boss->SetAction(cObj::kModeNormal, em0300::kActFaceSwing, 1, 0);
        boss->CheckFaceWatch();
        // Flag 2 is open in every round, so difficulties 0 and 1 keep the swing because of the
        // difficulty alone.
        EXPECT_EQ(boss->action, difficulty >= 2 ? em0300::kActSideB15 : em0300::kActFaceSwing) << difficulty;
        // The same call now sees the swing's end. The action is set again first, because from
        // difficulty 2 on the chain has already replaced it.
        face->endWord = 1;
        boss->SetAction(cObj::kModeNormal, em0300::kActFaceSwing, 1, 0);
        boss->CheckFaceWatch();
        EXPECT_EQ(boss->action, em0300::kActIdle) << "its end goes back to the idle";
    }
}

TEST_F(Em0300Fight, TheSwingRestartsUntilADrawAboveOneHalf)
{
    int restarts = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        cRandom stream;
        stream.SetSeed(Spread(seed));
        // The copy is taken after seeding and before the stream is used, so it foretells the draw
        // that ActPartAttack will make without using it up. This holds as long as that draw is the
        // first one in the step.
        cRandom copy = stream;
        // The comparison is strict, so a draw of exactly 0.5 restarts the swing.
        const bool goesOn = copy.RangeFloat(0.0f, 1.0f) > 0.5f;
        cRandomStreamScope scope(stream);
        boss->SetAction(cObj::kModeNormal, em0300::kActFaceSwing, 0, 0);
        boss->ActPartAttack();
        // A restart leaves the action at step 0, so the next frame asks for the swing and draws
        // again; going on moves to step 1.
        EXPECT_EQ(boss->step, goesOn ? 1 : 0) << seed;
        restarts += goesOn ? 0 : 1;
        // The face is updated before its motion is read. Motion 3 is expected in both outcomes,
        // since the swing is asked for before the draw decides whether to repeat it.
        boss->FrontFace()->Update();
        EXPECT_EQ(boss->FrontFace()->motionNumber, 3) << "the face's swing started (again)";
    }
    // Shows that the seeds reach the restart branch and not only the one that goes on.
    EXPECT_GT(restarts, 0);
}

TEST_F(Em0300Fight, TheAimWeightFollowsThePlayerToThePartsOuterSide)
{
    // target is the weight that the aim would settle at, not the value after one frame.
    struct cCase {
        int action;
        float angle;  // from the aim origin, toward the part's outer side
        float target;
    };
    // The target is the angle divided by 75 degrees (1.3089969 radians) and clamped to 0 to 1. So
    // 37.5 degrees gives 0.5, 1.5 radians is past the end and gives 1, and -0.8 lies on the wrong
    // side and gives 0.
    const cCase cases[] = {
        {em0300::kActSideAAimed, 0.0f, 0.0f}, {em0300::kActSideAAimed, 1.3089969f, 1.0f},
        {em0300::kActSideAAimed, 1.5f, 1.0f}, {em0300::kActSideAAimed, -0.8f, 0.0f},
        {em0300::kActSideBAimed, 0.0f, 0.0f}, {em0300::kActSideBAimed, 1.3089969f, 1.0f},
        {em0300::kActSideBAimed, 0.6544985f, 0.5f},
    };
    for (const cCase& c : cases) {
        // The two parts mirror each other: the angle grows toward positive x for A and toward
        // negative x for B.
        const bool a = c.action == em0300::kActSideAAimed;
        // The aim origin: (-10, 0, 70) for A, (10, 0, 70) for B, in face 0's frame.
        const float ox = a ? -10.0f : 10.0f, outward = a ? 1.0f : -1.0f;
        // The distance only places the player, since the target depends on the angle. For B at
        // 37.5 degrees the player stands at x = 10 - 30 * 0.609 = -8.3 and z = 70 + 30 * 0.793 =
        // 93.8.
        const float r = 30.0f;
        player->Position() = player->centre =
            D3DXVECTOR4(ox + outward * r * std::sin(c.angle), 0.0f, 70.0f + r * std::cos(c.angle), 1.0f);
        // Order matters here: step 0 asks for the aimed motion, the part's Update starts it, and
        // only then does flag 3 hold, the window checked before the aim is stepped.
        boss->SetAction(cObj::kModeNormal, c.action, 0, 0);
        boss->ActPartAttack();
        em0303* part = a ? boss->SideA() : boss->SideB();
        part->Update();
        ASSERT_EQ(part->motionNumber, a ? 6 : 7);
        ASSERT_NE(part->motion.seq.TestFlagA(3), 0);
        boss->aimWeight = 0.0f;
        boss->UpdateAim(a ? 0 : 1);
        // One call covers a tenth of the way from 0 to the target, so a target of 0.5 gives 0.05.
        EXPECT_NEAR(boss->aimWeight, 0.1f * c.target, 1e-4f) << c.action << " " << c.angle;
        // The boss holds the weight, and the part takes it over as its blend at its next Update.
        part->Update();
        EXPECT_NEAR(part->aimBlend, boss->aimWeight, 1e-6f);
    }
}

TEST_F(Em0300Fight, OneFaceShotAnActionAndThreeSideShotsInOneFrame)
{
    boss->SetAction(cObj::kModeNormal, em0300::kActFaceShot, 0, 0);
    int faceShots = 0, frames = 0;
    // The loop ends when the action does; the limit of the motion's length plus five keeps an
    // action that never ends from hanging the test.
    for (; frames < demodata::kEm0300AttackFrames + 5 && boss->action == em0300::kActFaceShot; ++frames) {
        cEm0300World::Frame(*boss);
        // faceShots counts the shots of one frame, so the sum over the action is what has to be 1.
        faceShots += boss->faceShots;
    }
    EXPECT_EQ(faceShots, 1);

    for (const int action : {em0300::kActSideAShots, em0300::kActSideBShots}) {
        boss->SetAction(cObj::kModeNormal, action, 0, 0);
        int frameWithShots = 0, shots = 0;
        for (int f = 0; f < demodata::kEm0300AttackFrames + 5 && boss->action == action; ++f) {
            cEm0300World::Frame(*boss);
            // Frames without shots are skipped, and a frame with shots must have all three.
            if (boss->sideShots != 0) {
                EXPECT_EQ(boss->sideShots, 3) << action;
                ++frameWithShots;
            }
            shots += boss->sideShots;
        }
        // This count and the sum below are both needed: a sum of 3 alone would also fit one shot
        // in each of three frames.
        EXPECT_EQ(frameWithShots, 1) << action;
        EXPECT_EQ(shots, 3) << action;
    }
}

// The striking part's set-up: mesh flag 2 on and 8 off, sort key 8, bone
// flag 1, its body volume on bone 54; silent while inactive.
TEST_F(Em0300Fight, TheStrikingPartsSetUp)
{
    em0303* s = boss->SideA();
    ASSERT_NE(s, nullptr);
    enemytest::ExpectDrawSetUp(*s, 8, 8u);
    EXPECT_EQ(s->soundPart, 53) << "its sounds come from bone 53";
    ASSERT_NE(s->bodyVolume(), nullptr);
    EXPECT_FLOAT_EQ(s->bodyVolume()->bodyRadius, 3.0f);
    EXPECT_EQ(s->bodyVolume()->volumeClass, 4);
    s->Activate();
    // While the part is active the index passes through unchanged; inactive it turns into -1,
    // which is how the part goes silent.
    EXPECT_EQ(s->MapSoundIndex(nullptr, 7), 7);
    s->Deactivate();
    EXPECT_EQ(s->MapSoundIndex(nullptr, 7), -1);
    s->Activate();
}

// The striking part's motion effects from em0300's bank: on the first
// handle, with a sub-variant, on the third handle (61 then holds 60
// there), on the part itself; none for a row without.
TEST_F(Em0300Fight, TheStrikingPartsMotionsStartTheirEffects)
{
    em0303* s = boss->SideA();
    ASSERT_NE(s, nullptr);
    // One motion with the effect, sub-variant and handle that it must ask for.
    struct cCase {
        int motion, effect, sub;
        int handle; // 0 first, 2 third, -1 none (on the part)
    };
    // 255 stands in the rows without a sub-variant, while motions 20 and 29 carry 5 and 6. Motions
    // 60 and 61 share effect 60 on the third handle.
    const cCase cases[] = {
        {8, 16, 255, 0}, {6, 11, 255, 0}, {20, 47, 5, 0}, {29, 23, 6, 0},
        {30, 61, 255, 2}, {60, 60, 255, 2}, {61, 60, 255, 2}, {58, 26, 255, -1},
    };
    for (const cCase& c : cases) {
        // The counter is a running total, so it is compared with its value just before the motion.
        // Without the assertion below, LastEffectCall could still hold the call of the case before
        // and pass for the wrong motion.
        const int calls = EspManager::EffectCallCount();
        s->PlayMotion(c.motion, 0.0f);
        ASSERT_GT(EspManager::EffectCallCount(), calls) << c.motion;
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, static_cast<int>(em0300::kOwner)) << c.motion;
        EXPECT_EQ(call.effect, c.effect) << c.motion;
        EXPECT_EQ(call.subVariant, c.sub) << c.motion;
        EXPECT_EQ(call.parent, s) << c.motion;
        // Addresses are compared, so the call must name this part's own handle and not merely an
        // equal one. A row of -1 expects a null handle.
        const EspHandle* expected =
            c.handle == 0 ? &s->motionEffects.effectA : c.handle == 2 ? &s->motionEffects.effectC : nullptr;
        EXPECT_EQ(call.handle, expected) << c.motion;
    }
    for (const int quiet : {0, 36, 39}) {
        const int calls = EspManager::EffectCallCount();
        s->PlayMotion(quiet, 0.0f);
        EXPECT_EQ(EspManager::EffectCallCount(), calls) << quiet;
    }
}

// The striking part before the player: its blade (mesh 4) fades by 0.1 a
// frame to 0.3 while bone 61's tip stands between the camera and the
// player's head, and comes back once it does not; whole while linked.
TEST_F(Em0300Fight, TheBladeFadesWhileItHidesThePlayer)
{
    ASSERT_EQ(CameraManager::Init(), 1);
    CameraManager::SetCurrent(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    em0303* s = boss->SideA();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->GetMesh(4), nullptr);
    const cModelNode* bone = s->GetBone(61);
    ASSERT_NE(bone, nullptr);
    // The tip is a point two units along the bone's own z axis, brought into the world by the
    // bone's matrix.
    D3DXVECTOR3 local(0.0f, 0.0f, 2.0f), tip;
    D3DXVec3TransformCoord(&tip, &local, &bone->world);
    // The player's matrices are rebuilt before the head is taken from them, so that the head
    // matches where he stands now. The head is one unit above his root.
    player->UpdateMatrices();
    D3DXVECTOR3 head(0.0f, 1.0f, 0.0f), h;
    D3DXVec3TransformCoord(&h, &head, &player->Root().world);
    // The eye beyond the tip, on the line from the player's head.
    const D3DXVECTOR3 eye = tip + (tip - h) * 0.5f;
    camera->View().Set(D3DXVECTOR4(eye.x, eye.y, eye.z, 1.0f), D3DXVECTOR4(h.x, h.y, h.z, 1.0f),
                       D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    s->fadeAlpha = 1.0f;
    // Seven frames of 0.1 take the fade from 1 to 0.3; the other three show that it stops there.
    for (int f = 0; f < 10; ++f)
        s->UpdateFade();
    EXPECT_NEAR(s->fadeAlpha, 0.3f, 1e-4f);
    EXPECT_NEAR(s->GetMesh(4)->GetAlpha(), 0.3f, 0.005f);
    EXPECT_NEAR(s->GetMesh(0)->GetAlpha(), 1.0f, 0.005f) << "mesh 4 alone";
    // Linking sets the fade to 1 in a single call, not by tenths, even though the blade still
    // hides the player.
    s->linkHeld = 1;
    s->UpdateFade();
    EXPECT_NEAR(s->fadeAlpha, 1.0f, 1e-4f);
    s->linkHeld = 0;
    // The eye behind the player: the blade does not hide it.
    const D3DXVECTOR3 behind = h + (h - tip);
    camera->View().Set(D3DXVECTOR4(behind.x, behind.y, behind.z, 1.0f), D3DXVECTOR4(tip.x, tip.y, tip.z, 1.0f),
                       D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    // Starting from 0.5 keeps one step clear of both limits, so the result 0.6 shows the direction
    // and the size of the step.
    s->fadeAlpha = 0.5f;
    s->UpdateFade();
    EXPECT_NEAR(s->fadeAlpha, 0.6f, 1e-4f);
    CameraManager::Release();
}

// The face's set-up (mesh flags 2 and 8, sort key, its damage volumes'
// flag 2) and its motions' effects from em0300's bank, keyed to it: on the
// first handle, on the face itself (19 and 20 with flag word 0), with the
// sub-variants 2 and 4.
TEST_F(Em0300Fight, TheFacesSetUpAndMotionEffects)
{
    em0302* f = boss->Face(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetFlag2Switch(), 1);
    EXPECT_EQ(f->GetMeshFlag8(), 0);
    EXPECT_EQ(f->GetLightMask(), 8u);
    EXPECT_EQ(f->soundPart, 50) << "its sounds come from bone 50";
    ASSERT_NE(f->damageVolume(0), nullptr);
    EXPECT_NE(f->damageVolume(0)->flags & 2u, 0u);
    struct cCase {
        int motion, effect, sub;
        bool firstHandle;
        std::uint32_t flags;
    };
    // Each row gives the motion, its effect, the sub-variant, whether the first handle is passed,
    // and the flag word. Only motion 19 has the word 0 here.
    const cCase cases[] = {
        {3, 40, 255, true, 0x80000000u}, {6, 42, 255, true, 0x80000000u}, {8, 45, 255, false, 0x80000000u},
        {19, 48, 255, false, 0u},        {21, 31, 2, false, 0x80000000u}, {24, 35, 4, false, 0x80000000u},
    };
    for (const cCase& c : cases) {
        const int calls = EspManager::EffectCallCount();
        ASSERT_EQ(f->PlayMotion(c.motion), 1);
        ASSERT_GT(EspManager::EffectCallCount(), calls) << c.motion;
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.effect, c.effect) << c.motion;
        EXPECT_EQ(call.subVariant, c.sub) << c.motion;
        // The face's effects are keyed to it through keyOwner, while the striking part's are
        // checked through the call's parent.
        EXPECT_EQ(call.keyOwner, f) << c.motion;
        EXPECT_EQ(call.flags, c.flags) << c.motion;
        EXPECT_EQ(call.handle, c.firstHandle ? &f->motionEffects.effectA : nullptr) << c.motion;
    }
    const int calls = EspManager::EffectCallCount();
    f->PlayMotion(15);
    EXPECT_EQ(EspManager::EffectCallCount(), calls) << "15 has none";
}

// A face's ended motion follows on: the attacks and the rise to the idle,
// the opening to the open pose.
TEST_F(Em0300Fight, TheFacesEndedMotionsFollowOn)
{
    em0302* f = boss->Face(0);
    ASSERT_NE(f, nullptr);
    for (const std::pair<int, int>& c : {std::pair{3, 0}, std::pair{15, 18}}) {
        ASSERT_EQ(f->PlayMotion(c.first), 1);
        int frames = 0;
        // The whole face is updated, since stepping only its motion would not start the follow-on.
        // The limit of 400 makes a motion that never ends fail the check below and not hang the
        // test.
        while (f->motionNumber == c.first && frames < 400) {
            f->Update();
            ++frames;
        }
        EXPECT_EQ(f->motionNumber, c.second) << c.first;
    }
}

// The face's defeat look: effect 44, mesh 10 hidden, once.
TEST_F(Em0300Fight, TheFacesDefeatLookShowsOnce)
{
    em0302* f = boss->Face(1);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->GetMesh(10), nullptr);
    // Bit 1 of a mesh's flags means that it is shown, so the mesh must be visible before the
    // defeat for its hiding to prove anything.
    EXPECT_NE(f->GetMesh(10)->GetFlags() & 1u, 0u);
    f->hp = 0;
    const int calls = EspManager::EffectCallCount();
    f->PostUpdate();
    ASSERT_GT(EspManager::EffectCallCount(), calls);
    EXPECT_EQ(EspManager::LastEffectCall().effect, 44);
    EXPECT_EQ(f->GetMesh(10)->GetFlags() & 1u, 0u);
    // The hit points are still 0 at the second PostUpdate, so only the face's memory of having
    // shown the look keeps the effect from starting again.
    const int after = EspManager::EffectCallCount();
    f->PostUpdate();
    EXPECT_EQ(EspManager::EffectCallCount(), after) << "once";
}

// The segment's set-up: mesh flags 2 and 8, sort key, bone flag 1, mesh 0
// alone shown; its damage capsule on bone 1 with flag 2, deaf to the
// parts' own attacks. Kind 4 starts effect 28 on its first handle, its
// windows strike as 330 with the extra 120, and the owner's defeat shows
// mesh 1 alone.
TEST_F(Em0300Fight, TheSegmentsSetUpStrikesAndDefeatLook)
{
    em0301* s = boss->Segment(3);
    ASSERT_NE(s, nullptr);
    enemytest::ExpectDrawSetUp(*s, 8, 8u);
    ASSERT_EQ(s->GetMeshCount(), 2);
    EXPECT_NE(s->GetMesh(0)->GetFlags() & 1u, 0u);
    EXPECT_EQ(s->GetMesh(1)->GetFlags() & 1u, 0u);
    cDmgWk* d = s->damageVolume();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->flags & 2u, 0u);
    // These attack types must be refused by the segment's damage capsule, or the body could hurt
    // itself with its own strikes.
    for (const int own : {404, 401, 267})
        EXPECT_NE(d->IsRejectType(own), 0) << own;

    const int calls = EspManager::EffectCallCount();
    s->PlayMotion(4);
    ASSERT_GT(EspManager::EffectCallCount(), calls);
    EXPECT_EQ(EspManager::LastEffectCall().effect, 28);
    EXPECT_EQ(EspManager::LastEffectCall().handle, &s->motionEffects.effectA);
    int built = 0;
    // The motion is stepped a frame at a time until UpdateStrikes first builds a volume, so the
    // test needs no fixed frame for the window, and strikeVolume(0) is read only after one exists.
    for (int f = 0; f < demodata::kEm0300AttackFrames && built == 0; ++f) {
        s->motion.Update();
        built = s->UpdateStrikes();
    }
    ASSERT_GT(built, 0);
    EXPECT_EQ(s->strikeVolume(0).attackType, 330);
    EXPECT_FLOAT_EQ(s->strikeVolume(0).attackValue, 120.0f);

    // The boss only announces the defeat; the segment swaps its two meshes in its own Update,
    // which has to run before the flags are read.
    boss->ShowDefeated();
    s->Update();
    EXPECT_EQ(s->GetMesh(0)->GetFlags() & 1u, 0u);
    EXPECT_NE(s->GetMesh(1)->GetFlags() & 1u, 0u);
}

// A side shot leaves along its direction: the et0003 made is launched.
TEST_F(Em0300Fight, SideShotsAreLaunched)
{
    const em0300test::cIdsWithoutLoad ids({em0300::kEt0003});
    ASSERT_EQ(boss->FireSideShot(boss->sideA), 1);
    // The cast gives null if the object found under that id is of another type, and the assertion
    // then stops the test before drift is read.
    auto* shot = dynamic_cast<et0003*>(ObjManager::FindByIdIndex(em0300::kEt0003, 0));
    ASSERT_NE(shot, nullptr);
    const D3DXVECTOR4& d = shot->drift;
    // Only the length is checked, and only from below, so the result does not depend on which way
    // the part is facing.
    EXPECT_GE(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.3f - 1e-4f);
    shot->Retire();
}

TEST_F(Em0300Fight, TheRingWaveWithoutARingDoesNothingAndTheRideTimerStays)
{
    boss->ring.Clear();
    boss->SetAction(cObj::kModeNormal, em0300::kActRingWave, 0, 0);
    boss->timeScale = 1.0f;
    // Step 0 loads 120 and goes on into step 1 within the same call, which already takes off one
    // frame.
    boss->ActPartAttack();
    EXPECT_FLOAT_EQ(boss->actionTimer, 119.0f) << "120, and step 1's first frame";
    EXPECT_EQ(boss->onceFlag, 1);
    boss->timeScale = 1.0f;
    // From 119 the timer needs 119 calls to run out, so the last 11 of the 130 must leave it
    // alone. That is why it has to stay above -1.
    for (int f = 0; f < 130; ++f)
        boss->ActPartAttack();
    EXPECT_LE(boss->actionTimer, 0.0f);
    EXPECT_GT(boss->actionTimer, -1.0f) << "not restarted, not lowered further";
    EXPECT_EQ(boss->onceFlag, 0);
    for (int f = 0; f < 120; ++f)
        cEm0300World::Frame(*boss);
    EXPECT_FLOAT_EQ(boss->ringRideTimer, 3600.0f) << "nothing lowers it, as written: action 22 comes once";
    boss->ring.Set(ring);
    // The same seed is used twice and so gives the same draws. The first choice finds the timer
    // out and reloads it, and the reloaded timer then shuts the ring wave out of the second.
    boss->ringRideTimer = 0.0f;
    EXPECT_EQ(ChooseUnder(3), em0300::kActRingWave);
    EXPECT_FLOAT_EQ(boss->ringRideTimer, 3600.0f);
    EXPECT_NE(ChooseUnder(3), em0300::kActRingWave);
}

// ---- the parts

TEST(Em0300Parts, StrikingPartRowsByStance)
{
    // A motion number alone does not fix the row: the stance the part is in picks among variants,
    // and the row names the stance it ends in.
    struct cCase {
        int motion, stance, code, seq;
        bool mirrored;
        int stanceAfter;
    };
    // Motions 3, 4 and 5 lead to stances 0, 1 and 2. Asked from the stance they lead to, they play
    // that stance's idle with sequence -1; from another they play a change, such as 0x006 from 0
    // to 1 and the same file mirrored from 1 to 0. Numbers 66 and -4 both give file 0x000,
    // sequence 0 and stance 0.
    const cCase cases[] = {
        {3, 0, 0x000, -1, false, 0}, {3, 1, 0x006, 0, true, 0},  {3, 2, 0x007, 0, false, 0},
        {4, 0, 0x006, 0, false, 1},  {4, 1, 0x001, -1, true, 1}, {4, 2, 0x008, 0, false, 1},
        {5, 0, 0x009, 0, false, 2},  {5, 1, 0x00a, 0, true, 2},  {5, 2, 0x002, -1, false, 2},
        {7, 0, 0x102, 0, true, 1},   {57, 0, 0x10e, 1, true, 1}, {66, 1, 0x000, 0, false, 0},
        {-4, 2, 0x000, 0, false, 0},
    };
    for (const cCase& c : cases) {
        const cPartMotionRow& row = em0303::RowFor(c.motion, c.stance);
        EXPECT_EQ(row.code, c.code) << c.motion << " from " << c.stance;
        EXPECT_EQ(row.seq, c.seq) << c.motion << " from " << c.stance;
        EXPECT_EQ(row.mirrored, c.mirrored) << c.motion << " from " << c.stance;
        EXPECT_EQ(row.stance, c.stanceAfter) << c.motion;
    }
    struct cFollow {
        int motion, stance, next;
    };
    // A follow-up of -1 means that nothing follows. Attacks go back to the motion of the stance
    // they are in: 8 from stance 1 gives 1, 9 from stance 2 gives 2, and 44 from stance 0 gives 0.
    const cFollow follows[] = {{60, 0, 36}, {61, 2, 36}, {62, 0, 37}, {63, 1, 37}, {0, 1, -1}, {35, 0, -1},
                               {45, 0, -1}, {58, 2, -1}, {65, 0, -1}, {8, 1, 1},   {9, 2, 2},  {44, 0, 0}};
    for (const cFollow& f : follows)
        EXPECT_EQ(em0303::FollowUp(f.motion, f.stance), f.next) << f.motion;
}

TEST(Em0300Parts, AimLayerWeights)
{
    struct cCase {
        float blend, a, b;
    };
    // The blend is split at 0.5: below it a falls from 1 to 0, above it b rises from 0 to 1, so
    // the two layers never mix. A blend of 0.75 gives b = 2 * 0.75 - 1 = 0.5, and values outside 0
    // to 1 are clamped.
    const cCase cases[] = {{0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f},
                           {0.75f, 0.0f, 0.5f}, {2.0f, 0.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}};
    for (const cCase& c : cases) {
        // Both start at -1, which is no valid weight, so an output that AimWeights did not write
        // would fail.
        float a = -1.0f, b = -1.0f;
        em0303::AimWeights(c.blend, &a, &b);
        EXPECT_FLOAT_EQ(a, c.a) << c.blend;
        EXPECT_FLOAT_EQ(b, c.b) << c.blend;
    }
}

TEST_F(Em0300Fight, PartsPlayTheirRowsOnThePacks)
{
    em0303* side = boss->Side(1);
    ASSERT_NE(side, nullptr);
    // The stance is set by hand so that motion 4 is asked from the stance it already leads to, the
    // row that has no sequence and is mirrored.
    side->stance = 1;
    side->PlayMotion(4, 40.0f);
    EXPECT_EQ(side->playedCode, 0x001);
    EXPECT_EQ(side->playedSeq, -1) << "the stance-1 idle again, without a sequence";
    EXPECT_EQ(side->playedFlags, MotionTablePart::kMirrorFlag);
    side->stance = 2;
    side->PlayMotion(5, 40.0f);
    EXPECT_EQ(side->playedCode, 0x002);
    EXPECT_EQ(side->playedSeq, -1);
    EXPECT_EQ(side->playedFlags, 0u);
    // idleMotion is 1 after motion 1 and must drop back to 0 when an attack starts.
    side->PlayMotion(1, 40.0f);
    EXPECT_EQ(side->idleMotion, 1);
    side->PlayMotion(8, 40.0f);
    EXPECT_EQ(side->idleMotion, 0);
    EXPECT_EQ(side->lastEffect, 16);
    // From here the same motion is played in its strong form: sequence 1 and effect 73, where it
    // had effect 16 before.
    gGameProgress.difficulty = 3;
    side->PlayMotion(8, 40.0f);
    EXPECT_EQ(side->playedSeq, 1) << "the strong form's sequence";
    EXPECT_EQ(side->lastEffect, 73);

    em0302* face = boss->Face(0);
    face->PlayMotion(1);
    face->PlayMotion(0);
    EXPECT_EQ(face->motionNumber, 2) << "0 asked during 1 plays 2";
    EXPECT_EQ(face->playedCode, 0x012);
    face->PlayMotion(50);
    EXPECT_EQ(face->playedCode, 0x000) << "above 36: the idle";

    em0301* segment = boss->Segment(0);
    // Kinds without a row of their own still have to play something: 11 falls back to the first
    // row and -2 to file 0x000, while 8 has its own.
    segment->PlayMotion(11);
    EXPECT_EQ(segment->playedCode, em0301::kRows[0].code) << "kind 11 plays kind 0's file";
    segment->PlayMotion(-2);
    EXPECT_EQ(segment->playedCode, 0x000);
    segment->PlayMotion(8);
    EXPECT_EQ(segment->playedCode, 0x011);
}

TEST_F(Em0300Fight, StrikesRestThirtyFramesAfterAHit)
{
    em0303* side = boss->Side(0);
    ASSERT_NE(side, nullptr);
    side->PlayMotion(8, 0.0f);
    side->timeScale = 1.0f;
    // Steps the motion two frames past the start of the strike window and then leaves it there, so
    // the window stays open for the rest of the test and only the rest can stop the strike.
    for (int f = 0; f < demodata::kEm0300StrikeFrom + 2; ++f)
        side->motion.Update();
    ASSERT_GT(side->UpdateStrikes(), 0) << "the window of the strike";
    // Marks the volume as having landed, in place of a real victim.
    side->strikeVolume(0).hit.store(1);
    // This call takes the hit, clears its mark, starts the rest at 30 and already counts one frame
    // off it, hence the 29 below.
    EXPECT_EQ(side->UpdateStrikes(), 0);
    EXPECT_EQ(side->strikeVolume(0).hit.load(), 0);
    EXPECT_FLOAT_EQ(side->strikeCooldown, 29.0f);
    // Starts at 1 because the call above was the first frame of rest. The loop then counts 29 more
    // calls without a volume, and the next call builds one again. The limit of 40 ends the loop if
    // the rest never does.
    int rested = 1;
    while (side->UpdateStrikes() == 0 && rested < 40)
        ++rested;
    EXPECT_EQ(rested, 30);
}

// A kind-4 window (motion 18's 10b) strikes with type 392, whose hit carries
// the special-reaction word 1 to its victim; other kinds carry 0.
TEST_F(Em0300Fight, TheSpecialStrikeCarriesItsReactionWordToTheVictim)
{
    em0303* side = boss->Side(0);
    ASSERT_NE(side, nullptr);
    side->timeScale = 1.0f;
    struct cCase {
        int motion, type, word;
    };
    for (const cCase c : {cCase{18, 392, 1}, cCase{8, 364, 0}}) {
        // Cleared so that a rest left by one case cannot keep the next from striking.
        side->strikeCooldown = 0.0f;
        side->PlayMotion(c.motion, 0.0f);
        for (int f = 0; f < demodata::kEm0300StrikeFrom + 2; ++f)
            side->motion.Update();
        ASSERT_GT(side->UpdateStrikes(), 0) << c.motion;
        cAtHit& strike = side->strikeVolume(0);
        EXPECT_EQ(strike.attackType, c.type) << c.motion;
        EXPECT_EQ(strike.carriedValue, c.word) << c.motion;
        cDmgWk victim;
        // Recording the hit is what passes the word on, so the victim is read only afterwards.
        strike.RecordHit(victim);
        EXPECT_EQ(victim.carriedValue, c.word) << c.motion;
        strike.Reset();
    }
}

// A face's swing (motion 3, a window of kind 3 on bone 50) builds a strike
// volume of type 403 with no extra over its window, none before it, none
// once the face's time scale stops.
TEST_F(Em0300Fight, AFacesSwingStrikesFromItsWindow)
{
    em0302* face = boss->Face(0);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->PlayMotion(3), 1);
    face->timeScale = 1.0f;
    EXPECT_EQ(face->UpdateStrikes(), 0) << "before the window";
    for (int f = 0; f < demodata::kEm0300StrikeFrom + 2; ++f)
        face->motion.Update();
    ASSERT_GT(face->UpdateStrikes(), 0) << "the window of the swing";
    EXPECT_EQ(face->strikeVolume(0).attackType, 403);
    EXPECT_EQ(face->strikeVolume(0).attackValue, 0.0f);
    EXPECT_EQ(face->strikeVolume(0).active, 1);
    // The window is still open, so the time scale is the only reason that no volume is built. The
    // one already there must be switched off as well, or it would go on hitting while the face
    // stands still.
    face->timeScale = 0.0f;
    EXPECT_EQ(face->UpdateStrikes(), 0);
    EXPECT_EQ(face->strikeVolume(0).active, 0) << "reset, not rebuilt";
    face->timeScale = 1.0f;
}

// A face's idle aim follows the player at 10 % a frame toward the angle in
// units of 25 degrees (clamped to 1), the player's side giving its sign;
// it stays at 0 in room 0xa80; any motion start clears it.
TEST_F(Em0300Fight, AFacesIdleAimFollowsThePlayerButNotInRoomA80)
{
    em0302* face = boss->Face(0);
    ASSERT_NE(face, nullptr);
    // The room is a global and is put back after the part with 0xa80, so the last check runs in
    // the room the test began in.
    const int room = gGameProgress.checkpoint.areaRoom;
    // Places the player, starts the idle afresh so that the aim begins at 0, and returns the aim
    // after 200 steps. Each step leaves nine tenths of the gap, so what remains is 0.9^200, far
    // below the tolerance of the checks.
    const auto settle = [&](float x, float z) {
        PlaceAt(x, z);
        face->PlayMotion(2);
        face->PlayMotion(0);
        EXPECT_EQ(face->aim, 0.0f);
        face->timeScale = 1.0f;
        for (int f = 0; f < 200; ++f)
            face->UpdateAim();
        return face->aim;
    };
    cEm0300World::StepParts(*boss);
    const cModelNode* n = face->GetBone(em0302::kAimBone);
    ASSERT_NE(n, nullptr);
    // The places are measured from the aim bone and not from the body's origin, because the angle
    // is taken at the bone.
    const float ahead = settle(n->world._41, n->world._43 + 60.0f);
    const float right = settle(n->world._41 + 60.0f, n->world._43);
    const float left = settle(n->world._41 - 60.0f, n->world._43);
    EXPECT_NEAR(std::fabs(right), 1.0f, 1e-3f) << "90 degrees is past the 25-degree unit: clamped";
    EXPECT_NEAR(std::fabs(left), 1.0f, 1e-3f);
    // Only opposite signs are asked for, so the test does not fix which side is positive.
    EXPECT_LT(right * left, 0.0f) << "the sides aim apart";
    EXPECT_LT(std::fabs(ahead), std::fabs(right));
    gGameProgress.checkpoint.areaRoom = 0xa80;
    EXPECT_EQ(settle(n->world._41 + 60.0f, n->world._43), 0.0f) << "room 0xa80's idle keeps still";
    gGameProgress.checkpoint.areaRoom = room;
    // The player still stands to the side where the last settle put him, so the target is a full 1
    // and the first step gives 0.1.
    face->PlayMotion(0);
    face->UpdateAim();
    const float one = face->aim;
    EXPECT_NEAR(std::fabs(one), 0.1f, 1e-3f) << "a tenth of the way in one frame";
}

TEST_F(Em0300Fight, AFaceGivenHitPointsBackRevivesWithAQuarter)
{
    em0302* face = boss->Face(1);
    face->hp = 0;
    face->PostUpdate();
    EXPECT_EQ(face->defeatedShown, 1);
    face->PostUpdate();
    EXPECT_EQ(face->defeatedShown, 1) << "the look once";
    // Hit points above 0 on a face whose defeat look is showing mean a revival: PostUpdate cuts
    // the 30000 to 7500 and clears the mark, so the look can show again at the next defeat.
    face->hp = 30000;
    face->PostUpdate();
    EXPECT_EQ(face->hp, 7500);
    EXPECT_EQ(face->defeatedShown, 0);
}

TEST_F(Em0300Fight, TheHitVolumeSwitchDeactivatesTheFightsPartsNotTheSceneDoubles)
{
    auto* scene = dynamic_cast<em0301*>(world.Make(em0301::kScene, ObjSpawnInfo{}, false, em0301::kId));
    ASSERT_NE(scene, nullptr);
    em0301* segment = boss->Segment(0);
    // Both are made active first, so a part found inactive afterwards was switched off by its
    // PostUpdate.
    segment->Activate();
    scene->Activate();
    GameFlags::SetBits(2, 0x40000000u);
    segment->PostUpdate();
    scene->PostUpdate();
    EXPECT_FALSE(segment->IsActive());
    EXPECT_TRUE(scene->IsActive());
    // The flag word is global, so the bit is taken back before the next test.
    GameFlags::ClearBits(2, 0x40000000u);
}

TEST_F(Em0300Fight, TipSpheresSitOnTheirBonesAndAFaceDownHasNone)
{
    em0303* side = boss->Side(0);
    em0302* face = boss->Face(0);
    ASSERT_NE(side, nullptr);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(side->tipVolume, nullptr);
    ASSERT_NE(face->tipVolume, nullptr);
    // The bones are stepped before PostUpdate, which places the spheres from the bones' matrices.
    cEm0300World::StepParts(*boss);
    side->PostUpdate();
    face->PostUpdate();
    struct cCase {
        cAtHit* tip;
        const cModelNode* bone;
        float z;
    };
    // z is how far along the bone's own z axis the sphere sits: four units out on the side part
    // and right on the bone for the face.
    for (const cCase& c : {cCase{side->tipVolume, side->GetBone(em0303::kShotBone), 4.0f},
                           cCase{face->tipVolume, face->GetBone(em0302::kShotBone), 0.0f}}) {
        ASSERT_NE(c.bone, nullptr);
        EXPECT_EQ(c.tip->active, 1);
        EXPECT_EQ(c.tip->attackType, 386);
        EXPECT_EQ(c.tip->power, 100);
        EXPECT_FLOAT_EQ(c.tip->radius, 5.0f);
        EXPECT_EQ(c.tip->targetFilter, 3);
        // With D3DX's row vectors the point (0, 0, z) becomes z times the third row plus the
        // fourth, which holds the translation.
        const D3DXMATRIX& m = c.bone->world;
        EXPECT_NEAR(c.tip->pointA.x, c.z * m._31 + m._41, 1e-3f);
        EXPECT_NEAR(c.tip->pointA.y, c.z * m._32 + m._42, 1e-3f);
        EXPECT_NEAR(c.tip->pointA.z, c.z * m._33 + m._43, 1e-3f);
    }
    // The sphere was active just before, so PostUpdate itself must switch it off once the face is
    // down.
    face->Disable();
    face->PostUpdate();
    EXPECT_EQ(face->tipVolume->active, 0) << "down: no tip";
}

TEST_F(Em0300Fight, TheFaceTakesKeepActiveShutDownAndKillEffectsFromTheQueue)
{
    em0302* face = boss->Face(1);
    ASSERT_NE(face, nullptr);
    ASSERT_GT(face->GetMeshCount(), 0);
    EXPECT_EQ(face->keepActive, 1);
    ObjCommandQueue::Push(face, Em0300Commands::kKeepActive, 0);
    EXPECT_EQ(face->keepActive, 1) << "lands at the face's Update";
    face->Update();
    // Update takes the word from the queue and PostUpdate acts on it, so both must run before the
    // face can be found inactive.
    face->PostUpdate();
    EXPECT_EQ(face->keepActive, 0);
    EXPECT_FALSE(face->IsActive()) << "out of play while the word is 0";
    ObjCommandQueue::Push(face, Em0300Commands::kKeepActive, 1);
    // Two commands wait in the queue here, and one Update takes both. The argument picks what
    // kShutDown does: kKillEffects only marks the effects as killed and leaves shutDown at 0.
    ObjCommandQueue::Push(face, Em0300Commands::kShutDown, Em0300Commands::kKillEffects);
    face->Update();
    EXPECT_EQ(face->effectsKilled, 1);
    EXPECT_EQ(face->shutDown, 0);
    face->PostUpdate();
    EXPECT_NE(face->GetMesh(0)->GetFlags() & 1u, 0u) << "mesh 0 stays";
    // The same command with the other argument sets shutDown, and the mesh is hidden in the
    // PostUpdate that follows.
    ObjCommandQueue::Push(face, Em0300Commands::kShutDown, Em0300Commands::kShutDownFace);
    face->Update();
    face->PostUpdate();
    EXPECT_EQ(face->shutDown, 1);
    EXPECT_EQ(face->GetMesh(0)->GetFlags() & 1u, 0u) << "shut down: mesh 0 hidden";
}

TEST_F(Em0300Fight, OpenMeshesFollowTheFacesMotionAndTheOverlaysRunToTheirEnd)
{
    em0302* face = boss->Face(0);
    em0303* side = boss->Side(1);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(side, nullptr);
    // The motions run one after another on the same face, so a value left over is caught: 18 must
    // clear what 17 set, and 19 must set it again.
    for (const auto& [n, open] : {std::pair{16, 1}, std::pair{17, 1}, std::pair{18, 0}, std::pair{19, 1},
                                  std::pair{24, 1}, std::pair{25, 0}, std::pair{0, 0}}) {
        face->PlayMotion(n);
        EXPECT_EQ(face->openMeshes, open) << n;
    }
    face->PlayHitOverlay();
    EXPECT_EQ(face->overlayDone, 0);
    EXPECT_EQ(face->overlays, 1);
    // The overlay runs out inside the face's Update; the limit of 200 keeps one that never ends
    // from hanging the test.
    for (int f = 0; f < 200 && face->overlayDone == 0; ++f)
        face->Update();
    EXPECT_EQ(face->overlayDone, 1);
    ObjCommandQueue::Push(side, Em0300Commands::kOverlayAlt, 1);
    side->Update();
    EXPECT_EQ(side->overlayAltShown, 1);
    // Both words are checked because they differ: overlayAlt is the request and overlayAltShown
    // what is playing, and a request left standing would bring the overlay back.
    side->PlayMotion(0, 0.0f);
    side->Update();
    EXPECT_EQ(side->overlayAlt, 0) << "a new motion drops the alternate overlay";
    EXPECT_EQ(side->overlayAltShown, 0);
}

TEST_F(Em0300Fight, TheMeshFlagTwoSwitchesLandAtThePartsUpdate)
{
    em0302* face = boss->Face(0);
    em0301* segment = boss->Segment(0);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(segment, nullptr);
    // The flag is set by hand first, so that switching it off makes a change that can be seen.
    face->flags.fetch_or(cObj::kFlagBodyPush);
    em0300::PartSwitch(face, Em0300Commands::kMeshFlag2Off);
    EXPECT_NE(face->flags.load() & cObj::kFlagBodyPush, 0u) << "queued";
    face->Update();
    EXPECT_EQ(face->flags.load() & cObj::kFlagBodyPush, 0u);
    em0300::PartSwitch(face, Em0300Commands::kMeshFlag2On);
    face->Update();
    EXPECT_NE(face->flags.load() & cObj::kFlagBodyPush, 0u);
    // The demo packs carry no collision file: no mesh, the switches do nothing.
    EXPECT_EQ(segment->hitChain, nullptr);
    // Nothing is read from the segment afterwards: what is tried here is that its Update takes the
    // switch while hitChain is null.
    em0300::PartSwitch(segment, Em0300Commands::kMeshFlag2Off);
    segment->Update();
    EXPECT_EQ(face->shutDown, 0) << "a mesh switch is not a shut-down";
}

} // namespace
