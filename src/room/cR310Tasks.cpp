// Room 0x310's trigger chain, its per-frame steps and its scenario tasks.

#include "room/cR310.h"

#include "room/OpeningRooms.h"
#include "room/cR300.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "gimmick/Chapter9Gimmicks.h"
#include "gimmick/RuinsGimmicks.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "prop/break/cBreakObj.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleRecord.h"
#include "scene/BattleServices.h"
#include "scene/ClearFanfare.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"
#include "ui/HintManager.h"

namespace {

// The int result lets flags be added up: TreasureBoxes sums five of them to count the opened
// boxes.
int G310(int n)
{
    return IsProgressFlagSet(n);
}

// Called from the tasks, not from the chain's rows, because the steps after a call, such as a
// restart point or a battle start, count on the event being over.
int Play310(int kind, int number)
{
    HwDebugPrint("[cR310] event (%d, %d)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

// The restart point belongs to the moment of the call, so a task that sets its flag before this
// call will not repeat its step on a continue, while one that sets it afterwards will.
void Restart310(int point)
{
    HwDebugPrint("[cR310] restart point %d\n", point);
    RoomSaveCheckpoint(point, cR310::kRoom);
}

// The treasure boxes: flag, second, fourth and fifth opening's sets.
struct cTreasureRow {
    // Placement entry of the box, 20 to 24. Its distance from 20 is also the offset of the box's
    // own flag from SCE_FLAG_BAZAAR_TREASURE_OPEN_20, so a new entry needs a flag at the matching
    // offset.
    int entry;
    int sets[3];
};
// Example: box 22 enables set 9 when it is the second box opened, set 14 when it is the fourth and
// set 21 when it is the fifth. Opened first or third, it gives its reward instead.
constexpr cTreasureRow kTreasureRows[] = {
    {20, {11, 18, 6}}, {21, {10, 15, 22}}, {22, {9, 14, 21}}, {23, {8, 13, 20}}, {24, {7, 12, 19}},
};

// Mark word 47 of the progress record has no store yet: logged.
void MarkWord47(std::uint32_t bits)
{
    HwDebugPrint("[cR310] mark word 47: 0x%x\n", bits);
}

} // namespace

int cR310::PlayerGroundedOnMesh() const
{
    // A missing view counts as not grounded, so the tasks that loop until the player is grounded
    // go on waiting instead of failing.
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->IsGrounded() != 0 ? 1 : 0;
}

cObj* cR310::PlayerGroundOwner() const
{
    // Null means either that there is no player or that the player stands on no object. Callers
    // that need the bare room floor therefore combine this with PlayerGroundedOnMesh.
    return gPlayer != nullptr ? gPlayer->groundObject : nullptr;
}

// ---- the chain: each row returns 1 when it stops the chain this frame

static void R310TriggerFountain(cObj* object)
{
    // The kFlagGameObj test has to come before the static_cast, which does no check of its own. An
    // object without the flag is passed on as null.
    Chapter9Gimmicks::Trigger(object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0
                                  ? static_cast<cGameObj*>(object)
                                  : nullptr,
                              0);
}

// Rows 5 and 8: the gate's kill report kills its set's enemies, its open
// report starts the task (1).
int cR310::KeyGateRow(int entry, int set, void (cR310::*task)(int), std::uint32_t control)
{
    // Example: KeyGateRow(61, 26, TaskRainbow, 0) watches gate 61 and enemy set 26. The row has no
    // memory of its own: the caller guards it with the flag that the started task sets first,
    // which is what keeps the task from starting twice.
    cGameObj* gate = Placed(kGm0092, entry);
    if (gate == nullptr)
        return 0;
    // There is no return after the kill, so a gate that reports both states in one frame has its
    // enemies killed and its task started in the same pass.
    if (Chapter9Gimmicks::IsKillSet(gate) != 0)
        EnemySetKillByKey(set);
    if (Chapter9Gimmicks::IsOpenSet(gate) == 0)
        return 0;
    StartScript(task, 0, control);
    return 1;
}

// Rows 1-15: the opening, the fountain, the ball and the snake path.
int cR310::CheckFountainToSnake()
{
    // The flag is set here and not in the task, so the opening cannot be started a second time by
    // a later pass.
    if (!G310(SCE_FLAG_STARTUP_EVENT)) {
        SetProgressFlag(SCE_FLAG_STARTUP_EVENT);
        StartScript(&cR310::TaskOpening, 0, 0);
        return 1;
    }
    cObj* owner = PlayerGroundOwner();
    const int onMesh = PlayerGroundedOnMesh();
    // True on the room's own floor: grounded, with no object underfoot. The area rows below use it
    // so that riding on a ball or a switch through an area does not count as arriving there.
    const int ownerless = onMesh != 0 && owner == nullptr ? 1 : 0;
    // Two ways in: area 27 in any state, or the area of key 50 while on the room's floor. The row
    // does not return, so the rows below are still tested in this frame.
    if (!G310(SCE_FLAG_DISAPPEAR_ON_FOUNTAIN) &&
        (TestSceneFlag(27, SceneFlagStore::kInside) != 0 ||
         (TestSceneFlagKey(50, SceneFlagStore::kInside) != 0 && ownerless != 0))) {
        SetProgressFlag(SCE_FLAG_DISAPPEAR_ON_FOUNTAIN);
        for (int n = 3; n <= 6; ++n)
            ForEachPlacementObject(kGm0335, n, R310TriggerFountain);
        ScenePhaseReached(0);
    }
    // Also closed once the ball battle has begun. A player who reaches the ball first must not be
    // put back to restart point 1 and the earlier battle.
    if (!G310(SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN) && !G310(SCE_FLAG_FOUNTAIN_BATTLE_BEGIN) &&
        TestSceneFlag(26, SceneFlagStore::kInside) != 0) {
        Restart310(1);
        SetProgressFlag(SCE_FLAG_FOUNTAIN_BATTLE_BEGIN);
        StartBattle(16, 5, 1);
        // Set 26 is the one that the gate 61 row below kills by key, so the two numbers have to
        // stay the same.
        EnemySetSetEnabled(26, 1);
    }
    // The guard here is the member weaponEventStarted, set by the task itself, and not a progress
    // flag. Once the rainbow flag is set the row is closed as well.
    if (!G310(SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR) && cR300::weaponLost310 != 0 && weaponEventStarted == 0) {
        StartScript(&cR310::TaskWeaponLost, 0, 0x20000000u);
        return 1;
    }
    if (!G310(SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR) && KeyGateRow(61, 26, &cR310::TaskRainbow, 0) != 0)
        return 1;
    // Starts when the player stands on a kGm030b object. The owner is tested for null before its
    // id is read, because being grounded does not imply standing on an object.
    if (!G310(SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN) && onMesh != 0 && owner != nullptr && owner->objId == kGm030b) {
        Restart310(3);
        SetProgressFlag(SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN);
        StartBattle(0, 6, 1);
        EnemySetSetEnabled(25, 1);
        // Camera tracks 0 and 1 are off for the length of the battle. The next row turns them on
        // again, together with track 3.
        SetRoomCameraTrackParam(0, 0, -1);
        SetRoomCameraTrackParam(0, 1, -1);
        return 1;
    }
    // The return above keeps this test out of the frame that started the battle, so an idle report
    // here means that the battle has ended.
    if (G310(SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN) && !G310(SCE_FLAG_FOUNTAIN_BALL_BATTLE_END) && IsBattleIdle() != 0) {
        SetProgressFlag(SCE_FLAG_FOUNTAIN_BALL_BATTLE_END);
        for (int a : {0, 1, 3})
            SetRoomCameraTrackParam(1, a, -1);
    }
    if (!G310(SCE_FLAG_FOUNTAIN_BALL_KEY_SET) && KeyGateRow(52, 25, &cR310::TaskBallKey, 0x800000) != 0)
        return 1;
    // The areas of key 51 are enabled by TaskBallKey, so this row follows the ball key in the
    // chain.
    if (!G310(SCE_FLAG_LEACH_SNAKE_AREA) && ownerless != 0 && SceneFlagAreaOf(gPlayer, 51) != 0) {
        SetProgressFlag(SCE_FLAG_LEACH_SNAKE_AREA);
        // Must follow the SetProgressFlag call: SnakeAreaLock reads that flag, and before it is
        // set it would work out "not locked".
        SnakeAreaLock();
        Chapter9Gimmicks::SetSwitch(Placed(Chapter9Gimmicks::kGm0337, 2), 0);
        ScenePhaseReached(3);
    }
    // Waits until ball 10 is placed, since the task and the rolling row below work with it. The
    // restart point is saved before the task sets its flag, so a continue plays the fall again.
    if (G310(SCE_FLAG_LEACH_SNAKE_AREA) && !G310(SCE_FLAG_SNAKE_BALL_FALL) &&
        TestSceneFlag(0, SceneFlagStore::kInside) != 0 && Placed(kGm030b, 10) != nullptr) {
        Restart310(5);
        StartScript(&cR310::TaskSnakeBall, 0, 0);
        return 1;
    }
    // The rows from here on belong to the rolling ball alone, between its fall and its end.
    if (!G310(SCE_FLAG_SNAKE_BALL_FALL) || G310(SCE_FLAG_SNAKE_BALL_END))
        return 0;
    // The ball does not roll on its own after the fall: entering area 1 starts it, and
    // kSnakeBallRolling keeps it from being started again.
    if (!G310(kSnakeBallRolling) && TestSceneFlag(1, SceneFlagStore::kInside) != 0) {
        Chapter9Gimmicks::Start(Placed(kGm030b, 10));
        SetProgressFlag(kSnakeBallRolling);
    }
    // No flag guards this row, so the bounce is requested again in each pass that finds the player
    // still in area 3. HideHint copes with being called repeatedly.
    if (TestSceneFlag(3, SceneFlagStore::kInside) != 0) {
        HideHint();
        PlayerRequestBounce(D3DXVECTOR4(1664.62f, 1470.39f, 2264.91f, 1.0f), 1);
    }
    // Tested before the path check, so that a player who lands at the goal outside areas 90 to 95
    // is not sent into the retry.
    if (TestSceneFlagKey(52, SceneFlagStore::kInside) != 0 && onMesh != 0) {
        StartScript(&cR310::TaskSnakeBallEnd, 0, 0);
        return 1;
    }
    // Areas 90 to 95 together make up the path, and being in one of them is enough: inside 92
    // alone, onPath is 1. Inside none of them, the player has left the path and the retry starts.
    int onPath = 0;
    for (int f = 90; f <= 95; ++f)
        onPath |= TestSceneFlag(f, SceneFlagStore::kInside) != 0 ? 1 : 0;
    if (onPath == 0) {
        StartScript(&cR310::TaskSnakeRetry, 0, 0x80800000u);
        return 1;
    }
    return 0;
}

// Rows 15-21: the gears and the bazaar.
int cR310::CheckGearsToBazaar()
{
    if (!G310(SCE_FLAG_TRANSFORM_MONOLITH_BREAK) &&
        Chapter9Gimmicks::IsBrokenSet(Placed(Chapter9Gimmicks::kGm01bc, 18)) != 0) {
        StartScript(&cR310::TaskMonolith, 0, 0);
        return 1;
    }
    // SwitchAndGearSteps sets SCE_FLAG_TRANSFORM_GEAR_END when the handle stops. This row picks
    // that up and runs the event for it.
    if (G310(SCE_FLAG_TRANSFORM_GEAR_END) && !G310(SCE_FLAG_TRANSFORM_GEAR_BARRIER_OFF)) {
        StartScript(&cR310::TaskGearEnd, 0, 0);
        return 1;
    }
    cObj* owner = PlayerGroundOwner();
    const int ownerless = PlayerGroundedOnMesh() != 0 && owner == nullptr ? 1 : 0;
    if (!G310(SCE_FLAG_LEACH_BAZAAR_AREA) && ownerless != 0 && SceneFlagAreaOf(gPlayer, 54) != 0) {
        SetProgressFlag(SCE_FLAG_LEACH_BAZAAR_AREA);
        ScenePhaseReached(6);
    }
    // TaskBazaarIn sets the ball-fall flag after its restart point, so until then a continue comes
    // back to this row.
    if (G310(SCE_FLAG_LEACH_BAZAAR_AREA) && !G310(SCE_FLAG_BAZAAR_BALL_FALL) &&
        TestSceneFlagKey(10, SceneFlagStore::kInside) != 0) {
        StartScript(&cR310::TaskBazaarIn, 0, 0);
        return 1;
    }
    if (!G310(SCE_FLAG_BAZAAR_REPLAY_EXEC) && G310(SCE_FLAG_BAZAAR_BALL_FALL) && !G310(SCE_FLAG_BAZAAR_KEY_APPEAR)) {
        // Sets 6 to 15 and 18 to 22 are the fifteen sets listed in kTreasureRows; 16 and 17 are
        // left out. TreasureBoxes enables one of them at the second, fourth and fifth opening,
        // three in all, which is where the threshold of 3 comes from.
        int cleared = 0;
        for (int set = 6; set <= 22; ++set)
            if ((set <= 15 || set >= 18) && IsEnemySetCleared(set) != 0)
                ++cleared;
        if (cleared >= 3) {
            StartClearFanfare(0);
            SetProgressFlag(SCE_FLAG_BAZAAR_REPLAY_EXEC);
        }
    }
    // Needs one opened box and an active kWp0128. The key flag, set first in the task, closes this
    // row and the fanfare row above.
    if (G310(SCE_FLAG_BAZAAR_TREASURE_OPEN) && G310(SCE_FLAG_BAZAAR_BALL_FALL) && !G310(SCE_FLAG_BAZAAR_KEY_APPEAR) &&
        ObjManager::FindActiveById(kWp0128) != nullptr) {
        StartScript(&cR310::TaskBazaarKey, 0, 0);
        return 1;
    }
    if (!G310(kTreasureRoom) && Chapter9Gimmicks::IsOpenSet(Placed(kGm0092, 50)) != 0) {
        StartScript(&cR310::TaskTreasureRoom, 0, 0);
        return 1;
    }
    return 0;
}

void cR310::CheckTriggers()
{
    // Holds the whole chain while a script runs. The null test also covers the rows below, which
    // use gPlayer without testing it again.
    if (GameFlags::Test(kControlWord, kScriptBit) || gPlayer == nullptr)
        return;
    // The second group is not evaluated when the first has stopped the chain, so at most one of
    // the two starts a task in a frame.
    if (CheckFountainToSnake() != 0 || CheckGearsToBazaar() != 0)
        return;
    // Row 22 starts its task and lets the chain go on.
    // Its task sets 1826 after its restart point, so a continue finds it
    // clear and runs the ship foe again.
    if (!G310(SCE_FLAG_SHIP_BATTLE_BEGIN) && TestSceneFlag(2, SceneFlagStore::kInside) != 0)
        StartScript(&cR310::TaskShipFoe, 0, 0);
    // Called again in each pass of the battle because a foe or its ball may not exist yet. Pairs
    // already linked are skipped by their flags.
    if (G310(SCE_FLAG_SHIP_BATTLE_BEGIN) && !G310(SCE_FLAG_SHIP_BATTLE_END))
        LinkShipFoes();
    // The script bit is tested again because the row above can start a script after the test at
    // the top of this method.
    if (G310(SCE_FLAG_SHIP_BATTLE_BEGIN) && !G310(SCE_FLAG_SHIP_BATTLE_END) && IsBattleIdle() != 0 &&
        !GameFlags::Test(kControlWord, kScriptBit)) {
        SetProgressFlag(SCE_FLAG_SHIP_BATTLE_END);
        // Started without a control word: the task first waits for the player to land and then
        // takes control itself through BeginScriptControlWhenFree.
        StartScriptTask(&cR310::TaskShipEnd, 0);
        return;
    }
    if (G310(SCE_FLAG_SHIP_BATTLE_END) && !G310(SCE_FLAG_LONG_FALL_BEGIN) &&
        TestSceneFlag(20, SceneFlagStore::kInside) != 0) {
        StartLongFall();
        return;
    }
    // Landing is recognised by foothold 35 being the player's ground object. It takes back what
    // StartLongFall set up: the longFall word and enemy set 3. The return leaves the foothold
    // battle row to a later frame.
    if (G310(SCE_FLAG_LONG_FALL_BEGIN) && !G310(SCE_FLAG_LONG_FALL_END)) {
        cGameObj* foothold = Placed(kGm0352, 35);
        if (foothold != nullptr && PlayerGroundOwner() == foothold) {
            SetProgressFlag(SCE_FLAG_LONG_FALL_END);
            if (cPlayerView* view = MainPlayerView())
                view->longFall = 0;
            ObjSetCancelRequests(1, -1);
            SetRoomCollisionParam(0, 12, -1);
            EnemySetDisableEntry(3);
            EnemySetEnd(3);
            return;
        }
    }
    if (G310(SCE_FLAG_LONG_FALL_BEGIN) && !G310(SCE_FLAG_FOOTHOLD_BATTLE_BEGIN)) {
        cGameObj* foothold = Placed(kGm0352, 35);
        if (foothold != nullptr && gPlayer->IsOnObject(foothold) != 0) {
            SetProgressFlag(SCE_FLAG_FOOTHOLD_BATTLE_BEGIN);
            ScenePhaseReached(10);
            LongFallPlacements(0);
            EnemySetSetEnabled(5, 1);
        }
    }
    // Runs while the verse is open. StairsBreakables sets the start flag, and StairsVerseEnd
    // decides how the verse closes.
    if (G310(kStairsVerseStart) && !G310(kStairsVerseEnd))
        StairsVerseEnd();
    if (G310(SCE_FLAG_LONG_FALL_BEGIN) && !G310(SCE_FLAG_LONG_FALL_RESULT_END) &&
        TestSceneFlag(5, SceneFlagStore::kInside) != 0) {
        BattleResultSeqSetFlag4();
        BattleResultSeqSetFlags();
        SetProgressFlag(SCE_FLAG_LONG_FALL_RESULT_END);
        Restart310(14);
    }
    // The event runs beside the chain, so there is no return and the transform rows are still
    // tested.
    if (!G310(SCE_FLAG_STAIRS_BALL_FALL) && TestSceneFlag(6, SceneFlagStore::kInside) != 0) {
        SetProgressFlag(SCE_FLAG_STAIRS_BALL_FALL);
        PlayParallelEvent(1, 64);
    }
    if (!G310(SCE_FLAG_TRANSFORM_BATTLE_BEGIN) && TestSceneFlag(4, SceneFlagStore::kInside) != 0) {
        StartScript(&cR310::TaskTransformIn, 0, 0);
        return;
    }
    // Row 33 only when row 32 did not fire.
    if (G310(SCE_FLAG_TRANSFORM_BATTLE_BEGIN) && !G310(SCE_FLAG_TRANSFORM_BATTLE_END) && IsBattleIdle() != 0) {
        StartScript(&cR310::TaskTransformEnd, 0, 0);
        return;
    }
    if (G310(SCE_FLAG_TRANSFORM_BATTLE_END) && !G310(SCE_FLAG_CHAPTER_END) &&
        TestSceneFlag(23, SceneFlagStore::kInside) != 0)
        StartScript(&cR310::TaskChapterEnd, 0, 0x800000);
}

void cR310::HideHint()
{
    // The hide request is sent on each call, but the unload depends on hintLoaded and clears it.
    // Repeated calls therefore unload once for each load.
    HintManager::Hide();
    if (hintLoaded != 0) {
        HintManager::Unload();
        hintLoaded = 0;
    }
}

void cR310::SetKeyAreas(int key, int on) const
{
    if (on != 0)
        SceneFlagStore::EnableKey(key, kRoom);
    else
        SceneFlagStore::DisableKey(key, kRoom);
}

void cR310::SnakeAreaLock()
{
    // Works out the lock from the two flags instead of taking a parameter, so it can be called
    // again at any time to bring the room into line. The collision is switched both ways, but the
    // gate is only locked here, not unlocked.
    const int locked = G310(SCE_FLAG_LEACH_SNAKE_AREA) && !G310(SCE_FLAG_SNAKE_BALL_END) ? 1 : 0;
    SetRoomCollisionParam(locked, 50, -1);
    if (cGameObj* gate = Placed(kGm0332, 20); gate != nullptr && locked != 0)
        Chapter9Gimmicks::Lock(gate);
}

// The per-frame steps after the chain: the bazaar switch, the ball-lock
// camera area and the gears.
void cR310::SwitchAndGearSteps()
{
    cObj* owner = PlayerGroundOwner();
    const int onMesh = PlayerGroundedOnMesh();
    cGameObj* lockSwitch = Placed(kGm0334, 1);
    // The switch goes on while the player is on the room's floor in area 50 and off while the
    // player rides ball 10. Anywhere else it keeps its state.
    if (G310(SCE_FLAG_FOUNTAIN_RAINBOW_CONTROL) && onMesh != 0) {
        if (owner == nullptr && SceneFlagAreaOf(gPlayer, 50) != 0)
            Chapter9Gimmicks::SetOn(lockSwitch, 1);
        else if (owner != nullptr && owner == Placed(kGm030b, 10))
            Chapter9Gimmicks::SetOn(lockSwitch, 0);
    }
    // Written on each call, so track 2 goes off as soon as the player steps away. The owner null
    // test matters: without it a player on bare floor would match a switch that is not placed.
    SetRoomCameraTrackParam(onMesh != 0 && owner != nullptr && owner == lockSwitch ? 1 : 0, 2, -1);

    cGameObj* plate = Placed(Chapter9Gimmicks::kGm01bc, 18);
    cGameObj* lamp = Placed(Chapter9Gimmicks::kGm01bd, 0);
    cGameObj* handle = Placed(kGm0323, 21);
    if (plate != nullptr && lamp != nullptr && Chapter9Gimmicks::IsLinkedSet(plate) != 0)
        Chapter9Gimmicks::TakePartner(plate, lamp);
    // Once the handle reports its switches set, plate, lamp and lock 24 are locked together. The
    // flag is what keeps this from being repeated on each call.
    if (!G310(SCE_FLAG_TRANSFORM_GEAR_LOCK) && plate != nullptr && lamp != nullptr && handle != nullptr &&
        RuinsGimmicks::AllSwitchesSet(handle) != 0) {
        Chapter9Gimmicks::Lock(plate);
        Chapter9Gimmicks::Lock(lamp);
        Chapter9Gimmicks::SetLockState(Placed(Chapter9Gimmicks::kGm0333, 24), 1);
        SetProgressFlag(SCE_FLAG_TRANSFORM_GEAR_LOCK);
        // Paired with TaskBazaarIn, which clears the member again. The member is a marker for the
        // log here; nothing is loaded by these lines.
        if (gearPackRequested == 0) {
            HwDebugPrint("[cR310] it0128 pack requested\n");
            gearPackRequested = 1;
        }
    }
    // The stopped handle is turned and lock 24 closed before the end flag is set. That flag ends
    // gearRuns below and lets the chain start TaskGearEnd.
    if (!G310(SCE_FLAG_TRANSFORM_GEAR_END) && handle != nullptr && RuinsGimmicks::IsStopped(handle) != 0) {
        RuinsGimmicks::Turn(handle);
        if (cGameObj* lock = Placed(Chapter9Gimmicks::kGm0333, 24)) {
            lock->action = 1;
            Chapter9Gimmicks::SetLockState(lock, 1);
        }
        SetProgressFlag(SCE_FLAG_TRANSFORM_GEAR_END);
    }
    // Includes the handle's null test, so the call to IsTurning below is skipped when the handle
    // is not placed. Both tracks are switched off once the gears have ended.
    const int gearRuns = G310(SCE_FLAG_TRANSFORM_GEAR_BEGIN) && !G310(SCE_FLAG_TRANSFORM_GEAR_END) && handle != nullptr;
    const cRuinsGimmickWords& words = RuinsGimmickWords();
    SetRoomCameraTrackParam(gearRuns && words.turnedWord == 0 ? 1 : 0, 30, -1);
    SetRoomCameraTrackParam(gearRuns && RuinsGimmicks::IsTurning(handle) != 0 ? 1 : 0, 31, -1);
}

// The stairs: the gate, the ball's positions and the footholds it breaks.
void cR310::StairsSteps()
{
    // Requires the room's own floor underfoot, so footholds 7 to 9 are not erased while the player
    // still stands on one of them.
    if (!G310(SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE) && TestSceneFlagKey(56, SceneFlagStore::kInside) != 0 &&
        PlayerGroundedOnMesh() != 0 && PlayerGroundOwner() == nullptr) {
        for (int n : {7, 8, 9})
            Chapter9Gimmicks::Trigger(Placed(kGm0302, n), 0);
        SetProgressFlag(SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE);
        // The view needs no null test here, because PlayerGroundedOnMesh has already returned 1
        // and does so only with a view.
        if (CarriesWp0128() != 0)
            MainPlayerView()->DropCarriedObject();
        ScenePhaseReached(8);
    }
    cGameObj* ball = Placed(kGm030b, 31);
    static const struct {
        int sceneFlag;
        int position;
        int flag;
    } kShifts[] = {{7, 1, SCE_FLAG_STAIRS_BALL_SHIFT_1},
                   {8, 2, SCE_FLAG_STAIRS_BALL_SHIFT_2},
                   {9, 3, SCE_FLAG_STAIRS_BALL_SHIFT_3}};
    // Each shift happens once, on entering its area. Example: area 8 moves the ball to position 2,
    // turns tracks 36 to 39 off and then track 38 on, so one track of the four is left.
    for (const auto& shift : kShifts) {
        if (G310(shift.flag) || ball == nullptr || TestSceneFlag(shift.sceneFlag, SceneFlagStore::kInside) == 0)
            continue;
        Chapter9Gimmicks::MoveToPosition(ball, shift.position);
        SetProgressFlag(shift.flag);
        for (int a = 36; a <= 39; ++a)
            SetRoomCameraTrackParam(0, a, -1);
        SetRoomCameraTrackParam(1, 36 + shift.position, -1);
    }
    // The index is the ball's position, 0 to 3, so the order of the rows matters. Position 2
    // breaks kGm0338 entry 38 and sets the third flag counted from
    // SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36; those four flags must be consecutive.
    static const struct {
        std::uint32_t id;
        int entry;
    } kFootholds[] = {{kGm0354, 36}, {kGm0338, 37}, {kGm0338, 38}, {kGm0355, 39}};
    for (int position = 0; position < 4; ++position) {
        const int flag = SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36 + position;
        if (G310(flag) || Chapter9Gimmicks::IsAtPosition(ball, position) == 0)
            continue;
        Chapter9Gimmicks::StairsFootholdBreak(Placed(kFootholds[position].id, kFootholds[position].entry));
        SetProgressFlag(flag);
    }
}

void cR310::TreasureBoxes()
{
    for (const cTreasureRow& row : kTreasureRows) {
        const int flag = SCE_FLAG_BAZAAR_TREASURE_OPEN_20 + (row.entry - 20);
        if (G310(flag))
            continue;
        cGameObj* box = Placed(kGm0091, row.entry);
        if (Chapter9Gimmicks::IsOpened(box) == 0)
            continue;
        // Set before the count below, so that the box just opened counts itself.
        SetProgressFlag(flag);
        int count = 0;
        for (int f = SCE_FLAG_BAZAAR_TREASURE_OPEN_20; f < SCE_FLAG_BAZAAR_TREASURE_OPEN_20 + 5; ++f)
            count += G310(f);
        // Example: opening boxes 22, 20 and 24 in that order gives count 1 and a reward, count 2
        // and set 11 from box 20's row, then count 3 and a reward. Counts 4 and 5 bring the other
        // two battles.
        const int which = count == 2 ? 0 : count == 4 ? 1 : count == 5 ? 2 : -1;
        if (which >= 0) {
            EnemySetSetEnabled(row.sets[which], 1);
            HwDebugPrint("[cR310] box %d opened %d: battle of set %d\n", row.entry, count, row.sets[which]);
            if (count == 5)
                startValues[0] = 60;
        } else {
            Chapter9Gimmicks::GiveReward(box);
        }
        // Set at the first box and again at each later one. Together with an active kWp0128 it
        // opens the way to the key row of the chain.
        SetProgressFlag(SCE_FLAG_BAZAAR_TREASURE_OPEN);
        startValues[1] = 60;
    }
}

void cR310::LinkShipFoes()
{
    // One flag for each slot; the list has to match kBallSlots. Foe i is paired with ball 80 + i,
    // so foe 1 gets ball 81.
    const int flags[kBallSlots] = {kShipFoeLinked1, kShipFoeLinked2};
    for (int i = 0; i < kBallSlots; ++i) {
        if (G310(flags[i]))
            continue;
        cGameObj* foe = RegisteredEnemyList::Find(kEm00a0, i);
        cGameObj* ball = Placed(kGm0055, 80 + i);
        // Either one missing leaves the flag clear, and the pair is tried again on the next call.
        if (foe == nullptr || ball == nullptr)
            continue;
        shipBall[i].Set(ball);
        SetProgressFlag(flags[i]);
        HwDebugPrint("[cR310] ship foe %d linked to ball %d\n", i, 80 + i);
    }
}

void cR310::StairsBreakables()
{
    constexpr int kSets[] = {28, 29, 30};
    // Breakable 90 + i releases set 28 + i. Breaking one of the three is enough to open the verse;
    // after the verse has ended, a break still releases its set but opens nothing.
    for (int i = 0; i < 3; ++i) {
        if (ObjAllPiecesBroken(Placed(kBm0043, 90 + i)) == 0)
            continue;
        EnemySetSetEnabled(kSets[i], 1);
        if (!G310(kStairsVerseEnd)) {
            BattleResultSeqStart(28);
            SetProgressFlag(kStairsVerseStart);
        }
    }
}

void cR310::StairsVerseEnd()
{
    // Two ways to close the verse. With the three sets cleared the result is given and their
    // entries are disabled; if the player moves on first, by area 18 or by standing on a kGm0338
    // or kGm0339, it is aborted. Otherwise it stays open and no restart point is saved.
    int cleared = 0;
    for (int set : {28, 29, 30})
        cleared += IsEnemySetCleared(set) != 0 ? 1 : 0;
    if (cleared < 3) {
        cObj* owner = PlayerGroundOwner();
        const int onFoothold = owner != nullptr && (owner->objId == kGm0338 || owner->objId == kGm0339) ? 1 : 0;
        if (TestSceneFlag(18, SceneFlagStore::kInside) == 0 && onFoothold == 0)
            return;
        BattleResultSeqAbort();
        SetProgressFlag(kStairsVerseEnd);
    } else {
        SetProgressFlag(kStairsVerseEnd);
        BattleResultSeqSetFlag4();
        BattleResultSeqSetFlags();
        for (int set : {28, 29, 30})
            EnemySetDisableEntry(set);
    }
    Restart310(15);
}

void cR310::StartLongFall()
{
    // Set first because the landing, foothold and result rows of CheckTriggers all depend on this
    // flag.
    SetProgressFlag(SCE_FLAG_LONG_FALL_BEGIN);
    SetRoomCollisionParam(1, 70, -1);
    // The landing row sets this word back to 0, so the two places must be changed together.
    if (cPlayerView* view = MainPlayerView())
        view->longFall = 1;
    EnemySetSetEnabled(3, 1);
    PlacementRegistrySetPoint(D3DXVECTOR4(kFallPointX, kFallPointY, kFallPointZ, 1.0f), 1, 0);
    // A direction of unit length: 0.288 + 0.252 + 0.460 is 1.000. Keep it normalised when changing
    // it.
    SetSurface(D3DXVECTOR3(-0.537f, -0.502f, -0.678f), 0);
    BattleResultSeqStart(3);
    HoldFallSwitches();
    // Cleared here so that a new fall starts its count from zero.
    brokenFootholds = 0;
    HwDebugPrint("[cR310] long fall\n");
}

// ---- the tasks

void cR310::TaskOpening(int)
{
    Play310(0, 103);
    SetProgressFlag(SCE_FLAG_EV67_RELEASE);
    Restart310(0);
    // Control is given up before the warp and the long wait, so the 420 frames do not hold up the
    // player. ReleaseLayout follows once they have passed.
    ScriptEndControl(0x40000000);
    WarpPlayerToRoomMarker(0, 1);
    ScenarioManager::Wait(420);
    ReleaseLayout();
}

void cR310::TaskWeaponLost(int)
{
    // Set before the event so that the chain does not start this task again. The task bit is
    // raised around the event and has to be cleared on the way out.
    weaponEventStarted = 1;
    GameFlags::SetBits(kControlWord, kTaskBit);
    Play310(1, 3);
    GameFlags::ClearBits(kControlWord, kTaskBit);
    ScriptEndControl(0);
}

void cR310::TaskRainbow(int)
{
    // Closes both the weapon row and the gate 61 row of the chain, whichever state they are in.
    SetProgressFlag(SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR);
    GameFlags::SetBits(kControlWord, kTaskBit);
    BattleResultSeqSetFlag4();
    ScenarioManager::Wait(60);
    BattleBarrierOff(5, 3, 2, 0xffff);
    Play310(1, 2);
    // From here on SwitchAndGearSteps drives the lock switch. It is set after the event, and
    // before restart point 1, so a continue keeps it.
    SetProgressFlag(SCE_FLAG_FOUNTAIN_RAINBOW_CONTROL);
    GameFlags::ClearBits(kControlWord, kTaskBit);
    BattleResultSeqSetFlags();
    ScenePhaseReached(1);
    Restart310(1);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskBallKey(int)
{
    SetProgressFlag(SCE_FLAG_FOUNTAIN_BALL_KEY_SET);
    GameFlags::SetBits(kControlWord, kTaskBit);
    BattleResultSeqSetFlag4();
    ScenarioManager::Wait(60);
    // The extra 240 frames are spent only when there is a ball to finish. Without one the task
    // goes straight on to the barrier and the event.
    if (cGameObj* ball = Placed(kGm030b, 10)) {
        Chapter9Gimmicks::Finish(ball);
        ScenarioManager::Wait(240);
    }
    SetRoomCameraTrackParam(0, 3, -1);
    BattleBarrierOff(6, 3, 2, 0xffff);
    Play310(1, 4);
    BattleResultSeqSetFlags();
    GameFlags::ClearBits(kControlWord, kTaskBit);
    // The snake area row tests key 51, so this call is what lets the chain go on. It comes before
    // the restart point.
    SetKeyAreas(51, 1);
    Restart310(22);
    ScenePhaseReached(2);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskSnakeBall(int)
{
    SetProgressFlag(SCE_FLAG_SNAKE_BALL_FALL);
    SetBattleFlagBit40(1);
    Play310(1, 16);
    for (int a : {5, 6, 7})
        SetRoomCameraTrackParam(1, a, -1);
    // These four sets belong to the rolling ball; TaskSnakeBallEnd disables the same four.
    for (int set : {40, 41, 42, 43})
        EnemySetSetEnabled(set, 1);
    BattleResultSeqStart(1);
    ScriptEndControl(0);
    ScenarioManager::Wait(120);
    // The hint appears after two counted retries, when hintCounter has gone from 0 to 1 to 2. It
    // is shown 120 frames after control has ended.
    if (hintCounter > 1)
        HintManager::Show(14);
}

void cR310::TaskSnakeBallEnd(int)
{
    SetProgressFlag(SCE_FLAG_SNAKE_BALL_END);
    hintCounter = 0;
    BattleResultSeqSetFlag4();
    ScenarioManager::Wait(60);
    SetRoomCameraTrackParam(0, 5, -1);
    SetRoomCameraTrackParam(0, 6, -1);
    for (int set : {40, 41, 42, 43})
        EnemySetDisableEntry(set);
    BattleEnd(1);
    Play310(1, 18);
    // Set before restart point 6, so a continue finds the gears already running and not the snake
    // path.
    SetProgressFlag(SCE_FLAG_TRANSFORM_GEAR_BEGIN);
    BattleResultSeqSetFlags();
    Restart310(6);
    BattleBarrierOn(3, 3, 2, 0xffff);
    SetBattleFlagBit40(0);
    ScenePhaseReached(4);
    ScriptEndControl(0);
    // The last flag follows 300 frames after control is given back, so the player is already
    // moving when it is set.
    ScenarioManager::Wait(300);
    SetProgressFlag(SCE_FLAG_SNAKE_BALL_READ_END);
}

void cR310::TaskSnakeRetry(int)
{
    HideHint();
    ObjSpawnInfo spawn;
    spawn.variant = 1;
    spawn.spawnWordA = 1;
    spawn.spawnWordB = 9;
    OpeningRooms::Create(kEm0020, &spawn);
    // Counts only on difficulty 0 and 1 and stops at 2, the value that TaskSnakeBall needs to show
    // its hint. On higher difficulties this task leaves the counter alone.
    if (gGameProgress.difficulty <= 1 && hintCounter < 2)
        ++hintCounter;
    HwDebugPrint("[cR310] snake retry: hint counter %d\n", hintCounter);
    ScenarioManager::Wait(300);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskMonolith(int)
{
    SetProgressFlag(SCE_FLAG_TRANSFORM_MONOLITH_BREAK);
    ScenarioManager::Wait(300);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskGearEnd(int)
{
    SetProgressFlag(1811);
    ScenarioManager::Wait(120);
    Play310(1, 66);
    SetProgressFlag(SCE_FLAG_GM01BC_READ_END);
    ScenePhaseReached(5);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskBazaarIn(int)
{
    // Saved before the ball-fall flag is set, so a continue finds the flag clear and the chain
    // runs this entry again.
    Restart310(7);
    SetProgressFlag(SCE_FLAG_BAZAAR_BALL_FALL);
    Play310(1, 49);
    BattleBarrierOn(4, 0, 2, 0xffff);
    SetPlacementHoldById(kWp0128, 1);
    Chapter9Gimmicks::EnterBazaarState(Placed(kGm030b, 19));
    SetRoomCameraTrackParam(1, 18, -1);
    BattleResultSeqStart(7);
    ScriptEndControl(0);
    ScenarioManager::Wait(10);
    if (gearPackRequested != 0) {
        HwDebugPrint("[cR310] it0128 pack released\n");
        gearPackRequested = 0;
    }
}

void cR310::TaskBazaarKey(int)
{
    // Set first: it closes the key row and the fanfare row while the 120 frames and the event are
    // still running.
    SetProgressFlag(SCE_FLAG_BAZAAR_KEY_APPEAR);
    GameFlags::SetBits(kControlWord, kTaskBit);
    BattleResultSeqSetFlag4();
    ScenarioManager::Wait(120);
    Play310(1, 68);
    BattleResultSeqSetFlags();
    SetProgressFlag(SCE_FLAG_BAZAAR_BALL_READ_END);
    GameFlags::ClearBits(kControlWord, kTaskBit);
    ScriptEndControl(0);
    ScenarioManager::Wait(10);
    SetProgressFlag(SCE_FLAG_EVA8_READ);
    ScenePhaseReached(7);
}

void cR310::TaskTreasureRoom(int)
{
    // Already set when restart point 9 is saved, so the event is not played again after a
    // continue.
    SetProgressFlag(kTreasureRoom);
    GameFlags::SetBits(kControlWord, kTaskBit);
    Play310(1, 50);
    GameFlags::ClearBits(kControlWord, kTaskBit);
    Restart310(9);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskShipFoe(int)
{
    Restart310(11);
    MarkWord47(0x400u);
    SetProgressFlag(SCE_FLAG_SHIP_BATTLE_BEGIN);
    Play310(0, 168);
    SetProgressFlag(SCE_FLAG_EVA8_RELEASE);
    WarpPlayerToRoomMarker(2, 0);
    StartBattle(2, 0, 2);
    QueueClearFanfareItem(0, 124);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskShipEnd(int)
{
    SetKeyAreas(57, 1);
    SetRoomCollisionParam(1, 70, -1);
    int grounded = 0;
    // Ends on entering area 25 or after 30 grounded frames in a row. One frame in the air sets the
    // count back: 29 grounded frames and a hop start again from 0.
    while (TestSceneFlag(25, SceneFlagStore::kInside) == 0 && grounded < 30) {
        grounded = PlayerGroundedOnMesh() != 0 ? grounded + 1 : 0;
        ScenarioManager::Wait(1);
    }
    SetPlacementHold(kEt0106, 80, 0);
    // Control is taken only now, so the player can still steer while the loop above waits for the
    // landing.
    BeginScriptControlWhenFree(0);
    Play310(1, 53);
    Play310(1, 54);
    StoreBalls(this);
    ClearClearFanfareQueue();
    Restart310(12);
    ScenePhaseReached(9);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskTransformIn(int)
{
    Restart310(18);
    SetProgressFlag(kEva6Read);
    // The event must not begin in mid-air. The begin flag comes after this wait and after restart
    // point 18, so a continue leads back to the transform row.
    while (PlayerGroundedOnMesh() == 0)
        ScenarioManager::Wait(1);
    SetProgressFlag(SCE_FLAG_TRANSFORM_BATTLE_BEGIN);
    MarkWord47(0x10u);
    Play310(0, 166);
    SetProgressFlag(SCE_FLAG_EVA6_RELEASE);
    StartBattle(4, 1, 2);
    WarpPlayerToRoomMarker(30, 1);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskTransformEnd(int)
{
    SetProgressFlag(SCE_FLAG_TRANSFORM_BATTLE_END);
    Play310(1, 32);
    Restart310(19);
    ScenarioManager::EndScriptControl(0);
}

// The camera kept on the player from 40 degrees for the frames.
static void R310LookAtPlayer(int frames)
{
    constexpr float kLookAngle = 0.6981317f;
    // The player is looked up again in each frame. Without one the loop still waits its full
    // number of frames, so the timing of the chapter end does not change.
    for (int f = 0; f < frames; ++f) {
        if (gPlayer != nullptr)
            CameraManager::MainCamera().SetLookAtObject(gPlayer, kLookAngle, 0);
        ScenarioManager::Wait(1);
    }
}

void cR310::TaskChapterEnd(int)
{
    SetProgressFlag(SCE_FLAG_CHAPTER_END);
    GameFlags::SetBits(kControlWord, kTaskBit);
    while (PlayerGroundedOnMesh() == 0)
        ScenarioManager::Wait(1);
    // The walk is started and not waited for; the camera, the fade and the sounds run while the
    // player is walking.
    if (pl0000* p = MainPlayer())
        p->SetMoveTarget(D3DXVECTOR4(kEndWalkX, kEndWalkY, kEndWalkZ, 1.0f), kEndWalkRadius);
    // Frame 20: the fade-out and the sounds over 90 frames; frame 130 the
    // last 10 frames to black.
    constexpr std::uint32_t kBlack310 = 0xFF000000u;
    R310LookAtPlayer(20);
    StartScreenFade(0, kBlack310, 90, 0);
    SoundBgmStop(1, 90.0f);
    SoundStop(1, 90.0f);
    HwDebugPrint("[cR310] chapter end: fading out\n");
    // The 90-frame fade begins at frame 20 and is over at frame 110. These 110 frames end at 130,
    // which leaves 20 black frames before the closing step.
    R310LookAtPlayer(110);
    StartScreenFade(kBlack310, kBlack310, 10, 0);
    R310LookAtPlayer(10);
    HwDebugPrint("[cR310] chapter end\n");
    SceneManager::RequestChapterEnd();
    GameFlags::ClearBits(kControlWord, kTaskBit);
    // The camera is held for another 60 frames after the request, and script control ends only
    // after that.
    R310LookAtPlayer(60);
    ScenarioManager::EndScriptControl(0);
}
