#pragma once
// Room 0x510 (sub-rooms 0x511-0x513), the duel with the rival over the
// buildings and the jets: em1000 in the first fight, em1002 from the
// second on, the jet gm0509, the volley objects gm0507 on the carrier
// gm050d, the collapse piece gm0517. A trigger table starts the stretch
// tasks one after another (each needs the flag the one before set), a
// watcher table runs the volley spawner, the jet's keep-on check, the
// building pieces' link and the first rival's hiding; the event hooks run
// during the room's events. The room ends with the chapter end.

#include "event/EventHookTables.h"
#include "obj/ObjSetTables.h"
#include "platform/math/D3DXMath.h"
#include "room/RoomTriggerTable.h"
#include "scene/cRoom.h"

#include <cstdint>

class cGameObj;
class cObj;
struct ObjSpawnInfo;

class cR510 : public cRoom {
public:
    static constexpr int kRoom = 0x510;
    static constexpr const char* kBank = "r510";
    static constexpr std::uint32_t kEffectOwner = 0xF510;

    enum ePhase510 : int {
        ePhase510RuzorEv = 6,
        ePhase510Ruzor1 = 7,
        ePhase510RuzorBreak = 8,
        ePhase510RuzorBuilding = 9,
        ePhase510Ruzor2 = 10,
        ePhase510RuzorJet = 11,
        ePhase510RuzorJetToJet = 12,
        ePhase510RuzorJetEnd = 13,
        ePhase510Ruzor3 = 14,
        ePhase510RuzorEndEv = 15,
    };

    enum eFlag : int {
        kMissionStart = 2560,
        kBeginEv = 2561,
        kBeginEvEnd = 2562,
        kFight1Begin = 2563,
        kBreakBegin = 2564,
        kBreakEnd = 2565,
        kFight1End = 2566,
        kFight2Begin = 2567,
        kFight2End = 2568,
        kJetBegin = 2569,
        kJetToJet = 2570,
        kJetEnd = 2571,
        kFight3Begin = 2572,
        kFight3End = 2573,
        kFinishEv = 2574,
        kFinishEv00End = 2575,
        kFinishEv04End = 2579,
        kRestartSaved = 2580,
        kMissionEnd = 2581,
    };

    static constexpr std::uint32_t kEm1000 = 0x21000, kEm1002 = 0x21002;
    static constexpr std::uint32_t kGm0507 = 0x50507, kGm0509 = 0x50509, kGm050c = 0x5050c, kGm050d = 0x5050d;
    static constexpr std::uint32_t kGm0517 = 0x50517, kGm0630 = 0x50630;
    static constexpr std::uint32_t kBg0200 = 0x40200, kBm0510 = 0xc0510;
    // The building and its two linked parts.
    static constexpr std::uint32_t kBm0511 = 0xc0511, kBm0512 = 0xc0512, kBm0513 = 0xc0513;
    static constexpr int kLinkedPieces = 10;
    static constexpr int kVolleyFrames = 480;
    static constexpr int kVolleyEntries = 18;

    const char* ClassName() const override { return "cR510"; }
    void Start() override;
    void Update() override;
    void Release() override;

    static void RegisterSceneFlags();
    static const RoomTriggerRow kTriggerRows[];
    static const RoomTriggerTable kTriggers;
    static const RoomWatcherRow kWatchers[];

    // ---- predicates
    int Fight1Broken();
    int Fight2Done();
    int JetHalf();
    int JetDone();
    int RivalDown();
    int Always() { return 1; }
    // Below p percent of the rival's maximum (exists, not invulnerable).
    static int RivalBelow(std::uint32_t id, int percent, int checkInvulnerable);
    static void SetRivalVitality(int percent);

    // ---- tasks
    void BeginEventTask(int);
    void Fight1Task(int);
    void BreakTask(int);
    void BuildingToBuildingTask(int);
    void Fight2Task(int);
    void Fight2EndTask(int);
    void JetTask(int);
    void JetToJetTask(int);
    void JetEndTask(int);
    void Fight3Task(int);
    void Fight3EndTask(int);
    void FinishEventTask(int);

    // ---- watchers
    void Gm0507Spawner();
    void NoWatch() {}
    void KeepOnJet();
    void LinkBuildingPieces();
    void HideFirstRival();

    // ---- what gm0507 calls (through R510Hooks, installed by Start): the
    // cue pair at the side's two points (which 1 or 0; other values
    // nothing), the ending (IsBreakBegun) and the carrier's point
    // (CarrierRelativePosition).
    static void PlayPositionPair(int which, int cueA, int cueB);
    static void PlaySideCuesA(int which) { PlayPositionPair(which, 901, 902); }
    static void PlaySideCuesB(int which) { PlayPositionPair(which, 903, 904); }
    static void PlaySideCuesC(int which) { PlayPositionPair(which, 905, 906); }
    static void PlaySideCuesD(int which) { PlayPositionPair(which, 907, 908); }
    static int IsBreakBegun();
    // The position in gm050c's rest frame (its restMatrix), placed by its
    // bone 1 (the missiles' CarrierPointToWorld); the output is left as it
    // is without gm050c or its bone 1.
    static void CarrierRelativePosition(D3DXVECTOR4* out, const D3DXVECTOR4& position);
    static void AttachToCarrier(cGameObj* object, int value);
    // Placement hooks.
    static void PlacementHookA(cObj* placed);
    static void PlacementHookB(cObj* placed);
    static void PlacementHookBatch(cObj* placed);
    static void PlacementHookMesh(cObj* placed);
    static void PlacementHookRival(cObj* placed);
    // The placement-condition rows of the room, with those hooks.
    static const ObjSetRule* PlacementRules();
    static constexpr int kRivalSet = 90;

    // ---- event hooks
    static void RegisterHooks();
    static void UnregisterHooks();
    // The event value's speed (1.0 for 0 and 101, 0.025 for 100, v x 0.01
    // else; the hook's value 110 as its table says).
    static float EventSpeed(int value, float at110);
    static void OnEvent76Start(EventHookContext context);
    static void ReleaseRival2Hold(EventHookContext context);
    static void Rival2PartsPose(EventHookContext context);
    static void ResetEventSpeed(EventHookContext context);
    static void SetEventSpeedA(int cut, float frame, int value);
    static void SetEventSpeedB(int cut, float frame, int value);
    static void SetEventSpeedC(int cut, float frame, int value);
    static void Event2Speed(int cut, float frame, int value);
    static void Event1Frame(EventHookContext context);
    static void Event2Frame(EventHookContext context);
    static void Event2End(EventHookContext context);
    static void PinPlayerAndRival(EventHookContext context);
    static void PinWithCarrier(EventHookContext context);
    static void Event8Start(EventHookContext context);
    static void EndAttachToCarrier(EventHookContext context);
    static void Event16Frame(EventHookContext context);
    // Fills the spawn record from placement entry n of the id in room
    // 0x510; 0 when there is no such entry (null: the placement registry's).
    using EntryApply = int (*)(ObjSpawnInfo* spawn, std::uint32_t id, int entry);
    static void SetEntryApply(EntryApply apply);
    // The last speed a hook gave (tests).
    static float lastEventSpeed;

    std::int32_t spawnerOff;
    std::int32_t spawnCountdown;
    std::int32_t resumeSkip;
    std::int32_t beginEventDone;
    // Ours: the volleys spawned.
    std::int32_t volleys;
    // The building's group words: pieces 0-9 (linked to bm0512) and 10-19
    // (bm0513) broken. Kept here for the building, which has no class of
    // its own; each group breaks once.
    std::int32_t firstGroupBroken;
    std::int32_t secondGroupBroken;
};
