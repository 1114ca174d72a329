#pragma once
// Room 0x300, the highway stage (sub-rooms 0x301 and 0x302): the car
// chase, the road battle, the jump onto the motorcycle es009d, two laps of
// the ride with the side course and the big set piece, the end of the ride
// and the last battle against the clock. The road itself is the highway
// manager's; the room tells it the section, the routes and the packs, and
// keeps its progress in flags 1664-1702 and in the 64-word road state (the
// checkpoint block's scratch area: words 0-31 the "_T%02d_" objects' state
// words, word 32 the lap section). Set-up and services are in cR300.cpp,
// the ride, the trigger list and the tasks in cR300Ride.cpp.
//
// The ride flags are the script's phase-flags word (R300PhaseFlags), which
// the input mapper reads without a room. Objects are found again when used;
// the side-course enemy is a self-clearing reference; the statics are
// cleared by ResetStatics at Release and at the scene reset.

#include "event/EventHookTables.h"
#include "obj/ObjSetTables.h"
#include "platform/math/D3DXMath.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
class cPlayerView;

class cR300 : public cRoom {
public:
    static constexpr int kRoom = 0x300;
    static constexpr int kRoadRoom = 0x301;
    static constexpr int kEndRoom = 0x302;
    static constexpr int kRoom310 = 0x310;
    static constexpr int kProgressWord = 52; // flags 1664-1695

    static constexpr std::uint32_t kEs009d = 0xb009d, kEs0075 = 0xb0075, kEm0070 = 0x20070, kEm0080 = 0x20080;
    static constexpr std::uint32_t kGm0340 = 0x50340, kGm0348 = 0x50348, kGm0360 = 0x50360, kGm0362 = 0x50362;
    static constexpr std::uint32_t kGm0365 = 0x50365, kGm0380 = 0x50380, kGm0387 = 0x50387, kGm0388 = 0x50388;
    static constexpr std::uint32_t kGm0391 = 0x50391, kGm0392 = 0x50392, kGm0394 = 0x50394;
    static constexpr std::uint32_t kGm0550 = 0x50550, kGm0558 = 0x50558;

    enum eFlag : int {
        kStarted = 1664,
        kStartupEvent = 1665,
        kStartEventEnd = 1666,
        kRoadBattleDataRead = 1667,
        kCarChaseBegin = 1668,
        kFirstBattleBegin = 1669,
        kFirstBattleEnd = 1670,
        kCarChaseEnd = 1671,
        kRoadBattleBegin = 1672,
        kRoadBattleEnd = 1673,
        kBikeRideAction = 1674,
        kBikeStart = 1675,
        kBikeHelp = 1676,
        kBikeLoop2nd = 1677,
        kStageChange = 1678,
        kSideCourseHint = 1679,
        kBigVizud = 1680,
        kBigVizudCut = 1681,
        kBikeCanEnd = 1682,
        kBikeEnd = 1683,
        kLastBattle = 1686,
        kLastBattleEnd = 1687,
        kLastBattleSet = 1688,
        kRestartTunnel1 = 1689,
        kRestartBridge1 = 1690,
        kRestartTunnel2 = 1691,
        kRestartBridge2 = 1692,
        kRestartTunnel3 = 1693,
        kRestartBridge3 = 1694,
        kRestartTunnel4 = 1695,
        kEv03Read = 1696,
        kEv03Release = 1697,
        kEv69Read = 1698,
        kEv69Release = 1699,
        kEvadRead = 1700,
        kEvadRelease = 1701,
        kTriggersOff = 1702,
    };

    // Ride flag bits (the phase-flags word, read as mRideFlags()).
    static std::uint32_t mRideFlags();
    static constexpr std::uint32_t kCrashRunning = 0x80000000u, kSideCourseA = 0x40000000u;
    static constexpr std::uint32_t kStatesRestored = 0x10000000u, kSideCourseB = 0x08000000u;

    static constexpr int kStateWords = 64, kObjectStates = 32, kSectionWord = 32;
    static constexpr int kCrashVitality = 400;
    static constexpr float kCrashDistanceSq = 40000.0f;
    static constexpr float kWindLevel = 0.46296296f, kWindStep = 0.0023148148f, kWindFloor = 20.0f;
    static constexpr float kBigTimer = 100.0f;
    static constexpr int kHelpFrames = 240, kMashFrames = 180;
    static constexpr int kRideCode = 430;

    // GameFlags word 2: script control.
    static constexpr int kControlWord = 2;
    static constexpr std::uint32_t kScriptBit = 0x80000000u;

    const char* ClassName() const override { return "cR300"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;
    void OnMessage(int kind, int marker) override;

    // The chapter's phase names (key 0x300), and the last battle's (0x310).
    static constexpr int kPhases = 7;
    static const char* const kPhaseNames[kPhases];
    static const char* const kLastBattlePhaseName;
    static void RegisterFlagNames();
    static const ObjSetRule* PlacementRules();

    // ---- the services other subsystems call
    static int IsRoadBattleRunning();
    static std::uint32_t HighwayPhaseWord();
    static int IsBikeRideRunning();
    static int IsLastBattleRunning();
    // The current area room; sets the room-0x310 weapon word there.
    static int MarkWeaponLostInRoom310();
    // The collision sweeps' special scene: area room 0x300 in the road or
    // the last battle.
    static int IsSpecialScene();
    static void InstallServices();
    // The state word of the object of that name ("_T%02d_"), or null.
    using StateWordFinder = std::int32_t* (*)(const char* name);
    static void SetStateWordFinder(StateWordFinder finder);
    // Sound area command (1 on, 2 off) of room 0x300; logged.
    static void SoundAreaControl(int area, int command);
    // GameFlags bit 149 of the bit set from word 10: the ride runs.
    static constexpr int kRideBitWord = 10 + 149 / 32;
    static constexpr std::uint32_t kRideBitMask = 0x80000000u >> (149 % 32);
    static void RideBit(int on);
    static void ResetStatics();

    // ---- set-up (cR300.cpp)
    // The section index s (0-6) and the road set-up step t (0-5).
    static int SectionIndex();
    static int RoadStep();
    static void SectionDisplay();
    static void SectionDisplay(int s);
    void RoadSetUp() const;
    static void RoadSetUpStep(int t);
    static void LastSectionSwitch();
    void ApplyLapFilters();
    void ApplySectionAudio();
    void CopyStatesToRoad() const;
    void WriteStatesBack() const;
    std::int32_t* RoadState() const { return mRoadState; }

    // ---- the ride (cR300Ride.cpp)
    void LapRule();
    void RouteRule();
    void StageChangeRule();
    void LapSectionRule();
    void RestartPointRule();
    void HelpPromptRule();
    // The sound area under the camera eye against the lap section's.
    void SectionAudioRule();
    // The guide along the ride, or along the car before the road battle.
    void GuideRule() const;
    // The first gm0360 within kSideCourseRadius opens or closes course B.
    void SideCourseBRule();
    static constexpr float kSideCourseRadius = 2000.0f;
    // The number of the first loaded sound area holding the point, -1 none
    // (a test may answer instead).
    using SoundAreaQuery = int (*)(const D3DXVECTOR3& eye);
    static void SetSoundAreaQuery(SoundAreaQuery query);
    static int SoundAreaAt(const D3DXVECTOR3& eye);
    void SideCourseARule();
    // 1 when a crash task started.
    int CrashCheck();
    void CheckTriggers();
    // The wind level's fall after the hold ends (once a frame).
    static void UpdateWind();
    static void OnWindCode(int cut, float frame, int code);
    // Event 33's codes: 0 raises the push word, 5 clears it and the ground.
    static void OnPushCode(int cut, float frame, int code);
    // The room's other event hooks: event 0 clears the player's ground;
    // event 4 begins the hand-over and, with event 5, ends in the ride's
    // clean-up; event 5's code 0 retires the side-course enemy; events 32
    // and 33 stop the slow motion (33 also the enemies, at its start).
    static void OnClearGround(EventHookContext context);
    static void OnHandOverBegin(EventHookContext context);
    static void OnRideCleanUp(EventHookContext context);
    static void OnAbandonCode(int cut, float frame, int code);
    static void OnTimeOutBegin(EventHookContext context);
    static void OnPushBegin(EventHookContext context);
    // Event 4's frames: the player held out of the ground, the wind, the
    // car retired at the first three cuts and carrying the player in cut 3.
    static void OnHandOverFrame(EventHookContext context);
    // Event 33's frames: the enemies stopped at its start; while the push
    // word is up the player sinks and turns.
    static void OnPushFrame(EventHookContext context);
    static constexpr float kSinkStep = 0.4f, kSinkYaw = 0.02617994f, kSinkRoll = 0.017453292f;
    static constexpr float kCarSeatRise = 5.2f;

    // The music: track A (the start) and B (the ride) by the first BGM
    // variant word, C (the last battle) by the second.
    static int TrackA();
    static int TrackB();
    static int TrackC();
    // The chapter list's events: 48 the opening (the area title at cut 0
    // frame 80), 49 the chase music, 3 the jump onto the motorcycle, 105
    // the ride's end and 173 the last battle's music.
    static void OnOpeningFrame(EventHookContext context);
    static void OnMusicBegin(EventHookContext context);
    static void OnChaseMusicCode(int cut, float frame, int code);
    static void OnJumpBegin(EventHookContext context);
    static void OnJumpFrame(EventHookContext context);
    static void OnJumpCode(int cut, float frame, int code);
    static void OnJumpEnd(EventHookContext context);
    static void OnRideEndBegin(EventHookContext context);
    static void OnRideEndFrame(EventHookContext context);
    static void OnLastMusicBegin(EventHookContext context);
    static void OnLastMusicCode(int cut, float frame, int code);
    // The last battle's music once: the sound paused on track C and the
    // situation's first entry.
    static void PlayLastBattleMusic();
    // Track n of bank 0; the BGM-started word set.
    static void PlayTrack(int track);
    // The last battle's tilted ground: down along this direction.
    static constexpr float kTiltX = 0.246f, kTiltY = -0.969f, kTiltZ = -0.015f;
    // The stage hint word's bit of the side course and big set piece zones.
    static constexpr std::uint32_t kHintZoneBit = 0x100u;
    void HintZoneRule();
    static constexpr float kJumpPointX = 2301.0f, kJumpPointY = 238.0f, kJumpPointZ = 2758.0f;
    static constexpr float kHandOverX = -299.0f, kHandOverY = 199.0f, kHandOverZ = 3235.0f;
    static constexpr int kAreaTitle = 14;

    void StartTask(int);
    void CarChaseTask(int);
    void CrashTask(int kind);
    void FirstBattleEndTask(int);
    void JumpTask(int);
    void HelpTask(int);
    void BigCutTask(int);
    void RideEndTask(int);
    void LastBattleTask(int);
    void LastBattleEndTask(int);
    void TimeOutTask(int);

    // The road battle's HUD layout: requested once (mRoadHud only when the
    // request took a reference), released when held.
    void RequestRoadHud();
    void ReleaseRoadHud();

    static void MountBike();
    static cPlayerView* View();

    // Statics of the room.
    static std::int32_t bgmStarted;
    static std::int32_t lapCount;
    static std::int32_t lapCopy;
    static float windLevel;
    static std::int32_t windHold;
    static std::int32_t pushWord;
    static std::int32_t bikeGate;
    static std::int32_t weaponLost310;
    static cObjRef sideEnemy;

    std::int32_t* mRoadState;
    std::int32_t mLastSection;
    std::uint8_t mAreaApplied;
    std::int32_t mRoadHud;
    std::int32_t mPackEs0075;
    float mBigTimer;
    std::int32_t mHelpTimer;
    std::int32_t mHelpShown;
    // Ours: the button-mash handle, the event hooks in place.
    std::int32_t mMashHandle;
    std::int32_t mHooksRegistered;
};
