/*
 * Draws a row of flare sprites along the line from a light through the screen centre, as bright as
 * the light is visible. Visibility comes from a GPU query around a test sprite: Draw enters that
 * sprite, and a later Update reads how many pixels passed. Draw then walks the entries of a source
 * effect and lends each one the particle's own colour, scale, texture and place fields to build
 * its record. For that reason lightPos, savedAlpha and savedRotation hold the lasting values, and
 * both Update and Draw start from them.
 */
#include "esp/type/EspLensFlare.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspBank.h"
#include "esp/EspBankTable.h"
#include "hw/graphic/GpuQueryPool.h"
#include "hw/graphic/HwScreen.h"
#include "esp/type/EspTypeCommon.h"
#include "hw/math/HwMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kCoreOwner = 1;
constexpr std::int32_t kCoreCallId = 255;
constexpr int kEulerOrder = 5;
constexpr float kDegree = 0.017453292f;
constexpr float kAspect = 0.5625f;
constexpr float kPi = 3.14159265f;
constexpr std::uint32_t kParamSeparateScale = 1u << 20;

// Element entry fields (the embedded particle record's, from the entry).
constexpr std::size_t kParams = Ef2::kEntryParticleParams;
constexpr std::size_t kElemParamFlags = kParams + Ef2::kParamFlags;
constexpr std::size_t kElemOffsetX = kParams + Ef2::kParamPosition;
constexpr std::size_t kElemRotation = kParams + Ef2::kParamRotation;
constexpr std::size_t kElemScaleY = kParams + Ef2::kParamScaleY;
constexpr std::size_t kElemScaleX = kParams + Ef2::kParamScaleX;
constexpr std::size_t kElemColour = kParams + Ef2::kParamColour;
constexpr std::size_t kElemScaleZ = kParams + Ef2::kParamScaleZ;

float CameraRoll()
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    return camera != nullptr ? camera->View().GetAngles().z : 0.0f;
}

// A texture as EspManager::FindTexture finds it for the owner (its own
// bank first, but not the core bank's; then the first registered under
// the number), from the bank already known: no bank look-up under the
// manager lock for every element of every frame.
const EspTextureRec* BankTexture(std::uint32_t owner, const EspBank* bank, std::uint32_t number)
{
    const EspTextureRec* found = nullptr;
    if (owner != kCoreOwner && bank != nullptr)
        bank->FindTexture(number, &found);
    return found != nullptr ? found : EspBank::ChainedTexture(number);
}

// One axis of the screen-edge fade.
float Edge(float a, float e, float inner, float outer)
{
    // Full up to inner, then straight down to 0 at outer: with 576 and 640, an e of 608 halves the
    // alpha.
    if (e > outer)
        return 0.0f;
    if (e >= inner && outer > inner)
        a *= 1.0f - (e - inner) / (outer - inner);
    return std::max(a, 0.0f);
}

} // namespace

void EspOcclusionDrawRecord::Draw()
{
    // Begin and End enclose this one render so that the query counts just its pixels. Without a
    // slot the sprite is drawn uncounted.
    if (querySlot != -1)
        GpuQueryPool::Begin(querySlot);
    Render();
    if (querySlot != -1)
        GpuQueryPool::End(querySlot);
}

int EspLensFlare::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                        const D3DXVECTOR4& rot, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rot, seed) == 0)
        return 0;
    callId = 0;
    outerX = outerY = 0.0f;
    rollWithCamera = 0;
    // Cleared before the checks below, so that Release after a refused Start finds no slot to give
    // back.
    querySlot = -1;
    sourceMode = Word(0);
    const std::int32_t number = Word(1), wantedId = Word(2);
    angleRange = Word(3);
    noFadeAngle = Word(4);
    const std::int32_t margin = Word(5);
    fadeDistance = static_cast<float>(Word(6));
    fadeStartDistance = static_cast<float>(Word(7));
    rollWithCamera = static_cast<std::uint8_t>(Word(8));
    spacingScale = Vector(0).x;
    if (spacingScale == 0.0f)
        spacingScale = 1.0f;
    outerX = 640.0f;
    outerY = 360.0f;
    // Each unit of margin moves the start of the fade inward by 2 percent of the outer limit:
    // margin 10 gives b = -20 and an innerX of 0.7 * 640 = 448.
    float b = static_cast<float>(margin) * -2.0f;
    // A negative margin moves the outer limit past the screen edge instead: -20 gives k = 1.2, an
    // outerX of 768 and an innerX of 0.88 * 768, about 676.
    if (HasWords() && margin < 0) {
        const float k = 1.0f + static_cast<float>(-margin) * 0.01f;
        outerX = k * 640.0f;
        outerY = k * 360.0f;
        b = -2.0f;
    }
    innerX = (b + 90.0f) * 0.01f * outerX;
    innerY = (b + 90.0f) * 0.01f * outerY;
    flagsA |= kA7PostLists;
    // Picks where the elements come from: mode 0 takes another variant of the own effect, mode 1 a
    // numbered effect in the core bank under a fixed call id, mode 3 a numbered effect in the own
    // bank.
    switch (sourceMode) {
    case 0:
        sourceOwner = ownerId;
        sourceBank = bank;
        elementEffect = effectNumber;
        callId = wantedId;
        // The own id would make the flare draw its own entry as an element.
        if (wantedId == e.U8(Ef2::kEntryVariant)) {
            Report("callId[%d]が不正です。(自分自身と同じＩＤを呼ぼうとしています)", wantedId);
            return 0;
        }
        break;
    case 1:
        sourceOwner = kCoreOwner;
        sourceBank = EspManager::FindBank(kCoreOwner);
        elementEffect = number;
        callId = kCoreCallId;
        break;
    case 2:
        sourceBank = nullptr;
        Report("Room指定での呼び出しは使えなくなりました");
        return 0;
    case 3:
        sourceOwner = ownerId;
        sourceBank = bank;
        elementEffect = number;
        callId = wantedId;
        break;
    default:
        Report("効果タイプ[%d](WK0)が不正です", sourceMode);
        return 0;
    }
    // The cast turns a negative angle into a huge number, so one comparison covers both ends of
    // the range.
    if (static_cast<std::uint32_t>(angleRange) > 360) {
        Report("角度減衰の範囲設定[%d](WK3)が不正です。0～360以内にしてください", angleRange);
        return 0;
    }
    if (static_cast<std::uint32_t>(noFadeAngle) > 360) {
        Report("角度減衰の減衰しない範囲[%d](WK4)が不正です。0～360以内にしてください", noFadeAngle);
        return 0;
    }
    // Keeps the fall-off in AngleFade from having a negative width; equal angles are allowed and
    // give a hard edge.
    if (angleRange < noFadeAngle) {
        Report("角度減衰の範囲設定[%d](WK3)よりも角度減衰の減衰しない範囲[%d](WK4)のほうが大きいです。", angleRange,
               noFadeAngle);
        return 0;
    }
    if (fadeDistance < 0.0f) {
        Report("減衰距離[%f](WK6)が不正です。０以上にしてください", static_cast<double>(fadeDistance));
        return 0;
    }
    if (fadeStartDistance < 0.0f) {
        Report("減衰開始距離[%f](WK7)が不正です。０以上にしてください", static_cast<double>(fadeStartDistance));
        return 0;
    }
    if (fadeStartDistance > fadeDistance) {
        Report("減衰開始距離[%f](WK7)が[%f](WK6)より大きいです。", static_cast<double>(fadeStartDistance),
               static_cast<double>(fadeDistance));
        return 0;
    }
    savedAlpha = colour.w;
    savedRotation = rotation;
    // Taken last, when nothing can refuse the start any more, so a failed Start holds no query
    // slot.
    querySlot = GpuQueryPool::Allocate(GpuQueryPool::kPermanent);
    return 1;
}

void EspLensFlare::Update()
{
    // The parent's forward axis as pitch and yaw. An axis along +X gives yaw 90 degrees and pitch
    // 0, one along +Y gives pitch -90. Taking the difference of two transformed points drops the
    // parent's translation.
    if (parentMatrix != nullptr) {
        D3DXVECTOR3 o, f;
        const D3DXVECTOR3 zero(0, 0, 0), ahead(0, 0, 1);
        D3DXVec3TransformCoord(&o, &zero, parentMatrix);
        D3DXVec3TransformCoord(&f, &ahead, parentMatrix);
        const D3DXVECTOR3 d = f - o;
        facingTilt = D3DXVECTOR4(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)), std::atan2(d.x, d.z), 0, 0);
    }
    // The last update's results are replaced by the lasting values before the base step runs.
    // savedRotation is not refreshed afterwards, so each update begins from the rotation that
    // Start left.
    rotation = savedRotation;
    worldPos = lightPos;
    colour.w = savedAlpha;
    EspParticle::Update();
    // Saved before the gain is multiplied in, or the gain would build up from one update to the
    // next.
    savedAlpha = colour.w;
    lightPos = worldPos;
    D3DXMATRIX m;
    // Called for the alphaGain it works out; the matrix itself is not used.
    BuildWorldMatrix(&m);
    colour.w *= alphaGain;
    // Without a camera the light counts as being at the screen centre, which makes screenPos 0, 0.
    D3DXVECTOR3 s(640.0f, 360.0f, 0.0f);
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
        camera->ProjectToScreen(&s, D3DXVECTOR3(lightPos.x, lightPos.y, lightPos.z));
    // Measured from the centre in a 1280 x 720 screen: a light at pixel 960, 180 becomes 320,
    // -180.
    screenPos = D3DXVECTOR4(s.x - 640.0f, s.y - 360.0f, s.z, 1.0f);
    // A negative result counts as no visible pixel.
    visiblePixels = querySlot != -1 ? std::max(GpuQueryPool::GetResult(querySlot), 0) : 0;
}

float EspLensFlare::EdgeFade(float a) const
{
    a = Edge(a, std::fabs(screenPos.x), innerX, outerX);
    return Edge(a, std::fabs(screenPos.y), innerY, outerY);
}

float EspLensFlare::AngleFade(float a) const
{
    if (a == 0.0f || angleRange == 0)
        return a;
    D3DXMATRIX r;
    MatrixRotationEuler(&r, D3DXVECTOR3(rotation.x, rotation.y, rotation.z), kEulerOrder);
    D3DXVECTOR3 facing;
    // The flare faces along its local -Z axis. Just the direction matters, since the vector is
    // normalised after the turn.
    const D3DXVECTOR3 back(0, 0, -7);
    D3DXVec3TransformNormal(&facing, &back, &r);
    D3DXVec3Normalize(&facing, &facing);
    D3DXVECTOR3 toCamera = EspTypeCommon::Eye() - D3DXVECTOR3(lightPos.x, lightPos.y, lightPos.z);
    D3DXVec3Normalize(&toCamera, &toCamera);
    // Rounding can push the dot product slightly past 1, where acos has no result.
    const float c = std::clamp(D3DXVec3Dot(&facing, &toCamera), -1.0f, 1.0f);
    // The angle off the axis is doubled, so the words give the full width of the cone. With
    // angleRange 90 and noFadeAngle 30, a camera 30 degrees off the axis counts as 60 and gets
    // half the alpha.
    const float angle = std::acos(c) * 2.0f * 360.0f / (2.0f * kPi);
    const auto range = static_cast<float>(angleRange), still = static_cast<float>(noFadeAngle);
    if (angle > range)
        return 0.0f;
    if (angle >= still && range > still)
        a *= 1.0f - (angle - still) / (range - still);
    return a;
}

float EspLensFlare::DistanceFade(float a) const
{
    if (!(fadeDistance > 0.0f))
        return a;
    return EspTypeCommon::DistanceFade(a, EspTypeCommon::EyeDistance(lightPos), fadeDistance, fadeStartDistance);
}

int EspLensFlare::ElementRecord()
{
    auto* r = EspTypeCommon::NewFrameRecord<EspParticleDrawRecord>(*this);
    if (r == nullptr)
        return 0;
    BuildWorldMatrix(&r->world);
    // The matrix starts with the own entry's pivot: move it to the
    // element's (a translation by d before the matrix adds d.x row 1 and
    // d.y row 2 to row 4).
    const float dx = elementPivot[0] - entry.F32(Ef2::kEntryPivot);
    const float dy = elementPivot[1] - entry.F32(Ef2::kEntryPivot + 4);
    D3DXMATRIX& w = r->world;
    w._41 += dx * w._11 + dy * w._21;
    w._42 += dx * w._12 + dy * w._22;
    w._43 += dx * w._13 + dy * w._23;
    w._44 += dx * w._14 + dy * w._24;
    // The gain is known only once BuildWorldMatrix has run; at zero the element is dropped before
    // it is entered.
    if (!(alphaGain > 0.0f))
        return 0;
    FillDrawRecord(r);
    // An element also counts as drawn when the manager's draw entries are not open, even if
    // EnterDraw took nothing.
    return EnterDraw(r) != 0 || EspManager::DrawEntriesOpen() == 0 ? 1 : 0;
}

int EspLensFlare::DrawElements(float a)
{
    Ef2::EffectDef def;
    if (sourceBank == nullptr)
        return 0;
    const auto number = static_cast<std::uint32_t>(elementEffect);
    const int found = number < Ef2::kHighEffects ? sourceBank->GetEffect(number, &def)
                                                 : sourceBank->GetEffectHigh(number, &def);
    if (found == 0)
        return 0;
    const int ownTexture = entry.U16(Ef2::kEntryTexture);
    const float lightX = screenPos.x, lightY = screenPos.y;
    bool first = true;
    float p0x = 0.0f, kx = 0.0f, ky = 0.0f, m = 1.0f;
    int drawn = 0;
    for (int i = 0; i < def.EntryCount(); ++i) {
        const Ef2::EmitterEntry el = def.Entry(i);
        // One effect can hold several sets of entries; callId picks the set that forms this flare.
        if ((el.FlagsA() & Ef2::kFlagADisabled) != 0 || el.U8(Ef2::kEntryVariant) != callId)
            continue;
        const int texNumber = el.U16(Ef2::kEntryTexture), maskNumber = el.U16(Ef2::kEntryMaskTexture);
        const EspTextureRec* tex = BankTexture(sourceOwner, sourceBank, static_cast<std::uint32_t>(texNumber));
        // A missing texture drops this element alone and the others are still drawn.
        if (tex == nullptr) {
            Report("テクスチャ[%d]が見つかりません", texNumber);
            continue;
        }
        const EspTextureRec* mask = nullptr;
        if ((flagsA & kA27Mask) != 0) {
            if ((mask = BankTexture(sourceOwner, sourceBank, static_cast<std::uint32_t>(maskNumber))) == nullptr) {
                Report("マスクテクスチャ[%d]が見つかりません", maskNumber);
                continue;
            }
        } else if (ownTexture >= 254) {
            if ((mask = BankTexture(sourceOwner, sourceBank, kTestTexture)) == nullptr) {
                Report("マスクテクスチャ[%d]が見つかりません（249番を使用しようとしています）", maskNumber);
                continue;
            }
        }
        // From here the particle's own fields describe the element, because BuildWorldMatrix and
        // FillDrawRecord work on the particle. Draw puts the old values back.
        texRec = tex;
        maskRec = mask;
        blendType = el.U8(Ef2::kEntryBlend);
        pattern = el.U8(Ef2::kEntryFirstPattern);
        colour = D3DXVECTOR4(el.F32(kElemColour), el.F32(kElemColour + 4), el.F32(kElemColour + 8),
                             el.F32(kElemColour + 12) * a);
        scaleX = el.F32(kElemScaleX);
        scaleY = el.F32(kElemScaleY);
        // With the flag, Z multiplies separate X and Y scales; without it X serves for both and
        // the entry's Y is ignored.
        if ((el.U32(kElemParamFlags) & kParamSeparateScale) != 0) {
            scaleX *= el.F32(kElemScaleZ);
            scaleY *= el.F32(kElemScaleZ);
        } else {
            scaleY = scaleX;
        }
        elementPivot[0] = el.F32(Ef2::kEntryPivot);
        elementPivot[1] = el.F32(Ef2::kEntryPivot + 4);
        worldRot = D3DXVECTOR4(el.F32(kElemRotation) * kDegree, el.F32(kElemRotation + 4) * kDegree,
                               el.F32(kElemRotation + 8) * kDegree, 0.0f);
        if (rollWithCamera != 0)
            worldRot.z -= CameraRoll();
        const float pix = el.F32(kElemOffsetX), piy = el.F32(kElemOffsetX + 4);
        // The first matching entry sits on the light and sets the ratio for the rest. With p0x =
        // 100 and the light at x = 200, kx is 2, so an element at -50 with spacing 1 lands at
        // -100, across the centre from the light.
        if (first) {
            first = false;
            p0x = pix;
            kx = p0x != 0.0f ? lightX / p0x : 0.0f;
            if (piy == 0.0f || lightX == 0.0f) {
                ky = 0.0f;
                m = 1.0f;
            } else {
                // kAspect cancels out again in y below, leaving the light's own slope: for a light
                // at 200, 90 ky is 0.8, and x = -100 gives y = -100 * 0.5625 * 0.8 = -45.
                ky = lightY / (lightX * kAspect);
                m = lightY / piy;
            }
            worldPos = D3DXVECTOR4(lightX, lightY, kFrontDepth, 1.0f);
        } else {
            float x = lightX, y = lightY;
            // With no horizontal ratio the elements stay on the light.
            if (kx != 0.0f)
                x = ((pix - p0x) * spacingScale + p0x) * kx;
            if (ky != 0.0f)
                y = x * kAspect * ky;
            // As the light nears the centre the elements crowd together, so they fade out below
            // 0.45: a reach of 0.225 halves the alpha. The first element is exempt.
            const float reach = std::sqrt(m * m + kx * kx);
            if (reach < 0.45f)
                colour.w *= reach * 2.2222223f;
            worldPos = D3DXVECTOR4(x, y, kFrontDepth, 1.0f);
        }
        drawn += ElementRecord();
    }
    return drawn;
}

void EspLensFlare::Draw()
{
    // Everything the draw changes is the update's: put back at the end.
    const D3DXVECTOR4 keepColour = colour, keepRot = worldRot, keepPos = worldPos, keepRotation = rotation;
    const float keepSx = scaleX, keepSy = scaleY;
    const EspTextureRec *keepTex = texRec, *keepMask = maskRec;
    const std::int32_t keepBlend = blendType;
    const std::uint16_t keepPattern = pattern;
    elementPivot[0] = entry.F32(Ef2::kEntryPivot);
    elementPivot[1] = entry.F32(Ef2::kEntryPivot + 4);

    // The occlusion test sprite.
    worldPos = lightPos;
    if (const EspTextureRec* test = BankTexture(ownerId, bank, kTestTexture); test == nullptr) {
        Report("テクスチャ[%d]が見つかりません", static_cast<int>(kTestTexture));
    } else {
        texRec = test;
        blendType = 1;
        pattern = entry.U8(Ef2::kEntryFirstPattern);
        scaleX = scaleY = entry.F32(kElemScaleX);
        worldRot = D3DXVECTOR4(0, 0, 0, 0);
        colour = D3DXVECTOR4(0, 0, 0, 1);
        // The test sprite is entered without the post-list flag that Start set; the elements need
        // it back.
        flagsA &= ~kA7PostLists;
        if (auto* r = EspTypeCommon::NewFrameRecord<EspOcclusionDrawRecord>(*this)) {
            // The record carries the slot because the query is opened and closed in the record's
            // own Draw and not here.
            r->querySlot = querySlot;
            BuildWorldMatrix(&r->world);
            FillDrawRecord(r);
            EnterDraw(r);
        }
        flagsA |= kA7PostLists;
        texRec = keepTex;
        blendType = keepBlend;
        pattern = keepPattern;
        scaleX = keepSx;
        scaleY = keepSy;
        worldRot = keepRot;
        colour = keepColour;
    }

    worldPos = screenPos;
    rotation = savedRotation;
    float a = savedAlpha;
    elementsDrawn = 0;
    const float sx = entry.F32(kElemScaleX);
    bool show = true;
    // A start scale of zero gives no size to compare with, so the pixel test is passed over.
    if (sx != 0.0f) {
        if (visiblePixels == 0) {
            show = false;
        } else {
            // n estimates the test sprite's side in pixels at this distance and render height.
            // With sx 1, distance 10 and height 720, n is 72; 1555 visible pixels of 5184 are 0.3,
            // and the factor makes that about 0.5. So 60 percent of the square already gives full
            // brightness.
            const float s = sx / EspTypeCommon::EyeDistance(lightPos);
            const float n = static_cast<float>(Hw::GetRenderHeight()) * s;
            const float v = static_cast<float>(visiblePixels) / (n * n) * 1.6666666f;
            a *= std::min(v, 1.0f);
        }
    }
    if (show && std::fabs(screenPos.z) < 1.0f) {
        worldPos.z = kFrontDepth;
        // The parent's tilt is added for AngleFade and goes away with the restore below.
        rotation = rotation + facingTilt;
        a = DistanceFade(AngleFade(EdgeFade(a)));
        elementsDrawn = DrawElements(a);
    }

    colour = keepColour;
    worldRot = keepRot;
    worldPos = keepPos;
    rotation = keepRotation;
    scaleX = keepSx;
    scaleY = keepSy;
    texRec = keepTex;
    maskRec = keepMask;
    blendType = keepBlend;
    pattern = keepPattern;
}

void EspLensFlare::Release()
{
    if (querySlot == -1)
        return;
    // Ends the permanent life given in Start. The cleared slot makes a second Release return at
    // once.
    GpuQueryPool::SetLife(querySlot, 1);
    querySlot = -1;
}

int EspLensFlare::UsesBank(std::uint32_t owner) const
{
    // The source bank can differ from the particle's own, as with the core bank in mode 1, and
    // Draw reads its entries through the kept pointer, so it has to be reported as in use too.
    if (EspParticle::UsesBank(owner) != 0)
        return 1;
    return sourceBank != nullptr && sourceOwner == owner ? 1 : 0;
}
