/*
 * Runs a road room whose look, sound and loaded data follow from progress flags, so that it can be
 * entered at different points of the story. BeginLoad requests what the flags call for, IsReady is
 * polled until it is there, Start builds the room and registers the event hooks, and Release
 * undoes this. SectionIndex and RoadStep turn the flags into a section and a road step, which the
 * display and placement code apply. During events the hooks pass fixed steps and sections instead,
 * so the scenery follows the cuts. The hooks are static and share their state through static
 * members and one clock per event, while the road words live in the checkpoint data.
 */
#include "room/cR300.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "gimmick/HighwayManager.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/HighwayPhases.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/R300PhaseFlags.h"
#include "scene/BattleServices.h"
#include "scene/PlayerGuide.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "scene/StageScriptWords.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "sound/bgm/BgmSelector.h"
#include "ui/RoomHudRequests.h"
#include "ui/ViewerUi.h"

#include <cstdio>
#include <iterator>
#include <vector>

namespace {

constexpr int kAllRooms300 = -1;
constexpr int kSections = 7;
// A display group is switched in all three rooms together, so a section looks the same from each
// of them.
const int kThreeRooms[] = {cR300::kRoom, cR300::kRoadRoom, cR300::kEndRoom};

int F300(int n)
{
    return IsProgressFlagSet(n);
}

// Placement spawn holds of every room: by entry number, by id, by both.
void HoldNumber(int number, int on)
{
    ObjSetForEachWithNumber(number, on, kAllRooms300);
}

void HoldId(std::uint32_t id, int on)
{
    ObjSetHoldOfId(id, on, kAllRooms300);
}

void HoldMatch(std::uint32_t id, int number, int on)
{
    ObjSetHold(id, number, on, kAllRooms300);
}

// RoadSetUpStep turns this on for each step but 0, and Start sets it once more from the flags.
void FilterZone9(int on)
{
    SetRoomFilterParam2(on, 9, cR300::kRoadRoom);
}

void ThreeRoomsDisplay(int on, int group)
{
    for (int room : kThreeRooms)
        SetRoomObjectDisplayParam(on, group, room);
}

void SectionEffects(int on, std::initializer_list<int> groups)
{
    for (int g : groups)
        SetRoomEffectParam(on, g, cR300::kRoom);
}

// Null until SetStateWordFinder is called. The two copy functions test it for each word and change
// nothing while it is null.
cR300::StateWordFinder gStateWords = nullptr;

// The four places are the begin, frame, code and end hooks of one event. A nullptr leaves that
// moment without a hook.
constexpr EventHooks kR300WindHooks{cR300::OnHandOverBegin, cR300::OnHandOverFrame, cR300::OnWindCode,
                                    cR300::OnRideCleanUp};
constexpr EventHooks kR300PushHooks{cR300::OnPushBegin, cR300::OnPushFrame, cR300::OnPushCode, nullptr};
constexpr EventHooks kR300GroundHooks{cR300::OnClearGround, nullptr, nullptr, nullptr};
constexpr EventHooks kR300AbandonHooks{nullptr, nullptr, cR300::OnAbandonCode, cR300::OnRideCleanUp};
constexpr EventHooks kR300TimeOutHooks{cR300::OnTimeOutBegin, nullptr, nullptr, nullptr};
constexpr EventHooks kR300HookSets[] = {kR300WindHooks, kR300PushHooks, kR300GroundHooks, kR300AbandonHooks,
                                        kR300TimeOutHooks};
// Runs parallel to kR300HookSets: event 4 gets the wind hooks, 33 the push hooks, 0 the ground
// hook, 5 the abandon hooks and 32 the time-out hook. Start loops over the sets and indexes this
// array, so both need the same length and order.
constexpr int kR300HookEvents[] = {4, 33, 0, 5, 32};
// The chapter list's hooks (events 48, 49, 3, 105, 173).
constexpr EventHooks kR300ChapterHookSets[] = {
    {nullptr, cR300::OnOpeningFrame, nullptr, nullptr},
    {cR300::OnMusicBegin, nullptr, cR300::OnChaseMusicCode, nullptr},
    {cR300::OnJumpBegin, cR300::OnJumpFrame, cR300::OnJumpCode, cR300::OnJumpEnd},
    {cR300::OnRideEndBegin, cR300::OnRideEndFrame, nullptr, nullptr},
    {cR300::OnLastMusicBegin, nullptr, cR300::OnLastMusicCode, nullptr},
};
// Parallel to kR300ChapterHookSets in the same way. Start registers these with a first argument of
// 0, and the other list with 1.
constexpr int kR300ChapterEvents[] = {48, 49, 3, 105, 173};
// What the frame hooks saw the frame before: events 48, 3, 105, 4, 33.
EventHookArgs::cHookClock gOpeningClock300, gJumpClock300, gRideEndClock300, gHandOverClock300, gPushClock300;
constexpr std::uint32_t kPlayerKind300 = 0x10000, kEnemyKind300 = 0x20000;

} // namespace

// 1 once PlayTrack or PlayLastBattleMusic has run. The begin hooks of the music events and of the
// jump set it back to 0.
std::int32_t cR300::bgmStarted = 0;
std::int32_t cR300::lapCount = 0;
std::int32_t cR300::lapCopy = 0;
float cR300::windLevel = 0.0f;
std::int32_t cR300::windHold = 0;
// While this is 0, OnPushFrame leaves the player where he is; any other value lets him sink and
// turn. OnPushBegin clears it, so a new push starts at rest.
std::int32_t cR300::pushWord = 0;
// Its resting value is 1 and not 0, so Start and ResetStatics set it apart from the other words.
std::int32_t cR300::bikeGate = 1;
// Not touched by ResetStatics, so the mark outlives this room's Release.
std::int32_t cR300::weaponLost310 = 0;
cObjRef cR300::sideEnemy;

// Index 0 is a phase of cR210, so this room's own names begin at index 1.
const char* const cR300::kPhaseNames[kPhases] = {
    "cR210::ePhaseChapter5BossFinishEvent", "cR300::ePhaseStart",      "cR300::ePhaseBattle",
    "cR300::ePhaseBikeRideActionEvent",     "cR300::ePhaseBikeStart",  "cR300::ePhaseBike2Loop",
    "cR300::ePhaseActionEvent",
};
const char* const cR300::kLastBattlePhaseName = "cR300::ePhaseLastBattle";

// Each SetPhaseGroup call stands before the names of its group, so a new flag has to be registered
// below the right call. Groups 6 and 7 get no names here.
void cR300::RegisterFlagNames()
{
    SetPhaseGroup(0);
    SceneFlagRegisterName(kStartupEvent, "SCE_FLAG_STARTUP_EVENT");
    SceneFlagRegisterName(kStartEventEnd, "SCE_FLAG_START_EVENT_END");
    SceneFlagRegisterName(kCarChaseBegin, "SCE_FLAG_CAR_CHASE_BEGIN");
    SceneFlagRegisterName(kCarChaseEnd, "SCE_FLAG_CAR_CHASE_END");
    SceneFlagRegisterName(kFirstBattleBegin, "SCE_FLAG_1ST_BATTLE_BEGIN");
    SceneFlagRegisterName(kFirstBattleEnd, "SCE_FLAG_1ST_BATTLE_END");
    SceneFlagRegisterName(kEv03Read, "SCE_FLAG_EV03_READ");
    SceneFlagRegisterName(kRoadBattleDataRead, "SCE_FLAG_ROAD_BATTLE_DATA_READ");
    SetPhaseGroup(1);
    SceneFlagRegisterName(kRoadBattleBegin, "SCE_FLAG_ROAD_BATTLE_BEGIN");
    SceneFlagRegisterName(kRoadBattleEnd, "SCE_FLAG_ROAD_BATTLE_END");
    SetPhaseGroup(2);
    SceneFlagRegisterName(kEv03Release, "SCE_FLAG_EV03_RELEASE");
    SceneFlagRegisterName(kBikeRideAction, "SCE_FLAG_BIKE_RIDE_ACTION");
    SceneFlagRegisterName(kBikeStart, "SCE_FLAG_BIKE_START");
    SetPhaseGroup(3);
    SceneFlagRegisterName(kBikeHelp, "SCE_FLAG_BIKE_HELP");
    SceneFlagRegisterName(kRestartTunnel1, "SCE_FLAG_SET_RESTART_TONNEL_1ST");
    SceneFlagRegisterName(kRestartBridge1, "SCE_FLAG_SET_RESTART_BRIDGE_1ST");
    SceneFlagRegisterName(kRestartTunnel2, "SCE_FLAG_SET_RESTART_TONNEL_2ND");
    SceneFlagRegisterName(kBikeLoop2nd, "SCE_FLAG_BIKE_LOOP_2ND");
    SetPhaseGroup(4);
    SceneFlagRegisterName(kRestartBridge2, "SCE_FLAG_SET_RESTART_BRIDGE_2ND");
    SceneFlagRegisterName(kRestartTunnel3, "SCE_FLAG_SET_RESTART_TONNEL_3RD");
    SceneFlagRegisterName(kRestartBridge3, "SCE_FLAG_SET_RESTART_BRIDGE_3RD");
    SceneFlagRegisterName(kRestartTunnel4, "SCE_FLAG_SET_RESTART_TONNEL_4TH");
    SceneFlagRegisterName(kStageChange, "SCE_FLAG_STAGE_CHANGE");
    SceneFlagRegisterName(kSideCourseHint, "SCE_FLAG_SIDE_COURSE_HINT");
    SceneFlagRegisterName(kBikeCanEnd, "SCE_FLAG_BIKE_CAN_END");
    SceneFlagRegisterName(kBigVizud, "SCE_FLAG_BIG_VIZUD");
    SceneFlagRegisterName(kBigVizudCut, "SCE_FLAG_BIG_VIZUD_CUT");
    SceneFlagRegisterName(kEv69Read, "SCE_FLAG_EV69_READ");
    SetPhaseGroup(5);
    SceneFlagRegisterName(kBikeEnd, "SCE_FLAG_BIKE_END");
    SceneFlagRegisterName(kEv69Release, "SCE_FLAG_EV69_RELEASE");
    SceneFlagRegisterName(kEvadRead, "SCE_FLAG_EVAD_READ");
    SceneFlagRegisterName(kEvadRelease, "SCE_FLAG_EVAD_RELEASE");
    SetPhaseGroup(6);
    SetPhaseGroup(7);
}

// Builds the table on the first call and hands out the same rows afterwards. The result is a bare
// pointer into the vector, so nothing may be added once it has been returned: growth could move
// the rows. It holds 114 rules, 96 of them for the road pieces (48 ids, two rows each), and the
// end row.
const ObjSetRule* cR300::PlacementRules()
{
    static std::vector<ObjSetRule> rows;
    if (!rows.empty())
        return rows.data();
    constexpr std::int32_t kAny = ObjSetRule::kAnyNumber;
    rows.push_back({kRoom, kEs009d, 0, nullptr, -1, kLastBattleSet, 0xC0000000u});
    rows.push_back({kRoom, kEm0070, kAny, nullptr, kRestartTunnel1, -1, 0});
    rows.push_back({kRoom, kGm0391, kAny, nullptr, kCarChaseBegin, kBikeStart, 0x80000000u});
    rows.push_back({kRoom, kGm0394, 62, nullptr, kBigVizudCut, -1, 0});
    rows.push_back({kRoom, kGm0394, 90, nullptr, kBigVizudCut, -1, 0});
    // The 48 road pieces, each for every entry and for entry 70, always.
    for (std::uint32_t base : {kGm0340, kGm0360, kGm0380})
        for (std::uint32_t i = 0; i < 16; ++i) {
            rows.push_back({kRoom, base + i, kAny, nullptr, -1, -1, 0});
            rows.push_back({kRoom, base + i, 70, nullptr, -1, -1, 0});
        }
    rows.push_back({kRoom, 0x6120d, 0, nullptr, kRoadBattleDataRead, kBikeHelp, 0x80000000u});
    rows.push_back({kRoom, 0x6120e, 0, nullptr, kBigVizudCut, kLastBattle, 0x80000000u});
    rows.push_back({kRoom, 0x6120f, 0, nullptr, kLastBattle, -1, 0x80000000u});
    for (std::uint32_t id : {0xb008bu, 0xb008cu, 0xb001fu, 0xb0120u, 0xb0121u, 0xb0122u, 0xb0123u, 0xb0124u, 0xb0125u})
        rows.push_back({kRoom, id, kAny, nullptr, -1, kStartEventEnd, 0});
    rows.push_back({kRoom, 0x61105, kAny, nullptr, -1, kCarChaseEnd, 0x40000000u});
    // The caller gets no count, so this row with room -1 has to stay last.
    rows.push_back({-1, 0, 0, nullptr, -1, -1, 0});
    return rows.data();
}

// ---- the services

int cR300::IsRoadBattleRunning()
{
    // A stretch is running when its begin flag is set and its end flag is not. The next two
    // functions use the same test on their own pairs.
    return F300(kRoadBattleBegin) != 0 && F300(kRoadBattleEnd) == 0 ? 1 : 0;
}

int cR300::IsBikeRideRunning()
{
    return F300(kBikeStart) != 0 && F300(kBikeEnd) == 0 ? 1 : 0;
}

int cR300::IsLastBattleRunning()
{
    return F300(kLastBattle) != 0 && F300(kLastBattleEnd) == 0 ? 1 : 0;
}

// Returns the current room id in either case; the mark is set only in kRoom310.
int cR300::MarkWeaponLostInRoom310()
{
    const int room = SceneManager::GetRoomId();
    if (room == kRoom310)
        weaponLost310 = 1;
    return room;
}

std::uint32_t cR300::mRideFlags()
{
    return R300PhaseFlags::Get();
}

// The flags alone aren't enough, since they can still be set while another room is current. The
// bike ride doesn't count as a special scene.
int cR300::IsSpecialScene()
{
    return SceneManager::GetRoomId() == kRoom && (IsRoadBattleRunning() != 0 || IsLastBattleRunning() != 0) ? 1 : 0;
}

// The road objects' phases, from the room's flags.
std::uint32_t cR300::HighwayPhaseWord()
{
    // Outside this room the word is 0, without even kInRoom. Inside, the bits add up: a running
    // road battle gives kInRoom | kRoadFight. kNearEnd has no closing flag, so it stays as long as
    // kBikeCanEnd is set.
    if (SceneManager::GetRoomId() != kRoom)
        return 0;
    std::uint32_t word = HighwayPhases::kInRoom;
    if (F300(kCarChaseBegin) != 0 && F300(kCarChaseEnd) == 0)
        word |= HighwayPhases::kRide;
    if (F300(kFirstBattleBegin) != 0 && F300(kFirstBattleEnd) == 0)
        word |= HighwayPhases::kBattle;
    if (IsRoadBattleRunning() != 0)
        word |= HighwayPhases::kRoadFight;
    if (F300(kBikeCanEnd) != 0)
        word |= HighwayPhases::kNearEnd;
    return word;
}

void cR300::InstallServices()
{
    ColckList::SetSpecialSceneQuery(IsSpecialScene);
    HighwayPhases::SetQuery(HighwayPhaseWord);
}

void cR300::SetStateWordFinder(StateWordFinder finder)
{
    gStateWords = finder;
}

// Fills in this room's id. The global function needs its leading ::, because the bare name would
// find this two-argument member first and the call with three arguments wouldn't compile.
void cR300::SoundAreaControl(int area, int command)
{
    HwDebugPrint("[cR300] sound area %d command %d\n", area, command);
    ::SoundAreaControl(kRoom, area, command);
}

void cR300::RideBit(int on)
{
    if (on != 0)
        GameFlags::SetBits(kRideBitWord, kRideBitMask);
    else
        GameFlags::ClearBits(kRideBitWord, kRideBitMask);
}

// Puts the shared hook state back for the next visit. The clocks are replaced by fresh ones, so
// the next run of an event isn't compared with the last frame of an earlier one. The state word
// finder is kept.
void cR300::ResetStatics()
{
    bgmStarted = lapCount = lapCopy = windHold = pushWord = 0;
    windLevel = 0.0f;
    bikeGate = 1;
    sideEnemy.Clear();
    R300PhaseFlags::Reset();
    for (EventHookArgs::cHookClock* c :
         {&gOpeningClock300, &gJumpClock300, &gRideEndClock300, &gHandOverClock300, &gPushClock300})
        *c = EventHookArgs::cHookClock{};
    ResetStageScriptWords();
}

int cR300::TrackA()
{
    return (SoundBgmVariantWord(0) & kBgmVariantB) != 0 ? 90 : 131;
}

// Both bits have to be tested together before either alone: A and B give 285, A alone 85, B alone
// 93, neither 94.
int cR300::TrackB()
{
    const std::uint32_t w = SoundBgmVariantWord(0);
    const bool a = (w & kBgmVariantA) != 0, b = (w & kBgmVariantB) != 0;
    return a && b ? 285 : a ? 85 : b ? 93 : 94;
}

// Reads variant word 1, whereas TrackA and TrackB read word 0.
int cR300::TrackC()
{
    return (SoundBgmVariantWord(1) & kBgmVariantB) != 0 ? 104 : 132;
}

cPlayerView* cR300::View()
{
    return MainPlayerView();
}

void cR300::MountBike()
{
    if (cPlayerView* p = View())
        p->RideObject(kEs009d, kRideCode);
}

// ---- the sections

int cR300::SectionIndex()
{
    // The latest flag is tested first, because earlier ones can be set at the same time. With
    // kStartEventEnd, kFirstBattleEnd and kRoadBattleEnd set, the result is 3 and not 1 or 2.
    if (F300(kBikeEnd))
        return 6;
    if (F300(kStageChange))
        return 5;
    if (F300(kBikeLoop2nd))
        return 4;
    if (F300(kRoadBattleEnd))
        return 3;
    if (F300(kFirstBattleEnd))
        return 2;
    return F300(kStartEventEnd) ? 1 : 0;
}

// From kRoadBattleEnd on, this is SectionIndex minus one. Before that the two part: sections turn
// on kStartEventEnd and kFirstBattleEnd, but the road changes at kCarChaseEnd.
int cR300::RoadStep()
{
    if (F300(kBikeEnd))
        return 5;
    if (F300(kStageChange))
        return 4;
    if (F300(kBikeLoop2nd))
        return 3;
    if (F300(kRoadBattleEnd))
        return 2;
    return F300(kCarChaseEnd) ? 1 : 0;
}

void cR300::SectionDisplay()
{
    SectionDisplay(SectionIndex());
}

// Section s owns display groups s and 10 + s. Section 3 shows groups 3 and 13 and hides the other
// twelve. Hiding runs through all sections, so it doesn't matter which one was shown before.
void cR300::SectionDisplay(int s)
{
    for (int g = 0; g < kSections; ++g) {
        ThreeRoomsDisplay(g == s ? 1 : 0, g);
        ThreeRoomsDisplay(g == s ? 1 : 0, 10 + g);
    }
}

void cR300::RoadSetUp() const
{
    RoadSetUpStep(RoadStep());
}

// First sets one base state, then lets the step change it, so the result doesn't depend on the
// step before. A hold of 1 keeps entries from spawning and 0 lets them. Entry 61, kGm0387 and
// kGm0388 work the other way round from the rest: the base frees them and some steps hold them
// back.
void cR300::RoadSetUpStep(int t)
{
    for (int n : {20, 30, 40, 50, 60})
        HoldNumber(n, 1);
    HoldNumber(61, 0);
    for (int n : {62, 70, 90})
        HoldNumber(n, 1);
    HoldId(kGm0387, 0);
    HoldId(kGm0388, 0);
    HoldId(kGm0391, 1);
    HoldId(kGm0392, 1);
    FilterZone9(1);
    switch (t) {
    case 0:
        for (int n : {20, 30, 50, 70})
            HoldNumber(n, 0);
        HoldId(kGm0387, 1);
        HoldId(kGm0388, 1);
        FilterZone9(0);
        // Steps 0 and 1 leave here and below, before the last line frees kGm0360.
        return;
    case 1:
        HoldId(kGm0391, 0);
        for (int n : {30, 50, 70})
            HoldNumber(n, 0);
        HoldId(kGm0387, 1);
        HoldId(kGm0388, 1);
        return;
    case 2:
        HoldNumber(50, 0);
        break;
    case 3:
        HoldNumber(60, 0);
        break;
    case 4:
        HoldNumber(40, 0);
        HoldNumber(60, 0);
        // Has to follow the release of number 40, which covers all ids with that number. The other
        // way round, the kGm0340 entry would be let go again.
        HoldMatch(kGm0340, 40, 1);
        HoldNumber(61, 1);
        HoldNumber(62, 0);
        HoldId(kGm0387, 1);
        HoldId(kGm0388, 1);
        break;
    // Step 5, and also any value outside 0 to 4.
    default:
        HoldId(kGm0392, 0);
        HoldMatch(kGm0340, 40, 1);
        HoldNumber(61, 1);
        HoldNumber(90, 0);
        HoldNumber(91, 0);
        HoldId(kGm0387, 1);
        HoldId(kGm0388, 1);
        break;
    }
    HoldId(kGm0360, 0);
}

// Makes the same calls as RoadSetUpStep(5), written out. A change to the base state or to the last
// step has to be made in both places.
void cR300::LastSectionSwitch()
{
    for (int n : {20, 30, 40, 50, 60})
        HoldNumber(n, 1);
    HoldNumber(61, 0);
    for (int n : {62, 70, 90})
        HoldNumber(n, 1);
    HoldId(kGm0387, 0);
    HoldId(kGm0388, 0);
    HoldId(kGm0391, 1);
    HoldId(kGm0392, 1);
    FilterZone9(1);
    HoldId(kGm0392, 0);
    HoldMatch(kGm0340, 40, 1);
    HoldNumber(61, 1);
    HoldNumber(90, 0);
    HoldNumber(91, 0);
    HoldId(kGm0387, 1);
    HoldId(kGm0388, 1);
    HoldId(kGm0360, 0);
}

// The lap section's filter pair on beside pair 0: b = w for 0-6, 7 for 7
// and 8.
static void LapFilterPair(int w)
{
    // The limit of 7 keeps b + 1 at 8 or below, the last index that ApplyLapFilters clears.
    // Section 6 gives 6 and 7; sections 7 and 8 both give 7 and 8.
    const int b = w <= 6 ? w : 7;
    for (int i : {b, b + 1}) {
        SetRoomFilterParam(1, i, kAllRooms300);
        SetRoomFilterParam2(1, i, kAllRooms300);
    }
}

void cR300::ApplyLapFilters()
{
    for (int i = 0; i <= 8; ++i) {
        SetRoomFilterParam(0, i, kAllRooms300);
        SetRoomFilterParam2(0, i, kAllRooms300);
    }
    SetRoomFilterParam(1, 0, kAllRooms300);
    SetRoomFilterParam2(1, 0, kAllRooms300);
    if (!F300(kBikeStart) || mRoadState == nullptr)
        return;
    std::int32_t w = mRoadState[kSectionWord];
    // In the second loop the section word can't lag behind the flags: below 4 it is raised to 4,
    // and with kBikeCanEnd it becomes 8. So 2 turns into 4, while 6 stays 6 until the end flag is
    // set. The new value is written through mRoadState into the checkpoint data.
    if (F300(kBikeLoop2nd) && (F300(kBikeCanEnd) || w < 4)) {
        mRoadState[kSectionWord] = F300(kBikeCanEnd) ? 8 : 4;
        w = mRoadState[kSectionWord];
    }
    if (w != mLastSection) {
        if (w < 0 || w > 8)
            return;
        if (FindSetObject(kEs009d, 0) != nullptr && (w == 1 || w == 8))
            HwDebugPrint("[cR300] es009d light %s\n", w == 1 ? "on" : "off");
        LapFilterPair(w);
    }
    mLastSection = w;
}

// Starts by switching off effects 1, 2, 3 and 10 and giving both sound areas command 2, then turns
// on what the present section needs. Before the ride that is effect 1 alone.
void cR300::ApplySectionAudio()
{
    SectionEffects(0, {1, 2, 3, 10});
    SoundAreaControl(1, 2);
    SoundAreaControl(2, 2);
    if (!F300(kBikeStart)) {
        SectionEffects(1, {1});
        return;
    }
    std::int32_t w = mRoadState != nullptr ? mRoadState[kSectionWord] : 0;
    // Section 8 is treated as 0, which matches neither branch below, so it keeps the state set at
    // the top.
    if (w > 7)
        w = 0;
    if (w == 2 || w == 6) {
        SoundAreaControl(1, 1);
        SoundAreaControl(2, 2);
        SectionEffects(1, {2, 10});
    } else if (w == 4) {
        SoundAreaControl(1, 2);
        SoundAreaControl(2, 1);
        SectionEffects(1, {3, 10});
    }
    mAreaApplied = 1;
}

// Word n of the road state belongs to the script word named after it, so n = 7 looks up _T07_. A
// name the finder doesn't know leaves its road word as it was. WriteStatesBack copies the same
// words the other way.
void cR300::CopyStatesToRoad() const
{
    if (mRoadState == nullptr)
        return;
    char name[16];
    for (int n = 0; n < kObjectStates; ++n) {
        std::snprintf(name, sizeof name, "_T%02d_", n);
        if (std::int32_t* word = gStateWords != nullptr ? gStateWords(name) : nullptr)
            mRoadState[n] = *word;
    }
}

void cR300::WriteStatesBack() const
{
    if (mRoadState == nullptr)
        return;
    char name[16];
    for (int n = 0; n < kObjectStates; ++n) {
        std::snprintf(name, sizeof name, "_T%02d_", n);
        if (std::int32_t* word = gStateWords != nullptr ? gStateWords(name) : nullptr)
            *word = mRoadState[n];
    }
}

// ---- the slots

void cR300::RequestRoadHud()
{
    if (mRoadHud != 0)
        return;
    // Compares the reference count before and after, so mRoadHud becomes 1 only if the request was
    // really counted. ReleaseRoadHud then gives back a reference this room holds.
    const int before = RoomHudRequests::LayoutReferences();
    HudLayoutRequest();
    mRoadHud = RoomHudRequests::LayoutReferences() > before ? 1 : 0;
}

void cR300::ReleaseRoadHud()
{
    if (mRoadHud == 0)
        return;
    HudLayoutRelease();
    mRoadHud = 0;
}

// The flag tests add up, so entering late in the story requests the packs of the earlier stages
// too wherever their flags are set. The road holds are set here, ahead of Start.
void cR300::BeginLoad()
{
    HighwayManager::RequestBasePacks();
    if (F300(kBikeCanEnd))
        EnemySetSetEnabled(10, 1);
    if (F300(kRoadBattleDataRead))
        HighwayManager::RequestChasePacks();
    if (F300(kBikeCanEnd))
        HighwayManager::RequestEndPacks();
    if (F300(kBikeStart))
        SetPlacementHold(kEs009d, 0, 0);
    RoadSetUp();
    // The HUD is held from the start of the road battle to the end of the ride, including the gap
    // between the two.
    if (F300(kRoadBattleBegin) && !F300(kBikeEnd))
        RequestRoadHud();
    if (F300(kRestartTunnel4))
        SetPlacementBlocked(kGm0365, 1);
    if (!F300(kStartEventEnd)) {
        HwDebugPrint("[cR300] es0075 pack requested\n");
        mPackEs0075 = 1;
    }
}

int cR300::IsReady()
{
    if (HighwayManager::ArePacksReady() == 0)
        return 0;
    // The HUD counts only if this room holds it; otherwise the packs alone decide.
    if (mRoadHud != 0 && HudLayoutIsReady() == 0)
        return 0;
    return 1;
}

void cR300::Start()
{
    // Points into the checkpoint data and isn't owned, so Release just drops the pointer. It must
    // be set before ApplyLapFilters and ApplySectionAudio, which read the section word through it.
    mRoadState = reinterpret_cast<std::int32_t*>(gGameProgress.checkpoint.scratch);
    SetProgressFlag(kStarted);
    R300PhaseFlags::Reset();
    bikeGate = 1;
    mAreaApplied = 0;
    bgmStarted = 0;
    mHelpTimer = mHelpShown = 0;
    sideEnemy.Clear();
    // Matches no section from 0 to 8, so ApplyLapFilters sees a change and turns the current pair
    // on.
    mLastSection = -1;
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(0.5f);
    camera.SetFar(50000.0f);
    // The qualified name calls the base class's own SetFar, so both versions get the same
    // distance.
    camera.cCameraFrustum::SetFar(50000.0f);

    lapCount = lapCopy = 0;
    // Entering with this flag set puts the player straight on the bike, and the lap count starts
    // at 1 if the second loop has begun.
    if (F300(kRestartTunnel1)) {
        MountBike();
        if (F300(kBikeLoop2nd))
            lapCount = lapCopy = 1;
    }
    SectionDisplay();
    ThreeRoomsDisplay(F300(kStageChange) ? 0 : 1, 61);

    HighwayManager::Init();
    if (F300(kRoadBattleDataRead))
        HighwayManager::RequestTrafficPacks();
    FilterZone9(F300(kBikeEnd) || F300(kCarChaseEnd) || F300(kBikeLoop2nd) ? 1 : 0);
    ApplyLapFilters();
    ApplySectionAudio();

    SetRoomCameraTrackParam(F300(kFirstBattleEnd) ? 0 : 1, 1, -1);
    if (!F300(kLastBattle))
        SetRoomEffectParam(0, 5, kRoom);
    ThreeRoomsDisplay(0, 80);
    SetRoomFilterParam2(0, 10, kRoadRoom);

    // Entering in the middle of the ride: the score sequence, music, road and ride bit are set up
    // here from the flags. The big packs are requested only while kBigVizud is still clear.
    if (IsBikeRideRunning()) {
        BattleResultSeqStart(F300(kBikeLoop2nd) ? 92 : 91);
        if (!F300(kBigVizud))
            HighwayManager::RequestBigPacks();
        BgmSelector::Init(0, TrackB());
        BgmSelector::Hold();
        SetScriptSpeedPair(2, 4);
        HighwayManager::StartRoad(1);
        if (F300(kBikeHelp))
            HudOverlaySet(1);
        RideBit(1);
    }
    // The mark keeps a second Start without a Release from registering the hooks twice.
    if (mHooksRegistered == 0) {
        for (std::size_t i = 0; i < std::size(kR300HookSets); ++i)
            RegisterEventHooks(1, kRoom, kR300HookEvents[i], kR300HookSets[i]);
        for (std::size_t i = 0; i < std::size(kR300ChapterHookSets); ++i)
            RegisterEventHooks(0, kRoom, kR300ChapterEvents[i], kR300ChapterHookSets[i]);
        mHooksRegistered = 1;
        HwDebugPrint("[cR300] start: section %d, step %d\n", SectionIndex(), RoadStep());
    }
}

// The hooks are unregistered before ResetStatics clears the clocks and references they use.
void cR300::Release()
{
    SetBattleStateFlag4(0);
    HighwayManager::Release();
    PlayerGuide::SetMode(0);
    RideBit(0);
    ReleaseRoadHud();
    mPackEs0075 = 0;
    mRoadState = nullptr;
    if (mHooksRegistered != 0) {
        for (const EventHooks& hooks : kR300HookSets)
            UnregisterEventHooks(hooks);
        for (const EventHooks& hooks : kR300ChapterHookSets)
            UnregisterEventHooks(hooks);
        mHooksRegistered = 0;
    }
    ResetStatics();
}

// ---- the room's event hooks

void cR300::OnClearGround(EventHookContext)
{
    if (gPlayer != nullptr)
        gPlayer->ClearGround();
}

void cR300::OnHandOverBegin(EventHookContext context)
{
    PlacementRegistrySetPoint(D3DXVECTOR4(kHandOverX, kHandOverY, kHandOverZ, 1.0f), 1, 0);
    RideBit(0);
    CameraManager::MainCamera().Reset(0.0f, 1);
    OnClearGround(context);
    // Clears these two bits in one atomic step and leaves the player's other flags alone. The
    // frame hook repeats it, so the bits stay off during the event.
    if (gPlayer != nullptr)
        gPlayer->flags.fetch_and(~(cObj::kFlagBackground | cObj::kFlagBodyPush));
    gHandOverClock300 = EventHookArgs::cHookClock{};
    HwDebugPrint("[cR300] hand-over begins\n");
}

// Cuts 0 to 2 each retire the car at their start. Cut 3 spawns a new one once, then puts the
// player on its seat in each frame.
void cR300::OnHandOverFrame(EventHookContext context)
{
    OnClearGround(context);
    if (gPlayer != nullptr)
        gPlayer->flags.fetch_and(~(cObj::kFlagBackground | cObj::kFlagBodyPush));
    UpdateWind();
    for (int cut : {0, 1, 2})
        if (EventHookArgs::Due(gHandOverClock300, context, cut, 0.0f) != 0)
            HighwayManager::RetireCar();
    if (EventHookArgs::TestPoint(context, 3, 0.0f) != 0) {
        if (EventHookArgs::Due(gHandOverClock300, context, 3, 0.0f) != 0) {
            // Updated at once, because the seat below is taken from the car in this same frame.
            if (cObj* car = HighwayManager::SpawnCar(2600.0f))
                car->Update();
            // The player's hand-over motion on its secondary layer.
            if (cPlayerView* view = View())
                view->PlaySubMotionFile("r300.dat\\pl0010_c1d.mot", 0.0f);
        }
        // Asked for again, since the frames after the spawn need the car too and it can be null.
        cObj* car = HighwayManager::Car();
        if (car != nullptr && gPlayer != nullptr) {
            CameraManager::MainCamera().Reset(0.0f, 1);
            D3DXVECTOR4 seat = car->Position();
            seat.y += kCarSeatRise;
            gPlayer->Position() = seat;
            // Saved after the move, so the jump to the seat doesn't count as movement. The
            // matrices come last, once position and angles are both set.
            gPlayer->SavePrevPosition();
            gPlayer->Angles() = car->Angles();
            gPlayer->UpdateMatrices();
        }
    }
    // Stands after the Due tests in each frame hook. Earlier, the clock would already hold this
    // frame and the tests would find nothing new.
    EventHookArgs::Seen(gHandOverClock300, context);
}

void cR300::OnRideCleanUp(EventHookContext)
{
    // Undoes the disabling done by OnAbandonCode. Events 4 and 5 share this end hook.
    ObjManager::SetKindDisabled(kPlayerKind300, 0);
    HighwayManager::ReleasePaths();
    HighwayManager::ReleaseBigPacks();
}

void cR300::OnAbandonCode(int, float, int code)
{
    if (code != 0)
        return;
    // The reference may be empty, in which case only the player is dealt with.
    if (cObj* enemy = sideEnemy.Get()) {
        enemy->Deactivate();
        enemy->Retire();
    }
    sideEnemy.Clear();
    ObjManager::SetKindDisabled(kPlayerKind300, 1);
    if (gPlayer != nullptr)
        gPlayer->ClearGround();
}

void cR300::OnTimeOutBegin(EventHookContext)
{
    SlowMotionManager::StopSound(1);
    SlowMotionManager::Stop(1, 0x7FFFFFFF, 0);
    SoundSetStateMode(0);
}

void cR300::OnPushBegin(EventHookContext context)
{
    OnTimeOutBegin(context);
    OnClearGround(context);
    pushWord = 0;
    gPushClock300 = EventHookArgs::cHookClock{};
}

void cR300::OnPushFrame(EventHookContext context)
{
    if (EventHookArgs::Due(gPushClock300, context, 0, 0.0f) != 0)
        ObjManager::SetKindDisabled(kEnemyKind300, 1);
    // Comes before the early return, so the clock moves on even while pushWord is 0.
    EventHookArgs::Seen(gPushClock300, context);
    if (pushWord == 0 || gPlayer == nullptr)
        return;
    // Scales the fall and both turns by time channel 0: at a scale of 0.5 the player sinks half as
    // far per frame.
    const float t = TimeScaleManager::GetChannelScale(0);
    gPlayer->Position().y -= kSinkStep * t;
    D3DXVECTOR4& a = gPlayer->Angles();
    a.y = WrapAngle(a.y + kSinkYaw * t);
    a.z = WrapAngle(a.z + kSinkRoll * t);
}

// ---- the chapter list's events

void cR300::PlayTrack(int track)
{
    SoundBgmPlay(0, track, 0);
    bgmStarted = 1;
    HwDebugPrint("[cR300] music track %d\n", track);
}

void cR300::OnOpeningFrame(EventHookContext context)
{
    if (EventHookArgs::Due(gOpeningClock300, context, 0, 80.0f) != 0)
        ShowAreaTitle(kAreaTitle);
    EventHookArgs::Seen(gOpeningClock300, context);
}

void cR300::OnMusicBegin(EventHookContext)
{
    bgmStarted = 0;
}

void cR300::OnChaseMusicCode(int, float, int code)
{
    if (code == 0)
        PlayTrack(TrackA());
}

// Step and section are given outright, since the event cuts between two stretches of road. The
// frame hook switches to step 2 and section 3 at cut 5 and back to step 1 and section 2 at cut 9.
void cR300::OnJumpBegin(EventHookContext)
{
    RoadSetUpStep(1);
    SectionDisplay(2);
    bgmStarted = 0;
    PlacementRegistrySetPoint(D3DXVECTOR4(kJumpPointX, kJumpPointY, kJumpPointZ, 1.0f), 1, 0);
    gJumpClock300 = EventHookArgs::cHookClock{};
}

void cR300::OnJumpFrame(EventHookContext context)
{
    if (EventHookArgs::Due(gJumpClock300, context, 0, 0.0f) != 0 ||
        EventHookArgs::Due(gJumpClock300, context, 9, 0.0f) != 0) {
        RoadSetUpStep(1);
        SectionDisplay(2);
    } else if (EventHookArgs::Due(gJumpClock300, context, 5, 0.0f) != 0) {
        RoadSetUpStep(2);
        SectionDisplay(3);
    }
    EventHookArgs::Seen(gJumpClock300, context);
}

void cR300::OnJumpCode(int, float, int code)
{
    if (code == 0)
        PlayTrack(TrackB());
}

// Channels 1 to 3 return to normal speed; channel 0 isn't set here.
void cR300::OnJumpEnd(EventHookContext)
{
    ObjSetCancelRequests(1, -1);
    for (int channel : {1, 2, 3})
        TimeScaleManager::SetChannelScale(channel, 1.0f);
    SlowMotionManager::Stop(0, 0x7FFFFFFF, 0);
}

void cR300::OnRideEndBegin(EventHookContext)
{
    RoadSetUpStep(4);
    SectionDisplay(5);
    RideBit(0);
    gRideEndClock300 = EventHookArgs::cHookClock{};
}

void cR300::OnRideEndFrame(EventHookContext context)
{
    // The current cut serves as its own test point, so the block runs once at the start of each
    // cut. Cut 2 and cuts from 5 on show the last section; cuts 0, 1, 3 and 4 show the ride's.
    const int cut = EventHookArgs::GetCutNumber(context);
    if (EventHookArgs::Due(gRideEndClock300, context, cut, 0.0f) != 0) {
        if (cut == 2 || cut >= 5) {
            LastSectionSwitch();
            SectionDisplay(6);
        } else {
            RoadSetUpStep(4);
            SectionDisplay(5);
        }
    }
    EventHookArgs::Seen(gRideEndClock300, context);
}

void cR300::OnLastMusicBegin(EventHookContext)
{
    LastSectionSwitch();
    SectionDisplay(6);
    RideBit(0);
    bgmStarted = 0;
}

// The play call takes no track; the number goes in through SoundPause, so keep the two calls
// together and in this order.
void cR300::PlayLastBattleMusic()
{
    const int track = TrackC();
    SoundPause(0, 0, track);
    SoundBgmPlayInSituation(0);
    bgmStarted = 1;
    HwDebugPrint("[cR300] last battle music: track %d\n", track);
}

void cR300::OnLastMusicCode(int, float, int code)
{
    if (code == 0)
        PlayLastBattleMusic();
}

// Brings sound, road objects, script words and the player back in line with the flags and the
// saved road words. Neither argument has an effect. The three flags are cleared so that their
// steps can come up again.
void cR300::OnMessage(int kind, int marker)
{
    static_cast<void>(kind);
    static_cast<void>(marker);
    ApplySectionAudio();
    ClearProgressFlag(kSideCourseHint);
    ClearProgressFlag(kBigVizud);
    ClearProgressFlag(kBigVizudCut);
    for (std::uint32_t id : {kGm0360, kGm0362})
        ObjSetForEachOfId(id, HighwayManager::ResetOnRoad, -1);
    WriteStatesBack();
    if (IsBikeRideRunning()) {
        MountBike();
        if (gPlayer != nullptr)
            gPlayer->ClearGround();
    }
    // Until the car chase is over the player belongs in the car, so he is placed on it first and
    // then seated.
    if (!F300(kCarChaseEnd)) {
        HighwayManager::PlaceOnCar();
        if (cPlayerView* p = View())
            p->SitInCar();
    }
}
