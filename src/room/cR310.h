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
// and the word at 160 + 4 * i the tag kBallTag once the slot was stored, so
// 168 bytes are used. The area is shared with other rooms' scripts and
// zeroed by a phase start, so a slot without its tag was never stored and
// is not read. It is save data: a slot with a non-finite value is refused
// and the ball keeps its placed pose. The block pointer is taken
// again at each Start; objects are found again when used; the ship foes'
// links are self-clearing references, dropped at Release.

#include "obj/ObjSetTables.h"
#include "platform/math/D3DXMath.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;
class cObj;

class cR310 : public cRoom {
public:
    static constexpr int kRoom = 0x310;
    static constexpr std::uint32_t kEm00a0 = 0x200a0, kGm0055 = 0x50055, kGm0091 = 0x50091, kGm0352 = 0x50352;
    static constexpr std::uint32_t kGm0302 = 0x50302, kGm0335 = 0x50335, kGm0338 = 0x50338, kGm0353 = 0x50353;
    static constexpr std::uint32_t kGm0354 = 0x50354, kGm0355 = 0x50355, kGm030b = 0x5030b, kGm01e8 = 0x501e8;
    static constexpr std::uint32_t kEt0106 = 0x60106, kEt0081 = 0x60081, kBg005a = 0x4005a, kWp0128 = 0x30128;
    static constexpr std::uint32_t kGm0339 = 0x50339, kBm0009 = 0xc0009, kGm0092 = 0x50092, kEm0020 = 0x20020;
    static constexpr std::uint32_t kGm0332 = 0x50332, kGm0334 = 0x50334, kGm0323 = 0x50323;
    static constexpr std::uint32_t kBm0043 = 0xc0043;
    // More broken footholds than this in the long fall raise mark bit 0.
    static constexpr int kFootholdsForMark = 23;
    static constexpr std::uint32_t kGroupMaskWord = 0x20000;

    enum eFlag : int {
        kStarted = 1792,
        SCE_FLAG_STARTUP_EVENT = 1793,
        kSceneFlag24Seen = 1794,
        SCE_FLAG_DISAPPEAR_ON_FOUNTAIN = 1795,
        SCE_FLAG_FOUNTAIN_BATTLE_BEGIN = 1796,
        SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR = 1798,
        SCE_FLAG_FOUNTAIN_RAINBOW_CONTROL = 1799,
        SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN = 1800,
        SCE_FLAG_FOUNTAIN_BALL_BATTLE_END = 1801,
        SCE_FLAG_FOUNTAIN_BALL_KEY_SET = 1802,
        SCE_FLAG_SNAKE_BALL_FALL = 1803,
        kSnakeBallRolling = 1804,
        SCE_FLAG_SNAKE_BALL_END = 1805,
        SCE_FLAG_SNAKE_BALL_READ_END = 1806,
        SCE_FLAG_TRANSFORM_GEAR_BEGIN = 1807,
        SCE_FLAG_TRANSFORM_MONOLITH_BREAK = 1808,
        SCE_FLAG_TRANSFORM_GEAR_LOCK = 1809,
        SCE_FLAG_TRANSFORM_GEAR_END = 1810,
        SCE_FLAG_TRANSFORM_GEAR_BARRIER_OFF = 1811,
        SCE_FLAG_GM01BC_READ_END = 1812,
        SCE_FLAG_BAZAAR_BALL_FALL = 1813,
        SCE_FLAG_BAZAAR_BALL_READ_END = 1814,
        SCE_FLAG_BAZAAR_TREASURE_OPEN = 1815,
        SCE_FLAG_BAZAAR_TREASURE_OPEN_20 = 1816,
        SCE_FLAG_BAZAAR_TREASURE_OPEN_21 = 1817,
        SCE_FLAG_BAZAAR_TREASURE_OPEN_22 = 1818,
        SCE_FLAG_BAZAAR_TREASURE_OPEN_23 = 1819,
        SCE_FLAG_BAZAAR_TREASURE_OPEN_24 = 1820,
        SCE_FLAG_BAZAAR_REPLAY_EXEC = 1822,
        SCE_FLAG_BAZAAR_KEY_APPEAR = 1823,
        kTreasureRoom = 1824,
        SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE = 1825,
        SCE_FLAG_SHIP_BATTLE_BEGIN = 1826,
        SCE_FLAG_SHIP_BATTLE_END = 1827,
        kShipFoeLinked1 = 1828,
        kShipFoeLinked2 = 1829,
        SCE_FLAG_LONG_FALL_BEGIN = 1830,
        SCE_FLAG_LONG_FALL_END = 1831,
        SCE_FLAG_FOOTHOLD_BATTLE_BEGIN = 1832,
        kFootholdBattleOver = 1833,
        SCE_FLAG_LONG_FALL_RESULT_END = 1834,
        SCE_FLAG_STAIRS_BALL_FALL = 1835,
        SCE_FLAG_STAIRS_BALL_SHIFT_1 = 1836,
        SCE_FLAG_STAIRS_BALL_SHIFT_2 = 1837,
        SCE_FLAG_STAIRS_BALL_SHIFT_3 = 1838,
        SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36 = 1839,
        SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_37 = 1840,
        SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_38 = 1841,
        SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_39 = 1842,
        kStairsVerseStart = 1843,
        kStairsVerseEnd = 1844,
        SCE_FLAG_TRANSFORM_BATTLE_BEGIN = 1845,
        SCE_FLAG_TRANSFORM_BATTLE_END = 1846,
        SCE_FLAG_CHAPTER_END = 1847,
        SCE_FLAG_LEACH_SNAKE_AREA = 1848,
        SCE_FLAG_LEACH_BAZAAR_AREA = 1849,
        kArea61Reached = 1853,
        SCE_FLAG_EV67_RELEASE = 1854,
        SCE_FLAG_EVA8_READ = 1855,
        SCE_FLAG_EVA8_RELEASE = 1856,
        kEva6Read = 1857,
        SCE_FLAG_EVA6_RELEASE = 1858,
        kTransformBattleOver = 1859,
    };

    // The chapter's phases (phase 0 of room 0x320 heads to the clear area).
    enum ePhaseChapter09 : int {
        ePhaseChapter09Start = 1,
        ePhaseChapter09LeachFountain,
        ePhaseChapter09BallBattleBegin,
        ePhaseChapter09BallBattleEnd,
        ePhaseChapter09Snake,
        ePhaseChapter09TransGear,
        ePhaseChapter09TransGearEnd,
        ePhaseChapter09LeachBazaar,
        ePhaseChapter09BazaarTreasure,
        ePhaseChapter09ShipFoe,
        ePhaseChapter09LongFall,
        ePhaseChapter09StairsEnter,
        ePhaseChapter09NovitiateWay,
        ePhaseChapter09NovitiateEnter,
        ePhaseChapter09ToClearArea = 0,
    };

    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000u, kTaskBit = 0x40;
    static constexpr float kSettleStart = 120.0f, kSettleHeld = 60.0f;
    static constexpr int kBallSlots = 2, kBallSlotBytes = 80, kBallTagsAt = 160;
    static constexpr std::uint32_t kBallTag = 0x6c6c6162; // "ball"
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
    // The player guide: (3, 10, 4) turned by the player's rotation.
    void UpdateGuide();
    // The layout data 0x61106 let go when the room requested it.
    void ReleaseLayout();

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
    // Spawn callbacks 1, 3-11, 13, 18, 21 and 22 (the switches, the gates,
    // the balls, the gears, the landing foothold and the stairs ball).
    static void OnLockSwitch(cObj* object);
    static void OnSnakeSwitch(cObj* object);
    static void OnFountainBall(cObj* object);
    static void OnBallGate(cObj* object);
    static void OnSnakeGate(cObj* object);
    static void OnMonolith(cObj* object);
    static void OnGearLamp(cObj* object);
    static void OnGearHandle(cObj* object);
    static void OnGearLock(cObj* object);
    static void OnTreasureGate(cObj* object);
    static void OnLandingFoothold(cObj* object);
    static void OnTiltedStairs(cObj* object);
    static void OnLongFallGear(cObj* object);
    static void OnStairsBall(cObj* object);
    static std::uint8_t* BallBlock() { return savedBalls; }

    // ---- the chain and the tasks (cR310Tasks.cpp)
    void CheckTriggers();
    // Rows 1-14 and 15-21 of the chain: 1 when a row stopped it.
    int CheckFountainToSnake();
    int CheckGearsToBazaar();
    int KeyGateRow(int entry, int set, void (cR310::*task)(int), std::uint32_t control);
    void SwitchAndGearSteps();
    void StairsSteps();
    void HideHint();
    // The room's scene flag entries of the key on or off.
    void SetKeyAreas(int key, int on) const;
    // Collision group 50 and gm0332 20's lock by (1848 set and 1805 clear).
    void SnakeAreaLock();
    void TreasureBoxes();
    void LinkShipFoes();
    void StartLongFall();
    // The gm0353 and bg005a placements' value (the long fall's footholds).
    static void LongFallPlacements(int value);
    // The gm0302, gm0335, gm0339 and bm0009 placements held.
    static void HoldFallSwitches();
    // After the long fall's reset: the footholds held for two frames, the
    // gear brought out, then the footholds released.
    void TaskLongFallFootholds(int);
    // Event 54's command: values 0 and 1 go to the footholds' placements.
    static void OnFootholdCommand(int cut, float frame, int value);
    void StairsVerseEnd();
    // bm0043 90-92 against enemy sets 28-30: a breakable with every piece
    // broken enables its set and, before the verse's end, starts the verse.
    void StairsBreakables();
    // 1 when the player carries a wp0128.
    static int CarriesWp0128();
    // Shared event 103's frames: the area title at cut 1 frame 20.
    static void OnOpeningFrame(EventHookContext context);
    static constexpr int kAreaTitle = 15;
    // The chapter end's walk: the point and its radius.
    static constexpr float kEndWalkX = 596.93f, kEndWalkY = 874.43f, kEndWalkZ = 1143.88f;
    static constexpr int kEndWalkRadius = 300;
    // The long fall's reference point for the placement registry.
    static constexpr float kFallPointX = 694.0f, kFallPointY = 647.4f, kFallPointZ = 1158.0f;
    void TaskOpening(int);
    void TaskWeaponLost(int);
    void TaskRainbow(int);
    void TaskBallKey(int);
    void TaskSnakeBall(int);
    void TaskSnakeBallEnd(int);
    void TaskSnakeRetry(int);
    void TaskMonolith(int);
    void TaskGearEnd(int);
    void TaskBazaarKey(int);
    void TaskTreasureRoom(int);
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
    std::int32_t hooksRegistered;
};
