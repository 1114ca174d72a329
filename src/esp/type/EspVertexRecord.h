#pragma once
// The draw record of the effect types that write their own vertices
// (planes, layers, lenses, lines): a particle draw record with up to four
// streams of the worker's vertex pool (positions, texture coordinates,
// mask coordinates, colours) and the primitive drawn from them. Like every
// particle record it carries all its render reads.

#include "esp/shader/EspParticleDrawRecord.h"
#include "hw/graphic/HwVertexStream.h"

class EspParticle;

// The vertices of one draw, at most kMax.
struct EspVertexSet {
    static constexpr int kMax = 22;
    int count = 0;
    D3DXVECTOR3 positions[kMax];
    float uvs[kMax][2];
    float maskUvs[kMax][2];
    D3DXVECTOR4 colours[kMax];
};

class alignas(32) EspVertexDrawRecord : public EspParticleDrawRecord {
public:
    // Which streams are bound.
    enum eLayout : std::int32_t {
        kPosTexMask,       // position, uv, mask uv
        kPosTexColour,     // position, uv, colour
        kPosTexMaskColour, // position, uv, mask uv, colour
        kPosColour,        // position, colour: a line through the line shader
    };

    void Draw() override { RenderVertices(); }
    void RenderVertices();

    std::int32_t layout = kPosTexColour;
    std::int32_t primitive = 5; // D3DPT_TRIANGLESTRIP
    float lineWidth = 1.0f;
    Hw::cVertexStream positions;
    Hw::cVertexStream uvs;
    Hw::cVertexStream maskUvs;
    Hw::cVertexStream colours;
};

namespace EspVertexRecord {

// A record from the worker's frame heap; null (reported) when it is full.
EspVertexDrawRecord* Take(const EspParticle& p);
// The layout's streams reserved in the worker's pool and written; 0 when
// the pool is short (reported).
int Write(const EspParticle& p, EspVertexDrawRecord* r, const EspVertexSet& v);

} // namespace EspVertexRecord
