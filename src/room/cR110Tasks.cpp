// Room 0x110's scenario tasks and the hooks of its events.

#include "room/cR110.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "effectobj/et0206.h"
#include "enemy/em0070.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookArgs.h"
#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "file/ObjFileManager.h"
#include "gimmick/StationGimmicks.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "model/node/cModelNode.h"
#include "obj/cGameObj.h"
#include "obj/cMarkerTable.h"
#include "player/Pl0044Partner.h"
#include "player/PlayerStationWords.h"
#include "player/pl0000.h"
#include "render/FadeManager.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "scene/MessageAreaManager.h"
#include "scene/GameOver.h"
#include "scene/EndingMode.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "ui/FrontUi.h"
#include "ui/HintManager.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/HudSwitches.h"
#include "ui/MessPlayerHud.h"
#include "ui/ViewerUi.h"
#include "weapon/Wp0128Fly.h"

#include <algorithm>
#include <cmath>

namespace {

namespace Gm = StationGimmicks;

constexpr std::uint32_t kHoldEnemies110 = 0x40000000;
constexpr std::uint32_t kHoldAll110 = 0x60000000;
constexpr int kEffectKey46Of110 = 46;
constexpr int kBridgeEffectKey110 = 3;
constexpr std::uint32_t kBridgeStartMode110 = 2;

void Wait110(int frames)
{
    ScenarioManager::Wait(frames);
}

void Collision110T(int on, int group, int room = cR110::kRoom)
{
    SetRoomCollisionParam(on != 0 ? 1 : 0, group, room);
}

void CameraArea110T(int on, int area)
{
    SetRoomCameraTrackParam(on != 0 ? 1 : 0, area, cR110::kRoom);
}

int RoomEffect110(int effect, int key, cObj* on = nullptr)
{
    return EspManager::CallEffectOnObject(cR110::kEffectBank, effect, nullptr, on, key, &cR110::statics, 0);
}

void FadeRoomEffects110(int key, float frames)
{
    EspManager::EndByKey(frames, key, &cR110::statics, 1);
}

void WarpInPlace110()
{
    if (auto* p = dynamic_cast<cPlayerView*>(gPlayer))
        p->WarpToIdle(gPlayer->Position(), gPlayer->Angles(), 1, 1, 1, 0, 1);
}

cGameObj* Obj110(std::uint32_t id, int entry, int room = cR110::kRoom)
{
    return cR110::Placed(id, entry, room);
}

int PlayerDead110()
{
    return gPlayer == nullptr || gPlayer->hp <= 0 ? 1 : 0;
}

// The script camera from eye to target with a blend.
void ScriptCamera110(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, float blend)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetControlModeBlend(cCamera::kModeScript, blend);
    camera.SetScriptView(eye, target, nullptr);
}

void BossScenery110(const cRoom& room, int on)
{
    for (std::uint32_t id : {cR110::kBg0005, cR110::kBg0006, cR110::kBg0007, cR110::kBg0030, cR110::kBg0064})
        room.SetPlacementHold(id, 60, on);
    SetRoomObjectDisplayParam(on != 0 ? 0 : 1, 60, cR110::kRoom113);
    SetRoomObjectDisplayParam(on != 0 ? 1 : 0, 61, cR110::kRoom113);
}

void ScriptedWords110(int c, int d, int e)
{
    cPlayerStationWords& w = PlayerStationWords();
    w.scripted[2] = c;
    w.scripted[3] = d;
    w.scripted[4] = e;
}

// A game object handed back by the create hook, or null.
cGameObj* AsGame110(cObj* o)
{
    return o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(o) : nullptr;
}

} // namespace

void cR110::EnableEnemySet110(int set)
{
    EnemySetSetEnabled(set, 1);
    HwDebugPrint("[cR110] enemy set %d enabled\n", set);
}

int cR110::SaveRestart(int point)
{
    const int saved = RoomSaveCheckpoint(point, kRoom);
    HwDebugPrint("[cR110] restart point %d %s\n", point, saved != 0 ? "saved" : "missing");
    return saved;
}

void cR110::CountStart(int task)
{
    static constexpr const char* kNames[kTasks] = {
        "Intro",  "EscortA",     "EscortB",      "LedgeHint",      "SetKey",      "InStationBattle",
        "InStationFinisher", "InStationHint", "Transform", "Elevator", "ShowShop", "StationBattle",
        "WeaponHelp1", "WeaponHelp2", "BossBattle", "VizudBridge", "StairBattle"};
    if (task < 0 || task >= kTasks)
        return;
    ++statics.taskStarts[task];
    HwDebugPrint("[cR110] task %s\n", kNames[task]);
}

// ---- the opening of the area

void cR110::IntroTask(int)
{
    CountStart(kTaskIntro);
    SetProgressFlag(kStart);
    PlaceObjectRequest(D3DXVECTOR4(38.0f, -42.0f, -150.0f, 1.0f), 0);
    StartEventPlayerCounter();
    PreloadEvent(0, 195);
    PlayEventAndWait(0, 101);
    WarpInPlace110();
    PlayEventAndWait(0, 195);
    PlayEventAndWait(0, 35);
    WarpInPlace110();
    StopEventPlayerCounter();
    CancelRoomPlacementRequests(-1);
    ScriptEndControl(0);
    ShowAreaTitle(0);
}

void cR110::EscortTask(int which)
{
    CountStart(which == 0 ? kTaskEscortA : kTaskEscortB);
    ObjSpawnInfo spawn;
    spawn.position = which == 0 ? D3DXVECTOR4(39.975f, -40.95f, -161.359f, 1.0f)
                                : D3DXVECTOR4(39.904f, -40.95f, -156.788f, 1.0f);
    cObjRef escort;
    escort.Set(OpeningRooms::Create(kEt0205, &spawn));
    if (escort.Get() == nullptr)
        return;
    AttachRoomTriggerToObject(which == 0 ? 27 : 28, AsGame110(escort.Get()), 0, kRoom);
    const int stop = which == 0 ? kEscortAStop : kEscortBStop;
    while (!Flag(stop) && !Flag(kTransformThrough) && escort.Get() != nullptr) {
        cObj* near = which == 0 ? ObjManager::FindNearestPasserBy() : ObjManager::FindNearestPl0105();
        if (near != nullptr)
            escort.Get()->Position() = near->Position();
        Wait110(1);
    }
    MessageAreaManager::DetachA(which == 0 ? 27 : 28, kRoom);
}

void cR110::LedgeHintTask(int)
{
    CountStart(kTaskLedgeHint);
    HintManager::Show(0);
    Wait110(60);
    while (gPlayer == nullptr || gPlayer->groundFlag == 0 ||
           (TestSceneFlag(82, 1) != 0 && IsBattleIdle() != 0))
        Wait110(1);
    HintManager::Hide();
    Wait110(30);
    ledgeHint = 0;
}

void cR110::KeyAppear()
{
    cObj* holder = Placed(kGm0090, 0, -1);
    if (holder == nullptr)
        return;
    const cPlayerStationWords& w = PlayerStationWords();
    Gm::SetTakeMode(holder, w.freeState != 0 ? 1 : 0);
    if (!Gm::IsHolderDone(holder))
        return;
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(72.08f, -59.0f, -171.8f, 1.0f);
    if (cObj* key = OpeningRooms::Create(kWp0128, &spawn)) {
        key->flags.fetch_or(0x8000);
        Wp0128FlyTo(key, D3DXVECTOR4(72.08f, -59.15f, -166.75f, 1.0f));
        keyWeapon.Set(key);
    }
    EnableEnemySet110(7);
    SetProgressFlag(kAppearKey);
}

void cR110::SetKeyTask(int)
{
    CountStart(kTaskSetKey);
    SetBattleStateFlag8(1);
    SetProgressFlag(kSetKey);
    Wait110(30);
    Wait110(30);
    if (cObj* pole = Placed(kGm012d, 0, -1))
        pole->SetAction(cObj::kModeNormal, 1, 0, 0);
    ScriptEndControl(0);
    SetBattleStateFlag8(0);
    BattleResultSeqSetFlags();
}

// ---- the station

void cR110::InStationBattleTask(int)
{
    CountStart(kTaskInStation);
    SaveRestart(10);
    SetProgressFlag(kInStationExec);
    cObjRef guard;
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(84.79f, -44.74f, -124.21f, 1.0f);
    guard.Set(OpeningRooms::Create(kEt0206, &spawn));
    if (et0206* wall = ObjLiveAs<et0206>(guard.Get())) {
        wall->SetNormal(0.0f, 0.0f, -1.0f);
        wall->PlaceAt(84.79f, -44.74f, -124.21f);
        wall->MoveTo(84.86f, -44.74f, -127.85f, 30.0f, 0);
        HwDebugPrint("[et0206] to 84.86 -44.74 -127.85 over 30 frames\n");
    }
    BattleBegin();
    PlayEventAndWait(1, 53);
    StopEventPlayerCounter();
    Wait110(1);
    StartEnemySetBattle(5);
    if (SceneManager::IsChapterMarked() != 0)
        HudScreenManager::OpenChapterHudScreen();
    Wait110(1);
    CameraManager::MainCamera().SetControlMode(cCamera::kModeFollow);
    ScriptEndControl(0);
    BattleResultSeqStart(5);
    WaitBattleOver();
    if (guard.Get() != nullptr)
        guard.Get()->Retire();
    StopPlayerAndWait(0);
    ScriptBeginControl(0);
    StartEventPlayerCounter();
    PlayEventAndWait(1, 54);
    PlayEventAndWait(1, 55);
    StopEventPlayerCounter();
    FadeRoomEffects110(kEffectKey46Of110, 60.0f);
    SoundStopCue("room", 434, 60.0f);
    ScriptEndControl(0);
    SetProgressFlag(kInStationEnd);
    SaveRestart(11);
}

void cR110::InStationFinisherTask(int)
{
    CountStart(kTaskFinisher);
    Wait110(60);
    constexpr int kMessage = 0x21100016;
    MessageAreaManager::ShowByKey(18, 0x110, kRoom);
    for (int i = 0; i < 600 && MessPlayerManager::IsShowing(kMessage) == 0; ++i)
        Wait110(1);
    while (MessPlayerManager::IsShowing(kMessage) != 0)
        Wait110(1);
    FadeRoomEffects110(kEffectKey46Of110, 60.0f);
    SoundStopCue("room", 434, 60.0f);
    ScriptEndControl(0);
}

void cR110::InStationHintTask(int)
{
    CountStart(kTaskInStationHint);
    constexpr int kMessage = 0x21100017;
    MessPlayerManager::Play(kMessage, 1, 0, 1);
    do {
        Wait110(1);
        --messageCountdown;
    } while (messageCountdown > 0);
    while (HudHintCondition() != 0) {
        messageCountdown = 1;
        Wait110(1);
    }
    messageCountdown = 0;
    MessPlayerManager::KillByMessage(kMessage);
}

void cR110::TransformTask(int)
{
    CountStart(kTaskTransform);
    SetProgressFlag(kTransformTrans);
    SetProgressFlag(kEv8eRead);
    Wait110(40);
    cObj* trigger = Placed(kGm01bc, 0);
    Gm::StartTransform(trigger);
    if (cObj* device = Placed(kGm01b5, 0))
        device->SetAction(cObj::kModeNormal, 1, 0, 0);
    while (Gm::IsTransformFinished(Placed(kGm01bc, 0)) == 0 && Placed(kGm01bc, 0) != nullptr)
        Wait110(1);
    CameraManager::MainCamera().ResetBehindPlayer(2);
    ScriptEndControl(0);
    SaveRestart(12);
    Wait110(60);
    SetProgressFlag(kTransformTransEnd);
}

void cR110::ElevatorTask(int)
{
    CountStart(kTaskElevator);
    PlaceObjectRequest(D3DXVECTOR4(84.51f, 11.94f, -87.0f, 1.0f), 0);
    SetProgressFlag(kTfElevator);
    const D3DXVECTOR4 eye = CameraManager::MainCamera().View().GetEye();
    const auto target = [] {
        return D3DXVECTOR4(84.6f, gPlayer != nullptr ? gPlayer->Position().y : 0.0f, -87.5f, 1.0f);
    };
    ScriptCamera110(eye, target(), 0.0f);
    CameraManager::MainCamera().Reset(40.0f, 1);
    bool pulling = false;
    for (int i = 0; i < 40; ++i) {
        cObj* device = Placed(kGm01b5, 0);
        if (device != nullptr && gPlayer != nullptr) {
            D3DXVECTOR4& p = gPlayer->Position();
            const float dx = p.x - device->Position().x, dz = p.z - device->Position().z;
            const float d = std::sqrt(dx * dx + dz * dz);
            pulling = pulling || d > 1.0f;
            if (pulling && d > 0.0f) {
                p.x += (device->Position().x + dx / d - p.x) * 0.2f;
                p.z += (device->Position().z + dz / d - p.z) * 0.2f;
            }
        }
        Wait110(1);
    }
    if (cObj* device = Placed(kGm01b5, 0))
        device->SetAction(cObj::kModeNormal, 3, 0, 0);
    SetRoomCollisionAll(0, kRoom115);
    cFadeManager::StartScreenFade(0x00000000, 0xff000000, 100, 0);
    for (int i = 0; i < 100; ++i) {
        ScriptCamera110(eye, target(), 4.0f);
        Wait110(1);
    }
    SetRoomCollisionAll(1, kRoom115);
    if (cObj* device = Placed(kGm01b5, 0))
        device->SetAction(cObj::kModeNormal, 4, 0, 0);
    SetProgressFlag(kTfElevatorR115Out);
    PlayEventAndWait(1, 56);
    cFadeManager::StartScreenFade(0xff000000, 0x00000000, 30, 0);
    ObjSetCancelRequests(1, -1);
    SetProgressFlag(kTfElevatorR111In);
    ScriptEndControl(0);
}

void cR110::ShowShopTask(int)
{
    CountStart(kTaskShowShop);
    for (cObjRef& r : statics.passersBy)
        if (cObj* o = r.Get()) {
            o->Retire();
            r.Set(nullptr);
        }
    SetProgressFlag(kShowShopCircle);
    SoundAreaControl(kRoom, 1, 2);
    for (RoomCrowd& c : crowds)
        c.SetFrozen(1);
    PlayEventAndWait(0, 142);
    SetProgressFlag(kEv8eRelease);
    for (RoomCrowd& c : crowds)
        c.SetFrozen(0);
    ScriptEndControl(0);
    Wait110(2);
    SetProgressFlag(kEv02Read);
}

void cR110::StationBattleTask(int)
{
    CountStart(kTaskStationBattle);
    SaveRestart(1);
    SetProgressFlag(kStationBattle);
    SetPlacementBlockById(kGm01b5, 1);
    BattleBegin();
    EnableEnemySet110(0);
    EnemySetSetHold(0, 0);
    PlayEventAndWait(0, 2);
    SetProgressFlag(kEv02Release);
    cGameProgress::SetFileBit(2);
    WaitEnemySetsSpawned(0);
    BattleBarrierOn(0, 0, 2, 0xffff);
    EnemySetSetHold(0, 1);
    BattleStartCue();
    ScriptEndControl(0);
    Wait110(2);
    SetProgressFlag(kStationBattleRead);
    SetProgressFlag(kEva9Read);
    WaitBattleOver();
    EnableEnemySet110(1);
    EnemySetSetHold(1, 0);
    ScriptBeginControlWhenReady(kHoldEnemies110);
    SetProgressFlag(kStationBattleVizud);
    PlayEventAndWait(0, 169);
    SetProgressFlag(kEva9Release);
    EnemySetSetHold(1, 1);
    cGameProgress::SetFileBit(6);
    WaitEnemySetsSpawned(1);
    ScriptEndControl(0);
    Wait110(160);
    WaitBattleOver();
    BattleStartCueEnd();
    StopPlayerAndWait(180);
    ScriptBeginControlWhenReady(0);
    StartEventPlayerCounter();
    ShowItemAndPlayEvent({18, 1, 192});
    PlayEventAndWait(1, 3);
    StopEventPlayerCounter();
    SetProgressFlag(kStationBattleEnd);
    GameFlags::SetBits(kStationWord, kStationEndBit);
    SaveRestart(2);
    SetPlacementBlockById(kGm01b5, 0);
    EnableEnemySet110(20);
    if (helpRunning[0] == 0 && helpRunning[1] == 0 && helpRuns[1] > 2) {
        helpRuns[0] = helpRuns[1] = 2;
        lastHelp = -1;
        HintManager::Hide();
    }
    ScenarioManager::EndScriptControl(0);
}

// ---- the weapon helps

void cR110::UpdateWeaponHelps()
{
    cPlayerStationWords& w = PlayerStationWords();
    if (w.weaponChange != 0) {
        if (!Flag(kHelp2Trigger))
            SetProgressFlag(kHelp2Trigger);
        ++help2Frames;
    } else if (!Flag(kHelp2Trigger)) {
        help2Frames = 0;
    }
    if (!Flag(kTfElevator) || Flag(kWeaponHelpEnd) || IsBattleResultSeqIdle() == 0)
        return;
    if (helpRunning[0] != 0 || helpRunning[1] != 0)
        return;
    const bool trigger1 = GameFlags::Test(kRoomWord, kHelp1Bit);
    const bool trigger2 = help2Frames >= 40 && w.weaponChange != 0;
    for (int which = 0; which < 2; ++which) {
        const bool due = which == 0 ? trigger1 : trigger2;
        if (!due || helpRuns[which] >= kWeaponHelpRuns || lastHelp == which)
            continue;
        helpRunning[which] = 1;
        ++helpRuns[which];
        lastHelp = which;
        StartScriptTask(&cR110::WeaponHelpTask, which);
        return;
    }
}

void cR110::WeaponHelpTask(int which)
{
    CountStart(which == 0 ? kTaskHelp1 : kTaskHelp2);
    SetProgressFlag(which == 0 ? kHelp1Seen : kHelp2Seen);
    HintManager::Show(which == 0 ? 2 : 3);
    for (int i = 0; i < 300; ++i) {
        if (!NoScriptControl() || Flag(kWeaponHelpEnd))
            break;
        if (which == 0 && GameFlags::Test(kRoomWord, kHelp2Bit))
            break;
        if (which == 1 && PlayerStationWords().weaponChange == 0)
            break;
        Wait110(1);
    }
    HintManager::Hide();
    helpRunning[which] = 0;
    GameFlags::ClearBits(kRoomWord, which == 0 ? kHelp1Bit : kHelp2Bit);
    if (which == 1)
        help2Frames = 0;
}

// ---- the first boss

void cR110::BossBattleTask(int)
{
    CountStart(kTaskBossBattle);
    SaveRestart(3);
    UiFlowSetEnabled(0);
    SetProgressFlag(kBossEventExec);
    GameFlags::SetBits(kRoomWord, kBossRunBit);
    SetPlacementBlockById(kEt0100, 1, kRoom);
    BattleResultSeqEnd(0);
    SetBattleStateFlag8(1);

    PlayEventAndWait(0, 9);
    SetPlacementHoldById(kEt0106, 1, -1);
    SetProgressFlag(kBossBattleExec);
    ObjManager::EnableCollisionOfGroup(kRoom113, 3, 0.3f);
    BossScenery110(*this, 1);
    SetPlacementHold(kPl0044, 60, 0);
    SetPlacementHold(kPl0044, 61, 0);
    Collision110T(1, 30);
    SoundBgmFade(1, 0.0f, 60.0f, -1.0f, 0.0f);

    if (gPlayer != nullptr) {
        ForceSpawnSetObjectAndWait(kPl0019, 30);
        PlayerStationWords().scripted[4] = 0;
    }
    cObjRef partners[2];
    partners[0].Set(SpawnSetObjectAndWait(kPl0044, 60));
    partners[1].Set(SpawnSetObjectAndWait(kPl0044, 61));
    ScriptEndControl(0);

    Gm::AttachBreakable(Obj110(kGm0140, 33), 1);
    if (cObj* bg = Obj110(kBg0130, 0))
        bg->Activate();
    cObjRef boss;
    boss.Set(SpawnSetObjectAndWait(kGm0180, 30));
    if (cObj* b = boss.Get()) {
        ScriptBeginControl(0);
        Gm::SetBattleMode(b, 1);
        b->Activate();
        b->Angles() = D3DXVECTOR4(0.0f, 1.0471976f, 0.0f, 0.0f);
        ScriptCamera110(D3DXVECTOR4(-132.1f, -6.2f, 3.9f, 1.0f), D3DXVECTOR4(-134.6f, -4.0f, 2.5f, 1.0f), 0.0f);
        Wait110(40);
        CameraManager::MainCamera().Reset(5.0f, 1);
        CameraManager::MainCamera().SetControlMode(cCamera::kModeFollow);
        Wait110(3);
        ScriptEndControl(0);
        SoundBgmPlay(0, 4, 4);
        BattleResultSeqStart(90);
    }

    bool thrownIn = false, special = false;
    for (;;) {
        for (cObjRef& p : partners)
            if (p.Get() != nullptr && p.Get()->IsRetired())
                p.Set(nullptr);
        const auto finished = [](const cObjRef& p) {
            return p.Get() == nullptr || Pl0044Partner::IsDone(p.Get()) != 0;
        };
        if (!thrownIn && TestSceneFlag(43, 1) != 0 && finished(partners[0]) && finished(partners[1])) {
            Gm::SetThrown(Obj110(kGm0185, 34));
            thrownIn = true;
        }
        if (boss.Get() == nullptr || boss.Get()->IsRetired()) {
            boss.Set(Obj110(kGm0180, 30));
            if (boss.Get() != nullptr)
                boss.Get()->Activate();
        }
        cGameObj* b = AsGame110(boss.Get());
        if (b != nullptr) {
            if (Gm::IsBossFinished(b) || b->IsDefeated() != 0 || b->hp <= 0)
                break;
            b->Scale() = D3DXVECTOR4(2.5f, 2.5f, 2.5f, 1.0f);
            if (!special && Gm::IsBossSpecial(b)) {
                special = true;
                ScriptBeginControl(0);
                PlayEventAndWait(1, 42);
                ScriptEndControl(0);
            }
        }
        if (PlayerDead110())
            break;
        Wait110(1);
    }
    // The game-over flow takes over; the scene reset ends the task.
    if (PlayerDead110())
        for (;;)
            Wait110(1);

    BattleResultSeqSetFlag4();
    ScriptBeginControl(0);
    if (cObj* bridge = SpawnSetObjectAndWait(kGm0140, 33))
        Gm::BreakAttached(bridge);
    SetProgressFlag(kBossReadEnd);
    for (cObjRef& p : partners)
        if (cObj* o = p.Get())
            o->Retire();
    BossScenery110(*this, 0);
    PlayEventAndWait(0, 82);
    SoundBgmStopTrack(0, 4, 30.0f);
    SoundBgmFade(1, 1.0f, 30.0f, -1.0f, 0.0f);

    SetPlacementHold(kPl0019, 30, 1, -1);
    BattleResultSeqSetFlags();
    PlayerStationWords().scripted[5] = 0;
    PlayerStationWords().scripted[4] = 1;
    Gm::SetInPlace(Obj110(kGm0185, 34));
    if (cObj* bg = Obj110(kBg0130, 0))
        bg->Deactivate();
    Gm::AttachBreakable(Obj110(kGm0140, 33), 0);

    SetProgressFlag(kBossBattleEnd);
    Collision110T(0, 30);
    SetPlacementHoldById(kEt0106, 0, -1);
    SetPlacementBlockById(kEt0100, 0, kRoom);
    SetPlacementHold(kBm0026, 36, 0);
    SetBattleStateFlag8(1);
    SetRoomCameraTrackParam(1, 1, SceneManager::GetCurrentRoom());
    CameraManager::MainCamera().Reset(40.0f, 1);
    GameFlags::ClearBits(kRoomWord, kBossRunBit);
    ScriptEndControl(0);
    ObjManager::DisableCollisionOfGroup(kRoom113, 3);
    UiFlowSetEnabled(1);
    SaveRestart(3);
    Wait110(2);
    if (bossPackRequested == 0) {
        ObjFileManager::Request(static_cast<int>(kEm0071), 1, 0);
        bossPackRequested = 1;
    }
}

// ---- the bridge and the stairs

void cR110::VizudBridgeTask(int)
{
    CountStart(kTaskBridge);
    cMarkerTable::Add(1, D3DXVECTOR4(-173.4f, -8.92f, 29.98f, 1.0f), 50.0f, 2.0f);
    BattleResultSeqStart(2);
    PlayParallelEvent(1, 160);
    Wait110(60);
    while (ObjFileManager::IsReady(static_cast<int>(kEm0071), 1) == 0 && bossPackRequested != 0)
        Wait110(1);
    if (cObj* bridge = Obj110(kGm0140, 33)) {
        Gm::SetIntact(bridge);
        Gm::SetInPlace(bridge);
    }
    // Kind 2 and em0070's start mode 2 (spawn word 2): the device work of
    // action 51 at the bridge, with em007d's motions.
    ObjSpawnInfo spawn;
    spawn.variant = 2;
    spawn.spawnWordA = 1;
    spawn.spawnWordB = kBridgeStartMode110;
    statics.bridgeEnemy.Set(OpeningRooms::Create(kEm0071, &spawn));
    if (em0070* body = AsEm0070(statics.bridgeEnemy.Get()))
        body->scriptMode = 1;
    SoundPause(1, 0, 19);
    RoomEffect110(5, kBridgeEffectKey110);
    SoundPlaySe("r110", 495);

    if (em0070* body = AsEm0070(statics.bridgeEnemy.Get()))
        body->linkedObj.Set(Obj110(kGm0140, 33));
    for (int frame = 0;; ++frame) {
        cObj* bridge = Obj110(kGm0140, 33);
        if (bridge != nullptr && bridge->action == 1)
            break;
        if (frame == 180)
            SoundPlaySe("r110", 495);
        if (frame == 299)
            FadeRoomEffects110(kBridgeEffectKey110, 60.0f);
        if (frame > 300)
            frame = 300;
        Wait110(1);
    }
    GameFlags::SetBits(kControlWord, kBridgeBit);
    Collision110T(0, 33);
    SetRoomObjectDisplayParam(0, 34, kRoom113);
    if (cObj* rope = Obj110(kGm0185, 34, -1)) {
        rope->Deactivate();
        Gm::SetRope(rope, 0);
    }

    for (;;) {
        cObj* bridge = Obj110(kGm0140, 33);
        if (bridge != nullptr) {
            if (bridge->action == 4 || bridge->action == 5)
                if (em0070* body = AsEm0070(statics.bridgeEnemy.Get()))
                    body->scriptMode = 0;
            if (bridge->action == 4 && ControlAllowed()) {
                ScriptBeginControl(kHoldEnemies110);
                while (!Gm::Has(Obj110(kGm0140, 33), Gm::kHoldEnded))
                    Wait110(1);
                ScriptBeginControl(kHoldAll110);
                Wait110(220);
                HwDebugPrint("[cR110] bridge battle failed\n");
                StartGameOver(0);
                return;
            }
            if (Gm::Has(bridge, Gm::kCue) && !Flag(kBridgeEvent176)) {
                UiFlowSetEnabled(0);
                Gm::Clear(bridge, Gm::kCue);
                PlayParallelEvent(1, 176);
                SetPlayerInputLock(1);
                SetProgressFlag(kBridgeEvent176);
            }
            if (Gm::Has(bridge, Gm::kHoldEnded) && ControlAllowed()) {
                // The unanswered prompt lost the ride.
                if (Gm::IsBridgeLost(bridge) != 0 || IsSpecialGameMode() != 0) {
                    ScriptBeginControl(kHoldAll110);
                    Wait110(50);
                    StartGameOver(0);
                    return;
                }
                SetProgressFlag(kVizudBridgeEnd);
                break;
            }
        }
        Wait110(1);
    }
    GameFlags::ClearBits(kControlWord, kBridgeBit);
    if (Flag(kVizudBridgeEnd)) {
        CameraManager::MainCamera().Reset(5.0f, 1);
        Gm::Settle(Obj110(kGm0140, 33));
        if (auto* p = dynamic_cast<pl0000*>(gPlayer))
            p->ResetBoneFlags();
        CameraManager::MainCamera().Reset(20.0f, 1);
        StartEventNoWait(1, 161, 0);
        while (GameFlags::Test(kControlWord, kEventBit))
            Wait110(1);
        SoundResume(1);
        if (cGameObj* enemy = AsGame110(statics.bridgeEnemy.Get())) {
            if (savedHealth != nullptr)
                *savedHealth = enemy->hp;
            enemy->Retire();
        }
        statics.bridgeEnemy.Set(nullptr);
        CameraManager::MainCamera().Reset(40.0f, 1);
        SetPlayerInputLock(0);
        ScriptEndControl(0);
        UiFlowSetEnabled(1);
        Wait110(30);
    }
    SetBattleStateFlag8(0);
}

void cR110::StairCutIn(int gate)
{
    ScriptBeginControl(kHoldEnemies110);
    if (gate == 0) {
        ScriptCamera110(D3DXVECTOR4(-173.02f, 9.44f, 13.35f, 1.0f), D3DXVECTOR4(-187.42f, -15.81f, -0.55f, 1.0f), 22.0f);
        Wait110(80);
    } else {
        ScriptCamera110(D3DXVECTOR4(-190.55f, -13.89f, 1.55f, 1.0f), D3DXVECTOR4(-191.68f, -14.85f, 0.68f, 1.0f), 0.0f);
        Wait110(14);
        Gm::StairCollapse(Obj110(kGm017d, 32));
        Wait110(50);
    }
    CameraManager::MainCamera().ResetBehindPlayer(0);
    ScriptEndControl(0);
    HwDebugPrint("[cR110] stair cut-in %d\n", gate + 1);
}

void cR110::StairBattleTask(int)
{
    CountStart(kTaskStairBattle);
    SetPlacementBlockById(kBm0024, 1, kRoom113);
    SetPlacementBlockById(kBm0026, 1, kRoom);
    SaveRestart(5);
    SetProgressFlag(kStairBattleStarted);
    gateDone[0] = gateDone[1] = 0;
    gateTime[0] = gateTime[1] = 0.0f;
    BattleResultSeqStart(2);

    Collision110T(1, 34);
    Collision110T(1, 35);
    BattleBegin();
    EnableEnemySet110(2);
    EnemySetSetHold(2, 0);
    cGameObj* enemy = OpeningRooms::SpawnFromSet(2, D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 0, 0), nullptr, 0);
    battleEnemy.Set(enemy);
    if (enemy != nullptr) {
        if (em0070* body = AsEm0070(enemy))
            body->scriptMode = 1;
        const int saved = savedHealth != nullptr ? *savedHealth : 0;
        enemy->hp = StairEnemyHealth(saved, enemy->maxHp);
        HwDebugPrint("[cR110] stair enemy hp %d of %d\n", enemy->hp, enemy->maxHp);
    }
    EnemySetSetHold(2, 1);

    Gm::StairStart(SpawnSetObjectAndWait(kGm017e, 31));
    const auto cameraAreas = [this] {
        const int far = TestSceneFlag(45, 1);
        CameraArea110T(far, 5);
        CameraArea110T(!far, 3);
    };
    cameraAreas();
    Gm::StairStart(SpawnSetObjectAndWait(kGm017d, 32));
    lastStairHits = 0;

    bool onStairs = false;
    for (int frame = 0;; ++frame) {
        if (gPlayer != nullptr)
            if (cGameObj* stair = Obj110(kGm017e, 31)) {
                const cModelNode* bone = stair->GetBone(7);
                const float floor = (bone != nullptr ? bone->world._42 : stair->Position().y) - 20.0f;
                if (gPlayer->Position().y < floor)
                    gPlayer->Position().y = floor;
            }
        if (frame > 50)
            SoundPause(1, 0, 19);
        cObj* gate = Obj110(kGm017d, 32);
        const int open = Gm::IsStairOpen(gate);
        Collision110T(!open, 32);
        if (open && gPlayer != nullptr && gPlayer->Position().x < -193.8f && gPlayer->Position().y > -16.5f)
            gPlayer->Position().x += 0.08f;
        cameraAreas();
        if (gPlayer != nullptr) {
            const D3DXVECTOR4& p = gPlayer->Position();
            const float slope = (p.z + 54.5f) * 0.025f * 14.5f;
            const bool stairs = p.z <= -14.5f && p.y < slope - 31.4f;
            D3DXVECTOR4 eye = CameraManager::MainCamera().View().GetEye();
            // On the stairs, or with the eye low, the eye stays above the slope.
            if (eye.y < slope - 30.0f) {
                eye.y = slope - 30.0f;
                CameraManager::MainCamera().View().SetEye(eye);
            }
            if (stairs && !onStairs)
                ScriptCamera110(p + D3DXVECTOR4(8, 16, 16, 0), p + D3DXVECTOR4(0, 4, 0, 0), 30.0f);
            else if (!stairs && onStairs)
                CameraManager::MainCamera().SetControlMode(cCamera::kModeFollow);
            onStairs = stairs;
        }
        if (battleEnemy.Get() != nullptr && battleEnemy.Get()->IsRetired())
            battleEnemy.Set(nullptr);
        cGameObj* foe = AsGame110(battleEnemy.Get());
        if (GameFlags::Test(kRoomWord, kStairEndBit) || (foe != nullptr && foe->IsDefeated() != 0))
            break;
        if (TestSceneFlag(29, 1) != 0 && ControlAllowed()) {
            ScriptBeginControl(kHoldEnemies110);
            HwDebugPrint("[cR110] stair battle failed\n");
            StartGameOver(0);
            return;
        }
        if (open && ControlAllowed()) {
            CameraArea110T(0, 3);
            CameraArea110T(0, 5);
            CameraArea110T(1, 4);
            Wait110(50);
            ScriptBeginControl(kHoldEnemies110);
            HwDebugPrint("[cR110] stair battle failed\n");
            StartGameOver(0);
            return;
        }
        const int hits = Gm::HitCount(gate);
        // Each cut-in waits for 30 frames of scaled time (the HUD's gate
        // table): slow motion delays it.
        const int due = hits > lastStairHits && gateDone[0] == 0 ? 0 : hits > 4 && gateDone[1] == 0 ? 1 : -1;
        if (due >= 0) {
            if (gateTime[due] >= 30.0f) {
                gateDone[due] = 1;
                StairCutIn(due);
            } else {
                gateTime[due] += gPlayer != nullptr ? gPlayer->GetTimeScale() : 1.0f;
            }
        }
        if (gateDone[0] != 0 || hits <= lastStairHits)
            lastStairHits = hits;
        Wait110(1);
    }

    SetPlacementBlockById(kBg002a, 1, kRoom113);
    Collision110T(0, 34);
    CameraArea110T(0, 3);
    CameraArea110T(0, 4);
    CameraArea110T(0, 5);
    SetRoomFilterParam2(1, 0, kRoom113);
    SetRoomFilterParam2(1, 1, kRoom113);
    ScriptBeginControl(0);
    EspManager::KillByBank(0x20070);
    PlayEventAndWait(0, 17);
    SetRoomObjectDisplayParam(0, 39, kRoom113);
    SoundResume(1);
    Collision110T(1, 31);
    SceneManager::RequestChapterEnd();
    Collision110T(1, 31);
    SetProgressFlag(kVizudBattleEnd);
    SetBattleStateFlag8(0);
}

// ---- the event hooks

void cR110::Event35Frame(EventHookContext)
{
    if (cObj* door = Obj110(kGm01b0, 38))
        door->Deactivate();
}

void cR110::Event35End(EventHookContext)
{
    if (cObj* door = Obj110(kGm01b0, 38))
        door->Activate();
}

void cR110::BossCutFrame(EventHookContext context)
{
    const int early = EventHookArgs::GetCutNumber(context) < 3 ? 1 : 0;
    ObjSetHold(kPl0019, 30, early, kRoom);
    ScriptedWords110(early, early, early);
    ObjSetHoldOfId(kEt0106, early != 0 ? 0 : 1, -1);
    SetRoomFilterParam2(0, 0, kRoom);
    SetRoomFilterParam2(0, 1, kRoom);
}

void cR110::BossCutEnd(EventHookContext)
{
    RoomEffect110(45, -1);
}

void cR110::BossEndFrame(EventHookContext context)
{
    const int late = EventHookArgs::GetCutNumber(context) >= 4 ? 1 : 0;
    PlayerStationWords().scripted[0] = 0;
    PlayerStationWords().scripted[1] = 0;
    ScriptedWords110(late, late, late);
    ObjSetHoldOfId(kEt0106, late != 0 ? 0 : 1, -1);
}

void cR110::Event55Cue(int, float, int value)
{
    if (value != 0)
        return;
    RoomEffect110(46, kEffectKey46Of110);
    SoundPlaySe("room", 434);
}

void cR110::Event55End(EventHookContext)
{
    FadeRoomEffects110(kEffectKey46Of110, 60.0f);
}

void cR110::PassersByCue(int, float, int value)
{
    if (value == 0) {
        if (gPlayer != nullptr)
            cMarkerTable::Add(6, gPlayer->Position(), 9.0f, 9.0f);
        return;
    }
    if (value != 1)
        return;
    constexpr float kPoints[3][4] = {
        {85.41f, 10.98f, -80.32f, 3.14f}, {81.57f, 10.97f, -86.01f, 1.57f}, {90.9f, 10.99f, -84.87f, -1.57f}};
    for (int i = 0; i < 3; ++i) {
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(kPoints[i][0], kPoints[i][1], kPoints[i][2], 1.0f);
        spawn.angles[1] = kPoints[i][3];
        spawn.spawnWordA = 0x80011001;
        cObj* o = OpeningRooms::Create(kPl0101, &spawn);
        if (o == nullptr)
            continue;
        o->SetMeshFlag2(1);
        if (i < 2)
            statics.passersBy[i].Set(o);
        else
            statics.spare.Set(o);
    }
}

void cR110::ItemCue(int, float, int value)
{
    cObj* item = Obj110(kIt0202, 8);
    if (item == nullptr || (value != 0 && value != 1))
        return;
    item->SetAction(cObj::kModeNormal, value == 1 ? 6 : 7, 0, 0);
}

void cR110::BossPoseStart(EventHookContext)
{
    ObjSetHold(kPl0044, 60, 0, kRoom);
    ObjSetHold(kPl0044, 61, 0, kRoom);
}

void cR110::BossPoseCue(int, float, int value)
{
    if (value != 0)
        return;
    cObj* boss = Obj110(kGm0180, 30);
    cObj* partner = Obj110(kPl0044, 61);
    if (boss != nullptr) {
        Gm::SetBattleMode(boss, 0);
        boss->Position() = D3DXVECTOR4(-159.5f, -32.4f, -5.0f, 1.0f);
        boss->Scale() = D3DXVECTOR4(2.5f, 2.5f, 2.5f, 1.0f);
        boss->Angles() = D3DXVECTOR4(0.0f, -0.418879f, 0.0f, 0.0f);
        Gm::BossPose(boss);
    }
    if (partner != nullptr) {
        partner->Position() = D3DXVECTOR4(-132.83f, -10.5f, 16.93f, 1.0f);
        Pl0044Partner::StartAfterPlacing(partner);
    }
    Gm::BossFace(boss, partner);
}

void cR110::BridgeStart(EventHookContext)
{
    if (gPlayer != nullptr) {
        gPlayer->ClearGround();
        OpeningRooms::ResetPlayerOrientation();
        gPlayer->Position() = D3DXVECTOR4(-168.33f, -5.27f, 38.34f, 1.0f);
        gPlayer->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        gPlayer->SavePrevPosition();
    }
    Gm::EventPose(Obj110(kGm0140, 33));
}

// The event holds the player: no ground, no body push or background
// movement.
void cR110::BridgeFrame(EventHookContext)
{
    if (gPlayer == nullptr)
        return;
    gPlayer->ClearGround();
    gPlayer->flags.fetch_and(~(cObj::kFlagBodyPush | cObj::kFlagBackground));
}

void cR110::BridgeCue(int, float, int value)
{
    PlayerStationWords().bridgeValue = value;
    cObj* bridge = Obj110(kGm0140, 33);
    if (value == 0) {
        Gm::StartSwing(bridge);
    } else if (value == 1) {
        SetProgressFlag(kBossCue1);
        Gm::Drop(bridge);
    } else if (value == 2 && bridge != nullptr) {
        EspManager::CallEffectOnObject(1, 8, nullptr, bridge, -1, nullptr, 0);
    }
}

void cR110::BridgeEnd(EventHookContext)
{
    PlayerStationWords().bridgeEnd = 1;
}

void cR110::BridgeBlendStart(EventHookContext)
{
    if (auto* p = dynamic_cast<pl0000*>(gPlayer))
        p->ResetBoneFlags();
    PlayerStationWords().blend = 0.0f;
    statics.blendFrames = 0;
    // The event's two marks start on the player, unturned.
    if (gPlayer != nullptr)
        for (std::uint32_t id : {kEt0052, kEt0053})
            if (cObj* mark = OpeningRooms::FindActor(1, 161, static_cast<int>(id), 0)) {
                mark->Position() = gPlayer->Position();
                mark->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
            }
}

void cR110::BridgeBlendFrame(EventHookContext context)
{
    BridgeBlendAt(EventHookArgs::GetCutNumber(context), EventHookArgs::GetCutTime(context));
}

void cR110::BridgeBlendAt(int cut, float frame)
{
    if (cut != 0 || gPlayer == nullptr)
        return;
    if (frame == 0.0f)
        PlayerStationWords().blend = 0.0f;
    if (frame >= 60.0f && frame < 61.0f)
        CameraManager::MainCamera().Reset(5.0f, 1);
    if (frame < 60.0f) {
        statics.blendFrames = 60;
        statics.blendPosition = gPlayer->Position();
        statics.blendAngles = gPlayer->Angles();
        return;
    }
    if (frame >= 256.0f)
        return;
    cObj* mark = OpeningRooms::FindActor(1, 161, static_cast<int>(kEt0053), 0);
    if (mark == nullptr)
        return;
    const float step = 1.0f / static_cast<float>(statics.blendFrames + 1);
    statics.blendPosition = statics.blendPosition + (mark->Position() - statics.blendPosition) * step;
    statics.blendAngles = statics.blendAngles + (mark->Angles() - statics.blendAngles) * step;
    statics.blendFrames = std::max(0, statics.blendFrames - 1);
    gPlayer->Position() = statics.blendPosition;
    gPlayer->Angles() = statics.blendAngles;
    gPlayer->UpdateRotationMatrix();
    gPlayer->UpdateMatrices();
}

void cR110::BridgeBlendEnd(EventHookContext)
{
    PlayerStationWords().blend = 1.0f;
    // The blended orientation copied into its history slots.
    if (cPlayerView* view = MainPlayerView())
        view->SnapshotWorld();
}
