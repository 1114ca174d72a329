#pragma once
// Room 0x5a0, chapter 10: the ascent on the rockets into space, over the
// sub-rooms 0x5a1-0x5a7. The scenario lives in progress flags 2944-2991;
// Update runs the 11 trigger rows, then the 20 watcher rows. The set-up and
// the tables are in cR5a0.cpp, the watchers in cR5a0Watchers.cpp, the
// scenario tasks in cR5a0Tasks.cpp.
//
// Objects are found again after every wait; a missing one skips its step.

#include "obj/ObjSetTables.h"
#include "room/RoomTriggerTable.h"
#include "scene/RoomPhases.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstddef>
#include <cstdint>

class cGameObj;
struct EventHookContext;

class cR5a0 : public cRoom {
public:
    static constexpr int kRoom = 0x5a0;
    static constexpr int kFirstSubRoom = 0x5a1, kLastSubRoom = 0x5a7;
    static constexpr int kBikeRoom = 0x5a2, kBossRoom = 0x5a4, kPlanetRoom = 0x5a6, kAtmosphereRoom = 0x5a7;
    static constexpr std::uint32_t kEffectBank = 0xF5A0;
    static constexpr int kTriggerRows = 11, kWatcherRows = 20, kPlacementRows = 347, kPhaseStartRows = 17;
    static constexpr int kNextRoom = 0x5d0;
    static constexpr int kArenaRoom = 0xb00, kArenaEntry = 19;
    static constexpr int kKeepCostume = 3, kRestoreCostume = 4;
    static constexpr int kBossCheckpoints = 6;

    // ---- object ids
    static constexpr std::uint32_t kGm0501 = 0x50501, kGm0502 = 0x50502, kGm0503 = 0x50503, kGm0504 = 0x50504;
    static constexpr std::uint32_t kGm0505 = 0x50505, kGm0506 = 0x50506, kGm0508 = 0x50508, kGm050b = 0x5050b;
    static constexpr std::uint32_t kGm0510 = 0x50510, kGm0511 = 0x50511, kGm0512 = 0x50512, kGm0513 = 0x50513;
    static constexpr std::uint32_t kGm0534 = 0x50534, kGm0560 = 0x50560, kGm0561 = 0x50561, kGm0563 = 0x50563;
    static constexpr std::uint32_t kGm0564 = 0x50564, kGm0565 = 0x50565, kGm0566 = 0x50566, kGm0569 = 0x50569;
    static constexpr std::uint32_t kGm056a = 0x5056a, kGm056b = 0x5056b, kGm0570 = 0x50570, kGm0571 = 0x50571;
    static constexpr std::uint32_t kGm0605 = 0x50605, kGm0606 = 0x50606, kGm01d6 = 0x501d6;
    static constexpr std::uint32_t kEm0010 = 0x20010, kEm0011 = 0x20011, kEm0030 = 0x20030, kEm0070 = 0x20070;
    static constexpr std::uint32_t kEm0600 = 0x20600, kEm0603 = 0x20603, kEm0606 = 0x20606;
    static constexpr std::uint32_t kEs016d = 0xb016d, kEs1004 = 0xb1004, kPl004f = 0x1004f;
    static constexpr std::uint32_t kEt0081 = 0x60081;

    // ---- phases (phase 0 is room 0x530's rocket event check)
    static constexpr int ePhase530RocketEvCk = 0;
    enum ePhase : int {
        ePhaseChapter10Start = 1,
        ePhaseChapter10StartEvCk,
        ePhaseChapter10FallRocket_01,
        ePhaseChapter10FallRocket_02,
        ePhaseChapter10ChangeNight,
        ePhaseChapter10MotorcycleEnd,
        ePhaseChapter10FormMeteo,
        ePhaseChapter10Goddess,
        ePhaseChapter10BossEvCk,
        ePhaseChapter10BossBattle,
        ePhaseChapter10BossFire,
        ePhaseChapter10BossWind,
        ePhaseChapter10BossWater,
        ePhaseChapter10PlanetSeriesEv,
        ePhaseChapter10PlanetSeries,
        ePhaseChapter10AtmosphereEvCk,
        ePhaseChapter10Atmosphere,
    };

    // ---- progress flags
    enum eFlag : int {
        SCE_FLAG_START = 2944,
        SCE_FLAG_BEGIN_EV,
        SCE_FLAG_BEGIN_EV_END,
        SCE_FLAG_LOOK_UNDER,
        SCE_FLAG_FALL_01,
        SCE_FLAG_FALL_02,
        SCE_FLAG_FALL_02_SLOW,
        SCE_FLAG_FALL_02_END,
        SCE_FLAG_FALL_03,
        SCE_FLAG_FALL_03_ON_SLOW,
        SCE_FLAG_DELETE_BIKE,
        SCE_FLAG_FALL_03_FIRST_FLOOR,
        SCE_FLAG_FALL_03_END,
        SCE_FLAG_METEOR_FORM,
        SCE_FLAG_METEOR_FORM2,
        SCE_FLAG_METEOR_START,
        SCE_FLAG_METEOR_EV_END,
        SCE_FLAG_METEOR_END,
        SCE_FLAG_SECRET_ROOM,
        SCE_FLAG_RESCUE_ZORV_BEGIN,
        SCE_FLAG_RESUCUE_ZORV_CHANGE,
        SCE_FLAG_RESCUE_ZORVANELA_END,
        SCE_FLAG_CHANGE_PLAYER_BEGIN,
        SCE_FLAG_CHANGE_PLAYER_END,
        SCE_FLAG_BOSS_BATTLE_BEGIN,
        SCE_FLAG_BOSS_BATTLE_READ,
        SCE_FLAG_BOSS_BATTLE_END,
        SCE_FLAG_BOSS_BATTLE_FIRE,
        SCE_FLAG_BOSS_BATTLE_WIND,
        SCE_FLAG_BOSS_BATTLE_WATER,
        kFlagBossCheckpoint, // 2974
        SCE_FLAG_PLANET_SERIES_BEGIN,
        SCE_FLAG_PLANET_SERIES_BEGIN_EV_END,
        SCE_FLAG_PLANET_SERIES_END_CAM,
        SCE_FLAG_PLANET_SERIES_END,
        SCE_FLAG_ATMOSPHERE_START,
        kFlagLastEventA, // 2980
        kFlagLastEventB, // 2981
        SCE_FLAG_ATMOSPHERE_END,
        kFlagTimeOut, // 2983
        SCE_FLAG_LAST_EVENT_START,
        SCE_FLAG_LAST_EVENT_END,
        SCE_FLAG_DB_PLANET_EV_CK,
        SCE_FLAG_DB_ATSHPERE_EV_CK,
        SCE_FLAG_DB_BREAK_MOON_EV_CK,
        SCE_FLAG_DB_BEGIN_EV_CK,
        kFlagUnused2990,
        kFlagPlanetStarted, // 2991
    };
    static_assert(SCE_FLAG_BOSS_BATTLE_WATER == 2973 && SCE_FLAG_DB_BEGIN_EV_CK == 2989 && kFlagPlanetStarted == 2991);

    // ---- the spawn groups of the watchers
    // A group: its spawn state array, its slots in the position cache and
    // its rules (the spawn distance, the height alone, the ahead test, the
    // height the player must climb above it to retire it; 0 never).
    struct cSpawnGroup {
        std::uint32_t id;
        std::uint32_t size;
        std::uint32_t base;
        std::uint32_t bit; // in badEntryLogged
        float distance;
        std::int32_t heightOnly;
        std::int32_t aheadTest;
        float retireAbove;
    };
    static constexpr int kSpawnGroupCount = 9, kSpawnEntries = 297;
    static const cSpawnGroup kSpawnGroups[kSpawnGroupCount];
    static const cSpawnGroup* FindSpawnGroup(std::uint32_t id);

    // ---- tables
    static const RoomTriggerRow kTriggers[];
    static const RoomTriggerTable kTriggerTable;
    static const RoomWatcherRow kWatchers[];
    // The placement conditions, one row per entry number (347), room -1 last.
    static const ObjSetRule* PlacementRules();
    static const cEntryPlacementRow kPhaseStarts[];
    // Rocket path nodes: position (w 1) and unit direction.
    struct cPathNode {
        D3DXVECTOR4 position;
        D3DXVECTOR4 direction;
    };
    static constexpr int kPathNodes = 58, kClimbPoints = 14;
    static const cPathNode kRocketPath[kPathNodes];
    static const D3DXVECTOR3 kClimbAxis[kClimbPoints];
    // The hop chain of the second stage and the landing on gm0605.
    struct cHopRow {
        std::int32_t attribute;
        std::uint32_t id;
    };
    static constexpr int kHopRows = 5, kLandingRows = 8;
    static const cHopRow kHopChain[kHopRows];
    static const D3DXVECTOR4 kHopOffsets[kHopRows - 1];
    struct cLandingRow {
        std::int32_t attribute;
        std::int32_t boneA, boneB; // the line the player keeps near
        std::int32_t bounceBone;
        D3DXVECTOR4 offset;
    };
    static const cLandingRow kLanding[kLandingRows];

    // ---- difficulty rules; a setting outside 0-4 reads difficulty 2's row
    static int IsEntryOnDifficulty(std::uint32_t id, int entry);
    // The difficulty bits an entry counts on (bit d for difficulty d).
    static constexpr std::uint32_t EntryMask(std::uint32_t id, int entry)
    {
        const std::uint32_t n = static_cast<std::uint32_t>(entry);
        switch (id) {
        case kEm0010: return n < 16 ? 0x04 : n < 28 ? 0x03 : 0;
        case kEm0011: return n < 16 ? 0x18 : 0;
        case kEm0030:
        case kGm0510: return n < 48 ? 0x1C : n < 84 ? 0x03 : 0;
        case kGm0511: return n < 16 ? 0x04 : n < 32 ? 0x1C : n < 48 ? 0x18 : n < 72 ? 0x03 : 0;
        case kEm0070: return n < 4 ? 0x1F : 0;
        case kGm01d6: return n < 3 ? 0x1F : 0;
        case kGm0512: return n < 5 ? 0x1F : 0;
        case kGm0513: return n < 1 ? 0x1F : 0;
        default: return 0;
        }
    }
    // Bit d of difficulty d (0-4), else none.
    static std::uint32_t DifficultyBit();
    static int DifficultyRow();
    static int BikeJumpFrames();
    static int AtmosphereFrames();

    // ---- the progress record's words kept across a continue (checkpoint
    // scratch words 0 and 1); out-of-range values read 0
    static int SavedBossCheckpoint();
    static void SetSavedBossCheckpoint(int value);
    static int BossCheckpoint();
    static void SetBossCheckpoint(int value);

    // ---- where the watchers find, measure and release placements; tests
    // install their own (null: the placement registry)
    struct cPlacementHooks {
        cObj* (*find)(std::uint32_t id, int entry, int room);
        int (*position)(D3DXVECTOR4* out, std::uint32_t id, int entry, int room);
        void (*hold)(std::uint32_t id, int entry, int on, int room);
        int (*packReady)(std::uint32_t id);
        void (*packRelease)(std::uint32_t id);
    };
    static void SetPlacementHooks(const cPlacementHooks* hooks);
    static cGameObj* Placed(std::uint32_t id, int entry);
    static int EntryPosition(D3DXVECTOR4* out, std::uint32_t id, int entry);
    static void Hold(std::uint32_t id, int entry, int on);
    // The object pack loaded (the hooks' answer when they have one); the
    // request, then the wait for it (scenario tasks only).
    static int PackReady(std::uint32_t id);
    void WaitPack(std::uint32_t id) const;
    // The pack WaitPack requested given back.
    static void ReleasePack(std::uint32_t id);
    static int (*PackHook())(std::uint32_t);

    static void RegisterSceneFlags();
    static void OnPhaseStartFixup();

    const char* ClassName() const override { return "cR5a0"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    // IsReady's pack part: the bike's until it is gone, then the rocket of
    // the stage (none once the rescue is over).
    static int ArePacksReady();
    void SetUpRoom();
    void RunTriggers();
    void RunWatchers();

    // The player's grounded query; 0 without a player.
    static int PlayerGrounded();

    // ---- predicates
    int HasPlayer();
    int IsPlayerAlive();

    // ---- watchers (cR5a0Watchers.cpp)
    void WatchContinueRestart();
    void WatchMeteorForm();
    void WatchSurfaceUp();
    void WatchArea5Gravity();
    void WatchBikeEffect();
    void WatchGuide();
    void WatchDisplayLayers();
    void WatchCamera();
    void WatchSecretRoom();
    void WatchRocketPath();
    void WatchFilterSwitches();
    void WatchFilterAreas();
    void WatchEffectGroups();
    void WatchRoomOverride();
    void WatchNearSpawns();
    void WatchBossBattle();
    void WatchAmbience();
    void WatchMeteorRain();
    void WatchPlanets();
    void WatchBossCheckpoint();

    // The state word of a spawn-group entry, or null for an entry beyond
    // the group's array (logged once a group).
    std::int32_t* SpawnState(std::uint32_t id, int entry);
    void SpawnWhenNear(std::uint32_t id, int entry, std::int32_t* state);
    void KeepOnPlayerGround(std::uint32_t id, int entry, std::int32_t* state);
    void RetireBelowPlayer(std::uint32_t id, int entry, std::int32_t* state);
    std::int32_t* GroupStates(const cSpawnGroup& g);
    // The group's placement positions read (once a start).
    void ReadGroupPositions(const cSpawnGroup& g);
    // The three operations over the first n entries of a group.
    void SpawnGroup(std::uint32_t id, int count, int keepAndRetire);
    int PlaceOnRocket(std::uint32_t id, int entry, const D3DXVECTOR4& offset);
    void AlignToClimbPath();
    // The rocket path's direction at the point; 0 with fewer than two nodes
    // within reach.
    static int RocketPathDirection(const D3DXVECTOR4& point, D3DXVECTOR4* direction);
    void LaunchMeteor();
    // The game camera's look point, switched on.
    static void SetCameraLookPoint(const D3DXVECTOR4& point);
    // Track 106 faded out after a fall (SoundBgmFadeTrack(0, 106, 0, 360, ...)).
    static void FadeStageTrack();
    static void ShowLayersOfRoom(int room);
    static void SelectFilterSwitch(int n);
    static void SelectFilterArea(int n);
    static void ApplyAmbience1(int v);
    static void ApplyAmbience2(int v);
    static void ApplyAmbience3(int v);
    static void ApplyAmbience4(int v);
    static void ApplyAmbience5(int v);

    // ---- tasks (cR5a0Tasks.cpp)
    void TaskBeginEvent(int);
    void TaskLookUnder(int);
    void TaskFall01(int);
    void TaskFall02(int);
    void TaskFall03(int);
    void TaskMeteorStart(int);
    void TaskRescueBegin(int);
    void TaskChangePlayer(int);
    void TaskBossBattle(int);
    void TaskPlanetSeries(int);
    void TaskAtmosphere(int);
    void WarpPlayer(const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, int a, int b);
    void SetFloatersActive(int value);
    // The placement released and waited for (null at once when missing).
    cGameObj* Spawn(std::uint32_t id, int entry) const;
    // The event played and waited for, logged.
    static int PlayRoomEvent(int kind, int number);
    // Button prompt 19 (texts 102 and 18) at the object, while the script
    // has no control; its answer raises GameFlags word 18 bit 0x10000.
    static void ShowObjectPrompt(cGameObj* object);
    // The index of a landing row by mesh attribute, -1 off the table.
    static int LandingIndex(int attribute);

    // ---- event hooks
    static void OnEvent4aStart(EventHookContext context);
    static void OnPartnerEventFrame(EventHookContext context);
    // The partner's bone 145 shown, 146 and 147 scaled away; in event 0x4a
    // its four part objects deactivated.
    static void PosePartner(cGameObj* partner, int eventNumber);
    static void OnEvent4aParam(int cut, float frame, int value);
    static void OnEvent49Frame(EventHookContext context);
    static void OnEventEcFrame(EventHookContext context);
    static void OnSoftEvent5Start(EventHookContext context);
    static void OnSoftEvent5Frame(EventHookContext context);
    static void OnSoftEvent30Start(EventHookContext context);
    static void OnSoftEvent30Frame(EventHookContext context);
    static void OnSoftEvent6Start(EventHookContext context);

    // ---- placement callbacks
    static void OnSpawnBike(cObj* object);
    static void OnSpawnOnRocket3(cObj* object);
    static void OnSpawnGm0510(cObj* object);
    static void OnSpawnGm0511(cObj* object);
    static void OnSpawnEm0030(cObj* object);
    static void OnSpawnEm0070(cObj* object);
    static void OnSpawnPlain(cObj* object);
    static void OnSpawnRocket1(cObj* object);
    static void OnSpawnRocket2(cObj* object);
    static void OnSpawnRocket3(cObj* object);
    static void OnSpawnRocket4(cObj* object);
    static void OnSpawnFloater(cObj* object);
    static void OnSpawnFloaterBase(cObj* object);
    static void OnSpawnGm056b0(cObj* object);
    static void OnSpawnGm056b1(cObj* object);
    static void OnSpawnEm0606(cObj* object);

    // Own fields, in the room's order.
    std::int32_t ambienceMode;
    std::int32_t gm0512States[5];
    std::int32_t gm0513State;
    std::int32_t gm0510States[84];
    std::int32_t gm0511States[72];
    std::int32_t em0070States[4];
    std::int32_t em0030States[84];
    std::int32_t gm01d6States[3];
    std::int32_t em0010States[28];
    std::int32_t em0011States[16];
    float radialDistance;
    std::int32_t pendingRestart;
    std::int32_t ambienceCounter;
    std::int32_t meteorTimer;
    std::int32_t effectGroupsOn;
    std::int32_t bikeEffectOn;
    // Ours: the objects the tasks keep (the current rocket, the bike, the
    // boss, the first planet), the groups whose bad entry was logged.
    cObjRef rocket;
    cObjRef bike;
    cObjRef boss;
    cObjRef planet;
    std::uint32_t badEntryLogged;
    // The groups' placement positions, read once a start (bit i of
    // positionsRead: group i), a missing one far out of every reach; the
    // groups' entries in state 1.
    static constexpr std::int32_t kPositionRetryFrames = 60;
    std::uint32_t positionsRead;
    std::uint32_t positionsDifficulty;
    std::int32_t nearSpawnFrames;
    std::uint16_t groupMissing[kSpawnGroupCount];
    std::int32_t groupLive[kSpawnGroupCount];
    D3DXVECTOR4 entryPositions[kSpawnEntries];
};
