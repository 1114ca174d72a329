// Room 0x320's watcher rows: the world-down, the camera, the switches, the
// set watchers, the platform sequencer, the water and the effects, the
// resume value and the airport boss's checkpoint.

#include "room/cR320.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/em0300.h"
#include "esp/EspBankGroups.h"
#include "esp/EspCallEffect.h"
#include "gimmick/RuinsGimmicks.h"
#include "gimmick/gm02/gm0212.h"
#include "gimmick/gm02/gm02Small.h"
#include "hit/cColliderSet.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleResults.h"
#include "scene/BattleServices.h"
#include "scene/BossCheckpoint.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/ScenarioManager.h"

#include <cmath>

namespace {

using R320W = cR320;

int FW320(int n)
{
    return IsProgressFlagSet(n);
}

void RoomEffects320(int on)
{
    for (int group : {0, 10, 3, 4})
        SetRoomEffectParam(on, group, -1);
}

constexpr float kPi320 = 3.14159265f;
// Used twice in WatchEffects: it lifts the compared surface above the water's height, and it is
// the half width of the band around that surface. With water at -20.0 the surface is -19.9, and an
// eye between -20.0 and -19.8 counts as in the band.
constexpr float kWaterBand320 = 0.1f;
constexpr int kWaterFramesCap320 = 3600;
constexpr int kShipEntries320 = 10, kFirstShip320 = 60;

// The ship row's mover gm021d, sent from (268, -30, 145) to (329, -30, 145).
void StartShipMover(float frames, float delay)
{
    if (gm021d* mover = ObjLiveAs<gm021d>(OpeningRooms::Create(R320W::kGm021d, nullptr)))
        mover->StartMove(D3DXVECTOR4(268.0f, -30.0f, 145.0f, 1.0f), D3DXVECTOR4(329.0f, -30.0f, 145.0f, 1.0f), frames,
                         delay);
}

} // namespace

void cR320::WatchNothing()
{
}

// The world-down direction from a position-jump entry turned by a rotation
// order; logged on each change (the jump table's poses come with it).
void cR320::WorldDownFromJump(int entry, int order)
{
    // One number for the pair, unique while order stays within 0 to 15: entry 2 with order 5 gives
    // 37, entry 11 with order 5 gives 181. Comparing it with the kept code holds the log to
    // changes.
    const int code = entry * 16 + order;
    if (worldDownJump != code)
        HwDebugPrint("[cR320] world-down from jump %d, order %d\n", entry, order);
    worldDownJump = code;
}

void cR320::WorldDown(float x, float y, float z)
{
    cColliderSet::SetDirection(D3DXVECTOR3(x, y, z));
    // No entry and order used here pack to -1, so the next jump is taken as a change and logged
    // even if it is the same one as before.
    worldDownJump = -1;
}

void cR320::WorldDownReset()
{
    cColliderSet::Reset();
    worldDownJump = -1;
}

// World-down by position (watcher 1): by the area the player stands in,
// else by the stage of the pavilion and the fall.
void cR320::WatchWorldDown()
{
    // The chain is a priority list: areas 50 and 51 beat area 52, which beats the story flags, and
    // one branch at most runs. When none matches, for example with R321_FIGHT_END set and no area
    // or R323 flag, the direction stays as it was last set.
    if (TestSceneFlag(50, 1) != 0 || TestSceneFlag(51, 1) != 0) {
        WorldDownFromJump(2, 5);
    } else if (TestSceneFlag(52, 1) != 0) {
        WorldDown(0.0f, -1.0f, 0.0f);
    } else if (FW320(SCE_FLAG_R323_SHOW_BOSS) && !FW320(SCE_FLAG_R323_CLOSE_AZUMAYA)) {
        WorldDownReset();
    } else if (FW320(SCE_FLAG_R323_CLOSE_AZUMAYA) && !FW320(SCE_FLAG_R323_FALL)) {
        WorldDownReset();
        SetRoomCollisionParam(1, 37, -1);
    } else if (FW320(SCE_FLAG_R323_FALL) && !FW320(SCE_FLAG_R325_LAND)) {
        if (TestSceneFlagKey(43, 1) != 0)
            WorldDownReset();
        else if (TestSceneFlagKey(45, 1) != 0)
            WorldDown(0.0f, -1.0f, 0.0f);
        else
            WorldDownFromJump(11, 5);
    } else if (!FW320(SCE_FLAG_R321_FIGHT_END)) {
        WorldDown(0.0f, -1.0f, 0.0f);
    }
    // Tested after the chain, so between these two flags it has the last word over whatever a
    // branch above has just set.
    if (FW320(SCE_FLAG_R323_MANTA_END) && !FW320(SCE_FLAG_R323_BOSS_BEGIN))
        WorldDownFromJump(2, 5);
}

void cR320::WatchPlayerGuide()
{
    float point[3];
    if (RuinsGimmicks::PavilionGuidePoint(Placed(kGm0165, kPavilionEntry), point) != 0)
        PlayerGuide::SetTarget(D3DXVECTOR4(point[0], point[1], point[2], 1.0f));
}

void cR320::WatchSet2Cleared()
{
    if (IsEnemySetCleared(2) != 0)
        SetProgressFlag(SCE_FLAG_R323_AZU_FIGHT_END);
}

void cR320::WatchCamera()
{
    // Track 3 goes off first each time, and GaugeCamera may turn it on again within the same call.
    // Swapping the two would cancel the gauge's choice.
    SetRoomCameraTrackParam(0, 3, kRoom);
    if (FW320(SCE_FLAG_R322_TRANS_CLEAR) && !FW320(SCE_FLAG_R322_CLEAR))
        GaugeCamera();
    SetRoomCameraTrackParam(FW320(SCE_FLAG_R323_CLOSE_AZUMAYA) && Placed(kGm0165, kPavilionEntry) != nullptr ? 1 : 0, 2,
                            kRoom);
}

// The turning structure (watcher 4, step 3): while gm0323 turns, the
// turning camera with the gauge's values; once it stops, a 60-frame
// countdown with the completed or failed effect.
void cR320::GaugeCamera()
{
    cGameObj* structure = Placed(kGm0322, kStructureEntry);
    cGameObj* gauge = Placed(kGm0323, kGaugeEntry);
    if (structure == nullptr || gauge == nullptr)
        return;
    cCamera& camera = CameraManager::MainCamera();
    if (RuinsGimmicks::IsTurning(gauge) != 0) {
        // Held at 0 for the rest of the turn so that effect 2 starts once; the first stopped frame
        // sets it back to 1.
        if (gaugeEffectFree != 0) {
            EspManager::CallEffectOnObject(kEffectBank, 2, nullptr, nullptr, 0, this, 0);
            gaugeEffectFree = 0;
        }
        const float factor = GetTurnCamera(nullptr, nullptr);
        // The same whole number goes into each camera value, cut towards zero: a turn rate of
        // -0.505 with a factor of 1 gives 60.6, stored as 60; with another factor it gives 50.5,
        // stored as 50.
        const float rate = std::fabs(RuinsGimmicks::TurnRate(gauge)) * (factor == 1.0f ? 120.0f : 100.0f);
        for (std::int32_t& v : cameraValues)
            v = static_cast<std::int32_t>(rate);
        camera.RequestMode(61);
        gaugeCountdown = 60.0f;
        gaugeTurn = std::fabs(RuinsGimmicks::TurnGauge(gauge));
        if (gaugeTurn >= 0.8f) {
            SetRoomCameraTrackParam(1, 3, kRoom);
            RuinsGimmicks::RaiseTurned(gauge);
        }
        SetRoomObjectDisplayParam(0, 71, kRoom);
        SetRoomLayerParamAll(1, kRoom322);
        SetRoomLayerParamAll(0, kRoom321);
        SetRoomLayerParamAll(0, kRoom);
        return;
    }
    if (gaugeCountdown <= 0.0f)
        return;
    // The exact comparison works because 60 is assigned as is on each turning frame and then
    // lowered by whole ones. It picks out the first stopped frame, where the running effects end
    // and the result is read once and kept for the remaining countdown.
    if (gaugeCountdown == 60.0f) {
        EspManager::EndByKey(0.0f, 0, this, 1);
        gaugeEffectFree = 1;
        gaugeEffectCompleted = RuinsGimmicks::IsCompleted(gauge);
        EspManager::CallEffectOnObject(kEffectBank, gaugeEffectCompleted != 0 ? 0 : 1, nullptr, nullptr, 0, this, 0);
    }
    gaugeCountdown -= 1.0f;
    camera.RequestMode(61);
    if (gaugeEffectCompleted != 0) {
        SetRoomCameraTrackParam(1, 3, kRoom);
    } else {
        SetRoomObjectDisplayParam(0, 71, kRoom);
        SetRoomLayerParamAll(1, kRoom322);
    }
    // After the sixtieth stopped frame object 71 is shown again and ResetLayers runs; later calls
    // leave at the test for zero above.
    if (gaugeCountdown <= 0.0f) {
        SetRoomObjectDisplayParam(1, 71, kRoom);
        ResetLayers();
    }
}

// Switches (watcher 5): a pressed plate turns its lamp off, is reset and
// linked to its lamp; the first press of each starts its rotation task
// unless the player holds an enemy. Nothing under script control.
void cR320::WatchSwitches()
{
    if (ScenarioManager::IsScriptControlHeld() != 0)
        return;
    for (int i = 0; i < kSwitches; ++i) {
        cGameObj* plate = Placed(kGm01bc, i);
        cGameObj* lamp = Placed(kGm01bd, i);
        if (plate == nullptr || lamp == nullptr || RuinsGimmicks::IsPressed(plate, i) == 0)
            continue;
        RuinsGimmicks::SetLampChannel(Placed(kGm0322, kStructureEntry), i + 10, 0);
        RuinsGimmicks::ResetPlate(plate, i);
        RuinsGimmicks::LinkPlate(plate, i, lamp);
        if (switchStarted[i] != 0)
            continue;
        // Marked before the player is tested, so a switch passes this point once whether or not a
        // task starts. A player that is not a pl0000 does not hold the task back.
        switchStarted[i] = 1;
        currentSwitch = i;
        const pl0000* p = dynamic_cast<pl0000*>(gPlayer);
        if (p == nullptr || p->IsInEnemyBoundAction() == 0)
            StartScriptTask(&cR320::TaskRotation, i);
    }
}

// The set-10 and set-17 watchers: with two members the appear flag; once
// it is set and the count is no longer 2, a command to the one of members
// 0 and 1 still standing.
void cR320::WatchLastPair(int set, int appearFlag, int command)
{
    const int count = EnemySetCount(set);
    if (count == 2)
        SetProgressFlag(appearFlag);
    // With two members nothing is sent. After one falls the count leaves 2, and if member 0 is the
    // one defeated, member 1 gets the command on each run while it stands; with both down the sum
    // is 0 and nothing is sent.
    if (!FW320(appearFlag) || count == 2)
        return;
    cGameObj* a = EnemySetGetEnemy(set, 0);
    cGameObj* b = EnemySetGetEnemy(set, 1);
    const int aUp = a != nullptr && a->IsDefeated() == 0 ? 1 : 0;
    const int bUp = b != nullptr && b->IsDefeated() == 0 ? 1 : 0;
    if (aUp + bUp == 1)
        (aUp != 0 ? a : b)->OnCommand(command);
}

void cR320::WatchSet10()
{
    if (PlayerObject() == nullptr || PlayerObject()->hp <= 0 || FW320(SCE_FLAG_R322_FIGHT_END))
        return;
    if (IsEnemySetCleared(10) != 0) {
        BattleResultSeqSetFlags();
        SetProgressFlag(SCE_FLAG_R322_FIGHT_END);
        return;
    }
    WatchLastPair(10, SCE_FLAG_R322_FIGHT_APPEAR, 44);
}

void cR320::WatchSet17()
{
    if (PlayerObject() != nullptr && PlayerObject()->hp > 0)
        WatchLastPair(17, SCE_FLAG_R325_BONUS_TUME_APPEAR, 20);
}

void cR320::WatchFilterArea()
{
    SetRoomFilterParam(TestSceneFlagKey(35, 1) != 0 ? 1 : 0, 23, kRoom);
}

void cR320::WatchEm0030Wait()
{
}

void cR320::WatchArea60()
{
    if (TestSceneFlagKey(60, 1) != 0) {
        SetRoomObjectDisplayParam(0, 71, kRoom);
        SetRoomObjectDisplayParam(0, 74, kRoom);
    }
}

// The platform sequencer (watcher 11) over gm0212 entries 60-69.
void cR320::WatchShip()
{
    cGameObj* ship[kShipEntries320];
    int present = 0;
    for (int i = 0; i < kShipEntries320; ++i)
        present += (ship[i] = Placed(kGm0212, kFirstShip320 + i)) != nullptr ? 1 : 0;
    switch (shipState) {
    case 0:
        if (present == kShipEntries320)
            shipState = 1;
        break;
    case 1:
        for (cGameObj* s : ship)
            gm0212::QueueMotion(s, 16, 0.0f, 1.0f);
        shipSpeed = 1.0f;
        shipState = 2;
        break;
    case 2: {
        float sum = 0.0f;
        for (int i = 0; i < kShipEntries320; ++i) {
            // The delay is added before queueing, so each platform starts after the sum of its own
            // and all earlier delays: 5, 10 and 10 give starts at 5, 15 and 25.
            sum += kShipTiming[shipRow][i].delay;
            gm0212::QueueMotion(ship[i], kShipTiming[shipRow][i].kind, sum, 1.0f);
        }
        HwDebugPrint("[cR320] ship row %d: gm021d over %.1f frames\n", shipRow,
                     static_cast<double>(sum - kShipTiming[shipRow][0].delay + 60.0f * shipSpeed));
        // The first delay is passed as the mover's own wait, so it is taken off the travel time.
        // With a first delay of 5 and nine of 10 the sum is 95, and the mover gets 95 - 5 + 60 =
        // 150 frames at shipSpeed 1.
        StartShipMover(sum - kShipTiming[shipRow][0].delay + 60.0f * shipSpeed, kShipTiming[shipRow][0].delay);
        shipCountdown = 100.0f;
        shipState = 3;
        break;
    }
    default:
        shipCountdown -= 1.0f;
        // Tested below zero, so a start of 100 lasts 101 runs. The row then steps 0, 1, 2 and back
        // to 0.
        if (shipCountdown < 0.0f) {
            shipRow = (shipRow + 1) % 3;
            shipState = 2;
        }
        break;
    }
}

void cR320::WatchClampZ()
{
    cGameObj* p = PlayerObject();
    if (p == nullptr || TestSceneFlagKey(36, 1) == 0 || p->Position().x < 268.5f)
        return;
    p->Position().z = std::fmin(std::fmax(p->Position().z, 142.1f), 148.6f);
}

void cR320::WatchWaterBattle()
{
    // Battle flag 2 comes with the battle layer's setter for it.
    if (cGameObj* water = Placed(kGm0325, kWaterEntry))
        HwDebugPrint("[cR320] volume 2 height %.3f\n", static_cast<double>(RuinsGimmicks::WaterHeight(water)));
}

void cR320::WatchWaterHeight()
{
    auto* p = dynamic_cast<pl0000*>(gPlayer);
    // A ceiling, not a floor: a player at -16 is put at -17.5, one at -20 is left alone. It is
    // skipped while the player has a partner object.
    if (p != nullptr && p->partnerObject == nullptr && p->Position().y > -17.5f)
        p->Position().y = -17.5f;
}

// Effect control (watcher 16). Nothing without a player.
void cR320::WatchEffects()
{
    if (PlayerObject() == nullptr)
        return;
    if (blockEffects != 0) {
        RoomEffects320(1);
        return;
    }
    if (FW320(SCE_FLAG_R325_GATE)) {
        SetRoomEffectParam(0, 0, -1);
        SetRoomEffectParam(0, 10, -1);
        const int fight = FW320(SCE_FLAG_R325_EV) && !FW320(SCE_FLAG_R325_EV_END);
        SetRoomEffectParam(!fight && !FW320(SCE_FLAG_R32A_BOSS_END) ? 1 : 0, 4, -1);
        SetRoomEffectParam(1, 3, -1);
        // Comes after the general rule for group 4 so that it can switch the group off again while
        // the boss's hold word is set.
        if (const em0300* boss = AsEm0300(Placed(kEm0300, kBossEntry));
            FW320(kAirportBossFight) && boss != nullptr && boss->playerHoldWord != 0)
            SetRoomEffectParam(0, 4, -1);
    } else {
        RoomEffects320(1);
    }
    cGameObj* water = Placed(kGm0325, kWaterEntry);
    if (!FW320(SCE_FLAG_R325_WATER_IN) || FW320(SCE_FLAG_R32A_CK_EVENT) || water == nullptr) {
        EspManager::SetBankGroupC(kRoom, 2, 0);
        return;
    }
    const float eye = CameraManager::GetEye(0).y;
    const float surface = RuinsGimmicks::WaterHeight(water) + kWaterBand320;
    const int inside = eye < surface ? 1 : 0;
    const int band = std::fabs(eye - surface) < kWaterBand320 ? 1 : 0;
    // The bank group is written on a change alone, while effect 80 also plays inside the band.
    // After it plays, the count has to pass 60 again, so an eye resting at the surface repeats it
    // every 61 runs.
    if (inside != waterInside)
        EspManager::SetBankGroupC(kRoom, 2, inside);
    if ((inside != waterInside || band != 0) && waterFrames > 60) {
        EspManager::CallEffectOnObject(1, 80, nullptr, nullptr, 0, this, 0);
        waterFrames = 0;
    }
    // Stored last because both tests above compare with the previous run.
    waterInside = inside;
    if (waterFrames < kWaterFramesCap320)
        ++waterFrames;
}

// Watcher 17: the resume value (room work word 0) is 1 while the
// structure's yaw is exactly pi.
void cR320::WatchResumeValue()
{
    // An exact float comparison: a yaw a hair off pi, or -pi, gives 0, so the structure has to be
    // set to this very constant.
    if (cGameObj* structure = Placed(kGm0322, kStructureEntry))
        SetResumeWord(0, structure->Angles().y == kPi320 ? 1 : 0);
}

void cR320::WatchLanding()
{
    if (FW320(SCE_FLAG_R325_SHIP_END) || IsEnemySetCleared(14) == 0)
        return;
    // Set before the save so the flag is already up when checkpoint 6 is taken; it also keeps this
    // row from saving twice.
    SetProgressFlag(SCE_FLAG_R325_SHIP_END);
    RoomSaveCheckpoint(6, kRoom);
}

void cR320::WatchEm0304()
{
    for (int i = 0; i < kEm0304Entries; ++i)
        if (em0304Seen[i] == 0 && Placed(kEm0304, kFirstEm0304 + i) != nullptr)
            em0304Seen[i] = 1;
}

void cR320::WatchBossCamera()
{
    if (cGameObj* placed = Placed(kEm0300, kBossEntry)) {
        const em0300* boss = AsEm0300(placed);
        SetClip(boss != nullptr && boss->closeUpWord != 0 ? 0.1f : 0.5f, 60000.0f);
    }
}

void cR320::WatchLowFloor()
{
    cGameObj* p = PlayerObject();
    if (p != nullptr && p->Position().z >= 188.0f && p->Position().x <= 270.0f && p->Position().y > -35.0f)
        p->Position().y = -35.0f;
}

// Watcher 22: a new boss checkpoint (1-6; save data, a value above 6 is
// none) is stored in the resume pair and saved as restart point 15.
void cR320::WatchBossCheckpoint()
{
    const std::uint32_t checkpoint = BossCheckpoint::Checked();
    if (checkpoint == 0 || checkpoint == static_cast<std::uint32_t>(ResumeWord(1)))
        return;
    SetResumeWord(1, static_cast<std::int32_t>(checkpoint));
    // The fight flag is down while the restart point is saved and raised again right after, so the
    // order of these lines decides what the save sees. Flag 1983 is cleared too and is not raised
    // again here.
    ClearProgressFlag(kAirportBossFight);
    ClearProgressFlag(1983);
    SetProgressFlag(kCheckpointReached);
    RoomSaveCheckpoint(15, kRoom);
    SetProgressFlag(kAirportBossFight);
    HwDebugPrint("[cR320] boss checkpoint %u stored\n", checkpoint);
}
