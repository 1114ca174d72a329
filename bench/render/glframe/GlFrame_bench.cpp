// The real pass list on headless GL at 1280 x 720 with the first-run
// options (ambient occlusion level 1, the glow's bright pass on, no
// multisampling on a software rasteriser), beside a floor of one full-frame
// clear and present on the same device. Each iteration waits for GL to finish.
// The rig stops at exit, before the objects it started go away.

#include "render/glframe/GlFrameRig.h"

#include "platform/gpu/gl/GlApi.h"
#include "support/BenchAtEnd.h"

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
        benchsupport::AtEnd([] { rig->Stop(); });
    }
    return rig;
}

void BM_FloorClearAndPresent(benchmark::State& state)
{
    if (Rig(state) == nullptr)
        return;
    // Without the skips the frame begin clears the colour too.
    OTGManager::SetPassSkips(false);
    for (auto _ : state) {
        BeginFrameTargets();
        EndFrameTargets();
        Hw::PresentFrame();
        glFinish();
    }
    OTGManager::SetPassSkips(true);
}
BENCHMARK(BM_FloorClearAndPresent)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// No game data: the screen filter runs with the sets the manager makes
// without banks (the colour filter on; the glow on, but over a scene that
// holds the clear colour 0 it runs once and is then left out).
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

// A quad in the scene: the glow and the colour filter run on it.
void BM_QuadFrame(benchmark::State& state)
{
    glframe::cGlFrameRig* rig = Rig(state);
    if (rig == nullptr)
        return;
    glframe::cSolidQuad quad(0xFF20C040, 300.0f, 200.0f, 64.0f, 32.0f);
    OTGManager::SetPassSkips(state.range(0) != 0);
    for (auto _ : state) {
        rig->Frame({{&quad, 114}});
        glFinish();
    }
    OTGManager::SetPassSkips(true);
}
BENCHMARK(BM_QuadFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
