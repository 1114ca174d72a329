// One scenario pass over 16 tasks that each wait a pass, against 16 bare
// semaphore hand-offs between two threads; a scene's initialisation and
// reset against making and destroying its 24 MiB heap alone.

#include "camera/CameraManager.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwSemaphore.h"
#include "hw/thread/HwThread.h"
#include "render/FadeManager.h"
#include "state/GameProgress.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFrame.h"
#include "scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

// The cast is unchecked: it holds only while the heap registered under kHeapScene is a
// cHeapVirtual.
Hw::cHeapVirtual& SceneHeap()
{
    return *static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
}

// Threads and heaps for one benchmark run. The heaps come up before the fade manager, which is
// given the global heap. The scene heap is not created here; each benchmark makes it by its own
// route.
struct cWorld {
    cWorld()
    {
        ThreadStartup(kHwThreadCount);
        Hw::InitHeaps();
        cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal));
        CameraManager::Init();
        cGameProgress::Clear();
    }
    // Runs against the constructor's order: the camera and fade managers go while the heaps still
    // exist, and the threads last.
    ~cWorld()
    {
        CameraManager::Release();
        cFadeManager::Shutdown();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
    }
};

// Never returns, so a task started on it waits again after each pass and stays in its place until
// the reset.
void WaitEveryPass(void*)
{
    for (;;)
        ScenarioManager::Wait(1);
}

void BM_ScenarioUpdate16Waits(benchmark::State& state)
{
    cWorld world;
    SceneHeap().Create(SceneManager::kSceneHeapSize, Hw::GetRootHeap());
    ScenarioManager::Init();
    for (int i = 0; i < ScenarioManager::kTaskCount; ++i)
        ScenarioManager::StartTask(WaitEveryPass, nullptr, 0, -1);
    // One pass outside the timing, so the loop does not count the tasks' first update.
    ScenarioManager::Update();
    for (auto _ : state)
        ScenarioManager::Update();
    // The tasks are reset before the scene heap goes.
    ScenarioManager::Reset();
    SceneHeap().Destroy();
}
BENCHMARK(BM_ScenarioUpdate16Waits)->UseRealTime();

// The same 16 resume-and-yield round trips with nothing else.
void BM_BareHandOffs16(benchmark::State& state)
{
    HwSemaphore resume, yield;
    // Both semaphores start at zero, so each side blocks until the other signals and the threads
    // strictly take turns.
    resume.Create(0, 1);
    yield.Create(0, 1);
    std::atomic<bool> quit{false};
    std::thread other([&] {
        for (;;) {
            resume.Wait();
            if (quit.load())
                return;
            yield.Signal();
        }
    });
    for (auto _ : state)
        for (int i = 0; i < ScenarioManager::kTaskCount; ++i) {
            resume.Signal();
            yield.Wait();
        }
    // The flag is set before the last signal. The other way round, the thread could wake, still
    // read false, and block in its next Wait, and join would never return.
    quit = true;
    resume.Signal();
    other.join();
}
// Wall time, because half of each round trip runs on the other thread.
BENCHMARK(BM_BareHandOffs16)->UseRealTime();

void BM_SceneInitAndReset(benchmark::State& state)
{
    cWorld world;
    for (auto _ : state) {
        SceneManager::Init();
        SceneReset();
    }
}
BENCHMARK(BM_SceneInitAndReset)->UseRealTime();

void BM_SceneHeapAlone(benchmark::State& state)
{
    cWorld world;
    for (auto _ : state) {
        SceneHeap().Create(SceneManager::kSceneHeapSize, Hw::GetRootHeap());
        SceneHeap().Destroy();
    }
}
BENCHMARK(BM_SceneHeapAlone)->UseRealTime();

} // namespace
