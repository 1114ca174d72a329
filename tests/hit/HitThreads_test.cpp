#include "FakeOwner.h"

#include "hit/HitPhases.h"
#include "hit/HitVolumeStages.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/thread/HwThreadSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// Staged adds: `threads` threads in slots 0.. each step the items dealt to
// them round-robin, last first, in one phase; item i sets up attacks 2i and
// 2i + 1 (the first twice). Before the merge the list holds only what was
// there; after it the order is the items' positions, whatever the threads.
class cStagedAdds : public ::testing::Test {
protected:
    static constexpr int kItems = 40;

    void SetUp() override { AtHitList::Startup(); }
    void TearDown() override
    {
        AtHitList::Shutdown();
        Hw::SetThreadSlot(Hw::kThreadSlotOther);
    }

    // Steps the items on `threads` threads, merges, and gives the list
    // as indices into attacks (-1 for one not among them).
    std::vector<int> StepAndMerge(int threads, int listedBefore)
    {
        std::uint32_t slots[Hw::kThreadSlotOther] = {};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                Hw::SetThreadSlot(t);
                AtHitList::cStageScope scope;
                slots[t] = scope.SlotBit();
                for (int i = kItems - 1; i >= 0; --i) {
                    if (i % threads != t)
                        continue;
                    scope.Item(static_cast<std::uint32_t>(i));
                    for (int k : {2 * i, 2 * i + 1, 2 * i})
                        attacks[k].SetSphere(0, &owner, V4(float(k), 0, 0, 1), 1.0f);
                }
            });
        for (std::thread& th : pool)
            th.join();
        EXPECT_EQ(AtHitList::Count(), listedBefore);
        std::uint32_t mask = 0;
        for (int t = 0; t < threads; ++t) {
            EXPECT_NE(slots[t], 0u);
            mask |= slots[t];
        }
        AtHitList::MergeStaged(mask);
        std::vector<int> order;
        for (int i = 0; i < AtHitList::Count(); ++i) {
            const auto at = std::find_if(std::begin(attacks), std::end(attacks),
                                         [&](const cAtHit& a) { return &a == AtHitList::At(i); });
            order.push_back(at == std::end(attacks) ? -1 : static_cast<int>(at - std::begin(attacks)));
        }
        return order;
    }

    cFakeVolumeOwner owner;
    cAtHit attacks[2 * kItems];
};

TEST_F(cStagedAdds, FiveThreadsListEveryVolumeOnceInOneThreadsOrder)
{
    std::vector<int> expected;
    for (int k = 0; k < 2 * kItems; ++k)
        expected.push_back(k);
    for (int threads : {1, 2, 5}) {
        SCOPED_TRACE(threads);
        const std::uint64_t adds = AtHitList::AddCount();
        EXPECT_EQ(StepAndMerge(threads, 0), expected);
        EXPECT_EQ(AtHitList::AddCount() - adds, 3u * kItems);
        // Set up again while listed: no second slot, the place kept.
        EXPECT_EQ(StepAndMerge(threads, 2 * kItems), expected);
        AtHitList::Clear();
    }
}

TEST_F(cStagedAdds, AFullListRefusesTheLastInPositionOrder)
{
    constexpr int kBefore = AtHitList::kCapacity - kItems;
    std::vector<std::unique_ptr<cAtHit>> early(kBefore);
    for (auto& a : early) {
        a = std::make_unique<cAtHit>();
        a->SetSphere(0, &owner, V4(-100, 0, 0, 1), 1.0f);
    }
    const std::vector<int> order = StepAndMerge(5, kBefore);
    ASSERT_EQ(static_cast<int>(order.size()), AtHitList::kCapacity);
    for (int k = 0; k < kItems; ++k)
        EXPECT_EQ(order[kBefore + k], k);
    // A refused volume is not marked listed: once there is room it lists.
    early[0].reset();
    AtHitList::Compact();
    attacks[kItems].SetSphere(0, &owner, V4(0, 0, 0, 1), 1.0f);
    EXPECT_EQ(AtHitList::Count(), AtHitList::kCapacity);
    EXPECT_EQ(AtHitList::At(AtHitList::kCapacity - 1), &attacks[kItems]);
}

TEST_F(cStagedAdds, AVolumeGoneBeforeTheMergeIsNotListedAndTheSharedSlotAddsAtOnce)
{
    Hw::SetThreadSlot(3);
    std::uint32_t mask = 0;
    auto gone = std::make_unique<cAtHit>();
    {
        AtHitList::cStageScope scope;
        mask = scope.SlotBit();
        scope.Item(1);
        gone->SetSphere(0, &owner, V4(0, 0, 0, 1), 1.0f);
        scope.Item(0);
        attacks[0].SetSphere(0, &owner, V4(0, 0, 0, 1), 1.0f);
        gone.reset();
        EXPECT_EQ(AtHitList::Count(), 0);
    }
    AtHitList::MergeStaged(mask);
    ASSERT_EQ(AtHitList::Count(), 1);
    EXPECT_EQ(AtHitList::At(0), &attacks[0]);

    Hw::SetThreadSlot(Hw::kThreadSlotOther);
    AtHitList::cStageScope shared;
    EXPECT_EQ(shared.SlotBit(), 0u);
    attacks[1].SetSphere(0, &owner, V4(0, 0, 0, 1), 1.0f);
    EXPECT_EQ(AtHitList::Count(), 2);
}

} // namespace
