#pragma once
// Room 0x140, the chapter 3 cave: the bridge that breaks and is rebuilt,
// the gate battle and the divine gate with its two warps, the sand clock,
// the falling second bridge with its button-mash prompt, the lava, the
// falling rocks, the night and the way to the colosseum. All progress is
// in progress flags 640-671: Start rebuilds the room's groups from them,
// Update runs the trigger chain (cR140Tasks.cpp) and the per-frame rules.
//
// Objects are found again each time they are used; the bridge rocks are
// kept in self-clearing references. The two statics the services read
// without a room (gateWarpCountdown, rockLatch) are cleared by
// ResetStatics at Release and at the scene reset.

#include "obj/ObjSetTables.h"
#include "platform/math/D3DXMath.h"
#include "scene/MessageAreaManager.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;

class cR140 : public cRoom {
public:
    static constexpr int kRoom = 0x140;
    static constexpr int kCaveRoom = 0x142;
    static constexpr int kShaftRoom = 0x143;
    static constexpr int kMountainRoom = 0x144;
    static constexpr std::uint32_t kEffectBank = 0xF140;
    static constexpr int kRocks = 6;
    static constexpr int kRockVariant = 11;
    static constexpr int kWarpFrames = 8;
    static constexpr float kWarpDrop = 1000.0f;

    static constexpr std::uint32_t kGm000b = 0x5000b, kGm005a = 0x5005a, kGm00d0 = 0x500d0, kGm0122 = 0x50122;
    static constexpr std::uint32_t kGm0154 = 0x50154, kGm0155 = 0x50155, kGm0159 = 0x50159, kGm0163 = 0x50163;
    static constexpr std::uint32_t kGm016b = 0x5016b, kGm016c = 0x5016c, kGm016d = 0x5016d, kGm01df = 0x501df;
    static constexpr std::uint32_t kGm0228 = 0x50228, kGm0229 = 0x50229, kGm022a = 0x5022a, kGm03a6 = 0x503a6;
    static constexpr std::uint32_t kGm03a7 = 0x503a7, kEt0081 = 0x60081, kEt0106 = 0x60106, kEt1102 = 0x61102;
    static constexpr std::uint32_t kEt1203 = 0x61203;

    enum eFlag : int {
        kStarted = 640,
        kStartupEvent = 641,
        kLavaSpotBegin = 642,
        kLavaSpotEnd = 643,
        kSeenDoom = 644,
        kNearLittleBridge = 645,
        kBreakBridgeBegin = 647,
        kBreakBridgeEnd = 648,
        kGateBattleBegin = 649,
        kGateOpen = 650,
        kGateEvent = 651,
        kSandClockTaken = 652,
        kGetSandClock = 655,
        kGateClose = 656,
        kRebuildBridge = 657,
        kBreakAgain = 658,
        kBreakAgainOver = 659,
        kRebuildDone = 660,
        kFallBridge = 661,
        kFallBridgeActionBegin = 662,
        kFallBridgeActionEnd = 663,
        kProminence = 664,
        kLavaChange = 665,
        kNightBegin = 666,
        kFallRockBegin = 667,
        kFallRockEnd = 668,
        kNightEnd = 669,
        kChapterEnd = 670,
    };

    // GameFlags word 2: script control, the room tasks' event bit.
    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000u, kTaskBit = 0x40;

    struct cRockRow {
        D3DXVECTOR4 position;
        int delay;
    };
    // The chapter's phase names of this room, from phase kFirstPhase on.
    static constexpr int kFirstPhase = 9, kPhases = 10;
    static const char* const kPhaseNames[kPhases];
    static const cRockRow kRockTable[kRocks];
    static const int kBurstTable[5];
    static const ObjSetRule kPlacementRules[];
    static const MessageAreaManager::cCondition kTalkPoints[];
    static ObjSetPreloadPoint preloadPoints[];

    const char* ClassName() const override { return "cR140"; }
    void Start() override;
    void Update() override;
    void Release() override;

    static void RegisterFlagNames();

    // ---- the services other subsystems call
    // 1 while scene flag 32 of room 0x140 is up (the player's fall test).
    static int IsPlayerInFallArea();
    // 1 in the bridge-broken state while the rock latch is set.
    // The gate of the serpents (gm00d0 variant 11): the room's own latch
    // with flag 658, or 648 while 657 is clear.
    static int IsSerpentGateOpen();
    static int AreBridgeRocksActive() { return IsSerpentGateOpen(); }
    // 1 while no down warp counts down (talk point 1).
    static int IsGateWarpIdle();
    static void ResetStatics();

    // The room states.
    static int IsBridgeBroken();
    static int IsGateOpenState();

    // ---- Start's steps and the per-frame rules
    static void ApplyGateState();
    static void ApplyNightState();
    void SpawnRocks();
    void ClearRocks();
    void UpdateGateWarpDown();
    void UpdateGateWarpUp();
    void UpdateFallingRocks();
    void UpdateCaveClipRange();
    void UpdateTrackPitch();
    // The pitch in degrees for a player at the position with the yaw.
    float TrackPitchFor(const D3DXVECTOR4& position, float yaw) const;

    // ---- the trigger chain and the tasks (cR140Tasks.cpp)
    void CheckTriggers();
    // Rule 14: the falling bridge's end; 1 when a task started.
    int CheckFallBridgeEnd();
    void StartupEventTask(int);
    void SeenDoomTask(int);
    void BreakBridgeTask(int);
    void GateBattleTask(int);
    void GateOpenTask(int);
    void GateEventTask(int);
    void GateCloseTask(int);
    void SandClockTask(int);
    void SandClockLostTask(int);
    void RebuildBridgeTask(int);
    void BridgeBreakAgainTask(int);
    void FallBridgeSuccessTask(int);
    void FallBridgeFailTask(int);
    void LavaChangeTask(int);
    void NightBeginTask(int);
    void NightEndTask(int);
    void ChapterEndTask(int);
    // A task inline under script control 0 (the rules so marked).
    void StartControlled(void (cR140::*task)(int));
    // Soft event n of the room, waited for or not; logged.
    static int PlaySoft(int number);
    static int StartSoft(int number);
    // Effect n of the room's bank (with the room as key owner or none).
    void RoomEffect(int effect, const void* keyOwner, std::uint32_t flags) const;

    // ---- the placement and event hooks
    static void GateObjectHook(cObj* object);
    static void BridgeHookA(cObj* object);
    static void BridgeHookB(cObj* object);
    static void BridgeDebrisHook(cObj* object);
    static void FallingBridgeHook(cObj* object);
    static void SandClockHook(cObj* object);
    static void ClockGimmickHook(cObj* object);
    static void OnDoomEventCode(int cut, float frame, int code);
    static void OnGateEventCode(int cut, float frame, int code);
    static void OnSandClockEventFrame(EventHookContext context);
    static void OnSandClockEventCode(int cut, float frame, int code);
    // The first-frame test of the sand clock events (cut 0, time 0).
    static void SandClockEventAt(int cut, float time);

    static cGameObj* Placed(std::uint32_t id, int entry, int room = -2);

    // Frames until the next down warp (0: idle), and the bridge rock latch.
    static std::int32_t gateWarpCountdown;
    static std::int32_t rockLatch;

    std::int32_t rockTimer;
    std::int32_t warpDownArmed;
    std::int32_t warpUpArmed;
    std::int32_t warpUpCountdown;
    std::int32_t clipOverride;
    float savedNear;
    float savedFar;
    float savedFrustumFar;
    std::int32_t mashHandle;
    float pitchNear;
    float pitchFar;
    cObjRef rocks[kRocks];
    // Ours: the last pitch written to the tracks; the event hooks in place.
    float trackPitch;
    std::int32_t hooksRegistered;
};
