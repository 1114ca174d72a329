// Room 0x210's approach (sub-rooms 0x211 and 0x215): trigger rows 0-12,
// watcher rows 0 and 2-11, the hooks of event 9.

#include "room/cR210.h"

#include "enemy/em0020.h"
#include "gimmick/gm01/gm012b.h"
#include "gimmick/gm02/gm0210.h"
#include "gimmick/gm02/gm0212.h"
#include "gimmick/gm01/gm012c.h"
#include "gimmick/gm022b.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookArgs.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/side/pl0045/pl0045.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "scene/EndingMode.h"
#include "hit/ColGroupSets.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "sound/SoundApi.h"
#include "ui/ViewerUi.h"

#include <algorithm>

namespace {

using R = cR210;

int FA210(int n)
{
    return IsProgressFlagSet(n);
}

void EndControlA210()
{
    ScenarioManager::EndScriptControl(0);
}

void WarpPlayerA210(float x, float y, float z, float yaw)
{
    if (auto* p = dynamic_cast<cPlayerView*>(gPlayer))
        p->WarpToIdle(D3DXVECTOR4(x, y, z, 1.0f), D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f), 1, 1, 1, 0, 1);
    else if (gPlayer != nullptr)
        gPlayer->Position() = D3DXVECTOR4(x, y, z, 1.0f);
}

constexpr int kPoisonFallFlag = 17;
constexpr float kChildSearchDropY = 47.99f;
constexpr float kLowCameraPitch = 0.2617994f;
// No pitch limit of its own: the camera's own bound holds.
constexpr float kNoPitchLimit = 3.14159265f;
constexpr int kChildFightGroupBit = 2;
constexpr std::uint32_t kScriptOrEvent210 = 0x80400000u;
constexpr int kGameFlagsControlWord210 = 2;

} // namespace

// ---- predicates

int cR210::FirstSwitchReady()
{
    return FA210(SCE_FLAG_R211_START) && !FA210(SCE_FLAG_R211_SWITCH_1) && EnemySetIsEnded(25) != 0 ? 1 : 0;
}

int cR210::SecondSwitchReady()
{
    return FA210(SCE_FLAG_R211_CAMERA_RIZIZO02_END) && !FA210(SCE_FLAG_R211_SWITCH_2) && EnemySetIsEnded(28) != 0 ? 1
                                                                                                                 : 0;
}

int cR210::BattleOver()
{
    return IsBattleIdle();
}

int cR210::PoisonCheck()
{
    if (TestSceneFlag(16, SceneFlagStore::kInside) != 0)
        return 1;
    cGameObj* a = Placed(kEm0000, 67);
    cGameObj* b = Placed(kEm0000, 68);
    if (a == nullptr || b == nullptr)
        return 0;
    a->OnCommand(1);
    b->OnCommand(1);
    return a->hp <= 1 || b->hp < 2 ? 1 : 0;
}

int cR210::PlayerReady()
{
    if (gPlayer == nullptr)
        return 0;
    const auto* view = dynamic_cast<const cPlayerView*>(gPlayer);
    return view == nullptr || view->IsSettled() != 0 ? 1 : 0;
}

int cR210::ChildSwitchOn()
{
    return GimmickSwitchIsOn(Placed(kGm0211, 27));
}

// ---- tasks

void cR210::TaskIntro(int)
{
    ShowAreaTitle(10);
    PlayRoomEvent(1, 3);
    RoomEffect(0, 1);
    EndControlA210();
}

void cR210::TaskFirstSwitch(int)
{
    SetProgressFlag(SCE_FLAG_R211_BREAK_SAKU);
    PlayRoomEvent(1, 12);
    BattleResultSeqSetFlags();
    EndControlA210();
}

void cR210::TaskGateCamera(int)
{
    gm022b::KillPlateEffects(Placed(kGm022b, 70));
    PlayRoomEvent(0, 88);
    RoomEffect(29, 29);
    SoundPlaySe("r210", 628);
    RoomSaveCheckpoint(8, kRoom);
    EndControlA210();
}

void cR210::TaskSnakeFight(int)
{
    BattleBarrierOn(1, 0, 0, 2);
    for (int entry : {17, 18})
        if (cGameObj* s = BringOut(kEm0020, entry))
            s->Disable();
    const int skipped = PlayRoomEvent(1, 9) == 1 ? 1 : 0;
    KillRoomEffects(1);
    ScriptEndControl(0x40000000);
    ScenarioManager::Wait(50);
    for (int entry : {17, 18})
        if (cGameObj* s = Placed(kEm0020, entry))
            s->OnCommand(1);
    ObjSetForEachMatch(kGm0122, 21, [](cObj* o) { o->Enable(); }, kRoom);
    SpawnFromEnemySet(20, D3DXVECTOR4(0.0f, -5000.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), nullptr, 0);
    // The snakes are found again after the event and the wait.
    cGameObj* a = Placed(kEm0020, 17);
    cGameObj* b = Placed(kEm0020, 18);
    for (cGameObj* s : {a, b})
        if (s != nullptr)
            EnemySetAttach(20, s);
    if (cGameObj* first = EnemySetFindMemberById(20, kEm0000, 0))
        first->ForceDeath(0);
    if (skipped != 0) {
        em0020::TakeSkipPlaceA(a);
        em0020::TakeSkipPlaceB(b);
    }
    for (cGameObj* s : {a, b})
        if (s != nullptr)
            s->hp = s->maxHp;
    EnemySetSetHold(20, 1);
    EnemySetSetEnabled(20, 1);
    StartEnemySetBattle(20);
    BattleStartCue();
    ScriptEndControl(0);
    WaitBattleOver();
    ScriptBeginControl(0);
    SetProgressFlag(SCE_FLAG_R211_SNAKE_END);
    ScriptBeginControl(0x40000000);
    PlayRoomEvent(1, 6);
    BattleResultSeqSetFlags();
    RoomSaveCheckpoint(0, kRoom);
    EndControlA210();
}

void cR210::TaskSecondSwitch(int)
{
    for (int entry = 60; entry <= 63; ++entry)
        BringOut(kGm0212, entry);
    for (int entry = 78; entry <= 80; ++entry)
        BringOut(kGm012b, entry);
    gm022b::StartMove(Placed(kGm022b, 71), 0, -100.0f, 5.0f);
    PlayRoomEvent(1, 25);
    SetProgressFlag(SCE_FLAG_R211_CAMERA_RIZIZO02_END);
    ScriptEndControl(0);
    while (cGameObj* wall = Placed(kBm0065, 81)) {
        if (wall->IsRetired())
            break;
        ScenarioManager::Wait(1);
    }
    if (cGameObj* lock = BringOut(kGm005a, 50))
        lock->OnCommand(0);
    ScriptBeginControl(0);
    PlayRoomEvent(1, 18);
    SetRoomCameraTrackParam(0, 6, -1);
    EnemySetSetEnabled(28, 1);
    ScriptEndControl(0);
    SetRoomCollisionParam(0, 10, -1);
    SetProgressFlag(SCE_FLAG_R211_SWITCH2_FIGHT_BEGIN);
    EndControlA210();
}

void cR210::TaskSecondSwitchEnd(int)
{
    EnemySetEnd(26);
    BattleResultSeqSetFlag4();
    PlayRoomEvent(1, 13);
    ObjSetForEachMatch(kEt0081, 80, [](cObj* o) {
        if ((o->flags.load() & cObj::kFlagGameObj) != 0)
            static_cast<cGameObj*>(o)->OnCommand(0);
    }, kRoom);
    BattleResultSeqSetFlags();
    RoomSaveCheckpoint(9, kRoom);
    EndControlA210();
}

void cR210::TaskMonkeyFight(int)
{
    if (gGameProgress.difficulty == 4)
        ObjSetForEachOfId(kEt0106, [](cObj* o) {
            if ((o->flags.load() & cObj::kFlagGameObj) != 0)
                static_cast<cGameObj*>(o)->OnCommand(1);
        }, kRoom);
    BattleBegin();
    StartEvent(1, 7);
    EnemySetSetHold(2, 1);
    EnemySetSetEnabled(2, 1);
}

void cR210::TaskMonkeyEnd(int)
{
    PlayRoomEvent(1, 8);
    EndControlA210();
}

void cR210::TaskChildCamera(int)
{
    cGameObj* sw = Placed(kGm0211, 27);
    // The door's off form: wing 0 ajar by 20 degrees, wing 1 shut.
    GimmickSwitchTilt(sw, 0, 20.0f);
    if (gm0210* door = ObjLiveAs<gm0210>(sw))
        door->SetWing(1, 0.0f);
    PlayRoomEvent(1, 2);
    GimmickSwitchSet(Placed(kGm0211, 27), 1, kSlowClose210);
    for (int entry : {57, 58, 67, 68})
        BringOut(kEm0000, entry);
    BattleResultSeqStart(kBridgeVerse);
    RoomSaveCheckpoint(7, kRoom);
    EndControlA210();
}

void cR210::TaskPoisonBridge(int)
{
    SetRoomCollisionParam(0, 0, kApproachRoom);
    SoundAreaEnableEnv(kRoom, 1, 0);
    EnemySetSetEnabled(27, 1);
    for (int entry : {57, 58})
        if (cGameObj* e = Placed(kEm0000, entry))
            e->Disable();
    for (int entry : {59, 66})
        BringOut(kEm0000, entry);
    BringOut(kGm0217, 65);
    BringOut(kBm0060, 56);
    PlayRoomEvent(1, 10);
    SetProgressFlag(SCE_FLAG_R211_BRIDGE_POISON_EV_END);
    for (int entry : {57, 58})
        if (cGameObj* e = Placed(kEm0000, entry))
            e->Enable();
    SetProgressFlag(SCE_FLAG_R211_BRIDGE);
    RoomSaveCheckpoint(7, kRoom);
    EndControlA210();
}

void cR210::TaskBridgeEnd(int)
{
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    for (int entry : {57, 58})
        if (cGameObj* e = Placed(kEm0000, entry))
            e->SetAction(cObj::kModeNormal, 50, 0, 1);
}

void cR210::TaskFindChildBegin(int)
{
    ScriptBeginControl(0x8800000);
    if (Placed(kGm0211, 27) != nullptr)
        ScenarioManager::Wait(25);
    SetPlacementHold(kPl0045, 6, 0, kRoom);
    PlayRoomEvent(1, 15);
    SetRoomEffectParam(0, 0, -1);
    SetRoomEffectParam(0, 5, -1);
    KillRoomEffects(0);
    SetRoomCollisionAll(0, kStreetRoom);
    if (cGameObj* child = BringOut(kPl0045, 6))
        child->Disable();
    cGameObj* sw = Placed(kGm0211, 27);
    GimmickSwitchSetState(sw, 0);
    GimmickSwitchSet(sw, 1, kShutAtOnce210);
    PlayRoomEvent(0, 41);
    if (cGameObj* child = BringOut(kPl0045, 6))
        child->Enable();
    WarpPlayerA210(0.0f, 37.99f, -87.07f, -2.7925267f);
    ScriptEndControl(0);
    SetProgressFlag(SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END);
}

void cR210::TaskFindChild(int)
{
    // Outside the special game mode the player drops in from above.
    WarpPlayerA210(0.0f, IsSpecialGameMode() != 0 ? 37.99f : kChildSearchDropY, -87.07f, -2.7925267f);
    SetRoomEffectParam(0, 0, -1);
    SetRoomEffectParam(0, 5, -1);
    KillRoomEffects(0);
    SetRoomCollisionAll(0, kStreetRoom);
    GimmickSwitchSet(BringOut(kGm0211, 27), 1, kShutAtOnce210);
    cGameObj* child = BringOut(kPl0045, 6);
    cGameObj* guard = BringOut(kPl0046, 8);
    if (child == nullptr || guard == nullptr) {
        // Without them the step cannot run: control goes back all the same.
        HwDebugPrint("[cR210] find child: child or guard missing\n");
        EndControlA210();
        return;
    }
    child->Activate();
    guard->Position() = D3DXVECTOR4(0.86f, 38.0f, -82.642f, 1.0f);
    child->Position() = guard->Position();
    child->Angles() = guard->Angles();
    child->SetAction(cObj::kModeNormal, 5, 0, 0);
    BattleBarrierOn(2, 3, 0, 2);
    const int health = child->hp;
    if (!FA210(SCE_FLAG_R211_SARU))
        SetProgressFlag(SCE_FLAG_R211_SARU);
    BattleBegin();
    ColGroupSets::SetGroupBitAll(kChildFightGroupBit);
    EnemySetSetHold(10, 1);
    EnemySetSetEnabled(10, 1);
    StartEnemySetBattle(10);
    BattleStartCue();
    ScriptEndControl(0);
    WaitBattleOver();
    EndSpecialModeIfActive();
    ScenarioManager::Wait(1);
    BattleBarrierOff(2, 3, 0, 2);
    ScriptBeginControl(0);
    child = Placed(kPl0045, 6);
    if (IsSpecialGameMode() == 0 && child != nullptr && child->hp == health)
        gGameProgress.markBits |= 1u;
    ColGroupSets::ClearGroupBitAll(kChildFightGroupBit);
    if (cGameObj* g = Placed(kPl0046, 8))
        g->Deactivate();
    GimmickSwitchSetState(Placed(kGm0210, 28), 0);
    if (child != nullptr) {
        pl0045::RestoreHealth(child);
        child->SetMeshFlag40000Off();
    }
    SetRoomCollisionAll(1, kStreetRoom);
    SetRoomEffectParam(1, 0, -1);
    SetRoomEffectParam(1, 5, -1);
    SetRoomFlagAll(1, kRuinsRoom);
    ScenarioManager::Wait(60);
    if ((child = Placed(kPl0045, 6)) != nullptr) {
        pl0045::ResumeIdle(child);
        pl0045::SetDisabledWithCompanion(child, 1);
    }
    if (PlayRoomEvent(0, 42) == 1) {
        WarpPlayerA210(4.31f, 37.99f, -88.6f, -2.8429668f);
        if ((child = Placed(kPl0045, 6)) != nullptr && gPlayer != nullptr) {
            pl0045::ResumeIdle(child);
            const D3DXVECTOR4 p = gPlayer->Position();
            child->Position() = D3DXVECTOR4(p.x - 1.5f, p.y, p.z, p.w);
        }
    }
    if ((child = Placed(kPl0045, 6)) != nullptr)
        pl0045::SetDisabledWithCompanion(child, 0);
    SetRoomFilterParam(0, 27, -1);
    SetRoomFilterParam(1, 28, -1);
    ScenarioManager::Wait(1);
    SetProgressFlag(SCE_FLAG_R211_FIND_RIZIZO_CLEAR);
    RoomSaveCheckpoint(14, kRoom);
    EndControlA210();
}

void cR210::TaskFallDeath(int)
{
    if (gPlayer != nullptr) {
        gPlayer->SetAction(cObj::kModeNormal, 454, 0, 1);
        gPlayer->hp = 0;
    }
    HwDebugPrint("[cR210] poison fall\n");
    EndControlA210();
}

// ---- watchers

void cR210::WatchGateMirror()
{
    for (auto [entry, flag] : {std::pair{70, kMirrorA}, std::pair{71, kMirrorB}}) {
        if (gm022b::IsIdle(Placed(kGm022b, entry)) != 0)
            SetProgressFlag(flag);
        else
            ClearProgressFlag(flag);
    }
}

// Down in the gate's pit the camera looks 15 degrees down on the player.
void cR210::WatchLowCamera()
{
    if (gPlayer != nullptr && gPlayer->Position().y <= -2.0f)
        CameraManager::MainCamera().SetPitch(kLowCameraPitch, kNoPitchLimit);
}

namespace {

// The pieces get the gate's angle word; the gate checks them when all three
// exist.
void LineUpA210(int gateEntry, int firstPiece, float angle)
{
    cGameObj* gate = cR210::Placed(cR210::kGm022b, gateEntry);
    if (gate == nullptr)
        return;
    cGameObj* pieces[3];
    int found = 0;
    for (int i = 0; i < 3; ++i)
        if ((pieces[i] = cR210::Placed(cR210::kGm011e, firstPiece + i)) != nullptr) {
            pieces[i]->OnCommand(static_cast<int>(angle));
            ++found;
        }
    if (found == 3)
        gm022b::CheckLineUp(gate, pieces, angle);
}

} // namespace

void cR210::WatchLineUpA()
{
    LineUpA210(70, 72, 180.0f);
}

void cR210::WatchLineUpB()
{
    LineUpA210(71, 75, 200.0f);
}

void cR210::WatchClampX()
{
    if (gPlayer == nullptr)
        return;
    D3DXVECTOR4& p = gPlayer->Position();
    if (p.z >= -70.0f && p.z <= -27.5f && p.x > 42.75f)
        p.x = 42.75f;
}

void cR210::WatchEt0081()
{
    if (Placed(kEt0081, 80) == nullptr)
        BringOut(kEt0081, 80);
}

// The poison fall: once per room start, while no script holds control.
void cR210::WatchPoisonFall()
{
    if (fallHandled != 0 || gPlayer == nullptr || ScenarioManager::IsScriptControlHeld())
        return;
    const D3DXVECTOR4 c = gPlayer->Position();
    const bool inArea = TestSceneFlag(kPoisonFallFlag, SceneFlagStore::kInside) != 0;
    const bool fallen = (inArea && c.y <= 16.76f) || (!inArea && c.z < -16.0f && c.y <= 22.0f) ||
                        (c.y < 29.0f && c.z < -65.0f && c.x > -7.0f && c.x < 7.0f) || c.y <= 15.0f;
    if (!fallen)
        return;
    fallHandled = 1;
    StartScript(&cR210::TaskFallDeath, 0, 0x800000);
}

void cR210::WatchFence()
{
    cGameObj* fence = Placed(kGm012c, ObjSetRule::kAnyNumber);
    if (fence == nullptr)
        return;
    // The barrier says it broke; a stand-in of another class by retiring.
    const gm012c* barrier = AsGm012c(fence);
    if (barrier != nullptr ? barrier->broken != 0 : fence->IsRetired())
        SetProgressFlag(SCE_FLAG_R211_BREAK_SAKU);
}

void cR210::WatchSnakeSlow()
{
    if (TestSceneFlag(70, SceneFlagStore::kInside) == 0)
        return;
    gPlayerRecord.EndSlowState();
    SetProgressFlag(SCE_FLAG_R211_SNAKE_SLOW_END);
}

// Collision group 10 stands while the player holds the lock-on.
void cR210::WatchLockCollision()
{
    const auto* view = dynamic_cast<const cPlayerView*>(gPlayer);
    SetRoomCollisionParam(view != nullptr && view->LockOnHeld() != 0 ? 1 : 0, 10, -1);
}

void cR210::WatchEnemyCleanUp()
{
    if ((GameFlags::Get(kGameFlagsControlWord210) & kScriptOrEvent210) != 0 || FA210(kPhase3))
        return;
    for (int n = 0; n < 100; ++n) {
        cGameObj* e = FindEnemyInSet(kEm0000, n);
        if (e == nullptr)
            break;
        if (e->Position().y <= 15.0f && !e->IsRetired())
            e->Retire();
    }
    for (int entry : {57, 58, 59, 66, 67, 68})
        if (cGameObj* e = Placed(kEm0000, entry); e != nullptr && e->Position().y <= 15.0f)
            e->Retire();
}

// ---- event hooks

void cR210::OnEvent9Code(int a, float, int b)
{
    if (a != 0)
        ObjSetForEachMatch(kGm0122, 21, [](cObj* o) { o->Enable(); }, kRoom);
    if (b == 10 && Placed(kEm0020, 17) != nullptr && Placed(kEm0020, 18) != nullptr)
        BattleStartCue();
}

namespace {

bool AtCutStartA210(EventHookContext context, int cut)
{
    return EventHookArgs::GetCutNumber(context) == cut && EventHookArgs::GetCutTime(context) < 1.0f;
}

void DropA210(int entry, int disable)
{
    if (cGameObj* e = cR210::Placed(cR210::kEm0000, entry)) {
        e->Position().y = -500.1f;
        if (disable != 0)
            e->Disable();
    }
}

} // namespace

void cR210::OnEvent6Code(int, float, int b)
{
    if (cGameObj* spring = Placed(kGm0228, 21); spring != nullptr && b == 0)
        spring->SetSwitch(1);
}

void cR210::OnEvent10Frame(EventHookContext context)
{
    const int cut = EventHookArgs::GetCutNumber(context);
    if (AtCutStartA210(context, 4)) {
        const bool standers = Placed(kEm0000, 67) != nullptr || Placed(kEm0000, 68) != nullptr;
        static constexpr int kStanders[] = {67, 68};
        static constexpr int kOthers[] = {66, 59};
        for (int entry : standers ? kStanders : kOthers)
            DropA210(entry, 1);
        for (int entry : {59, 66})
            if (cGameObj* e = Placed(kEm0000, entry))
                e->Position().y += 15.0f;
    }
    if (AtCutStartA210(context, 6))
        for (int entry : {59, 66})
            if (cGameObj* e = Placed(kEm0000, entry))
                e->Deactivate();
    if (cut > 3)
        for (int entry : {59, 66})
            if (cGameObj* e = Placed(kEm0000, entry))
                e->Position().y -= 0.35f;
}

void cR210::OnEvent10End(EventHookContext)
{
    for (int entry : {59, 66})
        DropA210(entry, 1);
}

// The find-child event's camera: a fixed eye and target, the eye coming
// down 10 over the first 20 frames of cut 0 while the player sinks.
void cR210::OnEvent14Frame(EventHookContext context)
{
    D3DXVECTOR4 eye(-1.29f, 19.91f, -26.43f, 1.0f);
    const D3DXVECTOR4 target(-1.56f, 14.0f, -24.18f, 1.0f);
    if (EventHookArgs::GetCutNumber(context) == 0) {
        const float t = std::min(EventHookArgs::GetCutTime(context) * 0.05f, 1.0f);
        eye.y += (1.0f - t) * 10.0f;
        if (gPlayer != nullptr)
            gPlayer->Position().y -= 0.005f;
    }
    cCamera& camera = CameraManager::MainCamera();
    camera.SetLookAt(eye, target, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    camera.Reset(0.0f, 1);
    camera.Update();
}

void cR210::OnEvent14Code(int, float, int b)
{
    if (b != 0)
        return;
    ShowScriptMessage("死亡リザルト", 60, 0);
    SetProgressFlag(kDeathResult);
}

void cR210::OnEvent15Start(EventHookContext)
{
    if (gPlayer != nullptr && gPlayer->Position().z < -64.0f)
        gPlayer->Position().z = -64.0f;
}

void cR210::OnEvent18Code(int, float, int b)
{
    if (b == 0) {
        EspManager::EndByKey(60.0f, 4, nullptr, 1);
        for (int entry = 78; entry <= 80; ++entry)
            gm012b::RunDown(Placed(kGm012b, entry));
        SoundFadeCue("r210", 487, 0.0f, 60.0f, kSoundRampFromCurrent);
    } else if (b == 1) {
        for (int entry = 60; entry <= 63; ++entry)
            gm0212::Stop(Placed(kGm0212, entry));
    }
}

void cR210::OnEvent25Frame(EventHookContext context)
{
    if (EventHookArgs::GetCutNumber(context) >= 4 && gPlayer != nullptr)
        gPlayer->SetPosRot(D3DXVECTOR4(39.81f, 21.14f, -73.8f, 1.0f), gPlayer->Angles(), 1);
}

void cR210::OnEvent25Code(int, float, int b)
{
    if (b != 0)
        return;
    SoundAreaEnableEnv(kRoom, 1, 1);
    gm022b::SetModeSpeed(Placed(kGm022b, 71), 5.0f);
    for (int entry = 60; entry <= 63; ++entry)
        if (cGameObj* pillar = Placed(kGm0212, entry))
            pillar->Activate();
    gm012b::StartSpin(Placed(kGm012b, 78), gm012b::kOneDegree);
    for (int entry : {79, 80})
        gm012b::StartSpin(Placed(kGm012b, entry), -gm012b::kOneDegree);
    EspManager::CallEffectOnObject(kEffectBank, 4, nullptr, nullptr, 0, nullptr, 0);
}
