#pragma once
// Room 0x110, the station area (sub-rooms 0x111-0x115): the shutter and
// the underground barrier battle, the transform elevator, the shop, the
// battle in the station, the first boss's recollection battle and the two
// fights with em0071 on the bridge and the stairs. Start rebuilds the
// room from progress flags 257-309; Update runs the room's rules in a
// fixed order and starts one scenario task per milestone.
//
// Objects are found again every frame (or kept by self-clearing
// references); the statics are cleared at Start, Release and the scene
// reset.

#include "platform/math/D3DXMath.h"
#include "scene/MessageAreaManager.h"
#include "scene/RoomCrowd.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

struct EventHookContext;
struct cEntryPlacementRow;
struct ObjSetRule;

class cR110 : public cRoom {
public:
    static constexpr int kRoom = 0x110;
    static constexpr int kRoom113 = 0x113;
    static constexpr int kRoom115 = 0x115;
    static constexpr std::uint32_t kEffectBank = 0xF110;
    static constexpr int kHintResource = 1;
    static constexpr int kCrowds = 3;
    static constexpr int kCrowd13 = 13;
    static constexpr int kWeaponHelpRuns = 3;

    enum eFlag : int {
        kStart = 257,
        kTrapOpened = 258,
        kTrapDone = 259,
        kShutter = 260,
        kHelp1Seen = 261,
        kHelp2Trigger = 262,
        kHelp2Seen = 263,
        kTransformFirstExec = 264,
        kTransformThrough = 265,
        kEscortAStop = 266,
        kEscortBStop = 267,
        kAppearKey = 268,
        kSetKey = 269,
        kInStationCanExec = 270,
        kInStationExec = 271,
        kInStationEnd = 272,
        kTransformTrans = 273,
        kTransformTransEnd = 274,
        kTfElevator = 275,
        kTfElevatorR115Out = 276,
        kTfElevatorR111In = 277,
        kShowShopCircle = 278,
        kStationBattle = 279,
        kStationBattleRead = 280,
        kStationBattleVizud = 281,
        kStationBattleEnd = 285,
        kWeaponHelpEnd = 286,
        kRestart0Saved = 287,
        kInDoorClose = 288,
        kCrowdsOff = 289,
        kBossEventExec = 290,
        kBossBattleExec = 291,
        kBossReadEnd = 292,
        kBossBattleEnd = 293,
        kVizudBridgeExec = 294,
        kVizudBridgeEnd = 295,
        kBridgeEvent176 = 296,
        kStairBattleStarted = 297,
        kVizudBattleEnd = 298,
        kBossCue1 = 299,
        kEv02Read = 300,
        kEv02Release = 301,
        kEv8eRead = 302,
        kEv8eRelease = 303,
        kEva9Read = 304,
        kEva9Release = 305,
        kMessage6Paid = 306,
        kAreaTitle1 = 309,
        kPl010bFlag = 310,
    };

    // Object ids.
    static constexpr std::uint32_t kEm0071 = 0x20071;
    static constexpr std::uint32_t kPl0019 = 0x10019, kPl0044 = 0x10044, kPl0101 = 0x10101, kPl0102 = 0x10102,
                                   kPl0105 = 0x10105, kPl010b = 0x1010b;
    static constexpr std::uint32_t kWp0128 = 0x30128;
    static constexpr std::uint32_t kGm000e = 0x5000e, kGm0090 = 0x50090, kGm00a0 = 0x500a0, kGm010c = 0x5010c,
                                   kGm012d = 0x5012d, kGm0140 = 0x50140, kGm0170 = 0x50170, kGm017d = 0x5017d,
                                   kGm017e = 0x5017e, kGm017f = 0x5017f, kGm0180 = 0x50180, kGm0185 = 0x50185,
                                   kGm0186 = 0x50186, kGm01b0 = 0x501b0, kGm01b2 = 0x501b2, kGm01b5 = 0x501b5,
                                   kGm01b9 = 0x501b9, kGm01ba = 0x501ba, kGm01bc = 0x501bc, kGm01be = 0x501be,
                                   kGm0228 = 0x50228, kGm0229 = 0x50229;
    static constexpr std::uint32_t kBm0009 = 0xc0009, kBm0013 = 0xc0013, kBm0024 = 0xc0024, kBm0025 = 0xc0025,
                                   kBm0026 = 0xc0026, kBm003d = 0xc003d, kBm0052 = 0xc0052, kBm0053 = 0xc0053;
    static constexpr std::uint32_t kEt0052 = 0x60052, kEt0053 = 0x60053, kEt0080 = 0x60080, kEt0081 = 0x60081,
                                   kEt0100 = 0x60100, kEt0106 = 0x60106, kEt0110 = 0x60110, kEt0205 = 0x60205,
                                   kEt0206 = 0x60206, kEt1100 = 0x61100;
    static constexpr std::uint32_t kIt0202 = 0x90202, kIt0303 = 0x90303, kIt0400 = 0x90400;
    static constexpr std::uint32_t kBg0002 = 0x40002, kBg0005 = 0x40005, kBg0006 = 0x40006, kBg0007 = 0x40007,
                                   kBg0009 = 0x40009, kBg0010 = 0x40010, kBg0011 = 0x40011, kBg0013 = 0x40013,
                                   kBg002a = 0x4002a, kBg0030 = 0x40030, kBg0045 = 0x40045, kBg0046 = 0x40046,
                                   kBg0064 = 0x40064, kBg0130 = 0x40130, kBg1002 = 0x41002;

    // GameFlags words and bits.
    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000, kHooksBit = 0x40000000, kControlAllowedBit = 0x8000000,
                                   kEventBit = 0x400000, kBridgeBit = 0x80000, kBattleHoldBit = 0x10;
    static constexpr int kStationWord = 3;
    static constexpr std::uint32_t kStationEndBit = 0x40000000;
    static constexpr int kRoomWord = 18;
    static constexpr std::uint32_t kHelp1Bit = 0x80000000, kHelp2Bit = 0x40000000, kBossRunBit = 0x10000000,
                                   kFirstBossBit = 0x08000000, kStairRoomBit = 0x04000000,
                                   kStairCountBit = 0x02000000, kStairEndBit = 0x01000000, kStationBit = 0x20000000;

    // The water plane (rule 12).
    static constexpr float kWaterHeight = -48.86f;
    static constexpr int kWaterFrames = 60;
    static constexpr int kWaterCap = 3600;

    const char* ClassName() const override { return "cR110"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;
    void OnMessage(int message, int value) override;

    // The room's row in the phase table.
    static void RegisterFlags();
    static void OnStartPhase();
    static const cEntryPlacementRow* EntryPlacements();
    // The placement rules of the area (room 0x110's ObjSetArea rows).
    static const ObjSetRule* PlacementRules();
    // The rules, hooks and talk points installed (at start-up).
    static const MessageAreaManager::cCondition* TalkPoints();
    static int GateNotTakenCondition();

    // The rules of Update (cR110.cpp), in order.
    void UpdateFilterZones();
    void UpdateCrowds();
    void UpdateCrowd13();
    void UpdateRoomWords();
    void UpdateShutter();
    void UpdateTrapDoor();
    void UpdateWaterPlane();
    void UpdateDoor();
    void UpdateKeyPole();
    void UpdateLedgeHint();
    void UpdateTransform();
    void UpdateStairsCamera();
    void UpdateWeaponHelps();
    void UpdateBattleStarts();
    void ForgetRetired();

    // The scenario tasks (cR110Tasks.cpp), counted as they start.
    enum eTask : int {
        kTaskIntro, kTaskEscortA, kTaskEscortB, kTaskLedgeHint, kTaskSetKey, kTaskInStation, kTaskFinisher,
        kTaskInStationHint, kTaskTransform, kTaskElevator, kTaskShowShop, kTaskStationBattle, kTaskHelp1,
        kTaskHelp2, kTaskBossBattle, kTaskBridge, kTaskStairBattle, kTasks
    };
    static void CountStart(int task);
    static void EnableEnemySet110(int set);
    // RoomSaveCheckpoint on the room's restart point, logged.
    static int SaveRestart(int point);
    void IntroTask(int);
    void EscortTask(int which);
    void LedgeHintTask(int);
    void KeyAppear();
    void SetKeyTask(int);
    void InStationBattleTask(int);
    void InStationFinisherTask(int);
    void InStationHintTask(int);
    void TransformTask(int);
    void ElevatorTask(int);
    void ShowShopTask(int);
    void StationBattleTask(int);
    void WeaponHelpTask(int which);
    void BossBattleTask(int);
    void VizudBridgeTask(int);
    void StairBattleTask(int);
    void StairCutIn(int gate);

    // The placement hooks.
    static void ShutterHook(cObj* object);
    static void TransformGateHook(cObj* object);
    static void KeyHolderHook(cObj* object);
    static void KeyPoleHook(cObj* object);
    static void TransformDeviceHook0(cObj* object);
    static void TransformDeviceHook1(cObj* object);
    static void StationGateHook(cObj* object);
    static void DoorHook(cObj* object);
    static void BossLinkHook(cObj* object);
    static void BossHook(cObj* object);
    static void BridgeHook(cObj* object);
    static void StairGimmickHook(cObj* object);
    static void BreakableHook(cObj* object);

    // The event hooks.
    static void Event35Frame(EventHookContext context);
    static void Event35End(EventHookContext context);
    static void BossCutFrame(EventHookContext context);
    static void BossCutEnd(EventHookContext context);
    static void BossEndFrame(EventHookContext context);
    static void Event55Cue(int cut, float frame, int value);
    static void Event55End(EventHookContext context);
    static void PassersByCue(int cut, float frame, int value);
    static void ItemCue(int cut, float frame, int value);
    static void BossPoseStart(EventHookContext context);
    static void BossPoseCue(int cut, float frame, int value);
    static void BridgeStart(EventHookContext context);
    static void BridgeFrame(EventHookContext context);
    static void BridgeCue(int cut, float frame, int value);
    static void BridgeEnd(EventHookContext context);
    static void BridgeBlendStart(EventHookContext context);
    static void BridgeBlendFrame(EventHookContext context);
    // Event 161's frame step on the cut and its frame.
    static void BridgeBlendAt(int cut, float frame);
    static void BridgeBlendEnd(EventHookContext context);

    // The stair enemy's health: the bridge enemy's, at least half.
    static int StairEnemyHealth(int saved, int maximum);
    // The object of the placement in the room (-1: this area), or null.
    static cGameObj* Placed(std::uint32_t id, int entry, int room = kRoom);
    static int Flag(int n);
    static int NoScriptControl();
    static int ControlAllowed();

    // Module state of the room file.
    struct cStatics {
        cObjRef passersBy[2];
        cObjRef spare;
        std::int32_t blendFrames = 0;
        cObjRef bridgeEnemy;
        float cameraBlend = 0.0f;
        std::int32_t crowd13Spawned = 0;
        // Raised while the elevator area is active (before 275).
        std::int32_t elevatorArea = 0;
        D3DXVECTOR4 blendPosition{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR4 blendAngles{0.0f, 0.0f, 0.0f, 0.0f};
        // Task starts by task, for the tests' count.
        std::int32_t taskStarts[kTasks] = {};
    };
    static cStatics statics;
    static void ClearStatics();

    std::int32_t hillSide;
    std::int32_t hillFrames;
    cObjRef battleEnemy;
    RoomCrowd crowds[kCrowds];
    std::int32_t* savedHealth;
    std::int32_t gateDone[2];
    float gateTime[2];
    std::int32_t lastStairHits;
    std::int32_t bossPackRequested;
    std::int32_t cameraDistanceLatch;
    std::int32_t help2Frames;
    std::int32_t helpRunning[2];
    std::int32_t helpRuns[2];
    std::int32_t lastHelp;
    std::int32_t messageCountdown;
    std::int32_t ledgeHint;
    cObjRef keyWeapon;
};
