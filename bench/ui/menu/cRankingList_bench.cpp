// The ranking list's build: cRankingList::Fill of a 100-row page of a
// ranking view table (each row's rank, user, name and value read, the row
// made), sorted by rank as the friends list is, beside 100 plain rows
// added to the same list without reading the table. The closed rows are
// swept between builds, untimed.

#include "ui/element/ElementBenchFrame.h"

#include "save/RankingView.h"
#include "ui/element/HudId.h"
#include "ui/menu/cRankingList.h"
#include "ui/menu/cRankingRow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using namespace fixtures;

IddScene RankingScene(std::uint32_t id, const std::vector<int>& numbers)
{
    return NumberedScene(id, numbers, 1);
}

IddSpec RankingLayout()
{
    std::vector<int> row = {1, 2, 3, 102, 104, 300, 301};
    for (int p = 8; p <= 29; ++p)
        row.push_back(p);
    for (int p = 200; p <= 231; ++p)
        row.push_back(p);
    IddSpec spec;
    spec.scenes = {RankingScene(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 200, 300}), RankingScene(5, row),
                   RankingScene(101, {1, 2, 3})};
    return spec;
}

// A page of 100 rows in falling rank order, the user at rank 50.
std::vector<std::uint8_t> PageTable()
{
    std::vector<std::uint8_t> t(RankingView::kTableSize, 0);
    for (int r = 0; r <= RankingView::kPageRows; ++r) {
        RankingResultEntry e{};
        std::snprintf(e.name, sizeof e.name, "Player%03d", r);
        e.user = 1000u + static_cast<std::uint64_t>(r == 0 ? 50 : r);
        e.rank = r == 0 ? 50 : 101 - r;
        RankingView::ConvertEntry(e, t.data() + RankingView::RowAt(r));
    }
    return t;
}

struct cRankingFrame {
    cElementBenchFrame world{HudId::GetDataKind(cRankingList::kId), HudId::GetFileNumber(cRankingList::kId),
                             RankingLayout()};
    cRankingList* list = nullptr;
    std::vector<std::uint8_t> table = PageTable();

    // The closed rows of the last build freed, outside the timing (the
    // element pass does it once a frame).
    void Sweep(benchmark::State& state) const
    {
        state.PauseTiming();
        list->RemoveAll(1, 1);
        HudWorkManager::KillDead();
        state.ResumeTiming();
    }

    cRankingFrame()
    {
        if (world.ready)
            list = dynamic_cast<cRankingList*>(HudWorkManager::Create(cRankingList::kId, 200, -1));
        // The list starts in the element pass.
        HudWorkManager::Update();
    }
};

void BM_RankingListFill(benchmark::State& state)
{
    cRankingFrame frame;
    if (frame.list == nullptr) {
        state.SkipWithError("no list");
        return;
    }
    frame.list->SetSortFlag(1);
    int rows = 0;
    for (auto _ : state) {
        rows = frame.list->Fill(frame.table.data(), frame.table.size(), 100, 0);
        benchmark::DoNotOptimize(rows);
        frame.Sweep(state);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RankingListFill);

// The floor: 100 rows added to the list as they stand, nothing read.
void BM_PlainRowCopies(benchmark::State& state)
{
    cRankingFrame frame;
    if (frame.list == nullptr) {
        state.SkipWithError("no list");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        frame.list->RemoveAll(1, 1);
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(
                frame.list->AddEntry(cRankingRow::kId, cRankingRow::kVisualId, 202, i, 0, 0));
        rows = frame.list->GetEntryCount();
        frame.Sweep(state);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PlainRowCopies);

} // namespace
