/*
 * Checks how static vertex and index buffers are shared, how pools hand out ranges and how the
 * frame geometry buffer changes sides. Streams are the handles throughout: one takes its buffer
 * from a manager or a pool and refuses a second while it holds one. The managers keep a table
 * keyed by source address that all streams share, so the fixture starts and shuts them down around
 * each test. Pools just move a fill mark forward, and their space comes back as a whole on a
 * reset.
 */
#include "gpucount/GpuCountingBackend.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwBufferManager.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwVertexPool.h"
#include "hw/graphic/HwVertexStream.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct cBufferFixture : ::testing::Test {
    // Built before SetUp and destroyed after TearDown, so the device still exists while the
    // managers let go of their buffers.
    cCountedGraphicDevice gfx;
    void SetUp() override
    {
        ASSERT_TRUE(gfx.Created());
        ASSERT_EQ(Hw::VertexBufferManager::Startup(), 1);
        ASSERT_EQ(Hw::IndexBufferManager::Startup(), 1);
    }
    void TearDown() override
    {
        Hw::VertexBufferManager::Shutdown();
        Hw::IndexBufferManager::Shutdown();
    }
};

// Doubles every byte on the way into the buffer.
class cDoubler : public Hw::cBufferConverter {
public:
    void Copy(void* dest, const void* source, std::size_t bytes) override
    {
        auto* d = static_cast<std::uint8_t*>(dest);
        const auto* s = static_cast<const std::uint8_t*>(source);
        for (std::size_t i = 0; i < bytes; ++i)
            d[i] = static_cast<std::uint8_t>(s[i] * 2);
    }
};

} // namespace

TEST_F(cBufferFixture, StaticBuffersAreSharedBySource)
{
    std::vector<float> mesh(30, 1.5f);
    Hw::cVertexStream a, b, c, d;
    ASSERT_EQ(a.AcquireStatic(mesh.data(), 12, 10), 1);
    // The same address, width and count give the same buffer and take no second slot.
    ASSERT_EQ(b.AcquireStatic(mesh.data(), 12, 10), 1);
    EXPECT_EQ(a.buffer, b.buffer);
    EXPECT_EQ(Hw::VertexBufferManager::GetUsedSlots(), 1);
    EXPECT_EQ(std::memcmp(a.buffer->Bytes(), mesh.data(), 120), 0);
    EXPECT_EQ(a.AcquireStatic(mesh.data(), 12, 10), 0) << "a stream holding a buffer is refused";

    Hw::cDebugCapture capture;
    // The address alone finds the slot, so a different count or width is a conflict and not a new
    // buffer. Both calls are refused with a message, about the vertex count here and the vertex
    // width below, and the shared buffer stays as it was.
    EXPECT_EQ(c.AcquireStatic(mesh.data(), 12, 9), 0);
    EXPECT_TRUE(capture.Contains("[Hw::VertexBufferManager] 頂点数の不一致が発生しました。"));
    EXPECT_EQ(d.AcquireStatic(mesh.data(), 8, 10), 0);
    EXPECT_TRUE(capture.Contains("[Hw::VertexBufferManager] 頂点幅の不一致が発生しました。"));
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(Hw::VertexBufferManager::Find(mesh.data()), a.buffer);
}

TEST_F(cBufferFixture, IndexWidthChoosesTheFormat)
{
    const std::uint32_t wide[6] = {0, 1, 2, 2, 1, 3};
    const std::uint16_t narrow[6] = {0, 1, 2, 2, 1, 3};
    Hw::cIndexStream w, n;
    ASSERT_EQ(w.AcquireStatic(wide, 4, 6), 1);
    ASSERT_EQ(n.AcquireStatic(narrow, 2, 6), 1);
    // An index width of 4 bytes gives the 32-bit format and 2 bytes the 16-bit one. The size is
    // width times count, 4 x 6 = 24.
    EXPECT_EQ(w.buffer->Format(), D3DFMT_INDEX32);
    EXPECT_EQ(n.buffer->Format(), D3DFMT_INDEX16);
    EXPECT_EQ(w.buffer->Size(), 24u);
}

TEST_F(cBufferFixture, ConverterFillsTheBuffer)
{
    const std::uint8_t source[4] = {1, 2, 3, 4};
    cDoubler doubler;
    Hw::cVertexStream s;
    ASSERT_EQ(s.AcquireStaticConverted(source, 4, 1, &doubler), 1);
    // The last source byte, 4, arrives doubled, which shows that the converter took the place of
    // the plain copy.
    EXPECT_EQ(s.buffer->Bytes()[3], 8);
}

TEST_F(cBufferFixture, ReleaseRangeIsHalfOpen)
{
    std::vector<std::uint8_t> area(256, 7);
    Hw::cVertexStream first, outside;
    ASSERT_EQ(first.AcquireStatic(area.data(), 4, 4), 1);
    ASSERT_EQ(outside.AcquireStatic(area.data() + 128, 4, 4), 1);
    // Covers the addresses from area up to but not including area + 128, which is exactly where
    // the second source starts.
    Hw::VertexBufferManager::ReleaseRange(area.data(), 128);
    EXPECT_EQ(Hw::VertexBufferManager::Find(area.data()), nullptr);
    EXPECT_NE(Hw::VertexBufferManager::Find(area.data() + 128), nullptr);
}

TEST_F(cBufferFixture, NoFreeSlotIsReported)
{
    // Only the addresses matter as keys, so neighbouring bytes serve as different sources even
    // though their two-byte reads overlap.
    std::vector<std::uint8_t> sources(Hw::IndexBufferManager::kSlotCount + 1);
    Hw::cIndexStream s;
    for (int i = 0; i < Hw::IndexBufferManager::kSlotCount; ++i) {
        // Makes the stream forget its buffer, as it would otherwise refuse the next one. The slot
        // stays in use, which is how one stream can fill the table.
        s.Clear();
        ASSERT_EQ(s.AcquireStatic(&sources[i], 2, 1), 1) << i;
    }
    Hw::cDebugCapture capture;
    s.Clear();
    EXPECT_EQ(s.AcquireStatic(&sources.back(), 2, 1), 0);
    EXPECT_TRUE(capture.Contains("[Hw::IndexBufferManager] インデックスワークが不足しています。"));
}

// Slots freed in the middle and at the end of the table are found and used
// again: every live source stays found, and the full table still holds
// exactly kSlotCount buffers after releases.
TEST_F(cBufferFixture, ReleasedSlotsAreReusedAndLiveOnesStayFound)
{
    constexpr int kSlots = Hw::IndexBufferManager::kSlotCount;
    std::vector<std::uint8_t> sources(kSlots + 8);
    std::vector<Hw::cIndexStream> streams(kSlots + 8);
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(streams[i].AcquireStatic(&sources[i], 2, 1), 1) << i;
    // The second and the last two go.
    Hw::IndexBufferManager::ReleaseRange(&sources[1], 1);
    Hw::IndexBufferManager::ReleaseRange(&sources[4], 2);
    // Six taken, one released at index 1 and two at indices 4 and 5, which leaves 3.
    EXPECT_EQ(Hw::IndexBufferManager::GetUsedSlots(), 3);
    for (int i : {0, 2, 3})
        EXPECT_NE(Hw::IndexBufferManager::Find(&sources[i]), nullptr) << i;
    for (int i : {1, 4, 5})
        EXPECT_EQ(Hw::IndexBufferManager::Find(&sources[i]), nullptr) << i;
    // The rest of the table fills from the freed slots on.
    for (int i = 6; i < kSlots + 3; ++i) {
        streams[i].Clear();
        ASSERT_EQ(streams[i].AcquireStatic(&sources[i], 2, 1), 1) << i;
    }
    // The 3 live sources and the kSlots - 3 new ones fill the table exactly. It would come up
    // short if a freed slot were lost.
    EXPECT_EQ(Hw::IndexBufferManager::GetUsedSlots(), kSlots);
    Hw::cDebugCapture capture;
    EXPECT_EQ(streams[kSlots + 3].AcquireStatic(&sources[kSlots + 3], 2, 1), 0);
    EXPECT_TRUE(capture.Contains("[Hw::IndexBufferManager] インデックスワークが不足しています。"));
    for (int i = 6; i < kSlots + 3; ++i)
        ASSERT_NE(Hw::IndexBufferManager::Find(&sources[i]), nullptr) << i;
    // Freed from the top down, the table is empty and takes a source again.
    Hw::IndexBufferManager::ReleaseRange(sources.data(), sources.size());
    EXPECT_EQ(Hw::IndexBufferManager::GetUsedSlots(), 0);
    // This stream still refers to the buffer released above. Releasing a range does not go through
    // the streams, so it must be cleared before it can acquire again.
    streams[0].Clear();
    EXPECT_EQ(streams[0].AcquireStatic(&sources[0], 2, 1), 1);
    EXPECT_EQ(Hw::IndexBufferManager::GetUsedSlots(), 1);
}

TEST_F(cBufferFixture, PoolReservationExactFitThenFailsUntilReset)
{
    Hw::cVertexPool pool;
    // Compared as a difference, because the device may already have video memory in use.
    const std::int64_t before = Hw::GetVideoMemoryUsed();
    ASSERT_EQ(pool.Create(120), 1);
    EXPECT_EQ(Hw::GetVideoMemoryUsed(), before + 120);
    Hw::cVertexStream a, b, c;
    ASSERT_EQ(a.Alloc(12, 6, pool), 1);
    EXPECT_EQ(b.Alloc(12, 4, pool), 1) << "exactly the rest";
    // The offset is in bytes: the first stream took 12 x 6 = 72, and 12 x 4 = 48 more reaches 120.
    EXPECT_EQ(b.offset, 72u);
    EXPECT_NE(b.flags & Hw::kStreamFromPool, 0u);
    EXPECT_EQ(c.Alloc(1, 1, pool), 0) << "one byte more";
    EXPECT_FALSE(c.IsValid());
    pool.ResetFill();
    EXPECT_EQ(c.Alloc(1, 1, pool), 1);
    // After the reset the pool gives out the same bytes again. The first stream still points at
    // offset 0, so ranges from before a reset must no longer be used.
    EXPECT_EQ(c.offset, 0u);
    pool.Release();
    EXPECT_EQ(Hw::GetVideoMemoryUsed(), before);
}

TEST_F(cBufferFixture, PoolSizesDoNotWrap)
{
    Hw::cVertexPool pool;
    ASSERT_EQ(pool.Create(0x20000), 1);
    Hw::cVertexStream s;
    // 0x10000 x 0x10001 wraps to 0x10000 in 32 bits.
    EXPECT_EQ(s.Alloc(0x10000, 0x10001, pool), 0);
    Hw::cIndexPool indices;
    // The same product when creating a pool: a wrapped size would give a small pool that claims a
    // huge number of indices.
    EXPECT_EQ(indices.Create(0x10000, 0x10001), 0);
    pool.Release();
}

TEST_F(cBufferFixture, WriteNeedsTheRecordsShape)
{
    Hw::cVertexPool pool;
    ASSERT_EQ(pool.Create(256), 1);
    Hw::cVertexStream s;
    ASSERT_EQ(s.Alloc(4, 4, pool), 1);
    ASSERT_EQ(s.Alloc(4, 4, pool), 0) << "a stream holding a buffer is refused";
    const std::uint32_t data[4] = {1, 2, 3, 4};
    // Reserved as 4 x 4, so a count of 3 is refused even though it would fit. The refusal comes
    // before the buffer is locked, as the lock count shows.
    EXPECT_EQ(s.Write(data, 4, 3), 0);
    EXPECT_EQ(s.buffer->LockCount(), 0);
    EXPECT_EQ(s.Write(data, 4, 4), 1);
    EXPECT_EQ(std::memcmp(s.buffer->Bytes(), data, 16), 0);

    Hw::cIndexPool indices;
    ASSERT_EQ(indices.Create(2, 16), 1);
    Hw::cIndexStream i1, i2;
    ASSERT_EQ(i1.Alloc(3, indices), 1);
    ASSERT_EQ(i2.Alloc(3, indices), 1);
    // The start is counted in indices, not bytes.
    EXPECT_EQ(i2.GetStart(), 3u);
    const std::uint16_t tri[3] = {7, 8, 9};
    EXPECT_EQ(i2.Write(tri, 2, 3), 1);
    std::uint16_t back[3];
    // Three indices of 2 bytes come first, so the second stream's data begins at byte 6.
    std::memcpy(back, i2.buffer->Bytes() + 6, sizeof back);
    EXPECT_EQ(back[2], 9);
    pool.Release();
    indices.Release();
}

TEST_F(cBufferFixture, FrameGeometryBufferFlipsSides)
{
    Hw::cHeapSystem parent;
    ASSERT_EQ(parent.Create(1 << 20), 1);
    ASSERT_EQ(Hw::FrameGeometryBuffer::Create(4096, 1024, 64, &parent), 1);
    EXPECT_EQ(Hw::FrameGeometryBuffer::GetSide(), 0);
    Hw::cVertexPool* first = Hw::FrameGeometryBuffer::GetVertexPool();
    Hw::cVertexStream s;
    ASSERT_EQ(s.Alloc(16, 8, *first), 1);
    Hw::FrameGeometryBuffer::Flip();
    EXPECT_EQ(Hw::FrameGeometryBuffer::GetSide(), 1);
    EXPECT_NE(Hw::FrameGeometryBuffer::GetVertexPool(), first);
    // 16 x 8 = 128 bytes stay marked as used, so what was written for the last frame can still be
    // read after the flip.
    EXPECT_EQ(first->GetFill(), 128u) << "the side left is not touched";
    Hw::FrameGeometryBuffer::Flip();
    EXPECT_EQ(Hw::FrameGeometryBuffer::GetVertexPool(), first);
    // A side is emptied when it becomes current again. Data written to it therefore lasts for one
    // flip and is given up at the second.
    EXPECT_EQ(first->GetFill(), 0u);
    EXPECT_EQ(Hw::FrameGeometryBuffer::GetIndexPool()->GetWidth(), 2u);
    // The buffer's heap was made from parent, so it has to go before parent does.
    Hw::FrameGeometryBuffer::Destroy();
    EXPECT_EQ(Hw::FrameGeometryBuffer::GetHeap(), nullptr);
    parent.Destroy();
}

TEST_F(cBufferFixture, FrameGeometryBuffersAreIndependentAndResetWithoutFlipping)
{
    Hw::cHeapSystem parent;
    ASSERT_EQ(parent.Create(1 << 20), 1);
    Hw::WorkerFrameContext a, b;
    ASSERT_EQ(a.Create(4096, 1024, 64, &parent), 1);
    ASSERT_EQ(b.Create(4096, 1024, 64, &parent), 1);
    EXPECT_NE(a.GetVertexPool(), b.GetVertexPool());
    Hw::cVertexStream s;
    ASSERT_EQ(s.Alloc(16, 8, *a.GetVertexPool()), 1);
    // Takes something from the heap as well, so that the reset can be seen to empty both the pool
    // and the heap.
    ASSERT_NE(a.GetHeap()->Alloc(64, 32, Hw::kAllocNormal), nullptr);
    const std::size_t used = a.GetHeap()->GetUsedSize();
    b.Flip();
    EXPECT_EQ(a.GetSide(), 0) << "flipping one buffer leaves the others";
    EXPECT_EQ(a.GetVertexPool()->GetFill(), 128u);
    Hw::cVertexPool* current = a.GetVertexPool();
    // Empties the current side without changing to the other one, so the pool pointer stays the
    // same while its fill goes back to 0.
    a.ResetCurrent();
    EXPECT_EQ(a.GetSide(), 0);
    EXPECT_EQ(a.GetVertexPool(), current);
    EXPECT_EQ(current->GetFill(), 0u);
    EXPECT_LT(a.GetHeap()->GetUsedSize(), used);
    a.Destroy();
    b.Destroy();
    // A null heap marks the destroyed state.
    EXPECT_EQ(a.GetHeap(), nullptr);
    a.Flip(); // a destroyed buffer ignores the frame's flip and reset
    a.ResetCurrent();
    EXPECT_EQ(a.GetHeap(), nullptr);
    parent.Destroy();
}
