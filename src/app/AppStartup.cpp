#include "app/AppStartup.h"

#include "app/AppHeaps.h"
#include "app/GameTask.h"
#include "camera/CameraManager.h"
#include "debug/Profiler.h"
#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/ModelTables.h"
#include "obj/PlacementCount.h"
#include "render/FadeManager.h"
#include "render/Graphic.h"
#include "save/SaveData.h"
#include "scene/SceneManager.h"
#include "sound/Sound.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::size_t kDataPathSize = 1024;
constexpr int kThreadCount = 32;
constexpr int kFileRegistryEntries = 256;
constexpr int kFileRequests = 256;
constexpr int kMainTaskCount = 4;
constexpr std::size_t kMainTaskStack = 4096;
constexpr int kFrameGeometryBuffers = 5;
constexpr std::size_t kFrameGeometryHeapBytes = 0x33333;
constexpr std::size_t kFrameGeometryVertexBytes = 0x10CCC;
constexpr std::size_t kFrameGeometryIndices = 0x10CCC;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

const StartupHooks::cArchiveMount kStartupArchives[] = {{"data00_jp.cpk", 20480}, {"data00_fr.cpk", 10240}, {"data00_gr.cpk", 10240},
                                     {"data00_it.cpk", 10240}, {"data00_sp.cpk", 10240}, {"data00_us.cpk", 10240},
                                     {"data13.cpk", 5120}};

// The job queues (the heap is filled in by the start-up step).
StartupHooks::cJobQueueSetup gJobQueues[] = {
    {"MoveJob", 5, {0, 2, 3, 1, 5}, 0, nullptr},
    {"LowerJob", 2, {0, 2}, 1, nullptr},
    {"SceneLowerJob", 2, {3, 1}, 1, nullptr},
    {"SystemJob", 3, {0, 5, 4}, 0, nullptr},
};

char gDataPath[kDataPathSize];
const char* gFailedStep = nullptr;
StartupHooks::cTaskList gMainTask;
bool gSplashOpen = false;

int BuildDataPath()
{
    char cwd[kDataPathSize - 8];
    if (!getcwd(cwd, sizeof cwd)) {
        HwDebugPrint("[AppInit] cannot read the working directory\n");
        return 0;
    }
    std::snprintf(gDataPath, sizeof gDataPath, "%s/%s", cwd, "data/");
    char line[kDataPathSize + 32];
    std::snprintf(line, sizeof line, "[AppInit] data path %s", gDataPath);
    HwDebugNotice(line);
    return 1;
}

int JobManagerStartupStep()
{
    for (StartupHooks::cJobQueueSetup& q : gJobQueues)
        q.heap = AppHeap(eAppHeap::Global);
    return StartupHooks::JobManagerStartup(gJobQueues, sizeof gJobQueues / sizeof gJobQueues[0]);
}

int FrameGeometryStartup()
{
    return StartupHooks::FrameGeometryBuffersCreate(kFrameGeometryBuffers, kFrameGeometryHeapBytes,
                                                    kFrameGeometryVertexBytes, kFrameGeometryIndices,
                                                    AppHeap(eAppHeap::Global)) &&
           CreatePrimitiveHeap();
}

void FrameGeometryShutdown()
{
    StartupHooks::FrameGeometryBuffersDestroy();
    DestroyPrimitiveHeap();
}

int SetLogFolderStep()
{
    SetLogFolder("./.");
    return 1;
}

int SetDefaultHeapStep()
{
    StartupHooks::SetDefaultHeap(AppHeap(eAppHeap::Debug));
    return 1;
}

int ThreadStartupStep()
{
    return StartupHooks::ThreadStartup(kThreadCount);
}

int FileRegistryStartupStep()
{
    return StartupHooks::FileRegistryStartup(kFileRegistryEntries);
}

int StartFileSystem()
{
    return StartupHooks::FileSystemStartup(gDataPath);
}

int MountStartupArchives()
{
    // A missing archive counts as mounted.
    return StartupHooks::MountArchives(kStartupArchives, sizeof kStartupArchives / sizeof kStartupArchives[0]);
}

int StartSplash()
{
    if (!StartupHooks::StartupWindow("./data//startup", "*.jpg"))
        return 0;
    gSplashOpen = true;
    return 1;
}

int ProfilerStartupStep()
{
    return ProfilerStartup(AppHeap(eAppHeap::Debug));
}

int MainTaskStartup()
{
    return gMainTask.Startup("MainTask", kMainTaskCount, kMainTaskStack, AppHeap(eAppHeap::Global));
}

int FileManagerStartup()
{
    return FileManager::Startup(kFileRequests);
}

int CameraManagerInit()
{
    CameraManager::Init(); // its result is not tested
    return 1;
}

int CreateGameBootTask()
{
    GameBootTaskReset();
    return gMainTask.CreateTask(GameBootTask);
}

int CloseSplash()
{
    StartupHooks::CloseStartupWindow();
    gSplashOpen = false;
    return 1;
}

int ModelTablesInit()
{
    MotionQuantTablesInit();
    ExpressionTablesInit();
    PlacementCountSum();
    return 1;
}

int HoldScreenBlack()
{
    cFadeManager::StartScreenFade(kOpaqueBlack, kOpaqueBlack, 0, cFadeManager::kHold);
    return 1;
}

const cAppStep kStartupSteps[] = {
    {"BuildDataPath", BuildDataPath},
    {"SetLogFolder", SetLogFolderStep},
    {"DevSettingsClear", StartupHooks::DevSettingsClear},
    {"InitHeaps", InitHeaps},
    {"ApplyDisplaySettings", StartupHooks::ApplyDisplaySettings},
    {"ServiceStartup", ServiceStartup},
    {"RankingStartup", RankingStartup},
    {"SaveFolderSetup", SaveFolderSetup},
    {"SetDefaultHeap", SetDefaultHeapStep},
    {"RandomStartup", StartupHooks::RandomStartup},
    {"ThreadStartup", ThreadStartupStep},
    {"FileRegistryStartup", FileRegistryStartupStep},
    {"JobManager::Startup", JobManagerStartupStep},
    {"StartFileSystem", StartFileSystem},
    {"MountArchive", MountStartupArchives},
    {"StartupWindow", StartSplash},
    {"SoundStartup", SoundStartup},
    {"Graphic::Startup", Graphic::Startup},
    {"MovieStartup", MovieStartup},
    {"InputStartup", StartupHooks::InputStartup},
    {"FrameGeometryBuffer::Create", FrameGeometryStartup},
    {"DebugPageStartup", DebugPageStartup},
    {"ProfilerStartup", ProfilerStartupStep},
    {"OTGManager::Startup", OTGManager::Startup},
    {"RandomReset", StartupHooks::RandomStartup},
    {"TaskManager::Startup", MainTaskStartup},
    {"FileManager::Startup", FileManagerStartup},
    {"ObjFileManager::Init", ObjFileManager::Init},
    {"cFadeManager::Init", cFadeManager::Init},
    {"GameTask::Init", GameTask::Init},
    {"CameraManager::Init", CameraManagerInit},
    {"CreateGameBootTask", CreateGameBootTask},
    {"CloseStartupWindow", CloseSplash},
    {"ModelTablesInit", ModelTablesInit},
    {"StartScreenFade", HoldScreenBlack},
};

void CloseSplashIfOpen()
{
    if (gSplashOpen)
        CloseSplash();
}

void ReleaseCurrentCamera()
{
    if (cCamera* camera = CameraManager::GetCurrentCamera())
        camera->Release();
}

void MainTaskShutdown()
{
    gMainTask.Shutdown();
}

void ClearDefaultHeap()
{
    StartupHooks::SetDefaultHeap(nullptr);
}

const cAppShutdownStep kShutdownSteps[] = {
    {"CloseStartupWindow", CloseSplashIfOpen},
    {"SceneManager::Stop", SceneManager::Stop},
    {"ReleaseCurrentCamera", ReleaseCurrentCamera},
    {"GameTask::End", GameTask::End},
    {"cFadeManager::Shutdown", cFadeManager::Shutdown},
    {"ObjFileManager::Reset", ObjFileManager::Reset},
    {"FileManager::Shutdown", FileManager::Shutdown},
    {"TaskManager::Shutdown", MainTaskShutdown},
    {"MovieShutdown", MovieShutdown},
    {"SoundShutdown", SoundShutdown},
    {"OTGManager::Cleanup", OTGManager::Cleanup},
    {"DebugPageEnd", DebugPageEnd},
    {"ProfilerShutdown", ProfilerShutdown},
    {"FrameGeometryBuffer::Destroy", FrameGeometryShutdown},
    {"SaveEnd", SaveEnd},
    {"RankingShutdown", RankingShutdown},
    {"ServiceShutdown", ServiceShutdown},
    {"InputEnd", StartupHooks::InputEnd},
    {"Graphic::Shutdown", Graphic::Shutdown},
    {"FileSystemShutdown", StartupHooks::FileSystemShutdown},
    {"JobManager::Shutdown", StartupHooks::JobManagerShutdown},
    {"FileRegistryShutdown", StartupHooks::FileRegistryShutdown},
    {"ThreadShutdown", StartupHooks::ThreadShutdown},
    {"ClearDefaultHeap", ClearDefaultHeap},
    {"ShutdownHeaps", ShutdownHeaps},
    {"HwOsShutdown", StartupHooks::HwOsShutdown},
};

} // namespace

int RunAppSteps(const cAppStep* steps, std::size_t count, const char** failedStep)
{
    const char* forced = std::getenv(kFailStepVariable);
    for (std::size_t i = 0; i < count; ++i) {
        const bool fail = (forced && std::strcmp(forced, steps[i].name) == 0) || !steps[i].run();
        if (fail) {
            if (failedStep)
                *failedStep = steps[i].name;
            return 0;
        }
    }
    if (failedStep)
        *failedStep = nullptr;
    return 1;
}

void RunShutdownSteps(const cAppShutdownStep* steps, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        steps[i].run();
}

const cAppStep* AppStartupSteps(std::size_t* count)
{
    *count = sizeof kStartupSteps / sizeof kStartupSteps[0];
    return kStartupSteps;
}

const cAppShutdownStep* AppShutdownSteps(std::size_t* count)
{
    *count = sizeof kShutdownSteps / sizeof kShutdownSteps[0];
    return kShutdownSteps;
}

int AppInit()
{
    std::size_t count = 0;
    const cAppStep* steps = AppStartupSteps(&count);
    return RunAppSteps(steps, count, &gFailedStep);
}

const char* AppFailedStep()
{
    return gFailedStep;
}

int AppPrepareFirstFrame()
{
    if (SaveStart(0))
        while (!SaveIsIdle())
            SavePump();
    if (SaveStartStep19())
        while (!SaveIsIdle())
            SavePump();
    StartupHooks::BuildDisplayModes();
    std::int32_t display[14] = {};
    std::int32_t optionWord = 0;
    // Nothing stored: the display settings keep their defaults.
    if (SystemSaveOptions(display, optionWord)) {
        FixStoredDisplayAdapter(display, StartupHooks::GetAdapterCount(), StartupHooks::GetDisplayModeCount(0));
        StartupHooks::ApplyStoredDisplaySettings(display);
    }
    if (optionWord == 0)
        GameFlags::SetBits(14, GameFlags::kWord14StoredOption);
    else
        GameFlags::ClearBits(14, GameFlags::kWord14StoredOption);
    return 1;
}

void FixStoredDisplayAdapter(std::int32_t (&display)[14], int adapterCount, int adapter0ModeCount)
{
    if (display[0] >= 0 && display[0] < adapterCount)
        return;
    display[0] = 0;
    display[1] = adapter0ModeCount > 0 ? adapter0ModeCount - 1 : 0;
}

int AppExit()
{
    std::size_t count = 0;
    const cAppShutdownStep* steps = AppShutdownSteps(&count);
    RunShutdownSteps(steps, count);
    return StartupHooks::QuitExitCode();
}

const char* GetDataPath()
{
    return gDataPath;
}

StartupHooks::cTaskList& MainTaskList()
{
    return gMainTask;
}
