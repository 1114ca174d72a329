/*
 * Draws one textured quad with a scrolling texture window in three variants: a sheet held in front
 * of the camera, a placed plane with an optional soft border, and a mirror built on that plane.
 * Start reads the effect words into the window, speeds and limits, and Update moves the particle
 * and then the window. Draw turns both into corner data through Cell and hands it on as a draw
 * record through BuildQuadRecord. The placed plane keeps its uncorrected alpha and angles apart,
 * because its camera corrections overwrite the live values each update. The mirror also writes its
 * plane into the shared cMirrorPlane, under the manager lock.
 */
#include "esp/type/EspScrollPlane.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "obj/EspLocks.h"
#include "esp/shader/EspShader.h"
#include "esp/type/EspVertexRecord.h"
#include "hw/math/HwMatrix.h"
#include "model/cMirrorPlane.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kWrap = 1000.0f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kSteepPitch = 0.6f;
constexpr int kLastFacing = 2;
constexpr int kMaxEdgeFade = 100;
constexpr int kMaxMirrorType = 4;
constexpr int kMaxMirrorSize = 2;
constexpr std::uint32_t kC25 = 1u << 25;

} // namespace

void EspScrollWindow::SetWindows(std::int32_t wk0, std::int32_t wk1)
{
    windowU = 1000 + 100 * wk0;
    windowV = 1000 + 100 * wk1;
}

// The single correction is enough as long as a step stays below 1000 in size: 990 moved by 30
// gives 1020, which comes back as 20, and 10 moved by -30 gives -20, which becomes 980.
void EspScrollWindow::Step(float t)
{
    auto wrap = [](float v) {
        if (v >= kWrap)
            return v - kWrap;
        if (v < 0.0f)
            return v + kWrap;
        return v;
    };
    scrollU = wrap(scrollU + speedU * t);
    scrollV = wrap(scrollV + speedV * t);
}

// With scrollU 250 and a WK0 of 2 the window is 1200 wide, so u runs from 0.25 to 1.45. The far
// edge may pass 1, since the width is added after wrapping.
void EspScrollWindow::Window(float out[4]) const
{
    out[0] = scrollU / kWrap;
    out[1] = scrollV / kWrap;
    out[2] = (scrollU + static_cast<float>(windowU)) / kWrap;
    out[3] = (scrollV + static_cast<float>(windowV)) / kWrap;
}

D3DXVECTOR4 EspPlaneBase::VertexColour() const
{
    const float e = (flagsC & kC29Raw) != 0 ? 1.0f : EspShader::ExposureScale();
    return D3DXVECTOR4(colour.x * e, colour.y * e, colour.z * e, colour.w * alphaGain);
}

// Picks the vertex layout in BuildQuadRecord. Cell fills the mask coordinates in either case, so
// the two need not agree on when they are used.
bool EspPlaneBase::MaskCoordinates() const
{
    return drawKind == 2 || (flagsA & kA27Mask) != 0 || entry.U16(Ef2::kEntryTexture) > 253;
}

void EspPlaneBase::Cell(EspVertexSet* v, const float x[2], const float y[2], const float f[4],
                        const D3DXVECTOR4 c[4]) const
{
    float w[4];
    scroll.Window(w);
    const bool maskIsUv = drawKind == 2 && (flagsA & kA27Mask) == 0;
    v->count = 4;
    for (int k = 0; k < 4; ++k) {
        const int i = k & 1, j = k >> 1; // strip order: top left, top right, bottom left, bottom right
        // f is ordered u0, v0, u1, v1, so the column i picks entry 0 or 2 and the row j picks
        // entry 1 or 3. A fraction of 0.5 in a window from 0.25 to 1.45 gives u = 0.85.
        const float fu = f[2 * i], fv = f[1 + 2 * j];
        v->positions[k] = D3DXVECTOR3(x[i], y[j], 0.0f);
        v->uvs[k][0] = w[0] + fu * (w[2] - w[0]);
        v->uvs[k][1] = w[1] + fv * (w[3] - w[1]);
        v->maskUvs[k][0] = maskIsUv ? v->uvs[k][0] : fu;
        v->maskUvs[k][1] = maskIsUv ? v->uvs[k][1] : fv;
        v->colours[k] = c[k];
    }
}

// A record whose vertices could not be written is dropped before EnterDraw, so a failure leaves
// nothing of this quad in the draw. World, layout and primitive are filled in before Write is
// handed the record.
int EspPlaneBase::BuildQuadRecord(const D3DXMATRIX& world, const EspVertexSet& v)
{
    EspVertexDrawRecord* r = EspVertexRecord::Take(*this);
    if (r == nullptr)
        return 0;
    r->world = world;
    r->layout = MaskCoordinates() ? EspVertexDrawRecord::kPosTexMaskColour : EspVertexDrawRecord::kPosTexColour;
    r->primitive = D3DPT_TRIANGLESTRIP;
    FillDrawRecord(r);
    if (EspVertexRecord::Write(*this, r, v) == 0)
        return 0;
    EnterDraw(r);
    return 1;
}

namespace {

constexpr float kWholeX[2] = {-1.0f, 0.0f};
constexpr float kWholeY[2] = {0.0f, -1.0f};
constexpr float kWholeF[4] = {0.0f, 0.0f, 1.0f, 1.0f};

} // namespace

// Type 11.

int EspViewPlane::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                        const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    scroll = EspScrollWindow();
    scroll.SetWindows(Word(0), Word(1));
    scroll.speedU = static_cast<float>(Word(2));
    scroll.speedV = static_cast<float>(Word(3));
    // The start position is read as settings, not as a place: y is a fixed height and -z the
    // distance ahead, so a z of -500 means 500 units in front of the eye.
    viewHeight = position.y;
    viewDistance = -position.z;
    return 1;
}

void EspViewPlane::Update()
{
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        const D3DXVECTOR4& eye = camera->View().GetEye();
        D3DXVECTOR4 d = camera->View().GetTarget() - eye;
        const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
        // With eye and target at the same point the direction stays zero and the sheet sits at the
        // eye, avoiding a division by zero.
        if (l > 0.0f)
            d = d * (1.0f / l);
        position = eye + d * viewDistance;
        // The height replaces the one found along the view direction, so the sheet doesn't rise or
        // sink when the camera pitches. Without a camera the last position stays, and the window
        // still scrolls.
        position.y = viewHeight;
    }
    EspParticle::Update();
    scroll.Step(timeScale);
}

void EspViewPlane::Draw()
{
    D3DXMATRIX world;
    BuildWorldMatrix(&world);
    // Written as a negated comparison so that a NaN gain is also skipped.
    if (!(alphaGain > 0.0f))
        return;
    const D3DXVECTOR4 c = VertexColour();
    const D3DXVECTOR4 cs[4] = {c, c, c, c};
    EspVertexSet v;
    Cell(&v, kWholeX, kWholeY, kWholeF, cs);
    BuildQuadRecord(world, v);
}

// Type 13.

int EspScrollPlane::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                          const D3DXVECTOR4& rot, std::uint32_t seed)
{
    if (RefusesPrimitive(e) || EspParticle::Start(e, parent, matrix, rot, seed) == 0)
        return 0;
    savedAlpha = colour.w;
    savedAngles = worldRot;
    scroll = EspScrollWindow();
    scroll.SetWindows(Word(0), Word(1));
    scroll.speedU = static_cast<float>(Word(2));
    scroll.speedV = static_cast<float>(Word(3));
    // WK6 is a divisor for slow scrolling: WK2 = 50 with WK6 = 10 moves 5 thousandths per unit of
    // time. Zero or a negative value leaves the speeds as they are.
    if (Word(6) > 0) {
        scroll.speedU /= static_cast<float>(Word(6));
        scroll.speedV /= static_cast<float>(Word(6));
    }
    facingMode = Word(4);
    edgeFade = static_cast<float>(Word(5)) * 0.01f;
    yawOffset = static_cast<float>(Word(7)) * (1.0f / 360.0f) * kTwoPi;
    // Mode 2 takes the roll out of the particle's own rotation, because Update applies it again
    // through the camera-dependent angle; left in place it would count twice.
    if (facingMode == 2) {
        savedRoll = rotation.z;
        rotation.z = 0.0f;
    }
    if (facingMode > kLastFacing) {
        Report("Wk4[%d]が不正です。", facingMode);
        return 0;
    }
    // At 100 the border's inner lines meet in the middle (b = 0.5 in GridCell); a larger value
    // would make them cross and turn the centre cells inside out.
    if (Word(5) > kMaxEdgeFade) {
        Report("Wk5（アルファ処理値）は100以下に設定してください");
        return 0;
    }
    if ((flagsA & kA27Mask) != 0 || edgeFade != 0.0f)
        setVcShader();
    return 1;
}

void EspScrollPlane::Update()
{
    // The base update must continue from the uncorrected values. Without this restore, last
    // frame's steep-view fade and camera roll would be applied again on top of themselves, and
    // alpha would sink frame by frame.
    colour.w = savedAlpha;
    worldRot = savedAngles;
    EspParticle::Update();
    savedAlpha = colour.w;
    savedAngles = worldRot;
    scroll.Step(timeScale);
    if (facingMode != 1 && facingMode != 2)
        return;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return;
    const Hw::cCameraView& view = camera->View();
    worldRot.z -= view.GetAngles().z;
    const D3DXVECTOR4 d = view.GetTarget() - view.GetEye();
    // p is the absolute sine of the camera's pitch. Up to 0.6 alpha is untouched; at 0.7 it is
    // multiplied by (0.9 - 0.7) * 2.5 = 0.5, and from 0.9 on it is 0.
    const float p = std::fabs(std::sin(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))));
    if (p > kSteepPitch)
        colour.w = std::max(0.0f, (0.9f - p) * 2.5f * colour.w);
    if (facingMode != 2)
        return;
    D3DXMATRIX roll, yaw;
    MatrixRotationAxis(&roll, D3DXVECTOR3(0, 0, 1), savedRoll);
    MatrixRotationAxis(&yaw, D3DXVECTOR3(0, 1, 0), view.GetYaw() - yawOffset);
    // The plane's x axis is turned by the saved roll and then by the camera's yaw, and its angle
    // from the y axis in the xy plane becomes the correction. With both angles zero, v stays (1,
    // 0, 0) and a quarter turn is subtracted.
    D3DXVECTOR3 v(1, 0, 0);
    D3DXVec3TransformNormal(&v, &v, &roll);
    D3DXVec3TransformNormal(&v, &v, &yaw);
    worldRot.z -= std::atan2(v.x, v.y);
}

D3DXVECTOR4 EspScrollPlane::DrawColour() const
{
    D3DXVECTOR4 c = VertexColour();
    if (handle != nullptr && (handle->flags & EspHandle::kFlagColour) != 0)
        for (int i = 0; i < 4; ++i)
            (&c.x)[i] *= handle->colour[i];
    // Colour is multiplied by alpha before alpha itself is rescaled; the other order would darken
    // it by the size factor too. Alpha 0.8 with a factor of 1 gives colour times 0.8 and alpha
    // 0.4.
    if (blendType == 6 || blendType == 12) {
        c.x *= c.w;
        c.y *= c.w;
        c.z *= c.w;
        c.w *= entry.F32(Ef2::kEntrySizeFactor) * 0.5f;
    }
    return c;
}

void EspScrollPlane::GridCell(int i, int j, const D3DXVECTOR4& c, EspVertexSet* v) const
{
    // The border is half of edgeFade wide on each side. An edgeFade of 0.2 gives b = 0.1, so the x
    // lines lie at -1, -0.9, -0.1 and 0 and the texture fractions at 0, 0.1, 0.9 and 1.
    const float b = edgeFade * 0.5f;
    const float xs[4] = {-1.0f, b - 1.0f, -b, 0.0f};
    const float ys[4] = {0.0f, -b, b - 1.0f, -1.0f};
    const float fs[4] = {0.0f, b, 1.0f - b, 1.0f};
    D3DXVECTOR4 clear = c;
    clear.w = 0.0f;
    const float x[2] = {xs[i], xs[i + 1]};
    const float y[2] = {ys[j], ys[j + 1]};
    const float f[4] = {fs[i], fs[j], fs[i + 1], fs[j + 1]};
    D3DXVECTOR4 cs[4];
    for (int k = 0; k < 4; ++k) {
        // Colour depends on the grid line and not on the cell, so neighbouring cells agree along
        // their shared edge and no seam shows.
        const int gi = i + (k & 1), gj = j + (k >> 1);
        cs[k] = gi == 0 || gi == 3 || gj == 0 || gj == 3 ? clear : c;
    }
    Cell(v, x, y, f, cs);
}

// Cells entered before a failure stay in the draw; nothing takes them back.
int EspScrollPlane::DrawGrid(const D3DXMATRIX& world, const D3DXVECTOR4& c)
{
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            EspVertexSet v;
            GridCell(i, j, c, &v);
            if (BuildQuadRecord(world, v) == 0)
                return 0;
        }
    return 1;
}

void EspScrollPlane::Draw()
{
    D3DXMATRIX world;
    BuildWorldMatrix(&world);
    if (!(alphaGain > 0.0f))
        return;
    const D3DXVECTOR4 c = DrawColour();
    if (edgeFade != 0.0f) {
        DrawGrid(world, c);
        return;
    }
    const D3DXVECTOR4 cs[4] = {c, c, c, c};
    EspVertexSet v;
    Cell(&v, kWholeX, kWholeY, kWholeF, cs);
    BuildQuadRecord(world, v);
}

// Type 12.

int EspMirror::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
                     std::uint32_t seed)
{
    if (EspScrollPlane::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    // The narrowing to eight bits turns -1 into 255, so the upper limits below reject it as well.
    mirrorType = static_cast<std::uint8_t>(Word(15));
    mirrorTextureSize = static_cast<std::uint8_t>(Word(14));
    mirrorBlur = static_cast<std::uint8_t>(Word(13));
    if (mirrorType > kMaxMirrorType) {
        Report("WK15:鏡タイプ[%d]が不正です", mirrorType);
        return 0;
    }
    if (mirrorTextureSize > kMaxMirrorSize) {
        Report("WK14:鏡テクスチャサイズ[%d]が不正です", mirrorTextureSize);
        return 0;
    }
    if (mirrorBlur > 1) {
        Report("WK13:鏡ぼかしタイプ[%d]が不正です", mirrorBlur);
        return 0;
    }
    // Draw kind 2 makes Cell repeat the texture coordinates as mask coordinates unless the mask
    // bit is set. The raw flag set below keeps the exposure out of VertexColour.
    drawKind = mirrorBlur != 0 ? 3 : 2;
    flagsA |= kA6PassCopy;
    flagsC |= kC25 | kC29Raw;
    if (mirrorType != 1) {
        // One update is run ahead so that the plane registered here already has its camera
        // corrections, before the first Draw registers it again.
        EspScrollPlane::Update();
        RegisterPlane();
    }
    return 1;
}

void EspMirror::Draw()
{
    // Type 1 draws its quad without registering a plane, types 2 and 4 register without drawing,
    // and types 0 and 3 do both.
    if (mirrorType != 2 && mirrorType != 4)
        EspScrollPlane::Draw();
    if (mirrorType != 1)
        RegisterPlane();
}

void EspMirror::RegisterPlane()
{
    D3DXMATRIX m;
    BuildWorldMatrix(&m);
    // The plane's normal is the quad's local z axis in world space. It is normalised because the
    // world matrix may carry scale; a zero length is left as it is.
    D3DXVECTOR3 n(0, 0, 1);
    D3DXVec3TransformNormal(&n, &n, &m);
    const float l = D3DXVec3Length(&n);
    if (l > 0.0f)
        n = n * (1.0f / l);
    const D3DXVECTOR4 point(m._41, m._42, m._43, 1.0f);
    const D3DXVECTOR4 normal(n.x, n.y, n.z, 1.0f);
    // The guard also covers the blur write below, so plane and blur change under one lock. Blur is
    // only ever raised here, never cleared.
    EspLockGuard guard(EspLocks::Manager());
    cMirrorPlane::Set(point, normal, mirrorType == 3 || mirrorType == 4 ? 1 : 0, mirrorTextureSize);
    if (mirrorBlur == 1)
        cMirrorPlane::Get().blur = 1;
}
