/*
 * Drives a room built around an aircraft placement, with progress flags as the shared state behind
 * its camera, lamps and fall-out zones. SetFlag and Refresh work these out again from the flags;
 * Update runs the camera by the stored mode, the bike camera, the trigger table and the watcher
 * table. Deck hazards pass through slots: a start claims one and shows a warning, a countdown ends
 * in the object's creation, and the slot is freed when the object is done. Start has to run before
 * the static spawn hooks can reach the room through current, and Release undoes that.
 */
#include "room/cR400.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "effectobj/DeckHazardEffects.h"
#include "esp/EspBankGroups.h"
#include "esp/EspCallEffect.h"
#include "gimmick/AircraftGimmicks.h"
#include "hit/ColGroupSets.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "prop/break/cBreakObj.h"
#include "player/PlayerAircraftWords.h"
#include "room/OpeningRooms.h"
#include "obj/PadVibration.h"
#include "room/StageRoomServices.h"
#include "scene/BattleEntries.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomZoneSet.h"
#include "scene/SceneFlagStore.h"
#include "sound/SoundApi.h"

#include <cmath>
#include <cstring>

std::int32_t* cR400::roomWork = nullptr;
std::int32_t cR400::boarded = 0;
cObjRef cR400::softEt007a;
D3DXVECTOR4 cR400::keptPlayerPosition{0.0f, 0.0f, 0.0f, 1.0f};
// The spawn hooks are static and reach the room through this. It is null before Start and after
// Release, so they test it first.
cR400* cR400::current = nullptr;
int cR400::debugLevel = 0;

namespace {

using R400 = cR400;
namespace AG400 = AircraftGimmicks;

constexpr int kControlWord400 = 2;
constexpr std::uint32_t kEventBits400 = 0x40400000u;
constexpr float kPi400 = 3.14159265f;
constexpr float kDegree400 = 0.017453292f;

int F400(int n)
{
    return IsProgressFlagSet(n);
}

cObj* Find400(std::uint32_t id, int entry)
{
    return R400::Placements().find(id, entry);
}

cObj* Aircraft400()
{
    return Find400(R400::kGm0410, 0);
}

cCamera& Camera400()
{
    return CameraManager::MainCamera();
}

// The camera's pitch limits for the frame, with its override raised.
void PitchLimits400(float low, float high)
{
    // The callee takes the upper limit first, so the arguments are swapped here; BikeCamera's
    // direct call uses the callee's order.
    Camera400().SetPitch(high, low);
}

void LookToward400(const D3DXVECTOR4& point, float speed)
{
    Camera400().SetAimOverride(point, speed, speed);
}

float Horizontal400(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The vector turned by the inverse of the object's rotation (no translation).
D3DXVECTOR4 IntoFrame400(cObj* object, const D3DXVECTOR4& v)
{
    // A dot product with each matrix row is a multiplication by the transpose, which equals the
    // inverse for a rotation without scale. A vector equal to the first row comes out as (1, 0,
    // 0).
    const D3DXMATRIX& m = object->Root().world;
    return D3DXVECTOR4(v.x * m._11 + v.y * m._12 + v.z * m._13, v.x * m._21 + v.y * m._22 + v.z * m._23,
                       v.x * m._31 + v.y * m._32 + v.z * m._33, 1.0f);
}

int Saturate400(std::int32_t n)
{
    // Stops at the cap so the frame counters cannot overflow; a counter started at kCountCap stays
    // there.
    return n >= R400::kCountCap ? R400::kCountCap : n + 1;
}

void SetZone400(int key, int on)
{
    if (on != 0)
        RoomZoneSet::EnableZone(key, R400::kRoom);
    else
        RoomZoneSet::DisableZone(key, R400::kRoom);
}

// The hazard warnings' effects by index (the others use their own number).
int WarningEffect400(int index)
{
    // The number is both the effect and the key it is later killed by, so the start and the kill
    // must go through the same mapping: index 10 starts effect 4, and key 4 ends it.
    switch (index) {
    case 4: return 5;
    case 5: return 6;
    case 10: return 4;
    case 17: return 7;
    default: return index;
    }
}

// The player put idle at the point, keeping its rotation.
void IdleAt400(const D3DXVECTOR4& point)
{
    if (cPlayerView* view = MainPlayerView())
        view->WarpToIdle(point, gPlayer->Angles(), 0, 0, 1, 0, 0);
}

int DefaultPosition400(D3DXVECTOR4* out, std::uint32_t id, int entry)
{
    return ObjSetGetPosition(out, id, entry, R400::kRoom);
}

cObj* DefaultCreate400(std::uint32_t id, int entry, std::uint32_t word2)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    if (ObjSetApply(&spawn, id, entry, R400::kRoom) == 0)
        return nullptr;
    // The hazards read their kind (1, or 10 for the far et007a) as the
    // spawn variant.
    spawn.variant = static_cast<std::int32_t>(word2);
    return OpeningRooms::Create(id, &spawn);
}

cObj* DefaultFind400(std::uint32_t id, int entry)
{
    return ObjSetFindObj(id, entry, R400::kRoom);
}

constexpr R400::cPlacementHooks kDefaultPlacements400 = {DefaultPosition400, DefaultCreate400, DefaultFind400};
const R400::cPlacementHooks* gPlacements400 = &kDefaultPlacements400;

} // namespace

void cR400::SetPlacementHooks(const cPlacementHooks* hooks)
{
    // Null brings back the default table, so the pointer is valid at each lookup. A table passed
    // in is kept by address and must outlive its use.
    gPlacements400 = hooks != nullptr ? hooks : &kDefaultPlacements400;
}

const cR400::cPlacementHooks& cR400::Placements()
{
    return *gPlacements400;
}

cR400::cR400()
{
    roomId = kRoom;
    lastHazard = -1;
    hatchFrames = -1;
}

void cR400::RegisterFlagNames()
{
    struct cName {
        int group;
        int flag;
        const char* name;
    };
    static constexpr cName kNames[] = {
        {-1, SCE_FLAG_MISSION_START, "SCE_FLAG_MISSION_START"},
        {1, SCE_FLAG_FIRST_EV, "SCE_FLAG_FIRST_EV"},
        {1, 2050, "SCE_FLAG_FIRST_EV_0"}, {1, 2051, "SCE_FLAG_FIRST_EV_1"}, {1, 2052, "SCE_FLAG_FIRST_EV_2"},
        {1, 2053, "SCE_FLAG_FIRST_EV_3"}, {1, 2054, "SCE_FLAG_FIRST_EV_4"}, {1, 2055, "SCE_FLAG_FIRST_EV_5"},
        {1, 2056, "SCE_FLAG_FIRST_EV_6"},
        {1, SCE_FLAG_FIRST_EV_END, "SCE_FLAG_FIRST_EV_END"},
        {2, SCE_FLAG_R401_BEGIN, "SCE_FLAG_R401_BEGIN"},
        {2, SCE_FLAG_R401_BEGIN_EV_END, "SCE_FLAG_R401_BEGIN_EV_END"},
        {2, SCE_FLAG_RUZOR_HAND_EV, "SCE_FLAG_RUZOR_HAND_EV"},
        {2, SCE_FLAG_RUZOR_HAND_EV_END, "SCE_FLAG_RUZOR_HAND_EV_END"},
        {2, SCE_FLAG_R401_CLEAR, "SCE_FLAG_R401_CLEAR"},
        {3, SCE_FLAG_OPEN_BEGIN, "SCE_FLAG_OPEN_BEGIN"},
        {3, SCE_FLAG_OPEN_BEGIN, "SCE_FLAG_OPEN_BEGIN"},
        {3, SCE_FLAG_OPEN_EV_END, "SCE_FLAG_OPEN_EV_END"},
        {3, SCE_FLAG_OPEN_END, "SCE_FLAG_OPEN_END"},
        {4, SCE_FLAG_TUME_BEGIN, "SCE_FLAG_TUME_BEGIN"},
        {4, SCE_FLAG_TUME_END, "SCE_FLAG_TUME_END"},
        {4, SCE_FLAG_TUME_NEXT_BEGIN, "SCE_FLAG_TUME_NEXT_BEGIN"},
        {4, SCE_FLAG_TUME_NEXT_END, "SCE_FLAG_TUME_NEXT_END"},
        {4, SCE_FLAG_TREASURE_MESS_ON, "SCE_FLAG_TREASURE_MESS_ON"},
        {4, SCE_FLAG_TREASURE_MESS_DISABLE, "SCE_FLAG_TREASURE_MESS_DISABLE"},
        {4, SCE_FLAG_TREASURE_DOOR_BREAK, "SCE_FLAG_TREASURE_DOOR_BREAK"},
        {5, SCE_FLAG_RUZOR_BEGIN, "SCE_FLAG_RUZOR_BEGIN"},
        {5, SCE_FLAG_RUZOR_BEGIN_EV_END, "SCE_FLAG_RUZOR_BEGIN_EV_END"},
        {6, SCE_FLAG_RUZOR_FIRST, "SCE_FLAG_RUZOR_FIRST"},
        {7, SCE_FLAG_RUZOR_BIKE, "SCE_FLAG_RUZOR_BIKE"},
        {7, SCE_FLAG_RUZOR_BIKE_EV_END, "SCE_FLAG_RUZOR_BIKE_EV_END"},
        {7, SCE_FLAG_RUZOR_BIKE_SET_END, "SCE_FLAG_RUZOR_BIKE_SET_END"},
        {8, SCE_FLAG_RUZOR_BIKE_END, "SCE_FLAG_RUZOR_BIKE_END"},
        {9, SCE_FLAG_RUZOR_DOWN_BEGIN, "SCE_FLAG_RUZOR_DOWN_BEGIN"},
        {10, SCE_FLAG_RUZOR_DOWN_END, "SCE_FLAG_RUZOR_DOWN_END"},
        {11, SCE_FLAG_RUZOR_DOWN_STOP, "SCE_FLAG_RUZOR_DOWN_STOP"},
        {11, SCE_FLAG_RUZOR_END, "SCE_FLAG_RUZOR_END"},
        {11, SCE_FLAG_RUZOR_END_EV, "SCE_FLAG_RUZOR_END_EV"},
        {11, SCE_FLAG_START_EV_BEGIN, "SCE_FLAG_START_EV_BEGIN"},
        {12, SCE_FALG_NEXT_BEGIN_EV, "SCE_FALG_NEXT_BEGIN_EV"},
        {12, SCE_FALG_NEXT_BEGIN, "SCE_FALG_NEXT_BEGIN"},
        {12, SCE_FALG_R405_ELEC_SHOW, "SCE_FALG_R405_ELEC_SHOW"},
        {12, SCE_FALG_R405_ELEC_SHOW_ON, "SCE_FALG_R405_ELEC_SHOW_ON"},
        {12, SCE_FLAG_R405_FIND_RIZIZO, "SCE_FLAG_R405_FIND_RIZIZO"},
        {12, SCE_FLAG_R405_ROT_BEGIN, "SCE_FLAG_R405_ROT_BEGIN"},
        {12, SCE_FLAG_R405_ROT_BEGIN_END, "SCE_FLAG_R405_ROT_BEGIN_END"},
        {12, SCE_FLAG_R405_ROT_FIGHT_1, "SCE_FLAG_R405_ROT_FIGHT_1"},
        {12, SCE_FLAG_R405_ROT_FIGHT_2, "SCE_FLAG_R405_ROT_FIGHT_2"},
        {12, SCE_FLAG_R405_ROT_FIGHT_3, "SCE_FLAG_R405_ROT_FIGHT_3"},
        {12, SCE_FLAG_R405_ROT_FIGHT_END, "SCE_FLAG_R405_ROT_FIGHT_END"},
        {13, SCE_FLAG_R407_BREAK_BEGIN, "SCE_FLAG_R407_BREAK_BEGIN"},
        {14, SCE_FLAG_R407_WATER_UP_BEGIN, "SCE_FLAG_R407_WATER_UP_BEGIN"},
        {14, SCE_FLAG_R407_WATER_UP_END, "SCE_FLAG_R407_WATER_UP_END"},
        {15, SCE_FLAG_START_EV_END, "SCE_FLAG_START_EV_END"},
        {15, SCE_FLAG_MISSION_END, "SCE_FLAG_MISSION_END"},
    };
    if (debugLevel == 11)
        SceneFlagRegisterName(SCE_FLAG_DB_RUZOR_EV_CK, "SCE_FLAG_DB_RUZOR_EV_CK");
    // -2 equals no group in the table. The first row (-1) opens nothing, the next (1) calls
    // SetPhaseGroup(1), and the following rows with 1 make no further call; rows of one group must
    // therefore stay together.
    int group = -2;
    for (const cName& n : kNames) {
        if (n.group != group && n.group >= 0)
            SetPhaseGroup(n.group);
        group = n.group;
        SceneFlagRegisterName(n.flag, n.name);
    }
}

// ---- the three refreshes

void cR400::SetFlag(int n)
{
    // The flag has to be up before the refresh, which reads the flags. Raising one with
    // SetProgressFlag alone leaves the stored camera mode, zones and lamps as they were.
    SetProgressFlag(n);
    Refresh();
}

void cR400::Refresh()
{
    RefreshCameraMode();
    RefreshFallOutZones();
    RefreshLamps();
}

void cR400::RefreshCameraMode()
{
    // Later tests overwrite earlier ones, so the last span that holds wins. With OPEN_BEGIN clear
    // the mode starts as 1; with TUME_NEXT_END set and RUZOR_BEGIN clear it becomes 5; from
    // WATER_UP_BEGIN on it is 6 whatever came before, and 0 means no mode camera.
    int mode = 0;
    if (!F400(SCE_FLAG_OPEN_BEGIN))
        mode = 1;
    if (F400(SCE_FLAG_TUME_NEXT_END) && !F400(SCE_FLAG_RUZOR_BEGIN))
        mode = 5;
    if (F400(SCE_FALG_NEXT_BEGIN) && !F400(SCE_FLAG_R405_ROT_BEGIN))
        mode = 4;
    if (F400(SCE_FLAG_R407_WATER_UP_BEGIN))
        mode = 6;
    cameraMode = mode;
    if (F400(SCE_FLAG_R405_ROT_BEGIN))
        SetRoomCameraTrackParam(0, 6, kRoom);
}

void cR400::RefreshFallOutZones()
{
    for (int key : {10, 13, 12, 15, 11, 14})
        SetZone400(key, 0);
    // Zone 1 is written by a run of rules, and the last that holds decides. With R401_BEGIN and
    // OPEN_END set and RUZOR_BEGIN clear, the OPEN_END rule turns it on and the final rule turns
    // it off.
    SetZone400(1, F400(SCE_FLAG_RUZOR_HAND_EV));
    SetZone400(2, 0);
    if (F400(SCE_FLAG_RUZOR_HAND_EV) && !F400(SCE_FLAG_OPEN_BEGIN))
        SetZone400(1, 1);
    if (F400(SCE_FLAG_OPEN_BEGIN) && !F400(SCE_FLAG_OPEN_END))
        SetZone400(1, 0);
    if (F400(SCE_FLAG_OPEN_END) && !F400(SCE_FLAG_RUZOR_BEGIN))
        SetZone400(1, 1);
    if (F400(SCE_FLAG_RUZOR_BEGIN))
        SetZone400(1, 0);
    if (F400(SCE_FLAG_R401_BEGIN) && !F400(SCE_FLAG_RUZOR_BEGIN))
        SetZone400(1, 0);
}

void cR400::SetLampGroup(int group, int on)
{
    EspManager::SetBankGroupA(kRoom, group, on);
    EspManager::SetBankGroupB(kRoom, group, on);
}

void cR400::RefreshLamps()
{
    // Leaves the lamps alone while the event bits test true, so a Refresh during that time does
    // not touch them.
    if (GameFlags::Test(kControlWord400, kEventBits400))
        return;
    // These groups go dark first and the cascade then replays every reached step, so their result
    // depends on the flags alone and not on what was lit before.
    for (int g : {0, 1, 2, 3, 4, 5, 8, 10, 11})
        SetLampGroup(g, 0);
    waterInside = 0;
    EspManager::SetBankActive(kRoom, 0);
    // The off list is applied before the on list. Short lists need their -1: the rest of the array
    // is filled with 0, which is a real group. Full lists, such as {1, 4, 8, 10}, end with the
    // array.
    struct cStep {
        int flag;
        int on[4];
        int off[5];
    };
    // Each step only while every flag before it is set; -1 ends a list.
    static constexpr cStep kCascade[] = {
        {SCE_FLAG_OPEN_EV_END, {0, -1}, {-1}},
        {SCE_FLAG_RUZOR_BEGIN_EV_END, {1, -1}, {-1}},
        {SCE_FLAG_RUZOR_BIKE_EV_END, {1, 4, 8, 10}, {0, -1}},
        {SCE_FLAG_RUZOR_DOWN_END, {3, -1}, {1, 4, -1}},
        {SCE_FALG_NEXT_BEGIN, {2, -1}, {0, 1, 3, 8, 10}},
        {SCE_FLAG_R407_WATER_UP_BEGIN, {10, 11, -1}, {-1}},
        {kEndReached, {-1}, {11, -1}},
    };
    // With the flags up to RUZOR_DOWN_END set, step one lights 0, step two adds 1, step three
    // drops 0 and lights 1, 4, 8 and 10, and step four drops 1 and 4 and lights 3. Groups 3, 8 and
    // 10 remain.
    for (const cStep& s : kCascade) {
        if (!F400(s.flag))
            break;
        if (s.flag == SCE_FLAG_OPEN_EV_END)
            EspManager::SetBankActive(kRoom, 1);
        for (int g : s.off) {
            if (g < 0)
                break;
            SetLampGroup(g, 0);
        }
        for (int g : s.on) {
            if (g < 0)
                break;
            SetLampGroup(g, 1);
        }
    }
}

// ---- the room's entry points

int cR400::IsR405Open()
{
    return !GameFlags::Test(kControlWord400, 0x40000000u) || F400(SCE_FALG_R405_ELEC_SHOW) ? 1 : 0;
}

int cR400::IsR405Entered()
{
    return F400(SCE_FALG_R405_ELEC_SHOW);
}

int cR400::IsElecWeak()
{
    if (!F400(SCE_FALG_R405_ELEC_SHOW_ON))
        return 0;
    // A missing object counts the same as one whose parameter is 0. With five of the ten live the
    // answer is 0, with four it is 1.
    int live = 0;
    for (int entry = 10; entry <= 19; ++entry) {
        cObj* o = Find400(kGm0407, entry);
        if (o != nullptr && o->parameter != 0)
            ++live;
    }
    return live < 5 ? 1 : 0;
}

void cR400::RaiseObject(cObj* object)
{
    if (object != nullptr)
        object->Position().y += 5.0f;
}

// ---- life cycle

void cR400::Start()
{
    current = this;
    roomWork = reinterpret_cast<std::int32_t*>(gGameProgress.checkpoint.scratch);
    // Before the hand event the first two work words start at zero; on a later entry they keep
    // what the checkpoint holds.
    if (!F400(SCE_FLAG_RUZOR_HAND_EV)) {
        const std::int32_t zero[2] = {0, 0};
        std::memcpy(gGameProgress.checkpoint.scratch, zero, sizeof(zero));
    }
    ClearProgressFlag(kHatchReset);

    SetPlacementHold(kGm0410, 0, 0);
    for (int area = 5; area <= 10; ++area)
        SoundAreaSetLevel(kRoom, area, 0, 0.0f, 0.0f);
    if (F400(SCE_FLAG_R401_BEGIN))
        boarded = 1;
    if (F400(SCE_FLAG_OPEN_BEGIN))
        SetRoomLayerParamAll(1, kHold);
    if (F400(SCE_FLAG_OPEN_END))
        SetRoomCameraTrackParam(1, 3, kRoom);
    if (F400(SCE_FLAG_RUZOR_BEGIN))
        for (int area : {0, 1, 2, 10, 3})
            SetRoomCameraTrackParam(0, area, kRoom);
    if (F400(SCE_FALG_NEXT_BEGIN_EV))
        for (int entry = 0; entry <= 2; ++entry)
            SetPlacementHold(kGm0403, entry, 0);
    SetPlacementHold(kGm024b, 0, 0);
    for (int set = 0; set <= 2; ++set)
        EspManager::SetBankSetShown(kRoom, set, 0);
    for (int group : {3, 4, 8, 10, 11, 12})
        SetRoomEffectParam(0, group, kRoom);
    SetRoomCameraTrackParam(0, 20, kRoom);
    SetRoomCameraTrackParam(0, 21, kRoom);
    SetRoomCameraTrackParam(1, 25, kRoom);
    SetRoomCameraTrackParam(0, 26, kRoom);
    SetLampGroup(3, 0);
    if (!F400(SCE_FLAG_FIRST_EV))
        SetRoomLayerParamAll(0, kRoom);

    Refresh();
    SetProgressFlag(SCE_FLAG_MISSION_START);
    Refresh();

    uvScroll[0] = uvScroll[1] = 0.0f;
    ResetHazards();

    SetRoomCameraTrackParam(0, 10, kRoom);
    pitchTarget = 0.0f;
    hatchFrames = -1;
    lookCount = waterInside = waterFrames = airFrames = pitchHold = 0;
    // 50 degrees in radians, the same angle BikeCamera returns to during its hold, so the
    // smoothing starts from there.
    pitch = 0.87266463f;
    cCamera& camera = Camera400();
    camera.SetNear(0.2f);
    camera.SetFar(75000.0f);
    // The qualified name calls the base class's own SetFar, so the far distance is given to both.
    camera.cCameraFrustum::SetFar(75000.0f);

    EnemySetDisable(1);
    EnemySetDisable(2);
    EnemySetEnable(8);

    resumed = F400(SCE_FLAG_RUZOR_FIRST) && !F400(SCE_FLAG_RUZOR_END) ? 1 : 0;
    if (F400(SCE_FLAG_RUZOR_BEGIN) && !F400(SCE_FLAG_RUZOR_END))
        SoundPause(1, 0, 41);
    // Starts at 1 so that the first run of WatchArea16Lamps outside the area sees a change and
    // switches the lamps off; inside it nothing needs to change.
    lampArea16 = 1;
    if (F400(SCE_FLAG_RUZOR_BEGIN))
        SetRoomObjectDisplayParam(0, 7, kHold);
    hatchTimeoutRunning = 0;
    hatchTimeoutTask = 0;
    InstallHooks();
}

void cR400::Release()
{
    GameFlags::ClearBits(14, 0x8000000u);
    CancelHazards();
    softEt007a.Set(nullptr);
    // Cleared only if it still names this room, so a room that has already started in its place is
    // not lost.
    if (current == this)
        current = nullptr;
    roomWork = nullptr;
}

void cR400::OnMessage(int a, int b)
{
    static_cast<void>(a);
    static_cast<void>(b);
    ClearProgressFlag(kHatchReset);
    Refresh();
    RefreshFallOutZones();
}

// Update. In: the scene flags, the player, the camera, the aircraft and the
// hazard placements. State: the camera mode and its counters, the hazard
// slots, the lamp words. Out: the camera's one-frame overrides, the tasks
// the trigger rows start, the watchers' changes, the lamp meshes.
void cR400::Update()
{
    CameraByMode();
    BikeCamera();
    RunTriggerTable(*this, kTriggerTable);
    RunWatcherTable(*this, kWatchers);
}

// ---- the camera

void cR400::CameraByMode()
{
    switch (cameraMode) {
    case 1: BoxClamp(); break;
    case 2:
    case 6: LookAssist(0.7853982f, 0.2617994f, 30); break;
    case 4: R405Camera(); break;
    case 5: AreaCamera(); break;
    default: break;
    }
}

void cR400::BoxClamp()
{
    ClampCameraToBox(D3DXVECTOR4(-10000.0f, -4.0f, -10000.0f, 1.0f), D3DXVECTOR4(10000.0f, 0.0f, 10000.0f, 1.0f),
                        D3DXVECTOR4(-10000.0f, -3.0f, -10000.0f, 1.0f), D3DXVECTOR4(10000.0f, 0.0f, 10000.0f, 1.0f),
                        5.0f);
}

// Aims along the world's z axis when the player already faces roughly that way. a and b are turned
// into cosine limits by 1 - x / pi: 0.785 gives 0.75, about 41 degrees, and 0.262 gives 0.917,
// about 24 degrees. c is the count of marked frames to pass before the aim starts.
void cR400::LookAssist(float a, float b, int c)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 centre = gPlayer->centre;
    const D3DXMATRIX& m = gPlayer->Root().world;
    D3DXVECTOR3 facing(m._31, m._32, m._33);
    const float fl = std::sqrt(facing.x * facing.x + facing.y * facing.y + facing.z * facing.z);
    if (fl > 0.0f)
        facing *= 1.0f / fl;
    // The two points lie opposite each other, so with a positive limit only one can pass.
    const D3DXVECTOR4 candidates[2] = {centre + D3DXVECTOR4(0, 0, 100.0f, 0), centre - D3DXVECTOR4(0, 0, 100.0f, 0)};
    auto cosine = [](const D3DXVECTOR3& u, D3DXVECTOR3 v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return l > 0.0f ? (u.x * v.x + u.y * v.y + u.z * v.z) / l : 0.0f;
    };
    int chosen = -1;
    for (int i = 0; i < 2; ++i) {
        const D3DXVECTOR4 d = candidates[i] - centre;
        if (cosine(facing, D3DXVECTOR3(d.x, d.y, d.z)) >= 1.0f - a / kPi400)
            chosen = i;
    }
    if (chosen < 0) {
        lookCount = 0;
        return;
    }
    const D3DXVECTOR4& point = candidates[chosen];
    const D3DXVECTOR4& eye = Camera400().View().GetEye();
    const D3DXVECTOR4& target = Camera400().View().GetTarget();
    D3DXVECTOR3 view(target.x - eye.x, target.y - eye.y, target.z - eye.z);
    const float vl = std::sqrt(view.x * view.x + view.y * view.y + view.z * view.z);
    if (vl > 0.0f)
        view *= 1.0f / vl;
    const D3DXVECTOR4 toPoint = point - target;
    if (cosine(view, D3DXVECTOR3(toPoint.x, toPoint.y, toPoint.z)) < 1.0f - b / kPi400) {
        lookCount = 0;
        return;
    }
    const cPlayerAircraftWords& w = PlayerAircraftWords();
    // Counts just the frames with an action mark; frames without one keep the count, and leaving
    // either cone clears it. With c at 30 the aim can start on the 31st marked frame, with one
    // degree as its speed.
    if (w.actionMarkB != 0 || w.actionMarkC != 0)
        ++lookCount;
    if (lookCount > c && w.noControl == 0)
        LookToward400(point, kDegree400);
}

void cR400::R405Camera()
{
    SetRoomCameraTrackParam(0, 6, kRoom);
    if (gPlayer == nullptr)
        return;
    // Before the rotation begins, area 62 has a low limit of -20 degrees and skips the assist;
    // otherwise the limit is -3 degrees, with the assist after 15 marked frames.
    if (!F400(SCE_FLAG_R405_ROT_BEGIN) && TestSceneFlagKey(62, 1)) {
        PitchLimits400(-0.34906584f, 0.7853982f);
        return;
    }
    PitchLimits400(-0.05235988f, 0.7853982f);
    LookAssist(0.7853982f, 0.5235988f, 15);
}

void cR400::AreaCamera()
{
    if (gPlayer == nullptr || Aircraft400() == nullptr)
        return;
    cCamera& camera = Camera400();
    if (TestSceneFlagKey(17, 1)) {
        camera.SetDistanceOverride(10.0f);
    } else if (TestSceneFlagKey(8, 1)) {
        const D3DXVECTOR4 c = gPlayer->centre;
        // The direction runs from the point (-38.76, 73.49) through the player and is scaled to 10
        // units. A player 3 and 4 units past it in x and z gives a length of 5 and an offset of
        // (6, 8). Right on the point the length is 0 and the aim is the player's own centre.
        D3DXVECTOR4 d(c.x + 38.76f, 0.0f, c.z - 73.49f, 0.0f);
        const float l = std::sqrt(d.x * d.x + d.z * d.z);
        if (l > 0.0f)
            d = D3DXVECTOR4(d.x * 10.0f / l, 0.0f, d.z * 10.0f / l, 0.0f);
        LookToward400(D3DXVECTOR4(c.x + d.x, c.y, c.z + d.z, 1.0f), kDegree400);
        camera.SetDistanceOverride(7.5f);
        camera.SetDistanceSpeed(0.08726646f);
    }
}

void cR400::BikeCamera()
{
    if (F400(SCE_FLAG_TUME_BEGIN) && !F400(SCE_FLAG_TUME_NEXT_END))
        return;
    if (!F400(SCE_FLAG_RUZOR_BEGIN) || F400(SCE_FLAG_RUZOR_END_EV))
        return;
    cCamera& camera = Camera400();
    camera.SetDistanceOverride(7.5f);
    pitchTarget = 1.3962634f;
    // Each marked frame restarts a hold of 60 frames with a pitch of 50 degrees instead of 80, a
    // shorter distance and twice the step.
    if (PlayerAircraftWords().actionMarkA != 0)
        pitchHold = 60;
    float step = 0.008726646f;
    if (pitchHold > 0) {
        --pitchHold;
        pitchTarget = 0.87266463f;
        camera.SetDistanceOverride(6.0f);
        step = kDegree400;
    }
    // Within one step the pitch lands on the target, so it cannot swing around it. From 50 to 80
    // degrees takes about 60 frames at half a degree, the way back about 30 at one.
    if (std::fabs(pitchTarget - pitch) < step)
        pitch = pitchTarget;
    else
        pitch += pitchTarget > pitch ? step : -step;
    camera.SetPitch(pitch, -0.17453292f);
    camera.SetDistanceSpeed(1.0f);
}

// ---- the deck hazards

void cR400::ResetHazards()
{
    lastHazard = -1;
    // Starting at 0 means the first hazard waits for kMinSpacing too, while the idle counts start
    // full so that minIdle holds nothing back.
    sinceHazard = 0;
    softEt007a.Set(nullptr);
    for (int i = 0; i < kHazardIndexes; ++i) {
        hazardUsed[i] = 0;
        hazardActive[i] = 0;
        hazardIdle[i] = kCountCap;
    }
    for (cHazardSlot& s : hazards) {
        s.object.Set(nullptr);
        s.active = 0;
        s.countdown = -1.0f;
        s.entry = -1;
        s.id = 0;
        s.index = -1;
    }
}

void cR400::CancelHazards()
{
    for (cHazardSlot& s : hazards) {
        if (s.active == 0 && s.object.Get() == nullptr)
            continue;
        EspManager::KillByKey(WarningEffect400(s.index), this, 1);
        cObj* o = s.object.Get();
        if (o != nullptr && !o->IsRetired())
            o->Retire();
        if (s.index >= 0 && s.index < kHazardIndexes)
            hazardActive[s.index] = 0;
        s.object.Set(nullptr);
        s.active = 0;
        s.countdown = -1.0f;
    }
}

void cR400::WatchHazards()
{
    if (gPlayer != nullptr) {
        // Hazards are off in this whole span and outside area 20, and those under way are
        // cancelled rather than played out.
        const bool openSpan = F400(SCE_FLAG_OPEN_BEGIN) && !F400(SCE_FLAG_TUME_NEXT_END);
        if (openSpan || !IsPointInFlagArea(gPlayer->centre, 20)) {
            CancelHazards();
            return;
        }
    }
    bool anyActive = false;
    for (cHazardSlot& s : hazards) {
        if (s.active == 0)
            continue;
        anyActive = true;
        if (s.index >= 0 && s.index < kHazardIndexes)
            hazardActive[s.index] = 1;
        SlotCamera(s);
        // During the countdown the slot shows just its warning. A start at 60 reaches 0 on the
        // sixtieth run, and the object is created then.
        s.countdown -= 1.0f;
        if (s.countdown > 0.0f)
            continue;
        if (s.object.Get() == nullptr) {
            CreateHazard(s);
            if (s.object.Get() != nullptr)
                PadVibrateByType(4, 50, 1, 0, 1.0f);
        }
        // Kept below zero so later runs skip the wait and go on to the end test. If creation
        // failed, the object is null and the same test frees the slot.
        s.countdown = -1.0f;
        cObj* o = s.object.Get();
        if (o == nullptr || o->IsRetired() || DeckHazardEffects::IsDone(o)) {
            if (s.index >= 0 && s.index < kHazardIndexes)
                hazardActive[s.index] = 0;
            s.object.Set(nullptr);
            s.active = 0;
        }
    }
    if (cObj* e = softEt007a.Get(); e != nullptr && DeckHazardEffects::IsDone(e)) {
        e->Retire();
        softEt007a.Set(nullptr);
    }
    if (gPlayer == nullptr)
        return;
    sinceHazard = Saturate400(sinceHazard);
    // The marks are worked out again from the slots, so one left by a freed slot cannot block an
    // index. An idle index counts up, a live one goes back to 0.
    for (int i = 0; i < kHazardIndexes; ++i) {
        bool live = false;
        for (const cHazardSlot& s : hazards)
            live = live || (s.active != 0 && s.index == i);
        hazardActive[i] = live ? 1 : 0;
        hazardIdle[i] = live ? 0 : Saturate400(hazardIdle[i]);
    }
    bool started = false;
    // One hazard at most starts per run, in a fixed order: et007a as indexes 0 to 9, et0078 as 10,
    // et007b as 11 to 20. Index 10 also needs an idle time of kRestartFrames.
    for (int entry = 0; entry <= 9 && !started; ++entry)
        started = TryStartHazard(entry, kEt007a, entry, 5.0f, 60.0f, 0) != 0;
    if (!started)
        started = TryStartHazard(10, kEt0078, 0, 6.5f, 45.0f, kRestartFrames) != 0;
    for (int entry = 0; entry <= 9 && !started; ++entry)
        started = TryStartHazard(11 + entry, kEt007b, entry, 7.5f, 45.0f, 0) != 0;
    if (!anyActive && IsPointInArea(gPlayer->centre, 11) && PlayerAircraftWords().noControl == 0) {
        cCamera& camera = Camera400();
        camera.SetHeightParams(0.5f, 0.1f, 0.05f);
        camera.SetDistanceOverride(5.8f);
        PitchLimits400(-0.43633232f, 0.7853982f);
    }
}

int cR400::TryStartHazard(int index, std::uint32_t id, int entry, float range, float countdown, int minIdle)
{
    if (index < 0 || index >= kHazardIndexes || index == 3 || hazardActive[index] != 0 || gPlayer == nullptr)
        return 0;
    D3DXVECTOR4 placed;
    if (Placements().position(&placed, id, entry) == 0)
        return 0;
    if (id == kEt0078) {
        if (!TestSceneFlagKey(30, 1))
            return 0;
    } else {
        if (index == 0 && !TestSceneFlagKey(1, 1))
            return 0;
        cObj* aircraft = Aircraft400();
        // Placements are compared in the aircraft's own axes, so the player's position is turned
        // into them first; without an aircraft it is used as it stands.
        const D3DXVECTOR4 local = aircraft != nullptr ? IntoFrame400(aircraft, gPlayer->centre) : gPlayer->centre;
        D3DXVECTOR4 p = placed;
        // et007b is measured from 4 units further along x; the slot still stores the unshifted
        // placement.
        if (id == kEt007b)
            p.x += 4.0f;
        if (Horizontal400(local, p) > range)
            return 0;
    }
    // A hazard waits kMinSpacing after the last start of any kind. One that was used before, or
    // was the last, waits for kRestartFrames; the used marks stay until ResetHazards.
    if (sinceHazard < kMinSpacing)
        return 0;
    if ((hazardUsed[index] != 0 || index == lastHazard) && sinceHazard < kRestartFrames)
        return 0;
    if (hazardIdle[index] < minIdle)
        return 0;
    cHazardSlot* slot = nullptr;
    for (cHazardSlot& s : hazards)
        if (s.object.Get() == nullptr && s.active == 0) {
            slot = &s;
            break;
        }
    if (slot == nullptr)
        return 0;
    // This claims the slot and sets its wait; WatchHazards creates the object when the countdown
    // ends.
    slot->active = 1;
    slot->countdown = countdown;
    slot->entry = entry;
    slot->id = id;
    slot->index = index;
    slot->position = placed;
    lastHazard = index;
    sinceHazard = 0;
    hazardUsed[index] = 1;
    if (cObj* aircraft = Aircraft400()) {
        SoundPlaySe("r400", 759);
        const int effect = WarningEffect400(index);
        EspManager::CallEffectOnObject(kBankOwner, effect, nullptr, aircraft, effect, this, 0);
    }
    return 1;
}

void cR400::CreateHazard(cHazardSlot& slot)
{
    // et007a gets 10 except for indexes 0 and 1; the other ids get 1. Index 2 of et007a therefore
    // passes 10, index 12 of et007b passes 1.
    const std::uint32_t word2 = slot.id == kEt007a && slot.index != 0 && slot.index != 1 ? 10u : 1u;
    cObj* o = Placements().create(slot.id, slot.entry, word2);
    if (o == nullptr)
        return;
    slot.object.Set(o);
    cObj* aircraft = Aircraft400();
    // The flag has to be tested before the cast: static_cast does no check of its own, and an
    // object that is no cGameObj would be read wrongly.
    cGameObj* g = (o->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(o) : nullptr;
    if (g != nullptr && aircraft != nullptr && (aircraft->flags.load() & cObj::kFlagGameObj) != 0)
        g->AttachToBone(static_cast<cGameObj*>(aircraft), 0);
    const bool along = slot.id == kEt007b;
    const D3DXVECTOR4 direction = along ? D3DXVECTOR4(1, 0, 0, 0) : D3DXVECTOR4(0, 1, 0, 0);
    // Four spheres stand 2 units apart at offsets 0, 2, 4 and 6, along z for et007b and along y
    // for the others.
    for (int i = 0; i < 4; ++i) {
        const float step = 2.0f * static_cast<float>(i);
        const D3DXVECTOR4 centre = along ? D3DXVECTOR4(0, 0, step, 1) : D3DXVECTOR4(0, step, 0, 1);
        attack[i].SetTypePower(378, 100, 0.0f);
        attack[i].SetSphereDirOnBone(3, g != nullptr ? &g->hitOwner : nullptr, 0, centre, 2.0f, direction);
    }
    if (aircraft != nullptr)
        EspManager::KillByKey(WarningEffect400(slot.index), this, 1);
}

void cR400::SlotCamera(const cHazardSlot& slot)
{
    if (slot.index == 5 || gPlayer == nullptr || PlayerAircraftWords().noControl != 0)
        return;
    const float reach = slot.id == kEt0078 ? 30.0f : 10.0f;
    if (Horizontal400(slot.position, gPlayer->centre) > reach)
        return;
    const D3DXVECTOR4& eye = Camera400().View().GetEye();
    const D3DXVECTOR4& target = Camera400().View().GetTarget();
    const D3DXVECTOR3 a(target.x - slot.position.x, target.y - slot.position.y, target.z - slot.position.z);
    const D3DXVECTOR3 b(target.x - eye.x, target.y - eye.y, target.z - eye.z);
    const float la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z), lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    if (la <= 0.0f || lb <= 0.0f)
        return;
    // Above 0 the eye and the hazard lie on the same side of the camera's target, and nothing is
    // done. With the target at 0, the eye at z -5 and the hazard at z 5, the cosine is -1 and the
    // view turns towards the hazard.
    const float cosine = (a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb);
    if (cosine > 0.0f)
        return;
    cCamera& camera = Camera400();
    camera.SetDistanceOverride(8.5f);
    camera.SetDistanceSpeed(0.1f * cosine);
    camera.SetHeightParams(2.0f, 0.1f, 0.05f);
    LookToward400(slot.position, 0.008726646f);
}

// ---- the fall-out zones by position

void cR400::WatchFallOutZones()
{
    if (F400(kHatchReset))
        return;
    const bool between = F400(SCE_FLAG_OPEN_BEGIN) && !F400(SCE_FLAG_TUME_NEXT_END);
    if (!between) {
        if (gPlayer == nullptr)
            return;
        for (int key : {10, 13, 12, 15, 11, 14})
            SetZone400(key, 0);
        const float z = gPlayer->centre.z;
        // Zone 10 stands when neither area applies. In area 40, z -60 gives 11, -100 gives 15,
        // -120 gives 12 and -130 gives 13; the tests run from the farthest limit inwards, so their
        // order matters.
        int zone = 10;
        if (z < -57.0f && TestSceneFlagKey(40, 1))
            zone = z < -127.0f ? 13 : z < -114.0f ? 12 : z < -80.0f ? 15 : 11;
        else if (z >= -57.0f && TestSceneFlagKey(41, 1))
            zone = 14;
        SetZone400(zone, 1);
        return;
    }
    // In this span position does not count: all seven are closed, and OPEN_END alone reopens zone
    // 1.
    for (int key : {10, 13, 12, 15, 11, 14, 1})
        SetZone400(key, 0);
    if (F400(SCE_FLAG_OPEN_END))
        SetZone400(1, 1);
}

// ---- the lamps and the panels

void cR400::SwitchArea16Lamps(int on)
{
    cObj* aircraft = Aircraft400();
    AG400::SetLampEffect(aircraft, on);
    // Effect number and key are equal, so switching off can end each by its number. Without an
    // aircraft there is nothing to attach to, and the on case also takes the kill branch.
    for (int effect = 40; effect <= 46; ++effect) {
        if (on != 0 && aircraft != nullptr)
            EspManager::CallEffectOnObject(kBankOwner, effect, nullptr, aircraft, effect, this, 0);
        else
            EspManager::KillByKey(effect, this, 1);
    }
    for (int area = 5; area <= 10; ++area)
        SoundAreaSetLevel(kRoom, area, on, 0.0f, 0.0f);
    lampArea16 = on != 0 ? 1 : 0;
}

void cR400::WatchArea16Lamps()
{
    const int inside = TestSceneFlagKey(16, 1) != 0 ? 1 : 0;
    if (inside != lampArea16)
        SwitchArea16Lamps(inside);
}

void cR400::WatchBreakableLamps()
{
    static constexpr int kLampEffects[8] = {40, 41, 42, 40, 44, 45, 46, 43};
    for (int i = 0; i < 8; ++i) {
        // Lamp 4 traced: id kBm0070 + 4, sound area 9, effect 44, bit 0x10. The bit makes each
        // broken lamp count once, with or without an aircraft.
        cObj* lamp = Find400(kBm0070 + static_cast<std::uint32_t>(i), 0);
        if (lamp == nullptr || (lampsCounted & (1u << i)) != 0 || AG400::Has(lamp, AG400::kBroken) == 0)
            continue;
        SoundAreaSetLevel(kRoom, 5 + i, 1, 0.0f, 0.0f);
        if (cObj* aircraft = Aircraft400())
            EspManager::CallEffectOnObject(kBankOwner, kLampEffects[i], nullptr, aircraft, kLampEffects[i], this, 0);
        lampsCounted |= 1u << i;
    }
}

void cR400::RespawnPanel(cObj* object, int entry)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    // The existing object is put back on its set entry instead of a new one being created; without
    // an entry it stays untouched.
    if (object == nullptr || ObjSetApply(&spawn, object->objId, entry, kRoom) == 0)
        return;
    object->Enable();
    object->Position() = spawn.position;
    object->Angles() = D3DXVECTOR4(spawn.angles[0], spawn.angles[1], spawn.angles[2], 0.0f);
    object->SetRotationMatrix(spawn.rotation);
    object->RebuildInverseRotation();
    // The root's own transform back to rest: the placement alone places it.
    if (cModelNode* root = object->GetBoneAt(0)) {
        root->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        root->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        root->scale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f);
    }
    // Matrices are brought up to date before activation, so the object does not start with its old
    // pose.
    object->UpdateMatrices();
    object->Activate();
}

// ---- the placement hooks

void cR400::OnDeactivate(cObj* object)
{
    if (object != nullptr)
        object->Deactivate();
}

void cR400::OnLastPanel(cObj* object)
{
    OnDeactivate(object);
    AG400::Raise(object, AG400::kLastPanel);
}

void cR400::OnAttachToAircraft(cObj* object)
{
    cObj* aircraft = Aircraft400();
    if (object == nullptr || aircraft == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0 ||
        (aircraft->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    cGameObj* g = static_cast<cGameObj*>(object);
    g->AttachToBone(static_cast<cGameObj*>(aircraft), 0);
    g->UpdateAttach();
}

void cR400::OnAircraftSpawn(cObj* object)
{
    if (object == nullptr)
        return;
    if (gPlayer != nullptr && current != nullptr && current->TestSceneFlagKey(13, 1)) {
        IdleAt400(D3DXVECTOR4(-39.21f, -9.0f, -42.79f, 1.0f));
        const D3DXVECTOR4 deck(5.44f, -6.0f, 34.55f, 1.0f);
        // The squared distance is held against 64, that is 8 units, which saves the square root.
        // Near the deck point in this span the second warp replaces the first.
        const D3DXVECTOR4 d = gPlayer->centre - deck;
        if (F400(SCE_FLAG_TUME_NEXT_END) && !F400(SCE_FLAG_RUZOR_BEGIN) && d.x * d.x + d.y * d.y + d.z * d.z <= 64.0f)
            IdleAt400(deck);
    }
    if (F400(SCE_FLAG_OPEN_BEGIN) && !F400(SCE_FLAG_TUME_NEXT_END))
        ColGroupSets::SetGroupBitAll(0);
    // The aircraft's areas ride with it.
    if ((object->flags.load() & cObj::kFlagGameObj) != 0)
        for (int key : {53, 52, 3, 20, 5, 4, 1, 30, 7, 11, 8, 16, 40, 41})
            SceneFlagStore::LinkAreas(key, static_cast<cGameObj*>(object), 0, kRoom);
    // From here on the flags rebuild the aircraft's state for an entry at any stage, from early to
    // late, so a resumed room matches what has already happened.
    if (F400(SCE_FLAG_OPEN_EV_END))
        AG400::OpenHatchPose(object);
    if (F400(SCE_FLAG_RUZOR_FIRST)) {
        AG400::SetPartCollision(object, 78, 1);
        AG400::SetPartCollision(object, 79, 1);
        AG400::SetHatchCollision(object, 1);
        AG400::EnterState2(object);
        AG400::SetHideInterior(object, 1);
    }
    if (F400(SCE_FLAG_RUZOR_DOWN_BEGIN))
        AG400::BeginFall(object);
    if (F400(SCE_FLAG_RUZOR_DOWN_END))
        AG400::EnterState7(object);
    if (F400(SCE_FLAG_RUZOR_HAND_EV) && !F400(SCE_FLAG_RUZOR_BEGIN) && current != nullptr)
        current->SwitchArea16Lamps(1);
    if (!F400(SCE_FLAG_FIRST_EV_END))
        ObjBreakPieces(object, 1);
}

void cR400::OnHullSpawn(cObj* object)
{
    if (object == nullptr)
        return;
    if (gPlayer != nullptr && current != nullptr && current->TestSceneFlagKey(15, 1))
        IdleAt400(D3DXVECTOR4(5.84f, -4.4f, -965.07f, 1.0f));
    // The hull's areas turn with its bone 30.
    if ((object->flags.load() & cObj::kFlagGameObj) != 0)
        SceneFlagStore::LinkAreas(60, static_cast<cGameObj*>(object), 30, kRoom);
    if (F400(SCE_FLAG_R405_ROT_BEGIN))
        AG400::SetTurning(object);
    if (cObj* link = Find400(kCt0410, 50))
        AG400::LinkObject(object, link);
}

void cR400::OnBrokenHullSpawn(cObj* object)
{
    if (object == nullptr)
        return;
    AG400::LinkFirst(object, Find400(kCt0410, 51));
    AG400::LinkSecond(object, Find400(kCt0410, 52));
    // A hull spawned after the break began is broken at once; the links come first.
    if (F400(SCE_FLAG_R407_BREAK_BEGIN))
        AG400::Break(object);
}
