// Twenty em0050 in combat on five workers, as the object manager runs a
// frame: each phase on the workers (worker w takes every fifth enemy from
// w, on its object-job thread slot), a barrier after each, the manager's
// serial step between frames. With the running demo's fighting motions;
// each one back in its idle stance starts the next of a round of attacks
// and moves. The race detector's run of the fighting crowd (labelled
// "threads"): every enemy fights on, whole.

#include "enemy/em0050/Em0050World.h"

#include "hw/thread/HwThreadSlot.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cmath>
#include <cstddef>
#include <set>
#include <thread>
#include <vector>

namespace {

using em0050test::At;
using em0050test::cArmourWorld;
using E = em0050;

constexpr int kCrowd = 20;
constexpr int kWorkers = 5;
constexpr int kFrames = 240;

constexpr E::eAction kFights[] = {E::kActSideDash, E::kActFarAttack, E::kActBeam, E::kActCloseAttack,
                                  E::kActSweep,    E::kActStep,      E::kActLeap, E::kActCloseSpecial};

TEST(Em0050Crowd, TwentyFightOnFiveWorkersPhaseByPhase)
{
    cArmourWorld world{demodata::Em0050Pack(), true, demodata::Em0050FightMembers()};
    ASSERT_TRUE(world.packsReady);
    ASSERT_NE(world.Player(At(0.0f, 0.0f)), nullptr);
    std::vector<em0050*> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        const float a = 0.7f * float(i), r = 3.0f + 0.1f * float(i);
        em0050* e = world.Armoured(At(r * std::sin(a), r * std::cos(a)), 4);
        ASSERT_NE(e, nullptr);
        cArmourWorld::Step(*e);
        crowd.push_back(e);
    }

    using Phase = void (*)(em0050&);
    const Phase phases[] = {[](em0050& e) { e.PreUpdate(); }, [](em0050& e) { e.Update(); },
                            [](em0050& e) { e.PostUpdate(); },
                            [](em0050& e) {
                                e.UpdateFade();
                                e.UpdateCenter();
                            }};
    std::atomic<bool> stop{false};
    std::barrier start(kWorkers + 1), done(kWorkers + 1);
    std::atomic<const Phase*> phase{nullptr};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
            for (;;) {
                start.arrive_and_wait();
                if (stop.load())
                    return;
                const Phase run = *phase.load();
                for (int i = w; i < kCrowd; i += kWorkers)
                    run(*crowd[static_cast<std::size_t>(i)]);
                done.arrive_and_wait();
            }
        });

    std::set<int> entered;
    int next = 0, started = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (em0050* e : crowd)
            if (e->action == E::kActIdle) {
                e->SetAction(0, kFights[next], 0, 0);
                next = (next + 1) % static_cast<int>(std::size(kFights));
                ++started;
            }
        for (const Phase& p : phases) {
            phase.store(&p);
            start.arrive_and_wait();
            done.arrive_and_wait();
        }
        ObjManager::UpdateFrame();
        for (em0050* e : crowd)
            entered.insert(e->action);
    }
    stop.store(true);
    start.arrive_and_wait();
    for (std::thread& t : workers)
        t.join();

    EXPECT_GT(started, kCrowd) << "the crowd came back to its idle stance and fought again";
    EXPECT_GE(entered.size(), std::size(kFights)) << "every fight of the round was run";
    for (em0050* e : crowd) {
        EXPECT_GT(e->hp, 0);
        EXPECT_FALSE(e->IsRetired());
        const D3DXVECTOR4& p = e->Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

} // namespace
