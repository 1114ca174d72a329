// em0200's decisions and actions on its demo packs: the attack choice, the
// chest weak points, the collision sets and broken meshes, the hand
// impacts, the grab offers, the platform cycle, the idle, recovery and
// defeated bodies, the arm attacks' bend and throws, the summons, the
// smashes' slow-motion window, the platform counter, the room's skips and
// a seeded fight on a scripted player record.

#include "Em0200World.h"
#include "../../gimmick/base/GimmickTestPlayer.h"

#include "enemy/em0200/em0200Shared.h"

#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "gimmick/arena/gm0244.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/thread/HwCriticalSection.h"
#include "model/cMotion.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using em0200test::cEm0200World;
using Act = em0200::Act;

// Set by the fixture's SetUp and cleared by its TearDown. MakeStandIn is handed to the boss as a
// bare function and receives no world, so it reaches the world through this pointer. It
// dereferences it unchecked, so the pointer must be set whenever em0200::platformMaker is.
cEm0200World* gWorld = nullptr;

// The platforms: stand-in objects with a model (a weak point's), placed
// where the boss lays them, their id kept.
cGameObj* MakeStandIn(std::uint32_t id, const ObjSpawnInfo& at)
{
    // The object is built under the weak point's id and renamed afterwards: the maker picks what
    // to build by id, while the boss and the tests tell platforms apart by objId. A failed make
    // gives null before any field is touched.
    auto* p = static_cast<cGameObj*>(gWorld->Make(em020c::kId, ObjSpawnInfo{}, false));
    if (p == nullptr)
        return nullptr;
    p->objId = id;
    p->Position() = at.position;
    // The position was written after the object was made, so its matrices have to be rebuilt
    // before anything measures against them.
    p->UpdateMatrices();
    return p;
}

// Common ground for the tests that need a whole boss. A fresh world, a fixed random seed, one
// platform laid and an empty command queue make up the starting state, and TearDown puts back the
// globals that would otherwise reach the next test.
class Em0200Decide : public ::testing::Test {
protected:
    // The difficulty goes into the world before the boss is made from it, so a test that needs
    // another setting derives a fixture, as Em0200DecideHard does, and does not change it later.
    explicit Em0200Decide(int difficulty = 2) : world(difficulty) {}
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs. That is why TearDown
        // works on globals alone and does not touch the boss.
        ASSERT_TRUE(world.packReady);
        gWorld = &world;
        em0200::platformMaker = &MakeStandIn;
        // Seeded before the boss is made, so that draws taken during the making also repeat from
        // run to run.
        gRandom.SetSeed(0x200);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        // The test world makes no children: the first platform as
        // CreateChildren lays it.
        boss->MakePlatform(em0200::kPlatformIds[0]);
        // Comes last in the setup: whatever the making queued is dropped, and a test reads the
        // commands that it caused itself.
        ObjCommandQueue::Clear();
    }
    void TearDown() override
    {
        // Slow motion is global. A smash test may end with its window still open, and the next
        // boss would then start in slowed time.
        if (SlowMotionManager::IsRunning() != 0)
            SlowMotionManager::Stop(0, 0, 0);
        SlowMotionManager::Init();
        ObjCommandQueue::Clear();
        em0200::platformMaker = nullptr;
        em0200::debrisMaker = nullptr;
        gWorld = nullptr;
    }
    // A player 40 units up, 10 in front of the boss; on the platform or not.
    cGameObj* PlayerAt(float x, float y, float z, bool onPlatform)
    {
        // An existing gPlayer is moved, not replaced, so a test can install its own player first
        // and still use this helper. With gPlayer null the world makes one.
        cGameObj* p = gPlayer != nullptr ? gPlayer : world.Player(enemytest::At(x, y, z));
        p->Position() = p->centre = enemytest::At(x, y, z);
        // The platform is looked up at the moment of the call. Once the boss lays another one the
        // player still stands on the former, so tests that need him on the current platform call
        // this again before a frame.
        p->groundObject = onPlatform ? boss->Platform() : nullptr;
        return p;
    }
    // The commands queued for the player since the last call.
    static std::vector<ObjCommandQueue::cCommand> PlayerCommands()
    {
        // Draining removes what it returns. Tests therefore also call this with the result
        // ignored, to empty the queue before the step they want to observe. Without a player the
        // list is empty.
        std::vector<ObjCommandQueue::cCommand> out;
        if (gPlayer != nullptr)
            ObjCommandQueue::Drain(
                *gPlayer,
                [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                    // The callback captures nothing; the vector to fill comes in through the
                    // context pointer.
                    static_cast<std::vector<ObjCommandQueue::cCommand>*>(context)->push_back(c);
                },
                &out);
        return out;
    }
    // Both the command and its value must match in one entry. The order of entries and their other
    // fields play no part.
    static bool HasCommand(const std::vector<ObjCommandQueue::cCommand>& list, std::int32_t command,
                           std::int32_t value)
    {
        for (const auto& c : list)
            if (c.command == command && c.value == value)
                return true;
        return false;
    }
    // Enters the action at its step 0, so its first-frame work runs on the next RunActions or
    // frame, not here.
    void Start(int action, int parameter = 0) { boss->SetAction(cObj::kModeNormal, action, 0, parameter); }
    // Looks the number up in the loaded motions and compares the result with what the body plays,
    // so it tells which motion is on but not its frame or whether it is mirrored.
    bool Playing(int number) const { return boss->motion.GetMotion() == em0200::Motions().FindMotion(number); }
    // Frames until the boss leaves the action (or the cap); the frames run.
    int RunUntilLeaves(int action, int cap, const std::function<void()>& each = {})
    {
        // The callback runs before its frame, so it can put the player back in place first. The
        // result counts the frame that left: leaving in the 5th frame gives 5. Leaving in the very
        // last allowed frame gives the cap, the same as not leaving, which is why callers test for
        // less than the cap.
        for (int f = 0; f < cap; ++f) {
            if (each)
                each();
            cEm0200World::StepAll(*boss, 1);
            if (!boss->IsAction(cObj::kModeNormal, action))
                return f + 1;
        }
        return cap;
    }

    cEm0200World world;
    em0200* boss = nullptr;
};

// A player whose view answers the reaction lock it is given.
class cLockPlayer : public cGimmickTestPlayer {
public:
    int ReactionLock() const override { return locked; }
    int locked = 0;
};

// The same fixture against that player (40 up, 10 in front, on the
// platform until a test moves it).
class Em0200Locked : public Em0200Decide {
protected:
    void SetUp() override
    {
        // The base setup has to come first, because PlayerAt below asks the boss for its platform.
        // gPlayer is set before PlayerAt as well, or the world would make a player of its own.
        Em0200Decide::SetUp();
        player.hp = 100;
        player.groundFlag = 1;
        gPlayer = &player;
        PlayerAt(0.0f, 40.0f, -10.0f, true);
    }
    void TearDown() override
    {
        // The queue is emptied while gPlayer still names the player, since the helper drains
        // through that pointer. Then the global is cleared, because the player is a member of the
        // fixture and dies with it.
        PlayerCommands();
        gPlayer = nullptr;
        Em0200Decide::TearDown();
    }
    cLockPlayer player;
};

// The tests that work on the chest weak points, slots 4 to 8, run on this setting and check that
// the slots are filled before using them.
class Em0200DecideHard : public Em0200Decide {
protected:
    Em0200DecideHard() : Em0200Decide(3) {}
};

// ---- the attack choice

TEST_F(Em0200Decide, OffThePlatformTheIdleNeverAttacks)
{
    // Needed for the test to mean anything: with no platform, PlayerAt would set a null ground
    // object for true and false alike.
    ASSERT_NE(boss->Platform(), nullptr);
    PlayerAt(0.0f, 40.0f, -10.0f, false);
    Start(Act::Idle);
    cEm0200World::StepAll(*boss, 200);
    EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::Idle));
    EXPECT_EQ(boss->attacksChosen, 0);
    // With the global cleared, the next PlayerAt makes a new player, this time on the platform,
    // and the same direct call must now choose.
    gPlayer = nullptr;
    EXPECT_EQ(boss->ChooseAttack(), 0) << "no player, no attack";
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    EXPECT_EQ(boss->ChooseAttack(), 1);
}

TEST_F(Em0200Decide, FiveHundredSeededPicksNeverRepeatAndStayInRange)
{
    // The range is inclusive: 2 gives the picks 0, 1 and 2, and 4 gives five picks, hence range +
    // 1 distinct values. The first pick after a change of range only serves as the starting value,
    // so a repeat across the two ranges is not checked.
    for (int range : {2, 4}) {
        std::set<int> seen;
        int last = boss->NextPick(range);
        for (int i = 0; i < 500; ++i) {
            const int pick = boss->NextPick(range);
            ASSERT_NE(pick, last) << range;
            ASSERT_GE(pick, 0);
            ASSERT_LE(pick, range);
            seen.insert(pick);
            last = pick;
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(range + 1)) << "every pick comes";
    }
}

// Each row writes the hit points and arm flags straight in and asks for one choice. At 125000 the
// A arm's break comes first and the B break follows if the A part is missing; at 75000 the arm
// that is still on decides between the two late breaks.
TEST_F(Em0200Decide, ThePhaseBreaksComeAtTheirHitPointsTheAArmFirst)
{
    struct Case {
        int hp, goneA, goneB;
        bool armAPresent;
        int action;
    };
    for (const Case c : {Case{125000, 0, 0, true, Act::PhaseBreakA}, Case{125000, 0, 0, false, Act::PhaseBreakB},
                         Case{75000, 0, 1, true, Act::LatePhaseBreakA},
                         Case{75000, 1, 0, true, Act::LatePhaseBreakB}}) {
        boss->hp = c.hp;
        boss->armGoneA = c.goneA;
        boss->armGoneB = c.goneB;
        // Holds on to the A arm while its slot in the boss is empty, so that it can be put back at
        // the end of the row. Without that the later rows, which expect the arm, would run without
        // it.
        cObjRef keep;
        keep.Set(boss->parts[em0200::kPartArmA].Get());
        if (!c.armAPresent)
            boss->parts[em0200::kPartArmA].Clear();
        PlayerAt(0.0f, 40.0f, -10.0f, true);
        Start(Act::Idle);
        ASSERT_EQ(boss->ChooseAttack(), 1);
        EXPECT_EQ(boss->action, c.action) << c.hp << " " << c.goneA << c.goneB;
        boss->parts[em0200::kPartArmA].Set(keep.Get());
    }
}

// The set comparison works both ways: an action from another stage fails the row, and so does an
// allowed action that does not turn up in 200 choices. Hit points are left as the boss was made
// with, so the rows differ in the arm flags alone.
TEST_F(Em0200Decide, EachStageChoosesOnlyItsOwnAttacks)
{
    struct Case {
        int goneA, goneB;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {0, 0, {2, 3, 4, 5, 6, 7, 20}},
        {0, 1, {10, 12, 16, 18}},
        {1, 0, {11, 13, 17, 19}},
    };
    for (const Case& c : cases) {
        boss->armGoneA = c.goneA;
        boss->armGoneB = c.goneB;
        PlayerAt(0.0f, 40.0f, -10.0f, true);
        std::set<int> chosen;
        for (int i = 0; i < 200; ++i) {
            // No frame runs between two choices. ChooseAttack writes the action at once, and the
            // next call simply chooses again over it.
            ASSERT_EQ(boss->ChooseAttack(), 1);
            chosen.insert(boss->action);
        }
        EXPECT_EQ(chosen, c.allowed) << c.goneA << c.goneB;
    }
}

// ---- the chest weak points

TEST_F(Em0200DecideHard, AChestBreakWaitsThirtyFramesBeforeAction37)
{
    PlayerAt(0.0f, 40.0f, -10.0f, false);
    em020c* w = boss->WeakPoint(4);
    ASSERT_NE(w, nullptr);
    w->hp = 0;
    ASSERT_EQ(boss->CheckWeakPointHit(w), 1);
    // With the time scale at 1, calls 1 to 29 must leave the action alone and the 30th must start
    // it. PreUpdate is called by itself, so no other part of a frame can change the action in
    // between.
    boss->timeScale = 1.0f;
    for (int f = 1; f < 30; ++f) {
        boss->PreUpdate();
        ASSERT_FALSE(boss->IsAction(cObj::kModeNormal, Act::WeakPointBreak)) << f;
    }
    boss->PreUpdate();
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::WeakPointBreak, 0, 0));
    EXPECT_NE(boss->partsBroken & (1u << 29), 0u);
    // Destroyed for good: action 4 with both damage bits.
    EXPECT_TRUE(w->IsAction(cObj::kModeNormal, em020c::kActDestroyed));
    EXPECT_EQ(w->IsDestroyed(), 1);
    EXPECT_TRUE(HasCommand(PlayerCommands(), kPlayerReactWeakPoint, 0));
    EXPECT_EQ(boss->CheckWeakPointHit(boss->WeakPoint(2)), 0) << "a wrist is not a chest weak point";
}

// The bits do not follow the slot order: 4 to 8 set 29, 31, 30, 28 and 27. Slots 5 and 6 influence
// each other: alone they give variants 1 and 2, but whichever of them breaks second gives its own
// slot number, so 5 then 6 gives 6, and 6 then 5 gives 5.
TEST_F(Em0200DecideHard, EachChestSlotSetsItsBitAndSlotsFiveAndSixGiveTheVariantOfTheSecond)
{
    PlayerAt(0.0f, 40.0f, -10.0f, false);
    struct Case {
        std::vector<int> order;
        int bit, variant;
    };
    for (const Case& c : {Case{{4}, 29, 0}, Case{{5}, 31, 1}, Case{{6}, 30, 2}, Case{{7}, 28, 3}, Case{{8}, 27, 4},
                          Case{{5, 6}, 30, 6}, Case{{6, 5}, 31, 5}}) {
        // Refills the weak points and clears the broken bits, so that a pair broken in one row
        // does not count as already broken in the next.
        for (int slot = 4; slot < 9; ++slot)
            if (em020c* w = boss->WeakPoint(slot))
                w->hp = em020c::kHp;
        boss->partsBroken = 0;
        for (int slot : c.order) {
            // The order matters: the hit points go to zero and the slot is noted before the
            // handler runs, as it takes no argument and reads the slot from brokenWeakPoint.
            boss->WeakPoint(slot)->hp = 0;
            boss->brokenWeakPoint = slot;
            boss->OnChestWeakPointBroken();
        }
        EXPECT_NE(boss->partsBroken & (1u << c.bit), 0u) << c.order.back();
        EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::WeakPointBreak, 0, c.variant))
            << c.order.front() << " then " << c.order.back() << ": " << boss->parameter;
    }
    // Slot 3 lies outside the chest's 4 to 8. The idle is started first, because the last row left
    // the boss in the very action that must not start here.
    boss->brokenWeakPoint = 3;
    Start(Act::Idle);
    boss->OnChestWeakPointBroken();
    EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::Idle)) << "another slot does nothing";
}

// ---- collision sets and meshes

TEST(Em0200Sets, CollisionSetsAndChestBitsGiveTheirAttributeBits)
{
    // Turns a list of bit numbers into a mask, so the table can name bits: {1, 12, 13} gives
    // 0x3002.
    const auto bits = [](std::initializer_list<int> list) {
        std::uint32_t b = 0;
        for (int n : list)
            b |= 1u << n;
        return b;
    };
    struct Case {
        int set;
        std::uint32_t broken, expected;
    };
    // Set 3 is the one whose result varies with the broken bits here: bit 1 stays, and each broken
    // part adds its own. With all five, 0xf8000000 being bits 27 to 31, the result is the union of
    // the single rows. Set 0 ignores the same bits, and the numbers 5 and -1 give 0.
    for (const Case c : {Case{0, 0xf8000000u, 0}, Case{1, 0, bits({2})}, Case{2, 0, bits({3})},
                         Case{4, 0, bits({1, 12, 13})}, Case{3, 0, bits({1})}, Case{3, 1u << 29, bits({1, 4, 8, 9})},
                         Case{3, 1u << 31, bits({1, 6, 10, 11})}, Case{3, 1u << 30, bits({1, 12})},
                         Case{3, 1u << 27, bits({1, 5, 9, 10})}, Case{3, 1u << 28, bits({1, 7, 8, 11})},
                         Case{3, 0xf8000000u, bits({1, 4, 5, 6, 7, 8, 9, 10, 11, 12})}, Case{5, 0, 0},
                         Case{-1, 0, 0}}) {
        EXPECT_EQ(em0200::CollisionSetBits(c.set, c.broken), c.expected) << c.set << " " << std::hex << c.broken;
    }
}

// The pack's collision groups become the body's collision (flag 64 on every
// part); its sets switch their attribute bits.
TEST(Em0200Sets, InitBuildsTheBodysCollisionAndTheSetsSwitchIt)
{
    fixtures::ColBlockSpec block;
    fixtures::AddColFloorQuad(block, D3DXVECTOR3(-4.0f, 6.0f, -4.0f), 8.0f, 8.0f);
    // Declared before the world and so destroyed after it: the bytes outlive the boss and anything
    // it built from them.
    const fixtures::Bytes pack = fixtures::WithDatMember(
        demodata::Em0200Pack(), {"em0200.col", "col", fixtures::BuildColContainer({fixtures::BuildColBlock(block)})});
    em0200test::cEm0200World world;
    ASSERT_TRUE(world.packReady);
    em0200* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    // This world's maker binds no pack to what it makes: Init's step again
    // with the pack bound.
    boss->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    // Run by hand between binding and unbinding the pack, so the boss is not left with a pack that
    // belongs to this test.
    boss->CreateBodyCollision();
    boss->ownPack.Set(nullptr, 0);
    ASSERT_NE(boss->collision, nullptr);
    EXPECT_TRUE(boss->collision->TestFlags(64));
    boss->SetCollisionSet(1);
    EXPECT_TRUE(boss->collision->HasAttribute(2));
    EXPECT_FALSE(boss->collision->HasAttribute(3));
    boss->SetCollisionSet(2);
    // Going from set 1 to set 2 must also take attribute 2 away; a switch that only added bits
    // would fail here.
    EXPECT_FALSE(boss->collision->HasAttribute(2));
    EXPECT_TRUE(boss->collision->HasAttribute(3));
    // The collision goes with its retired owner, as a frame's prune does.
    boss->Retire();
    ColMeshManager::Prune();
}

// The rows take no bit, bit 30, bits 28 to 31 and bits 27 to 31. The results do not simply add up:
// control 0 goes from 0 to 1 with four bits and to -1 with the fifth, while the last control
// leaves -1 as soon as one bit is set.
TEST(Em0200Sets, BrokenMeshesForNoneOneFourAndFiveBits)
{
    struct Case {
        std::uint32_t broken;
        int groups[em0200::kMeshControls];
    };
    for (const Case& c : {Case{0, {0, 0, 0, 0, 0, 0, -1}}, Case{1u << 30, {0, 1, 0, 0, 0, 0, 0}},
                          Case{0xf0000000u, {1, 1, 1, 1, 0, 0, 0}}, Case{0xf8000000u, {-1, 1, 1, -1, -1, 1, 0}}}) {
        int groups[em0200::kMeshControls];
        em0200::BrokenMeshGroups(c.broken, groups);
        for (int i = 0; i < em0200::kMeshControls; ++i)
            EXPECT_EQ(groups[i], c.groups[i]) << std::hex << c.broken << " control " << i;
    }
}

TEST(Em0200Impacts, TheLockWordSkipsBones25And49AndAMirroredMotionSwapsTheArms)
{
    struct Case {
        bool mirrored, locked;
        std::vector<int> bones;
        std::vector<int> sides;
    };
    for (const Case& c : {Case{false, false, {13, 25, 37, 49, 37}, {0, 0, 0, 0, 1}},
                          Case{false, true, {13, 37, 37}, {0, 0, 1}}, Case{true, true, {37, 37}, {1, 0}}}) {
        em0200::cImpact out[8];
        // Flags 0-3 and 6; mirrored, only 2 and 6 asked (with the lock).
        const std::uint32_t flags = c.mirrored ? 0x44u : 0x4fu;
        const int n = em0200::HandImpacts(flags, c.mirrored, c.locked, out);
        ASSERT_EQ(n, static_cast<int>(c.bones.size()));
        for (int i = 0; i < n; ++i) {
            // Bones of side 1 are numbered 24 above their counterparts on side 0, and the table
            // lists the side 0 number. An expected 37 with side 1 therefore stands for bone 61.
            EXPECT_EQ(out[i].bone - (out[i].side == 1 ? 24 : 0), c.bones[i]) << i;
            EXPECT_EQ(out[i].side, c.sides[i]) << i;
        }
    }
}

// ---- grab offers

TEST_F(Em0200Decide, ATearOffPromptNeedsTheArmDownThisFrameAndThePlayerWithinSixUnits)
{
    em020c* wrist = boss->WeakPoint(2);
    ASSERT_NE(wrist, nullptr);
    wrist->hp = 0;
    const cModelNode* bone = boss->GetBone(10);
    ASSERT_NE(bone, nullptr);
    // The translation sits in the fourth row of the matrix. The player is moved from this point
    // along x alone, so dx is the whole distance and 5.9 and 6.1 lie on either side of the limit
    // of 6.
    const float x = bone->world._41, y = bone->world._42, z = bone->world._43;
    struct Case {
        int open, goneB;
        float dx;
        int prompt;
    };
    // With the wrist open and in reach the prompt is 28 while the B arm is on and 30 once it is
    // gone. The third row is well in reach, so there the closed wrist alone must hold the offer
    // back.
    for (const Case c : {Case{1, 0, 5.9f, 28}, Case{1, 1, 5.9f, 30}, Case{0, 0, 1.0f, 0}, Case{1, 0, 6.1f, 0}}) {
        // Emptied first, so that an empty queue afterwards speaks for the one UpdateGrabOffers
        // call.
        PlayerCommands();
        PlayerAt(x + c.dx, y, z, false);
        boss->wristOpenA = c.open;
        boss->armGoneB = c.goneB;
        boss->UpdateGrabOffers();
        EXPECT_EQ(boss->offeredPrompt, c.prompt) << c.dx << " " << c.open;
        EXPECT_TRUE(PlayerCommands().empty()) << "an offer writes nothing into the player";
    }
}

TEST_F(Em0200Decide, TheFinisherIsOfferedOnlyWithTheCoreAtExactlyOneHitPoint)
{
    PlayerAt(0.0f, 40.0f, -60.0f, false);
    for (const int hp : {2, 1}) {
        boss->hp = hp;
        boss->UpdateGrabOffers();
        EXPECT_EQ(boss->offeredPrompt, hp == 1 ? em0200::kPromptFinisher : 0) << hp;
    }
    // The loop ended on 1 hit point, so the finisher was on offer just before. Taking away the
    // core is the only change, and the next update must withdraw the prompt.
    boss->parts[em0200::kPartCore].Clear();
    boss->UpdateGrabOffers();
    EXPECT_EQ(boss->offeredPrompt, 0) << "no core, no finisher";
}

// ---- the platform cycle

TEST_F(Em0200Decide, TheCycleReturnsToGm0241AndARandomPlatformMayRepeat)
{
    ASSERT_NE(boss->Platform(), nullptr);
    EXPECT_EQ(boss->Platform()->objId, 0x50241u);
    // Starting from 0x50241, three steps visit 0x50242 and 0x50243 and come back round. After each
    // step the platform that was current must be the one kept as the old platform.
    for (std::uint32_t id : {0x50242u, 0x50243u, 0x50241u}) {
        cGameObj* before = boss->Platform();
        boss->SpawnNextPlatform();
        ASSERT_NE(boss->Platform(), nullptr);
        EXPECT_EQ(boss->Platform()->objId, id);
        EXPECT_EQ(em0200Shared::LiveGameObj(boss->oldPlatform), before);
    }
    // Kept in the test's own pointer, because the boss holds no old platform at the end and the
    // test still has to ask this one whether it was retired.
    cGameObj* old = em0200Shared::LiveGameObj(boss->oldPlatform);
    std::set<std::uint32_t> ids;
    int repeats = 0;
    std::uint32_t last = boss->Platform()->objId;
    for (int i = 0; i < 60; ++i) {
        boss->SpawnRandomPlatform();
        const std::uint32_t id = boss->Platform()->objId;
        // Counts draws equal to the one before. The fixed cycle cannot repeat an id, so at least
        // one repeat in 60 draws shows that the random path does not go through it.
        repeats += id == last ? 1 : 0;
        last = id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_GT(repeats, 0);
    EXPECT_TRUE(old->IsRetired()) << "the random platform removes both";
    EXPECT_EQ(em0200Shared::LiveGameObj(boss->oldPlatform), nullptr);
}

// ---- idle, recovery, defeated

TEST_F(Em0200Decide, IdleWithBothArmsGonePlaysTheMirrored007AndPlatformMotion6)
{
    PlayerAt(0.0f, 40.0f, -10.0f, false);
    struct Case {
        int goneA, goneB, parameter, motion;
        bool mirrored;
        int platform;
    };
    // The parameter starts at 0 and the idle sets it from the arm flags. The A arm counts first:
    // with both gone the result is the same as with A alone, parameter 2 and the mirrored motion.
    for (const Case c : {Case{1, 1, 2, 0x007, true, 6}, Case{0, 1, 1, 0x007, false, 3},
                         Case{1, 0, 2, 0x007, true, 6}, Case{0, 0, 0, 0x001, false, 1}}) {
        boss->armGoneA = c.goneA;
        boss->armGoneB = c.goneB;
        Start(Act::Idle);
        boss->ResetFrame();
        boss->RunActions();
        EXPECT_EQ(boss->parameter, c.parameter);
        EXPECT_TRUE(Playing(c.motion)) << c.goneA << c.goneB;
        // Bit 1 of the play flags, value 2, marks a mirrored motion. It has to be checked apart
        // from the motion number, since two of the rows play 0x007 mirrored and one plays it
        // straight.
        EXPECT_EQ((boss->motion.GetPlayFlags() & 2u) != 0, c.mirrored);
        EXPECT_EQ(boss->platformMotion, c.platform);
        EXPECT_EQ(boss->stateTag, c.goneA != 0 ? 2 : c.goneB != 0 ? 1 : 0);
        EXPECT_EQ(boss->motion.seq.IsBound(), 0) << "the idle plays its motion alone";
    }
}

TEST_F(Em0200Decide, IdleChoosesInItsFirstFrameAndRemovesTheOldPlatform)
{
    boss->SpawnNextPlatform();
    cGameObj* old = em0200Shared::LiveGameObj(boss->oldPlatform);
    ASSERT_NE(old, nullptr);
    // Placed after the new platform is laid, so the player stands on the current one and not on
    // the one about to be removed.
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    Start(Act::Idle);
    boss->RunActions();
    EXPECT_FALSE(boss->IsAction(cObj::kModeNormal, Act::Idle)) << "an attack in the idle's first frame";
    EXPECT_TRUE(old->IsRetired());
}

// The idle skips its choice only on the frame its loop ends while the
// player's reaction lock is set; on any other frame, or with the lock
// clear, a boarded player draws an attack.
TEST_F(Em0200Locked, TheIdleWaitsOnItsLoopEndWhileThePlayerIsLockedAndChoosesOtherwise)
{
    struct Case {
        bool atEnd;
        int locked;
        bool chooses;
    };
    for (const Case c : {Case{true, 1, false}, Case{true, 0, true}, Case{false, 1, true}, Case{false, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "end " << c.atEnd << " locked " << c.locked);
        player.locked = 0;
        // The first run is made off the platform and unlocked, which brings the idle to step 1
        // without an attack. Only then are the frame, the platform and the lock set, so the second
        // run tests the loop end and not the idle's entry.
        PlayerAt(0.0f, 40.0f, -10.0f, false);
        Start(Act::Idle);
        boss->RunActions();
        ASSERT_TRUE(boss->IsActionStep(cObj::kModeNormal, Act::Idle, 1)) << "off the platform: no attack";
        // The last frame is the count less one. The next run passes it and wraps, and a frame
        // lower than before is the proof that the loop really ended in that run.
        boss->motion.SetFrame(c.atEnd ? static_cast<float>(boss->motion.GetMotion().FrameCount() - 1) : 0.0f);
        const float before = boss->motion.GetFrame();
        PlayerAt(0.0f, 40.0f, -10.0f, true);
        player.locked = c.locked;
        boss->RunActions();
        EXPECT_EQ(!boss->IsAction(cObj::kModeNormal, Act::Idle), c.chooses) << boss->action;
        if (!c.chooses) {
            EXPECT_LT(boss->motion.GetFrame(), before) << "the loop wrapped";
        }
    }
}

TEST_F(Em0200Decide, OnceBoardedTheIdleThrowsThePlayerBelowHeight30OrPast200Units)
{
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    Start(Act::Idle);
    // Set once, outside the loop. The rows depend on it still being 1 after a throw, which is what
    // the last check of each row makes sure of.
    boss->boardWord = 1;
    struct Case {
        float y, z;
        bool thrown;
    };
    // The player is off the platform in all three rows. At height 40 and 150 away he is left
    // alone; height 29 falls under 30, and 201 lies past 200, so either one is enough for the
    // throw.
    for (const Case c : {Case{40.0f, -150.0f, false}, Case{29.0f, -10.0f, true}, Case{40.0f, -201.0f, true}}) {
        PlayerCommands();
        PlayerAt(0.0f, c.y, c.z, false);
        // Needed in each row, because a throw leaves the boss in the recovery and the next row
        // would not be testing the idle.
        Start(Act::Idle);
        boss->Update();
        EXPECT_EQ(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, 4), c.thrown) << c.y << " " << c.z;
        EXPECT_EQ(HasCommand(PlayerCommands(), kPlayerThrowByEnemy, 3), c.thrown);
        EXPECT_EQ(boss->boardWord, 1) << "the board word stays";
    }
}

TEST_F(Em0200Decide, RecoverPicksItsMotionByParameterAndTheArmsGone)
{
    PlayerAt(0.0f, 40.0f, -10.0f, false);
    struct Case {
        int parameter, goneA, goneB, becomes, motion;
        bool mirrored;
        int platform;
    };
    // The missing arm changes the parameter itself: 4 without the B arm becomes 10 and 2 without
    // the A arm becomes 9, each with its own motion. An unlisted parameter such as 99 is kept as
    // it is and plays the same motions as 4.
    for (const Case c : {Case{4, 0, 0, 4, 0x00e, false, 2}, Case{4, 0, 1, 10, 0x008, false, 5},
                         Case{2, 1, 0, 9, 0x004, true, 7}, Case{3, 0, 0, 3, 0x00f, true, 2},
                         Case{5, 0, 0, 5, 0x003, false, 2}, Case{99, 0, 0, 99, 0x00e, false, 2}}) {
        boss->armGoneA = c.goneA;
        boss->armGoneB = c.goneB;
        const int laid = boss->platformsLaid;
        Start(Act::Recover, c.parameter);
        boss->RunActions();
        EXPECT_EQ(boss->parameter, c.becomes);
        EXPECT_TRUE(Playing(c.motion)) << c.parameter << " " << c.goneA << c.goneB;
        EXPECT_EQ((boss->motion.GetPlayFlags() & 2u) != 0, c.mirrored);
        EXPECT_EQ(boss->platformMotion, c.platform);
        EXPECT_EQ(boss->platformsLaid, laid + 1) << "a new random platform";
        EXPECT_EQ(boss->lossTotal, 0);
    }
}

TEST_F(Em0200Decide, DefeatedHoldsZeroHitPoints)
{
    Start(Act::Defeated);
    for (int f = 0; f < 40; ++f) {
        // The hit points are raised again before each frame, so the test fails if the action
        // cleared them just once at its start.
        boss->hp = 500;
        cEm0200World::StepAll(*boss, 1);
        ASSERT_EQ(boss->hp, 0) << f;
    }
    EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::Defeated));
}

TEST_F(Em0200Decide, TheEntranceRunsAppearThenAppearEndThenTheIdle)
{
    Hw::cDebugCapture log;
    // Off the platform, so the idle at the end of the chain cannot turn into an attack in the
    // frame in which it is reached and checked.
    PlayerAt(0.0f, 40.0f, -10.0f, false);
    Start(Act::Appear);
    EXPECT_LT(RunUntilLeaves(Act::Appear, 200), 200);
    EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::AppearEnd));
    EXPECT_LT(RunUntilLeaves(Act::AppearEnd, 200), 200);
    EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::Idle));
    EXPECT_TRUE(log.Contains(" action 58\n")) << "logged at its first start";
}

// ---- arm attacks

TEST(Em0200Bend, APlayerAtPlatformXMinusSixGivesTargetsZeroAndOne)
{
    // The second argument turns the scale round: at -6 one side is at 0 and the other at 1, and
    // the middle gives 0.5. On side 0 the target is already 1 at x = 4.
    EXPECT_FLOAT_EQ(em0200::BendTarget(-6.0f, 0), 0.0f);
    EXPECT_FLOAT_EQ(em0200::BendTarget(-6.0f, 1), 1.0f);
    EXPECT_FLOAT_EQ(em0200::BendTarget(4.0f, 0), 1.0f);
    EXPECT_FLOAT_EQ(em0200::BendTarget(0.0f, 1), 0.5f);
}

TEST_F(Em0200Decide, TheBendStepIsAtMostFiveHundredthsTimesTheTimeScale)
{
    const D3DXVECTOR4 at = boss->Platform()->Position();
    // Six units to the side of the platform, where the swing's target is 1. From 0 the weight
    // needs ten full steps at time scale 1 to reach 0.5, well within the 40 frames allowed.
    PlayerAt(at.x - 6.0f, 40.0f, at.z, true);
    Start(Act::TrackingSwingB);
    float last = 0.0f, most = 0.0f;
    for (int f = 0; f < 40 && boss->IsAction(cObj::kModeNormal, Act::TrackingSwingB); ++f) {
        boss->Update();
        // The small extra term allows for float rounding in the difference. Together with the
        // equality after the loop it shows that the limit is both kept and reached.
        ASSERT_LE(std::fabs(boss->bendWeight - last), 0.05f * boss->timeScale + 1e-6f) << f;
        most = std::max(most, std::fabs(boss->bendWeight - last));
        last = boss->bendWeight;
    }
    EXPECT_GT(last, 0.5f) << "it bends toward the target 1";
    EXPECT_FLOAT_EQ(most, 0.05f * boss->timeScale) << "the first steps are clamped";
}

TEST_F(Em0200Decide, BothSwingStaggersThrowWithRecover2)
{
    const em0200test::cSoundsAt sounds;
    for (int action : {Act::SwingStaggerA, Act::SwingStaggerB}) {
        PlayerAt(0.0f, 40.0f, -10.0f, true);
        PlayerCommands();
        em0200test::cSoundsAt::Played().clear();
        Start(action);
        // The player is put back on the current platform before each frame, so the hit finds him
        // at a known place. The position of sound 175 is compared with that place below.
        RunUntilLeaves(action, 200, [&] { PlayerAt(0.0f, 40.0f, -10.0f, true); });
        EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, 2)) << action;
        const auto list = PlayerCommands();
        EXPECT_TRUE(HasCommand(list, kPlayerThrowByEnemy, 0)) << action;
        EXPECT_TRUE(HasCommand(list, kPlayerKnockByEnemy, 0)) << action;
        const D3DXVECTOR4* knock = em0200test::cSoundsAt::At(175);
        ASSERT_NE(knock, nullptr) << action << ": the knock sounds at the player";
        EXPECT_EQ(knock->z, -10.0f);
        EXPECT_EQ(knock->y, 40.0f);
    }
}

// A swing's or a wrist grab's start effect rides the body motion's kill
// handle, a volley's stands free.
TEST_F(Em0200Decide, AnArmAttacksStartEffectOnTheMotionHandleEndsWithTheNextKillingMotion)
{
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    struct Case {
        int action;
        int onHandle;
    };
    for (const Case c : {Case{Act::SwingStaggerA, 1}, Case{Act::PlatformStrikeB, 1}, Case{Act::ArmFlareA, 1},
                         Case{Act::CoreBurstA, 1}, Case{Act::CoreVolleyA, 0}, Case{Act::WristGrabA, 1},
                         Case{Act::WristGrabB, 1}, Case{Act::WristShakeA, 1}, Case{Act::WristShakeB, 0}}) {
        // Ends what an earlier row left on the handle, so the count after one run belongs to this
        // row's action.
        boss->motionEffects.effectA.KillAll(1);
        Start(c.action);
        boss->RunActions();
        // A count of 0 says that nothing is held on the handle, not that no effect was made. After
        // the killing motion the count must be 0 in all rows.
        EXPECT_EQ(boss->motionEffects.effectA.Count(), c.onHandle) << c.action;
        boss->PlayBody(0x001, -1, 0.0f, cMotion::kPlayKillEffectA);
        EXPECT_EQ(boss->motionEffects.effectA.Count(), 0) << c.action;
    }
}

TEST_F(Em0200Decide, TheSummonsSpawnAPairOnEveryFrameOfFlag6)
{
    for (int action : {Act::SummonA, Act::SummonB}) {
        const int before = boss->pairsSpawned;
        int flagFrames = 0;
        Start(action);
        for (int f = 0; f < 200 && boss->IsAction(cObj::kModeNormal, action); ++f) {
            cEm0200World::StepAll(*boss, 1);
            // The action is asked for again after the frame, because a frame that leaves the
            // summon may already play another motion whose flags must not be counted. No player is
            // made in this test, so the idle that follows has nobody to attack.
            if (boss->IsAction(cObj::kModeNormal, action) && boss->SeqFlagA(6) != 0)
                ++flagFrames;
        }
        EXPECT_GE(flagFrames, 2) << action;
        EXPECT_EQ(boss->pairsSpawned - before, flagFrames) << action;
        EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::Idle));
    }
}

// ---- smashes and counters

TEST_F(Em0200Decide, MissingTheNineHundredFrameWindowThrowsKind3AndRecover4)
{
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    cGameObj* first = boss->Platform();
    Start(Act::PlatformSmashA);
    int frames = 0;
    // The cap only stops a runaway. The frames before the window opens count as well, so the total
    // must come out above 900.
    for (; frames < 3000 && boss->IsAction(cObj::kModeNormal, Act::PlatformSmashA); ++frames) {
        // The player stays on the struck platform.
        gPlayer->groundObject = first;
        cEm0200World::StepAll(*boss, 1);
        // The boss's frame does not advance the slow motion, so the test drives it by hand, once
        // after each frame.
        SlowMotionManager::UpdateFrame();
    }
    EXPECT_NE(boss->Platform(), first) << "the next platform was laid";
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, 4)) << boss->action;
    EXPECT_TRUE(HasCommand(PlayerCommands(), kPlayerThrowByEnemy, 3));
    EXPECT_GT(frames, 900);
}

// On flag A 6 a smash throws a player held in its reaction (kind 2) and
// recovers with the row's parameter; a free player is not thrown.
TEST_F(Em0200Locked, ASmashThrowsALockedPlayerOnFlag6WithKind2AndRecoversByTheRow)
{
    struct Case {
        int action, recover;
    };
    const Case cases[] = {{Act::PlatformSmashA, 2}, {Act::PlatformSmashB, 3}, {Act::OneArmSmashA, 3},
                          {Act::OneArmSmashB, 2}};
    for (const Case c : cases) {
        for (int locked : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "action " << c.action << " locked " << locked);
            PlayerCommands();
            player.locked = locked;
            Start(c.action);
            std::vector<ObjCommandQueue::cCommand> sent;
            // (The first frame plays the smash's motion from its start.)
            for (int f = 0;
                 f < 2000 && boss->IsAction(cObj::kModeNormal, c.action) && (f == 0 || boss->motion.GetFrame() < 60.0f);
                 ++f) {
                PlayerAt(0.0f, 40.0f, -10.0f, true);
                cEm0200World::StepAll(*boss, 1);
                const auto now = PlayerCommands();
                // The helper empties the queue each time, so the frames' commands are gathered
                // here and the throw is found whichever frame sent it.
                sent.insert(sent.end(), now.begin(), now.end());
                SlowMotionManager::UpdateFrame();
            }
            EXPECT_EQ(HasCommand(sent, kPlayerThrowByEnemy, 2), locked != 0);
            if (locked != 0) {
                EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, c.recover)) << boss->action;
                // Left on the flag's frame (the smash's motion still on).
                EXPECT_GE(boss->motion.GetFrame(), 40.0f);
                EXPECT_LT(boss->motion.GetFrame(), 42.0f);
            } else {
                EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, c.action)) << boss->action;
                EXPECT_GE(boss->motion.GetFrame(), 60.0f) << "past the flag";
            }
            // The smash may be left with its window open, and the next row has to begin at normal
            // speed.
            if (SlowMotionManager::IsRunning() != 0)
                SlowMotionManager::Stop(0, 0, 0);
        }
    }
}

TEST_F(Em0200Decide, LandingOnTheNewPlatformEndsSlowMotion)
{
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    cGameObj* first = boss->Platform();
    Start(Act::PlatformSmashA);
    // The player is held on the struck platform until the window opens, so that the move after the
    // loop is his first landing on the new one.
    for (int f = 0; f < 200 && SlowMotionManager::IsRunning() == 0; ++f) {
        gPlayer->groundObject = first;
        cEm0200World::StepAll(*boss, 1);
    }
    ASSERT_NE(SlowMotionManager::IsRunning(), 0) << "the window opened";
    // Drops what the smash sent up to now, so the end command found below comes from the landing
    // frame.
    PlayerCommands();
    gPlayer->groundObject = boss->Platform();
    cEm0200World::StepAll(*boss, 1);
    EXPECT_EQ(SlowMotionManager::IsRunning(), 0);
    EXPECT_TRUE(HasCommand(PlayerCommands(), kPlayerEndSlowState, 0));
    // Landing closes the window but does not cut the action short; the smash goes on.
    EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::PlatformSmashA));
}

TEST_F(Em0200Decide, PlatformCounterADealsOneThousandToEachArmAndTheBodyOnceThenTheFloorHolds)
{
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    struct Case {
        int hp, after;
    };
    // 140000 less 1000 gives 139000. 120500 would come to 119500, but the body is held at 120000.
    // The arms have no part in that floor and lose their full 1000 in both rows.
    for (const Case c : {Case{140000, 139000}, Case{120500, 120000}}) {
        boss->hp = c.hp;
        for (int side = 0; side < 2; ++side)
            boss->Arm(side)->hp = em0200Arm::kHp;
        Start(Act::PlatformCounterA);
        // Runs on for 60 frames, so a second strike later in the motion would show in the totals.
        for (int f = 0; f < 60; ++f) {
            gPlayer->groundObject = boss->Platform();
            cEm0200World::StepAll(*boss, 1);
        }
        EXPECT_EQ(boss->hp, c.after);
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(boss->Arm(side)->hp, em0200Arm::kHp - 1000) << side;
    }
}

TEST_F(Em0200Decide, PlatformCounterBKeepsAnEarlierCountdownAndCounterAClearsIt)
{
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    for (int action : {Act::PlatformCounterB, Act::PlatformCounterA}) {
        // A leftover countdown from before. Counter B keeps it and takes one off in its first
        // frame, 50 to 49; counter A starts it again from 0.
        boss->ActionScratch.slowFrames = 50;
        Start(action);
        boss->RunActions();
        EXPECT_EQ(boss->ActionScratch.slowFrames, action == Act::PlatformCounterB ? 49 : 0) << action;
    }
}

// The debris' prompt point is made from the pieces' own record: where the
// boss stands, turned as it is.
std::vector<std::pair<std::uint32_t, ObjSpawnInfo>> gDebrisMade;

TEST_F(Em0200Decide, TheDebrisMarkerStandsOnTheBossesPlace)
{
    gDebrisMade.clear();
    em0200::debrisMaker = [](std::uint32_t id, const ObjSpawnInfo& at) -> cGameObj* {
        gDebrisMade.emplace_back(id, at);
        // Nothing is made; the call is recorded and answered with null. SpawnDebris must still ask
        // for all four objects, and the marker is the last of them.
        return nullptr;
    };
    boss->Position() = enemytest::At(30.0f, 5.0f, 40.0f);
    boss->Angles().y = 0.7f;
    D3DXMATRIX tilt;
    D3DXMatrixRotationX(&tilt, 0.2f);
    // The tilt is set apart from the angles, so the marker has to carry both over: 0.7 in its y
    // angle, and the sine of 0.2, about 0.199, in element _23 of its rotation.
    boss->SetRotationMatrix(tilt);
    for (int kind : {1, 5}) {
        gDebrisMade.clear();
        boss->SpawnDebris(kind);
        ASSERT_EQ(gDebrisMade.size(), 4u) << kind;
        const auto& [id, marker] = gDebrisMade.back();
        EXPECT_EQ(id, gm0261::kId);
        EXPECT_FLOAT_EQ(marker.position.x, 30.0f) << kind;
        EXPECT_FLOAT_EQ(marker.position.y, 5.0f);
        EXPECT_FLOAT_EQ(marker.position.z, 40.0f);
        EXPECT_FLOAT_EQ(marker.angles[1], 0.7f);
        EXPECT_FLOAT_EQ(marker.rotation._23, tilt._23);
        EXPECT_EQ(marker.spawnWordA, kind == 1 ? 2u : 1u);
    }
}

// The counter strikes on the frame its motion reaches flag A 6, not the
// frame after.
TEST_F(Em0200Decide, TheCounterStrikesInTheFrameItsMotionReachesFlag6)
{
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    boss->hp = 140000;
    Start(Act::PlatformCounterA);
    int f = 0;
    // Stops after the first frame that shows the flag. The strike must already be in the hit
    // points then, 140000 down to 139000; a strike one frame late would still show 140000.
    for (; f < 60 && boss->SeqFlagA(6) == 0; ++f) {
        gPlayer->groundObject = boss->Platform();
        cEm0200World::StepAll(*boss, 1);
    }
    ASSERT_NE(boss->SeqFlagA(6), 0) << "the flag came";
    EXPECT_EQ(boss->hp, 139000) << "in the flag's first frame " << f;
}

// The counter clears the fallen pieces before it lays its own.
TEST_F(Em0200Decide, TheCounterRetiresEveryFallenPiece)
{
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    auto* piece = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(piece, nullptr);
    piece->objId = 0x50244;
    piece->buildContext = &ObjManager::BuildContext();
    {
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(piece, false);
    }
    Start(Act::PlatformCounterB);
    boss->RunActions();
    EXPECT_TRUE(piece->IsRetired());
}

// A smash's start effect rides the body motion's kill handle: the next
// motion played with flag 0x20 ends it.
TEST_F(Em0200Decide, ASmashStartEffectEndsWithTheNextKillingMotion)
{
    PlayerAt(0.0f, 40.0f, -10.0f, true);
    for (int action : {Act::PlatformSmashA, Act::PlatformSmashB, Act::OneArmSmashA, Act::OneArmSmashB}) {
        boss->motionEffects.effectA.KillAll(1);
        Start(action);
        boss->RunActions();
        // One start effect on the handle, no more: a second one would show that the smash's first
        // frame started it twice.
        EXPECT_EQ(boss->motionEffects.effectA.Count(), 1) << action;
        boss->PlayBody(0x001, -1, 0.0f, cMotion::kPlayKillEffectA);
        EXPECT_EQ(boss->motionEffects.effectA.Count(), 0) << action;
        if (SlowMotionManager::IsRunning() != 0)
            SlowMotionManager::Stop(0, 0, 0);
    }
}

// ---- the room's skips

TEST_F(Em0200DecideHard, SkipToCorePhaseLeavesTheChestBrokenTheCoreOpenAndAction37)
{
    PlayerAt(0.0f, 40.0f, -10.0f, false);
    // No fight comes before this. One call has to produce the whole state that breaking both arms
    // and the chest would leave, and the checks below go through it part by part.
    boss->SkipToCorePhase();
    EXPECT_EQ(boss->partsBroken & em0200::kChestBits, em0200::kChestBits);
    EXPECT_EQ(boss->coreOpen, 1);
    EXPECT_EQ(boss->armGoneA, 1);
    EXPECT_EQ(boss->armGoneB, 1);
    for (int slot = 4; slot < 9; ++slot) {
        ASSERT_NE(boss->WeakPoint(slot), nullptr);
        EXPECT_EQ(boss->WeakPoint(slot)->hp, 0) << slot;
        EXPECT_TRUE(boss->WeakPoint(slot)->IsAction(cObj::kModeNormal, em020c::kActDestroyed)) << slot;
        EXPECT_EQ(boss->WeakPoint(slot)->IsDestroyed(), 1) << slot;
    }
    EXPECT_EQ(boss->hp, em0200::kRestartHealth);
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::WeakPointBreak, 0, 0));
    // Reading the queue also empties it, so the fling found after the second skip cannot come from
    // the first.
    EXPECT_TRUE(HasCommand(PlayerCommands(), kPlayerReactWeakPoint, 0));
    EXPECT_GE(boss->Core()->humsStarted, 1);

    boss->SkipToArmsGone();
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::CollapseStart, 0, 1));
    EXPECT_TRUE(HasCommand(PlayerCommands(), kPlayerFlingByEnemy, 0));
}

// ---- a fight

// The log of a seeded fight of 3000 frames with a scripted player record on
// the current platform.
std::string Fight(cEm0200World& world, em0200*& boss)
{
    // Started before the boss is made, so the capture also holds the platform laid before the
    // first frame; the lines are picked out of it after the fight.
    Hw::cDebugCapture log;
    SlowMotionManager::Init();
    ObjCommandQueue::Clear();
    // The boss made and its platform laid before the player comes.
    cGameObj* p = gPlayer;
    // The player from an earlier fight is set aside and handed back after the making, so the
    // fights start alike whether or not he already exists.
    gPlayer = nullptr;
    gRandom.SetSeed(0x226);
    boss = world.Boss();
    if (boss == nullptr)
        return {};
    boss->MakePlatform(em0200::kPlatformIds[0]);
    // Seeded again here: the making draws as the packs' state gives.
    gRandom.SetSeed(0x226);
    // The pick counter goes on from one choice to the next, so it has to start from the same value
    // for two fights to choose alike.
    boss->pickCounter = 0;
    if (p != nullptr)
        gPlayer = p;
    else
        p = world.Player(enemytest::At(0.0f, 40.0f, -10.0f));
    for (int f = 0; f < 3000; ++f) {
        // The player is set back to the same point on the current platform before each frame, so
        // the boss finds him boarded whatever it did in the last one. His commands are drained and
        // dropped: throws are sent but do not move him.
        p->Position() = p->centre = enemytest::At(0.0f, 40.0f, -10.0f);
        p->groundObject = boss->Platform();
        cEm0200World::StepAll(*boss, 1);
        SlowMotionManager::UpdateFrame();
        ObjCommandQueue::Drain(*p, [](cObj&, const ObjCommandQueue::cCommand&, void*) {}, nullptr);
    }
    std::string lines;
    std::size_t at = 0;
    const std::string& text = log.Text();
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.find("chose action") != std::string::npos || line.find("laid") != std::string::npos)
            lines += line.substr(line.find(' ', line.find('#'))) + "\n";
        // A last line without a line break is still handled; the position then goes to the end of
        // the text and the loop stops.
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST_F(Em0200Decide, ASeededFightChoosesAttacksLaysPlatformsAndRepeatsItsTrace)
{
    // A first fight warms what the services set up on first use (their
    // draws come once in a run).
    em0200* warm = nullptr;
    Fight(world, warm);
    em0200* first = nullptr;
    const std::string a = Fight(world, first);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->attacksChosen, 10);
    EXPECT_GT(first->platformsLaid, 3);
    EXPECT_NE(a.find("chose action"), std::string::npos) << a;
    // 0x50242 is the second platform of the cycle, so its line shows that the fight got past the
    // one laid at the start.
    EXPECT_NE(a.find("platform 50242 laid"), std::string::npos) << a;
    em0200* second = nullptr;
    const std::string b = Fight(world, second);
    EXPECT_EQ(std::hash<std::string>{}(a), std::hash<std::string>{}(b)) << a << "\n----\n" << b;
}

} // namespace

namespace {

TEST_F(Em0200Decide, RocksAreThrownFromTheWristAndDroppedOnThePlayer)
{
    // Both calls come before there is a player and must leave the count at 0. The 20 throws and
    // one drop further down then make exactly 21, one rock for each call.
    boss->ThrowRocks(0);
    boss->DropRocks();
    EXPECT_EQ(boss->rocksThrown, 0) << "no player, no rock";
    PlayerAt(0.0f, 40.0f, -10.0f, false);
    const cModelNode* wrist = boss->GetBone(10);
    ASSERT_NE(wrist, nullptr);
    D3DXMATRIX inverse;
    ASSERT_NE(D3DXMatrixInverse(&inverse, nullptr, &wrist->world), nullptr);
    // Takes a world point into the wrist's frame, as a row vector times the inverse with the
    // translation in its fourth row. Height and spread are defined in that frame, so they cannot
    // be read from world coordinates while the wrist is turned.
    const auto local = [&](const D3DXVECTOR4& p) {
        return D3DXVECTOR3(p.x * inverse._11 + p.y * inverse._21 + p.z * inverse._31 + inverse._41,
                           p.x * inverse._12 + p.y * inverse._22 + p.z * inverse._32 + inverse._42,
                           p.x * inverse._13 + p.y * inverse._23 + p.z * inverse._33 + inverse._43);
    };
    const D3DXVECTOR3 player = local(gPlayer->centre);
    for (int i = 0; i < 20; ++i) {
        boss->ThrowRocks(0);
        const em0200::cRock& r = boss->lastRock;
        EXPECT_TRUE(r.id == 0x501eau || r.id == 0x501ebu);
        const D3DXVECTOR3 start = local(r.start);
        EXPECT_NEAR(start.y, player.y + 100.0f, 1e-2f) << "100 over the player in the wrist's frame";
        // The distance from the wrist's own y axis in its frame. Throws start between 30 and 50
        // out, with a little room for rounding.
        const float out = std::sqrt(start.x * start.x + start.z * start.z);
        EXPECT_GE(out, 30.0f - 1e-3f);
        EXPECT_LE(out, 50.0f + 1e-3f);
        EXPECT_NEAR(std::sqrt(r.direction.x * r.direction.x + r.direction.y * r.direction.y +
                              r.direction.z * r.direction.z),
                    0.5f, 1e-4f)
            << "halved below the two hardest settings";
        EXPECT_LT(r.direction.y, 0.0f);
    }
    boss->DropRocks();
    const em0200::cRock& r = boss->lastRock;
    EXPECT_NEAR(std::sqrt(r.direction.x * r.direction.x + r.direction.y * r.direction.y + r.direction.z * r.direction.z),
                0.8f, 1e-4f);
    // Comes to 40 + 40.5 - 3 = 77.5. A drop starts 150 back along its direction, so the steepness
    // of the fall decides the height, and the bound holds for the flattest fall allowed for here.
    EXPECT_GT(r.start.y, 40.0f + 150.0f * 0.27f - 3.0f) << "150 back along the fall";
    EXPECT_EQ(boss->rocksThrown, 21);
}

} // namespace

namespace {

// The boss's phases on a worker while the player takes its queue on
// another: the throw reaches the player only through the queue.
TEST_F(Em0200Decide, ASmashOnAWorkerWritesThePlayerOnlyThroughItsQueue)
{
    PlayerAt(0.0f, 20.0f, -10.0f, false);
    Start(Act::PlatformSmashA);
    // Set after the worker's last frame, so once it reads true the commands are already queued.
    // The list of taken commands is used by this thread alone and needs no lock.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int f = 0; f < 300 && !boss->IsAction(cObj::kModeNormal, Act::Recover); ++f)
            cEm0200World::StepAll(*boss, 1);
        done.store(true);
    });
    std::vector<ObjCommandQueue::cCommand> taken;
    const auto take = [&] {
        ObjCommandQueue::Drain(
            *gPlayer,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                static_cast<std::vector<ObjCommandQueue::cCommand>*>(context)->push_back(c);
            },
            &taken);
    };
    while (!done.load())
        take();
    worker.join();
    // One more drain after the join, for commands queued between the loop's last drain and the
    // flag. The boss is read from this thread only from here on, when the worker has ended.
    take();
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, 4));
    EXPECT_TRUE(HasCommand(taken, kPlayerThrowByEnemy, 3));
}

} // namespace

namespace {

TEST_F(Em0200Decide, TheHumsFollowTheNearestSourceInTheirRangesAndStopWhenNoneIsNear)
{
    const cModelNode* wrist = boss->GetBone(10);
    const cModelNode* hand = boss->GetBone(7);
    ASSERT_NE(wrist, nullptr);
    ASSERT_NE(hand, nullptr);
    struct Case {
        const cModelNode* near;
        float dx;
        int weakSlot;
        bool handHums;
    };
    // On the A wrist, then 35 units behind it (inside the 40 kept while it
    // hums), then far from everything.
    const float far = 500.0f;
    // The order of the rows matters, as the humming state carries over: the second row, at 35,
    // holds because the first one started the hum. The last row has to stop both hums, with slot
    // -1 and no hum left.
    for (const Case c : {Case{wrist, 0.0f, 2, true}, Case{wrist, 35.0f, 2, true}, Case{wrist, far, -1, false}}) {
        PlayerAt(c.near->world._41, c.near->world._42, c.near->world._43 - c.dx, false);
        boss->UpdateWeakPointHum();
        boss->UpdateHandHum();
        EXPECT_EQ(boss->weakHumSlot, c.weakSlot) << c.dx;
        EXPECT_EQ(boss->weakHum != 0, c.weakSlot >= 0) << c.dx;
        EXPECT_EQ(boss->handHumSide >= 0, c.handHums) << c.dx;
    }
    // The loop ended with the hums off, so moving to the hand starts one. The second update finds
    // the same source and must not start it again.
    const int started = boss->humsStarted;
    PlayerAt(hand->world._41, hand->world._42, hand->world._43, false);
    boss->UpdateHandHum();
    boss->UpdateHandHum();
    EXPECT_EQ(boss->handHumSide, 0);
    EXPECT_EQ(boss->humsStarted, started + 1) << "one start while the source stays";
    boss->armGoneA = 1;
    boss->UpdateHandHum();
    EXPECT_NE(boss->handHumSide, 0) << "a torn arm's hand hums no more";
}

TEST_F(Em0200Decide, AFinishedHandPoseGoesBackToItsRestMotion)
{
    cMotion* hand = boss->handMotion(0);
    ASSERT_NE(hand, nullptr);
    struct Case {
        int stage, finished, stageAfter;
    };
    // A finished pose in stage 4 or 20 goes back to stage 0. Stage 4 stays while it is unfinished,
    // and stage 3 stays even when finished.
    for (const Case c : {Case{4, 1, 0}, Case{20, 1, 0}, Case{4, 0, 4}, Case{3, 1, 3}}) {
        boss->handStage[0] = c.stage;
        boss->handFinished[0] = c.finished;
        const std::uint32_t plays = hand->PlayCount();
        boss->UpdateHandPoses();
        EXPECT_EQ(boss->handStage[0], c.stageAfter) << c.stage << " " << c.finished;
        // The rest motion is played once, and only in the rows that go back to stage 0; the other
        // rows must leave the hand's motion alone.
        EXPECT_EQ(hand->PlayCount(), plays + (c.stageAfter == 0 ? 1u : 0u)) << c.stage;
    }
}

} // namespace

namespace {

TEST_F(Em0200Decide, AnEm0209KeepsItsOwnerAndRetiresWithIt)
{
    auto* wisp = dynamic_cast<em0209*>(world.Make(em0209::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(wisp, nullptr);
    wisp->SetOwner(boss, 0.0f);
    EXPECT_EQ(wisp->Owner(), boss);
    // A step with the owner alive comes first, to show that the retirement below follows from the
    // owner going and not from the step itself.
    cEm0200World::Step(*wisp);
    EXPECT_FALSE(wisp->IsRetired());
    boss->Retire();
    cEm0200World::Step(*wisp);
    EXPECT_TRUE(wisp->IsRetired()) << "at once, no vanish";
    EXPECT_EQ(wisp->vanishing, 0);
}

} // namespace
