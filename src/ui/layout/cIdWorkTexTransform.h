#pragma once
// Type 3: a quad whose texture and mask coordinates are turned and zoomed
// about the coordinate rectangle.

#include "ui/layout/cIdWorkBase.h"

class cIdWorkTexTransform : public cIdWorkBase {
public:
    // Keeps a turned texture covering the quad.
    static constexpr float kTurnCover = 0.70710677f;

    void GetTexture(float* uv) override;
    void GetMaskTexture(float* uv) override;

private:
    void Transform(float* uv, bool turn, bool zoom, float degrees, float zoomX, float zoomY) const;
};
