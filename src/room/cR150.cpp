/*
 * Runs a boss fight in stages: an opening event, the battle, then a timed colosseum stage that
 * ends in defeat or time over. Update keeps the zone in step with the boss and, while no script
 * has control, tries a fixed list of checks until one starts a script. Checks and scripts
 * communicate through progress flags, which close one stage and open the next. BeginLoad and Start
 * read the same flags, so a restart from a saved point resumes at the matching check. Release
 * undoes the file requests, objects and event hooks that loading and Start set up.
 */
#include "room/cR150.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/em0100.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "state/StateFlags.h"
#include "file/ObjFileManager.h"
#include "gimmick/arena/gm0138.h"
#include "gimmick/gm0136.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "prop/es0700.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "ui/HudPanel.h"
#include "ui/ViewerUi.h"
#include "ui/layout/IdDataManager.h"

namespace {

constexpr float kFov150 = 0.87266463f;
constexpr std::int32_t kNoEffectOwner150 = static_cast<std::int32_t>(0x80000000u);
constexpr int kColosseumSlowMode = 4;
constexpr float kColosseumScale = 0.1f;
constexpr int kColosseumChannel = 7;
constexpr int kTimerThird = 300;
constexpr int kZoneEffect = 0;
constexpr float kZoneFade = 60.0f;
constexpr int kStartupWait = 420;
constexpr int kColosseumBgm = 105, kStartBgm = 51;

int F150(int n)
{
    return IsProgressFlagSet(n);
}

int ControlFree150()
{
    return GameFlags::Test(cR150::kControlWord, cR150::kScriptBit) ? 0 : 1;
}

int FinisherRunning150()
{
    return GameFlags::Test(cR150::kControlWord, cR150::kFinisherBit) ? 1 : 0;
}

void AttachCostume150(int mode)
{
    if (pl0000* p = MainPlayer())
        p->AttachCostumePart(mode, 1);
    HwDebugPrint("[cR150] costume part mode %d\n", mode);
}

void SlowStop150()
{
    SlowMotionManager::Stop(0);
}

cGameObj* EventActor150(int event, std::uint32_t id)
{
    return OpeningRooms::FindActor(0, event, static_cast<int>(id), 0);
}

struct cR150HookRow {
    int event;
    EventHooks hooks;
};
// Start registers these rows and Release unregisters them from the same table, so a new row is
// covered on both sides. The first hook slot holds the start functions, the second the frame
// function, the last the end function.
const cR150HookRow kR150HookRows[] = {
    {cR150::kStartEvent, {nullptr, cR150::Event25Frame, nullptr, nullptr}},
    {cR150::kColosseumEvent, {cR150::Event87Start, nullptr, nullptr, cR150::Event87End}},
    {cR150::kDefeatEvent, {cR150::Event26Start, nullptr, nullptr, nullptr}},
};

} // namespace

void cR150::RegisterFlagNames()
{
    SetPhaseGroup(0);
    SceneFlagRegisterName(kStartupEvent, "SCE_FLAG_STARTUP_EVENT");
    SceneFlagRegisterName(kStartupRelease, "SCE_FLAG_EV19_RELEASE");
    SetPhaseGroup(1);
    SceneFlagRegisterName(kBossStartDone, "SCE_FLAG_EV57_READ");
    SceneFlagRegisterName(kColosseumEventOver, "SCE_FLAG_EV57_RELEASE");
    SceneFlagRegisterName(kBattleBegin, "SCE_FLAG_BATTLE_BEGIN");
    SceneFlagRegisterName(kCanColosseum, "SCE_FLAG_CAN_COLISEUM_MODE_BEGIN");
    SetPhaseGroup(2);
    SceneFlagRegisterName(kColosseumMode, "SCE_FLAG_COLISEUM_MODE_BEGIN");
    SceneFlagRegisterName(kColosseumSetUp, "SCE_FLAG_EV1A_READ");
    SceneFlagRegisterName(kColosseumRelease, "SCE_FLAG_EV1A_RELEASE");
}

// The limit drops by 3600 per step, from 25200 to 14400, with 2 and 3 sharing 18000. Any value not
// listed, 0 included, gets the longest limit.
int cR150::TimeLimitFor(int difficulty)
{
    switch (difficulty) {
    case 1: return 21600;
    case 2:
    case 3: return 18000;
    case 4: return 14400;
    default: return 25200;
    }
}

cGameObj* cR150::Boss()
{
    return FindEnemyInSet(kEm0100, 0);
}

int cR150::PlayLogged(int number)
{
    HwDebugPrint("[cR150] event %d\n", number);
    return PlayEventAndWait(0, number);
}

// ---- the slots

void cR150::BeginLoad()
{
    ObjFileManager::Request(static_cast<int>(kPl0011), 0, 0);
    ObjFileManager::Request(static_cast<int>(kEt1200), 0, 0);
    if (F150(kStartupEvent))
        SetPlacementBlockByNumber(kBlockedEntry, 1);
    // The layout is needed only when the startup event has yet to play. layoutRequested records
    // whether it was asked for: IsReady then waits for it, and StartupEventTask or Release gives
    // it back once.
    layoutRequested = 0;
    if (!F150(kStartupEvent))
        layoutRequested = IdDataManager::Request(kLayoutKind, kLayoutNumber);
}

int cR150::IsReady()
{
    if (ObjFileManager::IsReady(static_cast<int>(kPl0011), 0) == 0 ||
        ObjFileManager::IsReady(static_cast<int>(kEt1200), 0) == 0)
        return 0;
    return layoutRequested == 0 || IdDataManager::IsReady(kLayoutKind, kLayoutNumber) != 0 ? 1 : 0;
}

void cR150::Start()
{
    RoomIntro::SetFlag4(1);
    zoneActive = 0;
    colosseumObject.Clear();
    SetRoomCollisionParam(0, 0, -1);
    if (F150(kStartupEvent)) {
        HwDebugPrint("[cR150] battle started\n");
        ::StartBattle(0, -1, 0);
    } else {
        SoundSetBgmSituation(0, kStartBgm);
    }
    if (F150(kBattleBegin))
        BattleResultSeqStart(0);
    if (F150(kStartupEvent))
        AttachCostume150(1);
    // Effect 1 and the hold on bg0060 follow kColosseumMode, with the same values that
    // ColosseumSetUpTask writes when the mode begins. Keep the two places in agreement.
    SetRoomEffectParam(F150(kColosseumMode) ? 1 : 0, 1, -1);
    SetRoomEffectParam(0, 2, -1);
    SetPlacementHoldById(kBg0060, F150(kColosseumMode) ? 0 : 1, -1);
    sceneObject.Set(OpeningRooms::Create(kEt1200, nullptr));
    for (const cR150HookRow& r : kR150HookRows)
        RegisterEventHooks(0, -1, r.event, r.hooks);
    HwDebugPrint("[cR150] start: difficulty %d, colosseum time limit %d\n", gGameProgress.difficulty,
                 TimeLimitFor(gGameProgress.difficulty));
}

void cR150::Update()
{
    // Runs before the control test, so the zone keeps following the boss during scripts too.
    UpdateZone();
    if (ControlFree150() == 0)
        return;
    using Check = int (cR150::*)();
    // The order matters. CheckRestartPoint2 raises both of its flags before CheckBossRestart reads
    // them, so a fresh save does not count as a restart. CheckBossDefeated comes before
    // CheckTimeOver, so a finisher stops the timer before the time is judged in that pass.
    static constexpr Check kChecks[] = {
        &cR150::CheckStartupEvent,     &cR150::CheckBossStart,      &cR150::CheckRestartPoint2,
        &cR150::CheckBossRestart,      &cR150::CheckColosseumEvent, &cR150::CheckColosseumRestart,
        &cR150::CheckBossDefeated,     &cR150::CheckTimeOver,
    };
    for (Check check : kChecks)
        if ((this->*check)() != 0)
            return;
}

void cR150::Release()
{
    if (cObj* platform = colosseumObject.Get()) {
        platform->Deactivate();
        platform->Retire();
    }
    colosseumObject.Clear();
    if (cObj* scene = sceneObject.Get())
        scene->Retire();
    sceneObject.Clear();
    // Still set only if StartupEventTask has not released the layout itself.
    if (layoutRequested != 0)
        IdDataManager::Release(kLayoutKind, kLayoutNumber);
    layoutRequested = 0;
    ObjFileManager::Release(static_cast<int>(kPl0011), 0, 0);
    ObjFileManager::Release(static_cast<int>(kEt1200), 0, 0);
    for (const cR150HookRow& r : kR150HookRows)
        UnregisterEventHooks(r.hooks);
    RoomIntro::SetFlag4(0);
    EndRoomIntro(1);
    HwDebugPrint("[cR150] release\n");
}

// ---- the zone

void cR150::SetPostsOn(int on)
{
    for (int entry = 0; entry < kPosts; ++entry)
        gm0138::SetOn(OpeningRooms::FindPlaced(kGm0138, entry, kObjSetCurrentRoom), entry, on);
}

void cR150::UpdateZone()
{
    cGameObj* boss = Boss();
    if (boss == nullptr)
        return;
    // The zone cannot go on in colosseum mode, but one that is already on can still go off there.
    // The effect is keyed to this room object, and EndByKey needs the same key to end it.
    if (zoneActive == 0 && !F150(kColosseumMode) && em0100::ZoneOn(boss) != 0) {
        EspManager::CallEffectOnObject(kEffectBank, kZoneEffect, nullptr, nullptr, 0, this, 0);
        SetRoomCollisionParam(1, 0, -1);
        SetPostsOn(1);
        zoneActive = 1;
        HwDebugPrint("[cR150] zone on\n");
    } else if (zoneActive == 1 && em0100::ZoneOff(boss) != 0) {
        EspManager::EndByKey(kZoneFade, 0, this, 0);
        SetRoomCollisionParam(0, 0, -1);
        SetPostsOn(0);
        zoneActive = 0;
        HwDebugPrint("[cR150] zone off\n");
    } else if (zoneActive == 1) {
        // A post made after the zone went on takes its flag too.
        SetPostsOn(1);
    }
}

// ---- the start checks

int cR150::CheckStartupEvent()
{
    if (F150(kStartupEvent))
        return 0;
    StartScript(&cR150::StartupEventTask, 0, 0);
    return 1;
}

int cR150::CheckBossStart()
{
    // True after the startup event, and also after a restart from point 1, which is saved with
    // kStartupEvent up and kBattleBegin clear.
    if (!F150(kStartupEvent) || F150(kBattleBegin))
        return 0;
    StartScript(&cR150::BossStartTask, 0, 0x40000000);
    return 1;
}

int cR150::CheckRestartPoint2()
{
    if (F150(kPoint2Saved) || !F150(kBattleBegin) || FinisherRunning150() != 0 || em0100::BossState(Boss()) != 1)
        return 0;
    // The save sits between the two flags on purpose. Progress stored with it has kPoint2Saved up
    // and kPoint2Handled clear, and that pair is what CheckBossRestart looks for after a restart.
    // In the running game the second flag follows at once, so nothing restarts.
    SetProgressFlag(kPoint2Saved);
    if (RoomSaveCheckpoint(2, roomId) != 0)
        HwDebugPrint("[cR150] restart point 2\n");
    SetProgressFlag(kPoint2Handled);
    return 0;
}

int cR150::CheckBossRestart()
{
    if (!F150(kPoint2Saved) || F150(kPoint2Handled))
        return 0;
    StartScript(&cR150::BossRestartTask, 0, 0x40000000);
    return 1;
}

int cR150::CheckColosseumEvent()
{
    if (!F150(kStartupEvent) || F150(kColosseumMode) || F150(kCanColosseum) || em0100::ColosseumRequested(Boss()) == 0)
        return 0;
    StartScript(&cR150::ColosseumEventTask, 0, 0);
    return 1;
}

int cR150::CheckColosseumRestart()
{
    // The pair marks a restart from point 0. It also holds while ColosseumEventTask runs, so that
    // script has to keep control until the set-up raises kColosseumMode; otherwise the set-up
    // would start twice.
    if (!F150(kCanColosseum) || F150(kColosseumMode))
        return 0;
    StartScript(&cR150::ColosseumSetUpTask, 1, 0);
    return 1;
}

int cR150::CheckBossDefeated()
{
    if (!F150(kColosseumMode) || F150(kDefeated))
        return 0;
    // A finisher ends the countdown: the window is paused, the panel hidden and the loop sound
    // stopped. kTimeOver is raised here to mean that the timer no longer counts, which keeps
    // CheckTimeOver from firing while the finisher plays.
    if (!F150(kTimeOver) && FinisherRunning150() != 0) {
        SlowMotionManager::windowPaused = 1;
        HudSetPanelVisible(0);
        SlowMotionManager::StopLoopSound();
        SetProgressFlag(kTimeOver);
        HwDebugPrint("[cR150] timer stopped by a finisher\n");
    }
    cGameObj* boss = Boss();
    // kTimeOver is not tested, so a defeat still counts after the timer has been stopped.
    if (boss == nullptr || boss->IsDefeated() == 0)
        return 0;
    StartScript(&cR150::DefeatedTask, 0, 0);
    return 1;
}

int cR150::CheckTimeOver()
{
    if (!F150(kColosseumMode) || F150(kDefeated) || F150(kTimeOver))
        return 0;
    const pl0000* p = MainPlayer();
    // Time over waits for the special mode to end and for state flag 4 to clear, even when the
    // window has already reached 0.
    if ((p != nullptr && p->mSpecialModeActive != 0) || SlowMotionManager::windowRemaining > 0 || IsStateFlag(4) != 0)
        return 0;
    StartScript(&cR150::TimeOverTask, 0, 0);
    return 1;
}

// ---- the scripts

void cR150::StartupEventTask(int)
{
    SetProgressFlag(kStartupEvent);
    PlayLogged(kStartEvent);
    SetProgressFlag(kStartupRelease);
    AttachCostume150(1);
    cGameProgress::SetFileBit(kFileBit);
    SetPlacementBlockByNumber(kBlockedEntry, 1);
    // Ending control lets Update try its checks again, so CheckBossStart can start the battle
    // script while this one is still in its 420-frame wait.
    ScriptEndControl(0);
    WarpPlayerToRoomMarker(1, 1);
    if (RoomSaveCheckpoint(1, roomId) != 0)
        HwDebugPrint("[cR150] restart point 1\n");
    AdvancePhase(0);
    ScenarioManager::Wait(kStartupWait);
    // The layout is kept through the wait and then given back. Clearing the mark keeps Release
    // from releasing it a second time.
    if (layoutRequested != 0) {
        IdDataManager::Release(kLayoutKind, kLayoutNumber);
        layoutRequested = 0;
    }
}

void cR150::BossStartSteps(int restart)
{
    BattleResultSeqStart(0);
    WarpPlayerToRoomMarker(2, 0);
    if (pl0000* p = MainPlayer())
        p->DropIntoScene();
    cCamera& camera = CameraManager::MainCamera();
    camera.SetScriptView(D3DXVECTOR4(-15.89f, 25.72f, 36.48f, 1.0f), D3DXVECTOR4(-10.79f, 25.63f, 35.26f, 1.0f),
                         nullptr);
    camera.SetFovy(kFov150);
    camera.SetFov(kFov150);
    CameraManager::SecondCamera().SetFov(kFov150);
    // After a restart the boss may not exist yet, so the script waits for it before resetting it.
    if (restart != 0)
        em0100::ResetForRetry(WaitForEnemy(kEm0100, 0));
    ScenarioManager::Wait(40);
    // Control ends 20 frames before the steps return. The callers then take the camera out of the
    // script view, so that part must stay after this call.
    ScriptEndControl(static_cast<int>(0x80000000u));
    ScenarioManager::Wait(20);
}

void cR150::BossStartTask(int)
{
    SetProgressFlag(kBattleBegin);
    HwDebugPrint("[cR150] boss start\n");
    BossStartSteps(0);
    SetProgressFlag(kBossStartDone);
    cCamera& camera = CameraManager::MainCamera();
    camera.SetControlMode(1);
    camera.Reset(60.0f, 1);
}

void cR150::BossRestartTask(int)
{
    SetProgressFlag(kPoint2Handled);
    HwDebugPrint("[cR150] boss restart\n");
    BossStartSteps(1);
    cCamera& camera = CameraManager::MainCamera();
    camera.SetControlMode(1);
    camera.Reset(60.0f, 1);
}

void cR150::ColosseumEventTask(int)
{
    SetProgressFlag(kCanColosseum);
    PlayLogged(kColosseumEvent);
    SetProgressFlag(kColosseumEventOver);
    AdvancePhase(1);
    ChainScript(&cR150::ColosseumSetUpTask, 0);
}

void cR150::ColosseumSetUpTask(int restart)
{
    // Saved before kColosseumMode goes up, so a restart from point 0 is caught by
    // CheckColosseumRestart and comes back here with restart set to 1.
    if (F150(kCanColosseum) && !F150(kColosseumMode) && RoomSaveCheckpoint(0, roomId) != 0)
        HwDebugPrint("[cR150] restart point 0\n");
    SetRoomIntro(1);
    if (restart != 0) {
        SoundSetBgmSituation(0, kColosseumBgm);
        SoundBgmStopTrack(0, kStartBgm, 2.0f);
    }
    // From here on the mode is up, but the time window is not set until SetWindow below, and the
    // script may wait for the boss in between. CheckTimeOver must not see that state, so control
    // is given back as the last step.
    SetProgressFlag(kColosseumMode);
    SoundSetStateMode(4);
    SetPlacementHoldById(kBg0060, 0, -1);
    SetRoomEffectParam(1, 1, -1);
    SetRoomEffectParam(0, 2, -1);
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(0.0f, 150.0f, 150.0f, 1.0f);
    colosseumObject.Set(OpeningRooms::Create(kGm0136, &spawn));
    cGameObj* boss = WaitForEnemy(kEm0100, 0);
    cObj* platform = colosseumObject.Get();
    // The boss gets the platform only if it was created and is a game object, otherwise null.
    em0100::StartColosseumMode(boss,
                               platform != nullptr && (platform->flags.load() & cObj::kFlagGameObj) != 0
                                   ? static_cast<cGameObj*>(platform)
                                   : nullptr,
                               restart);
    SlowMotionManager::StartSound();
    SlowMotionManager::Start(kColosseumSlowMode, kNoEffectOwner150, 0);
    TimeScaleManager::SetChannelScale(kColosseumChannel, kColosseumScale);
    const int limit = TimeLimitFor(gGameProgress.difficulty);
    SetProgressFlag(kColosseumSetUp);
    // Both of the first two values are the full limit: difficulty 3 gives 18000, 18000 and 300.
    SlowMotionManager::SetWindow(limit, limit, kTimerThird);
    HwDebugPrint("[cR150] colosseum mode (%d): time limit %d\n", restart, limit);
    ScenarioManager::EndScriptControl(0);
}

void cR150::DefeatedTask(int)
{
    // Closes both CheckBossDefeated and CheckTimeOver, so no time over can start during the defeat
    // event.
    SetProgressFlag(kDefeated);
    SlowMotionManager::StopSound(0);
    PlayLogged(kDefeatEvent);
    AttachCostume150(0);
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    SceneManager::RequestChapterEnd();
    SlowStop150();
    SoundSetStateMode(0);
    ScenarioManager::Wait(30);
    ScenarioManager::EndScriptControl(0);
}

void cR150::TimeOverTask(int)
{
    SetProgressFlag(kTimeOver);
    SlowMotionManager::StopSound(1);
    SlowStop150();
    SoundSetStateMode(0);
    PlayLogged(kTimeOverEvent);
    ScenarioManager::Wait(60);
    ScenarioManager::EndScriptControl(0);
}

// ---- the event hooks

void cR150::Event25Frame(EventHookContext context)
{
    Event25At(EventHookArgs::GetCutNumber(context), EventHookArgs::GetCutTime(context));
}

void cR150::Event25At(int cut, float time)
{
    // Acts on the first frame of a cut, where the time is exactly 0. Cut 21 puts the part on and
    // the other cuts take mode 0; cut 0 is left alone. StartupEventTask sets mode 1 again after
    // the event.
    if (time == 0.0f && cut != 0)
        AttachCostume150(cut == 21 ? 1 : 0);
    // A window one frame wide: with whole-frame steps 60.0 shows the title and 61.0 does not.
    if (cut == 0 && time >= 60.0f && time < 61.0f)
        ShowAreaTitle(5);
}

void cR150::PartsToIdle()
{
    em0102Part::PlayIdle(EventActor150(kColosseumEvent, kEs0701));
    em0102Part::PlayIdle(EventActor150(kColosseumEvent, kEs0702));
}

void cR150::Event87Start(EventHookContext)
{
    PartsToIdle();
}

void cR150::Event87End(EventHookContext)
{
    // Channels 1 to 3 go back to normal speed and slow motion stops. ColosseumSetUpTask is chained
    // after the event and starts its own slow motion, with channel 7 at a tenth.
    for (int channel : {1, 2, 3})
        TimeScaleManager::SetChannelScale(channel, 1.0f);
    SlowStop150();
}

void cR150::Event26Start(EventHookContext)
{
    Event26StartSteps();
}

void cR150::Event26StartSteps()
{
    SlowStop150();
    em0100::OnEventEnd(EventActor150(kDefeatEvent, kEm0100));
    es0700::OnEventEnd(EventActor150(kDefeatEvent, kEs0700));
    em0102Part::PlayIdle(EventActor150(kDefeatEvent, kEs0701));
    em0102Part::PlayIdle(EventActor150(kDefeatEvent, kEs0702));
}
