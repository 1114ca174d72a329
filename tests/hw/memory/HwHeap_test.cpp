/*
 * Checks what the heap kinds have in common: a request that a heap can't serve passes along its
 * SetNext chain, and a block is freed through the owner word it carries, whichever heap was asked
 * first. The fixture makes a small and a big variable heap and a fixed-block heap from one root,
 * with no links between them until a test sets some. Other tests cover failed creation, zeroed
 * blocks, the flag word, the default heap and the forms of new that take a heap.
 */
#include "hw/memory/HwHeap.h"

#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace {

// root is declared first and so destroyed last, after the heaps whose regions it gave out.
struct ChainFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(root.Create(64 << 20), 1);
        ASSERT_EQ(small.Create(4096, &root), 1);
        ASSERT_EQ(big.Create(1 << 20, &root), 1);
        ASSERT_EQ(fixed.Create(64, 4, 32, &root), 1);
    }
    Hw::cHeapSystem root;
    Hw::cHeapVariable small;
    Hw::cHeapVariable big;
    Hw::cHeapFixed fixed;
};

TEST_F(ChainFixture, HeapThatCannotServeHandsOnToItsFallback)
{
    // 8192 bytes can't fit in the 4096-byte region of small, so the request goes on to big.
    small.SetNext(&big);
    void* a = small.Alloc(8192, 32, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Hw::OwnerOf(a), &big);
    // A block that fits stays in the head of the chain.
    void* b = small.Alloc(100, 32, 0);
    EXPECT_EQ(Hw::OwnerOf(b), &small);
    // Freeing goes through the owner word, not the heap asked.
    const std::size_t bigUsed = big.GetUsedSize();
    Hw::Free(a);
    EXPECT_LT(big.GetUsedSize(), bigUsed);
    Hw::Free(b);
    EXPECT_EQ(small.GetUsedSize(), Hw::cHeapVariable::kAnchorSize);
}

TEST_F(ChainFixture, ChainEndsAtNullWithoutTouchingOtherHeaps)
{
    // Without a link the refusal is final, although big, made from the same parent, has room.
    const std::size_t bigUsed = big.GetUsedSize();
    EXPECT_EQ(small.Alloc(8192, 32, 0), nullptr);
    EXPECT_EQ(big.GetUsedSize(), bigUsed);
}

TEST_F(ChainFixture, ExhaustedFixedHeapFallsBackAlongTheChain)
{
    fixed.SetNext(&big);
    // One more than the four blocks of fixed: index 3 takes its last, and index 4 has to come from
    // big.
    void* blocks[5];
    for (void*& b : blocks) {
        b = fixed.AllocBlock();
        ASSERT_NE(b, nullptr);
    }
    EXPECT_EQ(Hw::OwnerOf(blocks[3]), &fixed);
    EXPECT_EQ(Hw::OwnerOf(blocks[4]), &big);
    for (void* b : blocks) {
        Hw::Free(b);
    }
    EXPECT_EQ(fixed.GetUsedCount(), 0u);
}

TEST_F(ChainFixture, EveryKindIsFreedThroughTheOwnerWord)
{
    void* fromRoot = root.Alloc(100, 32, 0);
    void* fromVariable = big.Alloc(100, 32, 0);
    void* fromFixed = fixed.Alloc(64, 32, 0);
    EXPECT_EQ(Hw::OwnerOf(fromRoot), &root);
    EXPECT_EQ(Hw::OwnerOf(fromVariable), &big);
    EXPECT_EQ(Hw::OwnerOf(fromFixed), &fixed);
    Hw::Free(fromFixed);
    Hw::Free(fromVariable);
    Hw::Free(fromRoot);
    Hw::Free(nullptr);
    EXPECT_EQ(fixed.GetUsedCount(), 0u);
    EXPECT_EQ(big.NextUsedBlock(nullptr), nullptr);
    int rootBlocks = 0;
    for (void* b = root.NextUsedBlock(nullptr); b != nullptr; b = root.NextUsedBlock(b)) {
        ++rootBlocks;
    }
    EXPECT_EQ(rootBlocks, 3) << "only the three heaps' regions stay";
}

// A create that fails leaves the heap as it was: the same object is made
// later from a parent that can serve it, and a made heap refuses a second.
TEST_F(ChainFixture, AFailedCreateLeavesTheHeapFreeToBeMadeLater)
{
    Hw::cHeapVariable variable;
    Hw::cHeapFixed blocks;
    Hw::cHeapOneTime oneTime;
    Hw::cHeapVirtual sub;
    struct Case {
        const char* kind;
        std::function<int(Hw::cHeap*)> create;
        Hw::cHeap* refusing;
    };
    // small has too little room and fixed hands out 64-byte blocks. big would have room for 64
    // KiB, but a variable heap refuses to be the parent of a virtual one.
    const Case cases[] = {
        {"variable", [&](Hw::cHeap* parent) { return variable.Create(1 << 16, parent); }, &small},
        {"fixed", [&](Hw::cHeap* parent) { return blocks.Create(64, 16, 32, parent); }, &fixed},
        {"one-time", [&](Hw::cHeap* parent) { return oneTime.Create(1 << 16, parent); }, &small},
        {"virtual", [&](Hw::cHeap* parent) { return sub.Create(1 << 16, parent); }, &big},
    };
    for (const Case& c : cases) {
        // Both failures come before the good create on the same object, so a half-made state left
        // by either would show in the third call.
        EXPECT_EQ(c.create(nullptr), 0) << c.kind << ": no parent";
        EXPECT_EQ(c.create(c.refusing), 0) << c.kind << ": a parent that cannot serve it";
        EXPECT_EQ(c.create(&root), 1) << c.kind;
        EXPECT_EQ(c.create(&root), 0) << c.kind << ": made already";
    }
    sub.Destroy();
    oneTime.Destroy();
    blocks.Destroy();
    variable.Destroy();
}

// A zeroed block reads zero from every kind, a used and dirtied block
// handed out again included: the bump heap's blocks are cleared, and so
// is one its chain's first heap hands on to it.
TEST_F(ChainFixture, ZeroedBlocksReadZeroFromEveryKind)
{
    Hw::cHeapOneTime oneTime;
    ASSERT_EQ(oneTime.Create(1 << 16, &root), 1);
    Hw::cHeapFixed tiny;
    // Its single block of 16 bytes can't hold 48, so the requests pass on to oneTime.
    ASSERT_EQ(tiny.Create(16, 1, 32, &root), 1);
    tiny.SetNext(&oneTime);
    constexpr std::size_t kSize = 48;
    struct Case {
        const char* kind;
        Hw::cHeap* heap;
        Hw::cHeap* owner;
    };
    const Case cases[] = {
        {"system", &root, &root}, {"variable", &small, &small}, {"fixed", &fixed, &fixed},
        {"one-time", &oneTime, &oneTime}, {"handed on to the one-time", &tiny, &oneTime},
    };
    const auto allZero = [](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
    };
    for (const Case& c : cases) {
        // The first round may see memory that was zero anyway; the later ones follow a fill with
        // 0xAB.
        for (int round = 0; round < 3; ++round) {
            void* block = Hw::AllocZeroed(c.heap, kSize, 32, Hw::kAllocNormal);
            ASSERT_NE(block, nullptr) << c.kind;
            EXPECT_EQ(Hw::OwnerOf(block), c.owner) << c.kind;
            EXPECT_TRUE(allZero(block, kSize)) << c.kind << " round " << round;
            std::memset(block, 0xAB, kSize);
            Hw::Free(block);
            oneTime.Reset();
        }
        auto* t = Hw::NewZeroed<std::array<unsigned char, kSize>>(c.heap);
        ASSERT_NE(t, nullptr) << c.kind;
        EXPECT_TRUE(allZero(t->data(), kSize)) << c.kind;
        std::memset(t->data(), 0xAB, kSize);
        Hw::Delete(t);
        oneTime.Reset();
    }
    EXPECT_EQ(Hw::AllocZeroed(nullptr, kSize, 32, Hw::kAllocNormal), nullptr);
    tiny.Destroy();
    oneTime.Destroy();
}

TEST(HwHeap, FlagWords)
{
    Hw::cHeapSystem heap;
    EXPECT_EQ(heap.SetFlags(6, 1), 6u);
    // The result is not the whole word: taking 2 out of 6 leaves 4, as the next check shows, yet
    // the call gives 0. Both results match the state of the bits that were named.
    EXPECT_EQ(heap.SetFlags(2, 0), 0u);
    EXPECT_EQ(heap.TestFlags(4), 1);
    EXPECT_EQ(heap.TestFlags(2), 0);
    // One set bit out of the mask is enough: only 4 is set here.
    EXPECT_EQ(heap.TestFlags(0xFFFFFFFFu), 1);
    heap.ClearFlags();
    EXPECT_EQ(heap.TestFlags(0xFFFFFFFFu), 0);
    // Creation clears the marker bits.
    heap.SetFlags(1, 1);
    ASSERT_EQ(heap.Create(4096), 1);
    EXPECT_EQ(heap.TestFlags(1), 0);
}

// live goes up with a construction and down with a destruction, so 0 after Delete means the
// destructor ran. The aligned member gives the whole type an alignment of 32, which the
// heap-taking new has to meet.
struct Tracked {
    explicit Tracked(int v) : value(v) { ++live; }
    ~Tracked() { --live; }
    alignas(32) int value;
    static inline int live = 0;
};

TEST(HwHeap, DefaultHeapAndHeapTakingNew)
{
    // The default heap is shared state, so it is cleared first, and again further down before heap
    // goes out of scope, or it would be left pointing at a dead object.
    Hw::ClearDefaultHeap();
    EXPECT_EQ(Hw::DefaultAlloc(16, 32), nullptr);

    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    EXPECT_EQ(Hw::SetDefaultHeap(&heap), 1);
    void* d = Hw::DefaultAlloc(16, 32);
    EXPECT_EQ(Hw::OwnerOf(d), &heap);
    Hw::DefaultFree(d);
    Hw::ClearDefaultHeap();

    auto* t = new (&heap) Tracked(7);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t) % 32, 0u);
    EXPECT_EQ(t->value, 7);
    Hw::Delete(t);
    EXPECT_EQ(Tracked::live, 0);

    auto* u = Hw::New<Tracked>(&heap, 9);
    EXPECT_EQ(Hw::OwnerOf(u), &heap);
    Hw::Delete(u);
    EXPECT_EQ(Hw::New<Tracked>(nullptr, 1), nullptr);
    // Checked before full is made, since its region is itself a block of heap.
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);

    Hw::cHeapVariable full;
    ASSERT_EQ(full.Create(256, &heap), 1);
    EXPECT_EQ(new (&full) char[1024], nullptr) << "a full heap gives null, it does not throw";
}

} // namespace
