#pragma once
// Room 0x200, chapter 4's tower: the claw foe and the passage (0x201), the
// tower entrance and the wall walk (0x202), the ceiling and the snake
// passage (0x203), the bridge, the Ruzor battle and the beast jump
// (0x204). The story is in progress flags 1409-1485: Start rebuilds the
// sub-rooms from them (cR200.cpp, with the tables and the pack rules),
// Update runs the per-frame rules (cR200Rules.cpp), the tasks are in
// cR200Tasks.cpp (to the ceiling) and cR200Bridge.cpp (to the chapter end).
//
// Stage objects are found again each time they are used; the boss and the
// wall-walk snake are self-clearing references, the snake static cleared
// by ResetStatics at Release and at the scene reset.

#include "obj/ObjSetTables.h"
#include "platform/math/D3DXMath.h"
#include "scene/RoomPhases.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;

class cR200 : public cRoom {
public:
    static constexpr int kRoom = 0x200;
    static constexpr int kClawRoom = 0x201, kEntranceRoom = 0x202, kCeilingRoom = 0x203, kBridgeRoom = 0x204;
    static constexpr int kBeastKey = 0x210;
    static constexpr std::uint32_t kEffectBank = 0xF200;
    static constexpr int kPhases = 19, kPlacementRows = 58;

    static constexpr std::uint32_t kEm0020 = 0x20020, kEm020d = 0x2020d, kEm0200 = 0x20200, kEm1000 = 0x21000;
    static constexpr std::uint32_t kPl0047 = 0x10047, kEt1103 = 0x61103, kEt0081 = 0x60081, kEt0106 = 0x60106;
    static constexpr std::uint32_t kEt0204 = 0x60204, kEt1206 = 0x61206, kEt1207 = 0x61207, kEs0058 = 0xb0058;
    static constexpr std::uint32_t kBm0009 = 0xc0009, kBm0203 = 0xc0203, kBm003b = 0xc003b, kBg0002 = 0x40002;
    static constexpr std::uint32_t kIt0400 = 0x70400, kIt0320 = 0x70320;
    static constexpr std::uint32_t kGm005a = 0x5005a, kGm0090 = 0x50090, kGm00d1 = 0x500d1, kGm011d = 0x5011d;
    static constexpr std::uint32_t kGm012b = 0x5012b, kGm0141 = 0x50141, kGm0142 = 0x50142, kGm0144 = 0x50144;
    static constexpr std::uint32_t kGm017c = 0x5017c, kGm01bb = 0x501bb, kGm01e8 = 0x501e8, kGm0200 = 0x50200;
    static constexpr std::uint32_t kGm0201 = 0x50201, kGm0204 = 0x50204, kGm020b = 0x5020b, kGm020c = 0x5020c;
    static constexpr std::uint32_t kGm020d = 0x5020d, kGm020e = 0x5020e, kGm020f = 0x5020f, kGm0215 = 0x50215;
    static constexpr std::uint32_t kGm0216 = 0x50216, kGm0218 = 0x50218, kGm0219 = 0x50219, kGm021a = 0x5021a;
    static constexpr std::uint32_t kGm021b = 0x5021b, kGm021c = 0x5021c, kGm0220 = 0x50220, kGm0221 = 0x50221;
    static constexpr std::uint32_t kGm0222 = 0x50222, kGm0223 = 0x50223, kGm0224 = 0x50224, kGm0228 = 0x50228;
    static constexpr std::uint32_t kGm0229 = 0x50229, kGm0250 = 0x50250, kGm0251 = 0x50251, kGm0252 = 0x50252;
    static constexpr std::uint32_t kGm0253 = 0x50253, kGm0254 = 0x50254, kGm0255 = 0x50255, kGm0256 = 0x50256;
    static constexpr std::uint32_t kGm0257 = 0x50257, kGm0258 = 0x50258;

    enum eFlag : int {
        SCE_FLAG_ROOM_START_EXEC = 1409,
        SCE_FLAG_ROOM_START_END = 1410,
        kPassageLatchA = 1411,
        kPassageLatchB = 1412,
        SCE_FLAG_NOVITIATE_REACH_END = 1413,
        SCE_FLAG_NOVITIATE_WAY_BREAK = 1414,
        SCE_FLAG_NOVITIATE_PLACE_NAME = 1415,
        SCE_FLAG_NOVITIATE_CLAW_EVENT_EXEC = 1416,
        SCE_FLAG_NOVITIATE_CLAW_EVENT_END = 1417,
        SCE_FLAG_NOVITIATE_CLAW_BATTLE_EXEC = 1418,
        SCE_FLAG_NOVITIATE_CLAW_BATTLE_END = 1419,
        SCE_FLAG_PASSAGE_REUNION_VAVA_READY = 1420,
        SCE_FLAG_PASSAGE_REUNION_VAVA_EXEC = 1421,
        SCE_FLAG_PASSAGE_REUNION_VAVA_BREAK = 1422,
        SCE_FLAG_PASSAGE_REUNION_VAVA_END = 1423,
        SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_EXEC = 1424,
        SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_END = 1425,
        SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_EXEC = 1426,
        SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_END = 1427,
        SCE_FLAG_PASSAGE_VERSE_END = 1428,
        SCE_FLAG_PASSAGE_RELEASE = 1429,
        SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC = 1430,
        SCE_FLAG_DESCENT_BEGIN = 1431,
        kDescentSoundLatch = 1432,
        SCE_FLAG_DESCENT_END = 1433,
        SCE_FLAG_DESCENT_LAND_BATTLE_EXEC = 1434,
        SCE_FLAG_DESCENT_LAND_BATTLE_END = 1435,
        SCE_FLAG_ENTRANCE_DOOR_OPEN = 1436,
        SCE_FLAG_ENTRANCE_DOOR_CLOSE_EXEC = 1437,
        SCE_FLAG_ENTRANCE_DOOR_CLOSE_END = 1438,
        SCE_FLAG_ENTRANCE_LOOKUP_EXEC = 1439,
        SCE_FLAG_ENTRANCE_BATTLE_EXEC = 1440,
        SCE_FLAG_ENTRANCE_BATTLE_END = 1441,
        SCE_FLAG_WALLWALK_BEGIN = 1442,
        SCE_FLAG_WALLWALK_SNAKE = 1443,
        SCE_FLAG_WALLWALK_ALL_BREAK = 1444,
        SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC = 1445,
        SCE_FLAG_WALLWALK_CLOSE_FLOOR_END = 1446,
        SCE_FLAG_WALLWALK_MANTA_END = 1447,
        SCE_FLAG_CEILING_SWITCH_EXEC = 1448,
        SCE_FLAG_CEILING_SWITCH_END = 1449,
        SCE_FLAG_CEILING_CHECK_STATUE = 1450,
        SCE_FLAG_CEILING_BATTLE_READY = 1451,
        SCE_FLAG_CEILING_BATTLE_EXEC = 1452,
        SCE_FLAG_CEILING_BATTLE_END = 1453,
        SCE_FLAG_CEILING_TOWER_EXIT = 1454,
        SCE_FLAG_SPIRAL_SNAKE_PASSING = 1455,
        SCE_FLAG_SPIRAL_FIRST_BREAK_EXEC = 1456,
        SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE = 1457,
        SCE_FLAG_SPIRAL_FIRST_BREAK_END = 1458,
        SCE_FLAG_SPIRAL_CHASE_BEGIN = 1459,
        SCE_FLAG_SPIRAL_CHASE_END = 1460,
        SCE_FLAG_SPIRAL_SNAKE_EVENT_EXEC = 1461,
        SCE_FLAG_SPIRAL_SNAKE_EVENT_PLAY = 1462,
        SCE_FLAG_SPIRAL_SNAKE_EVENT_END = 1463,
        SCE_FLAG_SPIRAL_SNAKE_BATTLE_EXEC = 1464,
        SCE_FLAG_SPIRAL_SNAKE_BATTLE_END = 1465,
        SCE_FLAG_SPIRAL_MANTA_BATTLE_ENABLE = 1466,
        SCE_FLAG_SPIRAL_MANTA_BATTLE_BEATEN = 1467,
        SCE_FLAG_BRIDGE_OBJ_READY = 1468,
        kAreaTitle9Latch = 1469,
        SCE_FLAG_BRIDGE_SNAKE_BATTLE_ENABLE = 1470,
        SCE_FLAG_BRIDGE_SNAKE_BATTLE_BEATEN = 1471,
        kBridgeBroken = 1472,
        SCE_FLAG_BRIDGE_BOSS_ADVENT_EXEC = 1473,
        SCE_FLAG_BRIDGE_BOSS_ADVENT_CAMERA = 1474,
        SCE_FLAG_BRIDGE_BOSS_ADVENT_END = 1475,
        SCE_FLAG_RUZOR_REUNION_EXEC = 1476,
        SCE_FLAG_RUZOR_REUNION_END = 1477,
        SCE_FLAG_RUZOR_BATTLE_EXEC = 1478,
        SCE_FLAG_RUZOR_BATTLE_END_READY = 1479,
        SCE_FLAG_RUZOR_BATTLE_END = 1480,
        SCE_FLAG_PANTHER_JUMP_EXEC = 1481,
        SCE_FLAG_PANTHER_JUMP_END = 1482,
        kNeverSet = 1483,
        SCE_FLAG_SPIRAL_SNAKE_READY = 1485,
    };

    // GameFlags word 2: script control, an event with hooks, the fall watch's
    // other bit; the Ruzor battle's pause bit.
    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000u, kEventHooksBit = 0x40000000u, kFallBlockBit = 0x20000000u;
    static constexpr std::uint32_t kRuzorPauseBit = 0x2000000u;

    // Restart points of the room.
    static constexpr int kBridgeCheckpoint = 10, kBeastCheckpoint = 14;

    // The pack rules: em0020 (class 1), em020d (class 0), em1000 (class 2).
    struct cPackRule {
        const char* name;
        std::uint32_t id;
        int variant;
        int openFlag;
        int closeFlag;
        std::int32_t cR200::*requested;
    };
    static constexpr int kPackRules = 3;
    static const cPackRule kPackRuleTable[kPackRules];

    static const char* const kPhaseNames[kPhases];
    static const char* const kBeastPhaseName;
    static const cEntryPlacementRow kPhaseStarts[];
    static const ObjSetRule kPlacementRules[];

    const char* ClassName() const override { return "cR200"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;
    void OnMessage(int kind, int marker) override;

    static void RegisterFlagNames();
    // After a phase preset: the latches the presets leave out.
    static void OnPhaseStart();
    static void ResetStatics();

    // ---- the pack rules (BeginLoad and the top of Update)
    void RunPackRules();

    // ---- the rules Start shares with Update (cR200Rules.cpp)
    void PassagePlacementSwitch() const;
    void DescentEnemySetRule() const;
    void EntranceDoorRule() const;
    void LookupEffectRule() const;
    void TowerExitRule() const;
    void FirstBreakRule() const;
    static void EnemySet10Rule();
    static void EnemySet20Rule();
    void EnvironmentRule();
    // Mode 2 or 3 applied (reset, the switches) unless already in it.
    void ApplyEnvMode(int mode);

    // ---- the per-frame rules, in Update's order
    void PassageCamera();
    void LowerCorridorCamera();
    void TowerTopCamera();
    void BridgeCamera();
    void TowerClimbCamera();
    void SpiralMirrorRule();
    void DescentHoldCamera();
    void PassageLatches();
    void WayBreak();
    void ReleaseSwitches();
    void VerseEnd();
    void DescentEnd();
    void WallWalkGuard();
    void LandingBattleTrigger();
    void DoorHandleTrigger();
    void LookupTrigger();
    void WallWalkSnake();
    void WallWalkFallWatch();
    void WallWalkPush();
    void AllBreak();
    void CloseFloorTrigger();
    void TowerExit();
    void FirstBreakTrigger();
    void ChaseBegin();
    void ChaseEnd();
    void ChaseFallWatch();
    void MantaBeaten();
    void SnakeBeaten();
    void BridgeBossTrigger();
    void GuideRules();
    void SubRoomParameters();
    void EffectParameters();

    // ---- the tasks to the ceiling (cR200Tasks.cpp)
    void RoomStartTask(int);
    void MessageTask(int);
    void ClawBattleTask(int);
    void VavaReunionTask(int);
    void BlueDogTask(int);
    void MoonClockTask(int);
    void LandingBattleTask(int);
    void DoorTask(int);
    void DoorCloseTask(int);
    void LookupTask(int);
    void EntranceBattleTask(int);
    void WallWalkFallTask(int);
    void CloseFloorTask(int);
    void CeilingReadyTask(int);
    void CeilingSwitchTask(int);
    void CeilingBattleTask(int);
    void SnakeReadyTask(int);
    // ---- the tasks to the chapter end (cR200Bridge.cpp)
    void SnakePassingTask(int);
    void ChaseRespawnTask(int);
    void FirstBreakTask(int);
    void SpiralSnakeEventTask(int);
    void SpiralSnakeBattleTask(int);
    void BridgeBossTask(int);
    void BossAdventTask(int);
    void PlatformRideTask(int);
    void PlatformLandTask(int);
    void PlatformFailTask(int);
    void RuzorReunionTask(int);
    void RuzorBattleTask(int);
    void BeastJumpTask(int);
    void BeastWatchTask(int);
    void ChapterEndTask(int);
    void BeastFailTask(int);
    void BossEndCleanUp();
    // Camera follow on bone b of the gm0141 platform.
    // The aim on bone `bone` of gm0141; with `distance` also the 8-unit distance.
    void CameraFollowOnBone(int bone, bool distance = true) const;
    // Guide rule E (platform gm0200) and F (gm0201).
    void RuzorGuide(std::uint32_t platform) const;
    // The beast jump's time limit by difficulty.
    static int BeastJumpFrames(int difficulty);
    // A Ruzor battle phase's exit test: pause bit clear and vitality at or
    // under the share of the maximum (truncated).
    static int RuzorPhaseOver(const cGameObj* ruzor, float share);
    // One frame on the phase's platform (its guide rule and gravity); the
    // phase run until its exit test, then its 60 counted frames.
    void RuzorPlatformFrame(std::uint32_t platform);
    void RuzorPhaseUntil(cObjRef& ruzor, std::uint32_t platform, float share);

    // ---- placement hooks
    // gm0250-gm0252 and gm0228-gm0229 share their hooks.
    static void OnGm0250(cObj* object);
    static void OnGm017c(cObj* object);
    static void OnGm01e8(cObj* object);
    static void OnGm011d(cObj* object);
    static void OnGm0204(cObj* object);
    static void OnGm005a(cObj* object);
    static void OnGm021c(cObj* object);
    static void OnGm021b(cObj* object);
    static void OnGm0228(cObj* object);
    static void OnGm01bb(cObj* object);
    static void OnGm0142(cObj* object);
    static void OnGm0141(cObj* object);
    static void OnBm003b(cObj* object);
    // ---- event hooks
    static void OnVavaBreakCode(int cut, float frame, int code);
    static void OnBridgeObjectsOff(EventHookContext context);
    static void OnBridgeObjectsOn(EventHookContext context);
    static void OnBridgeObjectsOffSecond(EventHookContext context);
    static void OnBridgeObjectsBack(EventHookContext context);
    static void OnBridgeJumpCode(int cut, float frame, int code);
    static void OnReunionCode(int cut, float frame, int code);
    static void OnClawGateFrame(EventHookContext context);
    static void OnBridgeObjectsReleased(EventHookContext context);
    static void OnPlayerSubMotionCode(int cut, float frame, int code);

    // The live object of a placement of the room (any sub-room), or null.
    static cGameObj* Placed(std::uint32_t id, int entry);
    static cGameObj* AsGameObj(cObj* object);
    // The stage platform held by the reference, else found again (and held).
    static cGameObj* Stage(cObjRef& ref, std::uint32_t id, int entry);
    // Force-spawned, waited for and held by the reference.
    cGameObj* ForceStage(cObjRef& ref, std::uint32_t id, int entry) const;
    // Event (kind, number) played and waited for, logged.
    static int PlayRoomEvent(int kind, int number);
    // Counted events: the counter started, then stopped after the events.
    static void BeginCounted();
    static int EndCounted();
    static int Idle();
    static int PlayerGrounded();
    // Up and facing vectors of the player (rotation matrix, then yaw).
    static D3DXVECTOR4 PlayerUp();
    static D3DXVECTOR4 PlayerFacing();
    static void Checkpoint(int point);

    // Statics of the room.
    static std::int32_t objectsEnabled;
    static cObjRef wallWalkSnake;

    D3DXVECTOR4 mMirrorPos;
    std::int32_t mWallWalkFlag;
    std::int32_t mLookState;
    std::int32_t mLookCount;
    float mTopDistance;
    float mTopYawDeg;
    std::int32_t mTowerSide;
    std::int32_t mTowerSideCount;
    float mTowerHeight;
    std::int32_t mSwitchCamMode;
    std::int32_t mSavedView[4];
    std::uint8_t mHoldCam;
    std::int32_t mHoldCamSlow;
    std::int32_t mPackEm0020;
    std::int32_t mPackEm020d;
    std::int32_t mPackEm1000;
    cObjRef mBoss;
    cObjRef mStageGm0141;
    cObjRef mStageGm0200;
    cObjRef mStageGm0201;
    cObjRef mStageGm0215;
    std::int32_t mEnvMode;
    float mChaseFloor;
    // Ours: the event hooks in place; a refused pack request logged once.
    std::int32_t mHooksRegistered;
    std::int32_t mPackRefusedLogged;
    std::int32_t mPackRefused;
    // Ours: the eye-clamp word the tower top camera raised this frame.
    std::int32_t mEyeClamped;
};
