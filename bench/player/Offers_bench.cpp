// A frame of offers: 100 enemies each offering a finisher to the set-up
// player (the gate, the rules, distance, facing and line of sight, then the
// prompt request), beside 100 bare prompt requests. Offers after the first
// find the slot taken at their priority and skip the geometry.
#include "player/PlayerOffers.h"

#include "PartnerDouble.h"
#include "PlayerFixture.h"

#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "player/PlayerInputHooks.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kObjects = 100;

struct World {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    std::vector<cGameObj*> enemies;

    World()
    {
        player = world.MakePlayer();
        if (player == nullptr)
            return;
        cInputGameHooks hooks = InputHooks();
        PlayerFillInputHooks(hooks);
        SetInputGameHooks(hooks);
        player->hp = player->maxHp = 1000;
        player->UpdatePlayerMatrices();
        gPlayer = player;
        for (int i = 0; i < kObjects; ++i) {
            const float a = -1.4f + 2.8f * static_cast<float>(i) / kObjects;
            const float r = 1.0f + 3.0f * static_cast<float>(i % 10) / 10.0f;
            enemies.push_back(player_test::cPartnerDouble::Place(
                0x20000, {r * std::sin(a), 0.0f, r * std::cos(a), 1.0f}));
        }
    }
};


void AcceptNothing(std::uint32_t) {}

// frame(w) once per iteration, over 100 objects.
template <typename F>
void RunFrames(benchmark::State& state, F&& frame)
{
    World w;
    if (w.player == nullptr) {
        state.SkipWithError("no player");
        return;
    }
    for (auto _ : state) {
        frame(w);
        benchmark::DoNotOptimize(gActionPromptManager.slots[0].promptKind);
        gActionPromptManager.Clear();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_OfferingObjects(benchmark::State& state)
{
    RunFrames(state, [](World& w) {
        for (cGameObj* e : w.enemies)
            OfferAction301(e);
    });
}
BENCHMARK(BM_OfferingObjects);

// The worst case: the slot emptied before every offer, so each one runs
// every test and requests.
void BM_OfferingObjectsEachTaken(benchmark::State& state)
{
    RunFrames(state, [](World& w) {
        for (cGameObj* e : w.enemies) {
            OfferAction301(e);
            gActionPromptManager.Clear();
        }
    });
}
BENCHMARK(BM_OfferingObjectsEachTaken);

void BM_BareRequests(benchmark::State& state)
{
    RunFrames(state, [](World& w) {
        for (cGameObj* e : w.enemies)
            gActionPromptManager.Request(2, 16, 11, &AcceptNothing, e->serial);
    });
}
BENCHMARK(BM_BareRequests);

} // namespace
