#pragma once
// Room 0x420, the quadruped boss stage at the end of chapter 8: the start
// event, the first stage with the player in field action 394, the dive
// (soft event 1) and the final form until the boss em0400 (placement
// entry 1) is down. The fight lives in flags 2304-2315, so a continue
// re-enters at the right row; the checkpoint watcher turns the boss
// checkpoint word into 2313 and 2314 once per life.
//
// The boss is found again each time it is used; with it absent every
// predicate is false and the watchers do nothing.

#include "obj/ObjSetTables.h"
#include "room/RoomTriggerTable.h"
#include "scene/EnemySet.h"
#include "scene/cRoom.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;

class cR420 : public cRoom {
public:
    static constexpr int kRoom = 0x420;
    static constexpr std::uint32_t kEm0400 = 0x20400, kEt0062 = 0x60062, kEt0065 = 0x60065;
    static constexpr std::uint32_t kEt0072 = 0x60072, kEt0075 = 0x60075;
    static constexpr int kBossEntry = 1;
    static constexpr int kTriggerRows = 6, kWatcherRows = 2;
    static constexpr std::int32_t kSeaLimit = 920;
    static constexpr int kFlagWord = 14;
    static constexpr std::uint32_t kStageBit = 0x40;

    enum eFlag : int {
        SCE_FLAG_MISSION_START = 2304,
        SCE_FLAG_BEGIN_EV,
        SCE_FLAG_BEGIN_EV_END,
        SCE_FLAG_BOSS_1_BEGIN,
        SCE_FLAG_BOSS_FIRST_SUMMON,
        SCE_FLAG_BOSS_INTO_SEA_EV,
        SCE_FLAG_BOSS_FINAL_BEGIN,
        SCE_FLAG_BOSS_FINAL_ACT,
        SCE_FLAG_BOSS_END,
        kResumeMarker, // 2313
        kResumeFinal,  // 2314
        SCE_FLAG_MISSION_END,
    };
    static_assert(SCE_FLAG_MISSION_END == 2315);

    // The chapter phase table's names of the room's phases.
    enum ePhase : int {
        ePhase4StBossStart = 0,
        ePhase4StBossStage,
        ePhase4StBossIntoSeaEv,
        ePhase4StBossFinal,
        ePhase4StBossFinalEv,
    };

    static const RoomTriggerRow kTriggers[];
    static const RoomTriggerTable kTriggerTable;
    static const RoomWatcherRow kWatchers[];
    static const ObjSetRule kPlacementRules[];
    static const EnemySetGroupCondition kEnemySetRows[];

    const char* ClassName() const override { return "cR420"; }
    void Start() override;
    void Update() override;
    void Release() override;

    static void RegisterFlagNames();
    // The boss (em0400 entry 1), or null.
    static cGameObj* Boss();

    // ---- predicates
    int DiveReady();
    int FinalBlow();
    int BossDefeated();
    // ---- tasks
    void TaskStartEvent(int);
    void TaskFightBegin(int);
    void TaskDive(int);
    void TaskFinalBegin(int);
    void TaskFinalBlow(int);
    void TaskBossEnd(int);
    // ---- watchers
    void WatchBossEffects();
    void WatchCheckpoint();
    // ---- placement and event hooks
    static void OnBossSpawn(cObj* object);
    static void OnEvent3dStart(EventHookContext context);
    static void OnEvent3dFrame(EventHookContext context);
    static void OnEvent3eFrame(EventHookContext context);
    static void OnEventEnd(EventHookContext context);
    static void OnDiveFrame(EventHookContext context);
    static void OnDiveParam(int cut, float frame, int value);

    std::int32_t resumed = 0;
    std::int32_t seaCounter = 0;
    // Ours: the event hooks in place.
    std::int32_t hooksRegistered = 0;
};
