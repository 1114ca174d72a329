/*
 * Adds small behaviours to the basic particle: anchoring to a screen position, wrapping around a
 * repeating cell, riding along a chain of bones, raising a shared flag and setting a clip plane.
 * The Start methods refuse bad settings by returning 0. The tile and the clip plane copy what they
 * need into a record in Draw, and the record's own Draw later works from that copy alone.
 */
#include "esp/type/EspSmallVariants.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspManager.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/math/HwMatrix.h"
#include "obj/cObj.h"

#include <cmath>

namespace {

constexpr int kLastRiderBone = 223;
constexpr int kRootBone = 255;

} // namespace

int EspScreenAnchor::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                           const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    flagsA |= kA7PostLists;
    return 1;
}

void EspScreenAnchor::Update()
{
    // worldPos holds the screen position between updates, so the world point is put back before
    // the base update moves it. Without this the particle would be moved from last frame's screen
    // coordinates.
    worldPos = worldPoint;
    EspParticle::Update();
    worldPoint = worldPos;
    D3DXVECTOR3 s(0, 0, 0);
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
        camera->ProjectToScreen(&s, D3DXVECTOR3(worldPos.x, worldPos.y, worldPos.z));
    // The origin is shifted to the middle of the screen. With no camera the projected point stays
    // zero, which puts the particle at minus the half sizes.
    worldPos = D3DXVECTOR4(s.x - kHalfWidth, s.y - kHalfHeight, s.z, worldPos.w);
}

// Brings v to within half a cell of zero by removing whole cells. At 1.3 cells, ceil(0.8) = 1 is
// taken off and 0.3 remains; at -1.3 cells, ceil(-1.8) = -1 gives -0.3. Infinite and NaN input
// gives 0.
float EspWrapTile::Wrap(float v)
{
    if (!std::isfinite(v))
        return 0.0f;
    // From 2^24 on every float is whole, the quotient below rounds by many
    // cells and far out a step of one cell moves nothing, so the steps
    // would never end: there the exact remainder places it.
    if (std::fabs(v) >= kWholeFrom)
        v = std::fmod(v, kCell);
    else if (v < -kHalfCell || v > kHalfCell)
        v -= kCell * std::ceil((v - kHalfCell) / kCell);
    // Rounding may leave it a step outside.
    while (v < -kHalfCell)
        v += kCell;
    while (v > kHalfCell)
        v -= kCell;
    return v;
}

void EspWrapTile::Update()
{
    EspParticle::Update();
    position.x = Wrap(position.x);
    position.y = Wrap(position.y);
}

void EspWrapTile::Draw()
{
    auto* r = NewRecord<EspWrapTileRecord>();
    if (r == nullptr)
        return;
    BuildWorldMatrix(&r->world);
    // Leaving here means the record never reaches EnterDraw, so an invisible tile is not drawn.
    if (!(alphaGain > 0.0f))
        return;
    FillDrawRecord(r);
    r->tilePosition = position;
    EnterDraw(r);
}

// Copies go to the side opposite the tile's offset, so the cell stays covered as the tile drifts.
// An offset of (0.2, -0.1) cells gives moves of (-1, 0), (0, 1) and (-1, 1) cells. An axis at
// exactly 0 needs no copy, so n is 0, 1 or 3 and the array must hold three.
int EspWrapTileRecord::CopyMoves(float x, float y, D3DXVECTOR2* moves)
{
    constexpr float c = EspWrapTile::kCell;
    int n = 0;
    const float mx = x < 0.0f ? c : x > 0.0f ? -c : 0.0f;
    const float my = y < 0.0f ? c : y > 0.0f ? -c : 0.0f;
    if (mx != 0.0f)
        moves[n++] = D3DXVECTOR2(mx, 0.0f);
    if (my != 0.0f)
        moves[n++] = D3DXVECTOR2(0.0f, my);
    if (mx != 0.0f && my != 0.0f)
        moves[n++] = D3DXVECTOR2(mx, my);
    return n;
}

void EspWrapTileRecord::Draw()
{
    if (!DrawWorkOn())
        return;
    Render();
    const D3DXMATRIX saved = world;
    D3DXVECTOR2 moves[3];
    const int n = CopyMoves(tilePosition.x, tilePosition.y, moves);
    for (int i = 0; i < n; ++i) {
        D3DXMATRIX t;
        D3DXMatrixTranslation(&t, moves[i].x, moves[i].y, 0.0f);
        // The shift is multiplied on after the tile's own matrix, so its rotation and scale don't
        // affect it. Starting from the saved matrix each time keeps the shifts from adding up.
        D3DXMatrixMultiply(&world, &saved, &t);
        Render();
    }
    world = saved;
}

EspBoneRider::~EspBoneRider()
{
    rider.Clear();
}

int EspBoneRider::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                        const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    if (e.S16(Ef2::kEntryDetachFrame) != 0) {
        Report("切り離されない設定では使用できません。releaseTimeを0にしてください。");
        return 0;
    }
    lastPart = Word(0);
    const D3DXVECTOR3 v0 = Vector(0);
    runSpeed = v0.x * 0.1f;
    runAccel = v0.y * 0.01f;
    runPosition = v0.z;
    // The span counts the gaps between bones: parts 10 to 14 give 4, and runPosition may go from 0
    // up to but not including 4.
    span = lastPart - partNo;
    if (span <= 0) {
        Report("乗せるパーツ番号[%d～%d]が不正です。", static_cast<int>(partNo), lastPart);
        return 0;
    }
    if (parent == nullptr || (lastPart > kLastRiderBone && lastPart != kRootBone)) {
        Report("親モデルが存在しません");
        return 0;
    }
    if (parent->HasBone(lastPart) == 0) {
        Report("パーツ番号２[%d](WK0)は親モデルに存在しません", lastPart);
        return 0;
    }
    rider.Set(parent);
    basePosition = position;
    return 1;
}

// The whole part of run picks the bone pair and the fraction blends them: from part 10, a run of
// 2.25 lies a quarter of the way from bone 12 to bone 13. run must not be negative. On false, out
// is not written.
bool EspBoneRider::Placement(float run, D3DXMATRIX* out) const
{
    cObj* parent = rider.Get();
    if (parent == nullptr)
        return false;
    const int i = static_cast<int>(run);
    const int a = partNo + i, b = a + 1;
    if (parent->HasBone(a) == 0 || parent->HasBone(b) == 0)
        return false;
    const cModelNode* na = parent->GetBone(a);
    const cModelNode* nb = parent->GetBone(b);
    if (na == nullptr || nb == nullptr)
        return false;
    MatrixLerp(out, na->world, nb->world, run - static_cast<float>(i));
    return true;
}

void EspBoneRider::Update()
{
    // The ride ends when the link to the parent is gone, before anything reads its bones.
    if (rider.Get() == nullptr) {
        Kill();
        return;
    }
    const float t = CurrentTimeScale();
    runPosition += runSpeed * t;
    runSpeed += runAccel * t;
    // Leaving the chain at either end kills the particle, and the negated comparison catches a NaN
    // too. It also guarantees Placement a run inside the span.
    if (!(runPosition >= 0.0f) || static_cast<int>(runPosition) >= span) {
        Kill();
        return;
    }
    // Step and FinishUpdate are called separately here so that the position can be set from the
    // bones between them.
    Step();
    D3DXMATRIX l;
    // A bone missing inside the run leaves this frame unplaced.
    if (Placement(runPosition, &l)) {
        // The start position acts as an offset in the blended bone's space, with the wobble added
        // before the transform, so both turn with the bone.
        const D3DXVECTOR3 p(wobble.x + basePosition.x, wobble.y + basePosition.y, wobble.z + basePosition.z);
        D3DXVECTOR3 q;
        D3DXVec3TransformCoord(&q, &p, &l);
        position = D3DXVECTOR4(q, position.w);
        if ((flagsA & kA20Display3D) != 0) {
            startRot = l;
            // The translation is cleared because position already carries it; kept in the rotation
            // matrix it would be there twice.
            startRot._41 = startRot._42 = startRot._43 = 0.0f;
        }
    }
    FinishUpdate();
}

int EspAreaFlag::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                       const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    flagNumber = Word(0);
    if (flagNumber != 0) {
        Report("フラグ番号[%d]が不正です", flagNumber);
        return 0;
    }
    return 1;
}

void EspAreaFlag::Update()
{
    EspParticle::Update();
    // An atomic OR keeps bits that other threads set at the same moment. The flag is raised again
    // in each update and not lowered here.
    EspManager::EffectFlags().fetch_or(EspManager::EffectFlag(0), std::memory_order_acq_rel);
}

int EspClipPlane::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                        const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    mode = Word(0);
    return 1;
}

void EspClipPlane::Draw()
{
    auto* r = NewRecord<EspClipPlaneRecord>();
    if (r == nullptr)
        return;
    BuildWorldMatrix(&r->world);
    FillDrawRecord(r);
    // The plane passes through the particle's origin and faces along its local z axis. A matrix
    // that flattens that axis to nothing falls back to world z, so the record never gets a zero
    // normal.
    D3DXVECTOR3 n(0, 0, 1), o(0, 0, 0), p;
    D3DXVec3TransformNormal(&n, &n, &r->world);
    const float l = D3DXVec3Length(&n);
    n = l > 0.0f ? n * (1.0f / l) : D3DXVECTOR3(0, 0, 1);
    D3DXVec3TransformCoord(&p, &o, &r->world);
    r->normal = D3DXVECTOR4(n, 0.0f);
    r->point = D3DXVECTOR4(p, 1.0f);
    r->mode = mode;
    EnterDraw(r);
}

// Builds the plane equation and carries it into the space after the view-projection, where
// Direct3D 9 expects clip planes when a vertex shader runs. Normal (0, 1, 0) at height 5 gives (0,
// 1, 0, -5), which is positive above 5, the side that is kept. Planes transform by the inverse
// transpose, and a matrix without an inverse is replaced by the identity.
void EspClipPlaneRecord::DevicePlane(const D3DXVECTOR4& n, const D3DXVECTOR4& p, const D3DXMATRIX& vp, float out[4])
{
    const float plane[4] = {n.x, n.y, n.z, -(n.x * p.x + n.y * p.y + n.z * p.z)};
    D3DXMATRIX inv;
    if (D3DXMatrixInverse(&inv, nullptr, &vp) == nullptr)
        D3DXMatrixIdentity(&inv);
    // plane x transpose(inverse): out_j = sum_i plane_i inv(j, i).
    for (int j = 0; j < 4; ++j)
        out[j] = plane[0] * inv(j, 0) + plane[1] * inv(j, 1) + plane[2] * inv(j, 2) + plane[3] * inv(j, 3);
}

void EspClipPlaneRecord::Draw()
{
    if (!DrawWorkOn())
        return;
    // The clip plane is device state that outlives this record: mode 1 turns it on for what is
    // drawn afterwards, and a record with another mode turns it off again.
    if (mode != 1) {
        Hw::SetClipPlaneEnable(0);
        return;
    }
    D3DXMATRIX vp;
    const cEspRecordServices& s = EspRecordServices();
    if (s.viewProjection != nullptr)
        s.viewProjection(&vp);
    else
        D3DXMatrixIdentity(&vp);
    float plane[4];
    DevicePlane(normal, point, vp, plane);
    Hw::SetClipPlaneEnable(1);
    Hw::SetClipPlane(plane);
}
