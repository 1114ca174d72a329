#include "room/cR310.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "gimmick/Chapter9Gimmicks.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/OpeningRooms.h"
#include "room/cR300.h"
#include "scene/BattleServices.h"
#include "scene/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/ScenarioManager.h"
#include "ui/layout/IdDataManager.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kLayoutKind310 = 5, kLayoutNumber310 = 0x61106;

int F310(int n)
{
    return IsProgressFlagSet(n);
}

// A float of the block, read and written byte-safe.
float LoadF310(const std::uint8_t* p)
{
    float v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void StoreF310(std::uint8_t* p, float v)
{
    std::memcpy(p, &v, sizeof v);
}

constexpr int kFloatsPerBall = 20; // 16 of the matrix, 4 of the position

} // namespace

void cR310::LongFallPlacements(int value)
{
    HwDebugPrint("[cR310] gm0353 and bg005a placements: value %d\n", value);
}

std::int32_t cR310::hintCounter = 0;
std::int32_t cR310::brokenFootholds = 0;
std::uint8_t* cR310::savedBalls = nullptr;
std::int32_t cR310::ballRefusedLogged = 0;
cObjRef cR310::shipBall[kBallSlots];

const int cR310::kAreaOrder[kAreas] = {99, 55, 62, 50, 51, 52, 53, 54, 56, 57, 67,
                                       58, 59, 60, 63, 64, 65, 66, 68, 69, 61};

#define R310_DIR(x, y, z) cR310::kDirection, D3DXVECTOR3(x, y, z)
#define R310_NONE cR310::kNone, D3DXVECTOR3(0.0f, 0.0f, 0.0f)
#define R310_RESET cR310::kResetOnly, D3DXVECTOR3(0.0f, 0.0f, 0.0f)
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

const cR310::cFallGate cR310::kFallGates[] = {
    {1, -1, kDisappearOnFountain}, {2, kDisappearOnFountain, kBallBattleBegin}, {3, kBallKeySet, kLeachSnakeArea},
    {9, kLeachSnakeArea, kSnakeBallFall}, {4, kSnakeBallEnd, kHaloFootholdErase}, {5, kBazaarBallFall, kBazaarKeyAppear},
    {6, kHaloFootholdErase, kLongFallBegin}, {10, kLongFallBegin, kLongFallEnd}, {8, kLongFallResultEnd, -1},
    {-1, -1, -1},
};

const cR310::cRespawnRemap cR310::kRespawnRemaps[] = {
    {1, kSceneFlag24Seen, -1, 8}, {3, kLeachSnakeArea, -1, 5}, {4, kBazaarBallFall, -1, 7},
    {4, kBazaarKeyAppear, -1, 9}, {6, kShipBattleBegin, -1, 4}, {7, kLongFallEnd, -1, 13},
    {7, kLongFallResultEnd, -1, 14}, {7, kStairsShift1, -1, 15}, {8, kStairsShift1, -1, 15},
    {-1, -1, -1, -1},
};

static int R310RowLive(int appear, int vanish)
{
    return (appear < 0 || F310(appear) != 0) && (vanish < 0 || F310(vanish) == 0) ? 1 : 0;
}

int cR310::IsFallTriggerLive(int key)
{
    for (const cFallGate* g = kFallGates; g->key >= 0; ++g)
        if (g->key == key)
            return R310RowLive(g->appear, g->vanish);
    return 1;
}

int cR310::RespawnPointFor(int key, int fallback)
{
    int point = fallback;
    for (const cRespawnRemap* r = kRespawnRemaps; r->key >= 0; ++r)
        if (r->key == key && R310RowLive(r->appear, r->vanish) != 0)
            point = r->point;
    return point;
}

void cR310::RegisterFlagNames()
{
    SetPhaseGroup(0);
    SceneFlagRegisterName(kStartupEvent, "SCE_FLAG_STARTUP_EVENT");
    SceneFlagRegisterName(kEv67Release, "SCE_FLAG_EV67_RELEASE");
    SceneFlagRegisterName(kDisappearOnFountain, "SCE_FLAG_DISAPPEAR_ON_FOUNTAIN");
    SetPhaseGroup(1);
    SceneFlagRegisterName(kFountainBattleBegin, "SCE_FLAG_FOUNTAIN_BATTLE_BEGIN");
    SceneFlagRegisterName(kRainbowAppear, "SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR");
    SceneFlagRegisterName(kRainbowControl, "SCE_FLAG_FOUNTAIN_RAINBOW_CONTROL");
    SetPhaseGroup(2);
    SceneFlagRegisterName(kBallBattleBegin, "SCE_FLAG_FOUNTAIN_BALL_BATTLE_BEGIN");
    SceneFlagRegisterName(kBallBattleEnd, "SCE_FLAG_FOUNTAIN_BALL_BATTLE_END");
    SceneFlagRegisterName(kBallKeySet, "SCE_FLAG_FOUNTAIN_BALL_KEY_SET");
    SetPhaseGroup(3);
    SceneFlagRegisterName(kLeachSnakeArea, "SCE_FLAG_LEACH_SNAKE_AREA");
    SetPhaseGroup(4);
    SceneFlagRegisterName(kSnakeBallFall, "SCE_FLAG_SNAKE_BALL_FALL");
    SceneFlagRegisterName(kSnakeBallEnd, "SCE_FLAG_SNAKE_BALL_END");
    SceneFlagRegisterName(kTransformGearBegin, "SCE_FLAG_TRANSFORM_GEAR_BEGIN");
    SetPhaseGroup(5);
    SceneFlagRegisterName(kSnakeBallReadEnd, "SCE_FLAG_SNAKE_BALL_READ_END");
    SceneFlagRegisterName(1808, "SCE_FLAG_TRANSFORM_MONOLITH_BREAK");
    SceneFlagRegisterName(kGearLock, "SCE_FLAG_TRANSFORM_GEAR_LOCK");
    SceneFlagRegisterName(kGearEnd, "SCE_FLAG_TRANSFORM_GEAR_END");
    SceneFlagRegisterName(1811, "SCE_FLAG_TRANSFORM_GEAR_BARRIER_OFF");
    SceneFlagRegisterName(kGm01bcReadEnd, "SCE_FLAG_GM01BC_READ_END");
    SetPhaseGroup(6);
    SceneFlagRegisterName(kLeachBazaarArea, "SCE_FLAG_LEACH_BAZAAR_AREA");
    SetPhaseGroup(7);
    SceneFlagRegisterName(kBazaarBallFall, "SCE_FLAG_BAZAAR_BALL_FALL");
    SceneFlagRegisterName(kTreasureOpen, "SCE_FLAG_BAZAAR_TREASURE_OPEN");
    static const char* const kTreasureNames[] = {"SCE_FLAG_BAZAAR_TREASURE_OPEN_20", "SCE_FLAG_BAZAAR_TREASURE_OPEN_21",
                                                 "SCE_FLAG_BAZAAR_TREASURE_OPEN_22", "SCE_FLAG_BAZAAR_TREASURE_OPEN_23",
                                                 "SCE_FLAG_BAZAAR_TREASURE_OPEN_24"};
    for (int i = 0; i < 5; ++i)
        SceneFlagRegisterName(kTreasure20 + i, kTreasureNames[i]);
    SceneFlagRegisterName(kReplayExec, "SCE_FLAG_BAZAAR_REPLAY_EXEC");
    SceneFlagRegisterName(kBazaarBallReadEnd, "SCE_FLAG_BAZAAR_BALL_READ_END");
    SceneFlagRegisterName(kBazaarKeyAppear, "SCE_FLAG_BAZAAR_KEY_APPEAR");
    SceneFlagRegisterName(kEva8Read, "SCE_FLAG_EVA8_READ");
    SetPhaseGroup(8);
    SceneFlagRegisterName(kHaloFootholdErase, "SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE");
    SetPhaseGroup(9);
    SceneFlagRegisterName(kEva8Release, "SCE_FLAG_EVA8_RELEASE");
    SceneFlagRegisterName(kShipBattleBegin, "SCE_FLAG_SHIP_BATTLE_BEGIN");
    SceneFlagRegisterName(kShipBattleEnd, "SCE_FLAG_SHIP_BATTLE_END");
    SetPhaseGroup(10);
    SceneFlagRegisterName(kLongFallBegin, "SCE_FLAG_LONG_FALL_BEGIN");
    SceneFlagRegisterName(kLongFallEnd, "SCE_FLAG_LONG_FALL_END");
    SceneFlagRegisterName(kFootholdBattleBegin, "SCE_FLAG_FOOTHOLD_BATTLE_BEGIN");
    SetPhaseGroup(11);
    SceneFlagRegisterName(kLongFallResultEnd, "SCE_FLAG_LONG_FALL_RESULT_END");
    SceneFlagRegisterName(kStairsBallFall, "SCE_FLAG_STAIRS_BALL_FALL");
    SceneFlagRegisterName(kStairsShift1, "SCE_FLAG_STAIRS_BALL_SHIFT_1");
    SceneFlagRegisterName(kStairsShift2, "SCE_FLAG_STAIRS_BALL_SHIFT_2");
    SceneFlagRegisterName(kStairsShift3, "SCE_FLAG_STAIRS_BALL_SHIFT_3");
    static const char* const kBrokenNames[] = {"SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36", "SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_37",
                                               "SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_38", "SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_39"};
    for (int i = 0; i < 4; ++i)
        SceneFlagRegisterName(kStairsBroken36 + i, kBrokenNames[i]);
    SetPhaseGroup(12);
    SetPhaseGroup(13);
    SceneFlagRegisterName(kTransformBattleBegin, "SCE_FLAG_TRANSFORM_BATTLE_BEGIN");
    SceneFlagRegisterName(kTransformBattleEnd, "SCE_FLAG_TRANSFORM_BATTLE_END");
    SceneFlagRegisterName(kEva6Release, "SCE_FLAG_EVA6_RELEASE");
    SetPhaseGroup(14);
    SceneFlagRegisterName(kChapterEnd, "SCE_FLAG_CHAPTER_END");
}

void cR310::OnPhaseStart()
{
    if (F310(kTransformGearBegin))
        SetProgressFlag(kSnakeBallReadEnd);
}

const ObjSetRule* cR310::PlacementRules()
{
    static std::vector<ObjSetRule> rows;
    if (!rows.empty())
        return rows.data();
    constexpr std::int32_t kAny = ObjSetRule::kAnyNumber;
    auto row = [](std::uint32_t id, int number, ObjSetRuleCallback cb, int appear, int vanish, std::uint32_t flags = 0) {
        rows.push_back({kRoom, id, number, cb, appear, vanish, flags});
    };
    row(0x50330, kAny, nullptr, -1, kLeachSnakeArea);
    row(0x50331, kAny, nullptr, -1, kLeachSnakeArea);
    row(0x50334, 1, nullptr, -1, kLeachSnakeArea);
    row(kGm0091, 60, nullptr, -1, kLeachSnakeArea);
    for (int n : {3, 4, 5, 6})
        row(kGm0335, n, cR310::OnFountainSwitch, -1, kRainbowAppear);
    row(0x50092, 61, nullptr, -1, kSnakeBallFall);
    row(0x50337, 2, nullptr, -1, kSnakeBallFall);
    row(0xc003e, 17, nullptr, -1, kSnakeBallFall);
    row(0x61210, 0, nullptr, -1, kSnakeBallFall);
    row(0x61211, 0, nullptr, -1, kSnakeBallFall);
    row(kGm030b, 10, nullptr, -1, kSnakeBallReadEnd);
    row(0x50092, 52, nullptr, -1, kSnakeBallReadEnd);
    row(0x50332, 20, nullptr, -1, kSnakeBallReadEnd);
    row(0x20020, kAny, nullptr, kBallKeySet, kSnakeBallReadEnd);
    row(0x501bc, 18, nullptr, -1, kGm01bcReadEnd);
    row(0x500e0, kAny, nullptr, -1, kBazaarBallFall);
    for (int n : {0, 1, 2, 3})
        row(0x501bd, n, nullptr, -1, kBazaarBallFall);
    row(0x50326, 23, nullptr, -1, kBazaarBallFall);
    row(0x50323, 21, nullptr, -1, kBazaarBallFall);
    row(0x50333, 24, nullptr, -1, kBazaarBallFall);
    row(0x50327, 22, nullptr, -1, kBazaarBallFall);
    row(kGm030b, 19, nullptr, -1, kBazaarBallReadEnd);
    row(0x50092, 50, nullptr, -1, -1);
    for (int n : {7, 8, 9})
        row(kGm0302, n, cR310::OnHaloSwitch, -1, -1);
    row(kGm0352, 35, nullptr, -1, -1);
    row(kGm0354, 36, cR310::OnFoothold36, -1, -1);
    row(kGm0338, 37, cR310::OnFoothold37, -1, -1);
    row(kGm0338, 38, cR310::OnFoothold38, -1, -1);
    row(kGm0355, 39, cR310::OnFoothold39, -1, -1);
    row(0x5023a, 32, nullptr, -1, -1);
    row(kGm0055, 80, cR310::OnBall80, -1, -1);
    row(kGm0055, 81, cR310::OnBall81, -1, -1);
    row(0x61221, 0, nullptr, -1, -1);
    row(kGm01e8, 14, nullptr, kLeachBazaarArea, kLongFallEnd);
    row(kBg005a, kAny, nullptr, kLeachBazaarArea, kLongFallEnd);
    row(kGm0353, kAny, nullptr, kLeachBazaarArea, kLongFallEnd);
    row(kGm030b, 31, nullptr, -1, kTransformBattleBegin);
    row(0x50223, 33, nullptr, kStairsBallFall, -1);
    row(0x50224, 33, nullptr, kStairsBallFall, -1);
    row(0x500d1, 40, nullptr, kStairsBallFall, kTransformBattleBegin);
    row(kEt0081, 72, nullptr, kTransformBattleOver, -1);
    row(0x61106, kAny, nullptr, -1, kDisappearOnFountain, ObjSetRule::kAlwaysNear | ObjSetRule::kHeld);
    row(0x61212, 0, nullptr, kBallBattleBegin, kSnakeBallEnd);
    row(0x61213, 0, nullptr, kSnakeBallFall, kSnakeBallReadEnd);
    row(0x61214, 0, nullptr, kGearEnd, kBazaarBallReadEnd);
    row(0x61215, 0, nullptr, kBazaarBallFall, kShipBattleBegin);
    row(0x61216, 0, nullptr, kShipBattleBegin, kLongFallBegin);
    rows.push_back({-1, 0, 0, nullptr, -1, -1, 0});
    return rows.data();
}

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
        if (ball == nullptr)
            continue;
        std::uint8_t* p = savedBalls + slot * kBallSlotBytes;
        const float* m = &ball->baseMatrix._11;
        for (int i = 0; i < 16; ++i)
            StoreF310(p + 4 * i, m[i]);
        const D3DXVECTOR4& pos = ball->Position();
        const float v[4] = {pos.x, pos.y, pos.z, pos.w};
        for (int i = 0; i < 4; ++i)
            StoreF310(p + 64 + 4 * i, v[i]);
        HwDebugPrint("[cR310] ball %d stored at (%.2f, %.2f, %.2f)\n", 80 + slot, pos.x, pos.y, pos.z);
    }
}

void cR310::RestoreBall(cObj* object, int slot)
{
    if (object == nullptr || F310(kShipBattleEnd) == 0 || savedBalls == nullptr || slot < 0 || slot >= kBallSlots)
        return;
    if ((object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    cGameObj* ball = static_cast<cGameObj*>(object);
    const std::uint8_t* p = savedBalls + slot * kBallSlotBytes;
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

static cGameObj* R310GameObj(cObj* object)
{
    return object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(object)
                                                                                 : nullptr;
}

void cR310::OnFountainSwitch(cObj* object)
{
    Chapter9Gimmicks::SetOn(R310GameObj(object), F310(kDisappearOnFountain) ? 0 : 1);
}

void cR310::OnHaloSwitch(cObj* object)
{
    Chapter9Gimmicks::SetOn(R310GameObj(object), F310(kTreasureRoom) && !F310(kHaloFootholdErase) ? 1 : 0);
}

static void R310Foothold(cObj* object, int flag)
{
    if (F310(flag))
        Chapter9Gimmicks::SetBroken(R310GameObj(object));
}

void cR310::OnFoothold36(cObj* object)
{
    R310Foothold(object, kStairsBroken36);
}

void cR310::OnFoothold37(cObj* object)
{
    R310Foothold(object, kStairsBroken36 + 1);
}

void cR310::OnFoothold38(cObj* object)
{
    R310Foothold(object, kStairsBroken36 + 2);
}

void cR310::OnFoothold39(cObj* object)
{
    R310Foothold(object, kStairsBroken36 + 3);
}

void cR310::OnBall80(cObj* ball)
{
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
    return nullptr;
}

int cR310::AreaOfPlayer() const
{
    if (gPlayer == nullptr)
        return -1;
    for (int area : kAreaOrder)
        if (IsObjectInFlagArea(gPlayer, area) != 0)
            return area;
    return -1;
}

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
    if (area == 61 && F310(kArea61Reached) == 0) {
        SetProgressFlag(kArea61Reached);
        SetRoomCameraTrackParam(0, 10, -1);
        SetRoomCameraTrackParam(0, 11, -1);
    }
    return 1;
}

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
            if (owner->action != 31) {
                ResetSurface();
                const D3DXVECTOR4& c = owner->Position();
                cColliderSet::SetCentre(D3DXVECTOR3(c.x, c.y, c.z));
            }
            return 1;
        default:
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

void cR310::UpdateSurface()
{
    const int area = AreaOfPlayer();
    if (ApplyTableA(area, PlayerGroundedOnMesh() == 0 ? 1 : 0) != 0)
        return;
    ApplyGrounded(area);
}

// ---- the slots

void cR310::BeginLoad()
{
    if (!F310(kStartupEvent)) {
        IdDataManager::Request(kLayoutKind310, kLayoutNumber310);
        layoutRequested = 1;
    }
    if (F310(kGearLock) && !F310(kBazaarBallFall)) {
        HwDebugPrint("[cR310] it0128 pack requested\n");
        gearPackRequested = 1;
    }
    if (hintCounter >= 2)
        hintLoaded = 1;
}

int cR310::IsReady()
{
    if (layoutRequested != 0 && IdDataManager::IsReady(kLayoutKind310, kLayoutNumber310) == 0)
        return 0;
    return 1;
}

void cR310::Start()
{
    savedBalls = gGameProgress.checkpoint.scratch;
    cR300::weaponLost310 = 0;
    weaponEventStarted = 0;
    CameraManager::MainCamera().SetNear(0.4f);

    settleTimer = kSettleStart;
    const int area = AreaOfPlayer();
    if (ApplyGrounded(area) == 0)
        ApplyTableA(area, 0);

    startValues[0] = 60;
    startValues[1] = 180;
    startValues[2] = startValues[3] = 0;
    SetProgressFlag(kStarted);
    if (!(F310(kBallKeySet) && !F310(kSnakeBallEnd)))
        hintCounter = 0;

    SetRoomCollisionParam(F310(kLongFallBegin) ? 1 : 0, 70, -1);
    if (F310(kBazaarBallFall))
        SetRoomCameraTrackParam(1, 18, -1);
    if (F310(kSnakeBallEnd))
        SetRoomEffectParam(0, 3, kRoom);
    const int longFallDone = F310(kShipBattleEnd);
    if (longFallDone)
        SetPlacementHold(kEt0106, 80, 0);
    LongFallPlacements(longFallDone ? 0 : 1);
    if (F310(kLongFallEnd))
        SetRoomCollisionParam(0, 12, -1);
    if (F310(kFootholdBattleBegin) && !F310(kFootholdBattleOver))
        EnemySetSetEnabled(5, 1);
    if (F310(kTransformBattleOver))
        SetPlacementHold(kEt0081, 72, 0);
    if (F310(kArea61Reached)) {
        SetRoomCameraTrackParam(0, 10, -1);
        SetRoomCameraTrackParam(0, 11, -1);
    }
    if (F310(kBazaarBallFall))
        SetPlacementHoldById(kWp0128, 1);
    if (F310(kStairsVerseEnd))
        for (int s : {28, 29, 30})
            EnemySetDisableEntry(s);
    for (int a = 36; a <= 39; ++a)
        SetRoomCameraTrackParam(0, a, -1);
    SetRoomCameraTrackParam(1, F310(kStairsShift3) ? 39 : F310(kStairsShift2) ? 38 : F310(kStairsShift1) ? 37 : 36, -1);
    SetRoomCollisionParam(F310(kLeachSnakeArea) && !F310(kSnakeBallEnd) ? 1 : 0, 50, -1);
    HwDebugPrint("[cR310] start\n");
}

void cR310::Update()
{
    CheckTriggers();
    if (!GameFlags::Test(kControlWord, 0xC0400000u))
        CameraManager::MainCamera().SetNear(GameFlags::Test(kControlWord, 0x2000000u) ? 0.12f : 0.4f);
    if (TestSceneFlag(24, 1) != 0)
        SetProgressFlag(kSceneFlag24Seen);
    if (F310(kTransformBattleEnd) && F310(kFootholdBattleOver) && !F310(kTransformBattleOver)) {
        SetProgressFlag(kTransformBattleOver);
        SetPlacementHold(kEt0081, 72, 0);
    }
    UpdateSettleTimer();
    UpdateSurface();
    TreasureBoxes();
    if (F310(kFootholdBattleBegin) && !F310(kFootholdBattleOver) && IsEnemySetCleared(5) != 0)
        SetProgressFlag(kFootholdBattleOver);
}

void cR310::Release()
{
    if (layoutRequested != 0) {
        IdDataManager::Release(kLayoutKind310, kLayoutNumber310);
        layoutRequested = 0;
    }
    gearPackRequested = hintLoaded = 0;
    SetBattleFlagBit40(0);
    GameFlags::ClearBits(kControlWord, kTaskBit);
    ResetStatics();
}

void cR310::OnMessage(int kind, int marker)
{
    static_cast<void>(kind);
    if (marker != 12)
        return;
    ClearProgressFlag(kLongFallBegin);
    ClearProgressFlag(kFootholdBattleBegin);
    if (cPlayerView* view = MainPlayerView())
        view->longFall = 0;
    EnemySetDisableEntry(3);
    BattleResultSeqAbort();
    SetRoomCollisionParam(0, 70, -1);
    HwDebugPrint("[cR310] long fall reset at marker 12\n");
}
