/*
 * Drives one room from start to exit as a chain of steps gated by progress flags. Update polls the
 * checks while no script holds control; a check that fires starts a scenario task, and that task
 * sets the flags that close its own check and open later ones. Event hooks run beside the tasks:
 * they start the trainee spawner, swap the player's weapons for a tutorial and adjust props and
 * actors at cut changes. Hooks and spawner share the static block, the current room pointer and a
 * generation number, so Start must reset these before it registers the hooks. Release retires the
 * trainees before it clears the references to them.
 */
#include "room/cR1c0.h"

#include "camera/CameraManager.h"
#include "prop/scene/es0128.h"
#include "enemy/em0000.h"
#include "enemy/em0010.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSetTables.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PlayerDrillWords.h"
#include "player/PlayerTutorialWords.h"
#include "player/pl0000.h"
#include "player/pl0040.h"
#include "prop/break/BreakNames.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "scene/ButtonMashHud.h"
#include "scene/ChapterRecords.h"
#include "scene/PrologueServices.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "ui/FrontUi.h"
#include "ui/HintManager.h"
#include "ui/TutorialHud.h"
#include "ui/TutorialPanel.h"
#include "ui/hud/HudFacade.h"

#include <cmath>

namespace {

using OpeningRooms::kEm0000;
using OpeningRooms::FindPlaced;

constexpr float kPiC0 = 3.14159265f;
constexpr int kSoundBank = 1, kSoundTrack = 108;
constexpr float kHomeRange = 1000.0f;
constexpr float kTargetRange = 5.0f;
constexpr std::uint32_t kR1c0Black = 0xff000000;

int FlagC0(int n)
{
    return IsProgressFlagSet(n);
}

cGameObj* PlacedC0(std::uint32_t id, int entry)
{
    return FindPlaced(id, entry, cR1c0::kRoom);
}

void DisplayGroup(int group, int on)
{
    SetRoomObjectDisplayParam(on, group, cR1c0::kRoom);
}

// A battle stage that began (begun) and is not yet over (done) ends once the
// battle is idle: the flag, a checkpoint and the next phase.
void EndBattleStage(int begun, int done, int phase, int roomId)
{
    // The done flag is written first, so this block runs once: on the next frame the same test
    // fails even if the battle is still idle.
    if (FlagC0(begun) && !FlagC0(done) && IsBattleIdle() != 0) {
        SetProgressFlag(done);
        RoomSaveCheckpoint(0, roomId);
        AdvancePhase(phase);
    }
}

// Answers 1 while the script bit is clear, which is when the trigger chain may run and the room's
// hints may change.
int ScriptControlOff()
{
    return GameFlags::Test(cR1c0::kControlWord, cR1c0::kScriptBit) ? 0 : 1;
}

// The opening's bit of the game's event bit block, word 47.
constexpr std::uint32_t kOpeningEventBit = 0x40000000;

// Raised by every Release and every spawner start: a spawner of an earlier
// generation (or of a room that has gone) ends without touching anything.
int gSpawnerGeneration = 0;
// The started room, for the soft events' hooks (null after Release).
cR1c0* gC0Room = nullptr;

// One event and its callbacks. Start turns kind 1 into a registration for this room and any other
// kind into room -1. The hooks stand in the order start, frame, call, end.
struct cC0HookRow {
    int kind;
    int number;
    EventHooks hooks;
};
// Events 160 and 170 share one call hook, so that hook has to cope with running twice before an
// end event comes. The same table is walked by Start and Release, so a row added here is both
// registered and unregistered.
const cC0HookRow kC0HookRows[] = {
    {0, 227, {cR1c0::Event227Start, nullptr, nullptr, nullptr}},
    {0, 231, {cR1c0::Event227Start, cR1c0::Event231Frame, nullptr, cR1c0::Event231End}},
    {0, 94, {nullptr, nullptr, cR1c0::Event94Call, nullptr}},
    {0, 95, {cR1c0::Event95Start, cR1c0::Event95Frame, nullptr, cR1c0::Event95End}},
    {0, 31, {cR1c0::Event31Start, nullptr, nullptr, nullptr}},
    {1, 160, {nullptr, nullptr, cR1c0::OnTutorialEventCall, nullptr}},
    {1, 170, {nullptr, nullptr, cR1c0::OnTutorialEventCall, nullptr}},
    {1, 161, {nullptr, nullptr, cR1c0::OnTutorialEndEventCall, nullptr}},
    {1, 162, {nullptr, nullptr, cR1c0::OnTutorialEndEventCall, nullptr}},
};

// Enemy set 4's spawn point and yaw (the origin without the set).
void SpawnBase(D3DXVECTOR4* position, float* yaw)
{
    *position = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    *yaw = 0.0f;
    EnemySetGetSpawnPoint(4, position, yaw);
}

// Returns null when the spawn is refused. The spawners zero their timer before calling this, so a
// refusal costs a full new countdown and is not retried on the next pass.
cGameObj* SpawnTrainee(std::uint32_t id, const D3DXVECTOR4& at, float yaw, int variant)
{
    ObjSpawnInfo spawn;
    spawn.position = at;
    spawn.angles[1] = yaw;
    spawn.variant = variant;
    cGameObj* o = OpeningRooms::SpawnEnemyAt(id, spawn, kHomeRange);
    if (o == nullptr) {
        HwDebugPrint("[cR1c0] trainee %05x refused\n", id);
        return nullptr;
    }
    EnemySetRegisterObject(o, nullptr);
    HwDebugPrint("[cR1c0] trainee %05x variant %d\n", id, variant);
    return o;
}

// Answers 1 when the slot may be filled again. An empty reference counts as gone; a defeated
// trainee is taken out of the enemy queue and its reference cleared here, so the caller finds the
// slot empty.
int TraineeGone(cObjRef& ref)
{
    cObj* o = ref.Get();
    if (o == nullptr)
        return 1;
    // The flag is tested before the downcast, because IsDefeated may only be called on an object
    // that really is a cGameObj. An object without the flag counts as still present.
    if ((o->flags.load() & cObj::kFlagGameObj) == 0 || static_cast<cGameObj*>(o)->IsDefeated() == 0)
        return 0;
    ReleaseQueuedEnemy(o);
    ref.Clear();
    return 1;
}

void EndPlayerSlowState()
{
    if (pl0000* p = MainPlayer())
        p->EndSlowState(0);
    ++cR1c0::statics.slowEnds;
}

} // namespace

cR1c0::cStatics cR1c0::statics;

// Constant-initialised, so the table is ready before any dynamic initialiser in the program runs.
// The es0128 row is tied to kOpeningReleased, which OpeningTask sets after its last event.
constinit const ObjSetRule cR1c0::kPlacementRules[] = {
    {kRoom, kPl0040, 0, nullptr, -1, -1, ObjSetRule::kAlwaysNear | ObjSetRule::kHeld},
    {kRoom, kEm0000, 0, nullptr, -1, -1, ObjSetRule::kAlwaysNear | ObjSetRule::kHeld},
    {kRoom, es0128::kId, 0, nullptr, kOpeningReleased, -1, 0},
    {-1, 0, 0, nullptr, -1, -1, 0},
};

// Drops the trainee references without retiring the objects. Where trainees may still be alive,
// StopTrainees has to run first, or nothing here can find them again.
void cR1c0::ClearStatics()
{
    for (cObjRef& t : statics.trainees)
        t.Clear();
    statics.weaponsSaved = statics.saveCount = statics.drillRetry = 0;
    statics.nextRecord = 0;
    statics.slowEnds = 0;
    for (int& t : statics.timers)
        t = 0;
    for (cWeaponRecord& w : statics.weapons)
        w = cWeaponRecord{};
}

// Difficulty 3 satisfies neither this test nor IsHardestFirstPlay: this one takes 0 to 2, the
// other exactly 4.
int cR1c0::IsGuidedTutorial()
{
    return PlayerCharacterKind == 0 && ChapterRecordIsCleared(1, -2) == 0 && gGameProgress.difficulty <= 2 &&
                   SceneManager::IsChapterMarked() != 0
               ? 1
               : 0;
}

// Admits the strike tutorial in a chapter that is not marked. CheckStrikeTutorial and
// BattleSetupTask both ask it and must agree: if set-up skips the tutorial, the check has to
// refuse it too.
int cR1c0::IsHardestFirstPlay()
{
    return gGameProgress.difficulty == 4 && SceneManager::IsChapterMarked() == 0 && ChapterRecordIsCleared(1, 4) == 0
               ? 1
               : 0;
}

// Names are registered in runs, each run following its own SetPhaseGroup call, so the place of a
// line matters. Some flags, such as kBattleSetUp and kLiftUpDone, get no name.
void cR1c0::RegisterFlagNames()
{
    SetPhaseGroup(0);
    SceneFlagRegisterName(kOpeningBegun, "SCE_FLAG_STARTUP_EVENT");
    SceneFlagRegisterName(kEve3Read, "SCE_FLAG_EVE3_READ");
    SceneFlagRegisterName(kEve3Release, "SCE_FLAG_EVE3_RELEASE");
    SceneFlagRegisterName(kEve7Read, "SCE_FLAG_EVE7_READ");
    SceneFlagRegisterName(kEve7Release, "SCE_FLAG_EVE7_RELEASE");
    SceneFlagRegisterName(kOpeningReleased, "SCE_FLAG_STARTUP_EVENT_RELEASE");
    SceneFlagRegisterName(kStrikeBegun, "SCE_FLAG_TUTORIAL_1ST_BEGIN");
    SceneFlagRegisterName(kStrikeEnd, "SCE_FLAG_TUTORIAL_1ST_END");
    SceneFlagRegisterName(kPunchBegun, "SCE_FLAG_PUNCH_BATTLE_BEGIN");
    SceneFlagRegisterName(kPunchEnd, "SCE_FLAG_PUNCH_BATTLE_END");
    SetPhaseGroup(1);
    SceneFlagRegisterName(kTamagoroBegun, "SCE_FLAG_TAMAGORO_BEGIN");
    SceneFlagRegisterName(kGunBegun, "SCE_FLAG_TUTORIAL_GUN_BEGIN");
    SceneFlagRegisterName(kGunEnd, "SCE_FLAG_TUTORIAL_GUN_END");
    SceneFlagRegisterName(kGunBattleEnd, "SCE_FLAG_GUN_BATTLE_END");
    SceneFlagRegisterName(kEv5eRead, "SCE_FLAG_EV5E_READ");
    SetPhaseGroup(2);
    SceneFlagRegisterName(kLiftUpBegun, "SCE_FLAG_ENTUO_LIFT_UP");
    SceneFlagRegisterName(kEv5eRelease, "SCE_FLAG_EV5E_RELEASE");
    SceneFlagRegisterName(kEv1fRead, "SCE_FLAG_EV1F_READ");
    SetPhaseGroup(3);
}

// ---- the slots

void cR1c0::BeginLoad()
{
    HintManager::Load(kTutorialResource);
    TutorialPanel::Load(kTutorialResource);
    ObjFileManager::Request(static_cast<int>(kWp0031), 0, 0);
}

// Polls the same three loads that BeginLoad asked for and Release gives back; a resource added to
// one of the three methods belongs in all of them.
int cR1c0::IsReady()
{
    return HintManager::IsLoaded() != 0 && TutorialPanel::IsLoaded() != 0 &&
                   ObjFileManager::IsReady(static_cast<int>(kWp0031), 0) != 0
               ? 1
               : 0;
}

void cR1c0::Start()
{
    ClearStatics();
    // Ends a spawner left from an earlier visit: its stored number no longer matches, so it
    // returns at its next pass.
    ++gSpawnerGeneration;
    gC0Room = this;
    SetProgressFlag(kStarted);
    // These members have no initialisers in the class, and Update reads them every frame, so they
    // must be set here.
    areaHintShown = drillHintShown = counterHighlightOff = tutorialRunning = savedGameFlag = 0;
    GameFlags::ClearBits(kRoomWord, kRoomBit);
    RoomMarkPlacements(0, 0, 0, 1.0f);
    ApplyTutorialPlayerState();
    DisplayGroup(10, 0);
    DisplayGroup(4, 1);
    DisplayGroup(5, 0);
    DisplayGroup(1, 1);
    DisplayGroup(2, 0);
    // On a continue past these steps their flags are already set and the tasks that normally do
    // this work do not run again, so Start repeats the lasting effects: the result sequence and
    // the paused track.
    if (FlagC0(kStrikeBegun))
        BattleResultSeqStart(1);
    if (FlagC0(kBattleSetUp))
        SoundPause(kSoundBank, 0, kSoundTrack);
    for (const cC0HookRow& r : kC0HookRows)
        RegisterEventHooks(r.kind, r.kind == 1 ? kRoom : -1, r.number, r.hooks);
    HwDebugPrint("[cR1c0] start\n");
}

void cR1c0::Update()
{
    if (ScriptControlOff())
        CheckTriggers();
    // The strike drill's hint outlives the drill. It goes once enemy set 0 passes the count test,
    // and clearing the marker keeps Hide from being called every frame.
    if (FlagC0(kStrikeEnd) && drillHintShown != 0 && EnemySetCountIs(0, 1) != 0) {
        HintManager::Hide();
        drillHintShown = 0;
    }
    // The marker turns the scene flag's level into edges: Show runs once on entering and Hide once
    // on leaving. While a script has control neither happens, so the hint stays as it was.
    if (FlagC0(kLiftUpDone) && ScriptControlOff()) {
        if (TestSceneFlag(0, 1) != 0) {
            if (areaHintShown == 0) {
                areaHintShown = 1;
                HintManager::Show(12);
            }
        } else if (areaHintShown == 1) {
            areaHintShown = 0;
            HintManager::Hide();
        }
    }
    // Control is asked again instead of being kept from the top of the method, because
    // CheckTriggers may have called ScriptBeginControl in between.
    HudSetCounterHighlight(ScriptControlOff() && counterHighlightOff == 0 ? 1 : 0, -1);
    // Repeated every frame while a tutorial runs, so the bit is cleared again if something else
    // raises it.
    if (tutorialRunning != 0)
        GameFlags::ClearBits(kTutorialWord, kTutorialBit);
}

void cR1c0::Release()
{
    GameFlags::ClearBits(kRoomWord, kRoomBit);
    if (drillHintShown != 0)
        HintManager::Hide();
    ObjFileManager::Release(static_cast<int>(kWp0031), 0, 0);
    if (IsGuidedTutorial())
        PrologueLimits::RecomputeLimits();
    // From here to the HUD calls the settings are put back without asking whether a tutorial was
    // running, so leaving in the middle of one is covered as well.
    cGameProgress::SetFlagSet3(0);
    cGameProgress::SetFlagSet3(1);
    PlayerDangerCheckOn = 1;
    HudSetTutorialMode(0);
    HintManager::Unload();
    TutorialPanel::Unload();
    HudSetSuppressed(0);
    for (const cC0HookRow& r : kC0HookRows)
        UnregisterEventHooks(r.hooks);
    // StopTrainees reaches the objects through the references that ClearStatics empties, so these
    // two calls cannot change places.
    StopTrainees();
    ClearStatics();
    ++gSpawnerGeneration;
    // The pointer is cleared only if it is still this room's; when another instance has started
    // meanwhile, its pointer stays.
    if (gC0Room == this)
        gC0Room = nullptr;
}

// ---- the trigger chain

void cR1c0::CheckTriggers()
{
    using Check = int (cR1c0::*)();
    static constexpr Check kChecks[] = {
        &cR1c0::CheckOpening,       &cR1c0::CheckBattleSetup, &cR1c0::CheckStrikeTutorial, &cR1c0::CheckPunchBattleEnd,
        &cR1c0::CheckTamagoro,      &cR1c0::CheckGunTutorial, &cR1c0::CheckGunBattleEnd,   &cR1c0::CheckLiftUp,
        &cR1c0::CheckAreaEvent,     &cR1c0::CheckLeave,
    };
    for (Check check : kChecks)
        if ((this->*check)() != 0)
            return;
}

int cR1c0::CheckOpening()
{
    if (FlagC0(kOpeningBegun))
        return 0;
    ScriptBeginControl(0);
    StartScriptTask(&cR1c0::OpeningTask, 0);
    return 1;
}

// Covers a continue from the checkpoint that OpeningTask saves before it sets kBattleSetUp: the
// opening counts as begun, but the set-up has still to run. Without a free task the flag stays
// clear and the check tries again next frame.
int cR1c0::CheckBattleSetup()
{
    if (FlagC0(kOpeningBegun) && !FlagC0(kBattleSetUp) && ScenarioManager::HasFreeTask()) {
        SetProgressFlag(kBattleSetUp);
        // The argument 1 tells the task that no script control was begun for it, so it must not
        // end any.
        StartScriptTask(&cR1c0::BattleSetupTask, 1);
    }
    return 0;
}

int cR1c0::CheckStrikeTutorial()
{
    if (FlagC0(kStrikeBegun) || gPlayer == nullptr)
        return 0;
    // An unmarked chapter gets no strike tutorial unless this is a hardest first play;
    // BattleSetupTask marks the tutorial as begun and ended in that case.
    if (SceneManager::IsChapterMarked() == 0 && IsHardestFirstPlay() == 0)
        return 0;
    // Two ways in: a target within 5 units of the player, or one of the first three em0000 of the
    // set already hurt, which catches a hit landed from farther away.
    int near = TargetManager::FindNearest(gPlayer, kTargetRange, nullptr, nullptr, 0) != nullptr ? 1 : 0;
    for (int n = 0; n < 3 && near == 0; ++n)
        if (em0000* e = AsEm0000(FindEnemyInSet(kEm0000, n)); e != nullptr && e->hurt != 0)
            near = 1;
    if (near == 0)
        return 0;
    ScriptBeginControl(0xc0000000);
    StartScriptTask(&cR1c0::StrikeTutorialTask, 0);
    return 1;
}

int cR1c0::CheckPunchBattleEnd()
{
    EndBattleStage(kPunchBegun, kPunchEnd, 0, roomId);
    return 0;
}

int cR1c0::CheckTamagoro()
{
    if (!FlagC0(kPunchEnd) || FlagC0(kTamagoroBegun))
        return 0;
    ScriptBeginControl(0);
    StartScriptTask(&cR1c0::TamagoroEventTask, 0);
    return 1;
}

// Waits for the first defeat among three em0010, so the player has met the enemy before the
// lesson. In an unmarked chapter the check never fires; TamagoroEventTask sets the gun tutorial's
// flags instead.
int cR1c0::CheckGunTutorial()
{
    if (SceneManager::IsChapterMarked() == 0 || !FlagC0(kStrikeEnd) || FlagC0(kGunBegun))
        return 0;
    int defeated = 0;
    for (int n = 0; n < 3 && defeated == 0; ++n)
        if (cGameObj* e = FindEnemyInSet(kEm0010, n); e != nullptr && e->IsDefeated() != 0)
            defeated = 1;
    if (defeated == 0)
        return 0;
    ScriptBeginControl(0xc0000000);
    StartScriptTask(&cR1c0::GunTutorialTask, 0);
    return 1;
}

// The stage begins at kGunEnd, the end of the gun tutorial, or at the soft event that skips it.
// CheckLiftUp is next in the chain and can see kGunBattleEnd in the same frame.
int cR1c0::CheckGunBattleEnd()
{
    EndBattleStage(kGunEnd, kGunBattleEnd, 1, roomId);
    return 0;
}

int cR1c0::CheckLiftUp()
{
    if (!FlagC0(kGunBattleEnd) || FlagC0(kLiftUpBegun))
        return 0;
    ScriptBeginControl(0x40000000);
    StartScriptTask(&cR1c0::LiftUpTask, 0);
    return 1;
}

int cR1c0::CheckAreaEvent()
{
    if (FlagC0(kAreaEventBegun) || (TestSceneFlag(1, 1) == 0 && TestSceneFlag(2, 1) == 0))
        return 0;
    DisplayGroup(10, 0);
    ScriptBeginControl(0x80000000);
    StartScriptTask(&cR1c0::AreaEventTask, 0);
    return 1;
}

// Needs the area event finished and the battle idle. kLeaving is set by the task itself, and that
// task does not hand control back: it ends by requesting the next room.
int cR1c0::CheckLeave()
{
    if (FlagC0(kLeaving) || !FlagC0(kAreaEventDone) || IsBattleIdle() == 0)
        return 0;
    StartScript(&cR1c0::LeaveTask, 0, 0x40000000);
    return 1;
}

// ---- the tasks

void cR1c0::SetOpeningShot()
{
    // 0.87266463 radians is 50 degrees. The second camera takes the same field of view but is
    // given no script view.
    constexpr float kFov = 0.87266463f;
    cCamera& camera = CameraManager::MainCamera();
    camera.SetScriptView(D3DXVECTOR4(2.014f, 1.57f, 31.469f, 1.0f), D3DXVECTOR4(-3.427f, 0.798f, 31.249f, 1.0f),
                         nullptr);
    camera.SetFov(kFov);
    CameraManager::SecondCamera().SetFov(kFov);
}

void cR1c0::OpeningTask(int)
{
    SetProgressFlag(kOpeningBegun);
    HwDebugPrint("[cR1c0] opening\n");
    StartEventPlayerCounter();
    PlayEventAndWait(0, 29);
    SetProgressFlag(kEve3Read);
    PlayEventAndWait(0, 226);
    SetProgressFlag(kEve7Read);
    if (GetEventPlayerCounter() == 1)
        SetOpeningShot();
    PlayEventAndWait(0, 227);
    SetProgressFlag(kEve3Release);
    if (GetEventPlayerCounter() == 1)
        SetOpeningShot();
    PlayEventAndWait(0, 231);
    SetProgressFlag(kEve7Release);
    StopEventPlayerCounter();
    // Set after the last opening event has returned; the es0128 placement rule depends on this
    // flag.
    SetProgressFlag(kOpeningReleased);
    // The game's event bit block (word 47) has no store yet: logged.
    HwDebugPrint("[cR1c0] event bit block word 47 mask 0x%x\n", kOpeningEventBit);
    // Saved while kBattleSetUp is still clear, so a continue from here runs the set-up through
    // CheckBattleSetup and does not replay the opening.
    RoomSaveCheckpoint(1, roomId);
    // Set before chaining, so CheckBattleSetup cannot start a second set-up task beside this one.
    SetProgressFlag(kBattleSetUp);
    ChainScript(&cR1c0::BattleSetupTask, 0);
}

// Reached in two ways: 0 when chained from the opening, which still holds script control, and 1
// when started by CheckBattleSetup, which took none.
void cR1c0::BattleSetupTask(int fromTrigger)
{
    SetProgressFlag(kBattleSetUp);
    HwDebugPrint("[cR1c0] punch battle set-up (%d)\n", fromTrigger);
    WarpPlayerToRoomMarker(1, 1);
    if (pl0000* p = MainPlayer())
        p->DropIntoScene();
    EnemySetSetEnabled(0, 1);
    EnemySetSetHoldFlag(0, 0);
    SoundPause(kSoundBank, 0, kSoundTrack);
    int skipped = 0;
    // No tutorial will run, so its two flags are set here and the result sequence is started now.
    // Later checks wait on kStrikeEnd and would otherwise stay shut.
    if (SceneManager::IsChapterMarked() == 0 && IsHardestFirstPlay() == 0) {
        BattleResultSeqStart(1);
        SetProgressFlag(kStrikeBegun);
        SetProgressFlag(kStrikeEnd);
        skipped = 1;
    }
    if (fromTrigger == 0)
        ScriptEndControl(0x40000000);
    SetProgressFlag(kPunchBegun);
    SetOpeningShot();
    ScenarioManager::Wait(30);
    // The strike tutorial may begin during the 30-frame wait, and then the camera is left alone.
    // The skip path has set kStrikeBegun itself, so the flag alone cannot tell the two apart;
    // hence the extra variable.
    if (!FlagC0(kStrikeBegun) || skipped != 0) {
        cCamera& camera = CameraManager::MainCamera();
        camera.SetControlMode(1);
        camera.Reset(60.0f, 1);
    }
}

void cR1c0::TamagoroEventTask(int)
{
    HwDebugPrint("[cR1c0] soft event 5\n");
    SetProgressFlag(kTamagoroBegun);
    GameFlags::SetBits(kControlWord, kTaskBit);
    SoundPause(kSoundBank, 0, kSoundTrack);
    ScenarioManager::PlayEventAndWait(1, 5);
    // Without a marked chapter the gun tutorial is passed over. Setting kGunEnd lets
    // CheckGunBattleEnd close the stage when the battle goes idle, and kGunBegun keeps the
    // tutorial shut.
    if (SceneManager::IsChapterMarked() == 0) {
        for (int f : {kGunBegun, kGunEnd, kRingSpawner, kEv5eRead})
            SetProgressFlag(f);
    }
    GameFlags::ClearBits(kControlWord, kTaskBit);
    ScriptEndControl(0);
}

void cR1c0::LiftUpTask(int)
{
    HwDebugPrint("[cR1c0] lift-up\n");
    SetProgressFlag(kLiftUpBegun);
    SetProgressFlag(kEv5fRead);
    PlayScriptStartEffect();
    SpawnSetObjectAndWait(kEm0000, 0);
    if (auto* view = dynamic_cast<cPlayerView*>(gPlayer))
        view->WarpToIdle(D3DXVECTOR4(-9.1f, 0.05f, 33.45f, 1.0f), D3DXVECTOR4(0.0f, 0.21991149f, 0.0f, 1.0f), 1, 1, 1,
                         0, 1);
    PlayEventAndWait(0, 94);
    DisplayGroup(1, 1);
    DisplayGroup(2, 0);
    CameraManager::MainCamera().Reset(120.0f, 1);
    // Both objects are requested again after the event and looked up afresh, so no pointer is
    // carried across the wait. Either lookup may give null, and each use of a member is guarded.
    SpawnSetObjectAndWait(kEm0000, 0);
    SpawnSetObjectAndWait(kPl0040, 1);
    cGameObj* foe = PlacedC0(kEm0000, 0);
    cGameObj* captive = PlacedC0(kPl0040, 1);
    if (foe != nullptr)
        foe->OnCommand(1);
    if (captive != nullptr) {
        pl0040::FollowTarget(captive, foe);
        captive->SetMeshFlag40000(1);
    }
    if (foe != nullptr) {
        foe->itemDropped = 1;
        if (em0000* e = AsEm0000(foe))
            e->noWeaponDrop = 1;
        foe->SetAction(cObj::kModeNormal, 113, 0, 0);
    }
    // Update shows the area hint from this flag on, so it is set after the pair has been placed.
    SetProgressFlag(kLiftUpDone);
    SetProgressFlag(kEv5eRelease);
    ScriptEndControl(0);
    CameraManager::MainCamera().Reset(120.0f, 1);
}

void cR1c0::AreaEventTask(int)
{
    HwDebugPrint("[cR1c0] area event\n");
    SetProgressFlag(kAreaEventBegun);
    PlayScriptStartEffect();
    EnemySetSetEnabled(3, 1);
    EnemySetSetHold(3, 0);
    ObjManagerSetIdFlag(kPl0040, 1);
    PlayEventAndWait(0, 95);
    // Set 3 is released for the length of the event and held again before the wave is spawned
    // below.
    EnemySetSetHold(3, 1);
    for (int f : {kAreaEventDone, kEv5fRelease, kEv1fRead})
        SetProgressFlag(f);
    ScriptEndControl(0);
    // Easier marked games get a wave that does not guard; the difficulty limit is the one used by
    // IsGuidedTutorial.
    const int noGuard = gGameProgress.difficulty <= 2 && SceneManager::IsChapterMarked() != 0 ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        if (em0000* e = AsEm0000(EnemySetSpawnNext(3, 1)); e != nullptr && noGuard != 0)
            e->scriptNoGuard = 1;
    ObjManagerSetIdFlag(kPl0040, 0);
    SpawnSetObjectAndWait(kEm0000, 0);
    SpawnSetObjectAndWait(kPl0040, 1);
    cGameObj* foe = PlacedC0(kEm0000, 0);
    if (foe != nullptr) {
        foe->itemDropped = 1;
        if (em0000* e = AsEm0000(foe)) {
            e->placedIdle = 0;
            e->noWeaponDrop = 1;
        }
        foe->SetAction(cObj::kModeNormal, 114, 0, 0);
    }
    if (cGameObj* captive = PlacedC0(kPl0040, 1))
        pl0040::FollowTargetAlt(captive, foe);
    // Joins the placed foe to the wave's own set, which LeaveTask retires as a whole.
    if (foe != nullptr)
        EnemySetAttach(3, foe);
}

void cR1c0::LeaveTask(int)
{
    HwDebugPrint("[cR1c0] leave\n");
    SetProgressFlag(kLeaving);
    BattleResultSeqSetFlag4();
    BattleWaitResultEnd();
    // The screen is black before set 3 is retired, so the enemies do not vanish in view.
    FadeScreenAndWaitEx(0, kR1c0Black, 10, 1);
    EnemySetRetireAll(3);
    PlayEventAndWait(0, 31);
    HwDebugPrint("[cR1c0] request room %03x entry %d\n", kNextRoom, kNextEntry);
    SceneManager::RequestRoom(kNextRoom, kNextEntry, 0);
}

// ---- the trainee spawners

void cR1c0::SpawnerTask(int generation)
{
    // The hook that starts a spawner raises the stop flag first to end the old one; the new task
    // has to lower it or it would stop on its first pass.
    ClearProgressFlag(kSpawnerStop);
    // Timers start full, so the first pass spawns without a countdown.
    for (int& t : statics.timers)
        t = kSpawnFirst;
    statics.nextRecord = 0;
    for (;;) {
        // Tested before the stop flag: an outdated spawner must leave without calling
        // StopTrainees, since the slots may already hold its successor's trainees.
        if (generation != gSpawnerGeneration)
            return;
        if (FlagC0(kSpawnerStop)) {
            StopTrainees();
            return;
        }
        PurgeQueuedEnemies();
        // The flags are read anew on every pass, so a running spawner changes its kind of trainee
        // as the story moves on. kRingSpawner wins over kStrikeEnd.
        const int more = FlagC0(kRingSpawner) ? RespawnEm0010Ring() : FlagC0(kStrikeEnd) ? RespawnEm0010() : RespawnEm0000();
        if (more == 0)
            return;
        ScenarioManager::Wait(1);
    }
}

void cR1c0::StopTrainees()
{
    for (cObjRef& t : statics.trainees) {
        if (cObj* o = t.Get()) {
            o->Retire();
            ReleaseQueuedEnemy(o);
        }
        t.Clear();
    }
}

// The countdown moves only while the slot is empty. After a defeat, pass 60 ends the player's slow
// state and pass 130 spawns the next trainee; the first spawn of a task starts at 130 and so skips
// the slow-state call.
int cR1c0::RespawnEm0000()
{
    cObjRef& slot = statics.trainees[0];
    int& timer = statics.timers[0];
    if (TraineeGone(slot) == 0)
        return 1;
    if (timer < kSpawnFirst) {
        ++timer;
        if (timer == kSlowEnd)
            EndPlayerSlowState();
    }
    if (timer < kSpawnFirst)
        return 1;
    D3DXVECTOR4 at;
    float yaw;
    SpawnBase(&at, &yaw);
    int variant = 12;
    // Record 0, variant 12 at the plain spawn point, is used for the first trainee of a task.
    // Record 3 sets x to 1.4 outright, while the other changes are offsets from the spawn point.
    switch (statics.nextRecord) {
    case 1: at.y += 6.0f, variant = 9; break;
    case 2: at.x += 8.0f, at.y += 1.0f, variant = 16; break;
    case 3: at.x = 1.4f, at.y -= 3.5f, variant = 17; break;
    default: break;
    }
    timer = 0;
    cGameObj* o = SpawnTrainee(kEm0000, at, yaw, variant);
    if (o == nullptr)
        return 1;
    slot.Set(o);
    const float r = gRandom.RangeFloat(0.0f, 1.0f);
    // Drawn after a successful spawn, so a refused one keeps its record. About 40 percent give
    // record 1, 30 percent record 3 and 30 percent record 2: 0.7 gives 1, 0.5 gives 3, 0.2 gives
    // 2.
    statics.nextRecord = r > 0.6f ? 1 : r > 0.3f ? 3 : 2;
    o->itemDropped = o->currencyDropped = o->noCurrencyDrop = 1;
    if (em0000* e = AsEm0000(o)) {
        e->scriptNoGuard = 1;
        // Outside a running drill the trainee is put on hold as soon as it appears.
        if (!FlagC0(kDrillRunning))
            e->scriptHold = 1;
        e->noWeaponDrop = 1;
        e->heavyHits = 1;
    }
    // One and a half times the health, cut to a whole number: 101 becomes 151. Current and maximum
    // are set together, so the trainee starts full.
    const int hp = static_cast<int>(static_cast<float>(o->hp) * 1.5f);
    o->SetHp(hp, hp);
    return 1;
}

// Uses slot 0 and timer 0 like RespawnEm0000, with the same 60 and 130 marks. When kStrikeEnd
// switches the spawner over, a living em0000 therefore keeps the slot until it is gone.
int cR1c0::RespawnEm0010()
{
    cObjRef& slot = statics.trainees[0];
    int& timer = statics.timers[0];
    if (TraineeGone(slot) == 0)
        return 1;
    if (timer < kSpawnFirst) {
        ++timer;
        if (timer == kSlowEnd)
            EndPlayerSlowState();
    }
    if (timer < kSpawnFirst)
        return 1;
    D3DXVECTOR4 at;
    float yaw;
    SpawnBase(&at, &yaw);
    at.y += 0.5f;
    timer = 0;
    cGameObj* o = SpawnTrainee(kEm0010, at, yaw, 1);
    if (o == nullptr)
        return 1;
    slot.Set(o);
    o->itemDropped = o->currencyDropped = o->noCurrencyDrop = 1;
    if (em0010* e = AsEm0010(o)) {
        e->noAttack = 1;
        e->standBy = 0;
    }
    return 1;
}

// Keeps four standing targets, each with its own slot and timer, so one defeat does not delay the
// others. Unlike the single spawners it leaves the player's slow state alone.
int cR1c0::RespawnEm0010Ring()
{
    struct cRingSlot {
        float dx, dz, turn;
    };
    // One offset turned by quarter circles, about 2.59 units from the centre, listed as opposite
    // pairs. With the spawn point at the origin, slot 0 stands at x 0.8, z 1.2 and slot 1 at x
    // -3.8, z -1.2, turned half round.
    static constexpr cRingSlot kSlots[kRingSlots] = {
        {2.3f, 1.2f, 0.0f}, {-2.3f, -1.2f, kPiC0}, {-1.2f, 2.3f, kPiC0 / 2.0f}, {1.2f, -2.3f, -kPiC0 / 2.0f}};
    D3DXVECTOR4 centre;
    float yaw;
    SpawnBase(&centre, &yaw);
    centre.x -= 1.5f;
    const int untargetable = PlayerDrillWords().specialMoveActive == 0 ? 1 : 0;
    for (int i = 0; i < kRingSlots; ++i) {
        cObjRef& slot = statics.trainees[i];
        int& timer = statics.timers[i];
        if (TraineeGone(slot) == 0) {
            // Living trainees lose the targetable flag on every pass until a special move is
            // active. Get cannot be null here, because TraineeGone answers 0 only for an object it
            // found.
            if (untargetable != 0)
                slot.Get()->flags.fetch_and(~cObj::kFlagTargetable);
            continue;
        }
        // At 129 the increment reaches 130 and the spawn follows in the same pass; a timer that is
        // already full is not raised further.
        if (timer < kSpawnFirst && ++timer < kSpawnFirst)
            continue;
        timer = 0;
        const D3DXVECTOR4 at(centre.x + kSlots[i].dx, centre.y, centre.z + kSlots[i].dz, 1.0f);
        cGameObj* o = SpawnTrainee(kEm0010, at, yaw + kSlots[i].turn, 3);
        if (o == nullptr)
            continue;
        slot.Set(o);
        o->itemDropped = o->currencyDropped = o->noCurrencyDrop = 1;
        if (em0010* e = AsEm0010(o)) {
            e->noAttack = 1;
            e->standBy = 1;
            e->frozenStandBy = 0;
        }
    }
    return 1;
}

// ---- the weapon sets

void cR1c0::SaveWeaponSets()
{
    WeaponSetState& w = gGameProgress.weaponSets;
    // The braces fill cWeaponRecord by position: hand, foot, then their variants. Reordering that
    // struct's members would mix them up without a compile error, as all four are integers.
    for (int set = 0; set < 2; ++set)
        statics.weapons[set] = {w.GetWeapon(set, 0), w.GetWeapon(set, 1), w.GetVariant(set, 0), w.GetVariant(set, 1)};
    ++statics.saveCount;
}

namespace {

// Changing the weapon set state does not by itself call for new weapon objects, so both callers
// run this after their writes. With no player the state still changes and the objects are left
// out.
void RebuildPlayerWeapons()
{
    pl0000* p = MainPlayer();
    if (p == nullptr)
        return;
    const WeaponSetState& w = gGameProgress.weaponSets;
    for (unsigned set = 0; set < 2; ++set)
        for (int slot = 0; slot < 2; ++slot)
            p->CreateWeaponObjects(set, slot, static_cast<unsigned>(w.GetWeapon(static_cast<int>(set), slot)));
}

} // namespace

void cR1c0::ForcePrologueWeapons()
{
    WeaponSetState& w = gGameProgress.weaponSets;
    for (int set = 0; set < 2; ++set)
        for (int slot = 0; slot < 2; ++slot) {
            w.SetWeapon(set, slot, 0);
            w.SetVariant(set, slot, 0);
        }
    RebuildPlayerWeapons();
}

void cR1c0::RestoreWeaponSets()
{
    WeaponSetState& w = gGameProgress.weaponSets;
    for (int set = 0; set < 2; ++set) {
        w.SetWeapon(set, 0, statics.weapons[set].hand);
        w.SetWeapon(set, 1, statics.weapons[set].foot);
        w.SetVariant(set, 0, 0);
        w.SetVariant(set, 1, 0);
    }
    RebuildPlayerWeapons();
}

// ---- the event hooks

void cR1c0::OnTutorialEventCall(int, float, int n)
{
    if (n != 0)
        return;
    SetProgressFlag(kSpawnerStop);
    StopTrainees();
    BattleSetScriptHold(1);
    UiFlowSetEnabled(0);
    UiFlow::SetMode(1);
    // The number is raised before the task starts and handed to it, so the new spawner matches and
    // the previous one does not.
    const int generation = ++gSpawnerGeneration;
    if (gC0Room != nullptr)
        gC0Room->StartScriptTask(&cR1c0::SpawnerTask, generation);
    // Without this guard a second tutorial event would save the forced zero weapons over the
    // player's own, and those would be lost.
    if (statics.weaponsSaved == 0) {
        statics.weaponsSaved = 1;
        SaveWeaponSets();
        ForcePrologueWeapons();
    }
}

void cR1c0::OnTutorialEndEventCall(int, float, int n)
{
    if (n != 0)
        return;
    ReleaseAllQueuedEnemies();
    BattleSetScriptHold(0);
    RestoreWeaponSets();
    // Cleared after the restore, so the next tutorial saves the player's weapons anew.
    statics.weaponsSaved = 0;
    UiFlowSetEnabled(1);
    UiFlow::SetMode(1);
}

// Also the start hook of event 231. Event 227 has no end hook, so both words stay 0 until
// Event231End sets them to 1.
void cR1c0::Event227Start(EventHookContext)
{
    if (gPlayer == nullptr)
        return;
    PlayerDrillWords().eventWordA = 0;
    PlayerDrillWords().eventWordB = 0;
}

void cR1c0::Event231Frame(EventHookContext context)
{
    // A cut time of exactly 0 marks the start of a cut, so the work below is done at cut changes
    // and not on every frame.
    if (EventHookArgs::GetCutTime(context) != 0.0f)
        return;
    const int cut = EventHookArgs::GetCutNumber(context);
    // Cuts 38 to 40 give 1; cut 41 gives 0 again, which undoes the setting on both actors.
    const int alt = cut >= 38 && cut <= 40 ? 1 : 0;
    for (int index = 0; index < 2; ++index)
        if (em0000* e = AsEm0000(OpeningRooms::FindActor(0, 231, static_cast<int>(kEm0000), index)))
            e->partLookAlt = alt;
}

void cR1c0::Event231End(EventHookContext)
{
    // Time scales and slow motion are reset ahead of the player test, so they return to normal
    // even when there is no player.
    for (int channel : {1, 2, 3})
        TimeScaleManager::SetChannelScale(channel, 1.0f);
    SlowMotionManager::Stop(0);
    if (gPlayer == nullptr)
        return;
    PlayerDrillWords().eventWordA = 1;
    PlayerDrillWords().eventWordB = 1;
}

void cR1c0::Event94Call(int, float, int n)
{
    cObj* breakable = nullptr;
    // Takes the first placed bm000b among entries 0 to 7. Calls 0 and 1 use different ways of
    // breaking it; other call numbers do nothing.
    for (int entry = 0; entry < 8 && breakable == nullptr; ++entry)
        breakable = PlacedC0(kBm000b, entry);
    if (n == 0)
        cBreakObjOps::BreakWithImpact(breakable, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    else if (n == 1)
        cBreakObjOps::BreakPieces(breakable, -1, -1);
}

void cR1c0::Event95Start(EventHookContext)
{
    es0128::ShowMeshSet(PlacedC0(es0128::kId, 0), 0);
}

void cR1c0::Event95Frame(EventHookContext context)
{
    if (EventHookArgs::GetCutTime(context) != 0.0f)
        return;
    const int cut = EventHookArgs::GetCutNumber(context);
    // Cuts 0 and 1 keep the mesh set chosen by Event95Start, and cut 2 onwards shows set 1.
    es0128::ShowMeshSet(PlacedC0(es0128::kId, 0), cut != 0 && cut != 1 ? 1 : 0);
}

// Leaves the prop on set 1 whichever cut was the last to start.
void cR1c0::Event95End(EventHookContext)
{
    es0128::ShowMeshSet(PlacedC0(es0128::kId, 0), 1);
}

// Plays as LeaveTask's last event. The captive is disabled at its start, and the prop is put on
// mesh set 1 before its show begins.
void cR1c0::Event31Start(EventHookContext)
{
    cGameObj* prop = PlacedC0(es0128::kId, 0);
    es0128::ShowMeshSet(prop, 1);
    es0128::PlayShow(prop);
    if (cGameObj* captive = PlacedC0(kPl0040, 1))
        captive->Disable();
}

int cR1c0::Bm0022Ready(cObj* object)
{
    return object != nullptr && object->IsActionStep(cObj::kModeNormal, 0, 3) ? 1 : 0;
}
