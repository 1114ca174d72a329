#include "app/AppStartup.h"

#include "app/AppGpuBackend.h"
#include "app/AppMainLoop.h"
#include "app/DevSave.h"
#include "app/EnemyWeaponAppHooks.h"
#include "app/EventActorHooks.h"
#include "app/EventUnitHooks.h"
#include "app/GameBoot.h"
#include "app/GameOptionAppHooks.h"
#include "app/GameTask.h"
#include "app/LightListHooks.h"
#include "app/GraphicStartupHooks.h"
#include "app/RenderPassHooks.h"
#include "app/StartupHooks.h"
#include "app/ObjSetHooks.h"
#include "app/PlaceAreaHooks.h"
#include "app/TriggerVolumeHooks.h"
#include "camera/CameraManager.h"
#include "camera/CameraModelHooks.h"
#include "hit/ColMeshManager.h"
#include "debug/Profiler.h"
#include "event/figure/FigureClassMakes.h"
#include "event/figure/ModelPickerOps.h"
#include "event/TumbleBoxClassMake.h"
#include "effectobj/EffectClassMakes.h"
#include "enemy/EnemyClassMakes.h"
#include "esp/EspManager.h"
#include "ui/hud/HudFacade.h"
#include "ui/layout/IdWorkManager.h"
#include "room/R300PhaseFlags.h"
#include "file/FileManager.h"
#include "gimmick/GimmickClassMakes.h"
#include "file/FileRegistry.h"
#include "file/ObjFileManager.h"
#include "file/ObjectId.h"
#include "hw/app/FramePacer.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/errorlog/cErrorLog.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/graphic/HwGpuResources.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwPrimitiveCmd.h"
#include "hw/input/HwKeyboard.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwModelHeap.h"
#include "hw/memory/HwProgramFile.h"
#include "hw/os/DevSettings.h"
#include "hw/os/DisplaySettings.h"
#include "hw/os/HwOs.h"
#include "hw/os/OsWindow.h"
#include "hw/os/StartupWindow.h"
#include "hw/os/SystemMessageQueue.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "platform/service/ServiceClient.h"
#include "model/ExpFile.h"
#include "movie/MovieKit.h"
#include "movie/UsfKitPlayer.h"
#include "model/ModelDrawServices.h"
#include "model/MotFile.h"
#include "model/cPaletteTexturePool.h"
#include "obj/DeferredDraw.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/PlacementCount.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/ref/RefBackend.h"
#include "platform/input/InputDevice.h"
#include "platform/os/Log.h"
#include "platform/window/NativeWindow.h"
#include "player/PlayerClassMakes.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInputHooks.h"
#include "prop/PropClassMakes.h"
#include "render/FadeManager.h"
#include "room/RoomFactoryTable.h"
#include "render/FramePassDevice.h"
#include "render/Graphic.h"
#include "render/OTGManager.h"
#include "render/ScreenShaders.h"
#include "save/SaveData.h"
#include "save/SaveOperations.h"
#include "save/SaveSequencer.h"
#include "scene/EquipReload.h"
#include "scene/HitSceneHooks.h"
#include "scene/ModelPasses.h"
#include "obj/ObjectSoundTable.h"
#include "scene/MovieFront.h"
#include "save/Presence.h"
#include "scene/DemoModel.h"
#include "scene/SceneFrame.h"
#include "scene/SceneManager.h"
#include "sound/MotionSoundSink.h"
#include "sound/Sound.h"
#include "sound/SoundApi.h"
#include "weapon/WeaponClassMakes.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kDataPathSize = 1024;
constexpr int kFileRegistryEntries = 256;
constexpr int kFileRequests = 256;
constexpr int kMainTaskCount = 4;
constexpr std::size_t kMainTaskStack = 4096;
constexpr std::size_t kFrameGeometryVertexBytes = 0x10CCC;
constexpr std::size_t kFrameGeometryIndices = 0x10CCC;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

// Passes of the save wait are a millisecond apart while the save I/O
// thread works.
constexpr auto kSaveWaitPause = std::chrono::milliseconds(1);

const StartupHooks::cArchiveMount kStartupArchives[] = {{"data00_jp.cpk", 20480}, {"data00_fr.cpk", 10240}, {"data00_gr.cpk", 10240},
                                     {"data00_it.cpk", 10240}, {"data00_sp.cpk", 10240}, {"data00_us.cpk", 10240},
                                     {"data13.cpk", 5120}};

struct cJobQueueLayout {
    const char* name; // also the worker thread name prefix
    int workers;
    int cpus[5];      // recorded only
    int priorityFlags;
    int threadSlotBase; // -1: the workers share the last thread slot
};

// Start-up order; all on "GLB ".
enum eJobQueue { kMoveJob, kLowerJob, kSceneLowerJob, kSystemJob, kJobQueueCount };
const cJobQueueLayout kJobQueues[kJobQueueCount] = {
    {"MoveJob", 5, {0, 2, 3, 1, 5}, 0, Hw::kThreadSlotMoveJob},
    {"LowerJob", 2, {0, 2}, JobManager::kPriorityLow, Hw::kThreadSlotLowerJob},
    {"SceneLowerJob", 2, {3, 1}, JobManager::kPriorityLow, Hw::kThreadSlotSceneLowerJob},
    {"SystemJob", 3, {0, 5, 4}, 0, -1},
};

// The splash picture folder, as the game names it.
constexpr const char* kSplashFolder = ".\\data\\\\startup";
constexpr const char* kSplashPattern = "*.jpg";
constexpr std::uint32_t kWord14DebugFlag = 0x4;

char gDataPath[kDataPathSize];
// The working folder start-up began in, before the file system entered data/.
char gStartFolder[kDataPathSize];
const char* gFailedStep = nullptr;
const char* gFailedDetail = nullptr;
JobManager gJobQueueManagers[kJobQueueCount];
int gMoveJobWorkers = 0; // 0: the table's
TaskManager gMainTask;

// Our movie kit is installed before the movie slots start, and taken out
// after they stop.
int MovieKitAndSlotsStartup()
{
    MovieKitStartup();
    return MovieFront::Startup();
}

void MovieSlotsAndKitShutdown()
{
    MovieFront::Shutdown();
    MovieKitShutdown();
}

int BuildDataPath()
{
    char cwd[kDataPathSize - 8];
    if (!getcwd(cwd, sizeof cwd)) {
        HwDebugPrint("[AppInit] cannot read the working directory\n");
        return 0;
    }
    std::snprintf(gStartFolder, sizeof gStartFolder, "%s", cwd);
    std::snprintf(gDataPath, sizeof gDataPath, "%s/%s", cwd, "data/");
    char line[kDataPathSize + 32];
    std::snprintf(line, sizeof line, "[AppInit] data path %s", gDataPath);
    HwDebugNotice(line);
    return 1;
}

// The developer settings file that ZORVANE_SETTINGS names (this project's
// own way to give them): read whole up to the store's size and parsed; a
// file that cannot be read or parsed is reported and start-up goes on.
void LoadDevSettingsFile()
{
    const char* path = std::getenv(kSettingsVariable);
    if (path == nullptr || path[0] == '\0')
        return;
    char line[kDataPathSize + 64];
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::snprintf(line, sizeof line, "[AppInit] no developer settings file %s", path);
        HwDebugNotice(line);
        return;
    }
    static char text[DevSettings::kTextSize];
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    const bool more = std::fgetc(file) != EOF;
    std::fclose(file);
    DevSettings::SetText(text, n);
    const int whole = DevSettings::Parse();
    std::snprintf(line, sizeof line, "[AppInit] developer settings %s: %d items%s%s", path,
                  DevSettings::GetItemCount(), whole != 0 ? "" : ", stopped on a malformed item",
                  more ? ", the rest of the file left out" : "");
    HwDebugNotice(line);
}

int DevSettingsClear()
{
    DevSettings::Clear();
    LoadDevSettingsFile();
    return 1;
}

// The back buffer size of ZORVANE_BACK_BUFFER; unset or not a size (said on
// the debug sink), WINDOW_SIZE and the display mode give it.
void TakeBackBufferVariable()
{
    const char* text = std::getenv(kBackBufferVariable);
    int width = 0, height = 0;
    if (text != nullptr && text[0] != '\0' && ParseBackBufferSize(text, &width, &height) == 0) {
        char line[128];
        std::snprintf(line, sizeof line, "[AppInit] %s: \"%.32s\" is no size from %dx%d to %dx%d, left out",
                      kBackBufferVariable, text, kMinBackBufferSide, kMinBackBufferSide, kMaxBackBufferSide,
                      kMaxBackBufferSide);
        HwDebugNotice(line);
    }
    SetBackBufferOverride(width, height);
}

// ZORVANE_FREE_FRAMES on: the frames run back to back.
void TakeFreeFramesVariable()
{
    const bool on = Platform::EnvSwitchOn(kFreeFramesVariable);
    Hw::AppFramePacer().SetFreeRunning(on);
    if (!on)
        return;
    // The game's time per frame stays 1/60 s: a movie moves on by that much
    // a frame too, so a run's scripted frames land on the same movie frame
    // on a fast machine and a slow one.
    MovieSetFrameClock(Hw::kFramePeriod60 / 1000.0);
    HwDebugNotice("[AppInit] frames run back to back");
}

int ApplyDisplaySettingsStep()
{
    Platform::RequestGlWindows(AppWantsGlBackend());
    TakeBackBufferVariable();
    TakeFreeFramesVariable();
    return ApplyDisplaySettings();
}

// The object phases' worker count: SetMoveJobWorkers's, else the
// developer settings' "[DEV_MOVE_WORKERS] n" (1 to the table's), else the
// table's.
int MoveJobWorkerCount()
{
    const int most = kJobQueues[kMoveJob].workers;
    if (gMoveJobWorkers != 0)
        return gMoveJobWorkers;
    if (DevSettings::Find("DEV_MOVE_WORKERS") == nullptr)
        return most;
    const int asked = DevSettings::GetInt("DEV_MOVE_WORKERS", 0);
    char line[128];
    if (asked < 1 || asked > most) {
        std::snprintf(line, sizeof line, "[AppInit] DEV_MOVE_WORKERS wants 1 to %d workers: %d left out", most, most);
        HwDebugNotice(line);
        return most;
    }
    std::snprintf(line, sizeof line, "[AppInit] the object phases run on %d of %d workers", asked, most);
    HwDebugNotice(line);
    return asked;
}

int JobManagerStartupStep()
{
    for (int i = 0; i < kJobQueueCount; ++i) {
        const cJobQueueLayout& q = kJobQueues[i];
        const int workers = i == kMoveJob ? MoveJobWorkerCount() : q.workers;
        if (!gJobQueueManagers[i].Startup(workers, q.cpus, q.priorityFlags, Hw::GetGameHeap(Hw::kHeapGlobal), q.name,
                                          q.threadSlotBase))
            return 0;
    }
    return 1;
}

void JobManagerShutdown()
{
    for (JobManager& queue : gJobQueueManagers)
        queue.Shutdown();
}

// The window's own key state (Alt+Enter) reads the input layer's last
// keyboard read; the window numbers key k as bit k % 32 of word k / 32.
void WindowKeyboardSource(std::uint32_t down[Hw::kKeyWords])
{
    Hw::cKeyState keys{};
    Hw::KeyboardToKeyState(keys);
    for (int k = 0; k < Hw::kKeyWords * 32; ++k)
        if (keys.IsDown(k))
            down[k >> 5] |= 1u << (k & 31);
}

void ToggleWord14DebugFlag()
{
    if (GameFlags::Test(14, kWord14DebugFlag))
        GameFlags::ClearBits(14, kWord14DebugFlag);
    else
        GameFlags::SetBits(14, kWord14DebugFlag);
}

// What the game can answer the input layer yet; the rest keeps its
// built-in answers (room 0, no state flags).
void InstallInputHooks()
{
    cInputGameHooks hooks{};
    hooks.isOverlayPaused = [] { return IsOsNotifySet(kOverlayPauseBit); };
    hooks.setCursorClipRequest = HW::OsWindow::SetCursorClipRequest;
    hooks.setCursorConfine = HW::OsWindow::SetCursorConfine;
    hooks.getCursorConfine = HW::OsWindow::GetCursorConfine;
    hooks.toggleDebugFlag = ToggleWord14DebugFlag;
    hooks.gameFlagsWord2 = [] { return GameFlags::Get(2); };
    hooks.useAlternatePage = R300PhaseFlags::WantsAlternatePage;
    hooks.hudPrompt = HudPromptOp;
    PlayerFillInputHooks(hooks);
    SetInputGameHooks(hooks);
}

int InputStartupStep()
{
    if (!InputStartup())
        return 0;
    Platform::SetEventObserver(Platform::InputObservePumpEvent, nullptr);
    HW::OsWindow::SetKeyboardSource(WindowKeyboardSource);
    InstallInputHooks();
    gInputMapper.ResetDefaults();
    // The merged first two pads feed the mapper; the player and the menus
    // read its pages.
    gInputMapper.SetSourcePad(&gPadCombined);
    return 1;
}

void InputEnd()
{
    Platform::SetEventObserver(nullptr, nullptr);
    HW::OsWindow::SetKeyboardSource(nullptr);
    InputShutdown();
}

int WorkerFrameStartup()
{
    for (int i = 0; i < kFrameGeometryBufferCount; ++i)
        if (!FrameGeometryBuffer(i)->Create(Hw::kFrameGeometryHeapBytes, kFrameGeometryVertexBytes, kFrameGeometryIndices,
                                            Hw::GetGameHeap(Hw::kHeapGlobal)))
            return 0;
    // Without the model matrix heap start-up goes on: model set-ups fail.
    if (!Hw::CreateModelHeap(Hw::GetGameHeap(Hw::kHeapGlobal)))
        HwDebugPrint("[AppInit] the model matrix heap cannot be created\n");
    return 1;
}

void WorkerFrameShutdown()
{
    for (int i = 0; i < kFrameGeometryBufferCount; ++i)
        FrameGeometryBuffer(i)->Destroy();
    Hw::DestroyModelHeap();
}

} // namespace

void WorkerFrameFlipAll()
{
    for (int i = 0; i < kFrameGeometryBufferCount; ++i)
        FrameGeometryBuffer(i)->Flip();
}

void WorkerFrameResetAll()
{
    for (int i = 0; i < kFrameGeometryBufferCount; ++i)
        FrameGeometryBuffer(i)->ResetCurrent();
}

namespace {

void GraphicShutdownStep()
{
    Hw::SetPrimitiveCmdShaders(nullptr, nullptr, nullptr);
    Graphic::Shutdown();
}

// The reference backend records every frame; the program keeps only the
// last few thousand presents' worth.
constexpr std::size_t kDeviceLogPresents = 1024;
constexpr std::size_t kDeviceLogShownPresents = 600;
constexpr std::size_t kDeviceLogShownEvery = 10;
// Past those, every hundredth present is logged as one "present" line, so a
// watcher can count frames for as long as the run lasts.
constexpr std::size_t kDeviceLogCountedEvery = 100;

// The device renders with GL when the window has a context, else it records
// into the reference backend.
int GraphicStartupStep()
{
    GpuSetDefaultBackendMaker(AppMakeGpuBackend);
    InstallGraphicStartupHooks();
    if (Graphic::Startup() == 0)
        return 0;
    // The immediate primitive commands draw with the shared simple shaders.
    Hw::SetPrimitiveCmdShaders(&ScreenShaders::ShaderPF(), &ScreenShaders::ShaderPFV(), &ScreenShaders::ShaderPFT());
    return 1;
}

int SetLogFolderStep()
{
    SetLogFolder("./.");
    return 1;
}

int SetDefaultHeapStep()
{
    Hw::SetDefaultHeap(Hw::FindHeap("DBG "));
    return 1;
}

int ThreadStartupStep()
{
    return ThreadStartup(kHwThreadCount);
}

int RandomReset()
{
    gRandom.Reset();
    return 1;
}

int FileRegistryStartupStep()
{
    return FileRegistry::Create(kFileRegistryEntries);
}

int StartFileSystem()
{
    return StartupHooks::FileSystemStartup(gDataPath);
}

int MountStartupArchives()
{
    // A missing archive counts as mounted; one that cannot be mounted is
    // named in the failure line.
    return StartupHooks::MountArchives(kStartupArchives, sizeof kStartupArchives / sizeof kStartupArchives[0],
                                       &gFailedDetail);
}

// A failed sound start-up names what it lacked in the failure line.
int SoundStartupStep()
{
    const int started = SoundStartup();
    if (started == 0)
        gFailedDetail = SoundStartupFailure();
    return started;
}

// The splash folder belongs to the game folder, but the file system has
// already entered data/: it is taken from the folder start-up began in,
// with the name relative to the current folder as the fallback.
int StartSplash()
{
    const std::string folder = std::string(gStartFolder) + "/" + Hw::StartupWindow::HostPath(kSplashFolder);
    return Hw::StartupWindow::Start(folder.c_str(), kSplashPattern, kSplashFolder);
}

int ProfilerStartupStep()
{
    return ProfilerStartup(Hw::FindHeap("DBG "));
}

int MainTaskStartup()
{
    return gMainTask.Startup(kMainTaskCount, kMainTaskStack, Hw::GetGameHeap(Hw::kHeapGlobal), "MainTask");
}

int OTGManagerStartup()
{
    InstallRenderPassServices();
    InstallModelPasses();
    InstallCameraModelHooks();
    InstallMotionSoundSink();
    InstallHitSceneHooks();
    InstallPlayerHooks();
    InstallRoomFactory();
    InstallPlayerClassMakes();
    InstallEnemyClassMakes();
    InstallEffectClassMakes();
    InstallPropClassMakes();
    // The event system's tumbling box first: the gimmicks' bm0700 stands on it.
    InstallTumbleBoxClassMake();
    InstallGimmickClassMakes();
    InstallWeaponClassMakes();
    InstallEnemyWeaponAppHooks();
    InstallFigureClassMakes();
    // The chapter menu's model selection commands the costume wheel.
    InstallModelPickerOps();
    ModelDrawServices::SetWorkerHeapSource([] { return GetWorkerContext()->GetHeap(); });
    cPaletteTexturePool::Startup();
    InstallTriggerVolumeTests();
    InstallPlaceAreaHooks();
    InstallObjSetHooks();
    InstallLightListHooks();
    InstallEventActorHooks();
    InstallEventUnitHooks();
    InstallGameOptionAppHooks();
    DeferredDrawPool::InstallHooks();
    if (!OTGManager::Startup(&MoveJob(), Hw::GetGameHeap(Hw::kHeapGlobal)))
        return 0;
    OTGManager::SetPassDevice(&FramePassDevice());
    return 1;
}

// The pass device draws into the frame's targets; it leaves before they go.
void OTGManagerCleanup()
{
    cPaletteTexturePool::Shutdown();
    OTGManager::SetPassDevice(nullptr);
    OTGManager::Cleanup();
}

int FileManagerStartup()
{
    FileManager::cHooks hooks = {};
    hooks.releaseGpu = Hw::ReleaseGpuResourcesInRange;
    hooks.revalidateEffectBanks = EspManager::RevalidateBanks;
    hooks.releaseSoundBanks = SoundDropBanksIn;
    hooks.pumpFileSystem = StartupHooks::PumpFileSystem;
    FileManager::SetHooks(hooks);
    return FileManager::Startup(kFileRequests);
}

// The object pack areas live in the game heaps; the room slots and the
// "Hidde" area come with the stage flow.
int ObjFileManagerInit()
{
    ObjFileManager::SetLoadArea(kAreaCore, Hw::GetGameHeap(Hw::kHeapCore));
    ObjFileManager::SetLoadArea(kAreaPlayer, Hw::GetGameHeap(Hw::kHeapPlayerFile));
    ObjFileManager::SetLoadArea(kAreaObject, Hw::GetGameHeap(Hw::kHeapObject));
    ObjFileManager::SetLoadArea(kAreaScroll, Hw::GetGameHeap(Hw::kHeapScroll));
    ObjFileManager::SetLoadArea(kAreaIdFile, Hw::GetGameHeap(Hw::kHeapLayoutFile));
    ObjFileManager::cHooks hooks = {};
    hooks.requestSuspend = AppRequestSuspend;
    hooks.endSuspend = AppEndSuspend;
    hooks.fileRoom = ObjSetFileRoomHook;
    hooks.sceneRecord = EquipReload::FindKeep;
    ObjFileManager::SetHooks(hooks);
    ObjectId::SetHooks({EquipReload::IsHudVariantSnapshot, nullptr});
    return ObjFileManager::Init();
}

int CameraManagerInit()
{
    CameraManager::Init(); // its result is not tested
    cCamera::SetProbeWorkers(&MoveJob());
    return 1;
}

int CreateGameBootTask()
{
    return gMainTask.CreateTask(GameBootTask, nullptr, 0, -1) != 0;
}

int CloseSplash()
{
    Hw::StartupWindow::Close();
    return 1;
}

// The game scene starts the object manager; its phases run on "MoveJob",
// its overflow list on "LowerJob", its pools come from "OBJ " and its two
// virtual heaps from "GLB ".
int ObjManagerServices()
{
    ObjManager::SetStartupServices(&MoveJob(), &LowerJob(),
                                   Hw::GetGameHeap(Hw::kHeapObject), Hw::GetGameHeap(Hw::kHeapGlobal));
    // The objects' motion sounds and cues come from the owner sound table.
    UseOwnerSoundTables(true);
    return 1;
}

// The scene frame's background jobs and its join of the object frame.
int SceneJobQueues()
{
    SceneSetJobQueues(&MoveJob(), &LowerJob(), &SceneLowerJob());
    EspManager::SetWorkers(&MoveJob());
    IdWorkManager::SetWorkers(&MoveJob());
    IdWorkManager::SetStepJoin(WaitSceneLowerJob);
    return 1;
}

int ModelTablesInit()
{
    MotInitHalfTable();
    ExpInitHalfTable();
    PlacementCountSum();
    return 1;
}

// Fades build their rectangles on the calling thread's frame geometry.
int FadeManagerInit()
{
    cFadeManager::SetGeometrySource(GetWorkerContext);
    return cFadeManager::Init();
}

int HoldScreenBlack()
{
    cFadeManager::StartScreenFade(kOpaqueBlack, kOpaqueBlack, 0, cFadeManager::kHold);
    return 1;
}

constexpr char kDemoArchiveName[] = "demo.dat";
void* gDemoArchive = nullptr;

// A game folder without data/ shows the demo model of the program's own
// demo archive; one with data/ never loads it. A missing archive is no
// failure: the screen stays empty.
int MountDemoArchive()
{
    const std::string data = std::string(gStartFolder) + "/data";
    struct stat st {};
    if (stat(data.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return 1;
    std::uint32_t size = 0;
    gDemoArchive = Hw::LoadProgramFile(kDemoArchiveName, Hw::GetGameHeap(Hw::kHeapGlobal), 16, 0, &size);
    if (gDemoArchive == nullptr) {
        HwDebugNotice("[AppInit] no demo archive next to the program");
        return 1;
    }
    HwDebugNotice("[AppInit] no data folder: the demo archive is mounted");
    DemoModel::SetPack(gDemoArchive, size);
    return 1;
}

void ReleaseDemoArchive()
{
    DemoModel::SetPack(nullptr, 0);
    if (gDemoArchive != nullptr)
        Hw::Free(gDemoArchive);
    gDemoArchive = nullptr;
}

const cAppStep kStartupSteps[] = {
    {"BuildDataPath", BuildDataPath},
    {"SetLogFolder", SetLogFolderStep},
    {"DevSettingsClear", DevSettingsClear},
    {"InitHeaps", Hw::InitHeaps},
    {"ApplyDisplaySettings", ApplyDisplaySettingsStep},
    {"PresenceStartup", PresenceStartup},
    {"RankingStartup", RankingInit},
    {"SaveFolderSetup", SaveFolderSetup},
    {"SetDefaultHeap", SetDefaultHeapStep},
    {"RandomStartup", RandomStartup},
    {"ThreadStartup", ThreadStartupStep},
    {"FileRegistryStartup", FileRegistryStartupStep},
    {"JobManager::Startup", JobManagerStartupStep},
    {"StartFileSystem", StartFileSystem},
    {"MountArchive", MountStartupArchives},
    {"StartupWindow", StartSplash},
    {"SoundStartup", SoundStartupStep},
    {"Graphic::Startup", GraphicStartupStep},
    {"MovieStartup", MovieKitAndSlotsStartup},
    {"InputStartup", InputStartupStep},
    {"FrameGeometryBuffer::Create", WorkerFrameStartup},
    {"DebugPageStartup", DebugPageStartup},
    {"ProfilerStartup", ProfilerStartupStep},
    {"OTGManager::Startup", OTGManagerStartup},
    {"RandomReset", RandomReset},
    {"TaskManager::Startup", MainTaskStartup},
    {"FileManager::Startup", FileManagerStartup},
    {"ObjFileManager::Init", ObjFileManagerInit},
    {"cFadeManager::Init", FadeManagerInit},
    {"GameTask::Init", GameTask::Init},
    {"CameraManager::Init", CameraManagerInit},
    {"CreateGameBootTask", CreateGameBootTask},
    {"CloseStartupWindow", CloseSplash},
    {"ModelTablesInit", ModelTablesInit},
    {"ObjManager::SetStartupServices", ObjManagerServices},
    {"SceneSetJobQueues", SceneJobQueues},
    {"MountDemoArchive", MountDemoArchive},
    {"StartScreenFade", HoldScreenBlack},
};

void ReleaseCameraManager()
{
    CameraManager::Release();
}

void MainTaskShutdown()
{
    gMainTask.Shutdown();
}

const cAppShutdownStep kShutdownSteps[] = {
    {"CloseStartupWindow", Hw::StartupWindow::Close},
    {"SceneManager::Stop", SceneManager::Stop},
    {"CameraManager::Release", ReleaseCameraManager},
    {"GameTask::End", GameTask::End},
    {"ReleaseDemoArchive", ReleaseDemoArchive},
    {"cFadeManager::Shutdown", cFadeManager::Shutdown},
    {"ObjFileManager::Reset", ObjFileManager::Reset},
    {"FileManager::Shutdown", FileManager::Shutdown},
    {"TaskManager::Shutdown", MainTaskShutdown},
    {"MovieShutdown", MovieSlotsAndKitShutdown},
    {"SoundShutdown", SoundShutdown},
    {"OTGManager::Cleanup", OTGManagerCleanup},
    {"DebugPageEnd", DebugPageEnd},
    {"ProfilerShutdown", ProfilerShutdown},
    {"FrameGeometryBuffer::Destroy", WorkerFrameShutdown},
    {"SaveEnd", SaveEnd},
    {"RankingShutdown", RankingGlueShutdown},
    {"PresenceShutdown", PresenceShutdown},
    {"InputEnd", InputEnd},
    {"Graphic::Shutdown", GraphicShutdownStep},
    {"FileSystemShutdown", StartupHooks::FileSystemShutdown},
    {"JobManager::Shutdown", JobManagerShutdown},
    {"FileRegistryShutdown", FileRegistry::Destroy},
    {"ThreadShutdown", ThreadShutdown},
    {"ClearDefaultHeap", Hw::ClearDefaultHeap},
    {"ShutdownHeaps", Hw::ShutdownHeaps},
    // The root and the services heap go last, so a later start-up in the
    // same process begins from nothing.
    {"DestroyRootHeaps", Hw::DestroyRootHeaps},
    {"HwOsShutdown", HwOsShutdown},
};

} // namespace

int RunAppSteps(const cAppStep* steps, std::size_t count, const char** failedStep, void (*between)())
{
    const char* forced = std::getenv(kFailStepVariable);
    for (std::size_t i = 0; i < count; ++i) {
        if (between && i > 0)
            between();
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

void ChooseWorkingFolder(bool debugger, const char* startFolder, char* out, std::size_t size)
{
    constexpr const char* kWorkingFolder = "win32";
    constexpr const char* kProjectPart = "project/zorvane";
    constexpr const char* kDevelopmentFolder = "D:/Project/zorvane/win32/";
    if (out == nullptr || size == 0)
        return;
    if (!debugger) {
        std::snprintf(out, size, "%s", kWorkingFolder);
        return;
    }
    const char* at = startFolder != nullptr ? std::strstr(startFolder, kProjectPart) : nullptr;
    if (at == nullptr) {
        std::snprintf(out, size, "%s", kDevelopmentFolder);
        return;
    }
    const int kept = static_cast<int>(at - startFolder + std::strlen(kProjectPart));
    std::snprintf(out, size, "%.*s/%s", kept, startFolder, kWorkingFolder);
}

int AppInit()
{
    std::size_t count = 0;
    const cAppStep* steps = AppStartupSteps(&count);
    cErrorLog::SetFrameCountSource(GetFrameCount);
    gFailedDetail = nullptr;
    // The splash window is shown and repainted on this thread.
    return RunAppSteps(steps, count, &gFailedStep, Hw::StartupWindow::Update);
}

const char* AppFailedStep()
{
    return gFailedStep;
}

const char* AppFailedDetail()
{
    return gFailedStep != nullptr ? gFailedDetail : nullptr;
}

int AppPrepareFirstFrame()
{
    if (RequestStartupCheck(0))
        AppWaitForSave();
    if (RequestLoadSystemImage())
        AppWaitForSave();
    DevSave::AfterStartupLoad();
    BuildModeLists();
    std::int32_t display[kDisplayWordCount] = {};
    std::int32_t optionWord = 0;
    // Nothing stored: the current settings are all 0, so the defaults fill
    // them in.
    if (SystemSaveOptions(display, optionWord)) {
        FixStoredDisplayAdapter(display, GetAdapterCount(), static_cast<int>(GetModeList(0).size()));
        SetDisplaySettings(display);
    }
    ApplyDisplay(1, 0);
    if (optionWord == 0)
        GameFlags::SetBits(14, GameFlags::kWord14StoredOption);
    else
        GameFlags::ClearBits(14, GameFlags::kWord14StoredOption);
    return 1;
}

void AppWaitForSave()
{
    for (;;) {
        SaveFrameStep();
        if (IsSaveIdle())
            return;
        Platform::ServiceRunCallbacks();
        SystemMessageQueue::Step();
        std::this_thread::sleep_for(kSaveWaitPause);
    }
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
    return kQuitExitCode;
}

void TrimDeviceLog()
{
    IDirect3DDevice9Ex* device = Hw::GetDevice();
    auto* backend = device != nullptr ? dynamic_cast<cRefBackend*>(device->Backend()) : nullptr;
    if (backend == nullptr)
        return;
    const bool logging = HwDebugLogOn();
    const std::size_t presents = backend->Presents();
    if (!logging) {
        // Nothing in the program reads the recorded draws (the program's
        // backend makes none, see AppMakeGpuBackend); the text log keeps its
        // last presents for whoever inspects the device.
        backend->ClearDraws();
        if (presents % kDeviceLogPresents == 0)
            backend->ClearLog();
        return;
    }
    // With the debug log on, every tenth of the first frames goes to it
    // whole, so the pass list and the fades can be followed command by
    // command; the log is then cleared each present.
    if (presents <= kDeviceLogShownPresents && presents % kDeviceLogShownEvery == 0) {
        for (const std::string& line : backend->Log())
            HwDebugPrint("[ref %zu] %s\n", presents, line.c_str());
    } else if (presents > kDeviceLogShownPresents && presents % kDeviceLogCountedEvery == 0) {
        HwDebugPrint("[ref %zu] present\n", presents);
    }
    backend->ClearLog();
    // Only a frame that goes to the log records its draws: formatting every
    // draw of every frame was a third of a logged run's time.
    const std::size_t next = presents + 1;
    backend->SetDrawRecording(next <= kDeviceLogShownPresents && next % kDeviceLogShownEvery == 0);
}

Hw::WorkerFrameContext* FrameGeometryBuffer(int index)
{
    // Buffer 0 is the one the buffer's own functions work on.
    static Hw::WorkerFrameContext workers[kFrameGeometryBufferCount - 1];
    if (index <= 0 || index >= kFrameGeometryBufferCount)
        return &Hw::FrameGeometryBuffer::Shared();
    return &workers[index - 1];
}

const char* GetDataPath()
{
    return gDataPath;
}

TaskManager& MainTask()
{
    return gMainTask;
}

void SetMoveJobWorkers(int workers)
{
    gMoveJobWorkers = workers >= 1 && workers <= kJobQueues[kMoveJob].workers ? workers : 0;
}

JobManager& MoveJob()
{
    return gJobQueueManagers[kMoveJob];
}

JobManager& LowerJob()
{
    return gJobQueueManagers[kLowerJob];
}

JobManager& SceneLowerJob()
{
    return gJobQueueManagers[kSceneLowerJob];
}

JobManager& SystemJob()
{
    return gJobQueueManagers[kSystemJob];
}
