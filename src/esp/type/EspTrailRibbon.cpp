#include "esp/type/EspTrailRibbon.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/memory/HwHeap.h"

#include "esp/type/EspStripMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kTooManyDivisions = "stripの分割数が多すぎます。";
constexpr const char* kNoHeap = "頂点バッファヒープのメモリ不足が発生しました";
constexpr float kShortSide = 0.000125f;
constexpr std::uint32_t kMaxStripVertices = 2 * (EspTrailRibbon::kMaxSamples + 2);
// The rows of a strip (samples and head), rounded up to whole lanes of four.
constexpr std::uint32_t kRowLanes = (EspTrailRibbon::kMaxSamples + 1 + 3) / 4 * 4;




} // namespace

int EspTrailRibbon::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                          const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0 || SetUpHistory() == 0)
        return 0;
    maxSegment = Vector(0).x * 0.1f;
    flagsC |= kC28NoRadius;
    return 1;
}

int EspTrailRibbon::SetUpHistory()
{
    const std::int32_t n = Word(0) + 4, s = Word(1) + 1;
    // Fewer than four points or no subdivision would leave the tail
    // reading past the history.
    if (n < static_cast<std::int32_t>(kMinPoints) || s < 1 || n * s > static_cast<std::int32_t>(kMaxSamples)) {
        Report("%s", kTooManyDivisions);
        return 0;
    }
    pointCount = static_cast<std::uint32_t>(n);
    subdivisions = static_cast<std::uint32_t>(s);
    recordLimit = Word(3);
    stepPerFrame = 1.0f / static_cast<float>(Word(2) + 1);
    lengthRepeat = static_cast<float>(Word(4)) * 0.1f + 1.0f;
    widthRepeat = static_cast<float>(Word(5)) * 0.1f + 1.0f;
    growStretch = Word(15);
    history = TakeRecords<D3DXVECTOR3>(pointCount);
    if (history == nullptr) {
        Report("%s", kNoHeap);
        return 0;
    }
    UpdateWobble();
    const D3DXVECTOR3 at = WorldParticlePosition();
    std::fill_n(history, pointCount, at);
    return 1;
}


void EspTrailRibbon::RecordHistory()
{
    previousCounter = counter;
    counter += stepPerFrame * timeScale * 1.001f;
    const bool following = (CallFlags() & EspCall::kFollowLinked) != 0;
    D3DXVECTOR3 d(0, 0, 0);
    const bool moved = following && FollowDelta(&d);
    if (recordLimit != 0 && std::trunc(counter) >= static_cast<float>(recordLimit)) {
        if (moved)
            for (std::uint32_t i = 0; i < pointCount; ++i)
                history[i] += d;
    } else {
        if (std::trunc(previousCounter) != std::trunc(counter))
            for (std::uint32_t i = pointCount - 1; i >= 1; --i)
                history[i] = history[i - 1];
        if (moved)
            for (std::uint32_t i = 1; i < pointCount; ++i)
                history[i] += d;
        history[0] = WorldParticlePosition();
        if (maxSegment != 0.0f)
            EspStrip::LimitSegments(history, pointCount, maxSegment);
    }
    SpanBounds(history[0], history[pointCount - 1]);
}

void EspTrailRibbon::SpanBounds(const D3DXVECTOR3& head, const D3DXVECTOR3& tail)
{
    cullPos = D3DXVECTOR4((head + tail) * 0.5f, 1.0f);
    radius = EspStrip::Length(head - tail);
}

void EspTrailRibbon::Update()
{
    EspParticle::Update();
    if (history != nullptr)
        RecordHistory();
}

D3DXVECTOR3 EspTrailRibbon::ViewDirection()
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return D3DXVECTOR3(0, 0, 1);
    const D3DXVECTOR4 v = camera->View().GetTarget() - camera->View().GetEye();
    return EspStrip::Unit(D3DXVECTOR3(v.x, v.y, v.z));
}

// Two passes: the curve's points one after the other (each sample's
// tangent is the step to the one before), the three components of a point
// in one register, then the sides of all rows four at a time and the
// vertices, a row's two in one register each. Row 0 is the head, with the
// history's first segment as its step.
void EspTrailRibbon::BuildRibbonPositions(D3DXVECTOR3* out, const D3DXVECTOR3& view) const
{
    using Hw::Float4;
    const std::uint32_t n = pointCount, s = subdivisions, e = s * (n - kMinPoints);
    const D3DXVECTOR3* h = history;
    const auto point = [h](std::uint32_t k) { return EspStrip::PointLanes(h, k); };
    const float phase = counter == 0.0f ? 0.0f : 1.0f - (counter - std::trunc(counter));
    const float delta = s >= 2 ? 1.0f / static_cast<float>(s) : 1.0f;
    const float w = 1.0f / static_cast<float>(e + 1);
    const float startWidth = scaleX, endWidth = scaleY;
    // Each row's point and step, lane 3 unused.
    Float4 q[kRowLanes], steps[kRowLanes];
    Float4 d = point(1) - point(0), p = point(0);
    q[0] = p;
    steps[0] = d;
    float u = delta;
    // The sample index stays where the tangent h[i + 2] exists.
    for (std::uint32_t m = 1; m <= e; ++m, u += delta) {
        float f = 0.0f;
        const std::uint32_t i = EspStrip::SampleIndex(u + phase, n - 3, &f);
        const Float4 p0 = point(i), p1 = point(i + 1);
        Float4 at = p0;
        // On a repeated point the sample is that point.
        if ((Hw::LaneBits(p0 == p1) & 7u) != 7u)
            at = EspStrip::HermiteBlend4(p0, p1, d, EspStrip::PointLanesEnding(h, i + 2) - p1, HermiteBasis(f));
        d = at - p;
        q[m] = at;
        steps[m] = d;
        p = at;
    }
    // The lanes past the last row read zero steps.
    for (std::uint32_t r = e + 1; r % 4 != 0; ++r)
        q[r] = steps[r] = Float4{};
    // Four rows at a time: the sides, the widths (the head's is the start
    // width), and the vertices q + side width and q - side width.
    const auto transpose = [](const Float4* v, Float4* x, Float4* y, Float4* z) {
        const Float4 lo01 = __builtin_shufflevector(v[0], v[1], 0, 4, 1, 5);
        const Float4 lo23 = __builtin_shufflevector(v[2], v[3], 0, 4, 1, 5);
        const Float4 hi01 = __builtin_shufflevector(v[0], v[1], 2, 6, 3, 7);
        const Float4 hi23 = __builtin_shufflevector(v[2], v[3], 2, 6, 3, 7);
        *x = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5);
        *y = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
        *z = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
    };
    D3DXVECTOR3 side;
    for (std::uint32_t r = 0; r <= e; r += 4) {
        Float4 dx, dy, dz, sx, sy, sz;
        transpose(steps + r, &dx, &dy, &dz);
        EspStrip::Sides4(view, dx, dy, dz, kShortSide, &sx, &sy, &sz);
        const Float4 row = Float4{0.0f, 1.0f, 2.0f, 3.0f} + static_cast<float>(r);
        const Float4 a = (row - 1.0f + static_cast<float>(s)) * w;
        Float4 width = (1.0f - a) * startWidth + a * endWidth;
        if (r == 0)
            width[0] = startWidth;
        // The offsets side width back to one row a register, and each row's
        // two vertices stored 16 bytes at a time in order: the spare lane
        // lands on the next vertex, written after it (the last row's on the
        // tail's).
        const Float4 ox = sx * width, oy = sy * width, oz = sz * width;
        const Float4 lo = __builtin_shufflevector(ox, oy, 0, 4, 1, 5), hi = __builtin_shufflevector(ox, oy, 2, 6, 3, 7);
        const Float4 offsets[4] = {__builtin_shufflevector(lo, oz, 0, 1, 4, 4), __builtin_shufflevector(lo, oz, 2, 3, 5, 5),
                                   __builtin_shufflevector(hi, oz, 0, 1, 6, 6), __builtin_shufflevector(hi, oz, 2, 3, 7, 7)};
        const std::uint32_t rows = std::min(4u, e + 1 - r);
        unsigned char* to = reinterpret_cast<unsigned char*>(out + 2 * r);
        for (std::uint32_t k = 0; k < rows; ++k, to += 2 * sizeof(D3DXVECTOR3)) {
            const Float4 plus = q[r + k] + offsets[k], minus = q[r + k] - offsets[k];
            std::memcpy(to, &plus, sizeof plus);
            std::memcpy(to + sizeof(D3DXVECTOR3), &minus, sizeof minus);
        }
        side = D3DXVECTOR3(sx[rows - 1], sy[rows - 1], sz[rows - 1]);
    }
    out += 2 * (e + 1);
    // The tail takes the last row's side, the head's scaled one when the head
    // is the only row.
    if (e == 0)
        side = side * startWidth;
    side = EspStrip::Unit(side) * endWidth;
    float f = 0.0f;
    const std::uint32_t i = EspStrip::SampleIndex(u + phase, n - 2, &f);
    const D3DXVECTOR3 step(d[0], d[1], d[2]);
    const D3DXVECTOR3 tail = EspStrip::HermiteBlend(h[i], h[i + 1], step, step, f);
    *out++ = tail + side;
    *out = tail - side;
}

void EspTrailRibbon::BuildRibbonUVs(float* out) const
{
    const std::uint32_t n = pointCount, e = subdivisions * (n - kMinPoints);
    const float g = lengthRepeat / static_cast<float>(e + 1);
    const bool reverse = (flagsA & kA18Reverse) != 0;
    const bool filling = growStretch == 1 && counter - 1.0f < static_cast<float>(n);
    const float stretch = static_cast<float>(n - 1) / (std::max(counter, 3.0f) - 2.0f);
    EspStrip::WriteRowUVs(out, e + 2, g, reverse, (flagsA & kA19Swap) != 0, filling, stretch, lengthRepeat, widthRepeat);
}

int EspTrailRibbon::DrawStrip(bool second)
{
    std::array<D3DXVECTOR3, kMaxStripVertices> positions;
    std::array<float, 2 * kMaxStripVertices> uvs;
    BuildRibbonPositions(positions.data(), ViewDirection());
    BuildRibbonUVs(uvs.data());
    return DrawStripRecord(second, positions.data(), uvs.data(), StripVertices());
}

void EspTrailRibbon::Draw()
{
    if (history == nullptr)
        return;
    const float nearFade = entry.F32(Ef2::kEntryNearFade), length = entry.F32(Ef2::kEntryNearFadeLength);
    if (entry.F32(Ef2::kEntryCameraPull) != 0.0f || nearFade + length != 0.0f) {
        const cCameraBase* camera = CameraManager::GetCurrentCamera();
        const D3DXVECTOR4 eye = camera != nullptr ? camera->View().GetEye() : D3DXVECTOR4(0, 0, 0, 1);
        const D3DXVECTOR3 d(worldPos.x - eye.x, worldPos.y - eye.y, worldPos.z - eye.z);
        const float r = EspStrip::Length(d);
        if (nearFade + length == 0.0f || r > nearFade + length)
            alphaGain = 1.0f;
        else if (r < nearFade)
            alphaGain = 0.0f;
        else if (length != 0.0f)
            alphaGain = (r - nearFade) / length;
    }
    DrawStrip(false);
    if ((flagsA & kA25SecondPass) != 0)
        DrawStrip(true);
}

void EspTrailRibbon::Release()
{
    Hw::Free(history);
    history = nullptr;
}
