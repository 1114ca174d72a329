#pragma once
// Type 1: a quad drawn as a radial (pie) fill, a fan of ten vertices round
// its centre, clockwise or the other way.

#include "ui/layout/cIdWorkBase.h"

class cIdWorkRadial : public cIdWorkBase {
public:
    static constexpr std::uint32_t kFanVertices = 10;

    int BindNode(IdNodeRecord* node) override;
    // The vertices submitted (0 for none).
    int Draw() override;
    int IsShownExtra() const { return 1; }

    // The fan's vertex count for a fill, start angle and end margin, and
    // how far (0..1) the last one stays out towards the one before it.
    static std::uint32_t FanCount(float fill, float start, float margin, float* last);

    float fill = 0.0f;
    float startAngle = 0.0f;
    float endMargin = 0.0f;
    std::uint32_t direction = 0;
};
