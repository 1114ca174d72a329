/*
 * Implements the effects around the height field, which share a matrix and an anchor held by
 * EspManager. The frame and the non-anchor water model write that matrix in Update, and elements
 * of kind 0 use its inverse to turn their world position into picture coordinates. Such an element
 * keeps two positions, its own for moving and the picture one for drawing. An anchor model
 * publishes its position and scale, and the other models take theirs from it.
 */
#include "esp/type/EspSurfaceEffects.h"

#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "esp/type/EspCameraLook.h"
#include "hw/math/HwMatrix.h"

#include <cmath>

namespace {

constexpr int kEulerOrder = 5;
constexpr float kSurfaceSpread = 100.0f;
constexpr float kElementScale = 10.0f;
constexpr std::uint32_t kA10 = 1u << 10;

bool IsFramePrimitive(int p)
{
    return (p >= 0 && p <= 5) || (p >= 10 && p <= 12) || p == 20 || p == 21;
}

// Row-vector order: a is applied first, then b.
D3DXMATRIX Then(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &a, &b);
    return m;
}

} // namespace

int EspSurfaceFrame::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                           const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (!IsFramePrimitive(e.S16(Ef2::kEntryPrimitive))) {
        // The base Start has not run yet at this point, so the entry is stored here before the
        // report.
        entry = e;
        Report("プリミティブタイプが不正です");
        return 0;
    }
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    mode = Word(0);
    if (static_cast<std::uint32_t>(mode) >= 2) {
        Report("Wk0:タイプ[%d]が不正です", mode);
        return 0;
    }
    if (mode == 0)
        EspManager::CallEffect(handle, kCoreOwner, kPictureEffect, &timeScaleRef, Parent(), nullptr, nullptr, key,
                               reinterpret_cast<const void*>(keyOwner), CallFlags(), EspManager::kAnyVariant,
                               static_cast<int>(seed), Follow(), EspManager::kAnyVariant, 1.0f);
    return 1;
}

void EspSurfaceFrame::Update()
{
    EspParticle::Update();
    D3DXMATRIX w, t;
    BuildWorldMatrix(&w);
    // Shifting by the negated pivot before the world matrix puts the pivot on the frame's origin:
    // with pivot (2, 3), local (2, 3, 0) becomes (0, 0, 0) and then goes through w.
    D3DXMatrixTranslation(&t, -entry.F32(Ef2::kEntryPivot), -entry.F32(Ef2::kEntryPivot + 4), 0.0f);
    EspManager::SetHeightFieldMatrix(Then(t, w));
}

int EspSurfaceElement::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                             const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    kind = Word(0);
    if (static_cast<std::uint32_t>(kind) >= 3) {
        Report("タイプ[WK0:%d]が不正です", kind);
        return 0;
    }
    if (kind == 0) {
        UpdateWobble();
        ownPosition = position;
        above = 0;
    }
    if ((flagsB & kB7FloatLayer) != 0) {
        Report("esp24にＲ32バッファのフラグが立っています");
        flagsB &= ~kB7FloatLayer;
    }
    flagsA |= kA10 | kA20Display3D;
    return 1;
}

void EspSurfaceElement::Update()
{
    // The last Update left picture coordinates in position; the base must move the element from
    // its own, or the motion would build on converted values.
    if (kind == 0)
        position = ownPosition;
    EspParticle::Update();
    if (kind != 0)
        return;
    ownPosition = position;
    D3DXVECTOR3 p(worldPos.x, worldPos.y, worldPos.z);
    D3DXVec3TransformCoord(&p, &p, &EspManager::GetHeightFieldInverse());
    above = p.z > 0.0f ? 1 : 0;
    // Height-field units times ten: a local point (0.5, -0.2) is drawn at (5, -2).
    position = D3DXVECTOR4(p.x * kElementScale, p.y * kElementScale, 0.0f, 0.0f);
}

bool EspSurfaceElement::RingWave(D3DXVECTOR4* centre, D3DXVECTOR4* wave) const
{
    const D3DXVECTOR3 v0 = Vector(0);
    // Without a period the wave term is undefined: no wave.
    if (v0.x == 0.0f)
        return false;
    const float alpha = colour.w;
    if (HasVectors() && v0.y != 0.0f) {
        *centre = D3DXVECTOR4(worldPos.x, 0.0f, worldPos.z, scaleX);
        *wave = D3DXVECTOR4(v0.x, v0.y, alpha, 1.0f);
        return true;
    }
    // The ring offset grows with the frame and wraps every four periods: period 5, rate 2 and
    // frame 13 give 26 mod 20 = 6.
    const float r = std::fmod(scaleAnim[0] * frame, 4.0f * v0.x);
    if (!std::isfinite(r))
        return false;
    *centre = D3DXVECTOR4(worldPos.x, 0.0f, worldPos.z, r);
    *wave = D3DXVECTOR4(v0.x, kEndlessRange, alpha, 1.0f);
    return true;
}

void EspSurfaceElement::Draw()
{
    if (kind == 0) {
        if (above == 0)
            return;
        const std::uint16_t part = partNo;
        const D3DXMATRIX* parent = parentMatrix;
        // The position is already in picture coordinates, so the parent matrix must not apply to
        // it; both members are put back after the draw.
        partNo = kPicturePart;
        parentMatrix = nullptr;
        EspParticle::Draw();
        partNo = part;
        parentMatrix = parent;
        return;
    }
    if (kind == 2) {
        D3DXVECTOR4 c, w;
        if (RingWave(&c, &w))
            EspManager::SetHeightWave(c, w);
        return;
    }
    EspParticle::Draw();
}

int EspSurfaceModel::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                           const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspEffectModel::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    savedScale = baseScale;
    return 1;
}

void EspSurfaceModel::Update()
{
    if (!IsAnchor()) {
        // Starts again from the scale saved at Start, since multiplying last frame's result would
        // compound: 2 under an anchor scale of 3 stays 6 instead of growing to 18.
        baseScale = savedScale;
        if (EspManager::HasSurfaceAnchor() != 0) {
            const D3DXVECTOR4& s = EspManager::GetSurfaceAnchorScale();
            baseScale = D3DXVECTOR3(baseScale.x * s.x, baseScale.y * s.y, baseScale.z * s.z);
        }
    }
    EspEffectModel::Update();
    if (IsAnchor()) {
        EspManager::SetSurfaceAnchor(1, position, D3DXVECTOR4(baseScale.x, baseScale.y, baseScale.z, 0.0f));
        return;
    }
    D3DXMATRIX s, r, t;
    D3DXMatrixScaling(&s, kSurfaceSpread, baseScale.y, kSurfaceSpread);
    MatrixRotationEuler(&r, D3DXVECTOR3(worldRot.x, worldRot.y, worldRot.z), kEulerOrder);
    // Only the height comes from position; x and z stay 0, so the horizontal moves made in Follow
    // do not shift the matrix.
    D3DXMatrixTranslation(&t, 0.0f, position.y + wobble.y, 0.0f);
    EspManager::SetHeightFieldMatrix(Then(Then(Then(s, r), t), startRot));
}

void EspSurfaceModel::Follow()
{
    if (EspManager::HasSurfaceAnchor() != 0) {
        position = EspManager::GetSurfaceAnchorPosition();
        return;
    }
    D3DXVECTOR4 eye, d;
    EspCameraLook(&eye, &d);
    // The height is left alone without an anchor; with eye.x 10 and d.x 0.6, x becomes 10 + 30 =
    // 40.
    position.x = eye.x + d.x * kAheadDistance;
    position.z = eye.z + d.z * kAheadDistance;
}

void EspSurfaceModel::Draw()
{
    if (IsAnchor())
        return;
    Follow();
    EspEffectModel::Draw();
}

void EspSurfaceModel::Release()
{
    EspEffectModel::Release();
    // IsAnchor reads the entry after the base Release, so that call must leave it in place.
    if (IsAnchor())
        EspManager::SetSurfaceAnchor(0, D3DXVECTOR4(0, 0, 0, 0), D3DXVECTOR4(0, 0, 0, 0));
}
