// Room 0x200's per-frame rules, in the order Update runs them, and the
// rules Start shares.

#include "room/cR200.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/RoomEffectSet.h"
#include "event/EventSystem.h"
#include "enemy/TowerEnemies.h"
#include "gimmick/TowerGimmicks.h"
#include "gimmick/gm02/gm020c.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjMath.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneFlagStore.h"
#include "sound/SoundApi.h"
#include "sound/SavedBgmTracks.h"
#include "sound/SoundSituation.h"
#include "sound/bgm/BgmSelector.h"
#include "ui/ViewerUi.h"

#include <algorithm>
#include <cmath>

namespace {

using R2 = cR200;
// One degree in radians (pi / 180). LookAt200 passes it as both the second and third arguments of
// SetAimOverride.
constexpr float kLook200 = 0.017453292f;
// 45 degrees in radians, the second SetPitch argument in most camera rules here. The wide-view
// cases pass 1.4835298 (85 degrees) instead.
constexpr float kPitchLimit200 = 0.7853982f;
constexpr float kOff200 = -655350.0f;
constexpr float kTopEyeY = 229.5f;
constexpr float kChaseDrop = 5.0f;
constexpr int kAllRooms200 = -1;

int Fr(int n)
{
    return IsProgressFlagSet(n);
}

cCamera& Cam200()
{
    return CameraManager::MainCamera();
}

void LookAt200(const D3DXVECTOR4& point)
{
    Cam200().SetAimOverride(point, kLook200, kLook200);
}

int BattleRunning200()
{
    return IsBattleIdle() != 0 ? 0 : 1;
}

D3DXVECTOR4 PlayerPos200()
{
    return gPlayer != nullptr ? gPlayer->Position() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// Normalises all three components and sets w to 0. It does not drop y itself: callers pass y = 0
// for a horizontal direction, then may pass y = 1 on that result to tilt it 45 degrees upward.
// Flat200(3, 0, 4) gives (0.6, 0, 0.8, 0). A zero-length input comes back as it is, which avoids
// dividing by zero.
D3DXVECTOR4 Flat200(float x, float y, float z)
{
    D3DXVECTOR4 v(x, y, z, 0.0f);
    const float n = std::sqrt(x * x + y * y + z * z);
    if (n > 0.0f)
        v = D3DXVECTOR4(x / n, y / n, z / n, 0.0f);
    return v;
}

} // namespace

// ---- shared helpers

int cR200::PlayerGrounded()
{
    // A missing player view counts as not grounded, so rules that wait for the ground simply hold
    // off.
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->IsGrounded() != 0 ? 1 : 0;
}

// World up turned by the player's rotation matrix. Callers read y as the cosine of the tilt: 1 is
// upright, 0 is flat against a wall, and the common 0.9 threshold is about 26 degrees. Without a
// player it reports upright.
D3DXVECTOR4 cR200::PlayerUp()
{
    if (gPlayer == nullptr)
        return D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
    const D3DXVECTOR3 up = ObjMath::Turned(D3DXVECTOR3(0.0f, 1.0f, 0.0f), gPlayer->RotationMatrix());
    return D3DXVECTOR4(up.x, up.y, up.z, 0.0f);
}

// Yaw is measured from +Z towards +X, so yaw 0 gives (0, 0, 1) and a quarter turn gives (1, 0, 0)
// before the rotation matrix is applied. That second turn is what can give y a value when the
// player is on a wall, and TowerClimbCamera reads y to tell climbing from descending.
D3DXVECTOR4 cR200::PlayerFacing()
{
    if (gPlayer == nullptr)
        return D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    const float yaw = gPlayer->Angles().y;
    const D3DXVECTOR3 f(std::sin(yaw), 0.0f, std::cos(yaw));
    const D3DXVECTOR3 t = ObjMath::Turned(f, gPlayer->RotationMatrix());
    return D3DXVECTOR4(t.x, t.y, t.z, 0.0f);
}

// ---- the rules Start shares

void cR200::PassagePlacementSwitch() const
{
    // Entries 16 and 17 are complementary: display and collision are on for 16 until the break
    // flag is set, and for 17 afterwards. The holds on the entry 16 objects follow the same flag,
    // so keep all of these in step.
    const int broken = Fr(SCE_FLAG_PASSAGE_REUNION_VAVA_BREAK) ? 1 : 0;
    SetRoomObjectDisplayParam(broken ? 0 : 1, 16, kClawRoom);
    SetRoomCollisionParam(broken ? 0 : 1, 16, kRoom);
    SetRoomObjectDisplayParam(broken, 17, kClawRoom);
    SetRoomCollisionParam(broken, 17, kRoom);
    for (std::uint32_t id : {kGm0253, kGm0254, kGm0255, kGm0223, kGm0224, kBm0009})
        ObjSetHold(id, 16, broken, kObjSetCurrentRoom);
}

void cR200::DescentEnemySetRule() const
{
    // Starts and holds the RoomIntro only while the descent is unfinished; DescentEnd undoes this
    // with Unhold and Stop. The enemy sets depend on the slow clock flag alone, so they are
    // enabled again even after DESCENT_END.
    if (Fr(SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC)) {
        if (!Fr(SCE_FLAG_DESCENT_END)) {
            RoomIntro::SetFlag4(0);
            RoomIntro::StartHeld(0);
            RoomIntro::Hold();
        }
        EnemySetEnable(12);
        EnemySetEnable(8);
    } else {
        EnemySetDisable(12);
        EnemySetDisable(8);
    }
}

void cR200::EntranceDoorRule() const
{
    // The door closes in two stages. CLOSE_EXEC turns on collision 26 at once, while the two
    // display parameters stay on until CLOSE_END. Update calls this right after setting
    // CLOSE_EXEC, so the collision is requested before DoorCloseTask is started.
    if (Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_EXEC)) {
        SetRoomCollisionParam(1, 26, kEntranceRoom);
    } else {
        SoundAreaSetLevel(kRoom, 3, 0, -1.0f, kOff200);
        SetRoomCollisionParam(0, 26, kEntranceRoom);
    }
    const int open = Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END) ? 0 : 1;
    SetRoomObjectDisplayParam(open, 1, kRoom);
    SetRoomObjectDisplayParam(open, 15, kClawRoom);
}

void cR200::LookupEffectRule() const
{
    const int on = Fr(SCE_FLAG_ENTRANCE_LOOKUP_EXEC) ? 1 : 0;
    for (int e : {0, 1, 2})
        SetRoomEffectParam(on, e, kEntranceRoom);
}

void cR200::TowerExitRule() const
{
    // The branch depends on the progress flag, so TowerExit has to set CEILING_TOWER_EXIT before
    // calling this; otherwise entry 30 would be held again instead of released.
    if (Fr(SCE_FLAG_CEILING_TOWER_EXIT)) {
        SetPlacementHold(kGm00d1, 30, 0, kRoom);
        SoundAreaSetLevel(kRoom, 1, 0, -1.0f, kOff200);
        RoomSoundAreaSwitch(kRoom, 2, nullptr);
        SoundAreaSetState(kRoom, 2, 4);
    } else {
        SetPlacementHold(kGm00d1, 30, 1, kRoom);
    }
}

void cR200::FirstBreakRule() const
{
    // Display, collision and effect 21 share one value: 1 until the release flag is set, then 0.
    // EffectParameters derives effect 21 from the same flag after the tower exit, so the two have
    // to agree.
    int value = 1;
    if (Fr(SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE)) {
        SoundAreaSetLevel(kRoom, 3, 0, -1.0f, kOff200);
        value = 0;
    }
    SetRoomObjectDisplayParam(value, 30, kCeilingRoom);
    SetRoomCollisionParam(value, 30, kCeilingRoom);
    SetRoomEffectParam(value, 21, kAllRooms200);
}

void cR200::EnemySet10Rule()
{
    // The set is enabled only between its ENABLE and BEATEN flags. Callers update the flags first
    // and then call this to apply them.
    if (Fr(SCE_FLAG_BRIDGE_SNAKE_BATTLE_ENABLE) && !Fr(SCE_FLAG_BRIDGE_SNAKE_BATTLE_BEATEN))
        EnemySetEnable(10);
    else
        EnemySetDisable(10);
}

void cR200::EnemySet20Rule()
{
    if (Fr(SCE_FLAG_SPIRAL_MANTA_BATTLE_ENABLE) && !Fr(SCE_FLAG_SPIRAL_MANTA_BATTLE_BEATEN))
        EnemySetEnable(20);
    else
        EnemySetDisable(20);
}

void cR200::ApplyEnvMode(int mode)
{
    // Presets are rewritten only when the mode changes, so EnvironmentRule can call this every
    // frame.
    if (mode == mEnvMode)
        return;
    mEnvMode = mode;
    // Going through mode 0 is what removes presets of the previous mode. On a change from 2 to 1,
    // for example, nothing below turns preset 11 off; the reset does.
    RoomEffectSet::SetMode(kRoom, 0);
    if (mode == 0)
        return;
    // From mode 0 the slot's presets start cleared.
    RoomEffectSet::SetMode(kRoom, 1);
    RoomEffectSet::SetPresetA(kRoom, 10, 1);
    if (mode == 2)
        RoomEffectSet::SetPresetA(kRoom, 11, 1);
    RoomEffectSet::SetPresetA(kRoom, 14, 1);
    for (int b : {10, 12, 14})
        RoomEffectSet::SetPresetB(kRoom, b, 1);
}

void cR200::EnvironmentRule()
{
    // Mode 3 is never chosen below and is left alone here, so once mEnvMode is 3 this rule stays
    // out until something else changes it.
    if (GameFlags::Test(kControlWord, kEventHooksBit) || mEnvMode == 3)
        return;
    const D3DXVECTOR4 p = PlayerPos200();
    // Without a player, PlayerPos200 returns the origin, and high is also forced false by the null
    // test. The boss advent flag selects mode 2 at any height; otherwise mode 2 needs both the
    // height and area 35, and height alone gives mode 1.
    const bool high = gPlayer != nullptr && p.y > 282.0f;
    if (Fr(SCE_FLAG_BRIDGE_BOSS_ADVENT_EXEC) || (high && TestSceneFlag(35, SceneFlagStore::kInside)))
        ApplyEnvMode(2);
    else if (high)
        ApplyEnvMode(1);
    else
        ApplyEnvMode(0);
}

// ---- Update

void cR200::Update()
{
    // Order matters throughout this list. The camera rules write the same main camera, so a later
    // one has the last word in a frame. A progress flag set by one rule is seen by the rules below
    // it in the same frame, and by those above it only on the next.
    RunPackRules();
    PassageCamera();
    LowerCorridorCamera();
    TowerTopCamera();
    BridgeCamera();
    TowerClimbCamera();
    SpiralMirrorRule();
    // Allows the pitch to swing 85 degrees either way. It comes after the tower and bridge
    // cameras, so its distance and pitch are written over theirs.
    if (TestSceneFlag(41, SceneFlagStore::kInside) && gPlayer != nullptr) {
        Cam200().SetDistanceOverride(7.0f);
        Cam200().SetPitch(-1.4835298f, 1.4835298f);
    }
    DescentHoldCamera();
    PassageLatches();
    WayBreak();
    if (!Fr(SCE_FLAG_NOVITIATE_PLACE_NAME) && TestSceneFlag(111, SceneFlagStore::kInside)) {
        ShowAreaTitle(7);
        SetProgressFlag(SCE_FLAG_NOVITIATE_PLACE_NAME);
    }
    // No progress flag is latched here, so the message can be started again whenever the
    // conditions hold. It is shut out between the start and the end of the claw battle.
    if (Idle() && TestSceneFlag(75, SceneFlagStore::kInside) &&
        (!Fr(SCE_FLAG_NOVITIATE_CLAW_EVENT_EXEC) || Fr(SCE_FLAG_NOVITIATE_CLAW_BATTLE_END)) &&
        MainPlayerView() != nullptr && MainPlayerView()->messageReady != 0)
        StartScript(&cR200::MessageTask, 0, 0x80800000u);
    // The checkpoint is taken while the EXEC flag is still clear, whereas DescentEnd and
    // DoorHandleTrigger set their flag first. Keep that difference in mind before reordering these
    // lines.
    if (Idle() && !Fr(SCE_FLAG_NOVITIATE_CLAW_EVENT_EXEC) && TestSceneFlag(2, SceneFlagStore::kInside)) {
        Checkpoint(1);
        SetProgressFlag(SCE_FLAG_NOVITIATE_CLAW_EVENT_EXEC);
        StartScript(&cR200::ClawBattleTask, 0, 0);
    }
    if (Idle() && Fr(SCE_FLAG_NOVITIATE_CLAW_BATTLE_END) && !Fr(SCE_FLAG_PASSAGE_REUNION_VAVA_EXEC) &&
        TestSceneFlag(3, SceneFlagStore::kInside)) {
        SetProgressFlag(SCE_FLAG_PASSAGE_REUNION_VAVA_EXEC);
        StartScript(&cR200::VavaReunionTask, 0, 0);
    }
    ReleaseSwitches();
    VerseEnd();
    // Setting PASSAGE_RELEASE stops ReleaseSwitches from the next frame on, as it has already run
    // in this one. SLOW_CLOCK_EXEC keeps this from starting twice and opens the DESCENT_BEGIN test
    // directly below.
    if (Idle() && !Fr(SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC) && gPlayer != nullptr &&
        gPlayer->IsAction(cObj::kModeNormal, 369)) {
        SetProgressFlag(SCE_FLAG_PASSAGE_RELEASE);
        SetProgressFlag(SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC);
        StartScript(&cR200::MoonClockTask, 0, 0xC0000000u);
    }
    // There is no Idle() test here or in the next rule, so the descent can move on while a script
    // is running. DESCENT_BEGIN is also what allows DescentEnd to act.
    if (Fr(SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC) && !Fr(SCE_FLAG_DESCENT_BEGIN) &&
        TestSceneFlag(22, SceneFlagStore::kInside)) {
        SetBattleStateFlag8(1);
        EnemySetSetEnabled(8, 0);
        SetProgressFlag(SCE_FLAG_DESCENT_BEGIN);
    }
    if (Fr(SCE_FLAG_DESCENT_BEGIN) && !Fr(kDescentSoundLatch) && !Fr(SCE_FLAG_DESCENT_END) &&
        TestSceneFlag(77, SceneFlagStore::kInside)) {
        SoundAreaControl(kRoom, 6, 1);
        EnemySetSetEnabled(8, 0);
        SetProgressFlag(kDescentSoundLatch);
    }
    DescentEnd();
    WallWalkGuard();
    LandingBattleTrigger();
    DoorHandleTrigger();
    // Needs area 7 without area 8, so the overlap of the two does not close the door. The flag has
    // to be set before EntranceDoorRule, which reads it to turn on the collision.
    if (Idle() && Fr(SCE_FLAG_ENTRANCE_DOOR_OPEN) && !Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_EXEC) &&
        TestSceneFlag(7, SceneFlagStore::kInside) && !TestSceneFlag(8, SceneFlagStore::kInside)) {
        SetProgressFlag(SCE_FLAG_ENTRANCE_DOOR_CLOSE_EXEC);
        EntranceDoorRule();
        StartScriptTask(&cR200::DoorCloseTask, 0);
    }
    LookupTrigger();
    if (Idle() && Fr(SCE_FLAG_ENTRANCE_LOOKUP_EXEC) && !Fr(SCE_FLAG_ENTRANCE_BATTLE_EXEC) &&
        TestSceneFlag(4, SceneFlagStore::kInside)) {
        Checkpoint(19);
        SetProgressFlag(SCE_FLAG_ENTRANCE_BATTLE_EXEC);
        StartScript(&cR200::EntranceBattleTask, 0, 0);
    }
    WallWalkSnake();
    WallWalkFallWatch();
    // CloseFloorTrigger sets this same flag without looking at enemy set 4, so WALLWALK_MANTA_END
    // alone does not show that the set was cleared.
    if (Fr(SCE_FLAG_ENTRANCE_BATTLE_END) && !Fr(SCE_FLAG_WALLWALK_MANTA_END) && IsEnemySetCleared(4) != 0)
        SetProgressFlag(SCE_FLAG_WALLWALK_MANTA_END);
    WallWalkPush();
    AllBreak();
    CloseFloorTrigger();
    // Unlike the neighbouring triggers, this one does not wait for Idle(). TowerExit sets the same
    // EXEC flag, so the switch can no longer start its task after the tower has been left.
    if (!Fr(SCE_FLAG_CEILING_SWITCH_EXEC) && TowerGimmicks::SwitchWordSet(Placed(kGm005a, 20)) != 0) {
        SetProgressFlag(SCE_FLAG_CEILING_SWITCH_EXEC);
        StartScript(&cR200::CeilingSwitchTask, 0, 0);
    }
    if (Idle() && Fr(SCE_FLAG_CEILING_CHECK_STATUE) && !Fr(SCE_FLAG_CEILING_BATTLE_EXEC)) {
        Checkpoint(20);
        SetProgressFlag(SCE_FLAG_CEILING_BATTLE_EXEC);
        StartScript(&cR200::CeilingBattleTask, 0, 0x80000000u);
    }
    TowerExit();
    if (Idle() && Fr(SCE_FLAG_CEILING_TOWER_EXIT) && !Fr(SCE_FLAG_SPIRAL_SNAKE_PASSING) &&
        (TestSceneFlag(14, SceneFlagStore::kInside) || TestSceneFlag(26, SceneFlagStore::kInside))) {
        SetProgressFlag(SCE_FLAG_SPIRAL_SNAKE_PASSING);
        StartScriptTask(&cR200::SnakePassingTask, 0);
    }
    FirstBreakTrigger();
    ChaseBegin();
    ChaseEnd();
    ChaseFallWatch();
    if (Idle() && !Fr(SCE_FLAG_SPIRAL_SNAKE_EVENT_EXEC) && TestSceneFlag(5, SceneFlagStore::kInside)) {
        SetProgressFlag(SCE_FLAG_SPIRAL_SNAKE_EVENT_EXEC);
        StartScriptTask(&cR200::SpiralSnakeEventTask, 0);
    }
    MantaBeaten();
    if (!Fr(kAreaTitle9Latch) && TestSceneFlag(113, SceneFlagStore::kInside)) {
        SetProgressFlag(kAreaTitle9Latch);
        ShowAreaTitle(9);
    }
    SnakeBeaten();
    // Copies bit 0x2 of the bridge object's step into a progress flag, so that later code can test
    // the flag without the object. The copy is made only between the end of the snake event and
    // the boss advent camera.
    if (Fr(SCE_FLAG_SPIRAL_SNAKE_EVENT_END) && !Fr(kBridgeBroken) && !Fr(SCE_FLAG_BRIDGE_BOSS_ADVENT_CAMERA))
        if (cGameObj* b = Placed(kBm003b, ObjSetRule::kAnyNumber); b != nullptr && (b->step & 0x2) != 0)
            SetProgressFlag(kBridgeBroken);
    BridgeBossTrigger();
    GuideRules();
    // Zones 0 and 1 are opposites: zone 1 is on while the room intro is active and zone 0
    // otherwise. Once the door has closed, SubRoomParameters writes 0 to all the filter zones of
    // kClawRoom instead.
    if (!Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END)) {
        const int intro = RoomIntroActive() != 0 ? 1 : 0;
        SetRoomFilterZoneParam(intro ? 0 : 1, 0, kClawRoom);
        SetRoomFilterZoneParam(intro, 1, kClawRoom);
    }
    // Entries 40 and 41 are switched off again on each frame with no condition, so a value set
    // elsewhere lasts at most until the next Update.
    SetRoomCollisionParam(0, 40, kAllRooms200);
    SetRoomObjectDisplayParam(0, 40, kBridgeRoom);
    SetRoomCollisionParam(0, 41, kAllRooms200);
    SetRoomObjectDisplayParam(0, 41, kBridgeRoom);
    // These three run last because they derive room, environment and effect settings from the
    // progress flags. Flags set by the rules above therefore take effect in the same frame.
    SubRoomParameters();
    EnvironmentRule();
    EffectParameters();
}

// ---- the cameras

void cR200::PassageCamera()
{
    // Stays out of the way during two battle stretches: the claw event until its battle ends, and
    // the reunion until the blue dog battle ends. It is also finished for good once DESCENT_END is
    // set.
    if ((Fr(SCE_FLAG_NOVITIATE_CLAW_EVENT_EXEC) && !Fr(SCE_FLAG_NOVITIATE_CLAW_BATTLE_END)) ||
        (Fr(SCE_FLAG_PASSAGE_REUNION_VAVA_EXEC) && !Fr(SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_END)) ||
        Fr(SCE_FLAG_DESCENT_END) || !TestSceneFlag(31, SceneFlagStore::kInside) || gPlayer == nullptr)
        return;
    if (TestSceneFlag(100, SceneFlagStore::kInside) && PlayerGrounded())
        return;
    ObjHoldRecord::SetWord9();
    cCamera& c = Cam200();
    // The lower pitch limit goes from the general case to the special one: -10 degrees by default,
    // -25 in area 40, and -45 while standing on the gm0251 floor that WayBreak breaks. The tests
    // are not exclusive, so the floor case has to stay last.
    c.SetPitch(-0.17453292f, kPitchLimit200);
    c.SetHeightParams(1.2f, 0.1f, 0.02f);
    c.SetDistanceOverride(6.2f);
    if (TestSceneFlag(40, SceneFlagStore::kInside))
        c.SetPitch(-0.43633232f, kPitchLimit200);
    if (cGameObj* floor = Placed(kGm0251, 16); floor != nullptr && gPlayer->IsOnObject(floor))
        c.SetPitch(-0.7853982f, kPitchLimit200);
}

void cR200::LowerCorridorCamera()
{
    if (Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END) || !TestSceneFlag(32, SceneFlagStore::kInside) ||
        TestSceneFlag(33, SceneFlagStore::kInside) || gPlayer == nullptr)
        return;
    cCamera& cam = Cam200();
    // c runs from 0 at x = -245 to 1 at x = -260, and the clamp keeps it in that range. At x =
    // -252.5, c is 0.5, which gives a height of 2 while the door is shut and a pitch of about -9
    // degrees. Once the door is open the height is 0.
    const float x = std::clamp(gPlayer->Position().x, -260.0f, -245.0f);
    const float c = (x + 245.0f) * -0.06666667f;
    const float h = Fr(SCE_FLAG_ENTRANCE_DOOR_OPEN) ? 0.0f : 4.0f * c;
    cam.SetDistanceOverride(12.0f);
    cam.SetHeightParams(h, 0.1f, 0.05f);
    cam.SetPitch(c * -0.31415927f, kPitchLimit200);
    const D3DXVECTOR4 f = PlayerFacing();
    const cPlayerView* view = MainPlayerView();
    const bool running = view != nullptr && (view->runWords[0] != 0 || view->runWords[1] != 0);
    // The look direction changes only after a sustained run: state 1 on the 21st counted frame
    // towards -X, state 0 on the 37th towards +X. Both directions share mLookCount, so a direct
    // turn-around keeps counting from the old value. Stopping or facing elsewhere resets the count
    // and returns to state 2 at once.
    if (f.x < -0.9f && running) {
        if (++mLookCount > 20)
            mLookState = 1;
    } else if (f.x > 0.9f && running) {
        if (++mLookCount > 36)
            mLookState = 0;
    } else {
        mLookCount = 0;
        mLookState = 2;
    }
    // Only state 1 keeps the pitch worked out from x above. The other two states use -24 degrees,
    // and state 2 then leaves without aiming.
    if (mLookState != 1)
        cam.SetPitch(-0.41887903f, kPitchLimit200);
    if (mLookState == 2)
        return;
    const D3DXVECTOR4 point = mLookState == 1 ? D3DXVECTOR4(-500.0f, -1.8f, -167.9f, 1.0f)
                                              : D3DXVECTOR4(f.x * 5000.0f, f.y * 5000.0f, f.z * 5000.0f, f.w * 5000.0f);
    const D3DXVECTOR4& eye = cam.View().GetEye();
    const D3DXVECTOR4& target = cam.View().GetTarget();
    // Both vectors are flattened and normalised, so their dot product is the cosine of the angle
    // between them. The aim is overridden only while the view is more than about 37 degrees off
    // the point, which leaves the camera free once it is roughly lined up.
    const D3DXVECTOR4 toPoint = Flat200(point.x - eye.x, 0.0f, point.z - eye.z);
    const D3DXVECTOR4 view2 = Flat200(target.x - eye.x, 0.0f, target.z - eye.z);
    if (toPoint.x * view2.x + toPoint.z * view2.z < 0.8f)
        LookAt200(point);
}

void cR200::TowerTopCamera()
{
    // Cleared before any early return, so the field is 1 only after a call that really lowered the
    // eye.
    mEyeClamped = 0;
    if (!TestSceneFlag(36, SceneFlagStore::kInside) || TestSceneFlag(37, SceneFlagStore::kInside) ||
        TestSceneFlag(39, SceneFlagStore::kInside) || TestSceneFlag(68, SceneFlagStore::kInside) ||
        !Fr(SCE_FLAG_CEILING_TOWER_EXIT))
        return;
    cCamera& cam = Cam200();
    float pitch = -0.034906585f;
    float extra = 0.0f;
    const bool area30 = TestSceneFlag(30, SceneFlagStore::kInside) != 0;
    // The distance eases by 0.12 a call outside battle and snaps to 8.2 in battle. Coming out of
    // battle, the way back up to 12 takes 32 calls. In area 30 the limit is a floor, so a smaller
    // value such as 8.2 jumps straight to 10.
    if (area30) {
        mTopDistance = std::max(10.0f, mTopDistance - 0.12f);
    } else if (BattleRunning200()) {
        mTopDistance = 8.2f;
    } else {
        mTopDistance = std::min(12.0f, mTopDistance + 0.12f);
        pitch = -0.27925268f;
    }
    if (TestSceneFlag(80, SceneFlagStore::kInside))
        LookAt200(D3DXVECTOR4(-247.0f, 234.6f, -138.8f, 1.0f));
    // While the gm0142 floor collapses, the camera tilts to -36 degrees and backs off by 2. The
    // extra is kept out of mTopDistance, so it disappears at once when the collapse ends and does
    // not disturb the easing.
    if (!TestSceneFlag(44, SceneFlagStore::kInside) && TowerGimmicks::Gm0142Collapsing(Placed(kGm0142, 44)) != 0) {
        pitch = -0.62831855f;
        extra = 2.0f;
    }
    if (gPlayer != nullptr && !area30 && !BattleRunning200() && gPlayer->Position().y < 228.0f) {
        // Turns the player's offset from the tower axis by mTopYawDeg, then extends the line from
        // the player to that turned point 5000 times to get a distant aim point at the player's
        // height. With 90 degrees, an offset of (10, 0) becomes (0, -10), so the view heads
        // towards (-10, -10). Small angles give nearly the tangent, which looks along the curve
        // around the tower.
        const D3DXVECTOR4 p = gPlayer->Position();
        const float ox = p.x + 287.77f, oz = p.z + 166.03f;
        const float a = mTopYawDeg * 0.017453292f;
        const float tx = ox * std::cos(a) + oz * std::sin(a), tz = -ox * std::sin(a) + oz * std::cos(a);
        const D3DXVECTOR4 q(p.x + (tx - 287.77f - p.x) * 5000.0f, p.y, p.z + (tz - 166.03f - p.z) * 5000.0f, 1.0f);
        LookAt200(q);
    }
    cam.SetDistanceOverride(mTopDistance + extra);
    cam.SetPitch(pitch, kPitchLimit200);
    // Runs after the camera settings above and caps the eye at kTopEyeY, but only when the eye
    // itself, not the player, is inside area 81. The x, z and w values are kept.
    const D3DXVECTOR4 eye = cam.View().GetEye();
    if (eye.y > kTopEyeY && IsPointInFlagArea(eye, 81) != 0) {
        mEyeClamped = 1;
        cam.View().SetEye(D3DXVECTOR4(eye.x, kTopEyeY, eye.z, eye.w));
    }
}

void cR200::BridgeCamera()
{
    if (Fr(SCE_FLAG_BRIDGE_BOSS_ADVENT_CAMERA) || gPlayer == nullptr)
        return;
    if (TestSceneFlag(35, SceneFlagStore::kInside) && gPlayer->Position().x <= -384.0f) {
        LookAt200(D3DXVECTOR4(-514.73f, 318.65f, -190.22f, 1.0f));
        Cam200().SetDistanceOverride(16.0f);
        Cam200().SetPitch(-0.20943952f, kPitchLimit200);
    }
}

void cR200::TowerClimbCamera()
{
    // Covers the climb from the closing of the entrance door until the tower exit. By height it
    // splits into below 28.5 (nothing but a reset), the wall up to 195.7, and the ceiling part
    // above.
    if (!Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END) || Fr(SCE_FLAG_CEILING_TOWER_EXIT) || gPlayer == nullptr)
        return;
    cCamera& cam = Cam200();
    const float y = gPlayer->Position().y;
    if (y < 28.5f) {
        mTowerHeight = 0.0f;
        return;
    }
    bool followMode = false;
    if (y < 195.7f) {
        // An upright player in the wall stretch is not walking on the wall, so the camera is left
        // alone and the height ramp starts again from 0.
        if (PlayerUp().y > 0.9f) {
            mTowerHeight = 0.0f;
            return;
        }
        // b is near 1 when heading straight up the wall and near -1 when heading down. A vertical
        // heading is accepted only when the counter has run out, and then sets it to 30, so a
        // reversal from down to up may wait up to 30 calls. Turning sideways sets side 2
        // immediately, whatever the counter says, and that drops the aim override.
        const float b = PlayerFacing().y;
        if (mTowerSideCount > 0)
            --mTowerSideCount;
        if ((b < -0.9f || b > 0.9f) && mTowerSideCount <= 0) {
            mTowerSide = b < -0.9f ? 0 : 1;
            mTowerSideCount = 30;
        } else if (b >= -0.9f && b <= 0.9f) {
            mTowerSide = 2;
        }
        if (mTowerSide == 1)
            LookAt200(D3DXVECTOR4(-287.82f, 1000.0f, -166.0f, 1.0f));
        else if (mTowerSide == 0)
            LookAt200(D3DXVECTOR4(-287.82f, -1000.0f, -166.0f, 1.0f));
        // Climbs from 0 to 2 in steps of 0.04, about 50 calls, so the camera rises gradually when
        // the player gets onto the wall.
        mTowerHeight = std::min(2.0f, mTowerHeight + 0.04f);
        cam.SetDistanceOverride(8.0f);
        cam.SetHeightParams(0.0f, 0.1f, 0.05f);
        cam.SetPitch(-0.06981317f, kPitchLimit200);
        cam.SetHeightParams(mTowerHeight, 0.1f, 0.05f);
    } else if (Fr(SCE_FLAG_WALLWALK_CLOSE_FLOOR_END) && Fr(SCE_FLAG_CEILING_SWITCH_END)) {
        // mSwitchCamMode tracks who owns the view: 0 is normal control from below, 1 the lower
        // scripted view, 2 the upper scripted view while airborne, and 3 normal control after
        // landing at 208 or higher. A jump up from the lower level goes 1, 2, 3. Falling back
        // below 208 returns 2 or 3 to 1, and reaching 202 or less returns to 0. The view is set
        // only on a change of mode, not on each call.
        const bool grounded = PlayerGrounded() != 0;
        if (y < 208.0f) {
            const D3DXVECTOR4 eye(-280.8f, 203.3f, -162.0f, 1.0f), target(-294.5f, 206.0f, -167.5f, 1.0f);
            if (y <= 202.0f) {
                if (mSwitchCamMode != 0) {
                    cam.SetControlMode(1);
                    cam.Reset(80.0f, 1);
                    // Airborne in mode 0 is deliberately absent from the cases below: a jump from
                    // under 202 does not start the scripted view until the player lands between
                    // 202 and 208.
                    mSwitchCamMode = 0;
                }
            } else if (!grounded) {
                if (mSwitchCamMode == 2 || mSwitchCamMode == 3) {
                    cam.SetScriptView(eye, target, nullptr);
                    cam.Reset(0.0f, 1);
                    mSwitchCamMode = 1;
                }
            } else if (mSwitchCamMode != 1) {
                cam.SetScriptView(eye, target, nullptr);
                // Coming from normal control in mode 0, Reset gets 80; coming from the upper modes
                // it gets 0, as it does when the two scripted views follow each other.
                cam.Reset(mSwitchCamMode != 0 ? 0.0f : 80.0f, 1);
                mSwitchCamMode = 1;
            }
        } else {
            const D3DXVECTOR4 eye(-280.68f, 213.04f, -162.06f, 1.0f), target(-294.6f, 209.2f, -165.9f, 1.0f);
            if (grounded && mSwitchCamMode != 3) {
                cam.SetControlMode(1);
                cam.Reset(80.0f, 1);
                mSwitchCamMode = 3;
            } else if (!grounded && mSwitchCamMode == 1) {
                mSwitchCamMode = 2;
                cam.SetScriptView(eye, target, nullptr);
                cam.Reset(0.0f, 1);
            }
        }
        // The ordinary follow settings below apply only in mode 0, so they do not fight a scripted
        // view or the mode 3 camera.
        followMode = mSwitchCamMode == 0;
    } else {
        if (Fr(SCE_FLAG_WALLWALK_CLOSE_FLOOR_END))
            mSwitchCamMode = 0;
        followMode = true;
    }
    if (followMode) {
        const D3DXVECTOR4 p = gPlayer->Position();
        // Inside a circle of radius 4.5, h goes from 0 at height 195 to 1 at 202. At 198.5 it is
        // 0.5, giving a camera height of 1.75 and a pitch of about -16 degrees. As this part
        // starts at 195.7, h is 0.1 at its lowest.
        const float dx = p.x + 295.5f, dz = p.z + 165.7f;
        if (dx * dx + dz * dz <= 4.5f * 4.5f && y > 195.0f && y < 202.0f) {
            const float h = std::clamp(y - 195.0f, 0.0f, 7.0f) / 7.0f;
            LookAt200(D3DXVECTOR4(-299.0f, 196.5f, -166.0f, 1.0f));
            cam.SetDistanceOverride(8.5f);
            cam.SetHeightParams(3.5f - 3.5f * h, 0.05f, 0.05f);
            cam.SetPitch(0.4886922f * h - 0.5235988f, kPitchLimit200);
        } else {
            cam.SetDistanceOverride(8.0f);
        }
    }
    // Comes last so that it replaces the distance and pitch chosen above. The early returns mean
    // that it does not apply below 28.5 or to an upright player in the wall stretch.
    if (!BattleRunning200() && !PlayerGrounded() &&
        (TestSceneFlag(55, SceneFlagStore::kInside) || TestSceneFlag(56, SceneFlagStore::kInside))) {
        cam.SetDistanceOverride(7.0f);
        cam.SetPitch(-1.2217305f, 1.4835298f);
    }
}

void cR200::SpiralMirrorRule()
{
    if (gPlayer == nullptr)
        return;
    // Outside area 34 the player's position is reflected through the vertical axis at (-357.56,
    // -165.94), as 2 * centre - position: x = -350 becomes -365.12, and the height is unchanged.
    // Inside the area mMirrorPos is not updated, so it keeps the value from the last frame outside
    // while camera mode 60 is requested.
    if (!TestSceneFlag(34, SceneFlagStore::kInside)) {
        const D3DXVECTOR4 p = gPlayer->Position();
        mMirrorPos = D3DXVECTOR4(2.0f * -357.56f - p.x, p.y, 2.0f * -165.94f - p.z, p.w);
    } else {
        Cam200().RequestMode(60);
    }
}

void cR200::DescentHoldCamera()
{
    if (Fr(SCE_FLAG_ENTRANCE_DOOR_OPEN))
        return;
    // Both choices are sampled only on the ground, so a jump does not change the camera halfway.
    // mHoldCamSlow is read only while the hold camera is off, which means that entering area 42
    // uses the value from the last grounded frame before it.
    const bool grounded = PlayerGrounded() != 0;
    if (grounded)
        mHoldCam = TestSceneFlag(42, SceneFlagStore::kInside) ? 1 : 0;
    if (mHoldCam != 0)
        Cam200().RequestMode(mHoldCamSlow != 0 ? 58 : 59);
    else if (grounded)
        mHoldCamSlow = TestSceneFlag(43, SceneFlagStore::kInside) ? 1 : 0;
}

// ---- latches and object rules

void cR200::PassageLatches()
{
    // The two latches form three states: neither after area 85, A alone after 86 or 87, both after
    // 88 or 89. Once both are set, areas 86 and 87 have no effect, because their test requires A
    // to be clear; the way back leads through area 85. NOVITIATE_REACH_END is not cleared here.
    if ((Fr(kPassageLatchA) || Fr(kPassageLatchB)) && TestSceneFlag(85, SceneFlagStore::kInside)) {
        ClearProgressFlag(kPassageLatchA);
        ClearProgressFlag(kPassageLatchB);
    }
    if (!Fr(kPassageLatchA) &&
        (TestSceneFlag(86, SceneFlagStore::kInside) || TestSceneFlag(87, SceneFlagStore::kInside))) {
        SetProgressFlag(kPassageLatchA);
        ClearProgressFlag(kPassageLatchB);
    }
    if (!Fr(kPassageLatchB) &&
        (TestSceneFlag(88, SceneFlagStore::kInside) || TestSceneFlag(89, SceneFlagStore::kInside))) {
        SetProgressFlag(kPassageLatchA);
        SetProgressFlag(kPassageLatchB);
        SetProgressFlag(SCE_FLAG_NOVITIATE_REACH_END);
    }
}

void cR200::WayBreak()
{
    if (Fr(SCE_FLAG_NOVITIATE_WAY_BREAK) || !TestSceneFlag(60, SceneFlagStore::kInside))
        return;
    // A floor that is already active is skipped, so its break is not started a second time. The
    // flag is set whether or not either object was found, which makes this a single attempt.
    if (cGameObj* a = Placed(kGm0251, 16); a != nullptr && TowerGimmicks::FloorActive(a) == 0)
        TowerGimmicks::FloorBreak(a, 14, 5, 0.4f);
    if (cGameObj* b = Placed(kGm0252, 16); b != nullptr && TowerGimmicks::FloorActive(b) == 0)
        TowerGimmicks::FloorBreak(b, 14, 10, 0.4f);
    SetProgressFlag(SCE_FLAG_NOVITIATE_WAY_BREAK);
}

void cR200::ReleaseSwitches()
{
    if (Fr(SCE_FLAG_PASSAGE_RELEASE))
        return;
    cGameObj* arm = Placed(kGm0256, 17);
    cGameObj* a = Placed(kGm0257, 17);
    cGameObj* b = Placed(kGm0258, 17);
    // There is no latch, so the switch words are written again on each frame spent in area 18
    // until PASSAGE_RELEASE is set. Above difficulty 1, standing on the gm0258 switch changes the
    // last word of both switches from 0 to 1.
    if (TestSceneFlag(18, SceneFlagStore::kInside)) {
        TowerGimmicks::SwitchArm(arm);
        TowerGimmicks::SwitchWords(a, 1, 0);
        TowerGimmicks::SwitchWords(b, 1, 0);
        if (gGameProgress.difficulty > 1 && a != nullptr && b != nullptr && gPlayer != nullptr &&
            gPlayer->IsOnObject(b)) {
            TowerGimmicks::SwitchWords(a, 1, 1);
            TowerGimmicks::SwitchWords(b, 1, 1);
        }
    }
}

void cR200::VerseEnd()
{
    if (Fr(SCE_FLAG_PASSAGE_VERSE_END) || !TestSceneFlag(28, SceneFlagStore::kInside))
        return;
    // Sets both switch words without the difficulty or standing tests used by ReleaseSwitches. It
    // runs after that method in Update, so its values are the last ones written in this frame.
    TowerGimmicks::SwitchArm(Placed(kGm0256, 17));
    TowerGimmicks::SwitchWords(Placed(kGm0257, 17), 1, 1);
    TowerGimmicks::SwitchWords(Placed(kGm0258, 17), 1, 1);
    BattleResultSeqStart(6);
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    SetProgressFlag(SCE_FLAG_PASSAGE_VERSE_END);
}

void cR200::DescentEnd()
{
    // Needs area 23 with both 21 and 22 already left, so overlapping areas do not end the descent
    // early.
    if (!Fr(SCE_FLAG_DESCENT_BEGIN) || Fr(SCE_FLAG_DESCENT_END) || TestSceneFlag(22, SceneFlagStore::kInside) ||
        TestSceneFlag(21, SceneFlagStore::kInside) || !TestSceneFlag(23, SceneFlagStore::kInside))
        return;
    FadeCoreEffect(30.0f);
    RoomIntro::Unhold();
    RoomIntro::Stop();
    RoomIntro::SetFlag4(0);
    SetProgressFlag(SCE_FLAG_DESCENT_END);
    Checkpoint(3);
}

void cR200::WallWalkGuard()
{
    if (Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END) || gPlayer == nullptr)
        return;
    cPlayerView* view = MainPlayerView();
    // The collision is off by default and is turned back on in the same call when the player is
    // tilted by more than about 26 degrees.
    SetRoomCollisionParam(0, 10, kAllRooms200);
    if (view != nullptr)
        view->wallWalkBias = 0;
    const float upY = PlayerUp().y;
    if (upY < 0.9f) {
        SetRoomCollisionParam(1, 10, kAllRooms200);
        // Area 21 latches mWallWalkFlag, and leaving the area while still on the wall withdraws
        // the request but keeps the latch. It is released when the player is upright or grounded,
        // and the grounded test can clear it in the very call that set it.
        if (TestSceneFlag(21, SceneFlagStore::kInside)) {
            mWallWalkFlag = 1;
            if (view != nullptr)
                view->wallWalkRequest = 1;
        } else if (view != nullptr) {
            view->wallWalkRequest = 0;
        }
    }
    if (upY >= 0.9f || PlayerGrounded())
        mWallWalkFlag = 0;
    if (view != nullptr)
        view->wallWalkGuard = mWallWalkFlag;
}

void cR200::LandingBattleTrigger()
{
    // Waits until the player is within about 37 degrees of upright after the descent, so the
    // landing battle does not begin while the body is still turned to the wall.
    if (Fr(SCE_FLAG_DESCENT_END) && !Fr(SCE_FLAG_DESCENT_LAND_BATTLE_EXEC) && PlayerUp().y >= 0.8f) {
        SetProgressFlag(SCE_FLAG_DESCENT_LAND_BATTLE_EXEC);
        StartScriptTask(&cR200::LandingBattleTask, 0);
    }
}

void cR200::DoorHandleTrigger()
{
    if (!Idle() || Fr(SCE_FLAG_ENTRANCE_DOOR_OPEN))
        return;
    cGameObj* door = Placed(kGm0204, 13);
    cGameObj* handle = Placed(kGm011d, 11);
    if (door == nullptr || door->action != 0 || TowerGimmicks::HandlePulled(handle) == 0)
        return;
    // Stores the player's height before the x and z of the player are moved to fixed values at the
    // handle. Position() is written through directly and y is not touched, so the player stays at
    // the same height.
    TowerGimmicks::HandleStore(handle, 7.11f, gPlayer != nullptr ? gPlayer->Position().y : 0.0f);
    if (gPlayer != nullptr) {
        gPlayer->Position().x = -264.78f;
        gPlayer->Position().z = -166.0f;
    }
    SetProgressFlag(SCE_FLAG_ENTRANCE_DOOR_OPEN);
    Checkpoint(17);
    StartScript(&cR200::DoorTask, 0, 0);
}

void cR200::LookupTrigger()
{
    if (!Idle() || Fr(SCE_FLAG_ENTRANCE_LOOKUP_EXEC) ||
        !(TestSceneFlag(92, SceneFlagStore::kInside) || TestSceneFlag(93, SceneFlagStore::kInside)))
        return;
    SetProgressFlag(SCE_FLAG_ENTRANCE_LOOKUP_EXEC);
    ScenarioManager::BeginScriptControl(0);
    StartScriptTask(&cR200::LookupTask, 0);
}

void cR200::WallWalkSnake()
{
    if (Fr(SCE_FLAG_WALLWALK_SNAKE) || !TestSceneFlag(27, SceneFlagStore::kInside))
        return;
    // The snake is kept in wallWalkSnake for later use, and the flag limits this to one creation.
    ObjSpawnInfo spawn;
    spawn.variant = 1;
    spawn.spawnWordA = 13;
    cGameObj* snake = AsGameObj(OpeningRooms::Create(kEm0020, &spawn));
    wallWalkSnake.Set(snake);
    TowerEnemies::ClearHomeRange(snake);
    SetProgressFlag(SCE_FLAG_WALLWALK_SNAKE);
}

void cR200::WallWalkFallWatch()
{
    // Areas 47 and 48 veto the fall areas 45 and 46 where they overlap. No progress flag is set,
    // so the fall script can run again on a later fall.
    if (GameFlags::Test(kControlWord, kScriptBit | kFallBlockBit) || mPackEm0020 == 0 ||
        TestSceneFlag(47, SceneFlagStore::kInside) || TestSceneFlag(48, SceneFlagStore::kInside))
        return;
    if (TestSceneFlag(45, SceneFlagStore::kInside) || TestSceneFlag(46, SceneFlagStore::kInside))
        StartScript(&cR200::WallWalkFallTask, 0, 0x80000000u);
}

void cR200::WallWalkPush()
{
    if (!Fr(SCE_FLAG_WALLWALK_BEGIN) || Fr(SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC) || gPlayer == nullptr)
        return;
    const D3DXVECTOR4 c = gPlayer->Position();
    // The throw target follows the player but stays within 4 units of the tower axis. An offset of
    // (6, 8) has length 10 and is scaled to (2.4, 3.2); shorter offsets are used as they are, so
    // the division cannot meet a zero length. The target height is fixed at 207.5.
    float ox = c.x + 287.82f, oz = c.z + 166.0f;
    const float len = std::sqrt(ox * ox + oz * oz);
    if (len > 4.0f) {
        ox *= 4.0f / len;
        oz *= 4.0f / len;
    }
    const D3DXVECTOR4 q(-287.82f + ox, 207.5f, -166.0f + oz, 1.0f);
    // Entry 22 is thrown when idle with the player above 90, or again once
    // broken while the player's jump state word is 3.
    if (cGameObj* p = Placed(kGm021a, 22)) {
        const cPlayerView* view = MainPlayerView();
        if ((gm021a::IsIdle(p) != 0 && c.y > 90.0f) ||
            (gm021a::IsBroken(p) != 0 && view != nullptr && view->jumpState == 3))
            gm021a::Throw(p, q);
    }
    // Entries 23-25 drop when neither falling nor broken and near the
    // player's height.
    for (int i = 0; i < 3; ++i)
        if (cGameObj* p = Placed(kGm021a, 23 + i); p != nullptr && gm021a::IsFalling(p) == 0 &&
                                                    gm021a::IsBroken(p) == 0 &&
                                                    std::fabs(p->Position().y - c.y) < 70.0f + 10.0f * static_cast<float>(i))
            gm021a::Drop(p);
}

void cR200::AllBreak()
{
    if (!Fr(SCE_FLAG_WALLWALK_BEGIN) || Fr(SCE_FLAG_WALLWALK_ALL_BREAK) || Fr(SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC))
        return;
    static constexpr std::pair<std::uint32_t, int> kParts[] = {{kGm020c, 0}, {kGm020d, 1}, {kGm020e, 2}, {kGm0218, 3},
                                                               {kGm0219, 4}, {kGm0221, 5}, {kGm0222, 6}};
    // All seven pieces must be present with a non-zero action. One that is missing counts as
    // unbroken and ends the check for this frame.
    for (const auto& [id, entry] : kParts) {
        const cGameObj* o = Placed(id, entry);
        if (o == nullptr || o->action == 0)
            return;
    }
    SetProgressFlag(SCE_FLAG_WALLWALK_ALL_BREAK);
    SetPlacementHold(kEt0081, 31, 0, kRoom);
}

void cR200::CloseFloorTrigger()
{
    if (Fr(SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC))
        return;
    // Three ways to trigger: scene key 6, area 53, or standing upright inside area 52. The last
    // test stops a player who is still on the wall from closing the floor.
    const bool test = TestSceneFlagKey(6, SceneFlagStore::kInside) || TestSceneFlag(53, SceneFlagStore::kInside) ||
                      (gPlayer != nullptr && IsPointInFlagArea(gPlayer->Position(), 52) && PlayerUp().y > 0.9f);
    if (!test)
        return;
    // Setting EXEC ends WallWalkPush, AllBreak and this trigger. Marking the manta part as ended
    // as well stops Update from waiting for enemy set 4.
    SetProgressFlag(SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC);
    SetProgressFlag(SCE_FLAG_WALLWALK_MANTA_END);
    ScenarioManager::BeginScriptControl(0);
    StartScriptTask(&cR200::CloseFloorTask, 0);
    StartScriptTask(&cR200::CeilingReadyTask, 0);
}

void cR200::TowerExit()
{
    if (!Idle() || Fr(SCE_FLAG_CEILING_TOWER_EXIT) || !TestSceneFlagKey(11, SceneFlagStore::kInside))
        return;
    // Marks the whole ceiling sequence as done, even where the player skipped it. Without this the
    // switch and battle rules in Update could still start their tasks after the tower has been
    // left.
    for (int f : {SCE_FLAG_CEILING_SWITCH_EXEC, SCE_FLAG_CEILING_SWITCH_END, SCE_FLAG_CEILING_CHECK_STATUE,
                  SCE_FLAG_CEILING_BATTLE_EXEC, SCE_FLAG_CEILING_BATTLE_END})
        SetProgressFlag(f);
    HwDebugPrint("[cR200] player slow mode reset\n");
    if (pl0000* p = MainPlayer())
        p->EndSlowState(0);
    TowerGimmicks::StatueSecond(Placed(kGm01bb, 39), 0);
    SetProgressFlag(SCE_FLAG_CEILING_TOWER_EXIT);
    TowerExitRule();
    Checkpoint(5);
    if (!Fr(SCE_FLAG_SPIRAL_SNAKE_READY))
        StartScriptTask(&cR200::SnakeReadyTask, 0);
}

void cR200::FirstBreakTrigger()
{
    if (!Idle() || !Fr(SCE_FLAG_CEILING_TOWER_EXIT) || Fr(SCE_FLAG_SPIRAL_FIRST_BREAK_EXEC) ||
        !TestSceneFlag(15, SceneFlagStore::kInside) || gPlayer == nullptr || !PlayerGrounded())
        return;
    cGameObj* floor = Placed(kGm0142, 44);
    if (floor == nullptr || !gPlayer->IsOnObject(floor))
        return;
    // Gives ChaseFallWatch a starting height, so its first comparison does not use an old value.
    mChaseFloor = gPlayer->Position().y;
    Checkpoint(9);
    SetProgressFlag(SCE_FLAG_SPIRAL_FIRST_BREAK_EXEC);
    StartScriptTask(&cR200::FirstBreakTask, 0);
}

void cR200::ChaseBegin()
{
    if (!Idle() || !Fr(SCE_FLAG_SPIRAL_FIRST_BREAK_END) || Fr(SCE_FLAG_SPIRAL_CHASE_BEGIN) ||
        !TestSceneFlag(16, SceneFlagStore::kInside))
        return;
    cGameObj* snake = AsGameObj(OpeningRooms::Create(kEm0020, nullptr));
    TowerEnemies::ClearHomeRange(snake);
    TowerEnemies::StartSnakeRun(snake, "chase");
    SetProgressFlag(SCE_FLAG_SPIRAL_CHASE_BEGIN);
}

void cR200::ChaseEnd()
{
    if (!Idle() || !Fr(SCE_FLAG_SPIRAL_CHASE_BEGIN) || Fr(SCE_FLAG_SPIRAL_CHASE_END) || gPlayer == nullptr)
        return;
    // Being on an object other than the gm0142 floor ends the chase anywhere. With no ground
    // object, such as in mid-air, that test is false, and only area 38 with the player grounded
    // can end it.
    const cObj* ground = gPlayer->groundObject;
    const bool offFloor = ground != nullptr && ground->objId != kGm0142;
    if (!((TestSceneFlag(38, SceneFlagStore::kInside) && PlayerGrounded()) || offFloor))
        return;
    SoundBgmStopTrack(0, 36, 200.0f);
    SoundBgmFadeTrack(0, 34, 1.0f, 200.0f, kOff200, 0.0f);
    SoundResume(1);
    SetBattleStateFlag8(0);
    BgmSelector::Refresh();
    SetPlacementHold(kEm0020, 36, 1, kRoom);
    SetPlacementForceSpawn(kEm0020, 36, 0, kRoom);
    // Also stops ChaseFallWatch, which comes next in Update, so a drop after the end of the chase
    // does not start a respawn.
    SetProgressFlag(SCE_FLAG_SPIRAL_CHASE_END);
}

void cR200::ChaseFallWatch()
{
    if (!Idle() || !Fr(SCE_FLAG_SPIRAL_FIRST_BREAK_END) || Fr(SCE_FLAG_SPIRAL_CHASE_END) || gPlayer == nullptr)
        return;
    const float y = gPlayer->Position().y;
    // mChaseFloor is the height at the last grounded frame, so the difference is 0 while the
    // player stands. After leaving the ground at 240, the respawn starts once y is below 235. It
    // applies from the end of the first break, even before the chase has begun.
    if (PlayerGrounded())
        mChaseFloor = y;
    if (mChaseFloor - y > kChaseDrop)
        StartScript(&cR200::ChaseRespawnTask, 0, 0x80000000u);
}

void cR200::MantaBeaten()
{
    if (!Fr(SCE_FLAG_SPIRAL_MANTA_BATTLE_ENABLE) || Fr(SCE_FLAG_SPIRAL_MANTA_BATTLE_BEATEN) ||
        IsEnemySetCleared(20) == 0)
        return;
    SetProgressFlag(SCE_FLAG_SPIRAL_MANTA_BATTLE_BEATEN);
    SoundRequestClearFlag();
    Checkpoint(15);
    EnemySet20Rule();
}

void cR200::SnakeBeaten()
{
    if (!Fr(SCE_FLAG_BRIDGE_SNAKE_BATTLE_ENABLE) || Fr(SCE_FLAG_BRIDGE_SNAKE_BATTLE_BEATEN) ||
        IsEnemySetCleared(10) == 0)
        return;
    // Beating the snake set opens the manta set, so both enemy rules are applied after the flags.
    // MantaBeaten has already run in this frame and so first asks whether set 20 is cleared on the
    // next one.
    SetProgressFlag(SCE_FLAG_BRIDGE_SNAKE_BATTLE_BEATEN);
    SetProgressFlag(SCE_FLAG_SPIRAL_MANTA_BATTLE_ENABLE);
    SoundRequestClearFlag();
    Checkpoint(6);
    EnemySet10Rule();
    EnemySet20Rule();
}

void cR200::BridgeBossTrigger()
{
    if (!Idle() || !Fr(SCE_FLAG_SPIRAL_SNAKE_BATTLE_END) || Fr(SCE_FLAG_BRIDGE_BOSS_ADVENT_EXEC) ||
        !TestSceneFlag(17, SceneFlagStore::kInside))
        return;
    Checkpoint(kBridgeCheckpoint);
    SetProgressFlag(SCE_FLAG_BRIDGE_BOSS_ADVENT_EXEC);
    // Both bridge and spiral fights are marked as beaten, fought or not, so the two rules below
    // disable their enemy sets before the boss task starts.
    SetProgressFlag(SCE_FLAG_BRIDGE_SNAKE_BATTLE_BEATEN);
    SetProgressFlag(SCE_FLAG_SPIRAL_MANTA_BATTLE_BEATEN);
    EnemySet10Rule();
    EnemySet20Rule();
    StartScriptTask(&cR200::BridgeBossTask, 0);
}

void cR200::GuideRules()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 c = gPlayer->Position();
    // -1 means that no stage has a say and the guide keeps its last setting, 0 sets the mode
    // without a direction, and 1 also sends a direction. The stages follow the progress flags, and
    // a later block overwrites an earlier one.
    int mode = -1;
    D3DXVECTOR4 direction(0.0f, 0.0f, 0.0f, 0.0f);
    if (!Fr(SCE_FLAG_ENTRANCE_LOOKUP_EXEC)) {
        mode = 0;
        if (TestSceneFlag(95, SceneFlagStore::kInside)) {
            D3DXMATRIX m;
            D3DXMatrixRotationYawPitchRoll(&m, 1.2915436f, 1.0471976f, 0.0f);
            const D3DXVECTOR3 d0 = ObjMath::Turned(D3DXVECTOR3(0.0f, 1.0f, 0.0f), m);
            // d1 points at the spot horizontally and is then raised to 45 degrees. The weight w
            // goes from 0 at x = -260 to 1 at x = -265, so x = -262 takes 0.4 of the way from the
            // fixed direction d0 to d1. The blend is normalised again because mixing two unit
            // vectors shortens the result.
            D3DXVECTOR4 d1 = Flat200(-258.11f - c.x, 0.0f, -165.99f - c.z);
            d1 = Flat200(d1.x, 1.0f, d1.z);
            const float w = std::clamp((c.x + 260.0f) * -0.2f, 0.0f, 1.0f);
            direction = Flat200(d0.x + (d1.x - d0.x) * w, d0.y + (d1.y - d0.y) * w, d0.z + (d1.z - d0.z) * w);
            mode = 1;
        }
    }
    if (Fr(SCE_FLAG_ENTRANCE_LOOKUP_EXEC) && !Fr(SCE_FLAG_WALLWALK_BEGIN)) {
        const D3DXVECTOR4 d = Flat200(-272.81f - c.x, 0.0f, -191.82f - c.z);
        direction = Flat200(d.x, 1.0f, d.z);
        mode = 1;
    }
    if (Fr(SCE_FLAG_WALLWALK_BEGIN) && !Fr(SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC)) {
        mode = 0;
        if (PlayerUp().y < 0.9f) {
            direction = D3DXVECTOR4(-287.8112f - c.x, 30.0f, -165.9991f - c.z, 0.0f);
            mode = 1;
        }
    }
    if (Fr(SCE_FLAG_SPIRAL_SNAKE_BATTLE_END) && !Fr(SCE_FLAG_BRIDGE_BOSS_ADVENT_EXEC)) {
        mode = 0;
        // Within 10.8 units of the centre the guide points inward and up. Directly below it the
        // direction is straight up, and at 5 units out it is 45 degrees.
        const float dx = -357.5f - c.x, dz = -166.0f - c.z;
        if (dx * dx + dz * dz <= 10.8f * 10.8f) {
            direction = Flat200(dx, 5.0f, dz);
            mode = 1;
        }
    }
    if (mode < 0)
        return;
    if (mode == 1)
        PlayerGuide::SetDirection(direction);
    PlayerGuide::SetMode(mode);
}

void cR200::SubRoomParameters()
{
    if (Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END)) {
        SetRoomFilterAll(0, kClawRoom);
        // Of the entrance, ceiling and bridge rooms, one has its filters on at a time: (1, 0, 0)
        // until the tower exit, then (0, 1, 0), and (0, 0, 1) once the RUZOR battle has begun.
        int a = 1, b = 0, c = 0;
        if (Fr(SCE_FLAG_CEILING_TOWER_EXIT)) {
            a = 0;
            b = Fr(SCE_FLAG_RUZOR_BATTLE_EXEC) ? 0 : 1;
            c = 1 - b;
        }
        SetRoomFilterAll(a, kEntranceRoom);
        SetRoomFilterAll(b, kCeilingRoom);
        SetRoomFilterAll(c, kBridgeRoom);
        SetRoomFilterZoneParamAll(0, kClawRoom);
        SetRoomFilterZoneParamAll(a, kEntranceRoom);
        SetRoomFilterZoneParamAll(b, kCeilingRoom);
        SetRoomFilterZoneParamAll(c, kBridgeRoom);
    }
    if (objectsEnabled == 1) {
        // After the chase the ceiling room is on and the bridge room off. From the start of the
        // RUZOR battle this method writes neither, so values set elsewhere remain.
        if (Fr(SCE_FLAG_SPIRAL_CHASE_END)) {
            if (!Fr(SCE_FLAG_RUZOR_BATTLE_EXEC)) {
                SetRoomParam7All(1, kCeilingRoom);
                SetRoomParam7All(0, kBridgeRoom);
            }
        } else {
            const bool key66 = TestSceneFlagKey(66, SceneFlagStore::kInside) != 0;
            if (key66 || Fr(SCE_FLAG_CEILING_TOWER_EXIT)) {
                SetRoomParam7All(1, kClawRoom);
                // Object 77 is displayed exactly when the entrance room is not being switched on
                // in this branch. The entrance room is not switched off here, only left as it was.
                const bool open = key66 || TestSceneFlagKey(11, SceneFlagStore::kInside);
                if (open)
                    SetRoomParam7All(1, kEntranceRoom);
                SetRoomObjectDisplayParam(open ? 0 : 1, 77, kEntranceRoom);
                SetRoomParam7All(1, kCeilingRoom);
            } else {
                SetRoomObjectDisplayParam(1, 77, kEntranceRoom);
                if ((!Fr(SCE_FLAG_CEILING_TOWER_EXIT) && TestSceneFlagKey(62, SceneFlagStore::kInside) &&
                     !TestSceneFlagKey(8, SceneFlagStore::kInside)) ||
                    TestSceneFlagKey(65, SceneFlagStore::kInside)) {
                    SetRoomParam7All(Fr(SCE_FLAG_ENTRANCE_LOOKUP_EXEC) ? 0 : 1, kClawRoom);
                    SetRoomParam7All(1, kEntranceRoom);
                    if (TestSceneFlag(25, SceneFlagStore::kInside) && Fr(SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC))
                        SetRoomParam7All(1, kCeilingRoom);
                }
            }
            SetRoomParam7All(0, kBridgeRoom);
        }
    }
    // After the tower exit only the entrance room's collision is written here, as off. Between the
    // door closing and the exit, the ceiling room's collision is dropped while the player is in
    // area 65 or 67.
    if (Fr(SCE_FLAG_CEILING_TOWER_EXIT))
        SetRoomCollisionAll(0, kEntranceRoom);
    else if (Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END))
        SetRoomCollisionAll(TestSceneFlag(65, SceneFlagStore::kInside) || TestSceneFlag(67, SceneFlagStore::kInside)
                                ? 0
                                : 1,
                            kCeilingRoom);
}

void cR200::EffectParameters()
{
    if (GameFlags::Test(kControlWord, kEventHooksBit))
        return;
    // Before the wall walk, effect 13 is the only one managed here, and it is on from the end of
    // the descent until the entrance door has closed.
    if (!Fr(SCE_FLAG_WALLWALK_BEGIN)) {
        SetRoomEffectParam(Fr(SCE_FLAG_DESCENT_END) && !Fr(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END) ? 1 : 0, 13,
                           kAllRooms200);
        return;
    }
    if (Fr(SCE_FLAG_CEILING_TOWER_EXIT)) {
        for (int e : {0, 1, 3, 4, 20})
            SetRoomEffectParam(1, e, kAllRooms200);
        SetRoomEffectParam(Fr(SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE) ? 0 : 1, 21, kAllRooms200);
        SetRoomEffectParam(0, 13, kAllRooms200);
        // Written after the loop on purpose: kAllRooms200 has just turned effect 0 on, and this
        // takes the entrance room back out.
        SetRoomEffectParam(0, 0, kEntranceRoom);
        return;
    }
    // During the wall walk everything is first cleared and then the entrance room's effect 0 is
    // turned on. Area 66 reverses that choice, again writing all rooms before the entrance room so
    // that the narrower setting is the last.
    for (int e : {0, 1, 3, 4, 20, 21})
        SetRoomEffectParam(0, e, kAllRooms200);
    SetRoomEffectParam(1, 0, kEntranceRoom);
    if (TestSceneFlag(66, SceneFlagStore::kInside)) {
        SetRoomEffectParam(1, 0, kAllRooms200);
        SetRoomEffectParam(1, 4, kAllRooms200);
        SetRoomEffectParam(0, 0, kEntranceRoom);
    }
}
