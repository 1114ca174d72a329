#pragma once
// Room 0x120, chapter 2 (sub-rooms 0x121-0x12d): the meeting and battle
// with em1001, the cliff walk, the transform wall and the town gate, the
// bazaar battle, the runaway train, the agora battle, the transform bridge
// battle, the cottage and the flying boss. Progress is in flags 384-467:
// Start rebuilds the room from them, Update runs the per-frame rules and
// the trigger chain (cR120Tasks.cpp), which starts one task per milestone.
//
// Objects are found again each time they are used; the module state is
// cleared by ClearStatics at Start, Release and the scene reset.

#include "platform/math/D3DXMath.h"
#include "scene/MessageAreaManager.h"
#include "scene/RoomCrowd.h"
#include "scene/cRoom.h"

#include <cstdint>

struct EventHookContext;
struct cEntryPlacementRow;
struct ObjSetRule;
struct ObjSetPreloadPoint;

class cR120 : public cRoom {
public:
    static constexpr int kRoom = 0x120;
    static constexpr int kRoom122 = 0x122, kRoom123 = 0x123, kRoom124 = 0x124, kRoom12c = 0x12c;
    static constexpr std::uint32_t kEffectBank = 0xF120;
    static constexpr int kCrowdRow = 3;
    static constexpr int kDefaultMarker = 8;
    static constexpr int kCottageMarker = 10;
    static constexpr float kCottageFov = 0.5235988f;
    // The placement group of room 0x12c that the group events flag.
    static constexpr int kEventGroup = 60;

    enum eFlag : int {
        kStart = 384,
        kJaenneEncount = 385,
        kJaenneRunning = 386,
        kHint4Shown = 387,
        kHint5Shown = 388,
        kHintsClosed = 389,
        kJaenneBattleBegin = 390,
        kJaenneBattleEnd = 391,
        kJaenneBattleReturn = 392,
        kJaenneAfterEmRead = 393,
        kCliffEntered = 394,
        kCliffWalkBegin = 395,
        kCliffWalkEnd = 396,
        kWallSound = 397,
        kTransformWallEndExec = 398,
        kTransformWallEnd = 399,
        kTransformWallRelease = 400,
        kInBazaarArea = 401,
        kVavaEncount = 403,
        kBazaarBattleBegin = 404,
        kBazaarBattleVizud = 405,
        kBazaarBattleEnd = 406,
        kSeenTrainRunaway = 407,
        kTrainRunaway = 409,
        kTrainEscapeStart = 410,
        kTrainEscapeEnd = 411,
        kTrainEscapeCheckEnd = 412,
        kEm0030BattleBegin = 413,
        kEm0030BattleEnd = 414,
        kAgoraBattleBegin = 415,
        kAgoraDrop = 416,
        kAgoraReinforce = 417,
        kAgoraBattleEnd = 418,
        kBarrelBroken = 419,
        kBridgeBattleBegin = 420,
        kBridgeBattleEnd = 421,
        kBridgeFirstExec = 422,
        kTransformBridgeEnd = 424,
        kCottageRestart = 425,
        kCottageIn = 426,
        kCottageInEnd = 427,
        kBossFlyingBegin = 428,
        kDistantView = 429,
        kBossFlyingEnd = 430,
        kBossEscape = 431,
        kBossActionBegin = 432,
        kBossActionEnd = 433,
        kBazaarMark434 = 434,
        kR12cRelease = 435,
        kR12dRead = 436,
        kR12dRelease = 437,
        kEv10Release = 438,
        kEv07Release = 440,
        kEv62Read = 441,
        kEv62Release = 442,
        kEvabRead = 443,
        kEvabRelease = 444,
        kEv12Read = 445,
        kEv12Release = 446,
        kEv08Read = 447,
        kEv08Release = 448,
        kEv13Read = 449,
        kEv14Release = 450,
        kEv13Release = 451,
        kBazaarMark452 = 452,
        kEv15Release = 453,
        kBazaarMark454 = 454,
        kEv68Release = 455,
        kEv17Read = 456,
        kCottageEvent23 = 458,
        kCottageEvent107 = 460,
        kEva1Read = 461,
        kEva1Release = 462,
        kAgoraBattleRead = 463,
        kFilterSwitched = 464,
        kSpecialMark = 467,
    };

    // Object ids.
    static constexpr std::uint32_t kPl0019 = 0x10019, kPl0047 = 0x10047, kEm0030 = 0x20030, kEm0070 = 0x20070,
                                   kEm0074 = 0x20074, kEm1001 = 0x21001;
    static constexpr std::uint32_t kGm0090 = 0x50090, kGm00c0 = 0x500c0, kGm00e0 = 0x500e0, kGm015c = 0x5015c,
                                   kGm016a = 0x5016a, kGm0170 = 0x50170, kGm0180 = 0x50180, kGm018c = 0x5018c,
                                   kGm0191 = 0x50191, kGm01b6 = 0x501b6, kGm01b7 = 0x501b7, kGm01bb = 0x501bb,
                                   kGm01e7 = 0x501e7, kGm0211 = 0x50211, kGm0228 = 0x50228, kGm0229 = 0x50229;
    static constexpr std::uint32_t kBg0005 = 0x40005, kBg000e = 0x4000e, kBg0019 = 0x40019, kBg0025 = 0x40025,
                                   kBg0026 = 0x40026, kBg01d3 = 0x401d3, kBg01d4 = 0x401d4, kBg01d5 = 0x401d5,
                                   kBg01d7 = 0x401d7, kBg01d8 = 0x401d8, kBg01d9 = 0x401d9, kBg01db = 0x401db;
    static constexpr std::uint32_t kBm000d = 0xc000d, kBm0011 = 0xc0011, kBm0012 = 0xc0012, kBm0014 = 0xc0014,
                                   kBm0022 = 0xc0022, kBm0028 = 0xc0028, kBm0029 = 0xc0029, kBm002d = 0xc002d,
                                   kBm002e = 0xc002e, kBm0032 = 0xc0032, kBm0033 = 0xc0033, kBm0054 = 0xc0054,
                                   kBm0055 = 0xc0055, kBm0056 = 0xc0056, kBm0057 = 0xc0057, kBm0059 = 0xc0059,
                                   kBm005a = 0xc005a, kBm0063 = 0xc0063, kBm0064 = 0xc0064, kBm0067 = 0xc0067,
                                   kBm0068 = 0xc0068, kBm006b = 0xc006b, kBm006d = 0xc006d;
    static constexpr std::uint32_t kEt0080 = 0x60080, kEt0081 = 0x60081, kEt0100 = 0x60100, kEt0101 = 0x60101,
                                   kEt0104 = 0x60104, kEt0106 = 0x60106, kEt1101 = 0x61101, kEt1201 = 0x61201,
                                   kEt1222 = 0x61222;
    static constexpr std::uint32_t kIt0302 = 0x90302, kIt0310 = 0x90310, kIt0400 = 0x90400;

    // GameFlags word 2: script control, the train task's bit, the boss bit.
    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000u, kTrainBit = 0x40, kBossBit = 0x80000;

    const char* ClassName() const override { return "cR120"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;
    void OnMessage(int message, int value) override;

    // The phases of the room's rows of the chapter phase table.
    static constexpr int kPhases = 10;
    static const char* const kPhaseNames[kPhases];

    // The room's row of the phase table.
    static void RegisterFlags();
    static void OnStartPhase();
    static const cEntryPlacementRow* EntryPlacements();
    static const ObjSetRule* PlacementRules();
    static ObjSetPreloadPoint* PreloadPoints();
    static const MessageAreaManager::cCondition* TalkPoints();
    // Talk keys 9 and 10: gm01b6 exists and is not active.
    static int EventGateCondition();

    // ---- Start's steps and the rules of Update (cR120.cpp)
    void CrowdSetup();
    static void TrainStateRule();
    void EventLoadRule();
    void InputSequenceRule();
    void FilterAreaRule();
    void TrainEscapeRule();
    void GuideRule();
    void CottageFixedCameraRule();
    void CottageCameraRule();
    void RestartMarkerRule();
    // Blocks (off 1) or unblocks the agora's scenery; the crowd the other way.
    void SceneryOff(int off);
    void BridgeSceneryOff(int off);
    void SetCrowd(int on);
    static void SetDistantView();

    // ---- the trigger chain and the tasks (cR120Tasks.cpp)
    void TriggerChain();
    // The scenario tasks, counted as they start.
    enum eTask : int {
        kTaskJaenneEncounter, kTaskJaenneBattle, kTaskJaenneBattleEnd, kTaskCliffEnter, kTaskCliffWalkEnd,
        kTaskWallSound, kTaskWallMessage, kTaskTransformWall, kTaskVavaEncounter, kTaskBazaarBattleEnd,
        kTaskTrainRunaway, kTaskTrainBattle, kTaskTrainBattleEnd, kTaskAgoraReinforce, kTaskAgoraBattleEnd,
        kTaskBridgeBattleEnd, kTaskCottageIn, kTaskBossFlying, kTaskBossAction, kTasks
    };
    static void CountStart(int task);
    void JaenneEncounter(int);
    void JaenneBattle(int action);
    // 1 when it showed, changed or closed a hint.
    int JaenneHints();
    void JaenneBattleEnd(int);
    void CliffEnter(int);
    void CliffWalkEnd(int);
    void WallSound(int);
    void WallMessage(int);
    void TransformWall(int);
    void GateReached();
    void VavaEncounter(int);
    void BazaarBattleEnd(int);
    void TrainRunaway(int);
    void TrainBattle(int);
    void TrainBattleEnd(int);
    void AgoraReinforce(int);
    void AgoraBattleEnd(int);
    void BridgeBattleEnd(int);
    void CottageIn(int);
    static void CottageSkipCamera();
    void BossFlying(int);
    void BossAction(int);

    // ---- the placement and event hooks
    static void TrainHook(cObj* object);
    static void TrainBattleGateHook(cObj* object);
    static void BarrelHook(cObj* object);
    static void BridgeGateHook(cObj* object);
    static void BossLinkHook(cObj* object);
    static void Event16Cue(int cut, float frame, int value);
    static void GroupFlagsOn(EventHookContext context);
    static void PartnerHide(EventHookContext context);
    static void GroupFlagsOff(EventHookContext context);
    static void GuideFrame(EventHookContext context);
    static void GuideEnd(EventHookContext context);
    static void WeaponHideFrame(EventHookContext context);
    static void Event107Cue(int cut, float frame, int value);
    static void Event107End(EventHookContext context);
    static void DistantViewStart(EventHookContext context);
    static void Event161Start(EventHookContext context);
    static void Event32Cue(int cut, float frame, int value);

    // The event hooks registered at Start and removed at Release.
    static void RegisterHooks120();
    static void UnregisterHooks120();

    static cGameObj* Placed(std::uint32_t id, int entry, int room = -1);
    static int Flag(int n);
    static int NoScriptControl();

    // Module state of the room file.
    struct cStatics {
        std::int32_t trainBattleEnded = 0; // 414 as Start found it
        std::int32_t taskStarts[kTasks] = {};
    };
    static cStatics statics;
    static void ClearStatics();

    D3DXVECTOR4 lastEye;
    D3DXVECTOR4 lastPlayer;
    RoomCrowd crowd;
    std::int32_t cameraOverride;
    std::int32_t restartMarker;
    float cottageAccumulator;
    std::int32_t hooksRegistered;
};
