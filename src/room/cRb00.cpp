/*
 * Runs an arena room wave by wave, either as a chain of waves (arena mode) or as a single
 * challenge with its own rules. Start resets the stage flags. After that Update does no more than
 * run the trigger and watcher tables, whose rows start tasks such as InitTask, WaveSetupTask and
 * WaveStartTask as stage flags go up. From the started stage the path forks into WaveFailedTask,
 * which resets the room for a retry, or WaveClearedTask and the exit tasks. The tasks share
 * setKey, verse, params and timer, so InitWave has to fill the set before ApplyRules and
 * WaveStartTask use it.
 */
#include "room/cRb00.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "effectobj/et008f.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookTables.h"
#include "hit/ColGroupSets.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PosJumpTable.h"
#include "player/pl0000.h"
#include "scene/ArenaTable.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleResults.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneManager.h"
#include "scene/UnlockSequence.h"
#include "sound/SoundApi.h"
#include "ui/ArenaHud.h"
#include "ui/layout/IdDataManager.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kB00LayoutKind = 3;
constexpr int kB00Layouts[] = {16, 17};
constexpr std::uint32_t kB00SetupControl = 0x8000000u, kB00HeldControl = 0x40000000u;
constexpr int kB00Barrier = 2;
constexpr int kB00LastRoad = 0x5a0;
constexpr int kB00UnlockSequence = 4;
// Converts table seconds to the frame counts that the timers use.
constexpr float kB00Frames = 60.0f;
constexpr float kB00Degrees = 57.29578f;
constexpr int kB00WeaponKind = 3;
constexpr int kB00EffectKey = 0x30000;
constexpr int kB00FailWait = 60;
// Compared with the count that StepFailure returns, not with the waits made by the task itself.
constexpr int kB00FailResume = 200;
constexpr int kB00CameraHold = 180;
constexpr int kB00ExitCueWait = 5, kB00ExitHideWait = 55;
constexpr float kB00PickupDelay = 120.0f;
constexpr int kB00HeldSoundEntry = 17, kB00HeldSoundDifficulty = 4, kB00HeldSoundTrack = 52;
constexpr float kB00PitchLow = 10.0f, kB00PitchHigh = 45.0f;
constexpr float kB00Radians = 0.017453292f;

const D3DXVECTOR4 kB00Eye(-67.47f, 3.43f, -0.77f, 1.0f);
const D3DXVECTOR4 kB00GuidePoint(653.0f, 294.0f, -16.0f, 1.0f);
const D3DXVECTOR4 kB00RestartPoint(-17.35f, 2.0f, -5.13f, 1.0f);
const D3DXVECTOR4 kB00IntroPoint(-12.5f, 0.0f, 0.0f, 1.0f);
const D3DXVECTOR4 kB00MarkerPoint(-0.8f, 0.0f, -0.6f, 1.0f);
const D3DXVECTOR4 kB00CameraEye(-7.75f, 7.27f, 0.0f, 1.0f);

struct cB00FloorWeapon {
    std::uint32_t id;
    D3DXVECTOR4 at;
    float yaw;
};
// The starting weapons of the dropped-weapons rule, also used by WatchWeaponRefill to put missing
// ones back. The third is turned by pi because it lies on the opposite side, at z 9 instead of -9.
const cB00FloorWeapon kB00FloorWeapons[] = {
    {cRb00::kWp0101, {-13.0f, 0.0f, -3.31f, 1.0f}, 0.0f},
    {cRb00::kWp0105, {0.0f, 0.0f, -9.0f, 1.0f}, 0.0f},
    {cRb00::kWp0106, {0.0f, 0.0f, 9.0f, 1.0f}, 3.14159265f},
};

const EventHooks kB00Event0{nullptr, cRb00::Event0Frame, cRb00::Event0Param, nullptr};
const EventHooks kB00Event1{nullptr, nullptr, cRb00::Event1Param, nullptr};
const EventHooks kB00Event16{cRb00::Event16Start, nullptr, cRb00::Event16Param, nullptr};

pl0000* B00Player()
{
    // The cast gives null both when there is no player and when the player is of another class, so
    // callers test the result before using it.
    return dynamic_cast<pl0000*>(gPlayer);
}

void B00CreateFloorWeapon(const cB00FloorWeapon& w)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = w.at;
    D3DXMatrixRotationY(&spawn.rotation, w.yaw);
    ObjManager::CreateWithFiles(w.id, &spawn, 0);
}

// Entry point 17 at difficulty 4 holds the battle music on track 52.
void B00HoldSoundForEntry17()
{
    if (SceneManager::GetEntryPoint() != kB00HeldSoundEntry || gGameProgress.difficulty != kB00HeldSoundDifficulty)
        return;
    SoundPause(1, 0, kB00HeldSoundTrack);
    SoundSetStateMode(0);
}

void B00EndRules()
{
    if (pl0000* p = B00Player())
        p->EndChallenge();
}

void B00PlayerHook(pl0000* p, std::int32_t* word)
{
    // Can only raise the word, never clear it. ApplyRules passes a null player for a rule that is
    // off, which turns the call into a no-op.
    if (p != nullptr && word != nullptr)
        *word = 1;
}

} // namespace

std::int32_t ArenaState::respawnObject = -1;
std::int32_t ArenaState::respawnEntry = -1;
ArenaParams cRb00::params;

std::uint32_t ArenaState::Word()
{
    // The word is stored as 32 progress flags in reverse order: bit 31 is kFirstFlag itself and
    // bit 0 is kFirstFlag + 31. Raise and Lower use the same mapping, and the three must stay in
    // step.
    std::uint32_t word = 0;
    for (int b = 0; b < 32; ++b)
        if (IsProgressFlagSet(kFirstFlag + 31 - b) != 0)
            word |= 1u << b;
    return word;
}

void ArenaState::Raise(std::uint32_t bits)
{
    for (int b = 0; b < 32; ++b)
        if ((bits & (1u << b)) != 0)
            SetProgressFlag(kFirstFlag + 31 - b);
}

void ArenaState::Lower(std::uint32_t bits)
{
    for (int b = 0; b < 32; ++b)
        if ((bits & (1u << b)) != 0)
            ClearProgressFlag(kFirstFlag + 31 - b);
}

void ArenaState::Reset(std::uint32_t keep)
{
    // Bits in keep hold the value they had; they are not raised. kStarted is up afterwards
    // whatever it was before.
    Lower(~(keep | kStarted));
    Raise(kStarted);
}

// The rows form a chain: the flag a row raises is the one the next stage waits for, as in
// kFlagInit, kFlagSetup, kFlagStarted. Two rows wait on kFlagStarted, one for failure and one for
// victory, and two on kFlagExit, so the camera task and the exit test do not wait for each other.
constinit const RoomTriggerRow cRb00::kTriggerRows[] = {
    {-1, kFlagInit, nullptr, RoomTriggerRow::kNoKey, kFlagInit, RoomScript<&cRb00::InitTask>(),
     RoomTriggerRow::kNoControl, -1},
    {kFlagInit, kFlagSetup, RoomPredicateOf<&cRb00::InStartArea>(), RoomTriggerRow::kNoKey, kFlagSetup,
     RoomScript<&cRb00::WaveSetupTask>(), kB00SetupControl, -1},
    {kFlagSetup, kFlagStarted, nullptr, RoomTriggerRow::kNoKey, kFlagStarted, RoomScript<&cRb00::WaveStartTask>(),
     RoomTriggerRow::kNoControl, -1},
    {kFlagStarted, kFlagFailed, RoomPredicateOf<&cRb00::WaveFailed>(), RoomTriggerRow::kNoKey, kFlagFailed,
     RoomScript<&cRb00::WaveFailedTask>(), 0, -1},
    {kFlagStarted, kFlagWon, RoomPredicateOf<&cRb00::WaveWon>(), RoomTriggerRow::kNoKey, kFlagWon,
     RoomScript<&cRb00::WaveClearedTask>(), kB00HeldControl, -1},
    {kFlagBarrier, kFlagBarrierDone, nullptr, RoomTriggerRow::kNoKey, kFlagBarrierDone,
     RoomScript<&cRb00::BarrierTask>(), 0, -1},
    {kFlagResult, kFlagResultDone, nullptr, RoomTriggerRow::kNoKey, kFlagResultDone,
     RoomScript<&cRb00::ResultTask>(), kB00HeldControl, -1},
    {kFlagExit, kFlagCamera, nullptr, RoomTriggerRow::kNoKey, kFlagCamera, RoomScript<&cRb00::CameraTask>(), 0, -1},
    {kFlagExit, kFlagExitEvent, RoomPredicateOf<&cRb00::ExitReady>(), RoomTriggerRow::kNoKey, kFlagExitEvent,
     RoomScript<&cRb00::ExitEventTask>(), 0, -1},
    {kFlagExitEvent, kFlagLeave, nullptr, RoomTriggerRow::kNoKey, kFlagLeave, RoomScript<&cRb00::LeaveTask>(),
     kB00SetupControl, -1},
    {-1, -1, nullptr, RoomTriggerRow::kEnd, -1, nullptr, RoomTriggerRow::kNoControl, -1},
};

constinit const RoomTriggerTable cRb00::kTriggers{cRb00::kTriggerRows};

// Rows with -1, -1 have no stage bounds. The timer, refill and item watchers are bounded by
// kFlagStarted and kFlagWon, so the clock does not run during the wave intro.
constinit const RoomWatcherRow cRb00::kWatcherRows[] = {
    {RoomWatchOf<&cRb00::WatchEnemyCamera>(), -1, -1},
    {RoomWatchOf<&cRb00::WatchTimer>(), kFlagStarted, kFlagWon},
    {RoomWatchOf<&cRb00::WatchWeaponRefill>(), kFlagStarted, kFlagWon},
    {RoomWatchOf<&cRb00::WatchPlayerGuide>(), -1, -1},
    {RoomWatchOf<&cRb00::WatchPendingItem>(), kFlagStarted, kFlagWon},
    {nullptr, -1, -1},
};

void cRb00::RegisterSceneFlags()
{
    SetPhaseGroup(ePhaseBattleArena);
    SceneFlagRegisterName(kFlagStart, "SCE_FLAG_START");
}

int cRb00::KeyOf(int wave, int difficulty)
{
    // Each difficulty has its own block of 25 keys in the jump table. Wave 3 gives 28 at
    // difficulty 0 or 1, 53 at 3 and 78 at 4; difficulty 2 falls to the default and keeps the
    // plain 3.
    switch (difficulty) {
    case 0:
    case 1: return wave + 25;
    case 3: return wave + 50;
    case 4: return wave + 75;
    default: return wave;
    }
}

std::int32_t cRb00::RuleInt(float value)
{
    // Only values an int holds convert; the rest (NaN, infinities, the
    // too large) count as 0, as negatives do.
    constexpr float kLimit = 2147483520.0f;
    // The limit is the largest float below 2^31. Casting a float outside the int range is
    // undefined behaviour, so the test has to come before the cast, which then drops the fraction:
    // 59.9 gives 59.
    if (!std::isfinite(value) || value <= 0.0f || value > kLimit)
        return 0;
    return static_cast<std::int32_t>(value);
}

int cRb00::DisplayKindOf(std::int32_t bits)
{
    using namespace ArenaRuleTable;
    // One kind is picked even when several rule bits are set. These four tests win over the loop
    // below, in the order written.
    if ((bits & kAirTime) != 0)
        return 6;
    if ((bits & kNoSlow) != 0)
        return 8;
    if ((bits & kSlowOnly) != 0)
        return 7;
    if ((bits & kCombo) != 0)
        return 9;
    int d = 0;
    const std::int32_t order[] = {kExecution, kStrikeLimit, kDroppedWeapons, kSpirit, kSummoning};
    // There is no break, so the last match wins: kExecution together with kSpirit gives 4, not 1.
    // With no bit set the result stays 0.
    for (int i = 0; i < 5; ++i)
        if ((bits & order[i]) != 0)
            d = i + 1;
    return d;
}

int cRb00::HudKindOf(int display)
{
    // The HUD numbers its rules differently from DisplayKindOf. An air-time rule is display 6 and
    // HUD 8, a combo rule is display 9 and HUD 0, and kinds 0 to 5 pass through unchanged.
    switch (display) {
    case 6: return 8;
    case 7: return 6;
    case 8: return 7;
    case 9: return 0;
    default: return display;
    }
}

int cRb00::TrackOfWave(int waveIndex)
{
    // The index counts from 0, so waves 0 to 19 share one track, 20 to 39 the next, and 40 onwards
    // the last.
    if (waveIndex < 20)
        return 158;
    if (waveIndex < 40)
        return 10;
    return 136;
}

void cRb00::BeginLoad()
{
    // Release gives back the same list, so a layout added to kB00Layouts is requested, waited for
    // and released without further changes.
    for (int n : kB00Layouts)
        IdDataManager::Request(kB00LayoutKind, n);
}

int cRb00::IsReady()
{
    for (int n : kB00Layouts)
        if (IdDataManager::IsReady(kB00LayoutKind, n) == 0)
            return 0;
    return 1;
}

void cRb00::Start()
{
    // Flags left from an earlier visit would let the trigger table start in the middle of the
    // chain, so they are cleared before the first Update.
    ArenaState::Reset(0);
    // The warp comes before the camera is set because the script view below aims at the player's
    // position.
    gPosJumpTable.WarpPlayer(kStartJump, 1);
    cCamera& camera = CameraManager::MainCamera();
    camera.SetScriptView(kB00Eye, gPlayer != nullptr ? gPlayer->Position() : kB00Eye, nullptr);
    camera.Reset(0.0f, 1);
    params = ArenaParams{};
    // -1 means there is nothing to restore. Only arena mode stores a real value here, since
    // InitWave changes the difficulty only in that mode.
    savedDifficulty = -1;
    executionRule = 0;
    bgmTrack = kStartTrack;
    noRowLogged = 0;
    exitMarker.Set(nullptr);
    // The carried weapon is kept over both modes, so that release gives
    // back what the player brought; a challenge is fought without it.
    savedWeapon = gGameProgress.valuePair[0];
    savedWeaponValue = gGameProgress.valuePair[1];
    weaponKept = 1;
    if (ArenaWave::IsArenaMode() != 0) {
        ArenaState::Raise(ArenaState::kRunning);
        savedDifficulty = gGameProgress.difficulty;
    } else {
        if (cPlayerView* p = MainPlayerView())
            p->DropCarriedWeapon();
        cGameProgress::SetCarriedWeapon(-1, 0);
    }
    RegisterEventHooks(1, kRoom, 0, kB00Event0);
    RegisterEventHooks(1, kRoom, 1, kB00Event1);
    RegisterEventHooks(1, kRoom, 16, kB00Event16);
    ArenaWave::Start();
    HwDebugPrint("[Rb00] arena: entry point %d, %s mode", SceneManager::GetEntryPoint(),
                 ArenaWave::IsArenaMode() != 0 ? "arena" : "challenge");
}

void cRb00::Update()
{
    RunTriggerTable(*this, kTriggers);
    RunWatcherTable(*this, kWatcherRows);
}

void cRb00::Release()
{
    // The unlock sequence starts only when the player came from kB00LastRoad and is heading
    // neither back there nor into this room again.
    if (SceneManager::GetLastRoom() == kB00LastRoad) {
        const int target = SceneManager::GetRequestedRoom();
        if (target != kB00LastRoad && target != kRoom)
            UnlockSequence::Start(kB00UnlockSequence);
    }
    for (int n : kB00Layouts)
        IdDataManager::Release(kB00LayoutKind, n);
    UnregisterEventHooks(kB00Event0);
    UnregisterEventHooks(kB00Event1);
    UnregisterEventHooks(kB00Event16);
    if (pl0000* p = B00Player())
        p->challenge.ClearRoomBattleFlag();
    if (savedDifficulty >= 0)
        cGameProgress::SetDifficulty(savedDifficulty);
    // The flag is dropped once the weapon is back, so a second call cannot overwrite what the
    // player carries by then.
    if (weaponKept != 0) {
        cGameProgress::SetCarriedWeapon(savedWeapon, savedWeaponValue);
        if (cPlayerView* p = MainPlayerView())
            p->RestoreCarriedWeapon(savedWeapon);
        weaponKept = 0;
    }
    SetBattleStateFlag4(0);
    exitMarker.Set(nullptr);
}

void cRb00::SetupWave(int wave)
{
    // Starts from defaults so that no limit of the previous wave survives when the table has no
    // entry for this one.
    params = ArenaParams{};
    if (ArenaWave::IsArenaMode() != 0) {
        params.rule = ArenaRuleTable::Row(params.ruleIndex);
        return;
    }
    D3DXVECTOR4 position, angles;
    std::uint32_t extra = 0;
    const int key = KeyOf(wave, gGameProgress.difficulty);
    int found = gPosJumpTable.FindEntry(key, &position, &angles, &extra);
    // A difficulty without its own entry falls back to the plain wave entry: wave 3 at difficulty
    // 4 tries key 78, then key 3.
    if (found == 0)
        found = gPosJumpTable.FindEntry(wave, &position, &angles, &extra);
    if (found != 0) {
        // The jump table entry serves as a parameter record here: its position and angles carry
        // limits, not a place. A position.x of 90 becomes 5400 frames.
        params.timeLimit = static_cast<float>(RuleInt(position.x * kB00Frames));
        params.hitLimit = RuleInt(position.y);
        params.executionTarget = RuleInt(position.z);
        // Angles are multiplied back from radians to degrees to recover the number held in the
        // table.
        params.limitA = RuleInt(angles.x * kB00Degrees);
        params.limitB = RuleInt(angles.y * kB00Degrees);
        params.airTime = static_cast<float>(RuleInt(angles.z * kB00Degrees * kB00Frames));
        // A value too large for a signed index selects row 0 instead of turning negative.
        params.ruleIndex = extra > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
                               ? 0
                               : static_cast<std::int32_t>(extra);
    }
    params.rule = ArenaRuleTable::Row(params.ruleIndex);
    HwDebugPrint("[Rb00] wave %d key %d: rule %d (0x%x), time %.0f, hits %d", wave, key, params.ruleIndex,
                 static_cast<unsigned>(params.rule->bits), static_cast<double>(params.timeLimit), params.hitLimit);
}

void cRb00::ApplyRules()
{
    // A wave without rules skips the whole method, including the intro events and the rule prompt,
    // and leaves the timer alone.
    if (!HasRules())
        return;
    using namespace ArenaRuleTable;
    pl0000* p = B00Player();
    if (p != nullptr) {
        p->challenge.EndChallenge();
        p->challenge.StartChallenge();
        p->challenge.SetHitBudget(params.hitLimit);
    }
    // Counted in frames. WatchTimer takes it down and WaveFailed reads it.
    timer = params.timeLimit;
    if (RuleOn(kExecution)) {
        if (p != nullptr)
            p->challenge.SetDefeatGoal(params.executionTarget);
        // Raised even without a player. From here on WaveWon also demands the defeat goal, and
        // WaveFailed checks for it once the battle is idle.
        executionRule = 1;
    }
    if (RuleOn(kStrikeLimit) && p != nullptr)
        p->challenge.SetAttackLimits(params.limitA, params.limitB);
    if (RuleOn(kDroppedWeapons)) {
        if (p != nullptr)
            p->challenge.mChallengeRule3 = 1;
        for (const cB00FloorWeapon& w : kB00FloorWeapons)
            B00CreateFloorWeapon(w);
    }
    if (p != nullptr) {
        B00PlayerHook(RuleOn(kSpirit) ? p : nullptr, &p->challenge.mChallengeRule4);
        B00PlayerHook(RuleOn(kSummoning) ? p : nullptr, &p->challenge.mChallengeRule5);
        B00PlayerHook(RuleOn(kSlowOnly) ? p : nullptr, &p->challenge.mChallengeRule6);
        B00PlayerHook(RuleOn(kNoSlow) ? p : nullptr, &p->challenge.mChallengeRule7);
    }
    const int display = DisplayKindOf(params.rule->bits);
    // The wave intro.
    ScenarioManager::PlaySoftEventAndWait(1, 18);
    CameraManager::MainCamera().SetControlMode(cCamera::kModeScript);
    ScenarioManager::PlaySoftEventAndWait(1, 16);
    if (p != nullptr)
        p->WarpToIdle(kB00IntroPoint, D3DXVECTOR4(0.0f, 1.5707964f, 0.0f, 1.0f), 1, 1, 1, 0, 1);
    BattleWaitReady();
    ArenaHud::OpenRulePrompt();
    // Yields one frame per pass, so the room keeps updating while the prompt opens.
    while (ArenaHud::IsRuleShown() == 0)
        ScenarioManager::Wait(1);
    B00HoldSoundForEntry17();
    // InitWave has already made the set active. It is held inactive for the rest of the intro, and
    // WaveStartTask activates it again.
    SetSetActive(setKey, 0);
    EnemySetSetScripted(setKey, 1);
    ScenarioManager::PlaySoftEventAndWait(1, 17);
    if (RuleOn(kAirTime) && p != nullptr)
        p->challenge.SetAirTimeLimit(params.airTime);
    ArenaHud::ShowRule(HudKindOf(display));
}

void cRb00::InitWave()
{
    verse = 0;
    const ArenaTableRow* row = ArenaWave::GetRow();
    const ArenaWaveRow* wave = ArenaWave::Get();
    const bool arena = ArenaWave::IsArenaMode() != 0;
    // Release puts back the difficulty that Start saved.
    if (arena && wave != nullptr)
        cGameProgress::SetDifficulty(wave->group);
    // Clears sets 0 to 99 first, so that the wave's own set is the only one of them enabled below.
    for (int set = 0; set < 100; ++set)
        DisableSet(set);
    // 0xffff stands for no set. In that case verse stays 0 and nothing is enabled, while setKey
    // keeps 0xffff. The row is used without a null test because InitTask has already checked it.
    setKey = arena ? (wave != nullptr ? wave->verse : 0xffff) : row->verse;
    if (setKey != 0xffff) {
        verse = setKey;
        EnableSet(setKey);
        SetSetActive(setKey, 1);
    }
    if (row->placementObject != -1)
        ObjSetHold(static_cast<std::uint32_t>(row->placementObject), row->placementEntry, 0, kRoom);
    // Kept in statics because Event0Param, a static hook with no room object, needs them later.
    ArenaState::respawnObject = arena && wave != nullptr ? wave->restartObject : row->restartObject;
    ArenaState::respawnEntry = arena && wave != nullptr ? wave->restartEntry : row->restartEntry;
    ArenaState::Raise(ArenaState::kInitDone);
    ApplyWaveRoom();
    if (arena) {
        const int track = TrackOfWave(ArenaWave::GetIndex());
        // Music restarts only when the track changes, so it plays on from wave 5 to wave 6 but
        // switches between 19 and 20.
        if (track != bgmTrack) {
            bgmTrack = track;
            const std::uint32_t music = SoundBgmPlay(0, track, 0);
            SoundBgmStopOthers(static_cast<std::int32_t>(music), kB00Frames);
        }
    }
    HwDebugPrint("[Rb00] wave %d: verse %d", ArenaWave::GetIndex(), verse);
}

void cRb00::ApplyWaveRoom()
{
    // All six filters go off first, leaving exactly one on after the call.
    for (int f = 0; f < 6; ++f)
        SetRoomFilterParam(0, f, kRoom);
    const int index = ArenaWave::GetIndex();
    const bool arena = ArenaWave::IsArenaMode() != 0;
    int filter = 0;
    if (index < 10)
        filter = arena ? 0 : 5;
    else
        filter = index < 40 ? index / 10 : 4;
    SetRoomFilterParam(1, filter, kRoom);
}

void cRb00::InitTask(int)
{
    // InitWave reads the row unchecked, so an entry point outside the table has to stop here.
    // InStartArea makes the same test, which keeps the setup stage from starting.
    if (ArenaWave::GetRow() == nullptr) {
        if (noRowLogged == 0)
            HwDebugPrint("[Rb00] entry point %d is outside the arena table: no wave", SceneManager::GetEntryPoint());
        noRowLogged = 1;
        return;
    }
    InitWave();
}

int cRb00::InStartArea()
{
    // No position is compared; a table row and an existing player are enough.
    return ArenaWave::GetRow() != nullptr && gPlayer != nullptr ? 1 : 0;
}

void cRb00::WaveSetupTask(int)
{
    const ArenaTableRow* row = ArenaWave::GetRow();
    SetupWave(row != nullptr ? ArenaTable::RowIndex(row->room, row->entryPoint) : 0);
    ApplyRules();
    if (ArenaWave::IsArenaMode() != 0) {
        if (const ArenaWaveRow* wave = ArenaWave::Get()) {
            ArenaState::respawnObject = wave->restartObject;
            ArenaState::respawnEntry = wave->restartEntry;
        }
        B00HoldSoundForEntry17();
        if (pl0000* p = B00Player())
            p->challenge.SetRoomBattleFlag();
    }
    ScenarioManager::EndScriptControl(0);
}

void cRb00::WaveStartTask(int)
{
    // The graded battle of the room's set (the verse row of set and room).
    StartVerseForSet(verse, kRoom);
    EnableSet(setKey);
    // The numbers are paired with those in Event1Param: 12 goes with 13 under the spirit rule, 10
    // with 11 otherwise. Change them together.
    BattleBarrierOn(kB00Barrier, RuleOn(ArenaRuleTable::kSpirit) ? 12 : 10, 0, 0);
    BattleBegin();
    SetSetActive(setKey, 1);
    if (ArenaWave::IsArenaMode() == 0)
        SetBattleStateFlag4(1);
    HwDebugPrint("[Rb00] verse %d started", verse);
}

int cRb00::WaveFailed()
{
    if (ArenaState::Test(ArenaState::kBlockFailed) || !HasRules())
        return 0;
    // WatchTimer clamps the timer at 0, so the comparison has to include 0.
    if (timer <= 0.0f)
        return 1;
    pl0000* p = B00Player();
    if (p == nullptr)
        return 0;
    if (p->challenge.IsHitBudgetSpent() != 0)
        return 1;
    if (p->challenge.IsAirTimeUp() != 0)
        return 1;
    // Under the execution rule, a battle that has gone idle short of the defeat goal is lost.
    // WaveWon refuses the same case, so clearing the set alone does not win.
    return executionRule != 0 && IsBattleIdle() != 0 && p->challenge.IsDefeatGoalReached() == 0 ? 1 : 0;
}

int cRb00::WaveWon()
{
    if (ArenaState::Test(ArenaState::kBlockWon))
        return 0;
    const int cleared = IsSetCleared(setKey);
    if (HasRules()) {
        pl0000* p = B00Player();
        const bool execution = executionRule == 0 || (p != nullptr && p->challenge.IsDefeatGoalReached() != 0);
        return execution && cleared != 0 ? 1 : 0;
    }
    return cleared;
}

void cRb00::WaveClearedTask(int)
{
    const bool arena = ArenaWave::IsArenaMode() != 0;
    if (!arena) {
        B00EndRules();
        ArenaHud::Close();
        // WatchTimer may already have requested the end. The shared flag keeps the request from
        // being made twice.
        if (!ArenaState::Test(ArenaState::kEndRequested)) {
            ArenaState::Raise(ArenaState::kEndRequested);
            BattleResultSeqSetFlag4();
        }
    }
    const ArenaWaveRow* wave = ArenaWave::Get();
    // Members of the final arena wave are left alone here; in the other cases the rest of the set
    // is killed.
    if (!(arena && wave != nullptr && wave->wave == ArenaWaveTable::kWaves - 1))
        KillSetMembers(setKey);
    ScenarioManager::EndScriptControl(0);
    HwDebugPrint("[Rb00] verse %d cleared", verse);
    if (arena) {
        SoundResume(0);
        ArenaState::Raise(ArenaState::kArenaBranch);
        const ArenaWaveRow* next = ArenaWave::Get(ArenaWave::GetIndex() + 1);
        // Three outcomes: an ordinary next wave raises kNextBranch, a boss wave raises the result
        // flag instead, and no next wave raises the result flag and, below, kLastBranch.
        if (next == nullptr || next->bossFlag != 0)
            BattleResultSeqSetFlag4();
        else
            ArenaState::Raise(ArenaState::kNextBranch);
        if (next == nullptr)
            ArenaState::Raise(ArenaState::kLastBranch);
        else
            EnableSet(next->verse);
    } else {
        ArenaState::Raise(ArenaState::kLastBranch);
    }
    ArenaState::Raise(ArenaState::kWaveDone);
}

void cRb00::WaveFailedTask(int)
{
    SetBattleStateFlag4(1);
    ArenaHud::OpenFailure();
    BattleResultSeqEnd(0);
    HwDebugPrint("[Rb00] verse %d failed", verse);
    ScriptEndControl(0);
    ScriptBeginControl(kB00HeldControl);
    ScenarioManager::Wait(kB00FailWait);
    ScriptBeginControl(0);
    if (HasRules()) {
        B00EndRules();
        ArenaHud::Close();
    }
    // The battle ends now; its sets are reset once the failure shows.
    BattleAbort();
    SoundBgmFade(1, 0.0f, 10.0f, -655350.0f, 0.0f);
    bool resumed = false;
    bool reset = false;
    // Runs once per frame until the failure screen is done. Sound comes back after frame 200, and
    // the arena is reset the first time the screen reports itself shown; the two booleans limit
    // each step to one run.
    while (ArenaHud::IsFailureDone() == 0) {
        const int frames = ArenaHud::StepFailure();
        if (!resumed && frames > kB00FailResume) {
            resumed = true;
            SoundResume(0);
            SoundSetStateMode(0);
            RespawnEnemies();
        }
        if (!reset && ArenaHud::IsFailureShown() != 0) {
            reset = true;
            BattleResetWaves();
            ResetArena();
            ArenaHud::Close();
        }
        ScenarioManager::Wait(1);
    }
    // Covers a failure screen that finished without ever reporting itself shown, so the retry
    // still gets a reset arena.
    if (!reset) {
        BattleResetWaves();
        ResetArena();
    }
    ArenaHud::EndFailure();
    SetBattleStateFlag4(0);
    ScenarioManager::EndScriptControl(0);
}

void cRb00::ResetArena()
{
    EspManager::KillByKey(kB00EffectKey, nullptr, 1);
    ColGroupSets::ClearMaskBit(0);
    // kKeptBits survive; the other stage flags go down so that the wave can be set up again.
    ArenaState::Reset(ArenaState::kKeptBits);
    gPosJumpTable.WarpPlayer(kStartJump, 1);
    B00EndRules();
    RetireItems();
    // A challenge's retry starts empty-handed (the player's attachments
    // are its held weapon).
    if (ArenaWave::IsArenaMode() == 0)
        if (cPlayerView* p = MainPlayerView())
            p->ReleaseCarriedWeapon();
    CameraManager::MainCamera().Reset(0.0f, 1);
    // Stays at 0 until ApplyRules loads the next time limit.
    timer = 0.0f;
    executionRule = 0;
    HwDebugPrint("[Rb00] arena reset");
}

void cRb00::RespawnEnemies()
{
    HwDebugPrint("[Rb00] arena enemies ready");
}

void cRb00::RetireItems()
{
}

void cRb00::BarrierTask(int)
{
    ScenarioManager::EndScriptControl(0);
    ScenarioManager::PlaySoftEventAndWait(1, 1);
    ArenaState::Raise(ArenaState::kBarrierDone);
    if (ArenaWave::IsArenaMode() == 0)
        if (cPlayerView* p = MainPlayerView()) {
            p->ReleaseCarriedWeapon();
            p->SetPickupDelay(kB00PickupDelay);
        }
}

void cRb00::ResultTask(int)
{
    // Control is given back before the wait, so the script does not hold it for as long as the
    // result sequence lasts.
    ScenarioManager::EndScriptControl(0);
    ArenaState::Raise(ArenaState::kResultWait);
    const int rank = BattleResultSeqWait();
    ArenaState::Raise(ArenaState::kResultDone);
    if (ArenaWave::IsArenaMode() == 0)
        ArenaState::Lower(ArenaState::kResultWait);
    HwDebugPrint("[Rb00] grade of verse %d: rank %d", verse, rank);
}

void cRb00::CameraTask(int)
{
    exitMarker.Set(SpawnSetObjectAndWait(kEt008f, 0, kRoom));
    if (et008f* marker = AsEt008f(exitMarker.Get())) {
        marker->armed = 1;
        marker->Position() = kB00MarkerPoint;
    }
    // Only the first wave shows the fixed view, for 180 frames.
    if (ArenaWave::GetIndex() == 0) {
        CameraManager::MainCamera().SetScriptView(kB00CameraEye, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), nullptr);
        ScenarioManager::Wait(kB00CameraHold);
    }
}

int cRb00::ExitReady()
{
    // A challenge or the final arena wave leaves without asking. Between waves the player must
    // take the prompt at the marker.
    if (ArenaWave::IsArenaMode() == 0 || ArenaWave::Get(ArenaWave::GetIndex() + 1) == nullptr)
        return 1;
    et008f* marker = AsEt008f(exitMarker.Get());
    if (marker == nullptr || et008f::PromptTaken() == 0)
        return 0;
    // Clears the touch so that one prompt is not counted again for a later wave.
    marker->ResetTouch();
    return 1;
}

void cRb00::ExitEventTask(int)
{
    // Next moves the wave index on, so it runs before the reset and the following InitWave reads
    // the new wave.
    if (ArenaWave::Next() != 0) {
        exitMarker.Set(SpawnSetObjectAndWait(kEt008f, 0, kRoom));
        if (et008f* marker = AsEt008f(exitMarker.Get()))
            marker->PlayEnterCue();
        ScenarioManager::Wait(kB00ExitCueWait);
        if (pl0000* p = B00Player())
            p->SetHidden(1);
        ScenarioManager::Wait(kB00ExitHideWait);
        FadeScreenAndWait(0x00ddddd0u, 0xffddddd0u, 35);
        if (et008f* marker = AsEt008f(exitMarker.Get()))
            marker->ResetTouch();
        // Done between the two fades, while the screen is covered, so the warp back to the start
        // is not seen.
        ResetArena();
        // The next wave has no intro that would show the player again.
        if (pl0000* p = B00Player())
            p->SetHidden(0);
        FadeScreenAndWait(0xffddddd0u, 0x00ddddd0u, 30);
        HwDebugPrint("[Rb00] wave %d next", ArenaWave::GetIndex());
    } else if (ArenaWave::IsArenaMode() == 0 && HasRules()) {
        B00EndRules();
        ArenaHud::Close();
    }
    ScenarioManager::EndScriptControl(0);
}

void cRb00::LeaveTask(int)
{
    if (ArenaWave::IsArenaMode() != 0) {
        SceneManager::RequestChapterEnd();
    } else {
        // The reward scales with the gauge: 3 units add 150.
        cGameProgress::AddGauge(static_cast<float>(cGameProgress::GetGaugeUnits()) * 50.0f);
        ArenaWave::MarkCleared();
        HwDebugPrint("[Rb00] challenge %d cleared", SceneManager::GetEntryPoint());
    }
    ScenarioManager::EndScriptControl(0);
}

void cRb00::WatchEnemyCamera()
{
    // One-frame pitch limits while em0060 is in the set.
    if (EnemySetFindMemberById(setKey, kEm0060, 0) == nullptr)
        return;
    cCamera& camera = CameraManager::MainCamera();
    camera.SetPitchUpFixed(kB00PitchLow * kB00Radians);
    camera.SetPitchCeiling(kB00PitchHigh * kB00Radians);
}

void cRb00::WatchTimer()
{
    if (!HasRules() || gPlayer == nullptr || ArenaState::Test(ArenaState::kBlockFailed | ArenaState::kBlockWon))
        return;
    const bool over = IsSetFinished(setKey) != 0 || IsSetDefeated(setKey) != 0;
    // With extra 0 a finished set is enough, and with 2 the defeat goal must be met as well. For
    // other values this watcher does not request the end, which is left to WaveClearedTask.
    const bool goal = params.rule->extra == 0 ||
                      (params.rule->extra == 2 && B00Player() != nullptr &&
                       B00Player()->challenge.IsDefeatGoalReached() != 0);
    if (over && goal && IsProgressFlagSet(kFlagEndRequested) == 0) {
        ArenaState::Raise(ArenaState::kEndRequested);
        BattleResultSeqSetFlag4();
        return;
    }
    // One per frame, so a 5400-frame limit lasts 90 seconds at 60 frames per second.
    timer -= 1.0f;
    if (timer < 0.0f)
        timer = 0.0f;
    ArenaHud::SetTimer(timer);
}

void cRb00::WatchWeaponRefill()
{
    // Nothing is refilled while even one weapon of the kind is ready, or while the battle is idle.
    // Once none is left, the loop recreates the missing ones at their starting places.
    if (IsBattleIdle() != 0 || !RuleOn(ArenaRuleTable::kDroppedWeapons) || ObjManager::CountReady(kB00WeaponKind) != 0)
        return;
    for (const cB00FloorWeapon& w : kB00FloorWeapons)
        if (ObjManager::CountReadyById(w.id) == 0)
            B00CreateFloorWeapon(w);
}

void cRb00::WatchPlayerGuide()
{
    PlayerGuide::SetTarget(kB00GuidePoint);
}

void cRb00::WatchPendingItem()
{
}

void cRb00::Event0Frame(EventHookContext)
{
    CameraManager::MainCamera().Reset(0.0f, 1);
}

void cRb00::Event0Param(int, float, int value)
{
    // -1 means the wave names no object to move.
    if (value == 0 && ArenaState::respawnObject != -1)
        ObjSetSetPosition(static_cast<std::uint32_t>(ArenaState::respawnObject), ArenaState::respawnEntry,
                          kB00RestartPoint, kRoom);
}

void cRb00::Event1Param(int, float, int value)
{
    if (value == 10)
        BattleBarrierOff(kB00Barrier, params.rule != nullptr && (params.rule->bits & ArenaRuleTable::kSpirit) != 0 ? 13 : 11,
                         0, 0);
}

void cRb00::Event16Start(EventHookContext)
{
    // ApplyRules switches to the script camera just before playing this event; the follow camera
    // takes over until the event sends the value 1.
    CameraManager::MainCamera().SetControlMode(cCamera::kModeFollow);
}

void cRb00::Event16Param(int, float, int value)
{
    if (value == 1) {
        ArenaHud::Close();
        CameraManager::MainCamera().SetControlMode(cCamera::kModeScript);
    }
}
