/*
 * Binds a shader's two programs and issues the pending draw, skipping programs that are already on
 * the device. The skip relies on gPrograms, one record shared by all shaders, which
 * InvalidateShaderCache marks as unknown. The vertex range and base vertex set on a shader last
 * for a single Submit.
 */
#include "hw/graphic/HwShader.h"

#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphicDevice.h"

namespace Hw {
namespace {

// The programs last set on the device; known = false forces the next set.
struct cProgramCache {
    // Needed beside the pointers because null is a valid program: a shader without a pixel program
    // would otherwise match the initial null and never be set.
    bool known = false;
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
};

cProgramCache gPrograms;

template <class T>
void ReleaseAndClear(T*& object)
{
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

} // namespace

cShader::cShader()
{
    // These caches are shared, so constructing any shader makes the next Submit set both programs
    // again.
    InvalidateShaderCache();
    ClearSamplerCaches();
}

cShader::~cShader() = default;

void cShader::Release()
{
    ReleaseAndClear(pixelConstants);
    ReleaseAndClear(vertexConstants);
    ReleaseAndClear(pixelShader_);
    ReleaseAndClear(vertexShader_);
    if (valuePool_ != nullptr) {
        // The pool is shared, so only this shader's reference is dropped.
        valuePool_->ReleaseRef();
        valuePool_ = nullptr;
    }
}

int cShader::Submit()
{
    IDirect3DDevice9Ex* device = GetDevice();
    if (device != nullptr) {
        if (!gPrograms.known || vertexShader_ != gPrograms.vertexShader) {
            device->SetVertexShader(vertexShader_);
            gPrograms.vertexShader = vertexShader_;
        }
        if (!gPrograms.known || pixelShader_ != gPrograms.pixelShader) {
            device->SetPixelShader(pixelShader_);
            gPrograms.pixelShader = pixelShader_;
        }
        gPrograms.known = true;
    }
    if (vertexRangeEnd_ != vertexRangeStart_)
        Hw::SetVertexRange(vertexRangeEnd_, vertexRangeStart_);
    Hw::SetBaseVertex(baseVertex_);
    IssuePendingDraw();
    // Reset after the draw so the next one does not inherit them.
    baseVertex_ = 0;
    vertexRangeStart_ = 0;
    vertexRangeEnd_ = 0;
    return 1;
}

bool cShader::IsNotCurrent() const
{
    return !gPrograms.known || vertexShader_ != gPrograms.vertexShader || pixelShader_ != gPrograms.pixelShader;
}

int cShader::SetVertexRange(UINT end, UINT start)
{
    vertexRangeEnd_ = end;
    vertexRangeStart_ = start;
    return 1;
}

int cShader::SetBaseVertex(std::int32_t baseVertex)
{
    baseVertex_ = baseVertex;
    return 1;
}

void InvalidateShaderCache()
{
    gPrograms.known = false;
}

} // namespace Hw
