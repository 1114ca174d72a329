// A title frame (the title menu in its main menu with the menu panel, both
// sub-menus, a prompt bar and the help line) beside the element frame with
// nothing open, on the reference backend: the element update and sweep.
// Then the UI frame as the game task runs it (the elements' update and
// sweep, the layout objects' purge and split, and their frame step) with no
// element open, beside the same frame with the title open.

#include "hw/graphic/HwGraphicDevice.h"

#include "ui/element/ElementBenchFrame.h"

#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/menu/cHudTitleMenu.h"
#include "ui/menu/cPromptBar.h"
#include "ui/menu/cTitleMenuPanel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

fixtures::IddScene TitleScene(std::uint32_t number, const std::vector<int>& parts)
{
    return fixtures::NumberedScene(number, parts, 0, true);
}

fixtures::IddSpec MenuLayout()
{
    const std::vector<int> parts = {50, 51, 100, 201, 202, 203, 204, 205, 206, 301, 302, 303, 304, 800, 801};
    fixtures::IddSpec spec;
    spec.scenes = {TitleScene(15, parts), TitleScene(17, parts), TitleScene(18, parts)};
    return spec;
}

struct cTitleFrame {
    cElementBenchFrame frame{HudId::GetDataKind(cTitleMenuPanel::kHudId), HudId::GetFileNumber(cTitleMenuPanel::kHudId),
                             MenuLayout()};
    fixtures::Bytes promptFile;
    cHudTitleMenu* menu = nullptr;

    cTitleFrame()
    {
        if (!frame.ready)
            return;
        fixtures::IddSpec prompt;
        prompt.scenes = {TitleScene(5, {33})};
        prompt.textureBank = fixtures::IddTestBank({{4, 4}});
        prompt.patterns = {{1, {{0, 0}}}};
        promptFile = fixtures::WriteIdd(prompt).bytes;
        if (IdDataManager::RegisterData(HudId::GetDataKind(cPromptBar::kTitlePromptA),
                                        HudId::GetFileNumber(cPromptBar::kTitlePromptA), promptFile.data(),
                                        promptFile.size()) != 1)
            return;
        menu = dynamic_cast<cHudTitleMenu*>(HudWorkManager::Create(cHudTitleMenu::kHudId, 20, -1));
        if (menu == nullptr || HudWorkManager::Create(cPromptBar::kTitlePromptA, 255, -1) == nullptr)
            return;
        menu->ChangeState(cHudTitleMenu::kMenus);
        for (int i = 0; i < 3; ++i)
            HudWorkManager::Update();
        cTitleMenuPanel* list = menu->GetMenuList();
        if (list == nullptr)
            return;
        for (int i = 0; i < cTitleMenuPanel::kShowDelay + 1; ++i) {
            list->SelectSubItemA(0, -1);
            list->SelectSubItemB(0, -1);
            HudWorkManager::Update();
        }
        if (list->GetSubMenuA() == nullptr || list->GetSubMenuB() == nullptr)
            menu = nullptr;
    }
    // The facade keeps the guide the menu showed past the manager's end.
    ~cTitleFrame() { HudSystem::CloseButtonGuide(1); }
    cTitleFrame(const cTitleFrame&) = delete;
    cTitleFrame& operator=(const cTitleFrame&) = delete;
};

// The element frame alone.
void ElementFrame() { HudWorkManager::Update(); }

// The whole UI frame: elements, their sweep and the layout objects' step.
void UiFrame()
{
    HudWorkManager::Update();
    HudWorkManager::KillDead();
    IdWorkManager::PreUpdate();
    IdWorkManager::FrameUpdate();
}

// The frame with the title menu's layout loaded and no element open.
void RunWithNoElement(benchmark::State& state, void (*frameStep)())
{
    cElementBenchFrame frame(HudId::GetDataKind(cTitleMenuPanel::kHudId),
                             HudId::GetFileNumber(cTitleMenuPanel::kHudId), MenuLayout());
    if (!frame.ready) {
        state.SkipWithError("no frame");
        return;
    }
    for (auto _ : state) {
        frameStep();
        benchmark::ClobberMemory();
    }
}

// The frame with the title menu open.
void RunWithTitle(benchmark::State& state, void (*frameStep)())
{
    cTitleFrame title;
    if (title.menu == nullptr) {
        state.SkipWithError("no title menu");
        return;
    }
    for (auto _ : state) {
        frameStep();
        benchmark::ClobberMemory();
    }
}

void BM_UiFrameNoElement(benchmark::State& state) { RunWithNoElement(state, ElementFrame); }
BENCHMARK(BM_UiFrameNoElement);

void BM_TitleMenuFrame(benchmark::State& state) { RunWithTitle(state, ElementFrame); }
BENCHMARK(BM_TitleMenuFrame);

void BM_UiFrameNoElementOpen(benchmark::State& state) { RunWithNoElement(state, UiFrame); }
BENCHMARK(BM_UiFrameNoElementOpen);

void BM_TitleUiFrame(benchmark::State& state) { RunWithTitle(state, UiFrame); }
BENCHMARK(BM_TitleUiFrame);

} // namespace
