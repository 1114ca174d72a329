#pragma once
// Effect type 3: a camera-facing ribbon along the path the particle took.
// The particle keeps its recent positions in a history (head first); each
// draw lays a triangle strip along a Hermite curve through it, from the
// start width at the head to the end width at the tail. The history, the
// strip positions, its texture coordinates and the draw serve the other
// ribbon types too.

#include "esp/type/EspParticle.h"

class EspTrailRibbon : public EspParticle {
public:
    static constexpr std::uint32_t kMaxSamples = 240; // points x subdivisions
    static constexpr std::uint32_t kMinPoints = 4;
    static constexpr std::uint32_t kA18Reverse = 1u << 18;
    static constexpr std::uint32_t kA19Swap = 1u << 19;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;
    void Release() override;

    // The words, the limits and the history filled with the particle
    // position; 0 (reported) on failure.
    int SetUpHistory();
    // The strip's vertex count, 2 (e + 2) with e = s (n - 4).
    std::uint32_t StripVertices() const { return 2 * (subdivisions * (pointCount - kMinPoints) + 2); }
    // The strip's positions (StripVertices of them) seen along `view`, and
    // its texture coordinates (two floats a vertex).
    void BuildRibbonPositions(D3DXVECTOR3* out, const D3DXVECTOR3& view) const;
    void BuildRibbonUVs(float* out) const;
    // The current camera's unit view direction.
    static D3DXVECTOR3 ViewDirection();

    std::uint32_t pointCount = 0;
    std::uint32_t subdivisions = 0;
    D3DXVECTOR3* history = nullptr;
    std::int32_t recordLimit = 0;
    float counter = 0.0f;
    float previousCounter = 0.0f;
    float stepPerFrame = 0.0f;
    float lengthRepeat = 0.0f;
    float widthRepeat = 0.0f;
    float maxSegment = 0.0f;
    std::int32_t growStretch = 0;

    // One update of the history: counter, freeze, shift, follow, head and
    // the segment limit, then the visibility sphere.
    void RecordHistory();
    // The visibility sphere about the midpoint of the two points, their
    // distance its radius.
    void SpanBounds(const D3DXVECTOR3& head, const D3DXVECTOR3& tail);

protected:
    // The draw record with both strips, entered into its list (second: the
    // post list); 0 when nothing was entered.
    int DrawStrip(bool second);
};
