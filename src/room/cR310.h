#pragma once
// Room 0x310, chapter 9 (sub-rooms 0x311-0x315): tilted and spherical
// walkways where the player's up direction follows the ground. Progress is
// in flags 1792-1859; Start rebuilds the room from them, Update runs a fixed
// chain of trigger functions (cR310Tasks.cpp), the surface direction by
// the area the player stands in (tables A and B, through cColliderSet) and
// the per-frame steps.
//
// The saved-ball block is the checkpoint block's scratch area (256 bytes;
// the layout is ours, kept in a save): slot i at offset 80 * i holds the
// rotation matrix (16 floats) and the position (4 floats) of gm0055 80 + i,
// so 160 bytes are used. It is save data: a slot with a non-finite value
// is refused and the ball keeps its placed pose. The block pointer is taken
// again at each Start; objects are found again when used; the ship foes'
// links are self-clearing references, dropped at Release.

#include "obj/ObjSetTables.h"
#include "platform/math/D3DXMath.h"
#include "scene/cRoom.h"
#include "sound/cObjRef.h"

#include <cstdint>

class cGameObj;
class cObj;

class cR310 : public cRoom {
public:
    static constexpr int kRoom = 0x310;
    static constexpr std::uint32_t kEm00a0 = 0x200a0, kGm0055 = 0x50055, kGm0091 = 0x50091, kGm0352 = 0x50352;
    static constexpr std::uint32_t kGm0302 = 0x50302, kGm0335 = 0x50335, kGm0338 = 0x50338, kGm0353 = 0x50353;
    static constexpr std::uint32_t kGm0354 = 0x50354, kGm0355 = 0x50355, kGm030b = 0x5030b, kGm01e8 = 0x501e8;
    static constexpr std::uint32_t kEt0106 = 0x60106, kEt0081 = 0x60081, kBg005a = 0x4005a, kWp0128 = 0x30128;
    static constexpr std::uint32_t kGm0339 = 0x50339, kBm0009 = 0xc0009;

    enum eFlag : int {
        kStarted = 1792,
        kStartupEvent = 1793,
        kSceneFlag24Seen = 1794,
        kDisappearOnFountain = 1795,
        kFountainBattleBegin = 1796,
        kRainbowAppear = 1798,
        kRainbowControl = 1799,
        kBallBattleBegin = 1800,
        kBallBattleEnd = 1801,
        kBallKeySet = 1802,
        kSnakeBallFall = 1803,
        kSnakeBallEnd = 1805,
        kSnakeBallReadEnd = 1806,
        kTransformGearBegin = 1807,
        kGearLock = 1809,
        kGearEnd = 1810,
        kGm01bcReadEnd = 1812,
        kBazaarBallFall = 1813,
        kBazaarBallReadEnd = 1814,
        kTreasureOpen = 1815,
        kTreasure20 = 1816,
        kReplayExec = 1822,
        kBazaarKeyAppear = 1823,
        kTreasureRoom = 1824,
        kHaloFootholdErase = 1825,
        kShipBattleBegin = 1826,
        kShipBattleEnd = 1827,
        kShipFoeLinked1 = 1828,
        kShipFoeLinked2 = 1829,
        kLongFallBegin = 1830,
        kLongFallEnd = 1831,
        kFootholdBattleBegin = 1832,
        kFootholdBattleOver = 1833,
        kLongFallResultEnd = 1834,
        kStairsBallFall = 1835,
        kStairsShift1 = 1836,
        kStairsShift2 = 1837,
        kStairsShift3 = 1838,
        kStairsBroken36 = 1839,
        kStairsVerseStart = 1843,
        kStairsVerseEnd = 1844,
        kTransformBattleBegin = 1845,
        kTransformBattleEnd = 1846,
        kChapterEnd = 1847,
        kLeachSnakeArea = 1848,
        kLeachBazaarArea = 1849,
        kArea61Reached = 1853,
        kEv67Release = 1854,
        kEva8Read = 1855,
        kEva8Release = 1856,
        kEva6Read = 1857,
        kEva6Release = 1858,
        kTransformBattleOver = 1859,
    };

    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000u, kTaskBit = 0x40;
    static constexpr float kSettleStart = 120.0f, kSettleHeld = 60.0f;
    static constexpr int kBallSlots = 2, kBallSlotBytes = 80;
    static constexpr int kAreas = 21;

    // A surface direction row: the area and its two tables' choices.
    enum eChoice : int { kNone = 0, kResetOnly = 1, kDirection = 2 };
    struct cSurfaceRow {
        int area;
        int choiceA;
        D3DXVECTOR3 a;
        int choiceB;
        D3DXVECTOR3 b;
    };
    static const cSurfaceRow kSurfaceRows[kAreas];
    static const int kAreaOrder[kAreas];

    // Fall-trigger gates {key, appear, vanish} and respawn remaps {key,
    // appear, vanish, point} of the room (a later matching remap wins).
    struct cFallGate {
        int key;
        int appear;
        int vanish;
    };
    struct cRespawnRemap {
        int key;
        int appear;
        int vanish;
        int point;
    };
    static const cFallGate kFallGates[];
    static const cRespawnRemap kRespawnRemaps[];
    // 1 while the fall trigger of the key is live by its gate row (keys
    // without a row are live).
    static int IsFallTriggerLive(int key);
    // The respawn point of the key by the remaps, or fallback.
    static int RespawnPointFor(int key, int fallback);

    const char* ClassName() const override { return "cR310"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;
    void OnMessage(int kind, int marker) override;

    static void RegisterFlagNames();
    // A chapter started at a phase: 1806 set when 1807 is.
    static void OnPhaseStart();
    static const ObjSetRule* PlacementRules();
    static void ResetStatics();

    // ---- the surface direction (cR310.cpp)
    // The first area of the order that holds the player, or -1.
    int AreaOfPlayer() const;
    static const cSurfaceRow* SurfaceRowOf(int area);
    // Table A by area: 1 when it applied a direction or a reset.
    int ApplyTableA(int area, int smooth);
    // The grounded rule: by the mesh's owner, else table B.
    int ApplyGrounded(int area);
    void SetSurface(const D3DXVECTOR3& v, int smooth);
    void ResetSurface();
    void UpdateSettleTimer();
    void UpdateSurface();

    // ---- the saved balls
    static void StoreBalls(cR310* room);
    // Callbacks 19 and 20: the ball restored from its slot when 1827 is set.
    static void RestoreBall(cObj* ball, int slot);
    static void OnBall80(cObj* ball);
    static void OnBall81(cObj* ball);
    // Spawn callbacks 2, 12, 14-17 (the switches and the stairs footholds).
    static void OnFountainSwitch(cObj* object);
    static void OnHaloSwitch(cObj* object);
    static void OnFoothold36(cObj* object);
    static void OnFoothold37(cObj* object);
    static void OnFoothold38(cObj* object);
    static void OnFoothold39(cObj* object);
    static std::uint8_t* BallBlock() { return savedBalls; }

    // ---- the chain and the tasks (cR310Tasks.cpp)
    void CheckTriggers();
    void TreasureBoxes();
    void LinkShipFoes();
    void StartLongFall();
    // The gm0353 and bg005a placements' value (the long fall's footholds).
    static void LongFallPlacements(int value);
    void StairsVerseEnd();
    void TaskOpening(int);
    void TaskWeaponLost(int);
    void TaskGearEnd(int);
    void TaskBazaarIn(int);
    void TaskShipFoe(int);
    void TaskShipEnd(int);
    void TaskTransformIn(int);
    void TaskTransformEnd(int);
    void TaskChapterEnd(int);
    int PlayerGroundedOnMesh() const;
    cObj* PlayerGroundOwner() const;
    cGameObj* Placed(std::uint32_t id, int entry) const;

    // Statics of the room's code.
    static std::int32_t hintCounter;
    static std::int32_t brokenFootholds;
    static std::uint8_t* savedBalls;
    static std::int32_t ballRefusedLogged;
    static cObjRef shipBall[kBallSlots];

    float settleTimer;
    std::int32_t startValues[4];
    std::int32_t layoutRequested;
    std::int32_t hintLoaded;
    std::int32_t gearPackRequested;
    std::int32_t weaponEventStarted;
    // Ours: the last direction set and whether it was smoothed (-1 reset).
    D3DXVECTOR3 lastDirection;
    std::int32_t lastSmoothed;
    std::int32_t surfaceSets;
};
