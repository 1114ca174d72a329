// The real pass list on headless GL at 1280 x 720 with the first-run
// options (ambient occlusion level 1, the glow's bright pass on, no
// multisampling on a software rasteriser), beside a floor of one full-frame
// clear and present on the same device. Each iteration waits for GL to finish.

#include "render/glframe/GlFrameRig.h"

#include "platform/gpu/gl/GlApi.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrameWidth = 1280;

glframe::cGlFrameRig* Rig(benchmark::State& state)
{
    static glframe::cGlFrameRig* rig = nullptr;
    if (rig == nullptr) {
        rig = new glframe::cGlFrameRig;
        if (!rig->Start(kFrameWidth)) {
            state.SkipWithError(("start-up failed: " + rig->failed).c_str());
            return nullptr;
        }
        Graphic::SetSsaoLevel(1);
        Graphic::SetFilterOptionWord(1);
        for (int i = 0; i < 3; ++i)
            rig->Frame();
        glFinish();
    }
    return rig;
}

void BM_FloorClearAndPresent(benchmark::State& state)
{
    if (Rig(state) == nullptr)
        return;
    for (auto _ : state) {
        BeginFrameTargets();
        EndFrameTargets();
        Hw::PresentFrame();
        glFinish();
    }
}
BENCHMARK(BM_FloorClearAndPresent)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// No game data: the screen filter runs with the sets the manager makes
// without banks (glow and colour filter on).
// Argument 1: the pass skips on; 0: every pass as before them.
void BM_EmptyFrame(benchmark::State& state)
{
    glframe::cGlFrameRig* rig = Rig(state);
    if (rig == nullptr)
        return;
    OTGManager::SetPassSkips(state.range(0) != 0);
    for (auto _ : state) {
        rig->Frame();
        glFinish();
    }
    OTGManager::SetPassSkips(true);
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same without the screen filter renderer: the pass list's own floor.
void BM_EmptyFrameWithoutScreenFilter(benchmark::State& state)
{
    glframe::cGlFrameRig* rig = Rig(state);
    if (rig == nullptr)
        return;
    ScreenFilter::EnableRenderer(false);
    OTGManager::SetPassSkips(state.range(0) != 0);
    for (auto _ : state) {
        rig->Frame();
        glFinish();
    }
    OTGManager::SetPassSkips(true);
    ScreenFilter::EnableRenderer(true);
}
BENCHMARK(BM_EmptyFrameWithoutScreenFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
