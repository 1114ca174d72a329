// Room 0x210's shopping street (0x212) and god world (0x213): trigger rows
// 13-24, watcher rows 1, 12-17 and 19, the hooks of event 53.

#include "room/cR210.h"

#include "camera/CameraManager.h"
#include "camera/CameraTrackSet.h"
#include "camera/cCamera.h"
#include "enemy/em0070.h"
#include "enemy/em1010/Em1010Names.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookArgs.h"
#include "gimmick/gm01/gm018b.h"
#include "gimmick/gm02/gm0210.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/side/pl0045/pl0045.h"
#include "prop/break/cBreakObj.h"
#include "render/FadeManager.h"
#include "room/MenuRoomFades.h"
#include "room/OpeningRooms.h"
#include "obj/PadVibration.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "scene/ClearFanfare.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "state/GameProgress.h"
#include "ui/ViewerUi.h"

#include <cmath>

namespace {

using R = cR210;

// Scripts the run down the street with its arch fight, the gate event, the second arch battle, and
// the spirit that takes the child and is then fought. The tasks go through these in steps,
// blocking in Wait or in events, while the watchers pin positions, drop debris and set sound and
// camera from progress flags that the tasks set. TaskArchFight resets the spawn count that
// WatchArchReplay uses. Objects are mostly looked up again by id and entry after a wait, because
// one found earlier may be gone.
int FS210(int n)
{
    return IsProgressFlagSet(n);
}

void EndControlS210()
{
    ScenarioManager::EndScriptControl(0);
}

// Accepts null, so callers can pass a lookup result straight in. The fourth component of the
// angles is kept.
void PutS210(cGameObj* o, float x, float y, float z, float yaw)
{
    if (o == nullptr)
        return;
    o->Position() = D3DXVECTOR4(x, y, z, 1.0f);
    o->Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, o->Angles().w);
}

// A player that is not a cPlayerView is just moved and turned, without the idle reset. A missing
// player ends up in PutS210, which ignores null.
void WarpPlayerS210(float x, float y, float z, float yaw)
{
    if (auto* p = dynamic_cast<cPlayerView*>(gPlayer))
        p->WarpToIdle(D3DXVECTOR4(x, y, z, 1.0f), D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f), 1, 1, 1, 0, 1);
    else
        PutS210(gPlayer, x, y, z, yaw);
}

// The arch foes are em0070 bodies; an object of another class carries none.
bool CarriesRider(cGameObj* foe)
{
    const em0070* body = AsEm0070(foe);
    return body != nullptr && body->HasRider() != 0;
}

constexpr float kPiS210 = 3.14159265f;
constexpr int kReplaySpawns = 5;
// The z values fall because the player runs towards negative z. WatchArchReplay steps through them
// by index, so they must stay in descending order.
constexpr float kReplayThresholds[kReplaySpawns] = {0.0f, -190.0f, -243.0f, -265.0f, -295.0f};
constexpr int kReplayFrames = 120;
constexpr float kReplayNear = 10.0f, kReplayGround = 3.0f;
constexpr std::uint32_t kGimmickFirst = 0x50000, kGimmickLast = 0x53fff;
constexpr float kStreetSoundZ = -103.0f;
// GameFlags word 2: an event is starting.
constexpr std::uint32_t kEventStarting210 = BattleFlags::kGameOver;
// Barrier effects from the room's own bank, the barrier's default number.
constexpr int kBarrierMode210 = 2, kBarrierDefault210 = 0xffff;
// The second stage's wait for the foe to stand ready.
constexpr int kSecondStageFrames = 600;

void SetNearS210(float value)
{
    CameraManager::MainCamera().SetNear(value);
}

} // namespace

// A foe that is not placed counts as not down, so the result is 0 both before it appears and after
// it is gone.
int cR210::ArchDown()
{
    cGameObj* e = Placed(kEm0071, 7);
    return e != nullptr && e->IsDefeated() != 0 ? 1 : 0;
}

// Makes a new object on each call and keeps no record of it, so the limits on number and rate lie
// with WatchArchReplay. The yaw is random over the full circle.
cGameObj* cR210::SpawnDebris(float x, float y, float z)
{
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(x, y, z, 1.0f);
    spawn.angles[1] = gRandom.RangeFloat(-kPiS210, kPiS210);
    cObj* o = OpeningRooms::Create(kGm018a, &spawn);
    if (o == nullptr || (o->flags.load() & cObj::kFlagGameObj) == 0)
        return nullptr;
    auto* debris = static_cast<cGameObj*>(o);
    debris->SetAction(cObj::kModeNormal, 1, 0, 0);
    return debris;
}

// ---- tasks

void cR210::TaskTornadoShow(int)
{
    ShowAreaTitle(11);
    SetRoomFlagAll(0, kRuinsRoom);
    SetRoomFilterParam(0, 11, -1);
    PlayRoomEvent(1, 11);
    GimmickSwitchSet(Placed(kGm0210, 28), 1, kShutAtOnce210);
    EndControlS210();
}

void cR210::TaskTutorial(int)
{
    EnemySetSetHold(3, 1);
    EnemySetSetEnabled(3, 1);
}

// Stages the start of the chase: clears the enemies of set 3, gives the child to the em0072
// carrier, places the player, then opens the debris drops and hands over control. The waits time
// the vibrations and actions against each other, so changing one shifts the steps after it.
void cR210::TaskArchFight(int)
{
    BattleResultSeqStart(3);
    EnemySetRetireAll(3);
    if (cGameObj* child = BringOut(kPl0045, 6)) {
        pl0045::RestoreHealth(child);
        // Hidden here and shown again after the carrier has started its action, at the same spot.
        child->Disable();
        PutS210(child, 0.0f, 43.0f, -183.0f, kPiS210);
    }
    SetRoomFilterParam(1, 12, -1);
    // Starts the threshold list again from its first entry; without this a second run of the fight
    // would skip the drops already counted.
    replaySpawnCount = 0;
    replayTimerSibling = 0;
    CameraManager::MainCamera().Reset(0.0f, 1);
    if (cGameObj* arch = BringOut(kBm0036, 53))
        ObjBreakPieces(arch, -1);
    StartEvent(1, 16);
    cGameObj* carrier = BringOut(kEm0072, 5);
    EspManager::CallEffectOnObject(kEffectBank, 40, nullptr, nullptr, 0, nullptr, 0x80000000u);
    if (carrier == nullptr) {
        HwDebugPrint("[cR210] arch fight: em0072 missing\n");
        return;
    }
    PadVibrateByType(6, 20, 0, 0, 1.0f);
    // From here CarriesRider can hold for this carrier, which is what lets WatchArchReplay break
    // pillar 54.
    if (em0070* body = AsEm0070(carrier))
        body->SetRider(Placed(kPl0045, 6));
    ScenarioManager::Wait(30);
    PadVibrateByType(7, 70, 0, 0, 1.0f);
    // Opens the part of WatchArchReplay that tracks the camera and drops debris; until then that
    // watcher stops after the pillar.
    SetProgressFlag(SCE_FLAG_R212_ARCH_FIGHT_REPLAY);
    // The carrier and the child found again after the wait.
    if ((carrier = Placed(kEm0072, 5)) == nullptr)
        return;
    carrier->SetAction(cObj::kModeNormal, 61, 0, 2);
    pl0045::StartCarriedBy(Placed(kPl0045, 6), carrier);
    WarpPlayerS210(2.75f, 43.0f, -184.29f, -0.20385446f);
    ScenarioManager::Wait(10);
    if (cGameObj* child = Placed(kPl0045, 6)) {
        child->Enable();
        PutS210(child, 0.0f, 43.0f, -183.0f, kPiS210);
    }
    ScenarioManager::Wait(120);
    SetRoomCameraTrackParam(0, 1, -1);
    SetProgressFlag(SCE_FLAG_R212_ARCH_FIGHT_2);
    SetRoomCameraTrackParam(1, 0, -1);
    SetRoomCameraTrackParam(0, 1, -1);
    // A first target for the camera. WatchArchReplay then chooses between the child and the player
    // on each call.
    CameraTrackSet::SetTrackedObject(Placed(kPl0045, 6));
    SetPlacementBlockById(0x40007, 0, kRoom);
    SetPlacementBlockById(0xc0041, 0, kRoom);
    ScenarioManager::Wait(50);
    PadVibrateByType(7, 15, 0, 0, 1.0f);
    ScenarioManager::Wait(5);
    if (cGameObj* child = Placed(kPl0045, 6))
        child->SetAction(cObj::kModeNormal, 10, 0, 0);
    // Stays at 0 until WatchStreetEnd finds both the child and the player past z -321.
    SetRoomCollisionParam(0, 20, -1);
    ScriptEndControl(0);
}

void cR210::TaskArchFightClear(int)
{
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    // Recorded before event 17 plays, so the checkpoint does not depend on the event being watched
    // to its end.
    RoomSaveCheckpoint(12, kRoom);
    SetRoomEffectParam(0, 18, -1);
    SetRoomFilterParam(0, 12, -1);
    ScriptEndControl(0);
    BringOut(kEm0072, 5);
    StartEvent(1, 17);
    for (int area : {0, 1, 2})
        SetRoomCameraTrackParam(0, area, -1);
    if (cGameObj* child = BringOut(kPl0045, 6)) {
        // Takes the child out of the action it had during the chase, then refills its health for
        // the next part.
        pl0045::ResumeIdle(child);
        pl0045::RestoreHealth(child);
    }
    EndControlS210();
}

void cR210::TaskGateEvent(int)
{
    if (BringOut(kGm03a0, ObjSetRule::kAnyNumber) != nullptr)
        SoundPlaySe("gm03a0", 1);
    const int fade =
        cFadeManager::Set(0, 0, MenuRoomFades::kBlack, 30, cFadeManager::kHold, 0, MenuRoomFades::kTable, -1);
    ScenarioManager::Wait(90);
    if (fade != 0)
        cFadeManager::Set(fade, MenuRoomFades::kBlack, 0, 180, 0, 0, MenuRoomFades::kTable, -1);
    // Ends the tracking of the child that the arch fight may have left behind.
    CameraTrackSet::SetTrackedObject(gPlayer);
    if (gPlayer != nullptr)
        gPlayer->OnCommand(0);
    if (cGameObj* child = BringOut(kPl0045, 6)) {
        PutS210(child, -500.0f, 0.0f, -710.0f, 0.0f);
        pl0045::RestoreHealth(child);
        pl0045::ResumeIdle(child);
        child->SetMeshFlag40000Off();
    }
    // Set 4 is held back before the warp and enabled after event 43 has returned.
    EnemySetDisableEntry(4);
    WarpPlayerS210(-501.0f, 0.0f, -715.0f, 0.0f);
    ObjSetHold(kEm0071, 7, 0, kRoom);
    ShowAreaTitle(12);
    PlayRoomEvent(0, 43);
    EnemySetSetEnabled(4, 1);
    EndControlS210();
}

void cR210::TaskGodWorldIn(int)
{
    if (cGameObj* child = BringOut(kPl0045, 6))
        child->SetMeshFlag40000Off();
    // Once the arch fight flag is set there is nothing to prepare here, so control is given back
    // at once.
    if (FS210(SCE_FLAG_R213_ARCH_FIGHT)) {
        EndControlS210();
        return;
    }
    EnemySetSetEnabled(4, 1);
    if (cGameObj* e = Placed(kEm0071, 7))
        EnemySetAttach(4, e);
    ScriptEndControl(0);
    // Ends when exactly one member of set 4 is alive or when scene flag 20 reads as inside. A
    // count of 0 does not end it.
    while (EnemySetLiveCount(4) != 1 && TestSceneFlagKey(20, SceneFlagStore::kInside) == 0)
        ScenarioManager::Wait(1);
    // Passes 0x40000000 where EndControlS210 passes 0, so the helper cannot stand in for this
    // call.
    ScenarioManager::EndScriptControl(0x40000000);
}

// Waits for scene flag 20, then builds up to event 26. With the foe placed the lead-in takes 60 +
// 240 + 240 = 540 frames; without it the script goes on after the first 60, and the event-start
// flag is not set.
void cR210::TaskArchEvent(int)
{
    SoundAreaControl(kRoom, 20, 1);
    if (cGameObj* e = BringOut(kEm0071, 7))
        EnemySetAttach(4, e);
    while (TestSceneFlag(20, SceneFlagStore::kInside) == 0)
        ScenarioManager::Wait(1);
    BattleBarrierOn(3, 3, kBarrierMode210, kBarrierDefault210);
    if (cGameObj* child = Placed(kPl0045, 6))
        child->SetAction(cObj::kModeNormal, 12, 0, 0);
    SetProgressFlag(SCE_FLAG_R213_ARCH_FIGHT_EV_CAMERA_START);
    SetNearS210(0.5f);
    ScenarioManager::Wait(60);
    if (Placed(kEm0071, 7) != nullptr) {
        // A player who went down in the first 60 frames ends the script here, before the start and
        // end flags are set and before event 26.
        if (gPlayer != nullptr && gPlayer->IsDefeated() != 0)
            return;
        ScenarioManager::Wait(240);
        SetProgressFlag(SCE_FLAG_R213_ARCH_FIGHT_EV_START);
        ScenarioManager::Wait(240);
    }
    BattleBarrierOn(3, 3, kBarrierMode210, kBarrierDefault210);
    if (cGameObj* child = Placed(kPl0045, 6)) {
        pl0045::EndWatchPose(child);
        PutS210(child, -500.0f, 0.0f, -685.0f, child->Angles().y);
    }
    // TaskArchEnd sets this back to 1 when the battle is over.
    SetRoomCollisionParam(0, 60, -1);
    ScriptBeginControl(0x40000000);
    SetProgressFlag(SCE_FLAG_R213_ARCH_FIGHT_EV_END);
    CameraManager::MainCamera().SetNear(0.1f);
    PlayRoomEvent(1, 26);
    ArchFoeRises();
    ScriptEndControl(0);
}

// Puts the foe at the player's height and starts action 5, the same one TaskArchBattle uses. The
// rider's motion is played at the foe's time scale so that the two keep step: at 0.5 both run at
// half speed.
void cR210::ArchFoeRises()
{
    cGameObj* foe = Placed(kEm0071, 7);
    if (foe == nullptr)
        return;
    if (gPlayer != nullptr)
        foe->Position().y = gPlayer->Position().y;
    foe->SetAction(cObj::kModeNormal, 5, 0, 0);
    em0070* body = AsEm0070(foe);
    cObj* held = body != nullptr ? body->Rider() : nullptr;
    if (held == nullptr || (held->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    auto* rider = static_cast<cGameObj*>(held);
    // Our reading: a foe whose time scale is not running yet (0) plays the
    // rider at speed 1.
    const float scale = foe->GetTimeScale();
    rider->PlayMotionFile("em007f.dat\\em0070_000.mot", 0.0f, 0.0f, scale > 0.0f ? scale : 1.0f);
    rider->Enable();
    rider->Activate();
}

// Runs the battle in two stages and returns when the foe is gone or defeated, or when its health
// is back above 60 percent after the second stage began.
void cR210::TaskArchBattle(int)
{
    EnemySetSetEnabled(4, 1);
    // Two calls for two spawns, made before the foe itself is attached to the set.
    EnemySetSpawnNext(4, 0);
    EnemySetSpawnNext(4, 0);
    cGameObj* foe = BringOut(kEm0071, 7);
    cGameObj* child = BringOut(kPl0045, 6);
    if (foe != nullptr) {
        EnemySetAttach(4, foe);
        foe->SetAction(cObj::kModeNormal, 5, 0, 0);
    }
    if (child != nullptr) {
        child->SetMeshFlag40000Off();
        pl0045::StartWatching(child, foe);
    }
    SetNearS210(0.5f);
    BattleBarrierOn(3, 3, kBarrierMode210, kBarrierDefault210);
    EnemySetSetEnabled(4, 1);
    StartEnemySetBattle(4);
    BattleResultSeqStart(4);
    BattleStartCue();
    int second = 0;
    for (;;) {
        foe = Placed(kEm0071, 7);
        if (foe == nullptr || foe->IsDefeated() != 0)
            break;
        // Low means 60 percent or less, written without a division. With a maximum of 1000, 600
        // gives 6000 <= 6000 and is low, while 601 is not.
        const bool low = foe->hp * 10 <= foe->maxHp * 6;
        if (low && second == 0) {
            second = 1;
            em0070* body = AsEm0070(foe);
            if (body != nullptr)
                body->EnterSecondStage();
            PutS210(foe, -500.0f, 0.0f, -675.0f, kPiS210);
            // The player is out of play while the foe changes stage. Every way out of the inner
            // loop leads to the Enable below it, which a return in between would miss.
            if (gPlayer != nullptr)
                gPlayer->Disable();
            // Held until the foe stands ready or goes down.
            for (int n = 0; n < kSecondStageFrames; ++n) {
                body = AsEm0070(Placed(kEm0071, 7));
                if (body == nullptr || body->finishDone != 0 || body->IsDefeated() != 0)
                    break;
                ScenarioManager::Wait(1);
            }
            if (gPlayer != nullptr)
                gPlayer->Enable();
            // Goes back without waiting to look the foe up afresh. This cannot spin: with second
            // set, the next pass either leaves the loop or reaches the wait.
            continue;
        } else if (!low && second != 0) {
            break;
        }
        ScenarioManager::Wait(1);
    }
}

void cR210::TaskArchEnd(int)
{
    if (em0070* body = AsEm0070(BringOut(kEm0071, 7)))
        body->ClearEventHold();
    BringOut(kPl0045, 6);
    // Event 48's frame hook sets the near distance by cut, so the value is kept here and put back
    // after the event.
    const float nearKept = CameraManager::MainCamera().GetNear();
    SetRoomObjectDisplayParam(0, 10, kGodRoom);
    // Event 48's hook looks the spirit up by id and entry, so it has to be out before the event
    // plays.
    BringOut(kEm1010, 16);
    PlayRoomEvent(1, 48);
    cGameObj* spirit = BringOut(kEm1010, 16);
    PutS210(spirit, -500.0f, 0.0f, -660.0f, 0.0f);
    if (cGameObj* child = Placed(kPl0045, 6)) {
        PutS210(child, -500.0f, 0.0f, -660.0f, 0.0f);
        child->Disable();
    }
    WarpPlayerS210(-500.0f, 0.0f, -680.0f, 0.0f);
    ScriptEndControl(0);
    if (spirit != nullptr) {
        spirit->Enable();
        Em1010Names::ActivateLinked(spirit);
    }
    SetRoomObjectDisplayParam(1, 10, kGodRoom);
    BattleResultSeqStep();
    BattleBarrierOff(3, 3, kBarrierMode210, kBarrierDefault210);
    // Retired after event 48, whose hook still enables the foe and sets its hold in cut 4.
    if (cGameObj* foe = Placed(kEm0071, 7))
        foe->Retire();
    SetNearS210(nearKept);
    SetRoomCollisionParam(1, 60, -1);
    SetProgressFlag(SCE_FLAG_R213_ARCH_CLEAR);
    EndControlS210();
}

void cR210::TaskTakeChild(int)
{
    SetRoomObjectDisplayParam(0, 30, kGodRoom);
    EnemySetEnd(4);
    SoundPause(9, 0, 206);
    SetRoomCameraTrackParam(1, 3, -1);
    BringOut(kBm0035, 52);
    cGameObj* spirit = BringOut(kEm1010, 16);
    cGameObj* child = BringOut(kPl0045, 6);
    // The grab needs both bodies. They are put on the same point first, then joined, and the child
    // is enabled because TaskArchEnd left it disabled.
    if (spirit != nullptr && child != nullptr) {
        PutS210(spirit, -500.0f, 0.0f, -660.0f, 0.0f);
        PutS210(child, -500.0f, 0.0f, -660.0f, 0.0f);
        WarpPlayerS210(-500.0f, 0.0f, -680.0f, 0.0f);
        Em1010Names::Grab(spirit, child);
        pl0045::EnterTakenPose(child);
        child->Enable();
    }
    EndControlS210();
    BattleResultSeqStart(21);
}

void cR210::TaskSpiritAppear(int)
{
    BattleResultSeqStart(21);
    cGameObj* spirit = BringOut(kEm1010, 16);
    // While the spirit still holds the child, event 89 is not played: the player is disabled and
    // the script ends. The later steps run once the grab is over.
    if (spirit != nullptr && Em1010Names::IsGrabbing(spirit) != 0) {
        if (gPlayer != nullptr)
            gPlayer->Disable();
        HwDebugPrint("[cR210] spirit holds the child\n");
        EndControlS210();
        return;
    }
    Em1010Names::ReleaseGrab(spirit);
    SetNearS210(0.05f);
    SetRoomCameraTrackParam(0, 3, -1);
    if (!FS210(SCE_FLAG_R213_TAKE_RIZIZO))
        SetProgressFlag(SCE_FLAG_R213_TAKE_RIZIZO);
    GimmickSwitchSet(Placed(kGm0210, 25), 1, kShutAtOnce210);
    if (cGameObj* child = BringOut(kPl0045, 6)) {
        child->SetAction(cObj::kModeNormal, 6, 0, 0);
        PutS210(child, -499.0f, -4.0f, -455.0f, child->Angles().y);
    }
    PlayRoomEvent(0, 89);
    // Found again after the event, then given the pose and command that OnSpiritSpawn uses, so
    // playing on and spawning after this flag give the same start.
    if ((spirit = Placed(kEm1010, 16)) != nullptr) {
        Em1010Names::ReleaseGrab(spirit);
        PutS210(spirit, -500.0f, -5.0f, -426.0f, kPiS210);
        spirit->OnCommand(12);
    }
    SetProgressFlag(SCE_FLAG_R213_REITAI_BEGIN_EV_END);
    // Must follow the flag above, so that the recorded progress has it set and OnSpiritSpawn acts
    // on a continue.
    RoomSaveCheckpoint(11, kRoom);
    EndControlS210();
}

// Fights the spirit, changes it into the em0080 through event 164, then waits for that second foe
// to fall. The near distance, camera and gate settings of TaskSpiritAppear are made again, so the
// fight does not need that task to have just run.
void cR210::TaskSpiritFight(int)
{
    BattleResultSeqStart(21);
    SetNearS210(0.05f);
    SetRoomCameraTrackParam(0, 3, -1);
    GimmickSwitchSet(Placed(kGm0210, 25), 1, kShutAtOnce210);
    WarpPlayerS210(-499.25f, -5.0f, -432.08f, 0.09337511f);
    BringOut(kEm1010, 16);
    if (cGameObj* child = BringOut(kPl0045, 6)) {
        child->Deactivate();
        PutS210(child, -499.0f, -4.0f, -455.0f, child->Angles().y);
        child->SetAction(cObj::kModeNormal, 6, 0, 0);
    }
    BattleBarrierOn(4, 0, kBarrierMode210, kBarrierDefault210);
    ScriptBeginControl(0);
    BattleStartCue();
    ScriptEndControl(0);
    // The first phase ends at 1 health, not 0, so the spirit need not be defeated for the change
    // to start.
    for (cGameObj* s; (s = Placed(kEm1010, 16)) != nullptr && s->hp > 1 && s->IsDefeated() == 0;)
        ScenarioManager::Wait(1);
    // Holds the script while the player has no health left, which keeps event 164 from starting in
    // that state.
    while (gPlayer != nullptr && gPlayer->hp <= 0)
        ScenarioManager::Wait(1);
    if (cGameObj* changed = BringOut(kEm0080, 36)) {
        PutS210(changed, -500.56f, -5.42f, -426.31f, -1.850049f);
        // Stays hidden until event 164 is over; it is then enabled and given command 10.
        changed->Disable();
    }
    WarpPlayerS210(-505.94f, -5.0f, -430.85f, 0.94247776f);
    if (gPlayer != nullptr)
        gPlayer->Disable();
    ScriptBeginControl(0);
    PlayRoomEvent(0, 164);
    ScriptEndControl(0);
    SetProgressFlag(SCE_FLAG_R213_REITAI_CHANGE_EV_END);
    if (gPlayer != nullptr)
        gPlayer->Enable();
    if (cGameObj* changed = Placed(kEm0080, 36)) {
        changed->Enable();
        changed->OnCommand(10);
    }
    if (cGameObj* s = Placed(kEm1010, 16)) {
        // The spirit is moved far off before it is deactivated and retired, so it no longer stands
        // where its successor fights.
        PutS210(s, -5000.0f, 0.0f, 0.0f, 0.0f);
        s->Deactivate();
        s->Retire();
    }
    // Ends when the battle reads as idle, or when the second foe is missing or has no health left.
    while (IsBattleIdle() == 0) {
        cGameObj* changed = Placed(kEm0080, 36);
        if (changed == nullptr || changed->hp <= 0)
            break;
        ScenarioManager::Wait(1);
    }
    StartClearFanfare(0);
    BattleResultSeqSetFlag4();
    BattleStartCueEnd();
    ScriptBeginControl(0);
    PlayRoomEvent(1, 37);
    SetNearS210(0.1f);
    BattleResultSeqSetFlags();
    BringOut(kPl0045, 6);
    SetProgressFlag(SCE_FLAG_R213_REITAI_END);
    // Recorded after the end flag, so a continue from point 11 finds the fight finished.
    RoomSaveCheckpoint(11, kRoom);
    ScriptEndControl(0);
}

// ---- watchers

void cR210::WatchStreetEnd()
{
    cGameObj* child = Placed(kPl0045, 6);
    if (child != nullptr && gPlayer != nullptr && child->Position().z <= -321.0f && gPlayer->Position().z <= -321.0f)
        SetRoomCollisionParam(1, 20, -1);
}

void cR210::WatchTutorialHit()
{
    // Latches on the first hit seen, so the progress flag is set once for as long as this field
    // stays set.
    if (tutorialHitSeen != 0)
        return;
    if (cGameObj* pole = Placed(kGm0188, 22); pole != nullptr && pole->IsAction(cObj::kModeNormal, 1)) {
        tutorialHitSeen = 1;
        SetProgressFlag(kTutorialHit);
    }
}

// WatchArchReplay. In: flags 1564-1567, the player's and the child's z,
// the room's spawn count and timers. Out: at most five threshold debris
// per room start as the player passes each z threshold, then one every
// 120 frames near the child while nothing lies there already.
void cR210::WatchArchReplay()
{
    if (!FS210(SCE_FLAG_R212_ARCH_FIGHT) || FS210(SCE_FLAG_R212_ARCH_FIGHT_CLEAR))
        return;
    // The retired test keeps a pillar that is already retired from being broken again on later
    // calls.
    if (cGameObj* pillar = Placed(kBm0038, 54); pillar != nullptr && CarriesRider(Placed(kEm0072, 5)) &&
                                                !pillar->IsRetired())
        ObjBreakPieces(pillar, -1);
    cGameObj* child = Placed(kPl0045, 6);
    if (!FS210(SCE_FLAG_R212_ARCH_FIGHT_REPLAY) || gPlayer == nullptr || child == nullptr)
        return;
    const float z = gPlayer->Position().z;
    // Follows whichever is further down the street: with the child at -200 and the player at -190,
    // the child.
    CameraTrackSet::SetTrackedObject(child->Position().z < z ? child : gPlayer);
    // At most one threshold is used per call. A player at z -184.29 is below 0, so the first
    // debris falls at the fixed -182; at -191 the second falls 6 ahead, at -197.
    if (replaySpawnCount < kReplaySpawns && z < kReplayThresholds[replaySpawnCount]) {
        SpawnDebris(2.5f, 43.0f, replaySpawnCount == 0 ? -182.0f : z - 6.0f);
        ++replaySpawnCount;
        replayTimerSibling = 50;
    }
    if (++replayTimer < kReplayFrames)
        return;
    // Reset before the blocking test, so a blocked drop is not retried on the next call but waits
    // another 120.
    replayTimer = 0;
    // The nearest active gimmick within 10 of the point 8 beyond the child
    // blocks the drop when it lies within 3 of it in the ground plane.
    const D3DXVECTOR4& c = child->Position();
    const D3DXVECTOR4 ahead(c.x, c.y, c.z - 8.0f, 1.0f);
    if (cObj* g = ObjManager::FindNearestInIdRange(ahead, kReplayNear, kGimmickFirst, kGimmickLast)) {
        // Height is left out. Offsets of 3 and 1 give about 3.16, beyond the limit of 3, so the
        // drop goes ahead.
        const float dx = g->Position().x - ahead.x, dz = g->Position().z - ahead.z;
        if (std::sqrt(dx * dx + dz * dz) <= kReplayGround)
            return;
    }
    SpawnDebris(gPlayer->Position().x, 43.0f, z - 1.0f);
}

// Holds the carrier and the child on the street's centre line and limits the player to 3.69 on
// either side. The limit applies strictly between z -323 and -164: there an x of 5 becomes 3.69,
// while at exactly -164 it stays 5.
void cR210::WatchArchPins()
{
    if (cGameObj* carrier = Placed(kEm0072, 5)) {
        carrier->Position().x = 0.0f;
        carrier->Position().y = 43.0f;
    }
    if (cGameObj* child = Placed(kPl0045, 6))
        child->Position().x = 0.0f;
    if (gPlayer != nullptr) {
        D3DXVECTOR4& p = gPlayer->Position();
        if (p.z > -323.0f && p.z < -164.0f)
            p.x = std::fmax(-3.69f, std::fmin(3.69f, p.x));
    }
}

void cR210::WatchTakeChild()
{
    cGameObj* spirit = Placed(kEm1010, 16);
    if (spirit == nullptr || Em1010Names::IsGrabbing(spirit) == 0 || gPlayer == nullptr ||
        (GameFlags::Get(BattleFlags::kSceneWord) & kEventStarting210) != 0)
        return;
    // Repeated on each call while the grab lasts, so an Enable made elsewhere is undone. The sound
    // and display changes below are made once, under bgmFaded.
    gPlayer->Disable();
    if (bgmFaded == 0) {
        bgmFaded = 1;
        SoundBgmFadeTrack(0, 206, 0.0f, 454.0f, kSoundKeepLevel, 0.0f);
        SoundBgmStopTrack(0, 158, 10.0f);
        SetRoomObjectDisplayParam(0, 70, kGodRoom);
        SetRoomObjectDisplayParam(1, 71, kGodRoom);
        RoomObjectParams::SetRoomObjectParam(7, 1, 88, kGodRoom);
    }
}

void cR210::WatchBells()
{
    if (bellRung != 0 || gPlayer == nullptr || !FS210(SCE_FLAG_R212_TUTORIAL))
        return;
    for (int entry : {41, 42, 43}) {
        cGameObj* bell = Placed(kGm018b, entry);
        if (bell == nullptr)
            continue;
        const D3DXVECTOR4 d = bell->Position() - gPlayer->Position();
        // Compares squares, so 64 stands for a distance of 8. An offset of (4, 4, 4) gives 48 and
        // rings the bell; (8, 1, 0) gives 65 and does not.
        if (d.x * d.x + d.y * d.y + d.z * d.z > 64.0f)
            continue;
        if (auto* c = dynamic_cast<gm018b*>(bell))
            c->Break();
        else
            bell->SetAction(cObj::kModeNormal, 1, 0, 0);
        SoundPlaySe("r210", 459);
        // Stops later calls but not this loop, so two bells in range can ring in the same call.
        bellRung = 1;
        const D3DXVECTOR4 at = bell->Position();
        PadVibrateAtPosition(4, 20, &at, 0, 0, 1.0f);
    }
}

void cR210::WatchSpiritCamera()
{
    if (gPlayer != nullptr)
        SetRoomCameraTrackParam(gPlayer->Position().z >= -660.0f ? 1 : 0, 3, -1);
}

// Chooses the sound area's mode from the progress flags, the player's place and the state of gate
// 28. Before the find scene is cleared nothing is sent, and after the tornado show mode 1 is sent
// until the tutorial flag is set.
void cR210::WatchStreetSound()
{
    const bool found = FS210(SCE_FLAG_R211_FIND_RIZIZO_CLEAR), shown = FS210(SCE_FLAG_R212_SHOW_TOMADO);
    if (shown) {
        soundAreaCounter = 0;
        if (!FS210(SCE_FLAG_R212_TUTORIAL))
            SoundAreaControl(kRoom, 3, 1);
        return;
    }
    if (!found) {
        soundAreaCounter = 0;
        return;
    }
    cGameObj* gate = Placed(kGm0210, 28);
    if (gate == nullptr || gPlayer == nullptr)
        return;
    if (gPlayer->Position().z < kStreetSoundZ) {
        SoundAreaControl(kRoom, 3, 1);
    } else if ((gate->flags.load() & cObj::kFlagActive) == 0) {
        soundAreaCounter = 0;
        SoundAreaControl(kRoom, 3, 2);
    } else if (soundAreaCounter < 20) {
        // With the gate active, mode 2 is sent for 20 more calls before mode 1 takes over. The
        // jump to 120 keeps the count past this test until an inactive gate or a flag branch sets
        // it to 0.
        ++soundAreaCounter;
        SoundAreaControl(kRoom, 3, 2);
    } else {
        soundAreaCounter = 120;
        SoundAreaControl(kRoom, 3, 1);
    }
}

void cR210::WatchFollow()
{
    // Allowed in two spans: from the find scene's clear to the start of the arch fight, and from
    // that fight's clear to the gate event.
    const int allowed = (FS210(SCE_FLAG_R211_FIND_RIZIZO_CLEAR) && !FS210(SCE_FLAG_R212_ARCH_FIGHT)) ||
                                (FS210(SCE_FLAG_R212_ARCH_FIGHT_CLEAR) && !FS210(SCE_FLAG_R212_GATE_EVENT))
                            ? 1
                            : 0;
    if (pl0045* child = pl0045::Of(Placed(kPl0045, 6)))
        child->callPointWord = allowed;
}

// ---- event hooks

void cR210::OnEvent53Code(int, float, int b)
{
    if (b != 0)
        return;
    // Skips a guard already in action 1, since setting it again could start the action over.
    if (cGameObj* guard = Placed(kGm03a3, ObjSetRule::kAnyNumber); guard != nullptr &&
                                                                   !guard->IsAction(cObj::kModeNormal, 1))
        guard->SetAction(cObj::kModeNormal, 1, 0, 0);
}

void cR210::OnEvent26Frame(EventHookContext context)
{
    const int cut = EventHookArgs::GetCutNumber(context);
    const float t = EventHookArgs::GetCutTime(context);
    // Tests a span and not an exact 0, so the release still happens if the cut's first call comes
    // slightly after its start.
    if (cut == 5 && t < 1.0f)
        if (em0070* body = AsEm0070(Placed(kEm0071, 7)))
            body->ReleaseRider();
    if (cut == 2)
        pl0045::PlayEventMotion(Placed(kPl0045, 6), "r213.dat\\pl0045_800.mot", t);
    // Applied on each frame from 500 on, so the player is held at this z until the cut ends.
    if (cut == 5 && t >= 500.0f && gPlayer != nullptr)
        gPlayer->Position().z = -689.0f;
}

// Event 48's motions by cut: the player's, at the cut's frame less 22 in
// cut 0 (our reading of "the player's frame": the event drives it), from
// its current frame in cut 6; the two spirits' and the child's from their
// own current frames.
void cR210::PlayEvent48Motions(int cut, float t, cGameObj* spirit)
{
    const char* spiritMotion = cut == 1   ? "r213.dat\\em1010_106.mot"
                               : cut == 3 ? "r213.dat\\em1010_107.mot"
                               : cut == 6 ? "r213.dat\\em1010_108.mot"
                                          : nullptr;
    if (spiritMotion != nullptr)
        for (cGameObj* s : {spirit, OpeningRooms::FindActor(1, 48, static_cast<int>(kEm1010), 0)})
            if (s != nullptr)
                Em1010Names::PlayEventMotion(s, spiritMotion, s->motion.GetFrame());
    if (cGameObj* child = Placed(kPl0045, 6); cut == 3 && child != nullptr)
        pl0045::PlayEventMotion(child, "r213.dat\\pl0045_801.mot", child->motion.GetFrame());
    if (gPlayer == nullptr)
        return;
    // The motion starts 22 into the cut: at t 10 it is held on frame 0, at t 30 it shows frame 8.
    if (cut == 0)
        gPlayer->PlayMotionFile("et120b.dat\\pl0010_b01.mot", 0.0f, t >= 22.0f ? t - 22.0f : 0.0f);
    else if (cut == 6)
        gPlayer->PlayMotionFile("r213.dat\\pl0010_b05.mot", 0.0f, gPlayer->motion.GetFrame());
}

// Drives event 48 cut by cut: the near distance, the spirit's linked parts, the motions and the
// foe's state. The near value left by the last cut is replaced by TaskArchEnd afterwards.
void cR210::OnEvent48Frame(EventHookContext context)
{
    const int cut = EventHookArgs::GetCutNumber(context);
    const float t = EventHookArgs::GetCutTime(context);
    SetNearS210(cut != 0 ? 0.1f : 0.5f);
    cGameObj* spirit = Placed(kEm1010, 16);
    if (cut == 6)
        Em1010Names::ActivateLinked(spirit);
    else
        Em1010Names::DeactivateLinked(spirit);
    PlayEvent48Motions(cut, t, spirit);
    em0070* foe = AsEm0070(Placed(kEm0071, 7));
    // The rider is retired at the start of the event, before the foe is shown again in cut 4.
    if (cut == 0 && t < 1.0f && foe != nullptr) {
        foe->RetireRider();
        foe->ClearEventHold();
    }
    if (cut == 4 && t < 1.0f && foe != nullptr) {
        foe->ClearEventHold();
        foe->Enable();
    }
    // A span one unit wide, so the hold is set around time 120 and not on each later frame of the
    // cut.
    if (cut == 4 && t >= 120.0f && t < 121.0f && foe != nullptr)
        foe->SetEventHoldA();
}
