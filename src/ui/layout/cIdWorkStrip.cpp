/*
 * Draws either the base quad or a strip between two point lists. SetPoints supplies the lists,
 * SetProgress switches the strip on, and BindNode switches it off again. Draw transforms the
 * points by the node's scale, rotation and position, fills the worker's staging arrays pair by
 * pair, and shortens the strip to the progress before submitting it.
 */
#include "ui/layout/cIdWorkStrip.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "platform/math/D3DXMathInline.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdTypeParam.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kStripPositionAt = 100, kStripRotationAt = 112, kStripScaleAt = 124;
constexpr float kStripCentreX = 640.0f, kStripCentreY = 360.0f;

void StripTransform(const float* p, const D3DXMATRIX& m, float* out)
{
    // A row vector with w taken as 1; the fourth float of a point is not read.
    out[0] = p[0] * m._11 + p[1] * m._21 + p[2] * m._31 + m._41;
    out[1] = p[0] * m._12 + p[1] * m._22 + p[2] * m._32 + m._42;
    out[2] = p[0] * m._13 + p[1] * m._23 + p[2] * m._33 + m._43;
}

// Vertex pair `to` moved to pair `from` + (pair `to` - pair `from`) x g.
void StripPull(float* values, int width, std::uint32_t from, std::uint32_t to, float g)
{
    // Works in place and leaves pair `from` alone, so it must run after all the pairs are written.
    for (std::uint32_t side = 0; side < 2; ++side)
        for (int k = 0; k < width; ++k) {
            float& v = values[(2 * to + side) * width + k];
            const float a = values[(2 * from + side) * width + k];
            v = a + (v - a) * g;
        }
}

} // namespace

int cIdWorkStrip::BindNode(IdNodeRecord* record)
{
    const int bound = cIdWorkBase::BindNode(record);
    enabled = 0;
    pointCount = 0;
    pointsA = pointsB = fractionsA = fractionsB = nullptr;
    return bound;
}

void cIdWorkStrip::SetPoints(std::uint32_t count, const float* a, const float* b, const float* fa, const float* fb)
{
    // With either list missing the count is 0, and SetProgress then does nothing. The lists must
    // stay alive for as long as Draw may read them.
    pointCount = a != nullptr && b != nullptr ? count : 0;
    pointsA = a;
    pointsB = b;
    fractionsA = fa;
    fractionsB = fb;
}

void cIdWorkStrip::SetProgress(float value)
{
    if (pointCount == 0)
        return;
    enabled = 1;
    // A NaN would pass through the clamp, so values that are not finite become 0, which draws
    // nothing.
    progress = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

int cIdWorkStrip::Draw()
{
    // Once SetProgress has set enabled, only BindNode clears it: taking the points away later
    // draws nothing rather than the quad.
    if (enabled == 0)
        return cIdWorkBase::Draw();
    playState.Raise(IdPlayState::kDrawn);
    // Checked before anything is written to the staging arrays, which take two vertices a point.
    if (pointCount > kMaxPoints) {
        char name[96];
        GetDebugName(name, sizeof name);
        HwDebugPrint("[cIdWorkStrip] %s: %u points, at most %u\n", name, pointCount, kMaxPoints);
        return 0;
    }
    // One point has no span to reveal.
    if (pointCount < 2 || !(progress > 0.0f))
        return 0;
    const std::uint8_t* h = IdTypeHeader(node);
    const auto f = [h](std::size_t at) { return IdReadFloat(h + at); };
    D3DXMATRIX m, r, t;
    D3DXMatrixScaling(&m, f(kStripScaleAt), f(kStripScaleAt + 4), f(kStripScaleAt + 8));
    MatrixRotationEuler(&r, D3DXVECTOR3(f(kStripRotationAt), f(kStripRotationAt + 4), f(kStripRotationAt + 8)),
                        EULER_ZYX);
    D3DXMatrixTranslation(&t, f(kStripPositionAt) + kStripCentreX, f(kStripPositionAt + 4) + kStripCentreY,
                          f(kStripPositionAt + 8));
    // Scale first, then rotation, then position, as the points multiply from the left.
    m = MatrixMultiplyInline(MatrixMultiplyInline(m, r), t);

    const IdWorkManager::cStaging s = IdWorkManager::GetStaging(IdWorkManager::GetWorkerIndex());
    float uv[8], mask[8];
    GetTexture(uv);
    GetMaskTexture(mask);
    const std::uint32_t n = pointCount;
    const bool fractions = fractionsA != nullptr && fractionsB != nullptr;
    for (std::uint32_t i = 0; i < n; ++i) {
        StripTransform(pointsA + 4 * i, m, s.positions + 6 * i);
        StripTransform(pointsB + 4 * i, m, s.positions + 6 * i + 3);
        // Needs at least two points, which the check above ensures.
        const float along = static_cast<float>(i) / static_cast<float>(n - 1);
        for (int set = 0; set < 2; ++set) {
            const float* c = set == 0 ? uv : mask;
            float* out = (set == 0 ? s.uvA : s.uvB) + 4 * i;
            for (int k = 0; k < 2; ++k) {
                if (fractions) {
                    // Fractions run from corner 0 to corner 3, with u and v each on its own.
                    out[k] = c[k] + (c[6 + k] - c[k]) * fractionsA[2 * i + k];
                    out[2 + k] = c[k] + (c[6 + k] - c[k]) * fractionsB[2 * i + k];
                } else {
                    // Without fractions list A follows the edge from corner 0 to 1 and list B the
                    // one from 2 to 3, evenly by index whatever the distance between points.
                    out[k] = c[k] + (c[2 + k] - c[k]) * along;
                    out[2 + k] = c[4 + k] + (c[6 + k] - c[4 + k]) * along;
                }
            }
        }
        for (std::uint32_t v = 2 * i; v < 2 * i + 2; ++v) {
            s.colours[4 * v] = colour.x;
            s.colours[4 * v + 1] = colour.y;
            s.colours[4 * v + 2] = colour.z;
            s.colours[4 * v + 3] = colour.w;
        }
    }
    std::uint32_t count = 2 * n;
    if (progress < 1.0f) {
        const float k = static_cast<float>(n - 1);
        // Five points at progress 0.6 give 0.6 * 4 = 2.4: whole is 2 and g is 0.4, so pair 3 is
        // pulled to 0.4 of the way from pair 2 and 8 vertices are sent. The limit of n - 2 keeps
        // pair whole + 1 inside the list when rounding lands on the end.
        const std::uint32_t whole = std::min(static_cast<std::uint32_t>(progress * k), n - 2);
        const float g = std::min((progress - static_cast<float>(whole) / k) * k, 1.0f);
        StripPull(s.positions, 3, whole, whole + 1, g);
        StripPull(s.uvA, 2, whole, whole + 1, g);
        StripPull(s.uvB, 2, whole, whole + 1, g);
        count = 2 * whole + 4;
    }
    return SubmitDraw(s.positions, s.uvA, s.uvB, s.colours, count, IdDrawRecord::kModeQuads) == 1
               ? static_cast<int>(count)
               : 0;
}
