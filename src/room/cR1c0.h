#pragma once
// Room 0x1c0, the prologue graveyard: the opening events, a first free
// battle against em0000 trainees, the strike and the gun tutorials, the
// captured character's lift-up, a final wave and the way on to room 0x1b0
// entry 1. The per-frame trigger chain starts one scenario task at a time;
// all progress is in progress flags 1152-1183, so a continue resumes at the
// first step not done.
//
// Objects are found again whenever they are used (placements by id and
// entry, the trainees through self-clearing references); the statics are
// cleared at Start, Release and the scene reset.

#include "platform/math/D3DXMath.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;
struct ObjSetRule;

class cR1c0 : public cRoom {
public:
    static constexpr int kRoom = 0x1c0;
    static constexpr int kNextRoom = 0x1b0;
    static constexpr int kNextEntry = 1;
    static constexpr std::uint32_t kPl0040 = 0x10040;
    static constexpr std::uint32_t kEm0010 = 0x20010;
    static constexpr std::uint32_t kBm000b = 0xc000b;
    static constexpr std::uint32_t kBm0022 = 0xc0022;
    static constexpr std::uint32_t kWp0031 = 0x30031;
    static constexpr int kTutorialResource = 1;
    static constexpr int kSpawnFirst = 130;
    static constexpr int kSlowEnd = 60;
    static constexpr int kRingSlots = 4;

    enum eFlag : int {
        kStarted = 1152,
        kOpeningBegun = 1153,
        kBattleSetUp = 1154,
        kStrikeBegun = 1155,
        kStrikeEnd = 1156,
        kPunchBegun = 1157,
        kPunchEnd = 1158,
        kTamagoroBegun = 1159,
        kGunBegun = 1161,
        kGunEnd = 1162,
        kGunBattleEnd = 1163,
        kLiftUpBegun = 1164,
        kLiftUpDone = 1165,
        kAreaEventBegun = 1166,
        kAreaEventDone = 1167,
        kRingSpawner = 1169,
        kLeaving = 1170,
        kSpawnerStop = 1172,
        kDrillRunning = 1173,
        kOpeningReleased = 1174,
        kEve3Read = 1175,
        kEve3Release = 1176,
        kEve7Read = 1177,
        kEve7Release = 1178,
        kEv5eRead = 1179,
        kEv5eRelease = 1180,
        kEv5fRead = 1181,
        kEv5fRelease = 1182,
        kEv1fRead = 1183,
    };

    // GameFlags words and bits the room uses.
    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000, kTaskBit = 0x40;
    static constexpr int kFreezeWord = 6;
    static constexpr std::uint32_t kFreeze = 0x88000000, kNoOffers = 0x04000000;
    static constexpr std::uint32_t kThawAll = 0x73ffffff, kThaw = 0x77ffffff;
    static constexpr int kTutorialWord = 14;
    static constexpr std::uint32_t kTutorialBit = 0x10;
    static constexpr int kRoomWord = 18;
    static constexpr std::uint32_t kRoomBit = 0x80;
    // Pad bits.
    static constexpr std::uint32_t kPauseButton = 0x200, kDodgeButton = 0x4000;
    static constexpr std::uint32_t kHandSpecial = 0x80, kFootSpecial = 0x20, kConfirm = 0x10;

    const char* ClassName() const override { return "cR1c0"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    static void RegisterFlagNames();
    // The placement conditions: pl0040 and em0000 entry 0 kept and held,
    // es0128 entry 0 from the opening's release.
    static const ObjSetRule kPlacementRules[];
    // The chain: the first check that answers 1 ends it.
    void CheckTriggers();
    int CheckOpening();
    int CheckBattleSetup();
    int CheckStrikeTutorial();
    int CheckPunchBattleEnd();
    int CheckTamagoro();
    int CheckGunTutorial();
    int CheckGunBattleEnd();
    int CheckLiftUp();
    int CheckAreaEvent();
    int CheckLeave();

    // The scenario tasks.
    void OpeningTask(int);
    void BattleSetupTask(int fromTrigger);
    void StrikeTutorialTask(int);
    void TamagoroEventTask(int);
    void GunTutorialTask(int);
    void LiftUpTask(int);
    void AreaEventTask(int);
    void LeaveTask(int);
    void SpawnerTask(int);
    static void SetOpeningShot();

    // The tutorials (cR1c0Tutorial.cpp).
    void ApplyTutorialPlayerState();
    void BeginTutorial(int mode);
    void EndTutorial(int mode);
    void RunStrikeTutorial();
    void RunGunTutorial();
    void StepComboA();
    void StepComboB();
    void PlayStepClearEvent();
    void StepDodge();
    void StrikeDrill();
    // 1 when the attempt succeeded.
    int WaitDrillHit();
    void ShowFinishMessage();
    int GunDrillRound();
    void WaitSpecialMoveEnd();
    static void ClearTraineeMode();

    // The trainee spawners (one pass each: 1 while it goes on).
    int RespawnEm0000();
    int RespawnEm0010();
    int RespawnEm0010Ring();
    static void StopTrainees();

    // The weapon sets around a tutorial.
    static void SaveWeaponSets();
    static void ForcePrologueWeapons();
    static void RestoreWeaponSets();

    // The event hooks.
    static void OnTutorialEventCall(int a, float x, int n);
    static void OnTutorialEndEventCall(int a, float x, int n);
    static void Event227Start(EventHookContext context);
    static void Event231Frame(EventHookContext context);
    static void Event231End(EventHookContext context);
    static void Event94Call(int a, float x, int n);
    static void Event95Start(EventHookContext context);
    static void Event95Frame(EventHookContext context);
    static void Event95End(EventHookContext context);
    static void Event31Start(EventHookContext context);
    // The event system's wait on bm0022 (sub-key 0): mode 0, action 0, step 3.
    static int Bm0022Ready(cObj* object);

    // Guided tutorial: character kind 0, chapter 1 never cleared, difficulty
    // at most 2 and the chapter marked. Hardest first play: difficulty 4,
    // not marked, chapter 1 not cleared on 4.
    static int IsGuidedTutorial();
    static int IsHardestFirstPlay();

    struct cWeaponRecord {
        std::int32_t hand, foot, handVariant, footVariant;
    };
    struct cStatics {
        cWeaponRecord weapons[2] = {};
        int weaponsSaved = 0;
        int saveCount = 0;
        int drillRetry = 0;
        // The trainee spawner's state (one spawner runs at a time).
        cObjRef trainees[kRingSlots];
        int timers[kRingSlots] = {};
        int nextRecord = 0;
        // EndSlowState calls of the em0000 and single em0010 spawners.
        int slowEnds = 0;
    };
    static cStatics statics;
    static void ClearStatics();

    std::int32_t areaHintShown;
    std::int32_t drillHintShown;
    std::int32_t counterHighlightOff;
    std::int32_t tutorialRunning;
    std::int32_t savedGameFlag;
};
