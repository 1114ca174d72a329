/*
 * Draws a quad's box as a pie, with BindNode reading the fill, angles and direction and Draw
 * building the fan. FanCount turns the fill into a vertex count and a fraction for the last
 * vertex. Draw lays out the full ring in the worker's staging arrays, pulls that last vertex back
 * along the edge in positions and both coordinate sets, and submits only the vertices counted.
 */
#include "ui/layout/cIdWorkRadial.h"

#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdTypeParam.h"
#include "ui/layout/IdWorkManager.h"

#include <cmath>

namespace {

constexpr std::size_t kRadialDirectionAt = 84, kRadialFillAt = 100, kRadialStartAt = 104, kRadialMarginAt = 108;
// These two are 1 / kRadialTurn and 1 / kRadialStep.
constexpr float kRadialDegreeUnit = 0.0027777778f;
constexpr float kRadialStepUnit = 0.022222223f;
constexpr float kRadialStep = 45.0f, kRadialTurn = 360.0f;

// The ring of a box: centre, then the edge middles and corners from the
// middle of the top edge, clockwise (direction 0) or the other way; two
// floats a vertex.
void RadialRing(float left, float top, float right, float bottom, float cx, float cy, std::uint32_t direction,
                float* out)
{
    const float mx = (left + right) * 0.5f, my = (top + bottom) * 0.5f;
    const float cw[8][2] = {{mx, top}, {right, top}, {right, my}, {right, bottom},
                            {mx, bottom}, {left, bottom}, {left, my}, {left, top}};
    out[0] = cx;
    out[1] = cy;
    for (int i = 0; i < 9; ++i) {
        // The ninth ring vertex wraps to entry 0 and closes the ring. In the other direction i = 1
        // takes entry 7, the left top corner.
        const int k = direction == 0 ? i % 8 : (8 - i) % 8;
        out[2 + 2 * i] = cw[k][0];
        out[3 + 2 * i] = cw[k][1];
    }
}

void RadialRingOf(const float* uv, std::uint32_t direction, float* out)
{
    RadialRing(uv[0], uv[1], uv[2], uv[5], (uv[0] + uv[6]) * 0.5f, (uv[1] + uv[7]) * 0.5f, direction, out);
}

} // namespace

int cIdWorkRadial::BindNode(IdNodeRecord* record)
{
    const int bound = cIdWorkBase::BindNode(record);
    const float angle = IdTypeFloat(record, kRadialFillAt);
    // 90 degrees give 0.25. A NaN fails both comparisons and is turned to 0 by the check below.
    fill = angle < 0.0f ? 0.0f : angle > kRadialTurn ? 1.0f : angle * kRadialDegreeUnit;
    if (!std::isfinite(fill))
        fill = 0.0f;
    startAngle = IdTypeFloat(record, kRadialStartAt);
    endMargin = IdTypeFloat(record, kRadialMarginAt);
    direction = IdTypeShort(record, kRadialDirectionAt) == 1 ? 1 : 0;
    return bound;
}

std::uint32_t cIdWorkRadial::FanCount(float f, float s, float r, float* last)
{
    *last = 1.0f;
    if (f >= 1.0f)
        return kFanVertices;
    // c is the angle left empty after the fill's end. Fill 0.3 without start or margin ends at 108
    // degrees, so c is -108 and wraps to 252.
    float c = -(s + f * (kRadialTurn - r - s));
    // A remainder, not a walk of 360 at a time: endless for NaN or 1e30.
    c = std::isfinite(c) ? std::fmod(c, kRadialTurn) : 0.0f;
    if (c < 0.0f)
        c += kRadialTurn;
    std::uint32_t n = 3;
    // Each 45 degrees left empty drops one ring vertex: 252 is first covered by k = 6, giving 5
    // vertices. Above 315 only the centre and two ring vertices remain.
    for (std::uint32_t k = 1; k <= 7; ++k)
        if (c <= kRadialStep * static_cast<float>(k)) {
            n = kFanVertices + 1 - k;
            break;
        }
    float d = c;
    // The rest within a step shortens the last edge: 252 leaves 27, so the last vertex stays out
    // 0.4 of the way. An exact multiple of 45 counts as a whole empty step, not as none.
    if (d > kRadialStep) {
        d = std::fmod(d, kRadialStep);
        if (d == 0.0f)
            d = kRadialStep;
    }
    *last = 1.0f - d * kRadialStepUnit;
    return n;
}

int cIdWorkRadial::Draw()
{
    playState.Raise(IdPlayState::kDrawn);
    // Written this way round so that a NaN fill draws nothing as well.
    if (!(fill > 0.0f))
        return 0;
    float t = 1.0f;
    const std::uint32_t n = FanCount(fill, startAngle, endMargin, &t);
    const IdWorkManager::cStaging s = IdWorkManager::GetStaging(IdWorkManager::GetWorkerIndex());
    float xy[2 * kFanVertices], uv[8], mask[8];
    const D3DXVECTOR4* q = corners;
    const float centreZ = (q[0].z + q[3].z) * 0.5f;
    RadialRing(q[0].x, q[0].y, q[1].x, q[2].y, (q[0].x + q[3].x) * 0.5f, (q[0].y + q[3].y) * 0.5f, direction, xy);
    GetTexture(uv);
    GetMaskTexture(mask);
    RadialRingOf(uv, direction, s.uvA);
    RadialRingOf(mask, direction, s.uvB);
    for (std::uint32_t i = 0; i < kFanVertices; ++i) {
        s.positions[3 * i] = xy[2 * i];
        s.positions[3 * i + 1] = xy[2 * i + 1];
        s.positions[3 * i + 2] = centreZ;
        s.colours[4 * i] = colour.x;
        s.colours[4 * i + 1] = colour.y;
        s.colours[4 * i + 2] = colour.z;
        s.colours[4 * i + 3] = colour.w;
    }
    // n is at least 3, so a is a ring vertex and never the centre. A full fill has t = 1, which
    // leaves the last vertex in place.
    const std::uint32_t a = n - 2, b = n - 1;
    for (int k = 0; k < 3; ++k)
        s.positions[3 * b + k] = s.positions[3 * a + k] + (s.positions[3 * b + k] - s.positions[3 * a + k]) * t;
    for (float* p : {s.uvA, s.uvB})
        for (int k = 0; k < 2; ++k)
            p[2 * b + k] = p[2 * a + k] + (p[2 * b + k] - p[2 * a + k]) * t;
    return SubmitDraw(s.positions, s.uvA, s.uvB, s.colours, n, IdDrawRecord::kModeFan) == 1 ? static_cast<int>(n) : 0;
}
