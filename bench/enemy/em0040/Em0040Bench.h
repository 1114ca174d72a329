#pragma once
// The em0040 benchmarks' world, made once: the armoured world of the
// tests with its player at (0, -10) and one em0040 idling five units off it
// (the frame), the shared attack wait held; the crowd in combat, twenty more around the player in two
// rings of ten three and six units off, is made at its first use (after
// the frame's benchmark: near targets change the idle's spacing).

#include "enemy/em0040/Em0040World.h"

#include "obj/ObjManager.h"
#include "support/BenchAtEnd.h"

#include <cmath>
#include <memory>
#include <vector>

namespace em0040bench {

struct cArmouredBench {
    static constexpr int kCrowd = 20;
    static constexpr float kWaitForever = 1.0e9f;
    std::unique_ptr<em0040test::cArmouredWorld> world = std::make_unique<em0040test::cArmouredWorld>();
    em0040* enemy = nullptr;
    std::vector<em0040*> crowd;

    cArmouredBench()
    {
        if (!world->packsReady || world->Player(em0040test::At(0.0f, -10.0f)) == nullptr)
            return;
        // The shared attack wait never ends (nothing counts it down here):
        // the one five units off keeps its idle, the crowd its approach.
        ObjManager::ExtendWaitB(kWaitForever);
        enemy = world->Enemy(em0040::kFirstId, 6, 0, em0040test::At(0.0f, -5.0f));
        if (enemy != nullptr)
            em0040test::cArmouredWorld::Step(*enemy);
    }
    std::vector<em0040*>& Crowd()
    {
        if (!crowd.empty() || enemy == nullptr)
            return crowd;
        for (int i = 0; i < kCrowd; ++i) {
            const float r = i < 10 ? 3.0f : 6.0f;
            const float a = 0.6283185f * static_cast<float>(i % 10);
            em0040* e = world->Enemy(em0040::kFirstId, 6, 0, em0040test::At(r * std::sin(a), r * std::cos(a) - 10.0f));
            if (e == nullptr)
                return crowd;
            em0040test::cArmouredWorld::Step(*e);
            crowd.push_back(e);
        }
        return crowd;
    }
};

inline cArmouredBench& Bench()
{
    return benchsupport::Shared<cArmouredBench>();
}

} // namespace em0040bench
