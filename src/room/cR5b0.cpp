/*
 * Runs a room as three script tasks chained by progress flags: a boss stage, a flight, then the
 * request for the next room. Update polls the flags and starts a task once the stage before it has
 * set its end flag. Each task sets its own start flag before anything else, so later Update calls
 * don't start it again. Start also reads the flags, so the room can be entered with the boss stage
 * already done.
 */
#include "room/cR5b0.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "gimmick/gm00/gm0025.h"
#include "hit/ColGroupSets.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "room/LastChapterHold.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneManager.h"
#include "scene/SetPieceWords.h"

namespace {

constexpr char kB0BossCaption[] = "惑星直列へ・・・";
constexpr char kB0AtmosphereCaption[] = "大気圏突入へ・・・";
constexpr std::uint32_t kB0BossQueryMask = 0x40000;

void B0SlopeCheck(int on)
{
    // The cast gives null for a missing player or one of another type, and the call then does
    // nothing.
    if (auto* player = dynamic_cast<pl0000*>(gPlayer))
        player->mSurfaceWalkOn = on;
}

} // namespace

void cR5b0::RegisterSceneFlags()
{
    SetPhaseGroup(ePhaseChapter10Start);
    SceneFlagRegisterName(kFlagStart, "SCE_FLAG_START");
    SceneFlagRegisterName(kFlagBossStart, "SCE_FLAG_BOSS_BATTLE_START");
    SceneFlagRegisterName(kFlagBossEnd, "SCE_FLAG_BOSS_BATTLE_END");
    SetPhaseGroup(ePhaseChapter10PlanetSeries);
    SceneFlagRegisterName(kFlagPlanetStart, "SCE_FLAG_PLANET_SERIES_START");
    SceneFlagRegisterName(kFlagPlanetEnd, "SCE_FLAG_PLANET_SERIES_END");
}

void cR5b0::ReleasePlanetSet() const
{
    // Both bounds are inclusive; the base has its own id outside this loop's call and is released
    // separately below.
    for (std::uint32_t id = kPlanetFirst; id <= kPlanetLast; ++id)
        SetPlacementHold(id, 0, 0, kRoom);
    SetPlacementHoldById(kPlanetBase, 0, kRoom);
}

void cR5b0::BeginLoad()
{
    WarpPlayerToJump(0);
}

void cR5b0::Start()
{
    SetProgressFlag(kFlagStart);
    // With the boss stage already over, BossTask won't run again to release the set, so it is done
    // here.
    if (IsProgressFlagSet(kFlagBossEnd) != 0)
        ReleasePlanetSet();
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(kNear);
    camera.SetFar(kFar);
    B0SlopeCheck(0);
}

void cR5b0::Release()
{
    // Writes a fixed 1 to undo the 0 from Start; no earlier value is saved.
    B0SlopeCheck(1);
}

void cR5b0::Update()
{
    if (IsProgressFlagSet(kFlagBossStart) == 0)
        StartScriptTask(&cR5b0::BossTask, 0);
    if (IsProgressFlagSet(kFlagPlanetStart) == 0 && IsProgressFlagSet(kFlagBossEnd) != 0)
        StartScriptTask(&cR5b0::PlanetTask, 0);
    if (IsProgressFlagSet(kFlagAtmosphere) == 0 && IsProgressFlagSet(kFlagPlanetEnd) != 0 && gPlayer != nullptr)
        StartScriptTask(&cR5b0::AtmosphereTask, 0);
}

void cR5b0::BossTask(int)
{
    SetProgressFlag(kFlagBossStart);
    ColGroupSets::SetQueryMask(kB0BossQueryMask);
    // The object is looked up again on every pass, so no pointer is kept across a wait.
    while (gm0025::IsTouched(FindSetObject(gm0025::kId, 0, kRoom)) == 0)
        ScenarioManager::Wait(1);
    LastChapter::Hold(kB0BossCaption);
    ScenarioManager::Wait(1);
    if (gPlayer != nullptr)
        WarpPlayerToJump(1);
    ReleasePlanetSet();
    // Set after the release because this flag lets Update start PlanetTask.
    SetProgressFlag(kFlagBossEnd);
}

void cR5b0::PlanetTask(int)
{
    SetProgressFlag(kFlagPlanetStart);
    WarpPlayerToJump(1);
    CameraManager::MainCamera().Reset(0.0f, 1);
    if (auto* player = dynamic_cast<pl0000*>(gPlayer)) {
        player->StartAction402(nullptr);
        player->lookPoint = D3DXVECTOR4(0.0f, 500.0f, 3050.0f, 1.0f);
    }
    // The flight glides along the line (no carrier steers it here).
    flightScriptFlags.fetch_or(kFlightGlideBit);
    SetRoomObjectDisplayParam(0, 0, kRoom);
    // A null player keeps the loop waiting, and a z exactly equal to kPlanetEndZ still counts as
    // in flight.
    while (gPlayer == nullptr || gPlayer->Position().z <= kPlanetEndZ) {
        // A hit in the flight is fatal: the sequence ends in the game over.
        if (auto* player = dynamic_cast<pl0000*>(gPlayer); player != nullptr && player->flightDown != 0) {
            // The glide bit outlives the task, so both exits clear it. Here kFlagPlanetEnd stays
            // unset, which keeps AtmosphereTask from starting.
            flightScriptFlags.fetch_and(~kFlightGlideBit);
            StartGameOver(0);
            return;
        }
        ScenarioManager::Wait(1);
    }
    flightScriptFlags.fetch_and(~kFlightGlideBit);
    if (auto* player = dynamic_cast<pl0000*>(gPlayer))
        player->EndCarriedFlight();
    SetProgressFlag(kFlagPlanetEnd);
}

void cR5b0::AtmosphereTask(int)
{
    SetProgressFlag(kFlagAtmosphere);
    LastChapter::Hold(kB0AtmosphereCaption);
    SceneManager::RequestRoom(kNextRoom, 0, 0);
}
