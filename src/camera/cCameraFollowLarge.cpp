// The large-enemy fights (34, 37, 38, 46, 49): the view itself turns toward
// a point on the enemy, and pitch, height lift and distance come from a
// situation that the enemy's words decide each frame (46 keeps its distance
// band and 49 its flank side in SubModeStep). Without the enemy (or the
// gimmick's ride) the view turn is skipped or the automatic yaw runs.

#include "camera/CameraFollowMath.h"
#include "camera/cCamera.h"
#include "enemy/Em00b0Words.h"
#include "enemy/Em0300Words.h"
#include "gimmick/Gm0180Words.h"
#include "hw/app/GameFlags.h"
#include "player/PlayerCameraWords.h"
#include "player/PlayerCore.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

constexpr int kStageWord = 18;
constexpr std::uint32_t kBoneAim = 0x400000, kLowView = 0x2000000, kHighView = 0x4000000, kRideNear = 0x8000000;
constexpr std::uint32_t kKindEm00b0 = 0x200b0, kKindEm00d0 = 0x200d0, kKindEm0300 = 0x20300;
constexpr float kAside = Degrees(60.0f);
constexpr float kWideFovy = Degrees(40.0f);

// Sub-mode 46: the bands (squared horizontal distances) and their rules.
constexpr float kBandOut = 225.0f, kBandIn = 169.0f, kBandNear = 64.0f, kBandNearOut = 100.0f;
struct cBandRule {
    float pitch, height, distance;
};
// Bands 0, 1 and 2, the special word (5), the dead enemy.
constexpr cBandRule kBandFar{Degrees(10.0f), 0.5f, 8.0f}, kBandClose{Degrees(-10.0f), 1.8f, 15.0f};
constexpr cBandRule kBandSpecial{Degrees(15.0f), 1.5f, 10.0f}, kBandDead{Degrees(-5.0f), 1.5f, 25.0f};
constexpr int kBandSpecialStep = 5;

// Sub-mode 49's stage flags S1..S8 (0-7).
enum eFlank { kFar, kSideA, kSideB, kSideC, kWide, kFlank, kHighA, kHighB, kFlanks };
constexpr float kQuarter = Degrees(45.0f), kFlankFlip = Degrees(3.0f);

bool Word18(std::uint32_t mask) { return GameFlags::Test(kStageWord, mask); }

D3DXVECTOR3 BoneOrigin(const cModelNode& n) { return D3DXVECTOR3(n.world._41, n.world._42, n.world._43); }

float FlankFactor(float f) { return Clamp((f - 5.0f) * 0.2f, 0.0f, 1.0f); }

} // namespace

void cCamera::LargeEnemyPitch(float g, float h, float rate)
{
    PitchStep(g, rate);
    pitchSettling = 1;
    pitchBiasClass = 0;
    pitchBiasGoal = 0.0f;
    UpdateAngles();
    SetHeightParams(h, 0.1f, 0.05f);
}

float cCamera::BearingInFrame(const D3DXVECTOR3& from, const D3DXVECTOR3& to) const
{
    return Bearing(ToFrame(Point(to)) - ToFrame(Point(from)));
}

void cCamera::FollowGimmickBoss()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    const cGm0180Words& g = Gm0180Words();
    const cModelNode* bone = KindOf(specialEnemy) == kKindGm0180 && g.ride != nullptr ? g.ride->GetBone(0) : nullptr;
    if (bone != nullptr) {
        NewEye = view_.GetEye();
        NewTarget = Point(BoneOrigin(*bone), view_.GetTarget().w);
        FollowLag[kLagTargetXZ] = FollowLag[kLagTargetY] = 8.0f;
        TargetFovy = kWideFovy;
        UpdateUpVector();
        BindPlayer();
        return;
    }
    ApplyManualRotation();
    AutoYaw();
    const bool near = Word18(kRideNear);
    LargeEnemyPitch(Degrees(5.0f), near ? 1.0f : 0.8f, 0.05f);
    const float z = localEyeOffset.z;
    localEyeOffset.z = 0.4f;
    PlaceFollowTarget();
    localEyeOffset.z = z;
    UpdateGoalDistance();
    PlaceFollowEyeFromAngles(0);
    TargetDistance = near ? 7.0f : 4.0f;
    UpdateFollowLag();
    ResolveObstruction(3);
}

void cCamera::FollowEnemyPhase(int subMode)
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    const D3DXVECTOR3 P = Centre(player);
    ApplyManualRotation();
    const float view = GetViewYaw();
    bool near = false;
    if (enemy != nullptr) {
        const D3DXVECTOR3 d = Xyz(enemy->Position()) - P;
        near = subMode == 38 && d.x * d.x + d.z * d.z < 64.0f;
        float Y = BearingInFrame(P, Xyz(SubTargetPos(*enemy)));
        int side = 0; // +1 / -1 across the bone's axis (37)
        const cModelNode* bone = subMode == 37 && Word18(kBoneAim) ? enemy->GetBone(18) : nullptr;
        if (bone != nullptr) {
            const D3DXVECTOR3 O = BoneOrigin(*bone);
            const D3DXVECTOR3 Q = TransformPoint(D3DXVECTOR3(-2.0f, 0.0f, 0.0f), bone->world);
            const float a3 = BearingInFrame(O, Q), p = BearingInFrame(O, P);
            side = WrapAngle(p - a3) > 0.0f ? 1 : -1;
            Y = WrapAngle(side > 0 ? a3 - kPi * 0.5f : a3 + kPi * 0.5f);
        } else if (specialDistanceTime > 0.0f) {
            Y = WrapAngle(WrapAngle(Y - view) > 0.0f ? Y - kAside : Y + kAside);
        }
        const float e = WrapAngle(Y - view);
        if (std::fabs(e) > Degrees(10.0f)) {
            float step = e * 0.02f;
            if (side != 0)
                step = side > 0 ? std::fabs(step) : -std::fabs(step);
            TargetYaw = WrapAngle(TargetYaw + Clamp(step, -kDegree, kDegree));
        }
    }
    float g = Degrees(-13.0f);
    if (subMode == 38) {
        g = Degrees(-15.0f);
        if (Word18(kHighView))
            g = Degrees(5.0f);
        if (Word18(kLowView) || near)
            g = Degrees(-15.0f);
    }
    LargeEnemyPitch(g, 0.5f);
    PlaceFollowTarget();
    UpdateGoalDistance();
    TargetDistance = subMode == 37 ? 8.0f : near ? 10.0f : 7.0f;
    PlaceFollowEyeFromAngles(0);
    if (subMode == 38 && Word18(kHighView) && !Word18(kLowView))
        TargetFovy = kWideFovy;
    UpdateFollowLag();
    ResolveObstruction(0);
    UpdateUpVector();
}

void cCamera::FollowEnemyBandsAlt()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    bool dead = false;
    if (enemy != nullptr) {
        const D3DXVECTOR3 d = Xyz(enemy->Position()) - Centre(player);
        const float d2 = d.x * d.x + d.z * d.z;
        int band = SubModeStep;
        if (band == 1) {
            band = d2 > kBandOut ? 0 : d2 < kBandNear ? 2 : 1;
        } else if (band == 2) {
            band = d2 > kBandOut ? 0 : d2 > kBandNearOut ? 1 : 2;
        } else {
            band = d2 < kBandNear ? 2 : d2 < kBandIn ? 1 : 0;
        }
        if (KindOf(enemy) == kKindEm00b0 && Em00b0Words().special != 0)
            band = kBandSpecialStep;
        SubModeStep = band;
        dead = enemy->hp < 1;
    }
    ApplyManualRotation();
    if (enemy != nullptr)
        TurnToBearing(BearingInFrame(Centre(player), Xyz(SubTargetPos(*enemy))), GetViewYaw(), 0.1f, kDegree,
                      Degrees(5.0f));
    const int band = SubModeStep;
    const cBandRule& rule = dead                          ? kBandDead
                            : band == kBandSpecialStep    ? kBandSpecial
                            : band == 1 || band == 2      ? kBandClose
                                                          : kBandFar;
    LargeEnemyPitch(rule.pitch, rule.height);
    PlaceFollowTarget();
    TargetFovy = kWideFovy;
    UpdateGoalDistance();
    TargetDistance = rule.distance;
    if (dead)
        SetDistanceRates(5.0f, 5.0f);
    PlaceFollowEyeFromAngles(0);
    for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY})
        FollowLag[lag] = 10.0f;
    ResolveObstruction(0);
    UpdateUpVector();
}

void cCamera::FollowEnemyFlanks()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    bool S[kFlanks] = {};
    D3DXVECTOR4 aimOffset(0.0f, 0.0f, 0.0f, 0.0f);
    const std::uint32_t kind = KindOf(enemy);
    if (kind == kKindEm0300) {
        const cEm0300Words& w = Em0300Words();
        for (int i = 0; i < kFlanks; ++i)
            S[i] = w.stage[i] != 0;
        aimOffset = w.aimOffset;
    } else if (kind == kKindEm00d0) {
        const cEm00d0Words& w = Em00d0Words();
        S[kFar] = w.stage[0] != 0, S[kWide] = w.stage[1] != 0, S[kFlank] = w.stage[2] != 0;
        aimOffset = w.aimOffset;
    }
    ApplyManualRotation();
    float f = 0.0f;
    if (enemy != nullptr) {
        const D3DXVECTOR4 aim = SubTargetPos(*enemy) + D3DXVECTOR4(aimOffset.x, aimOffset.y, aimOffset.z, 0.0f);
        f = Length(Xyz(aim) - Centre(player));
        const float Y = BearingInFrame(Centre(player), Xyz(aim));
        const std::int32_t* m = PlayerCameraWords().movementState;
        float v = m[0] != 0 || m[1] != 0 || m[2] != 0 || m[3] != 0
                      ? kQuarter * std::sin(WrapAngle(player.Angles().y - Y))
                      : 0.0f;
        if (S[kSideB])
            v = kQuarter;
        if (S[kSideC])
            v = -kQuarter;
        if (S[kFlank]) {
            const float q = WrapAngle(enemy->GetAngleToPos(player.centre) - enemy->GetAngleToPos(aim));
            if (q > kFlankFlip)
                SubModeStep = 0;
            else if (q < -kFlankFlip)
                SubModeStep = 1;
            v = (SubModeStep == 1 ? kQuarter : -kQuarter) * FlankFactor(f);
        }
        TurnToBearing(v + Y, GetViewYaw(), 0.02f, kDegree, Degrees(5.0f));
    }
    float g = Degrees(10.0f), h = 1.2f, D = 8.0f;
    if (S[kFar])
        g = 0.0f, h = 2.0f, D = 15.0f;
    if (S[kSideA] || S[kSideB] || S[kSideC])
        g = Degrees(-20.0f), h = 2.0f, D = 25.0f;
    if (S[kWide])
        g = Degrees(-15.0f), D = 12.0f;
    if (S[kFlank])
        g = Degrees(-10.0f) * FlankFactor(f) - Degrees(15.0f);
    if (S[kHighA])
        g = Degrees(10.0f);
    if (S[kHighB])
        g = Degrees(-10.0f);
    if (S[kHighA] || S[kHighB])
        h = 3.0f, D = 15.0f;
    if (S[kFlank])
        h = 1.2f, D = 12.0f;
    if (PlayerIsGrounded() == 0)
        g = Degrees(-25.0f);
    LargeEnemyPitch(g, h);
    PlaceFollowTarget();
    UpdateGoalDistance();
    TargetDistance = D;
    SetDistanceRates(4.0f, 4.0f);
    PlaceFollowEyeFromAngles(0);
    UpdateFollowLag();
    ResolveObstruction(0);
    UpdateUpVector();
}
