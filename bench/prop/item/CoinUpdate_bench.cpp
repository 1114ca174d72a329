// One falling coin's Update (its fall step with the landing segment probe)
// against the same segment probe alone (goal: at most 1.5x); 60 falling
// coins updated on five workers against the same 60 in turn on one (goal:
// the five workers' frame at most 1.3x the serial frame's fifth, the
// counter "vs_fifth" of the five workers' run; "own_vs_fifth" leaves out
// the workers' meeting: this thread's own share of the coins alone).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "prop/item/ItemMakes.h"
#include "prop/item/it0000.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Falling at the same point each frame.
void ResetCoin(it0000& coin)
{
    coin.step = 1;
    coin.Position() = D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f);
    coin.velocity = D3DXVECTOR4(0.0f, -0.1f, 0.0f, 1.0f);
    coin.lifetime = it0000::kLifetime;
}

struct cCoins {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    fixtures::Bytes core;
    std::vector<it0000*> coins;
    bool ready = env.ready;

    explicit cCoins(int count)
    {
        InstallItemMakes();
        core = fixtures::BuildDat({{"it0000.wmb", "wmb", wmb.bytes, false}, {"it0000.wtb", "wtb", bank.bytes, false}});
        FileRegistry::Create(FileRegistry::kStartupEntries);
        ready = ready && FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat") == 1;
        for (int i = 0; i < count && ready; ++i) {
            auto* coin = dynamic_cast<it0000*>(ObjFactoryCreate(ObjManager::Heap(), it0000::kBank));
            if (coin == nullptr) {
                ready = false;
                break;
            }
            coins.push_back(coin);
            coin->objId = it0000::kBank;
            coin->buildContext = &ObjManager::BuildContext();
            coin->spawnFlags = 0x1; // dropped
            ready = coin->Init() == 1;
        }
    }
    ~cCoins()
    {
        for (it0000* coin : coins)
            coin->Destroy(true);
        FileRegistry::Remove(core.data());
    }
};

// One coin: the first of cCoins(1).
struct cCoin : cCoins {
    it0000* coin = nullptr;
    cCoin() : cCoins(1) { coin = ready ? coins[0] : nullptr; }
    void Reset() { ResetCoin(*coin); }
};

void BM_CoinFallingFrame(benchmark::State& state)
{
    cCoin g;
    if (!g.ready) {
        state.SkipWithError("no coin");
        return;
    }
    for (auto _ : state) {
        g.Reset();
        g.coin->Update();
    }
}
BENCHMARK(BM_CoinFallingFrame);

void BM_LandingProbeAlone(benchmark::State& state)
{
    cCoin g;
    if (!g.ready) {
        state.SkipWithError("no coin");
        return;
    }
    const D3DXVECTOR4 from(0.0f, 5.0f, 0.0f, 1.0f), to(0.0f, 4.6f, 0.0f, 1.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.coin->colck.TestSegment(from, to, 0, 0));
}
BENCHMARK(BM_LandingProbeAlone);

// Each measured run is kFrames frames of the 60 coins, so the workers'
// start and end meet once per run, not once per frame.
constexpr int kCoins = 60, kWorkers = 5, kFrames = 50;

// Part `part` of `parts` equal runs of the coins.
void UpdateCoins(const std::vector<it0000*>& coins, std::size_t part, std::size_t parts)
{
    const std::size_t per = coins.size() / parts, from = part * per, to = from + per;
    for (int f = 0; f < kFrames; ++f)
        for (std::size_t i = from; i < to; ++i) {
            ResetCoin(*coins[i]);
            coins[i]->Update();
        }
}

void BM_SixtyCoinsSerial(benchmark::State& state)
{
    cCoins g(kCoins);
    if (!g.ready) {
        state.SkipWithError("no coins");
        return;
    }
    for (auto _ : state)
        UpdateCoins(g.coins, 0, 1);
}
BENCHMARK(BM_SixtyCoinsSerial)->UseRealTime();

// The frames' wall time on five workers (this thread one of them, each
// with a fifth of the coins), and the serial frames measured beside them:
// "vs_fifth" is the one over the other's fifth.
void BM_SixtyCoinsOnFiveWorkers(benchmark::State& state)
{
    cCoins g(kCoins);
    if (!g.ready) {
        state.SkipWithError("no coins");
        return;
    }
    std::atomic<bool> done{false};
    std::barrier start(kWorkers), end(kWorkers);
    std::vector<std::thread> workers;
    for (int t = 1; t < kWorkers; ++t)
        workers.emplace_back([&, t] {
            for (;;) {
                start.arrive_and_wait();
                if (done.load())
                    return;
                UpdateCoins(g.coins, static_cast<std::size_t>(t), kWorkers);
                end.arrive_and_wait();
            }
        });
    using Clock = std::chrono::steady_clock;
    double parallel = 0.0, serial = 0.0, own = 0.0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        start.arrive_and_wait();
        UpdateCoins(g.coins, 0, kWorkers);
        own += std::chrono::duration<double>(Clock::now() - a).count();
        end.arrive_and_wait();
        const Clock::time_point b = Clock::now();
        state.PauseTiming();
        UpdateCoins(g.coins, 0, 1);
        serial += std::chrono::duration<double>(Clock::now() - b).count();
        parallel += std::chrono::duration<double>(b - a).count();
        state.ResumeTiming();
    }
    done.store(true);
    start.arrive_and_wait();
    for (std::thread& w : workers)
        w.join();
    if (serial > 0.0)
        state.counters["vs_fifth"] = parallel / (serial / kWorkers);
    state.counters["own_vs_fifth"] = own / (serial / kWorkers);
}
BENCHMARK(BM_SixtyCoinsOnFiveWorkers)->UseRealTime();

} // namespace
