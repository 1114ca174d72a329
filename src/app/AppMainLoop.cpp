#include "app/AppMainLoop.h"

#include "app/AppEnvMovie.h"
#include "app/AppStartup.h"
#include "app/FrameStages.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "app/UiFlowHooks.h"
#include "debug/Profiler.h"
#include "esp/EspManager.h"
#include "esp/EspRenderer.h"
#include "event/EventSystem.h"
#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "hw/app/FramePacer.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/ProfileMark.h"
#include "hw/errorlog/cErrorLog.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "hw/os/DisplaySettings.h"
#include "hw/os/HwOs.h"
#include "hw/os/OsWindow.h"
#include "hw/thread/TaskManager.h"
#include "platform/input/InputDevice.h"
#include "platform/os/Clock.h"
#include "render/FadeManager.h"
#include "render/Graphic.h"
#include "render/OTGManager.h"
#include "save/SaveData.h"
#include "save/SaveOperations.h"
#include "scene/ModelPasses.h"
#include "scene/MovieFront.h"
#include "save/Presence.h"
#include "scene/ViewConstants.h"
#include "scene/SceneManager.h"
#include "sound/Sound.h"
#include "sound/environment/SoundEnv.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>

namespace {

constexpr int kPadDelayPasses = 10;
constexpr int kPresentFlagWord = 1;
// Below this a target step is rounding, not a resync (ms).
constexpr double kResyncMinimum = 1.0;
// A present this share of a period after its target is still on time.
constexpr double kOnTimeShare = 0.5;
constexpr int kAppFlagWord = 2;
constexpr int kErrorLogCountStep = 50;

int gPadDelay = 0;
int gSavedDisplayMode = 0;
cFrameStats gStats;
// The application's error log: nothing in the game enables or writes to it.
cErrorLog gAppErrorLog;

bool Mode30()
{
    return GameFlags::Test(kAppFlagWord, GameFlags::kFrameRate30);
}

bool Suspended()
{
    return GameFlags::Test(kAppFlagWord, GameFlags::kSuspended);
}

bool OverlayPaused()
{
    return IsOsNotifySet(kOverlayPauseBit) != 0;
}

// The input devices read what the window knew after this pass's pump.
void CaptureInput()
{
    const int active = HW::OsWindow::IsWindowActive();
    Platform::InputCaptureAfterPump({active != 0, false, static_cast<int>(HW::OsWindow::GetMouseX()),
                                     static_cast<int>(HW::OsWindow::GetMouseY())});
}

// The frame's targets open and close the device scene.
int FrameBegin()
{
    return BeginFrameTargets();
}

void FrameEnd()
{
    EndFrameTargets();
}

void UpdateJob(void*, void*)
{
    SystemJobUpdate();
}

void DrawJob(void*, void*)
{
    SystemJobDraw();
}

void SoundJob(void*, void*)
{
    SystemJobSound();
}

} // namespace

const cFrameStats& AppFrameStats()
{
    return gStats;
}

// AppMainLoop.
// In: the OS step's quit report, the game's quit request. State: the frame
// clock (AppFramePacer), the GameFlags words, the "MainTask" list. Out: one
// frame per pass: pump, pre-app phase, the three system jobs, the frame end
// with its wait and present; returns the quit's exit code.
int AppMainLoop()
{
    while (AppMainLoopPass() != 0) {
    }
    return kQuitExitCode;
}

int AppMainLoopPass()
{
    if (!HwOsUpdate() || Hw::IsQuitRequested())
        return 0;
    CaptureInput();
    // The Enter of a held Alt+Enter is taken out inside the input update, so
    // game code never sees it.
    if (IsDisplaySwitchKey(1))
        AppDisplaySwitch();
    AppPreApp();
    AppKickSystemJobs();
    if (Hw::AppFramePacer().DrawsThisPass(Mode30()))
        FrameEnd();
    AppFrameEnd();
    return 1;
}

Hw::WorkerFrameContext* GetWorkerContext()
{
    return FrameGeometryBuffer(MoveJob().GetWorkerIndex());
}

void AppDisplaySwitch()
{
    cDisplaySettings settings;
    GetDisplaySettings(settings);
    SetDisplayMode(NextDisplayMode(settings.words[kDisplayModeIndex], gSavedDisplayMode));
    ApplyDisplay(0, 0);
}

int NextDisplayMode(int current, int& saved)
{
    if (current == kWindowedDisplayMode)
        return saved;
    saved = current;
    return kWindowedDisplayMode;
}

void AppPreApp()
{
    ProfBegin("AppPreAppUser", -1);
    PresenceUpdate();
    RankingPump();
    ProfEnd("AppPreAppUser");

    ProfBegin("AppPreAppFile", -1);
    StartupHooks::PumpFileSystem();
    FileManager::Update();
    ProfEnd("AppPreAppFile");

    ProfBegin("AppPreAppEtc", -1);
    MovieFront::Update();
    AppEnvMovieStep();
    SoundKitFrameStep();
    ProfEnd("AppPreAppEtc");

    Hw::cFramePacer& pacer = Hw::AppFramePacer();
    if (pacer.IsOddPass30(Mode30()))
        return;
    if (pacer.SkipState().skipDraw) {
        // Substitute pass: reset what the skipped draw would have consumed.
        Hw::UnbindAll();
        OTGManager::ResetTables();
        WorkerFrameResetAll();
        EspManager::ResetPools();
        IdWorkManager::ResetVertexBuffer();
        ProfilerFrameMark();
        return;
    }
    FrameBegin();
    ProfilerFrameStart();
    ProfBegin("AppPreDraw", -1);
    if (!Suspended())
        OTGManager::ReadToneLuminance();
    EspManager::CopyHeightField();
    EspManager::CaptureDrawCamera();
    EspManager::ResetPools();
    IdWorkManager::ResetVertexBuffer();
    UpdateViewConstants();
    OTGManager::Update();
    WorkerFrameFlipAll();
    ProfEnd("AppPreDraw");
}

void AppKickSystemJobs()
{
    ProfBegin("App", -1);
    JobManager& jobs = SystemJob();
    jobs.SetFetch(nullptr, nullptr, -1);
    jobs.SetProcess(DrawJob, nullptr, 1);
    jobs.SetProcess(UpdateJob, nullptr, 0);
    jobs.SetProcess(SoundJob, nullptr, 2);
    jobs.Kick(3, 0);
    ProfEnd("App");

    const std::uint32_t flags = GameFlags::Get(kAppFlagWord);
    if ((flags & GameFlags::kSuspendRequested) && !(flags & GameFlags::kSuspended)) {
        GameFlags::SetBits(kAppFlagWord, GameFlags::kSuspended);
        OTGManager::EnterSuspend();
    } else if (!(flags & GameFlags::kSuspendRequested) && (flags & GameFlags::kSuspended)) {
        GameFlags::ClearBits(kAppFlagWord, GameFlags::kSuspended);
    }
}

void SystemJobUpdate()
{
    const bool active = HW::OsWindow::IsWindowActive() != 0;
    if (!active && !OverlayPaused()) {
        SetOsNotify(kOverlayPauseBit);
        return;
    }
    if (active && OverlayPaused()) {
        ClearOsNotify(kOverlayPauseBit);
        gPadDelay = kPadDelayPasses;
    }
    AppPollPads();
    AppUpdateTasks();
}

void AppPollPads()
{
    if (Suspended())
        return;
    if (gPadDelay != 0) {
        --gPadDelay;
        return;
    }
    InputUpdate();
    gInputMapper.Update();
    RebuildMenuWords();
    const double periodMs = Mode30() ? Hw::kFramePeriod30 : Hw::kFramePeriod60;
    gInputMapper.Tick(static_cast<float>(periodMs / 1000.0));
}

void AppUpdateTasks()
{
    if (GameFlags::Test(kAppFlagWord, GameFlags::kSuspendRequested)) {
        ObjFileManager::CheckPending();
        if (GameFlags::Test(kAppFlagWord, GameFlags::kSuspendRequested))
            return;
    }
    MainTask().Run();
    if (GameFlags::Test(kAppFlagWord, GameFlags::kSuspendRequested))
        return;
    cFadeManager::Update();
    // The cameras and objects have moved: the listener and the sounds that
    // follow objects follow on this thread.
    SoundEnv::UpdateListener();
    SoundFollowSources();
    SoundFrameStep();
    gAppErrorLog.SetMessageCount(std::max(gAppErrorLog.GetMessageCount() - kErrorLogCountStep, 0));
}

void SystemJobDraw()
{
    Hw::cFramePacer& pacer = Hw::AppFramePacer();
    if (pacer.IsOddPass30(Mode30())) {
        GameFlags::SetBits(kAppFlagWord, GameFlags::kDrawSubmitted);
        return;
    }
    if (pacer.SkipState().skipDraw) {
        FrameBegin();
        DrawLastPresentedFrame();
        FrameEnd();
        return;
    }
    GameFlags::ClearBits(kAppFlagWord, GameFlags::kDrawSubmitted);
    if (Suspended())
        OTGManager::DrawSuspended();
    else
        OTGManager::Draw();
    GameFlags::SetBits(kAppFlagWord, GameFlags::kDrawSubmitted);
}

void SystemJobSound()
{
    SoundObjectsUpdate();
    SoundPlayersStep();
    SoundFrameStep();
    MovieServerStep();
}

void AppFrameEnd()
{
    ApplyFrameRateRequest();
    std::uint32_t presentFlag = GameFlags::Get(kPresentFlagWord);
    const bool mode30 = Mode30();
    const bool presents = Hw::AppFramePacer().FrameEnd(mode30, presentFlag);
    GameFlags::Store(kPresentFlagWord, presentFlag);
    if (!presents)
        return;
    AppTrans();
    AppVSyncPresent();
    if (mode30)
        GameFlags::Store(kPresentFlagWord, 0);
    ProfilerFrameHistory();
}

void AppTrans()
{
    if (Suspended())
        return;
    ProfBegin("Trans", -1);
    GameTask::Trans();
    cFadeManager::Draw();
    StartupHooks::LooseFileFlagReset();
    MovieFront::SubmitDraw();
    DebugTextFlip();
    ProfEnd("Trans");
}

void AppVSyncPresent()
{
    if (GameFlags::Get(kPresentFlagWord) == 0)
        return;
    Hw::cFramePacer& pacer = Hw::AppFramePacer();
    const bool mode30 = Mode30();
    ProfBegin("VSync", -1);
    const double waitFrom = pacer.Now();
    if (mode30)
        pacer.FrameWait30();
    else
        pacer.FrameWait60();
    const double waited = pacer.Now() - waitFrom;
    ProfEnd("VSync");
    // A resync moves the target past the one period it advances by (by at
    // least the late limit: the frame was that far behind).
    const double period = mode30 ? Hw::kFramePeriod30 : Hw::kFramePeriod60;
    const double due = pacer.Target() - period;
    const double behind = due - pacer.PreviousTarget();
    if (behind > kResyncMinimum && gStats.presents >= gStats.measuredFrom) {
        ++gStats.resyncs;
        gStats.resyncLost += behind;
    }
    gStats.lateFrames += pacer.LateFlag();
    if (pacer.SkipState().skipDraw == 0) {
        // Only a late frame with skipping on makes the next pass draw the
        // substitute.
        if (pacer.SubstituteFollows() || !OTGManager::PassSkips())
            CopyFrameForSubstitute();
        ProfBegin("Present", -1);
        Hw::PresentFrame();
        TrimDeviceLog();
        ProfEnd("Present");
        // The first passes catch up with a target that started at 0; the
        // rate is measured after them.
        const double now = pacer.Now();
        if (++gStats.presents == gStats.measuredFrom) {
            gStats.firstPresent = now;
            gStats.queueWaitAtFirst = Platform::ProcessQueueWaitMilliseconds();
        }
        gStats.lastPresent = now;
        FrameStages::Present(now, waited);
        if (gStats.presents >= gStats.measuredFrom && now - due < period * kOnTimeShare) {
            const cFrameStats::cOnTime t{gStats.presents, now, gStats.resyncLost};
            if (!gStats.onTimeSeen)
                gStats.firstOnTime = t;
            gStats.onTimeSeen = true;
            gStats.lastOnTime = t;
        }
    }
    pacer.AfterPresent();

    Hw::cEventSoundSync& sync = EventSoundSync();
    EventVoiceWatch().MergeInto(sync);
    Hw::cEventSoundInput in;
    in.syncedEventPlaying = GameFlags::Test(kAppFlagWord, GameFlags::kEventSoundSync) && IsCurrentEventPlaying();
    in.eventId = GetCurrentEventNumber();
    in.paused = OverlayPaused() || GameFlags::Test(kAppFlagWord, GameFlags::kMenuPause);
    in.frameStart = SoundFrameStartTime();
    in.playbackTime = sync.soundHandle != -1 ? SoundGetPlaybackTime(sync.soundHandle) : -1.0;
    pacer.SyncToEventSound(in, sync, mode30);
    SoundPollStep();
}

void AppRequestSuspend()
{
    GameFlags::SetBits(kAppFlagWord, GameFlags::kSuspendRequested);
    TaskSleep(1);
}

void AppEndSuspend()
{
    GameFlags::ClearBits(kAppFlagWord, GameFlags::kSuspendRequested);
}
