/*
 * Adjusts the coordinates the base class supplies, for the texture and the mask separately. Both
 * getters fetch the four corners, then pass their own switches and amounts from the node to
 * Transform, which turns first and zooms second.
 */
#include "ui/layout/cIdWorkTexTransform.h"

#include "ui/layout/IdTypeParam.h"

#include <cmath>

namespace {

constexpr std::size_t kTurnA = 84, kTurnMask = 86, kZoomA = 88, kZoomMask = 90, kZoomAOff = 92, kZoomAnchor = 94;
constexpr std::size_t kAngleA = 108, kAngleMask = 120, kZoomAX = 124, kZoomMaskX = 136;
// Fractions of the way from corner 1 to corner 2, in u and v; the first entry is the centre.
constexpr float kZoomAnchors[9][2] = {{0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                      {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 1.0f}};

// 1 / (percent added to 100); -100 (no size) leaves the axis unzoomed.
float ZoomFactor(float percent)
{
    // 100 percent gives 1 / 2: half the coordinate span, so the picture looks twice as large.
    const float f = (percent + 100.0f) * 0.01f;
    return f != 0.0f && std::isfinite(f) ? 1.0f / f : 1.0f;
}

} // namespace

void cIdWorkTexTransform::Transform(float* uv, bool turn, bool zoom, float degrees, float zoomX, float zoomY) const
{
    if (turn) {
        const float cu = (uv[2] + uv[4]) * 0.5f, cv = (uv[3] + uv[5]) * 0.5f;
        const float a = degrees * kIdDegreesToRadians;
        const float c = std::cos(a), s = std::sin(a);
        for (int i = 0; i < 4; ++i) {
            // A corner of a unit square lies 0.7071 from the centre; the factor brings it to 0.5,
            // so no angle takes it outside the square. The shrink applies even at 0 degrees.
            const float du = (uv[2 * i] - cu) * kTurnCover, dv = (uv[2 * i + 1] - cv) * kTurnCover;
            uv[2 * i] = cu + du * c - dv * s;
            uv[2 * i + 1] = cv + du * s + dv * c;
        }
    }
    if (zoom) {
        int k = IdTypeShort(node, kZoomAnchor);
        // An anchor outside the table falls back to the centre.
        if (k < 0 || k > 8)
            k = 0;
        const float au = uv[2] + (uv[4] - uv[2]) * kZoomAnchors[k][0];
        const float av = uv[3] + (uv[5] - uv[3]) * kZoomAnchors[k][1];
        const float fx = ZoomFactor(zoomX), fy = ZoomFactor(zoomY);
        for (int i = 0; i < 4; ++i) {
            uv[2 * i] = au + (uv[2 * i] - au) * fx;
            uv[2 * i + 1] = av + (uv[2 * i + 1] - av) * fy;
        }
    }
}

void cIdWorkTexTransform::GetTexture(float* uv)
{
    cIdWorkBase::GetTexture(uv);
    // The texture's zoom has a second switch that turns it off at 1; the mask has none.
    Transform(uv, IdTypeShort(node, kTurnA) != 0, IdTypeShort(node, kZoomA) != 0 && IdTypeShort(node, kZoomAOff) != 1,
              IdTypeFloat(node, kAngleA), IdTypeFloat(node, kZoomAX), IdTypeFloat(node, kZoomAX + 4));
}

void cIdWorkTexTransform::GetMaskTexture(float* uv)
{
    cIdWorkBase::GetMaskTexture(uv);
    Transform(uv, IdTypeShort(node, kTurnMask) != 0, IdTypeShort(node, kZoomMask) != 0, IdTypeFloat(node, kAngleMask),
              IdTypeFloat(node, kZoomMaskX), IdTypeFloat(node, kZoomMaskX + 4));
}
