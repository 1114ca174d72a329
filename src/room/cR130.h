#pragma once
// Room 0x130, the chapter 3 city (sub-rooms 0x131-0x137): the opening and
// the bazaar battle, the catch scene and its battle, the blue dog battle,
// the lava (lava balls, the lava drop, lava surfing), the wall walk, the
// falling tower, the urban breaks and the rotary battle into area 0x140.
// Progress is in flags 513-549: Start rebuilds the room from them, Update
// runs the per-frame rules and the trigger chain (cR130Tasks.cpp).
//
// No object pointer is kept across frames; the room's fields are reset at
// Start.

#include "platform/math/D3DXMath.h"
#include "scene/MessageAreaManager.h"
#include "state/TimeScale.h"
#include "scene/cRoom.h"

#include <cstdint>

class cModelNode;
struct EventHookContext;
struct cEntryPlacementRow;
struct ObjSetRule;

class cR130 : public cRoom {
public:
    static constexpr int kRoom = 0x130;
    static constexpr int kRoom133 = 0x133, kRoom137 = 0x137;
    static constexpr std::uint32_t kEffectBank = 0xF130;
    static constexpr float kLavaBallRange = 100.0f;
    static constexpr int kSurfDamage = 1000;
    static constexpr float kCatchSizeHigh = 0.13f, kCatchSizeLow = 0.026f;

    enum eFlag : int {
        kStartupEvent = 513,
        kEv18Release = 514,
        kBazaarBattleBegin = 515,
        kBazaarBattleEnd = 516,
        kVizudCatchBegin = 517,
        kVizudCatchEnd = 518,
        kBlueDogBattleBegin = 519,
        kEva2Release = 520,
        kBlueDogBattleEnd = 521,
        kDoorBreakBegin = 522,
        kDoorBreak = 523,
        kLavaBallControl = 524,
        kLavaBallControlEnd = 525,
        kSurfPreBattle = 526,
        kLavaSurfing = 527,
        kSurfBeginEvEnd = 528,
        kSurfEnd = 529,
        kTowerSave = 530,
        kTowerIn = 531,
        kTowerUpLava = 532,
        kTowerFall = 533,
        kTowerTopCam = 534,
        kTowerFallCam = 535,
        kGoWallEnd = 536,
        kRotaryBegin = 537,
        kRotaryEnd = 538,
        kRotaryEndEv = 539,
        kDebugNote = 540,
        kUrbanBreak0 = 541,
        kUrbanBreak1 = 542,
        kUrbanBreak2 = 543,
        kLavaDropEnd = 544,
        kBm002eBroken = 546,
        kFallDeath = 547,
        kR132Read = 548,
        kSet6Saved = 549,
    };

    static constexpr std::uint32_t kEm0000 = 0x20000, kEm0051 = 0x20051, kGm0025 = 0x50025, kGm0108 = 0x50108,
                                   kGm013f = 0x5013f, kGm0162 = 0x50162, kGm0168 = 0x50168, kGm018f = 0x5018f,
                                   kGm0191 = 0x50191, kGm0228 = 0x50228, kGm0229 = 0x50229, kBm0064 = 0xc0064,
                                   kBm0069 = 0xc0069, kBm002e = 0xc002e, kBg01d0 = 0x401d0, kBg01d1 = 0x401d1,
                                   kBg01d2 = 0x401d2, kBg01dc = 0x401dc, kBg01dd = 0x401dd, kBg01de = 0x401de,
                                   kBg01e0 = 0x401e0, kEt001e = 0x6001e, kEt0081 = 0x60081, kEt0106 = 0x60106,
                                   kEt1202 = 0x61202, kEt1224 = 0x61224;

    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000u;
    // GameFlags word 6: the settle hold, the tower collider bit, the room's release bit.
    static constexpr int kStateWord = 6;
    static constexpr std::uint32_t kSettleBit = 0x4000000, kTowerBit = 0x200000, kLavaStopBits = 0x88000000u;

    static constexpr int kPhases = 9;
    static const char* const kPhaseNames[kPhases];

    struct cSpawner {
        D3DXVECTOR4 position;
        float spread;
        float countdown;
    };

    const char* ClassName() const override { return "cR130"; }
    void Start() override;
    void Update() override;
    void Release() override;

    static void RegisterFlags();
    static const cEntryPlacementRow* EntryPlacements();
    static const ObjSetRule* PlacementRules();
    static const MessageAreaManager::cCondition* TalkPoints();
    // Talk key 0: a player and no slow motion.
    static int CatchTalkCondition();
    static void TowerHook(cObj* object);
    static void RegisterHooks130();
    static void UnregisterHooks130();

    // ---- Start's steps and the per-frame rules (cR130.cpp)
    static void UrbanBreakRestore();
    void RestorePlayerPlace();
    void LavaDropRule();
    void TowerBoundaryRule();
    void LavaBallSpawner(cSpawner& spawner);
    void UrbanBreakRule();
    void FallDeathRule();
    void LavaEdgeRule();
    static void DisplayGroup2Rule();
    void HazardSpawner();
    // GameFlags word 6 bit 0x200000 while the player climbs the fallen tower.
    void TowerColliderRule();
    static void AimCollidersAlongTower();
    // The gm013f variant for the player's scene flag area (0: none, no hazard).
    int HazardVariant() const;
    void ClimbCamera();
    void WallCamera();
    static void CloseCamera();
    // Damage dealt to the enemies of set 10 (maximum less current health).
    static int SurfSetDamage();
    // The n-th enemy of set 10 (its nodes without one skipped), or null.
    static cGameObj* SurfEnemy(int n);
    static float CatchSize(int difficulty);

    // ---- the trigger chain and the tasks (cR130Tasks.cpp)
    void TriggerChain();
    enum eTask : int {
        kTaskStartupEvent, kTaskBazaarBattle, kTaskBazaarBattleEnd, kTaskVizudCatch, kTaskVizudCatchEnd,
        kTaskBlueDogBattle, kTaskBlueDogBattleEnd, kTaskLavaSurfing, kTaskTowerIn, kTaskTowerFall, kTaskGoWallEnd,
        kTaskRotaryBattle, kTaskRotaryBattleEnd, kTaskRotaryEndEvent, kTaskUrbanBreak, kTaskFallDeath, kTasks
    };
    static std::int32_t taskStarts[kTasks];
    static void CountStart(int task);
    void StartupEvent(int);
    void BazaarBattle(int);
    void BazaarBattleEnd(int);
    void VizudCatch(int);
    void VizudCatchEnd(int);
    void BlueDogBattle(int);
    void BlueDogBattleEnd(int);
    void LavaSurfing(int);
    void TowerIn(int);
    void TowerFall(int);
    void GoWallEnd(int);
    void RotaryBattle(int);
    void RotaryBattleEnd(int);
    void RotaryEndEvent(int);
    void UrbanBreak(int);
    void FallDeath(int);

    // ---- the event hooks
    static void Event5Cue(int cut, float frame, int value);
    static void SurfStart(EventHookContext context);
    static void SurfEnemiesCue(int cut, float frame, int value);
    static void TowerCameraStart(EventHookContext context);
    static void TowerCameraFrame(EventHookContext context);
    static void TowerCameraCue(int cut, float frame, int value);
    // The event's cameras: the eye toward the tower's bone 4 (top), or the
    // eye at that bone and the target at the fall's end (fall), both
    // blended by 1 / (counter + 1) a frame while the counter runs down.
    static void TowerTopCamera();
    // The tower gm018f's bone 4, or null.
    static const cModelNode* TowerBone();
    static void TowerFallCamera(float time);
    static void SurfIntroFrame(EventHookContext context);
    static void RotaryEnemyFrame(EventHookContext context);
    static void EventResetCamera(EventHookContext context);
    static void TowerEventEnd(EventHookContext context);
    static void RotaryBattleCue(int cut, float frame, int value);

    static cGameObj* Placed(std::uint32_t id, int entry, int room = -2);
    static int Flag(int n);
    static int NoScriptControl();

    // The tower cameras' blend counter (module state: cleared at Start
    // and Release).
    static std::int32_t towerBlend;

    cSpawner spawners[2];
    std::int32_t surfHold;
    std::int32_t hazardCountdown;
    std::int32_t cameraMode;
    std::int32_t urbanBusy;
    std::int32_t fadeCountdown;
    std::int32_t fadeFrames;
    std::int32_t hooksRegistered;
    TimeScaleHandle timeScale;
};
