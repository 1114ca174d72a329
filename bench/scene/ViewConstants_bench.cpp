// The frame's view constants against a plain copy of the block they fill
// (the 32 view slots).
#include "camera/CameraManager.h"
#include "render/shader/cModelShaderLib.h"
#include "scene/ViewConstants.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void BM_UpdateViewConstants(benchmark::State& state)
{
    // The camera is set up and stepped one frame before the loop, so the timing covers only the
    // filling of the slots.
    CameraManager::Init();
    CameraManager::MainCamera().Init();
    CameraManager::UpdateFrame();
    for (auto _ : state) {
        UpdateViewConstants();
        benchmark::DoNotOptimize(cModelShaderLib::ViewSlot(0));
    }
}
BENCHMARK(BM_UpdateViewConstants);

void BM_CopyViewConstantBlock(benchmark::State& state)
{
    static cModelShaderLib::cViewSlot source[cModelShaderLib::kViewSlots];
    for (auto _ : state) {
        // One memcpy from slot 0 covers the whole block, which relies on the slots lying side by
        // side in memory.
        std::memcpy(&cModelShaderLib::ViewSlot(0), source, sizeof source);
        benchmark::DoNotOptimize(cModelShaderLib::ViewSlot(0));
        // Marks memory as observed, so the compiler cannot drop the repeated identical copies.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyViewConstantBlock);

} // namespace
