// The arena boss em0600 on the demo packs: its two tables of 31 and the
// guard of the action number, the load and the frame, the fade, the freeze
// that passes the weapon by, the ranged cues; the damage shared with a
// limb, the phase floors, hit sounds, armour, seals and the checkpoint
// restart; the decision, the leash and the summon's slow world; the limbs'
// motion table, damage looks, flash, fade and patterns; the faces' motions
// and blink.

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/ArenaSphere.h"
#include "enemy/em0600/Em0600Names.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "model/cAddMotion.h"
#include "model/cModelMesh.h"
#include "model/ExpFile.h"
#include "model/cExpressionCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/ObjActionTable.h"
#include "enemy/RocketAscentEnemies.h"
#include "enemy/em0100/Em0100World.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0600test::cEm0600World;
namespace C = Em0600Commands;

// The pack with the member of that name holding other data.
fixtures::Bytes WithMember(const fixtures::Bytes& pack, const char* name, const fixtures::Bytes& data)
{
    // Unpacks, swaps and packs again, leaving the caller's bytes as they were. A name that no
    // member bears changes nothing and raises no error, so a misspelt name gives back the same
    // content.
    std::vector<fixtures::DatMember> members = fixtures::ReadDat(pack);
    for (fixtures::DatMember& member : members) {
        if (member.name == name) {
            member.data = data;
        }
    }
    return fixtures::BuildDat(members);
}

// A boss with all its limbs and a player 40 units in front of it, on +z, the side it faces at the
// start. Tests that need other packs build their own world instead.
class Em0600Made : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        // Checked once here so that the tests can use boss->Limb(k) without a null check of their
        // own.
        for (int k = 0; k < em0600::kLimbs; ++k)
            ASSERT_NE(boss->Limb(k), nullptr) << k;
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
        ASSERT_NE(player, nullptr);
    }
    // The player's queue, taken.
    std::vector<ObjCommandQueue::cCommand> PlayerCommands() { return cEm0600World::Taken(*player); }
    cEm0600World world;
    em0600* boss = nullptr;
    cGameObj* player = nullptr;
};

// ---- the tables

TEST(Em0600Tables, ThirtyOneRowsEachInTheirOrder)
{
    // The sizes are settled at compile time, so the fixed indices below cannot run past either
    // table.
    static_assert(std::size(em0600::ActionCheckTable) == 31 && std::size(em0600::ActionExecTable) == 31);
    EXPECT_EQ(em0600::ActionCheckTable[0], &em0600::CheckIdle);
    EXPECT_EQ(em0600::ActionExecTable[0], &em0600::ActIdle);
    EXPECT_EQ(em0600::ActionExecTable[3], &em0600::ActArmCycle);
    EXPECT_EQ(em0600::ActionExecTable[4], &em0600::ActFrontBlast);
    EXPECT_EQ(em0600::ActionExecTable[5], &em0600::ActPodLaunch);
    EXPECT_EQ(em0600::ActionExecTable[6], &em0600::ActSummon);
    EXPECT_EQ(em0600::ActionCheckTable[1], &em0600::CheckPartReady);
    EXPECT_EQ(em0600::ActionCheckTable[17], &em0600::CheckGrabLowExit);
    EXPECT_EQ(em0600::ActionCheckTable[23], &em0600::CheckHoldExit);
    EXPECT_EQ(em0600::ActionCheckTable[2], &em0600::CheckPartReady);
}

// A two-entry table (the companions' shape): 5 and -1 both run entry 0.
struct cTwoRows : cObjMot {
    // Counts the runs of each entry, to tell which handler the guard picked and that it ran once.
    int ran[2] = {0, 0};
    void A() { ++ran[0]; }
    void B() { ++ran[1]; }
};

TEST(Em0600Tables, ActionsOutsideATwoEntryTableRunActionZero)
{
    using T = ObjActionTable<cTwoRows, 2>;
    static constexpr T::Handler kRows[2] = {&cTwoRows::A, &cTwoRows::B};
    // 2 is the first number past this table; 0x7fffffff would show a guard that overflows on large
    // numbers.
    for (std::int32_t n : {5, -1, 2, 0x7fffffff}) {
        cTwoRows o;
        o.action = n;
        ASSERT_EQ(T::RunEntry(o, kRows), 1);
        // The guard also writes the 0 back into the object, so later code that reads the action
        // sees the one that really ran.
        EXPECT_EQ(o.action, 0) << n;
        EXPECT_EQ(o.ran[0], 1) << n;
        EXPECT_EQ(o.ran[1], 0) << n;
    }
}

TEST_F(Em0600Made, OutsideActionsRunTheIdle)
{
    // The cooling blast keeps the idle's decision quiet.
    boss->frontBlastCooldown = 1e6f;
    // The rows go from 0 to 30, so 31 is the first number outside.
    for (std::int32_t n : {31, -1, 0x7fffffff}) {
        // SetAction takes the number as it is; the correction comes when the frame runs the table.
        boss->SetAction(cObj::kModeNormal, n, 0, 0);
        cEm0600World::Frame(*boss);
        EXPECT_EQ(boss->action, em0600::kActIdle) << n;
    }
}

// ---- the class and its life

TEST_F(Em0600Made, StartsWholeInPhaseSevenWithItsLimbsAndBattleWord)
{
    EXPECT_EQ(boss->hp, em0600::kStartHp);
    EXPECT_EQ(boss->maxHp, em0600::kStartHp);
    EXPECT_EQ(boss->phase, 7);
    EXPECT_EQ(boss->lastPick, -1);
    EXPECT_EQ(boss->IsDefeated(), 0);
    EXPECT_EQ(boss->secondVolumeArmed, 0);
    EXPECT_EQ(em0600::ArenaCentre.x, 0.0f);
    EXPECT_EQ(ArenaSphere::ArenaCentre().z, 0.0f);
}

TEST(Em0600Frame, ThePackWithoutABoneMotionOrBankStillSteps)
{
    // Each pack without a bone its code reads, its motions or its bank: the
    // boss, its limbs and faces still load and step (ASan watches).
    struct cCase {
        int bone;
        bool motions, bank;
    };
    // The number is the bone left out of the boss's pack, and -1 leaves none out. The last two
    // cases drop the motions and then the bank instead.
    for (const cCase c : {cCase{2, true, true}, cCase{6, true, true}, cCase{10, true, true}, cCase{12, true, true},
                          cCase{18, true, true}, cCase{75, true, true}, cCase{100, true, true},
                          cCase{-1, false, true}, cCase{-1, true, false}}) {
        cEm0600World world(demodata::Em0600Pack(c.bone, c.motions, c.bank), demodata::Em0601Pack(c.motions),
                           demodata::Em060cPack(c.motions, c.bank));
        ASSERT_TRUE(world.packReady);
        em0600* e = world.Boss();
        ASSERT_NE(e, nullptr) << c.bone;
        world.Player(D3DXVECTOR4(0.0f, 0.0f, -30.0f, 1.0f));
        for (int action : {0, 3, 4, 5, 6}) {
            // The same boss goes through all five actions, so each one starts from whatever state
            // the one before left after 40 frames.
            e->StartAction(action);
            for (int f = 0; f < 40; ++f)
                cEm0600World::Frame(*e);
        }
        e->LaunchPod(0);
        // Getting this far is the real check; the hit points just confirm that the boss is still
        // in a valid state.
        EXPECT_GE(e->hp, 1) << c.bone;
    }
}

// The pack's expressions are bound at Init and evaluated in PostUpdate.
TEST(Em0600Frame, ThePacksExpressionsPoseTheBodyInPostUpdate)
{
    ExpInitHalfTable();
    fixtures::ExpRecordSpec record;
    record.bone = 1;
    record.channel = 0;
    // The program is a single constant, so the result does not depend on any other bone or on the
    // motion being played.
    record.program1 = {fixtures::ExpConst(ExpOperand::kAdd, 7.5f)};
    fixtures::ExpSpec spec;
    spec.records = {record};
    cEm0600World world(WithMember(demodata::Em0600Pack(), "em0600.exp", fixtures::WriteExp(spec)));
    ASSERT_TRUE(world.packReady);
    em0600* e = world.Boss();
    ASSERT_NE(e, nullptr);
    cModelNode* bone = e->GetBone(1);
    ASSERT_NE(bone, nullptr);
    // A value that neither the model nor the expression would give, so the 7.5 below can come from
    // nothing but the evaluation in PostUpdate.
    bone->translation.x = -99.0f;
    e->PostUpdate();
    EXPECT_FLOAT_EQ(bone->translation.x, 7.5f);
}

// The pack with its model replaced by one mesh of lod level 15.
fixtures::Bytes WithLevelFifteenModel(const fixtures::Bytes& pack, const char* model)
{
    fixtures::WmbModel m;
    // The call also fills in the number of UV sets, which keeps the flags and the vertex layout of
    // the written model in step.
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    // Changes the first batch of the default model's first mesh; the tests below look at that same
    // mesh 0.
    m.meshes[0].batches[0].lodLevel = 15;
    return WithMember(pack, model, fixtures::WriteWmb(m).bytes);
}

TEST(Em0600Frame, NoExpressionFileNoBoss)
{
    std::vector<fixtures::DatMember> members = fixtures::ReadDat(demodata::Em0600Pack());
    // Removes the one member and keeps the rest, so the refusal below is due to the expression
    // file alone.
    std::erase_if(members, [](const fixtures::DatMember& m) { return m.name == "em0600.exp"; });
    cEm0600World world(fixtures::BuildDat(members));
    ASSERT_TRUE(world.packReady);
    EXPECT_EQ(world.Boss(), nullptr);
}

// Level-15 meshes: Init takes the body and a limb out of that table.
TEST(Em0600Frame, InitTakesLevelFifteenMeshesOutOfTheirTable)
{
    cEm0600World world(WithLevelFifteenModel(demodata::Em0600Pack(), "em0600.wmb"),
                       WithLevelFifteenModel(demodata::Em0601Pack(), "em0601.wmb"));
    ASSERT_TRUE(world.packReady);
    em0600* e = world.Boss(false);
    em0601* l = world.Limb(0, false);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(l, nullptr);
    for (cModel* m : {static_cast<cModel*>(e), static_cast<cModel*>(l)}) {
        // Also guards the GetMesh(0) below, which needs at least one mesh to have been loaded.
        ASSERT_GT(m->GetMeshCount(), 0);
        // The flag has to be gone after Init even though the file asked for level 15.
        EXPECT_EQ(m->GetMesh(0)->GetFlags() & cModelMesh::kLevel15Table, 0u);
    }
}

TEST(Em0600Frame, NoModelNoBoss)
{
    // The face's pack takes the place of the boss's: it is a readable pack, so the world is ready,
    // but it holds no model for the boss.
    cEm0600World world(demodata::Em060cPack(), demodata::Em0601Pack(), demodata::Em060cPack());
    ASSERT_TRUE(world.packReady);
    EXPECT_EQ(world.Boss(), nullptr);
}

TEST(Em0600Frame, TheFadeKeepsWithinItsBoundsAndTheScriptBitsShowItWhole)
{
    struct cCase {
        float from;
        bool inside;
        std::uint32_t word2;
        float to;
    };
    // A call moves the fade by 0.1 and stops at the bounds 0.3 and 1.0: 0.35 goes to 0.3 and not
    // 0.25, and 0.95 goes to 1.0 and not 1.05. Any of the three script bits gives 1.0 at once,
    // even with the eye inside.
    for (const cCase c : {cCase{1.0f, true, 0, 0.9f}, cCase{0.35f, true, 0, 0.3f}, cCase{0.3f, true, 0, 0.3f},
                          cCase{0.95f, false, 0, 1.0f}, cCase{0.3f, true, 0x40000000u, 1.0f},
                          cCase{0.5f, true, 0x00400000u, 1.0f}, cCase{0.5f, true, 0x02000000u, 1.0f}})
        EXPECT_NEAR(em0600::NextFade(c.from, c.inside, c.word2), c.to, 1e-5f) << c.from << " " << c.word2;
}

TEST_F(Em0600Made, TheEyeInsideASphereOfItsBonesFades)
{
    const cModelNode* b = boss->GetBone(6);
    ASSERT_NE(b, nullptr);
    const D3DXMATRIX& m = b->world;
    // The second sphere names a bone the model does not have. With its radius of 100 it would
    // swallow the two outside cases below if it were counted.
    static constexpr EyeFade::cBoneSphere kOne[] = {{6, 5.0f, 0.0f, 2.0f, 0.5f}, {999, 100.0f, 0.0f, 0.0f, 0.0f}};
    // The sphere's offset (0, 2, 0.5) taken through the bone's world matrix by hand: twice the
    // second row, half the third, plus the translation. The first row drops out because the
    // offset's x is 0.
    const D3DXVECTOR4 centre(m._21 * 2.0f + m._31 * 0.5f + m._41, m._22 * 2.0f + m._32 * 0.5f + m._42,
                             m._23 * 2.0f + m._33 * 0.5f + m._43, 1.0f);
    struct cCase {
        float dx;
        bool inside;
    };
    // 4.9 and 5.1 lie just either side of the radius of 5.
    for (const cCase c : {cCase{0.0f, true}, cCase{4.9f, true}, cCase{5.1f, false}, cCase{60.0f, false}}) {
        const D3DXVECTOR4 eye(centre.x + c.dx, centre.y, centre.z, 1.0f);
        EXPECT_EQ(EyeFade::EyeInsideSpheres(*boss, std::span<const EyeFade::cBoneSphere>(kOne), eye), c.inside)
            << c.dx;
    }
}

TEST(Em0600Frame, OnlyTheListedCuesOfItsOwnTableGetTheRange)
{
    // The two tables differ in nothing but the owner id, so the owner alone decides in the loop
    // below.
    ObjectSoundTable own{};
    own.ownerId = em0600::kOwner;
    ObjectSoundTable other{};
    other.ownerId = 0x20400;
    cEm0600World world;
    ASSERT_TRUE(world.packReady);
    em0600* e = world.Boss(false);
    ASSERT_NE(e, nullptr);
    for (int cue : {38, 40, 42, 45, 49, 52, 55, 57, 82, 84}) {
        EXPECT_EQ(e->MapSoundIndex(&own, cue), cue);
        EXPECT_EQ(e->soundRange, 150) << cue;
        // The call with the other table must put the range back to 0. If it left it alone, the 150
        // of the call before would still be there.
        e->MapSoundIndex(&other, cue);
        EXPECT_EQ(e->soundRange, 0) << cue;
    }
    // Mostly the direct neighbours of listed cues, such as 37 and 41 around 38 and 40, to catch a
    // list written as ranges.
    for (int cue : {37, 41, 43, 44, 50, 51, 56, 58, 81, 85, 0}) {
        e->MapSoundIndex(&own, cue);
        EXPECT_EQ(e->soundRange, 0) << cue;
    }
}

TEST_F(Em0600Made, TheFreezeReachesTheLimbsButNotTheWeapon)
{
    // An extra limb that is not one of the boss's seven, so the freeze can reach it through the
    // weapon handle or not at all.
    em0601* held = world.Limb(0, false);
    ASSERT_NE(held, nullptr);
    boss->weapon.Set(held);
    boss->SetFreeze(10.0f);
    ASSERT_NE(boss->Limb(3)->timeScaleHandle.GetNode(), nullptr);
    ASSERT_NE(held->timeScaleHandle.GetNode(), nullptr);
    // Below 1 means slowed. The limb and the boss take the freeze, while the weapon's target stays
    // at exactly 1.
    EXPECT_LT(boss->Limb(3)->timeScaleHandle.GetNode()->ownTarget, 1.0f);
    EXPECT_LT(boss->timeScaleHandle.GetNode()->ownTarget, 1.0f);
    EXPECT_EQ(held->timeScaleHandle.GetNode()->ownTarget, 1.0f);
}

TEST_F(Em0600Made, TheSecondVolumeTakesHitsOnlyOnceTheArmCycleEnded)
{
    boss->StartAction(em0600::kActArmCycle);
    int frames = 0;
    while (boss->action == em0600::kActArmCycle && frames < 2000) {
        // From step 7 on the volume may already be armed, so the loop asks nothing more of it
        // there.
        if (boss->step < 7) {
            EXPECT_EQ(boss->secondVolumeArmed, 0) << boss->step;
        }
        cEm0600World::Frame(*boss);
        ++frames;
    }
    // Shows that the loop ended because the cycle was over and not because it reached the 2000
    // frames.
    EXPECT_EQ(boss->action, em0600::kActIdle);
    EXPECT_EQ(boss->secondVolumeArmed, 1);
}

// ---- damage, phases, seals, armour

TEST_F(Em0600Made, ABlowOnALimbCostsTheBodyWhatTheLimbLost)
{
    // Phase 7 would hold the body at its floor of 76000; in phase 0 the floor is 1, far below the
    // 50000 used here.
    boss->phase = 0;
    boss->SetPartHp(2, 300);
    boss->hp = 50000;
    boss->lastHpWord = boss->hp;
    // The limb has 300 of the 5000 to give, so the body loses 300 and the other 4700 are dropped.
    boss->TakeHit(cEm0600World::Hit(11, 5000), 2);
    EXPECT_EQ(boss->hp, 50000 - 300);
    EXPECT_EQ(boss->partHp[2], 0);
    em0601* l = boss->Limb(2);
    // The hit is booked on the body at once, but the limb takes its loss and breaks in its own
    // step.
    cEm0600World::StepLimb(*l);
    EXPECT_EQ(l->partHp, 0);
    EXPECT_EQ(l->breaks, 1);
    // A limb with hit points left takes the blow whole.
    boss->SetPartHp(3, 9000);
    boss->TakeHit(cEm0600World::Hit(11, 5000), 3);
    // 50000 - 300 - 5000 leaves 44700, and the limb keeps 9000 - 5000 = 4000.
    EXPECT_EQ(boss->hp, 50000 - 300 - 5000);
    EXPECT_EQ(boss->partHp[3], 4000);
    // A dead limb passes the blow to the body.
    boss->TakeHit(cEm0600World::Hit(11, 1000), 2);
    EXPECT_EQ(boss->hp, 50000 - 300 - 5000 - 1000);
}

TEST_F(Em0600Made, AStrikeOnALimbsVolumeReachesTheBodysIntakeAndTheLimb)
{
    boss->phase = 0;
    boss->SetPartHp(2, 300);
    cEm0600World::Frame(*boss);
    em0601* l = boss->Limb(2);
    // The limb must hold its 300 and have its volume in place before the strike is aimed at it.
    ASSERT_EQ(l->partHp, 300);
    // Kept for the second strike, which therefore lands on the same spot after the limb has
    // broken.
    const D3DXVECTOR4 at = cEm0600World::CentreOf(*l->damageVolume(0));
    const int before = boss->hp;
    world.StrikeAt(*boss, at, 1.0f, *player, 50, 5000);
    // Shows that the hit went through the limb's volume; a hit on the body would have cost 5000
    // instead of 300.
    EXPECT_EQ(boss->limbHits, 1);
    EXPECT_EQ(boss->partHp[2], 0);
    EXPECT_EQ(boss->hp, before - 300);
    cEm0600World::StepLimb(*l);
    EXPECT_EQ(l->hits, 1);
    EXPECT_EQ(l->breaks, 1);
    // A dead limb's volume takes no more hits.
    world.StrikeAt(*boss, at, 1.0f, *player, 50, 5000);
    EXPECT_EQ(boss->limbHits, 1);
}

TEST(Em0601Table, TheBreakMotionByTheMotionBefore)
{
    cEm0600World world;
    ASSERT_TRUE(world.packReady);
    struct cCase {
        int before, next;
    };
    // Motions 1 to 4 break into 3, 5 to 8 into 7 and 9 to 12 into 11. Each group is tried at both
    // ends, and numbers outside them break into 21.
    for (const cCase c : {cCase{1, 3}, cCase{4, 3}, cCase{5, 7}, cCase{8, 7}, cCase{9, 11}, cCase{12, 11},
                          cCase{0, 21}, cCase{13, 21}, cCase{30, 21}}) {
        // A new limb for each case, since Break changes the state of the one it is called on.
        em0601* l = world.Limb(0, false);
        ASSERT_NE(l, nullptr);
        l->PlayMotion(c.before);
        l->Break();
        EXPECT_EQ(l->motionNumber, c.next) << c.before;
    }
}

TEST_F(Em0600Made, TheFloorsHoldAndPhaseSevenEndsAtItsFloor)
{
    struct cCase {
        int phase, hp, damage, left;
        bool drops;
    };
    // The floors are 76000, 68000 and 56000 for phases 7, 6 and 5, 18000 for phase 2 and 1 for
    // phase 0. So 80000 - 20000 stops at 76000. Reaching the floor ends phases 7 and 2, whereas
    // phases 5 and 6 just hold there.
    for (const cCase c : {cCase{7, 80000, 20000, 76000, true}, cCase{7, 90000, 1000, 89000, false},
                          cCase{5, 60000, 20000, 56000, false}, cCase{6, 70000, 9000, 68000, false},
                          cCase{2, 20000, 5000, 18000, true}, cCase{0, 500, 2000, 1, false}}) {
        boss->phase = c.phase;
        boss->hp = boss->lastHpWord = c.hp;
        // Cleared so that the damage of earlier cases cannot add up to a stagger, which would
        // replace the action checked below.
        boss->damageSinceStagger = 0;
        // An earlier case may have left the boss in the phase drop; without this the next one
        // could pass or fail on that.
        boss->StartAction(em0600::kActIdle);
        // Part -1 is a blow on the body itself and not on a limb.
        boss->TakeHit(cEm0600World::Hit(11, c.damage), -1);
        EXPECT_EQ(boss->hp, c.left) << c.phase << " " << c.hp;
        EXPECT_EQ(boss->action == em0600::kActPhaseDrop, c.drops) << c.phase << " " << c.hp;
        if (c.drops) {
            EXPECT_EQ(cEm0600World::Count(PlayerCommands(), kPlayerEm0600PhaseEnd), 1) << c.phase;
        }
        // Empties the queue for the next case, so a phase-end command is counted for the case that
        // sent it.
        PlayerCommands();
    }
}

TEST_F(Em0600Made, PhasesFourToSixEndOnlyThroughDeadLimbsWhileTheirCheckIsRaised)
{
    boss->phase = 5;
    boss->hp = boss->lastHpWord = 60000;
    // Four limbs dead and three alive. The body stays well above phase 5's floor of 56000, so the
    // drop cannot come from its hit points.
    for (int k = 0; k < 4; ++k)
        boss->SetPartHp(k, 0);
    for (int k = 4; k < 7; ++k)
        boss->SetPartHp(k, 100);
    boss->TakeHit(cEm0600World::Hit(11, 10), -1);
    EXPECT_EQ(boss->action, em0600::kActIdle);
    // The limbs are the same as for the first blow; with the check raised, the same 10 points now
    // end the phase.
    boss->partDeathCheck = 1;
    boss->TakeHit(cEm0600World::Hit(11, 10), -1);
    EXPECT_EQ(boss->action, em0600::kActPhaseDrop);
}

TEST(Em0600Hits, SoundsByKindAndInSlowMotion)
{
    struct cCase {
        int kind;
        bool slow;
        int entry;
    };
    // Kind 277 gives -1, no sound, at either speed. 999 belongs to no group and takes the
    // fallback, 2 at normal speed and 7 in slow motion.
    for (const cCase c : {cCase{277, false, -1}, cCase{277, true, -1}, cCase{20, false, 4}, cCase{20, true, 7},
                          cCase{11, true, 7}, cCase{13, true, 7}, cCase{60, false, 10}, cCase{60, true, 16},
                          cCase{3, true, 18}, cCase{280, false, 19}, cCase{408, true, 19}, cCase{999, false, 2},
                          cCase{999, true, 7}, cCase{0, false, 8}})
        EXPECT_EQ(em0600::HitSoundFor(c.kind, c.slow), c.entry) << c.kind << " " << c.slow;
}

TEST_F(Em0600Made, AKind277HitIsSilentButDoesTheRest)
{
    boss->hp = boss->lastHpWord = 90000;
    boss->TakeHit(cEm0600World::Hit(277, 1000), -1);
    // Silence is a property of the sound alone: the blow still costs its 1000 and counts toward
    // the stagger.
    EXPECT_EQ(boss->lastHitSound, -1);
    EXPECT_EQ(boss->hp, 89000);
    EXPECT_EQ(boss->damageSinceStagger, 1000);
}

// The flinch layer runs at the body's time scale.
TEST_F(Em0600Made, TheFlinchLayerRunsAtTheTimeScale)
{
    TimeScaleNode* node = boss->timeScaleHandle.GetNode();
    ASSERT_NE(node, nullptr);
    // Holds the node at the factor set next, so one frame must advance the flinch by 0.25 and not
    // by a whole frame.
    node->SetFixed(1);
    node->ownFactor = 0.25f;
    boss->frontBlastCooldown = 1e6f;
    boss->PlayFlinch();
    ASSERT_EQ(boss->flinchPlaying, 1);
    ASSERT_NE(boss->Flinch(), nullptr);
    cEm0600World::Frame(*boss);
    EXPECT_FLOAT_EQ(boss->Flinch()->GetFrame(), 0.25f);
    node->SetFixed(0);
    node->ownFactor = 1.0f;
}

// The demo's arm motion holds a type-1 window on bone 6 over its flag frames.
TEST_F(Em0600Made, TypeOneWindowsStrikeAs335WithTheirExtraWord)
{
    boss->attackSuppress = 0.0f;
    boss->timeScale = 1.0f;
    ASSERT_NE(boss->PlayBody(0x110, 0, 0.0f), 0);
    // Steps the motion by itself instead of whole frames, so no action code can change it before
    // the volumes are read.
    for (int f = 0; f < 12; ++f)
        boss->motion.Update();
    boss->UpdateAttackVolumes();
    // Asserted first, because the type and value of a volume that is not active would say nothing
    // about the window.
    ASSERT_NE(boss->attackVolume(0).active, 0) << "inside the window";
    EXPECT_EQ(boss->attackVolume(0).attackType, 335);
    EXPECT_FLOAT_EQ(boss->attackVolume(0).attackValue, 120.0f);
}

// Idle and the pod launch put the resting overlay back after another one.
TEST_F(Em0600Made, IdleAndPodLaunchRestoreTheRestingOverlay)
{
    ASSERT_NE(boss->Overlay(), nullptr);
    boss->frontBlastCooldown = 1000.0f; // no decision out of the idle
    for (int action : {em0600::kActIdle, em0600::kActPodLaunch}) {
        // Another overlay is put on before each action; otherwise 0x906 could simply be the one
        // left from the start.
        boss->PlayOverlay(0x909);
        ASSERT_EQ(boss->Overlay()->GetMotion(), em0600::Motions().FindMotion(0x909)) << action;
        boss->StartAction(action);
        cEm0600World::Frame(*boss);
        EXPECT_EQ(boss->Overlay()->GetMotion(), em0600::Motions().FindMotion(0x906)) << action;
    }
}

// The recovery to phase 1 unseals limb 0; the next swap keeps one open.
TEST_F(Em0600Made, TheRecoveryToPhaseOneLeavesOneUnsealedLimbAfterASwap)
{
    boss->phase = 0;
    boss->ApplyPartSeals();
    boss->hp = 1;
    // Enters the stagger directly at step 4, where a single frame brings the recovery and raises
    // the phase from 0 to 1.
    boss->SetAction(em0600::kModeNormal, em0600::kActStagger, 4, 0);
    cEm0600World::Frame(*boss);
    ASSERT_EQ(boss->phase, 1);
    EXPECT_EQ(boss->partSealed[0], 0);
    // The limbs are numbered 0 to 6, so a 7 names none. Limb 3 opens and limb 0 has to close,
    // which leaves one open as phase 1 asks.
    boss->SwapSeals(3, 7, 7);
    int open = 0;
    for (int k = 0; k < em0600::kLimbs; ++k)
        open += boss->partSealed[k] == 0 ? 1 : 0;
    EXPECT_EQ(open, 1);
    EXPECT_EQ(boss->partSealed[3], 0);
}

TEST(Em0600Hits, ArmourBitsByRatioInTheirOrder)
{
    // Six different bits turn up in these cases, so seven places hold one effect for each and the
    // closing -1.
    int started[7] = {};
    // 85 of 100 crosses the first step alone: one bit, its effect 50, and then the -1 that ends
    // the list.
    EXPECT_EQ(em0600::ArmourBitsFor(85, 100, 0, started), 0x20000000u);
    EXPECT_EQ(started[0], 50);
    EXPECT_EQ(started[1], -1);
    EXPECT_EQ(em0600::ArmourBitsFor(45, 100, 0, started), 0x20000000u | 0x10000000u | 0x08000000u | 0x04000000u |
                                                               0x80000000u);
    // 0x80000000 is tested last: its effect comes after 0x04000000's.
    EXPECT_EQ(started[3], 53);
    EXPECT_EQ(started[4], 48);
    EXPECT_EQ(em0600::ArmourBitsFor(40, 100, 0x20000000u, started) & 0x40000000u, 0x40000000u);
    // The list begins with 49 and not 50: a bit that was passed in as already set does not start
    // its effect again.
    EXPECT_EQ(started[0], 49);
    // A maximum of 0 sets nothing (no division by it).
    EXPECT_EQ(em0600::ArmourBitsFor(0, 0, 0, started), 0u);
    EXPECT_EQ(started[0], -1);
}

TEST_F(Em0600Made, SealsKeepAsManyUnsealedLimbsAsThePhase)
{
    // The boss is still in phase 7, which allows seven open limbs, so neither this nor the swap
    // below has anything to seal.
    boss->ApplyPartSeals();
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(boss->partSealed[k], 0) << k;
    boss->SwapSeals(0, 1, 2);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(boss->partSealed[k], 0) << k;
    boss->phase = 3;
    boss->ApplyPartSeals();
    // Two limbs are named and 7 names none, but phase 3 needs three open ones. Limb 2 makes up the
    // number, and limbs 0 and 1 are sealed.
    boss->SwapSealsNow(4, 5, 7);
    int unsealed = 0;
    for (int k = 0; k < 7; ++k)
        unsealed += boss->partSealed[k] == 0 ? 1 : 0;
    EXPECT_EQ(unsealed, 3);
    EXPECT_EQ(boss->partSealed[4], 0);
    EXPECT_EQ(boss->partSealed[5], 0);
    EXPECT_EQ(boss->partSealed[0], 1);
    EXPECT_EQ(boss->partSealed[1], 1);
    EXPECT_EQ(boss->partSealed[2], 0);
    // The limbs take the seals as their Update starts.
    em0601* l = boss->Limb(0);
    cEm0600World::StepLimb(*l);
    EXPECT_EQ(l->sealed, 1);
    // 3 is the sealed look of the eye; it reaches the face when the limb is stepped.
    EXPECT_EQ(l->Face(0)->eyeState, 3);
}

TEST_F(Em0600Made, TheCheckpointRestartsTheFightAtItsPhase)
{
    struct cCase {
        std::uint32_t word;
        int phase, hp, action;
    };
    // Words 4 and 6 resume in phase 3 and idle, words 1 and 3 in phase 4 with the entry to stage
    // C. 0, 7 and -1 start from the beginning.
    for (const cCase c : {cCase{4, 3, 56000, em0600::kActIdle}, cCase{6, 3, 56000, em0600::kActIdle},
                          cCase{1, 4, 68000, em0600::kActStageCEnter}, cCase{3, 4, 68000, em0600::kActStageCEnter},
                          cCase{0, 7, em0600::kStartHp, em0600::kActArmCycle},
                          cCase{7, 7, em0600::kStartHp, em0600::kActArmCycle},
                          cCase{0xffffffffu, 7, em0600::kStartHp, em0600::kActArmCycle}}) {
        // These four lines set the state of a fight just begun, which is also what the last three
        // cases expect to find unchanged. The first four cases must move away from it.
        boss->phase = 7;
        boss->hp = em0600::kStartHp;
        boss->armourBits = 0;
        boss->StartAction(em0600::kActArmCycle);
        BossCheckpoint::SetArenaWord(static_cast<std::int32_t>(c.word));
        Em0600Names::ResumeCheckpoint(*boss);
        EXPECT_EQ(boss->phase, c.phase) << c.word;
        EXPECT_EQ(boss->hp, c.hp) << c.word;
        EXPECT_EQ(boss->action, c.action) << c.word;
        if (c.word == 4) {
            // 56000 of 92000: the bits to 0.7, no effects.
            EXPECT_EQ(boss->armourBits, 0x20000000u | 0x10000000u | 0x08000000u);
            // The bits are set as if the damage had been done, but the effects that would go with
            // them are not started on a restart.
            EXPECT_EQ(boss->lastArmourEffect, -1);
        }
    }
}

TEST_F(Em0600Made, TheArenaRoomReadsTheBossOwnWordsAndRestartsIt)
{
    // The record is shared by the whole program, so it is reset before the test and again at its
    // end.
    RocketAscentEnemies::Reset();
    boss->stageB = 1;
    boss->finaleStruck = 1;
    boss->finaleCue = 1;
    // The words come from the boss's own fields: stageB shows as water, and the two finale words
    // leave finale itself at 0 while calm and closeCamera rise.
    const cEm0600Phases w = RocketAscentEnemies::PhasesOf(boss);
    EXPECT_EQ(w.fire, 0);
    EXPECT_EQ(w.water, 1);
    EXPECT_EQ(w.wind, 0);
    EXPECT_EQ(w.finale, 0);
    EXPECT_EQ(w.calm, 1);
    EXPECT_EQ(w.closeCamera, 1);
    // Another object: the record's words.
    RocketAscentEnemies::Em0600Phases().wind = 1;
    EXPECT_EQ(RocketAscentEnemies::PhasesOf(player).wind, 1);
    BossCheckpoint::SetArenaWord(5);
    RocketAscentEnemies::RestoreCheckpoint(boss);
    // Word 5 resumes just as 4 and 6 do, this time by way of the room's call, which also notes the
    // restart in the shared record.
    EXPECT_EQ(boss->phase, 3);
    EXPECT_EQ(boss->hp, 56000);
    EXPECT_EQ(RocketAscentEnemies::Em0600Phases().resumed, 1);
    RocketAscentEnemies::Reset();
}

TEST_F(Em0600Made, TheStaggerComesOnceTheBodyTookItsThresholdUnderNoPhaseCheck)
{
    boss->hp = boss->lastHpWord = 80000;
    // With the phase check off, damage alone decides. 1500 is not enough and 1500 + 600 = 2100 is.
    // The body ends at 77900, still above phase 7's floor.
    boss->noPhaseCheck = 1;
    boss->TakeHit(cEm0600World::Hit(11, 1500), -1);
    EXPECT_EQ(boss->action, em0600::kActIdle);
    boss->TakeHit(cEm0600World::Hit(11, 600), -1);
    EXPECT_EQ(boss->action, em0600::kActStagger);
    EXPECT_EQ(cEm0600World::Count(PlayerCommands(), kPlayerEm0600Stagger), 1);
}

// ---- the decision

TEST_F(Em0600Made, NoDecisionWithThePlayerBehind)
{
    // Both points are moved, since some code reads the position and some the centre.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f);
    EXPECT_EQ(boss->ChooseAction(), 0);
    // The idle turns half a degree a frame until it faces the player.
    int frames = 0;
    while (boss->action == em0600::kActIdle && frames < 400) {
        cEm0600World::Frame(*boss);
        ++frames;
    }
    // Half a turn at half a degree a frame takes about 360 frames. Fewer than 300 would mean a
    // decision taken before the boss had come round, and the cap of 400 leaves room for the rest.
    EXPECT_GT(frames, 300);
    EXPECT_NE(boss->action, em0600::kActIdle);
}

TEST_F(Em0600Made, DecisionsByDifficultyPhaseAndStage)
{
    struct cCase {
        int difficulty, phase, stageProgress;
        bool blast, pods;
    };
    // Stage progress 3: the stages passed (1 and 2 go to the next stage's
    // entry first).
    for (const cCase c : {cCase{0, 7, 3, false, false}, cCase{1, 2, 3, false, true}, cCase{2, 7, 0, false, false},
                          cCase{3, 4, 3, true, false}, cCase{4, 3, 0, false, true}}) {
        gGameProgress.difficulty = c.difficulty;
        bool sawBlast = false, sawPods = false;
        // One decision shows one pick out of several, so each case is asked 200 times. A wanted
        // action must turn up at least once and a forbidden one not at all.
        for (int i = 0; i < 200; ++i) {
            boss->phase = c.phase;
            boss->stageProgress = c.stageProgress;
            // Stages, cooldowns and the last pick are cleared on each turn, so that difficulty,
            // phase and stage progress are all that limits the choice.
            boss->stageA = boss->stageB = boss->stageC = 0;
            boss->armCooldown = boss->launchCooldown = boss->podCooldown = boss->frontBlastCooldown = 0.0f;
            boss->lastPick = -1;
            boss->StartAction(em0600::kActIdle);
            ASSERT_EQ(boss->ChooseAction(), 1);
            sawBlast = sawBlast || boss->action == em0600::kActFrontBlast;
            sawPods = sawPods || boss->action == em0600::kActPodLaunch;
        }
        EXPECT_EQ(sawBlast, c.blast) << c.difficulty << " " << c.phase;
        EXPECT_EQ(sawPods, c.pods) << c.difficulty << " " << c.phase;
    }
}

TEST_F(Em0600Made, AfterAStageTheDecisionEntersTheNext)
{
    boss->stageProgress = 1;
    ASSERT_EQ(boss->ChooseAction(), 1);
    EXPECT_EQ(boss->action, em0600::kActStageBEnter);
    EXPECT_EQ(boss->stageProgress, 2);
    // Asked again without a frame in between: the progress word alone leads from 2 to the entry of
    // stage C, whatever action is set.
    ASSERT_EQ(boss->ChooseAction(), 1);
    EXPECT_EQ(boss->action, em0600::kActStageCEnter);
    EXPECT_EQ(boss->stageProgress, 3);
}

TEST_F(Em0600Made, PartAssaultsAlternateFromPairToTrio)
{
    // Takes the arm cycle out of the choice. Together with phase 7 at difficulty 0, where neither
    // blast nor pods come, it leaves the part assaults.
    boss->armCooldown = 1000.0f;
    boss->phase = 7;
    gGameProgress.difficulty = 0;
    boss->StartAction(em0600::kActIdle);
    ASSERT_EQ(boss->ChooseAction(), 1);
    EXPECT_EQ(boss->action, em0600::kActPairAssault);
    ASSERT_EQ(boss->ChooseAction(), 1);
    EXPECT_EQ(boss->action, em0600::kActTrioAssault);
}

TEST_F(Em0600Made, TheLeashPutsAPlayerSeventyOutBackAtSixtyButNotInStageC)
{
    player->Position() = D3DXVECTOR4(0.0f, 0.0f, 70.0f, 1.0f);
    boss->KeepPlayerInArena();
    auto taken = PlayerCommands();
    ASSERT_EQ(cEm0600World::Count(taken, kPlayerArenaLeash), 1);
    // The command's value word carries a float, the distance at which the player is set down.
    EXPECT_EQ(CommandFloat(taken[0].value), 60.0f);
    // 60.5 is outside the 60 the player is put back to, yet nothing is sent. The gap keeps a
    // player just set down from being caught again by a small step.
    player->Position() = D3DXVECTOR4(0.0f, 60.5f, 0.0f, 1.0f);
    boss->KeepPlayerInArena();
    EXPECT_EQ(cEm0600World::Count(PlayerCommands(), kPlayerArenaLeash), 0);
    player->Position() = D3DXVECTOR4(0.0f, 0.0f, 70.0f, 1.0f);
    // The same 70 units that brought the command above now send nothing.
    boss->stageC = 1;
    boss->KeepPlayerInArena();
    EXPECT_EQ(cEm0600World::Count(PlayerCommands(), kPlayerArenaLeash), 0);
}

TEST_F(Em0600Made, TheFrontBlastMakesItsShotAndCools)
{
    boss->StartAction(em0600::kActFrontBlast);
    for (int f = 0; f < 100 && boss->action == em0600::kActFrontBlast; ++f)
        cEm0600World::Frame(*boss);
    EXPECT_EQ(boss->blastsMade, 1);
    EXPECT_EQ(boss->IsFrontBlastCooling(), 1);
    // A blast still cooling holds back any decision. Other tests set frontBlastCooldown to a large
    // value to keep the boss idle for this reason.
    EXPECT_EQ(boss->ChooseAction(), 0);
    // The camera reads the cooling from the boss's own record.
    boss->PostUpdate();
    ASSERT_NE(boss->CameraRecord(), nullptr);
    EXPECT_EQ(boss->CameraRecord()->secondQuery, 1);
    // PostUpdate writes the record anew, so clearing the cooldown is enough to take the flag away
    // without another frame.
    boss->frontBlastCooldown = 0.0f;
    boss->PostUpdate();
    EXPECT_EQ(boss->CameraRecord()->secondQuery, 0);
    EXPECT_EQ(boss->CameraRecord()->nearestPart, boss->FindNearestLivePart());
}

// The camera reads the frame's cue words from the boss's record: idle's
// raises the first (the blast's cooling keeps it idle), a frame of the front
// blast none.
TEST_F(Em0600Made, TheCueWordsReachTheCameraRecord)
{
    boss->frontBlastCooldown = 100.0f;
    boss->StartAction(em0600::kActIdle);
    cEm0600World::Frame(*boss);
    boss->PostUpdate();
    ASSERT_NE(boss->CameraRecord(), nullptr);
    EXPECT_EQ(boss->CameraRecord()->stage[0], 1);
    // The other six words must stay at 0, so a cue written to the wrong place is caught too.
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(boss->CameraRecord()->stage[i], 0) << i;
    // The first word must fall back to 0 here: the cues belong to a single frame and do not pile
    // up in the record.
    boss->StartAction(em0600::kActFrontBlast);
    cEm0600World::Frame(*boss);
    boss->PostUpdate();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(boss->CameraRecord()->stage[i], 0) << i;
}

TEST_F(Em0600Made, TheSummonRainsSetPiecesThenSlowsTheWorld)
{
    boss->eventState = 2;
    int frames = 0;
    // 200 frames bound the event's way from state 2 to state 9, where the world is slow.
    while (boss->eventState != 9 && frames < 200) {
        boss->UpdateSummonEvent();
        ++frames;
    }
    EXPECT_EQ(boss->eventState, 9);
    EXPECT_EQ(boss->eventHalt, 1);
    EXPECT_EQ(SlowMotionManager::IsRunning() != 0, true);
    // Slow motion is shared by all tests in the program and would otherwise still be running in
    // the next one.
    SlowMotionManager::Stop(1, 0x7fffffff, 0);
}

TEST_F(Em0600Made, TheSlowWorldEndsTheUpdateAGroundedPlayerPassesFiftyNine)
{
    struct cCase {
        float out;
        int grounded;
        bool ends;
    };
    // The player has to be beyond 59 and on the ground. 59.5 in the air and 58.5 on the ground
    // each miss one condition, and 59.01 shows how close the limit lies.
    for (const cCase c : {cCase{59.5f, 1, true}, cCase{59.5f, 0, false}, cCase{58.5f, 1, false},
                          cCase{59.01f, 1, true}}) {
        em0100test::cLinkPlayer p;
        p.Position() = p.centre = D3DXVECTOR4(0.0f, -c.out, 0.0f, 1.0f);
        p.grounded = c.grounded;
        gPlayer = &p;
        SlowMotionManager::Start(0, 0x7fffffff, 0);
        boss->eventState = 9;
        // The same timer is used in the cases that must go on, so an end can come from the player
        // alone and not from the time running out.
        boss->eventTimer = 1200.0f;
        boss->UpdateSummonEvent();
        EXPECT_EQ(boss->eventState == 0, c.ends) << c.out << " " << c.grounded;
        EXPECT_EQ(cEm0600World::Count(cEm0600World::Taken(p), kPlayerEndSlowState), c.ends ? 1 : 0) << c.out;
        EXPECT_EQ(SlowMotionManager::IsRunning() == 0, c.ends) << c.out;
        // Needed after the cases that do not end the event, which leave the slow motion running.
        SlowMotionManager::Stop(1, 0x7fffffff, 0);
        // p dies with this turn of the loop, so the global pointer has to go back to the fixture's
        // player before that.
        gPlayer = player;
    }
}

// ---- the limbs

TEST(Em0601Table, FileNumbersByVariantDigit)
{
    struct cCase {
        int motion, variant, number;
    };
    // The top digit comes from the variant: 0 for 0, 4 to 6 for 1 to 3, and 1 to 3 for 4 to 6.
    // Variants three apart share the rest, as 0x406 and 0x106 do for motion 22. Motions -1 and 71
    // end in 00.
    for (const cCase c : {cCase{22, 2, 0x500}, cCase{22, 1, 0x406}, cCase{22, 4, 0x106}, cCase{0, 0, 0x000},
                          cCase{4, 1, 0x462}, cCase{4, 4, 0x162}, cCase{49, 2, 0x56e}, cCase{49, 5, 0x26e},
                          cCase{49, 0, 0x06d}, cCase{25, 0, 0x009}, cCase{25, 2, 0x500}, cCase{71, 3, 0x600},
                          cCase{-1, 0, 0x000}, cCase{52, 0, 0x02f}, cCase{68, 0, 0x03f}, cCase{70, 6, 0x372}})
        EXPECT_EQ(em0601::FileNumber(c.motion, c.variant), c.number) << c.motion << " " << c.variant;
}

TEST(Em0601Table, LooksByIntegerThirds)
{
    struct cCase {
        int hp, max, sealed, look;
    };
    // With a maximum of 9 the steps lie at 6 and 3, and a limb exactly on a step already has the
    // worse look: 7 gives 0, 6 gives 1 and 3 gives 2. A seal gives 3 even at full hit points, and
    // a maximum of 0 gives 2.
    for (const cCase c : {cCase{7, 9, 0, 0}, cCase{6, 9, 0, 1}, cCase{4, 9, 0, 1}, cCase{3, 9, 0, 2},
                          cCase{0, 9, 0, 2}, cCase{9, 9, 1, 3}, cCase{0, 0, 0, 2}})
        EXPECT_EQ(em0601::LookFor(c.hp, c.max, c.sealed), c.look) << c.hp << "/" << c.max;
}

TEST(Em0601Table, TheRimFlareDrawNeverComes)
{
    // The draw after motion 8 takes the flare only for exactly 0, and the
    // draw's values lie in (0, 1].
    EXPECT_TRUE(em0601::RimFlareInstead(0.0f));
    // 1e-7 shows that the comparison with 0 is exact and allows no tolerance.
    for (float d : {1e-7f, 0.5f, 1.0f})
        EXPECT_FALSE(em0601::RimFlareInstead(d)) << d;
}

TEST(Em0601Table, ShotsKeepTheirFullLengthOnlyInTheStrongForm)
{
    // The direction has length 3 on purpose: the lengths expected below hold only if it is
    // normalised first.
    const D3DXVECTOR3 d(0.0f, 0.0f, 3.0f), from(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    struct cCase {
        D3DXVECTOR3 target;
        float maxAngle, scale;
        bool halve;
        float length;
    };
    // The length is the scale, cut in half by the flag: 1.0 stays 1.0 or becomes 0.5, and a scale
    // of 0.2 gives 0.2.
    for (const cCase c : {cCase{{0.0f, 0.0f, 10.0f}, 0.6981317f, 1.0f, false, 1.0f},
                          cCase{{0.0f, 0.0f, 10.0f}, 0.6981317f, 1.0f, true, 0.5f},
                          cCase{{10.0f, 0.0f, 0.0f}, 3.1415927f, 0.2f, false, 0.2f}}) {
        const D3DXVECTOR4 v = em0601::ShotVelocity(d, from, c.target, up, c.maxAngle, c.scale, c.halve);
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), c.length, 1e-4f) << c.length;
    }
    // Turned toward the target, at most 40 degrees.
    const D3DXVECTOR4 side = em0601::ShotVelocity(d, from, D3DXVECTOR3(10.0f, 0.0f, 0.0f), up, 0.6981317f, 1.0f,
                                                  false);
    // The target lies 90 degrees to the side, but the limit of 0.698 radians stops the turn at 40.
    // The angle is measured from +z, where the shot was pointing.
    EXPECT_NEAR(std::atan2(side.x, side.z), 0.6981317f, 1e-3f);
}

// Limbs made singly, without a boss, and a player that can be set at a chosen distance from them.
class Em0601Made : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
        ASSERT_NE(player, nullptr);
    }
    em0601* Make(int variant)
    {
        em0601* l = world.Limb(variant);
        // A failed limb is passed on as null, for the calling test to report with its own
        // assertion.
        if (l != nullptr) {
            // Far from the camera's eye: the fade does not hide it.
            l->Position() = D3DXVECTOR4(0.0f, 0.0f, 100.0f, 1.0f);
            // Brings the bones to the new place; PlayerAt reads a bone's world matrix and would
            // otherwise measure from the old one.
            l->UpdateMatrices();
        }
        return l;
    }
    // The player d units from the limb's bone 10.
    void PlayerAt(em0601& l, float d)
    {
        const cModelNode* b = l.GetBone(em0601::kBone);
        // In a helper this ends the helper and not the test, which then goes on with the player
        // where it was.
        ASSERT_NE(b, nullptr);
        // The distance is laid off straight up, and on the player's centre alone; the position
        // stays as it was.
        player->centre = D3DXVECTOR4(b->world._41, b->world._42 + d, b->world._43, 1.0f);
    }
    cEm0600World world;
    cGameObj* player = nullptr;
};

TEST_F(Em0601Made, PlaysItsVariantsFiles)
{
    em0601* two = Make(2);
    em0601* one = Make(1);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(one, nullptr);
    two->PlayMotion(22);
    one->PlayMotion(22);
    EXPECT_EQ(two->playedCode, 0x500);
    EXPECT_EQ(one->playedCode, 0x406);
    // The limb keeps the plain motion number, the same for all variants; the variant shows in
    // playedCode alone.
    EXPECT_EQ(one->motionNumber, 22);
}

// The limb's strikes: window kind 1 as 401 with no extra word, any other
// kind as 330 with 120.
TEST(Em0601Strikes, KindOneStrikesAs401AndOthersAs330WithTheirExtraWord)
{
    struct cCase {
        std::int16_t kind;
        int type;
        float extra;
    };
    for (const cCase c : {cCase{1, 401, 0.0f}, cCase{2, 330, 120.0f}, cCase{0, 330, 120.0f}}) {
        fixtures::SeqSpec seq;
        fixtures::SeqWindowSpec w;
        // The window covers frames 10 to 14, so the 12 steps below stop inside it.
        w.start = 10.0f;
        w.end = 14.0f;
        w.kind = c.kind;
        w.damage = 300;
        w.bone = em0601::kBone;
        w.size[0] = 4.0f;
        seq.windows.push_back(w);
        // File number 0x062 is motion 4 of variant 0, so this sequence is the one that
        // PlayMotion(4) below brings in.
        cEm0600World world(demodata::Em0600Pack(),
                           WithMember(demodata::Em0601Pack(), "em0601_062_0.seq", fixtures::WriteSeq(seq)));
        ASSERT_TRUE(world.packReady);
        em0601* l = world.Limb(0, false);
        ASSERT_NE(l, nullptr);
        l->PlayMotion(4);
        for (int f = 0; f < 12; ++f)
            l->motion.Update();
        l->UpdateStrikes();
        ASSERT_NE(l->strikeVolume(0), nullptr);
        ASSERT_NE(l->strikeVolume(0)->active, 0) << c.kind;
        EXPECT_EQ(l->strikeVolume(0)->attackType, c.type) << c.kind;
        EXPECT_FLOAT_EQ(l->strikeVolume(0)->attackValue, c.extra) << c.kind;
    }
}

// The pack's collision mesh: the lock flag switches it off for queries, and
// only a living limb clears it.
TEST(Em0601Strikes, TheLockFlagSwitchesThePacksCollisionMesh)
{
    fixtures::ColBlockSpec block;
    fixtures::AddColFloorQuad(block, D3DXVECTOR3(-4.0f, 6.0f, -4.0f), 8.0f, 8.0f);
    const fixtures::Bytes pack = fixtures::WithDatMember(
        demodata::Em0601Pack(), {"em0601.col", "col", fixtures::BuildColContainer({fixtures::BuildColBlock(block)})});
    cEm0600World world;
    ASSERT_TRUE(world.packReady);
    em0601* l = world.Limb(0, false);
    ASSERT_NE(l, nullptr);
    // This world's maker binds no pack: Init's step again with it bound.
    l->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    l->CreateHitChain();
    // The pack was needed for this one step; the limb goes back to having none, as its maker left
    // it.
    l->ownPack.Set(nullptr, 0);
    ASSERT_NE(l->hitChain, nullptr);
    l->ApplyCommand(C::kLockFlags, 1);
    EXPECT_TRUE(l->hitChain->TestFlags(cHitScrBase::kDisabled));
    // Clearing the lock is not enough for a limb without hit points: the mesh stays off until the
    // limb has some and the command comes again.
    l->ApplyCommand(C::kLockFlags, 0);
    EXPECT_TRUE(l->hitChain->TestFlags(cHitScrBase::kDisabled)) << "no part hit points";
    l->SetPartHp(100);
    l->ApplyCommand(C::kLockFlags, 0);
    EXPECT_FALSE(l->hitChain->TestFlags(cHitScrBase::kDisabled));
    l->Retire();
    // Comes after the retire and while pack, from whose bytes the mesh was made, still exists.
    ColMeshManager::Prune();
}

// The common highlight pair on a limb is its seal and unseal.
TEST_F(Em0601Made, TheHighlightPairSealsAndUnseals)
{
    em0601* l = Make(0);
    ASSERT_NE(l, nullptr);
    // Called through the base class, to show that the common calls end up in the limb's own
    // handling.
    cObj* o = l;
    o->SetMeshFlag40000On();
    EXPECT_EQ(l->sealed, 1);
    cEm0600World::StepLimb(*l);
    // The seal itself holds at once, but the eye changes with the next step of the limb.
    EXPECT_EQ(l->Face(0)->eyeState, 3);
    o->SetMeshFlag40000Off();
    EXPECT_EQ(l->sealed, 0);
    cEm0600World::StepLimb(*l);
    EXPECT_EQ(l->Face(0)->eyeState, 0);
}

TEST_F(Em0601Made, DamageShowsOnTheFaces)
{
    em0601* l = Make(0);
    ASSERT_NE(l, nullptr);
    // Sets the maximum as well. The 7 is then written to the field directly, so the thirds are
    // still those of 9: 7 - 1 = 6 gives look 1, and 6 - 3 = 3 gives look 2.
    l->SetPartHp(9);
    l->partHp = 7;
    l->TakeDamage(1);
    cEm0600World::StepLimb(*l);
    EXPECT_EQ(l->Face(0)->eyeState, 1);
    EXPECT_EQ(l->Face(1)->eyeState, 1);
    l->TakeDamage(3);
    cEm0600World::StepLimb(*l);
    EXPECT_EQ(l->partHp, 3);
    EXPECT_EQ(l->Face(0)->eyeState, 2);
    // Group 1 started its effect once; group 2 once more.
    EXPECT_EQ(l->Face(0)->eyeEffects, 2);
}

TEST_F(Em0601Made, ASealDuringAnUnsealFlashStartsAtOnce)
{
    em0601* l = Make(0);
    ASSERT_NE(l, nullptr);
    l->RequestUnseal();
    cEm0600World::StepLimb(*l);
    EXPECT_EQ(l->flashState, 3);
    l->RequestSeal();
    EXPECT_EQ(l->flashState, 1);
    // A second request while the seal's flash is running changes nothing; it does not start the
    // flash over.
    l->RequestSeal();
    EXPECT_EQ(l->flashState, 1);
    int frames = 0;
    // Unlike the highlight call, a requested seal waits for its flash: the limb counts as sealed
    // when the state passes from 1 to 2, no sooner than 85 frames on.
    while (l->sealed == 0 && frames < 200) {
        cEm0600World::StepLimb(*l);
        ++frames;
    }
    EXPECT_EQ(l->sealed, 1);
    EXPECT_EQ(l->flashState, 2);
    EXPECT_GE(frames, 85);
}

TEST_F(Em0601Made, AfterMotionThreeItFadesOutInTenFrames)
{
    em0601* l = Make(0);
    ASSERT_NE(l, nullptr);
    l->PlayMotion(3);
    // Frames from the one whose motion end cleared keepVisible (its fade
    // already steps) until the alpha reached 0.
    int fading = 0;
    for (int f = 0; f < 200 && l->fadeAlpha > 0.0f; ++f) {
        cEm0600World::StepLimb(*l);
        // Counts after the step, so the frame in which the motion ended is already one of the ten.
        fading += l->keepVisible == 0 ? 1 : 0;
    }
    EXPECT_EQ(l->fadeAlpha, 0.0f);
    EXPECT_EQ(fading, 10);
    // Reaching 0 does not yet switch the limb off; that takes one more step.
    cEm0600World::StepLimb(*l);
    EXPECT_EQ(l->IsActive(), 0);
}

TEST_F(Em0601Made, PatternsByDistance)
{
    struct cCase {
        int motion;
        float distance;
        int pattern;
        int cue;
    };
    // Motions 2 and 6 each have one pattern, motion 10 one for 12 units and another for 9.
    // Distances of exactly 10 for motion 2 and 30 for motion 6 already lie outside.
    for (const cCase c : {cCase{2, 12.0f, 1, 76}, cCase{6, 12.0f, 5, 79}, cCase{10, 12.0f, 4, 80},
                          cCase{10, 9.0f, 7, 76}, cCase{2, 10.0f, 0, -1}, cCase{6, 30.0f, 0, -1},
                          cCase{10, 31.0f, 0, -1}}) {
        // A new limb each time, as the cooldown left by one pattern would hold back the next case.
        em0601* l = Make(0);
        ASSERT_NE(l, nullptr);
        l->PlayMotion(c.motion);
        PlayerAt(*l, c.distance);
        l->Update();
        EXPECT_EQ(l->lastPattern, c.pattern) << c.motion << " at " << c.distance;
        EXPECT_EQ(l->lastLaunchCue, c.cue) << c.motion << " at " << c.distance;
        // The cooldown starts only when a pattern was chosen, so a player out of range does not
        // cost the limb its next chance.
        EXPECT_EQ(l->patternCooldown > 0.0f, c.pattern != 0) << c.motion << " at " << c.distance;
    }
}

TEST_F(Em0601Made, ThePatternFiresWhileTheFirstFaceRaisesItsFlag)
{
    em0601* l = Make(0);
    ASSERT_NE(l, nullptr);
    l->PlayMotion(2);
    PlayerAt(*l, 12.0f);
    int frames = 0;
    // Here the launch itself is awaited, which takes the steps of the first face as well; the test
    // above looked at the choice alone.
    while (l->launches == 0 && frames < 100) {
        cEm0600World::StepLimb(*l);
        ++frames;
    }
    EXPECT_GT(l->launches, 0);
    EXPECT_EQ(l->lastPattern, 1);
}

// ---- the faces

TEST_F(Em0601Made, OneBlinkPerTenFrames)
{
    em0601* l = Make(0);
    ASSERT_NE(l, nullptr);
    em060c* f = l->Face(0);
    Em0600Names::PlayFlinch(*f);
    // The second call falls within the ten frames of the first and is dropped, not kept for later.
    Em0600Names::PlayFlinch(*f);
    EXPECT_EQ(f->blinks, 1);
    for (int i = 0; i < 10; ++i)
        f->Update();
    Em0600Names::PlayFlinch(*f);
    EXPECT_EQ(f->blinks, 2);
}

TEST(Em060cTypes, MotionsAndSequencesByType)
{
    // The difficulty is global, so it is put back at the end. The checks in the loop are
    // expectations, which do not leave the test early and skip that.
    const int difficulty = gGameProgress.difficulty;
    struct cCase {
        int type, difficulty, motion, seq;
        float blend;
    };
    // Type 1 takes sequence 0 at difficulty 2 and sequence 1 at 3. Types 3, 6 and 7 have none,
    // shown as -1, and an unknown type such as 9 gets the same as type 0.
    for (const cCase c : {cCase{1, 2, 0x016, 0, 10.0f}, cCase{1, 3, 0x016, 1, 10.0f}, cCase{2, 4, 0x017, 1, 10.0f},
                          cCase{3, 2, 0x010, -1, 10.0f}, cCase{6, 2, 0x100, -1, 1.0f}, cCase{7, 2, 0x101, -1, 1.0f},
                          cCase{0, 2, 0x000, -1, 10.0f}, cCase{9, 2, 0x000, -1, 10.0f}}) {
        gGameProgress.difficulty = c.difficulty;
        // -2 is no valid answer, so a call that leaves the sequence unwritten is noticed.
        int seq = -2;
        float blend = 0.0f;
        EXPECT_EQ(em060c::MotionOfType(c.type, &seq, &blend), c.motion) << c.type;
        EXPECT_EQ(seq, c.seq) << c.type;
        EXPECT_EQ(blend, c.blend) << c.type;
    }
    gGameProgress.difficulty = difficulty;
}

TEST_F(Em0601Made, ATypedFaceMotionReturnsToTheIdleAndIsNeverDefeated)
{
    em0601* l = Make(0);
    ASSERT_NE(l, nullptr);
    em060c* f = l->Face(0);
    f->PlayMotionByType(6);
    int frames = 0;
    while (f->motionType != 0 && frames < 200) {
        f->Update();
        ++frames;
    }
    EXPECT_EQ(f->motionType, 0);
    // It is the type that returns to 0. The motion number still reads 0x100, the motion of type 6,
    // and not the 0x000 of type 0.
    EXPECT_EQ(f->motionNumber, 0x100);
    EXPECT_EQ(f->IsDefeated(), 0);
}

// A face runs at its limb's time scale: frozen with the limb's hit stop.
TEST_F(Em0601Made, AFaceRunsAtItsLimbsTimeScale)
{
    em0601* l = Make(0);
    ASSERT_NE(l, nullptr);
    em060c* f = l->Face(0);
    ASSERT_NE(f, nullptr);
    // Written by hand, and it stays, because the limb itself is not updated in this test.
    l->timeScale = 0.0f;
    f->PostUpdate();
    f->Update();
    EXPECT_EQ(f->timeScale, 0.0f);
    l->timeScale = 0.5f;
    f->PostUpdate();
    f->Update();
    EXPECT_EQ(f->timeScale, 0.5f);
    // Its blink waits while the limb stands still, and ends once it runs.
    l->timeScale = 0.0f;
    f->PostUpdate();
    f->Blink();
    ASSERT_EQ(f->blinkActive, 1);
    // 200 frames at scale 0 must not move the blink at all; the same number at full speed is ample
    // for it to end.
    for (int i = 0; i < 200; ++i) {
        f->PostUpdate();
        f->Update();
    }
    EXPECT_EQ(f->blinkActive, 1);
    l->timeScale = 1.0f;
    for (int i = 0; i < 200 && f->blinkActive != 0; ++i) {
        f->PostUpdate();
        f->Update();
    }
    EXPECT_EQ(f->blinkActive, 0);
}

} // namespace
