#pragma once
// Room 0x530 (sub-rooms 0x530-0x533), the battle with the boss em0500: a
// start of six events, the battle with its verse, the mid-battle event the
// boss asks for, a restart point at each change of the boss's stage, and
// the end chain that ends the chapter. A trigger table starts the tasks, a
// watcher table keeps the layers, the summon flags and the stage; the
// event hooks stage the room's events.

#include "event/EventHookTables.h"
#include "obj/ObjSetTables.h"
#include "room/RoomTriggerTable.h"
#include "scene/cRoom.h"

#include <cstdint>

class cObj;

class cR530 : public cRoom {
public:
    static constexpr int kRoom = 0x530;

    enum ePhase530 : int {
        ePhase530Start = 1,
        ePhase530Battle = 2,
        ePhase530RougeEvent = 3,
        ePhase530EndEventStart = 5,
    };

    enum eFlag : int {
        kMissionStart = 2816,
        kStartEventBegin = 2817,
        kStartEvent00End = 2818,
        kStartEvent01End = 2819,
        kStartEvent02End = 2820,
        kStartEvent03End = 2821,
        kStartEvent04End = 2822,
        kStartEventEnd = 2823,
        kBattleBegin = 2824,
        kSummon0End = 2825,
        kSummon1End = 2826,
        kRougeEventCheck = 2827,
        kRougeEvent = 2828,
        kRougeEventEnd = 2829,
        kBattleEnd = 2830,
        kEndEvent00Begin = 2831,
        kEndEvent00End = 2832,
        kEndEvent01End = 2833,
        kEndEvent02End = 2834,
        kEndChainA = 2835,
        kEndChainB = 2836,
        kStageSaved = 2837,
        kBeginEventCheck = 2838,
        kEndEventCheck = 2839,
        kMissionEnd = 2841,
        // The registered names of the two flags a continue turns on.
        SCE_START_EVENT_END = kStartEventEnd,
        SCE_BATTLE_BEGIN = kBattleBegin,
    };

    static constexpr std::uint32_t kEm0500 = 0x20500, kGm0520 = 0x50520, kGm0523 = 0x50523, kEs013c = 0xb013c;
    static constexpr std::uint32_t kEs010c = 0xb010c;
    static constexpr int kIdKind = 1, kIdNumber = 49;

    const char* ClassName() const override { return "cR530"; }
    void Start() override;
    void BeginLoad() override;
    int IsReady() override;
    void Update() override;
    void Release() override;

    static void RegisterSceneFlags();
    static const RoomTriggerRow kTriggerRows[];
    static const RoomTriggerTable kTriggers;
    static const RoomWatcherRow kWatchers[];
    static const ObjSetRule* PlacementRules();

    // Called by the boss: its light set on or off.
    static void SetLightSet(int on);
    static void BattleLayers();
    static void InnerLayers();
    static void LightsOff();

    // ---- predicates and tasks
    int RougeRequested();
    int BossDefeated();
    void StartEventTask(int);
    void BattleTask(int);
    void RougeEventTask(int);
    void EndEventTask(int);
    static void HoldEventCamera();

    // ---- watchers
    void UpdateAreaLayers();
    void TrackSummons();
    void TrackBossStage();

    // ---- event hooks and placement callbacks
    static void RegisterHooks();
    static void UnregisterHooks();
    static void PrepareEventStage(EventHookContext context);
    static void Event7eFrame(EventHookContext context);
    static void OnEventE6Start(EventHookContext context);
    static void OnEventE6End(EventHookContext context);
    static void PrepareEndEvent(EventHookContext context);
    static void PrepareEvent16(EventHookContext context);
    static void PlaceProp(cObj* placed);
    static void PlaceNothing(cObj* placed);
    // Whether an event record of the type is due this frame (the event's
    // record query; null: none is).
    using RecordDueQuery = int (*)(EventHookContext context, int type);
    static void SetRecordDueQuery(RecordDueQuery query);
    // Ours: the restart points saved at stage changes.
    static std::int32_t stageSaves;
};
