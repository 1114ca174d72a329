// em0500's phases with its strands (and the phase-two prop em0508) run on
// five workers, through the arena events, the struggles, the phase shifts,
// the grab kill and the finisher window, with strands and arena objects
// retired under it at some frames: the strands read the body's bone in
// their own phases and nothing writes another object's words unqueued; on
// one worker and on five the frames come out the same.

#include "enemy/em0500/Em0500World.h"
#include "enemy/LabTowerWords.h"

#include "model/node/cModelNode.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using em0500test::cEm0500World;

using em0500test::ePhase;

// The course on `count` workers: each frame's action and step, and where
// the strands' bones 3 and the prop stand (to the millimetre).
std::vector<std::string> Course(int count)
{
    std::vector<std::string> trace;
    em0500test::cWorkerPool workers(count);
    cEm0500World world;
    EXPECT_TRUE(world.packReady);
    EXPECT_TRUE(world.AddPack(demodata::Em0508Pack(), "em0508.dat"));
    em0500test::cStrugglePlayer player;
    player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    gPlayer = &player;
    TimeScaleManager::Init();
    em0500* boss = world.Boss();
    cGameObj* arena = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    gPlayer = &player;
    // The phase-two prop on its bone of the body (the object manager here
    // has no load areas: made as the shift would make it).
    auto* prop = AsEm0508(world.Make(em0508::kId, ObjSpawnInfo{}, false));
    EXPECT_NE(boss, nullptr);
    EXPECT_NE(arena, nullptr);
    EXPECT_NE(prop, nullptr);
    if (boss == nullptr || arena == nullptr || prop == nullptr)
        return trace;
    boss->arenaGimmick.Set(arena);
    prop->Activate();
    prop->AttachToBone(boss, 18);
    const auto pieces = [boss, prop] {
        std::vector<cObj*> all;
        for (int i = 0; i < em0500::kParts; ++i)
            all.push_back(boss->Part(i));
        all.push_back(prop);
        return all;
    };
    int frames = 0;
    for (const int action : {em0500::kActEventA, em0500::kActStruggleA, em0500::kActEventB, em0500::kActEventC,
                             em0500::kActStruggleB, em0500::kActPhaseOneShift, em0500::kActPhaseTwoShift,
                             em0500::kActGrabKill, em0500::kActFinisherWindow}) {
        boss->hp = 5000;
        boss->StartAction(action);
        for (int f = 0; f < 60; ++f, ++frames) {
            // The struggle's results in turn, as the player's hold writes
            // them from its own phase before the boss's.
            player.hold.linkState = 1 + (f / 15) % 4;
            player.hold.linkedFrame = 1;
            const std::vector<cObj*> now = pieces();
            boss->PreUpdate();
            boss->Update();
            workers.Run(now, ePhase::Update);
            boss->PostUpdate();
            workers.Run(now, ePhase::PostUpdate);
            boss->UpdateCloth();
            workers.Run(now, ePhase::Cloth);
            if (frames % 97 == 40)
                if (cObj* s = boss->Part(frames % em0500::kParts))
                    s->Retire();
            if (frames == 300)
                if (cGameObj* a = boss->ArenaGimmick())
                    a->Retire();
            std::string line = std::to_string(boss->action) + "/" + std::to_string(boss->step);
            for (cObj* o : now) {
                auto* g = dynamic_cast<cGameObj*>(o);
                const cModelNode* bone = g != nullptr && !g->IsRetired() ? g->GetBone(g == prop ? 0 : 3) : nullptr;
                char at[48] = " -";
                if (bone != nullptr)
                    std::snprintf(at, sizeof at, " %.3f,%.3f,%.3f", static_cast<double>(bone->world._41),
                                  static_cast<double>(bone->world._42), static_cast<double>(bone->world._43));
                line += at;
            }
            trace.push_back(line);
        }
        SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
    }
    EXPECT_EQ(frames, 540);
    EXPECT_TRUE(prop->IsRetired()) << "the prop ran its motion and its 121 frames";
    EXPECT_LT(static_cast<std::uint32_t>(boss->action), static_cast<std::uint32_t>(em0500::kActionCount));
    TimeScaleManager::Init();
    gPlayer = nullptr;
    em0500::Battle() = cEm0500BattleWords{};
    return trace;
}

// One and five workers give one trace.
TEST(Em0500Workers, TheStrandsRunOnFiveWorkersThroughTheScriptedActionsAsOnOne)
{
    const std::vector<std::string> one = Course(1);
    const std::vector<std::string> five = Course(5);
    ASSERT_EQ(one.size(), 540u);
    ASSERT_EQ(five.size(), one.size());
    for (std::size_t f = 0; f < one.size(); ++f)
        ASSERT_EQ(five[f], one[f]) << "frame " << f;
}

} // namespace
