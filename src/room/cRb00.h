#pragma once
// Room 0xb00, the battle arena. By the ArenaTable row of the scene's entry
// point: arena mode (a row with an arena key) fights the key's waves one
// after another, the difficulty following each wave's group, and ends the
// chapter after the last; challenge mode fights the row's one graded battle
// under the rules of the room's position-jump entry of the wave (time and
// hit limits, execution, strike limits, dropped weapons and the others).
// The trigger table runs the wave cycle init -> setup -> start -> failed
// or cleared -> barrier -> result -> camera and exit; a failed wave and
// each next wave go back to init through ResetArena.

#include "room/ArenaRuleTable.h"
#include "room/RoomTriggerTable.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

struct EventHookContext;

// The room's progress word (flags 3584-3615, bit b is flag 3584 + 31 - b)
// and the arena's restart placement.
struct ArenaState {
    static constexpr int kFirstFlag = 3584;
    static constexpr std::uint32_t kStarted = 0x80000000u;
    static constexpr std::uint32_t kRunning = 0x6000, kEndRequested = 0x8000;
    static constexpr std::uint32_t kResult = 0x10000, kResultB = 0x100000, kResultDone = 0x110000;
    static constexpr std::uint32_t kLastBranch = 0x80000, kNextBranch = 0x300000, kArenaBranch = 0xc00000;
    static constexpr std::uint32_t kBarrierDone = 0x400000, kResultWait = 0x4000;
    static constexpr std::uint32_t kWaveDone = 0x1000000;
    static constexpr std::uint32_t kBlockFailed = 0x2000000, kBlockWon = 0x4000000;
    static constexpr std::uint32_t kInitDone = 0x10000000;
    static constexpr std::uint32_t kKeptBits = 0xffff;

    static std::uint32_t Word();
    static void Raise(std::uint32_t bits);
    static void Lower(std::uint32_t bits);
    static bool Test(std::uint32_t bits) { return (Word() & bits) != 0; }
    // Bit 31 set, the bits of the mask kept, the rest cleared.
    static void Reset(std::uint32_t keep);

    static std::int32_t respawnObject;
    static std::int32_t respawnEntry;
};

// The wave's rule values (cRb00::SetupWave).
struct ArenaParams {
    float timeLimit = 3600.0f;
    std::int32_t hitLimit = 10;
    std::int32_t executionTarget = 3;
    std::int32_t limitA = 10;
    std::int32_t limitB = 10;
    float airTime = 600.0f;
    std::int32_t ruleIndex = ArenaRuleTable::kDefaultRule;
    const ArenaRuleRow* rule = nullptr;
};

class cRb00 : public cRoom {
public:
    static constexpr int kRoom = 0xb00;
    static constexpr int ePhaseBattleArena = 0, ePhaseChapterEx = 1;
    static constexpr int kFlagStart = 3584;
    static constexpr int kFlagInit = 3585, kFlagSetup = 3586, kFlagStarted = 3588, kFlagFailed = 3589;
    static constexpr int kFlagWon = 3590, kFlagBarrier = 3591, kFlagBarrierDone = 3592, kFlagResult = 3593;
    static constexpr int kFlagResultDone = 3594, kFlagExit = 3595, kFlagCamera = 3596, kFlagExitEvent = 3597;
    static constexpr int kFlagLeave = 3598, kFlagEndRequested = 3600;
    static constexpr int kStartJump = 99;
    static constexpr int kStartTrack = 158;
    static constexpr std::uint32_t kEt008f = 0x6008f;
    static constexpr std::uint32_t kWp0101 = 0x30101, kWp0105 = 0x30105, kWp0106 = 0x30106;
    static constexpr std::uint32_t kEm0060 = 0x20060;
    static constexpr int kWaveBlock = 10;

    static void RegisterSceneFlags();
    static const RoomTriggerRow kTriggerRows[];
    static const RoomTriggerTable kTriggers;
    static const RoomWatcherRow kWatcherRows[];
    static ArenaParams params;

    // The position-jump key of a wave at a difficulty: +25 (0, 1), +50 (3),
    // +75 (4), the wave itself at 2.
    static int KeyOf(int wave, int difficulty);
    // A float of a position-jump entry as a rule integer: NaN, infinite or
    // out-of-range values become 0, as do negatives.
    static std::int32_t RuleInt(float value);
    // The display kind of rule bits, and the HUD's kind of a display kind.
    static int DisplayKindOf(std::int32_t bits);
    static int HudKindOf(int display);
    // The arena mode music of a wave index.
    static int TrackOfWave(int waveIndex);

    const char* ClassName() const override { return "cRb00"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    void SetupWave(int wave);
    void ApplyRules();
    void InitWave();
    void ApplyWaveRoom();
    void ResetArena();
    static void RespawnEnemies();
    static void RetireItems();

    // Trigger rows.
    void InitTask(int);
    int InStartArea();
    void WaveSetupTask(int);
    void WaveStartTask(int);
    int WaveFailed();
    void WaveFailedTask(int);
    int WaveWon();
    void WaveClearedTask(int);
    void BarrierTask(int);
    void ResultTask(int);
    void CameraTask(int);
    int ExitReady();
    void ExitEventTask(int);
    void LeaveTask(int);
    // Watchers.
    void WatchEnemyCamera();
    void WatchTimer();
    void WatchWeaponRefill();
    void WatchPlayerGuide();
    void WatchPendingItem();
    // Event hooks.
    static void Event0Frame(EventHookContext context);
    static void Event0Param(int cut, float frame, int value);
    static void Event1Param(int cut, float frame, int value);
    static void Event16Start(EventHookContext context);
    static void Event16Param(int cut, float frame, int value);

    bool HasRules() const { return params.rule != nullptr && params.rule->bits != 0; }
    bool RuleOn(std::int32_t bit) const { return params.rule != nullptr && (params.rule->bits & bit) != 0; }

    std::int32_t setKey;
    float timer;
    std::int32_t executionRule;
    std::int32_t startWords[2];
    std::int32_t verse;
    std::int32_t savedDifficulty = -1;
    std::int32_t savedWeapon = -1;
    std::int32_t savedWeaponValue = 0;
    std::int32_t startWord;
    std::int32_t bgmTrack;
    std::int32_t spare;
    std::int32_t timerFlag;
    // Logged once when the entry point is outside the table.
    std::int32_t noRowLogged;
    // Start kept the carried weapon: release gives it back (a room released
    // before its start leaves the carried-weapon words as they are).
    std::int32_t weaponKept = 0;
    cObjRef exitMarker;
};
