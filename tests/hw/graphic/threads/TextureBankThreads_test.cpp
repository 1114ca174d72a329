/*
 * Four threads bind the same eight in-memory banks at once, and the record pointers each one got
 * are compared to show that they share one set. A second group of threads then releases the banks,
 * and the table must end up empty.
 */
#include <gtest/gtest.h>

#include "hw/graphic/GraphicFixture.h"
#include "hw/graphic/HwGpuResources.h"
#include "hw/graphic/TextureBankTable.h"
#include "fixtures/WtbWriter.h"
#include "hw/graphic/cTextureBank.h"
#include "platform/gpu/GpuFixtures.h"

#include <thread>
#include <vector>

namespace {

TEST(TextureBankThreads, BanksBoundFromSeveralThreadsAreMadeOnce)
{
    graphic_test::cGraphicFixture f;
    constexpr int kThreads = 4;
    constexpr int kBanks = 8;
    std::vector<fixtures::WtbWriter> banks;
    for (int i = 0; i < kBanks; ++i) {
        banks.emplace_back(std::vector<fixtures::FixtureTexture>{{gpu_test::WriteDds({}), 0}});
    }
    std::vector<std::vector<Hw::cTextureRecord*>> seen(kThreads, std::vector<Hw::cTextureRecord*>(kBanks));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kBanks; ++i) {
                // The holder dies at the end of each pass, yet the count after the joins is still
                // 8, so table entries outlive their holders.
                cTextureBank holder;
                if (holder.Bind(banks[i].bytes.data(), banks[i].bytes.size()) == 1) {
                    seen[t][i] = holder.records;
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(TextureBankTable::CountUsed(), kBanks);
    for (int t = 1; t < kThreads; ++t) {
        // A Bind that failed in one thread leaves a null here and breaks the equality.
        EXPECT_EQ(seen[t], seen[0]);
    }
    // Releases from several threads at once leave nothing behind.
    threads.clear();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Thread 1 takes banks 1 and 5, so no bank is released twice.
            for (int i = t; i < kBanks; i += kThreads) {
                Hw::ReleaseGpuResourcesInRange(banks[i].bytes.data(), banks[i].bytes.size());
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(TextureBankTable::CountUsed(), 0);
}

} // namespace
