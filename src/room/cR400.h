#pragma once
// Room 0x400, the aircraft stage of chapter 8: the transport aircraft
// gm0410 with its hold and deck (sub-rooms 0x401-0x403), the fights with
// em1000 on its roof and on motorcycles, and after the crash the sunken
// hull gm0421 and the broken hull gm0424 (sub-rooms 0x405-0x408). The
// frame, the camera modes, the deck hazards, the fall-out zones, the lamps,
// the hatch panels and the placement rows are in cR400.cpp; the story (the
// trigger and watcher rows, the tasks and the event hooks) in
// cR400Story.cpp. Every row sets its flag through SetFlag: the three
// refreshes run before its task starts.
//
// Hazard slots hold their objects by self-clearing reference: a retired
// hazard frees its slot. The placements the hazards use are reached
// through cPlacementHooks (the registry by default; tests install theirs).

#include "hit/cAtHit.h"
#include "obj/ObjSetTables.h"
#include "platform/math/D3DXMath.h"
#include "room/RoomTriggerTable.h"
#include "scene/EnemySet.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;

class cR400 : public cRoom {
public:
    static constexpr int kRoom = 0x400;
    static constexpr int kHold = 0x401, kDeck = 0x402, kRoof = 0x403, kHull = 0x405, kBrokenHull = 0x406;
    // The owner of the room bank's effects; the bank's switches go by the
    // room id.
    static constexpr std::uint32_t kBankOwner = 0xF400;

    static constexpr std::uint32_t kGm0410 = 0x50410, kGm0421 = 0x50421, kGm0424 = 0x50424, kGm0406 = 0x50406;
    static constexpr std::uint32_t kGm0145 = 0x50145, kGm0146 = 0x50146, kGm0147 = 0x50147, kGm0149 = 0x50149;
    static constexpr std::uint32_t kGm024b = 0x5024b, kGm012f = 0x5012f, kGm042a = 0x5042a, kGm0403 = 0x50403;
    static constexpr std::uint32_t kGm0095 = 0x50095, kGm014a = 0x5014a, kGm014b = 0x5014b, kGm0407 = 0x50407;
    static constexpr std::uint32_t kGm0419 = 0x50419, kGm012e = 0x5012e, kGm0620 = 0x50620;
    static constexpr std::uint32_t kEt0078 = 0x60078, kEt007a = 0x6007a, kEt007b = 0x6007b, kEt0080 = 0x60080;
    static constexpr std::uint32_t kEt0081 = 0x60081, kEt121a = 0x6121a;
    static constexpr std::uint32_t kEm1000 = 0x21000, kPl0045 = 0x10045, kCt0410 = 0x100410, kGm0026 = 0x50026;
    static constexpr std::uint32_t kBm0070 = 0xc0070, kBm0080 = 0xc0080, kBm0081 = 0xc0081, kBm0083 = 0xc0083;
    static constexpr std::uint32_t kBm000f = 0xc000f;

    enum ePhase : int {
        ePhaseChapter8Start = 0,
        ePhaseChapter8R407 = 15,
    };

    enum eFlag : int {
        SCE_FLAG_MISSION_START = 2048,
        SCE_FLAG_FIRST_EV = 2049,
        SCE_FLAG_FIRST_EV_0 = 2050,
        SCE_FLAG_FIRST_EV_6 = 2056,
        SCE_FLAG_FIRST_EV_END = 2057,
        SCE_FLAG_R401_BEGIN = 2058,
        SCE_FLAG_R401_BEGIN_EV_END = 2059,
        SCE_FLAG_RUZOR_HAND_EV = 2060,
        SCE_FLAG_RUZOR_HAND_EV_END = 2061,
        SCE_FLAG_R401_CLEAR = 2062,
        SCE_FLAG_OPEN_BEGIN = 2063,
        SCE_FLAG_OPEN_EV_END = 2064,
        SCE_FLAG_OPEN_END = 2065,
        SCE_FLAG_TUME_BEGIN = 2066,
        SCE_FLAG_TUME_END = 2067,
        SCE_FLAG_TUME_NEXT_BEGIN = 2068,
        SCE_FLAG_TUME_NEXT_END = 2069,
        SCE_FLAG_TREASURE_MESS_ON = 2070,
        SCE_FLAG_TREASURE_MESS_DISABLE = 2071,
        SCE_FLAG_TREASURE_DOOR_BREAK = 2072,
        kDoorBroken0 = 2073, // 2073-2077: doors of bm0083 0-4 broken
        SCE_FLAG_RUZOR_BEGIN = 2078,
        SCE_FLAG_RUZOR_BEGIN_EV_END = 2079,
        SCE_FLAG_RUZOR_FIRST = 2080,
        SCE_FLAG_RUZOR_BIKE = 2081,
        SCE_FLAG_RUZOR_BIKE_EV_END = 2082,
        SCE_FLAG_RUZOR_BIKE_SET_END = 2083,
        SCE_FLAG_RUZOR_BIKE_END = 2084,
        SCE_FLAG_RUZOR_DOWN_BEGIN = 2085,
        SCE_FLAG_RUZOR_DOWN_END = 2086,
        SCE_FLAG_RUZOR_DOWN_STOP = 2087,
        SCE_FLAG_RUZOR_END = 2088,
        SCE_FLAG_RUZOR_END_EV = 2089,
        SCE_FALG_NEXT_BEGIN_EV = 2090,
        SCE_FALG_NEXT_BEGIN = 2091,
        SCE_FALG_R405_ELEC_SHOW = 2092,
        SCE_FALG_R405_ELEC_SHOW_ON = 2093,
        SCE_FLAG_R405_FIND_RIZIZO = 2094,
        SCE_FLAG_R405_ROT_BEGIN = 2095,
        SCE_FLAG_R405_ROT_BEGIN_END = 2096,
        SCE_FLAG_R405_ROT_FIGHT_1 = 2097,
        SCE_FLAG_R405_ROT_FIGHT_2 = 2098,
        SCE_FLAG_R405_ROT_FIGHT_3 = 2099,
        SCE_FLAG_R405_ROT_FIGHT_END = 2100,
        SCE_FLAG_R407_BREAK_BEGIN = 2101,
        SCE_FLAG_R407_WATER_UP_BEGIN = 2102,
        kSinking = 2103,
        SCE_FLAG_R407_WATER_UP_END = 2104,
        kEndReached = 2105,
        kGm0149Done = 2106,
        SCE_FLAG_START_EV_BEGIN = 2107,
        SCE_FLAG_START_EV_END = 2108,
        SCE_FLAG_DB_RUZOR_EV_CK = 2109,
        kHatchReset = 2110,
        SCE_FLAG_MISSION_END = 2111,
    };

    // ---- the deck hazards
    static constexpr int kHazardSlots = 20, kHazardIndexes = 21;
    static constexpr std::int32_t kCountCap = 216000;
    static constexpr int kRestartFrames = 300, kMinSpacing = 10;
    struct cHazardSlot {
        cObjRef object;
        std::int32_t active;
        float countdown;
        std::int32_t entry;
        std::uint32_t id;
        std::int32_t index;
        D3DXVECTOR4 position;
    };
    // Where the hazards find their placements.
    struct cPlacementHooks {
        int (*position)(D3DXVECTOR4* out, std::uint32_t id, int entry);
        cObj* (*create)(std::uint32_t id, int entry, std::uint32_t word2);
        cObj* (*find)(std::uint32_t id, int entry);
    };
    static void SetPlacementHooks(const cPlacementHooks* hooks);
    static const cPlacementHooks& Placements();

    cR400();
    const char* ClassName() const override { return "cR400"; }
    void Start() override;
    void Update() override;
    void Release() override;
    void OnMessage(int a, int b) override;

    static void RegisterFlagNames();
    static const ObjSetRule* PlacementRules();
    static const EnemySetGroupCondition kEnemySetRows[];
    static void InstallHooks();

    void SetFlag(int n);
    void Refresh();
    void RefreshCameraMode();
    static void RefreshFallOutZones();
    void RefreshLamps();
    static void SetLampGroup(int group, int on);

    static int IsR405Open();
    static int IsR405Entered();
    static int IsElecWeak();
    static void RaiseObject(cObj* object);

    // ---- frame systems (cR400.cpp)
    void CameraByMode();
    void BoxClamp();
    void LookAssist(float a, float b, int c);
    void R405Camera();
    void AreaCamera();
    void BikeCamera();
    void ResetHazards();
    void CancelHazards();
    void WatchHazards();
    int TryStartHazard(int index, std::uint32_t id, int entry, float range, float countdown, int minIdle);
    void CreateHazard(cHazardSlot& slot);
    void SlotCamera(const cHazardSlot& slot);
    void WatchFallOutZones();
    void SwitchArea16Lamps(int on);
    void WatchArea16Lamps();
    void WatchBreakableLamps();
    static void RespawnPanel(cObj* object, int entry);
    static void OnAircraftSpawn(cObj* object);
    static void OnHullSpawn(cObj* object);
    static void OnBrokenHullSpawn(cObj* object);
    static void OnAttachToAircraft(cObj* object);
    static void OnDeactivate(cObj* object);
    static void OnLastPanel(cObj* object);

    // ---- the story (cR400Story.cpp)
    static const RoomTriggerRow kTriggers[];
    static const RoomWatcherRow kWatchers[];
    static const RoomTriggerTable kTriggerTable;
    int HoldGuardDone();
    int PlayerControllable();
    int Landed();
    int Set1Won();
    int Em1000Weakened();
    int Em1000OffBike();
    int AircraftDown();
    int Em1000NearlyBeaten();
    int Em1000Beaten();
    int HullTurning();
    int NoBattle();
    int Set20Done();
    int OnTheHull();

    void TaskOpening(int);
    void TaskBoarding(int);
    void TaskHoldFight(int);
    void TaskHoldCleared(int);
    void TaskHatchOpens(int);
    void TaskHatchLanded(int);
    void TaskFirstBarrier(int);
    void TaskFirstBarrierDown(int);
    void TaskSecondBarrier(int);
    void TaskBarrierEnd(int);
    void TaskEm1000Arrives(int);
    void TaskFirstFight(int);
    void TaskBikeChase(int);
    void TaskAircraftFalls(int);
    void TaskFallGoesOn(int);
    void TaskAircraftDown(int);
    void TaskDownStops(int);
    void TaskEm1000End(int);
    void TaskEm1000Beaten(int);
    void TaskSunkenHull(int);
    void TaskHullSetUp(int);
    void TaskPowerShown(int);
    void TaskFindEvent(int);
    void TaskRotationBegins(int);
    void TaskFirstWave(int);
    void TaskSecondWave(int);
    void TaskThirdWave(int);
    void TaskWavesEnd(int);
    void TaskHullBreaks(int);
    void TaskWaterRises(int);
    void TaskWaterUpEnd(int);
    void TaskChapterEnd(int);
    void HullLink();
    // ct0410 50 on bone 30 of gm0424; 1 when attached.
    static int AttachRope();
    // The local transforms of bones 30 and 31, the matrices updated.
    static void CopyHullBones(cObj* from, cObj* to);
    void TaskHatchTimeout(int);
    void TaskFallReset(int);

    void WatchInteriorCulling();
    void WatchLampUvScroll();
    void WatchDeckLayers();
    void WatchLampFrame();
    void WatchArea25Camera();
    void WatchAircraftScriptHold();
    void WatchTreasureDoor();
    void WatchTreasureMessage();
    void WatchHatchDrop();
    void WatchHatchControl();
    void WatchDoorBrightness();
    void WatchDoorDone();
    void WatchKeepPlayer();
    void WatchKeepEm1000();
    void WatchFilters();
    void WatchDoors();
    void WatchHoldDoor();
    void WatchWorldDown();
    void WatchSetLatches();
    void WatchEt0080();
    void WatchLoosePieces();
    void WatchWaterLevel();
    void WatchBrokenHullPose();
    void WatchRisingWater();

    // ObjManager::TakeRetired: the next retired object, or null.
    static cObj* (*takeRetired)();
    static void ClearRetireQueue();
    static void WaitPlayerFree();
    static void PlayWithNearFar(int kind, int number);

    // Fields after the table and room id (the factory zero-fills them).
    cHazardSlot hazards[kHazardSlots];
    std::int32_t hazardUsed[kHazardIndexes];
    std::int32_t hazardActive[kHazardIndexes];
    std::int32_t hazardIdle[kHazardIndexes];
    std::int32_t lastHazard;
    std::int32_t sinceHazard;
    std::int32_t hatchFrames;
    D3DXVECTOR4 lastGround;
    float uvScroll[2];
    cAtHit attack[4];
    std::int32_t lookCount;
    std::int32_t cameraMode;
    std::int32_t waterInside;
    std::int32_t waterFrames;
    std::int32_t airFrames;
    std::int32_t lampArea16;
    std::int32_t pitchHold;
    float pitchTarget;
    float pitch;
    std::int32_t resumed;
    // Ours: the counted breakable lamps, the hatch-timeout task's latch and
    // key, the pad vibrations the hull predicate asked for.
    std::uint32_t lampsCounted;
    std::int32_t hatchTimeoutRunning;
    std::uint32_t hatchTimeoutTask;
    std::int32_t hullVibrations;

    // Statics of the room (Release and Start reset them).
    static std::int32_t* roomWork;
    static std::int32_t boarded;
    static cObjRef softEt007a;
    static D3DXVECTOR4 keptPlayerPosition;
    static cR400* current;
    // The debug level the flag names are registered under (2109 at 11).
    static int debugLevel;
};
