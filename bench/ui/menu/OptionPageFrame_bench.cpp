// A camera option page frame (the element update with the page in its
// list, the cursor moving one row a frame: the page's handler, its layout
// element, four value cursors, the slider tweens and the item cursor)
// beside its list element's frame alone: the same layout element updated
// with the item cursor moved onto the row's part directly.

#include "hw/graphic/HwGraphicDevice.h"

#include "ui/element/ElementBenchFrame.h"

#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/MenuSave.h"
#include "ui/menu/cOptionCameraPage.h"

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace {

const std::vector<int>& OptionParts()
{
    static const std::vector<int> parts = {1,   101, 102, 103, 104, 105, 106, 201, 203, 301, 401, 402, 403, 411,
                                           412, 413, 421, 422, 423, 431, 432, 433, 700, 701, 702, 703, 800, 801,
                                           802, 803, 804, 805, 811, 812, 821, 822, 831, 832, 841, 842, 903, 905,
                                           911, 912, 920, 921, 930, 931, 980, 981};
    return parts;
}

fixtures::IddScene OptionScene(std::uint32_t number)
{
    fixtures::IddScene s{number, {}, {}};
    int i = 0;
    for (int part : OptionParts()) {
        fixtures::IddNode node;
        node.number = static_cast<std::uint32_t>(part);
        node.order = static_cast<std::int32_t>(OptionParts().size()) - i;
        node.self = static_cast<std::int16_t>(i++);
        node.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{}.Image();
        s.nodes.push_back(node);
    }
    return s;
}

fixtures::IddSpec OptionLayout()
{
    fixtures::IddSpec spec;
    spec.scenes = {OptionScene(0), OptionScene(120), OptionScene(201), OptionScene(103)};
    return spec;
}

struct cOptionFrame {
    cElementBenchFrame frame{HudId::GetDataKind(cOptionCameraPage::kLayoutId),
                             HudId::GetFileNumber(cOptionCameraPage::kLayoutId), OptionLayout()};
    std::vector<fixtures::Bytes> files;
    bool ready = false;

    cOptionFrame()
    {
        if (!frame.ready)
            return;
        MenuSave::SetHooks({[] { return 0; }, [] { return 0; }, [] { return 1; }});
        HudCursorPool::Start();
        for (std::uint32_t id : {0x60301000u, 0xB0200000u}) {
            fixtures::IddSpec spec;
            spec.scenes = {OptionScene(0)};
            spec.textureBank = fixtures::IddTestBank({{4, 4}});
            spec.patterns = {{1, {{0, 0}}}};
            files.push_back(fixtures::WriteIdd(spec).bytes);
            if (IdDataManager::RegisterData(HudId::GetDataKind(id), HudId::GetFileNumber(id), files.back().data(),
                                            files.back().size()) != 1)
                return;
        }
        ready = true;
    }
    ~cOptionFrame()
    {
        MenuHelpLine::Close();
        MenuBusyIndicator::Close();
        HudCursorPool::End();
        MenuSave::SetHooks({});
    }
    cOptionFrame(const cOptionFrame&) = delete;
    cOptionFrame& operator=(const cOptionFrame&) = delete;
};

// Down, or up after the last row: the cursor moves every frame.
std::uint32_t NextMove(int cursor, bool& down)
{
    if (cursor == 0)
        down = true;
    if (cursor == cOptionCameraPage::kItems - 1)
        down = false;
    return down ? HudMenuInput::kDown : HudMenuInput::kUp;
}

void BM_CameraPageListFrame(benchmark::State& state)
{
    cOptionFrame world;
    auto* page = world.ready ? dynamic_cast<cOptionCameraPage*>(HudWorkManager::Create(cOptionCameraPage::kHudId, 40, -1))
                             : nullptr;
    for (int i = 0; page != nullptr && i < 10 && page->IsReady() == 0; ++i)
        HudWorkManager::Update();
    if (page == nullptr || page->IsReady() == 0) {
        state.SkipWithError("no camera page");
        return;
    }
    page->Activate();
    for (int i = 0; i < 12 && page->GetState() != cOptionCameraPage::kList; ++i)
        HudWorkManager::Update();
    HudWorkManager::Update();
    bool down = true;
    for (auto _ : state) {
        HudMenuDirection = NextMove(page->GetCursor(), down);
        HudWorkManager::Update();
        HudCursorPool::Update();
        benchmark::ClobberMemory();
    }
    HudMenuDirection = 0;
    page->Close();
    HudWorkManager::KillDead();
}
BENCHMARK(BM_CameraPageListFrame);

void BM_CameraListElementAlone(benchmark::State& state)
{
    cOptionFrame world;
    cHudWork* element = world.ready ? HudWorkManager::Create(cOptionCameraPage::kLayoutId, 38, -1) : nullptr;
    if (element == nullptr) {
        state.SkipWithError("no layout element");
        return;
    }
    int cursor = 0;
    bool down = true;
    for (auto _ : state) {
        cursor += NextMove(cursor, down) == HudMenuInput::kDown ? 1 : -1;
        cHudMenuPage::ShowItemCursor(element, 800 + cursor, cHudMenuPage::kItemCursorSlot);
        HudWorkManager::Update();
        HudCursorPool::Update();
        benchmark::ClobberMemory();
    }
    element->Close();
    HudWorkManager::KillDead();
}
BENCHMARK(BM_CameraListElementAlone);

} // namespace
