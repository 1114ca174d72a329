// Room 0x140's trigger chain and its scenario tasks.

#include "room/cR140.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "gimmick/gm005a.h"
#include "gimmick/gm01/gm0163.h"
#include "gimmick/gm02/gm022a.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "render/FadeManager.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomIntro.h"
#include "scene/RoomMessageScene.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"

namespace {

// 50 degrees in radians: 50 * pi / 180 = 0.8726646.
constexpr float kFov140 = 0.87266463f;
constexpr int kFadeFrames = 240;
// One over kFadeFrames (1 / 240 = 0.0041667). The two must change together, or the fade in
// GateBattleTask no longer starts from a factor of 1.
constexpr float kFadeStep = 0.004166667f;
constexpr std::uint32_t kBlack140 = 0xFF000000u;
constexpr int kBridgeEffect = 3;
constexpr int kNightEndEffect = 9;
constexpr int kMashFrames = 90;
constexpr int kFallSlot = 79, kRiseSlot = 78;

int F140(int n)
{
    return IsProgressFlagSet(n);
}

int ScriptControl140()
{
    return GameFlags::Test(cR140::kControlWord, cR140::kScriptBit) ? 1 : 0;
}

// The tasks bracket an event with 1 and 0. A task that raises the bit has to reach the second call
// on every path, so keep early returns out of that stretch.
void TaskBit140(int on)
{
    if (on != 0)
        GameFlags::SetBits(cR140::kControlWord, cR140::kTaskBit);
    else
        GameFlags::ClearBits(cR140::kControlWord, cR140::kTaskBit);
}

// Puts the first bridge in its broken state, for BreakBridgeTask and BridgeBreakAgainTask alike.
// RebuildBridgeTask writes the opposite value to the same four settings (display 2, collision 2,
// collision 5 and the hold on gm016c), so a change here needs its mirror there.
void BreakFirstBridge()
{
    SetRoomObjectDisplayParam(0, 2, cR140::kCaveRoom);
    SetRoomCollisionParam(0, 2, cR140::kCaveRoom);
    SetRoomCollisionParam(1, 5, cR140::kCaveRoom);
    ObjSetHoldOfId(cR140::kGm016c, 1, -2);
}

void CloseGate(cR140& room)
{
    SetRoomObjectDisplayParam(0, 50, cR140::kCaveRoom);
    SetRoomEffectParam(1, 4, cR140::kRoom);
    if (cGameObj* gate = room.Placed(cR140::kGm03a6, 50))
        gate->Deactivate();
}

// A clock that is not placed gives 0, just like one that is held. Neither the lost rule nor the
// rebuild rule can start until the clock exists and is unheld.
int ClockOutOfHands()
{
    cGameObj* clock = cR140::Placed(cR140::kGm022a, 51);
    return clock != nullptr && gm022a::IsHeld(clock) == 0 ? 1 : 0;
}

// Any placed gm005a: the test world's wildcard look-up, else the first of
// the area's placements of the id.
cGameObj* gAnyChest = nullptr;
cGameObj* AnyChest()
{
    if (cGameObj* chest = cR140::Placed(cR140::kGm005a, ObjSetRule::kAnyNumber))
        return chest;
    // The lambda below captures nothing and hands its result out through this pointer. It keeps
    // the first match, so without the reset a chest from an earlier call would win.
    gAnyChest = nullptr;
    ObjSetForEachOfId(
        cR140::kGm005a,
        [](cObj* o) {
            if (gAnyChest == nullptr && o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 && !o->IsRetired())
                gAnyChest = static_cast<cGameObj*>(o);
        },
        kObjSetCurrentRoom);
    return gAnyChest;
}

int PlayerGrounded()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->IsGrounded() != 0 ? 1 : 0;
}

} // namespace

int cR140::PlaySoft(int number)
{
    HwDebugPrint("[cR140] event (1, %d)\n", number);
    return PlayEventAndWait(1, number);
}

int cR140::StartSoft(int number)
{
    HwDebugPrint("[cR140] parallel event (1, %d)\n", number);
    // The script goes on while the event plays, so a caller that needs the end polls for it, as
    // ChapterEndTask does for event 19.
    return ::PlayParallelEvent(1, number);
}

void cR140::RoomEffect(int effect, const void* keyOwner, std::uint32_t flags) const
{
    EspManager::CallEffect(nullptr, kEffectBank, effect, nullptr, nullptr, nullptr, nullptr, 0, keyOwner, flags);
}

void cR140::StartControlled(void (cR140::*task)(int))
{
    StartScript(task, 0, 0);
}

// ---- the chain

void cR140::CheckTriggers()
{
    // The whole chain rests while a script holds control, because tasks raise their flags at
    // different steps and the rules would act on a half-finished state. Below, the rules run in
    // order, and a return puts off the later ones to another frame.
    if (ScriptControl140())
        return;
    if (!F140(kStartupEvent)) {
        StartControlled(&cR140::StartupEventTask);
        return;
    }
    if (!F140(kSeenDoom) && TestSceneFlag(19, SceneFlagStore::kInside)) {
        StartControlled(&cR140::SeenDoomTask);
        return;
    }
    // kLavaChange shuts this whole block: once the lava has changed, the gate, the clock and both
    // bridges start nothing more, whatever state they were left in. The rules after the block go
    // on.
    if (!F140(kLavaChange)) {
        if (!F140(kNearLittleBridge) && TestSceneFlag(31, SceneFlagStore::kInside)) {
            // The checkpoint comes before the flag, here and in the bridge rules below. Progress
            // stored with it still has the flag clear, so the rule can fire again after a restart.
            RoomSaveCheckpoint(8, roomId);
            SetProgressFlag(kNearLittleBridge);
        }
        if (!F140(kBreakBridgeBegin) && TestSceneFlag(2, SceneFlagStore::kInside)) {
            RoomSaveCheckpoint(1, roomId);
            StartScriptTask(&cR140::BreakBridgeTask, 0);
            return;
        }
        if (F140(kBreakBridgeEnd) && !F140(kGateBattleBegin) && TestSceneFlag(25, SceneFlagStore::kInside)) {
            StartScriptTask(&cR140::GateBattleTask, 0);
            return;
        }
        if (F140(kGateBattleBegin) && !F140(kGateOpen) && IsBattleIdle() != 0) {
            StartScript(&cR140::GateOpenTask, 0, 0);
            return;
        }
        if (F140(kGateOpen) && !F140(kGateEvent) && TestSceneFlag(28, SceneFlagStore::kInside) &&
            !TestSceneFlag(29, SceneFlagStore::kInside)) {
            StartScript(&cR140::GateEventTask, 0, 0);
            return;
        }
        // kGetSandClock is not permanent: SandClockLostTask clears it, and this rule can then run
        // again while the chest counts as opened.
        if (F140(kGateOpen) && !F140(kGetSandClock) && gm005a::IsOpened(AnyChest())) {
            StartScript(&cR140::SandClockTask, 0, 0);
            return;
        }
        // kGateClose decides what an unheld clock means. Before the gate is closed the clock is
        // lost; after that it leads to the rebuilt bridge. The two rules exclude each other
        // through that flag, so they need no return between them.
        if (F140(kGetSandClock) && !F140(kGateClose) && ClockOutOfHands())
            StartScript(&cR140::SandClockLostTask, 0, 0);
        if (F140(kGetSandClock) && F140(kGateClose) && !F140(kRebuildBridge) && PlayerGrounded() && ClockOutOfHands())
            StartScript(&cR140::RebuildBridgeTask, 0, 0);
        if (F140(kBreakBridgeEnd) && !F140(kBreakAgain) && F140(kRebuildBridge) &&
            TestSceneFlag(26, SceneFlagStore::kInside)) {
            RoomSaveCheckpoint(11, roomId);
            StartScriptTask(&cR140::BridgeBreakAgainTask, 0);
            return;
        }
        // If the bridge object is not there, nothing is recorded and the rule tries again on the
        // next pass. The flag goes up only after the switch is set.
        if (!F140(kFallBridge) && TestSceneFlag(3, SceneFlagStore::kInside))
            if (cGameObj* bridge = Placed(kGm0163, 1)) {
                RoomSaveCheckpoint(6, roomId);
                SetRoomCollisionParam(1, 3, -1);
                bridge->SetSwitch(1);
                SetProgressFlag(kFallBridge);
            }
        // The flag allows a single prompt and tells CheckFallBridgeEnd that mashHandle may be
        // asked. The start needs a grounded player as well as the bridge's own mark.
        if (F140(kFallBridge) && !F140(kFallBridgeActionBegin) && !F140(kFallBridgeActionEnd) &&
            TestSceneFlag(15, SceneFlagStore::kInside) && PlayerGrounded() &&
            gm0163::HasMashMark(Placed(kGm0163, 1))) {
            SetProgressFlag(kFallBridgeActionBegin);
            ClearRocks();
            mashHandle = StartButtonMash(kMashFrames, 0, 0);
        }
        if (F140(kFallBridge) && !F140(kFallBridgeActionEnd) && CheckFallBridgeEnd() != 0)
            return;
        // Success and failure both raise kFallBridgeActionEnd, so this follows either outcome. It
        // lifts the hold on gm00d0, which NightBeginTask sets again.
        if (F140(kFallBridgeActionEnd) && !F140(kProminence) && TestSceneFlagKey(1, SceneFlagStore::kInside)) {
            SetPlacementHoldById(kGm00d0, 0, -1);
            SetProgressFlag(kProminence);
            return;
        }
    }
    if (!F140(kLavaChange) && TestSceneFlag(14, SceneFlagStore::kInside) && PlayerGrounded())
        StartScript(&cR140::LavaChangeTask, 0, 0);
    if (TestSceneFlag(0, SceneFlagStore::kInside) && !F140(kNightBegin)) {
        StartControlled(&cR140::NightBeginTask);
        return;
    }
    if (!F140(kNightEnd) && TestSceneFlag(1, SceneFlagStore::kInside) && F140(kNightBegin)) {
        StartScript(&cR140::NightEndTask, 0, 0);
        return;
    }
    if (!F140(kChapterEnd) && TestSceneFlag(24, SceneFlagStore::kInside))
        StartControlled(&cR140::ChapterEndTask);
}

int cR140::CheckFallBridgeEnd()
{
    void (cR140::*task)(int) = nullptr;
    // Being outside area 23 fails at once, even with the prompt running. Once a prompt has begun,
    // it alone decides: success is asked before over, so a prompt that reports both counts as won.
    // With no prompt begun, the bridge's end mark means failure. If none of this holds, the chain
    // goes on.
    if (TestSceneFlag(23, SceneFlagStore::kInside) == 0) {
        task = &cR140::FallBridgeFailTask;
    } else if (F140(kFallBridgeActionBegin)) {
        if (cButtonMash::IsSuccess(mashHandle) != 0)
            task = &cR140::FallBridgeSuccessTask;
        else if (cButtonMash::IsOver(mashHandle) != 0)
            task = &cR140::FallBridgeFailTask;
    } else if (gm0163::HasEndMark(Placed(kGm0163, 1)) != 0) {
        task = &cR140::FallBridgeFailTask;
    }
    if (task == nullptr)
        return 0;
    StartScript(task, 0, 0);
    return 1;
}

// ---- the tasks

void cR140::StartupEventTask(int)
{
    // Raised before the first wait, so the chain cannot start this task a second time while it is
    // still running.
    SetProgressFlag(kStartupEvent);
    WarpPlayerToRoomMarker(15, 0);
    if (pl0000* p = MainPlayer())
        p->DropIntoScene();
    cCamera& camera = CameraManager::MainCamera();
    camera.SetScriptView(D3DXVECTOR4(-719.623f, -182.787f, -949.109f, 1.0f),
                         D3DXVECTOR4(-719.103f, -183.557f, -954.53f, 1.0f), nullptr);
    camera.SetFovy(kFov140);
    camera.SetFov(kFov140);
    CameraManager::SecondCamera().SetFov(kFov140);
    ScenarioManager::Wait(40);
    ScriptEndControl(0x80000000);
    ScenarioManager::Wait(20);
    camera.SetControlMode(1);
    camera.Reset(60.0f, 1);
}

void cR140::SeenDoomTask(int)
{
    SetProgressFlag(kSeenDoom);
    TaskBit140(1);
    PlaySoft(21);
    AdvancePhase(9);
    TaskBit140(0);
    RoomSaveCheckpoint(0, roomId);
    ScenarioManager::EndScriptControl(0);
}

void cR140::BreakBridgeTask(int)
{
    SetProgressFlag(kBreakBridgeBegin);
    RoomEffect(kBridgeEffect, this, 0);
    ScenarioManager::Wait(30);
    StartSoft(16);
    BreakFirstBridge();
    ScenarioManager::Wait(200);
    // This opens the rule for GateBattleTask. It comes 230 frames after kBreakBridgeBegin: 30
    // before the event starts and 200 after the bridge breaks.
    SetProgressFlag(kBreakBridgeEnd);
    SetRoomCameraTrackParam(1, 13, -1);
}

void cR140::GateBattleTask(int)
{
    RoomSaveCheckpoint(12, roomId);
    SetProgressFlag(kGateBattleBegin);
    ::StartBattle(0, 0, 0);
    SetRoomCameraTrackParam(0, 13, -1);
    // From difficulty 3 up, et0106 is put on hold and the gm01df object fades out. GateOpenTask
    // undoes both behind the same limit, so the two tests must stay in agreement.
    if (gGameProgress.difficulty <= 2)
        return;
    SetPlacementHoldById(kEt0106, 1, -1);
    HwDebugPrint("[cR140] gm01df 50 fades out\n");
    // The object is looked up on every pass because it may be gone after a wait; the loop then
    // ends early. The factor n / 240 applies to the alpha read at that moment: 1.0 on the first
    // pass, 0.5 at n = 120, 1/240 on the last.
    for (int n = kFadeFrames; n >= 1; --n) {
        cGameObj* light = Placed(kGm01df, 50);
        if (light == nullptr)
            break;
        HwDebugPrint("[cR140] gm01df slot %d\n", kFallSlot);
        light->DisableCollision();
        light->SetAlpha(light->GetAlpha() * static_cast<float>(n) * kFadeStep);
        ScenarioManager::Wait(1);
    }
    // The last factor is 1/240 and not 0, so the end state is set outright and the meshes are
    // hidden.
    if (cGameObj* light = Placed(kGm01df, 50)) {
        light->SetAlpha(0.0f);
        light->HideAllMeshes();
    }
}

void cR140::GateOpenTask(int)
{
    SetProgressFlag(kGateOpen);
    SetRoomCameraTrackParam(0, 13, -1);
    BattleBarrierOff(0, 2, 2, 0xffff);
    if (gGameProgress.difficulty > 2) {
        SetPlacementHoldById(kEt0106, 0, -1);
        if (cObj* o = SpawnSetObjectAndWait(kGm01df, 50); o != nullptr) {
            HwDebugPrint("[cR140] gm01df slot %d\n", kRiseSlot);
            o->EnableCollision();
            o->SetAlpha(1.0f);
            o->ShowAllMeshes();
        }
    }
    PlaySoft(32);
    SetRoomObjectDisplayParam(1, 50, kCaveRoom);
    SetRoomEffectParam(1, 4, kRoom);
    if (cGameObj* gate = Placed(kGm03a6, 50))
        gate->Activate();
    RoomSaveCheckpoint(2, roomId);
    ScenarioManager::EndScriptControl(0);
}

void cR140::GateEventTask(int)
{
    SetProgressFlag(kGateEvent);
    PlaySoft(36);
    ScenarioManager::EndScriptControl(0);
}

void cR140::GateCloseTask(int)
{
    SetProgressFlag(kGateClose);
    TaskBit140(1);
    ScenarioManager::Wait(90);
    PlaySoft(35);
    CloseGate(*this);
    RoomSaveCheckpoint(4, roomId);
    TaskBit140(0);
    ScenarioManager::EndScriptControl(0);
}

void cR140::SandClockTask(int)
{
    SetProgressFlag(kGetSandClock);
    TaskBit140(1);
    cObj* clock = ForceSpawnSetObjectAndWait(kGm022a, 51, -1);
    PlaySoft(33);
    SetRoomCollisionParam(0, 15, -1);
    SetRoomCollisionParam(1, 16, -1);
    // The flag is checked before the cast to a game object. With no player or no clock the
    // hand-over is skipped, but the flags and the checkpoint still follow.
    if (pl0000* p = MainPlayer(); p != nullptr && clock != nullptr && (clock->flags.load() & cObj::kFlagGameObj) != 0)
        p->TakeSandClock(static_cast<cGameObj*>(clock));
    SetRoomCameraTrackParam(0, 16, -1);
    SetProgressFlag(kSandClockTaken);
    TaskBit140(0);
    RoomSaveCheckpoint(3, roomId);
    ScenarioManager::EndScriptControl(0);
}

void cR140::SandClockLostTask(int)
{
    // Arms the sand clock rule again, so the clock can be taken once more; kSandClockTaken stays
    // up. The collision and camera settings below reverse those of SandClockTask: 15 goes back to
    // 1, 16 to 0.
    ClearProgressFlag(kGetSandClock);
    TaskBit140(1);
    CameraManager::MainCamera().SaveView();
    PlaySoft(34);
    TaskBit140(0);
    SetRoomCollisionParam(1, 15, -1);
    SetRoomCollisionParam(0, 16, -1);
    SetRoomCameraTrackParam(1, 16, -1);
    PlayRoomMessageScene(5, 0, -1);
    RoomSaveCheckpoint(3, roomId);
}

void cR140::RebuildBridgeTask(int)
{
    SetProgressFlag(kRebuildBridge);
    TaskBit140(1);
    // The view is kept across the event and restored as the last step, after control has ended.
    CameraManager::MainCamera().SaveView();
    PlaySoft(48);
    TaskBit140(0);
    ClearRocks();
    RunPlacementHooks(kGm0154, 0);
    RunPlacementHooks(kGm0155, 10);
    RunPlacementHooks(kGm016d, 11);
    SetRoomObjectDisplayParam(1, 2, kCaveRoom);
    SetRoomCollisionParam(1, 2, kCaveRoom);
    SetRoomCollisionParam(0, 5, kCaveRoom);
    ObjSetHoldOfId(kGm016c, 0, -2);
    SetPlacementForce(kGm022a, 51, 0, -1);
    SetProgressFlag(kRebuildDone);
    RoomSaveCheckpoint(5, roomId);
    ScriptEndControl(0);
    CameraManager::MainCamera().RestoreView();
}

void cR140::BridgeBreakAgainTask(int)
{
    SetProgressFlag(kBreakAgain);
    RoomEffect(kBridgeEffect, this, 0);
    StartSoft(20);
    ScenarioManager::Wait(50);
    SetRoomCameraTrackParam(0, 14, -1);
    StartSoft(16);
    BreakFirstBridge();
    ScenarioManager::Wait(200);
    // Event 20 started 250 frames ago and may still be running. The camera is put behind the
    // player only when it has finished.
    while (IsEventModulePlaying(1, 20) == 1)
        ScenarioManager::Wait(1);
    CameraManager::MainCamera().ResetBehindPlayer(1);
    SetProgressFlag(kBreakAgainOver);
}

void cR140::FallBridgeSuccessTask(int)
{
    SetProgressFlag(kFallBridgeActionEnd);
    RequestPlacementsAround(D3DXVECTOR4(-486.0f, -229.0f, -1004.0f, 1.0f), 0);
    PlaySoft(18);
    RunPlacementHooks(kGm0163, 1);
    CancelPlacementRequests(0);
    RoomSaveCheckpoint(7, roomId);
    ScenarioManager::EndScriptControl(0x40000000);
}

void cR140::FallBridgeFailTask(int)
{
    SetProgressFlag(kFallBridgeActionEnd);
    PlaySoft(17);
    ScenarioManager::EndScriptControl(0);
}

void cR140::LavaChangeTask(int)
{
    TaskBit140(1);
    SetProgressFlag(kGateClose);
    // Closes the block of gate, clock and bridge rules in CheckTriggers. kGateClose goes up with
    // it because the gate is shut here without GateCloseTask.
    SetProgressFlag(kLavaChange);
    CloseGate(*this);
    PlaySoft(5);
    TaskBit140(0);
    RoomSaveCheckpoint(13, roomId);
    ScenarioManager::EndScriptControl(0);
}

void cR140::NightBeginTask(int)
{
    SetProgressFlag(kNightBegin);
    SetPlacementHoldById(kGm00d0, 1, -1);
    ScenarioManager::StartRoomIntro();
    // This hold outlives the task. NightEndTask releases it, which is why its rule asks for
    // kNightBegin.
    RoomIntro::Hold();
    PlaySoft(22);
    RoomSaveCheckpoint(9, roomId);
    ScenarioManager::EndScriptControl(0);
}

void cR140::NightEndTask(int)
{
    SetProgressFlag(kNightEnd);
    PlaySoft(23);
    RoomEffect(kNightEndEffect, nullptr, 0x80000000u);
    RoomIntro::Stop();
    RoomIntro::Unhold();
    RoomSaveCheckpoint(10, roomId);
    ScenarioManager::EndScriptControl(0);
}

void cR140::ChapterEndTask(int)
{
    SetProgressFlag(kChapterEnd);
    // The null test has to come first, as the ground mesh is read through the same pointer.
    while (gPlayer == nullptr || PlayerGrounded() == 0 || gPlayer->groundMesh == nullptr)
        ScenarioManager::Wait(1);
    StartSoft(19);
    if (pl0000* p = MainPlayer())
        p->SetMoveTarget(D3DXVECTOR4(-275.9f, -74.92f, -1270.0f, 1.0f), 300);
    while (IsEventPlaying(1, 19) == 1)
        ScenarioManager::Wait(1);
    // The picture, the music and the sounds all go down over 90 frames and the wait has the same
    // length, so the chapter end is requested after the fade. Change the four numbers together.
    cFadeManager::StartScreenFade(0, kBlack140, 90, 1);
    SoundBgmStop(1, 90.0f);
    SoundStop(1, 90.0f);
    ScenarioManager::Wait(90);
    SceneManager::RequestChapterEnd();
    ScenarioManager::EndScriptControl(0);
}
