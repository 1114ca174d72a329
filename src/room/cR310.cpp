/*
 * Runs one room from its progress flags. The placement rules decide from the flags which objects
 * stand in the room, and their callbacks put a placed object into the state that the flags call
 * for. BeginLoad, IsReady, Start, Update and Release carry the room from loading to its end: Start
 * rebuilds cameras, collision and holds from the flags, and Update moves the flags on. Update also
 * finds the player's area and hands a matching surface direction to cColliderSet. The transforms
 * of two balls live in the checkpoint's scratch bytes, reached through savedBalls between Start
 * and Release.
 */
#include "room/cR310.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "gimmick/gm01/gm01df.h"
#include "gimmick/Chapter9Gimmicks.h"
#include "gimmick/RuinsGimmicks.h"
#include "gimmick/gm02/gm0210.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/OpeningRooms.h"
#include "room/cR300.h"
#include "scene/BattleControl.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "ui/HintManager.h"
#include "ui/ViewerUi.h"
#include "ui/layout/IdDataManager.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// BeginLoad, IsReady and ReleaseLayout must name the same layout pair, or the wait and the release
// would miss the request.
constexpr int kLayoutKind310 = 5, kLayoutNumber310 = 0x61106, kHintResource310 = 1;
// Scene flag 30's camera pitch (25 degrees) under the rooms' usual limit.
constexpr float kScenePitch310 = 0.43633232f, kPitchLimit310 = 0.78539816f;

int F310(int n)
{
    return IsProgressFlagSet(n);
}

// A float of the block, read and written byte-safe.
float LoadF310(const std::uint8_t* p)
{
    // The saved bytes carry no promise of float alignment, so the value is copied out instead of
    // being read through a cast pointer.
    float v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void StoreF310(std::uint8_t* p, float v)
{
    std::memcpy(p, &v, sizeof v);
}

// Twenty floats take 80 bytes, so kBallSlotBytes must be at least 80 or the two slots would
// overlap.
constexpr int kFloatsPerBall = 20; // 16 of the matrix, 4 of the position

// Release unregisters with these same two tables, so they have to stay identical to what Start
// registered.
constexpr EventHooks kR310FootholdHooks{nullptr, nullptr, cR310::OnFootholdCommand, nullptr};
constexpr EventHooks kR310OpeningHooks{nullptr, cR310::OnOpeningFrame, nullptr, nullptr};
// Due and Seen share this clock from one frame of the opening to the next; Start clears it when it
// registers the hooks.
EventHookArgs::cHookClock gOpeningClock310;

} // namespace

void cR310::OnFootholdCommand(int, float, int value)
{
    // The value goes straight on as a hold state, so commands other than 0 and 1 are dropped.
    if (value == 0 || value == 1)
        LongFallPlacements(value);
}

void cR310::OnOpeningFrame(EventHookContext context)
{
    if (EventHookArgs::Due(gOpeningClock310, context, 1, 20.0f) != 0)
        ShowAreaTitle(kAreaTitle);
    // Seen follows Due on each call, whether or not the title was shown, so the clock is tested
    // before it takes in the current frame.
    EventHookArgs::Seen(gOpeningClock310, context);
}

// Gives 0 when there is no player view or nothing is carried. Start uses it to keep enemy entry 16
// out while the object is in hand.
int cR310::CarriesWp0128()
{
    const cPlayerView* view = MainPlayerView();
    const cObj* carried = view != nullptr ? view->CarriedObject() : nullptr;
    return carried != nullptr && carried->objId == kWp0128 ? 1 : 0;
}

void cR310::HoldFallSwitches()
{
    for (std::uint32_t id : {kGm0302, kGm0335, kGm0339, kBm0009})
        ObjSetHoldOfId(id, 1, kRoom);
}

// A value of 1 holds both kinds of placement and 0 lets them go. Start, the foothold event command
// and the long fall reset all go through here, so the two ids stay in step.
void cR310::LongFallPlacements(int value)
{
    ObjSetHoldOfId(kGm0353, value, kRoom);
    ObjSetHoldOfId(kBg005a, value, kRoom);
    HwDebugPrint("[cR310] gm0353 and bg005a placements: value %d\n", value);
}

std::int32_t cR310::hintCounter = 0;
std::int32_t cR310::brokenFootholds = 0;
// Borrowed pointer into the checkpoint's scratch area, not owned and not freed here. While it is
// null, StoreBalls and RestoreBall do nothing.
std::uint8_t* cR310::savedBalls = nullptr;
// Limits the message about a non-finite saved value to one until ResetStatics.
std::int32_t cR310::ballRefusedLogged = 0;
cObjRef cR310::shipBall[kBallSlots];

// Search order for AreaOfPlayer, where the first area that holds the player wins. A player inside
// both 62 and 61 counts as in 62, because 61 comes last; 99 comes before everything else. The
// order therefore matters, and the list must hold the same areas as kSurfaceRows.
const int cR310::kAreaOrder[kAreas] = {99, 55, 62, 50, 51, 52, 53, 54, 56, 57, 67,
                                       58, 59, 60, 63, 64, 65, 66, 68, 69, 61};

// Each macro fills two members, a choice and its vector, so a row is an area followed by two
// macros.
#define R310_DIR(x, y, z) cR310::kDirection, D3DXVECTOR3(x, y, z)
#define R310_NONE cR310::kNone, D3DXVECTOR3(0.0f, 0.0f, 0.0f)
#define R310_RESET cR310::kResetOnly, D3DXVECTOR3(0.0f, 0.0f, 0.0f)
// The first pair is read by ApplyTableA, the second by ApplyGrounded when the player stands on
// mesh without a ground owner. kNone means the table has no answer and the caller may try
// elsewhere; kResetOnly clears the surface without giving a direction. Area 63 has just a first
// answer and 68 just a second, while 99 has neither, so being in 99 masks the other areas and
// leaves the surface as it was unless a ground object decides.
const cR310::cSurfaceRow cR310::kSurfaceRows[kAreas] = {
    {50, R310_NONE, R310_DIR(0.0f, -1.0f, 0.0f)},
    {51, R310_DIR(0.0f, 1.0f, 0.0f), R310_DIR(0.0f, 1.0f, 0.0f)},
    {52, R310_DIR(0.0f, 1.0f, 0.0f), R310_DIR(0.0f, 1.0f, 0.0f)},
    {53, R310_RESET, R310_RESET},
    {57, R310_RESET, R310_RESET},
    {55, R310_NONE, R310_RESET},
    {54, R310_DIR(-0.325f, 0.333f, 0.885f), R310_DIR(-0.325f, 0.333f, 0.885f)},
    {56, R310_DIR(-0.835f, 0.381f, 0.395f), R310_DIR(-0.835f, 0.381f, 0.395f)},
    {58, R310_DIR(-0.537f, -0.502f, -0.678f), R310_DIR(-0.537f, -0.502f, -0.678f)},
    {59, R310_DIR(0.556f, 0.382f, -0.738f), R310_DIR(0.556f, 0.382f, -0.738f)},
    {60, R310_DIR(0.589f, 0.531f, 0.608f), R310_DIR(0.589f, 0.531f, 0.608f)},
    {61, R310_DIR(0.439f, 0.5f, -0.746f), R310_DIR(0.439f, 0.5f, -0.746f)},
    {62, R310_DIR(0.362f, 0.324f, -0.874f), R310_DIR(0.362f, 0.324f, -0.874f)},
    {63, R310_DIR(-0.283f, -0.494f, -0.821f), R310_NONE},
    {64, R310_DIR(0.081f, -0.562f, -0.823f), R310_NONE},
    {65, R310_DIR(0.547f, -0.158f, -0.822f), R310_NONE},
    {66, R310_DIR(0.639f, 0.217f, -0.737f), R310_NONE},
    {67, R310_DIR(-0.901f, 0.303f, 0.31f), R310_DIR(-0.901f, 0.303f, 0.31f)},
    {68, R310_NONE, R310_DIR(-0.537f, -0.502f, -0.678f)},
    {69, R310_NONE, R310_DIR(-0.325f, 0.333f, 0.885f)},
    {99, R310_NONE, R310_NONE},
};
#undef R310_DIR
#undef R310_NONE
#undef R310_RESET

// Rows are key, appear flag and vanish flag, with -1 for an open end and a key of -1 to close the
// list. Key 2 is live from SCE_FLAG_DISAPPEAR_ON_FOUNTAIN until
// SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN. The lookup stops at the first row of a key, so a second row
// for the same key would not be read.
const cR310::cFallGate cR310::kFallGates[] = {
    {1, -1, SCE_FLAG_DISAPPEAR_ON_FOUNTAIN},
    {2, SCE_FLAG_DISAPPEAR_ON_FOUNTAIN, SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN},
    {3, SCE_FLAG_FOUNTAIN_BALL_KEY_SET, SCE_FLAG_LEACH_SNAKE_AREA},
    {9, SCE_FLAG_LEACH_SNAKE_AREA, SCE_FLAG_SNAKE_BALL_FALL},
    {4, SCE_FLAG_SNAKE_BALL_END, SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE},
    {5, SCE_FLAG_BAZAAR_BALL_FALL, SCE_FLAG_BAZAAR_KEY_APPEAR},
    {6, SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE, SCE_FLAG_LONG_FALL_BEGIN},
    {10, SCE_FLAG_LONG_FALL_BEGIN, SCE_FLAG_LONG_FALL_END},
    {8, SCE_FLAG_LONG_FALL_RESULT_END, -1},
    {-1, -1, -1},
};

// Rows are key, appear flag, vanish flag and new point. The last live row of a key wins, so rows
// of one key must run from early to late progress.
const cR310::cRespawnRemap cR310::kRespawnRemaps[] = {
    {1, kSceneFlag24Seen, -1, 8},
    {3, SCE_FLAG_LEACH_SNAKE_AREA, -1, 5},
    {4, SCE_FLAG_BAZAAR_BALL_FALL, -1, 7},
    {4, SCE_FLAG_BAZAAR_KEY_APPEAR, -1, 9},
    {6, SCE_FLAG_SHIP_BATTLE_BEGIN, -1, 4},
    {7, SCE_FLAG_LONG_FALL_END, -1, 13},
    {7, SCE_FLAG_LONG_FALL_RESULT_END, -1, 14},
    {7, SCE_FLAG_STAIRS_BALL_SHIFT_1, -1, 15},
    {8, SCE_FLAG_STAIRS_BALL_SHIFT_1, -1, 15},
    {-1, -1, -1, -1},
};

// A row lives from the moment its appear flag is set until its vanish flag is set; if both are set
// it is dead. A negative flag leaves that side open and is not looked up.
static int R310RowLive(int appear, int vanish)
{
    return (appear < 0 || F310(appear) != 0) && (vanish < 0 || F310(vanish) == 0) ? 1 : 0;
}

int cR310::IsFallTriggerLive(int key)
{
    for (const cFallGate* g = kFallGates; g->key >= 0; ++g)
        if (g->key == key)
            return R310RowLive(g->appear, g->vanish);
    // A key without a row has no gate and is live.
    return 1;
}

int cR310::RespawnPointFor(int key, int fallback)
{
    int point = fallback;
    // The loop runs on after a hit so that later rows override earlier ones. For key 7 with
    // SCE_FLAG_LONG_FALL_END and SCE_FLAG_LONG_FALL_RESULT_END set but no stairs shift, point
    // becomes 13 and then 14. With no live row the fallback stands.
    for (const cRespawnRemap* r = kRespawnRemaps; r->key >= 0; ++r)
        if (r->key == key && R310RowLive(r->appear, r->vanish) != 0)
            point = r->point;
    return point;
}

// The flag list: {group, flag, name}; the groups in order, 12 empty.
#define R310_FLAG(group, name) {group, cR310::name, #name}
static const struct cR310FlagName {
    int group;
    int flag;
    const char* name;
} kR310FlagNames[] = {
    R310_FLAG(0, SCE_FLAG_STARTUP_EVENT), R310_FLAG(0, SCE_FLAG_EV67_RELEASE),
    R310_FLAG(0, SCE_FLAG_DISAPPEAR_ON_FOUNTAIN), R310_FLAG(1, SCE_FLAG_FOUNTAIN_BATTLE_BEGIN),
    R310_FLAG(1, SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR), R310_FLAG(1, SCE_FLAG_FOUNTAIN_RAINBOW_CONTROL),
    R310_FLAG(2, SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN), R310_FLAG(2, SCE_FLAG_FOUNTAIN_BALL_BATTLE_END),
    R310_FLAG(2, SCE_FLAG_FOUNTAIN_BALL_KEY_SET), R310_FLAG(3, SCE_FLAG_LEACH_SNAKE_AREA),
    R310_FLAG(4, SCE_FLAG_SNAKE_BALL_FALL), R310_FLAG(4, SCE_FLAG_SNAKE_BALL_END),
    R310_FLAG(4, SCE_FLAG_TRANSFORM_GEAR_BEGIN), R310_FLAG(5, SCE_FLAG_SNAKE_BALL_READ_END),
    R310_FLAG(5, SCE_FLAG_TRANSFORM_MONOLITH_BREAK), R310_FLAG(5, SCE_FLAG_TRANSFORM_GEAR_LOCK),
    R310_FLAG(5, SCE_FLAG_TRANSFORM_GEAR_END), R310_FLAG(5, SCE_FLAG_TRANSFORM_GEAR_BARRIER_OFF),
    R310_FLAG(5, SCE_FLAG_GM01BC_READ_END), R310_FLAG(6, SCE_FLAG_LEACH_BAZAAR_AREA),
    R310_FLAG(7, SCE_FLAG_BAZAAR_BALL_FALL), R310_FLAG(7, SCE_FLAG_BAZAAR_TREASURE_OPEN),
    R310_FLAG(7, SCE_FLAG_BAZAAR_TREASURE_OPEN_20), R310_FLAG(7, SCE_FLAG_BAZAAR_TREASURE_OPEN_21),
    R310_FLAG(7, SCE_FLAG_BAZAAR_TREASURE_OPEN_22), R310_FLAG(7, SCE_FLAG_BAZAAR_TREASURE_OPEN_23),
    R310_FLAG(7, SCE_FLAG_BAZAAR_TREASURE_OPEN_24), R310_FLAG(7, SCE_FLAG_BAZAAR_REPLAY_EXEC),
    R310_FLAG(7, SCE_FLAG_BAZAAR_BALL_READ_END), R310_FLAG(7, SCE_FLAG_BAZAAR_KEY_APPEAR),
    R310_FLAG(7, SCE_FLAG_EVA8_READ), R310_FLAG(8, SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE),
    R310_FLAG(9, SCE_FLAG_EVA8_RELEASE), R310_FLAG(9, SCE_FLAG_SHIP_BATTLE_BEGIN),
    R310_FLAG(9, SCE_FLAG_SHIP_BATTLE_END), R310_FLAG(10, SCE_FLAG_LONG_FALL_BEGIN),
    R310_FLAG(10, SCE_FLAG_LONG_FALL_END), R310_FLAG(10, SCE_FLAG_FOOTHOLD_BATTLE_BEGIN),
    R310_FLAG(11, SCE_FLAG_LONG_FALL_RESULT_END), R310_FLAG(11, SCE_FLAG_STAIRS_BALL_FALL),
    R310_FLAG(11, SCE_FLAG_STAIRS_BALL_SHIFT_1), R310_FLAG(11, SCE_FLAG_STAIRS_BALL_SHIFT_2),
    R310_FLAG(11, SCE_FLAG_STAIRS_BALL_SHIFT_3), R310_FLAG(11, SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36),
    R310_FLAG(11, SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_37), R310_FLAG(11, SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_38),
    R310_FLAG(11, SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_39), R310_FLAG(13, SCE_FLAG_TRANSFORM_BATTLE_BEGIN),
    R310_FLAG(13, SCE_FLAG_TRANSFORM_BATTLE_END), R310_FLAG(13, SCE_FLAG_EVA6_RELEASE),
    R310_FLAG(14, SCE_FLAG_CHAPTER_END),
};
#undef R310_FLAG

void cR310::RegisterFlagNames()
{
    int group = -1;
    for (const cR310FlagName& f : kR310FlagNames) {
        // Steps through the group numbers one at a time so that empty groups are opened too: going
        // from 11 to 13 calls SetPhaseGroup with 12 and then 13. The group never steps back, so a
        // row listed out of order would be filed under the higher group already open.
        while (group < f.group)
            SetPhaseGroup(++group);
        SceneFlagRegisterName(f.flag, f.name);
    }
}

void cR310::OnPhaseStart()
{
    // Once the gear transformation has begun, the snake ball part counts as finished. Setting the
    // flag here retires the rules that vanish on it, among them the fountain ball, its gate and
    // the snake gate.
    if (F310(SCE_FLAG_TRANSFORM_GEAR_BEGIN))
        SetProgressFlag(SCE_FLAG_SNAKE_BALL_READ_END);
}

// Builds the table on the first call and returns the same rows afterwards. The vector is not
// changed once filled, so the returned pointer stays valid. Callbacks read the flags when they
// run, not when the table is built.
const ObjSetRule* cR310::PlacementRules()
{
    static std::vector<ObjSetRule> rows;
    if (!rows.empty())
        return rows.data();
    constexpr std::int32_t kAny = ObjSetRule::kAnyNumber;
    // Appear and vanish follow the same reading as the other flag tables, with -1 for no limit.
    // The room is filled in for each row.
    auto row = [](std::uint32_t id, int number, ObjSetRuleCallback cb, int appear, int vanish,
                  std::uint32_t flags = 0) {
        rows.push_back({kRoom, id, number, cb, appear, vanish, flags});
    };
    row(0x50330, kAny, nullptr, -1, SCE_FLAG_LEACH_SNAKE_AREA);
    row(0x50331, kAny, nullptr, -1, SCE_FLAG_LEACH_SNAKE_AREA);
    row(kGm0334, 1, cR310::OnLockSwitch, -1, SCE_FLAG_LEACH_SNAKE_AREA);
    row(kGm0091, 60, nullptr, -1, SCE_FLAG_LEACH_SNAKE_AREA);
    for (int n : {3, 4, 5, 6})
        row(kGm0335, n, cR310::OnFountainSwitch, -1, SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR);
    row(0x50092, 61, nullptr, -1, SCE_FLAG_SNAKE_BALL_FALL);
    row(0x50337, 2, cR310::OnSnakeSwitch, -1, SCE_FLAG_SNAKE_BALL_FALL);
    row(0xc003e, 17, nullptr, -1, SCE_FLAG_SNAKE_BALL_FALL);
    row(0x61210, 0, nullptr, -1, SCE_FLAG_SNAKE_BALL_FALL);
    row(0x61211, 0, nullptr, -1, SCE_FLAG_SNAKE_BALL_FALL);
    // The same object id is placed under numbers 10, 19 and 31 with different lifetimes and
    // callbacks, so the number is what tells these balls apart.
    row(kGm030b, 10, cR310::OnFountainBall, -1, SCE_FLAG_SNAKE_BALL_READ_END);
    row(kGm0092, 52, cR310::OnBallGate, -1, SCE_FLAG_SNAKE_BALL_READ_END);
    row(kGm0332, 20, cR310::OnSnakeGate, -1, SCE_FLAG_SNAKE_BALL_READ_END);
    row(0x20020, kAny, nullptr, SCE_FLAG_FOUNTAIN_BALL_KEY_SET, SCE_FLAG_SNAKE_BALL_READ_END);
    row(0x501bc, 18, cR310::OnMonolith, -1, SCE_FLAG_GM01BC_READ_END);
    row(0x500e0, kAny, nullptr, -1, SCE_FLAG_BAZAAR_BALL_FALL);
    // Four lamps share the id, but the callback is attached to number 0 alone.
    for (int n : {0, 1, 2, 3})
        row(0x501bd, n, n == 0 ? cR310::OnGearLamp : nullptr, -1, SCE_FLAG_BAZAAR_BALL_FALL);
    row(0x50326, 23, nullptr, -1, SCE_FLAG_BAZAAR_BALL_FALL);
    row(kGm0323, 21, cR310::OnGearHandle, -1, SCE_FLAG_BAZAAR_BALL_FALL);
    row(0x50333, 24, cR310::OnGearLock, -1, SCE_FLAG_BAZAAR_BALL_FALL);
    row(0x50327, 22, cR310::OnGearLock, -1, SCE_FLAG_BAZAAR_BALL_FALL);
    row(kGm030b, 19, nullptr, -1, SCE_FLAG_BAZAAR_BALL_READ_END);
    // With no flag on either side this gate stays in the set for the whole room, so its state
    // comes entirely from the callback. The same goes for the halo switches and footholds below.
    row(kGm0092, 50, cR310::OnTreasureGate, -1, -1);
    for (int n : {7, 8, 9})
        row(kGm0302, n, cR310::OnHaloSwitch, -1, -1);
    row(kGm0352, 35, cR310::OnLandingFoothold, -1, -1);
    row(kGm0354, 36, cR310::OnFoothold36, -1, -1);
    row(kGm0338, 37, cR310::OnFoothold37, -1, -1);
    row(kGm0338, 38, cR310::OnFoothold38, -1, -1);
    row(kGm0355, 39, cR310::OnFoothold39, -1, -1);
    row(0x5023a, 32, cR310::OnTiltedStairs, -1, -1);
    row(kGm0055, 80, cR310::OnBall80, -1, -1);
    row(kGm0055, 81, cR310::OnBall81, -1, -1);
    row(0x61221, 0, nullptr, -1, -1);
    // The gear, kBg005a and kGm0353 share one lifetime, since together they make up the long fall.
    // Within it, LongFallPlacements and OnLongFallGear decide whether they are in use.
    row(kGm01e8, 14, cR310::OnLongFallGear, SCE_FLAG_LEACH_BAZAAR_AREA, SCE_FLAG_LONG_FALL_END);
    row(kBg005a, kAny, nullptr, SCE_FLAG_LEACH_BAZAAR_AREA, SCE_FLAG_LONG_FALL_END);
    row(kGm0353, kAny, nullptr, SCE_FLAG_LEACH_BAZAAR_AREA, SCE_FLAG_LONG_FALL_END);
    row(kGm030b, 31, cR310::OnStairsBall, -1, SCE_FLAG_TRANSFORM_BATTLE_BEGIN);
    row(0x50223, 33, nullptr, SCE_FLAG_STAIRS_BALL_FALL, -1);
    row(0x50224, 33, nullptr, SCE_FLAG_STAIRS_BALL_FALL, -1);
    row(0x500d1, 40, nullptr, SCE_FLAG_STAIRS_BALL_FALL, SCE_FLAG_TRANSFORM_BATTLE_BEGIN);
    row(kEt0081, 72, nullptr, kTransformBattleOver, -1);
    row(0x61106, kAny, nullptr, -1, SCE_FLAG_DISAPPEAR_ON_FOUNTAIN, ObjSetRule::kAlwaysNear | ObjSetRule::kHeld);
    row(0x61212, 0, nullptr, SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN, SCE_FLAG_SNAKE_BALL_END);
    row(0x61213, 0, nullptr, SCE_FLAG_SNAKE_BALL_FALL, SCE_FLAG_SNAKE_BALL_READ_END);
    row(0x61214, 0, nullptr, SCE_FLAG_TRANSFORM_GEAR_END, SCE_FLAG_BAZAAR_BALL_READ_END);
    row(0x61215, 0, nullptr, SCE_FLAG_BAZAAR_BALL_FALL, SCE_FLAG_SHIP_BATTLE_BEGIN);
    row(0x61216, 0, nullptr, SCE_FLAG_SHIP_BATTLE_BEGIN, SCE_FLAG_LONG_FALL_BEGIN);
    // A room of -1 closes the table for readers that get just the pointer; it must stay the last
    // row.
    rows.push_back({-1, 0, 0, nullptr, -1, -1, 0});
    return rows.data();
}

// Release ends with this. It drops the pointer to the saved balls without touching the bytes, so
// what was stored stays in the checkpoint.
void cR310::ResetStatics()
{
    hintCounter = brokenFootholds = ballRefusedLogged = 0;
    savedBalls = nullptr;
    cR300::weaponLost310 = 0;
    for (cObjRef& r : shipBall)
        r.Clear();
}

cGameObj* cR310::Placed(std::uint32_t id, int entry) const
{
    return OpeningRooms::FindPlaced(id, entry, -2);
}

// ---- the saved balls

void cR310::StoreBalls(cR310* room)
{
    if (savedBalls == nullptr || room == nullptr)
        return;
    for (int slot = 0; slot < kBallSlots; ++slot) {
        cGameObj* ball = room->Placed(kGm0055, 80 + slot);
        // A ball that is not placed is skipped, and its slot keeps whatever was stored before.
        if (ball == nullptr)
            continue;
        std::uint8_t* p = savedBalls + slot * kBallSlotBytes;
        // The sixteen matrix members lie one after another, so they can be walked as an array from
        // _11.
        const float* m = &ball->baseMatrix._11;
        for (int i = 0; i < 16; ++i)
            StoreF310(p + 4 * i, m[i]);
        const D3DXVECTOR4& pos = ball->Position();
        const float v[4] = {pos.x, pos.y, pos.z, pos.w};
        for (int i = 0; i < 4; ++i)
            StoreF310(p + 64 + 4 * i, v[i]);
        // The tag marks the slot as filled. RestoreBall refuses a slot without it, so bytes that
        // were never written are not taken for a transform.
        std::memcpy(savedBalls + kBallTagsAt + 4 * slot, &kBallTag, sizeof kBallTag);
        HwDebugPrint("[cR310] ball %d stored at (%.2f, %.2f, %.2f)\n", 80 + slot, pos.x, pos.y, pos.z);
    }
}

// Puts a ball back where StoreBalls left it, but not before SCE_FLAG_SHIP_BATTLE_END is set. Each
// refusal leaves the object as it was placed.
void cR310::RestoreBall(cObj* object, int slot)
{
    if (object == nullptr || F310(SCE_FLAG_SHIP_BATTLE_END) == 0 || savedBalls == nullptr || slot < 0 ||
        slot >= kBallSlots)
        return;
    // The flag must be checked before the cast below, as a plain cObj has no base matrix to write.
    if ((object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    cGameObj* ball = static_cast<cGameObj*>(object);
    std::uint32_t tag;
    std::memcpy(&tag, savedBalls + kBallTagsAt + 4 * slot, sizeof tag);
    if (tag != kBallTag) {
        HwDebugPrint("[cR310] saved ball %d: the slot was never stored\n", 80 + slot);
        return;
    }
    const std::uint8_t* p = savedBalls + slot * kBallSlotBytes;
    // The values are collected and checked before the ball is touched, so one bad float cannot
    // leave it half moved.
    float values[kFloatsPerBall];
    for (int i = 0; i < kFloatsPerBall; ++i) {
        values[i] = LoadF310(p + 4 * i);
        if (!std::isfinite(values[i])) {
            if (ballRefusedLogged == 0)
                HwDebugPrint("[cR310] saved ball %d refused: a value is not finite\n", 80 + slot);
            ballRefusedLogged = 1;
            return;
        }
    }
    ball->action = 0;
    std::memcpy(&ball->baseMatrix._11, values, 16 * sizeof(float));
    ball->Position() = D3DXVECTOR4(values[16], values[17], values[18], values[19]);
    HwDebugPrint("[cR310] ball %d restored at (%.2f, %.2f, %.2f)\n", 80 + slot, values[16], values[17], values[18]);
}

// Checked downcast for the placement callbacks. It gives null for a null object as well as for one
// without the game object flag.
static cGameObj* R310GameObj(cObj* object)
{
    return object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(object)
                                                                                 : nullptr;
}

void cR310::OnFountainSwitch(cObj* object)
{
    Chapter9Gimmicks::SetOn(R310GameObj(object), F310(SCE_FLAG_DISAPPEAR_ON_FOUNTAIN) ? 0 : 1);
}

// The switches are on between kTreasureRoom and SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE. Their rules
// have no vanish flag, so this callback has to turn them off at both ends.
void cR310::OnHaloSwitch(cObj* object)
{
    Chapter9Gimmicks::SetOn(R310GameObj(object),
                            F310(kTreasureRoom) && !F310(SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE) ? 1 : 0);
}

// Works one way: a set flag breaks the foothold, and an unset one leaves it as placed.
static void R310Foothold(cObj* object, int flag)
{
    if (F310(flag))
        Chapter9Gimmicks::SetBroken(R310GameObj(object));
}

void cR310::OnFoothold36(cObj* object)
{
    R310Foothold(object, SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36);
}

void cR310::OnFoothold37(cObj* object)
{
    // Counts up from the flag of foothold 36, as do the next two callbacks, so the four broken
    // flags must keep consecutive numbers.
    R310Foothold(object, SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36 + 1);
}

void cR310::OnFoothold38(cObj* object)
{
    R310Foothold(object, SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36 + 2);
}

void cR310::OnFoothold39(cObj* object)
{
    R310Foothold(object, SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36 + 3);
}

// On from the rainbow's appearance until the ball battle begins. The rule keeps the switch placed
// outside that span, so it also has to be set to off here.
void cR310::OnLockSwitch(cObj* object)
{
    Chapter9Gimmicks::SetOn(R310GameObj(object),
                            F310(SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR) && !F310(SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN) ? 1
                                                                                                                 : 0);
}

// On from the key being set until the snake area is reached. The rule vanishes later, at
// SCE_FLAG_SNAKE_BALL_FALL, so in between the switch stands there turned off.
void cR310::OnSnakeSwitch(cObj* object)
{
    Chapter9Gimmicks::SetSwitch(R310GameObj(object),
                                F310(SCE_FLAG_FOUNTAIN_BALL_KEY_SET) && !F310(SCE_FLAG_LEACH_SNAKE_AREA) ? 1 : 0);
}

void cR310::OnFountainBall(cObj* object)
{
    if (F310(SCE_FLAG_FOUNTAIN_BALL_KEY_SET))
        Chapter9Gimmicks::Finish(R310GameObj(object));
}

void cR310::OnBallGate(cObj* object)
{
    if (F310(SCE_FLAG_FOUNTAIN_BALL_KEY_SET))
        Chapter9Gimmicks::SetOpened(R310GameObj(object));
}

// Three stages: locked before the snake area is reached, left alone after that, and deactivated
// once the snake ball part has ended.
void cR310::OnSnakeGate(cObj* object)
{
    cGameObj* gate = R310GameObj(object);
    if (gate == nullptr)
        return;
    if (!F310(SCE_FLAG_LEACH_SNAKE_AREA))
        Chapter9Gimmicks::Lock(gate);
    if (F310(SCE_FLAG_SNAKE_BALL_END)) {
        gate->Deactivate();
        HwDebugPrint("[%05x] at rest\n", gate->objId);
    }
}

void cR310::OnMonolith(cObj* object)
{
    cGameObj* plate = R310GameObj(object);
    if (plate != nullptr && F310(SCE_FLAG_TRANSFORM_GEAR_LOCK)) {
        // The plate may have no word block, so the pointer is tested before the broken state is
        // written.
        if (cChapter9Words* w = Chapter9Gimmicks::Words(plate))
            w->brokenWord = 1;
        HwDebugPrint("[%05x] broken state\n", plate->objId);
    }
}

void cR310::OnGearLamp(cObj* object)
{
    cGameObj* lamp = R310GameObj(object);
    if (lamp == nullptr)
        return;
    if (F310(SCE_FLAG_TRANSFORM_GEAR_LOCK))
        Chapter9Gimmicks::Lock(lamp);
    else
        lamp->PlayMotionFile("gm01bd.dat\\gm01bd_005.mot");
}

void cR310::OnGearHandle(cObj* object)
{
    if (R310GameObj(object) != nullptr && F310(SCE_FLAG_TRANSFORM_GEAR_END))
        RuinsGimmicks::RaiseTurned(R310GameObj(object));
}

// Serves two placements, 0x50333 and 0x50327. Both are locked once the gear transformation ends,
// but the lock state is set on 0x50333 alone.
void cR310::OnGearLock(cObj* object)
{
    cGameObj* lock = R310GameObj(object);
    if (lock == nullptr)
        return;
    if (F310(SCE_FLAG_TRANSFORM_GEAR_END))
        Chapter9Gimmicks::Lock(lock);
    if (lock->objId == 0x50333) {
        Chapter9Gimmicks::SetLockState(lock, F310(SCE_FLAG_TRANSFORM_GEAR_LOCK) ? 1 : 0);
        if (!F310(SCE_FLAG_GM01BC_READ_END))
            HwDebugPrint("[cR310] camera track 31 follows %05x\n", lock->objId);
    }
}

void cR310::OnTreasureGate(cObj* object)
{
    if (F310(kTreasureRoom))
        Chapter9Gimmicks::SetOpened(R310GameObj(object));
}

void cR310::OnLandingFoothold(cObj* object)
{
    cGameObj* foothold = R310GameObj(object);
    if (foothold != nullptr && F310(SCE_FLAG_LONG_FALL_END))
        HwDebugPrint("[%05x] end state\n", foothold->objId);
}

void cR310::OnTiltedStairs(cObj* object)
{
    // The door gm023a stands held open at 90 degrees.
    GimmickSwitchTilt(object, 1, 90.0f);
    if (cGameObj* stairs = R310GameObj(object))
        HwDebugPrint("[%05x] tilted by 90 degrees\n", stairs->objId);
}

void cR310::OnLongFallGear(cObj* object)
{
    // The cast gives null for a null object or another type, which is then left alone. The gear
    // stays disabled until SCE_FLAG_SHIP_BATTLE_END, though its rule places it earlier.
    auto* monument = dynamic_cast<gm01e8*>(object);
    if (monument != nullptr && !F310(SCE_FLAG_SHIP_BATTLE_END))
        monument->SetEnabled(0);
}

void cR310::OnStairsBall(cObj* object)
{
    cGameObj* ball = R310GameObj(object);
    // Tested from the latest step back, because the flags of earlier steps may still be set. With
    // the fall and the first shift both set the result is 1; with none set it is -1 and the ball
    // stays as placed.
    const int position = F310(SCE_FLAG_STAIRS_BALL_SHIFT_3)   ? 3
                         : F310(SCE_FLAG_STAIRS_BALL_SHIFT_2) ? 2
                         : F310(SCE_FLAG_STAIRS_BALL_SHIFT_1) ? 1
                         : F310(SCE_FLAG_STAIRS_BALL_FALL)    ? 0
                                                              : -1;
    if (ball != nullptr && position >= 0)
        Chapter9Gimmicks::SetPositions(ball, position);
}

void cR310::OnBall80(cObj* ball)
{
    // Placement 80 maps to slot 0 and 81 to slot 1, the reverse of the 80 + slot in StoreBalls.
    RestoreBall(ball, 0);
}

void cR310::OnBall81(cObj* ball)
{
    RestoreBall(ball, 1);
}

// ---- the surface direction

const cR310::cSurfaceRow* cR310::SurfaceRowOf(int area)
{
    for (const cSurfaceRow& r : kSurfaceRows)
        if (r.area == area)
            return &r;
    // Also the answer for area -1, which AreaOfPlayer gives outside the listed areas; both
    // appliers take null as no answer.
    return nullptr;
}

int cR310::AreaOfPlayer() const
{
    if (gPlayer == nullptr)
        return -1;
    for (int area : kAreaOrder)
        if (SceneFlagAreaOf(gPlayer, area) != 0)
            return area;
    return -1;
}

// Clears the old surface before setting the new direction. lastSmoothed becomes 1 when smoothing
// was asked for and the settle timer has run out, otherwise 0; ResetSurface marks it with -1.
// surfaceSets counts both kinds of change.
void cR310::SetSurface(const D3DXVECTOR3& v, int smooth)
{
    cColliderSet::Reset();
    cColliderSet::SetDirection(v);
    lastDirection = v;
    lastSmoothed = smooth != 0 && settleTimer <= 0.0f ? 1 : 0;
    ++surfaceSets;
}

void cR310::ResetSurface()
{
    cColliderSet::Reset();
    lastSmoothed = -1;
    ++surfaceSets;
}

// Returns 1 when the table decided the surface, a plain reset included, and 0 when the caller
// should go on to another source.
int cR310::ApplyTableA(int area, int smooth)
{
    const cSurfaceRow* row = SurfaceRowOf(area);
    if (row == nullptr || row->choiceA == kNone)
        return 0;
    if (row->choiceA == kResetOnly) {
        ResetSurface();
        return 1;
    }
    SetSurface(row->a, smooth);
    // The first time area 61 applies, camera tracks 10 and 11 are switched over and the flag
    // records it. Start repeats the two calls from that flag when the room is entered again.
    if (area == 61 && F310(kArea61Reached) == 0) {
        SetProgressFlag(kArea61Reached);
        SetRoomCameraTrackParam(0, 10, -1);
        SetRoomCameraTrackParam(0, 11, -1);
    }
    return 1;
}

// Takes the surface from what the player stands on. A ground object is asked first, and the
// table's second pair is used when the ground has no owner. Returns 0 in the air.
int cR310::ApplyGrounded(int area)
{
    if (PlayerGroundedOnMesh() == 0)
        return 0;
    if (cObj* owner = PlayerGroundOwner()) {
        switch (owner->objId) {
        case kGm01e8: case kGm0302: case 0x50334: case 0x50337: case kGm0339:
            ResetSurface();
            return 1;
        case kGm030b:
            // On this ball the surface is drawn from a centre, the ball's own position, instead of
            // a fixed direction. During action 31 the surface is left as it was, yet 1 is still
            // returned so that no other source replaces it.
            if (owner->action != 31) {
                ResetSurface();
                const D3DXVECTOR4& c = owner->Position();
                cColliderSet::SetCentre(D3DXVECTOR3(c.x, c.y, c.z));
            }
            return 1;
        default:
            // An owner not listed above ends the search, so the table is not consulted for it.
            return 0;
        }
    }
    const cSurfaceRow* row = SurfaceRowOf(area);
    if (row == nullptr || row->choiceB == kNone)
        return 0;
    if (row->choiceB == kResetOnly)
        ResetSurface();
    else
        SetSurface(row->b, 0);
    return 1;
}

// Holds the timer at kSettleHeld while a script has control, then counts it down by the player's
// time scale, or by 1 without a player. It stops at zero: 0.5 left at scale 1 gives -0.5 and is
// stored as 0.
void cR310::UpdateSettleTimer()
{
    if (GameFlags::Test(kControlWord, kScriptBit)) {
        settleTimer = kSettleHeld;
        return;
    }
    const float scale = gPlayer != nullptr ? gPlayer->GetTimeScale() : 1.0f;
    settleTimer -= scale;
    if (settleTimer < 0.0f)
        settleTimer = 0.0f;
}

// The area table comes first here and the ground second, the opposite of the order in Start.
// Smoothing is asked for when the player is not grounded on mesh.
void cR310::UpdateSurface()
{
    const int area = AreaOfPlayer();
    if (ApplyTableA(area, PlayerGroundedOnMesh() == 0 ? 1 : 0) != 0)
        return;
    ApplyGrounded(area);
}

// ---- the slots

void cR310::UpdateGuide()
{
    if (gPlayer == nullptr)
        return;
    // The points (3, 5, 4) and (0, -5, 0) of the player, their difference.
    const D3DXVECTOR3 local(3.0f, 10.0f, 4.0f);
    // The y value of 10 is 5 minus -5. Transforming as a normal leaves out the matrix translation,
    // so the guide follows how the player is turned, not where the player stands.
    D3DXVECTOR3 d;
    D3DXVec3TransformNormal(&d, &local, &gPlayer->baseMatrix);
    PlayerGuide::SetDirection(D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
    PlayerGuide::SetMode(1);
}

// Notes in layoutRequested and hintLoaded what was asked for, so that IsReady waits for just those
// and ReleaseLayout gives back just the layout that was taken.
void cR310::BeginLoad()
{
    if (!F310(SCE_FLAG_STARTUP_EVENT)) {
        IdDataManager::Request(kLayoutKind310, kLayoutNumber310);
        layoutRequested = 1;
    }
    if (F310(SCE_FLAG_TRANSFORM_GEAR_LOCK) && !F310(SCE_FLAG_BAZAAR_BALL_FALL)) {
        HwDebugPrint("[cR310] it0128 pack requested\n");
        gearPackRequested = 1;
    }
    // The hint resource is loaded from a count of 2 upwards.
    if (hintCounter >= 2) {
        HintManager::Load(kHintResource310);
        hintLoaded = 1;
    }
}

int cR310::IsReady()
{
    if (layoutRequested != 0 && IdDataManager::IsReady(kLayoutKind310, kLayoutNumber310) == 0)
        return 0;
    // Without a request there is nothing to wait for, and the room is ready at once.
    return hintLoaded != 0 && HintManager::IsLoaded() == 0 ? 0 : 1;
}

void cR310::Start()
{
    // Must be set before RestoreBall can work; a callback that runs earlier finds null and leaves
    // its ball as placed.
    savedBalls = gGameProgress.checkpoint.scratch;
    cR300::weaponLost310 = 0;
    weaponEventStarted = 0;
    CameraManager::MainCamera().SetNear(0.4f);

    settleTimer = kSettleStart;
    const int area = AreaOfPlayer();
    // The ground is asked first on entry, and the area table steps in when it gives no answer.
    // Both set the direction without smoothing.
    if (ApplyGrounded(area) == 0)
        ApplyTableA(area, 0);

    ColGroupSets::SetMaskWord(kGroupMaskWord);
    startValues[0] = 60;
    startValues[1] = 180;
    startValues[2] = startValues[3] = 0;
    SetProgressFlag(kStarted);
    // The hint count is kept just while the key is set and the snake ball part has not ended; at
    // other points of progress it starts over.
    if (!(F310(SCE_FLAG_FOUNTAIN_BALL_KEY_SET) && !F310(SCE_FLAG_SNAKE_BALL_END)))
        hintCounter = 0;
    SetKeyAreas(51, F310(SCE_FLAG_FOUNTAIN_BALL_KEY_SET));
    SetKeyAreas(57, F310(SCE_FLAG_SHIP_BATTLE_BEGIN));

    SetRoomCollisionParam(F310(SCE_FLAG_LONG_FALL_BEGIN) ? 1 : 0, 70, -1);
    if (F310(SCE_FLAG_BAZAAR_BALL_FALL))
        SetRoomCameraTrackParam(1, 18, -1);
    if (F310(SCE_FLAG_SNAKE_BALL_END))
        SetRoomEffectParam(0, 3, kRoom);
    if (F310(SCE_FLAG_TRANSFORM_GEAR_BEGIN) && !F310(SCE_FLAG_TRANSFORM_GEAR_END))
        BattleBarrierOn(3, 3, 2, 0xffff);
    // Goes by the end of the ship battle, not of the long fall. From then on the fall's placements
    // are let go, and before it they are held.
    const int longFallDone = F310(SCE_FLAG_SHIP_BATTLE_END);
    if (longFallDone)
        SetPlacementHold(kEt0106, 80, 0);
    LongFallPlacements(longFallDone ? 0 : 1);
    if (F310(SCE_FLAG_LONG_FALL_END))
        SetRoomCollisionParam(0, 12, -1);
    // The battle was begun but not won, so enemy set 5 is switched on again; Update watches for it
    // to be cleared.
    if (F310(SCE_FLAG_FOOTHOLD_BATTLE_BEGIN) && !F310(kFootholdBattleOver))
        EnemySetSetEnabled(5, 1);
    if (F310(kTransformBattleOver))
        SetPlacementHold(kEt0081, 72, 0);
    if (F310(kArea61Reached)) {
        SetRoomCameraTrackParam(0, 10, -1);
        SetRoomCameraTrackParam(0, 11, -1);
    }
    if (F310(SCE_FLAG_BAZAAR_BALL_FALL))
        SetPlacementHoldById(kWp0128, 1);
    if (F310(kStairsVerseEnd))
        for (int s : {28, 29, 30})
            EnemySetDisableEntry(s);
    // The four tracks are switched off first so that exactly one is on afterwards. The choice is
    // 36 plus the latest stairs shift, so SCE_FLAG_STAIRS_BALL_SHIFT_2 gives 38 and no shift gives
    // 36.
    for (int a = 36; a <= 39; ++a)
        SetRoomCameraTrackParam(0, a, -1);
    SetRoomCameraTrackParam(1,
                            F310(SCE_FLAG_STAIRS_BALL_SHIFT_3)   ? 39
                            : F310(SCE_FLAG_STAIRS_BALL_SHIFT_2) ? 38
                            : F310(SCE_FLAG_STAIRS_BALL_SHIFT_1) ? 37
                                                                 : 36,
                            -1);
    if (F310(SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR) || CarriesWp0128() != 0)
        EnemySetDisableEntry(16);
    SnakeAreaLock();
    // Guards against registering the hooks twice if Start runs again before Release.
    if (hooksRegistered == 0) {
        RegisterEventHooks(1, kRoom, 54, kR310FootholdHooks);
        RegisterEventHooks(0, kRoom, 103, kR310OpeningHooks);
        gOpeningClock310 = EventHookArgs::cHookClock{};
        hooksRegistered = 1;
    }
    HwDebugPrint("[cR310] start\n");
}

void cR310::Update()
{
    CheckTriggers();
    // When the first test succeeds the near plane is left as it is. Otherwise it is 0.12 or the
    // 0.4 that Start also sets.
    if (!GameFlags::Test(kControlWord, 0xC0400000u))
        CameraManager::MainCamera().SetNear(GameFlags::Test(kControlWord, 0x2000000u) ? 0.12f : 0.4f);
    // Keeps scene flag 24 as a progress flag, which RespawnPointFor reads to move key 1 to point
    // 8.
    if (TestSceneFlag(24, 1) != 0)
        SetProgressFlag(kSceneFlag24Seen);
    // Needs both battles to be over, in either order. Testing the result flag as well makes this
    // run once. The foothold battle is settled further down, so if it ends last, this step follows
    // in the next Update.
    if (F310(SCE_FLAG_TRANSFORM_BATTLE_END) && F310(kFootholdBattleOver) && !F310(kTransformBattleOver)) {
        SetProgressFlag(kTransformBattleOver);
        SetPlacementHold(kEt0081, 72, 0);
    }
    StairsBreakables();
    if (TestSceneFlag(30, SceneFlagStore::kInside) != 0)
        CameraManager::MainCamera().SetPitch(kScenePitch310, kPitchLimit310);
    // The mark is given just during the long fall, and for strictly more broken footholds than
    // kFootholdsForMark.
    if (F310(SCE_FLAG_LONG_FALL_BEGIN) && !F310(SCE_FLAG_LONG_FALL_END) && brokenFootholds > kFootholdsForMark)
        cGameProgress::SetMarkBit(0);
    // The timer comes before the surface because SetSurface reads it to decide on smoothing.
    UpdateSettleTimer();
    UpdateSurface();
    UpdateGuide();
    SwitchAndGearSteps();
    TreasureBoxes();
    if (F310(SCE_FLAG_FOOTHOLD_BATTLE_BEGIN) && !F310(kFootholdBattleOver) && IsEnemySetCleared(5) != 0) {
        SetProgressFlag(kFootholdBattleOver);
        // The checkpoint is saved here if the long fall's result has already been dealt with when
        // the set is cleared.
        if (F310(SCE_FLAG_LONG_FALL_RESULT_END))
            RoomSaveCheckpoint(10, kRoom);
    }
    StairsSteps();
}

void cR310::ReleaseLayout()
{
    // The request flag keeps a second call, or one without a layout, from releasing anything.
    if (layoutRequested != 0) {
        IdDataManager::Release(kLayoutKind310, kLayoutNumber310);
        layoutRequested = 0;
        HwDebugPrint("[cR310] layout released\n");
    }
}

void cR310::Release()
{
    ReleaseLayout();
    if (hooksRegistered != 0) {
        UnregisterEventHooks(kR310FootholdHooks);
        UnregisterEventHooks(kR310OpeningHooks);
        hooksRegistered = 0;
    }
    gearPackRequested = 0;
    HideHint();
    SetBattleFlagBit40(0);
    GameFlags::ClearBits(kControlWord, kTaskBit);
    // Comes last and sets savedBalls to null, so balls have to be stored before Release.
    ResetStatics();
}

// Marker 12 rolls the long fall back to before its start; other markers are ignored, and kind
// plays no part.
void cR310::OnMessage(int kind, int marker)
{
    static_cast<void>(kind);
    if (marker != 12)
        return;
    // Clearing this flag also turns the fall gates back: key 10 goes dead, and key 6 becomes live
    // again if SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE is set.
    ClearProgressFlag(SCE_FLAG_LONG_FALL_BEGIN);
    ClearProgressFlag(SCE_FLAG_FOOTHOLD_BATTLE_BEGIN);
    if (cPlayerView* view = MainPlayerView())
        view->longFall = 0;
    EnemySetDisableEntry(3);
    BattleResultSeqAbort();
    HoldFallSwitches();
    SetRoomCollisionParam(0, 70, -1);
    // The fall's placements are held here and let go by the task, once the gear stands again.
    LongFallPlacements(1);
    StartScriptTask(&cR310::TaskLongFallFootholds, 0);
    HwDebugPrint("[cR310] long fall reset at marker 12\n");
}

// Runs as a script task because it has to wait. The gear, placement 14, is spawned and waited for
// first, so the footholds are not released before it is there.
void cR310::TaskLongFallFootholds(int)
{
    ScenarioManager::Wait(2);
    SpawnSetObjectAndWait(kGm01e8, 14, kRoom);
    LongFallPlacements(0);
}
