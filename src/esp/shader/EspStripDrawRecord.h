#pragma once
// The draw record of a strip effect (ribbons and edge trails): a particle
// draw record with two streams of the frame's vertex pool, positions and
// texture coordinates, drawn as one triangle strip in world space.

#include "esp/shader/EspParticleDrawRecord.h"
#include "hw/graphic/HwVertexStream.h"

class alignas(32) EspStripDrawRecord : public EspParticleDrawRecord {
public:
    void Draw() override { RenderStrip(); }
    void RenderStrip();

    Hw::cVertexStream positions;
    Hw::cVertexStream uvs;
};
