// The layer names, the display-mode layer filter and the layout request
// lists.

#include "ui/element/HudLayer.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/element/LayoutRequest.h"
#include "ui/element/MenuMode.h"

#include "fixtures/IddWriter.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/layout/IdDataManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the layer name lookup, the display-mode filter, the menu mode's record of its predecessor
// and the layout request lists. The filter and the menu mode are static state used without a
// fixture, so the filter test puts the initial mode back at its end and the menu mode test relies
// on a start at 0. The request list test needs the heaps first and the data manager on top of
// them, so its fixture starts them in that order and takes them down in reverse.
TEST(HudLayer, NamesStandForLayers0To72AndTheEndsAreMarked)
{
    EXPECT_EQ(std::string(HudLayer::GetName(-1)), "!! INVALID !!");
    EXPECT_EQ(std::string(HudLayer::GetName(73)), "!!   MAX   !!");
    EXPECT_EQ(std::string(HudLayer::GetName(32)), "AUTOSAVING");
    EXPECT_EQ(std::string(HudLayer::GetName(19)), "ToBeContonued");
    EXPECT_EQ(std::string(HudLayer::GetName(6)), HudLayer::GetName(39)) << "names repeat, layers do not";
    for (int layer = 0; layer < HudLayer::kCount; ++layer)
        EXPECT_NE(std::string(HudLayer::GetName(layer)), "NULL") << layer;
}

TEST(HudLayerFilter, EachModeHidesItsLayersAndAModeWithoutARowHidesNothing)
{
    // Layer 5 is hidden in mode 0 and shown in mode 1, while 63 is hidden in modes 0 to 2. Mode 7
    // has no row and so hides neither.
    const struct {
        std::uint32_t mode;
        int layer;
        int hidden;
    } cases[] = {
        {0, 44, 0}, {0, 43, 0}, {0, 32, 0}, {0, 33, 0}, {0, 72, 0}, {0, 5, 1}, {0, 63, 1},
        {1, 63, 1}, {1, 5, 0},  {2, 63, 1}, {2, 44, 0}, {3, 5, 0},  {3, 63, 0}, {3, 72, 0},
        {7, 5, 0},  {7, 63, 0}, {0xFFFFFFFFu, 44, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.layer);
        HudLayerFilter::SetMode(c.mode);
        EXPECT_EQ(HudLayerFilter::GetMode(), c.mode);
        EXPECT_EQ(HudLayerFilter::IsHidden(c.layer), c.hidden);
    }
    EXPECT_EQ(HudLayerFilter::FindRow(7), nullptr);
    ASSERT_NE(HudLayerFilter::FindRow(0), nullptr);
    EXPECT_EQ(HudLayerFilter::FindRow(0)->invert, 1u);
    HudLayerFilter::SetMode(HudLayerFilter::kInitialMode);
}

TEST(MenuMode, AChangedModeKeepsTheOneBefore)
{
    EXPECT_EQ(MenuMode::Get(), 0);
    MenuMode::Set(2);
    // The repeated value must not count as a change: if it did, the previous mode would become 2
    // and the 0 would be lost.
    MenuMode::Set(2);
    EXPECT_EQ(MenuMode::Get(), 2);
    EXPECT_EQ(MenuMode::GetPrevious(), 0);
    MenuMode::Set(0);
    EXPECT_EQ(MenuMode::GetPrevious(), 2);
    EXPECT_EQ(MenuMode::Get(), 0);
}

class LayoutRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Hw::InitHeaps(), 1);
        ASSERT_EQ(IdDataManager::Startup(), 1);
    }
    void TearDown() override
    {
        IdDataManager::Shutdown();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
    }
};

TEST_F(LayoutRequestTest, AFileNeverAskedForCountsAsReadyAndReleaseDropsOnlyCachedOnes)
{
    fixtures::IddSpec spec;
    spec.scenes = {{1, {}, {}}};
    const fixtures::Bytes bytes = fixtures::WriteIdd(spec).bytes;
    ASSERT_EQ(IdDataManager::RegisterData(kIdKindSubScreen, 3, bytes.data(), bytes.size()), 1);
    // File 3 is registered and file 4 is not. The calls take no length, so the empty last entry
    // has to end the list.
    const LayoutRequest list[] = {{kIdKindSubScreen, 3}, {kIdKindSubScreen, 4}, {}};
    EXPECT_EQ(LayoutRequest::AreAllReady(list), 1);
    EXPECT_EQ(LayoutRequest::AreAllReady(nullptr), 1);
    const IdDataEntry* e = IdDataManager::Get(kIdKindSubScreen, 3);
    ASSERT_NE(e, nullptr);
    // The count is compared with its value before the request, so the test does not depend on how
    // many references registration itself holds.
    const int refs = e->refCount;
    LayoutRequest::RequestAll(list);
    EXPECT_EQ(e->refCount, refs + 1);
    LayoutRequest::ReleaseAll(list);
    EXPECT_EQ(e->refCount, refs);
}

} // namespace
