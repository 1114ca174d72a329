// Five workers each run a rider of one carrier through its frames, two of
// them struck together: the struck pair is thrown off (each once), the
// others ride on, and the carrier is only read.

#include "RiderWorld.h"

#include "hw/thread/HwThreadSlot.h"
#include "obj/ObjCommandQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using RiderWorkersTest = RiderTest;

TEST_F(RiderWorkersTest, FiveWorkersRunTheRidersOfOneCarrierTwoStruckTogether)
{
    constexpr int kRiders = 5, kFrames = 12;
    // Far ahead of the riders: none fires, and the thrown ones lie far
    // ahead of the player, so none bursts yet.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, -500.0f, 1.0f);
    player.previousPosition = player.Position();
    std::vector<cEnemyShapedFrame*> riders;
    for (int i = 0; i < kRiders; ++i) {
        cEnemyShapedFrame* r = i % 2 == 0 ? static_cast<cEnemyShapedFrame*>(Rider<gm0510>(true))
                                          : static_cast<cEnemyShapedFrame*>(Rider<gm0511>(true, 0, 1));
        ASSERT_NE(r, nullptr);
        Settle(*r);
        riders.push_back(r);
    }
    const D3DXVECTOR4 carrierAt = carrier.Position();
    for (int i : {1, 2})
        riders[static_cast<std::size_t>(i)]->Volume()->SetHit(0, 1000, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f),
                                                              D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f));
    std::vector<std::thread> workers;
    for (int w = 0; w < kRiders; ++w)
        workers.emplace_back([r = riders[static_cast<std::size_t>(w)], w] {
            // The object workers' own slots (their query objects).
            Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
            cObj::SetCurrentObject(r);
            for (int f = 0; f < kFrames; ++f)
                Frame(*r);
            cObj::SetCurrentObject(nullptr);
        });
    for (std::thread& t : workers)
        t.join();
    for (int i = 0; i < kRiders; ++i) {
        SCOPED_TRACE(i);
        const cEnemyShapedFrame& r = *riders[static_cast<std::size_t>(i)];
        const bool struck = i == 1 || i == 2;
        EXPECT_EQ(r.hitsTaken, struck ? 1 : 0);
        EXPECT_EQ(r.action, struck ? 2 : 0);
        EXPECT_EQ(r.hp > 0, !struck);
        EXPECT_EQ(r.CarrierObject() == &carrier, !struck);
    }
    EXPECT_EQ(carrier.Position(), carrierAt);
    ObjCommandQueue::Clear();
}

} // namespace
