#pragma once
// Room 0x320, chapter 10: the ruins R321 (opening events, a first fight),
// R322 (four switches that turn a structure, a battle), R323 (the manta,
// a two-stage boss, the pavilion that closes and breaks, the fall), R325
// (landing, an event fight, a bonus fight, the water battle with its
// one-kill camera, the gate that ends the chapter) and R32A (the airport
// and the boss em0300). The scenario lives in flags 1920-1974 and in the
// resume pair, the first two words of the checkpoint block's room work
// area (the current value and the stored boss checkpoint), which is read
// through the progress record each time (a load replaces the record).
// Start rebuilds the room from them (cR320.cpp); Update walks the 34
// trigger rows and 22 watcher rows of cR320Tables.cpp; the tasks are in
// cR320Tasks.cpp, the watchers in cR320Watchers.cpp.
//
// Objects are found again each frame; a retired one reads as absent.

#include "obj/ObjSetTables.h"
#include "platform/math/D3DXMath.h"
#include "room/RoomTriggerTable.h"
#include "scene/EnemySet.h"
#include "scene/cRoom.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;

class cR320 : public cRoom {
public:
    static constexpr int kRoom = 0x320;
    static constexpr int kRoom321 = 0x321, kRoom322 = 0x322, kRoom325 = 0x325, kRoom32a = 0x32a, kRoom32b = 0x32b;
    static constexpr std::uint32_t kEffectBank = 0xF320;
    static constexpr int kTriggerRows = 34, kWatcherRows = 22;

    static constexpr std::uint32_t kGm0322 = 0x50322, kGm0323 = 0x50323, kGm0325 = 0x50325;
    static constexpr std::uint32_t kGm01bc = 0x501bc, kGm01bd = 0x501bd, kGm0165 = 0x50165, kGm0212 = 0x50212;
    static constexpr std::uint32_t kGm021d = 0x5021d, kGm032b = 0x5032b, kGm030c = 0x5030c, kGm0228 = 0x50228;
    static constexpr std::uint32_t kGm0229 = 0x50229, kGm0328 = 0x50328, kGm017f = 0x5017f, kGm0370 = 0x50370;
    static constexpr std::uint32_t kGm03a5 = 0x503a5, kGm0055 = 0x50055;
    static constexpr std::uint32_t kEm00b0 = 0x200b0, kEm00c0 = 0x200c0, kEm0300 = 0x20300, kEm0302 = 0x20302;
    static constexpr std::uint32_t kEm0304 = 0x20304, kEm0030 = 0x20030, kEm0076 = 0x20076, kEm00a0 = 0x200a0;
    static constexpr std::uint32_t kBm0140 = 0xc0140, kBm0040 = 0xc0040, kEs032a = 0xb032a, kEt0081 = 0x60081;
    static constexpr int kGaugeEntry = 26, kStructureEntry = 20, kWaterEntry = 50, kBossEntry = 50;
    static constexpr int kPavilionEntry = 35, kFirstEm0304 = 45, kEm0304Entries = 6;
    static constexpr int kSwitches = 4;
    static constexpr int kRotationFrames = 120;
    static constexpr float kWaterRise = 4.7f;

    enum eFlag : int {
        SCE_FLAG_MISSION_START = 1920,
        SCE_FLAG_R321_EV,
        SCE_FLAG_R321_FIGHT_BEGIN,
        SCE_FLAG_R321_FIGHT_END,
        SCE_FLAG_R322_IN,
        SCE_FLAG_R322_READ,
        SCE_FLAG_R322_TRANS_CLEAR,
        SCE_FLAG_R322_ZAKO_END,
        SCE_FLAG_R322_FIGHT_BEGIN,
        SCE_FLAG_R322_FIGHT_APPEAR,
        SCE_FLAG_R322_FIGHT_END,
        SCE_FLAG_R322_CLEAR,
        SCE_FLAG_R323_READ,
        SCE_FLAG_R323_MANTA_BEGIN,
        SCE_FLAG_R323_MANTA_END,
        SCE_FLAG_R323_BOSS_BEGIN,
        SCE_FLAG_R323_BOSS_READ,
        SCE_FLAG_R323_BOSS_2ST,
        SCE_FLAG_R323_BOSS_END,
        SCE_FLAG_R323_SHOW_BOSS,
        SCE_FLAG_R323_SHOW_BOSS_END,
        SCE_FLAG_R323_CLOSE_AZUMAYA,
        SCE_FLAG_R323_AZUMAYA_BREAK,
        SCE_FLAG_R323_FALL,
        SCE_FLAG_R325_LAND_BEFORE,
        SCE_FLAG_R325_SHIP_END,
        SCE_FLAG_R325_LAND,
        SCE_FLAG_R325_EV_FIGHT,
        SCE_FLAG_R325_EV,
        SCE_FLAG_R325_EV_END,
        SCE_FLAG_R325_YARI_AFTER,
        SCE_FLAG_R325_BONUS_TUME_BEGIN,
        SCE_FLAG_R325_BONUS_TUME_APPEAR,
        SCE_FLAG_R325_BONUS_TUME_END,
        SCE_FLAG_R325_WATER_IN,
        SCE_FLAG_R325_ONE_KILL,
        SCE_FLAG_R325_ONE_KILL_EV,
        SCE_FLAG_R325_WATER_END,
        SCE_FLAG_R325_GATE_EV,
        SCE_FLAG_R325_GATE,
        SCE_FLAG_R325_GATE_END,
        SCE_FLAG_R32A_CK_EVENT,
        SCE_FLAG_R32A_FIGHT_EV00_END,
        SCE_FLAG_R32A_FIGHT_EV01_END,
        SCE_FLAG_R32A_FIGHT_EV_END,
        SCE_FLAG_R32A_FIGHT,
        SCE_FLAG_R32A_FIGHT_END,
        SCE_FLAG_R32A_BOSS_BEGIN,
        SCE_FLAG_R32A_BOSS_BEGIN_EV_END,
        kAirportBossFight, // 1969
        SCE_FLAG_R32A_BOSS_END,
        SCE_FLAG_R32A_BOSS_END_EV,
        kCheckpointReached, // 1972
        SCE_FLAG_R323_AZU_FIGHT_END,
        SCE_FLAG_MISSION_END,
    };
    static_assert(SCE_FLAG_R323_FALL == 1943 && SCE_FLAG_R32A_BOSS_END == 1970 && SCE_FLAG_MISSION_END == 1974);

    // The chapter phase table's names of the room's phases.
    enum ePhase : int {
        ePhaseChapter7Start = 0,
        ePhaseChapter7BossBegin = 15,
    };

    // The progress record's room work area: word 0 the resume value, word 1
    // the stored boss checkpoint.
    static std::int32_t ResumeWord(int index);
    static void SetResumeWord(int index, std::int32_t value);

    static const RoomTriggerRow kTriggers[];
    static const RoomTriggerTable kTriggerTable;
    static const RoomWatcherRow kWatchers[];
    static const ObjSetRule kPlacementRules[];
    static const EnemySetGroupCondition kEnemySetRows[];
    // The platform sequencer's timing table: 3 rows of 10 {delay, kind}.
    struct cShipStep {
        float delay;
        std::int32_t kind;
    };
    static const cShipStep kShipTiming[3][10];
    // The zone set's rows of the room: a zone with a row is tested only
    // while its flags hold (zone 20 never: Start disables it); the restart
    // point a fall in the zone takes over its own (fallback without one).
    static int IsFallZoneLive(int zone);
    static int RestartPointFor(int zone, int fallback);
    // The room file's trigger records by key: live while their row's flags
    // hold and its predicate answers 1 (keys without a row always).
    struct cTriggerRecordRow {
        std::int32_t key;
        std::int32_t setFlag;
        std::int32_t clearFlag;
        std::int32_t spare;
        int (*predicate)();
    };
    static const cTriggerRecordRow kTriggerRecordRows[];
    static int IsTriggerRecordLive(int key);
    // Key 2's predicate: the pavilion broken and its motion at most 1.05x.
    static int PavilionBrokenSlow();

    const char* ClassName() const override { return "cR320"; }
    void BeginLoad() override {}
    int IsReady() override { return 1; }
    void Start() override;
    void Update() override;
    void Release() override;
    void OnMessage(int, int) override {}

    static void RegisterFlagNames();

    // ---- services
    // 1 while 1920 is set and 1974 clear.
    static int IsMissionRunning();
    // Whether the mission drives the rising columns (gm0212).
    static int IsScriptedMode() { return IsMissionRunning(); }
    // The structure's pose and the turn factor (see cR320.cpp).
    static float GetTurnCamera(D3DXVECTOR4* position, D3DXVECTOR4* rotation);
    // A one-kill of em0020 or em0070 at the matrix.
    static void OnOneKill(const D3DXMATRIX& matrix);
    static void ResetStatics();
    static void InstallServices();

    // The live object of a placement of the room (any sub-room), or null.
    static cGameObj* Placed(std::uint32_t id, int entry);

    // The camera's near and far planes (camera and frustum).
    static void SetClip(float nearClip, float farClip);
    // The event played and waited for, logged; its skip result.
    static int PlayRoomEvent(int kind, int number);
    // The player object, or null.
    static cGameObj* PlayerObject();

    // ---- set-up
    void SetUpLayout();
    static void LayoutA();
    static void LayoutB();
    static void ResetLayers();

    // ---- predicates
    int BattleIdle();
    int StructureDone();
    int Sets5To7Cleared();
    int Never();
    int Set11Cleared();
    int PavilionQueryA();
    int PavilionQueryB();
    int Area40Or41();
    int ShipLeft();
    int LanceStuck();
    int WaterSide();
    int BlockEffects();
    int FightEventsAllowed();
    int BossDown();

    // ---- tasks (cR320Tasks.cpp)
    void TaskOpening(int);
    void TaskR321Fight(int);
    void TaskR321End(int);
    void TaskR322Enter(int);
    void TaskStructureReset(int);
    void TaskR322Battle(int);
    void TaskSoftEvent22(int);
    void TaskR322Leave(int);
    void TaskMantaFight(int);
    void TaskMantaEnd(int);
    void TaskFirstBoss(int);
    void TaskSecondStage(int);
    void TaskBossEnd(int);
    void TaskPavilionShown(int);
    void TaskPavilionCloses(int);
    void TaskRestartPoint11(int);
    void TaskFall(int);
    void TaskLandingGuide(int);
    void TaskLanding(int);
    void TaskEventFight(int);
    void TaskRuinsEvent(int);
    void TaskBonusFight(int);
    void TaskBonusEnd(int);
    void TaskWaterBattle(int);
    void TaskOneKillCamera(int);
    void TaskWaterEnd(int);
    void TaskGateEvent(int);
    void TaskGate(int);
    void TaskAirportFight(int);
    void TaskBossEntry(int);
    void TaskBossFight(int);
    void TaskChapterEnd(int);
    void TaskRotation(int index);

    // ---- watchers (cR320Watchers.cpp)
    void WatchWorldDown();
    void WatchPlayerGuide();
    void WatchSet2Cleared();
    void WatchCamera();
    void WatchSwitches();
    void WatchSet10();
    void WatchFilterArea();
    void WatchNothing();
    void WatchEm0030Wait();
    void WatchArea60();
    void WatchShip();
    void WatchClampZ();
    void WatchSet17();
    void WatchLastPair(int set, int appearFlag, int command);
    void WatchWaterBattle();
    void WatchWaterHeight();
    void WatchEffects();
    void WatchResumeValue();
    void WatchLanding();
    void WatchEm0304();
    void WatchBossCamera();
    void WatchLowFloor();
    void WatchBossCheckpoint();
    void WorldDownFromJump(int entry, int order);
    void WorldDown(float x, float y, float z);
    void WorldDownReset();
    // The turning structure's camera step (watcher 4, step 3).
    void GaugeCamera();

    // ---- placement and event hooks
    static void OnStructureSpawn(cObj* object);
    static void OnGaugeSpawn(cObj* object);
    static void OnWaterSpawn(cObj* object);
    static void OnBossSpawn(cObj* object);
    // em0304 entries 45-48: mesh flag 8 off; woken when 1950 is set.
    static void OnLurkerSpawn(cObj* object);
    static constexpr int kLurkerWakeFlag = 1950;
    // em0304 entry 43: back to its start action once 1945 is set.
    static void OnLurkerStartSpawn(cObj* object);
    static constexpr int kLurkerStartFlag = 1945;
    static void OnFirstBossSpawn(cObj* object);
    static void OnSecondBossSpawn(cObj* object);
    static void OnPavilionFloorSpawn(cObj* object);
    static void OnPavilionRoofSpawn(cObj* object);
    static void OnShipWreckSpawn(cObj* object);
    static void OnRaftSpawn(cObj* object);
    static void OnLiftSpawn(cObj* object);
    static void OnPlateSpawn(cObj* object);
    static void OnLampSpawn(cObj* object);
    static void OnSoftEvent30Param(int cut, float frame, int value);
    static void OnSoftEvent31Param(int cut, float frame, int value);
    static void OnSoftEvent31Start(EventHookContext context);
    // 0x31 and 0x39, at the start of cut 0: em00b0 put on its perch.
    static void OnBossPerchFrame(EventHookContext context);
    static void OnEvent8dFrame(EventHookContext context);
    static void OnSoftEvent50Frame(EventHookContext context);
    static void OnEvent37Start(EventHookContext context);
    static void OnEvent37Frame(EventHookContext context);
    static void OnEvent38Start(EventHookContext context);

    // Statics of the script: the one-kill counter and matrix, the soft
    // events' flag.
    static std::int32_t oneKillCount;
    static std::int32_t softEventFlag;
    static D3DXMATRIX oneKillMatrix;

    std::int32_t gaugeEffectFree = 1;
    std::int32_t cameraValues[4] = {};
    float gaugeCountdown = 0.0f;
    float gaugeTurn = 0.0f;
    std::int32_t shipState = 0;
    float shipCountdown = 0.0f;
    float shipSpeed = 1.0f;
    std::int32_t shipRow = 0;
    std::int32_t switchStarted[kSwitches] = {};
    std::int32_t currentSwitch = -1;
    std::int32_t waterInside = 0;
    std::int32_t waterFrames = 0;
    std::int32_t em0304Seen[kEm0304Entries] = {};
    std::uint8_t blockEffects = 0;
    std::int32_t skipFightEvents = 0;
    // Ours: the event hooks in place; the gauge effect of countdown step.
    std::int32_t hooksRegistered = 0;
    std::int32_t gaugeEffectCompleted = 0;
    std::int32_t worldDownJump = -1;
};
