#include "app/AppMainLoop.h"

#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "debug/Profiler.h"
#include "event/EventSystem.h"
#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "hw/app/FramePacer.h"
#include "hw/app/GameFlags.h"
#include "render/FadeManager.h"
#include "render/Graphic.h"
#include "save/SaveData.h"
#include "scene/SceneManager.h"
#include "sound/Sound.h"

#include <atomic>

namespace {

constexpr int kPadDelayPasses = 10;
constexpr int kPresentFlagWord = 1;
constexpr int kAppFlagWord = 2;

int gPadDelay = 0;
int gSavedDisplayMode = 0;
cFrameStats gStats;

bool Mode30()
{
    return GameFlags::Test(kAppFlagWord, GameFlags::kFrameRate30);
}

bool Suspended()
{
    return GameFlags::Test(kAppFlagWord, GameFlags::kSuspended);
}

} // namespace

const cFrameStats& AppFrameStats()
{
    return gStats;
}

// AppMainLoop.
// In: the OS step's quit report. State: the frame clock (AppFramePacer), the
// GameFlags words, the "MainTask" list. Out: one frame per pass: pump,
// pre-app phase, the three system jobs, the frame end with its wait and
// present; returns the quit's exit code.
int AppMainLoop()
{
    while (StartupHooks::HwOsUpdate() && !StartupHooks::IsQuitRequested()) {
        // The Enter of a held Alt+Enter is taken out inside the input
        // update, so game code never sees it.
        if (StartupHooks::IsDisplaySwitchKey(1))
            StartupHooks::ApplyDisplayModeIndex(NextDisplayMode(StartupHooks::GetDisplayModeIndex(), gSavedDisplayMode));
        AppPreApp();
        AppKickSystemJobs();
        if (Hw::AppFramePacer().DrawsThisPass(Mode30()))
            EndFrameTargets();
        AppFrameEnd();
    }
    return StartupHooks::QuitExitCode();
}

void* GetWorkerContext()
{
    return StartupHooks::FrameGeometryBuffer(StartupHooks::MoveJobKickedWorkerIndex());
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
    ServicePump();
    RankingPump();
    SavePump();
    ProfEnd("AppPreAppUser");

    ProfBegin("AppPreAppFile", -1);
    StartupHooks::PumpFileSystem();
    FileManager::Update();
    ProfEnd("AppPreAppFile");

    ProfBegin("AppPreAppEtc", -1);
    MovieUpdate();
    SoundKitStep();
    ProfEnd("AppPreAppEtc");

    Hw::cFramePacer& pacer = Hw::AppFramePacer();
    if (pacer.IsOddPass30(Mode30()))
        return;
    if (pacer.SkipState().skipDraw) {
        // Substitute pass: reset what the skipped draw would have consumed.
        StartupHooks::ResetDeviceStreams();
        OTGManager::Reset();
        StartupHooks::FrameGeometryBuffersReset();
        ProfilerFrameMark();
        return;
    }
    BeginFrameTargets();
    ProfilerFrameStart();
    ProfBegin("AppPreDraw", -1);
    if (!Suspended())
        ReadToneLuminance();
    ViewMatrices();
    OTGManager::Update();
    StartupHooks::FrameGeometryBuffersFlip();
    ProfEnd("AppPreDraw");
}

void AppKickSystemJobs()
{
    ProfBegin("App", -1);
    StartupHooks::RunSystemJobs(SystemJobUpdate, SystemJobDraw, SystemJobSound);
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
    const bool active = StartupHooks::IsWindowActive();
    if (!active && !StartupHooks::IsOverlayPauseSet()) {
        StartupHooks::SetOverlayPause();
        return;
    }
    if (active && StartupHooks::IsOverlayPauseSet()) {
        StartupHooks::ClearOverlayPause();
        gPadDelay = kPadDelayPasses;
    }
    AppPollPads();
    AppUpdateTasks();
}

void AppPollPads()
{
    if (Suspended())
        return;
    if (gPadDelay == 0)
        StartupHooks::InputUpdate();
    else
        --gPadDelay;
}

void AppUpdateTasks()
{
    if (GameFlags::Test(kAppFlagWord, GameFlags::kSuspendRequested)) {
        ObjFileManager::CheckPending();
        if (GameFlags::Test(kAppFlagWord, GameFlags::kSuspendRequested))
            return;
    }
    MainTaskList().Run();
    if (GameFlags::Test(kAppFlagWord, GameFlags::kSuspendRequested))
        return;
    cFadeManager::Update();
    SoundManagersUpdate();
}

void SystemJobDraw()
{
    Hw::cFramePacer& pacer = Hw::AppFramePacer();
    if (pacer.IsOddPass30(Mode30())) {
        GameFlags::SetBits(kAppFlagWord, GameFlags::kDrawSubmitted);
        return;
    }
    if (pacer.SkipState().skipDraw) {
        BeginFrameTargets();
        DrawLastPresentedFrame();
        EndFrameTargets();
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
    SoundManagersUpdate();
    MovieUpdate();
    SoundServerStep();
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
}

void AppTrans()
{
    if (Suspended())
        return;
    ProfBegin("Trans", -1);
    GameTask::Trans();
    cFadeManager::Draw();
    StartupHooks::LooseFileFlagReset();
    MovieListStep();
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
    pacer.Wait(mode30);
    ProfEnd("VSync");
    gStats.lateFrames += pacer.LateFlag();
    if (pacer.SkipState().skipDraw == 0) {
        CopyFrameForSubstitute();
        ProfBegin("Present", -1);
        StartupHooks::PresentFrame();
        ProfEnd("Present");
        // The first passes catch up with a target that started at 0; the
        // rate is measured after them.
        const double now = pacer.Now();
        if (++gStats.presents == gStats.measuredFrom)
            gStats.firstPresent = now;
        gStats.lastPresent = now;
    }
    pacer.AfterPresent();

    Hw::cEventSoundSync& sync = EventSoundSync();
    Hw::cEventSoundInput in;
    in.syncedEventPlaying = GameFlags::Test(kAppFlagWord, GameFlags::kEventSoundSync) && IsCurrentEventPlaying();
    in.eventId = GetCurrentEventNumber();
    in.paused = StartupHooks::IsOverlayPauseSet() || GameFlags::Test(kAppFlagWord, GameFlags::kMenuPause);
    in.frameStart = SoundFrameStartTime();
    in.playbackTime = sync.soundHandle != -1 ? SoundGetPlaybackTime(sync.soundHandle) : -1.0;
    pacer.SyncToEventSound(in, sync, mode30);
    SoundPollStep();
}

void AppRequestSuspend()
{
    GameFlags::SetBits(kAppFlagWord, GameFlags::kSuspendRequested);
    // The calling task would sleep one pass here; a stand-in task returns.
}

void AppEndSuspend()
{
    GameFlags::ClearBits(kAppFlagWord, GameFlags::kSuspendRequested);
}
