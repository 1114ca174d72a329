// A whole frame of 30 demo figures on the reference backend: each figure's
// motion, matrices and submission, the view data, then the pass list that
// draws them, the frame end and the present. Also the model pass drawer
// alone over the colour-pass items of such a frame, 300 mesh draws.

#include "app/AppStartup.h"
#include "camera/CameraManager.h"
#include "camera/CameraModelHooks.h"
#include "scene/ViewConstants.h"
#include "demodata/DemoData.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/memory/HwModelHeap.h"
#include "hw/os/DevSettings.h"
#include "hw/graphic/HwShader.h"
#include "model/ModelDrawServices.h"
#include "model/ModelLayerLock.h"
#include "model/cModelDrawItem.h"
#include "model/MotFile.h"
#include "model/cPaletteTexturePool.h"
#include "obj/ObjManager.h"
#include "platform/gpu/ref/RefBackend.h"
#include "platform/window/Video.h"
#include "render/FramePassDevice.h"
#include "render/FrameTargets.h"
#include "render/Graphic.h"
#include "render/OTGManager.h"
#include "scene/DemoModel.h"
#include "scene/ModelPasses.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFigures = 30;
constexpr int kPerRow = 6;
constexpr UINT kFigureTriangles = 1008;

Hw::cHeapOneTime* gFrameHeaps[2] = {};
int gFrameHeap = 0;

struct cFrameBench {
    std::shared_ptr<cRefBackend> backend = std::make_shared<cRefBackend>();
    Hw::cHeapOneTime heaps[2];
    fixtures::Bytes pack = demodata::DemoPack();
    cDemoFigure figures[kFigures];
    bool ready = false;

    cFrameBench()
    {
        // The display list comes from the video layer (offscreen here).
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!Platform::VideoStartup())
            return;
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        if (Hw::InitHeaps() != 1)
            return;
        DevSettings::Clear();
        const std::string settings = "WINDOW_SIZE = 1280\n";
        DevSettings::SetText(settings.c_str(), settings.size());
        DevSettings::Parse();
        if (Graphic::Startup() != 1)
            return;
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapGlobal);
        if (OTGManager::Startup(nullptr, heap) != 1)
            return;
        OTGManager::SetPassDevice(&FramePassDevice());
        for (int i = 0; i < 2; ++i) {
            if (heaps[i].Create(8 << 20, heap) != 1)
                return;
            gFrameHeaps[i] = &heaps[i];
        }
        ModelLayerLock().Init();
        if (Hw::CreateModelHeap(heap) != 1 || ObjManager::Init() != 1 || CameraManager::Init() != 1)
            return;
        MotInitHalfTable();
        InstallModelPasses();
        InstallCameraModelHooks();
        ModelDrawServices::SetWorkerHeapSource([] { return gFrameHeaps[gFrameHeap]; });
        if (cPaletteTexturePool::Startup() != 1)
            return;
        for (int i = 0; i < kFigures; ++i) {
            if (figures[i].Setup(pack.data(), pack.size()) != 1)
                return;
            // Rows of six, two apart, stepping back.
            figures[i].Model().Root().translation = D3DXVECTOR4(2.0f * static_cast<float>(i % kPerRow - kPerRow / 2),
                                                                0.0f, -3.0f * static_cast<float>(i / kPerRow), 1.0f);
        }
        ready = true;
    }
    void Frame(bool trim = true)
    {
        gFrameHeap ^= 1;
        gFrameHeaps[gFrameHeap]->Reset();
        DemoModel::PlaceCameraAndLight();
        cCameraBase* camera = CameraManager::GetCamera(0);
        camera->View().Set(D3DXVECTOR4(0.0f, 3.0f, 12.0f, 1.0f), D3DXVECTOR4(0.0f, 1.0f, -6.0f, 1.0f),
                           D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
        camera->UpdateView();
        for (cDemoFigure& f : figures)
            f.Step();
        UpdateViewConstants();
        BeginFrameTargets();
        OTGManager::Update();
        OTGManager::Draw();
        EndFrameTargets();
        Hw::PresentFrame();
        // As the program's frame end does: the reference device's records trimmed.
        if (trim)
            TrimDeviceLog();
    }
    // The figures' indexed draws of one frame (depth, prepass and colour
    // passes: three a figure).
    std::size_t FigureDrawsOfOneFrame()
    {
        backend->ClearDraws();
        Frame(false);
        std::size_t n = 0;
        for (const cRefDraw& d : backend->Draws())
            n += d.indexed && d.primitives == kFigureTriangles ? 1 : 0;
        backend->ClearDraws();
        return n;
    }
};

cFrameBench* gBench = nullptr;

// Taken down when the benchmarks have run, before any static goes.
void StopBench()
{
    cFrameBench* b = gBench;
    gBench = nullptr;
    for (cDemoFigure& f : b->figures)
        f.Release();
    cPaletteTexturePool::Shutdown();
    ModelDrawServices::SetWorkerHeapSource(nullptr);
    ModelDrawServices::SetItemDrawer(nullptr);
    ModelDrawServices::SetSceneServices({});
    ObjManager::Shutdown();
    Hw::DestroyModelHeap();
    ModelLayerLock().Delete();
    for (Hw::cHeapOneTime& h : b->heaps)
        h.Destroy();
    OTGManager::SetPassDevice(nullptr);
    OTGManager::Cleanup();
    Graphic::Shutdown();
    Hw::ShutdownHeaps();
    Hw::DestroyRootHeaps();
    DevSettings::Clear();
    GpuSetDefaultBackendMaker(nullptr);
    Platform::VideoShutdown();
    delete b;
}

cFrameBench& Bench()
{
    if (gBench == nullptr) {
        gBench = new cFrameBench;
        benchsupport::AtEnd(StopBench);
    }
    return *gBench;
}

void BM_DemoFrame30Figures(benchmark::State& state)
{
    cFrameBench& b = Bench();
    if (!b.ready) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (auto _ : state)
        b.Frame();
    state.counters["figure_draws"] = static_cast<double>(b.FigureDrawsOfOneFrame());
}
BENCHMARK(BM_DemoFrame30Figures)->Unit(benchmark::kMicrosecond);

constexpr int kMeshDraws = 300;
std::vector<const cModelDrawItem*> gCaptured;
ModelDrawServices::ItemDrawer gInstalled = nullptr;

// The installed drawer's items of the frame's colour passes, each once.
void CaptureColourItem(const cModelDrawItem& item)
{
    if (OTGManager::PassFlags().depthPassActive == 0 && FramePassWords().zPrepassActive == 0 &&
        std::find(gCaptured.begin(), gCaptured.end(), &item) == gCaptured.end())
        gCaptured.push_back(&item);
    gInstalled(item);
}

// The pass drawer over 300 mesh items (the figures' colour items, again
// and again), the device records trimmed outside the timing. The draws come
// between frames, so the device refuses each after its checks: the time is
// the passes' own (states, constants, streams), not the backend's record.
void BM_ModelPassDrawer300Meshes(benchmark::State& state)
{
    cFrameBench& b = Bench();
    if (!b.ready) {
        state.SkipWithError("set-up failed");
        return;
    }
    gCaptured.clear();
    b.Frame();
    // The items stay in that frame's heap while no further frame runs.
    gInstalled = DrawModelItem;
    ModelDrawServices::SetItemDrawer(CaptureColourItem);
    b.Frame();
    ModelDrawServices::SetItemDrawer(gInstalled);
    if (gCaptured.empty()) {
        state.SkipWithError("no colour items");
        return;
    }
    const std::vector<const cModelDrawItem*> items = gCaptured;
    for (auto _ : state) {
        Hw::InvalidateShaderCache();
        for (int i = 0; i < kMeshDraws; ++i)
            gInstalled(*items[static_cast<std::size_t>(i) % items.size()]);
        state.PauseTiming();
        b.backend->ClearDraws();
        Hw::PresentFrame();
        TrimDeviceLog();
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_ModelPassDrawer300Meshes)->Unit(benchmark::kMicrosecond);

} // namespace
