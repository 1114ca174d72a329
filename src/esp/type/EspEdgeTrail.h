#pragma once
// The edge trails: a strip spanned between two or more moving points, each
// with its own history (head first). Rows follow the histories by Hermite
// blending (one band) or by natural splines laid in bands. The set-up, the
// history step, the builders, the draw and the release serve every edge
// trail type.

#include "esp/type/EspParticle.h"
#include "esp/type/EspSpline.h"

class EspEdgeTrail : public EspParticle {
public:
    static constexpr std::uint32_t kMinPoints = 4;
    static constexpr std::int32_t kMaxBands = 5;
    static constexpr std::int32_t kMaxSamples = 240;
    static constexpr std::uint32_t kA18Reverse = 1u << 18;
    static constexpr std::uint32_t kA19Swap = 1u << 19;

    void Draw() override;
    void Release() override;

    // The particle start, the words, the limits and the allocations for two
    // edges; 0 (reported) on failure.
    int SetUpEdgeTrail();
    // Histories of `edges` edges, the strip scratch and, with bands, the
    // spline work; 0 (reported) on failure.
    int AllocateEdges(std::int32_t edges);
    // Reads n, s, the step, the repeats and the grow word; 0 (reported)
    // when n or s leaves the tail past the history.
    int ReadCommonWords();
    D3DXVECTOR3* Edge(std::int32_t i) const { return edgeHistory + static_cast<std::size_t>(i) * pointCount; }
    std::uint32_t StripVertices() const;
    // The hold, the counter, the shift and the follow move of one update.
    void StepHistories();
    // The visibility sphere from edge 0.
    void UpdateSphere();

    // The builders (StripVertices positions; two floats a vertex of UVs).
    void BuildEdgePositions(D3DXVECTOR3* out) const;
    void BuildEdgeUVs(float* out) const;
    void BuildBandUVs(float* out) const;
    // The banded spline rows: h bands of count pairs joined by two
    // repeated vertices.
    void BuildSplinePositions(D3DXVECTOR3* out) const;

    std::uint32_t pointCount = 0;
    std::uint32_t subdivisions = 0;
    D3DXVECTOR3* edgeHistory = nullptr;
    std::int32_t edgeCount = 0;
    D3DXVECTOR3* vertexScratch = nullptr;
    float* uvScratch = nullptr;
    std::int32_t rowFactor = 2;
    std::int32_t rowExtra = 0;
    float counter = 0.0f;
    float previousCounter = 0.0f;
    float stepPerFrame = 0.0f;
    std::int32_t holdFrames = 0;
    float lengthRepeat = 0.0f;
    float widthRepeat = 0.0f;
    std::int32_t bands = 0;
    EspSpline* splineWork = nullptr;
    std::int32_t growStretch = 0;

protected:
    // The band count the builders lay (at least one).
    std::int32_t LaidBands() const { return bands > 1 ? bands : 1; }
    // Fits the spline through the row of band b's side (0: the even
    // vertices, 1: the odd ones); 0 when it cannot. The row is a function of
    // band + side alone: band b's second side is band b + 1's first.
    virtual int FitRow(std::int32_t band, int side, EspSpline* spline) const;
    // The spline parameter of running value r with counter phase l.
    virtual float SampleParameter(float r, float l) const { return r > l ? r - l + 1.0f : r; }
    // The samples of a fitted row into every second vertex from out.
    void SampleRow(D3DXVECTOR3* out, const EspSpline& spline) const;
    float UvStep() const;
    int DrawStrip(bool second);
};
