// Room 0x130's trigger chain, its scenario tasks and its event hooks.

#include "room/cR130.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "event/EventSystem.h"
#include "enemy/LinkedPartnerRules.h"
#include "gimmick/CityGimmicks.h"
#include "hit/ColGroupSets.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "model/node/cModelNode.h"
#include "render/FadeManager.h"
#include "render/filter/cFilterManager.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleRecord.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomIntro.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>

namespace {

namespace City = CityGimmicks;

int F130(int n)
{
    return IsProgressFlagSet(n);
}

void Set130(std::initializer_list<int> flags)
{
    for (int f : flags)
        SetProgressFlag(f);
}

void Wait130(int frames)
{
    ScenarioManager::Wait(frames);
}

int Save130(int point)
{
    HwDebugPrint("[cR130] restart point %d\n", point);
    return RoomSaveCheckpoint(point, cR130::kRoom);
}

// A nonzero result is read by the callers as the event having been skipped. LavaSurfing then
// places the player differently, and RotaryBattle brings in the enemies itself.
int Event130(int kind, int number)
{
    HwDebugPrint("[cR130] event (%d, %d)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

void Effect130On(const cRoom* room, int effect, int key)
{
    EspManager::CallEffect(nullptr, cR130::kEffectBank, effect, nullptr, nullptr, nullptr, nullptr, key, room, 0);
}

constexpr std::uint32_t kEnemyKind130 = 0x20000;

// The player upright again: identity orientation (and its history copies),
// zero angles, its place kept; with no ground under it until it lands.
void ResetPlayerOrientation130(bool clearGround)
{
    if (gPlayer == nullptr)
        return;
    // Passed as true where an event starts and as false at the end of event 50, where the player
    // keeps whatever ground it has.
    if (clearGround)
        gPlayer->ClearGround();
    OpeningRooms::ResetPlayerOrientation();
    gPlayer->SetPosRot(gPlayer->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 1);
}

// With no player view the answer is 0, so the tower rules that need a landing wait instead of
// firing.
int Grounded130t()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->IsGrounded() != 0 ? 1 : 0;
}

void SettleHold130(int frames)
{
    // Holds for at most the given number of frames and stops early once the player has settled. A
    // player already settled costs no wait at all, while a missing view uses up the full count.
    // The bit is raised again before each wait, so it is up for every held frame.
    for (int i = 0; i < frames; ++i) {
        const cPlayerView* view = MainPlayerView();
        if (view != nullptr && view->IsSettled() != 0)
            break;
        GameFlags::SetBits(cR130::kStateWord, cR130::kSettleBit);
        Wait130(1);
    }
    // Reached by both ways out of the loop, so the bit never outlives the hold.
    GameFlags::ClearBits(cR130::kStateWord, cR130::kSettleBit);
}

// Event (0, 24)'s frame hook would switch the extra state records of the
// bm0064 and bg01d0 placements (SetPlacementAttrMatch) at cut 29; the
// placements keep no such record here, so the event has no hook.
constexpr EventHooks kHooks5{nullptr, nullptr, cR130::Event5Cue, nullptr};
// The slots are start, frame, cue and end, in that order; a null slot means the event has no hook
// of that sort.
constexpr EventHooks kHooks48{cR130::SurfStart, cR130::SurfIntroFrame, cR130::SurfEnemiesCue, nullptr};
constexpr EventHooks kHooks49{cR130::TowerCameraStart, cR130::TowerCameraFrame, cR130::TowerCameraCue, nullptr};
constexpr EventHooks kHooks50{cR130::EventResetCamera, nullptr, nullptr, cR130::TowerEventEnd};
constexpr EventHooks kHooks52{cR130::EventResetCamera, nullptr, nullptr, nullptr};
constexpr EventHooks kHooks64{nullptr, cR130::RotaryEnemyFrame, cR130::RotaryBattleCue, nullptr};
struct cR130HookRow {
    int number;
    const EventHooks* hooks;
};
// Registering and unregistering both walk this table, so a new event needs only its row here. The
// rows point at the constants above because removal goes by the hook object, not by the event
// number.
constexpr cR130HookRow kR130Hooks[] = {{5, &kHooks5},   {48, &kHooks48}, {49, &kHooks49},
                                       {50, &kHooks50}, {52, &kHooks52}, {64, &kHooks64}};

D3DXVECTOR4 Through130(float x, float y, float z, const D3DXMATRIX& m)
{
    const D3DXVECTOR3 in(x, y, z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &in, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}

D3DXVECTOR4 Toward130(const D3DXVECTOR4& from, const D3DXVECTOR4& to, float k)
{
    return D3DXVECTOR4(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k, 1.0f);
}

// This frame's share of the way, 1 / (counter + 1); the counter one down.
float TowerStep130()
{
    // Shrinking the divisor as the counter falls gives equal steps toward a goal that stands
    // still. From 20 the shares are 1/21, then 1/20 of the remaining 20/21, which is 1/21 again,
    // and so on. At 0 the share is 1, so after 21 calls the camera sits on its goal and then
    // follows it exactly. Call it once per frame, since each call uses up a step.
    const float k = 1.0f / static_cast<float>(cR130::towerBlend + 1);
    if (cR130::towerBlend > 0)
        --cR130::towerBlend;
    return k;
}

// The pointer leads into the live player object, so use it within the frame and do not store it.
// It is null when there is no player.
const D3DXMATRIX* PlayerFrame130()
{
    return gPlayer != nullptr ? &gPlayer->Root().world : nullptr;
}

} // namespace

std::int32_t cR130::towerBlend = 0;

void cR130::RegisterHooks130()
{
    for (const cR130HookRow& r : kR130Hooks)
        RegisterEventHooks(1, kRoom, r.number, *r.hooks);
}

void cR130::UnregisterHooks130()
{
    for (const cR130HookRow& r : kR130Hooks)
        UnregisterEventHooks(*r.hooks);
}

// ---- the chain: the first rule that acts ends it, but those that go on

void cR130::TriggerChain()
{
    // No rule is tested while a script has control. The tasks rely on this: they can set a begin
    // flag first and start the battle later without the matching end rule seeing the gap.
    if (!NoScriptControl())
        return;
    if (!F130(kStartupEvent)) {
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR130::StartupEvent, 0);
        return;
    }
    // Starts on leaving, not on entering: the player must be outside both area 20 and area 21.
    if (!TestSceneFlag(20, SceneFlagStore::kInside) && !TestSceneFlag(21, SceneFlagStore::kInside) &&
        !F130(kBazaarBattleBegin)) {
        StartScript(&cR130::BazaarBattle, 0, 0);
        return;
    }
    // A begun battle that has gone idle counts as finished. The begin flag is needed as well,
    // since no battle has run before it and idle would mean nothing.
    if (F130(kBazaarBattleBegin) && !F130(kBazaarBattleEnd) && IsBattleIdle() != 0) {
        StartScript(&cR130::BazaarBattleEnd, 0, 0);
        return;
    }
    if (F130(kBazaarBattleEnd) && !F130(kVizudCatchBegin) && TestSceneFlag(0, SceneFlagStore::kInside)) {
        StartScript(&cR130::VizudCatch, 0, 0x8800000u);
        return;
    }
    if (F130(kVizudCatchBegin) && !F130(kVizudCatchEnd) && TestSceneFlag(1, SceneFlagStore::kInside)) {
        StartScript(&cR130::VizudCatchEnd, 0, 0);
        return;
    }
    if (F130(kVizudCatchEnd) && !F130(kBlueDogBattleBegin) && TestSceneFlag(2, SceneFlagStore::kInside)) {
        StartScript(&cR130::BlueDogBattle, 0, 0);
        return;
    }
    if (F130(kBlueDogBattleBegin) && !F130(kBlueDogBattleEnd) && IsBattleIdle() != 0) {
        StartScript(&cR130::BlueDogBattleEnd, 0, 0);
        return;
    }
    // Raises the lava ball flag that the next rule waits for, and goes on down the chain without
    // returning.
    if (!F130(kDoorBreakBegin) && TestSceneFlag(12, SceneFlagStore::kInside)) {
        Set130({kDoorBreakBegin, kLavaBallControl});
        BeginScriptControlEx(1, 5, 0, -1, -1);
        SetRoomEffectParam(1, 2, kRoom);
        SetRoomCameraTrackParam(0, 11, kRoom);
    }
    // Area 3 brings in enemy set 10, whose damage the next rule adds up.
    if (F130(kLavaBallControl) && !F130(kSurfPreBattle) && TestSceneFlag(3, SceneFlagStore::kInside)) {
        SetProgressFlag(kSurfPreBattle);
        EnemySetSetEnabled(10, 1);
        surfHold = 0;
        if (pl0000* p = MainPlayer())
            p->EndSlowState(0);
        return;
    }
    // Two ways into the surfing: reaching the key 5 area, or dealing 1000 damage to set 10 as a
    // whole. For example, 600 on one enemy and 400 on another is enough, even if both are still
    // alive.
    if (F130(kSurfPreBattle) && !F130(kLavaSurfing) &&
        (TestSceneFlagKey(5, SceneFlagStore::kInside) || SurfSetDamage() >= kSurfDamage)) {
        EspManager::KillByKey(24, this, 0);
        ScenarioManager::BeginScriptControl(0x40000000u);
        StartScriptTask(&cR130::LavaSurfing, 0);
        return;
    }
    if (!F130(kTowerIn) && TestSceneFlag(7, SceneFlagStore::kInside)) {
        // The task's first steps run here, so rule 12 sees 531 this frame.
        SetProgressFlag(kTowerSave);
        Save130(7);
        SetProgressFlag(kTowerIn);
        StartScriptTask(&cR130::TowerIn, 0);
    }
    // Being inside area 11 is not enough; a player jumping or falling through it does not count
    // until it lands.
    if (F130(kTowerIn) && !F130(kTowerUpLava) && TestSceneFlag(11, SceneFlagStore::kInside) && Grounded130t())
        SetProgressFlag(kTowerUpLava);
    // Asks only for area 6 and a landing, not for the tower entry flag, so the fall does not
    // depend on TowerIn having run.
    if (!F130(kTowerFall) && TestSceneFlag(6, SceneFlagStore::kInside) && Grounded130t())
        StartScriptTask(&cR130::TowerFall, 0);
    // The flags go up here, before the task runs, so the rule cannot match twice; the task's own
    // set of kGoWallEnd repeats this one. Neither tower flag is asked for, so the wall can be
    // finished with the tower still standing.
    if (F130(kLavaSurfing) && !F130(kGoWallEnd) && TestSceneFlag(4, SceneFlagStore::kInside)) {
        Set130({kLavaBallControlEnd, kGoWallEnd});
        EspManager::KillByKey(0, this, 0);
        BattleEnd(1);
        StartScript(&cR130::GoWallEnd, 0, 0);
    }
    // This is the same key 5 area that can start the surfing. The progress flags decide which of
    // the two it means.
    if (F130(kGoWallEnd) && !F130(kRotaryBegin) && TestSceneFlagKey(5, SceneFlagStore::kInside)) {
        Save130(8);
        StartScript(&cR130::RotaryBattle, 0, 0x40000000u);
    }
    if (F130(kRotaryBegin) && !F130(kRotaryEnd) && IsBattleIdle() != 0)
        StartScript(&cR130::RotaryBattleEnd, 0, 0);
    // The flag is raised before the task starts, which keeps the closing event to a single run.
    if (F130(kRotaryEnd) && !F130(kRotaryEndEv)) {
        SetProgressFlag(kRotaryEndEv);
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR130::RotaryEndEvent, 0);
    }
    // A second way to area 0x140 beside RotaryEndEvent: once the battle is over, the open gm0025
    // of entry 90 is enough. No flag guards it, so the request repeats on each pass while that
    // object stays open.
    if (F130(kRotaryEnd) && City::IsOpen(Placed(kGm0025, 90, kRoom)))
        SceneManager::RequestRoom(0x140, 0, 0);
}

// ---- the tasks

void cR130::StartupEvent(int)
{
    CountStart(kTaskStartupEvent);
    SetProgressFlag(kStartupEvent);
    Event130(0, 24);
    ClearRoomParams7to9();
    HwDebugPrint("[cR130] room parameters 7 to 9 cleared\n");
    // Raised only after the opening event has returned, unlike kStartupEvent, which goes up first
    // to keep the chain from starting the event again.
    SetProgressFlag(kEv18Release);
    ColGroupSets::SetGroupBitAll(0);
    Save130(10);
    ScenarioManager::EndScriptControl(0);
}

void cR130::BazaarBattle(int)
{
    CountStart(kTaskBazaarBattle);
    Set130({kBazaarBattleBegin, kR132Read});
    // The battle has to be started before control is given back. Otherwise the chain would find
    // the begin flag set and the battle idle, and would go straight to BazaarBattleEnd.
    StartBattle(0, 0, 0);
    ScenarioManager::EndScriptControl(0);
}

void cR130::BazaarBattleEnd(int)
{
    CountStart(kTaskBazaarBattleEnd);
    SetProgressFlag(kBazaarBattleEnd);
    Event130(1, 16);
    Save130(0);
    ScenarioManager::EndScriptControl(0);
}

void cR130::VizudCatch(int)
{
    CountStart(kTaskVizudCatch);
    ScenarioManager::StopPlayerAndClearTarget();
    Save130(1);
    // Must be set before control is released below: from then on the chain may run while the
    // player still stands in area 0, and a clear flag would let it start this scene twice.
    SetProgressFlag(kVizudCatchBegin);
    SetRoomCollisionParam(0, 5, kRoom);
    cObj* catcher = ForceSpawnSetObjectAndWait(kGm0162, 0);
    SoundPlaySe("r130", 712);
    // Control is given back for up to 300 frames so that the player can come to rest, then taken
    // again for the event.
    ScriptEndControl(0);
    SettleHold130(300);
    SetPadVibration(0, 0.3f, 0.3f, 15, 0);
    ScriptBeginControl(0);
    Event130(1, 32);
    // If the spawn gave no object, the placed gm0162 of entry 0 is sized instead. The size depends
    // on the difficulty.
    City::SetCatchSize(catcher != nullptr ? catcher : Placed(kGm0162, 0), CatchSize(gGameProgress.difficulty));
    SetRoomObjectDisplayParam(0, 2, kRoom133);
    StartBattle(2, -1, 0);
    BattleResultSeqStart(2);
    SetRoomCameraAreaOn(0, kRoom);
    ScenarioManager::EndScriptControl(0);
}

// Undoes what VizudCatch set up: the display and collision parameters go from 0 back to 1, the
// result sequence is closed, the battle ends and camera area 0 is switched off.
void cR130::VizudCatchEnd(int)
{
    CountStart(kTaskVizudCatchEnd);
    SetProgressFlag(kVizudCatchEnd);
    SetRoomObjectDisplayParam(1, 2, kRoom133);
    SetRoomCollisionParam(1, 5, kRoom);
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    BattleEnd(1);
    SetRoomCameraAreaOff(0, kRoom);
    SoundBgmStopTrack(0, 36, 180.0f);
    SoundBgmFadeTrack(0, 54, 1.0f, 180.0f, kSoundKeepLevel, 0.0f);
    Save130(3);
    ScenarioManager::EndScriptControl(0);
}

void cR130::BlueDogBattle(int)
{
    CountStart(kTaskBlueDogBattle);
    cGameProgress::SetFileBit(9);
    Save130(3);
    SetProgressFlag(kBlueDogBattleBegin);
    // Puts the player on a fixed spot before the event plays, facing about -102 degrees (-1.77535
    // radians), wherever it entered area 2.
    if (cPlayerView* view = MainPlayerView())
        view->WarpToIdle(D3DXVECTOR4(-241.31f, -50.0f, -284.29f, 1.0f), D3DXVECTOR4(0.0f, -1.77535f, 0.0f, 0.0f), 0,
                         1, 1, 0, 1);
    Event130(0, 162);
    SetProgressFlag(kEva2Release);
    StartBattle(4, 1, 0);
    ScenarioManager::EndScriptControl(0);
}

void cR130::BlueDogBattleEnd(int)
{
    CountStart(kTaskBlueDogBattleEnd);
    SoundResume(0);
    SetProgressFlag(kBlueDogBattleEnd);
    ShowItemAndPlayEvent({23, 1, 18});
    Event130(1, 17);
    SetRoomObjectDisplayParam(1, 2, kRoom137);
    SetRoomObjectDisplayParam(0, 0, kRoom137);
    Save130(4);
    ScenarioManager::EndScriptControl(0);
}

void cR130::LavaSurfing(int)
{
    CountStart(kTaskLavaSurfing);
    SetProgressFlag(kLavaSurfing);
    // Event 48 is requested before event 47 plays, so that it can load behind it and follow
    // directly.
    PreloadEvent(1, 48);
    Event130(1, 47);
    SetProgressFlag(kSurfBeginEvEnd);
    SetRoomObjectDisplayParam(1, 2, kRoom137);
    SetRoomCollisionParam(1, 2, kRoom);
    BattleEnd(1);
    // UiResetFlag would clear the flag word of a UI record that BattleEnd
    // raises; neither keeps such a word here, so there is nothing to clear.
    SoundSetStateType(5);
    // SurfIntroFrame and SurfEnemiesCue act during this event. Its result is kept because
    // PlacePlayer below is told whether it was skipped.
    const int skipped = Event130(1, 48);
    // Stays on after this task ends; TowerFall and RotaryBattle are the places that end it.
    SetRoomIntro(1);
    ScenarioManager::PlacePlayer(D3DXVECTOR4(-294.0f, -50.0f, -380.0f, 1.0f),
                                 D3DXVECTOR4(-2.44346f, 0.0f, 1.5707964f, 0.0f), 0, skipped != 0 ? 1 : 0, 0);
    EnemySetSetEnabled(6, 1);
    SetRoomCollisionParam(1, 3, kRoom);
    SetRoomEffectParam(1, 1, kRoom);
    SetProgressFlag(kSurfEnd);
    Save130(6);
    ScenarioManager::EndScriptControl(0);
}

void cR130::TowerIn(int)
{
    CountStart(kTaskTowerIn);
    Event130(1, 51);
    SetRoomCameraTrackParam(1, 6, kRoom);
    SetRoomCameraTrackParam(1, 7, kRoom);
    Effect130On(this, 25, 5);
    ScenarioManager::EndScriptControl(0);
}

void cR130::TowerFall(int)
{
    CountStart(kTaskTowerFall);
    // The tower's effects (key 5, from TowerIn) fade as it falls.
    EspManager::EndByKey(20.0f, 5, this, 0);
    SetProgressFlag(kTowerFall);
    // This call does not wait for the event, so the steps below run while it plays and the loop
    // further down polls for its end.
    PlayParallelEvent(1, 49);
    SetRoomCameraTrackParam(0, 6, kRoom);
    BattleResultSeqSetFlag4();
    EndRoomIntro(1);
    while (IsCurrentEventPlaying() != 0)
        Wait130(1);
    ScriptEndControl(0);
    // The same bit as in SettleHold130, but always for the full 80 frames, with no early way out
    // when the player settles.
    for (int i = 0; i < 80; ++i) {
        GameFlags::SetBits(kStateWord, kSettleBit);
        Wait130(1);
    }
    GameFlags::ClearBits(kStateWord, kSettleBit);
    ScenarioManager::EndScriptControl(0);
}

void cR130::GoWallEnd(int)
{
    CountStart(kTaskGoWallEnd);
    SetProgressFlag(kGoWallEnd);
    // Key 5 holds the effect TowerIn started. TowerFall ends it too, but the player can get here
    // without the tower having fallen.
    for (int key : {0, 3, 4, 5})
        EspManager::KillByKey(key, this, 0);
    ScenarioManager::EndScriptControl(0);
}

void cR130::RotaryBattle(int)
{
    CountStart(kTaskRotaryBattle);
    SetRoomObjectDisplayParam(0, 2, kRoom137);
    SetRoomCollisionParam(0, 2, kRoom);
    // TowerFall ends the intro as well, but the chain can reach this battle without it, so the
    // call is repeated here.
    EndRoomIntro(1);
    SetProgressFlag(kRotaryBegin);
    // When the event plays, RotaryBattleCue begins the battle and brings in set 8 step by step.
    // When it is skipped, the branch below brings the enemies in itself.
    if (Event130(1, 64) != 0) {
        cFadeManager::Set(0, 0xff000000u, 0x00000000u, 60, 0, 0, 123, -1);
        EnemySetSpawnNext(8, 0);
        EnemySetSpawnNext(8, 0);
        if (gPlayer != nullptr) {
            // Position() gives direct access to the vector, so the matrices have to be rebuilt to
            // match the new height.
            gPlayer->Position().y = -56.17f;
            gPlayer->UpdateMatrices();
        }
        // The first two em0051: command 7, the held weapon on bone 153.
        for (int n = 0; n < 2; ++n) {
            cGameObj* e = FindEnemyInSet(kEm0051, n);
            if (e == nullptr)
                continue;
            e->OnCommand(7);
            // An enemy without the partner interface gives null here and is left as it is, as is
            // one that holds no weapon.
            if (auto* holder = dynamic_cast<cLinkedPartnerOps*>(e))
                if (cGameObj* weapon = holder->HeldWeapon())
                    cHeldWeapon::AttachTo(weapon, e, 153);
        }
        HwDebugPrint("[cR130] rotary skipped: set 8 spawned\n");
    }
    ScenarioManager::EndScriptControl(0);
}

void cR130::RotaryBattleEnd(int)
{
    CountStart(kTaskRotaryBattleEnd);
    SetProgressFlag(kRotaryEnd);
    EspManager::KillByKey(0x30000, nullptr, 0);
    ColGroupSets::ClearGroupBitAll(2);
    // Pairs with SoundEnterQuiet in cue 3 of the rotary event.
    SoundLeaveQuiet(0);
    BattleWaitResultEnd();
    ScenarioManager::EndScriptControl(0);
}

void cR130::RotaryEndEvent(int)
{
    CountStart(kTaskRotaryEndEvent);
    Event130(0, 235);
    SceneManager::RequestRoom(0x140, 0, 0);
    ScenarioManager::EndScriptControl(0);
}

void cR130::UrbanBreak(int)
{
    CountStart(kTaskUrbanBreak);
    // Stays 1 for the whole effect, 70 frames in all: 10 of light vibration, then 60 in slow
    // motion.
    urbanBusy = 1;
    ObjSpawnInfo spawn;
    spawn.variant = 1;
    if (gPlayer != nullptr)
        spawn.position = gPlayer->centre;
    OpeningRooms::Create(kGm013f, &spawn);
    for (int i = 0; i < 10; ++i) {
        SetPadVibration(0, 0.3f, 0.3f, 1, 0);
        Wait130(1);
    }
    // Channel 4 runs at a fifth of its speed for the 60 frames of the loop below and is set back
    // to 1 after it.
    TimeScaleManager::SetChannelScale(4, 0.2f);
    cCamera& camera = CameraManager::MainCamera();
    for (int i = 0; i < 60; ++i) {
        camera.SetDistanceOverride(2.0f);
        camera.SetDistanceSpeed(7.0f);
        SetPadVibration(0, 0.8f, 0.8f, 30, 0);
        // From frame 25 on these values replace the ones set just above, before the frame is
        // waited out. The camera thus gets distance 2 for 25 frames and distance 4 for the other
        // 35.
        if (i >= 25) {
            camera.SetDistanceOverride(4.0f);
            camera.SetDistanceSpeed(10.0f);
        }
        Wait130(1);
    }
    TimeScaleManager::SetChannelScale(4, 1.0f);
    urbanBusy = 0;
}

void cR130::FallDeath(int)
{
    CountStart(kTaskFallDeath);
    HwDebugPrint("[cR130] fall death\n");
    if (pl0000* p = MainPlayer())
        p->StartFallDeath();
    ScenarioManager::EndScriptControl(0);
}

// ---- the event hooks

void cR130::Event5Cue(int, float, int value)
{
    // The cue values run against intuition: 0 sets the flag and 1 clears it. Other values change
    // nothing.
    if (value == 1)
        ClearProgressFlag(kDoorBreak);
    else if (value == 0)
        SetProgressFlag(kDoorBreak);
}

void cR130::SurfStart(EventHookContext)
{
    SetProgressFlag(kLavaSurfing);
}

void cR130::SurfEnemiesCue(int, float, int value)
{
    // The fourth number of each row is the turn about Y in radians, not a w; 1.0472 is 60 degrees.
    // It is moved into the angles below and the position gets a w of 1.
    static const D3DXVECTOR4 kAt[3] = {{-291.04f, -56.0f, -387.93f, 0.575959f},
                                       {-295.02f, -55.78f, -385.35f, 1.0472f},
                                       {-296.12f, -56.02f, -390.61f, 0.760963f}};
    // The enemies the event held back come out again.
    if (value == 1)
        ObjManager::SetKindDisabled(kEnemyKind130, 0);
    for (int i = 0; i < 3; ++i) {
        cGameObj* e = SurfEnemy(i);
        // SurfEnemy already skips empty nodes, so a null means no further enemy exists and the
        // loop can stop.
        if (e == nullptr)
            break;
        if (value == 1)
            e->SetPosRot(D3DXVECTOR4(kAt[i].x, kAt[i].y, kAt[i].z, 1.0f), D3DXVECTOR4(0.0f, kAt[i].w, 0.0f, 0.0f), 1);
        else if (value == 2)
            e->SetAction(cObj::kModeNormal, 50, 0, 1);
    }
}

void cR130::TowerCameraStart(EventHookContext)
{
    // These are progress flags and would last from an earlier playing. Left set, they would let
    // the frame hook move the camera before the first cue.
    ClearProgressFlag(kTowerTopCam);
    ClearProgressFlag(kTowerFallCam);
}

void cR130::TowerCameraCue(int, float, int value)
{
    // Without the tower's bone the cue is dropped whole: no flag goes up and the frame hook leaves
    // the camera's view alone.
    if (TowerBone() == nullptr)
        return;
    // Each cue restarts the blend from wherever the camera is then, so a change between the two
    // shots does not jump. The fall shot arrives in 21 frames, the top shot in 71.
    if (value == 0) {
        SetProgressFlag(kTowerFallCam);
        towerBlend = 20;
    } else if (value == 1) {
        SetProgressFlag(kTowerTopCam);
        towerBlend = 70;
    }
}

void cR130::TowerCameraFrame(EventHookContext context)
{
    SetRoomCameraAreaOff(7, kRoom);
    // The fall is tested first because its cue does not clear the top flag; with both set, the
    // fall shot wins.
    if (Flag(kTowerFallCam))
        TowerFallCamera(EventHookArgs::GetCutTime(context));
    else if (Flag(kTowerTopCam))
        TowerTopCamera();
}

void cR130::TowerTopCamera()
{
    const cModelNode* bone = TowerBone();
    if (bone == nullptr)
        return;
    cCamera& camera = CameraManager::MainCamera();
    const D3DXVECTOR4 wanted = Through130(-1.0f, 0.0f, 0.0f, bone->world);
    const D3DXVECTOR4 eye = Toward130(camera.View().GetEye(), wanted, TowerStep130());
    // Only the eye is moved; the target stays the one the camera already has.
    const D3DXVECTOR4 target = camera.View().GetTarget();
    camera.SetScriptView(eye, target, PlayerFrame130());
}

void cR130::TowerFallCamera(float time)
{
    // The blend counts frames through towerBlend, so the event time plays no part.
    static_cast<void>(time);
    const cModelNode* bone = TowerBone();
    if (bone == nullptr)
        return;
    cCamera& camera = CameraManager::MainCamera();
    D3DXVECTOR4 wantedEye = Through130(0.0f, 0.0f, 0.0f, bone->world);
    // Keeps the eye's goal at least one unit above the target's height of -54.82 while the bone
    // sinks. A bone at -60 still gives -53.82.
    wantedEye.y = std::max(wantedEye.y, -53.82f);
    // Taken once and shared, so that eye and target arrive together; a second call would use up
    // two steps in a frame.
    const float k = TowerStep130();
    const D3DXVECTOR4 eye = Toward130(camera.View().GetEye(), wantedEye, k);
    const D3DXVECTOR4 target =
        Toward130(camera.View().GetTarget(), D3DXVECTOR4(-396.96f, -54.82f, -485.69f, 1.0f), k);
    camera.SetScriptView(eye, target, PlayerFrame130());
}

void cR130::SurfIntroFrame(EventHookContext context)
{
    const int cut = EventHookArgs::GetCutNumber(context);
    const float time = EventHookArgs::GetCutTime(context);
    // Runs only in the first time unit of cut 0. The room parameters set to 0 here go back to 1
    // near time 850, below.
    if (cut == 0 && time < 1.0f) {
        SetRoomObjectDisplayParam(0, 2, kRoom137);
        SetRoomCollisionParam(0, 2, kRoom);
        // The player's surf motion on its secondary layer, from its start.
        if (cPlayerView* view = MainPlayerView())
            view->PlaySubMotionFile("r137.dat\\pl0010_c0c.mot", 0.0f);
    }
    if (time >= 680.0f) {
        RoomIntro::Hold();
        if (FilterManager().Started())
            FilterManager().BlendToPreset(1, 60);
    }
    if (time >= 850.0f && time < 851.0f) {
        SetRoomObjectDisplayParam(1, 2, kRoom137);
        SetRoomCollisionParam(1, 2, kRoom);
    }
}

void cR130::RotaryEnemyFrame(EventHookContext context)
{
    // Acts only in the first time unit of cut 5. The first em0051 of set 8 is put in place, turned
    // 60 degrees, and is left alone afterwards.
    if (EventHookArgs::GetCutNumber(context) != 5 || EventHookArgs::GetCutTime(context) >= 1.0f)
        return;
    if (cGameObj* e = FindSetMember(8, kEm0051, 0))
        e->SetPosRot(D3DXVECTOR4(-434.24f, -56.1f, -541.66f, 1.0f), D3DXVECTOR4(0.0f, 1.0471976f, 0.0f, 0.0f), 1);
}

void cR130::EventResetCamera(EventHookContext)
{
    ResetPlayerOrientation130(true);
    CameraManager::MainCamera().Reset(0.0f, 0);
    SetRoomCameraTrackParam(0, 6, kRoom);
}

void cR130::TowerEventEnd(EventHookContext)
{
    ResetPlayerOrientation130(false);
    D3DXVECTOR4 position, angles;
    // With no player or no stored checkpoint 8, the position is left as the event ended it.
    // Otherwise the player is put 15 units above the checkpoint, so a stored height of -56 becomes
    // -41.
    if (gPlayer != nullptr && RoomGetCheckpoint(&position, &angles, nullptr, 8, kRoom) != 0) {
        position.y += 15.0f;
        gPlayer->Position() = position;
    }
    CameraManager::MainCamera().Reset(90.0f, 0);
    RoomSaveCheckpoint(8, kRoom);
    BattleResultSeqSetFlags();
}

// The event's cues pace the battle: cue 0 readies the first mark count and the barrier, cue 1
// begins the battle and enables set 8, and cue 2 raises the count to 2. Cue 3 quiets the sound
// until RotaryBattleEnd.
void cR130::RotaryBattleCue(int, float, int value)
{
    switch (value) {
    case 0:
        EnemySetMarkCount(8, 1);
        BattleBarrierOn(2, 0, 2, 0xffff);
        break;
    case 1:
        BattleBegin();
        EnemySetSetEnabled(8, 1);
        EnemySetSetHold(8, 1);
        break;
    case 2:
        EnemySetMarkCount(8, 2);
        break;
    case 3:
        SoundEnterQuiet(0);
        SoundPause(0, 2, -1);
        break;
    default:
        break;
    }
}
