/*
 * Trails a ribbon surface behind a run of consecutive parent bones, one edge per bone. Start
 * derives the edge count from the two part numbers, checks the sampling limits and lays every edge
 * at its bone. Updates step the histories, replace the heads and optionally limit segment length,
 * and FitRow supplies the splines for either side of a band.
 */
#include "esp/type/EspBoneTrail.h"

#include "esp/type/EspBladeTrail.h"
#include "esp/type/EspStripMath.h"

#include <algorithm>

int EspBoneTrail::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                        const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0 || ReadCommonWords() == 0)
        return 0;
    firstPart = partNo;
    secondPart = Word(3);
    // Parts 3 to 6 give 3 bands and 4 edges; equal or descending numbers leave no band and are
    // refused.
    const std::int32_t h = secondPart - firstPart;
    if (h <= 0) {
        Report("乗せるパーツ番号[%d～%d]が不正です。", firstPart, secondPart);
        return 0;
    }
    // A spline row holds at most 64 points.
    const std::int64_t samples = static_cast<std::int64_t>(h + 1) * pointCount * subdivisions;
    // With 4 edges and 16 points, 10 subdivisions make exactly 640 samples and pass, while 11 make
    // 704 and fail. The product is formed in 64 bits so that large settings cannot wrap below the
    // limit.
    if (samples > kMaxBoneSamples || pointCount > EspSpline::kMaxPoints) {
        Report("stripの分割数が多すぎます。");
        return 0;
    }
    bands = h;
    if (AllocateEdges(h + 1) == 0)
        return 0;
    if (e.S16(Ef2::kEntryDetachFrame) != -1) {
        Report("切り離される設定では使用できません。releaseTimeを-1にしてください。");
        return 0;
    }
    if (const std::int32_t wk8 = Word(8); static_cast<std::uint8_t>(wk8) > 1) {
        Report("WK8[%d]は無効です", wk8);
        return 0;
    }
    // The setting is in tenths, so 25 gives 2.5; zero turns the limit off.
    maxSegment = Vector(1).x * 0.1f;
    if (EspCheckSecondPart(*this, secondPart) == 0)
        return 0;
    // BonePoint reads the wobble, so it is updated before the edges are filled.
    UpdateWobble();
    for (std::int32_t i = 0; i <= h; ++i)
        std::fill_n(Edge(i), pointCount, BonePoint(i));
    return 1;
}

D3DXVECTOR3 EspBoneTrail::BonePoint(std::int32_t i) const
{
    const D3DXVECTOR3 p(position.x + wobble.x, position.y + wobble.y, position.z + wobble.z);
    D3DXMATRIX m;
    if (!EspPartMatrix(*this, firstPart + i, &m))
        return p;
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

void EspBoneTrail::Update()
{
    EspParticle::Update();
    if (edgeHistory == nullptr)
        return;
    StepHistories();
    for (std::int32_t i = 0; i < edgeCount; ++i) {
        Edge(i)[0] = BonePoint(i);
        // Runs after the new head is in place, so the limit takes this update's movement into
        // account.
        if (maxSegment != 0.0f)
            EspStrip::LimitSegments(Edge(i), pointCount, maxSegment);
    }
    UpdateSphere();
}

int EspBoneTrail::FitRow(std::int32_t band, int side, EspSpline* spline) const
{
    // Side 1 of a band is the next band's side 0; the clamp keeps the row within the allocated
    // edges.
    const D3DXVECTOR3* row = Edge(std::min(band + side, edgeCount - 1));
    return spline->SplineFit(row, row, 0.0f, static_cast<int>(pointCount));
}
