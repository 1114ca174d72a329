// Room 0x200's scenario tasks from the snake passage to the chapter end:
// the chase, the snake foe, the tornado boss and the platform ride, the
// Ruzor reunion and battle, and the beast jump.

#include "room/cR200.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/TowerEnemies.h"
#include "esp/EspCallEffect.h"
#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "gimmick/TowerGimmicks.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/SlowMotionManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "scene/ClearFanfare.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "scene/PlayerGuide.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "scene/StageRoomState.h"
#include "state/WeaponSetState.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "sound/bgm/BgmSelector.h"
#include "ui/FrontUi.h"
#include "ui/HintManager.h"
#include "ui/MessPlayerHud.h"

#include <cmath>

namespace {

// Runs the later part of the room as a set of script tasks: each advances by waiting frames, and
// most hand over to the next with ChainScript. The snake tasks stand apart from the longer chain
// that goes from the boss through the ride, landing, reunion and three-platform battle to the
// timed jump. Progress flags mark the stages, while the platform refs and mBoss carry objects from
// one task to another. Events are mostly bracketed by ScriptBeginControl and ScriptEndControl, and
// platforms are fetched again where a task needs them. A failed ride, landing or jump ends in
// GameOverAfterBlend, which never returns.
constexpr int kRideFrames = 2400, kAirborneLimit = 420, kGameOverWait = 120;
constexpr float kGameOverBlend = 2000.0f;
constexpr int kLandingWindow = 120, kMashFrames200 = 120;
constexpr int kRuzorDelay = 60, kBeastHint = 13;
// The look value is one degree in radians and is used for both angle arguments of the aim
// override.
constexpr float kFollowRaise = 1.5f, kFollowLook = 0.017453292f;
constexpr float kOffB200 = -655350.0f;
constexpr std::int32_t kIntroBitWord = 2;
constexpr std::uint32_t kIntroBit = RoomIntro::kIntroControl;
constexpr std::uint32_t kBeastWatchBit = 0x800u;
// BridgeBossTask sets this channel's scale to 0 and BossAdventTask sets it back to 1, so the two
// must name the same channel.
constexpr int kBossTimeChannel = 7;
// About -161 degrees, added to the third platform's own yaw when Ruzor is moved onto it.
constexpr float kRuzorYawOnThird = -2.8099802f;

int Fb(int n)
{
    return IsProgressFlagSet(n);
}

cCamera& CamB()
{
    return CameraManager::MainCamera();
}

cPlayerView* ViewB()
{
    return MainPlayerView();
}

// The bone's world matrix of the object, or its root's when it lacks it.
D3DXMATRIX BoneFrame(cGameObj* object, int bone)
{
    // Identity comes first, so a null object yields a frame at the world origin instead of an
    // uninitialised matrix.
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    if (object == nullptr)
        return m;
    if (cModelNode* node = object->GetBone(bone))
        return node->world;
    // Without the bone only the translation is filled in. The rotation stays identity, so offsets
    // applied to this frame run along the world axes even if the object is turned.
    const D3DXVECTOR4& p = object->Position();
    m._41 = p.x;
    m._42 = p.y;
    m._43 = p.z;
    return m;
}

// Turns an offset local to the frame into a world point with w = 1. With an unrotated frame at
// (10, 20, 30), the offset (0, 1, 0) gives (10, 21, 30).
D3DXVECTOR4 OnFrame(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR3 p = ObjMath::Through(D3DXVECTOR3(x, y, z), m);
    return D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
}

// Rotates straight down by the bone's matrix and makes that the collider direction, so down
// follows the platform as it tilts. It has to be repeated each frame while the platform moves; the
// battle calls cColliderSet::Reset when it leaves a platform.
void PlatformGravity(cGameObj* platform, int bone)
{
    const D3DXMATRIX m = BoneFrame(platform, bone);
    cColliderSet::SetDirection(ObjMath::Turned(D3DXVECTOR3(0.0f, -1.0f, 0.0f), m));
}

// Returns 0 when there is no player or no ground mesh, and in that case leaves *ownerId untouched,
// so callers set it to 0 beforehand. A mesh without a ground object reports owner 0.
int GroundAttribute(std::uint32_t* ownerId)
{
    if (gPlayer == nullptr || gPlayer->groundMesh == nullptr)
        return 0;
    if (ownerId != nullptr)
        *ownerId = gPlayer->groundObject != nullptr ? gPlayer->groundObject->objId : 0;
    return static_cast<int>(gPlayer->groundMesh->GetMeshAttribute());
}

// Does nothing when there is no player view. The yaw is in radians and the other two angles are
// set to 0.
void WarpPlayer(const D3DXVECTOR4& position, float yaw, int a, int b)
{
    if (cPlayerView* view = ViewB())
        view->WarpToIdle(position, D3DXVECTOR4(0.0f, yaw, 0.0f, 0.0f), a, b, 1, 0, 1);
}

// Control taken, the hold word, the long camera blend; game over after the
// wait, then nothing more.
void GameOverAfterBlend(std::uint32_t control)
{
    ScriptBeginControl(control);
    ObjHoldRecord::SetWord9();
    CamB().Reset(kGameOverBlend, 1);
    ScenarioManager::Wait(kGameOverWait);
    HwDebugPrint("[cR200] game over\n");
    StartGameOver(0);
    // Keeps the task parked here; if the function returned, the calling task would run on past the
    // game over.
    for (;;)
        ScenarioManager::Wait(1);
}

// The beast jump's slow motion is started with this owner, and both of its endings pass the same
// value to Stop.
constexpr std::int32_t kBeastSlowOwner = 0x7FFFFFFF;
constexpr int kBeastFade = 60, kBeastSoundMode = 5;

} // namespace

// Aims the camera 1.5 above the bone's origin and raises a steer request. The callers repeat it
// every frame, as the point is worked out from where the bone is at that moment. If the platform
// ref is empty, the camera is left as it was.
void cR200::CameraFollowOnBone(int bone, bool distance) const
{
    cGameObj* platform = AsGameObj(const_cast<cObjRef&>(mStageGm0141).Get());
    if (platform == nullptr)
        return;
    D3DXVECTOR4 point = OnFrame(BoneFrame(platform, bone), 0.0f, 0.0f, 0.0f);
    point.y += kFollowRaise;
    point.w = 1.0f;
    CamB().SetAimOverride(point, kFollowLook, kFollowLook);
    CamB().steerRequest = 1;
    if (distance)
        CamB().SetDistance(8.0f);
}

// ---- the snake passage

void cR200::SnakePassingTask(int)
{
    SetPlacementHold(kEm0020, 36, 0, kRoom);
    cGameObj* snake = AsGameObj(ForceSpawnSetObjectAndWait(kEm0020, 36, kRoom));
    TowerEnemies::ClearHomeRange(snake);
    TowerEnemies::StartSnakeRun(snake, "passing");
}

// Creates a further snake from spawn info instead of from the placement, and clears its home range
// without starting a scripted run.
void cR200::ChaseRespawnTask(int)
{
    ObjSpawnInfo spawn;
    spawn.variant = 1;
    spawn.spawnWordA = 9;
    TowerEnemies::ClearHomeRange(AsGameObj(OpeningRooms::Create(kEm0020, &spawn)));
    HwDebugPrint("[cR200] chase respawn\n");
}

// Plays the first break on fixed waits: the snake's break run gets 24 frames before the player is
// turned to 135 degrees and the floor starts to collapse under a scripted camera. The release flag
// is set 16 frames later, the end flag only after control mode 1 is back on the camera.
void cR200::FirstBreakTask(int)
{
    SetBattleStateFlag8(1);
    cGameObj* snake = AsGameObj(OpeningRooms::Create(kEm0020, nullptr));
    TowerEnemies::ClearHomeRange(snake);
    TowerEnemies::StartSnakeRun(snake, "break");
    ScenarioManager::Wait(24);
    if (gPlayer != nullptr)
        gPlayer->Angles().y = 2.3561945f;
    TowerGimmicks::Gm0142StartCollapse(Placed(kGm0142, 44));
    CamB().SetScriptView(D3DXVECTOR4(-278.79f, 223.21f, -204.54f, 1.0f), D3DXVECTOR4(-294.06f, 226.86f, -185.44f, 1.0f),
                         nullptr);
    CamB().Reset(16.0f, 1);
    ScenarioManager::Wait(16);
    SoundSetBgmSituation(0, 36);
    SoundBgmPlayInSituation(6);
    SoundBgmFadeTrack(0, 34, 0.6f, 100.0f, kOffB200, 0.0f);
    SetProgressFlag(SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE);
    FirstBreakRule();
    EspManager::CallEffect(nullptr, kEffectBank, 5, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0x80000000u);
    ScenarioManager::Wait(30);
    HwDebugPrint("[cR200] floor query from the player\n");
    ScenarioManager::Wait(30);
    // This comes 16 + 30 + 30 = 76 waited frames after StartCollapse on the same object, so
    // changing any of those waits changes how long the collapse runs before it is marked done.
    TowerGimmicks::Gm0142SetCollapseDone(Placed(kGm0142, 44));
    CamB().SetControlMode(1);
    CamB().ResetBehindPlayer(2);
    SetProgressFlag(SCE_FLAG_SPIRAL_FIRST_BREAK_END);
}

void cR200::SpiralSnakeEventTask(int)
{
    EspManager::CallEffect(nullptr, kEffectBank, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0x80000000u);
    SoundPlaySe("gm0142", 0);
    SetPadVibration(0, 0.2f, 0.3f, 30, 0);
    // Waits for the inside flag, but for 20 frames at most, so the event still starts if the flag
    // is never set. If it is set already, there is no wait at all.
    for (int n = 0; n < 20 && TestSceneFlag(58, SceneFlagStore::kInside) == 0; ++n)
        ScenarioManager::Wait(1);
    ScriptBeginControl(0);
    SetProgressFlag(SCE_FLAG_SPIRAL_SNAKE_EVENT_PLAY);
    PlayRoomEvent(0, 163);
    SetProgressFlag(SCE_FLAG_SPIRAL_SNAKE_EVENT_END);
    ScriptEndControl(0);
    Checkpoint(15);
    ChainScript(&cR200::SpiralSnakeBattleTask, 0);
}

// Raises the battle flags, then starts the barrier and enemy set 7. WaitBattleOver holds the task,
// so the closing event, the end flag and the second checkpoint come only once the fight is over.
void cR200::SpiralSnakeBattleTask(int)
{
    SetProgressFlag(SCE_FLAG_SPIRAL_SNAKE_BATTLE_EXEC);
    SetProgressFlag(SCE_FLAG_BRIDGE_SNAKE_BATTLE_ENABLE);
    BattleBegin();
    cGameProgress::SetFileBit(14);
    BattleBarrierOn(1, 0, 2, 0xffff);
    StartEnemySetBattle(7);
    ScenarioManager::Wait(2);
    SetProgressFlag(SCE_FLAG_BRIDGE_OBJ_READY);
    WaitBattleOver();
    ScriptBeginControl(0);
    PlayRoomEvent(1, 17);
    ScriptEndControl(0);
    SetProgressFlag(SCE_FLAG_SPIRAL_SNAKE_BATTLE_END);
    EnemySet10Rule();
    // The same checkpoint number as before the battle, but by now the battle end flag has been
    // set.
    Checkpoint(15);
}

// ---- the tornado boss and the ride

void cR200::BridgeBossTask(int)
{
    // Stays 0 for the whole boss stretch; BossEndCleanUp puts it back to 1.
    if (cPlayerView* view = ViewB())
        view->bridgeWord = 0;
    SetRoomOverride(kBridgeRoom);
    cGameObj* platform = ForceStage(mStageGm0141, kGm0141, 43);
    SetBattleStateFlag8(1);
    SoundSetBgmSituation(0, 42);
    SoundBgmFadeTrack(0, 55, 0.0f, 60.0f, kOffB200, 0.0f);
    cGameObj* boss = AsGameObj(OpeningRooms::Create(kEm020d, nullptr));
    // Kept in a member because the boss outlives this task: BossEndCleanUp retires it after the
    // ride.
    mBoss.Set(boss);
    TowerGimmicks::Gm0141Storm(platform);
    em020d::StartAt(boss, D3DXVECTOR4(-555.0f, 270.0f, -205.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f),
                    D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f));
    HwDebugPrint("[cR200] boss effect 10 on the boss and the platform\n");
    ObjHoldRecord::SetWord9();
    SlowMotionManager::Start(0, static_cast<std::int32_t>(kEffectBank), 6);
    // The channel stays at 0 through the rest of this task and the start of the next: 40 + 70 + 10
    // frames here and 20 in BossAdventTask, 140 waited frames in all.
    TimeScaleManager::SetChannelScale(kBossTimeChannel, 0.0f);
    // Three pulses of rising strength. The first two last as long as the waits after them; the
    // third is 30 frames long but only 10 are waited, so it carries over into the next task.
    SetPadVibration(0, 0.01f, 0.05f, 40, 0);
    ScenarioManager::Wait(40);
    SetPadVibration(0, 0.1f, 0.2f, 70, 0);
    ScenarioManager::Wait(70);
    SetPadVibration(0, 0.6f, 0.8f, 30, 0);
    ScenarioManager::Wait(10);
    SoundBgmFadeTrack(0, 55, 0.6f, 60.0f, kOffB200, 0.0f);
    ApplyEnvMode(3);
    SlowMotionManager::Stop(1, static_cast<std::int32_t>(kEffectBank), 7);
    ChainScript(&cR200::BossAdventTask, 0);
}

// Shows the boss with two camera positions that share one target, then puts the player on the
// platform and starts the ride. Control is given back only after the camera has been reset.
void cR200::BossAdventTask(int)
{
    ScriptBeginControl(0x40000000u);
    ScenarioManager::Wait(20);
    SetProgressFlag(kBridgeBroken);
    SetProgressFlag(SCE_FLAG_BRIDGE_BOSS_ADVENT_CAMERA);
    TimeScaleManager::SetChannelScale(kBossTimeChannel, 1.0f);
    const D3DXVECTOR4 target(-511.93f, 324.39f, -197.02f, 1.0f);
    CamB().SetScriptView(D3DXVECTOR4(-545.03f, 310.35f, -60.44f, 1.0f), target, nullptr);
    CamB().Reset(60.0f, 1);
    CamB().UpdateView();
    ScenarioManager::Wait(10);
    CamB().SetScriptView(D3DXVECTOR4(-535.12f, 298.88f, -122.62f, 1.0f), target, nullptr);
    CamB().Reset(45.0f, 1);
    CamB().UpdateView();
    ScenarioManager::Wait(20);
    ScenarioManager::Wait(60);
    SoundBgmPlayInSituation(6);
    ScenarioManager::Wait(210);
    // Skipped when mode 2 is already on. Otherwise the member is zeroed first, so ApplyEnvMode
    // starts from 0 and not from the mode held until now.
    if (mEnvMode != 2) {
        mEnvMode = 0;
        ApplyEnvMode(2);
    }
    cGameObj* platform = Stage(mStageGm0141, kGm0141, 43);
    const D3DXMATRIX frame = BoneFrame(platform, 1);
    WarpPlayer(OnFrame(frame, 0.0f, 10.65f, 0.0f), 3.1415927f, 0, 0);
    if (gPlayer != nullptr) {
        // The warp only places the player above bone 1, so the tie to the platform is made by
        // hand.
        gPlayer->groundObject = platform;
        gPlayer->PlayMotionFile("gm0141.dat\\pl0010_640.mot", 0.0f, 0.0f, 1.0f, 0, "gm0141.dat\\pl0010_640_0.seq");
        gPlayer->SetAction(cObj::kModeNormal, 465, 0, 0);
    }
    ScenarioManager::Wait(1);
    TowerGimmicks::Gm0141StartRide(platform);
    ObjHoldRecord::ClearFlags();
    ScenarioManager::ResetCamera(1, 4.0f);
    CamB().UpdateView();
    ScenarioManager::Wait(20);
    ScriptEndControl(0);
    ChainScript(&cR200::PlatformRideTask, 0);
}

// Watches the ride frame by frame and leaves for the landing, the failure or, when the frames run
// out, directly for the reunion. The opening waits add up to 149 + 80 = 229 frames, and the camera
// follows bone 15 during the last 80.
void cR200::PlatformRideTask(int)
{
    ScenarioManager::Wait(149);
    for (int n = 0; n < 80; ++n) {
        CameraFollowOnBone(15, false);
        ScenarioManager::Wait(1);
    }
    if (gPlayer != nullptr)
        gPlayer->SetAction(cObj::kModeNormal, 463, 0, 0);
    int airborne = 0;
    for (int n = 0; n < kRideFrames; ++n) {
        std::uint32_t owner = 0;
        // The attribute of the ground underfoot picks which platform bone the camera follows. Any
        // other attribute, or no ground, makes no new aim request in that frame.
        switch (GroundAttribute(&owner)) {
        case 1: CameraFollowOnBone(15); break;
        case 6: CameraFollowOnBone(7); break;
        case 15: CameraFollowOnBone(5); break;
        default: break;
        }
        cGameObj* platform = Stage(mStageGm0141, kGm0141, 43);
        if (TowerGimmicks::Gm0141LandingReached(platform) != 0)
            ChainScript(&cR200::PlatformLandTask, 0);
        // Counts airborne frames in a row; one grounded frame sets it back to 0. The ride fails on
        // the 421st, since exactly 420 is still allowed.
        airborne = PlayerGrounded() ? 0 : airborne + 1;
        if (airborne > kAirborneLimit || TowerGimmicks::Gm0141RideFailed(platform) != 0) {
            HwDebugPrint("[cR200] ride failed\n");
            ChainScript(&cR200::PlatformFailTask, 0);
        }
        ScenarioManager::Wait(1);
    }
    // Reached when all 2400 frames pass with neither a landing nor a failure; the story then goes
    // on as it does after a successful landing.
    BossEndCleanUp();
    ChainScript(&cR200::RuzorReunionTask, 0);
}

// The landing has two steps under slow motion: touching down within the window, then winning a
// button mash. Success cleans up the boss and chains to the reunion; missing either step leads to
// the failure task.
void cR200::PlatformLandTask(int)
{
    ScriptBeginControl(0xC0800000u);
    SlowMotionManager::Start(0, static_cast<std::int32_t>(kEffectBank), 8);
    SlowMotionManager::StartSound();
    bool landed = false;
    for (int n = 0; n < kLandingWindow && !landed; ++n) {
        const cPlayerView* view = ViewB();
        // The landing word and ground attribute 6 must hold in the same frame, and a missing view
        // counts as not landed. A hit leaves the loop without another wait.
        landed = view != nullptr && view->landingWord != 0 && GroundAttribute(nullptr) == 6;
        if (!landed)
            ScenarioManager::Wait(1);
    }
    if (landed) {
        if (gPlayer != nullptr) {
            gPlayer->PlayMotionFile("gm0141.dat\\pl0010_640.mot", 5.0f, 0.0f, 0.5f);
            gPlayer->SetAction(cObj::kModeNormal, 465, 0, 0);
        }
        ScenarioManager::Wait(15);
        const int mash = StartButtonMash(kMashFrames200, 0, 1);
        while (cButtonMash::IsSuccess(mash) == 0 && cButtonMash::IsOver(mash) == 0) {
            CameraFollowOnBone(7);
            ScenarioManager::Wait(1);
        }
        // The flag is used again for the mash result, so a lost mash takes the same failure path
        // as a missed landing.
        landed = cButtonMash::IsSuccess(mash) != 0;
    }
    // Slow motion and the ride are ended before the handover. The success path below has no else,
    // so it relies on ChainScript leaving this task.
    if (!landed) {
        SlowMotionManager::Stop(1, static_cast<std::int32_t>(kEffectBank), 9);
        SlowMotionManager::StopSound(1);
        TowerGimmicks::Gm0141EndRide(Stage(mStageGm0141, kGm0141, 43));
        HwDebugPrint("[cR200] landing missed\n");
        ChainScript(&cR200::PlatformFailTask, 0);
    }
    if (gPlayer != nullptr) {
        gPlayer->PlayMotionFile("gm0141.dat\\pl0010_569.mot", 5.0f, 55.0f, 2.0f);
        gPlayer->SetAction(cObj::kModeNormal, 465, 0, 0);
    }
    EspManager::CallEffect(nullptr, kEffectBank, 34, nullptr, gPlayer, nullptr, nullptr, 0, nullptr, 0x80000000u);
    SoundPlaySeOnObject("pl0010", 18, gPlayer, -1);
    // The landing motion, effect and sound get 60 frames before the slow motion is stopped.
    ScenarioManager::Wait(60);
    SlowMotionManager::Stop(1, static_cast<std::int32_t>(kEffectBank), 9);
    SlowMotionManager::StopSound(1);
    BossEndCleanUp();
    ChainScript(&cR200::RuzorReunionTask, 0);
}

// Shared by both ways out of the boss stretch, the landing and the ride that runs out of frames.
// It undoes what BridgeBossTask set up and leaves the player where the reunion begins.
void cR200::BossEndCleanUp()
{
    // The boss may already be gone or retired; the ref is cleared in either case.
    if (cObj* boss = mBoss.Get(); boss != nullptr && !boss->IsRetired())
        boss->Retire();
    mBoss.Clear();
    SetPlacementBlockById(kEm0200, 1, kRoom);
    if (cPlayerView* view = ViewB())
        view->bridgeWord = 1;
    SoundResume(1);
    BgmSelector::Refresh();
    SoundBgmStopTrack(0, 42, 200.0f);
    SoundResume(1);
    SetBattleStateFlag8(0);
    BgmSelector::Refresh();
    WarpPlayer(D3DXVECTOR4(-667.86f, 344.2f, -166.19f, 1.0f), -1.5707964f, 1, 1);
    // Drops the tie to the moving platform made in BossAdventTask, now that the player has been
    // warped off it.
    if (gPlayer != nullptr)
        gPlayer->groundObject = nullptr;
    SetProgressFlag(SCE_FLAG_BRIDGE_BOSS_ADVENT_END);
}

// The end of both a failed ride and a missed landing; it never returns.
void cR200::PlatformFailTask(int)
{
    GameOverAfterBlend(0xC0800000u);
}

// ---- Ruzor

void cR200::RuzorReunionTask(int)
{
    SetProgressFlag(SCE_FLAG_RUZOR_REUNION_EXEC);
    ScriptBeginControl(0);
    WarpPlayer(D3DXVECTOR4(-667.86f, 344.2f, -166.19f, 1.0f), -1.5707964f, 1, 1);
    cGameObj* platform = ForceStage(mStageGm0141, kGm0141, 43);
    ForceStage(mStageGm0200, kGm0200, 40);
    // The platform is hidden for the events; RuzorBattleTask stages it again.
    TowerGimmicks::Gm0141Hide(platform);
    BeginCounted();
    PlayRoomEvent(0, 96);
    // Requested one event early, so it can load while event 97 plays.
    PreloadEvent(0, 110);
    PlayRoomEvent(0, 97);
    PlayRoomEvent(0, 110);
    PlayRoomEvent(0, 38);
    EndCounted();
    SetProgressFlag(SCE_FLAG_RUZOR_REUNION_END);
    ChainScript(&cR200::RuzorBattleTask, 0);
}

// Tells whether Ruzor's health has fallen to the given share of the maximum. The pause bit is
// tested first, so a phase cannot end while it is set, even if Ruzor is missing. Without the bit,
// a missing Ruzor counts as over, which keeps the phase loop from running forever.
int cR200::RuzorPhaseOver(const cGameObj* ruzor, float share)
{
    if (GameFlags::Test(kControlWord, kRuzorPauseBit))
        return 0;
    if (ruzor == nullptr)
        return 1;
    // The product is cut to a whole number: with a maximum of 1001 and a share of 0.7 the limit is
    // 700, and exactly 700 already ends the phase.
    return ruzor->hp <= static_cast<std::int32_t>(static_cast<float>(ruzor->maxHp) * share) ? 1 : 0;
}

// Any id other than gm0200 is taken as gm0201. The guide is on only between the battle's start and
// end flags and while there is a player; its point is fixed to bone 0, so it must be worked out
// anew as the platform moves.
void cR200::RuzorGuide(std::uint32_t platformId) const
{
    cGameObj* platform = platformId == kGm0200 ? Stage(const_cast<cObjRef&>(mStageGm0200), kGm0200, 40)
                                               : Stage(const_cast<cObjRef&>(mStageGm0201), kGm0201, 41);
    if (Fb(SCE_FLAG_RUZOR_BATTLE_EXEC) && !Fb(SCE_FLAG_RUZOR_BATTLE_END) && gPlayer != nullptr) {
        PlayerGuide::SetDirection(OnFrame(BoneFrame(platform, 0), 0.0f, 200.0f, 50.0f));
        PlayerGuide::SetMode(1);
    } else {
        PlayerGuide::SetMode(0);
    }
}

// The work each battle frame needs: the guide and the collider direction for the platform in use.
// Gm0215 takes its direction from bone 10 and a zeroed guide direction, and returns before
// RuzorGuide, which would treat its id as gm0201.
void cR200::RuzorPlatformFrame(std::uint32_t platform)
{
    if (platform == kGm0215) {
        PlatformGravity(Stage(mStageGm0215, kGm0215, 42), 10);
        PlayerGuide::SetDirection(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    RuzorGuide(platform);
    PlatformGravity(platform == kGm0200 ? Stage(mStageGm0200, kGm0200, 40) : Stage(mStageGm0201, kGm0201, 41), 0);
}

// Takes the ref and not a pointer, so Ruzor is looked up again every frame and may vanish between
// waits.
void cR200::RuzorPhaseUntil(cObjRef& ruzor, std::uint32_t platform, float share)
{
    while (RuzorPhaseOver(AsGameObj(ruzor.Get()), share) == 0) {
        RuzorPlatformFrame(platform);
        ScenarioManager::Wait(1);
    }
    // The delay counts only the frames the pause bit leaves.
    for (int n = 0; n < kRuzorDelay;) {
        // Runs in paused frames too, so the collider direction keeps following the platform. Ten
        // paused frames make this delay 70 frames long instead of 60.
        RuzorPlatformFrame(platform);
        if (!GameFlags::Test(kControlWord, kRuzorPauseBit))
            ++n;
        ScenarioManager::Wait(1);
    }
}

// Runs the whole battle in one task: down to 70 percent health on gm0200, to 40 percent on gm0215,
// then to 1 point or less on gm0201. Each change of platform resets the collider direction, moves
// Ruzor, plays an event and warps the player. The local ref holds Ruzor throughout.
void cR200::RuzorBattleTask(int)
{
    SetProgressFlag(SCE_FLAG_RUZOR_BATTLE_EXEC);
    HwDebugPrint("[cR200] battle sets emptied\n");
    CamB().Reset(0.0f, 1);
    SetRoomCollisionAll(0, kCeilingRoom);
    SetRoomFilterParam(1, 0, kBridgeRoom);
    SetRoomOverride(kBridgeRoom);
    SetPlacementHold(kGm0200, 40, 0, kRoom);
    SetPlacementHold(kGm0215, 42, 0, kRoom);
    SetPlacementHold(kGm0201, 41, 0, kRoom);
    SetPlacementHold(kGm0216, 51, 0, kRoom);
    ScenarioManager::Wait(1);
    cGameObj* storm = ForceStage(mStageGm0141, kGm0141, 43);
    cGameObj* first = ForceStage(mStageGm0200, kGm0200, 40);
    cGameObj* second = ForceStage(mStageGm0215, kGm0215, 42);
    cGameObj* third = ForceStage(mStageGm0201, kGm0201, 41);
    // Both events play later, at the changes to phases 2 and 3, and are requested up front.
    PreloadEvent(1, 37);
    PreloadEvent(1, 38);
    // Gm0215 is carried until phase 2 begins, where the same call with 0 lets it go before its own
    // run starts.
    TowerGimmicks::Gm0215Carried(second, 1);
    ScenarioManager::Wait(1);
    if (cPlayerView* view = ViewB())
        view->bridgeWord = 0;
    WarpPlayer(D3DXVECTOR4(-667.86f, 344.2f, -166.19f, 1.0f), -1.5707964f, 1, 1);
    SetBattleStateFlag8(1);
    SoundAreaSetState(kRoom, 10, 6);
    ObjSpawnInfo spawn;
    spawn.variant = 2;
    spawn.spawnWordA = 1;
    spawn.position = D3DXVECTOR4(-681.0f, 349.75f, -166.0f, 1.0f);
    spawn.angles[1] = 1.5707964f;
    cObjRef ruzorRef;
    ruzorRef.Set(OpeningRooms::Create(kEm1000, &spawn));
    TowerEnemies::SetRuzorWords(AsGameObj(ruzorRef.Get()), 1, 1);
    cGameProgress::SetFileBit(16);
    // The intro bit and the hold last beyond this task; BeastJumpTask releases them.
    GameFlags::SetBits(kIntroBitWord, kIntroBit);
    RoomIntro::Hold();
    TowerGimmicks::Gm0141StartBattleRun(storm);
    TowerGimmicks::PlatformRun(first, "battle run");
    if (first != nullptr)
        first->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    TowerGimmicks::PlatformRun(third, "run");
    ScenarioManager::Wait(1);
    // Read one frame after the platform was moved to the origin and its run started; an earlier
    // read could still give the bone's old place.
    const D3DXMATRIX bone0 = BoneFrame(first, 0);
    // The player and Ruzor get mirrored offsets from bone 0, -3 and 0.5 against 3 and -0.5, both
    // 25 up, so they start about 6.1 units apart.
    WarpPlayer(OnFrame(bone0, -3.0f, 25.0f, 0.5f), 1.7453293f, 1, 0);
    TowerEnemies::PlaceRuzor(AsGameObj(ruzorRef.Get()), OnFrame(bone0, 3.0f, 25.0f, -0.5f));
    ScenarioManager::Wait(1);
    ScriptEndControl(0);
    SetProgressFlag(SCE_FLAG_RUZOR_BATTLE_END_READY);
    QueueClearFanfareItem(0, 41);
    BattleResultSeqStart(30);
    CamB().ResetBehindPlayer(1);
    CamB().Reset(0.0f, 1);
    CamB().UpdateView();

    // Phase 1 on gm0200.
    ScenarioManager::Wait(1);
    RuzorPhaseUntil(ruzorRef, kGm0200, 0.7f);
    HwDebugPrint("[cR200] Ruzor phase 2\n");
    // Drops the direction taken from the old platform before anyone is moved to the next one.
    cColliderSet::Reset();
    second = Stage(mStageGm0215, kGm0215, 42);
    TowerEnemies::PlaceRuzor(AsGameObj(ruzorRef.Get()), OnFrame(BoneFrame(second, 10), -0.4f, 3.5f, -0.5f));
    TowerEnemies::SettleRuzor(AsGameObj(ruzorRef.Get()));
    ScriptBeginControl(0x40000000u);
    if (gPlayer != nullptr)
        gPlayer->groundObject = nullptr;
    TowerGimmicks::Gm0215Carried(second, 0);
    PlayRoomEvent(1, 37);
    SetPlacementBlock(kGm0200, -1, 1, kRoom);
    ScriptEndControl(0);
    WarpPlayer(OnFrame(BoneFrame(second, 10), 2.8f, 3.0f, 3.9f), gPlayer != nullptr ? gPlayer->Angles().y : 0.0f, 1,
               GetEventPlayerCounter() == 1 ? 1 : 0);
    TowerGimmicks::PlatformRun(second, "second run");

    // Phase 2 on gm0215.
    RuzorPhaseUntil(ruzorRef, kGm0215, 0.4f);
    HwDebugPrint("[cR200] Ruzor phase 3\n");
    cColliderSet::Reset();
    third = Stage(mStageGm0201, kGm0201, 41);
    // A platform yaw of 0 gives Ruzor about -161 degrees; the sum is wrapped because it can pass a
    // half turn.
    if (cGameObj* ruzor = AsGameObj(ruzorRef.Get()); ruzor != nullptr && third != nullptr)
        ruzor->Angles().y = WrapAngle(third->Angles().y + kRuzorYawOnThird);
    TowerEnemies::PlaceRuzor(AsGameObj(ruzorRef.Get()), OnFrame(BoneFrame(third, 1), -4.78f, -2.88f, -7.76f));
    TowerEnemies::SettleRuzor(AsGameObj(ruzorRef.Get()));
    ScriptBeginControl(0x40000000u);
    constexpr std::uint32_t kEventBits = cObj::kFlagBodyPush | cObj::kFlagBackground;
    if (gPlayer != nullptr) {
        // Both flags are off only while the event plays. The mask leaves the other bits alone, and
        // afterwards both are switched on whatever they were before.
        gPlayer->flags.fetch_and(~kEventBits);
        gPlayer->groundObject = nullptr;
    }
    PlayRoomEvent(1, 38);
    if (gPlayer != nullptr)
        gPlayer->flags.fetch_or(kEventBits);
    ScriptEndControl(0);
    WarpPlayer(OnFrame(BoneFrame(third, 1), -6.62f, -2.84f, -12.8f), gPlayer != nullptr ? gPlayer->Angles().y : 0.0f,
               1, GetEventPlayerCounter() == 1 ? 1 : 0);
    // Phase 3 ends at 1 point or less, so a Ruzor who arrives that low would end it at once.
    // Raising him to 2 leaves at least one more hit to land.
    if (cGameObj* ruzor = AsGameObj(ruzorRef.Get()); ruzor != nullptr && ruzor->hp <= 1) {
        ruzor->hp = 2;
        HwDebugPrint("[cR200] Ruzor raised to 2\n");
    }

    // Phase 3 on gm0201.
    for (;;) {
        cGameObj* ruzor = AsGameObj(ruzorRef.Get());
        // A missing Ruzor ends the phase as well. Unlike the first two phases, this one has no
        // pause check and no delay afterwards.
        if (ruzor == nullptr || ruzor->hp <= 1)
            break;
        RuzorPlatformFrame(kGm0201);
        ScenarioManager::Wait(1);
    }
    cColliderSet::Reset();
    BattleResultSeqSetFlag4();
    StartClearFanfare(1);
    ScenarioManager::Wait(1);
    ScriptBeginControl(0xC0800000u);
    BattleWaitResultEnd();
    ClearClearFanfareQueue();
    if (cGameObj* ruzor = AsGameObj(ruzorRef.Get())) {
        // Ruzor is looked up again because waits have passed since the loop, and his words are
        // changed before he is retired.
        TowerEnemies::SetRuzorWords(ruzor, 0, 1);
        ruzor->Retire();
    }
    ruzorRef.Clear();
    PlayRoomEvent(0, 39);
    ScriptEndControl(0);
    SetProgressFlag(SCE_FLAG_RUZOR_BATTLE_END);
    ChainScript(&cR200::BeastJumpTask, 0);
}

// ---- the beast jump

int cR200::BeastJumpFrames(int difficulty)
{
    // Frames allowed for the jump. The default covers difficulty 2 and any unlisted value with
    // 1800.
    switch (difficulty) {
    case 0: return 3000;
    case 1: return 2400;
    case 3: return 1500;
    case 4: return 1200;
    default: return 1800;
    }
}

// Sets up the jump on gm0141, then checks every frame for a landing or the end of the time. A
// second task runs beside it for the hint and message.
void cR200::BeastJumpTask(int)
{
    StartScriptTask(&cR200::BeastWatchTask, 0);
    SetRoomOverride(kBridgeRoom);
    Checkpoint(kBeastCheckpoint);
    SetProgressFlag(SCE_FLAG_PANTHER_JUMP_EXEC);
    ScriptBeginControl(0x40000000u);
    ScenarioManager::Wait(1);
    SetPlacementHold(kGm0201, 41, 0, kRoom);
    cGameObj* platform = ForceStage(mStageGm0141, kGm0141, 43);
    cGameObj* third = ForceStage(mStageGm0201, kGm0201, 41);
    if (cPlayerView* view = ViewB())
        view->bridgeWord = 0;
    // Ends the hold and the intro bit that RuzorBattleTask left on.
    RoomIntro::Unhold();
    GameFlags::ClearBits(kIntroBitWord, kIntroBit);
    TowerGimmicks::Gm0141StartJumpRun(platform);
    TowerGimmicks::PlatformRun(third, "jump run");
    ScenarioManager::Wait(1);
    platform = Stage(mStageGm0141, kGm0141, 43);
    // The platform is fetched again and its bone read one frame after the jump run has started.
    WarpPlayer(OnFrame(BoneFrame(platform, 14), -20.0f, 12.2f, -5.0f), -1.0471976f, 1, 1);
    if (gPlayer != nullptr)
        gPlayer->groundObject = platform;
    ScriptEndControl(0);
    cGameProgress::SetFlagSet3(2);
    UiFlowSetEnabled(0);
    HintManager::Show(kBeastHint);
    ScenarioManager::Wait(1);
    const int limit = BeastJumpFrames(gGameProgress.difficulty);
    HwDebugPrint("[cR200] beast jump: %d frames\n", limit);
    SoundSetStateMode(kBeastSoundMode);
    SlowMotionManager::StartSound();
    SlowMotionManager::Start(0, kBeastSlowOwner, 0);
    SlowMotionManager::SetWindow(limit, limit, kBeastFade);
    TowerGimmicks::Gm0141StartBeastRun(platform);
    // The slow motion's window counts the time down.
    for (;;) {
        std::uint32_t owner = 0;
        // The attribute alone is not enough; the ground must also belong to gm0141. The landing is
        // tested before the time, so one made in the last frame still counts.
        if (GroundAttribute(&owner) == 2 && owner == kGm0141) {
            SetProgressFlag(SCE_FLAG_PANTHER_JUMP_END);
            ChainScript(&cR200::ChapterEndTask, 0);
        }
        if (SlowMotionManager::windowRemaining <= 0) {
            // The end flag is set on failure as well as on success, because BeastWatchTask polls
            // it to know when to stop.
            SetProgressFlag(SCE_FLAG_PANTHER_JUMP_END);
            HwDebugPrint("[cR200] beast jump timed out\n");
            ChainScript(&cR200::BeastFailTask, 0);
        }
        ScenarioManager::Wait(1);
    }
}

// Waits for the player's first jump, or quits if the jump sequence has ended. The hint is hidden
// while the fanfare and message show, and returns once the message has closed.
void cR200::BeastWatchTask(int)
{
    for (;;) {
        if (Fb(SCE_FLAG_PANTHER_JUMP_END))
            return;
        const cPlayerView* view = ViewB();
        if (view != nullptr && view->jumpState == 1)
            break;
        ScenarioManager::Wait(1);
    }
    ScenarioManager::Wait(20);
    HintManager::Hide();
    StartClearFanfare(5);
    ScenarioManager::Wait(1);
    // Character kind 2 has its own message; every other kind gets the second one.
    const int message = PlayerCharacterKind == 2 ? 0x2200000B : 0x2200000A;
    MessPlayerManager::Play(message, 0, 1, 1);
    while (MessPlayerManager::IsShowing(message) != 0)
        ScenarioManager::Wait(1);
    ScenarioManager::Wait(1);
    GameFlags::ClearBits(kControlWord, kBeastWatchBit);
    HintManager::Show(kBeastHint);
}

// Stops the slow motion before the event plays, then restores the sound, the intro bit and the
// bridge word. The player is disabled just before the chapter end is requested.
void cR200::ChapterEndTask(int)
{
    HintManager::Hide();
    SlowMotionManager::StopSound(1);
    SlowMotionManager::Stop(1, kBeastSlowOwner, 0);
    ScriptBeginControl(0x40000000u);
    PlayRoomEvent(0, 237);
    SetBattleStateFlag10(0);
    SoundResume(1);
    BgmSelector::Refresh();
    RoomIntro::Unhold();
    GameFlags::ClearBits(kIntroBitWord, kIntroBit);
    if (cPlayerView* view = ViewB())
        view->bridgeWord = 1;
    if (gPlayer != nullptr)
        gPlayer->Disable();
    HwDebugPrint("[cR200] chapter end\n");
    SceneManager::RequestChapterEnd();
}

void cR200::BeastFailTask(int)
{
    // The hint, the slow motion and the platform's run must end here first, as the game over call
    // below never returns.
    HintManager::Hide();
    SlowMotionManager::StopSound(1);
    SlowMotionManager::Stop(1, kBeastSlowOwner, 0);
    TowerGimmicks::Gm0141EndRun(Stage(mStageGm0141, kGm0141, 43));
    GameOverAfterBlend(0x40000000u);
}
