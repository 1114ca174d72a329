#pragma once
// Room 0x500, the shooting course: the player rides the vehicle gm0033
// along a fixed course, locks on to the enemies that come in on their
// carriers and fires homing missiles at them, through a start event and
// four stages (A-D, enemy sets 1/4 to 4/4), some with a battle on the
// vehicle's deck; the course ends by requesting room 0x510. The class, its
// per-frame machinery, the start event, the ride's set-up, the deck battle
// and the spawn operations are in cR500.cpp and cR500Course.cpp; the
// lock-on table in LockOnTable; the four stage timelines in
// cR500Stages.cpp.
//
// Objects the room keeps (the lock-on targets, the stage D boss, the
// ridden vehicle, the item carrier) are held through cObjRef, so a retired
// one reads as null before its purge.

#include "obj/ObiFile.h"
#include "platform/math/D3DXMath.h"
#include "room/LockOnTable.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
class gm004f;

class cR500 : public cRoom {
public:
    static constexpr int kRoom = 0x500;
    static constexpr int kNextRoom = 0x510;
    static constexpr std::uint32_t kEffectOwner = 0xF500;
    static constexpr const char* kBank = "r500";

    enum ePhase500 : int {
        ePhase500StartEvent = 0,
        ePhase500ShootingA = 1,
        ePhase500ShootingB = 2,
        ePhase500ShootingC = 3,
        ePhase500ShootingD = 4,
    };

    enum eFlag : int {
        SCE_FLAG_START = 2432,
        SCE_FLAG_START_EVENT_START = 2433,
        SCE_FLAG_START_EVENT_END = 2434,
        SCE_FLAG_MISSING_PERFECT = 2436,
        SCE_FLAG_MISSING_NO_DAMAGE = 2437,
        SCE_FLAG_SHOOTING_A_START = 2438,
        SCE_FLAG_SHOOTING_A_END = 2439,
        SCE_FLAG_SHOOTING_B_START = 2440,
        SCE_FLAG_SHOOTING_B_END = 2441,
        SCE_FLAG_SHOOTING_C_START = 2442,
        SCE_FLAG_SHOOTING_C_END = 2443,
        SCE_FLAG_SHOOTING_D_START = 2444,
        SCE_FLAG_SHOOTING_D_END = 2445,
        kLadderFirst = 2446,
        kLadderDeckDone = 2447,
        kLadderLast = 2465,
    };

    // Object ids.
    static constexpr std::uint32_t kGm0033 = 0x50033, kGm0035 = 0x50035, kGm003c = 0x5003c, kGm003d = 0x5003d;
    static constexpr std::uint32_t kGm003e = 0x5003e, kGm003f = 0x5003f, kGm0041 = 0x50041, kGm004f = 0x5004f;
    static constexpr std::uint32_t kIt0302 = 0x90302;
    static constexpr std::uint32_t kEm0000 = 0x20000, kEm0010 = 0x20010, kEm0011 = 0x20011, kEm0012 = 0x20012;
    static constexpr std::uint32_t kEm0022 = 0x20022, kEm0060 = 0x20060, kEm0078 = 0x20078, kEm00a0 = 0x200a0;
    static constexpr std::uint32_t kEm00b0 = 0x200b0, kEm00c0 = 0x200c0;

    // Scenery: gm0036-gm003b and gm0590-gm05a1, by these entry numbers.
    static constexpr int kSceneryGroups = 10;
    static constexpr int kSceneryEntries[kSceneryGroups] = {0, 1, 10, 20, 30, 40, 50, 60, 70, 80};
    static constexpr int kLastGroupEntry = 80;

    // Course speed and progress.
    static constexpr float kFramesPerSecond = 60.0f;
    static constexpr int kProgressTargets = 7; // gm0036-gm003c

    // Missile fire.
    static constexpr int kMissileCap = 4;
    static constexpr float kMissileCost = 50.0f;
    static constexpr float kBurstFrames = 12.0f;
    static constexpr float kFireLockFrames = 14.0f;
    static constexpr int kBurstPresses = 4;
    static constexpr std::uint32_t kFireButtons = 0x10 | 0x20;
    static constexpr int kFireCue = 4; // of bank "gm0033"
    static constexpr int kHitCue = 886, kHitsPerCue = 15;

    // The stage D bonus.
    static constexpr std::int32_t kPerfectBonus = 1000000;
    static constexpr int kBonusDifficulty = 2;

    static constexpr std::uint32_t kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000u;

    // ---- the cRoom interface
    const char* ClassName() const override { return "cR500"; }
    void Start() override;
    void BeginLoad() override;
    int IsReady() override;
    void Update() override;
    void Release() override;

    static void RegisterSceneFlags();
    // The event parameter hook of events 0x3f and 0x75.
    static void OnEventCall(int cut, float frame, int value);
    static void ResetStatics();

    // Where the room finds what tests stand in for (null members: the
    // game's): the placement record of an id, the lock-on search, the live
    // count of an id.
    struct cCourseHooks {
        const ObiFile::ObiRecord* (*placement)(std::uint32_t id) = nullptr;
        cGameObj* (*findTarget)(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window,
                                float range) = nullptr;
        int (*countLive)(std::uint32_t id) = nullptr;
    };
    static void SetCourseHooks(const cCourseHooks* hooks);
    // The word at byte 0x34 of the id's placement record (0 without one).
    static std::int32_t PlacementWord(std::uint32_t id);
    static cGameObj* FindTarget(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window, float range);
    static int CountLive(std::uint32_t id);

    // ---- the per-frame machinery (cR500.cpp)
    void UpdateCourseSpeed();
    void UpdateCourseProgress();
    void TrackNoDamage();
    void SweepEscapedEnemies();
    void UpdateMissileFire();
    // 1 when the checks up to the missile counts passed (the fire cue played).
    int FireMissile();
    void MarkEntryLadder(int level) const;
    void SelectSceneryGroup(int n);
    void HoldAllScenery() const;
    // The first queued enemies (at most this many are looked at).
    static constexpr int kQueueScan = 64;
    int CountActiveEnemies() const;
    int AllEnemiesDefeated() const;
    int LastEnemyEscaped() const;
    // The escaped word; 0 while the player is absent or at 0 vitality.
    static std::int32_t GetEscapedWord(const cObj* enemy);
    static int PlayerAlive();

    // ---- tasks, spawn operations and the deck battle (cR500Course.cpp)
    void StartEventTask(int);
    void SetupTask(int);
    void CreateCourseObjects();
    void WaitWaveClear(int allDefeated);
    // A stage wait: n frames counted down by time-scale channel 2's step.
    static void StageWait(float frames);
    void DeckBattle();
    void PrepareDeckEnemy(cGameObj* enemy);
    // The player aboard the course vehicle (gm0033::Mount; nothing when it
    // is not a ship).
    static void BoardVehicle(cGameObj* vehicle);
    void PlaceBesideVehicle(cGameObj* object, int reset);
    void ReturnPlayerToVehicle();
    // The fire flag of the difficulty rules (kFireRule...).
    enum eFireRule : int { kFireCarrier, kFireEm0000, kFireArgument, kFireRule34, kFireRule24 };
    static int FireFlag(eFireRule rule, int argument);
    cGameObj* SpawnCourseEnemy(std::uint32_t id, const D3DXVECTOR4& position, int word0, int word2, int fire,
                               int withSetUp = 1, int dropItem = -1);
    cGameObj* SpawnCarrierEnemy(const D3DXVECTOR4& position, int path, int em0011, int fire, float height);
    cGameObj* SpawnEm0000(const D3DXVECTOR4& position, int path, int word0, int fire, float follow);
    cGameObj* SpawnEm0060(int mirrored, float follow, const D3DXVECTOR4* position);
    cGameObj* SpawnEm0078(int fire);
    cGameObj* SpawnEm00a0(const D3DXVECTOR4& position);
    cGameObj* SpawnEm0022();
    cGameObj* SpawnEm00b0();
    cGameObj* SpawnEm00c0();
    cGameObj* SpawnEscort(cGameObj* boss, int path, int fire, int mirrored);
    // The carrier an enemy rides (em0000, em0010, em0060), or null; the
    // course writes its fire enable, mirror flag, factors and attach target.
    static gm004f* CourseCarrier(cGameObj* enemy);
    static void SetCarrierMirror(cGameObj* enemy, int mirrored);
    static int CarrierPathWord(int path);
    void RequestStagePacks() const;
    int AreStagePacksReady() const;

    // ---- the stages (cR500Stages.cpp)
    void StageA(int);
    void StageB(int);
    void StageC(int);
    void StageD(int);
    void EscortTask(int);
    // A stage's timeline of steps (cR500Stages.cpp).
    struct cStageStep;
    void RunSteps(const cStageStep* steps, int count);
    void StageDBonus();

    // Statics of the room (shared with the event hook).
    static std::int32_t courseMusicStarted;
    static std::int32_t musicChoice;
    static std::int32_t missileSide;

    // ---- own fields, in the order of the class
    float frameCounter;
    std::int32_t musicTimer;
    std::int32_t deckBattleCount;
    std::int32_t hitCounter;
    std::int32_t cameraState;
    std::int32_t sceneryGroup;
    float courseSpeed;
    cObjRef courseObjects[2];
    LockOnTable lockOn;
    std::int32_t setupStarted;
    std::int32_t rideActive;
    float progress;
    cObjRef watchedBoss;
    float fireTimer;
    std::int32_t burstCount;
    float fireCooldown;
    std::int32_t lastVitality;
    // Ours: the deck battle's item carrier; the missiles made; the stage
    // waits; the menu page opened.
    cObjRef itemCarrier;
    std::int32_t missilesMade;
    std::int32_t menuPageOpened;
    std::int32_t bonusGiven;
};
