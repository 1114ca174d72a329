/*
 * Draws a quad or a disc whose texture coordinates are screen positions, scaled about their centre
 * by a zoom and shifted by a sway. Start turns the effect's words and vectors into rates and
 * sizes. Each Update steps the zoom, then either stores a screen centre or fades the alpha by
 * distance. Draw builds the world matrix first, because world mode projects its corners through
 * it, and then the vertices.
 */
#include "esp/type/EspScreenLens.h"

#include "esp/type/EspVertexRecord.h"

#include "esp/type/EspTypeCommon.h"

#include <cmath>

namespace {

constexpr float kScreenW = 1280.0f;
constexpr float kScreenH = 720.0f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegree = 0.017453292f;
constexpr float kHalfSize = 50.0f;

// 2 pi over the period spread by the random offset; 0 (no sway) for a
// period that comes to 0. The offset comes from the instance's own seed:
// the emitters start on whichever worker, in whatever order.
float SwayRate(cRandom& random, float period, float spread)
{
    // A period of 120 without spread gives about 0.052 radians for each unit of age.
    const float p = period + random.RangeFloat(-spread, spread);
    return p != 0.0f ? kTwoPi / p : 0.0f;
}

} // namespace

// Draw picks the vertex layout from this, while BuildVertices in screen mode looks at the flag
// alone. A screen lens with texture 254 and no flag therefore has mask coordinates equal to its
// screen ones.
bool EspScreenLens::Masked() const
{
    return (flagsA & kA27Mask) != 0 || entry.U16(Ef2::kEntryTexture) > 253;
}

int EspScreenLens::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                         const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    setVcShader();
    zoom = 1.0f;
    strength = zoomWobble = 0.0f;
    decaying = 0;
    // The sign is turned: a word of 20 gives -0.2 and so a zoom of 0.8, which samples a smaller
    // area and enlarges the picture.
    targetStrength = static_cast<float>(Word(0)) * -0.01f;
    rampFrames = static_cast<float>(Word(1));
    keepRate = static_cast<float>(Word(2)) * 0.01f;
    // Zero stands for 1, meaning no decay, as a real 0 would end the effect at once.
    if (keepRate == 0.0f)
        keepRate = 1.0f;
    wobbleAmplitude = static_cast<float>(Word(3)) * 0.01f;
    wobbleRate = static_cast<float>(Word(4)) * 0.01f;
    const D3DXVECTOR3 v0 = Vector(0), v1 = Vector(1), v2 = Vector(2), v3 = Vector(3);
    fadeDistance = v0.x;
    fadeStart = v0.y;
    rimAlpha = v0.z * 0.01f;
    if (rimAlpha == 0.0f)
        rimAlpha = 1.0f;
    swayAmplitudeU = v1.y * 0.01f;
    swayAmplitudeV = v1.z * 0.01f;
    cRandom sway;
    sway.SetSeed(seed);
    // U draws from the generator before V, and only if it sways, so turning U's sway on or off
    // also changes V's random period.
    swayRateU = swayAmplitudeU != 0.0f ? SwayRate(sway, v2.x, v2.z) : 0.0f;
    swayRateV = swayAmplitudeV != 0.0f ? SwayRate(sway, v2.y, v3.x) : 0.0f;
    if (ScreenMode())
        flagsA |= kA7PostLists;
    savedAlpha = colour.w;
    if (ScreenMode()) {
        if ((ParamFlags() & kParamNonUniform) == 0)
            baseScale.y = baseScale.x;
        // Half sizes are in pixels: a scale of 2 with baseScale.z at 1 gives 100. They must be
        // taken before baseScale is reset to 1 below.
        halfWidth = baseScale.z * baseScale.x * kHalfSize;
        halfHeight = baseScale.z * baseScale.y * kHalfSize;
        baseScale = D3DXVECTOR3(1, 1, 1);
    }
    if (fadeDistance < 0.0f) {
        Report("Vec0.x 減衰距離に負の値を使用しないでください");
        return 0;
    }
    if (fadeStart < 0.0f) {
        Report("Vec0.y  減衰開始距離に負の値を使用しないでください");
        return 0;
    }
    return 1;
}

void EspScreenLens::StepZoom()
{
    const float t = timeScale, age = frame;
    // A linear blend for the time scale: with a keepRate of 0.9, k is 0.9 at t = 1, 0.95 at t =
    // 0.5 and 1 at t = 0.
    const float k = (1.0f - t) * (1.0f - keepRate) + keepRate;
    // Grows linearly, reaching half strength at age 5 of 10. With rampFrames 0, no age from 0 up
    // enters here, so the division is never by zero.
    if (age < rampFrames) {
        strength = targetStrength / rampFrames * age;
    } else if (decaying == 0) {
        // Full strength lasts for one update and decays from the next. The wobble already starts,
        // and shrinks by k, in this one.
        strength = targetStrength;
        decaying = 1;
    } else {
        strength *= k;
    }
    if (decaying != 0) {
        wobbleAmplitude *= k;
        zoomWobble = std::sin(wobbleRate * age) * wobbleAmplitude;
    }
    zoom = strength + 1.0f + zoomWobble;
}

void EspScreenLens::Update()
{
    // Puts back the alpha from before the distance fade; otherwise each update would fade an
    // already faded value. It is saved again below, ahead of the fade.
    colour.w = savedAlpha;
    EspParticle::Update();
    StepZoom();
    savedAlpha = colour.w;
    if (ScreenMode()) {
        // The centre must be read before worldPos is cleared. An x of 320 gives a centreU of 0.75.
        centreU = worldPos.x * (1.0f / kScreenW) + 0.5f;
        centreV = worldPos.y * (1.0f / kScreenH) + 0.5f;
        worldPos.x = worldPos.y = worldPos.z = 0.0f;
        return;
    }
    if (fadeDistance > 0.0f)
        colour.w = EspTypeCommon::DistanceFade(colour.w, EspTypeCommon::EyeDistance(worldPos), fadeDistance, fadeStart);
}

void EspScreenLens::BuildVertices(const D3DXMATRIX& world, EspVertexSet* out) const
{
    EspVertexSet& v = *out;
    const D3DXVECTOR4 c(colour.x, colour.y, colour.z, colour.w * alphaGain);
    const float age = frame, t = timeScale;
    const float su = swayAmplitudeU != 0.0f ? std::sin(swayRateU * age * t) * swayAmplitudeU : 0.0f;
    const float sv = swayAmplitudeV != 0.0f ? std::cos(swayRateV * age * t) * swayAmplitudeV : 0.0f;
    // Screen mode takes the unit square only with the mask flag.
    const bool masked = ScreenMode() ? (flagsA & kA27Mask) != 0 : Masked();
    v.count = 4;
    if (ScreenMode()) {
        const float X = position.x, Y = position.y, W = halfWidth, H = halfHeight;
        const float sx = scaleX, sy = scaleY;
        // No shift at scale 1 or with the centre at mid-screen, and a scale of 0 is caught before
        // the division. A centreU of 0.75 at scale 2 gives -0.25 * 1 * 12.8 / 2 = -1.6.
        const float px = sx != 0.0f ? (0.5f - centreU) * (sx - 1.0f) * 12.8f / sx : 0.0f;
        const float py = sy != 0.0f ? (centreV - 0.5f) * (sy - 1.0f) * 7.2f / sy : 0.0f;
        const float us[2] = {0.5f + (X - W) / kScreenW, 0.5f + (X + W) / kScreenW};
        const float vs[2] = {0.5f + (Y - H) / kScreenH, 0.5f + (Y + H) / kScreenH};
        const float xs[2] = {(X - W) / 100.0f - 0.5f + px, (X + W) / 100.0f - 0.5f + px};
        const float ys[2] = {(H - Y) / 100.0f - 0.5f + py, -(H + Y) / 100.0f - 0.5f + py};
        const float cu = (us[0] + us[1]) * 0.5f, cv = (vs[0] + vs[1]) * 0.5f;
        for (int k = 0; k < 4; ++k) {
            // Bit 0 picks the column and bit 1 the row, which gives triangle strip order and makes
            // 0 and 3 opposite corners, as the disc code below relies on.
            const int i = k & 1, j = k >> 1;
            v.positions[k] = D3DXVECTOR3(xs[i], ys[j], 0.0f);
            // With a zoom of 0.8, edges at 0.4 and 0.6 move to 0.42 and 0.58.
            v.uvs[k][0] = zoom != 1.0f ? cu + (us[i] - cu) * zoom : us[i];
            v.uvs[k][1] = zoom != 1.0f ? cv + (vs[j] - cv) * zoom : vs[j];
        }
    } else {
        for (int k = 0; k < 4; ++k) {
            const D3DXVECTOR3 local(-1.0f + static_cast<float>(k & 1), -static_cast<float>(k >> 1), 0.0f);
            v.positions[k] = local;
            D3DXVECTOR3 w;
            D3DXVec3TransformCoord(&w, &local, &world);
            const D3DXVECTOR3 s = EspTypeCommon::ProjectToScreen(w, worldPos.y);
            v.uvs[k][0] = s.x / kScreenW;
            v.uvs[k][1] = s.y / kScreenH;
        }
        if (zoom != 1.0f) {
            // Only corners 0 and 3 are scaled and the others are rebuilt from them, so a zoomed
            // lens samples an upright rectangle even if its quad is turned on screen.
            const float cu = (v.uvs[0][0] + v.uvs[3][0]) * 0.5f, cv = (v.uvs[0][1] + v.uvs[3][1]) * 0.5f;
            const float u0 = cu + (v.uvs[0][0] - cu) * zoom, v0 = cv + (v.uvs[0][1] - cv) * zoom;
            const float u3 = cu + (v.uvs[3][0] - cu) * zoom, v3 = cv + (v.uvs[3][1] - cv) * zoom;
            const float zu[4] = {u0, u3, u0, u3}, zv[4] = {v0, v0, v3, v3};
            for (int k = 0; k < 4; ++k) {
                v.uvs[k][0] = zu[k];
                v.uvs[k][1] = zv[k];
            }
        }
    }
    // Runs before the sway is added, so the mask stays still while the picture moves.
    for (int k = 0; k < 4; ++k) {
        v.maskUvs[k][0] = masked ? static_cast<float>(k & 1) : v.uvs[k][0];
        v.maskUvs[k][1] = masked ? static_cast<float>(k >> 1) : v.uvs[k][1];
        v.colours[k] = c;
    }
    // A rim alpha of exactly 1 keeps the quad. Draw makes the same test to choose strip or fan, so
    // the two must agree.
    if (rimAlpha == 1.0f) {
        for (int k = 0; k < 4; ++k) {
            v.uvs[k][0] += su;
            v.uvs[k][1] += sv;
        }
        return;
    }
    // The disc: a centre and 13 rim vertices (the first and last meet).
    const D3DXVECTOR3 centre = (v.positions[0] + v.positions[3]) * 0.5f;
    // The centre and half extents come from corners 0 and 3 and must be read before the disc
    // overwrites those slots.
    const float cu = (v.uvs[0][0] + v.uvs[3][0]) * 0.5f, cv = (v.uvs[0][1] + v.uvs[3][1]) * 0.5f;
    const float hx = v.positions[3].x - centre.x, hy = v.positions[3].y - centre.y;
    const float hu = v.uvs[3][0] - cu, hv = v.uvs[3][1] - cv;
    v.count = kDiscVertices;
    v.positions[0] = centre;
    v.uvs[0][0] = cu + su;
    v.uvs[0][1] = cv + sv;
    v.maskUvs[0][0] = masked ? 0.5f : cu;
    v.maskUvs[0][1] = masked ? 0.5f : cv;
    v.colours[0] = c;
    for (int n = 1; n < kDiscVertices; ++n) {
        // Steps of 30 degrees: vertex 1 is at 0, vertex 4 at 90 and vertex 13 at 360, which closes
        // the fan.
        const float a = static_cast<float>(30 * (n - 1)) * kDegree;
        const float s = std::sin(a), co = std::cos(a);
        v.positions[n] = centre + D3DXVECTOR3(s * hx, co * hy, 0.0f);
        const float u = cu + s * hu, w = cv + co * hv;
        v.uvs[n][0] = u + su;
        v.uvs[n][1] = w + sv;
        v.maskUvs[n][0] = masked ? (s + 1.0f) * 0.5f : u;
        v.maskUvs[n][1] = masked ? (co + 1.0f) * 0.5f : w;
        // The rim's alpha scales the lens' own, so a faded lens leaves no rim.
        v.colours[n] = D3DXVECTOR4(c.x, c.y, c.z, c.w * rimAlpha);
    }
}

void EspScreenLens::Draw()
{
    EspVertexDrawRecord* r = EspVertexRecord::Take(*this);
    if (r == nullptr)
        return;
    BuildWorldMatrix(&r->world);
    EspVertexSet v;
    BuildVertices(r->world, &v);
    r->layout = Masked() ? EspVertexDrawRecord::kPosTexMaskColour : EspVertexDrawRecord::kPosTexColour;
    r->primitive = rimAlpha == 1.0f ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLEFAN;
    // Written as a negation so that a NaN gain is dropped too.
    if (!(alphaGain > 0.0f))
        return;
    FillDrawRecord(r);
    if (EspVertexRecord::Write(*this, r, v) == 0)
        return;
    EnterDraw(r);
}
