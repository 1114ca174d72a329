/*
 * Checks which fades reach the screen and in what order. A test sets fades through Steady or Set,
 * then DrawnColours sends them through the ordering tables and reads the recorded draws back as a
 * list of colours. The geometry buffer is found through gGeometry, so a test can switch to a
 * smaller one and see fades drop out.
 */
#include "render/FadeManager.h"

#include "hw/primcmd/PrimitiveDrawFixture.h"
#include "render/OTGManager.h"
#include "render/cOrderingTable.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFadesTable = 119;

Hw::WorkerFrameContext* gGeometry = nullptr;

// The manager is given a plain function, so the buffer has to come from a global; changing
// gGeometry redirects later draws without registering again.
Hw::WorkerFrameContext* TestGeometry()
{
    return gGeometry;
}

struct FadeDrawTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(gfx.Ready());
        ASSERT_EQ(OTGManager::Startup(nullptr, &gfx.heap), 1);
        ASSERT_EQ(cFadeManager::Init(&gfx.heap), 1);
        gGeometry = &gfx.buffer;
        cFadeManager::SetGeometrySource(TestGeometry);
    }
    void TearDown() override
    {
        cFadeManager::SetGeometrySource(nullptr);
        gGeometry = nullptr;
        cFadeManager::Shutdown();
        OTGManager::Cleanup();
    }
    // A fade that keeps showing `argb`.
    static int Steady(int id, std::uint32_t argb, int order, int table, int bucket)
    {
        // Start and end colour are equal, so the drawn value does not depend on progress.
        return cFadeManager::Set(id, argb, argb, 0, cFadeManager::kHold, order, table, bucket);
    }
    // The colours the fades table draws in the next frame.
    std::vector<std::uint32_t> DrawnColours()
    {
        cFadeManager::Draw();
        OTGManager::Update();
        // Drops the records of an earlier call, or the list would mix two frames.
        gfx.Clear();
        OTGManager::GetTable(kFadesTable)->Draw();
        std::vector<std::uint32_t> colours;
        for (const primcmd_test::cDrawRecord& d : gfx.Draws())
            colours.push_back(d.colour);
        return colours;
    }
    primcmd_test::cPrimitiveDrawFixture gfx;
};

TEST_F(FadeDrawTest, VisibleFadesDrawAsFullScreenStripsByBucketThenListOrder)
{
    Steady(1, 0xFF000005, 5, kFadesTable, -1);
    Steady(2, 0xFF000003, 3, kFadesTable, -1);
    Steady(3, 0xFF000055, 5, kFadesTable, -1);
    // Order 9 puts this fade last in the list, yet bucket 2 draws before the bucket that -1
    // selects. The others follow by order 3, 5, 5, the tie going to the earlier Set.
    Steady(4, 0xFF000002, 9, kFadesTable, 2);
    EXPECT_EQ(DrawnColours(), (std::vector<std::uint32_t>{0xFF000002, 0xFF000003, 0xFF000005, 0xFF000055}));
    const std::vector<primcmd_test::cDrawRecord> draws = gfx.Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].draw.primitive, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(draws[0].draw.primitives, 2u);
    EXPECT_EQ(draws[0].world[0], 1.0f);
    EXPECT_EQ(draws[0].world[5], 1.0f);
}

TEST_F(FadeDrawTest, InvisibleFadesAndFullPoolsEnterNothing)
{
    Steady(1, 0x00FFFFFF, 0, kFadesTable, 15);
    Steady(2, 0x80FFFFFF, 1, kFadesTable, 15);
    Steady(3, 0x40FFFFFF, 2, kFadesTable, 15);
    EXPECT_EQ(DrawnColours(), (std::vector<std::uint32_t>{0x80FFFFFF, 0x40FFFFFF}));
    // Room for one rectangle only: the second visible fade is skipped.
    Hw::WorkerFrameContext small;
    ASSERT_EQ(small.Create(4096, 48, 16, &gfx.heap), 1);
    gGeometry = &small;
    EXPECT_EQ(DrawnColours(), std::vector<std::uint32_t>{0x80FFFFFF});
    // Restored before small is destroyed, so the global does not point at a dead buffer.
    gGeometry = &gfx.buffer;
    small.Destroy();
}

TEST_F(FadeDrawTest, ScreenFadeGoesToTheLastBucketOfTheFadesTable)
{
    // StartScreenFade replaces this fade, so its colour is absent from the expected list.
    cFadeManager::Set(0, 0xFF000001, 0xFF000001, 0, cFadeManager::kHold, -100, kFadesTable, 14);
    cFadeManager::StartScreenFade(0xFF00000F, 0xFF00000F, 0, cFadeManager::kHold);
    Steady(7, 0xFF00000E, -100, kFadesTable, 14);
    EXPECT_EQ(DrawnColours(), (std::vector<std::uint32_t>{0xFF00000E, 0xFF00000F}));
}

} // namespace
