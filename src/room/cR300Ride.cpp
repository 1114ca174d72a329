// Room 0x300's ride: the per-frame rules, the crash check, the trigger list
// and the scenario tasks.

#include "room/cR300.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "event/EventPlayer.h"
#include "gimmick/HighwayManager.h"
#include "hit/cColliderSet.h"
#include "hw/math/HwMatrix.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/OpeningRooms.h"
#include "room/R300PhaseFlags.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/RoomSetNumber.h"
#include "scene/BattleServices.h"
#include "scene/ClearFanfare.h"
#include "state/GameProgress.h"
#include "scene/PrologueServices.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "obj/SlowMotionManager.h"
#include "scene/StageScriptWords.h"
#include "state/TimeScale.h"
#include "scene/PlayerGuide.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"
#include "sound/area/SoundAreaManager.h"
#include "ui/RoomHudRequests.h"

namespace {

constexpr std::uint32_t kBlack300 = 0xFF000000u;
constexpr std::uint32_t kEventBit300 = 0x800000u;
constexpr std::uint32_t kTimeOutBlock300 = 0x8000000u, kAllGoneBit300 = 0x4000000u;
constexpr int kEventWord300 = 2, kStateWord300 = 6;
constexpr std::uint32_t kJumpBit300 = 0x400000u;
// An event with installed hooks runs.
constexpr std::uint32_t kHookedEvent300 = 0x40000000u;

int R300(int n)
{
    return IsProgressFlagSet(n);
}

// LapRule and LapSectionRule add one whenever this is nonzero and keep no latch of their own, so
// they rely on it reading true for a single frame per entry. Use Inside300 where a condition must
// hold for as long as the player stays.
int Entered300(const cRoom& room, int flag)
{
    return room.TestSceneFlag(flag, SceneFlagStore::kEntered);
}

int Inside300(const cRoom& room, int flag)
{
    return room.TestSceneFlag(flag, SceneFlagStore::kInside);
}

int ScriptControl300()
{
    return GameFlags::Test(cR300::kControlWord, cR300::kScriptBit) ? 1 : 0;
}

// Every queued enemy retired or defeated (also none queued).
int QueuedAllGone()
{
    // Null slots and retired enemies count as gone, so one enemy neither retired nor defeated is
    // enough for 0. CrashCheck reads an empty queue the same way, as nothing left to fight.
    const int n = RegisteredEnemyList::GetCount();
    for (int i = 0; i < n; ++i) {
        cGameObj* e = RegisteredEnemyList::Get(i);
        if (e != nullptr && !e->IsRetired() && e->IsDefeated() == 0)
            return 0;
    }
    return 1;
}

int PlayEvent300(int kind, int number)
{
    HwDebugPrint("[cR300] event (%d, %d)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

void Checkpoint300(int point)
{
    RoomSaveCheckpoint(point, cR300::kRoom);
}

// The route table: lap (0 first, 1 second), scene flag, bits (s + 1 and
// s + 2 written as -1 and -2), ended by -99.
struct cRouteRow {
    int lap;
    int flag;
    int bits[6];
};
constexpr int kS1 = -1, kS2 = -2, kEndBits = -99;
// Each row needs its kEndBits: unfilled entries are 0, and 0 is a real route bit. The longest row
// uses all six places, five bits and the end mark. The last row has only the end mark, so it
// clears the route bits and sets none.
constexpr cRouteRow kRouteRows[] = {
    {0, 30, {5, 0, kS1, kEndBits}},
    {0, 31, {5, kEndBits}},
    {0, 32, {6, 5, 4, kEndBits}},
    {0, 33, {5, 0, kEndBits}},
    {0, 34, {5, 0, kS2, kEndBits}},
    {0, 35, {5, 0, kEndBits}},
    {1, 36, {5, kEndBits}},
    {1, 37, {5, kS1, kEndBits}},
    {1, 30, {6, 5, kS2, 0, 4, kEndBits}},
    {1, 31, {5, kS1, kEndBits}},
    {1, 32, {5, 3, 0, kEndBits}},
    {1, 33, {5, 4, kEndBits}},
    {1, 34, {5, 3, 0, kEndBits}},
    {1, 35, {kEndBits}},
};

// Restart points of the ride: lap, scene flag, progress flag, checkpoint.
struct cRestartRow {
    int lap;
    int sceneFlag;
    int flag;
    int point;
};
// Both laps share the checkpoint numbers 7 to 9 but have separate progress flags, so scene flag 50
// saves point 7 once on each lap. Scene flag 53 has a row for the second lap only.
constexpr cRestartRow kRestartRows[] = {
    {1, 53, cR300::kRestartBridge2, 10}, {1, 50, cR300::kRestartTunnel3, 7}, {1, 51, cR300::kRestartBridge3, 8},
    {1, 52, cR300::kRestartTunnel4, 9},  {0, 50, cR300::kRestartTunnel1, 7}, {0, 51, cR300::kRestartBridge1, 8},
    {0, 52, cR300::kRestartTunnel2, 9},
};

} // namespace

// ---- Update
//
// Inputs: the progress flags 1664-1702, the room's scene flags, the player
// and the highway manager's car. State: the road state (word 32 the lap
// section), the ride flags, the lap counters and the timers. Outputs: the
// highway manager's routes and section, the section's filters, effects and
// sound areas, restart points and the tasks the trigger list starts.
namespace {

// While null, SoundAreaAt searches the music areas itself; when set, its answer replaces the
// search.
cR300::SoundAreaQuery gSoundAreaQuery300 = nullptr;

// The expected sound area of each lap section 0-7 and its effect (0 none).
constexpr int kSectionArea300[8] = {1, 2, 3, 4, 5, 6, 7, 0};
constexpr int kSectionEffect300[8] = {0, 2, 0, 3, 0, 2, 0, 1};

} // namespace

void cR300::SetSoundAreaQuery(SoundAreaQuery query)
{
    gSoundAreaQuery300 = query;
}

int cR300::SoundAreaAt(const D3DXVECTOR3& eye)
{
    if (gSoundAreaQuery300 != nullptr)
        return gSoundAreaQuery300(eye);
    // The music areas' inside flags follow the listener, the camera eye.
    SoundAreaManager::cMusicAreaView area;
    // MusicArea returning 0 ends the list. If the eye is inside several areas, the lowest index
    // wins.
    for (int i = 0; SoundAreaManager::MusicArea(i, &area); ++i)
        if ((area.flags & SoundAreaManager::kMusicInside) != 0)
            return area.number;
    return -1;
}

// Applies a section's effects once, when the sound area under the eye is the one that section
// expects. mAreaApplied is the latch: a mismatch clears it, so coming into the right area applies
// the settings again.
void cR300::SectionAudioRule()
{
    if (!IsBikeRideRunning() || mRoadState == nullptr)
        return;
    const D3DXVECTOR4& eye = CameraManager::MainCamera().View().eye;
    const int under = SoundAreaAt(D3DXVECTOR3(eye.x, eye.y, eye.z));
    // Between areas nothing is decided and the latch keeps its value.
    if (under < 0)
        return;
    const std::int32_t w = mRoadState[kSectionWord];
    // A section outside 0-7 gives -1, which cannot equal an area number that passed the test
    // above. The function therefore returns before kSectionEffect300 is indexed with a bad
    // section.
    const int expected = w >= 0 && w <= 7 ? kSectionArea300[w] : -1;
    if (under != expected) {
        mAreaApplied = 0;
        return;
    }
    if (mAreaApplied != 0)
        return;
    // All four effects go off first, since the previous section may have left a different one on.
    for (int e : {1, 2, 3, 10})
        SetRoomEffectParam(0, e, kRoom);
    // Section 3 expects area 4 and has effect 3: effects 3 and 10 go on, sound area 1 off and 2
    // on. Section 7 expects area 0 and has effect 1, so it matches neither area test and leaves
    // both sound areas as they were.
    const int effect = kSectionEffect300[w];
    if (effect == 0) {
        SoundAreaControl(1, 2);
        SoundAreaControl(2, 2);
    } else {
        SetRoomEffectParam(1, effect, kRoom);
        SetRoomEffectParam(1, 10, kRoom);
        if (expected == 2 || expected == 6) {
            SoundAreaControl(1, 1);
            SoundAreaControl(2, 2);
        } else if (expected == 4) {
            SoundAreaControl(1, 2);
            SoundAreaControl(2, 1);
        }
    }
    mAreaApplied = 1;
}

// Points the guide by turning the forward axis first by a fixed tilt and then by the angles of the
// player or the car, so the tilt stays relative to the vehicle. The early returns, except under
// script control, leave the guide's last mode and direction in place.
void cR300::GuideRule() const
{
    if (ScriptControl300()) {
        PlayerGuide::SetMode(0);
        return;
    }
    if (R300(kBikeEnd) || gPlayer == nullptr)
        return;
    D3DXVECTOR3 tilt;
    D3DXVECTOR4 own;
    if (R300(kBikeStart)) {
        // The tilt is in radians: about -40 degrees in x and -50 in y on the motorcycle, against
        // -82 and -50 for the car below.
        tilt = D3DXVECTOR3(-0.6981317f, -0.8726646f, 0.0f);
        own = gPlayer->Angles();
    } else if (!R300(kRoadBattleBegin)) {
        cObj* car = HighwayManager::Car();
        if (car == nullptr)
            return;
        tilt = D3DXVECTOR3(-1.4311699f, -0.8726646f, 0.0f);
        own = car->Angles();
    } else {
        return;
    }
    const D3DXVECTOR3 d = TurnByEuler(TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, 1.0f), tilt, EULER_ZYX),
                                      D3DXVECTOR3(own.x, own.y, own.z), EULER_ZYX);
    PlayerGuide::SetDirection(D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
    PlayerGuide::SetMode(1);
}

// Toggles course B, with the kSideCourseB ride bit as its state. Closed, it opens inside scene
// flag 10 or 12; open, it stays open while the player is inside key 11 and closes once he is not.
void cR300::SideCourseBRule()
{
    if (ScriptControl300() || gPlayer == nullptr)
        return;
    const int open = (mRideFlags() & kSideCourseB) != 0 ? 1 : 0;
    if (open != 0 && TestSceneFlagKey(11, SceneFlagStore::kInside) != 0)
        return;
    if (open == 0 && TestSceneFlag(10, SceneFlagStore::kInside) == 0 && TestSceneFlag(12, SceneFlagStore::kInside) == 0)
        return;
    // The bit changes only after a gate is found, so with no gm0360 in reach the switch is simply
    // tried again next frame.
    cObj* gate = ObjManager::FindInRadius(kGm0360, gPlayer->Position(), kSideCourseRadius);
    if (gate == nullptr)
        return;
    HighwayManager::SideCourseGate(gate, open == 0 ? 1 : 0);
    HighwayManager::SetSideCourse(open == 0 ? 1 : 0);
    if (open != 0)
        R300PhaseFlags::Clear(kSideCourseB);
    else
        R300PhaseFlags::Set(kSideCourseB);
}

void cR300::Update()
{
    if (mRoadState != nullptr) {
        // This runs before LapSectionRule, so a section gained in this frame reaches the highway
        // manager on the next one.
        HighwayManager::SetRoadSection(mRoadState[kSectionWord]);
        SetRoomSetNumber(mRoadState[kSectionWord]);
    }
    // The ride bit makes this a one-time step: the saved state words go back to the objects on the
    // first update that finds the bit clear.
    if ((mRideFlags() & kStatesRestored) == 0) {
        R300PhaseFlags::Set(kStatesRestored);
        WriteStatesBack();
    }
    if (R300(kCarChaseBegin) && !R300(kBikeEnd))
        HighwayManager::TrackPlayer();
    // A two-state switch with separate zones for each direction: key 30 takes it from 1 to 0 and
    // key 31 from 0 to 1. The else keeps it from flipping twice in one frame, and any other value
    // is left alone.
    if (bikeGate == 1 && TestSceneFlagKey(30, SceneFlagStore::kInside))
        bikeGate = 0;
    else if (bikeGate == 0 && TestSceneFlagKey(31, SceneFlagStore::kInside))
        bikeGate = 1;
    cPlayerView* view = View();
    // A player found off the motorcycle while the ride runs is put back on it.
    if (IsBikeRideRunning() && view != nullptr && view->rideId == 0)
        MountBike();
    // The order matters. LapRule sets kBikeLoop2nd, which RouteRule and StageChangeRule read, so
    // the frame that crosses the line already uses the second lap's rows. LapSectionRule comes
    // before SectionAudioRule so that the audio is checked against the new section.
    LapRule();
    RouteRule();
    StageChangeRule();
    LapSectionRule();
    SectionAudioRule();
    CheckTriggers();
    HelpPromptRule();
    HintZoneRule();
    // The near plane is left alone while a hooked event runs; otherwise it is set every frame,
    // closer when the view asks for a near camera.
    if (!GameFlags::Test(kEventWord300, kHookedEvent300))
        CameraManager::MainCamera().SetNear(view != nullptr && view->nearCamera != 0 ? 0.1f : 0.5f);
    GuideRule();
    SideCourseARule();
    SideCourseBRule();
    RestartPointRule();
}

void cR300::SideCourseARule()
{
    if (ScriptControl300())
        return;
    const std::uint32_t ride = mRideFlags();
    // The ride bit is both state and latch, so the switching work runs once per change: key 20
    // closes, key 10 opens. Object numbers 80 and 81 always get opposite values, and the path
    // parameter goes back to 16 on closing.
    if ((ride & kSideCourseA) != 0) {
        if (TestSceneFlagKey(20, SceneFlagStore::kInside) == 0)
            return;
        R300PhaseFlags::Clear(kSideCourseA);
        ObjSetForEachWithNumber(80, 1, -2);
        ObjSetForEachWithNumber(81, 0, -2);
        HighwayManager::SetPathParam(16);
        HwDebugPrint("[cR300] side course closed\n");
    } else if (TestSceneFlagKey(10, SceneFlagStore::kInside) != 0) {
        R300PhaseFlags::Set(kSideCourseA);
        ObjSetForEachWithNumber(80, 0, -2);
        ObjSetForEachWithNumber(81, 1, -2);
        HighwayManager::SetPathParam(20);
        HwDebugPrint("[cR300] side course opened\n");
    }
}

void cR300::LapRule()
{
    if (!R300(kBikeStart) || ScriptControl300() || Entered300(*this, 0) == 0)
        return;
    // JumpTask zeroes the count. The first crossing finds 0 and begins the second lap; the next
    // brings the count to 2 and sets kBikeCanEnd, on which CheckTriggers ends the ride. Crossings
    // under script control are not counted.
    const int before = lapCount++;
    lapCopy = lapCount;
    if (before == 0) {
        SetProgressFlag(kBikeLoop2nd);
        BattleResultSeqSetFlag4();
        BattleResultSeqSetFlags();
        BattleResultSeqStart(92);
        AdvancePhase(3);
        RoadSetUp();
        SectionDisplay();
    }
    if (lapCount == 2) {
        SetProgressFlag(kBikeCanEnd);
        AdvancePhase(4);
    }
    HwDebugPrint("[cR300] lap %d\n", lapCount);
}

void cR300::RouteRule()
{
    if (!R300(kBikeStart))
        return;
    // The two highest difficulties shift the relative bits up by one: kS1 means bit 1 or 2, and
    // kS2 means bit 2 or 3.
    const int s = gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4 ? 1 : 0;
    const int lap = R300(kBikeLoop2nd) ? 1 : 0;
    for (const cRouteRow& row : kRouteRows) {
        if (row.lap != lap || Entered300(*this, row.flag) == 0)
            continue;
        // A row replaces the route instead of adding to it, so if two flags are entered in one
        // frame the later row wins. On lap 1, flag 30 at difficulty 3 gives bits 6, 5, 3, 0 and 4.
        HighwayManager::ClearRouteBits();
        for (int b : row.bits) {
            if (b == kEndBits)
                break;
            HighwayManager::SetRouteBit(b == kS1 ? s + 1 : b == kS2 ? s + 2 : b);
        }
    }
}

void cR300::StageChangeRule()
{
    if (!R300(kBikeLoop2nd) || R300(kStageChange) || Inside300(*this, 15) == 0)
        return;
    // Setting the flag first makes this a one-time change on the second lap.
    SetProgressFlag(kStageChange);
    RoadSetUp();
    SectionDisplay();
    for (int room : {kRoom, kRoadRoom, kEndRoom})
        SetRoomObjectDisplayParam(0, 61, room);
    SetPlacementBlocked(kGm0365, 1);
}

void cR300::LapSectionRule()
{
    if (!IsBikeRideRunning() || mRoadState == nullptr)
        return;
    // Each gate entered moves the section on by one, whichever gate it is; the number is a running
    // count in the road state, not a gate index.
    for (int gate : {60, 61, 62, 63})
        if (Entered300(*this, gate) != 0)
            ++mRoadState[kSectionWord];
    const std::int32_t w = mRoadState[kSectionWord];
    // Filters are rewritten only on a change. Comparing with mLastSection, not with the gates,
    // also catches a section that was changed from elsewhere, such as a restored road state.
    if (w == mLastSection)
        return;
    if (w < 0 || w > 8)
        return;
    for (int i = 0; i <= 8; ++i) {
        SetRoomFilterParam(0, i, -1);
        SetRoomFilterParam2(0, i, -1);
    }
    // Two neighbouring filters are on at a time: section 3 shows 3 and 4, while sections 7 and 8
    // both show 7 and 8, the last pair.
    const int b = w <= 6 ? w : 7;
    for (int i : {b, b + 1}) {
        SetRoomFilterParam(1, i, -1);
        SetRoomFilterParam2(1, i, -1);
    }
    mLastSection = w;
}

void cR300::RestartPointRule()
{
    if (!R300(kBikeStart))
        return;
    const int lap = R300(kBikeLoop2nd) ? 1 : 0;
    for (const cRestartRow& row : kRestartRows) {
        if (row.lap != lap || R300(row.flag) || Inside300(*this, row.sceneFlag) == 0)
            continue;
        // The states are copied before the save because the road state lies in the checkpoint
        // block; a later copy would leave old words in the checkpoint. The progress flag keeps the
        // row from saving again while the player stays in the zone.
        CopyStatesToRoad();
        SetProgressFlag(row.flag);
        if (row.flag == kRestartTunnel4)
            SetPlacementBlocked(kGm0365, 1);
        Checkpoint300(row.point);
    }
}

void cR300::HelpPromptRule()
{
    const cPlayerView* view = View();
    const int grounded = view != nullptr && view->IsGrounded() != 0 ? 1 : 0;
    if (TestSceneFlagKey(40, SceneFlagStore::kInside) != 0 && grounded != 0) {
        if (!IsBikeRideRunning())
            return;
        // The timer spaces the prompts: a 180-frame mash starts, and another cannot start until
        // the 240 frames have run out. Leaving the zone or the ground stops the prompt but not the
        // timer, so a quick return shows nothing new.
        if (mHelpTimer == 0) {
            mHelpTimer = kHelpFrames;
            mMashHandle = StartButtonMash(kMashFrames, 0, 0);
            mHelpShown = 1;
        }
    } else if (mHelpShown != 0) {
        cButtonMash::Stop(mMashHandle);
        mHelpShown = 0;
    }
    if (mHelpTimer > 0)
        --mHelpTimer;
}

void cR300::HintZoneRule()
{
    // The bit is cleared every frame and set again only inside a zone, so it drops by itself when
    // the player leaves or the ride ends.
    ClearStageHintBits(kHintZoneBit);
    if (!IsBikeRideRunning())
        return;
    if ((R300(kSideCourseHint) && Inside300(*this, 2) != 0) || (R300(kBigVizud) && Inside300(*this, 4) != 0))
        SetStageHintBits(kHintZoneBit);
}

void cR300::UpdateWind()
{
    if (windHold != 0)
        return;
    windLevel -= kWindStep;
    if (windLevel < kWindFloor)
        windLevel = 0.0f;
}

void cR300::OnWindCode(int, float, int code)
{
    // Code 0 raises the level and holds it; code 1 only ends the hold and leaves the fall to
    // UpdateWind.
    if (code == 0) {
        windHold = 1;
        windLevel = kWindLevel;
    } else if (code == 1) {
        windHold = 0;
    }
}

void cR300::OnPushCode(int, float, int code)
{
    if (code == 0) {
        pushWord = 1;
    } else if (code == 5) {
        pushWord = 0;
        if (gPlayer != nullptr)
            gPlayer->ClearGround();
    }
}

// ---- the crash check and the trigger list

int cR300::CrashCheck()
{
    cPlayerView* view = View();
    if (view == nullptr || gPlayer == nullptr || view->vitality <= 0 || R300(kCarChaseEnd))
        return 0;
    if (GameFlags::Test(kEventWord300, kEventBit300) || QueuedAllGone() != 0)
        return 0;
    if ((mRideFlags() & kCrashRunning) != 0)
        return 0;
    int kind = -1;
    if (cObj* car = HighwayManager::Car()) {
        const D3DXVECTOR4 d = gPlayer->Position() - car->Position();
        const D3DXVECTOR3 d3(d.x, d.y, d.z);
        // Squared lengths are compared, so the limit is 200 units from the car.
        if (D3DXVec3LengthSq(&d3) > kCrashDistanceSq)
            kind = 1;
    }
    // Any ground object outside the range gm0550 to gm0558 counts as off the car. This test comes
    // second, so kind 0 replaces kind 1 when both hold.
    if (cObj* ground = gPlayer->groundObject)
        if (ground->objId < kGm0550 || ground->objId > kGm0558)
            kind = 0;
    if (kind < 0)
        return 0;
    SetBattleStateFlag4(1);
    HwDebugPrint("[cR300] crash kind %d\n", kind);
    StartScript(&cR300::CrashTask, kind, 0x40800000u);
    return 1;
}

// The room's story as a list of flag tests, read from the top; a branch that starts something
// returns, so at most one step begins per call. The tasks set their own flag as their first steps,
// which keeps a branch from firing again. Order carries meaning, so place new branches with care.
void cR300::CheckTriggers()
{
    if (ScriptControl300() || R300(kTriggersOff))
        return;
    if (R300(kCarChaseBegin) && !R300(kCarChaseEnd) && CrashCheck() != 0)
        return;
    const cPlayerView* view = View();
    if (view != nullptr && view->vitality <= 0)
        return;
    if (!R300(kStartupEvent)) {
        StartScript(&cR300::StartTask, 0, 0);
        return;
    }
    if (!R300(kFirstBattleBegin)) {
        StartScript(&cR300::CarChaseTask, 0, 0x800000);
        return;
    }
    if (!R300(kFirstBattleEnd) && IsBattleIdle() != 0) {
        StartScript(&cR300::FirstBattleEndTask, 0, 0x800000);
        return;
    }
    // FirstBattleEndTask sets kCarChaseEnd before its checkpoint and kRoadBattleBegin after it. A
    // state saved there therefore arrives here, and this branch repeats the battle set-up that the
    // task does after saving.
    if (R300(kCarChaseEnd) && !R300(kRoadBattleBegin)) {
        SetProgressFlag(kRoadBattleBegin);
        BattleBarrierOn(0, 1, 2, 0xffff);
        QueueClearFanfareItem(0, 108);
        BattleBegin();
        EnemySetSetEnabled(2, 1);
        HighwayManager::ResetPaths();
        HighwayManager::SetPathMode(0);
        HighwayManager::SetPathModeB(1);
        RequestRoadHud();
        return;
    }
    if (R300(kRoadBattleBegin) && !R300(kRoadBattleEnd) && IsBattleIdle() != 0) {
        SetProgressFlag(kRoadBattleEnd);
        ClearClearFanfareQueue();
        Checkpoint300(0);
        AdvancePhase(1);
        return;
    }
    if (R300(kRoadBattleBegin) && R300(kRoadBattleEnd) && !R300(kBikeRideAction)) {
        StartScript(&cR300::JumpTask, 0, 0x800000);
        return;
    }
    // Reached only once kBikeRideAction is set, because the branch above returns until then.
    if (R300(kRoadBattleEnd) && !R300(kBikeHelp)) {
        StartScriptTask(&cR300::HelpTask, 0);
        return;
    }
    if (R300(kBikeLoop2nd) && !R300(kSideCourseHint) && Inside300(*this, 2) != 0) {
        // Only the flag is set here; HintZoneRule reads it to show the hint bit in the same zone.
        SetProgressFlag(kSideCourseHint);
        HwDebugPrint("[cR300] gm0348 hint\n");
        return;
    }
    if (R300(kBikeLoop2nd) && !R300(kBigVizud) && Inside300(*this, 3) != 0) {
        SetProgressFlag(kBigVizud);
        SetPlacementHoldById(kEm0070, 0);
        ObjSpawnInfo spawn;
        spawn.variant = 6;
        spawn.spawnWordA = 6;
        spawn.spawnWordB = 12;
        spawn.position = D3DXVECTOR4(-763.23f, 71.29f, 3712.63f, 1.0f);
        spawn.angles[1] = 3.1415927f;
        sideEnemy.Set(OpeningRooms::Create(kEm0070, &spawn));
        HighwayManager::RequestEndPacks();
        mBigTimer = kBigTimer;
        return;
    }
    if (R300(kBigVizud) && !R300(kBigVizudCut)) {
        // The countdown follows time-scale channel 0: 100 units last 100 updates at scale 1 and
        // 200 at scale 0.5. It may run below zero, since the cut also waits for the player to be
        // inside scene flag 40. Until then the later branches are still tested.
        mBigTimer -= TimeScaleManager::GetChannelScale(0);
        if (mBigTimer <= 0.0f && Inside300(*this, 40) != 0) {
            StartScript(&cR300::BigCutTask, 0, 0xC0000000u);
            return;
        }
    }
    if (R300(kBikeCanEnd) && !R300(kBikeEnd)) {
        StartScript(&cR300::RideEndTask, 0, 0);
        return;
    }
    // RideEndTask chains to the same task; this branch covers a state where the ride has ended but
    // the battle has not been set up.
    if (R300(kBikeEnd) && !R300(kLastBattle)) {
        StartScript(&cR300::LastBattleTask, 0, 0);
        return;
    }
    // Winning is tested before the time-out, so a battle that falls idle in the frame the clock
    // runs out counts as won.
    if (R300(kLastBattle) && !R300(kLastBattleEnd) && IsBattleIdle() != 0) {
        StartScript(&cR300::LastBattleEndTask, 0, 0x40000000u);
        return;
    }
    if (R300(kLastBattle) && !R300(kLastBattleEnd) && SlowMotionManager::windowRemaining <= 0 &&
        (view == nullptr || view->rideId == 0) && !GameFlags::Test(kEventWord300, kTimeOutBlock300))
        StartScript(&cR300::TimeOutTask, 0, 0);
}

// ---- the tasks

void cR300::StartTask(int)
{
    SetProgressFlag(kStartupEvent);
    SetRoomFilterParam2(1, 10, kRoadRoom);
    StartEventPlayerCounter();
    PlayEvent300(0, 48);
    PlayEvent300(0, 49);
    StopEventPlayerCounter();
    // A fallback: the track is started here only if the events before it have not already marked
    // the music as started.
    if (bgmStarted == 0)
        PlayTrack(TrackA());
    SetProgressFlag(kStartEventEnd);
    Checkpoint300(2);
    ChainScript(&cR300::CarChaseTask, 0);
}

void cR300::CarChaseTask(int)
{
    SetProgressFlag(kFirstBattleBegin);
    SetRoomFilterParam2(0, 10, kRoadRoom);
    SectionDisplay();
    mPackEs0075 = 0;
    HighwayManager::SpawnCar(100.0f);
    // The car is looked up after a frame's wait, and the lookup may still give null, in which case
    // the run and the enemy link are skipped.
    ScenarioManager::Wait(1);
    if (cObj* car = HighwayManager::Car()) {
        HighwayManager::StartCarRun();
        EnemySetLinkObject(0, static_cast<cGameObj*>(car), 0);
    }
    HighwayManager::SetPathMode(1);
    ScenarioManager::Wait(2);
    HighwayManager::PlaceOnCar();
    cCamera& camera = CameraManager::MainCamera();
    camera.SyncFromView();
    camera.SyncAnglesFromView();
    camera.SetControlMode(1);
    camera.KeepMode();
    // Update's player tracking and the crash check both start on this flag. It is set after
    // PlaceOnCar, since a player still away from the car would be taken for a crash.
    SetProgressFlag(kCarChaseBegin);
    BattleResultSeqStart(90);
    QueueClearFanfareItem(0, 90);
    QueueClearFanfareItem(0, 131);
    if (cPlayerView* p = View())
        p->SitInCar();
    ScenarioManager::Wait(60);
    SetProgressFlag(kRoadBattleDataRead);
    HighwayManager::RequestChasePacks();
    HighwayManager::RequestTrafficPacks();
    ScenarioManager::EndScriptControl(0);
}

void cR300::CrashTask(int kind)
{
    R300PhaseFlags::Set(kCrashRunning);
    const D3DXVECTOR4 d = HighwayManager::Direction() * 5.0f;
    cPlayerView* view = View();
    // The cost of a crash is 400, so the player returns to the car only with more than that: 401
    // leaves 1. At 400 or less he falls off, and kCrashRunning stays set, so no second crash
    // starts.
    if (view != nullptr && view->vitality > kCrashVitality) {
        if (kind == 0) {
            view->ThrowOffCar(d);
            while (view->carLanded == 0)
                ScenarioManager::Wait(1);
        }
        // The move back to the car happens while the screen is black. The ride bit is cleared only
        // after he is seated, or the distance test could report a new crash.
        ScreenFadeAndWait(0, kBlack300, 60, 1);
        HighwayManager::PlaceOnCar();
        view->SitInCar();
        ScreenFadeAndWaitPlain(kBlack300, 0, 60);
        R300PhaseFlags::Clear(kCrashRunning);
        ScriptEndControl(0);
        view->ApplyDamage(kCrashVitality, 0);
        HwDebugPrint("[cR300] crash: back in the car, vitality %d\n", view->vitality);
    } else if (view != nullptr) {
        view->FallOffCar(d);
        HwDebugPrint("[cR300] crash: off the car\n");
    }
    SetBattleStateFlag4(0);
    // The queue is looked at again because the enemies may have gone while this task was waiting.
    if (QueuedAllGone() != 0)
        GameFlags::SetBits(kStateWord300, kAllGoneBit300);
}

void cR300::FirstBattleEndTask(int)
{
    SetProgressFlag(kFirstBattleEnd);
    SetRoomCameraTrackParam(0, 1, -1);
    SectionDisplay();
    CameraManager::MainCamera().SetControlMode(2);
    ClearClearFanfareQueue();
    StartEventPlayerCounter();
    HighwayManager::StopCarRun();
    PlayEvent300(1, 1);
    BattleBegin();
    EnemySetSetEnabled(2, 1);
    for (int i = 0; i < 3; ++i)
        EnemySetSpawnNext(2, 1);
    HighwayManager::ResetPaths();
    HighwayManager::RetireCar();
    HighwayManager::SetPathMode(0);
    StopEventPlayerCounter();
    // The chase's end is flagged after the car is retired, and before the checkpoint so that a
    // restart goes to the road battle and not back to the chase.
    SetProgressFlag(kCarChaseEnd);
    RoadSetUp();
    PlayEvent300(1, 0);
    SetProgressFlag(kEv03Read);
    AdvancePhase(0);
    Checkpoint300(0);
    SetProgressFlag(kRoadBattleBegin);
    BattleBarrierOn(0, 1, 2, 0xffff);
    QueueClearFanfareItem(0, 108);
    HighwayManager::SetPathModeB(1);
    RequestRoadHud();
    ScenarioManager::EndScriptControl(0);
}

void cR300::JumpTask(int)
{
    SetProgressFlag(kBikeRideAction);
    GameFlags::SetBits(kStateWord300, kJumpBit300);
    GameFlags::ClearBits(kEventWord300, 0x800u);
    BattleBarrierOff(0, 3, 2, 0xffff);
    // The motorcycle must exist before event 3 and MountBike use it, hence the waiting form of the
    // spawn.
    SpawnSetObjectAndWait(kEs009d, 0);
    HighwayManager::SetPathModeB(0);
    PlayEvent300(0, 3);
    cGameProgress::SetFileBit(28);
    if (gPlayer != nullptr)
        gPlayer->ClearGround();
    WarpPlayerToStartPoint(1);
    RoadSetUp();
    SectionDisplay();
    SetProgressFlag(kEv03Release);
    SetScriptSpeedPair(2, 4);
    MountBike();
    lapCount = lapCopy = 0;
    HighwayManager::RequestBigPacks();
    HighwayManager::StartRoad(1);
    RideBit(1);
    if (bgmStarted == 0)
        PlayTrack(TrackB());
    BattleResultSeqStart(91);
    GameFlags::ClearBits(kStateWord300, kJumpBit300);
    // Set last, after the road, the mount and the lap counters are ready, because the lap, route
    // and restart rules all begin on this flag.
    SetProgressFlag(kBikeStart);
    Checkpoint300(1);
    AdvancePhase(2);
    ScenarioManager::EndScriptControl(0);
}

void cR300::HelpTask(int)
{
    SetProgressFlag(kBikeHelp);
    ScenarioManager::Wait(120);
    UiFlowSignal(1);
    HudOverlaySet(1);
}

void cR300::BigCutTask(int)
{
    SetProgressFlag(kBigVizudCut);
    if (gPlayer != nullptr)
        gPlayer->ClearGround();
    PlayEvent300(1, 5);
    WarpPlayerToRoomMarker(3, 0);
    // The ground is cleared again after the warp, so the player does not keep an object from the
    // place he left.
    if (gPlayer != nullptr)
        gPlayer->ClearGround();
    MountBike();
    SetProgressFlag(kEv69Read);
    ScenarioManager::EndScriptControl(0);
}

void cR300::RideEndTask(int)
{
    // Saved before kBikeEnd is set, so a restart from this point still has the ride's end ahead of
    // it and runs this task again.
    Checkpoint300(11);
    SetProgressFlag(kBikeEnd);
    SetScriptSpeedPair(1, -1);
    RideBit(0);
    for (int e : {1, 2, 3, 10})
        SetRoomEffectParam(0, e, kRoom);
    HighwayManager::ResetPaths();
    HighwayManager::StartRoad(0);
    HudOverlayClear();
    if (cPlayerView* p = View())
        p->Dismount();
    // Clearing the mark lets LastBattleTask start its own music if the events below have not done
    // so.
    bgmStarted = 0;
    StartEventPlayerCounter();
    if (cObj* bike = FindSetObject(kEs009d, 0))
        bike->Disable();
    SetProgressFlag(kEvadRead);
    PlayEvent300(1, 4);
    PlayScriptStartEffect();
    ObjSetCancelRequests(1, -1);
    HighwayManager::RetireCar();
    PlayEvent300(0, 105);
    SetProgressFlag(kEv69Release);
    PlayEvent300(0, 173);
    SetProgressFlag(kEvadRelease);
    StopEventPlayerCounter();
    ReleaseRoadHud();
    AdvancePhase(5);
    ChainScript(&cR300::LastBattleTask, 0);
}

void cR300::LastBattleTask(int)
{
    // Saved before kLastBattle is set, so a restart repeats this whole set-up, including the
    // clock.
    Checkpoint300(5);
    if (bgmStarted == 0)
        PlayLastBattleMusic();
    SetProgressFlag(kLastBattle);
    SetProgressFlag(kLastBattleSet);
    if (gPlayer != nullptr)
        gPlayer->ClearGround();
    WarpPlayerToStartPoint(3);
    CameraManager::MainCamera().ResetBehindPlayer(1);
    EnemySetSetEnabled(10, 1);
    cGameProgress::SetFileBit(7);
    RoadSetUp();
    SectionDisplay();
    cColliderSet::Reset();
    // The tilted direction stays in force until LastBattleEndTask or TimeOutTask resets the
    // collider set.
    cColliderSet::SetDirection(D3DXVECTOR3(kTiltX, kTiltY, kTiltZ));
    SoundSetStateMode(1);
    SlowMotionManager::StartSound();
    SlowMotionManager::Start(0, 0x7FFFFFFF, 0);
    // The time allowed in frames, shorter with each step of difficulty: 18000 by default, down to
    // 7200 at 4. It becomes the slow-motion window, and CheckTriggers starts TimeOutTask when
    // windowRemaining reaches zero.
    int limit = 18000;
    switch (gGameProgress.difficulty) {
    case 1: limit = 14400; break;
    case 2: limit = 10800; break;
    case 3: limit = 9000; break;
    case 4: limit = 7200; break;
    default: break;
    }
    for (int i = 0; i < 3; ++i)
        EnemySetSpawnNext(10, 1);
    SlowMotionManager::SetWindow(limit, limit, 300);
    TimeScaleManager::SetChannelScale(7, 0.1f);
    SetRoomEffectParam(1, 5, kRoom);
    HwDebugPrint("[cR300] last battle: %d frames\n", limit);
    ScenarioManager::EndScriptControl(0);
}

void cR300::LastBattleEndTask(int)
{
    // Set before the event is played, since both the win and the time-out branch of CheckTriggers
    // test this flag.
    SetProgressFlag(kLastBattleEnd);
    SoundBgmStopTrack(0, 104, 0.0f);
    SoundBgmStopTrack(0, 132, 0.0f);
    cColliderSet::Reset();
    PlayEvent300(1, 33);
    ScenarioManager::EndScriptControl(0);
}

void cR300::TimeOutTask(int)
{
    // Takes down what LastBattleTask set up, the tilted direction, the slow motion with its sound
    // and the sound mode, before event 32 plays.
    cColliderSet::Reset();
    SlowMotionManager::StopSound(1);
    SlowMotionManager::Stop(1, 0x7FFFFFFF, 0);
    SoundSetStateMode(0);
    PlayEvent300(1, 32);
    ScenarioManager::Wait(60);
    ScenarioManager::EndScriptControl(0);
}
