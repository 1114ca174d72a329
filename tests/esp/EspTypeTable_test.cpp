// The type table and instance creation: which type ids exist and in which
// entry, what a new instance holds, the serials, the heap's reserve and its
// room for a full list of the largest instances.

#include "EspTestSupport.h"
#include "esp/EspEmitter.h"
#include "esp/type/EspCameraShake.h"
#include "esp/type/EspCameraVolume.h"
#include "esp/type/EspBounceModel.h"
#include "esp/type/EspBounceParticle.h"
#include "esp/type/EspEffectCaller.h"
#include "esp/type/EspModelChain.h"
#include "esp/type/EspFilterPreset.h"
#include "esp/type/EspFilterTint.h"
#include "esp/type/EspParticle.h"
#include "esp/type/EspPointLight.h"
#include "esp/type/EspScatter.h"
#include "esp/type/EspShatter.h"
#include "esp/type/EspSoundCue.h"
#include "esp/EspRoot.h"
#include "esp/EspTypeTable.h"
#include "hw/memory/HwHeap.h"

#include <cstring>
#include <vector>

namespace {

using namespace esp_test;

// KillAll runs before Reclaim in TearDown so that the reclaim covers the instances just killed.
// Blocks a test takes from the effect heap itself are not instances, so the test has to free
// those.
class EspTypeTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.Ready()); }
    void TearDown() override
    {
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    cEffectSystem fx;
};

TEST_F(EspTypeTableTest, TheTableHoldsTheTypesInItsOrder)
{
    const EspTypeEntry* table = EspTypeTable();
    for (int i = 0; i < kEspTypeCount; ++i) {
        // Entries 0 to 42 hold the id equal to their index, and entry 43 holds 49. Entries 44 to
        // 46 hold 100 to 102 (46 gives 100 + 46 - 44 = 102), and entry 47 holds 80, so the table
        // is not sorted by id.
        const std::uint32_t want = i <= 42 ? i : i == 43 ? 49 : i == 47 ? 80 : 100 + (i - 44);
        EXPECT_EQ(table[i].typeId, want) << i;
        EXPECT_NE(table[i].create, nullptr) << i;
    }
    struct cRow {
        std::uint32_t type;
        bool known;
    };
    // The rows take the ids on both sides of each gap. 0x10000 has only zeros in its low 16 bits,
    // so a lookup that cut the id to 16 bits would wrongly find type 0.
    const cRow rows[] = {{0, true},    {42, true},   {43, false},  {48, false},  {49, true},    {50, false},
                         {79, false},  {80, true},   {81, false},  {99, false},  {100, true},   {101, true},
                         {102, true},  {103, false}, {0xffff, false}, {0x10000, false}};
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.type);
        // Instances of earlier rows stay listed, so each row compares with the count and serial
        // read just before its own creation.
        const int listed = EspManager::Instances().Count();
        const std::uint32_t serial = EspManager::NextSerial();
        EXPECT_EQ(EspIsKnownType(row.type), row.known ? 1 : 0);
        EspInstance* i = EspManager::AllocInstance(row.type, 0);
        EXPECT_EQ(i != nullptr, row.known);
        EXPECT_EQ(EspManager::Instances().Count(), listed + (row.known ? 1 : 0));
        EXPECT_EQ(EspManager::NextSerial(), serial + (row.known ? 1 : 0)) << "a failed creation takes no serial";
        if (i == nullptr)
            continue;
        EXPECT_EQ(i->typeId, row.type);
        EXPECT_EQ(i->serial, serial);
        EXPECT_TRUE(i->IsAlive());
    }
}

TEST_F(EspTypeTableTest, ANewInstanceIsZeroButForItsIdentity)
{
    // Dirty the heap where the next instances will go.
    std::vector<void*> blocks;
    for (int k = 0; k < 8; ++k) {
        // All eight blocks are held at once. Freed inside this loop, the same block could come
        // back each time and only one place would be dirtied.
        void* b = EspManager::EffectHeap()->Alloc(EspLargestInstanceSize(), Hw::kObjectAlignment, Hw::kAllocNormal);
        ASSERT_NE(b, nullptr);
        std::memset(b, 0xa5, EspLargestInstanceSize());
        blocks.push_back(b);
    }
    for (void* b : blocks)
        Hw::Free(b);
    // With 0xa5 left in the freed blocks, a field that creation forgets to set would show up as
    // non-zero here.
    for (std::uint32_t type : {0u, 80u, 100u, 101u, 102u}) {
        SCOPED_TRACE(type);
        EspInstance* i = EspManager::AllocInstance(type, 0);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(i) % Hw::kObjectAlignment, 0u);
        EXPECT_EQ(i->state.load(), EspInstance::kAlive);
        EXPECT_EQ(i->CallFlags(), 0u);
        EXPECT_EQ(i->ownerId, 0u);
        EXPECT_EQ(i->handle, nullptr);
        EXPECT_FALSE(i->data);
        EXPECT_FALSE(i->entry);
        EXPECT_EQ(i->frame, 0.0f);
        EXPECT_EQ(i->lifetime, 0);
        EXPECT_EQ(i->flagsA | i->flagsB | i->flagsC, 0u);
        EXPECT_EQ(i->endLength + i->endFade + i->endDelay, 0.0f);
        EXPECT_EQ(i->position, D3DXVECTOR4(0, 0, 0, 0));
        EXPECT_EQ(i->partNo, 0);
        EXPECT_FALSE(i->handleLink.IsLinked());
        EXPECT_EQ(i->Parent(), nullptr);
    }
}

TEST_F(EspTypeTableTest, TheReserveIsForCallsThatMayUseIt)
{
    Ef2Spec spec;
    spec.effects1 = {Effect(0, {Entry(0, 50)})};
    fx.Register(0x20030, "em0030", spec);
    // Take the heap down to less than the reserve.
    std::vector<void*> taken;
    // Far above the reserve, one block takes all but the reserve and about 0x4000 bytes. Steps of
    // 0x1000 then go just below the reserve, which leaves room for an instance.
    while (EspManager::EffectHeapFree() >= EspManager::kHeapReserve) {
        const std::size_t free = EspManager::EffectHeapFree();
        const std::size_t size = free > 2 * EspManager::kHeapReserve ? free - EspManager::kHeapReserve - 0x4000 : 0x1000;
        void* b = EspManager::EffectHeap()->Alloc(size, Hw::kObjectAlignment, Hw::kAllocNormal);
        ASSERT_NE(b, nullptr);
        taken.push_back(b);
    }
    // There is still memory for the largest instance, so the refusal on the next line comes from
    // the reserve rule and not from a full heap. A second argument of 1 lifts that rule.
    EXPECT_GT(EspManager::EffectHeapFree(), EspLargestInstanceSize());
    EXPECT_EQ(EspManager::AllocInstance(0, 0), nullptr);
    EXPECT_NE(EspManager::AllocInstance(0, 1), nullptr);
    int tag = 0;
    EXPECT_EQ(EspManager::CallEffect(nullptr, 0x20030, 0, nullptr, nullptr, nullptr, nullptr, 0, &tag, 0), 0);
    EXPECT_EQ(EspManager::CallEffect(nullptr, 0x20030, 0, nullptr, nullptr, nullptr, nullptr, 0, &tag,
                                     EspCall::kUseReserve),
              1);
    for (void* b : taken)
        Hw::Free(b);
    // The same call without the flag works once the blocks are back, so the earlier 0 was due to
    // the heap's level and not to the bank or the arguments.
    EXPECT_EQ(EspManager::CallEffect(nullptr, 0x20030, 0, nullptr, nullptr, nullptr, nullptr, 0, &tag, 0), 1);
}

TEST_F(EspTypeTableTest, AFullListOfTheLargestInstancesLeavesTheReserve)
{
    struct cKind {
        std::uint32_t type;
        std::size_t size;
    };
    const cKind kinds[] = {{0, sizeof(EspParticle)}, {1, sizeof(EspEffectCaller)}, {7, sizeof(EspCameraVolume)},
                           {8, sizeof(EspPointLight)}, {17, sizeof(EspFilterTint)}, {20, sizeof(EspCameraShake)},
                           {25, sizeof(EspSoundCue)}, {38, sizeof(EspFilterPreset)}, {kEspTypeRoot, sizeof(EspRoot)},
                           {kEspTypeEmitter, sizeof(EspEmitter)}, {kEspTypeEmitterRotating, sizeof(EspEmitterRotating)},
                           {4, sizeof(EspModelChain)}, {10, sizeof(EspBounceParticle)}, {32, sizeof(EspBounceModel)},
                           {15, sizeof(EspShatter)}, {16, sizeof(EspScatter)}};
    // 0xffff is no known type, so it marks that no size matched. If a class missing from the list
    // becomes the largest, the assertion below fails until it is added. Where several classes
    // share the largest size, the last one is used.
    std::uint32_t largest = 0xffff;
    for (const cKind& k : kinds)
        if (k.size == EspLargestInstanceSize())
            largest = k.type;
    ASSERT_NE(largest, 0xffffu);
    int made = 0;
    // Creation without the reserve returns null either when the list is full or when the heap is
    // down to its reserve. The count made tells the two apart.
    while (EspManager::AllocInstance(largest, 0) != nullptr)
        ++made;
    EXPECT_EQ(made, EspManager::kInstanceCapacity) << "the list, not the heap, is the limit";
    EXPECT_GE(EspManager::EffectHeapFree(), EspManager::kHeapReserve);
    EXPECT_EQ(EspManager::AllocInstance(0, 1), nullptr) << "not even with the reserve";
}

} // namespace
