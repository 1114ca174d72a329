/*
 * Declares one class that divides the room's work between instance methods, which own the state of
 * a visit, and static functions that code without a room pointer can call. A static function
 * reaches the instance through Live(), or leaves a posted change for ApplyPosted and ApplyChange
 * to carry out later. The chain's predicates take no argument and return int, and the tasks take
 * one int and return nothing, so either group fits a table of member pointers. Glow, drift, retry
 * and lamp state is static and outlasts an instance, while the fields at the end belong to one.
 */
#pragma once
// Room 0x520, the laboratory tower (sub-rooms 0x521-0x525 addressed
// directly): a climb through barrier battles, the bosses em00c0, em00d0
// and em00e0, the over-technology area and the escape. One instance serves
// the whole tower. Update runs the monitors before and after the trigger
// chain (floor sets, breakable pairs, switches, lamps, wind, flyers, the
// ambient spawner); the chain's links start the scenario tasks of
// cR520Tasks.cpp. Enemies and gimmicks call the static services from the
// MoveJob workers: those post to a queue that Update applies first.

#include "event/EventHookTables.h"
#include "gimmick/gm05/R520Hooks.h"
#include "hit/cDmgWk.h"
#include "obj/ObjSetTables.h"
#include "scene/EnemySet.h"
#include "scene/MessageAreaManager.h"
#include "platform/math/D3DXMath.h"
#include "room/RoomTriggerTable.h"
#include "scene/RouteSpawnGroup.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
class cObj;
// A declaration is enough here because kPhaseStarts is only declared below. The file that defines
// the array, or indexes it, needs the full type.
struct cEntryPlacementRow;

class cR520 : public cRoom {
public:
    static constexpr int kRoom = 0x520;
    static constexpr int kLabRoom = 0x521, kRoom522 = 0x522, kRoom523 = 0x523, kRoom524 = 0x524, kRoom525 = 0x525;
    static constexpr std::uint32_t kEffectOwner = 0xF520;
    static constexpr int kSpawnerRow = 7;
    static constexpr int kDamageVolumes = 17;

    // Phases run from 1 to 11 without gaps, so 0 matches no phase. The enum is unscoped and
    // converts silently to int, which is how a phase fits the int parameter of BattleEnd.
    enum ePhase : int {
        ePhaseStart = 1,
        ePhaseLabo1 = 2,
        ePhaseLabo2 = 3,
        ePhaseStairBattle = 4,
        ePhase2stBossClimax = 5,
        ePhase2stBossBattle = 6,
        ePhase3stBossBattle = 7,
        ePhaseOverTechnology = 8,
        ePhaseOverTechnologyClimb = 9,
        ePhase4stBossBattle = 10,
        ePhaseBlast = 11,
    };

    // Scene flag numbers, not bit masks. The list has holes (2727-2730, 2734, 2747-2749,
    // 2757-2759, 2761-2772), so a loop from the first to the last would also visit numbers without
    // a name here. An End flag is not reliably its Begin plus one: kStairBattleBegin 2692 is
    // followed by its End at 2693, but k2stBossBattleBegin is 2707 and its End 2712.
    enum eFlag : int {
        kEntered = 2688,
        kStartupEvent = 2689,
        kR52aRelease = 2690,
        kInIzavelArea = 2691,
        kStairBattleBegin = 2692,
        kStairBattleEnd = 2693,
        kLabo1Begin = 2694,
        kLabo1End = 2695,
        kLabo2Begin = 2696,
        kLabo2End = 2697,
        kStair2Begin = 2698,
        kStair2End = 2699,
        k2stBossReadBegin = 2700,
        kPunchBegin = 2701,
        kPunchEnd = 2702,
        kMissileBegin = 2703,
        kMissileEnd = 2704,
        kMissileBattleBegin = 2705,
        kMissileBattleEnd = 2706,
        k2stBossBattleBegin = 2707,
        kMachineGunHint = 2708,
        kMachineGunHelp = 2709,
        kGate0Open = 2710,
        kGate1Open = 2711,
        k2stBossBattleEnd = 2712,
        k2stBossReadEnd = 2713,
        kBm0520Reported = 2714,
        kElevatorOut = 2715,
        k3stBossReadBegin = 2716,
        kGlassBreak00 = 2717,
        kGlassBreak01 = 2718,
        k3stBossBattleBegin = 2719,
        k3stBossElevatorReadEnd = 2720,
        k3stBossBattleEnd = 2721,
        k3stBossReadEnd = 2722,
        kOverTechnologyIn = 2723,
        kSeenStatue = 2724,
        kGearExec = 2725,
        kGearReadEnd = 2726,
        kBarrier08Begin = 2731,
        kBarrier08Running = 2732,
        kBarrier08End = 2733,
        k4stBossReadBegin = 2735,
        k4stBossBattleBegin = 2736,
        k4stBossFight = 2737,
        kCameraArea52 = 2738,
        k4stBossDown = 2739,
        k4stBossBattleEnd = 2740,
        k4stBossReadEnd = 2741,
        kEscapeBegin = 2742,
        kGlassBreak = 2743,
        kEscapeEnd = 2744,
        kSwitchDestroyed = 2745,
        kSwitch54 = 2746,
        kElevatorExec = 2750,
        kElevatorDone = 2751,
        kChapterEnd = 2752,
        kPoint45Word = 2753,
        kPairA = 2754,
        kPairB = 2755,
        kSoundLatch10 = 2756,
        kAreaFlagFirst = 2760,
        kSoundArea60 = 2773,
    };

    // Object ids.
    static constexpr std::uint32_t kEm0020 = 0x20020, kEm00c0 = 0x200c0, kEm00d0 = 0x200d0, kEm00e0 = 0x200e0;
    // The low 16 bits repeat the hex digits of the name and the bits above them follow its prefix:
    // Em 2, Gm 5, Bm 0xc, Bg 4, Et 6, It 9, Pl 1. So kGm0516 is 0x5 << 16 | 0x0516 = 0x50516. A
    // new id has to keep both halves in step.
    static constexpr std::uint32_t kGm0516 = 0x50516, kGm0545 = 0x50545, kGm053c = 0x5053c, kGm0538 = 0x50538;
    static constexpr std::uint32_t kGm0530 = 0x50530, kGm0534 = 0x50534, kGm0580 = 0x50580, kGm052e = 0x5052e;
    static constexpr std::uint32_t kGm0515 = 0x50515, kGm0542 = 0x50542, kGm0546 = 0x50546, kGm0548 = 0x50548;
    static constexpr std::uint32_t kGm0531 = 0x50531, kGm0532 = 0x50532, kGm0533 = 0x50533, kGm0539 = 0x50539;
    static constexpr std::uint32_t kGm0582 = 0x50582, kGm0583 = 0x50583, kGm0584 = 0x50584, kGm0585 = 0x50585;
    static constexpr std::uint32_t kGm0586 = 0x50586, kGm0587 = 0x50587, kGm0091 = 0x50091, kGm0549 = 0x50549;
    static constexpr std::uint32_t kGm052f = 0x5052f, kGm01b5 = 0x501b5;
    static constexpr std::uint32_t kBm0040 = 0xc0040, kBm0041 = 0xc0041, kBm0042 = 0xc0042, kBm0500 = 0xc0500;
    static constexpr std::uint32_t kBm0501 = 0xc0501, kBm0520 = 0xc0520, kBm0521 = 0xc0521, kBm0522 = 0xc0522;
    static constexpr std::uint32_t kBm0524 = 0xc0524, kBm0529 = 0xc0529, kBm0541 = 0xc0541;
    static constexpr std::uint32_t kBg0141 = 0x40141, kBg0500 = 0x40500, kBg2009 = 0x42009, kBg200a = 0x4200a;
    static constexpr std::uint32_t kEt0081 = 0x60081, kEt0090 = 0x60090, kEt0092 = 0x60092, kEt0106 = 0x60106;
    static constexpr std::uint32_t kEt1109 = 0x61109, kEt121f = 0x6121f, kIt0400 = 0x90400, kPl0105 = 0x10105;

    static constexpr float kLampHoldFrames = 120.0f;
    // An int like unbindDelay, whereas the hold time above is a float like holdCountdown.
    static constexpr int kLampUnbindFrames = 20;
    static constexpr float kFlyLaunchTime = 600.0f;

    // One laboratory lamp of room 0x521.
    struct cLamp {
        float holdCountdown;
        std::int32_t lit;
        std::int32_t insideLastFrame;
        std::int32_t effectNumber;
        struct cBankBinding {
            // A plain pointer: the struct has no destructor, so destroying a lamp frees nothing,
            // and the string must stay valid for as long as the binding is used.
            const char* file;
            std::int32_t bound;
        } bankBinding;
        std::int32_t unbindDelay;
        // cLamp is an aggregate, so a positional initialiser follows the field order. Moving or
        // inserting a field shifts the values after it.
        std::int16_t group;
    };

    const char* ClassName() const override { return "cR520"; }
    // These overrides must keep the signatures of cRoom; the override keyword turns a mismatch
    // into a compile error instead of a new, unrelated method.
    void Start() override;
    void BeginLoad() override;
    int IsReady() override;
    void Update() override;
    void Release() override;

    static void RegisterSceneFlags();
    static void OnPhaseStartFixup();
    // The bound is left open, so code that sees just this declaration cannot take the length with
    // sizeof or a range-for. The same holds for the other arrays declared with empty brackets
    // below.
    static const cEntryPlacementRow kPhaseStarts[];
    static const ObjSetRule* PlacementRules();
    // The interaction-point conditions of the room pack's "msa" points.
    static const MessageAreaManager::cCondition kTalkPoints[];
    // The enemy-set conditions, read when the room's sets are built.
    static const EnemySetGroupCondition kEnemySetRows[];
    static const RoomTriggerRow kTriggerRows[];
    static const RoomTriggerTable kTriggers;
    static const RoomWatcherRow kBeforeChain[];
    static const RoomWatcherRow kAfterChain[];

    // ---- services of other objects
    static int GetPlayerFloor();
    static int GetFloorAt(cObj* object);
    // Posted from the object workers; applied at the room's next Update.
    // TakeBossEvent: the arena boss's room events (em00c0::eRoomEvent).
    static void TakeBossEvent(int event);
    // The request waits for the next Update, so a caller must not count on the gate having changed
    // when the call returns.
    static void OpenGate0();
    static void OpenGate1();
    static void SetStairCollision(int on);
    static void CountRetry();
    // The gimmicks' room changes (R520Hooks) and the script flags they read.
    static void PostChange(const R520Hooks::cRoomChange& change);
    static std::uint32_t ScriptFlags();
    // The receiving half of PostChange: it takes the same record but is an instance method, so it
    // needs a live room, which the static post does not.
    void ApplyChange(const R520Hooks::cRoomChange& change);
    static int IsBarrier08Cleared();
    static int TestCameraZone();
    static void BreakBm0521Pair();
    static void BreakBm0521One();
    static int IsLamp0Lit();
    static int IsLamp1Lit();
    // Placement spawn callbacks.
    static void OnSpawnStairBreakable(cObj* placed);
    // The spawn callbacks are static and receive the placed object alone, so they can be stored as
    // ordinary function pointers. One that needs room state has to fetch the instance itself.
    static void OnSpawnGate(cObj* placed);
    static void OnSpawnElevatorCar(cObj* placed);
    static void OnSpawnGearSwitch(cObj* placed);
    static void OnSpawnGearArm(cObj* placed);
    static void OnSpawnSwitch54(cObj* placed);
    static void OnSpawnSwitch55(cObj* placed);
    static void OnSpawnSwitch56(cObj* placed);
    static void OnSpawnSwitch57(cObj* placed);
    static void OnSpawnEscapeDoor(cObj* placed);
    // The argument is the base class. Reaching members of this class through it takes a downcast,
    // which is valid only if the room really is a cR520.
    static void OnCameraArea20(cRoom& room);
    static void OnCameraArea21(cRoom& room);

    // ---- Update's steps
    void UpdateFloorSets();
    void UpdateBreakablePairs();
    void UpdateSwitches();
    void UpdateGearCameraAreas();
    void UpdateFallMarker();
    void UpdateSoundLatches();
    void UpdateElevatorRumble();
    void UpdateFloorEffects();
    void UpdateLamps();
    void UpdateLamp(int a);
    void UpdateHudMode();
    void UpdateStatuePoint();
    void UpdateBrightZone();
    void UpdateIntroByHeight();
    void UpdateSlopeLatches();
    void UpdateHeightSlope();
    void UpdateFlyers();
    void UpdateSpawner();
    void UpdateIdRelease();
    void ApplyPosted();
    // A watcher that does nothing (the benchmark's bare walk).
    void NoWatch() {}
    void StartWind();
    void StartDoor();
    static void SuppressGroupA(int value);
    static void SuppressGroupB(int value);
    void OverTechnologyIn();
    void ApplyGate(int gate);

    // ---- trigger chain predicates
    template <int kArea>
    int InArea()
    {
        // The area is a template argument so that each area gives a separate function without
        // parameters, the shape of the other predicates. InArea<kSoundArea60>, for instance,
        // returns TestSceneFlag(2773, 1).
        return TestSceneFlag(kArea, 1);
    }
    int AreaTitle();
    int StairBattle();
    int Labo1Battle();
    int Labo2Battle();
    int Stair2Battle();
    // The body is not in the header, so a source file that uses SetDone<n> needs the definition in
    // view or an explicit instantiation elsewhere; otherwise linking fails.
    template <int kSet>
    int SetDone();
    int MachineGunHintReady();
    int CarriesWeapon();
    int Em00c0Defeated();
    int Bm0520Reported();
    int GlassBreak01();
    int Em00d0DefeatedFree();
    int OverTechnologyLink();
    int FallFromClimb();
    int FallFromLedge();
    int Barrier08Start();
    int Barrier08Done();
    int Em00e0Defeated();
    int Gm0516Down();
    int GlassBreakReady();
    int SwitchesDone();
    int GearReady();

    // ---- tasks (cR520Tasks.cpp)
    void TaskStartup(int);
    void TaskStairBattleEnd(int);
    void TaskLabo1End(int);
    void TaskLabo2End(int);
    void TaskStair2End(int);
    void TaskPunchBegin(int);
    void TaskMissileBegin(int);
    void TaskMissileBattleBegin(int);
    void TaskMissileBattleEnd(int);
    void TaskBossBattleBegin(int);
    void TaskMachineGunHelp(int);
    void TaskMachineGunHint(int);
    void TaskBossBattleEnd(int);
    void TaskElevatorOut(int);
    void TaskGlassBreak00(int);
    void Task3stBossBattleBegin(int);
    void Task3stBossBattleEnd(int);
    void TaskSeenStatue(int);
    void TaskGearExec(int);
    void TaskFall(int);
    void TaskBarrier08Begin(int);
    void TaskBarrier08End(int);
    void Task4stBossBattleBegin(int);
    void Task4stBossDown(int);
    void TaskEscapeBegin(int);
    void TaskGlassBreak(int);
    void TaskElevatorExec(int);
    void TaskChapterEnd(int);
    // Five ints in a row, and both eFlag and ePhase convert to int, so swapped arguments compile
    // without an error. Passing ePhaseLabo2 as endFlag, for example, would hand over flag number
    // 3.
    void BattleEnd(int endFlag, int event, int restart, int phase, int restartAfterPhase);

    // ---- event hooks
    static void RegisterHooks();
    static void UnregisterHooks();
    static void OnMachineFrame(EventHookContext context);
    static void OnDriftStart(EventHookContext context);
    static void OnDriftFrame(EventHookContext context);
    // Signal hooks take a cut, a frame and a value, while the start, frame and end hooks take an
    // EventHookContext. The two kinds have different pointer types and cannot share a slot.
    static void OnDriftSignal(int cut, float frame, int value);
    static void OnTimeScaleFrame(EventHookContext context);
    static void OnTimeScaleEnd(EventHookContext context);
    static void OnEventFlyFrame(EventHookContext context);
    static void OnSignalReleaseBreakables(int cut, float frame, int value);
    static void OnEnterGlowStart(EventHookContext context);
    static void OnEnterGlowFrame(EventHookContext context);
    static void OnSignalPlaceAtRestart(int cut, float frame, int value);
    // It has the context signature, so it can fill a slot for a context hook but not one for a
    // signal hook.
    static void NoHook(EventHookContext context);

    // The rotation matrix and its inverse back to identity; the angles kept.
    static void ResetOrientation(cGameObj* object);
    // The live tower (null outside room 0x520).
    static cR520* Live();
    // File-scope state shared by every instance.
    static float glowCountdown;
    // Being static, this keeps its value when a room instance is destroyed. A later visit starts
    // with what the last one left unless something resets it.
    static std::int32_t driftOn;
    static std::int32_t retryCount;
    // Two entries, so an index must be 0 or 1.
    static cLamp lamps[2];

    // A 32-bit word of its own, separate from the scene flags: eFlag numbers start at 2688 and
    // cannot serve as bit positions in it.
    std::uint32_t flags;
    std::uint32_t idRequest;
    // Made with the room; the script never registers nor reads them.
    cDmgWk damageVolumes[kDamageVolumes];
    AmbientSpawner spawner;
    float flyTimer;
    // The plain fields here have no default initialiser in the class, so a field added among them
    // needs its starting value set before the first read.
    std::int32_t lastFloor;
    std::int32_t brightZone;
    std::int32_t helpLoaded;
    std::int32_t fallMarker;
    std::int32_t slopeLatchA;
    std::int32_t slopeLatchB;
    // Ours: objects kept across frames, cleared when they go.
    cObjRef bossC0;
    // The reference can become empty between frames, so test it at each use instead of keeping a
    // raw pointer from an earlier frame.
    cObjRef bossD0;
    cObjRef bossE0;
    // Valid indexes are 0 and 1, in line with OpenGate0 and OpenGate1.
    cObjRef gates[2];
    // Ours: placement changes made by UpdateFloorSets, and flyers launched.
    std::int32_t floorSetChanges;
    // An instance field, so the count belongs to one room object, unlike the static retryCount.
    std::int32_t flyLaunches;
    std::int32_t fallLaunches[2];
};
