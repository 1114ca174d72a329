#pragma once
// Room 0x150, the start of chapter 4: the start event, the boss battle
// against em0100 with its two restart points, the colosseum event and the
// timed colosseum mode in permanent slow motion on the gm0136 platform,
// the chapter end on the boss's defeat and the time-over event. Every
// decision lives in progress flags 769-781, so a restart resumes with the
// restart form of the interrupted sequence.
//
// The boss is found again each frame; the platform and the scene object
// are self-clearing references.

#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;

class cR150 : public cRoom {
public:
    static constexpr int kRoom = 0x150;
    static constexpr std::uint32_t kEffectBank = 0xF150;
    static constexpr std::uint32_t kPl0011 = 0x10011, kEt1200 = 0x61200, kEm0100 = 0x20100;
    static constexpr std::uint32_t kGm0136 = 0x50136, kGm0138 = 0x50138, kBg0060 = 0x40060;
    static constexpr std::uint32_t kEs0700 = 0xb0700, kEs0701 = 0xb0701, kEs0702 = 0xb0702;
    static constexpr int kLayoutKind = 5, kLayoutNumber = 0x6110a;
    static constexpr int kBlockedEntry = 90;
    static constexpr int kStartEvent = 25, kColosseumEvent = 87, kDefeatEvent = 26, kTimeOverEvent = 65;
    static constexpr int kPosts = 6;
    static constexpr int kFileBit = 11;

    enum eFlag : int {
        kStartupEvent = 769,
        kBattleBegin = 770,
        kPoint2Saved = 771,
        kPoint2Handled = 772,
        kCanColosseum = 773,
        kColosseumMode = 774,
        kStartupRelease = 775,
        kBossStartDone = 776,
        kColosseumEventOver = 777,
        kColosseumSetUp = 778,
        kColosseumRelease = 779,
        kDefeated = 780,
        kTimeOver = 781,
    };

    // GameFlags word 2: script control, a player finisher running.
    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000u, kFinisherBit = 0x2000000u;

    const char* ClassName() const override { return "cR150"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    static void RegisterFlagNames();
    // The time limit of the colosseum mode for the difficulty.
    static int TimeLimitFor(int difficulty);
    static cGameObj* Boss();

    void UpdateZone();
    // The start checks; each answers 1 when it started something.
    int CheckStartupEvent();
    int CheckBossStart();
    int CheckRestartPoint2();
    int CheckBossRestart();
    int CheckColosseumEvent();
    int CheckColosseumRestart();
    int CheckBossDefeated();
    int CheckTimeOver();

    void StartupEventTask(int);
    void BossStartTask(int);
    void BossRestartTask(int);
    void ColosseumEventTask(int);
    void ColosseumSetUpTask(int restart);
    void DefeatedTask(int);
    void TimeOverTask(int);
    // The boss start's camera, then the boss (restart: waited for and
    // reset) and its 40-frame wait.
    void BossStartSteps(int restart);
    static void SetPostsOn(int on);
    static int PlayLogged(int number);

    static void Event25Frame(EventHookContext context);
    static void Event87Start(EventHookContext context);
    static void Event87End(EventHookContext context);
    static void Event26Start(EventHookContext context);
    // Event 25's frame step on the cut and its time.
    static void Event25At(int cut, float time);
    static void Event26StartSteps();
    static void PartsToIdle();

    std::int32_t layoutRequested;
    std::int32_t zoneActive;
    cObjRef colosseumObject;
    cObjRef sceneObject;
};
