/*
 * Checks the variable-size heap: where blocks land in its region, what the size counters report,
 * and that freed memory can be used again and comes back zero. The fixture tests share a 64 KiB
 * heap cut from a root system heap and compare addresses worked out from the anchor and the
 * headers. The random test runs the heap beside a plain model of its live blocks and asks the
 * model for the expected address before it allocates. A parent has to outlive the heaps made from
 * it, so the order of declarations and Destroy calls matters.
 */
#include "hw/memory/HwHeapVariable.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapPoison.h"
#include "platform/os/VirtualMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace {

using Hw::cHeapVariable;
// The worked offsets in these tests are counted from the region's start and take 40 bytes for a
// header and 32 for the anchor.
constexpr std::size_t kHeader = cHeapVariable::kHeaderSize;
constexpr std::size_t kAnchor = cHeapVariable::kAnchorSize;

std::uintptr_t Addr(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

// An empty range counts as zero, so a block of 0 bytes passes in the random test.
bool AllZero(const void* p, std::size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

// Members are destroyed in reverse order, so heap goes before root, the parent its region comes
// from.
struct VariableFixture : ::testing::Test {
    static constexpr std::size_t kSize = 64 * 1024;
    void SetUp() override
    {
        ASSERT_EQ(root.Create(16 << 20), 1);
        ASSERT_EQ(heap.Create(kSize, &root), 1);
    }
    unsigned char* Region() const { return static_cast<unsigned char*>(heap.GetMemory()); }
    Hw::cHeapSystem root;
    cHeapVariable heap;
};

TEST_F(VariableFixture, FreshHeapReportsOnlyTheAnchor)
{
    EXPECT_EQ(heap.GetSize(), kSize);
    EXPECT_EQ(heap.GetUsedSize(), kAnchor);
    EXPECT_EQ(heap.GetMaxAllocSize(), kSize - kAnchor - kHeader);
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
    EXPECT_EQ(Addr(Region()) % Hw::kPageAlignment, 0u);
    EXPECT_TRUE(heap.CheckInvariants());
}

// Blocks of the smallest alignment pack from the bottom: each header right
// after the anchor or the block below, the data right after its header, and
// a walk sees them in address order with what each used.
TEST_F(VariableFixture, SmallBlocksPackAboveTheAnchorEachBehindItsHeader)
{
    // All multiples of 8, so no padding comes between the blocks. The data starts at 72, 120, 184
    // and 1224, and the last block ends at 1240, which is also the used size: 32 + 4 * 40 + 1048.
    const std::size_t sizes[] = {8, 24, 1000, 16};
    std::vector<void*> blocks;
    std::uintptr_t next = Addr(Region()) + kAnchor;
    for (std::size_t size : sizes) {
        void* p = heap.Allocate(size, 8, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Addr(p), next + kHeader) << size;
        next = Addr(p) + size;
        blocks.push_back(p);
    }
    EXPECT_EQ(heap.GetUsedSize(), next - Addr(Region()));
    std::vector<void*> walked;
    for (void* b = heap.NextUsedBlock(nullptr); b != nullptr; b = heap.NextUsedBlock(b))
        walked.push_back(b);
    EXPECT_EQ(walked, blocks);
    // Freeing the second leaves its header and data as a gap that a block of
    // the same size takes again.
    heap.Deallocate(blocks[1]);
    EXPECT_EQ(heap.GetUsedSize(), next - Addr(Region()) - sizes[1] - kHeader);
    EXPECT_EQ(heap.Allocate(sizes[1], 8, 0), blocks[1]);
    EXPECT_TRUE(heap.CheckInvariants());
}

TEST_F(VariableFixture, FirstBlockSitsAfterAnchorPaddingAndHeader)
{
    // Anchor 32 bytes, 24 bytes of padding in its gap, header 40 bytes.
    void* p = heap.Allocate(100, 32, 0);
    EXPECT_EQ(static_cast<unsigned char*>(p), Region() + 96);
    EXPECT_EQ(Hw::OwnerOf(p), &heap);
    // The 24 bytes of padding stay counted as free: 65536 - 32 - 140 = 65364.
    EXPECT_EQ(heap.GetFree(), kSize - kAnchor - (100 + kHeader));
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetFree(), kSize - kAnchor);
    EXPECT_EQ(heap.GetMaxAllocSize(), kSize - kAnchor - kHeader);
    EXPECT_TRUE(heap.CheckInvariants());
}

TEST_F(VariableFixture, TopPlacementEndsLessThanOneAlignmentBelowTheNextBlock)
{
    struct Case {
        std::size_t size, alignment;
    };
    for (Case c : {Case{100, 32}, Case{4096, 4096}, Case{1, 8}, Case{777, 256}}) {
        void* p = heap.Allocate(c.size, c.alignment, Hw::kAllocPageTop);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Addr(p) % c.alignment, 0u);
        const std::uintptr_t end = Addr(Region()) + kSize;
        EXPECT_LE(Addr(p) + c.size, end);
        // For 100/32 the data goes to offset 65408 and ends at 65508. That leaves 28 bytes, too
        // few to move up by another 32.
        EXPECT_LT(end - (Addr(p) + c.size), c.alignment) << c.size << "/" << c.alignment;
        // A block placed from the bottom lands below it.
        void* low = heap.Allocate(c.size, c.alignment, 0);
        EXPECT_LT(Addr(low), Addr(p));
        heap.Deallocate(low);
        heap.Deallocate(p);
    }
    // A second top block goes right below the first one's header.
    void* a = heap.Allocate(1000, 8, Hw::kAllocPageTop);
    void* b = heap.Allocate(1000, 8, Hw::kAllocPageTop);
    // The difference is unsigned, so a block b that reached into a's header would wrap to a huge
    // number and fail as well.
    EXPECT_LT(Addr(a) - kHeader - (Addr(b) + 1000), 8u);
    EXPECT_TRUE(heap.CheckInvariants());
}

TEST_F(VariableFixture, GapThatFitsOnlyWithoutPaddingIsSkipped)
{
    void* x1 = heap.Allocate(1000, 8, 0);
    void* x2 = heap.Allocate(1000, 8, 0);
    void* x3 = heap.Allocate(1000, 8, 0);
    EXPECT_LT(Addr(x1), Addr(x2));
    heap.Deallocate(x2);
    // x1's gap now holds exactly 1000 bytes plus a header, at x2's old place.
    void* aligned = heap.Allocate(1000, 256, 0);
    // The gap runs from 1072 to 2112, 1040 bytes. With a region start that is a multiple of 256,
    // the data would have to move from 1112 to 1280, and those 168 bytes of padding no longer fit,
    // so the search goes on past x3.
    EXPECT_GT(Addr(aligned), Addr(x3));
    EXPECT_EQ(Addr(aligned) % 256, 0u);
    void* fits = heap.Allocate(1000, 8, 0);
    EXPECT_EQ(fits, x2);
    EXPECT_TRUE(heap.CheckInvariants());
}

TEST_F(VariableFixture, BlocksComeBackZeroAndNextUsedBlockWalksUp)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i) {
        blocks.push_back(heap.Allocate(200, 32, 0));
        std::memset(blocks.back(), 0xAB, 200);
    }
    heap.Deallocate(blocks[2]);
    void* again = heap.Allocate(200, 32, 0);
    EXPECT_EQ(again, blocks[2]);
    EXPECT_TRUE(AllZero(again, 200));
    std::vector<void*> walked;
    for (void* b = heap.NextUsedBlock(nullptr); b != nullptr; b = heap.NextUsedBlock(b)) {
        walked.push_back(b);
    }
    // blocks[2] was handed out last but is walked third, so the walk follows addresses and not the
    // order of the calls.
    EXPECT_EQ(walked, blocks);
}

TEST_F(VariableFixture, RefusesWhatNoGapHolds)
{
    EXPECT_EQ(heap.Allocate(kSize, 8, 0), nullptr);
    EXPECT_EQ(heap.Allocate(16, 48, 0), nullptr) << "alignment must be a power of two";
    // Adding the 40-byte header to this size wraps round to 31 in 64 bits, which would look like a
    // tiny request that fits.
    EXPECT_EQ(heap.Allocate(SIZE_MAX - 8, 8, 0), nullptr);
    void* big = heap.Allocate(heap.GetMaxAllocSize(), 8, 0);
    EXPECT_NE(big, nullptr);
    EXPECT_EQ(heap.GetMaxAllocSize(), 0u);
    EXPECT_EQ(heap.Allocate(0, 8, 0), nullptr);
}

TEST_F(VariableFixture, SubHeapsAreRefused)
{
    // The capture has to exist before the calls. The two texts say that a virtual heap was to be
    // made, and then released, inside a physical heap.
    Hw::cDebugCapture capture;
    Hw::cHeapVirtual sub;
    EXPECT_EQ(sub.Create(4096, &heap), 0);
    heap.DestroySubHeap(nullptr, 0);
    EXPECT_TRUE(capture.Contains("物理ヒープ内に仮想ヒープを作成しようとしました。"));
    EXPECT_TRUE(capture.Contains("物理ヒープ内の仮想ヒープを開放しようとしました。"));
}

TEST(HwHeapVariable, CreationFailures)
{
    Hw::cDebugCapture capture;
    // heap is declared before root and so outlives it; the explicit Destroy further down gives its
    // region back while root still exists.
    cHeapVariable heap;
    EXPECT_EQ(heap.Create(4096, nullptr), 0);
    EXPECT_TRUE(capture.Contains("[Hw::cHeapVariable] ヒープの作成に失敗しました。"));
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(1 << 20), 1);
    EXPECT_EQ(heap.Create(4096, &root), 1) << "a failed create leaves the heap free to be made";
    heap.Destroy();
    cHeapVariable fresh;
    ASSERT_EQ(fresh.Create(4096, &root), 1);
    // A refused second Create must not leave a region behind either; the walk over root at the end
    // would find it.
    EXPECT_EQ(fresh.Create(4096, &root), 0);
    fresh.Destroy();
    EXPECT_EQ(fresh.IsCreated(), 0);
    EXPECT_EQ(root.NextUsedBlock(nullptr), nullptr) << "the region went back to the parent";
}

// Where the plain walk over the address-ordered list places a block: the
// lowest (or, for the top, highest) block whose gap holds header, data and
// alignment padding; a top block is then pushed up by whole alignments.
std::uintptr_t ExpectedPlacement(const std::map<std::uintptr_t, std::size_t>& live, std::uintptr_t region,
                                 std::size_t regionSize, std::size_t size, std::size_t alignment, bool top)
{
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> gaps; // block end, next header
    std::uintptr_t end = region + kAnchor;
    // The map is ordered by data address, so the gaps come out from low to high. A gap ends at the
    // next block's header, not at its data.
    for (const auto& [user, bytes] : live) {
        gaps.emplace_back(end, user - kHeader);
        end = user + bytes;
    }
    gaps.emplace_back(end, region + regionSize);
    if (top) {
        std::reverse(gaps.begin(), gaps.end());
    }
    const std::size_t need = size + kHeader;
    for (const auto& [from, to] : gaps) {
        const std::size_t gap = to - from;
        const std::uintptr_t u = (from + kHeader + alignment - 1) & ~(alignment - 1);
        const std::size_t pad = u - kHeader - from;
        if (gap >= need && gap >= pad + need) {
            // For a top block the room left over is cut down to whole alignments so that the
            // address stays aligned. A gap from 32 to 65536 with size 100 and alignment 32 leaves
            // 65504 - 24 - 140 = 65340, cut to 65312, and 96 + 65312 = 65408.
            return top ? u + ((gap - pad - need) & ~(alignment - 1)) : u;
        }
    }
    return 0;
}

// Seeded random allocations and frees: every block lands where the plain
// list walk puts it, the heap's invariants hold after every step, live
// blocks keep their contents and fresh blocks are zero.
TEST(HwHeapVariable, RandomSequenceKeepsInvariants)
{
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(1 << 20), 1);
    cHeapVariable heap;
    constexpr std::size_t kSize = 256 * 1024;
    ASSERT_EQ(heap.Create(kSize, &root), 1);

    struct Live {
        unsigned char* p;
        std::size_t size;
        unsigned char tag;
    };
    std::vector<Live> live;
    std::map<std::uintptr_t, std::size_t> model;
    const std::uintptr_t region = Addr(heap.GetMemory());
    std::mt19937 rng(20261216);
    int refused = 0;
    for (int step = 0; step < 4000; ++step) {
        const bool allocate = live.empty() || rng() % 100 < 55;
        if (allocate) {
            const std::size_t size = rng() % 4 == 0 ? rng() % 20000 : rng() % 600;
            const std::size_t alignment = std::size_t{8} << (rng() % 10);
            const int mode = rng() % 3 == 0 ? Hw::kAllocPageTop : 0;
            const std::uintptr_t expected =
                ExpectedPlacement(model, region, kSize, size, alignment, mode == Hw::kAllocPageTop);
            auto* p = static_cast<unsigned char*>(heap.Allocate(size, alignment, mode));
            ASSERT_EQ(Addr(p), expected) << "step " << step;
            if (p == nullptr) {
                ++refused;
                // Padding is at most alignment - 1, so a gap with size + alignment bytes of data
                // room would have held the block. A refusal therefore means that the largest one
                // is smaller.
                EXPECT_LT(heap.GetMaxAllocSize(), size + alignment) << "step " << step;
            } else {
                ASSERT_EQ(Addr(p) % alignment, 0u);
                ASSERT_TRUE(AllZero(p, size)) << "step " << step;
                // The tag runs from 1 to 255 and skips 0, so old contents can't pass for a cleared
                // block.
                const auto tag = static_cast<unsigned char>(1 + step % 255);
                std::memset(p, tag, size);
                live.push_back({p, size, tag});
                model[Addr(p)] = size;
            }
        } else {
            const std::size_t i = rng() % live.size();
            const Live l = live[i];
            // A neighbour that wrote past its end, or a block that overlaps this one, can show up
            // here as a foreign tag.
            ASSERT_TRUE(std::all_of(l.p, l.p + l.size, [&](unsigned char c) { return c == l.tag; })) << "step " << step;
            Hw::Free(l.p);
            model.erase(Addr(l.p));
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
        }
        ASSERT_TRUE(heap.CheckInvariants()) << "step " << step;
    }
    EXPECT_GT(refused, 0) << "the sequence should also fill the heap";
    for (const Live& l : live) {
        Hw::Free(l.p);
    }
    EXPECT_TRUE(heap.CheckInvariants());
    EXPECT_EQ(heap.GetFree(), kSize - kAnchor);
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
}

TEST(HwHeapVariable, LargeFreedSpansGoBackToTheOsAndReadAsZero)
{
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(64 << 20), 1);
    cHeapVariable heap;
    ASSERT_EQ(heap.Create(32 << 20, &root), 1);
    constexpr std::size_t kBlock = 16 << 20;
    auto* p = static_cast<unsigned char*>(heap.Allocate(kBlock, 8, 0));
    std::memset(p, 0x5A, kBlock);
    const std::size_t touched = Platform::GetResidentBytes();
    heap.Deallocate(p);
    const std::size_t released = Platform::GetResidentBytes();
    // Half the block is margin for other changes in the process. Adding on the right avoids a
    // subtraction that could go below zero.
    EXPECT_GT(touched, released + kBlock / 2);
    EXPECT_TRUE(heap.CheckInvariants());
}

TEST(HwHeapVariable, ThreadsShareOneHeap)
{
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(8 << 20), 1);
    cHeapVariable heap;
    ASSERT_EQ(heap.Create(4 << 20, &root), 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&heap, t] {
            std::mt19937 rng(static_cast<unsigned>(t));
            std::vector<void*> mine;
            for (int i = 0; i < 2000; ++i) {
                // At most 50 blocks of up to 2015 bytes for each of the four threads stay far
                // below the heap's 4 MiB.
                if (mine.size() < 50 && rng() % 2 == 0) {
                    if (void* p = heap.Alloc(16 + rng() % 2000, 32, 0)) {
                        mine.push_back(p);
                    }
                } else if (!mine.empty()) {
                    Hw::Free(mine.back());
                    mine.pop_back();
                }
            }
            for (void* p : mine) {
                Hw::Free(p);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_TRUE(heap.CheckInvariants());
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
}


} // namespace
