// Both fights of gm0180 played from scripted hits on the fixture packs
// (tools' Gm0180Packs): the body, its parts and the platform run their
// phases in category order, and the first entry of each action shows in
// the log as "[gm0180] #n action m".

#include "hw/memory/HwHeapOs.h"

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/Gm0180Packs.h"
#include "gimmick/gm01/gm015c.h"
#include "gimmick/gm01/gm0180/gm0180.h"
#include "gimmick/gm01/gm0180/gm0182.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeap.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/ObjSpawnInfo.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Plays the hover fight and the ride fight of gm0180 by hand: MakeBody picks the fight through the
// spawn word, FightFrame steps the body, its parts and the partner, and Hit feeds damage into the
// body's volume. Object fields show the state reached, and Entered recovers the order of actions
// from the debug log. ObjManager makes the objects but does not run their frames here, so an
// object that FightFrame does not collect stands still. The random seed and the difficulty are set
// before the body exists, which keeps the scripted frame counts repeatable.
struct Gm0180FightTest : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;
    int difficulty = 0;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        // Difficulty is a global that outlives the fixture, so it is kept here and put back in
        // TearDown.
        difficulty = gGameProgress.difficulty;
        gGameProgress.difficulty = 2;
        GameFlags::ClearBits(18, 0x8000000u);
        std::vector<std::uint32_t> ids;
        std::vector<test::cObjectPackFiles::cOwnPack> own;
        for (auto& [id, bytes] : fixtures::Gm0180Packs()) {
            ids.push_back(id);
            own.push_back({id, bytes});
        }
        ASSERT_TRUE(packs.Start(ids, own));
    }
    void TearDown() override
    {
        ObjCommandQueue::Clear();
        // The ids of the body, its parts, the platform and the platform's part. The default heap
        // stays set until the packs and their objects are gone.
        packs.StopAfterObjects({0x50180, 0x50181, 0x50182, 0x50183, 0x50184, 0x5015c, 0x5015d}, &env.heap);
        gGameProgress.difficulty = difficulty;
        Hw::ClearDefaultHeap();
        SmallGimmickTest::TearDown();
    }
    static gm0180* MakeBody(int mode)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        // 0 gives the hover fight and 1 the ride fight. Init comes first so that the other spawn
        // fields have defined values.
        spawn.spawnWordA = static_cast<std::uint32_t>(mode);
        return dynamic_cast<gm0180*>(ObjManager::Create(gm0180::kId, &spawn, -1));
    }
    // The three phases of the body, its parts and the partner, each phase
    // in category order (the body's 3 first).
    static void FightFrame(gm0180& g)
    {
        // Collected anew on each call, because parts can be released and a partner set between
        // frames. Empty part slots and a missing partner are left out.
        std::vector<cObj*> order = {&g};
        for (int p = 0; p < static_cast<int>(gm0180::kParts); ++p)
            if (cGameObj* part = g.PartAt(static_cast<gm0180::ePart>(p)))
                order.push_back(part);
        if (cGameObj* partner = g.RidePartner())
            order.push_back(partner);
        // Stable, so objects of equal category keep the order of collection, with the body ahead
        // of its parts and the partner last.
        std::stable_sort(order.begin(), order.end(), [](cObj* a, cObj* b) { return a->category < b->category; });
        // A phase finishes for all objects before the next begins. Calling the three phases object
        // by object would let one object update before another had done its PreUpdate.
        for (cObj* o : order)
            o->PreUpdate();
        for (cObj* o : order)
            o->Update();
        for (cObj* o : order)
            o->PostUpdate();
    }
    // The hit has to be written before the frame, since the body reads its volume during it. One
    // call therefore costs one frame of the fight as well.
    static void Hit(gm0180& g, int damage)
    {
        g.DamageVolume(0)->SetHit(5, damage, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), g.Position());
        FightFrame(g);
    }
    // The actions the log shows for the body, in order.
    static std::vector<int> Entered(const std::string& log, const gm0180& g)
    {
        // The serial keeps other bodies out of the result, and the space after it stops "#1" from
        // matching "#12".
        const std::string head = "[gm0180] #" + std::to_string(g.serial) + " action ";
        std::vector<int> actions;
        for (std::size_t at = log.find(head); at != std::string::npos; at = log.find(head, at + 1))
            actions.push_back(std::stoi(log.substr(at + head.size())));
        return actions;
    }
};

TEST_F(Gm0180FightTest, TheHoverFightVolleysUntilAHitMakesItRetreat)
{
    // The capture starts before the body is made, so the entry into its first action is in the log
    // too.
    Hw::cDebugCapture log;
    gRandom.SetSeed(5);
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->parts.CountLive(), 4) << "head, arms and tail (no em0105 or wp0203 pack)";
    for (int f = 0; f < 40; ++f)
        FightFrame(*g);
    EXPECT_EQ(g->action, gm0180::kActVolley);
    // Two arm commands are accepted, so the check does not depend on which of them was picked.
    EXPECT_EQ(g->Arm(0)->armCommand == 3 || g->Arm(0)->armCommand == 4, true) << g->Arm(0)->armCommand;
    EXPECT_EQ(g->retreat, 0);
    Hit(*g, 10000);
    EXPECT_EQ(g->hp, 19000);
    for (int f = 0; f < 5; ++f)
        FightFrame(*g);
    // The retreat does not have to come in the frame of the hit itself; the five frames after it
    // give the body time to change action.
    EXPECT_EQ(g->retreat, 1);
    EXPECT_EQ(Entered(log.Text(), *g), (std::vector<int>{0, 1, 11})) << log.Text();
}

TEST_F(Gm0180FightTest, TheRideFightReachesTheRidePhaseWordsThenItsFinish)
{
    Hw::cDebugCapture log;
    gRandom.SetSeed(9);
    gm0180* g = MakeBody(1);
    ASSERT_NE(g, nullptr);
    auto* platform = dynamic_cast<gm015c*>(ObjManager::Create(gm015c::kId, nullptr, -1));
    ASSERT_NE(platform, nullptr);
    // The body does not find the platform by itself here: it is handed over, and from then on
    // FightFrame steps it too.
    g->SetRidePartner(platform);
    for (int f = 0; f < 30; ++f)
        FightFrame(*g);
    EXPECT_EQ(g->rideStarted, 0);
    // The room's blow of 40 % (keep-alive), then a hit starts the phase.
    g->ApplyDamage(gm0180::kMaxHp * 4 / 10, 1, 0);
    EXPECT_EQ(g->hp, 17000);
    // The heavy blow alone is not what starts the phase. The small hit after it makes the body
    // enter kActRidePhase, and one more frame sets rideStarted and plays the partner's last
    // motion.
    Hit(*g, 100);
    EXPECT_EQ(g->action, gm0180::kActRidePhase);
    FightFrame(*g);
    EXPECT_EQ(g->rideStarted, 1);
    EXPECT_EQ(platform->motionType, gm015c::kMotionLast) << "the partner's last motion in step";
    int frames = 0;
    // The cap of 200 frames ends the loop if the phase never finishes; the checks below then
    // report it.
    while (g->action == gm0180::kActRidePhase && frames < 200) {
        FightFrame(*g);
        ++frames;
    }
    EXPECT_EQ(g->rideTimerElapsed, 1);
    EXPECT_EQ(g->rideFinished, 1);
    EXPECT_EQ(g->damageFloor, 0);
    // One frame more, because the platform's side parts are checked after the body has already
    // left the ride phase.
    FightFrame(*g);
    EXPECT_FALSE((platform->FindMesh("B1_N50_")->GetFlags() & cModelMesh::kShown) != 0) << "side parts hidden";
    for (int f = 0; f < 40; ++f)
        FightFrame(*g);
    // Hits of 2000 until hp is 10000 or less. The finish has to be the current action right after
    // the hit that crosses that mark.
    while (g->hp > 10000)
        Hit(*g, 2000);
    EXPECT_EQ(g->action, gm0180::kActRideFinish);
    FightFrame(*g);
    EXPECT_EQ(g->retreat, 1);
    const std::vector<int> entered = Entered(log.Text(), *g);
    // Fatal, since front and back below must not be called on an empty list.
    ASSERT_GE(entered.size(), 4u) << log.Text();
    EXPECT_EQ(entered.front(), gm0180::kActRideRest);
    // Gives the position of an action's first entry, or the list's size if it never came. A
    // missing phase or strike thus fails one of the order checks, and the check on back covers a
    // missing finish.
    const auto at = [&](int a) { return std::find(entered.begin(), entered.end(), a) - entered.begin(); };
    EXPECT_LT(at(gm0180::kActRidePhase), at(gm0180::kActRideStrike));
    EXPECT_LT(at(gm0180::kActRideStrike), at(gm0180::kActRideFinish));
    EXPECT_EQ(entered.back(), gm0180::kActRideFinish);
    EXPECT_GE(platform->breakStage, 1u) << "the strike on the partner opened a section";
}

TEST_F(Gm0180FightTest, AnArmWindowOfKind2Has120ExceptInTheGrabCommandsWhichStrikeOnce)
{
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    gm0182* left = g->Arm(0);
    ASSERT_NE(left, nullptr);
    struct Case {
        int command;
        float power;
        int once;
    } cases[] = {{10, 120.0f, 0}, {24, 0.0f, 1}, {25, 0.0f, 1}};
    // The arm is always lockable (flag 0x20), so every volume it builds is
    // marked as hitting once; with the flag taken off only the grab's are.
    const std::uint32_t lockable = left->flags.load() & cObj::kFlagAlwaysLockable;
    ASSERT_NE(lockable, 0u);
    // The pass with the flag goes first, as the arm has it from creation. The flags are atomic, so
    // the bit is cleared and later restored with fetch operations that leave the other bits alone.
    for (const bool always : {true, false}) {
        if (!always)
            left->flags.fetch_and(~cObj::kFlagAlwaysLockable);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << (always ? " lockable" : ""));
            // The order matters: the command selects the motion, Update advances the arm, and only
            // then does UpdateAttackHits build the volumes for the windows now open, two in these
            // commands.
            left->SetMotion(c.command);
            left->Update();
            ASSERT_EQ(left->UpdateAttackHits(), 2);
            EXPECT_EQ(left->Attack(0)->attackType, 401) << "window kind 1";
            EXPECT_FLOAT_EQ(left->Attack(0)->attackValue, 0.0f);
            EXPECT_EQ(left->Attack(1)->attackType, 404) << "window kind 2";
            EXPECT_FLOAT_EQ(left->Attack(1)->attackValue, c.power);
            // With the flag on, the expected mark is 1 whatever the command. The second pass is
            // what tells the grab commands from the ordinary strike.
            const int once = always ? 1 : c.once;
            EXPECT_EQ(left->Attack(0)->lockableAttacker, once) << "a grab hits once";
            EXPECT_EQ(left->Attack(1)->lockableAttacker, once);
            EXPECT_EQ(left->Attack(1)->spareFlag, 0) << "not the spare flag";
        }
    }
    left->flags.fetch_or(lockable);
}

TEST_F(Gm0180FightTest, ReleaseRetiresTheFourPartsAndAMissingMotionIsReportedOnce)
{
    Hw::cDebugCapture log;
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    // The pointers are taken before the release, since the body's own slots are empty afterwards.
    std::vector<cObj*> parts;
    for (int p = 0; p < static_cast<int>(gm0180::kParts); ++p)
        if (cGameObj* part = g->PartAt(static_cast<gm0180::ePart>(p)))
            parts.push_back(part);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(g->PlayBody(0x999, 0.0f), 0);
    EXPECT_EQ(g->PlayBody(0x998, 0.0f), 0);
    // Counts log lines that name a motion file of the body. Two different missing motions were
    // asked for, and together they may add at most one.
    int reports = 0;
    for (std::size_t at = log.Text().find("gm0180.dat\\em0100_"); at != std::string::npos;
         at = log.Text().find("gm0180.dat\\em0100_", at + 1))
        ++reports;
    EXPECT_LE(reports, 1) << log.Text();
    g->ReleaseParts();
    for (cObj* o : parts)
        EXPECT_TRUE(o->IsRetired());
    EXPECT_EQ(g->parts.CountLive(), 0);
}

} // namespace

namespace {

// The grab's flag 6 slows the world to a tenth for 20 frames, once, by the
// player's paired request.
TEST_F(Gm0180FightTest, TheGrabsFlag6AsksThePlayerForATenthSlowWorldOnce)
{
    gm0180* g = MakeBody(0);
    ASSERT_NE(g, nullptr);
    // The held character is a loose tail object made from a pack that is already loaded. It is not
    // one of the body's parts, so FightFrame does not step it and the test retires it itself.
    auto* held = dynamic_cast<cGameObj*>(ObjManager::Create(gm0180::kTailId, nullptr, -1));
    ASSERT_NE(held, nullptr);
    g->heldCharacter.Set(held);
    // Enters the grab directly, so the test does not depend on when the body would choose it.
    g->StartAction(gm0180::kActGrab);
    std::vector<ObjCommandQueue::cCommand> seen;
    for (int i = 0; i < 40 && g->action == gm0180::kActGrab; ++i) {
        FightFrame(*g);
        ObjCommandQueue::Drain(
            *gPlayer,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* out) {
                // Direct slow-world commands are collected along with paired requests, so one sent
                // beside the request would raise the count to 2 and fail the test.
                if (c.command == kPlayerPairedRequest || c.command == kPlayerSlowWorld)
                    static_cast<std::vector<ObjCommandQueue::cCommand>*>(out)->push_back(c);
            },
            &seen);
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, kPlayerPairedRequest);
    // The command's value packs two things: the kind of request, and in its low part the length,
    // here 20 frames.
    EXPECT_EQ(PlayerBossRequest::KindOf(seen[0].value), PlayerPairedRequest::kSlowWorldTenth);
    EXPECT_EQ(PlayerBossRequest::LowOf(seen[0].value), 20u);
    held->Retire();
}

} // namespace
