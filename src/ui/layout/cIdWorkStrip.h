#pragma once
// Type 2: a quad that can instead draw a textured strip between two point
// lists, revealed from its first pair by a progress value.

#include "ui/layout/cIdWorkBase.h"

class cIdWorkStrip : public cIdWorkBase {
public:
    // The most points a strip draws (two vertices each).
    static constexpr std::uint32_t kMaxPoints = 800;

    int BindNode(IdNodeRecord* node) override;
    // While no points are set, the quad's draw; else the vertices
    // submitted.
    int Draw() override;
    int IsShownExtra() const { return 1; }

    // Lists of `count` points (four floats each) and, when both are given,
    // of their texture fractions (two floats each); kept, not copied.
    void SetPoints(std::uint32_t count, const float* a, const float* b, const float* fractionsA,
                   const float* fractionsB);
    // Only after SetPoints: shows the strip, clamped to 0..1.
    void SetProgress(float value);

    std::uint32_t enabled = 0;
    float progress = 0.0f;
    std::uint32_t pointCount = 0;
    const float* pointsA = nullptr;
    const float* pointsB = nullptr;
    const float* fractionsA = nullptr;
    const float* fractionsB = nullptr;
};
