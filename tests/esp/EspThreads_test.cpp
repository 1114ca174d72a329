// Effect calls from several threads at once: starts through handles and
// without, key kills and ends, a bank registered and released meanwhile,
// and room switch requests; between the rounds the frame passes run on the
// test thread, as the effect update runs apart from the object workers.

#include "EspTestSupport.h"
#include "obj/EspHandle.h"
#include "obj/EspLocks.h"
#include "esp/RoomEffectSet.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace esp_test;

constexpr std::uint32_t kOwner = 0x20030;
constexpr std::uint32_t kPassing = 0x20040; // registered and released during the rounds
constexpr int kThreads = 4;
constexpr int kRounds = 4;
constexpr int kCallsPerRound = 60;

TEST(EspThreads, CallsStopsAndABankReleaseFromSeveralThreads)
{
    cEffectSystem fx;
    ASSERT_TRUE(fx.Ready());
    Ef2Spec spec;
    spec.effects1 = {Effect(0, {Emitting(0, 2, 2, 4)}), Effect(1, {Entry(0, 30)})};
    spec.switches = {{0, {0x80000000u, 0}}};
    spec.effects2 = {Effect(0, {Entry(0, 30)})};
    const Bytes& block = fx.Register(kOwner, "em0030", spec);
    EspManager::RegisterRoomBank(0x12, block.data(), block.size());
    RoomEffectSet::Register(0x12, block.data(), block.size());

    int owners[kThreads] = {};
    EspHandle handles[kThreads];
    std::atomic<int> failed{0};
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([&, t] {
                for (int i = 0; i < kCallsPerRound; ++i) {
                    const int key = i % 3;
                    if (EspManager::CallEffect(i % 2 == 0 ? &handles[t] : nullptr, kOwner, i % 2, nullptr, nullptr,
                                               nullptr, nullptr, key, &owners[t], 0) != 1)
                        failed.fetch_add(1);
                    EspManager::CallEffectOnObject(kPassing, 1, nullptr, nullptr, key, &owners[t], 0);
                    if (i % 7 == 6)
                        EspManager::KillByKey(key, &owners[t], 1);
                    if (i % 11 == 10)
                        EspManager::EndByKey(5, key, &owners[t], 0);
                    if (i % 13 == 12)
                        handles[t].KillAll(1);
                    RoomEffectSet::SetRequest(0x12, t, i % 2);
                }
            });
        }
        workers.emplace_back([&] {
            for (int i = 0; i < kCallsPerRound / 4; ++i) {
                fx.Register(kPassing, "em0040", spec);
                EspManager::ReleaseBank(kPassing, 1);
            }
        });
        for (std::thread& w : workers)
            w.join();
        EXPECT_EQ(cEffectSystem::Listed([](const EspInstance& i) { return i.IsAlive() && i.ownerId == kPassing; }).size(),
                  0u)
            << "the last release killed every effect of the bank";
        RoomEffectSet::Evaluate(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 0, 0));
        for (int f = 0; f < 3; ++f)
            cEffectSystem::Frame();
    }
    EXPECT_EQ(failed.load(), 0) << "the pool holds every call";
    for (int t = 0; t < kThreads; ++t) {
        EspManager::KillByKey(0, &owners[t], 1);
        EspManager::KillByKey(1, &owners[t], 1);
        EspManager::KillByKey(2, &owners[t], 1);
        EXPECT_EQ(cEffectSystem::CountOf(&owners[t]), 0);
        EXPECT_EQ(handles[t].Count(), 0);
    }
    EspManager::KillAll();
    cEffectSystem::Frame();
    EXPECT_EQ(EspManager::Instances().Count(), 0);
}

// Calls from four threads while this one registers a fresh copy of a block,
// releases it and frees it, over and over: after each release no alive
// effect of the bank is left, and no call reads the freed block (ASan, the
// race detector).
TEST(EspThreads, ABankReleasedAndFreedWhileCallsRunLeavesNoEffectOnIt)
{
    cEffectSystem fx;
    ASSERT_TRUE(fx.Ready());
    Ef2Spec spec;
    spec.effects1 = {Effect(0, {Entry(0, 0), Entry(0, 4), Entry(0, 8)})};
    const Bytes block = fixtures::BuildEf2(spec);
    constexpr int kCycles = 300;

    std::atomic<bool> stop{false};
    std::atomic<int> started{0};
    int owners[kThreads] = {};
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t)
        callers.emplace_back([&, t] {
            // (Asked first, so that few calls log a missing bank.)
            while (!stop.load(std::memory_order_relaxed)) {
                if (EspManager::HasBank(kPassing) == 0) {
                    std::this_thread::yield();
                    continue;
                }
                started.fetch_add(EspManager::CallEffect(nullptr, kPassing, 0, nullptr, nullptr, nullptr, nullptr, 0,
                                                         &owners[t], 0),
                                  std::memory_order_relaxed);
            }
        });
    int leftAlive = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        auto copy = std::make_unique<Bytes>(block);
        EspManager::RegisterBank(kPassing, "em0040", copy->data(), copy->size());
        const int before = started.load();
        while (started.load() < before + kThreads && !HasFailure())
            std::this_thread::yield();
        EspManager::ReleaseBank(kPassing, 1);
        {
            EspLockGuard pool(EspLocks::Pool());
            leftAlive += static_cast<int>(cEffectSystem::Listed([](const EspInstance& i) {
                                              return i.IsAlive() && i.ownerId == kPassing;
                                          }).size());
        }
        copy.reset();
        cEffectSystem::Frame(); // the killed roots reclaimed
    }
    stop = true;
    for (std::thread& c : callers)
        c.join();
    EXPECT_EQ(leftAlive, 0) << "a root started from a released bank stayed alive";
    EXPECT_GE(started.load(), kCycles * kThreads);
    EXPECT_EQ(EspManager::BankReadsUnderWay(), 0);
}

} // namespace
