// The ranking browser over the test generator: the kind cycle, the fetch
// into the row list, paging on the range list at its total and back to
// row 99 of the page before, and the filter page's exits.

#include "../screen/ScreenTest.h"

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeap.h"
#include "save/SaveData.h"
#include "save/RankingGenerator.h"
#include "scene/Ranking.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/ListTestSupport.h"
#include "ui/layout/IdDataManager.h"
#include "ui/menu/cRankingList.h"
#include "ui/menu/cRankingPanel.h"

namespace screen_test {
namespace {

Hw::cHeap* RankingHeap()
{
    static Hw::cHeapSystem heap;
    if (!heap.IsCreated())
        heap.Create(1 << 20);
    return &heap;
}

class cRankingPanelTest : public cScreenTest {
protected:
    void SetUp() override
    {
        cScreenTest::SetUp();
        previousHeap = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(RankingHeap());
        RankingInit();
        Ranking::SetTestMode(1);
        for (int number : {0x500, 0x501, 0x502, 0x503, 0x800, 0x801}) {
            fixtures::IddSpec spec;
            spec.scenes = {list_test::Numbered(0, {1, 100, 101}), list_test::Numbered(10, {1, 2, 3, 200, 300}),
                           list_test::Numbered(5, {1, 2, 3}), list_test::Numbered(12, {1, 10, 30}),
                           list_test::Numbered(15, {1, 10, 30})};
            files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
            ASSERT_EQ(IdDataManager::RegisterData(7, number, files.back()->data(), files.back()->size()), 1);
        }
        panel = dynamic_cast<cRankingPanel*>(HudWorkManager::Create(cRankingPanel::kId, 200, -1));
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        if (panel != nullptr)
            panel->Close();
        HudSystem::CloseMessageWindow();
        HudMenuTrigger = 0;
        HudMenuDirection = 0;
        EndRankingRead();
        Ranking::SetTestMode(0);
        RankingGlueShutdown();
        Hw::SetDefaultHeap(previousHeap);
        GameFlags::ClearBits(2, cRankingPanel::kOpenFlag);
        cScreenTest::TearDown();
    }
    void Frame(std::uint32_t trigger = 0)
    {
        HudMenuTrigger = trigger;
        panel->Update();
        HudMenuTrigger = 0;
        HudWorkManager::KillDead();
    }
    void Until(int state, int frames = 20)
    {
        for (int i = 0; i < frames && panel->GetPanelState() != state; ++i)
            Frame();
        ASSERT_EQ(panel->GetPanelState(), state);
    }

    cRankingPanel* panel = nullptr;
    Hw::cHeap* previousHeap = nullptr;
};

TEST(RankingPanelTables, KindsCycleAndMarkTheHeader)
{
    const int next[] = {2, 0, 1};
    const int header[] = {2, 0, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(cRankingPanel::NextKind(k), next[k]) << k;
        EXPECT_EQ(cRankingPanel::HeaderKind(k), header[k]) << k;
    }
}

TEST(RankingPanelTables, ScrollBarDragsClampToTheRows)
{
    const struct {
        float y;
        int rows, row;
    } cases[] = {{180.0f, 100, 0}, {520.0f, 100, 98}, {212.0f, 100, 0}, {526.0f, 100, 99},
                 {900.0f, 100, 99}, {369.0f, 22, 11}, {520.0f, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cRankingPanel::DragIndex(c.y, c.rows), c.row) << c.y << " " << c.rows;
}

TEST_F(cRankingPanelTest, TheFilterPageFetchesTheUsersPageAndBackGoesBack)
{
    EXPECT_TRUE(GameFlags::Test(2, cRankingPanel::kOpenFlag));
    EXPECT_EQ(panel->IsReady(), 0);
    Until(cRankingPanel::kFilter);
    EXPECT_EQ(panel->IsReady(), 1);
    Frame();
    Frame(0x80004u);
    EXPECT_EQ(panel->GetFocusedRow(), 1);
    Frame(0x40008u);
    Frame(0x40008u);
    EXPECT_EQ(panel->GetFocusedRow(), 3) << "wraps up";
    Frame(0x10u);
    Until(cRankingPanel::kBrowse);
    ASSERT_NE(panel->GetList(), nullptr);
    EXPECT_GT(panel->GetList()->GetEntryCount(), 0);
    Frame();
    Frame(0x20u);
    EXPECT_EQ(panel->GetPanelState(), cRankingPanel::kFilter);
    Frame();
    Frame(0x20u);
    EXPECT_EQ(panel->IsFinished(), 1);
}

TEST_F(cRankingPanelTest, DecideOpensTheChapterDetailOfTheRowAndBackClosesIt)
{
    Until(cRankingPanel::kFilter);
    Frame();
    Frame(0x10u);
    Until(cRankingPanel::kBrowse);
    Frame();
    Frame(0x10u);
    Until(cRankingPanel::kDetail);
    ASSERT_NE(panel->GetChapterDetail(), nullptr);
    EXPECT_EQ(panel->GetTotalDetail(), nullptr);
    Frame(0x20u);
    EXPECT_EQ(panel->GetPanelState(), cRankingPanel::kBrowse);
    EXPECT_EQ(panel->GetChapterDetail(), nullptr);
}

TEST_F(cRankingPanelTest, TheRangeListPagesToItsTotalAndBackToRow99)
{
    Until(cRankingPanel::kFilter);
    Frame();
    Frame(0x10u);
    Until(cRankingPanel::kBrowse);
    Frame();
    Frame(0x40u);
    EXPECT_EQ(panel->GetKind(), cRankingPanel::kRange);
    Until(cRankingPanel::kBrowse);
    EXPECT_EQ(panel->GetTotal(), static_cast<int>(RankingGenerator::kBoardEntries));
    Frame();
    Frame();
    int pages = 0;
    while (panel->GetFirstRow() + 100 < panel->GetTotal() && pages < 20) {
        Frame(0x80004u);
        ASSERT_EQ(panel->GetPanelState(), cRankingPanel::kFetch);
        Until(cRankingPanel::kBrowse);
        Frame();
        Frame();
        ++pages;
    }
    EXPECT_EQ(panel->GetFirstRow(), 1500);
    Frame(0x80004u);
    EXPECT_EQ(panel->GetPanelState(), cRankingPanel::kBrowse) << "no page past the total";
    Frame(0x40008u);
    Until(cRankingPanel::kBrowse);
    EXPECT_EQ(panel->GetFirstRow(), 1400);
    ASSERT_NE(panel->GetList(), nullptr);
    EXPECT_EQ(panel->GetList()->GetCursorIndex(), 99);
}

} // namespace
} // namespace screen_test
