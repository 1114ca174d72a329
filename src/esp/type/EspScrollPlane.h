#pragma once
// Effect types 11, 13 and 12: one textured quad whose texture window
// scrolls. Type 11 is a sheet held at a fixed distance in front of the
// camera; type 13 a quad placed like any particle, with a soft faded border
// and corrections for the camera's roll, pitch and yaw; type 12 a type-13
// plane that also registers itself as the frame's reflecting plane.

#include "esp/type/EspParticle.h"

struct EspVertexSet;

// The scrolling texture window (thousandths of the texture).
struct EspScrollWindow {
    float scrollU = 0.0f;
    float scrollV = 0.0f;
    std::int32_t windowU = 1000;
    std::int32_t windowV = 1000;
    float speedU = 0.0f;
    float speedV = 0.0f;

    // Windows 1000 + 100 WK0 and 1000 + 100 WK1.
    void SetWindows(std::int32_t wk0, std::int32_t wk1);
    // One update: each value moves by its speed and is put back into
    // [0, 1000) by one correction.
    void Step(float timeScale);
    // uA, vA, uB, vB.
    void Window(float out[4]) const;
};

// The quad of a scrolling type: corners (-1, 0), (0, 0), (-1, -1), (0, -1).
class EspPlaneBase : public EspParticle {
public:
    // The vertex colour: r, g, b by the exposure unless raw, alpha times
    // alphaGain.
    D3DXVECTOR4 VertexColour() const;
    // The quad (or one cell of it) from corner (x0, y0) to (x1, y1), the
    // window fractions f (u0, v0, u1, v1 of 0..1) and the colour; mask
    // coordinates the fractions, or the texture coordinates for draw
    // kind 2 without the mask bit.
    void Cell(EspVertexSet* v, const float x[2], const float y[2], const float f[4], const D3DXVECTOR4 c[4]) const;
    // One quad record of the vertices with that world matrix; 0 on a
    // failure (reported).
    int BuildQuadRecord(const D3DXMATRIX& world, const EspVertexSet& v);
    bool MaskCoordinates() const;

    EspScrollWindow scroll;
};

class EspViewPlane : public EspPlaneBase {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;

    float viewDistance = 0.0f;
    float viewHeight = 0.0f;
};

class EspScrollPlane : public EspPlaneBase {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;

    // The colours of the draw: the handle colour, the premultiplied blend
    // types.
    D3DXVECTOR4 DrawColour() const;
    // Cell (i, j) of the 3 x 3 grid of the soft border: the outer border's
    // vertices clear, the inner ones of colour c.
    void GridCell(int i, int j, const D3DXVECTOR4& c, EspVertexSet* v) const;
    // The nine cells; 0 at the first that failed.
    int DrawGrid(const D3DXMATRIX& world, const D3DXVECTOR4& c);

    std::int32_t facingMode = 0;
    float edgeFade = 0.0f;
    float yawOffset = 0.0f;
    float savedRoll = 0.0f;
    float savedAlpha = 0.0f;
    D3DXVECTOR4 savedAngles{0, 0, 0, 0};
};

class EspMirror : public EspScrollPlane {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Draw() override;
    // The plane of the world matrix to the mirror, under the manager lock
    // (draw workers register at the same time: the last one wins).
    void RegisterPlane();

    std::int32_t mirrorType = 0;
    std::int32_t mirrorTextureSize = 0;
    std::int32_t mirrorBlur = 0;
};
