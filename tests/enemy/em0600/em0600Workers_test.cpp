// em0600's course from phase 7 to the finale with its limbs and their faces
// on workers, each category in turn as the game runs them: the trio's
// volley, the phase end into stage A, the stagger at the last hit point,
// the finisher and the finale up to the defeat. The limbs read the body in
// their own phases and write nothing of it unqueued; the course and the
// thrown pair run as their own category. A scripted player answers the
// prompts: the capture (45) of a drop at phase 1, the throw (46) at the
// course's goal and the finisher (47). On one worker and on five the frames
// come out the same.

#include "enemy/em0600/Em0600World.h"

#include "camera/CameraObjectRequests.h"
#include "enemy/ObjWorkerPool.h"
#include "enemy/em0600/em0604.h"
#include "hw/math/cRandom.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using em0600test::cEm0600World;
using enemytest::cWorkerPool;
using enemytest::ePhase;

struct cCourse {
    std::vector<std::string> trace;
    int defeated = 0;
    int reachedStageA = 0;
    int finisherOffered = 0;
    int volley = 0;
    int captured = 0;
    int thrown = 0;
};

// The course on `count` workers: each frame's action, step and phase, and
// where the limbs stand (to the millimetre).
cCourse Course(int count)
{
    cCourse out;
    cWorkerPool workers(count);
    CameraObjectRequests::Reset();
    cEm0600World world;
    EXPECT_TRUE(world.packReady);
    EXPECT_TRUE(world.AddPack(demodata::Em0604Pack(), "em0604.dat"));
    EXPECT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em0605"), "em0605.dat"));
    EXPECT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em0607"), "em0607.dat"));
    gRandom.SetSeed(0x600);
    em0600* boss = world.Boss();
    cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    EXPECT_NE(boss, nullptr);
    EXPECT_NE(player, nullptr);
    if (boss == nullptr || player == nullptr)
        return out;
    boss->frontBlastCooldown = 1e6f;
    std::vector<cObj*> limbs, faces, companions;
    for (int k = 0; k < em0600::kLimbs; ++k)
        if (em0601* l = boss->Limb(k)) {
            limbs.push_back(l);
            for (int i = 0; i < em0601::kFaces; ++i)
                if (em060c* f = l->Face(i))
                    faces.push_back(f);
        }
    EXPECT_EQ(limbs.size(), static_cast<std::size_t>(em0600::kLimbs));
    const auto frame = [&] {
        boss->PreUpdate();
        boss->Update();
        workers.Run(limbs, ePhase::Update);
        workers.Run(faces, ePhase::Update);
        workers.Run(companions, ePhase::Update);
        boss->PostUpdate();
        workers.Run(limbs, ePhase::PostUpdate);
        workers.Run(faces, ePhase::PostUpdate);
        workers.Run(companions, ePhase::PostUpdate);
        char line[160];
        int n = std::snprintf(line, sizeof line, "%d.%d p%d hp%d", boss->action, boss->step, boss->phase,
                              static_cast<int>(boss->hp));
        for (cObj* l : limbs) {
            const D3DXVECTOR4& at = static_cast<cGameObj*>(l)->Position();
            if (n > 0 && static_cast<std::size_t>(n) < sizeof line)
                n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), " %ld,%ld,%ld",
                                   std::lround(at.x * 1000.0f), std::lround(at.y * 1000.0f),
                                   std::lround(at.z * 1000.0f));
        }
        out.trace.emplace_back(line);
    };
    const auto runUntil = [&](auto test, int cap) {
        for (int f = 0; f < cap && !test(); ++f)
            frame();
    };
    // Phase 7: the trio's volley.
    boss->phase = 7;
    boss->SetAction(cObj::kModeNormal, em0600::kActTrioAssault, 0, 0);
    runUntil([&] { return boss->action != em0600::kActTrioAssault; }, 900);
    out.volley = boss->lastVolley;
    // The phase ends: the drop enters stage A.
    boss->hp = boss->lastHpWord = 76000;
    boss->EndPhase();
    runUntil([&] { return boss->action == em0600::kActStageA; }, 300);
    out.reachedStageA = boss->action == em0600::kActStageA && boss->stageA == 1 ? 1 : 0;
    // A drop at phase 1 offers the capture; the player's 338 makes the course
    // (as its SpawnEm0612 would: this world's object manager makes none).
    boss->phase = 1;
    boss->SetAction(cObj::kModeNormal, em0600::kActPhaseDrop, 0, 0);
    runUntil([&] { return boss->prompts[0] > 0; }, 300);
    if (boss->prompts[0] > 0) {
        boss->OnPlayerEnterAction338();
        if (cObj* course = world.Make(em0600::kEm0604, ObjSpawnInfo{}, false)) {
            boss->captive.Set(course);
            companions.push_back(course);
        }
        runUntil([&] { return boss->action == em0600::kActHold; }, 300);
        out.captured = boss->action == em0600::kActHold ? 1 : 0;
    }
    // At the course's goal the throw is offered and taken; the thrown pair
    // made as the throw's step 3 would.
    D3DXVECTOR4 goal;
    if (auto* course = dynamic_cast<em0604*>(boss->captive.Get()); course != nullptr && course->GoalPoint(&goal) != 0) {
        player->Position() = player->centre = D3DXVECTOR4(goal.x + 4.0f, goal.y, goal.z, 1.0f);
        runUntil([&] { return boss->prompts[1] > 0; }, 60);
        if (boss->prompts[1] > 0) {
            boss->OnPlayerEnterAction340();
            runUntil([&] { return boss->step >= 3; }, 100);
            boss->throwTimer = 0.0f;
            for (int i = 0; i < 2; ++i)
                if (cObj* piece = world.Make(i == 0 ? em0600::kEm0605 : em0600::kEm0607, ObjSpawnInfo{}, false)) {
                    boss->throwPair[i].Set(piece);
                    companions.push_back(piece);
                }
            runUntil([&] { return boss->action != em0600::kActThrow; }, 300);
            out.thrown = boss->action != em0600::kActThrow && boss->throwPair[0].Get() == nullptr ? 1 : 0;
        }
    }
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f);
    // A stagger at 1 hit point offers the finisher, which the player takes.
    boss->hp = boss->lastHpWord = 1;
    boss->StartStagger();
    runUntil([&] { return boss->finisherPrompt != 0; }, 300);
    out.finisherOffered = boss->finisherPrompt;
    boss->OnPlayerEnterAction347();
    runUntil([&] { return boss->IsDefeated() != 0; }, 900);
    out.defeated = boss->IsDefeated();
    if (SlowMotionManager::IsRunning() != 0)
        SlowMotionManager::Stop(1, 0x7fffffff, 0);
    CameraObjectRequests::Reset();
    return out;
}

TEST(Em0600Workers, TheCourseFromPhaseSevenToTheDefeatIsTheSameOnOneWorkerAndOnFive)
{
    const cCourse one = Course(1);
    EXPECT_TRUE(one.volley == 1 || one.volley == 2) << one.volley;
    ASSERT_EQ(one.reachedStageA, 1);
    EXPECT_EQ(one.captured, 1);
    EXPECT_EQ(one.thrown, 1);
    ASSERT_EQ(one.finisherOffered, 1);
    EXPECT_EQ(one.defeated, 1);
    const cCourse five = Course(5);
    EXPECT_EQ(five.defeated, 1);
    ASSERT_EQ(one.trace.size(), five.trace.size());
    for (std::size_t i = 0; i < one.trace.size(); ++i)
        ASSERT_EQ(one.trace[i], five.trace[i]) << "frame " << i;
}

} // namespace
