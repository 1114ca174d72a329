/*
 * Places itself and launches another effect from there. Start turns the entry's words into the
 * owner, effect and variant to call and refuses bad values. Update runs the base particle, drops
 * the position onto the ground if asked, adds the offset, scales by the distance from the eye and
 * calls the effect, by matrix or by position and angles. Past the test for being alive, each path
 * through Update ends in Kill.
 */
#include "esp/type/EspEffectCaller.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCoreOwner = 1;
constexpr std::uint32_t kGroundMask = 0x1018;
constexpr std::uint32_t kGroundFilters[4] = {0, 2, 253, 0};
constexpr std::uint32_t kPassable = 0x10000;
constexpr float kSnapDepth = -50.0f;
constexpr float kHalfPi = 1.5707964f;

} // namespace

int EspEffectCaller::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                           const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    callSeed = static_cast<std::int32_t>(seed);
    spawnMatrix = matrix;
    // SnapToGround casts its ray through this matrix in world space, so an attached particle needs
    // the parent's part too.
    if (IsAttached())
        D3DXMatrixMultiply(&spawnMatrix, &matrix, parentMatrix);
    category = Word(0);
    callEffect = Word(1);
    callVariant = Word(2);
    groundType = Word(3);
    keepOnPassable = Word(4);
    const D3DXVECTOR3 offset = Vector(0), distance = Vector(1);
    callOffset = D3DXVECTOR4(offset, HasVectors() ? 1.0f : 0.0f);
    farScale = distance.x;
    nearDistance = distance.y;
    farDistance = distance.z;
    // A farScale of 0 switches distance scaling off: DistanceFactor then returns 1, not 0.
    if (nearDistance == 0.0f && farDistance == 0.0f)
        farScale = 0.0f;
    switch (category) {
    case 0:
        callOwner = static_cast<std::int32_t>(ownerId);
        callBank = bank;
        callEffect = effectNumber;
        // Calling its own variant of its own effect would start this caller again without end.
        if (callVariant == e.U8(Ef2::kEntryVariant)) {
            Report("callId[%d]は不正です（自分自身と同じＩＤが指定されました）", callVariant);
            return 0;
        }
        break;
    case 1:
        callOwner = kCoreOwner;
        callBank = EspManager::FindBank(kCoreOwner);
        callVariant = EspManager::kAnyVariant;
        break;
    case 2:
        callOwner = static_cast<std::int32_t>(ownerId);
        callBank = bank;
        callVariant = EspManager::kAnyVariant;
        break;
    default:
        Report("効果カテゴリ[%d](WK0)が不正です", category);
        return 0;
    }
    // groundType indexes kGroundFilters, which has four entries.
    if (groundType < 0 || groundType > 3) {
        Report("跳ね返りタイプ[%d](WK3)が不正です", groundType);
        return 0;
    }
    if (keepOnPassable < 0 || keepOnPassable > 2) {
        Report("弾丸がぬけるあたりにも乗せるタイプ[%d](WK4)が不正です", keepOnPassable);
        return 0;
    }
    followReady = 0;
    return 1;
}

float EspEffectCaller::DistanceFactor(float r) const
{
    if (farScale == 0.0f || !(r > nearDistance))
        return 1.0f;
    const float span = farDistance - nearDistance;
    // Blends from 1 at nearDistance to farScale at farDistance and beyond: with farScale 3 and
    // distances 10 and 30, r = 20 gives 3 * 0.5 + 0.5 = 2. A span of zero or less steps straight
    // to farScale.
    const float v = span > 0.0f ? std::min((r - nearDistance) / span, 1.0f) : 1.0f;
    return farScale * v + (1.0f - v);
}

int EspEffectCaller::SnapToGround()
{
    D3DXVECTOR3 below;
    // The end point lies 50 down in the spawn's own axes, so a tilted or scaled spawn matrix tilts
    // or stretches the ray.
    const D3DXVECTOR3 down(0.0f, kSnapDepth, 0.0f);
    D3DXVec3TransformCoord(&below, &down, &spawnMatrix);
    if (ground.TestSegment(worldPos, D3DXVECTOR4(below, 1.0f), kGroundMask, kGroundFilters[groundType]) == 0)
        return 0;
    cColckResult& hit = ground.Result();
    if ((hit.GetSurfaceFlags() & kPassable) != 0 && keepOnPassable == 0)
        return 0;
    worldPos = hit.GetPos();
    const D3DXVECTOR4 n = hit.GetNormal();
    // Pitch grows by the normal's lean from the vertical and yaw by its heading: flat ground adds
    // nothing, a normal of (0.6, 0.8, 0) about 0.64 and 1.57.
    rotation.x += kHalfPi - std::atan2(n.y, std::sqrt(n.x * n.x + n.z * n.z));
    rotation.y += std::atan2(n.x, n.z);
    return 1;
}

void EspEffectCaller::Update()
{
    EspParticle::Update();
    if (!IsAlive())
        return;
    if ((CallFlags() & EspCall::kFollowLinked) != 0 && !IsAttached() && followReady == 1) {
        D3DXVECTOR3 d;
        if (FollowDelta(&d)) {
            worldPos = worldPos - D3DXVECTOR4(d, 0.0f);
            position = position - D3DXVECTOR4(d, 0.0f);
        }
    } else {
        followReady = 1;
    }
    if (groundType != 0 && SnapToGround() == 0) {
        Kill();
        return;
    }
    // Added after the snap, so the offset can lift the effect off the surface without moving the
    // ray. The distance below is measured from the shifted point.
    worldPos = worldPos + callOffset;
    ComputeScale();
    float r = 0.0f;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        const D3DXVECTOR4& eye = camera->View().GetEye();
        const D3DXVECTOR3 d(worldPos.x - eye.x, worldPos.y - eye.y, worldPos.z - eye.z);
        r = D3DXVec3Length(&d);
    }
    const float scale = scaleX * DistanceFactor(r);
    const auto* owner = reinterpret_cast<const void*>(keyOwner);
    const std::uint32_t flags = CallFlags();
    if ((flagsA & kA20Display3D) != 0 || (flagsB & kB0KeepRotation) != 0) {
        D3DXMATRIX m, unpivot;
        BuildWorldMatrix(&m);
        // With row vectors the left factor acts first, so the pivot shift happens in the
        // particle's own axes.
        D3DXMatrixTranslation(&unpivot, -entry.F32(Ef2::kEntryPivot), -entry.F32(Ef2::kEntryPivot + 4), 0.0f);
        D3DXMatrixMultiply(&m, &unpivot, &m);
        // Puts the translation back on the snapped and offset point, whatever the pivot shift did
        // to it.
        if (groundType != 0) {
            m._41 = worldPos.x;
            m._42 = worldPos.y;
            m._43 = worldPos.z;
        }
        EspManager::CallEffectMatrix(handle, static_cast<std::uint32_t>(callOwner), callEffect, &timeScaleRef, Parent(),
                                     &m, &rotation, key, owner, flags, callVariant, callSeed, Follow(),
                                     EspManager::kAnyVariant, scale);
    } else {
        const D3DXVECTOR3 at(worldPos.x, worldPos.y, worldPos.z), rot(rotation.x, rotation.y, rotation.z);
        EspManager::CallEffect(handle, static_cast<std::uint32_t>(callOwner), callEffect, &timeScaleRef, Parent(), &at,
                               &rot, key, owner, flags, callVariant, callSeed, Follow(), EspManager::kAnyVariant,
                               scale);
    }
    Kill();
}
