/*
 * Runs a city room whose progress lives in numbered flags. Start rebuilds effects, sound,
 * collision, display and the player's place from those flags, so a restart matches the progress
 * already made. Update then runs the trigger chain first and the separate rules after it: lava,
 * tower, cameras, breaking buildings, falls and hazards. The rules share the spawners, the hazard
 * countdown and the camera mode, and most one-time steps set a flag before they start a task. The
 * tables at the top hold the positions, flags and area numbers the rules work from, and Release
 * drops the hooks and the tower bit.
 */
#include "room/cR130.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "gimmick/CityGimmicks.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjMath.h"
#include "obj/ObjSetTables.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "render/FadeManager.h"
#include "room/OpeningRooms.h"
#include "room/StageRoomServices.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"

#include <cmath>

namespace {

namespace City = CityGimmicks;

// Stands for "no flag" in the on and off columns of the tables below.
constexpr std::int32_t kNo130 = -1;
constexpr std::int32_t kAll130 = ObjSetRule::kAnyNumber;
constexpr std::uint32_t kHeld130 = ObjSetRule::kHeld;
constexpr std::uint32_t kNear130 = ObjSetRule::kAlwaysNear;
constexpr int kR130 = cR130::kRoom;
constexpr float kLavaEdge = -53.7f;
// 20 degrees in radians; the limit below it is 45 degrees. LavaEdgeRule uses the pitch negated,
// CloseCamera uses it as it is.
constexpr float kPitch130 = 0.34906584f;
constexpr float kPitchLimit130 = 0.78539816f;
// The room scripts' fades sort into ordering table 123, last bucket.
constexpr int kFadeTable = 123;

// Start positions by entry number, closed by the -1 row. Entry 5 has the same place and, rounded,
// the same angles as the first case in RestorePlayerPlace, so move them together.
const cEntryPlacementRow kPlacements130[] = {
    {3, kR130, 0x134, {-239.24f, -50.00f, -283.60f}, {0.0f, -2.15f, 0.0f}, 0},
    {4, kR130, 0x135, {-255.49f, -56.00f, -340.04f}, {0.0f, -2.97f, 0.0f}, 0},
    {5, kR130, 0x135, {-294.00f, -50.00f, -380.00f}, {-2.44f, 0.0f, 1.57f}, 0},
    {7, kR130, 0x137, {-415.91f, -56.00f, -522.26f}, {0.0f, -2.68f, 0.0f}, 0},
    {8, kR130, 0x137, {-415.91f, -56.00f, -522.26f}, {0.0f, -2.68f, 0.0f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};

#define ZV_R130_ROW(id, n, hook, on, off, bits) {kR130, cR130::id, n, hook, on, off, bits}
// The on and off columns are progress flags. Flag 523 is the off flag of bm0069 and the on flag of
// gm0108, so one step of progress swaps the two. The row with room -1 ends the table and must stay
// last.
const ObjSetRule kRules130[] = {
    ZV_R130_ROW(kBm0069, 20, nullptr, kNo130, 523, 0),
    ZV_R130_ROW(kGm0108, kAll130, nullptr, 523, 528, 0),
    ZV_R130_ROW(kBm0064, kAll130, nullptr, kNo130, 514, 0),
    ZV_R130_ROW(kGm0168, kAll130, nullptr, kNo130, kNo130, 0),
    ZV_R130_ROW(kGm0191, kAll130, nullptr, kNo130, kNo130, kNear130),
    ZV_R130_ROW(kBg01d0, kAll130, nullptr, kNo130, 517, 0),
    ZV_R130_ROW(kBg01d1, kAll130, nullptr, kNo130, 517, 0),
    ZV_R130_ROW(kBg01d2, kAll130, nullptr, kNo130, 517, 0),
    ZV_R130_ROW(kEt0106, 30, nullptr, kNo130, kNo130, kHeld130),
    ZV_R130_ROW(kBg01dc, 15, nullptr, kNo130, 527, kNear130),
    ZV_R130_ROW(kBg01dd, 15, nullptr, kNo130, 527, kNear130),
    ZV_R130_ROW(kBg01de, 15, nullptr, kNo130, 527, kNear130),
    ZV_R130_ROW(kGm0228, kAll130, nullptr, 520, 529, kNear130),
    ZV_R130_ROW(kGm0229, kAll130, nullptr, 520, 529, kNear130),
    ZV_R130_ROW(kBg01e0, 6, nullptr, 520, 538, kNear130),
    ZV_R130_ROW(kGm018f, 0, cR130::TowerHook, 520, kNo130, 0),
    ZV_R130_ROW(kEt0081, 10, nullptr, kNo130, 526, kNear130),
    ZV_R130_ROW(kEt0081, 4, nullptr, kNo130, 526, kNear130),
    ZV_R130_ROW(kEt0081, 3, nullptr, 546, 526, 0),
    ZV_R130_ROW(kEt1202, 0, nullptr, 521, 531, kNear130),
    ZV_R130_ROW(kEt1224, 0, nullptr, 536, 538, kNear130),
    {-1, 0, 0, nullptr, -1, -1, 0},
};
#undef ZV_R130_ROW

constexpr MessageAreaManager::cCondition kTalk130[] = {
    {0, kNo130, kNo130, -1, cR130::CatchTalkCondition},
    {0xFFFF, -1, -1, -1, nullptr},
};

// The urban breaks: progress flag, room scene flag, effect, sound area and
// display group of room 0x137.
struct cUrbanRow {
    int flag, sceneFlag, effect, soundArea, group;
};
// Read across: scene flag 9 sets progress flag 542, plays effect 4, switches sound area 2 and
// hides display group 1. The third row uses group 3, as group 2 belongs to DisplayGroup2Rule.
constexpr cUrbanRow kUrbanRows[] = {{541, 8, 3, 1, 0}, {542, 9, 4, 2, 1}, {543, 10, 5, 3, 3}};

// The hazard variants by scene flag area; 0 when the area gives none.
struct cHazardRow {
    int first, last;
    int variant; // -1: the area's own number
    int needs;   // progress flag it waits for, or -1
};
// Searched from the top, and the first area holding the player decides. Area 51 gives 51 because
// of the -1, area 57 gives 56, and area 58 gives 0, which means no hazard. Where areas overlap,
// row order matters.
constexpr cHazardRow kHazardRows[] = {
    {50, 53, -1, -1}, {54, 54, 54, -1}, {55, 55, 55, -1}, {56, 57, 56, -1}, {58, 58, 0, -1},
    {60, 64, 56, -1}, {59, 59, 59, 544}, {65, 66, -1, -1}, {67, 67, 67, 528}, {68, 69, -1, 528},
    {70, 70, 70, -1},
};

void Collision130(int on, int group, int room = kR130)
{
    SetRoomCollisionParam(on != 0 ? 1 : 0, group, room);
}

void Display137(int on, int group)
{
    SetRoomObjectDisplayParam(on != 0 ? 1 : 0, group, cR130::kRoom137);
}

void CameraArea130(int on, int area)
{
    SetRoomCameraTrackParam(on != 0 ? 1 : 0, area, kR130);
}

// The effect is tied to the room under the given key. Most calls here use the effect number as the
// key too.
void Effect130(const cRoom* room, int effect, int key, std::uint32_t bank = cR130::kEffectBank)
{
    EspManager::CallEffect(nullptr, bank, effect, nullptr, nullptr, nullptr, nullptr, key, room, 0);
}

void Hazard130(int variant, const D3DXVECTOR4& at)
{
    ObjSpawnInfo spawn;
    spawn.position = at;
    spawn.variant = variant;
    OpeningRooms::Create(cR130::kGm013f, &spawn);
    HwDebugPrint("[cR130] gm013f variant %d\n", variant);
}

} // namespace

// Start counts per task, shared by all instances of the room. CountStart ignores a task number
// outside the array.
std::int32_t cR130::taskStarts[kTasks] = {};

// Indexed by phase, in the same order as the groups 0 to 8 opened in RegisterFlags.
const char* const cR130::kPhaseNames[kPhases] = {
    "cR130::ePhaseChapter03CityStart",  "cR130::ePhaseChapter03CityStartEvEnd",
    "cR130::ePhaseChapter03CityLava",   "cR130::ePhaseChapter03CityBlueDog",
    "cR130::ePhaseChapter03CityCoast",  "cR130::ePhaseChapter03CityCoastBegin",
    "cR130::ePhaseChapter03CityTower",  "cR130::ePhaseChapter03CityRotary",
    "cR130::ePhaseChapter03CityRotaryEvCk",
};

cGameObj* cR130::Placed(std::uint32_t id, int entry, int room)
{
    return OpeningRooms::FindPlaced(id, entry, room);
}

int cR130::Flag(int n)
{
    return IsProgressFlagSet(n);
}

int cR130::NoScriptControl()
{
    return GameFlags::Test(kControlWord, kScriptBit) ? 0 : 1;
}

void cR130::CountStart(int task)
{
    if (task >= 0 && task < kTasks)
        ++taskStarts[task];
}

const cEntryPlacementRow* cR130::EntryPlacements()
{
    return kPlacements130;
}

const ObjSetRule* cR130::PlacementRules()
{
    return kRules130;
}

const MessageAreaManager::cCondition* cR130::TalkPoints()
{
    return kTalk130;
}

int cR130::CatchTalkCondition()
{
    // The catch prompt is offered while a player exists and slow motion is not running.
    return gPlayer != nullptr && SlowMotionManager::IsRunning() == 0 ? 1 : 0;
}

void cR130::TowerHook(cObj* object)
{
    // Runs as the placement hook of gm018f, so a tower placed after the fall camera flag is up
    // comes without its top.
    if (Flag(kTowerFallCam))
        City::HideTowerTop(object);
}

float cR130::CatchSize(int difficulty)
{
    // Difficulties 0 and 1 share the low size; 2 and above get the high one.
    return difficulty > 1 ? kCatchSizeHigh : kCatchSizeLow;
}

cGameObj* cR130::SurfEnemy(int n)
{
    // Nodes reserved for spawns still to come hold no enemy: skipped.
    const int nodes = GetSetMemberCount(10);
    // Here k counts the filled nodes and i counts them all. With nodes A, empty, B, asking for n =
    // 1 returns B from node 2. An n past the last enemy gives null, which SurfSetDamage uses as
    // its stop sign.
    for (int i = 0, k = 0; i < nodes; ++i) {
        cGameObj* e = EnemySetGetEnemy(10, i);
        if (e != nullptr && k++ == n)
            return e;
    }
    return nullptr;
}

// Adds up the health missing from the surfing enemies: one at 350 of 500 and one unhurt give 150.
// It is more than a query, as it also marks the em0000 family as surf-ready on each call.
int cR130::SurfSetDamage()
{
    int damage = 0;
    for (int i = 0;; ++i) {
        cGameObj* e = SurfEnemy(i);
        if (e == nullptr)
            break;
        damage += e->maxHp - e->hp;
        if ((e->objId & 0xfffffff0u) == kEm0000) // the em0000 family, 0x20000-0x2000f
            City::SetSurfReady(e);
    }
    return damage;
}

void cR130::RegisterFlags()
{
    // The group set here applies to the registrations that follow until the next SetPhaseGroup, so
    // moving a line between blocks moves its flag to another phase.
    SetPhaseGroup(0);
    SceneFlagRegisterName(kStartupEvent, "SCE_FLAG_STARTUP_EVENT");
    SceneFlagRegisterName(kEv18Release, "SCE_FLAG_EV18_RELEASE");
    SetPhaseGroup(1);
    SceneFlagRegisterName(kBazaarBattleBegin, "SCE_FLAG_BAZAAR_BATTLE_BEGIN");
    SceneFlagRegisterName(kR132Read, "SCE_FLAG_R132_READ");
    SceneFlagRegisterName(kBazaarBattleEnd, "SCE_FLAG_BAZAAR_BATTLE_END");
    SetPhaseGroup(2);
    SceneFlagRegisterName(kVizudCatchBegin, "SCE_FLAG_VIZUD_CATCH_BEGIN");
    SceneFlagRegisterName(kVizudCatchEnd, "SCE_FLAG_VIZUD_CATCH_END");
    SetPhaseGroup(3);
    SceneFlagRegisterName(kEva2Release, "SCE_FLAG_EVA2_RELEASE");
    SceneFlagRegisterName(kBlueDogBattleBegin, "SCE_FLAG_BLUE_DOG_BATTLE_BEGIN");
    SceneFlagRegisterName(kBlueDogBattleEnd, "SCE_FLAG_BLUE_DOG_BATTLE_END");
    SceneFlagRegisterName(kLavaDropEnd, "SCE_FLAG_LAVA_DROP_END");
    SetPhaseGroup(4);
    SceneFlagRegisterName(kLavaBallControl, "SCE_FLAG_LAVA_BALL_CONTROL");
    SceneFlagRegisterName(kDoorBreak, "SCE_FLAG_DOOR_BREAK");
    SceneFlagRegisterName(kLavaSurfing, "SCE_FLAG_LAVA_SURFING");
    SceneFlagRegisterName(kSurfBeginEvEnd, "SCE_FLAG_LAVA_SURFING_BEGIN_EV_END");
    SceneFlagRegisterName(kSurfPreBattle, "SCE_FLAG_LAVA_SURFING_PRE_BATTLE");
    SceneFlagRegisterName(kSurfEnd, "SCE_FLAG_LAVA_SURFING_END");
    SetPhaseGroup(5);
    SceneFlagRegisterName(kUrbanBreak0, "SCE_FLAG_URBAN_BREAK_00");
    SceneFlagRegisterName(kUrbanBreak1, "SCE_FLAG_URBAN_BREAK_01");
    SceneFlagRegisterName(kUrbanBreak2, "SCE_FLAG_URBAN_BREAK_02");
    SceneFlagRegisterName(kDoorBreakBegin, "SCE_FLAG_DOOR_BREAK_BEGIN");
    SceneFlagRegisterName(kTowerSave, "SCE_FLAG_TOWER_SAVE");
    SetPhaseGroup(6);
    SceneFlagRegisterName(kTowerIn, "SCE_FLAG_TOWER_IN");
    SceneFlagRegisterName(kTowerUpLava, "SCE_FLAG_TOWER_UP_LAVA");
    SceneFlagRegisterName(kTowerFall, "SCE_FLAG_TOWER_FALL");
    SceneFlagRegisterName(kTowerTopCam, "SCE_FLAG_TOWER_SET_TOP_CAM");
    SceneFlagRegisterName(kTowerFallCam, "SCE_FLAG_TOWER_SET_FALL_CAM");
    SceneFlagRegisterName(kGoWallEnd, "SCE_FLAG_GO_WALL_END");
    SceneFlagRegisterName(kLavaBallControlEnd, "SCE_FLAG_LAVA_BALL_CONTROL_END");
    SetPhaseGroup(7);
    SceneFlagRegisterName(kRotaryBegin, "SCE_FLAG_ROTARY_BATTLE_BEGIN");
    SceneFlagRegisterName(kRotaryEnd, "SCE_FLAG_ROTARY_BATTLE_END");
    SetPhaseGroup(8);
    SceneFlagRegisterName(kRotaryEndEv, "SCE_FLAG_ROTARY_BATTLE_END_EV");
}

// ---- the slots

void cR130::Start()
{
    towerBlend = 0;
    if (Flag(kLavaSurfing) && !Flag(kTowerFallCam)) {
        EnemySetSetEnabled(6, 1);
        SetRoomIntro(1);
    }
    // Position, spread and countdown. The spreads are 10 and 5 degrees, and a countdown of 0 lets
    // each spawner fire as soon as it is allowed to.
    spawners[0] = {D3DXVECTOR4(-274.0f, -40.0f, -393.0f, 1.0f), 0.17453292f, 0.0f};
    spawners[1] = {D3DXVECTOR4(-374.0f, -40.0f, -491.0f, 1.0f), 0.08726646f, 0.0f};
    SoundEnterQuiet(2);
    UrbanBreakRestore();
    const int door = Flag(kDoorBreakBegin);
    SetRoomEffectParam(door, 2, kRoom);
    // Camera area 11 and effect group 2 are opposites: breaking the door turns the effect on and
    // the area off.
    CameraArea130(!door, 11);
    SetRoomEffectParam(Flag(kSurfEnd), 1, kRoom);
    Collision130(Flag(kSurfEnd), 3);
    if (Flag(kVizudCatchEnd) && !Flag(kLavaSurfing))
        SoundAreaSwitch(kRoom, 3, 1);
    const int group2 = Flag(kSurfEnd) && !Flag(kRotaryBegin);
    Display137(group2, 2);
    Collision130(group2, 2);
    // Brings back the effect LavaDropRule started, since that rule will not run again once
    // kLavaDropEnd is set.
    if (Flag(kVizudCatchEnd) && !Flag(kLavaBallControl))
        Effect130(this, 24, 24, 0xF000u + static_cast<std::uint32_t>(roomId));
    // Effects 3, 4 and 5 are the ones in kUrbanRows. UrbanBreakRestore handles just display and
    // sound, so they are started here.
    if (Flag(kTowerSave) && !Flag(kTowerFallCam))
        for (int e : {3, 4, 5})
            Effect130(this, e, e);
    if (Flag(kSet6Saved))
        EnemySetDisableEntry(6);
    if (Flag(kEv18Release) && !Flag(kBazaarBattleBegin))
        ColGroupSets::SetGroupBitAll(0);
    surfHold = 0;
    hazardCountdown = 0;
    urbanBusy = 0;
    fadeCountdown = 0;
    fadeFrames = 0;
    cameraMode = 0;
    // Must come after the fade members are cleared above, because it may set them again.
    RestorePlayerPlace();
    // Registers the hooks once, even if Start runs again before Release.
    if (hooksRegistered == 0) {
        RegisterHooks130();
        hooksRegistered = 1;
    }
    HwDebugPrint("[cR130] start\n");
}

// Repeats the lasting results of a break, the hidden group and the sound area, without its effect,
// sound or task. Unbroken rows switch their sound area off explicitly.
void cR130::UrbanBreakRestore()
{
    for (const cUrbanRow& u : kUrbanRows) {
        if (Flag(u.flag)) {
            HwDebugPrint("[cR130] urban break %d restored: display group %d off\n", u.flag - kUrbanBreak0, u.group);
            Display137(0, u.group);
            SoundAreaSwitch(kRoom, u.soundArea, 1);
        } else {
            SoundAreaSwitch(kRoom, u.soundArea, 0);
        }
    }
}

void cR130::RestorePlayerPlace()
{
    const D3DXVECTOR4 angles(-2.44346f, 0.0f, 1.5707964f, 0.0f);
    // The later milestone wins: with kTowerSave set, the surfing end position is ignored. Once
    // kTowerFallCam is up as well, the player stays where the entry put them.
    if (Flag(kSurfEnd) || Flag(kTowerSave)) {
        if (!Flag(kTowerSave)) {
            ScenarioManager::PlacePlayer(D3DXVECTOR4(-294.0f, -50.0f, -380.0f, 1.0f), angles, 0, 1, 0);
        } else if (!Flag(kTowerFallCam)) {
            ScenarioManager::PlacePlayer(D3DXVECTOR4(-370.11f, -48.33f, -439.83f, 1.0f), angles, 0, 1, 0);
            fadeCountdown = 1;
            fadeFrames = 60;
        }
    }
    // This stretch changes no position, it just asks for the same 60-frame fade.
    if (Flag(kVizudCatchEnd) && !Flag(kLavaSurfing)) {
        fadeCountdown = 1;
        fadeFrames = 60;
    }
}

// Update. In: progress flags 513-549, the room's scene flags, the player
// and the tower gimmick; state: the spawners, the hazard countdown, the
// camera mode and the fade. Out: the room parameters, the camera, the
// spawned lava balls and hazards, and one task per milestone.
void cR130::Update()
{
    // The chain goes first, so the rules below already see flags it sets directly in this update.
    TriggerChain();
    // A countdown of 1 from RestorePlayerPlace runs out on the first update and starts a fade from
    // opaque black to clear over fadeFrames.
    if (fadeCountdown > 0 && --fadeCountdown == 0)
        cFadeManager::Set(0, 0xff000000u, 0x00000000u, fadeFrames, 0, 0, kFadeTable, -1);
    LavaDropRule();
    // Chosen afresh each update, and later tests overrule earlier ones: area 16 beats area 40,
    // which beats the climbing stretch.
    cameraMode = 0;
    if (Flag(kSurfEnd) && !Flag(kDoorBreakBegin))
        cameraMode = 1;
    if (TestSceneFlagKey(40, SceneFlagStore::kInside))
        cameraMode = 2;
    if (TestSceneFlagKey(16, SceneFlagStore::kInside))
        cameraMode = 3;
    TowerBoundaryRule();
    switch (cameraMode) {
    case 1:
        ClimbCamera();
        break;
    case 2:
        WallCamera();
        break;
    case 3:
        CloseCamera();
        break;
    default:
        for (int a : {6, 9, 14})
            CameraArea130(1, a);
        break;
    }
    if (Flag(kTowerSave) && !Flag(kTowerFall) && !TestSceneFlagKey(30, SceneFlagStore::kInside))
        RoomSelectCheckpoint(1, kRoom);
    // Lava balls fall between the two control flags, and not while a stop bit is set.
    if (!GameFlags::Test(kStateWord, kLavaStopBits) && IsProgressFlagWindow(kLavaBallControl, kLavaBallControlEnd))
        for (cSpawner& s : spawners)
            LavaBallSpawner(s);
    UrbanBreakRule();
    FallDeathRule();
    LavaEdgeRule();
    DisplayGroup2Rule();
    if (!Flag(kBm002eBroken) && City::IsBroken(Placed(kBm002e, 3)))
        SetProgressFlag(kBm002eBroken);
    HazardSpawner();
    // Saves once when enemy set 6 is finished. Start reads the same flag and disables the entry,
    // so the beaten set does not return.
    if (Flag(kSurfBeginEvEnd) && !Flag(kTowerSave) && !Flag(kSet6Saved) && EnemySetIsEnded(6)) {
        SetProgressFlag(kSet6Saved);
        RoomSaveCheckpoint(6, kRoom);
    }
    TowerColliderRule();
}

const cModelNode* cR130::TowerBone()
{
    cGameObj* tower = Placed(kGm018f, 0);
    return tower != nullptr ? tower->GetBone(4) : nullptr;
}

// The collider set's direction: down in the frame of the tower's bone 4.
void cR130::AimCollidersAlongTower()
{
    // Without a tower or its bone, the colliders keep the direction they had.
    if (const cModelNode* bone = TowerBone())
        cColliderSet::SetDirection(ObjMath::Turned(D3DXVECTOR3(0.0f, -1.0f, 0.0f), bone->world));
}

void cR130::TowerColliderRule()
{
    if (Flag(kTowerTopCam))
        cColliderSet::Reset();
    // Component _21 is the x part of the player's up axis. At -0.5 or less the body leans at least
    // 30 degrees towards -x, which is taken as being on the tilting tower. In all other cases the
    // bit is cleared again.
    if (Flag(kTowerUpLava) && !Flag(kTowerTopCam) && TestSceneFlagKey(22, SceneFlagStore::kInside) &&
        gPlayer != nullptr && gPlayer->Root().world._21 <= -0.5f) {
        GameFlags::SetBits(kStateWord, kTowerBit);
        AimCollidersAlongTower();
    } else {
        GameFlags::ClearBits(kStateWord, kTowerBit);
    }
}

void cR130::Release()
{
    towerBlend = 0;
    // The bit lives in a global word and would outlast the room if it were not cleared here.
    GameFlags::ClearBits(kStateWord, kTowerBit);
    UnregisterHooks130();
    hooksRegistered = 0;
}

// ---- the rules

void cR130::LavaDropRule()
{
    // Fires once, when the gimmick has dropped after the catch began; kLavaDropEnd closes it.
    if (!Flag(kVizudCatchBegin) || Flag(kLavaDropEnd) || !City::IsDropped(Placed(kGm0162, 0)))
        return;
    SetProgressFlag(kLavaDropEnd);
    Effect130(this, 24, 24, 0xF000u + static_cast<std::uint32_t>(roomId));
    SoundPlaySe("r130", 714);
    SoundAreaSwitch(kRoom, 3, 1);
}

void cR130::TowerBoundaryRule()
{
    if (!Flag(kTowerSave) || Flag(kTowerFall) || gPlayer == nullptr)
        return;
    // A reference, so the writes at the end move the player directly.
    D3DXVECTOR4& p = gPlayer->Position();
    if (p.y > -26.69f)
        AimCollidersAlongTower();
    else
        cColliderSet::Reset();
    if (p.y > -47.78f && p.x > -368.5f)
        return;
    // The boundary point: the plane's first point (the record's first
    // values are its normal, not a point).
    const D3DXVECTOR4 a(-374.35f, p.y, -449.69f, 1.0f);
    // The sign tells which side of a diagonal line through the point the player is on. At x
    // -376.35 and z -449.69 the result is -1, so the player is put back on the point itself, not
    // slid along the line. Height plays no part, as the point copies p.y.
    if ((p.x - a.x) * 0.5f + (p.z - a.z) * 0.5f < 0.0f) {
        p.x = a.x;
        p.z = a.z;
    }
}

void cR130::LavaBallSpawner(cSpawner& s)
{
    // Counts in scaled time, so slow motion stretches the gap between balls.
    s.countdown -= timeScale.GetScale();
    if (s.countdown > 0.0f)
        return;
    // The countdown is left expired while the player is too far away, so a ball drops as soon as
    // they come into range.
    if (gPlayer == nullptr || Hw::DistanceXZ(gPlayer->centre, s.position) > kLavaBallRange)
        return;
    ObjSpawnInfo spawn;
    spawn.position = s.position;
    spawn.variant = Flag(kSurfPreBattle) ? 1 : 0;
    spawn.angles[0] = s.spread;
    OpeningRooms::Create(kEt001e, &spawn);
    HwDebugPrint("[cR130] et001e at (%.1f, %.1f)\n", s.position.x, s.position.z);
    s.countdown = gRandom.RangeFloat(10.0f, 60.0f);
}

void cR130::UrbanBreakRule()
{
    for (const cUrbanRow& u : kUrbanRows) {
        if (Flag(u.flag) || !TestSceneFlag(u.sceneFlag, SceneFlagStore::kInside))
            continue;
        Effect130(this, u.effect, u.effect);
        SoundPlaySe("room", 715);
        SoundAreaSwitch(kRoom, u.soundArea, 1);
        Display137(0, u.group);
        // Set in the same pass as the effect, so standing in the area does not set it off again.
        SetProgressFlag(u.flag);
        StartScriptTask(&cR130::UrbanBreak, 0);
    }
}

void cR130::FallDeathRule()
{
    if (Flag(kFallDeath))
        return;
    // Area 17 is deadly at any time, area 18 just after kGoWallEnd.
    if (TestSceneFlag(17, SceneFlagStore::kInside) ||
        (TestSceneFlag(18, SceneFlagStore::kInside) && Flag(kGoWallEnd))) {
        SetProgressFlag(kFallDeath);
        StartScriptTask(&cR130::FallDeath, 0);
    }
}

void cR130::LavaEdgeRule()
{
    // Switched on at each update, so the opening made further down for the lava ride lasts no
    // longer than the player keeps meeting its conditions.
    Collision130(1, 55);
    if (!Flag(kSurfEnd) || Flag(kTowerFallCam) || gPlayer == nullptr)
        return;
    D3DXVECTOR4& p = gPlayer->Position();
    if (p.y >= kLavaEdge)
        return;
    // The player's up axis is within 60 degrees of vertical, which counts as riding: the edge
    // opens and the camera pitch changes. Otherwise the player is held at the edge, so a height of
    // -54 becomes -53.7.
    if (gPlayer->Root().world._22 >= 0.5f) {
        HwDebugPrint("[cR130] lava ride\n");
        Collision130(0, 55);
        CameraManager::MainCamera().SetPitch(-kPitch130, kPitchLimit130);
        return;
    }
    p.y = kLavaEdge;
    if (hazardCountdown <= 0) {
        // Shares the countdown with HazardSpawner, so a burst at the edge also holds back the
        // ordinary hazards.
        hazardCountdown = 60;
        Hazard130(4, p);
    }
}

void cR130::DisplayGroup2Rule()
{
    // Between kSurfPreBattle and kSurfEnd neither branch runs, and the group stays as it was last
    // set.
    if (Flag(kSurfEnd)) {
        Display137(1, 2);
        Collision130(1, 2);
    } else if (!Flag(kSurfPreBattle)) {
        Collision130(0, 2);
        Display137(1, 2);
        Display137(0, 2);
    }
}

int cR130::HazardVariant() const
{
    for (const cHazardRow& r : kHazardRows)
        for (int area = r.first; area <= r.last; ++area)
            if (IsObjectInFlagArea(gPlayer, area) != 0) {
                // An area whose flag is still missing falls back to variant 3 at once, without
                // trying the later rows. Area 68 gives 3 before flag 528 and 68 after it.
                if (r.needs != -1 && !Flag(r.needs))
                    return 3;
                return r.variant == -1 ? area : r.variant;
            }
    return 3;
}

void cR130::HazardSpawner()
{
    if (--hazardCountdown > 0)
        return;
    if (!TestSceneFlagKey(50, SceneFlagStore::kInside) || gPlayer == nullptr)
        return;
    const int variant = HazardVariant();
    if (variant == 0)
        return;
    Hazard130(variant, gPlayer->centre);
    hazardCountdown += 45;
    // These variants get a longer pause: from a countdown of 0, variant 56 waits 75 updates and
    // variant 59 waits 45.
    if (variant >= 56 && variant <= 64 && variant != 59)
        hazardCountdown += 30;
}

void cR130::ClimbCamera()
{
    // The track areas go off before the early return, so they stay off even while a script or an
    // urban break has the camera.
    for (int a : {6, 9, 14})
        CameraArea130(0, a);
    if (!NoScriptControl() || urbanBusy != 0 || gPlayer == nullptr)
        return;
    cCamera& camera = CameraManager::MainCamera();
    const D3DXVECTOR4& target = camera.View().GetTarget();
    const float yaw = gPlayer->Angles().y;
    // Puts the eye 2 units behind the camera target along the player's heading. At yaw 0 that is
    // target.z - 2, at a quarter turn target.x - 2.
    D3DXVECTOR4 eye(target.x - 2.0f * std::sin(yaw), target.y, target.z - 2.0f * std::cos(yaw), 1.0f);
    if (gPlayer->centre.y <= -50.0f)
        eye.y += 1.0f;
    const cPlayerView* view = MainPlayerView();
    // Steering stops once the player view reports itself settled; with no view it goes on. The
    // distance below is set in both cases.
    if (view == nullptr || view->IsSettled() == 0)
        SteerCameraToEye(eye, 11, 0.5f);
    camera.SetDistanceOverride(8.5f);
    camera.SetDistanceSpeed(10.0f);
}

void cR130::WallCamera()
{
    for (int a : {6, 9, 14})
        CameraArea130(0, a);
    if (!NoScriptControl() || urbanBusy != 0 || gPlayer == nullptr)
        return;
    const D3DXMATRIX& m = gPlayer->Root().world;
    // Facing downwards, or standing within 60 degrees of upright, gives a view from 4 units above
    // the target. Any other pose uses the climbing view.
    if (m._32 < -0.1f || m._22 > 0.5f) {
        const D3DXVECTOR4& t = CameraManager::MainCamera().View().GetTarget();
        SteerCameraToEye(D3DXVECTOR4(t.x, t.y + 4.0f, t.z, 1.0f), 3, 2.0f);
    } else {
        ClimbCamera();
    }
    cCamera& camera = CameraManager::MainCamera();
    // Comes after ClimbCamera on purpose in the order of calls, as that sets 8.5 and this mode
    // wants 9.5.
    camera.SetDistanceOverride(9.5f);
    camera.SetDistanceSpeed(10.0f);
}

void cR130::CloseCamera()
{
    CameraArea130(0, 0);
    cCamera& camera = CameraManager::MainCamera();
    camera.SetPitch(kPitch130, kPitchLimit130);
    camera.SetDistanceOverride(8.0f);
    camera.SetDistanceSpeed(2.4f);
}
