/*
 * Draws one screen-sized quad whose offset depends on where a world point falls on the screen.
 * Update runs the common particle step, projects the point, applies the distance fades and keeps
 * just screenX and screenY, which Corners later turns into the quad's shift. Start adds the layer
 * to the manager's count and Release takes it off again, with `counted` keeping the two in
 * balance.
 */
#include "esp/type/EspFlareLayer.h"

#include "esp/EspManager.h"
#include "esp/type/EspTypeCommon.h"
#include "esp/type/EspVertexRecord.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kScreenW = 1280.0f;
constexpr float kScreenH = 720.0f;
constexpr float kLayerW = 12.8f;
constexpr float kLayerH = 7.2f;

float Clamped(float v)
{
    return std::clamp(v, -0.1f, 1.1f);
}

} // namespace

D3DXVECTOR3 EspFlareLayer::Project(const D3DXVECTOR4& point)
{
    return EspTypeCommon::ProjectToScreen(D3DXVECTOR3(point.x, point.y, point.z), point.y);
}

int EspFlareLayer::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                         const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (RefusesPrimitive(e) || EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    keepInSlowMotion = Word(0) == 1 ? 1 : 0;
    exclusive = Word(1) == 1 ? 1 : 0;
    const D3DXVECTOR3 v = Vector(0);
    fadeDistance = v.x;
    fadeStartDistance = v.y;
    flagsA |= kA7PostLists;
    parentScale = 1.0f;
    flagsC &= ~kC30CallScale;
    savedAlpha = colour.w;
    if (fadeDistance < 0.0f) {
        Report("Vec0.x 減衰距離に負の値を使用しないでください");
        return 0;
    }
    if (fadeStartDistance < 0.0f) {
        Report("Vec0.y  減衰開始距離に負の値を使用しないでください");
        return 0;
    }
    // Set after the last check, so a refused Start leaves the count alone and Release has nothing
    // to undo.
    counted = 1;
    EspManager::AddFlareLayer();
    // The count already includes this layer, so 1 means it is alone.
    if (exclusive != 0 && EspManager::GetFlareLayerCount() != 1)
        colour.w = 0.0f;
    return 1;
}

void EspFlareLayer::Update()
{
    // The base step must go on from the alpha it left itself; starting from the faded value would
    // multiply the fades up update after update.
    colour.w = savedAlpha;
    EspParticle::Update();
    savedAlpha = colour.w;
    if (partNo == kPartScreen) {
        screenX = worldPos.x / kScreenW + 0.5f;
        screenY = worldPos.y / kScreenH + 0.5f;
    } else {
        const D3DXVECTOR3 s = Project(worldPos);
        if (fadeDistance > 0.0f)
            colour.w = EspTypeCommon::DistanceFade(colour.w, EspTypeCommon::EyeDistance(worldPos), fadeDistance,
                                                   fadeStartDistance);
        const float a = entry.F32(Ef2::kEntryNearFade), b = entry.F32(Ef2::kEntryNearFadeLength);
        // Nothing shows nearer than a and all of it beyond a + b: with a = 2 and b = 4, a distance
        // of 3 gives 0.25.
        if (a + b != 0.0f) {
            const float d = EspTypeCommon::EyeDistance(worldPos);
            float k = 1.0f;
            if (d > a + b)
                k = 1.0f;
            else if (d < a)
                k = 0.0f;
            else if (b != 0.0f)
                k = (d - a) / b;
            colour.w *= k;
        }
        worldPos = D3DXVECTOR4(s.x - kScreenW * 0.5f, s.y - kScreenH * 0.5f, s.z, worldPos.w);
        screenX = Clamped((s.x - kScreenW * 0.5f) / kScreenW + 0.5f);
        screenY = Clamped((s.y - kScreenH * 0.5f) / kScreenH + 0.5f);
    }
    // The place now lives in screenX and screenY, so the quad itself is put at the origin.
    worldPos.x = worldPos.y = worldPos.z = 0.0f;
    if (keepInSlowMotion == 0 && timeScale < 1.0f)
        BeginEnd(0.0f, 2.0f);
    // The first update with another layer alive hides this one and the next such update kills it;
    // `hidden` is not cleared in between.
    if (exclusive != 0 && EspManager::GetFlareLayerCount() != 1) {
        if (hidden != 0) {
            Kill();
        } else {
            hidden = 1;
            colour.w = 0.0f;
        }
    }
}

void EspFlareLayer::Corners(EspVertexSet* v) const
{
    const float sx = scaleX, sy = scaleY;
    // Scale 1 gives no shift. With sx = 2 and screenX = 0.75 the shift is -0.25 * 1 * 12.8 / 2 =
    // -1.6, which becomes -3.2 once the quad is scaled by 2.
    const float cx = sx != 0.0f ? (0.5f - screenX) * (sx - 1.0f) * kLayerW / sx : 0.0f;
    const float cy = sy != 0.0f ? (screenY - 0.5f) * (sy - 1.0f) * kLayerH / sy : 0.0f;
    const float xs[2] = {cx - 6.9f, cx + 5.9f};
    const float ys[2] = {cy + 3.1f, cy - 4.1f};
    v->count = 4;
    for (int k = 0; k < 4; ++k) {
        const int i = k & 1, j = k >> 1;
        v->positions[k] = D3DXVECTOR3(xs[i], ys[j], 0.0f);
        v->uvs[k][0] = v->maskUvs[k][0] = static_cast<float>(i);
        v->uvs[k][1] = v->maskUvs[k][1] = static_cast<float>(j);
        v->colours[k] = D3DXVECTOR4(0, 0, 0, 0);
    }
}

void EspFlareLayer::Draw()
{
    EspVertexSet v;
    Corners(&v);
    EspVertexDrawRecord* r = EspVertexRecord::Take(*this);
    if (r == nullptr)
        return;
    BuildWorldMatrix(&r->world);
    // Replaces the gain left by BuildWorldMatrix with the end fade alone, since Update has already
    // put the distance fades into the alpha.
    alphaGain = endLength != 0.0f ? endFade / endLength : 1.0f;
    r->layout = EspVertexDrawRecord::kPosTexMask;
    r->primitive = D3DPT_TRIANGLESTRIP;
    FillDrawRecord(r);
    if (EspVertexRecord::Write(*this, r, v) == 0)
        return;
    EnterDraw(r);
}

void EspFlareLayer::Release()
{
    if (counted == 0)
        return;
    EspManager::RemoveFlareLayer();
    counted = 0;
}
