/*
 * Draws a strip effect from separate position and texture coordinate streams, skipping it during
 * the depth pass or when the draw-work service is absent or returns nonzero.
 */
#include "esp/shader/EspStripDrawRecord.h"

#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "render/OTGManager.h"

void EspStripDrawRecord::RenderStrip()
{
    const cEspRecordServices& s = EspRecordServices();
    if (OTGManager::PassFlags().depthPassActive != 0 || s.drawWorkVoid == nullptr || s.drawWorkVoid() != 0)
        return;
    const int shaded = ApplyShader();
    ApplyBlend();
    if (shaded != 0) {
        Hw::SetVertexDeclaration(&Hw::DeclPos3Tex);
        Hw::SetStreamSource(0, &positions);
        Hw::SetStreamSource(1, &uvs);
        Hw::DrawPrimitives(D3DPT_TRIANGLESTRIP);
        Hw::SetStreamSource(0, nullptr);
        Hw::SetStreamSource(1, nullptr);
    }
    // Reached even when no shader was applied, as the blend state has been set by then.
    Hw::SetZEnable(1);
}
