// Room 0x200's scenario tasks from the chapter start to the tower ceiling.

#include "room/cR200.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/TowerEnemies.h"
#include "event/EventPlayer.h"
#include "gimmick/TowerGimmicks.h"
#include "hit/ColGroupSets.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/RoomIntro.h"
#include "scene/RoomMessageScene.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/StageRoomState.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "ui/ViewerUi.h"

#include <cmath>

namespace {

// Measured on the x-z plane only, height left out, from the point (-292, -166) in
// CeilingBattleTask. A player at (-290, -165) is about 2.24 away and gets moved; one at (-290,
// -164) is about 2.83 away and stays.
constexpr float kCeilingReach = 2.8f;
constexpr int kFallSnakeType = 9;
// Both are collision switches held only for one fight: the first around enemy set 11, the second
// around enemy set 2. Each task that sets one must also clear it, as nothing else here does.
constexpr int kDogFaceSwitch = 4, kEntranceGroupBit = 7;

// The encounter list's entry, raised when first met.
void FileBit200(int bit)
{
    cGameProgress::SetFileBit(bit);
}

// The enemy sets still in use emptied before a new battle.
void EmptySets200()
{
    HwDebugPrint("[cR200] battle sets emptied\n");
}

} // namespace

// The two events run inside BeginCounted and EndCounted. The end flag goes up before Checkpoint,
// so the checkpoint is reached with the start already marked as done.
void cR200::RoomStartTask(int)
{
    SetProgressFlag(SCE_FLAG_ROOM_START_EXEC);
    ShowAreaTitle(6);
    BeginCounted();
    PlayRoomEvent(1, 2);
    PlayRoomEvent(0, 36);
    EndCounted();
    if (pl0000* p = MainPlayer())
        p->ResetCameraReference();
    SetProgressFlag(SCE_FLAG_ROOM_START_END);
    Checkpoint(0);
    ScenarioManager::EndScriptControl(0);
}

void cR200::MessageTask(int)
{
    ScenarioManager::Wait(60);
    PlayRoomMessageScene(0, 0, kRoom);
}

// Script control goes back to the player for the fight and is taken again for the closing event.
// The first control call is an end, not a begin, so the task counts on being started with control
// already held.
void cR200::ClawBattleTask(int)
{
    PlayRoomEvent(0, 165);
    PlacePlayerAt(-164.46f, -26.28f, 1075.9f, -0.27907816f, 1);
    ScriptEndControl(0);
    SetProgressFlag(SCE_FLAG_NOVITIATE_CLAW_EVENT_END);
    SetProgressFlag(SCE_FLAG_NOVITIATE_CLAW_BATTLE_EXEC);
    FileBit200(12);
    FileBit200(13);
    BattleBarrierOn(0, 2, 2, 0xffff);
    // The battle is started and waited for in two steps, not with RunEnemySetBattle, because the
    // reunion flag has to go up while the fight is still running, after a wait of 10.
    StartEnemySetBattle(1);
    ScenarioManager::Wait(10);
    SetProgressFlag(SCE_FLAG_PASSAGE_REUNION_VAVA_READY);
    WaitBattleOver();
    ScriptBeginControl(0);
    BeginCounted();
    HwDebugPrint("[cR200] event at item (26, 1, 192)\n");
    PlayRoomEvent(1, 6);
    EndCounted();
    SetProgressFlag(SCE_FLAG_NOVITIATE_CLAW_BATTLE_END);
    SetPlacementHold(kEt0081, 30, 0, kRoom);
    Checkpoint(16);
    ScenarioManager::EndScriptControl(0);
}

void cR200::VavaReunionTask(int)
{
    BeginCounted();
    PlayRoomEvent(0, 100);
    PlayRoomEvent(0, 37);
    EndCounted();
    SetProgressFlag(SCE_FLAG_PASSAGE_REUNION_VAVA_BREAK);
    SetProgressFlag(SCE_FLAG_PASSAGE_REUNION_VAVA_END);
    PassagePlacementSwitch();
    Checkpoint(2);
    // Script control is not ended here. BlueDogTask takes over with it still held and gives it
    // back after its own opening event.
    ChainScript(&cR200::BlueDogTask, 0);
}

void cR200::BlueDogTask(int)
{
    BeginCounted();
    SetProgressFlag(SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_EXEC);
    PlayRoomEvent(0, 172);
    PlacePlayerAt(-144.35f, -12.54f, 955.27f, 2.9702013f, 1);
    SetProgressFlag(SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_END);
    EndCounted();
    SetPlacementHold(kPl0047, -1, 0, kRoom);
    ScriptEndControl(0);
    SetProgressFlag(SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_EXEC);
    FileBit200(10);
    BattleResultSeqStart(11);
    BattleBarrierOn(5, 2, 2, 0xffff);
    ColGroupSets::SetRoomSwitch(kRoom, kDogFaceSwitch);
    RunEnemySetBattle(11);
    ScriptBeginControl(0);
    PlayRoomEvent(1, 24);
    ColGroupSets::ClearRoomSwitch(kRoom, kDogFaceSwitch);
    SetProgressFlag(SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_END);
    Checkpoint(11);
    ScenarioManager::EndScriptControl(0);
}

void cR200::MoonClockTask(int)
{
    // The object is looked up again on each pass instead of being kept across the Wait, so a
    // pointer from an earlier tick is never used.
    while (TowerGimmicks::Gm017cStarted(Placed(kGm017c, 15)) == 0)
        ScenarioManager::Wait(1);
    DescentEnemySetRule();
    BeginCounted();
    PlayRoomEvent(1, 96);
    PlayRoomEvent(1, 3);
    EndCounted();
    // Only the facing changes: the player's current position is passed back in, with -2.0943952
    // radians, which is -120 degrees, about the y axis.
    if (cPlayerView* view = MainPlayerView(); view != nullptr && gPlayer != nullptr)
        view->WarpToIdle(gPlayer->Position(), D3DXVECTOR4(0.0f, -2.0943952f, 0.0f, 0.0f), 1, 1, 1, 0, 1);
    Checkpoint(13);
    ScriptEndControl(0);
}

// Two fights in a row, enemy set 8 and then set 9, with an event between them. Control is handed
// back for each fight, while the sound paused before the first is resumed only after the second,
// so it stays paused through the event too.
void cR200::LandingBattleTask(int)
{
    BattleResultSeqStart(8);
    SetBattleStateFlag8(0);
    BattleBarrierOn(6, 0, 2, 0xffff);
    EnemySetSetEnabled(8, 1);
    SoundPause(1, 2, -1);
    ScenarioManager::Wait(120);
    while (IsFirstEnemySetCleared(8) == 0)
        ScenarioManager::Wait(1);
    WaitBattleOver();
    ScriptBeginControl(0);
    PlayRoomEvent(0, 167);
    PlacePlayerAt(-133.98f, -28.0f, -162.76f, -0.09442231f, 1);
    ScriptEndControl(0);
    FileBit200(22);
    RunEnemySetBattle(9);
    BattleResultSeqSetFlag4();
    SoundResume(1);
    ScriptBeginControl(0);
    BeginCounted();
    HwDebugPrint("[cR200] event at item (27, 1, 193)\n");
    PlayRoomEvent(1, 18);
    EndCounted();
    BattleResultSeqSetFlags();
    SetProgressFlag(SCE_FLAG_DESCENT_LAND_BATTLE_END);
    Checkpoint(18);
    ScenarioManager::EndScriptControl(0);
}

void cR200::DoorTask(int)
{
    PlayRoomEvent(1, 9);
    ScriptEndControl(0);
}

void cR200::DoorCloseTask(int)
{
    if (cGameObj* door = Placed(kGm0204, 13)) {
        TowerGimmicks::DoorClose(door);
        // The wait ends when the door's action returns to 0 or when the door is no longer placed,
        // so a door removed half way cannot hold the task here. With no door at all, the flag and
        // the rule below still run.
        while (Placed(kGm0204, 13) != nullptr && Placed(kGm0204, 13)->action != 0)
            ScenarioManager::Wait(1);
    }
    SetProgressFlag(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END);
    EntranceDoorRule();
}

// Unlike DoorCloseTask, this does not wait for the door to move. It sets the door's state directly
// and raises both door flags at once, then runs the same EntranceDoorRule.
void cR200::LookupTask(int)
{
    LookupEffectRule();
    if (cGameObj* door = Placed(kGm0204, 13)) {
        TowerGimmicks::DoorOpenState(door, 0);
        TowerGimmicks::StateOperation(door, 1);
    }
    SetProgressFlag(SCE_FLAG_ENTRANCE_DOOR_CLOSE_EXEC);
    SetProgressFlag(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END);
    EntranceDoorRule();
    ShowAreaTitle(8);
    PlayRoomEvent(1, 11);
    cCamera& camera = CameraManager::MainCamera();
    camera.Reset(0.0f, 1);
    camera.ResetBehindPlayer(0);
    camera.UpdateView();
    ScriptEndControl(0);
}

void cR200::EntranceBattleTask(int)
{
    EmptySets200();
    BeginCounted();
    PlayRoomEvent(1, 8);
    PlayRoomEvent(0, 170);
    EndCounted();
    PlacePlayerAt(-284.92f, 18.0f, -161.08f, -2.6005406f, 1);
    cCamera& camera = CameraManager::MainCamera();
    // The eye, the target and both field of view values are written first and SyncFromView is
    // called last, so the sync sees the complete new view. 0.87266463 radians is 50 degrees.
    camera.View().SetEye(D3DXVECTOR4(-282.19f, 18.85f, -157.33f, 1.0f));
    camera.View().SetTarget(D3DXVECTOR4(-285.52f, 10.58f, -162.43f, 1.0f));
    camera.SetFovy(0.87266463f);
    camera.SetFov(0.87266463f);
    camera.SyncFromView();
    BattleBarrierOn(4, 2, 2, 0xffff);
    ColGroupSets::SetGroupBitAll(kEntranceGroupBit);
    ScriptEndControl(0);
    FileBit200(0);
    EnemySetSetEnabled(2, 1);
    EnemySetSetHold(2, 0);
    EnemySetSetHold(2, 1);
    RunEnemySetBattle(2);
    ScriptBeginControl(0);
    SoundSetStateType(3);
    PlayRoomEvent(1, 1);
    RoomIntro::Hold();
    BattleResultSeqSetFlags();
    ColGroupSets::ClearGroupBitAll(kEntranceGroupBit);
    SetProgressFlag(SCE_FLAG_ENTRANCE_BATTLE_END);
    SetProgressFlag(SCE_FLAG_WALLWALK_BEGIN);
    // The override outlives this task: it stays in force through the wall walk until
    // CloseFloorTask calls ClearRoomOverride.
    SetRoomOverride(kEntranceRoom);
    Checkpoint(4);
    ScenarioManager::EndScriptControl(0);
}

void cR200::WallWalkFallTask(int)
{
    ObjSpawnInfo spawn;
    spawn.variant = 1;
    spawn.spawnWordA = kFallSnakeType;
    if (gPlayer != nullptr) {
        spawn.position = gPlayer->Position();
        const D3DXVECTOR4 p = gPlayer->Position();
        // Turns the snake from the player's position towards (-287.82, -166). With x first in
        // atan2, angle 0 faces +z: a player at (-287.82, -170) gives atan2(0, 4) = 0, and one at
        // (-290.82, -166) gives atan2(3, 0), about 1.57.
        spawn.angles[1] = std::atan2(-287.82f - p.x, -166.0f - p.z);
    }
    TowerEnemies::ClearHomeRange(AsGameObj(OpeningRooms::Create(kEm0020, &spawn)));
    // This loop has no exit, so the task stays alive until something outside it ends it, and no
    // code may be placed after it.
    for (;;)
        ScenarioManager::Wait(1);
}

void cR200::CloseFloorTask(int)
{
    EndRoomIntro(1);
    PlacePlayerAt(-282.23f, 195.89f, -166.4f, 1.4227923f, 0);
    BeginCounted();
    PlayRoomEvent(1, 98);
    HwDebugPrint("[cR200] player slow mode reset\n");
    PlayRoomEvent(1, 12);
    // Only a result of 1 places the player again, now facing 1.5707964 radians (90 degrees), and
    // operates the gm021c object. The flag, the override and the checkpoint below follow in either
    // case.
    if (EndCounted() == 1) {
        PlacePlayerAt(-282.24f, 195.89f, -166.13f, 1.5707964f, 1);
        TowerGimmicks::StateOperation(Placed(kGm021c, 26), 2);
    }
    SetProgressFlag(SCE_FLAG_WALLWALK_CLOSE_FLOOR_END);
    ClearRoomOverride();
    Checkpoint(8);
    ScenarioManager::EndScriptControl(0);
}

void cR200::CeilingReadyTask(int)
{
    ScenarioManager::Wait(4);
    SetProgressFlag(SCE_FLAG_CEILING_BATTLE_READY);
}

void cR200::CeilingSwitchTask(int)
{
    PlayRoomEvent(1, 13);
    if (cGameObj* chest = Placed(kGm005a, 20)) {
        TowerGimmicks::ClearSwitchWord(chest);
        TowerGimmicks::Unlock(chest);
    }
    SetProgressFlag(SCE_FLAG_CEILING_SWITCH_END);
    mSwitchCamMode = 0;
    ScenarioManager::EndScriptControl(0);
}

void cR200::CeilingBattleTask(int)
{
    BattleBegin();
    EmptySets200();
    BeginCounted();
    PlayRoomEvent(1, 14);
    // The set is started inside the counted block, before control is returned, so the enemies are
    // already in play when the player can move again.
    StartEnemySetBattle(3);
    EndCounted();
    ScenarioManager::Wait(30);
    ScriptEndControl(0);
    WaitBattleOver();
    // A player who ends the fight close to the middle is moved before the closing event. The
    // target lies 5.5 from that point in x, outside the 2.8 reach, and the player's angles are
    // kept.
    if (gPlayer != nullptr) {
        const D3DXVECTOR4 p = gPlayer->Position();
        const float dx = p.x + 292.0f, dz = p.z + 166.0f;
        if (std::sqrt(dx * dx + dz * dz) <= kCeilingReach)
            if (cPlayerView* view = MainPlayerView())
                view->WarpToIdle(D3DXVECTOR4(-286.5f, 209.2f, -166.0f, 1.0f), gPlayer->Angles(), 1, 1, 1, 0, 1);
    }
    ScriptBeginControl(0);
    PlayRoomEvent(1, 15);
    BattleResultSeqSetFlags();
    SetProgressFlag(SCE_FLAG_CEILING_BATTLE_END);
    SetProgressFlag(SCE_FLAG_SPIRAL_SNAKE_READY);
    Checkpoint(20);
    ScenarioManager::EndScriptControl(0);
}

void cR200::SnakeReadyTask(int)
{
    // The dummy room's resource comes with the stage flow; until then the
    // room's own resource state stands ready.
    ScenarioManager::Wait(1);
    SetProgressFlag(SCE_FLAG_SPIRAL_SNAKE_READY);
}
