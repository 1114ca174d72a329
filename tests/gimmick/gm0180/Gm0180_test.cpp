// The flying boss body gm0180 with its parts, made by the object manager on
// small packs (44 bones, short em0100 motions; the arms, the head and the
// tail on their own): the hit intake and its floors in both modes, the hit
// voices, the dispatcher's reset, the window attacks, the parts' commands,
// the references that let a retired partner or character go, and the
// orders given through the queues.

#include "hw/memory/HwHeapOs.h"

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/motion/SeqWriter.h"
#include "camera/CameraFollowMath.h"
#include "gimmick/Chapter2Gimmicks.h"
#include "gimmick/StationGimmicks.h"
#include "gimmick/gm01/gm015c.h"
#include "gimmick/gm01/gm0180/gm0180.h"
#include "gimmick/gm01/gm0180/gm0182.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "model/cAddMotion.h"
#include "state/TimeScale.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjHeap.h"
#include "state/GameProgress.h"
#include "obj/HeldCharacterOrders.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three curves hold nothing but zeros, one value per frame, so a motion gives the tests a
// known length and no movement of its own.
fixtures::Bytes Motion(int frames)
{
    fixtures::MotSpec mot;
    mot.frameCount = static_cast<std::uint16_t>(frames);
    for (int c = 0; c < 3; ++c)
        mot.curves.push_back(fixtures::MotFloatCurve(1, c, std::vector<float>(static_cast<std::size_t>(frames), 0.0f)));
    return fixtures::WriteMot(mot);
}

// One attack window of the kind over the first 20 frames, on bone 1.
fixtures::Bytes Windows(std::vector<int> kinds)
{
    // The windows keep the order of the kinds given and share one span, so the place of a kind in
    // the list is the index under which its attack volumes are looked up later: {1, 0} puts kind 1
    // at index 0 and kind 0 at index 1.
    fixtures::SeqSpec spec;
    for (int kind : kinds) {
        fixtures::SeqWindowSpec w;
        w.start = 0.0f;
        w.end = 20.0f;
        w.kind = static_cast<std::int16_t>(kind);
        w.bone = 1;
        w.size[0] = w.size[1] = w.size[2] = 1.0f;
        spec.windows.push_back(w);
    }
    return fixtures::WriteSeq(spec);
}

// Keeps what a test changes outside its own objects: the packs, the ids they were started with and
// the global difficulty. Tests make the body themselves after Start, so a test of a static
// function can leave Start out.
struct Gm0180Test : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;
    std::vector<std::uint32_t> ids;
    int difficulty = 0;

    // The arms' motion layers come from the default heap; a difficulty that
    // does not double the damage a lockable object takes.
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        // The default heap is set after the base SetUp and cleared before the base TearDown, so it
        // names the object manager's heap just while the fixture is up. The difficulty is global
        // too, hence its old value is saved here and put back in TearDown.
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        difficulty = gGameProgress.difficulty;
        gGameProgress.difficulty = 2;
    }

    // Builds a complete object pack: a model with the given number of bones, the texture bank and
    // the collision, followed by the extra members. The bone count matters to the callers, since a
    // test may read a bone by number: the body needs more than 40 because bone 40 receives an
    // arm's bone.
    fixtures::Bytes Pack(const std::string& tag, int bones, std::vector<fixtures::DatMember> extra = {})
    {
        std::vector<fixtures::DatMember> members = {
            {tag + ".wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(bones)).bytes, false},
            {tag + ".wtb", "wtb", bank.bytes, false},
            {"c0", "col", collision, false}};
        members.insert(members.end(), extra.begin(), extra.end());
        return fixtures::BuildDat(members);
    }
    // The body's pack and, unless noArms, the arms'; the head and tail.
    void Start(bool noArms = false)
    {
        std::vector<fixtures::DatMember> body;
        // The second character picks the length: just 021 has a '2' there and gets 30 frames, the
        // others get 4, so actions that wait for a motion to end finish within a few frames.
        for (const char* n : {"021", "700", "70f", "710", "805", "80b", "80a", "058", "702", "703", "810", "718"})
            body.push_back({std::string("em0100_") + n + ".mot", "mot", Motion(n[1] == '2' ? 30 : 4), false});
        // The sequence belongs to motion 805 and holds a kind 1 window followed by a kind 0
        // window. The attack test depends on both the motion number and this order.
        body.push_back({"em0100_805_8.seq", "seq", Windows({1, 0}), false});
        std::vector<fixtures::DatMember> arm;
        // Here a '1' as second character gives 8 frames, which covers 715, 716, 717, 71b and 71c;
        // the rest last 4. The flinch test counts on the longer ones.
        for (const char* n : {"000", "001", "80b", "80a", "809", "700", "715", "716", "717", "805", "807", "71b", "71c"})
            arm.push_back({std::string("em0102_") + n + ".mot", "mot", Motion(n[1] == '1' ? 8 : 4), false});
        std::vector<fixtures::DatMember> right;
        for (const char* n : {"700", "701"})
            right.push_back({std::string("em0103_") + n + ".mot", "mot", Motion(4), false});
        std::vector<test::cObjectPackFiles::cOwnPack> own = {
            {gm0180::kId, Pack("gm0180", 44, body)},
            {gm0180::kHeadId, Pack("gm0181", 3, {{"em0101_000.mot", "mot", Motion(4), false}})},
            {gm0180::kTailId, Pack("gm0184", 6, {{"em0104_021.mot", "mot", Motion(4), false}})},
            {gm015c::kId, Pack("gm015c", 3)}};
        ids = {gm0180::kId, gm0180::kHeadId, gm0180::kTailId, gm015c::kId};
        // The arms are added to both lists or to neither, so the ids and the packs agree. With
        // noArms the body is made in a world that has no arm pack, which is how the missing-arm
        // case is produced.
        if (!noArms) {
            own.push_back({gm0180::kLeftArmId, Pack("gm0182", 9, arm)});
            own.push_back({gm0180::kRightArmId, Pack("gm0183", 9, right)});
            ids.push_back(gm0180::kLeftArmId);
            ids.push_back(gm0180::kRightArmId);
        }
        // A fatal assertion in a helper leaves just the helper, not the test. If the packs fail to
        // start, the test goes on and stops at its own null check of the body.
        ASSERT_TRUE(packs.Start(ids, own));
    }
    void TearDown() override
    {
        // Orders still waiting in the queues are dropped before the objects go. The packs are
        // stopped only if Start ran, and the list names the arms even for a test that left them
        // out.
        ObjCommandQueue::Clear();
        if (packs.started)
            packs.StopAfterObjects({gm0180::kId, gm0180::kHeadId, gm0180::kLeftArmId, gm0180::kRightArmId,
                                    gm0180::kTailId, gm015c::kId},
                                   &env.heap);
        gGameProgress.difficulty = difficulty;
        Hw::ClearDefaultHeap();
        SmallGimmickTest::TearDown();
    }
    // The mode travels in the first spawn word: 0 starts the body hovering and 1 in the ride. The
    // result is null when nothing was created or the object is of another class, so callers check
    // it before use.
    static gm0180* MakeBody(int mode)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.spawnWordA = static_cast<std::uint32_t>(mode);
        return dynamic_cast<gm0180*>(ObjManager::Create(gm0180::kId, &spawn, -1));
    }
    // A hit on the body's sphere, then the three phases.
    static void Hit(gm0180& g, int type, int damage)
    {
        // The hit is placed on volume 0 and PreUpdate takes it, so the hit points and the newly
        // chosen action can be read straight after. What the action does when it runs waits for
        // the caller's next Update, a gap that several tests look into.
        g.DamageVolume(0)->SetHit(type, damage, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), g.Position());
        g.PreUpdate();
    }
};

TEST_F(Gm0180Test, AHugeHoverHitLeaves1RetreatsThen2AndLaterHitsChangeNothing)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->hp, gm0180::kStartHp);
    EXPECT_EQ(g->action, gm0180::kActHover);
    Frame(*g);
    // The damage is far beyond the starting hit points, so the result shows the floor and not a
    // subtraction. The reaction is chosen in the same call.
    Hit(*g, 5, 100000);
    EXPECT_EQ(g->hp, 1) << "the keep-alive word";
    EXPECT_EQ(g->action, gm0180::kActRetreat);
    EXPECT_EQ(g->retreat, 0) << "set as action 11 runs";
    // The update raises the 1 left by the floor to 2 and runs the retreat for the first time,
    // which sets its word.
    g->Update();
    EXPECT_EQ(g->hp, 2);
    EXPECT_EQ(g->retreat, 1);
    // Both words are filled before the second hit to show that they bring no new reaction once the
    // retreat has begun. A hit of 10 on 2 points would end at -8 without the floor, hence the
    // check for at least 1.
    g->leftArmHold = 1;
    g->accumulatedDamage = 5000;
    Hit(*g, 5, 10);
    EXPECT_EQ(g->action, gm0180::kActRetreat) << "no reaction once retreating";
    EXPECT_GE(g->hp, 1);
}

// The volumes' radii and lengths follow their owner's scale: the body's
// 2.5 makes its sphere 5.7 x 2.5 and its tail capsules 2.5 times wider;
// the per-frame resolution still reaches them.
TEST_F(Gm0180Test, TheBodysVolumesGrowWithItsScale)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    ASSERT_FLOAT_EQ(g->Scale().y, 2.5f);
    // Worked out, the expected radii are 5.7 x 2.5 = 14.25, 1.8 x 2.5 = 4.5, 2.7 x 2.5 = 6.75 and
    // 1.5 x 2.5 = 3.75. UpdateWorld has to run before the radius is read, as it is what applies
    // the scale.
    const struct {
        int volume;
        float base;
    } cases[] = {{0, 5.7f}, {1, 1.8f}, {5, 2.7f}, {13, 1.5f}};
    for (const auto& c : cases) {
        cDmgWk* v = g->DamageVolume(c.volume);
        ASSERT_NE(v, nullptr) << c.volume;
        v->UpdateWorld();
        EXPECT_FLOAT_EQ(v->radius, c.base * 2.5f) << c.volume;
        EXPECT_EQ(v->flags & cDmgWk::kFlagNotResolved, 0u) << c.volume;
    }
    gm0182* arm = g->Arm(0);
    ASSERT_NE(arm, nullptr);
    // The arm gets a scale other than the body's, which tells the two owners apart: the arm's own
    // 2 gives 3.5 x 2 = 7, while the body's 2.5 would give 8.75. Changing y alone is enough to
    // move the radius.
    arm->Scale().y = 2.0f;
    arm->DamageVolume(3)->UpdateWorld();
    EXPECT_FLOAT_EQ(arm->DamageVolume(3)->radius, 3.5f * 2.0f);
}

// The hit stop a player's hit leaves is the body's own word, counted down
// one a frame by its update.
TEST_F(Gm0180Test, TheHitStopCountsDownOneAFrameToZero)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    // A fractional start shows the clamp: 2.5 goes to 1.5, then 0.5, and the third update stops at
    // 0 instead of -0.5.
    g->hitStopLength = 2.5f;
    g->Update();
    EXPECT_FLOAT_EQ(g->hitStopLength, 1.5f);
    g->Update();
    g->Update();
    EXPECT_FLOAT_EQ(g->hitStopLength, 0.0f);
}

TEST_F(Gm0180Test, TheRideFloorHolds15000UntilTheRidePhaseEndsThenAHitTo10000Finishes)
{
    Start();
    gm0180* g = MakeBody(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->rideMode, 1);
    EXPECT_EQ(g->action, gm0180::kActRideRest);
    EXPECT_EQ(g->damageFloor, gm0180::kRideFloor);
    Frame(*g);
    // The blow would take the body below the ride floor, so the hit points stop exactly there, and
    // reaching the floor starts the ride phase.
    Hit(*g, 5, 20000);
    EXPECT_EQ(g->hp, gm0180::kRideFloor);
    EXPECT_EQ(g->action, gm0180::kActRidePhase);
    int frames = 0;
    // The limit of 50 keeps a phase that does not end from hanging the run; the action check after
    // the loop then reports it.
    while (g->action == gm0180::kActRidePhase && frames < 50) {
        Frame(*g);
        ++frames;
        // The action is checked again because the frame just run may have ended the phase. The
        // floor is 0 from then on, and a further 20000 would go through and spoil the counts
        // below.
        if (g->action == gm0180::kActRidePhase) {
            Hit(*g, 5, 20000);
            EXPECT_EQ(g->hp, gm0180::kRideFloor) << frames;
        }
    }
    EXPECT_EQ(g->action, gm0180::kActRideStrike);
    EXPECT_EQ(g->rideStarted, 1);
    EXPECT_EQ(g->rideFinished, 1);
    EXPECT_EQ(g->damageFloor, 0);
    EXPECT_FLOAT_EQ(g->rideAttackTimer, gm0180::kRideAttackFrames);
    // With the floor gone the damage counts in full: 15000 - 4000 = 11000, still above the limit.
    // The next 1000 lands on exactly 10000, which shows that the limit itself already counts as
    // reached.
    Hit(*g, 5, 4000);
    EXPECT_EQ(g->hp, 11000);
    EXPECT_EQ(g->action, gm0180::kActRideStrike) << "above 10000 nothing";
    Hit(*g, 5, 1000);
    EXPECT_EQ(g->action, gm0180::kActRideFinish);
    Frame(*g);
    EXPECT_EQ(g->retreat, 1);
}

TEST_F(Gm0180Test, TheNeverKillingTypesAndTheKeepAliveWordLeave1AndTheUpdateMakes2)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    // The first four types stop at 1 with the keep-alive word off. Type 5 stops there only with
    // the word on, and its last row, with the word off, goes down to 0.
    struct Case {
        int type;
        int keepAlive;
        int after;
    } cases[] = {{18, 0, 1}, {66, 0, 1}, {67, 0, 1}, {264, 0, 1}, {5, 1, 1}, {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.keepAlive);
        // Hit points, word and action are set anew for each row so that none depends on what the
        // row before left behind.
        g->hp = 1000;
        g->damageFree[1] = c.keepAlive;
        g->StartAction(gm0180::kActHover);
        Hit(*g, c.type, 100000);
        EXPECT_EQ(g->hp, c.after);
        // The update lifts both results to 2, the 0 of the last row as well as the 1 of the
        // others.
        g->Update();
        EXPECT_EQ(g->hp, 2);
    }
}

TEST_F(Gm0180Test, TheHitVoicesFollowTheTypeTableAndSlowMotionSwapsSome)
{
    // No body is needed, since the lookup is static and takes just the type and the slow flag.
    // Types 50 and 400 appear with both flags to show the swap: 50 goes from entry 20 to 30 and
    // 400 from 15 to 29. Types 264 and 265 give -1 in place of an entry.
    struct Case {
        int type;
        bool slow;
        int entry;
    } cases[] = {{264, false, -1}, {265, true, -1}, {3, false, 24}, {0, true, 18},  {50, true, 30},
                 {50, false, 20},  {18, true, 29},  {13, false, 22}, {113, true, 21}, {6, false, 19},
                 {400, false, 15}, {400, true, 29}};
    for (const Case& c : cases)
        EXPECT_EQ(gm0180::HitVoiceEntry(c.type, c.slow), c.entry) << c.type << (c.slow ? " slow" : "");
}

TEST_F(Gm0180Test, AnActionOutside0To24RunsAction0)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    // 25 is the first number past the range, 1000 lies far outside and -1 covers the negative
    // side. The dispatcher rewrites the action word itself, so later readers also see 0.
    for (int a : {25, 1000, -1}) {
        g->action = a;
        g->Dispatch();
        EXPECT_EQ(g->action, 0) << a;
    }
}

TEST_F(Gm0180Test, TheWindowsBuildListAAndListBAndNoneAtAFrameFactorOf0Point01)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    // Motion 805 is the one with the attack sequence, and the motion has to be updated once before
    // its windows can be read. The time scale is then set by hand, because the result depends on
    // it.
    g->PlayBody(0x805, 0.0f);
    g->motion.Update();
    g->timeScale = 1.0f;
    // The count is the number of open windows, two here. Each index then stands for one window:
    // index 0 is kind 1 and fills list A alone, index 1 is kind 0 and fills both lists, with a
    // different attack type in each.
    ASSERT_EQ(g->UpdateAttackHits(), 2);
    EXPECT_EQ(g->AttackA(0)->active, 1);
    EXPECT_EQ(g->AttackA(0)->attackType, 401) << "window kind 1";
    EXPECT_EQ(g->AttackA(1)->attackType, 331);
    EXPECT_EQ(g->AttackB(0)->active, 0) << "no B volume for a kind-1 window";
    EXPECT_EQ(g->AttackB(1)->active, 1);
    EXPECT_EQ(g->AttackB(1)->attackType, 267);
    // The limit itself counts as too slow, so 0.01 gives the same result as 0. The volumes were
    // active from the call before, which shows that the early result also switches them off.
    for (float f : {0.01f, 0.0f}) {
        g->timeScale = f;
        EXPECT_EQ(g->UpdateAttackHits(), 0) << f;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(g->AttackA(i)->active, 0);
            EXPECT_EQ(g->AttackB(i)->active, 0);
        }
    }
}

TEST_F(Gm0180Test, TheBodyRunsBeforeItsPartsAndCarriesThemOnItsBones)
{
    Start();
    // The lower category runs first. The body has to come before its parts because they hang on
    // its bones and take up its orders in their own update.
    EXPECT_LT(ObjFactoryCategory(gm0180::kId), ObjFactoryCategory(gm0180::kHeadId));
    for (std::uint32_t id : {gm0180::kLeftArmId, gm0180::kRightArmId, gm0180::kTailId})
        EXPECT_EQ(ObjFactoryCategory(id), ObjFactoryCategory(gm0180::kHeadId)) << std::hex << id;
    gm0180* g = MakeBody(1);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->PartAt(gm0180::kPartHead), nullptr);
    ASSERT_NE(g->Arm(0), nullptr);
    ASSERT_NE(g->Arm(1), nullptr);
    ASSERT_NE(g->PartAt(gm0180::kPartTail), nullptr);
    // The ride mode's orders land as the arms' Update starts.
    Frame(*g->Arm(0));
    Frame(*g->Arm(1));
    EXPECT_EQ(g->Arm(0)->armCommand, 28);
    EXPECT_NE(g->Arm(0)->meshWord & 0x8000000u, 0u);
    EXPECT_EQ(g->Arm(1)->armCommand, 30);
    EXPECT_EQ(g->Arm(1)->flags.load() & cObj::kFlagTargetable, 0u);
    // Disabled together; the parts follow the body's active state.
    g->SetDisabledAll(1);
    for (int p = 0; p < 4; ++p)
        EXPECT_NE(g->PartAt(static_cast<gm0180::ePart>(p))->flags.load() & cObj::kFlagDisabled, 0u) << p;
    g->SetDisabledAll(0);
    // The body alone is switched off here. The arm takes over the state in its own PostUpdate, so
    // that call is needed before the arm can be checked, and again after the body wakes.
    g->Deactivate();
    g->Arm(0)->PostUpdate();
    EXPECT_EQ(g->Arm(0)->IsActive(), 0);
    g->Activate();
    g->Arm(0)->PostUpdate();
    EXPECT_EQ(g->Arm(0)->IsActive(), 1);
    // The arms' and the tail's bones copied onto the body.
    g->Arm(1)->GetBone(1)->world._41 = 77.0f;
    g->PostUpdate();
    EXPECT_FLOAT_EQ(g->GetBone(40)->world._41, 77.0f);
}

TEST_F(Gm0180Test, AnArmHitIsTakenByTheBody)
{
    Start();
    Hw::cDebugCapture log;
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->Arm(1), nullptr) << log.Text();
    Frame(*g);
    // The hit is put on the arm's volume, yet it is the body's PreUpdate that is run: the body
    // looks through its arms' volumes and takes the 300 from its own hit points.
    g->Arm(1)->DamageVolume(3)->SetHit(5, 300, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), g->Position());
    g->PreUpdate();
    EXPECT_EQ(g->hp, gm0180::kStartHp - 300);
    EXPECT_EQ(g->Arm(1)->hp, gm0182::kHitPoints) << "the arm's own hit points stay";
}

TEST_F(Gm0180Test, WithoutTheArmsPackTheBodySkipsTheMissingArms)
{
    Start(true);
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Arm(0), nullptr);
    EXPECT_EQ(g->Arm(1), nullptr);
    // Whole frames are run to reach the code that orders, carries and copies the parts while both
    // arms are null. The attach call below then meets a missing arm and no held character at once.
    for (int f = 0; f < 3; ++f)
        Frame(*g);
    g->AttachHeldCharacter(0);
    Hit(*g, 5, 100);
    EXPECT_EQ(g->hp, gm0180::kStartHp - 100);
}

TEST_F(Gm0180Test, ARetiredPartnerOrHeldCharacterIsDroppedOnTheNextFrame)
{
    Start();
    gm0180* g = MakeBody(1);
    ASSERT_NE(g, nullptr);
    auto* platform = dynamic_cast<gm015c*>(ObjManager::Create(gm015c::kId, nullptr, -1));
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(g->SetRidePartner(platform), platform);
    EXPECT_EQ(g->RidePartner(), platform);
    // The tail stands in as the held character. The grab needs just some game object, and this is
    // one the packs can make.
    auto* held = dynamic_cast<cGameObj*>(ObjManager::Create(gm0180::kTailId, nullptr, -1));
    ASSERT_NE(held, nullptr);
    g->StartGrab(held);
    EXPECT_EQ(g->action, gm0180::kActRoomGrab);
    g->grabShown = 1;
    EXPECT_EQ(g->GetShownCharacter(), held);
    // Both objects are retired while the body still refers to them. The partner's accessor already
    // answers null, and the next frame clears the stored references themselves.
    platform->Retire();
    held->Retire();
    EXPECT_EQ(g->RidePartner(), nullptr) << "a retired partner reads as none at once";
    Frame(*g);
    EXPECT_EQ(g->partner.Get(), nullptr);
    EXPECT_EQ(g->heldCharacter.Get(), nullptr);
    EXPECT_EQ(g->GetShownCharacter(), nullptr);
}

TEST_F(Gm0180Test, TheFreezeReachesThePartnerAndTheHeldCharacterItsOrdersThroughTheirQueues)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    auto* platform = dynamic_cast<gm015c*>(ObjManager::Create(gm015c::kId, nullptr, -1));
    ASSERT_NE(platform, nullptr);
    g->SetRidePartner(platform);
    g->SetFreeze(6.0f);
    float frozen = 0.0f;
    // Draining hands over the waiting commands and empties the queue. The callback captures
    // nothing, so the value found comes back through the context pointer; it stays 0 if no freeze
    // was queued.
    ObjCommandQueue::Drain(
        *platform,
        [](cObj&, const ObjCommandQueue::cCommand& cmd, void* context) {
            if (cmd.command == gm015c::kCommandFreeze)
                *static_cast<float*>(context) = CommandFloat(cmd.value);
        },
        &frozen);
    EXPECT_FLOAT_EQ(frozen, 6.0f) << "the partner's freeze is queued, not written";

    auto* held = dynamic_cast<cGameObj*>(ObjManager::Create(gm0180::kTailId, nullptr, -1));
    ASSERT_NE(held, nullptr);
    struct Case {
        // The character gets the inverse of the body's scale to keep its own size: 1 / 2.5 = 0.4.
        // A body scale of 0 has no inverse, and the order then carries 1.
        float bodyScale, scale;
    } cases[] = {{2.5f, 0.4f}, {0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodyScale);
        // The reference is set again in each round because attaching clears it.
        g->heldCharacter.Set(held);
        g->Scale().x = c.bodyScale;
        g->AttachHeldCharacter(1);
        EXPECT_EQ(g->heldCharacter.Get(), nullptr) << "the body forgets it";
        // The starting values are ones that no correct order would give, so an order that did not
        // arrive shows up as a mismatch.
        struct cSeen {
            std::uint32_t serial = 0;
            int side = -1;
            float scale = -1.0f;
        } seen;
        ObjCommandQueue::Drain(
            *held,
            [](cObj&, const ObjCommandQueue::cCommand& cmd, void* context) {
                auto* s = static_cast<cSeen*>(context);
                if (cmd.command == HeldCharacterOrders::kBeHeld) {
                    s->serial = HeldCharacterOrders::SerialOf(cmd.value);
                    s->side = HeldCharacterOrders::SideOf(cmd.value);
                } else if (cmd.command == HeldCharacterOrders::kScale) {
                    s->scale = CommandFloat(cmd.value);
                }
            },
            &seen);
        // The order names its holder by serial number and side packed into one value, so the
        // character learns which arm holds it without receiving a pointer.
        EXPECT_EQ(seen.serial, g->Arm(1)->serial);
        EXPECT_EQ(seen.side, 1);
        EXPECT_FLOAT_EQ(seen.scale, c.scale);
    }
}

TEST_F(Gm0180Test, TheArmCommandsRepeatMirrorChainAndAim)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    gm0182* left = g->Arm(0);
    gm0182* right = g->Arm(1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // 0 while 0 restarts nothing.
    left->playedNumber = -7;
    left->motionEnded = 1;
    left->SetMotion(0);
    EXPECT_EQ(left->playedNumber, -7);
    EXPECT_EQ(left->motionEnded, 0);
    // gm0183: 2 mirrored, 28 not.
    right->SetMotion(2);
    EXPECT_EQ(right->playedNumber, 0x80b);
    EXPECT_EQ(right->playedFlags, gm0182::kMirror);
    right->SetMotion(28);
    EXPECT_EQ(right->playedNumber, 0x700);
    EXPECT_EQ(right->playedFlags, 0u);
    left->SetMotion(2);
    EXPECT_EQ(left->playedFlags, 0u) << "the left arm never mirrors";
    // 3 ends into 4, and 4 holds.
    left->SetMotion(3);
    int frames = 0;
    while (left->armCommand == 3 && frames < 20) {
        Frame(*left);
        ++frames;
    }
    EXPECT_EQ(left->armCommand, 4);
    // Motion 809 lasts 4 frames, so ten frames run well past its end and show that command 4 does
    // not chain on.
    for (int f = 0; f < 10; ++f)
        Frame(*left);
    EXPECT_EQ(left->armCommand, 4);
    EXPECT_EQ(left->playedNumber, 0x809);
    // Aim -0.5 on 48: layer A 0.5, layer B 0.
    left->SetMotion(48);
    ASSERT_NE(left->aimLayerA, nullptr);
    ASSERT_NE(left->aimLayerB, nullptr);
    // The sign of the aim picks the layer and its size gives the weight: -0.5 puts 0.5 on A, 0.25
    // puts 0.25 on B, and the other layer goes to 0 each time.
    left->aimValue = -0.5f;
    left->Update();
    EXPECT_FLOAT_EQ(left->aimLayerA->weight, 0.5f);
    EXPECT_FLOAT_EQ(left->aimLayerB->weight, 0.0f);
    left->aimValue = 0.25f;
    left->Update();
    EXPECT_FLOAT_EQ(left->aimLayerA->weight, 0.0f);
    EXPECT_FLOAT_EQ(left->aimLayerB->weight, 0.25f);
    // Commands above 60 do nothing.
    left->SetMotion(61);
    EXPECT_EQ(left->armCommand, 48);
}

// The flinch layer keeps the arm's time scale: half speed takes twice the
// frames, and it ends by itself.
TEST_F(Gm0180Test, TheArmFlinchRunsAtTheArmsTimeScale)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    gm0182* left = g->Arm(0);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left->Flinch(), nullptr);
    TimeScaleManager::SetChannelValue(gm0180Part::kTimeChannel, 0.5f);
    // The groups have to be recomputed before the new channel value reaches the objects that read
    // it. The same pair of calls at the end puts the shared scale back to 1 for later tests.
    TimeScaleManager::RecomputeGroups();
    left->StartFlinch(1);
    ASSERT_EQ(left->flinchPlaying, 1);
    Frame(*left);
    Frame(*left);
    EXPECT_FLOAT_EQ(left->Flinch()->GetFrame(), 1.0f) << "two frames at half speed";
    int frames = 2;
    while (left->flinchPlaying != 0 && frames < 40) {
        Frame(*left);
        ++frames;
    }
    EXPECT_EQ(left->flinchPlaying, 0);
    // Eight frames at half speed take about 16 updates. The bound of 12 leaves room for how the
    // end is detected, yet a flinch at full speed would stay below it.
    EXPECT_GE(frames, 12) << "an 8-frame flinch at half speed";
    TimeScaleManager::SetChannelValue(gm0180Part::kTimeChannel, 1.0f);
    TimeScaleManager::RecomputeGroups();
}

TEST_F(Gm0180Test, TheHeadIgnoresMotion4AndTheGrabWindowFollowsCommands24And25)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    auto* head = dynamic_cast<gm0181*>(g->PartAt(gm0180::kPartHead));
    ASSERT_NE(head, nullptr);
    head->PlayPartMotion(2);
    EXPECT_EQ(head->headMotion, 2);
    // 4 and -1 lie outside the motions the head accepts, so the number from the call before stays
    // in place.
    head->PlayPartMotion(4);
    head->PlayPartMotion(-1);
    EXPECT_EQ(head->headMotion, 2);
    gm0182* left = g->Arm(0);
    for (int c : {24, 25, 26}) {
        left->SetMotion(c);
        // The window follows the command in the arm's update, not in SetMotion, so the update has
        // to run before the check. 26 comes last to show that the window closes again.
        left->Update();
        EXPECT_EQ(left->grabWindow, c == 26 ? 0 : 1) << c;
    }
}

TEST_F(Gm0180Test, TheCameraReadsTheBodysOwnRecord)
{
    Start();
    gm0180* g = MakeBody(1);
    ASSERT_NE(g, nullptr);
    auto* platform = dynamic_cast<gm015c*>(ObjManager::Create(gm015c::kId, nullptr, -1));
    ASSERT_NE(platform, nullptr);
    g->SetRidePartner(platform);
    Frame(*g);
    // The reference is taken once and read again after later frames: it is the body's own record,
    // which each frame fills in anew.
    const cObjCameraRecord& r = CameraFollow::Gm0180RecordOf(g);
    EXPECT_EQ(&r, g->CameraRecord());
    EXPECT_EQ(r.rideObject, platform);
    EXPECT_EQ(r.sideObjects[0], g->Arm(0));
    EXPECT_EQ(r.sideObjects[1], g->Arm(1));
    EXPECT_EQ(r.rideSubState, 0);
    EXPECT_EQ(r.rideWords[0], 0);
    g->rideTimerElapsed = 1;
    g->rideFinished = 1;
    Frame(*g);
    EXPECT_EQ(r.rideSubState, 1) << "the ride view";
    EXPECT_EQ(r.rideWords[0], 1) << "its close view";
    platform->Retire();
    Frame(*g);
    EXPECT_EQ(r.rideObject, nullptr) << "a retired partner leaves the record";
    // Addresses are compared, not contents: a platform and a null object both lead to the same
    // shared record.
    EXPECT_EQ(&CameraFollow::Gm0180RecordOf(platform), &CameraFollow::Gm0180RecordOf(nullptr))
        << "any other kind reads the empty record";
}

TEST_F(Gm0180Test, TheRoomsOperationsAndReportsAreTheBodysWords)
{
    Start();
    StationGimmicks::Reset();
    gm0180* g = MakeBody(1);
    ASSERT_NE(g, nullptr);
    StationGimmicks::SetBattleMode(g, 0);
    EXPECT_NE(g->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(g->Arm(0)->flags.load() & cObj::kFlagDisabled, 0u) << "and its parts";
    StationGimmicks::SetBattleMode(g, 1);
    EXPECT_EQ(g->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(StationGimmicks::IsBossFinished(g), 0);
    g->retreat = 1;
    EXPECT_EQ(StationGimmicks::IsBossFinished(g), 1);
    EXPECT_EQ(StationGimmicks::IsBossSpecial(g), 0);
    g->grabReleased = 1;
    EXPECT_EQ(StationGimmicks::IsBossSpecial(g), 1);
    auto* held = dynamic_cast<cGameObj*>(ObjManager::Create(gm0180::kTailId, nullptr, -1));
    ASSERT_NE(held, nullptr);
    StationGimmicks::BossFace(g, held);
    EXPECT_EQ(g->action, gm0180::kActRoomGrab);
    EXPECT_EQ(g->HeldCharacter(), held);

    auto* platform = dynamic_cast<gm015c*>(ObjManager::Create(gm015c::kId, nullptr, -1));
    ASSERT_NE(platform, nullptr);
    Chapter2Gimmicks::Link(g, platform);
    EXPECT_EQ(g->RidePartner(), platform);
    // The retreat word was set above and has to go back to 0 before the rows run.
    g->retreat = 0;
    // The bits add up as the fight moves on, one more for each word set. Both set and clear bits
    // are checked in each row, so a bit that comes too early fails as well.
    struct Case {
        int started, finished, retreat;
        std::uint32_t bits;
    } cases[] = {{0, 0, 0, 0u},
                 {1, 0, 0, Chapter2Gimmicks::kTakeOff},
                 {1, 1, 0, Chapter2Gimmicks::kTakeOff | Chapter2Gimmicks::kLanded},
                 {1, 1, 1, Chapter2Gimmicks::kTakeOff | Chapter2Gimmicks::kLanded | Chapter2Gimmicks::kEscaped}};
    for (const Case& c : cases) {
        g->rideStarted = c.started, g->rideFinished = c.finished, g->retreat = c.retreat;
        for (std::uint32_t bit : {Chapter2Gimmicks::kTakeOff, Chapter2Gimmicks::kLanded, Chapter2Gimmicks::kEscaped})
            EXPECT_EQ(Chapter2Gimmicks::Has(g, bit), (c.bits & bit) != 0 ? 1 : 0) << std::hex << bit;
    }
    StationGimmicks::Reset();
}

TEST_F(Gm0180Test, WithoutTheFarBitTheHoverAlwaysVolleysAndTheLeftArmRepeatsItsShots)
{
    Start();
    GameFlags::ClearBits(18, 0x8000000u);
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    gRandom.SetSeed(7);
    for (int i = 0; i < 200; ++i) {
        // The last choice runs through 0 to 4 to show that the memory of earlier attacks does not
        // change the result while the bit is clear.
        g->lastHoverChoice = i % 5;
        EXPECT_EQ(g->ChooseHoverAttack(), gm0180::kActVolley) << i;
    }
    g->StartAction(gm0180::kActVolley);
    // The two counters add up over 200 frames, so a single frame that reached step 6 or changed to
    // the other arm would show.
    int steps6 = 0, rightShots = 0;
    for (int f = 0; f < 200; ++f) {
        Frame(*g);
        steps6 += g->step >= 6 ? 1 : 0;
        rightShots += g->shotSide != 0 ? 1 : 0;
    }
    EXPECT_EQ(g->action, gm0180::kActVolley) << "the volley never ends by itself";
    EXPECT_EQ(steps6, 0);
    EXPECT_EQ(rightShots, 0) << "only the left arm";
    g->leftArmHold = 0;
    Hit(*g, 5, 20000);
    EXPECT_EQ(g->action, gm0180::kActRetreat) << "a hit reaction ends it";
}

TEST_F(Gm0180Test, WithTheFarBitAndNoCharacterTheGrabIsNeverChosen)
{
    Start();
    GameFlags::SetBits(18, 0x8000000u);
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    gRandom.SetSeed(11);
    int seen[gm0180::kActionCount] = {};
    for (int i = 0; i < 1000; ++i) {
        // The remainders by 2 and by 3 combine freely, so six rounds in a row cover both hit point
        // values with both arm states. The choice is used as an index, which the array of one
        // counter per action allows.
        g->hp = i % 2 == 0 ? 29000 : 22000;
        g->bothArmsUsed = i % 3 == 0 ? 1 : 0;
        ++seen[g->ChooseHoverAttack()];
    }
    GameFlags::ClearBits(18, 0x8000000u);
    EXPECT_EQ(seen[gm0180::kActGrab], 0);
    for (int a : {gm0180::kActLunge, gm0180::kActLeftStrike, gm0180::kActRightStrike, gm0180::kActBothStrike})
        EXPECT_GT(seen[a], 0) << a;
}

TEST_F(Gm0180Test, AnElapsedRideTimerGivesTheStrikeAndRestartsAt1200)
{
    Start();
    gm0180* g = MakeBody(1);
    ASSERT_NE(g, nullptr);
    gRandom.SetSeed(3);
    for (int round = 0; round < 5; ++round) {
        g->StartAction(gm0180::kActRideCircle);
        // A timer of 0 counts as run out, so the circle has to leave for the strike. Five rounds
        // with advancing random numbers show that this does not depend on a draw.
        g->rideAttackTimer = 0.0f;
        int f = 0;
        while (g->action == gm0180::kActRideCircle && f < 50) {
            g->Dispatch();
            ++f;
        }
        EXPECT_EQ(g->action, gm0180::kActRideStrike) << round;
        EXPECT_FLOAT_EQ(g->rideAttackTimer, gm0180::kRideAttackFrames);
    }
}

TEST_F(Gm0180Test, TheRideFlinchAtABearingOfExactly0PlaysItsSecondMotion)
{
    Start();
    gm0180* g = MakeBody(1);
    ASSERT_NE(g, nullptr);
    // The test is for strictly greater than 0: the tiny 1e-6 already plays 702, while 0, -0 and
    // negative bearings play 703. Negative zero compares equal to zero, so it needs no case of its
    // own.
    struct Case {
        float bearing;
        int motion;
    } cases[] = {{0.0f, 0x703}, {-0.0f, 0x703}, {1e-6f, 0x702}, {-1.0f, 0x703}};
    for (const Case& c : cases) {
        g->hitBearing = c.bearing;
        g->StartAction(gm0180::kActRideFlinch);
        g->Dispatch();
        EXPECT_EQ(g->playedBody, c.motion) << c.bearing;
    }
}

TEST_F(Gm0180Test, AGrabbedCharacterOfParameter2IsTakenByTheRightArmMirrored)
{
    Start();
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    ObjSpawnInfo spawn;
    spawn.Init();
    // The held object's spawn word decides the side: 2 gives the right arm and the mirrored
    // motion, 0 the left arm and the plain one. The body's motion number is the same for both.
    for (int parameter : {2, 0}) {
        SCOPED_TRACE(parameter);
        spawn.spawnWordA = static_cast<std::uint32_t>(parameter);
        auto* held = dynamic_cast<cGameObj*>(ObjManager::Create(gm0180::kTailId, &spawn, -1));
        ASSERT_NE(held, nullptr);
        g->heldCharacter.Set(held);
        g->StartAction(gm0180::kActGrab);
        g->Dispatch();
        const int side = parameter == 2 ? 1 : 0;
        EXPECT_EQ(g->parameter, side);
        EXPECT_EQ(g->playedBody, 0x810);
        EXPECT_EQ(g->motion.GetPlayFlags() & 2u, side == 1 ? 2u : 0u);
        // Command 24 reaches the arm as an order that it takes up in its update, so it can be
        // checked only afterwards.
        g->Arm(side)->Update();
        EXPECT_EQ(g->Arm(side)->armCommand, 24);
        held->Retire();
    }
}

} // namespace
