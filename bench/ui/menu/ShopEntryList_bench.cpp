// The shop entry list's frame step: cShopEntryList::Update over 100 entry
// rows with 5 visible, moving one row every call (rows re-laid, thumb
// eased), beside a loop that sets the position and colour of the 5 rows
// in view directly as the view scrolls through the same rows.

#include "hw/graphic/HwGraphicDevice.h"

#include "ui/element/ElementBenchFrame.h"

#include "ui/menu/ShopOffer.h"
#include "ui/menu/cShopEntryList.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace fixtures;

constexpr int kShopRows = 100;
constexpr int kListFile = 0x500, kRowFile = 0x501;


class cBenchShopList : public cShopEntryList {
public:
    void LetMove()
    {
        repeatDelay = 0;
        scroll.stepTimer = 0;
        scroll.pending = 0;
    }
};

cHudWork* MakeShopBenchClasses(std::uint32_t id)
{
    return id == cShopEntryList::kId ? HudWorkFactory::Make<cBenchShopList>() : nullptr;
}

IddSpec ListLayout()
{
    IddSpec spec;
    spec.scenes = {NumberedScene(10, {1, 2, 3, 4, 5, 6, 7, 32}, 1), NumberedScene(102, {1, 2}, 1)};
    return spec;
}

struct cShopListFrame {
    cElementBenchFrame world{kIdKindSubScreen, kListFile, ListLayout()};
    Bytes rowFile;
    cBenchShopList* list = nullptr;

    cShopListFrame()
    {
        if (!world.ready)
            return;
        IddSpec rows;
        std::vector<int> parts = {1, 2, 100, 101, 200, 201, 300, 301, 302, 304, 310, 311, 312, 500, 600};
        for (int p = 10; p <= 15; ++p)
            parts.push_back(p);
        rows.scenes = {NumberedScene(11, parts, 1)};
        rows.textureBank = IddTestBank({{4, 4}});
        rows.patterns = {{1, {{0, 0}}}};
        rowFile = WriteIdd(rows).bytes;
        if (IdDataManager::RegisterData(kIdKindSubScreen, kRowFile, rowFile.data(), rowFile.size()) != 1)
            return;
        cShopEntryRow::cSource source;
        source.price = [](int, int id) { return id * 10; };
        source.availability = [](int, int) { return ShopOffer::kOffered; };
        cShopEntryRow::SetSource(source);
        HudWorkFactory::SetTestCreator(MakeShopBenchClasses);
        list = dynamic_cast<cBenchShopList*>(HudWorkManager::Create(cShopEntryList::kId, 10, -1));
        if (list == nullptr)
            return;
        std::vector<int> ids;
        for (int i = 0; i < kShopRows; ++i)
            ids.push_back(i);
        list->AddRows(ShopOffer::kItem, ids.data(), kShopRows);
        if (list->GetRowCount() != kShopRows) {
            list = nullptr;
            return;
        }
        for (int i = 0; i < 8; ++i)
            HudWorkManager::Update();
    }
    ~cShopListFrame() { cShopEntryRow::SetSource({}); }
};

cHudWork* LayoutOf(cHudListItem* row)
{
    auto* shop = dynamic_cast<cShopEntryRow*>(row);
    return shop != nullptr && shop->GetLayout() != nullptr ? shop->GetLayout() : row;
}

void BM_ShopEntryListScrolling(benchmark::State& state)
{
    cShopListFrame frame;
    if (frame.list == nullptr) {
        state.SkipWithError("no list");
        return;
    }
    std::uint32_t direction = HudMenuInput::kDown;
    std::int64_t moves = 0;
    for (auto _ : state) {
        const int at = frame.list->GetCursorIndex();
        if (at == kShopRows - 1)
            direction = HudMenuInput::kUp;
        else if (at == 0)
            direction = HudMenuInput::kDown;
        HudMenuDirection = direction;
        frame.list->LetMove();
        // The owner's list step, then the element's frame (the thumb).
        benchmark::DoNotOptimize(frame.list->Update(0));
        frame.list->Update();
        moves += frame.list->GetCursorIndex() != at ? 1 : 0;
        benchmark::ClobberMemory();
    }
    HudMenuDirection = 0;
    // Every call should move the cursor by one row.
    state.counters["moved"] = benchmark::Counter(static_cast<double>(moves) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ShopEntryListScrolling);

// The floor: the rows in view get their layout's position and colour set
// directly as the view scrolls through the list.
void BM_ShopEntryRowsDirect(benchmark::State& state)
{
    cShopListFrame frame;
    if (frame.list == nullptr) {
        state.SkipWithError("no list");
        return;
    }
    std::vector<cHudWork*> rows;
    for (int i = 0; i < kShopRows; ++i)
        rows.push_back(LayoutOf(frame.list->GetRow(i)));
    int top = 0, step = 1;
    for (auto _ : state) {
        if (top + step < 0 || top + step > kShopRows - cShopEntryList::kVisible)
            step = -step;
        top += step;
        for (int i = 0; i < cShopEntryList::kVisible; ++i) {
            cHudWork* row = rows[static_cast<std::size_t>(top + i)];
            row->SetPartPosition(1, D3DXVECTOR4(0.0f, 10.0f * static_cast<float>(i), 0.0f, 1.0f));
            row->SetPartColor(2, D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShopEntryRowsDirect);

} // namespace
