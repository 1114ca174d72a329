// One camera frame in script mode (the main camera, camera 5 and the 24
// cube faces) against the bare look-at, perspective and inverse calls that
// its views need: 26 of each of the first two, 52 inverses.
#include "camera/CameraManager.h"
#include "hw/math/HwMatrix.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kViews = 2 + CameraManager::kFaceCameras;

void BM_CameraUpdateFrameScript(benchmark::State& state)
{
    CameraManager::Init();
    cCamera& main = CameraManager::MainCamera();
    main.Init();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        main.SetScriptView(D3DXVECTOR4(x, 2.0f, 10.0f, 1.0f), D3DXVECTOR4(0.0f, 1.0f, x, 1.0f), nullptr);
        CameraManager::UpdateFrame();
        benchmark::DoNotOptimize(main.GetViewProjection());
    }
}
BENCHMARK(BM_CameraUpdateFrameScript);

void BM_BareViewMatrixCalls(benchmark::State& state)
{
    D3DXMATRIX view, projection, inverse;
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        for (int i = 0; i < kViews; ++i) {
            MatrixLookAt(&view, D3DXVECTOR3(x, 2.0f, 10.0f), D3DXVECTOR3(0.0f, 1.0f, x), D3DXVECTOR3(0, 1, 0));
            MatrixPerspectiveFov(&projection, 0.87266463f, 1.7777778f, 0.1f, 6553.5f);
            MatrixInverse(&inverse, view);
            benchmark::DoNotOptimize(inverse);
            MatrixInverse(&inverse, projection);
            benchmark::DoNotOptimize(inverse);
        }
    }
}
BENCHMARK(BM_BareViewMatrixCalls);

} // namespace
