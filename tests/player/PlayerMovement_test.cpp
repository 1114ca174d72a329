// The movement actions on scripted pads: the fixture player (difficulty 2,
// no weapons) on the plane y = 0 walks, runs, strafes, jumps, dives and
// lands; the movement helpers; and the surface probes in a box room of
// collision meshes our writer builds (ledge grab, wall run, head room).

#include "PlayerFixture.h"
#include "EnemyDouble.h"
#include "camera/CameraManager.h"
#include "demodata/DemoPlayer.h"

#include "fixtures/ColWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "state/GameProgress.h"
#include "state/StateFlags.h"
#include "model/node/cModelNode.h"
#include "player/PlayerDrillWords.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using fixtures::Bytes;

// Plays the player's movement on a scripted pad and compares action numbers, steps, speeds and
// positions with worked-out values. MotionPack writes motion files in memory, so a test decides
// how long a motion lasts and which flags it holds; PlayerMovementTest loads such a pack into a
// world, and its Frame fills the global pad before it steps that world. PlayerBoxRoomTest has no
// world: it registers collision meshes on its own heap and calls single probes, so its tests set
// position, rotation, air time and stick by hand. Pad, game flags, weapon sets and meshes are
// global, and what one test leaves there can reach the next.
constexpr std::uint32_t kFlagA2 = 0x80000000u >> 2;

// A motion of the pack by number, looped or not, and optionally a
// sequence whose flag window holds flag-A bits over the whole motion.
struct cMotionEntry {
    // Printed as three hex digits in the member's name, so 0x01c becomes "pl0010_01c.mot".
    int number;
    int frames;
    bool loop;
    // Zero writes no sequence for the motion. Flags count from the top bit, so flag 2 is
    // 0x80000000 >> 2 = 0x20000000.
    std::uint32_t seqFlagsA;
};

// Writes one .mot for an entry, and a .seq beside it when flags are given, then wraps them in one
// DAT image. With rootMotion the data comes from SampleMotion, whose root travels, as the lunge
// test needs; otherwise it is the idle motion stretched to the entry's length.
Bytes MotionPack(const std::vector<cMotionEntry>& entries, bool rootMotion)
{
    std::vector<std::string> names;
    std::vector<Bytes> bytes;
    for (const cMotionEntry& e : entries) {
        fixtures::MotSpec spec = rootMotion ? fixtures::SampleMotion(e.frames, 0) : player_test::IdleMotion();
        // The count is stored in 16 bits, so an entry must stay below 65,536 frames.
        spec.frameCount = static_cast<std::uint16_t>(e.frames);
        // This replaces the whole flag word of the sample, so a motion not marked as looping
        // really ends.
        spec.flags = e.loop ? MotLayout::kFlagLoop : 0;
        char name[32];
        std::snprintf(name, sizeof(name), "pl0010_%03x.mot", e.number);
        names.emplace_back(name);
        bytes.push_back(fixtures::WriteMot(spec));
        if (e.seqFlagsA != 0) {
            fixtures::SeqSpec seq;
            // The window runs from 0 to the last frame, so the flag is up whenever the action
            // looks, whatever frame it is on.
            seq.flagWindows.push_back({0.0f, static_cast<float>(e.frames), e.seqFlagsA, 0});
            // The trailing 0 is the sequence number; MotionPath builds the same name when its last
            // argument is 0.
            std::snprintf(name, sizeof(name), "pl0010_%03x_0.seq", e.number);
            names.emplace_back(name);
            bytes.push_back(fixtures::WriteSeq(seq));
        }
    }
    std::vector<fixtures::DatMember> dat;
    // names and bytes run in parallel, so an entry has to push to both. The member's type is the
    // last three characters of its name, "mot" or "seq".
    for (std::size_t i = 0; i < names.size(); ++i)
        dat.push_back({names[i], names[i].substr(names[i].size() - 3), bytes[i]});
    return fixtures::BuildDat(dat);
}

// The motions the scripted runs reach.
Bytes MovementMotions(bool rootMotion = false)
{
    // An action that asks for a motion not listed here sees it end at once instead of failing,
    // which changes the frame counts the tests expect. Add the motion here when a test reaches a
    // new action.
    return MotionPack({{0x000, 60, true, 0},
                       {0x001, 40, true, 0},
                       {0x003, 40, true, 0},
                       {0x005, 30, false, 0},
                       {0x006, 40, true, 0},
                       {0x007, 80, false, 0},
                       {0x008, 30, false, 0},
                       {0x012, 20, false, 0},
                       {0x013, 20, false, 0},
                       {0x01c, 40, true, 0},
                       {0x427, 30, false, kFlagA2},
                       {0x428, 20, false, 0},
                       {0x429, 20, false, kFlagA2}},
                      rootMotion);
}

struct PlayerMovementTest : ::testing::Test {
    // A second pack a test registers (it outlives the world).
    Bytes extraPack;
    // The registry is handed a pointer into these bytes, so they are kept in the fixture and not
    // in the test's loop.
    std::vector<Bytes> weaponPacks;
    std::unique_ptr<player_test::cPlayerWorld> world;
    pl0000* p = nullptr;

    void SetUp() override { Make(MovementMotions()); }
    void TearDown() override
    {
        // The pad is global; a button still held here would not count as pressed in the first
        // frame of the next test.
        gPadCombined = Hw::cPadState{};
        world.reset();
    }
    // Builds a new world around the given motions. It may be called again within a test, but that
    // replaces p and ends the old player, so bones and other pointers taken before must be fetched
    // again.
    void Make(Bytes motions)
    {
        world.reset();
        // The stick's default basis: the main camera current, as at start-up,
        // whatever view a test before left on it.
        CameraManager::MainCamera() = cCamera{};
        CameraManager::SetCurrent(0);
        // The old world was dropped above, so two worlds never stand side by side on the same
        // global managers.
        world = std::make_unique<player_test::cPlayerWorld>(player_test::cPlayerPacks().costume, std::move(motions));
        ASSERT_TRUE(world->ready);
        gGameProgress.difficulty = 2;
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        gPadCombined = Hw::cPadState{};
        // One frame with the pad at rest lets the player settle, so a test starts from the idle
        // action 0.
        world->Frame();
    }
    // One frame with the stick at (x, y) and the buttons held (pressed on
    // the frame they go down).
    void Frame(float x, float y = 0.0f, std::uint32_t down = 0)
    {
        // Both edges compare the new buttons with those of the frame before, so they are worked
        // out before down is overwritten. Holding a button for two frames gives pressed once;
        // pressing it again takes a frame without it.
        gPadCombined.pressed = down & ~gPadCombined.down;
        gPadCombined.released = gPadCombined.down & ~down;
        gPadCombined.down = down;
        gPadCombined.leftX = x;
        gPadCombined.leftY = y;
        world->Frame();
    }
    // Goes through the game's own button table, so the tests name an action's number and not a pad
    // bit.
    static std::uint32_t Button(int n) { return cGameProgress::GetActionButtons(n); }
};

TEST_F(PlayerMovementTest, TheStickWalksRunsAndStopsInTheFrameItCrosses)
{
    EXPECT_EQ(p->action, 0);
    Frame(600);
    EXPECT_EQ(p->action, 3) << "stick 600 walks at once";
    Frame(1000);
    EXPECT_EQ(p->action, 6) << "1000 runs";
    // Easing to 700 (below 720) slows to a walk on the fourth frame.
    for (int f = 1; f <= 4; ++f) {
        // Frames 1 to 3 still run and frame 4 walks, so a short dip of the stick does not break
        // the run.
        Frame(700);
        EXPECT_EQ(p->action, f < 4 ? 6 : 3) << "frame " << f;
    }
    Frame(0);
    EXPECT_EQ(p->action, 0) << "release";

    // 270 (72,900) keeps a walk going but never starts one; 300 starts it
    // without passing the "pushed" test of the facing (> 90,000).
    for (int f = 0; f < 5; ++f) {
        // Starting and keeping a walk have different limits: 270 is too little to start one, 300
        // starts it, 270 then keeps it and 200 ends it. The gap stops a stick near the limit from
        // flickering between the two actions.
        Frame(270);
        EXPECT_EQ(p->action, 0);
    }
    const float yaw = p->Angles().y;
    Frame(300);
    EXPECT_EQ(p->action, 3);
    // 300 squared is exactly 90,000, which is not greater than 90,000, so the target angle is left
    // at the old yaw.
    EXPECT_EQ(p->targetAngle, yaw) << "exactly 300 walks without turning";
    for (int f = 0; f < 5; ++f) {
        Frame(270);
        EXPECT_EQ(p->action, 3);
    }
    Frame(200);
    EXPECT_EQ(p->action, 0);
}

TEST_F(PlayerMovementTest, IdleHoldsStillUnderTheControlBlockAndRevivesAtZero)
{
    // Locomotion held: the stick neither walks nor turns.
    p->mControlBlock = 0x10;
    // Kept as the reference for both halves: under the block the yaw must equal it exactly, and
    // afterwards it must have turned from it.
    const float yaw = p->Angles().y;
    for (int f = 0; f < 5; ++f) {
        Frame(-700, 0);
        EXPECT_EQ(p->action, 0);
        EXPECT_EQ(p->Angles().y, yaw);
    }
    p->mControlBlock = 0;
    // Turning toward a stick to the side: 0.3 of the way a frame.
    Frame(-700, 0);
    EXPECT_EQ(p->action, 3);
    // The stick points a quarter turn away, so the first frame turns 0.3 * 1.5708 = 0.471 radians.
    // The difference is wrapped because the yaw may cross half a turn, and its sign is left open.
    EXPECT_NEAR(std::fabs(WrapAngle(p->Angles().y - yaw)), 0.3f * Hw::kHalfPi, 1e-4f);
    // The point of life comes back in the idle check, so the walk has to end before hp is emptied.
    Frame(0);
    ASSERT_EQ(p->action, 0);
    // A hit that left nothing: the first idle check gives one point back.
    p->hp = p->vitality = 0;
    Frame(0);
    EXPECT_EQ(p->hp, 1);
    EXPECT_EQ(p->vitality, 1);
    // The lock without a target keeps the facing.
    const float facing = p->Angles().y;
    for (int f = 0; f < 5; ++f) {
        Frame(0, 0, Button(5));
        // Button 5 is the lock; without a target it still takes the stance, action 1.
        EXPECT_EQ(p->action, 1);
        EXPECT_EQ(p->Angles().y, facing);
    }
}

TEST_F(PlayerMovementTest, TheLockHeldStrafesByTheWeaponGroup)
{
    struct cCase {
        int handCode;
        int action;
    };
    // Hand codes 0 and 1 strafe with action 4, while 6, 9 and 16 use action 5.
    const cCase cases[] = {{0, 4}, {1, 4}, {6, 5}, {9, 5}, {16, 5}};
    for (const cCase& c : cases) {
        // A frame at rest on either side of the weapon change makes the lock start from idle with
        // the new weapon already in hand.
        Frame(0);
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, c.handCode);
        Frame(0);
        ASSERT_EQ(p->action, 0);
        Frame(600, 0, Button(5));
        EXPECT_EQ(p->action, c.action) << c.handCode;
        Frame(0, 0, 0);
        // The strafe may take some frames to end; the limit of 20 keeps a stuck action from
        // hanging the run, and the check for idle in the next case reports it.
        for (int f = 0; f < 20 && p->action != 0; ++f)
            Frame(0);
    }
    // The weapon sets are global, so the hand goes back to code 0; the stance below is then that
    // of the bare hand.
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, 0);
    // The lock without the stick: the stance, drawn (no lockable target).
    Frame(0, 0, Button(5));
    EXPECT_EQ(p->action, 1);
}

TEST_F(PlayerMovementTest, AStrafeEnteredFromTheStanceBlendsInOverTenFrames)
{
    // Motions 0x002 and 0x010 are not in MovementMotions, and a motion that cannot be found ends
    // at once, so this test brings its own pack.
    Make(MotionPack({{0x000, 60, true, 0}, {0x002, 40, true, 0}, {0x013, 20, false, 0}, {0x010, 40, true, 0}}, false));
    Frame(0, 0, Button(5));
    ASSERT_EQ(p->action, 1);
    // The full stick under the lock turns the stance into strafe 4 with
    // parameter 2: a first entry, standing, blended over ten frames.
    Frame(1000, 0, Button(5));
    ASSERT_EQ(p->action, 4);
    // By the end of the entry frame the parameter already reads 1.
    EXPECT_EQ(p->parameter, 1);
    // A frame has passed since the entry, so the exact remainder is not pinned. More than 5 frames
    // left is enough to tell the ten-frame blend from a short one.
    EXPECT_GT(p->motion.GetBlendFrames(), 5.0f);
}

TEST_F(PlayerMovementTest, TheBraceAndTheSkateTurnaroundStartTheirEffectsUnlessFlag23)
{
    extraPack = MotionPack({{0x076, 20, false, 0}}, false);
    ASSERT_EQ(FileRegistry::Add(extraPack.data(), static_cast<std::uint32_t>(extraPack.size()), "wp00a5.dat"), 1);
    // Code 8 goes into slot 1, while the tests of hand weapons use slot 0; the pack registered
    // above serves it.
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 1, 8);
    struct cCase {
        int action, step;
        bool flag23;
        int count;
        // Zero marks a case that expects no effect; the last call would then belong to an earlier
        // case and is not looked at.
        std::uint32_t owner;
        int effect;
    };
    // The last: the slide's effect of every frame; the leap's start effect
    // and its own.
    const cCase cases[] = {{0, 4, false, 1, 0x10000, 122}, {0, 4, true, 0, 0, 0},     {7, 0, false, 1, 0x30005, 6},
                           {7, 0, true, 0, 0, 0},          {12, 0, false, 1, 0x10000, 131}, {15, 0, false, 2, 0x10000, 203}};
    for (const cCase& c : cases) {
        // Counted from the top bit, flag 23 is 0x80000000 >> 23 = 0x100.
        SetStateFlagWord(0, c.flag23 ? 0x80000000u >> 23 : 0);
        // The leap, action 15, needs a point to go to, so one is set ten units ahead; the other
        // actions get it too.
        p->mBounceTarget = D3DXVECTOR4(p->Position().x, p->Position().y, p->Position().z + 10.0f, 1.0f);
        p->SetPlayerAction(pl0000::kModeNormal, c.action, c.step, 0);
        // The counter keeps running from case to case, so the difference over one frame is
        // compared.
        const int before = EspManager::EffectCallCount();
        Frame(0);
        EXPECT_EQ(EspManager::EffectCallCount() - before, c.count) << c.action << " " << c.flag23;
        if (c.owner != 0) {
            EXPECT_EQ(static_cast<std::uint32_t>(EspManager::LastEffectCall().owner), c.owner);
            // The last call alone is kept. For the leap, which makes two, this is its own effect
            // 203 and not the start effect.
            EXPECT_EQ(EspManager::LastEffectCall().effect, c.effect);
        }
    }
    SetStateFlagWord(0, 0);
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 1, 0);
}

TEST_F(PlayerMovementTest, TheSkateRunLeansOnItsTwoLayers)
{
    // The run of this weapon needs these three motions, the base and its two layers.
    extraPack = MotionPack({{0x071, 40, true, 0}, {0x072, 40, true, 0}, {0x073, 40, true, 0}}, false);
    ASSERT_EQ(FileRegistry::Add(extraPack.data(), static_cast<std::uint32_t>(extraPack.size()), "wp00a5.dat"), 1);
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 1, 8);
    Frame(0, 1000);
    ASSERT_EQ(p->action, 6);
    EXPECT_EQ(p->motion.GetLayerCount(), 2);
    // The weights are read through both pointers below, so a null one has to end the test here.
    ASSERT_NE(p->mRunLayerA, nullptr);
    ASSERT_NE(p->mRunLayerB, nullptr);
    // Steering to one side leans the run: one layer takes the lean, the
    // other none.
    for (int f = 0; f < 6; ++f)
        Frame(700, 700);
    // 700 on both axes gives a length of about 990, well inside running, so the stick changes
    // direction without dropping to a walk.
    ASSERT_EQ(p->action, 6);
    const float a = p->mRunLayerA->weight, b = p->mRunLayerB->weight;
    EXPECT_GT(std::max(a, b), 0.01f);
    // The lean has one size and a side: the layer on that side takes its absolute value as weight
    // and the other stays at exactly 0.
    EXPECT_EQ(std::min(a, b), 0.0f);
    EXPECT_NEAR(std::max(a, b), std::fabs(p->mRunLean), 1e-6f);
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 1, 0);
}

TEST_F(PlayerMovementTest, TheGunsLoweredToTheirEndLeaveThoughButtonTwoIsHeld)
{
    // No "pl0010_048.mot" nor "pl0010_04b.mot": the lowering of the stance
    // and of the air shooting ends in its first frame.
    for (int action : {2, 10}) {
        if (action == 10) {
            // Five frames up a jump, with the linger that keeps the air
            // shooting from falling back.
            Frame(0, 0, Button(3));
            // The first press starts the jump and four more frames carry it upward, clear of the
            // plane, before the air action is forced.
            for (int f = 0; f < 4; ++f)
                Frame(0, 0, Button(3));
            ASSERT_EQ(p->action, 11);
            // 100 frames are far more than the test plays, so the linger cannot run out and end
            // the air shooting by itself.
            p->mStanceLinger = 100.0f;
        }
        // Step 2 is entered directly, which skips the drawing and shooting that would lead to it.
        p->SetPlayerAction(pl0000::kModeNormal, action, 2, 0);
        Frame(0, 0, Button(2));
        // The stance falls back to idle and the air shooting to the jump, although button 2 is
        // down in that frame.
        EXPECT_EQ(p->action, action == 2 ? 0 : 11) << action;
        Frame(0);
    }
}

TEST_F(PlayerMovementTest, TheLeapArcsItsRootBoneOverTheLeapsFrames)
{
    // Two leaps of ten (21 frames): one on the level (the least arc, 2),
    // one to a point 4 higher (arc 4); the root bones differ by the sine
    // of the arc angle twice over.
    std::vector<float> heights[2];
    for (int run = 0; run < 2; ++run) {
        // A new world for both runs gives them the same starting height, so their difference comes
        // from the arc alone. It also makes a new player, which is why the root bone is fetched
        // inside the loop.
        Make(MovementMotions());
        cModelNode* root = p->GetBone(0);
        ASSERT_NE(root, nullptr);
        const float rise = run == 0 ? 0.0f : 4.0f;
        // The horizontal part shrinks as the rise grows, which keeps the distance at 10: with a
        // rise of 4 it is sqrt(100 - 16) = 9.17. Both leaps then last 21 frames and can be
        // compared frame by frame.
        p->mBounceTarget = D3DXVECTOR4(p->Position().x, p->Position().y + rise,
                                       p->Position().z + std::sqrt(100.0f - rise * rise), 1.0f);
        p->SetPlayerAction(pl0000::kModeNormal, 15, 0, 0);
        for (int k = 0; k <= 10; ++k) {
            Frame(0);
            ASSERT_EQ(p->action, 15) << k;
            // The two curves differ by (4 - 2) * sin(k * pi / 21): about 1.13 at k = 4 and 1.99 at
            // k = 10.
            heights[run].push_back(root->translation.y);
        }
    }
    // Past the three frames of the blend, which carries the raise over.
    for (int k = 4; k <= 10; ++k)
        EXPECT_NEAR(heights[1][k] - heights[0][k], std::sin(k * Hw::kPi / 21.0f) * 2.0f, 1e-3f) << k;
}

TEST_F(PlayerMovementTest, TheJumpLandsPastAPendingMoveAndTheDashEndsWithoutAStep)
{
    // A pending move that does not resume keeps none of the jump's checks
    // from running: the jump lands.
    p->SetPlayerAction(pl0000::kModeNormal, 11, 0, 0);
    Frame(0);
    // Set after the first frame, when the jump is already under way; with the argument at 0 the
    // move does not resume.
    p->mPendingMove = 1;
    p->mPendingMoveArg = 0;
    for (int f = 0; f < 120 && p->action == 11; ++f)
        Frame(0);
    EXPECT_EQ(p->action, 16);
    // Cleared before the recovery, so the landing runs to idle without it.
    p->mPendingMove = 0;
    for (int f = 0; f < 60 && p->action != 0; ++f)
        Frame(0);
    // The dash to the next target whose combo step is refused ends.
    PlayerDrillWords().tutorialLocks |= pl0000::kTutorialLockHand;
    p->SetPlayerAction(pl0000::kModeNormal, 19, 0, 0);
    for (int f = 0; f < 30 && p->action == 19; ++f)
        Frame(0);
    EXPECT_NE(p->action, 19);
    // The drill words are global; a lock left here would refuse attacks in later tests.
    PlayerDrillWords().tutorialLocks = 0;
}

TEST_F(PlayerMovementTest, TheParryAndItsCounterPlayTheHandWeaponsMotions)
{
    struct cCase {
        int hand;
        // The pack the motions must come from. The same action looks in another pack for each
        // weapon, so the check covers the name as well as the number.
        const char* pack;
        int parry, counter;
    };
    const cCase cases[] = {{0, "pl0010.dat", 0x011, 0x10e}, {2, "wp00a9.dat", 0x03c, 0x279},
                           {3, "wp00ab.dat", 0x017, 0x1b4}, {6, "wp00ac.dat", 0x09f, 0x2dc},
                           {7, "wp00ae.dat", 0x09e, 0x3bf}, {9, "wp00a3.dat", 0x087, 0x4ae}};
    // The world's own pack holds the bare hand's pair, 0x011 and 0x10e, which is why hand code 0
    // is passed over when the weapon packs are registered.
    Make(MotionPack({{0x000, 60, true, 0}, {0x011, 40, false, 0}, {0x10e, 60, false, 0}}, false));
    for (const cCase& c : cases) {
        if (c.hand == 0)
            continue;
        // The bytes go into the fixture's list first and are registered from there, so they last
        // beyond this loop.
        weaponPacks.push_back(MotionPack({{c.parry, 40, false, 0}, {c.counter, 60, false, 0}}, false));
        ASSERT_EQ(FileRegistry::Add(weaponPacks.back().data(), static_cast<std::uint32_t>(weaponPacks.back().size()),
                                    c.pack),
                  1);
    }
    for (const cCase& c : cases) {
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, c.hand);
        // The late parry: ten frames of the parry, then the counter.
        p->SetPlayerAction(pl0000::kModeNormal, 20, 0, 1);
        Frame(0);
        EXPECT_TRUE(p->IsPlayingMotion(c.pack, c.parry)) << c.hand;
        // Ten frames of parry and one to change over; the loop stops as soon as step 3, the
        // counter, is reached.
        for (int f = 0; f < 11 && p->step < 3; ++f)
            Frame(0);
        ASSERT_EQ(p->action, 20) << c.hand;
        EXPECT_TRUE(p->IsPlayingMotion(c.pack, c.counter)) << c.hand;
        // Going back to idle makes the next weapon enter the parry anew instead of continuing this
        // one.
        p->SetPlayerAction(pl0000::kModeNormal, 0, 0, 0);
        Frame(0);
    }
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, 0);
}

TEST_F(PlayerMovementTest, ADodgeAimedAtTheTargetTakesItsDirectionFromIt)
{
    auto* target = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    // The player faces +z; the target stands ten to +x: a side dodge.
    p->Angles().y = 0.0f;
    // The target is a quarter turn to the side of the facing, so a dodge that ignores it and one
    // that follows it cannot give the same direction.
    target->Position() = D3DXVECTOR4(p->Position().x + 10.0f, p->Position().y, p->Position().z, 1.0f);
    for (int parameter : {0, 1}) {
        p->SetPlayerAction(pl0000::kModeNormal, 17, 0, parameter);
        p->mAttackTarget = target;
        // Called directly and not through a world frame, so the target set above is still in place
        // and the work word can be read as the entry step left it.
        p->ExecDodge();
        // With parameter 1 the direction comes from the target and reads 2; with parameter 0 the
        // target is ignored and it reads 1.
        EXPECT_EQ(p->actionWork.WordA(0), parameter == 1 ? 2 : 1) << parameter;
        p->Angles().y = 0.0f;
    }
    // The player's pointer is dropped before the object goes, so it never points at a destroyed
    // target.
    p->mAttackTarget = nullptr;
    target->Destroy(true);
}

TEST_F(PlayerMovementTest, TheProvokesWindowPushesATimedStateAndPaysOnlyThen)
{
    constexpr std::uint32_t kFlagA6 = 0x80000000u >> 6;
    // Flag 6 is up over all 30 frames of the motion, so the three frames played below fall within
    // the window.
    Make(MotionPack({{0x000, 60, true, 0}, {0x0d1, 30, false, kFlagA6}}, false));
    auto* target = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->Position() = D3DXVECTOR4(p->Position().x, p->Position().y, p->Position().z + 3.0f, 1.0f);
    target->hp = 100;
    target->flags.fetch_or(cObj::kFlagEnemy | cObj::kFlagActive | cObj::kFlagTargetable);
    struct cCase {
        bool timed, accessory;
    };
    // The first case has neither, the second a timed state alone, the third the accessory as well.
    // Damage must follow the timed state and the healing must follow the accessory.
    for (const cCase c : {cCase{false, false}, cCase{true, false}, cCase{true, true}}) {
        target->timedStateEnable = c.timed ? 1 : 0;
        // Damage adds up on the target, so it starts from 0 for each case; the player's hp goes
        // back to 10 for the same reason.
        target->damageTotal = 0.0f;
        gGameProgress.weaponSets.EquipAccessory(0, c.accessory ? 5 : 0);
        p->hp = 10;
        p->SetPlayerAction(pl0000::kModeNormal, 8, 0, 0);
        for (int f = 0; f < 3; ++f) {
            // Set again before each frame, so the action starts with this target whatever the
            // frame before left there.
            p->mAttackTarget = target;
            Frame(0);
        }
        EXPECT_EQ(target->damageTotal > 0.0f, c.timed) << c.timed;
        EXPECT_EQ(p->hp > 10, c.accessory) << c.accessory;
    }
    // The accessory slot belongs to the global weapon sets and would heal in later tests.
    gGameProgress.weaponSets.ClearAccessorySlot(0);
    p->mAttackTarget = nullptr;
    target->Destroy(true);
}

TEST_F(PlayerMovementTest, AJumpFromTheWaterSplashesUnlessWadingDeepInAWaterClass)
{
    struct cCase {
        int inWater, surface, depthClass;
        bool splashes;
    };
    // Out of the water there is no splash. In the water, surface 13 with depth class 2 is the one
    // that stays silent: the same surface with class 1 splashes, and so does surface 0.
    const cCase cases[] = {{1, 0, 0, true}, {0, 0, 0, false}, {1, 13, 2, false}, {1, 13, 1, true}};
    for (const cCase& c : cases) {
        // The cooldown serves as the sign of a splash: it starts at 0 and a splash sets it to 30.
        p->mSplashSoundCooldown = 0.0f;
        p->SetPlayerAction(pl0000::kModeNormal, 11, 0, 0);
        p->mInWater = c.inWater;
        p->groundSurface = c.surface;
        p->mWaterDepthClass = c.depthClass;
        // The water words are set after the action and the step is run directly, so no world
        // update can overwrite them first.
        p->ExecJump();
        EXPECT_EQ(p->mSplashSoundCooldown, c.splashes ? 30.0f : 0.0f) << c.inWater << " " << c.surface;
    }
    p->mInWater = 0;
    p->groundSurface = 0;
    p->mWaterDepthClass = 0;
    // The marked jump's take-off shakes the pad as a hit does.
    for (const int parameter : {0, 3}) {
        p->mHitVibrationTimer = 0.0f;
        p->SetPlayerAction(pl0000::kModeNormal, 11, 0, parameter);
        p->ExecJump();
        // Parameter 3 marks the jump; with parameter 0 the timer must stay at 0.
        EXPECT_EQ(p->mHitVibrationTimer > 0.0f, parameter == 3) << parameter;
    }
}

TEST_F(PlayerMovementTest, RidingTheGliderInTheAirFacesTheNearestEm0400)
{
    auto* body = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(body, nullptr);
    // The facing looks for this object id, and the double takes it over.
    body->objId = 0x20400;
    body->hp = 10;
    body->flags.fetch_or(cObj::kFlagActive);
    body->Position() = body->centre = D3DXVECTOR4(p->Position().x + 10.0f, p->Position().y, p->Position().z, 1.0f);
    // The main list is shared, so the insertion is made under its lock. The guard lives inside the
    // lambda and is released before the jump walks the objects.
    auto* node = [&] {
        HwLockGuard hold(ObjManager::Lock());
        return ObjManager::List(kObjListMain).Insert(body, false);
    }();
    ASSERT_EQ(gPlayer, p);
    // No world frame runs in this test, so centre, rotation matrix and inverse are brought into
    // line with the position and facing by hand.
    p->centre = p->Position();
    p->Angles().y = 0.0f;
    p->UpdateRotationMatrix();
    p->RebuildInverseRotation();
    // Far (over 100) the facing stays; near it turns toward the body.
    for (const float dx : {150.0f, 10.0f}) {
        body->Position() = body->centre = D3DXVECTOR4(p->Position().x + dx, p->Position().y, p->Position().z, 1.0f);
        p->mAirTargetRide = 1;
        p->SetPlayerAction(pl0000::kModeNormal, 11, 3, 2);
        p->targetAngle = 0.0f;
        p->ExecJump();
        // At 150 the body is out of reach and the target angle stays 0; at 10 it lies straight to
        // +x, a quarter turn.
        EXPECT_NEAR(p->targetAngle, dx < 100.0f ? Hw::kHalfPi : 0.0f, 1e-4f) << dx;
        p->Angles().y = 0.0f;
    }
    p->mAirTargetRide = 0;
    HwLockGuard hold(ObjManager::Lock());
    // The node is taken out under the lock before the world is torn down, using the handle that
    // Insert returned.
    ObjManager::List(kObjListMain).Erase(node);
}

TEST_F(PlayerMovementTest, CarryingPl0045PlaysItsOwnIdleWalkAndRun)
{
    extraPack = MotionPack({{0x760, 40, true, 0}, {0x761, 40, true, 0}, {0x762, 40, true, 0}}, false);
    ASSERT_EQ(FileRegistry::Add(extraPack.data(), static_cast<std::uint32_t>(extraPack.size()), "pl0045.dat"), 1);
    auto* partner = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(partner, nullptr);
    // The pack is chosen by what is carried, so the double needs the id as well as the carrying
    // word below.
    partner->objId = 0x10045;
    p->carrying = 1;
    p->carriedObj = partner;
    struct cCase {
        int action, motion;
    };
    for (const cCase c : {cCase{0, 0x760}, cCase{3, 0x761}, cCase{6, 0x762}}) {
        // Each action is entered at step 0 and its own method run once, which is enough to start
        // the motion. No frame lets the idle stick change the action.
        p->SetPlayerAction(pl0000::kModeNormal, c.action, 0, 0);
        if (c.action == 0)
            p->ExecIdle();
        else if (c.action == 3)
            p->ExecWalk();
        else
            p->ExecRun();
        EXPECT_TRUE(p->IsPlayingMotion("pl0045.dat", c.motion)) << c.action;
    }
    // Both words are cleared before the partner is destroyed, so nothing still refers to it.
    p->carrying = 0;
    p->carriedObj = nullptr;
    partner->Destroy(true);
}

TEST_F(PlayerMovementTest, JumpRisesTenFramesDoubleJumpsAndRefusesTheThird)
{
    const std::uint32_t jump = Button(3);
    Frame(0, 0, jump);
    ASSERT_EQ(p->action, 11);
    EXPECT_EQ(p->parameter, 0);
    // The jump speed less one frame of gravity: 0.22 - 0.01 * 0.85 = 0.2115. It stays there
    // through frame 10 while the button is held, and from frame 11 gravity takes it down.
    const float held = 0.22f - 0.01f * 0.85f;
    EXPECT_FLOAT_EQ(p->mVelocity.y, held);
    for (int f = 2; f <= 12; ++f) {
        Frame(0, 0, jump);
        if (f <= 10)
            EXPECT_FLOAT_EQ(p->mVelocity.y, held) << "frame " << f;
        else
            EXPECT_LT(p->mVelocity.y, held) << "frame " << f;
    }
    // A second press in the air: the double-jump motion, its effect and the pad.
    const int shakes = p->vibrations;
    // The empty frame is needed: a press is seen when the button goes down, and it has been held
    // until now.
    Frame(0, 0, 0);
    Frame(0, 0, jump);
    ASSERT_EQ(p->action, 11);
    EXPECT_EQ(p->mJumpCount, 2);
    EXPECT_TRUE(p->IsPlayingMotion("pl0010.dat", 0x005));
    EXPECT_EQ(p->vibrations, shakes + 1);
    EXPECT_EQ(p->vibrationFrames, 10);
    for (int f = 0; f < 12; ++f)
        Frame(0, 0, 0);
    const int step = p->step;
    Frame(0, 0, jump);
    EXPECT_EQ(p->action, 11);
    // A fresh press again, after twelve frames without the button, so the refusal comes from the
    // count of 2 and not from a held button.
    EXPECT_EQ(p->mJumpCount, 2) << "the third jump is refused";
    EXPECT_GE(p->step, step == 0 ? 1 : step);
    // The fall ends on the plane in the landing.
    for (int f = 0; f < 400 && p->action == 11; ++f)
        Frame(0);
    EXPECT_EQ(p->action, 16);
    // Compared exactly: the landing puts the player on the plane and not near it.
    EXPECT_EQ(p->Position().y, 0.0f);
}

TEST_F(PlayerMovementTest, AFastFallDivesEveryFrameAndLandsHard)
{
    for (int powerUp : {0, 1}) {
        Make(MovementMotions());
        p->mDivePowerUp = powerUp;
        // 30 units leave room for the five dive frames checked below before the ground is reached.
        p->Position().y = 30.0f;
        p->groundFlag = 0;
        p->mAirTime = 20.0f;
        p->SetPlayerAction(0, 11, 0, 2);
        // Set after the action, so that entering the fall cannot reset the speed. At -0.6 it is
        // already fast enough for the dive.
        p->mVelocity.y = -0.6f;
        Frame(0);
        for (int f = 0; f < 5; ++f) {
            // Cleared before the frame, so finding 259 afterwards proves that this frame made the
            // request anew.
            p->mAttackRequest.type = 0;
            Frame(0);
            EXPECT_EQ(p->mAttackRequest.type, 259) << "every frame";
            EXPECT_EQ(p->mAttackRequest.size, 2.0f);
            // The power-up doubles the power from 500 to 1000 and leaves the size at 2.
            EXPECT_EQ(p->mAttackRequest.power, powerUp != 0 ? 1000 : 500);
            EXPECT_EQ(p->frame.moves.mFlagDiveActive, 1);
        }
        for (int f = 0; f < 200 && p->action == 11; ++f)
            Frame(0);
        ASSERT_EQ(p->action, 16);
        // The landing's sphere request, then its down request in the one slot
        // (consumed by the post-update: its kind is cleared).
        EXPECT_EQ(p->mAttackRequest.type, 35);
        EXPECT_EQ(p->mAttackRequest.power, 10);
        EXPECT_EQ(p->mAttackRequest.size, 1.0f);
        // 15 frames of shaking and a 30-frame lock, then the stick walks.
        const int shakes = p->vibrations;
        // Starts at 1 for the frame in which the landing began. The loop adds a frame for each one
        // still locked, so 30 of them give 31 before the stick walks.
        int landed = 1;
        for (int f = 0; f < 60 && p->action == 16; ++f) {
            Frame(600);
            landed += p->action == 16 ? 1 : 0;
        }
        EXPECT_EQ(p->vibrations, shakes + 15);
        EXPECT_EQ(landed, 31);
        EXPECT_EQ(p->action, 3);
    }
    // A gentle landing is cancellable at once.
    Make(MovementMotions());
    p->Position().y = 0.5f;
    p->groundFlag = 0;
    p->mAirTime = 20.0f;
    p->SetPlayerAction(0, 11, 0, 2);
    for (int f = 0; f < 200 && p->action == 11; ++f)
        Frame(0);
    ASSERT_EQ(p->action, 16);
    // Two frames with the stick are enough here, against the 30 of the hard landing.
    Frame(600);
    Frame(600);
    EXPECT_EQ(p->action, 3);
}

TEST_F(PlayerMovementTest, TheTeeterRecoversOnlyWithinFortyFiveDegrees)
{
    struct cCase {
        float x, y;
        // The highest group of steps expected: 4 for the recovery, 2 for the loss of balance.
        int step;
    };
    // Facing +z; stick up is world +z, right +x (the default basis).
    const cCase cases[] = {{0, -600, 4}, {420, -420, 4}, {600, 0, 2}, {0, 600, 2}};
    // The first two cases push straight ahead and exactly 45 degrees to the side, and both
    // recover. The other two push 90 and 180 degrees away from the facing and fall.
    for (const cCase& c : cases) {
        Make(MovementMotions());
        p->SetPlayerAction(0, 22, 0, 0);
        Frame(0);
        ASSERT_EQ(p->action, 22);
        Frame(c.x, c.y);
        int reached = p->step;
        for (int f = 0; f < 80 && p->action == 22; ++f) {
            // The step is lost when the action changes, so the highest one is noted before each
            // frame.
            reached = std::max(reached, p->step);
            Frame(c.x, c.y);
        }
        EXPECT_EQ(reached >= 4 ? 4 : 2, c.step) << c.x << " " << c.y;
        EXPECT_NE(p->action, 22);
        // A recovery ends in the stance, action 1, and a lost balance in action 23.
        EXPECT_EQ(p->action, c.step == 4 ? 1 : 23) << c.x << " " << c.y;
    }
}

TEST_F(PlayerMovementTest, TheLungeHalvesTheRootNearATarget)
{
    Make(MovementMotions(true));
    // Starts from the origin each time and lets the motion run two updates, so that it has root
    // travel to hand over, then lunges once. The position returned is therefore the displacement
    // itself.
    auto lunge = [&](cObj* target, float step) {
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        p->PlayActionMotion("pl0010.dat", 0x001, pl0000::kMotionNone, 0.0f, 0.0f, 0);
        p->motion.Update();
        p->motion.Update();
        p->AttackLunge(target, step, 0, 0);
        return p->Position();
    };
    auto* target = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), 0x10000));
    ASSERT_NE(target, nullptr);
    // 1.2 away counts as near and halves the root travel; at 5, further down, it counts in full.
    target->Position() = D3DXVECTOR4(0.0f, 0.0f, 1.2f, 1.0f);
    p->groundFlag = 1;
    p->mSliding = 0;
    const D3DXVECTOR4 full = lunge(nullptr, 0.0f);
    // Without this check a motion that stands still would pass, since half of nothing is nothing.
    ASSERT_GT(std::fabs(full.x) + std::fabs(full.z), 1e-4f) << "the motion has root translation";
    const D3DXVECTOR4 near = lunge(target, 0.0f);
    EXPECT_NEAR(near.x, full.x * 0.5f, 1e-4f);
    EXPECT_NEAR(near.z, full.z * 0.5f, 1e-4f);
    const D3DXVECTOR4 stepped = lunge(target, 0.25f);
    // Taking the near lunge away leaves the step alone, 0.25 * timeScale. The length is measured
    // across x and z, so its direction is not tested.
    EXPECT_NEAR(std::hypot(stepped.x - near.x, stepped.z - near.z), 0.25f * p->timeScale, 1e-4f)
        << "the step on top";
    // Far away the root counts in full.
    target->Position() = D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f);
    const D3DXVECTOR4 far = lunge(target, 0.0f);
    EXPECT_NEAR(far.z, full.z, 1e-4f);
    target->Destroy(true);
}

// The demo packs: the walk's and the run's root travel carry the player
// along the stick, a jump lands back on the plane.
TEST_F(PlayerMovementTest, TheDemoMotionsWalkRunAndJumpOnThePlane)
{
    world.reset();
    // Make uses the fixture's shared costume, and this test wants the demo's costume too, so it
    // repeats the reset and the creation itself.
    world = std::make_unique<player_test::cPlayerWorld>(demodata::PlayerCostumePack(), demodata::PlayerMotionPack());
    ASSERT_TRUE(world->ready);
    p = world->MakePlayer();
    ASSERT_NE(p, nullptr);
    world->Frame();
    for (int f = 0; f < 30; ++f)
        Frame(0, -600);
    EXPECT_EQ(p->action, 3);
    EXPECT_TRUE(p->IsPlayingMotion("pl0010.dat", 0x001)) << p->motionMissing << " " << p->step;
    const float walked = p->Position().z;
    EXPECT_GT(walked, 0.5f);
    for (int f = 0; f < 30; ++f)
        Frame(0, -1000);
    EXPECT_EQ(p->action, 6);
    // Both stretches last 30 frames. The run starts where the walk ended, so the walked distance
    // is taken off before they are compared.
    EXPECT_GT(p->Position().z - walked, 2.0f * walked) << "the run covers more ground";
    EXPECT_NEAR(p->Position().x, 0.0f, 1e-3f);
    for (int f = 0; f < 4; ++f)
        Frame(0);
    EXPECT_EQ(p->action, 0) << "four frames below 240 stop the run";
    Frame(0, 0, Button(3));
    EXPECT_EQ(p->action, 11);
    // The button stays down for ten more frames and is then let go, so the jump gets its full rise
    // and the fall is undisturbed.
    for (int f = 0; f < 300 && p->action == 11; ++f)
        Frame(0, 0, f < 10 ? Button(3) : 0);
    EXPECT_EQ(p->action, 16) << p->Position().y << " " << p->mVelocity.y << " " << p->step;
    EXPECT_EQ(p->Position().y, 0.0f);
}

TEST(PlayerMovementHelpers, FallRampLeapFramesAndMotionPaths)
{
    const float g = 0.01f;
    struct cRamp {
        float vy, g, k;
    };
    // The factor grows with the fall speed measured in gravities: 0.75 at rest, 0.75 + 0.1 * 2 =
    // 0.95 at two, and 1.2 from 4.5 on. Zero or negative gravity gives 1.
    const cRamp ramps[] = {{-10 * g, g, 1.2f}, {0.0f, g, 0.75f}, {-4.5f * g, g, 1.2f}, {-2.0f * g, g, 0.95f},
                           {-1.0f, 0.0f, 1.0f}, {-1.0f, -0.01f, 1.0f}};
    for (const cRamp& r : ramps)
        EXPECT_NEAR(pl0000::FallRamp(r.vy, r.g), r.k, 1e-6f) << r.vy << " " << r.g;

    struct cLeap {
        float distance;
        int frames;
    };
    // The values follow 15 + 25 * distance / 40, cut to whole frames and held at 40. For 20 that
    // is 27.5, so 27; for 39.9 it is 39.94, so 39.
    const cLeap leaps[] = {{0.0f, 15}, {40.0f, 40}, {400.0f, 40}, {20.0f, 27}, {39.9f, 39}};
    for (const cLeap& l : leaps)
        EXPECT_EQ(pl0000::LeapFrames(l.distance), l.frames) << l.distance;

    char path[64];
    ASSERT_EQ(pl0000::MotionPath(path, sizeof(path), "pl0010.dat", 0x012, pl0000::kMotionNone), 1);
    EXPECT_STREQ(path, "pl0010.dat\\pl0010_012.mot");
    ASSERT_EQ(pl0000::MotionPath(path, sizeof(path), "wp00ac.dat", 0x081, 0), 1);
    EXPECT_STREQ(path, "wp00ac.dat\\pl0010_081_0.seq");
    // The name has room for three hex digits, so 0x1000 and a negative number are refused with 0,
    // as is a buffer too short for the path.
    EXPECT_EQ(pl0000::MotionPath(path, sizeof(path), "pl0010.dat", 0x1000, 0), 0);
    EXPECT_EQ(pl0000::MotionPath(path, sizeof(path), "pl0010.dat", -1, 0), 0);
    EXPECT_EQ(pl0000::MotionPath(path, 8, "pl0010.dat", 1, 0), 0) << "does not fit";

    // Positions keep three decimals.
    struct cRound {
        float x, want;
    };
    const cRound rounds[] = {{1.23449f, 1.234f}, {1.23461f, 1.235f}, {-1.23461f, -1.235f}};
    // The argument 4 leaves three decimals. Negative values round by size, so -1.23461 gives
    // -1.235.
    for (const cRound& r : rounds)
        EXPECT_FLOAT_EQ(Geom::RoundDecimals(r.x, 4), r.want) << r.x;
}

TEST_F(PlayerMovementTest, AMissingMotionEndsAtOnceAndIsReportedOnce)
{
    // No "pl0010_02c.mot" in the pack: the step waiting for its end moves on.
    p->PlayActionMotion("pl0010.dat", 0x02c, pl0000::kMotionNone, 0.0f, 0.0f, 0);
    EXPECT_EQ(p->motionMissing, 1);
    // Returning 1 means the motion has ended, so a step waiting for it goes on instead of hanging.
    EXPECT_EQ(p->UpdateActionMotion(), 1);
    p->PlayActionMotion("pl0010.dat", 0x001, pl0000::kMotionNone, 0.0f, 0.0f, 0);
    // The word describes the latest request, so a motion that is found clears it.
    EXPECT_EQ(p->motionMissing, 0);
    EXPECT_TRUE(p->IsPlayingMotion("pl0010.dat", 0x001));
}

// ---- the box room

struct PlayerBoxRoomTest : ::testing::Test {
    Hw::cHeapSystem heap;
    // The mesh manager gets a raw pointer to the bytes. Each block sits in its own allocation, so
    // its address holds when the list grows, and blocks of a room already replaced simply stay
    // until the fixture ends.
    std::vector<std::unique_ptr<Bytes>> blocks;
    pl0000* p = nullptr;

    void SetUp() override
    {
        // The heap comes first because the mesh manager and the player are created on it.
        ASSERT_EQ(heap.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        cGameProgress::Clear();
        // A flag left by another test, such as the wall-walk area, would change what the probes
        // answer.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        p = ObjNew<pl0000>(&heap);
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        // p is still null when SetUp stopped early. The player goes before the managers, and the
        // heap that holds it goes last.
        if (p != nullptr)
            p->Destroy(true);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
    }
    void Add(const fixtures::ColBlockSpec& spec)
    {
        blocks.push_back(std::make_unique<Bytes>(fixtures::BuildColBlock(spec)));
        ASSERT_NE(ColMeshManager::Register(blocks.back()->data(), blocks.back()->size(), nullptr, 0), nullptr);
    }
    // A floor at 0 and a box from z = 1 to 5, x -3..3, `top` high; its
    // front face looks toward -z. With a ceiling, a slab at `ceiling` over
    // the box from z = 1.5 on.
    void Room(float top, float ceiling = 0.0f, float frontBottom = 0.0f)
    {
        fixtures::ColBlockSpec spec;
        // The floor spans z from -10 to 1 and so stops at the foot of the box; the box's top
        // begins there.
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10, 0, -10), 20, 11);
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-3, top, 1), 6, 4);
        // frontBottom lifts the lower edge of the front face, which leaves a gap under it for the
        // test of the upper probe.
        const D3DXVECTOR3 a(-3, frontBottom, 1), b(3, frontBottom, 1), c(3, top, 1), d(-3, top, 1);
        // The order of the corners decides which side the face looks to; swapping two of them
        // would turn it away from the player.
        fixtures::AddColTriangle(spec, a, b, c);
        fixtures::AddColTriangle(spec, a, c, d);
        // 0 means no ceiling. The slab's triangles are wound to look down at the player.
        if (ceiling > 0.0f) {
            const D3DXVECTOR3 e(-3, ceiling, 1.5f), f(3, ceiling, 1.5f), g(3, ceiling, 5), h(-3, ceiling, 5);
            fixtures::AddColTriangle(spec, e, g, f);
            fixtures::AddColTriangle(spec, e, h, g);
        }
        Add(spec);
    }
    // In the air at (0, y, z) facing +z, the stick pushed toward the box.
    void Air(float y, float z)
    {
        // Previous and current position are equal, so a check that sweeps between them sees no
        // movement.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, y, z, 1.0f);
        p->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        p->SetRotationMatrix(upright);
        p->RebuildInverseRotation();
        p->groundFlag = 0;
        // More than the ten frames of air that still count as grounded.
        p->mAirTime = 20.0f;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The stick's length is kept squared: 800 * 800 = 640,000. The yaw of 0 agrees with the
        // facing, so it points at the box.
        p->stick.mStickMag2 = 640000.0f;
        p->stick.mStickYaw = 0.0f;
        p->SetAction(0, 11, 3, 0);
    }
};

TEST_F(PlayerBoxRoomTest, ALedgeWithHeadRoomIsGrabbed)
{
    Room(2.15f);
    Air(0.05f, 0.4f);
    // The top is 2.1 above the feet here. That is within reach, while 2.65 and 1.55, from the
    // heights tried at the end, are not.
    EXPECT_EQ(p->CheckLedgeGrab(), 1);
    EXPECT_EQ(p->action, 14);

    struct cCase {
        const char* name;
        // The lambdas capture nothing, so they fit a plain function pointer; each spoils one
        // condition of a grab that would otherwise succeed.
        void (*state)(pl0000&);
    };
    const cCase refused[] = {
        {"grounded", [](pl0000& q) { q.groundFlag = 1; }},
        {"stick at rest", [](pl0000& q) { q.stick.mStickMag2 = 0.0f; }},
        {"rising fast", [](pl0000& q) { q.mVelocity.y = 0.3f; }},
        {"facing away", [](pl0000& q) { q.stick.mStickYaw = 1.2f; }},
        {"carrying", [](pl0000& q) { q.carrying = 1; }},
    };
    for (const cCase& c : refused) {
        Air(0.05f, 0.4f);
        c.state(*p);
        EXPECT_EQ(p->CheckLedgeGrab(), 0) << c.name;
        EXPECT_EQ(p->action, 11) << c.name;
        // Air does not touch this word, so it is cleared by hand before the next case.
        p->carrying = 0;
    }
    // Too low to reach the top, and too high above it.
    for (float y : {-0.5f, 0.6f}) {
        Air(y, 0.4f);
        EXPECT_EQ(p->CheckLedgeGrab(), 0) << y;
    }
}

TEST_F(PlayerBoxRoomTest, ALedgeUnderALowCeilingIsNotGrabbed)
{
    // The ceiling leaves 3.9 - 2.15 = 1.75 above the ledge. Place and stick are those of the
    // successful grab, so the head room alone decides.
    Room(2.15f, 3.9f);
    Air(0.05f, 0.4f);
    EXPECT_EQ(p->CheckLedgeGrab(), 0);
    EXPECT_EQ(p->action, 11);
}

TEST_F(PlayerBoxRoomTest, AWallAheadInAWallWalkAreaStartsTheWallRun)
{
    Room(3.5f);
    // The player itself stands in for its surface marker child.
    cObj* const marker = p->targetMarker;
    p->targetMarker = p;
    // -1 stands for no request, so a 0 later on can only come from the probe.
    p->wallMarkerRequest.kind = -1;
    Air(0.1f, 0.4f);
    EXPECT_EQ(p->ProbeWall(1, 0, 0.0f), 0) << "outside a wall-walk area";
    EXPECT_EQ(p->wallMarkerRequest.kind, -1) << "no marker outside a wall-walk area";
    // Bit 0x100000 of flag word 2 makes the room a wall-walk area.
    GameFlags::SetBits(2, 0x100000u);
    Air(0.1f, 0.4f);
    // With the second argument at 1 the probe does not start the wall run, yet it still asks for
    // the marker.
    EXPECT_EQ(p->ProbeWall(1, 1, 0.0f), 0) << "no kick";
    // The marker is asked for at the wall in kind 0, up along its normal.
    EXPECT_EQ(p->wallMarkerRequest.kind, 0);
    EXPECT_NEAR(p->wallMarkerRequest.point.z, 1.0f, 1e-3f);
    EXPECT_NEAR(p->wallMarkerRequest.direction.z, -1.0f, 1e-3f);
    // The real child goes back before the run starts, so the player is not its own marker while
    // its position and rotation change.
    p->targetMarker = marker;
    EXPECT_EQ(p->ProbeWall(1, 0, 0.0f), 1);
    EXPECT_EQ(p->action, 24);
    EXPECT_EQ(p->mWallWalk, 1);
    EXPECT_NEAR(p->Position().z, 1.0f, 1e-3f) << "on the wall";
    // The second row of the matrix is the up axis. Its z part of -1 means that the player stands
    // out from a wall looking toward -z.
    EXPECT_NEAR(p->RotationMatrix()._23, -1.0f, 1e-3f) << "the up axis along the wall's normal";
    EXPECT_EQ(p->mVelocity, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    // The dodges' checks end with the same probe.
    for (const int dodge : {17, 18}) {
        // The run before left this set; it is cleared so that the dodge starts off the wall.
        p->mWallWalk = 0;
        Air(0.1f, 0.4f);
        p->SetPlayerAction(cObj::kModeNormal, dodge, 1, 0);
        if (dodge == 17)
            p->CheckDodge();
        else
            p->CheckLongDodge();
        EXPECT_EQ(p->action, 24) << dodge;
    }

    // A wall only the upper probe reaches starts nothing and resets the cooldown.
    ColMeshManager::Shutdown();
    // The manager is started afresh to drop the first room, whose front face reaches down to the
    // floor and would answer the lower probe.
    ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
    // The front face now begins at 1.5, well above feet at 0.1.
    Room(3.5f, 0.0f, 1.5f);
    Air(0.1f, 0.4f);
    p->mWallProbeCooldown = 0.0f;
    EXPECT_EQ(p->ProbeWall(1, 0, 0.0f), 0);
    // The cooldown was 0 before the call, so the 10 was set by this probe.
    EXPECT_EQ(p->mWallProbeCooldown, 10.0f);
    EXPECT_EQ(p->action, 11);
    GameFlags::ClearBits(2, 0x100000u);
}

TEST_F(PlayerBoxRoomTest, GroundAheadAndTheLungeOverForbiddenGround)
{
    Room(2.15f);
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, -5.0f, 1.0f);
    D3DXMATRIX upright;
    D3DXMatrixIdentity(&upright);
    p->SetRotationMatrix(upright);
    p->RebuildInverseRotation();
    EXPECT_EQ(p->HasGroundAhead(0.0f), 1);
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.8f, 1.0f);
    // From 0.8 the player looks back over the floor, away from the box.
    EXPECT_EQ(p->HasGroundAhead(Hw::kPi), 1);

    // Ground of flag 0x10000 ahead: the lunge does not move at all.
    ColMeshManager::Shutdown();
    ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
    for (std::uint32_t flags : {0x10000u, 0u}) {
        ColMeshManager::Shutdown();
        // Started anew for each floor, since otherwise both would lie in the same place and the
        // flagged one would still be found.
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        fixtures::ColBlockSpec floor;
        fixtures::AddColFloorQuad(floor, D3DXVECTOR3(-10, 0, -10), 20, 20, 255, flags);
        Add(floor);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->AttackLunge(nullptr, 0.5f, 0, 0);
        // The unflagged floor lets the step through, 0.5 * timeScale along +z; the flagged one
        // holds even that back.
        EXPECT_FLOAT_EQ(p->Position().z, flags != 0 ? 0.0f : 0.5f * p->timeScale) << flags;
    }
}

TEST_F(PlayerBoxRoomTest, TenFramesOfAirStillCountAsGrounded)
{
    fixtures::ColBlockSpec floor;
    fixtures::AddColFloorQuad(floor, D3DXVECTOR3(-10, -0.4f, -10), 20, 20);
    Add(floor);
    // The limit includes 10: that frame still pulls the player down to the floor at -0.4, and at
    // 11 the player stays at 0, in the air.
    for (float air : {10.0f, 11.0f}) {
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        p->mSliding = 1;  // sliding: grounded only by the air time
        p->mAirTime = air;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(p->RespondToCollision(), air <= 10.0f ? 1 : 0) << air;
        EXPECT_FLOAT_EQ(p->Position().y, air <= 10.0f ? -0.4f : 0.0f) << air;
    }
}

// An action that cleared the ground pull is not drawn down to the ground
// below it.
TEST_F(PlayerBoxRoomTest, AClearedGroundPullLeavesThePlayerAboveTheGround)
{
    fixtures::ColBlockSpec floor;
    fixtures::AddColFloorQuad(floor, D3DXVECTOR3(-10, -0.4f, -10), 20, 20);
    Add(floor);
    for (int snap : {1, 0}) {
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        p->mSliding = 0;
        p->mAirTime = 0.0f;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The two passes differ in this word alone, so it decides both the result and whether the
        // player is drawn down by 0.4.
        p->frame.groundSnap = snap;
        EXPECT_EQ(p->RespondToCollision(), snap) << snap;
        EXPECT_FLOAT_EQ(p->Position().y, snap != 0 ? -0.4f : 0.0f) << snap;
    }
}

TEST_F(PlayerBoxRoomTest, AStaggerOrADownOnWalkOnGroundTiltedPastUprightSlidesOff)
{
    // Walk-on ground (surface flag 0x1000) under a player walking the
    // surface, tilted past the upright limit: the staggers' checks start
    // the fall down the surface.
    fixtures::ColBlockSpec floor;
    fixtures::AddColFloorQuad(floor, D3DXVECTOR3(-10, -0.25f, -10), 20, 20, 255, 0x1000u);
    Add(floor);
    for (const int action : {413, 414, 418}) {
        p->Position() = p->previousPosition = D3DXVECTOR4(1.5f, 0.0f, -2.0f, 1.0f);
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        p->SetRotationMatrix(upright);
        p->RebuildInverseRotation();
        p->groundFlag = 1;
        p->mSliding = 0;
        p->mAirTime = 0.0f;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Run upright first, so that the contact with the floor is on record when the checks ask
        // about it.
        p->RespondToCollision();
        // The words the response may have changed are set again, and the surface walk and the tilt
        // are added now, after the contact was found.
        p->groundFlag = 1;
        p->mSliding = 0;
        p->mWallWalk = 1;
        p->mSurfaceWalkOn = 1;
        p->Angles().x = 0.5f;
        // The matrix follows the angles only when asked, and the pitch of 0.5 radians, about 29
        // degrees, has to be in it for the checks.
        p->UpdateRotationMatrix();
        p->hp = 10;
        p->SetPlayerAction(cObj::kModeNormal, action, 1, 0);
        // Action 418 has its own check, while 413 and 414 share the stagger's; all three must end
        // in action 25.
        if (action == 418)
            p->CheckLanding418();
        else
            p->CheckStagger();
        EXPECT_EQ(p->action, 25) << action;
    }
}

TEST_F(PlayerBoxRoomTest, GroundOfTheMarkerFlagAsksForTheContactMarkerOfKind2)
{
    // The player itself stands in for its surface marker child.
    cObj* const marker = p->targetMarker;
    struct cCase {
        const char* name;
        std::uint32_t flags;
        bool child;
        int kind;
    };
    const cCase cases[] = {
        {"marker ground", 0x40000u, true, 2},
        {"marker ground with other flags", 0x40000u | 0x100u, true, 2},
        {"plain ground", 0u, true, -1},
        {"no marker child", 0x40000u, false, -1},
    };
    for (const cCase& c : cases) {
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        fixtures::ColBlockSpec floor;
        fixtures::AddColFloorQuad(floor, D3DXVECTOR3(-10, -0.25f, -10), 20, 20, 255, c.flags);
        Add(floor);
        p->targetMarker = c.child ? p : nullptr;
        // Reset in each case, so a request left by the one before cannot pass for a new one.
        p->wallMarkerRequest.kind = -1;
        p->Position() = p->previousPosition = D3DXVECTOR4(1.5f, 0.0f, -2.0f, 1.0f);
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        p->SetRotationMatrix(upright);
        p->RebuildInverseRotation();
        p->groundFlag = 1;
        p->mSliding = 0;
        p->mAirTime = 0.0f;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(p->RespondToCollision(), 1) << c.name;
        EXPECT_EQ(p->wallMarkerRequest.kind, c.kind) << c.name;
        // Without a request, point and direction hold nothing of this case.
        if (c.kind < 0)
            continue;
        // At the contact point, its up axis along the ground's normal.
        EXPECT_NEAR(p->wallMarkerRequest.point.x, 1.5f, 1e-3f) << c.name;
        EXPECT_NEAR(p->wallMarkerRequest.point.y, -0.25f, 1e-3f) << c.name;
        EXPECT_NEAR(p->wallMarkerRequest.point.z, -2.0f, 1e-3f) << c.name;
        EXPECT_NEAR(p->wallMarkerRequest.direction.y, 1.0f, 1e-3f) << c.name;
    }
    // The player stood in as its own child; the real one is put back before TearDown destroys the
    // player.
    p->targetMarker = marker;
}

TEST_F(PlayerBoxRoomTest, LedgeGuardsStandInsideTheEdgeOrNotAtAll)
{
    // A platform of unit quads ending at z = 1, nothing beyond.
    fixtures::ColBlockSpec spec;
    // Six by four quads of side 1. The last row starts at z = 0 and so ends at 1, where the ledge
    // is.
    for (int x = -3; x < 3; ++x)
        for (int z = -3; z < 1; ++z)
            fixtures::AddColFloorQuad(spec, D3DXVECTOR3(float(x), 0.0f, float(z)), 1.0f, 1.0f);
    Add(spec);
    cGameObj* guards[2] = {ObjNew<cGameObj>(&heap), ObjNew<cGameObj>(&heap)};
    ASSERT_NE(guards[0], nullptr);
    ASSERT_NE(guards[1], nullptr);
    p->mEt0022Pair[0] = guards[0];
    p->mEt0022Pair[1] = guards[1];
    // Puts the player 0.1 inside the edge and parks both guards at 9, 9, 9, so a guard that was
    // not placed can be told by its position.
    auto stand = [&](const D3DXVECTOR4& previous) {
        p->Position() = D3DXVECTOR4(0.5f, 0.0f, 0.9f, 1.0f);
        p->previousPosition = previous;
        p->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        p->SetRotationMatrix(upright);
        p->RebuildInverseRotation();
        p->groundFlag = 1;
        p->mAirTime = 0.0f;
        p->mSliding = 0;
        guards[0]->Position() = guards[1]->Position() = D3DXVECTOR4(9.0f, 9.0f, 9.0f, 1.0f);
    };
    stand(D3DXVECTOR4(0.5f, 0.0f, 0.9f, 1.0f));
    ASSERT_EQ(p->RespondToCollision(), 1);
    EXPECT_EQ(p->PlaceLedgeGuards(0.0f), 0) << "the guard word is off";
    p->ledgeGuardOn = 1;
    stand(D3DXVECTOR4(0.5f, 0.0f, 0.9f, 1.0f));
    // The collision response comes first because the guards are placed by the ground it found.
    ASSERT_EQ(p->RespondToCollision(), 1);
    EXPECT_EQ(p->PlaceLedgeGuards(0.0f), 1);
    // The edge is at z = 1, so the guard stands at 1 - 0.7 = 0.3, though the player is at 0.9.
    EXPECT_NEAR(guards[0]->Position().z, 0.3f, 1e-3f) << "0.7 inside the edge";
    EXPECT_NEAR(guards[0]->Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(std::fabs(guards[0]->Angles().y), Hw::kHalfPi, 1e-3f) << "along the edge";
    // Facing back over the platform there is no ledge.
    stand(D3DXVECTOR4(0.5f, 0.0f, 0.9f, 1.0f));
    ASSERT_EQ(p->RespondToCollision(), 1);
    EXPECT_EQ(p->PlaceLedgeGuards(Hw::kPi), 0);
    // A previous position from which no edge of the face lies ahead: no guard.
    stand(D3DXVECTOR4(0.5f, 0.0f, 0.9f, 1.0f));
    ASSERT_EQ(p->RespondToCollision(), 1);
    // Changed after the response, so the ground contact stays as it was and only the search for an
    // edge sees the new value.
    p->previousPosition = D3DXVECTOR4(5.0f, 0.0f, 0.9f, 1.0f);
    EXPECT_EQ(p->PlaceLedgeGuards(0.0f), 0);
    EXPECT_EQ(guards[0]->Position().z, 9.0f);
    // The player lets go of the pair before the objects are destroyed.
    p->mEt0022Pair[0] = p->mEt0022Pair[1] = nullptr;
    for (cGameObj* g : guards)
        g->Destroy(true);
}

TEST_F(PlayerBoxRoomTest, AMovingFloorLeavesThreeDecimals)
{
    struct cCase {
        float by, want;
    };
    const cCase cases[] = {{1.23449f, 1.234f}, {1.23461f, 1.235f}, {-1.23461f, -1.235f}};
    for (const cCase& c : cases) {
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        D3DXMATRIX m;
        // z moves the opposite way, so each case tries the rounding on both signs at once.
        D3DXMatrixTranslation(&m, c.by, c.by, -c.by);
        p->TransformPositions(m);
        EXPECT_FLOAT_EQ(p->Position().x, c.want) << c.by;
        EXPECT_FLOAT_EQ(p->Position().y, c.want) << c.by;
        EXPECT_FLOAT_EQ(p->Position().z, -c.want) << c.by;
    }
}

TEST_F(PlayerBoxRoomTest, TheGatherPointLiesTwoAheadOrShortOfTheWallBetween)
{
    Room(2.15f);
    struct cCase {
        float z, want;
    };
    // Facing +z toward the box's front at z = 1: open ground ahead, then
    // the wall 1.0 and 0.5 ahead (the point kept 0.3 short of it).
    const cCase cases[] = {{-3.0f, -1.0f}, {0.0f, 1.0f - pl0000::kGatherWallGap}, {0.5f, 1.0f - pl0000::kGatherWallGap}};
    // From -3 the point lies two ahead, at -1. From 0 and 0.5 two ahead would be beyond the wall
    // at 1, so both give the same point short of it.
    for (const cCase& c : cases) {
        Air(1.0f, c.z);
        // Air sets the position alone; the centre is brought along by hand, since no update does
        // it here.
        p->centre = p->Position();
        p->SetGatherPoint();
        const D3DXVECTOR4 at = p->GatherPoint();
        EXPECT_NEAR(at.x, 0.0f, 1e-4f) << c.z;
        EXPECT_NEAR(at.y, 1.0f, 1e-4f) << c.z;
        EXPECT_NEAR(at.z, c.want, 1e-3f) << c.z;
    }
}

TEST(PlayerIntegrate, GravityWithoutAPositiveWordFallsWithoutTheRamp)
{
    struct cCase {
        float g, vy, want;
    };
    // Falling at ten gravities takes the full ramp: -0.1 - 0.01 * 1.2 * 0.85 = -0.1102. Rising
    // takes plain gravity, giving 0.0915. Zero leaves the speed alone, and a negative word lifts
    // it, to -0.9915, also without the ramp.
    const cCase cases[] = {{0.01f, -0.1f, -0.1f - 0.01f * 1.2f * 0.85f},
                           {0.01f, 0.1f, 0.1f - 0.01f * 0.85f},
                           {0.0f, -1.0f, -1.0f},
                           {-0.01f, -1.0f, -1.0f + 0.01f * 0.85f}};
    for (const cCase& c : cases) {
        pl0000 p;
        p.timeScale = 1.0f;
        p.mGravity = c.g;
        p.mVelocity = D3DXVECTOR4(0.0f, c.vy, 0.0f, 1.0f);
        p.IntegrateVelocity();
        EXPECT_FLOAT_EQ(p.mVelocity.y, c.want) << c.g << " " << c.vy;
        // The ramp depends on speed over gravity, and with gravity at 0 that ratio is not finite;
        // nothing of it may reach the position.
        EXPECT_TRUE(std::isfinite(p.Position().y));
    }
}

// A frame whose action turned the physics word off clears the speeds and
// moves the player not at all (no slide, no gravity, no velocity).
TEST(PlayerIntegrate, WithThePhysicsWordOffTheSpeedsClearAndNothingMoves)
{
    pl0000 p;
    p.timeScale = 1.0f;
    p.mGravity = 0.01f;
    // All three speeds start away from zero, so a clear of one that is skipped shows up below.
    p.mVelocity = D3DXVECTOR4(0.2f, -0.5f, 0.3f, 1.0f);
    p.mSlideDir = D3DXVECTOR4(0.1f, 0.0f, 0.1f, 1.0f);
    p.mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.4f, 1.0f);
    p.Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    p.mPhysicsOn = 0;
    p.IntegrateVelocity();
    // The position must be the same to the bit, so not even a last step is taken before the speeds
    // are cleared.
    EXPECT_EQ(p.Position(), D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f));
    for (const D3DXVECTOR4* v : {&p.mVelocity, &p.mSlideDir, &p.mLocalVelocity})
        EXPECT_EQ(*v, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(PlayerSurfaceFrame, SnapsOnceAfterAResetThenEases)
{
    pl0000 p;
    D3DXMATRIX tilted;
    D3DXMatrixRotationX(&tilted, 0.5f);
    p.SetRotationMatrix(tilted);
    p.RebuildInverseRotation();
    D3DXMatrixIdentity(&p.mPrevWorld[0]);
    // Rate and cap at 1 are the state after a reset: the next call goes the whole way and then
    // lowers the cap to 0.05.
    p.mSurfaceGravity = p.mSurfaceGravityCap = 1.0f;
    auto angle = [&]() {
        const D3DXVECTOR3 a(p.mPrevWorld[0]._21, p.mPrevWorld[0]._22, p.mPrevWorld[0]._23);
        const D3DXVECTOR3 b(tilted._21, tilted._22, tilted._23);
        // Rounding can push the product of two unit vectors just past 1, where acos gives no
        // number, so it is clamped first.
        return std::acos(std::clamp(D3DXVec3Dot(&a, &b), -1.0f, 1.0f));
    };
    p.SmoothSurfaceFrame();
    EXPECT_NEAR(angle(), 0.0f, 1e-3f) << "the first frame after the reset snaps";
    EXPECT_FLOAT_EQ(p.mSurfaceGravity, 1.0f);
    EXPECT_FLOAT_EQ(p.mSurfaceGravityCap, 0.05f);
    D3DXMatrixIdentity(&p.mPrevWorld[0]);
    p.SmoothSurfaceFrame();
    EXPECT_FLOAT_EQ(p.mSurfaceGravity, 0.05f);
    // The up turn and then the forward turn each take 0.05 of what is left.
    EXPECT_NEAR(angle(), 0.5f * 0.95f * 0.95f, 2e-3f) << "then 0.05 of the way a frame";
    D3DXMATRIX product;
    // The second matrix is kept as the inverse of the first, so their product must have ones on
    // its diagonal.
    D3DXMatrixMultiply(&product, &p.mPrevWorld[0], &p.mPrevWorld[1]);
    EXPECT_NEAR(product._11, 1.0f, 1e-4f);
    EXPECT_NEAR(product._22, 1.0f, 1e-4f);
}

TEST(PlayerCatch, KnockOffOnlyWhileRidingAndFarCatchNeedsAFullStick)
{
    pl0000 p;
    const D3DXVECTOR4 point(1, 2, 3, 1), dir(0, 0, 1, 0);
    p.KnockOffRide(point, dir, 1);
    // Without a ride the point, direction and variant are stored all the same, but no knock-off is
    // pending.
    EXPECT_EQ(p.mKnockOffPending, 0);
    EXPECT_EQ(p.mBounceTarget, point);
    EXPECT_EQ(p.mStoredDir, dir);
    EXPECT_EQ(p.mKnockOffAlt, 1);
    cObj rider;
    p.mAltBodyObj = &rider;
    // The ridden body and this word are both set before the second call, which then goes through
    // to action 391.
    p.rideActive = 1;
    p.KnockOffRide(point, dir, 1);
    EXPECT_EQ(p.mKnockOffPending, 1);
    EXPECT_TRUE(p.IsActionStepParam(0, 391, 20, 1));
    // rider was created after p and so is destroyed before it; the pointer is cleared first. It
    // also leaves nothing for the catch below.
    p.mAltBodyObj = nullptr;
    EXPECT_EQ(p.TryCatch(0, 0.0f, nullptr), 0) << "nothing to catch";
}

} // namespace
