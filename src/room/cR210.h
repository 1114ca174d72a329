#pragma once
// Room 0x210, chapter 5: the approach (0x211, 0x215), the shopping street
// (0x212), the god world (0x213) and the airport with the wind boss
// (0x214). The scenario lives in progress flags 1536-1605: Start rebuilds
// the sub-rooms from them, Update runs the 32 trigger rows and the 28
// watcher rows of cR210Tables.cpp; the tasks are in cR210Approach.cpp,
// cR210Street.cpp and cR210Boss.cpp.
//
// Objects are found again after every wait; a missing one skips its step.

#include "obj/ObjSetTables.h"
#include "room/RoomTriggerTable.h"
#include "scene/RoomCrowd.h"
#include "scene/RoomPhases.h"
#include "scene/cRoom.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;

class cR210 : public cRoom {
public:
    static constexpr int kRoom = 0x210;
    static constexpr int kApproachRoom = 0x211, kStreetRoom = 0x212, kGodRoom = 0x213, kAirportRoom = 0x214;
    static constexpr int kRuinsRoom = 0x215;
    static constexpr std::uint32_t kEffectBank = 0xF210;
    static constexpr int kTriggerRows = 32, kWatcherRows = 28, kPlacementRows = 103;

    static constexpr std::uint32_t kEm0000 = 0x20000, kEm0020 = 0x20020, kEm0050 = 0x20050, kEm0051 = 0x20051;
    static constexpr std::uint32_t kEm0071 = 0x20071, kEm0072 = 0x20072, kEm0080 = 0x20080, kEm0200 = 0x20200;
    static constexpr std::uint32_t kEm1010 = 0x21010, kPl0045 = 0x10045, kPl0046 = 0x10046;
    static constexpr std::uint32_t kGm005a = 0x5005a, kGm011e = 0x5011e, kGm0122 = 0x50122, kGm012b = 0x5012b;
    static constexpr std::uint32_t kGm012c = 0x5012c, kGm018a = 0x5018a, kGm018b = 0x5018b, kGm0188 = 0x50188;
    static constexpr std::uint32_t kGm0210 = 0x50210, kGm0211 = 0x50211, kGm0212 = 0x50212, kGm0217 = 0x50217;
    static constexpr std::uint32_t kGm0228 = 0x50228, kGm022b = 0x5022b, kGm0240 = 0x50240, kGm03a0 = 0x503a0;
    static constexpr std::uint32_t kGm03a2 = 0x503a2, kGm03a3 = 0x503a3, kEt0081 = 0x60081, kEt0106 = 0x60106;
    static constexpr std::uint32_t kEs0003 = 0xb0003, kBm0036 = 0xc0036, kBm0038 = 0xc0038, kBm0060 = 0xc0060;
    static constexpr std::uint32_t kBm0065 = 0xc0065, kBm0039 = 0xc0039, kBm0035 = 0xc0035;
    static constexpr std::uint32_t kBg0045 = 0x40045, kBg0046 = 0x40046;
    // The switch doors' closing rates: shut at once, or slowly.
    static constexpr float kShutAtOnce210 = 2.0f, kSlowClose210 = 0.01f;

    enum eFlag : int {
        SCE_FLAG_MISSION_START = 1536,
        SCE_FLAG_R211_START,
        SCE_FLAG_R211_BREAK_SAKU,
        SCE_FLAG_R211_SWITCH_1,
        SCE_FLAG_R211_CAMERA_START,
        SCE_FLAG_R211_SNAKE,
        SCE_FLAG_R211_SNAKE_EV_BEGIN,
        SCE_FLAG_R211_SNAKE_END,
        SCE_FLAG_R211_SNAKE_SLOW_END,
        SCE_FLAG_R211_CAMERA_RIZIZO02,
        SCE_FLAG_R211_CAMERA_RIZIZO02_END,
        SCE_FLAG_R211_SWITCH2_FIGHT_BEGIN,
        SCE_FLAG_R211_SWITCH_2,
        SCE_FLAG_R211_SARU,
        SCE_FLAG_R211_SARU_END,
        SCE_FLAG_R211_CAMERA_RIZIZO00,
        SCE_FLAG_R211_BRIDGE_POISON,
        SCE_FLAG_R211_BRIDGE_POISON_EV_END,
        kDeathResult, // 1554
        SCE_FLAG_R211_BRIDGE,
        SCE_FLAG_R211_BRIDGE_END,
        SCE_FLAG_R211_FIND_RIZIZO_BEGIN,
        SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END,
        SCE_FLAG_R211_FIND_RIZIZO,
        SCE_FLAG_R211_FIND_RIZIZO_CLEAR,
        SCE_FLAG_R212_SHOW_TOMADO,
        SCE_FLAG_R212_TUTORIAL,
        kTutorialHit, // 1563
        SCE_FLAG_R212_ARCH_FIGHT,
        SCE_FLAG_R212_ARCH_FIGHT_REPLAY,
        SCE_FLAG_R212_ARCH_FIGHT_2,
        SCE_FLAG_R212_ARCH_FIGHT_CLEAR,
        SCE_FLAG_R212_GATE_EVENT,
        SCE_FLAG_R213_IN,
        SCE_FLAG_R213_ARCH_FIGHT,
        SCE_FLAG_R213_ARCH_FIGHT_EV_START,
        SCE_FLAG_R213_ARCH_FIGHT_EV_CAMERA_START,
        SCE_FLAG_R213_ARCH_FIGHT_EV_END,
        SCE_FLAG_R213_ARCH_FIGHT_BEGIN,
        SCE_FLAG_R213_ARCH_FIGHT_END,
        SCE_FLAG_R213_ARCH_CLEAR,
        SCE_FLAG_R213_TAKE_RIZIZO,
        SCE_FLAG_R213_REITAI,
        SCE_FLAG_R213_REITAI_BEGIN_EV_END,
        SCE_FLAG_R213_REITAI_FIGHT,
        SCE_FLAG_R213_REITAI_CHANGE_EV_END,
        SCE_FLAG_R213_REITAI_END,
        SCE_FLAG_R213_GATE,
        SCE_FLAG_R213_GATE_CLEAR,
        SCE_FLAG_R214_IN_OLD,
        SCE_FLAG_R214_ZUVE_EV,
        SCE_FLAG_R214_ZUVE_EV_END,
        SCE_FLAG_R214_IN,
        SCE_FLAG_R214_BOSS_ENTRY,
        SCE_FLAG_R214_BOSS_ENTRY_EV_END,
        SCE_FLAG_R214_BOSS_BEGIN,
        SCE_FLAG_R214_BOSS_FINISH_EVENT,
        SCE_FLAG_R214_BOSS_FINISH_EVENT00,
        SCE_FLAG_R214_BOSS_FINISH_EVENT01,
        SCE_FLAG_R214_BOSS_FINISH_EVENT02,
        kMirrorA, // 1596, 1597: the gate mirrors idle
        kMirrorB,
        SCE_FLAG_BOSS_RESTART_A = 1601,
        SCE_FLAG_BOSS_RESTART_B = 1602,
        kPhase3 = 1604,
        SCE_FLAG_MISSION_END = 1605,
    };
    static_assert(SCE_FLAG_R214_BOSS_FINISH_EVENT02 == 1595 && kMirrorB == 1597);

    static constexpr int kBossRestartPoint = 16;
    // The graded verse of the poison-bridge fight.
    static constexpr int kBridgeVerse = 27;
    static constexpr int kBossStageLast = 4;

    static const RoomTriggerRow kTriggers[];
    static const RoomTriggerTable kTriggerTable;
    static const RoomWatcherRow kWatchers[];
    static const ObjSetRule kPlacementRules[];
    static const cEntryPlacementRow kPhaseStarts[];

    const char* ClassName() const override { return "cR210"; }
    void BeginLoad() override {}
    int IsReady() override { return 1; }
    void Start() override;
    void Update() override;
    void Release() override;

    static void RegisterFlagNames();
    static void OnPhaseStart();
    // 1 while the street's arch fight runs (the pole actions read it).
    static int IsR212ArchFightRunning();

    void RunTriggerTable();
    void RunWatcherTable();
    void RestoreState();
    // Sub-room display set-up by scene flags 60-63 (first match wins).
    void SetUpSubRoom();

    // ---- predicates
    int FirstSwitchReady();
    int SecondSwitchReady();
    int BattleOver();
    int PoisonCheck();
    int PlayerReady();
    int ChildSwitchOn();
    int ArchDown();
    int FinishNotStarted();

    // ---- tasks of the approach (cR210Approach.cpp)
    void TaskIntro(int);
    void TaskFirstSwitch(int);
    void TaskGateCamera(int);
    void TaskSnakeFight(int);
    void TaskSecondSwitch(int);
    void TaskSecondSwitchEnd(int);
    void TaskMonkeyFight(int);
    void TaskMonkeyEnd(int);
    void TaskChildCamera(int);
    void TaskPoisonBridge(int);
    void TaskBridgeEnd(int);
    void TaskFindChildBegin(int);
    void TaskFindChild(int);
    void TaskFallDeath(int);
    // ---- the street and the god world (cR210Street.cpp)
    void TaskTornadoShow(int);
    void TaskTutorial(int);
    void TaskArchFight(int);
    void TaskArchFightClear(int);
    void TaskGateEvent(int);
    void TaskGodWorldIn(int);
    void TaskArchEvent(int);
    void TaskArchBattle(int);
    void TaskArchEnd(int);
    void TaskTakeChild(int);
    void TaskSpiritAppear(int);
    void TaskSpiritFight(int);
    // ---- the gate, the old area and the boss (cR210Boss.cpp)
    void TaskGateWarp(int);
    void TaskOldAreaIn(int);
    void TaskZuveEvent(int);
    void TaskEmpty(int);
    void TaskBossEntry(int);
    void TaskBossBattle(int);
    void TaskBossFinish(int);

    // ---- watchers
    void WatchGateMirror();
    void WatchStreetEnd();
    void WatchLowCamera();
    void WatchLineUpA();
    void WatchLineUpB();
    void WatchClampX();
    void WatchEt0081();
    void WatchPoisonFall();
    void WatchFence();
    void WatchSnakeSlow();
    void WatchLockCollision();
    void WatchEnemyCleanUp();
    void WatchTutorialHit();
    void WatchArchReplay();
    void WatchArchPins();
    void WatchTakeChild();
    void WatchBells();
    void WatchSpiritCamera();
    void WatchNothing();
    void WatchStreetSound();
    void WatchSubRoom();
    void WatchFollow();
    void WatchCrowds();
    void WatchOldArea();
    // After event 26: em0071 7 at the player's height in action 5, its rider
    // playing em0070_000 from frame 0 at the foe's time scale, enabled and
    // active.
    static void ArchFoeRises();
    void WatchBossRestart();

    // ---- placement callbacks
    static void OnChildSpawn(cObj* object);
    static void OnBossSpawn(cObj* object);
    static void OnStreetGateSpawn(cObj* object);
    static void OnSwitchSpawn(cObj* object);
    static void OnSpringSpawn(cObj* object);
    static void OnMirrorPieceSpawn(cObj* object);
    static void OnGateBarSpawn(cObj* object);
    static void OnPillarSpawn(cObj* object);
    static void OnLockSpawn(cObj* object);
    static void OnBridgeWallSpawn(cObj* object);
    static void OnSinkerSpawn(cObj* object);
    static void OnStanderSpawn(cObj* object);
    static void OnCarrierSpawn(cObj* object);
    static void OnArchFoeSpawn(cObj* object);
    static void OnGodWorldFoeSpawn(cObj* object);
    static void OnSpiritGateSpawn(cObj* object);
    static void OnSpiritSpawn(cObj* object);
    static void OnOldAreaActorSpawn(cObj* object);
    // ---- event hooks
    static void OnEvent9Code(int a, float x, int b);
    static void OnEvent6Code(int a, float x, int b);
    static void OnEvent10Frame(EventHookContext context);
    static void OnEvent10End(EventHookContext context);
    static void OnEvent14Frame(EventHookContext context);
    static void OnEvent14Code(int a, float x, int b);
    static void OnEvent15Start(EventHookContext context);
    static void OnEvent18Code(int a, float x, int b);
    static void OnEvent25Frame(EventHookContext context);
    static void OnEvent25Code(int a, float x, int b);
    static void OnEvent26Frame(EventHookContext context);
    static void OnEvent48Frame(EventHookContext context);
    static void PlayEvent48Motions(int cut, float t, cGameObj* spirit);
    static void OnEvent46Start(EventHookContext context);
    static void OnEvent46Frame(EventHookContext context);
    static void OnEvent47Start(EventHookContext context);
    static void OnEvent53Code(int a, float x, int b);

    // The live object of a placement of the room (any sub-room), or null.
    static cGameObj* Placed(std::uint32_t id, int entry);
    // A placement brought out (released and waited for), then found.
    cGameObj* BringOut(std::uint32_t id, int entry) const;
    // The event played and waited for, logged; its skip result.
    static int PlayRoomEvent(int kind, int number);
    // Room effect n of the bank, keyed k to the room.
    int RoomEffect(int effect, int key) const;
    void KillRoomEffects(int key) const;
    // A debris gm018a at the point, falling and targetable; null if refused.
    static cGameObj* SpawnDebris(float x, float y, float z);

    // Own fields.
    std::int32_t bellRung;
    std::int32_t finishStarted;
    std::int32_t replaySpawnCount;
    std::int32_t replayTimer;
    std::int32_t replayTimerSibling;
    std::int32_t gateEffectStarted;
    std::int32_t bossBeganAtStart;
    std::int32_t fallHandled;
    std::int32_t soundAreaCounter;
    RoomCrowd crowds[3];
    std::int32_t bgmFaded;
    // Ours: the event hooks in place; the tutorial watcher's once.
    std::int32_t hooksRegistered;
    std::int32_t tutorialHitSeen;
};
