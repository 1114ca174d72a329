// A frame of the three UI controllers with nothing open (UiFlow::Update,
// MenuFlow::Update, TutorialPromptSlots::Update) beside reading their state
// words in a loop.

#include "ui/element/MenuFlow.h"
#include "ui/element/TutorialPromptSlots.h"
#include "ui/element/UiFlow.h"

#include <benchmark/benchmark.h>

namespace {

void SetUpControllers()
{
    UiFlow::Init();
    UiFlow::Enable();
    MenuFlow::Init();
    TutorialPromptSlots::Init();
}

void BM_ControllersIdleFrame(benchmark::State& state)
{
    SetUpControllers();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UiFlow::Update());
        MenuFlow::Update();
        TutorialPromptSlots::Update();
    }
}
BENCHMARK(BM_ControllersIdleFrame);

void BM_ControllersStateWords(benchmark::State& state)
{
    SetUpControllers();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UiFlow::IsIdle());
        benchmark::DoNotOptimize(MenuFlow::Get().GetElement());
        benchmark::DoNotOptimize(TutorialPromptSlots::GetMode());
    }
}
BENCHMARK(BM_ControllersStateWords);

} // namespace
