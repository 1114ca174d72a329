/*
 * Carries an effect's own vertices from the particle to the draw call. Take supplies the record,
 * Write copies the vertex set into pool streams, and RenderVertices binds those streams and draws.
 * The layout ties the steps together: it must be set before Write, which reserves streams by it,
 * and stay the same until the draw, which binds by it.
 */
#include "esp/type/EspVertexRecord.h"

#include "esp/EspManager.h"
#include "esp/EspRenderer.h"
#include "esp/shader/EspShaders.h"
#include "esp/type/EspParticle.h"
#include "esp/type/EspTypeCommon.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "render/OTGManager.h"


namespace {

constexpr const char* kNoVertices = "頂点バッファのメモリ不足";

// The line shader gets one combined matrix: the record's world times a screen projection, the
// renderer's view projection, or identity when that service is not set.
void LineShader(const EspVertexDrawRecord& r)
{
    const cEspRecordServices& s = EspRecordServices();
    D3DXMATRIX vp, wvp;
    if ((r.flags & EspParticleDrawRecord::kScreenSpace) != 0)
        MakeScreenOrtho(&vp, 0.0f, 65535.0f);
    else if (s.viewProjection != nullptr)
        s.viewProjection(&vp);
    else
        D3DXMatrixIdentity(&vp);
    D3DXMatrixMultiply(&wvp, &r.world, &vp);
    EspShaderLine& line = EspShaders::Set().line;
    line.SetWorldViewProj(wvp);
    Hw::SetCurrentShader(&line);
}

} // namespace

void EspVertexDrawRecord::RenderVertices()
{
    const cEspRecordServices& s = EspRecordServices();
    if (OTGManager::PassFlags().depthPassActive != 0 || s.drawWorkVoid == nullptr || s.drawWorkVoid() != 0)
        return;
    int shaded = 1;
    if (layout == kPosColour)
        LineShader(*this);
    else
        shaded = ApplyShader();
    ApplyBlend();
    // A failed ApplyShader skips the draw only; depth testing is still switched on at the end.
    if (shaded != 0) {
        Hw::cVertexStream* bound[4] = {&positions, &uvs, nullptr, nullptr};
        int n = 0;
        // A stream's slot must match the declaration, so colours move with the layout: slot 2
        // after plain texture coordinates, slot 3 after mask coordinates, slot 1 for lines.
        switch (layout) {
        case kPosTexMask:
            Hw::SetVertexDeclaration(&Hw::DeclPos3Tex2);
            bound[2] = &maskUvs;
            n = 3;
            break;
        case kPosTexColour:
            Hw::SetVertexDeclaration(&Hw::DeclPos3TexColor);
            bound[2] = &colours;
            n = 3;
            break;
        case kPosTexMaskColour:
            Hw::SetVertexDeclaration(&Hw::DeclPos3Tex2Color);
            bound[2] = &maskUvs;
            bound[3] = &colours;
            n = 4;
            break;
        default:
            Hw::SetLineWidth(lineWidth);
            Hw::SetVertexDeclaration(&Hw::DeclPos3Color);
            bound[1] = &colours;
            n = 2;
            break;
        }
        for (int i = 0; i < n; ++i)
            Hw::SetStreamSource(static_cast<UINT>(i), bound[i]);
        Hw::DrawPrimitives(primitive);
        for (int i = 0; i < n; ++i)
            Hw::SetStreamSource(static_cast<UINT>(i), nullptr);
        // Line width is device state, so it goes back to 1 for later draws.
        if (layout == kPosColour)
            Hw::SetLineWidth(1.0f);
    }
    Hw::SetZEnable(1);
}

namespace EspVertexRecord {

EspVertexDrawRecord* Take(const EspParticle& p)
{
    return EspTypeCommon::NewFrameRecord<EspVertexDrawRecord>(p);
}

int Write(const EspParticle& p, EspVertexDrawRecord* r, const EspVertexSet& v)
{
    const auto n = static_cast<UINT>(v.count);
    Hw::cVertexPool& pool = EspManager::GetWorkerPool();
    auto put = [&](Hw::cVertexStream& s, const void* data, UINT stride) {
        return s.Alloc(stride, n, pool) != 0 && s.Write(data, stride, n) != 0;
    };
    const bool mask = r->layout == EspVertexDrawRecord::kPosTexMask ||
                      r->layout == EspVertexDrawRecord::kPosTexMaskColour;
    const bool uv = r->layout != EspVertexDrawRecord::kPosColour;
    const bool colour = r->layout != EspVertexDrawRecord::kPosTexMask;
    // The chain stops at the first stream that fails, and an empty set fails too, with the same
    // report. Four vertices of kPosTexColour take 48 bytes of positions, 32 of coordinates and 64
    // of colours.
    const bool ok = n > 0 && put(r->positions, v.positions, sizeof(D3DXVECTOR3)) &&
                    (!uv || put(r->uvs, v.uvs, 2 * sizeof(float))) &&
                    (!mask || put(r->maskUvs, v.maskUvs, 2 * sizeof(float))) &&
                    (!colour || put(r->colours, v.colours, sizeof(D3DXVECTOR4)));
    if (!ok)
        p.Report("%s", kNoVertices);
    return ok ? 1 : 0;
}

} // namespace EspVertexRecord
