// Room 0x320's scenario tasks (the trigger rows' tasks and the switches'
// rotation task). Objects are found again after every wait; a missing one
// skips its step.

#include "room/cR320.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/em0300.h"
#include "esp/EspCallEffect.h"
#include "event/EventManager.h"
#include "event/EventPlayer.h"
#include "gimmick/RuinsGimmicks.h"
#include "gimmick/gm01/gm0165.h"
#include "hit/ColGroupSets.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "prop/break/cBreakObj.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleResults.h"
#include "scene/BattleServices.h"
#include "scene/BossCheckpoint.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"
#include "ui/ViewerUi.h"

namespace {

using R320K = cR320;

int FT320(int n)
{
    return IsProgressFlagSet(n);
}

// Ends the script control a task was started with. It is the last call of the tasks whose trigger
// row has a control value other than kNoCtl320.
void GiveBack320()
{
    ScenarioManager::EndScriptControl(0);
}

void Save320(int point)
{
    RoomSaveCheckpoint(point, cR320::kRoom);
}

// The on value comes second here with a default of 1, whereas Collision320 and CameraArea320 take
// it first. So Enable320(10, 0) disables set 10, while Collision320(0, 10) turns off group 10.
void Enable320(int set, int on = 1)
{
    EnemySetSetEnabled(set, on);
}

void Collision320(int on, int group)
{
    SetRoomCollisionParam(on, group, -1);
}

void CameraArea320(int on, int area)
{
    SetRoomCameraTrackParam(on, area, cR320::kRoom);
}

pl0000* Player320()
{
    return dynamic_cast<pl0000*>(gPlayer);
}

constexpr std::uint32_t kWord47Masks320[] = {0x2, 0x20, 0x100};
// Upper limit for each of TaskGate's two polling loops, so a player who never lands or never gets
// far enough cannot hold the scene for good.
constexpr int kGateWaitFrames320 = 3600;

// Frames waited with the gate's effect block raised each frame (Update
// lowers it after the watchers).
void BlockedWait320(cR320& room, int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Raised anew before each one-frame wait; a single Wait for the whole count would leave it
        // down once Update had lowered it the first time.
        room.blockEffects = 1;
        ScenarioManager::Wait(1);
    }
}
constexpr float kFarAway320 = -50000.0f;

// A set member spawned far away, marked and retired (tasks 11 and 12).
void SpawnFarMember320(int set, int deactivate)
{
    const D3DXVECTOR4 where(0.0f, kFarAway320, 0.0f, 1.0f), none(0.0f, 0.0f, 0.0f, 1.0f);
    // The member is placed 50000 units below the origin and retired within this call, so it takes
    // no part in the fight. A null result leaves nothing to retire.
    if (cGameObj* m = OpeningRooms::SpawnFromSet(set, where, none, nullptr, 0)) {
        if (deactivate != 0)
            m->Deactivate();
        m->Retire();
    }
}

void ShowGauge320(cGameObj* boss, int set)
{
    if (boss == nullptr)
        return;
    HwDebugPrint("[cR320] %05x health gauge shown\n", boss->objId);
    EnemySetAttach(set, boss);
}

} // namespace

void cR320::TaskOpening(int)
{
    ShowAreaTitle(16);
    ForceSpawnSetObjectAndWait(kBm0140, 11, kRoom);
    StartEventPlayerCounter();
    // The last or middle event of a group is requested before the group plays: 0x88 is asked for
    // while 0x33 is still to come, then 0x8a before 0x89, and 0x8c before 0x8b. The event player
    // counter stays started across the three groups.
    EventManager::RequestEvent(0, 0x88);
    for (int ev : {0x33, 0x88})
        PlayRoomEvent(0, ev);
    EventManager::RequestEvent(0, 0x8a);
    for (int ev : {0x89, 0x8a})
        PlayRoomEvent(0, ev);
    EventManager::RequestEvent(0, 0x8c);
    for (int ev : {0x8b, 0x8c, 0x8d})
        PlayRoomEvent(0, ev);
    StopEventPlayerCounter();
    CloseAreaTitle();
    if (cGameObj* fence = Placed(kBm0140, 11))
        ObjBreakPieces(fence, -1);
    GiveBack320();
}

void cR320::TaskR321Fight(int)
{
    BattleBarrierOn(0, 1, 2, 0xFFFF);
    BattleBegin();
    Enable320(9);
    GiveBack320();
}

void cR320::TaskR321End(int)
{
    PlayRoomEvent(1, 0x11);
    RequestPlacementsAroundXYZ(-4.0f, -150.0f, 0.0f, 0);
    CameraArea320(1, 4);
    Enable320(5);
    GiveBack320();
}

void cR320::TaskR322Enter(int)
{
    Enable320(5);
    ScenarioManager::Wait(10);
    SetProgressFlag(SCE_FLAG_R322_READ);
}

void cR320::TaskStructureReset(int)
{
    for (int i = 0; i < kSwitches; ++i) {
        RuinsGimmicks::ResetPlate(Placed(kGm01bc, i), i);
        RuinsGimmicks::ResetLamp(Placed(kGm01bd, i), i);
    }
    CancelPlacementRequests(0);
    Save320(2);
}

void cR320::TaskR322Battle(int)
{
    Enable320(10);
    GiveBack320();
}

void cR320::TaskSoftEvent22(int)
{
    PlayRoomEvent(1, 0x22);
    GiveBack320();
}

void cR320::TaskR322Leave(int)
{
    RuinsGimmicks::SetLeaveWord(Placed(kGm0322, kStructureEntry));
    if (cGameObj* p = PlayerObject())
        p->groundFlag = 0;
    EndVerse(0);
    // Counts through every number from the first flag to the last inclusive, so flags lying
    // between them are set as well. Their numbers must stay contiguous and hold nothing unrelated.
    for (int f = SCE_FLAG_R322_ZAKO_END; f <= SCE_FLAG_R322_FIGHT_END; ++f)
        SetProgressFlag(f);
    // Set 10 is switched off here before its members are killed below, so it is no longer enabled
    // when they go.
    for (int set : {10, 6, 7, 5})
        Enable320(set, 0);
    EnemySetKillAll(10);
    SetRoomLayerParamAll(1, kRoom322);
    Collision320(1, 31);
    ScenarioManager::Wait(60);
    SetProgressFlag(SCE_FLAG_R323_READ);
    Save320(3);
}

void cR320::TaskMantaFight(int)
{
    SetRoomLayerParamAll(0, kRoom322);
    Enable320(11);
    Collision320(1, 10);
    BattleBarrierOn(3, 1, 2, 0xFFFF);
    GiveBack320();
}

void cR320::TaskMantaEnd(int)
{
    Collision320(0, 10);
    PlayRoomEvent(1, 0x24);
    ColGroupSets::SetGroupBitAll(1);
    GiveBack320();
}

void cR320::TaskFirstBoss(int)
{
    SpawnSetObjectAndWait(kEm00b0, 10, kRoom);
    BattleBarrierOn(1, 0, 2, 0xFFFF);
    PlayRoomEvent(1, 0x39);
    Enable320(12);
    // The event may have replaced or removed the boss spawned above, so it is requested again and
    // then looked up afresh for the gauge.
    SpawnSetObjectAndWait(kEm00b0, 10, kRoom);
    ShowGauge320(Placed(kEm00b0, 10), 12);
    SpawnFarMember320(12, 0);
    ScriptEndControl(0);
    ScenarioManager::Wait(10);
    SetProgressFlag(SCE_FLAG_R323_BOSS_READ);
    GiveBack320();
}

void cR320::TaskSecondStage(int)
{
    // This bit is up across the event and the second boss's set-up and is cleared before control
    // goes back. An early return added in between would leave it set.
    GameFlags::SetBits(2, 0x40);
    SpawnSetObjectAndWait(kEm00c0, 10, kRoom);
    PlayRoomEvent(1, 0x32);
    SpawnSetObjectAndWait(kEm00c0, 10, kRoom);
    ShowGauge320(Placed(kEm00c0, 10), 13);
    SpawnFarMember320(13, 1);
    Enable320(13);
    GameFlags::ClearBits(2, 0x40);
    GiveBack320();
}

void cR320::TaskBossEnd(int)
{
    PlayRoomEvent(1, 0x33);
    GiveBack320();
}

void cR320::TaskPavilionShown(int)
{
    SetPlacementHold(kEm0302, 0, 0, kRoom);
    SpawnSetObjectAndWait(kEm0302, 0, kRoom);
    if (cGameObj* p = PlayerObject())
        p->OnCommand(0);
    D3DXVECTOR4 position(0.0f, 0.0f, 0.0f, 1.0f), rotation(0.0f, 0.0f, 0.0f, 1.0f);
    // The pavilion's place is copied before event 0x30 and written back after it to a freshly
    // found object, since the pointer from before the event must not be kept. If the object is
    // missing this first time, the defaults put it at the origin.
    if (cObj* pav = SpawnSetObjectAndWait(kGm0165, kPavilionEntry, kRoom)) {
        position = pav->Position();
        rotation = pav->Angles();
    }
    CameraArea320(0, 5);
    PlayRoomEvent(1, 0x30);
    CameraArea320(0, 5);
    if (cObj* pav = SpawnSetObjectAndWait(kGm0165, kPavilionEntry, kRoom)) {
        pav->flags.fetch_or(0x10);
        pav->Position() = position;
        pav->Angles() = rotation;
        HwDebugPrint("[cR320] gm0165 started\n");
    }
    Collision320(0, 30);
    Collision320(1, 32);
    Enable320(2);
    ScriptEndControl(0);
    ScenarioManager::Wait(40);
    EspManager::EndByKey(0.0f, 0x80021, nullptr, 1);
    SetProgressFlag(SCE_FLAG_R323_SHOW_BOSS_END);
    Save320(5);
}

void cR320::TaskPavilionCloses(int)
{
    HwDebugPrint("[cR320] gm0165 closes\n");
    if (gm0165* pavilion = ObjLiveAs<gm0165>(Placed(kGm0165, kPavilionEntry)))
        pavilion->DropUpperSpheres();
    // The static_cast to cGameObj checks nothing itself, so kFlagGameObj is tested first; an
    // object without that bit is left alone.
    if (cObj* roof = SpawnSetObjectAndWait(kGm017f, 36, kRoom); roof != nullptr && (roof->flags.load() & cObj::kFlagGameObj))
        static_cast<cGameObj*>(roof)->SetSwitch(1);
    Collision320(1, 53);
}

void cR320::TaskRestartPoint11(int)
{
    Save320(11);
}

void cR320::TaskFall(int)
{
    SetProgressFlag(SCE_FLAG_R323_AZU_FIGHT_END);
    HwDebugPrint("[cR320] world-down from jump 9, order 5\n");
    Enable320(2);
    BattleResultSeqSetFlag4();
}

void cR320::TaskLandingGuide(int)
{
    HwDebugPrint("[cR320] world-down from jump 9, order 5; gm0328 started\n");
    ScenarioManager::Wait(45);
    Collision320(0, 37);
}

void cR320::TaskLanding(int)
{
    HwDebugPrint("[cR320] world-down (0, -1, 0)\n");
    Collision320(0, 37);
    ResetLayers();
    SetRoomLayerParamAll(1, kRoom325);
    SetRoomLayerParamAll(0, kRoom32a);
    SetRoomLayerParamAll(0, kRoom32b);
    Enable320(14);
    SetProgressFlag(SCE_FLAG_R325_SHIP_END);
    // Covers four consecutive entries, kFirstEm0304 to kFirstEm0304 + 3. The kEm0304 placement
    // rules carry the hold bit, so without this call those entries would stay held.
    for (int entry = kFirstEm0304; entry < kFirstEm0304 + 4; ++entry)
        SetPlacementHold(kEm0304, entry, 0, -1);
}

void cR320::TaskEventFight(int)
{
    if (gGameProgress.difficulty != 0 && gGameProgress.difficulty != 1)
        HwDebugPrint("[cR320] event bit block word 47 mask 0x%x\n", kWord47Masks320[0]);
    StartBattle(15, 4, 0);
}

void cR320::TaskRuinsEvent(int)
{
    // The screen is fully black before the layers change from kRoom325 to kRoom32b, which hides
    // the switch. Event 0x35 plays on that layout with a far clip of 60000, and afterwards the
    // clip returns to 20000 and the kRoom325 layers come back for play.
    FadeScreenAndWait(0, 0xFF000000u, 50);
    ScenarioManager::Wait(60);
    ResetLayers();
    SetRoomLayerParamAll(0, kRoom325);
    SetRoomLayerParamAll(1, kRoom32b);
    LayoutA();
    SetClip(0.5f, 60000.0f);
    PlayRoomEvent(0, 0x35);
    FadeScreenAndWait(0xFF000000u, 0, 120);
    if (cGameObj* p = PlayerObject())
        p->SavePrevPosition();
    SetClip(0.1f, 20000.0f);
    ResetLayers();
    SetRoomLayerParamAll(1, kRoom325);
    SetRoomLayerParamAll(0, kRoom32b);
    BattleBarrierOff(4, 0, static_cast<int>(kEffectBank), 0xFFFF);
    BattleResultSeqSetFlags();
    SetProgressFlag(SCE_FLAG_R325_EV_END);
    Save320(12);
    GiveBack320();
}

void cR320::TaskBonusFight(int)
{
    SoundPause(0, 0, 124);
    StartBattle(17, 5, 0);
}

void cR320::TaskBonusEnd(int)
{
    PlayRoomEvent(1, 0x35);
    Save320(25);
    GiveBack320();
}

void cR320::TaskWaterBattle(int)
{
    HwDebugPrint("[cR320] event bit block word 47 mask 0x%x\n", kWord47Masks320[1]);
    Enable320(20);
    StartBattle(20, 6, 1);
    GiveBack320();
}

void cR320::TaskOneKillCamera(int)
{
    HwDebugPrint("[cR320] one-kill camera from (%.2f, %.2f, %.2f)\n", static_cast<double>(oneKillMatrix._41),
                 static_cast<double>(oneKillMatrix._42), static_cast<double>(oneKillMatrix._43));
    CameraManager::MainCamera().Reset(180.0f, 1);
    ScenarioManager::Wait(180);
    GiveBack320();
}

void cR320::TaskWaterEnd(int)
{
    PlayRoomEvent(1, 0x36);
    GiveBack320();
}

void cR320::TaskGateEvent(int)
{
    PlayRoomEvent(1, 0x34);
    GiveBack320();
}

void cR320::TaskGate(int)
{
    HwDebugPrint("[cR320] gm0228 and gm0229 open\n");
    if (cGameObj* p = PlayerObject()) {
        p->OnCommand(0);
        p->groundFlag = 0;
    }
    // Every frame of the waits below keeps the room effects on.
    for (int frame = 0; frame < kGateWaitFrames320; ++frame) {
        const cPlayerView* view = MainPlayerView();
        if (view == nullptr || view->IsGrounded() != 0)
            break;
        BlockedWait320(*this, 1);
    }
    CameraArea320(1, 17);
    ScriptEndControl(0);
    PlayParallelEvent(1, 0x50);
    for (int frame = 0; frame < kGateWaitFrames320; ++frame) {
        cGameObj* p = PlayerObject();
        // Three things end this wait before the frame limit: no player, a non-zero result for key
        // 53, or an x beyond 372. At exactly 372.0 the wait goes on.
        if (p == nullptr || TestSceneFlagKey(53, 1) != 0 || p->Position().x > 372.0f)
            break;
        BlockedWait320(*this, 1);
    }
    // Raised over the fade to white, the 90-frame hold and the fade back, then cleared before the
    // chapter end is requested. TaskRotation drives the same bit, so neither can rely on it while
    // the other runs.
    GameFlags::SetBits(6, 0x4000000u);
    SpawnSetObjectAndWait(kGm03a5, ObjSetRule::kAnyNumber, kRoom);
    FadeScreenAndWait(0, 0xFFFFFFFFu, 20);
    BlockedWait320(*this, 90);
    FadeScreenAndWait(0xFFFFFFFFu, 0, 15);
    GameFlags::ClearBits(6, 0x4000000u);
    SceneManager::RequestChapterEnd();
    HwDebugPrint("[cR320] gate: chapter end requested\n");
    BlockedWait320(*this, 300);
    GiveBack320();
}

void cR320::TaskAirportFight(int)
{
    // With skipFightEvents set, the task does nothing but give control back: no events, no battle,
    // no flags and no save, so any progress must come from elsewhere.
    if (skipFightEvents == 0) {
        StartEventPlayerCounter();
        PlayRoomEvent(0, 0x36);
        SetProgressFlag(SCE_FLAG_R32A_FIGHT_EV00_END);
        PlayRoomEvent(0, 0xe0);
        SetProgressFlag(SCE_FLAG_R32A_FIGHT_EV01_END);
        PlayRoomEvent(0, 0xe1);
        SetProgressFlag(SCE_FLAG_R32A_FIGHT_EV_END);
        StopEventPlayerCounter();
        SoundPause(0, 0, 108);
        for (int room : {kRoom, kRoom32a, kRoom32b}) {
            // Object 80 is off and 81 on for this fight, and TaskBossEntry sets them the other way
            // round. The loop keeps the three rooms in agreement.
            SetRoomObjectDisplayParam(0, 80, room);
            SetRoomObjectDisplayParam(1, 81, room);
        }
        BattleBarrierOn(2, 0, 2, 0xFFFF);
        Enable320(25);
        ScenarioManager::BeginSetBattle(25);
        // Control is handed over before the battle wait, since the player must be able to move for
        // the fight to end. GiveBack320 below also serves the skipped case.
        ScriptEndControl(0);
        ScenarioManager::WaitBattleInactive();
        ScenarioManager::Wait(120);
        SetProgressFlag(SCE_FLAG_R32A_FIGHT_END);
        Save320(15);
    }
    GiveBack320();
}

void cR320::TaskBossEntry(int)
{
    SpawnSetObjectAndWait(kEm0300, kBossEntry, kRoom);
    EspManager::EndByKey(0.0f, 0x30000, nullptr, 1);
    ColGroupSets::ClearGroupBitAll(2);
    for (int room : {kRoom, kRoom32a, kRoom32b}) {
        SetRoomObjectDisplayParam(1, 80, room);
        SetRoomObjectDisplayParam(0, 81, room);
    }
    SetBattleStateFlag8(1);
    ResetLayers();
    LayoutA();
    PlayRoomEvent(0, 0x37);
    SetProgressFlag(SCE_FLAG_R32A_BOSS_BEGIN_EV_END);
}

void cR320::TaskBossFight(int)
{
    SetBattleStateFlag8(0);
    ResetLayers();
    LayoutB();
    SetRoomObjectDisplayParam(0, 63, kRoom);
    SpawnSetObjectAndWait(kGm0370, ObjSetRule::kAnyNumber, kRoom);
    WarpPlayerToJump(10);
    // The boss is found again after the player's warp. Without the game-object bit the casts below
    // would be invalid, so targeting, placing and resuming are skipped together.
    if (cObj* boss = SpawnSetObjectAndWait(kEm0300, kBossEntry, kRoom);
        boss != nullptr && (boss->flags.load() & cObj::kFlagGameObj) != 0) {
        boss->flags.fetch_or(cObj::kFlagTargetable);
        static_cast<cGameObj*>(boss)->SetPosRot(D3DXVECTOR4(-3480.0f, -5.0f, -109.0f, 1.0f),
                                                 D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1);
        // The fixed start place is set first; if the checkpoint flag is set, ResumeCheckpoint then
        // runs with resume word 1 and has the last say.
        if (FT320(kCheckpointReached))
            em0300::ResumeCheckpoint(static_cast<cGameObj*>(boss), ResumeWord(1));
    }
    if (pl0000* p = Player320()) {
        p->AttachCostumePart(1, 1);
        p->SnapshotWorld();
    }
    HwDebugPrint("[cR320] event bit block word 47 mask 0x%x\n", kWord47Masks320[2]);
    SetBattleStateFlag4(1);
}

void cR320::TaskChapterEnd(int)
{
    SetClip(0.5f, 60000.0f);
    ResetLayers();
    LayoutA();
    SetRoomObjectDisplayParam(0, 51, kRoom);
    if (cGameObj* ship = Placed(kGm032b, 45))
        ship->Disable();
    SetPlacementHold(kEm0300, kBossEntry, 0, kRoom);
    PlayRoomEvent(0, 0x38);
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    SceneManager::RequestChapterEnd();
    HwDebugPrint("[cR320] airport: chapter end requested\n");
    GiveBack320();
}

// The switch's rotation: its camera area on for up to 120 frames with the
// game-state bit raised, the player kept on the ground unless defeated
// (which ends it early).
void cR320::TaskRotation(int index)
{
    HwDebugPrint("[cR320] switch %d: rotation\n", index);
    // The switch index picks the area: index 0 uses 20 and index 3 uses 23. The same sum turns it
    // off after the loop.
    CameraArea320(1, 20 + index);
    for (int frame = 0; frame < kRotationFrames; ++frame) {
        // Set again every frame and not once before the loop, so it is up for each wait even if
        // something clears it in between.
        GameFlags::SetBits(6, 0x4000000u);
        ScenarioManager::Wait(1);
        cGameObj* p = PlayerObject();
        if (p == nullptr || p->IsDefeated() != 0 || p->hp <= 0) {
            HwDebugPrint("[cR320] switch %d: rotation ended, player defeated\n", index);
            break;
        }
        p->groundFlag = 1;
    }
    // Both ways out of the loop, the full count and the break, arrive here, so the bit and the
    // camera area are released in either case. A return inside the loop would leave them on.
    GameFlags::ClearBits(6, 0x4000000u);
    CameraArea320(0, 20 + index);
}
