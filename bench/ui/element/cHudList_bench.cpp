// The scrolling list's frame step: cHudList::Update of 128 rows with 7
// visible, moving one row every call (rows re-laid, cursor, arrows, scroll
// bar), beside a loop that sets the position and colour of the 7 rows in
// view directly as the view scrolls through the list. Part lookups cost
// by how deep the row's objects lie in the layout list, so both touch the
// same rows.

#include "ElementBenchFrame.h"

#include "ui/element/cHudCursor.h"
#include "ui/element/cHudList.h"
#include "ui/element/cHudListItem.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace fixtures;

constexpr int kRows = 128;
constexpr int kVisible = 7;
constexpr int kListFile = 2;
constexpr std::uint32_t kListId = 0x60002001u, kRowId = 0x60002002u, kCursorId = 0x60002003u;
constexpr std::int32_t kSlotParts[kVisible + 2] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

IddScene ListScene(std::uint32_t id, int n)
{
    IddScene s{id, {}, {}};
    for (int i = 0; i < n; ++i) {
        IddNode node;
        node.number = static_cast<std::uint32_t>(i + 1);
        node.order = i;
        node.self = static_cast<std::int16_t>(i);
        node.blocks[Idd::kBlockA] = IddPatternBlockSpec{1}.Image();
        s.nodes.push_back(node);
    }
    return s;
}

// A list whose every Update moves: the repeat delay and the step timer
// are let go before each call.
class cBenchList : public cHudList {
public:
    int Start() override { return Init(); }
    void LetMove()
    {
        repeatDelay = 0;
        scroll.stepTimer = 0;
        scroll.pending = 0;
    }
};

cHudWork* MakeBenchClasses(std::uint32_t id)
{
    switch (id) {
    case kListId:
        return HudWorkFactory::Make<cBenchList>();
    case kRowId:
        return HudWorkFactory::Make<cHudListItem>();
    case kCursorId:
        return HudWorkFactory::Make<cHudCursor>();
    default:
        return nullptr;
    }
}

fixtures::IddSpec ListLayout()
{
    IddSpec spec;
    spec.scenes = {ListScene(1, 12), ListScene(2, 3), ListScene(3, 1)};
    return spec;
}

struct cListFrame {
    cElementBenchFrame world{kIdKindSubScreen, kListFile, ListLayout()};
    cBenchList* list = nullptr;

    cListFrame()
    {
        if (!world.ready)
            return;
        HudWorkFactory::SetTestCreator(MakeBenchClasses);
        list = dynamic_cast<cBenchList*>(HudWorkManager::Create(kListId, 10, -1));
        if (list == nullptr)
            return;
        list->SetPartTable(kSlotParts, kVisible + 2);
        list->SetVisibleRows(kVisible);
        list->SetArrowParts(10, 11);
        list->SetRowMovingPart(1);
        list->SetScrollBar(12, 100.0f, -100.0f);
        list->CreateCursor(kCursorId, 1);
        for (int i = 0; i < kRows; ++i)
            if (list->AddItem(kRowId, 20, i, 0, 0) == nullptr) {
                list = nullptr;
                return;
            }
        // The rows settled on their slots, as the element pass leaves them.
        for (int i = 0; i < 8; ++i)
            HudWorkManager::Update();
    }
};

void BM_ListUpdateScrolling(benchmark::State& state)
{
    cListFrame frame;
    if (frame.list == nullptr) {
        state.SkipWithError("no list");
        return;
    }
    std::uint32_t direction = HudMenuInput::kDown;
    for (auto _ : state) {
        const int at = frame.list->GetCursorIndex();
        if (at == kRows - 1)
            direction = HudMenuInput::kUp;
        else if (at == 0)
            direction = HudMenuInput::kDown;
        HudMenuDirection = direction;
        frame.list->LetMove();
        benchmark::DoNotOptimize(frame.list->Update(0));
    }
}
BENCHMARK(BM_ListUpdateScrolling);

// The floor: the rows in view, scrolling through the list as the list's
// view does, get their moving part's position and a colour set directly.
void BM_VisibleRowsDirect(benchmark::State& state)
{
    cListFrame frame;
    if (frame.list == nullptr) {
        state.SkipWithError("no list");
        return;
    }
    std::vector<cHudListItem*> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(frame.list->GetRow(i));
    int top = 0, step = 1;
    for (auto _ : state) {
        if (top + step < 0 || top + step > kRows - kVisible)
            step = -step;
        top += step;
        for (int i = 0; i < kVisible; ++i) {
            cHudListItem* row = rows[static_cast<std::size_t>(top + i)];
            row->SetPartPosition(1, D3DXVECTOR4(0.0f, 10.0f * static_cast<float>(i), 0.0f, 1.0f));
            row->SetPartColor(2, D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VisibleRowsDirect);

} // namespace
