/*
 * Runs a scripted opening in stages: opening, fall, tower and finale, each on a moving platform.
 * Start takes control and launches the first task; from then on Update polls progress flags and
 * starts the next task once the previous one has raised its done flag. The tasks play numbered
 * soft events, whose static hooks move platforms, partner, player and enemies and raise flags that
 * Update or later hooks act on. Hooks have no room instance, so what they share sits in `statics`,
 * in progress flags and in objects looked up anew on each call. WaveTask runs beside the stages
 * and spawns enemies while no script holds control.
 */
#include "room/cR1a0.h"

#include "camera/CameraManager.h"
#include "enemy/em0000.h"
#include "prop/scene/es0010.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "event/EventSystem.h"
#include "file/ObjFileManager.h"
#include "gimmick/gm01/r1a0/gm01c0.h"
#include "gimmick/gm01/r1a0/gm01d6.h"
#include "gimmick/gm01/gm01d0/gm01d0.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "model/node/cModelNode.h"
#include "player/PlayerTutorialWords.h"
#include "player/side/pl0041/pl0041.h"
#include "render/FadeManager.h"
#include "render/filter/cFilterManager.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/FrontUi.h"
#include "ui/HudSwitches.h"
#include "ui/MessPlayerHud.h"
#include "ui/UiSystem.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace OpeningRooms;

constexpr float kNear = 0.35f;
constexpr float kFollowHeight = 1.8f, kFollowDistance = 4.5f;
constexpr float kPi = 3.14159265f;
constexpr float kDegree = kPi / 180.0f;
constexpr int kFreezeWord = 6;
// All three bits live in word 6. The first is set by Start and cleared in the early cuts of soft
// event 0, the second spans the body of OpeningTask, and the third stays up from the end of
// OpeningTask until Release.
constexpr std::uint32_t kFreezeBit = 0x80000000, kOpeningHoldBit = 0x1000000, kOpenedBit = 0x8000;
constexpr std::uint32_t kControlFlags = 0x40000000;
constexpr std::uint32_t kBlack = 0xff000000;
constexpr int kHoldFadeFrames = 3000;
// Compared with a counter that is raised first, so the layout closes on the 376th counted frame
// after the call that opened it.
constexpr int kLayoutFrames = 375;
constexpr int kLayoutPriority = 255;
constexpr float kFilterFrames = 1800.0f;
// Both held bits must be down together while the third arrives as a fresh press.
constexpr std::uint32_t kEscapeHeld = 0x4000 | 0x800, kEscapePressed = 0x200;

// Placement entries.
constexpr int kPieceEntry = 1;
constexpr int kPartnerEntry = 0;
constexpr int kEnemyEntries = 5;

// One entry short of kPacks because the opening body's pack is requested separately, by the id in
// statics.openingBody. BeginLoad, IsReady and Release walk this same list, so an id added here
// (with kPacks raised) is loaded, waited for and released. A list shorter than the array would be
// padded with id 0.
const std::uint32_t kPackIds[cR1a0::kPacks - 1] = {
    cR1a0::kGm01c4, cR1a0::kGm01c5, cR1a0::kGm01c8, cR1a0::kGm01ce, cR1a0::kGm01e6,
    cR1a0::kGm01d0, cR1a0::kGm01d6, kPl0019,        kPl0041,        kEm0000,
};

// The debris rings: 19 points each. The Part gives their ranges (ring A
// around the first platform, heights -47 to 38; ring B with third
// coordinates -641.8 to -765.1); the points are ours.
const D3DXVECTOR4 kRingA[cR1a0::kDebrisPieces] = {
    {40, -47, 10, 1},  {35, -30, 30, 1}, {20, -12, 42, 1}, {0, 5, 46, 1},     {-20, 20, 40, 1},
    {-36, 38, 26, 1},  {-44, 22, 6, 1},  {-40, 4, -14, 1}, {-28, -14, -32, 1}, {-8, -30, -44, 1},
    {12, -40, -42, 1}, {30, -20, -30, 1}, {44, 0, -12, 1}, {48, 18, 4, 1},    {26, 30, 20, 1},
    {6, 36, 30, 1},    {-14, 10, 22, 1}, {-30, -6, 10, 1}, {-10, -24, -8, 1},
};
// World positions, since SpawnDebrisRingB passes a zero origin; ring A's points are offsets from
// the first platform.
const D3DXVECTOR4 kRingB[cR1a0::kDebrisPieces] = {
    {40, 10, -641.8f, 1}, {30, 20, -650, 1},  {18, 28, -660, 1},  {4, 32, -668, 1},    {-10, 30, -676, 1},
    {-24, 24, -684, 1},   {-34, 14, -692, 1}, {-38, 2, -700, 1},  {-34, -10, -708, 1}, {-24, -20, -716, 1},
    {-10, -26, -724, 1},  {4, -28, -732, 1},  {18, -24, -740, 1}, {30, -16, -748, 1},  {38, -6, -754, 1},
    {42, 6, -758, 1},     {34, 16, -761, 1},  {20, 22, -763, 1},  {6, 24, -765.1f, 1},
};
constexpr int kDebrisVariants[] = {0, 3, 1, 2, 4};
// In degrees; SpawnRing converts them to radians.
constexpr float kDebrisYaws[cR1a0::kDebrisSlots] = {30, -20, 70, -30, 30,  -20, -40, 20, 50,  -10,
                                                     20, 50,  80, 50,  60, 10,  140, 60, -60, 70};

// The em0000 wave offsets [platform][spawn index] (ours: the game gives
// "mostly 20 units above the platform") and the partner side's four.
const D3DXVECTOR4 kWaveOffsets[3][4] = {
    {{12, 20, 8, 1}, {-12, 20, 6, 1}, {4, 20, -14, 1}, {0, 20, 14, 1}},
    {{10, 20, 10, 1}, {-10, 20, -4, 1}, {6, 22, -12, 1}, {-6, 20, 12, 1}},
    {{14, 20, 0, 1}, {-14, 20, 2, 1}, {0, 24, -16, 1}, {2, 20, 16, 1}},
};
// Given in the platform's own frame and turned with its bone, whereas the wave offsets above are
// added along the world axes.
const D3DXVECTOR4 kPartnerOffsets[4] = {{4, 20, 4.6f, 1}, {4, 20, -4.8f, 1}, {-4, 20, 4, 1}, {-4, 20, -4, 1}};
// The last index used, not a count: the wave index goes 0, 1, 2 and back to 0.
constexpr int kWaveIndexLast = 2;
constexpr int kPartnerIndexLast = 3;

// Subtitles: {room cue, start, end, offset, message}; the first three rows
// of each variant are the game's, the rest ours on the same timeline.
struct cSubtitleRow {
    // Start and end are on one timeline that runs across the three cues; adding the offset turns
    // them into a position within the row's own cue.
    int cue;
    int start;
    int end;
    int offset;
};
constexpr int kCueA = 427, kCueB = 428, kCueC = 429;
// For cue B, a row at 2026 to 2300 with offset -2026 is shown from cue position 0 up to, but not
// including, 274. Cue C starts later in the second variant (4750 against 4722), hence its two
// offsets.
constexpr int kOffA = 10, kOffB = -2026, kOffC1 = -4722, kOffC2 = -4750;
constexpr cSubtitleRow kSubtitlesFirst[cR1a0::kSubtitleRows] = {
    {kCueA, 0, 172, kOffA},        {kCueA, 196, 632, kOffA},      {kCueA, 660, 872, kOffA},
    {kCueA, 900, 1180, kOffA},     {kCueA, 1200, 1480, kOffA},    {kCueA, 1500, 1760, kOffA},
    {kCueA, 1780, 2000, kOffA},    {kCueB, 2026, 2300, kOffB},    {kCueB, 2320, 2600, kOffB},
    {kCueB, 2620, 2900, kOffB},    {kCueB, 2920, 3200, kOffB},    {kCueB, 3220, 3500, kOffB},
    {kCueB, 3520, 3800, kOffB},    {kCueB, 3820, 4100, kOffB},    {kCueB, 4120, 4700, kOffB},
    {kCueC, 4722, 5000, kOffC1},   {kCueC, 5020, 5300, kOffC1},   {kCueC, 5320, 5600, kOffC1},
    {kCueC, 5620, 5900, kOffC1},   {kCueC, 5920, 6200, kOffC1},   {kCueC, 6220, 6500, kOffC1},
    {kCueC, 6520, 6800, kOffC1},
};
constexpr cSubtitleRow kSubtitlesSecond[cR1a0::kSubtitleRows] = {
    {kCueA, 0, 152, kOffA},        {kCueA, 168, 632, kOffA},      {kCueA, 648, 852, kOffA},
    {kCueA, 880, 1160, kOffA},     {kCueA, 1180, 1460, kOffA},    {kCueA, 1480, 1740, kOffA},
    {kCueA, 1760, 1990, kOffA},    {kCueB, 2026, 2300, kOffB},    {kCueB, 2320, 2600, kOffB},
    {kCueB, 2620, 2900, kOffB},    {kCueB, 2920, 3200, kOffB},    {kCueB, 3220, 3500, kOffB},
    {kCueB, 3520, 3800, kOffB},    {kCueB, 3820, 4100, kOffB},    {kCueB, 4120, 4700, kOffB},
    {kCueC, 4750, 5030, kOffC2},   {kCueC, 5050, 5330, kOffC2},   {kCueC, 5350, 5630, kOffC2},
    {kCueC, 5650, 5930, kOffC2},   {kCueC, 5950, 6230, kOffC2},   {kCueC, 6250, 6530, kOffC2},
    {kCueC, 6550, 6830, kOffC2},
};
// The row index is added to this, so a row's place in the table selects its text: moving a row
// shows a different message.
constexpr int kSubtitleMessageBase = static_cast<int>(0x81a00000u);
constexpr int kSubtitleX = 640;
constexpr int kSubtitleY = 645, kSubtitleYHigh = 625;
constexpr std::uint32_t kSubtitleOption = 0x80000000;

cGameObj* Placed(std::uint32_t id, int entry)
{
    return FindPlaced(id, entry, cR1a0::kRoom);
}

// The platforms are looked up under entry 1; the result may be null, and callers test for that.
cGameObj* Piece(std::uint32_t id)
{
    return Placed(id, kPieceEntry);
}

// Row vector times matrix. The w of the input is ignored and the translation is added regardless,
// so this suits points and not directions.
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._11 * v.x + m._21 * v.y + m._31 * v.z + m._41, m._12 * v.x + m._22 * v.y + m._32 * v.z + m._42,
                       m._13 * v.x + m._23 * v.y + m._33 * v.z + m._43, 1.0f);
}

float Distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// The yaw that faces from one point to another.
float YawToward(const D3DXVECTOR4& from, const D3DXVECTOR4& to)
{
    // Yaw 0 faces +z and a quarter turn faces +x: from (0,0,0) to (5,0,0) gives pi/2. Height plays
    // no part, and two points on the same vertical give 0.
    return std::atan2(to.x - from.x, to.z - from.z);
}

// Answers 1 on a hit and makes it the object's ground; with `place` set the object is also moved
// to the hit point, keeping its own w. On a miss it answers 0 and leaves both position and ground
// as they were. The object must not be null.
int SegmentGround(cGameObj* object, const D3DXVECTOR4& a, const D3DXVECTOR4& b, int place)
{
    cColck probe;
    if (probe.TestSegment(a, b, 0, 0) == 0)
        return 0;
    if (place != 0) {
        const D3DXVECTOR4 at = probe.Result().GetPos();
        object->Position() = D3DXVECTOR4(at.x, at.y, at.z, object->Position().w);
    }
    object->SetGround(probe.Result());
    return 1;
}

// The vertical segment through the object's position (+-10), the object
// put on the hit.
void GroundVertically(cGameObj* object)
{
    // Null is accepted, so the tasks can pass gPlayer unchecked.
    if (object == nullptr)
        return;
    const D3DXVECTOR4 p = object->Position();
    SegmentGround(object, D3DXVECTOR4(p.x, p.y + 10.0f, p.z, 1.0f), D3DXVECTOR4(p.x, p.y - 10.0f, p.z, 1.0f), 1);
}

void SetFlag(int n)
{
    SetProgressFlag(n);
}

// The room's flags (1120-1151) are one word of the set: read in place.
int Flag(int n)
{
    // Flags count from the top bit of each word: 1120 is word 35, mask 0x80000000, and 1151 is the
    // same word, mask 1.
    return (gGameProgress.checkpoint.progressFlags[n >> 5] & (0x80000000u >> (n & 31))) != 0 ? 1 : 0;
}
static_assert(cR1a0::kOpeningDone >> 5 == cR1a0::kThrownC >> 5);

cCamera& Camera()
{
    return CameraManager::MainCamera();
}

// Callers pass a single 1, moving it along as the stages advance: (1,0,0) in the opening, (0,1,0)
// after the fall, (0,0,1) for the tower.
void SetDisplayGroups(int a, int b, int c)
{
    SetRoomObjectDisplayParam(a, 10, cR1a0::kDisplayRoom);
    SetRoomObjectDisplayParam(b, 11, cR1a0::kDisplayRoom);
    SetRoomObjectDisplayParam(c, 12, cR1a0::kDisplayRoom);
}

// The soft event in the second module, waited for; the debug chord ends
// the wait too.
void PlaySoftEventInModule(int number)
{
    // Used for soft events 1, 3 and 5, which run before the task takes script control, so waves
    // and the rescue in Update can go on meanwhile. The chord only leaves this loop; no call here
    // stops the event itself. The loop waits a frame per turn, so it belongs in a script task.
    StartEventModule(1, number, 0);
    while (IsEventActive(1, number) != 0) {
        if ((gPadState[0].down & kEscapeHeld) == kEscapeHeld && (gPadState[0].pressed & kEscapePressed) != 0)
            break;
        ScenarioManager::Wait(1);
    }
}

// Visits entries 0 to 4 and passes over empty ones. The parameter is a plain function pointer, so
// a lambda given here cannot capture.
void EnemiesDo(void (*f)(cGameObj*))
{
    for (int entry = 0; entry < kEnemyEntries; ++entry)
        if (cGameObj* e = Placed(kEm0000, entry))
            f(e);
}

// Raised by every Release: a WaveTask of a room that has gone ends at its
// next step without touching the room.
int gWaveGeneration = 0;

// Kind 1 rows are registered for this room's number; the kind 0 row is registered with -1 instead.
struct cHookRow {
    int kind;
    int number;
    EventHooks hooks;
};
// Hooks stand in the order start, frame, call, end. Start registers from this table and Release
// unregisters from it, so a row added here is covered on both sides.
const cHookRow kHookRows[] = {
    {1, 0, {nullptr, cR1a0::SoftEvent0Frame, cR1a0::SoftEvent0Call, cR1a0::SoftEvent0End}},
    {1, 1, {nullptr, cR1a0::SoftEvent1Frame, nullptr, nullptr}},
    {1, 2, {nullptr, cR1a0::SoftEvent2Frame, cR1a0::SoftEvent2Call, cR1a0::SoftEvent2End}},
    {1, 3, {nullptr, cR1a0::SoftEvent3Frame, nullptr, nullptr}},
    {1, 4, {cR1a0::SoftEvent4Start, cR1a0::SoftEvent4Frame, cR1a0::SoftEvent4Call, cR1a0::SoftEvent4End}},
    {1, 5, {nullptr, cR1a0::SoftEvent5Frame, nullptr, nullptr}},
    {1, 6, {cR1a0::SoftEvent6Start, cR1a0::SoftEvent6Frame, cR1a0::SoftEvent6Call, cR1a0::SoftEvent6End}},
    {0, cR1a0::kFinalEvent, {nullptr, nullptr, nullptr, cR1a0::Event86End}},
};

} // namespace

// Static because the event hooks are plain functions with no room to reach through. It outlives a
// room instance, which is why both Start and Release clear it.
cR1a0::cStatics cR1a0::statics;

void cR1a0::ClearStatics()
{
    statics = cStatics{};
}

// Closed only while the manager still lists it (a scene reset may have
// taken it already).
void cR1a0::ReleaseLayout()
{
    if (statics.layout != nullptr && HudWorkManager::Find(kHudId) == statics.layout)
        statics.layout->Close();
    // Dropped even when the manager no longer lists the work, so no stale pointer is left and a
    // repeated call does nothing. The frame hook, the end hook and Release may each get here.
    statics.layout = nullptr;
}

// ---- the slots

void cR1a0::BeginLoad()
{
    // Recorded before the requests so that IsReady asks about, and Release gives back, the very id
    // that was requested.
    statics.openingBody = kPl0019;
    statics.layout = nullptr;
    HudSystem::LoadWorkData(kHudId);
    ObjFileManager::Request(static_cast<int>(statics.openingBody), 0, 0);
    for (std::uint32_t id : kPackIds)
        ObjFileManager::Request(static_cast<int>(id), 0, 0);
}

// Polled while loading: answers 0 until the HUD data, the body's pack and every id in the list are
// ready.
int cR1a0::IsReady()
{
    if (HudSystem::IsWorkDataReady(kHudId) == 0 || ObjFileManager::IsReady(static_cast<int>(statics.openingBody), 0) == 0)
        return 0;
    for (std::uint32_t id : kPackIds)
        if (ObjFileManager::IsReady(static_cast<int>(id), 0) == 0)
            return 0;
    return 1;
}

void cR1a0::Start()
{
    // ClearStatics would wipe the body id chosen in BeginLoad, so it is carried across the clear.
    // An id of 0 falls back to kPl0019, the same fallback Release uses.
    const std::uint32_t body = statics.openingBody != 0 ? statics.openingBody : kPl0019;
    ClearStatics();
    statics.openingBody = body;
    SetCameraRange(kNear);
    Camera().SetFollowValueA(kFollowHeight);
    Camera().SetFollowValueB(kFollowDistance);
    GameFlags::SetBits(kOpeningWord, kOpeningBit);

    // Elements 2 and 3 are SpawnWave's two offset cursors; both begin at the first offset.
    std::fill(std::begin(spawnState), std::end(spawnState), 0);
    // Control taken here is given back by OpeningTask near its end, not by this method. Until then
    // Update's rescue check stays off.
    ScriptBeginControl(kControlFlags);
    StartScriptTask(&cR1a0::OpeningTask, 0);

    EnemiesDo([](cGameObj* e) { e->EnterEventMode(); });
    EnemySetEnable(0);
    EnemySetSetHold(0, 0);
    EnemySetSetHold(1, 0);
    SetBattleStateFlag8(1);

    GameFlags::SetBits(kFreezeWord, kFreezeBit);
    if (gPlayer != nullptr)
        gPlayer->EnterEventMode();
    cPlayerTutorialWords& w = PlayerTutorialWords();
    w.introWordA = 0.0f;
    w.tutorialGaugeWordC = w.tutorialGaugeWordB = 0;
    w.guideWordA = w.guideWordB = 1;
    w.drillWord = 1;
    w.tutorialMoveWordA = 1;
    w.tutorialMoveWordC = 1;
    w.introWordB = 0.0f;
    w.introWordC = 1;

    PlayerDangerCheckOn = 0;
    UiFlowSetEnabled(0);
    HudSetDisabled(1);

    OpeningRooms::Create(statics.openingBody, nullptr);
    GameFlags::SetBits(kSceneWord, kOpeningSceneBit);
    SoundPause(2, 2, -1);
    for (int group : {1, 2, 4, 5, 7})
        SetRoomEffectParam(0, group, kRoom);

    // Only forgets the references, without retiring anything. MoveDebris and RetireDebris walk the
    // whole array, so each slot must start empty.
    for (cObjRef& d : debris)
        d.Clear();
    filterBlendTime = 0.0f;
    // Marks the stored platform position as invalid, so the first MoveDebris only records where
    // the platform is.
    gm01e2LastKept = 0;
    fallStarted = towerStarted = finaleStarted = 0;
    // Requested now, long before FinaleTask plays it at the very end.
    PreloadEvent(0, kFinalEvent);
    std::fill(std::begin(subtitleShown), std::end(subtitleShown), 0);
    for (const cHookRow& r : kHookRows)
        RegisterEventHooks(r.kind, r.kind == 1 ? kRoom : -1, r.number, r.hooks);
    HwDebugPrint("[cR1a0] start\n");
}

void cR1a0::Update()
{
    // Each stage needs the previous stage's done flag and its own started flag still down. The
    // started flag is raised before the task is launched, so the next frame does not launch it
    // again.
    if (Flag(kOpeningDone) && !Flag(kFallStarted)) {
        SetFlag(kFallStarted);
        StartScriptTask(&cR1a0::FallTask, 0);
        // One WaveTask serves all the later stages: it asks for the current platform on each turn,
        // so it is not started again for the tower or the finale.
        StartScriptTask(&cR1a0::WaveTask, 0);
    }
    if (Flag(kFallDone) && !Flag(kTowerStarted)) {
        SetFlag(kTowerStarted);
        StartScriptTask(&cR1a0::TowerTask, 0);
    }
    if (Flag(kTowerDone) && !Flag(kFinaleStarted)) {
        SetFlag(kFinaleStarted);
        StartScriptTask(&cR1a0::FinaleTask, 0);
    }

    // Beyond kRescueDistance, measured in a straight line that includes height, the player is put
    // 5 units above the platform's bone. This is skipped under script control, where events move
    // the player themselves. The stage checks above run first, so on the frame a stage starts the
    // distance is already measured to the new platform.
    if (!ScriptControlTaken() && gPlayer != nullptr)
        if (cGameObj* platform = CurrentPlatform();
            platform != nullptr && Distance(gPlayer->Position(), platform->Position()) > kRescueDistance) {
            PlaceOnBone(gPlayer, BoneMatrix(platform), D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f));
            HwDebugPrint("[cR1a0] player put back on the platform\n");
        }

    // Start raised this bit too; raising it every frame keeps it up until Release clears it, even
    // if it was dropped in between.
    GameFlags::SetBits(kOpeningWord, kOpeningBit);

    // The hook of soft event 0 only raises the due flag, since it has no room instance and the
    // debris array is a member. The spawn happens here, once.
    if (Flag(kRingADue) && !Flag(kRingASpawned)) {
        SetFlag(kRingASpawned);
        SpawnDebrisRingA();
    }
    // Tested before ring B is spawned below, so on the spawning frame nothing is moved and the
    // next frame only records the platform's position.
    if (Flag(kRingBSpawned))
        MoveDebris();
    if (Flag(kRingBDue)) {
        if (!Flag(kRingBSpawned)) {
            SetFlag(kRingBSpawned);
            // Ring A has to go first: SpawnRing overwrites the same references, and pieces still
            // alive would then be out of reach of RetireDebris.
            RetireDebris();
            SpawnDebrisRingB();
        }
        // Counts a frame for each Update and the ratio stops at 1: after 450 frames the blend from
        // set 0 to set 2 stands at 0.25, and from 1800 on it stays complete.
        filterBlendTime += 1.0f;
        FilterManager().SetMode(0);
        FilterManager().BlendBankSets(kRoom, 0, kRoom, 2, std::min(filterBlendTime / kFilterFrames, 1.0f));
    }
    UpdateSubtitles();
}

void cR1a0::Release()
{
    HudSetDisabled(0);
    UiFlowSetEnabled(1);
    cPlayerTutorialWords& w = PlayerTutorialWords();
    // Fixed values, not ones saved by Start.
    w.introWordA = 1.0f;
    w.tutorialGaugeWordC = w.tutorialGaugeWordB = 1;
    w.introWordB = 1.0f;
    w.guideWordA = w.drillWord = w.tutorialMoveWordC = 0;
    GameFlags::ClearBits(kSceneWord, kOpeningSceneBit);
    HudSystem::ReleaseWorkData(kHudId);
    ObjFileManager::Release(static_cast<int>(statics.openingBody != 0 ? statics.openingBody : kPl0019), 0, 0);
    for (std::uint32_t id : kPackIds)
        ObjFileManager::Release(static_cast<int>(id), 0, 0);
    GameFlags::ClearBits(kFreezeWord, kOpenedBit);
    GameFlags::ClearBits(kOpeningWord, kOpeningBit);
    // Zero means no hold fade is up: the call hook of soft event 0 and FinaleTask reset the handle
    // when they remove it, so it is not removed a second time here.
    if (statics.holdFade != 0)
        cFadeManager::Remove(statics.holdFade);
    FilterManager().RefreshArea(1);
    ReleaseLayout();
    for (const cHookRow& r : kHookRows)
        UnregisterEventHooks(r.hooks);
    RetireDebris();
    // Has to come after the steps above that read statics: the body id for the pack release, the
    // fade handle and the layout pointer.
    ClearStatics();
    // Tells a WaveTask still waiting that its room is over; see the checks after its waits.
    ++gWaveGeneration;
    PlayerDangerCheckOn = 1;
}

// ---- placement

D3DXMATRIX cR1a0::BoneMatrix(cGameObj* object)
{
    // Without bone 0 the matrix is built from the object's rotation and position, so callers can
    // use the result in the same way. The object must not be null.
    if (const cModelNode* bone = object->GetBone(0))
        return bone->world;
    D3DXMATRIX m = object->RotationMatrix();
    m._41 = object->Position().x;
    m._42 = object->Position().y;
    m._43 = object->Position().z;
    m._44 = 1.0f;
    return m;
}

// Puts the object at an offset given in the bone's frame, turns it to the bone's heading and looks
// for ground there. A null object is ignored, which lets callers pass a lookup result directly.
void cR1a0::PlaceOnBone(cGameObj* object, const D3DXMATRIX& bone, const D3DXVECTOR4& offset)
{
    if (object == nullptr)
        return;
    const D3DXVECTOR4 at = Through(D3DXVECTOR4(offset.x, offset.y, offset.z, 1.0f), bone);
    object->Position() = D3DXVECTOR4(at.x, at.y, at.z, object->Position().w);
    // The bone's third row is its z axis in the world, so this yaw follows the same convention as
    // YawToward.
    const float yaw = std::atan2(bone._31, bone._33);
    // The difference is wrapped to the shorter way round and added, rather than the yaw being
    // assigned. With an angle of 3.0 and a bone yaw of -3.0 the raw turn is -6.0; wrapped it is
    // about 0.283, so the object ends at 3.283 instead of jumping almost a full circle.
    float turn = yaw - object->Angles().y;
    while (turn > kPi)
        turn -= 2.0f * kPi;
    while (turn < -kPi)
        turn += 2.0f * kPi;
    object->Angles().y += std::clamp(turn, -kPi, kPi);
    // Position and angles were written directly, so the matrices are rebuilt before anything
    // relies on them.
    object->UpdateRotationMatrix();
    object->RebuildInverseRotation();
    object->UpdateMatrices();
    // Sets the ground only; place is 0, so the object keeps the exact offset even when the surface
    // is a little above or below it.
    SegmentGround(object, D3DXVECTOR4(at.x, at.y + 10.0f, at.z, 1.0f), D3DXVECTOR4(at.x, at.y - 10.0f, at.z, 1.0f), 0);
}

// Looks along the object's own up axis (the second row of its rotation), from 10 units below to 5
// above, so it still finds the surface under a tilted body. The object is not moved; on a miss its
// ground is unchanged.
void cR1a0::ProbeGroundUnder(cGameObj* object)
{
    if (object == nullptr)
        return;
    const D3DXMATRIX& r = object->RotationMatrix();
    const D3DXVECTOR4 p = object->Position();
    const D3DXVECTOR4 below(p.x - r._21 * 10.0f, p.y - r._22 * 10.0f, p.z - r._23 * 10.0f, 1.0f);
    const D3DXVECTOR4 above(p.x + r._21 * 5.0f, p.y + r._22 * 5.0f, p.z + r._23 * 5.0f, 1.0f);
    SegmentGround(object, below, above, 0);
}

std::uint32_t cR1a0::CurrentPlatformId()
{
    // Started flags stay up as the stages advance, so the latest stage must be tested first; the
    // other way round, the finale would still answer with the tower's platform.
    return Flag(kFinaleStarted) ? kGm01e4 : Flag(kTowerStarted) ? kGm01e2 : kGm01e0;
}

cGameObj* cR1a0::CurrentPlatform()
{
    return Piece(CurrentPlatformId());
}

// ---- debris

namespace {

// Fills the debris references from the first slot on, so earlier pieces must already be retired.
// Variants repeat every five pieces: piece 7 takes index 2, which is variant 1, and a yaw of 20
// degrees, about 0.349 radians.
void SpawnRing(cR1a0& room, const D3DXVECTOR4* points, const D3DXVECTOR4& origin)
{
    for (int i = 0; i < cR1a0::kDebrisPieces; ++i) {
        ObjSpawnInfo info;
        info.position = D3DXVECTOR4(origin.x + points[i].x, origin.y + points[i].y, origin.z + points[i].z, 1.0f);
        info.variant = kDebrisVariants[i % 5];
        info.angles[1] = kDebrisYaws[i] * kDegree;
        room.debris[i].Set(OpeningRooms::Create(cR1a0::kGm01c4, &info));
    }
}

} // namespace

void cR1a0::SpawnDebrisRingA()
{
    // If the first platform is not found, the ring is laid around the world origin.
    cGameObj* first = Piece(kGm01e0);
    SpawnRing(*this, kRingA, first != nullptr ? first->Position() : D3DXVECTOR4(0, 0, 0, 1));
    HwDebugPrint("[cR1a0] debris ring A: %d pieces\n", LiveDebrisCount());
}

void cR1a0::SpawnDebrisRingB()
{
    SpawnRing(*this, kRingB, D3DXVECTOR4(0, 0, 0, 1));
    // Forgets any position kept earlier, so the new pieces do not receive a movement the platform
    // made before they existed.
    gm01e2LastKept = 0;
    HwDebugPrint("[cR1a0] debris ring B: %d pieces\n", LiveDebrisCount());
}

void cR1a0::RetireDebris()
{
    // Retires the pieces still alive and empties every slot. A second call finds nothing to do,
    // which matters because TowerTask, the ring change and Release all use it.
    for (cObjRef& d : debris) {
        if (cObj* o = d.Get(); o != nullptr && !o->IsRetired())
            o->Retire();
        d.Clear();
    }
}

int cR1a0::LiveDebrisCount() const
{
    int n = 0;
    for (const cObjRef& d : debris)
        if (cObj* o = d.Get(); o != nullptr && !o->IsRetired())
            ++n;
    return n;
}

// Shifts the live pieces by the platform's movement since the last frame: if gm01e2 drops from y
// 100 to 98.5, each piece drops 1.5. Only translation is followed, not the platform's turning.
void cR1a0::MoveDebris()
{
    cGameObj* piece = Piece(kGm01e2);
    if (piece == nullptr) {
        // With the platform gone the kept position is dropped, so its return at some other place
        // does not throw the debris by the whole difference.
        gm01e2LastKept = 0;
        return;
    }
    const D3DXVECTOR4 now = piece->Position();
    if (gm01e2LastKept != 0) {
        const float dx = now.x - gm01e2Last.x, dy = now.y - gm01e2Last.y, dz = now.z - gm01e2Last.z;
        for (cObjRef& d : debris)
            if (cObj* o = d.Get(); o != nullptr && !o->IsRetired()) {
                D3DXVECTOR4& p = o->Position();
                p.x += dx;
                p.y += dy;
                p.z += dz;
            }
    }
    gm01e2Last = now;
    gm01e2LastKept = 1;
}

// ---- subtitles

void cR1a0::UpdateSubtitles()
{
    if ((gGameProgress.optionsA & kSubtitleOption) == 0)
        return;
    // The low bit of the voice selection chooses the table; the rows have the same count, but some
    // of the times differ.
    const cSubtitleRow* rows = (gGameProgress.voiceSelection & 1) != 0 ? kSubtitlesFirst : kSubtitlesSecond;
    // Each of the three cues' positions once a frame.
    static constexpr std::int32_t kCues[3] = {kCueA, kCueB, kCueC};
    std::int32_t positions[3];
    CuePositions("room", kCues, 3, positions);
    for (int i = 0; i < kSubtitleRows; ++i) {
        const cSubtitleRow& r = rows[i];
        const int message = kSubtitleMessageBase + i;
        // The index follows the order of kCues, so both must change together.
        const int p = positions[r.cue == kCueA ? 0 : r.cue == kCueB ? 1 : 2];
        if (subtitleShown[i] != 0) {
            // The end is exclusive: the first row of the first table (0 to 172, offset 10) is
            // shown for positions 10 to 181 and closed at 182. A negative position closes a shown
            // row as well, and cannot open one, because start plus offset is 0 or more in every
            // row of both tables.
            if (p >= r.end + r.offset || p < 0) {
                MessPlayerManager::KillByMessage(message);
                subtitleShown[i] = 0;
            }
        } else if (p >= r.start + r.offset && p < r.end + r.offset) {
            // A text of more than two lines is replaced by itself higher up
            // (force new 0: the player just made).
            const cMessPlayerHud* p = MessPlayerManager::PlayEx(message, kSubtitleX, kSubtitleY, 1, 1, 1, 255);
            if (p != nullptr && p->GetLineCount() > 2)
                MessPlayerManager::PlayEx(message, kSubtitleX, kSubtitleYHigh, 0, 1, 1, 255);
            // Set even when no player was returned, so the row is not tried again each frame while
            // its time lasts.
            subtitleShown[i] = 1;
        }
    }
}

// ---- the tasks

void cR1a0::OpeningTask(int)
{
    HwDebugPrint("[cR1a0] OpeningTask\n");
    // The handle is kept in statics so that the call hook of soft event 0 can lift the fade during
    // the event, or Release if the room ends sooner.
    statics.holdFade = cFadeManager::Set(-1, kBlack, kBlack, kHoldFadeFrames, 0, 123, -1, -1);
    GameFlags::SetBits(kFreezeWord, kOpeningHoldBit);
    if (cGameObj* partner = Placed(kPl0041, kPartnerEntry); partner != nullptr && gPlayer != nullptr)
        partner->CopyGround(gPlayer);
    SetDisplayGroups(1, 0, 0);
    PlayParallelEvent(1, 80);
    // Returns once soft event 0 is over; its hooks do the work meanwhile, including raising the
    // ring A flag and opening the layout.
    ScenarioManager::PlayEventAndWait(1, 0);
    if (gm01c0* first = gm01c0::Of(Piece(kGm01e0))) {
        first->StartOwnEffect(0);
        first->ClearMeshDrawBit(2, 1);
    }
    Camera().SyncFromView();
    Camera().SyncAnglesFromView();
    Camera().SetBlendValues(30.0f);
    Camera().ClearOffsets();
    ScriptEndControl(0);
    Camera().Reset(60.0f, 1);
    // The signal Update waits for to start FallTask and WaveTask. It comes after control has been
    // given back and the camera has been set.
    SetFlag(kOpeningDone);
    ClearProgressFlag(kOpeningCleared);
    GameFlags::ClearBits(kFreezeWord, kOpeningHoldBit);
    GameFlags::SetBits(kFreezeWord, kOpenedBit);
    BattleResultSeqStart(0);
}

void cR1a0::FallTask(int)
{
    HwDebugPrint("[cR1a0] FallTask\n");
    // Soft event 1 runs before control is taken below, so this is a playable stretch: waves arrive
    // and the rescue works until the event ends.
    PlaySoftEventInModule(1);
    SetFlag(kSoftEvent1Over);
    EnemySetRetireAll(0);
    if (gm01c0* first = gm01c0::Of(Piece(kGm01e0)))
        first->KillOwnEffects();
    ScriptBeginControl(kControlFlags);
    Camera().Reset(60.0f, 1);
    ScenarioManager::PlayEventAndWait(1, 2);
    Camera().SetBlendFrames(60.0f);
    ScriptEndControl(0);
    Camera().SetBlendFrames(60.0f);
    Camera().SetBlendValues(60.0f);
    Camera().ClearOffsets();
    Camera().Reset(10.0f, 1);
    // From here Update replaces ring A by ring B and begins the filter blend.
    SetFlag(kRingBDue);
    SetDisplayGroups(0, 1, 0);
    if (gPlayer != nullptr)
        gPlayer->SetAction(cObj::kModeNormal, 0, 0, 0);
    EnemySetKillAll();
    if (cGameObj* second = Piece(kGm01e2)) {
        // One matrix serves both bodies, so they are placed against the same pose of the platform:
        // the player 9.5 above it, the partner 2.
        const D3DXMATRIX bone = BoneMatrix(second);
        PlaceOnBone(gPlayer, bone, D3DXVECTOR4(0.0f, 9.5f, 0.0f, 1.0f));
        if (cGameObj* partner = Placed(kPl0041, kPartnerEntry)) {
            PlaceOnBone(partner, bone, D3DXVECTOR4(0.0f, 2.0f, 0.0f, 1.0f));
            // The partner stays disabled through soft event 3; the call hook of soft event 4
            // enables it again at value 1.
            partner->Disable();
        }
        cGameObj* carrier = Piece(kGm01e3);
        // Centres the carrier at the second platform's height. The last platform is then hung from
        // the carrier, so this must come first: with the carrier at (0, 100, 0) it goes to
        // (-4.8641, 88.6439, 85.3374).
        if (carrier != nullptr)
            carrier->Position() = D3DXVECTOR4(0.0f, second->Position().y, 0.0f, carrier->Position().w);
        if (cGameObj* last = Piece(kGm01e4); last != nullptr && carrier != nullptr) {
            const D3DXVECTOR4 c = carrier->Position();
            last->Position() = D3DXVECTOR4(c.x - 4.8641f, c.y - 11.3561f, c.z + 85.3374f, last->Position().w);
        }
    }
    // Raised last, because Update answers by making gm01e2 the current platform; the player has to
    // be standing there by then.
    SetFlag(kFallDone);
}

void cR1a0::TowerTask(int)
{
    HwDebugPrint("[cR1a0] TowerTask\n");
    // As in FallTask, the odd-numbered soft event is playable and the even-numbered one below runs
    // under script control.
    PlaySoftEventInModule(3);
    SetFlag(kSoftEvent3Over);
    Camera().ClearOffsets();
    Camera().SetBlendFrames(500.0f);
    SetDisplayGroups(0, 0, 1);
    ScriptBeginControl(kControlFlags);
    Camera().SetBlendFrames(500.0f);
    ScenarioManager::PlayEventAndWait(1, 4);
    if (gm01c0* last = gm01c0::Of(Piece(kGm01e4)))
        last->StartOwnEffect(0);
    PlayerTutorialWords().playerFlag4 = 1;
    if (gPlayer != nullptr)
        gPlayer->SetAction(cObj::kModeNormal, 0, 0, 0);
    Camera().SyncFromView();
    ScriptEndControl(0);
    Camera().ClearOffsets();
    Camera().SetBlendValues(30.0f);
    Camera().Reset(0.0f, 1);
    // Ring B is finished with here. MoveDebris is still called each frame after this but finds
    // only empty references.
    RetireDebris();
    EnemySetKillAll();
    // The end hook of soft event 4 cleared the player's ground, so it is looked for again within
    // 10 units above and below, and the player is set on the hit.
    GroundVertically(gPlayer);
    if (pl0041* partner = AsPl0041(Placed(kPl0041, kPartnerEntry))) {
        GroundVertically(partner);
        partner->attackHold = 240.0f;
    }
    ClearProgressFlag(kTowerCleared);
    // Raised after the debris, enemies and grounding are settled, since Update starts FinaleTask
    // on it and the waves then move to gm01e4.
    SetFlag(kTowerDone);
}

void cR1a0::FinaleTask(int)
{
    HwDebugPrint("[cR1a0] FinaleTask\n");
    Camera().scriptWords.word = 5;
    PlaySoftEventInModule(5);
    SetFlag(kSoftEvent5Over);
    // Control is held across both soft event 6 and the final event, so neither waves nor the
    // rescue come between them.
    ScriptBeginControl(kControlFlags);
    Camera().Reset(30.0f, 1);
    Camera().SetBlendFrames(80.0f);
    ScenarioManager::PlayEventAndWait(1, 6);
    Camera().SyncFromView();
    Camera().SetBlendValues(30.0f);
    Camera().ClearOffsets();
    // This also takes down a hold fade if one is still up, so its handle is reset with it;
    // otherwise Release would try to remove a fade that is gone.
    cFadeManager::RemoveAll();
    statics.holdFade = 0;
    EnemySetKillAll();
    EnemySetSetHold(0, 0);
    EnemySetSetHold(1, 0);
    // This flag and kAfterFinal bracket the final event, so progress shows whether it was reached
    // and whether the task got past it.
    SetFlag(kBeforeFinal);
    ScenarioManager::PlayEventAndWait(0, kFinalEvent);
    SetFlag(kAfterFinal);
    ScriptEndControl(0);
    Camera().Reset(0.0f, 1);
}

void cR1a0::WaveTask(int)
{
    HwDebugPrint("[cR1a0] WaveTask\n");
    // Remembers which room run this task belongs to; Release raises the global number, and a
    // mismatch ends the loop.
    const int generation = gWaveGeneration;
    EnemySetEnable(0);
    EnemySetSetHold(0, 0);
    EnemySetSetHold(1, 0);
    for (;;) {
        if (!ScriptControlTaken()) {
            cObj* platform = SpawnSetObjectAndWait(CurrentPlatformId(), kPieceEntry);
            // The call above may wait, and the room can be released during that time. The check
            // has to precede any use of a member, as SpawnWave would touch a room that is gone.
            if (generation != gWaveGeneration)
                return;
            // Looked up again through the object's id, because SpawnWave needs the placed
            // cGameObj; a null result is handled there.
            if (platform != nullptr)
                SpawnWave(FindPlaced(platform->objId, kPieceEntry, kRoom));
        }
        // One attempt per frame. The pace of the waves is not set here: SpawnWave simply gets no
        // enemy when the set does not hand one out.
        ScenarioManager::Wait(1);
        if (generation != gWaveGeneration)
            return;
    }
}

// Tries one enemy from set 0 and one from set 1. Each has its own cursor, which advances only when
// an enemy really came, so a refused spawn is tried again at the same offset.
void cR1a0::SpawnWave(cGameObj* platform)
{
    if (platform == nullptr)
        return;
    // The same order of tests as CurrentPlatformId, latest stage first, so the offsets match the
    // platform that was passed in.
    const int phase = Flag(kFinaleStarted) ? 2 : Flag(kTowerStarted) ? 1 : 0;
    const D3DXVECTOR4 base = platform->Position();
    const int wave = std::clamp(spawnState[2], 0, kWaveIndexLast);
    const D3DXVECTOR4& o = kWaveOffsets[phase][wave];
    // With the first platform at (0, 100, 0) and cursor 0 the enemy appears at (12, 120, 8), and
    // its yaw of about -2.16 turns it back toward the platform's centre.
    const D3DXVECTOR4 at(base.x + o.x, base.y + o.y, base.z + o.z, 1.0f);
    if (cGameObj* e = SpawnFromSet(0, at, D3DXVECTOR4(0.0f, YawToward(at, base), 0.0f, 1.0f), nullptr, 1)) {
        MarkOpeningEnemy(e);
        ++statics.wavesSpawned;
        HwDebugPrint("[cR1a0] wave: em0000 at offset %d, hp %d of %d\n", wave, e->hp, e->maxHp);
        spawnState[2] = wave >= kWaveIndexLast ? 0 : wave + 1;
    }
    const int side = std::clamp(spawnState[3], 0, kPartnerIndexLast);
    // Turned with the platform's bone, so these four points stay on the same parts of a rotating
    // platform.
    const D3DXVECTOR4 sideAt = Through(kPartnerOffsets[side], BoneMatrix(platform));
    const float yaw = YawToward(sideAt, base);
    if (cGameObj* e = SpawnFromSet(1, sideAt, D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f),
                                        gPlayer != nullptr ? &gPlayer->RotationMatrix() : nullptr, 1)) {
        if (gPlayer != nullptr)
            e->CopyGround(gPlayer);
        MarkOpeningEnemy(e);
        ++statics.wavesSpawned;
        spawnState[3] = side >= kPartnerIndexLast ? 0 : side + 1;
    }
}

// ---- the soft events' hooks

void cR1a0::SoftEvent0Frame(EventHookContext context)
{
    const int cut = EventHookArgs::GetCutNumber(context);
    // Ends the freeze set in Start as soon as the event's first frames run.
    if (cut <= 1)
        GameFlags::ClearBits(kFreezeWord, kFreezeBit);
    // Raised again on each later frame of this cut, without effect: Update spawns only while the
    // spawned flag is down.
    if (cut == kFirstRingCut && EventHookArgs::GetCutTime(context) >= kFirstRingTime)
        SetFlag(kRingADue);
    if (gPlayer != nullptr) {
        ProbeGroundUnder(gPlayer);
        // The nudge in the player's own frame, then off the ground object.
        const D3DXMATRIX& m = gPlayer->RotationMatrix();
        // Applied once per frame, so it adds up: 60 frames move the player about 0.09 along the
        // local -z axis and 0.01 along local x. The y terms are left out of the sums because the
        // nudge has none.
        const D3DXVECTOR4 nudge(0.00017f, 0.0f, -0.0015f, 0.0f);
        D3DXVECTOR4& p = gPlayer->Position();
        p.x += m._11 * nudge.x + m._31 * nudge.z;
        p.y += m._12 * nudge.x + m._32 * nudge.z;
        p.z += m._13 * nudge.x + m._33 * nudge.z;
        gPlayer->ClearGround();
    }
    if (cGameObj* partner = Placed(kPl0041, kPartnerEntry); partner != nullptr && gPlayer != nullptr)
        partner->CopyGround(gPlayer);
    EnemiesDo([](cGameObj* e) {
        e->ClearGround();
        e->Scale() = D3DXVECTOR4(0.7f, 0.7f, 0.7f, 1.0f);
    });
    if (gm01d0* carried = AsGm01d0(Placed(kGm01d0, kPieceEntry)))
        carried->SetDisabledAll(1);
    // Counts only while the layout exists; the call hook resets the count when it opens one.
    if (statics.layout != nullptr && ++statics.softEvent0Frames > kLayoutFrames)
        ReleaseLayout();
}

// Value 10 lifts the black hold fade and opens the layout in its place; other values are ignored.
// A layout that is already open is kept, but its time starts over.
void cR1a0::SoftEvent0Call(int, float, int value)
{
    if (value != 10)
        return;
    if (statics.holdFade != 0)
        cFadeManager::Remove(statics.holdFade);
    statics.holdFade = 0;
    if (statics.layout == nullptr)
        statics.layout = HudSystem::CreateWork(kHudId, kLayoutPriority);
    statics.softEvent0Frames = 0;
}

void cR1a0::SoftEvent0End(EventHookContext)
{
    ReleaseLayout();
    // Grounding is tried only when gm01e1 is present. The other steps apply to the enemies either
    // way.
    const bool grounded = Piece(kGm01e1) != nullptr;
    for (int entry = 0; entry < kEnemyEntries; ++entry) {
        cGameObj* e = Placed(kEm0000, entry);
        if (e == nullptr)
            continue;
        if (gPlayer != nullptr)
            e->Angles() = gPlayer->Angles();
        e->SetAction(cObj::kModeNormal, 4, 0, 0);
        MarkOpeningEnemy(e);
        if (grounded)
            GroundVertically(e);
    }
}

void cR1a0::SoftEvent1Frame(EventHookContext context)
{
    static constexpr struct {
        int cut;
        int flag;
    } kThrows[] = {{10, kThrownA}, {26, kThrownB}, {39, kThrownC}};
    const int cut = EventHookArgs::GetCutNumber(context);
    // Compared with >= and guarded by a flag per throw, so a cut that is passed over still gets
    // its object: going from cut 9 straight to 27 creates two in the same frame.
    for (const auto& t : kThrows)
        if (cut >= t.cut && !Flag(t.flag)) {
            SetFlag(t.flag);
            OpeningRooms::Create(kGm01ce, nullptr);
        }
}

namespace {

// Keeps gm01e2 4 units under the bone of gm01e1, measured straight down in the world however the
// carrier is tilted. If either is absent, nothing moves.
void PlaceSecondBelowCarrier()
{
    cGameObj* carrier = Piece(cR1a0::kGm01e1);
    cGameObj* second = Piece(cR1a0::kGm01e2);
    if (carrier == nullptr || second == nullptr)
        return;
    const D3DXMATRIX m = cR1a0::BoneMatrix(carrier);
    second->Position() = D3DXVECTOR4(m._41, m._42 - 4.0f, m._43, second->Position().w);
}

} // namespace

void cR1a0::SoftEvent2Frame(EventHookContext context)
{
    PlaceSecondBelowCarrier();
    // Looks at the time alone, so it applies in whichever cut runs to 142 or beyond, and repeats
    // on each frame after that.
    if (EventHookArgs::GetCutTime(context) >= 142.0f) {
        EnemySetRetireAll(0);
        EnemySetRetireAll(1);
    }
}

void cR1a0::SoftEvent2Call(int, float, int value)
{
    if (value == 0) {
        if (cGameObj* partner = Placed(kPl0041, kPartnerEntry))
            partner->Disable();
        EnemySetRetireAll(0);
        EnemySetRetireAll(0);
    } else if (value == 1) {
        if (gm01c0* second = gm01c0::Of(Piece(kGm01e2)))
            second->StartOwnEffect(0);
    }
}

void cR1a0::SoftEvent2End(EventHookContext)
{
    // One last placement, so that the position FallTask goes on to build on matches the carrier's
    // final pose.
    PlaceSecondBelowCarrier();
    Camera().SetBlendFrames(60.0f);
}

void cR1a0::SoftEvent3Frame(EventHookContext)
{
    // Works once: it waits for the request flag, then the attached flag shuts it off. If either
    // object is still absent the method leaves before raising that flag, so it tries again on the
    // next frame.
    if (!Flag(kGm01d6Request) || Flag(kGm01d6Attached))
        return;
    gm01d6* piece = AsGm01d6(Placed(kGm01d6, kPieceEntry));
    cGameObj* second = Piece(kGm01e2);
    if (piece == nullptr || second == nullptr)
        return;
    piece->PlayMotionFile("gm01d6.dat\\gm01d6_000.mot");
    piece->SetAction(cObj::kModeNormal, gm01d6::kActionPlay, 1, 0);
    piece->Enable();
    piece->AttachTo(second, -1);
    SetFlag(kGm01d6Attached);
    if (!Flag(kGm01d6PlacedB)) {
        piece->Position() = D3DXVECTOR4(12.0f, 0.0f, 7.0f, piece->Position().w);
        piece->Angles().y = -kPi / 2.0f;
        piece->PlayMotionFile("gm01d6.dat\\gm01d6_001.mot", 0.0f, 247.0f);
        piece->AttachTo(second, 0);
        SetFlag(kGm01d6PlacedA);
        SetFlag(kGm01d6PlacedB);
    }
}

namespace {

// Soft event 4's placement of the tower pieces (start: -0.1031, call 0:
// +2.3598 on gm01e4's height).
void PlaceTowerPieces(float lift)
{
    cGameObj* carrier = Piece(cR1a0::kGm01e3);
    if (carrier == nullptr)
        return;
    // The height is taken on the first call and reused. The carrier may move during the event, and
    // the second placement must not start from wherever it has got to.
    if (cR1a0::statics.gm01e3HeightKept == 0) {
        cR1a0::statics.gm01e3Height = carrier->Position().y;
        cR1a0::statics.gm01e3HeightKept = 1;
    }
    const float h = cR1a0::statics.gm01e3Height;
    carrier->Position() = D3DXVECTOR4(0.0f, h, 0.0f, carrier->Position().w);
    carrier->Angles().y = 0.0f;
    // Lets SoftEvent4Frame put the player beside the carrier again after this placement.
    ClearProgressFlag(cR1a0::kPlayerOnGm01e3);
    if (gm01d6* piece = AsGm01d6(Placed(cR1a0::kGm01d6, kPieceEntry))) {
        // Detached before it is moved, because soft event 3 had attached it to gm01e2.
        piece->Detach();
        piece->Position() = D3DXVECTOR4(0.0f, h + 1.0f, 0.0f, piece->Position().w);
        piece->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, piece->Angles().w);
        piece->Enable();
    }
    if (cGameObj* last = Piece(cR1a0::kGm01e4)) {
        // With a kept height of 50 the last platform is at 49.8969 at the event's start and at
        // 52.3598 after call 0.
        last->Position() = D3DXVECTOR4(97.6589f, h + lift, 7.9776f, last->Position().w);
        last->Angles().y = kPi / 2.0f;
    }
    if (cGameObj* follower = Piece(cR1a0::kGm01e6))
        follower->Position() = carrier->Position();
}

} // namespace

void cR1a0::SoftEvent4Start(EventHookContext)
{
    PlaceTowerPieces(-0.1031f);
    Camera().SetBlendFrames(500.0f);
}

void cR1a0::SoftEvent4Call(int, float, int value)
{
    // The values mark moments in the event: 0 lays out the pieces again and parks the partner 20
    // above the last platform, 1 stands the partner on it and enables it, 2 ends the effects that
    // soft event 2 started on gm01e2.
    if (value == 0) {
        PlaceTowerPieces(2.3598f);
        if (pl0041* partner = AsPl0041(Placed(kPl0041, kPartnerEntry))) {
            partner->ResetIdle();
            if (cGameObj* last = Piece(kGm01e4))
                partner->Position() =
                    D3DXVECTOR4(last->Position().x, last->Position().y + 20.0f, last->Position().z, 1.0f);
        }
    } else if (value == 1) {
        cGameObj* last = Piece(kGm01e4);
        if (pl0041* partner = AsPl0041(Placed(kPl0041, kPartnerEntry)); partner != nullptr && last != nullptr) {
            PlaceOnBone(partner, BoneMatrix(last), D3DXVECTOR4(-5.7f, 7.5f, -2.1f, 1.0f));
            partner->Enable();
            partner->StartPose3();
            // Comes after PlaceOnBone, which sets the bone's heading; in the other order this turn
            // toward the fixed point would be lost.
            partner->Angles().y = YawToward(partner->Position(), D3DXVECTOR4(-20.0f, 10.0f, -1.5f, 1.0f));
        }
        EnemySetKillAll();
    } else if (value == 2) {
        if (gm01c0* second = gm01c0::Of(Piece(kGm01e2)))
            second->KillOwnEffects();
    }
}

void cR1a0::SoftEvent4Frame(EventHookContext context)
{
    const float t = EventHookArgs::GetCutTime(context);
    if (t < 48.0f && gPlayer != nullptr)
        gPlayer->ClearGround();
    cGameObj* carrier = Piece(kGm01e3);
    // On the first frame at or past 48 the player is put beside the carrier; the flag keeps later
    // frames from pinning the player there. A carrier at (0, 50, 0) gives (-27.098, 48.3286,
    // 0.1577).
    if (t >= 48.0f && !Flag(kPlayerOnGm01e3) && carrier != nullptr && gPlayer != nullptr) {
        SetFlag(kPlayerOnGm01e3);
        const D3DXVECTOR4 c = carrier->Position();
        gPlayer->Position() = D3DXVECTOR4(c.x - 27.098f, c.y - 1.6714f, c.z + 0.1577f, gPlayer->Position().w);
        gPlayer->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, gPlayer->Angles().w);
    }
    // Shortens the 500-frame blend that the start hook set.
    if (t >= 60.0f)
        Camera().SetBlendFrames(60.0f);
}

void cR1a0::SoftEvent4End(EventHookContext)
{
    Camera().SyncFromView();
    if (gPlayer != nullptr)
        gPlayer->ClearGround();
}

void cR1a0::SoftEvent5Frame(EventHookContext context)
{
    const int cut = EventHookArgs::GetCutNumber(context);
    gm01d0* carried = AsGm01d0(Placed(kGm01d0, kPieceEntry));
    cGameObj* last = Piece(kGm01e4);
    if (cut < 1 || carried == nullptr || last == nullptr)
        return;
    const D3DXMATRIX bone = BoneMatrix(last);
    // The flag follows the cut: up during cuts 1 to 10, down from 11 on. While it is up the
    // carried object is held 7 units above the last platform's bone.
    if (cut < 11)
        SetFlag(kGm01d0Carried);
    else
        ClearProgressFlag(kGm01d0Carried);
    if (Flag(kGm01d0Carried))
        carried->Position() = D3DXVECTOR4(bone._41, bone._42 + 7.0f, bone._43, carried->Position().w);
    if (!Flag(kGm01d0Placed)) {
        // Done once for the event: the target lies 200 units straight above the point set here
        // (from 30 below the platform to 170 above), with a slow speed and the platform to follow.
        SetFlag(kGm01d0Placed);
        const D3DXVECTOR4 p = last->Position();
        carried->Position() = D3DXVECTOR4(p.x + 20.0f, p.y - 30.0f, p.z + 20.0f, 1.0f);
        carried->SetTargetPoint(D3DXVECTOR4(p.x + 20.0f, p.y + 170.0f, p.z + 20.0f, 1.0f));
        carried->maxSpeed = 0.15f;
        carried->SetFollowed(last);
    }
    if (cut == 5)
        Camera().scriptWords.word = 5;
    // From cut 11 the object is no longer held to the platform, so it is straightened, sped up and
    // switched to action 1, once.
    if (cut >= 11 && !Flag(kGm01d0Moving)) {
        SetFlag(kGm01d0Moving);
        carried->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, carried->Angles().w);
        carried->maxSpeed = 0.25f;
        carried->SetAction(cObj::kModeNormal, 1, 0, 0);
    }
    // The last leg, sent once late in cut 16: twice the speed, toward a fixed x and z at the
    // platform's height.
    if (cut == 16 && EventHookArgs::GetCutTime(context) > 1920.0f && !Flag(kGm01d0Sent)) {
        SetFlag(kGm01d0Sent);
        carried->SetAction(cObj::kModeNormal, 0, 0, 0);
        carried->maxSpeed = 0.5f;
        carried->SetTargetPoint(D3DXVECTOR4(147.0f, last->Position().y, -22.0f, 1.0f));
    }
}

namespace {

// Run by both the start hook and call 0 of soft event 6, so the object is set back onto the
// platform if it moved between them.
void PlaceCarriedOnLast()
{
    gm01d0* carried = AsGm01d0(Placed(cR1a0::kGm01d0, kPieceEntry));
    cGameObj* last = Piece(cR1a0::kGm01e4);
    if (carried == nullptr || last == nullptr)
        return;
    carried->Position() = last->Position();
    carried->SetFollowed(last);
    carried->Enable();
    carried->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, carried->Angles().w);
    carried->SetAction(cObj::kModeNormal, 9, 0, 0);
}

} // namespace

void cR1a0::SoftEvent6Start(EventHookContext)
{
    cGameObj* last = Piece(kGm01e4);
    if (last == nullptr)
        return;
    // Kept on first use, like the carrier's height in soft event 4, so a repeated start brings the
    // platform back to the same height.
    if (statics.gm01e4HeightKept == 0) {
        statics.gm01e4Height = last->Position().y;
        statics.gm01e4HeightKept = 1;
    }
    last->Position() = D3DXVECTOR4(0.0f, statics.gm01e4Height, 0.0f, last->Position().w);
    last->Angles().y = 0.0f;
    // Must follow the move above, because it copies the platform's position.
    PlaceCarriedOnLast();
    for (int entry : {1, 2})
        if (es0010* effect = AsEs0010(Placed(kEs0010, entry)))
            effect->Follow(last);
}

void cR1a0::SoftEvent6Call(int, float, int value)
{
    if (value == 0) {
        PlaceCarriedOnLast();
        Camera().scriptWords.word = 0;
    } else if (value == 1) {
        cGameObj* last = Piece(kGm01e4);
        if (last == nullptr)
            return;
        const D3DXMATRIX bone = BoneMatrix(last);
        // Player and partner stand 3 units apart, on either side of the bone's centre. Null bodies
        // are ignored by PlaceOnBone.
        PlaceOnBone(gPlayer, bone, D3DXVECTOR4(1.5f, 3.0f, 0.0f, 1.0f));
        PlaceOnBone(Placed(kPl0041, kPartnerEntry), bone, D3DXVECTOR4(-1.5f, 3.0f, 0.0f, 1.0f));
        // Starts the turning in SoftEvent6Frame, which would otherwise act on bodies that are not
        // in place yet.
        SetFlag(kBodiesPlaced);
        Camera().scriptWords.word = 1;
    }
}

void cR1a0::SoftEvent6Frame(EventHookContext)
{
    cGameObj* carried = Placed(kGm01d0, kPieceEntry);
    if (!Flag(kBodiesPlaced) || Piece(kGm01e4) == nullptr || carried == nullptr)
        return;
    const D3DXMATRIX bone = BoneMatrix(carried);
    const D3DXVECTOR4 target(bone._41, bone._42, bone._43, 1.0f);
    // Turns both bodies toward the carried object every frame as it moves. Only the yaw changes,
    // so they do not tilt when it is higher or lower.
    for (cGameObj* body : {gPlayer, Placed(kPl0041, kPartnerEntry)})
        if (body != nullptr)
            body->Angles().y = YawToward(body->Position(), target);
}

void cR1a0::SoftEvent6End(EventHookContext)
{
    cFadeManager::Set(0, 0x00000000, kBlack, 120, cFadeManager::kHold, 123, -1, -1);
}

void cR1a0::Event86End(EventHookContext)
{
    // The chapter is recorded as cleared, for the current difficulty, before the next room is
    // requested.
    ChapterRecordSetCleared(0, gGameProgress.difficulty);
    SceneManager::RequestRoom(kNextRoom, 0, 0);
    HwDebugPrint("[cR1a0] chapter 0 cleared, room %03x requested\n", kNextRoom);
}
