/*
 * Keeps the past positions of moving points and turns them into a textured strip. Set-up reads the
 * words, checks the limits and allocates; it has to succeed first, since the other methods size
 * their loops from pointCount, subdivisions and bands. StepHistories advances counter: a change of
 * its whole part shifts the histories by one entry, and its fraction slides the samples in
 * between, so the strip glides instead of jumping. Draw rebuilds positions and UVs in the scratch
 * buffers, by Hermite blending without bands and by splines with them, and passes them to
 * DrawStripRecord.
 */
#include "esp/type/EspEdgeTrail.h"

#include "hw/memory/HwHeap.h"

#include "esp/type/EspStripMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr const char* kTooManyDivisions = "stripの分割数が多すぎます。";
constexpr const char* kNoHeap = "頂点バッファヒープのメモリ不足が発生しました";
constexpr const char* kNoSplineWork = "スプラインワークがメモリ不足で確保できませんでした";
constexpr float kNearPoints = 0.01f;




} // namespace

int EspEdgeTrail::ReadCommonWords()
{
    // The words are offsets from the smallest legal values: 0 and 0 give 4 points and 1
    // subdivision. Later code computes pointCount - kMinPoints unsigned, which would wrap with
    // fewer than 4 points.
    const std::int32_t n = Word(0) + 4, s = Word(1) + 1;
    if (n < static_cast<std::int32_t>(kMinPoints) || s < 1) {
        Report("%s", kTooManyDivisions);
        return 0;
    }
    pointCount = static_cast<std::uint32_t>(n);
    subdivisions = static_cast<std::uint32_t>(s);
    // Word(2) counts the extra updates between shifts: 3 gives 0.25, a shift on every fourth
    // update at time scale 1.
    stepPerFrame = 1.0f / static_cast<float>(Word(2) + 1);
    lengthRepeat = static_cast<float>(Word(4)) * 0.1f + 1.0f;
    widthRepeat = static_cast<float>(Word(5)) * 0.1f + 1.0f;
    growStretch = Word(15);
    return 1;
}

int EspEdgeTrail::SetUpEdgeTrail()
{
    if (ReadCommonWords() == 0)
        return 0;
    bands = Word(6);
    if (bands > kMaxBands || bands < 0) {
        Report("スプラインの分割数が多すぎます。");
        return 0;
    }
    // A spline row holds at most 64 points.
    const std::int64_t samples = static_cast<std::int64_t>(pointCount) * (bands + 1) * subdivisions;
    // With 10 points, 2 bands and 4 subdivisions the product is 10 * 3 * 4 = 120, within the
    // limit. The second test concerns splines, so a trail without bands may have more than 64
    // points.
    if (samples > kMaxSamples || (bands != 0 && pointCount > EspSpline::kMaxPoints)) {
        Report("%s", kTooManyDivisions);
        return 0;
    }
    return AllocateEdges(2);
}

int EspEdgeTrail::AllocateEdges(std::int32_t edges)
{
    edgeCount = edges;
    // StripVertices needs both factors, so they are set before the scratch is sized: two vertices
    // a sample in a band, plus two between neighbouring bands. For 3 bands, 10 points and 4
    // subdivisions that is (4 * 6 + 2) * 6 + 4 = 160.
    const std::int32_t h = LaidBands();
    rowFactor = 2 * h;
    rowExtra = h > 1 ? 2 * h - 2 : 0;
    edgeHistory = TakeRecords<D3DXVECTOR3>(static_cast<std::size_t>(pointCount) * static_cast<std::size_t>(edges));
    vertexScratch = TakeRecords<D3DXVECTOR3>(StripVertices());
    uvScratch = TakeRecords<float>(2 * static_cast<std::size_t>(StripVertices()));
    if (edgeHistory == nullptr || vertexScratch == nullptr || uvScratch == nullptr) {
        Report("%s", kNoHeap);
        return 0;
    }
    if (bands != 0) {
        void* block = TakeBytes(sizeof(EspSpline), alignof(EspSpline));
        if (block == nullptr) {
            Report("%s", kNoSplineWork);
            return 0;
        }
        splineWork = new (block) EspSpline();
    }
    // Starting just under zero keeps a step of 1 from shifting on the first update: -0.001 becomes
    // 0.999, whose whole part is still 0, and the first shift comes at 1.999.
    counter = -0.001f;
    previousCounter = -1.001f;
    return 1;
}


std::uint32_t EspEdgeTrail::StripVertices() const
{
    return (subdivisions * (pointCount - kMinPoints) + 2) * static_cast<std::uint32_t>(rowFactor) +
           static_cast<std::uint32_t>(rowExtra);
}

void EspEdgeTrail::StepHistories()
{
    // A nearly stopped time scale holds the histories for this update and one more: 2 is counted
    // down to 1 now and to 0 on the next update, and the one after that runs again.
    if (timeScale <= 0.01f)
        holdFrames = 2;
    const bool following = (CallFlags() & EspCall::kFollowLinked) != 0;
    D3DXVECTOR3 d(0, 0, 0);
    const bool moved = following && FollowDelta(&d);
    std::uint32_t from = 0;
    if (holdFrames < 1) {
        previousCounter = counter;
        counter += stepPerFrame * timeScale;
        if (std::trunc(previousCounter) != std::trunc(counter))
            for (std::int32_t e = 0; e < edgeCount; ++e) {
                // Copied from the tail down, so that an entry is read before it is overwritten.
                // The oldest drops out and entry 0 keeps its value.
                D3DXVECTOR3* h = Edge(e);
                for (std::uint32_t i = pointCount - 1; i >= 1; --i)
                    h[i] = h[i - 1];
            }
        // Leaves entry 0 out of the follow move when the counter has run; on a held update the
        // move covers it too.
        from = 1;
    } else {
        --holdFrames;
    }
    if (moved)
        for (std::int32_t e = 0; e < edgeCount; ++e)
            for (std::uint32_t i = from; i < pointCount; ++i)
                Edge(e)[i] += d;
}

void EspEdgeTrail::UpdateSphere()
{
    const D3DXVECTOR3& head = Edge(0)[0];
    const D3DXVECTOR3& tail = Edge(0)[pointCount - 1];
    // The centre is midway between head and tail, but the radius is their full distance, not half,
    // which leaves room for a curved trail.
    cullPos = D3DXVECTOR4((head + tail) * 0.5f, 1.0f);
    const D3DXVECTOR3 span = head - tail;
    radius = EspStrip::Length(span);
}


// Both edges' rows in one pass, each point's three components in one
// register; a row's two vertices go out in one 16-byte and one 8-byte
// store.
void EspEdgeTrail::BuildEdgePositions(D3DXVECTOR3* out) const
{
    using Hw::Float4;
    using EspStrip::PointLanes;
    // The output is e + 2 pairs: the head, e blended samples and the tail, which matches
    // StripVertices for one band.
    const std::uint32_t n = pointCount, s = subdivisions, e = n >= kMinPoints ? s * (n - kMinPoints) : 0;
    const D3DXVECTOR3* h[2] = {Edge(0), Edge(1)};
    // Falls from 1 towards 0 as the counter nears its next whole value, then returns to 1 as the
    // history shifts, so a sample keeps its place on the curve. With a positive counter the
    // parameter ends at n - 4 + 1 = n - 3 at most, whose i + 2 is the last entry.
    const float phase = 1.0f - (counter - std::trunc(counter));
    const float delta = s >= 2 ? 1.0f / static_cast<float>(s) : 1.0f;
    const Float4 nearBound = Float4{1, 1, 1, 1} * (2.0f * kNearPoints);
    // Clears a lane's sign bit to give the absolute value. The & 7u tests below look at x, y and z
    // and ignore the fourth lane.
    const Hw::Mask4 magnitude = Hw::Mask4{1, 1, 1, 1} * 0x7fffffff;
    const auto put = [](D3DXVECTOR3* to, Float4 a, Float4 b) {
        const Float4 first = __builtin_shufflevector(a, b, 0, 1, 2, 4);
        const float rest[2] = {b[1], b[2]};
        std::memcpy(to, &first, sizeof first);
        std::memcpy(reinterpret_cast<unsigned char*>(to) + sizeof first, rest, sizeof rest);
    };
    Float4 p[2] = {PointLanes(h[0], 0), PointLanes(h[1], 0)};
    Float4 d[2] = {PointLanes(h[0], 1) - p[0], PointLanes(h[1], 1) - p[1]};
    put(out, p[0], p[1]);
    out += 2;
    float u = delta;
    for (std::uint32_t m = 1; m <= e; ++m, u += delta, out += 2) {
        float f = 0.0f;
        const std::uint32_t i = EspStrip::SampleIndex(u + phase, n - 3, &f);
        const HermiteBasis w(f);
        for (int k = 0; k < 2; ++k) {
            const Float4 p0 = PointLanes(h[k], i), p1 = PointLanes(h[k], i + 1), gap = p1 - p0;
            // A repeated point is the sample; a segment shorter than
            // kNearPoints is followed straight (one with a component of
            // twice that never is).
            const unsigned same = Hw::LaneBits(p0 == p1) & 7u;
            const unsigned far = Hw::LaneBits(reinterpret_cast<Float4>(reinterpret_cast<Hw::Mask4>(gap) & magnitude) >=
                                              nearBound) & 7u;
            Float4 q = p0;
            if (same != 7u) {
                if (far == 0 && EspStrip::Length(D3DXVECTOR3(gap[0], gap[1], gap[2])) < kNearPoints)
                    q = p0 * (1.0f - f) + p1 * f;
                else
                    q = EspStrip::HermiteBlend4(p0, p1, d[k], EspStrip::PointLanesEnding(h[k], i + 2) - p1, w);
            }
            // The step just made is the incoming tangent of the next blend, so the samples have to
            // be taken in order from the head.
            d[k] = q - p[k];
            p[k] = q;
        }
        put(out, p[0], p[1]);
    }
    const float t = u + phase;
    const HermiteBasis w(t - std::trunc(t));
    const Float4 tail0 = EspStrip::HermiteBlend4(PointLanes(h[0], n - 3), PointLanes(h[0], n - 2), d[0], d[0], w);
    const Float4 tail1 = EspStrip::HermiteBlend4(PointLanes(h[1], n - 3), PointLanes(h[1], n - 2), d[1], d[1], w);
    out[0] = D3DXVECTOR3(tail0[0], tail0[1], tail0[2]);
    out[1] = D3DXVECTOR3(tail1[0], tail1[1], tail1[2]);
}

// There are e + 1 gaps between e + 2 rows, so the last row lands on lengthRepeat: e = 24 and a
// repeat of 1 give 0.04, and 25 * 0.04 = 1.
float EspEdgeTrail::UvStep() const
{
    const std::uint32_t e = subdivisions * (pointCount - kMinPoints);
    if (counter != 0.0f)
        return lengthRepeat / static_cast<float>(e + 1);
    return e > 0 ? lengthRepeat / static_cast<float>(e) : lengthRepeat;
}

void EspEdgeTrail::BuildEdgeUVs(float* out) const
{
    const std::uint32_t n = pointCount, e = subdivisions * (n - kMinPoints);
    const float g = UvStep();
    const bool reverse = (flagsA & kA18Reverse) != 0;
    const bool filling = growStretch == 1 && counter - 1.0f < static_cast<float>(n);
    // The factor reaches 1 just as filling ends: 10 points give 9 / 3 = 3 at counter 5 and 9 / 9 =
    // 1 at counter 11. The floor of 3 keeps the divisor at 1 or more.
    const float stretch = static_cast<float>(n - 1) / (std::max(counter, 3.0f) - 2.0f);
    EspStrip::WriteRowUVs(out, e + 2, g, reverse, (flagsA & kA19Swap) != 0, filling, stretch, lengthRepeat, widthRepeat);
}

void EspEdgeTrail::BuildBandUVs(float* out) const
{
    const std::uint32_t n = pointCount, count = subdivisions * (n - kMinPoints) + 2;
    const std::int32_t h = LaidBands();
    const float g = UvStep();
    const bool reverse = (flagsA & kA18Reverse) != 0;
    const bool filling = growStretch == 1 && counter < static_cast<float>(n);
    // Here the factor reaches 1 at counter n: 10 points give 2.5 at counter 4.
    const float stretch = static_cast<float>(n) / std::max(counter, 1.0f);
    for (std::int32_t b = 0; b < h; ++b) {
        float* join = nullptr;
        // Leaves room for two UV pairs, because the second repeats a vertex of this band that is
        // not written yet.
        if (b > 0) {
            join = out;
            out += 4;
        }
        const float ua = static_cast<float>(b) / static_cast<float>(h);
        const float ub = widthRepeat * static_cast<float>(b + 1) / static_cast<float>(h);
        for (std::uint32_t j = 0; j < count; ++j) {
            const float v = EspStrip::RowV(j, g, reverse, filling, stretch, lengthRepeat);
            *out++ = ua;
            *out++ = v;
            *out++ = ub;
            *out++ = v;
        }
        if (join != nullptr) {
            // The joining pair repeats the last vertex before and the first
            // of this band.
            join[0] = join[-2];
            join[1] = join[-1];
            join[2] = join[4];
            join[3] = join[5];
        }
    }
}

int EspEdgeTrail::FitRow(std::int32_t band, int side, EspSpline* spline) const
{
    const bool swap = (flagsA & kA19Swap) != 0;
    const D3DXVECTOR3* a = Edge(swap ? 1 : 0);
    const D3DXVECTOR3* b = Edge(swap ? 0 : 1);
    const std::int32_t h = LaidBands();
    // The row's place between the edges: with 4 bands, band 1 side 1 gives 0.5. With one band the
    // sides are the edges themselves.
    const float mix = bands <= 1 ? static_cast<float>(side) : static_cast<float>(band + side) / static_cast<float>(h);
    return spline->SplineFit(a, b, mix, static_cast<int>(pointCount));
}

void EspEdgeTrail::SampleRow(D3DXVECTOR3* out, const EspSpline& spline) const
{
    const std::uint32_t n = pointCount, count = subdivisions * (n - kMinPoints) + 2;
    const float step = static_cast<float>(n - 2) / static_cast<float>(count);
    const float l = counter - std::trunc(counter);
    // Samples beyond the filled part of the history repeat the last evaluated point: 4
    // subdivisions at counter 3.5 evaluate samples 0 to 14 and repeat from 15 on.
    const std::int64_t live = static_cast<std::int64_t>(subdivisions) * static_cast<std::int64_t>(std::trunc(counter)) + 2;
    D3DXVECTOR3 last(0, 0, 0);
    for (std::uint32_t m = 0; m < count; ++m) {
        if (static_cast<std::int64_t>(m) <= live)
            last = spline.SplineEval(SampleParameter(static_cast<float>(m) * step, l));
        out[2 * static_cast<std::size_t>(m)] = last;
    }
}

void EspEdgeTrail::BuildSplinePositions(D3DXVECTOR3* out) const
{
    const std::uint32_t count = subdivisions * (pointCount - kMinPoints) + 2;
    const std::int32_t h = LaidBands();
    D3DXVECTOR3* band = out;
    for (std::int32_t b = 0; b < h; ++b) {
        if (b > 0)
            band += 2;
        for (int side = 0; side < 2; ++side) {
            // A band's first side is the band before's second: still fitted.
            if ((b == 0 || side == 1) && FitRow(b, side, splineWork) == 0)
                return;
            SampleRow(band + side, *splineWork);
        }
        // The two repeated vertices give triangles without area between the bands. Both sides must
        // be sampled first, since band[0] is read here.
        if (b > 0) {
            band[-2] = band[-3];
            band[-1] = band[0];
        }
        band += 2 * count;
    }
}

int EspEdgeTrail::DrawStrip(bool second)
{
    if (bands != 0) {
        BuildSplinePositions(vertexScratch);
        BuildBandUVs(uvScratch);
    } else {
        BuildEdgePositions(vertexScratch);
        BuildEdgeUVs(uvScratch);
    }
    return DrawStripRecord(second, vertexScratch, uvScratch, StripVertices());
}

void EspEdgeTrail::Draw()
{
    if (edgeHistory == nullptr || vertexScratch == nullptr || uvScratch == nullptr || (bands != 0 && splineWork == nullptr))
        return;
    DrawStrip(false);
    if ((flagsA & kA25SecondPass) != 0)
        DrawStrip(true);
}

void EspEdgeTrail::Release()
{
    Hw::Free(edgeHistory);
    Hw::Free(vertexScratch);
    Hw::Free(uvScratch);
    // This was built by placement new in a raw block and is freed without running a destructor, so
    // EspSpline must not come to own memory of its own.
    Hw::Free(splineWork);
    // Cleared pointers make a later Draw return at its guard.
    edgeHistory = vertexScratch = nullptr;
    uvScratch = nullptr;
    splineWork = nullptr;
}
