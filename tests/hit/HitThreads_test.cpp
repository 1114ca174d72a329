#include "FakeOwner.h"

#include "hit/HitPhases.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

using hit_test::cFakeVolumeOwner;
using V4 = D3DXVECTOR4;

// Five workers ask for hits on their own damage volumes against two shared
// attacks while another thread registers more damage and attack volumes
// (out of reach). The counts on the attacks come out exact and the first
// victim of each is one of its victims.
TEST(HitThreads, WorkersRecordHitsOnSharedAttacks)
{
    AtHitList::Startup();
    DmgWkList::Startup();
    constexpr int kWorkers = 5;
    constexpr int kEach = 8;
    constexpr int kRounds = 40;
    constexpr int kLate = 120;

    cFakeVolumeOwner attacker;
    cAtHit left, right;
    left.SetSphere(0, &attacker, V4(-10, 0, 0, 1), 2.0f);
    right.SetSphere(0, &attacker, V4(10, 0, 0, 1), 2.0f);
    UpdateHitVolumes();

    std::vector<cFakeVolumeOwner> owners(kWorkers * kEach);
    std::vector<cDmgWk> volumes(kWorkers * kEach);
    for (int i = 0; i < kWorkers * kEach; ++i) {
        volumes[i].SetSphere(0, &owners[i], 240, V4(i % 2 == 0 ? -10.5f : 10.5f, 0, 0, 1), 1.0f);
        volumes[i].UpdateWorld();
    }

    std::vector<std::unique_ptr<cDmgWk>> lateDamage(kLate);
    std::vector<std::unique_ptr<cAtHit>> lateAttacks(kLate);
    std::vector<cFakeVolumeOwner> lateOwners(kLate);
    for (int i = 0; i < kLate; ++i) {
        lateDamage[i] = std::make_unique<cDmgWk>();
        lateAttacks[i] = std::make_unique<cAtHit>();
    }
    std::thread registrar([&] {
        D3DXMATRIX far;
        D3DXMatrixTranslation(&far, 1000.0f, 0.0f, 0.0f);
        for (int i = 0; i < kLate; ++i) {
            lateDamage[i]->SetSphere(0, &lateOwners[i], 240, V4(-500, 0, 0, 1), 1.0f);
            lateAttacks[i]->SetBox(0, &attacker, far, V4(1, 1, 1, 1));
        }
    });
    std::vector<std::thread> workers;
    std::vector<int> found(kWorkers, 0);
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (int round = 0; round < kRounds; ++round)
                for (int k = 0; k < kEach; ++k)
                    found[w] += volumes[w * kEach + k].IsHit();
        });
    for (std::thread& t : workers)
        t.join();
    registrar.join();

    const int perSide = kWorkers * kEach / 2 * kRounds;
    for (int w = 0; w < kWorkers; ++w)
        EXPECT_EQ(found[w], kEach * kRounds);
    EXPECT_EQ(left.hitCount.load(), perSide);
    EXPECT_EQ(right.hitCount.load(), perSide);
    EXPECT_EQ(AtHitList::Count(), 2 + kLate);
    EXPECT_EQ(DmgWkList::Count(), kWorkers * kEach + kLate);
    for (int side = 0; side < 2; ++side) {
        const cHitVolumeOwner* first = (side == 0 ? left : right).firstVictim.load();
        const auto at = std::find_if(owners.begin(), owners.end(), [&](const cFakeVolumeOwner& o) { return &o == first; });
        ASSERT_NE(at, owners.end());
        EXPECT_EQ((at - owners.begin()) % 2, side);
    }
    for (const cDmgWk& v : volumes)
        EXPECT_EQ(v.attack, v.worldA.x < 0 ? &left : &right);
    lateDamage.clear();
    lateAttacks.clear();
    AtHitList::Shutdown();
    DmgWkList::Shutdown();
}

} // namespace
