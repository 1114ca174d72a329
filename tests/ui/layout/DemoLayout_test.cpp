// The demo game folder's core layout binds, its banner scene holds its nine
// nodes under a hidden root, and the texts drawn with FreeType cover their
// textures.

#include "demodata/DemoLayout.h"
#include "file/archive/ByteLoad.h"
#include "hw/graphic/cWtbView.h"
#include "hw/memory/HwHeapOs.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdNodeRecord.h"

#include <gtest/gtest.h>

namespace {

// Texels of texture i whose alpha is above `floor`, in columns [x0, x1).
int Covered(cWtbView& bank, std::uint32_t i, int x0, int x1, int floor = 128)
{
    // The DDS header holds the height at byte 12 and the width at byte 16; texels start at byte
    // 128, four bytes each with alpha last. In a texture 256 wide, the alpha of x 2, y 1 is at 128
    // + 4 * 258 + 3 = 1163.
    const std::uint8_t* dds = bank.GetData(i);
    const int width = static_cast<int>(ByteLoad::LE32(dds + 16)), height = static_cast<int>(ByteLoad::LE32(dds + 12));
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = x0; x < x1 && x < width; ++x)
            n += dds[128 + 4 * (static_cast<std::size_t>(y) * width + x) + 3] > floor ? 1 : 0;
    return n;
}

TEST(DemoLayout, TheCoreLayoutBindsWithItsBannerScene)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    ASSERT_EQ(IdDataManager::Startup(&heap), 1);
    fixtures::Bytes image = demodata::DemoCoreLayout();
    ASSERT_EQ(IdDataManager::RegisterData(kIdKindCore, 0, image.data(), image.size()), 1);
    const IdDataEntry* e = IdDataManager::Get(kIdKindCore, 0);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->data, nullptr);
    // Patterns are numbered from 1 and the fill is the last, so its number is also the count.
    EXPECT_EQ(e->PatternCount(), static_cast<std::uint32_t>(demodata::kPatFill)) << "patterns 1 to the fill";
    const std::uint8_t* scene = e->FindScene(demodata::kBannerScene);
    ASSERT_NE(scene, nullptr);
    const std::uint32_t nodes = ByteLoad::LE32(scene + Idd::kSceneNodeCountAt);
    ASSERT_EQ(nodes, static_cast<std::uint32_t>(demodata::kBannerNodes));
    IdNodeRecord r;
    // The scene holds a table of 4-byte node offsets counted from the scene's own start; entry 0
    // is the root.
    r.Fill(scene + ByteLoad::LE32(scene + Idd::kSceneNodesAt), nodes);
    EXPECT_NE(ByteLoad::LE32(r.Header() + Idd::kNodeFlagsAt) & Idd::kNodeHidden, 0u) << "a hidden root";
    for (std::uint32_t i = 1; i < nodes; ++i) {
        r.Fill(scene + ByteLoad::LE32(scene + Idd::kSceneNodesAt + 4 * i), nodes);
        // A parent link is a node index, so 0 means the root. Node numbers run one ahead of the
        // index: index 1 is number 2.
        EXPECT_EQ(r.Link(Idd::kNodeParentAt), 0) << i;
        EXPECT_EQ(ByteLoad::LE32(r.Header() + Idd::kNodeNumberAt), i + 1);
    }
    // Entry 1 of the table is the word, whose position block must hold the two keys of the slide.
    r.Fill(scene + ByteLoad::LE32(scene + Idd::kSceneNodesAt + 4), nodes);
    const std::uint8_t* slide = r.Block(Idd::kBlockC);
    EXPECT_EQ(ByteLoad::LE32(slide + IdPositionBlock::kKeyCount), 2u);
    EXPECT_EQ(ByteLoad::LE32(slide + IdPositionBlock::kKeys + 12), static_cast<std::uint32_t>(demodata::kWordSlideFrames));

    cWtbView bank;
    ASSERT_TRUE(bank.Attach(const_cast<std::uint8_t*>(e->bankSource), e->bankSize));
    ASSERT_EQ(bank.GetCount(), static_cast<std::uint32_t>(demodata::kBannerTextures));
    const int word = Covered(bank, demodata::kTexWord, 0, 256);
    EXPECT_GT(word, 600) << "the word is drawn";
    // Half of the 256 x 64 texture is 8192 texels; a filled background would go over it.
    EXPECT_LT(word, 256 * 64 / 2) << "on a clear ground";
    // Digits sit in cells 20 columns wide, so digit 3 is columns 60 to 79 and all ten end before
    // column 200, clear of the star at 224.
    for (int d = 0; d < 10; ++d)
        EXPECT_GT(Covered(bank, demodata::kTexDigits, 20 * d, 20 * d + 20), 30) << "digit " << d;
    EXPECT_GT(Covered(bank, demodata::kTexDigits, 224, 256), 150) << "the star";
    // Columns 60 to 69 are left out of both mask checks, so the exact place of the edge is not
    // tested.
    EXPECT_EQ(Covered(bank, demodata::kTexMask, 0, 60), 0) << "the mask's clear half";
    EXPECT_GT(Covered(bank, demodata::kTexMask, 70, 128), 0);
    // The manager was started on this heap, so it is shut down before the heap is destroyed.
    IdDataManager::Shutdown();
    heap.Destroy();
}

} // namespace
