// Room 0x530's script on the real boss and its strands, frame by frame with
// the room's triggers and watchers: the battle task enables em0500 and
// hands it the arena machine of the room's placements; the boss's own
// decisions start events A, C and B by phase; the player's paired actions
// (as its actions 354-362 reach the boss) run both struggles and the phase
// shifts after the finisher prompt, each shift's stage saving a restart
// point; the mid-battle request runs the Rouge event into the room's scene
// call; the defeat starts the end chain; a continue at a saved stage
// resumes the boss there. The log holds the boss's first entry of each
// action; with the strands on one worker and on five the frames come out
// the same.

#include "enemy/em0500/Em0500World.h"

#include "room/RoomScriptRig.h"
#include "room/TowerRegistry.h"
#include "camera/CameraObjectRequests.h"
#include "enemy/LabTowerWords.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/SlowMotionManager.h"
#include "room/cR530.h"
#include "save/CheckpointRequests.h"
#include "scene/BossCheckpoint.h"
#include "scene/RoomObjectParams.h"
#include "state/TimeScale.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using em0500test::cEm0500World;

struct Em0500Room : roomtest::RoomScriptTestOf<em0500test::cStrugglePlayer> {
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        BossCheckpoint::Word() = 0;
        cR530::stageSaves = 0;
        em0500::Battle() = cEm0500BattleWords{};
        LabTowerWords::Clear();
        TimeScaleManager::Init();
        CameraObjectRequests::Reset();
    }
    void TearDown() override
    {
        DropRoom();
        registry.reset();
        world.reset();
        SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        TimeScaleManager::Init();
        em0500::Battle() = cEm0500BattleWords{};
        CameraObjectRequests::Reset();
        HudSetDisabled(0);
        RoomScriptTest::TearDown();
    }
    cRoom* Start()
    {
        if (MakeRoom(cR530::kRoom, "cR530") != nullptr) {
            room->BeginLoad();
            room->Start();
        }
        return room;
    }
    // One frame: the room's script, then the boss and its strands (on the
    // pool's workers, the boss's own phases on this thread); with a trace,
    // its line of the frame: the room's battle flags, the boss's action,
    // step, phase and position and its strands' bones 3 (to the millimetre).
    void Tick()
    {
        Frame();
        if (boss == nullptr || boss->IsRetired())
            return;
        std::vector<cObj*> strands;
        for (int i = 0; i < em0500::kParts; ++i)
            strands.push_back(boss->Part(i));
        boss->PreUpdate();
        boss->Update();
        pool->Run(strands, em0500test::ePhase::Update);
        boss->PostUpdate();
        pool->Run(strands, em0500test::ePhase::PostUpdate);
        boss->UpdateFade();
        boss->UpdateCenter();
        boss->UpdateCloth();
        pool->Run(strands, em0500test::ePhase::Cloth);
        if (trace == nullptr)
            return;
        char line[160];
        std::snprintf(line, sizeof line, "%d%d%d %d/%d p%d %.3f,%.3f,%.3f", IsProgressFlagSet(cR530::kBattleBegin),
                      IsProgressFlagSet(cR530::kRougeEventEnd), IsProgressFlagSet(cR530::kBattleEnd), boss->action,
                      boss->step, boss->phase, static_cast<double>(boss->Position().x),
                      static_cast<double>(boss->Position().y), static_cast<double>(boss->Position().z));
        std::string text = line;
        for (cObj* o : strands) {
            auto* g = dynamic_cast<cGameObj*>(o);
            const cModelNode* bone = g != nullptr && !g->IsRetired() ? g->GetBone(3) : nullptr;
            char at[48] = " -";
            if (bone != nullptr)
                std::snprintf(at, sizeof at, " %.3f,%.3f,%.3f", static_cast<double>(bone->world._41),
                              static_cast<double>(bone->world._42), static_cast<double>(bone->world._43));
            text += at;
        }
        trace->push_back(text);
    }
    // Frames until the boss is in the action (at most n); the frames run,
    // or -1.
    int Until(int action, int n)
    {
        for (int f = 0; f < n; ++f) {
            if (boss->action == action)
                return f;
            Tick();
        }
        return boss->action == action ? n : -1;
    }
    // Frames while the boss stays in the action (at most n).
    int While(int action, int n)
    {
        int f = 0;
        while (f < n && boss->action == action) {
            Tick();
            ++f;
        }
        return f;
    }
    // A lethal hit, the window's offer answered as the player's action
    // (361 or 362) answers it, and the shift to its end: the stage it saved.
    void FinishPhase(int shift)
    {
        boss->noDamageTimer = 0.0f;
        ASSERT_EQ(boss->TakeHit(cEm0500World::Hit(11, 100000)), 1);
        ASSERT_EQ(boss->action, em0500::kActFinisherWindow);
        HudManager::State().promptType = 0;
        for (int f = 0; f < 40 && boss->workWord == 0; ++f)
            Tick();
        ASSERT_GT(boss->workWord, 0) << "the window offers its prompt";
        boss->EnterPairedAction(shift, 0);
        ASSERT_EQ(boss->action, shift);
        for (int f = 0; f < 60 && boss->step < 5; ++f)
            Tick();
        // The shift's hold lasts while the player's struggle runs.
        player.hold.linkedFrame = 1;
        Tick();
        player.hold.linkedFrame = 0;
        While(shift, demodata::kEm0500ShiftFrames + 200);
        ASSERT_EQ(boss->action, em0500::kActIdle);
        Tick();
    }
    // A struggle entered and ended as the player's actions enter them,
    // with the player's results in turn.
    void Struggle(int start, int end)
    {
        boss->EnterPairedAction(start, 0);
        ASSERT_EQ(boss->action, start);
        for (int f = 0; f < 40; ++f) {
            player.hold.linkState = 1 + (f / 10) % 2;
            player.hold.linkedFrame = 1;
            Tick();
        }
        player.hold.linkState = 0;
        player.hold.linkedFrame = 0;
        boss->EnterPairedAction(end, 0);
        ASSERT_EQ(boss->action, end);
        While(end, 2000);
        EXPECT_EQ(boss->action, em0500::kActIdle) << "after " << end;
    }

    // The boss and its strands in their world, the two machines, and the
    // room's placements of the three (the arena machine entry 20), past the
    // start event.
    void Place()
    {
        world = std::make_unique<cEm0500World>();
        ASSERT_TRUE(world->packReady);
        boss = world->Boss();
        ASSERT_NE(boss, nullptr);
        // The machines stand in as objects without packs of their own: this
        // world's object manager has no load areas, so an event's
        // replacement is not made and event A ends on its timer.
        arena = world->Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
        bridge = world->Player(D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f));
        ASSERT_NE(arena, nullptr);
        ASSERT_NE(bridge, nullptr);
        gPlayer = &player;
        player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
        player.SetHp(1000, 1000);
        registry = std::make_unique<roomtest::cTowerRegistry>(
            std::initializer_list<std::pair<std::uint32_t, int>>{
                {cR530::kEm0500, 0}, {cR530::kGm0520, 0}, {cR530::kGm0523, 20}},
            cR530::kRoom);
        ASSERT_TRUE(registry->started);
        roomtest::cTowerRegistry::Bind(cR530::kEm0500, 0, boss);
        roomtest::cTowerRegistry::Bind(cR530::kGm0520, 0, bridge);
        roomtest::cTowerRegistry::Bind(cR530::kGm0523, 20, arena);
        LoadAreas(cR530::kRoom, {});
        SetFlags(cR530::kMissionStart, cR530::kStartEventEnd);
    }

    // The course of the room's battle (below), on the workers given.
    void Course(int count, std::vector<std::string>* lines);

    em0500test::cWorkerPool* pool = nullptr;
    std::vector<std::string>* trace = nullptr;
    std::unique_ptr<cEm0500World> world;
    std::unique_ptr<roomtest::cTowerRegistry> registry;
    em0500* boss = nullptr;
    cGameObj* arena = nullptr;
    cGameObj* bridge = nullptr;
};

void Em0500Room::Course(int count, std::vector<std::string>* lines)
{
    em0500test::cWorkerPool workers(count);
    pool = &workers;
    trace = lines;
    ASSERT_NO_FATAL_FAILURE(Place());
    Hw::cDebugCapture log;
    const fixtures::Bytes points = fixtures::BuildRestartPoints({{1, cR530::kRoom}});
    ASSERT_EQ(RestartPoints::Attach(cR530::kRoom, points.data(), points.size()), 1);
    ASSERT_NE(Start(), nullptr);

    // The battle task: the boss enabled with the arena machine.
    em0500::SetDisabled(boss, 1);
    for (int f = 0; f < 5 && IsProgressFlagSet(cR530::kBattleBegin) == 0; ++f)
        Tick();
    Tick();
    ASSERT_EQ(IsProgressFlagSet(cR530::kBattleBegin), 1);
    EXPECT_EQ(em0500::Battle().disabled, 0);
    EXPECT_EQ(boss->ArenaGimmick(), arena);
    ASSERT_NE(em0500::Battle().arenaEffects, nullptr);

    // Phase 0: at its timer's end the boss's decision starts event A, which
    // runs to its end.
    boss->decisionWait = 0.0f;
    boss->eventTimerB = 0.0f;
    ASSERT_GE(Until(em0500::kActEventALeadIn, 400), 0);
    ASSERT_GE(Until(em0500::kActEventA, 2000), 0);
    EXPECT_GT(While(em0500::kActEventA, 3000), 600);
    EXPECT_EQ(boss->action, em0500::kActIdle);
    EXPECT_EQ(boss->ArenaGimmick(), arena);
    SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);

    // Struggle A and its end, then the first finisher prompt and phase one.
    Struggle(em0500::kActStruggleA, em0500::kActStruggleAEnd);
    FinishPhase(em0500::kActPhaseOneShift);
    EXPECT_EQ(boss->phase, 1);
    EXPECT_EQ(em0500::Battle().stage, 1u);
    EXPECT_EQ(cR530::stageSaves, 1) << "the room saved the stage";
    EXPECT_EQ(BossCheckpoint::Word(), 1u);
    EXPECT_EQ(IsProgressFlagSet(cR530::kStageSaved), 1);

    // Phase 1: event C at the other timer's end, the room's lights on; the
    // second struggle switches them off again.
    boss->decisionWait = 0.0f;
    boss->eventTimerA = 0.0f;
    ASSERT_GE(Until(em0500::kActEventCLeadIn, 400), 0);
    ASSERT_GE(Until(em0500::kActEventC, 2000), 0);
    Tick();
    EXPECT_EQ(roomtest::RoomScriptTest::Param(RoomObjectParams::kFilter, 2, -1), 1);
    Struggle(em0500::kActStruggleB, em0500::kActStruggleBEnd);
    EXPECT_EQ(roomtest::RoomScriptTest::Param(RoomObjectParams::kFilter, 2, -1), 0);
    FinishPhase(em0500::kActPhaseTwoShift);
    EXPECT_EQ(boss->phase, 2);
    EXPECT_EQ(cR530::stageSaves, 2);
    EXPECT_EQ(BossCheckpoint::Word(), 4u);

    // Phase 2: event B once.
    boss->decisionWait = 0.0f;
    boss->eventTimerB = 0.0f;
    ASSERT_GE(Until(em0500::kActEventBLeadIn, 400), 0);
    ASSERT_GE(Until(em0500::kActEventB, 2000), 0);
    Tick();
    EXPECT_EQ(boss->eventBDone, 1);
    boss->StartAction(em0500::kActIdle);

    // The mid-battle request runs the Rouge event and its scene call.
    em0500::Battle().midRequest = 1;
    for (int f = 0; f < 400 && IsProgressFlagSet(cR530::kRougeEventEnd) == 0; ++f)
        Tick();
    Tick();
    EXPECT_EQ(IsProgressFlagSet(cR530::kRougeEventEnd), 1);
    EXPECT_EQ(em0500::Battle().rougeScenes, 1);
    EXPECT_EQ(em0500::Battle().midRequest, 0);

    // The defeat starts the end chain.
    boss->ForceDeath(0);
    for (int f = 0; f < 60 && IsProgressFlagSet(cR530::kBattleEnd) == 0; ++f)
        Tick();
    EXPECT_EQ(IsProgressFlagSet(cR530::kBattleEnd), 1);

    for (int a : {em0500::kActEventA, em0500::kActStruggleA, em0500::kActStruggleAEnd, em0500::kActEventC,
                  em0500::kActStruggleB, em0500::kActPhaseOneShift, em0500::kActPhaseTwoShift, em0500::kActEventB,
                  em0500::kActFinisherWindow, em0500::kActDeath}) {
        const std::string line = "[em0500] #" + std::to_string(boss->serial) + " action " + std::to_string(a);
        EXPECT_TRUE(log.Contains(line + "\n")) << line;
    }
    RestartPoints::Reset();
    trace = nullptr;
    pool = nullptr;
}

// The course on one worker, then (the room's world made again) with the
// strands on five: one trace.
TEST_F(Em0500Room, TheRoomsScriptTakesTheBossThroughItsEventsStrugglesAndPhases)
{
    std::vector<std::string> one, five;
    ASSERT_NO_FATAL_FAILURE(Course(1, &one));
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Course(5, &five));
    ASSERT_GT(one.size(), 3000u);
    ASSERT_EQ(five.size(), one.size());
    for (std::size_t f = 0; f < one.size(); ++f)
        ASSERT_EQ(five[f], one[f]) << "frame " << f;
}

// A continue at a saved stage: the battle task runs again and resumes the
// boss there (stage 4: phase 2, its later event A played short).
TEST_F(Em0500Room, AContinueAtASavedStageResumesTheBossThere)
{
    em0500test::cWorkerPool one(1);
    pool = &one;
    ASSERT_NO_FATAL_FAILURE(Place());
    SetProgressFlag(cR530::kStageSaved);
    BossCheckpoint::Word() = 4;
    Hw::cDebugCapture log;
    ASSERT_NE(Start(), nullptr);
    for (int f = 0; f < 5 && em0500::Battle().resumes == 0; ++f)
        Tick();
    EXPECT_EQ(em0500::Battle().resumes, 1);
    EXPECT_EQ(em0500::Battle().stage, 4u);
    EXPECT_EQ(boss->phase, 2);
    EXPECT_EQ(boss->resumedAtCheckpoint, 1);
    EXPECT_TRUE(log.Contains("[em0500] resumes stage 4"));
    EXPECT_EQ(IsProgressFlagSet(cR530::kSummon0End), 1);
    EXPECT_EQ(IsProgressFlagSet(cR530::kSummon1End), 1);
    pool = nullptr;
}

} // namespace
