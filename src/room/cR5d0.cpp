/*
 * Runs the graveyard in one of two modes, chosen by progress flag 3331. Start launches, as long as
 * flag 3329 is clear, the task that plays event 76 and then asks for the next room; during that
 * event the frame hook holds and frees placed objects at set cuts. In the staff-roll mode Setup
 * places and equips the player, and Update carries the battle from its start to its end task.
 * Update and the battle tasks meet through the progress flags.
 */
#include "room/cR5d0.h"

#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "scene/BattleServices.h"
#include "scene/CarriedVitality.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneManager.h"
#include "scene/StaffRoll.h"
#include "ui/StaffRollScreens.h"

namespace {

constexpr char kD0Caption[] = "エンディング墓地戦が終了しました";
constexpr std::uint32_t kD0RuleFlags = 0x80000000u;
const int kD0Numbers[] = {-1, cR5d0::kSuppressedNumber};

// Only the frame slot is filled; Start registers this set and Release hands back the same one.
const EventHooks kD0Hooks{nullptr, cR5d0::Event76Frame, nullptr, nullptr};

// The hook's playhead of the frame before (cut -1: none yet).
int gD0LastCut = -1;
float gD0LastFrame = 0.0f;

void D0HoldNumbered(int hold)
{
    for (int n : kD0Numbers)
        ObjSetHoldWithNumber(n, hold, kObjSetCurrentRoom);
}

} // namespace

constinit const ObjSetRule cR5d0::kPlacementRules[] = {
    {cR5d0::kRoom, cR5d0::kPl0042, 0, nullptr, cR5d0::kFlagStaffRoll, -1, kD0RuleFlags},
    {cR5d0::kRoom, cR5d0::kEs0094, 0, nullptr, cR5d0::kFlagStaffRoll, -1, kD0RuleFlags},
    {-1, 0, 0, nullptr, -1, -1, 0},
};

const D3DXVECTOR4 cR5d0::kStaffRollPosition(-4.08f, -0.26f, 35.22f, 1.0f);
const D3DXVECTOR4 cR5d0::kStaffRollRotation(0.0f, -1.4791665f, 0.0f, 1.0f);

void cR5d0::RegisterSceneFlags()
{
    SetPhaseGroup(ePhaseStart);
    SceneFlagRegisterName(kFlagStartUpExec, "SCE_FLAG_START_UP_EXEC");
    SceneFlagRegisterName(kFlagStartUpEnd, "SCE_FLAG_START_UP_END");
    SceneFlagRegisterName(kFlagStaffRoll, "SCE_FLAG_STAFF_ROLL");
    SetPhaseGroup(ePhaseStaffRoll);
    SceneFlagRegisterName(kFlagBattleExec, "SCE_FLAG_STAFF_ROLL_START_EXEC");
    SceneFlagRegisterName(kFlagBattleOver, "SCE_FLAG_STAFF_ROLL_BATTLE_START");
    SceneFlagRegisterName(kFlagBattleEndExec, "SCE_FLAG_STAFF_ROLL_END_EXEC");
}

int cR5d0::IsStaffRollMode()
{
    return IsProgressFlagSet(kFlagStaffRoll) != 0 ? 1 : 0;
}

void cR5d0::BeginLoad()
{
    // Release tests the same flag before giving pl0011 back, so the flag must not change between
    // the two or the request and the release no longer pair up.
    if (IsStaffRollMode() != 0) {
        ObjFileManager::Request(static_cast<int>(kPl0011), 0, 0);
        SetPlacementBlockByNumber(kSuppressedNumber, 1, kRoom);
    }
    StaffRollCredits::RequestLayouts();
}

int cR5d0::IsReady()
{
    // The file is waited for only in the mode that requested it; the credits layouts are needed in
    // both.
    if (IsStaffRollMode() != 0 && ObjFileManager::IsReady(static_cast<int>(kPl0011), 0) == 0)
        return 0;
    return StaffRollCredits::IsReady();
}

void cR5d0::Setup()
{
    if (IsStaffRollMode() == 0) {
        // The two modes give this pair opposite values, so both are written on every entry and
        // nothing is left from the other mode.
        SetRoomFilterParam(1, 0, kRoom);
        SetRoomFilterParam(0, 1, kRoom);
        return;
    }
    SetRoomFilterParam(0, 0, kRoom);
    SetRoomFilterParam(1, 1, kRoom);
    if (auto* player = dynamic_cast<pl0000*>(gPlayer)) {
        player->AttachStaffRollProp();
        player->WarpToIdle(kStaffRollPosition, kStaffRollRotation, 1, 1, 1, 0, 1);
        player->AttachCostumePart(1, 1);
    }
}

void cR5d0::Start()
{
    Setup();
    // The stored vitality restored to full from the vitality counts; the
    // player takes it, and carries it on (none counted leaves it as it is).
    cGameProgress::UpdateMaxVitality();
    const std::int32_t vitality = gGameProgress.maxVitality[0];
    if (gPlayer != nullptr && vitality > 0) {
        gPlayer->SetHp(vitality, -1);
        SetCarriedVitality(vitality);
    }
    RegisterEventHooks(0, -1, kStartUpEvent, kD0Hooks);
    // Cut -1 matches no point of the hook, so the old gD0LastFrame is never consulted and needs no
    // reset.
    gD0LastCut = -1;
    if (IsProgressFlagSet(kFlagStartUpExec) == 0)
        RoomStartControlledTask(0, &cR5d0::StartUpTask);
}

void cR5d0::Update()
{
    if (ScenarioManager::IsScriptControlHeld() != 0 || IsStaffRollMode() == 0)
        return;
    // StartBattle gives 1 only on the call that launches the battle; on later calls it gives 0 and
    // the end check gets its turn.
    if (StartBattle() == 0)
        StartBattleEnd();
}

void cR5d0::Release()
{
    UnregisterEventHooks(kD0Hooks);
    if (IsStaffRollMode() != 0)
        ObjFileManager::Release(static_cast<int>(kPl0011), 0, 0);
}

void cR5d0::StartUpTask(int)
{
    SetProgressFlag(kFlagStartUpExec);
    ScenarioManager::PlayEventAndWait(0, kStartUpEvent);
    SetProgressFlag(kFlagStartUpEnd);
    SceneManager::RequestRoom(kNextRoom, 0, 0);
    ScenarioManager::EndScriptControl(0);
}

int cR5d0::StartBattle()
{
    if (IsProgressFlagSet(kFlagBattleExec) != 0)
        return 0;
    // Set before the task starts, so the next Update cannot launch a second battle.
    SetProgressFlag(kFlagBattleExec);
    EnemySetSetEnabled(0, 1);
    StartScriptTask(&cR5d0::BattleTask, 0);
    return 1;
}

void cR5d0::BattleTask(int)
{
    // A partner that is null or no cGameObj only skips the placing; the wait for the battle below
    // still runs.
    if (cObj* partner = SpawnSetObjectAndWait(kPl0042, 0, kRoom))
        if (auto* object = dynamic_cast<cGameObj*>(partner))
            object->SetPosRot(kStaffRollPosition, kStaffRollRotation, 1);
    while (IsBattleIdle() == 0)
        ScenarioManager::Wait(1);
    SetProgressFlag(kFlagBattleOver);
}

int cR5d0::StartBattleEnd()
{
    // Idle is asked again because the over flag stays set once raised: if fighting is going on at
    // this moment, the end task waits for a later Update.
    if (IsProgressFlagSet(kFlagBattleOver) == 0 || IsProgressFlagSet(kFlagBattleEndExec) != 0 ||
        IsBattleIdle() == 0)
        return 0;
    SetProgressFlag(kFlagBattleEndExec);
    StartScriptTask(&cR5d0::BattleEndTask, 0);
    return 1;
}

void cR5d0::BattleEndTask(int)
{
    ScenarioManager::SetDebugCaption(kD0Caption, kCaptionFrames);
    StaffRoll::FinishBattle();
    ScenarioManager::Wait(kBattleEndWait);
}

void cR5d0::Event76Point(int cut, int frame)
{
    if (cut == 78 && frame == 0) {
        ObjSetHoldOfId(kBm0045, 0, kObjSetCurrentRoom);
    } else if (cut == 79 && frame == 0) {
        D0HoldNumbered(0);
        ObjSetHoldOfId(kBm0045, 1, kObjSetCurrentRoom);
    } else if ((cut == 79 && frame == 200) || (cut == 80 && frame == 0)) {
        // Cut 80 repeats the hold of cut 79, frame 200, so the objects are held even if playback
        // leaves cut 79 before that frame is seen.
        D0HoldNumbered(1);
    } else if (cut == 84 && frame == 0) {
        D0HoldNumbered(0);
    }
}

void cR5d0::Event76Frame(EventHookContext context)
{
    struct Point {
        int cut;
        int frame;
    };
    static constexpr Point kPoints[] = {{78, 0}, {79, 0}, {79, 200}, {80, 0}, {84, 0}};
    const int cut = EventHookArgs::GetCutNumber(context);
    const float frame = EventHookArgs::GetCutTime(context);
    // A point fires on the first call at or past its frame, since exact frame numbers may be
    // stepped over. From (79, 199.5) to (79, 200.5), point {79, 0} was already passed and stays
    // quiet, while {79, 200} fires. Coming from cut 78 straight to (79, 210), both fire in table
    // order, so the hold wins. A cut that is never seen fires none of its points.
    for (const Point& p : kPoints) {
        const bool reached = cut == p.cut && frame >= static_cast<float>(p.frame);
        const bool before = gD0LastCut == p.cut && gD0LastFrame >= static_cast<float>(p.frame);
        if (reached && !before)
            Event76Point(p.cut, p.frame);
    }
    gD0LastCut = cut;
    gD0LastFrame = frame;
}
