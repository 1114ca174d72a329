#pragma once
// The shader object: one vertex and one pixel program with their constant
// tables. It performs draws: Submit binds its programs when they are not the
// current ones, applies its per-draw vertex range and base vertex and issues
// the pending draw.

#include "platform/gpu/D3DX.h"
#include "platform/gpu/GpuDevice.h"

#include <cstdint>

namespace Hw {

class cShaderValuePool;

class cShader {
public:
    cShader();
    virtual void Release();
    virtual int Submit();
    virtual ~cShader();

    bool IsNotCurrent() const;
    int SetVertexRange(UINT end, UINT start);
    int SetBaseVertex(std::int32_t baseVertex);

    IDirect3DVertexShader9* GetVertexShader() const { return vertexShader_; }
    IDirect3DPixelShader9* GetPixelShader() const { return pixelShader_; }

protected:
    cShaderValuePool* valuePool_ = nullptr;
    UINT vertexRangeEnd_ = 0;
    UINT vertexRangeStart_ = 0;
    std::int32_t baseVertex_ = 0;
    IDirect3DPixelShader9* pixelShader_ = nullptr;
    ID3DXConstantTable* pixelConstants_ = nullptr;
    IDirect3DVertexShader9* vertexShader_ = nullptr;
    ID3DXConstantTable* vertexConstants_ = nullptr;
};

// Forgets the programs last set on the device, so the next Submit sets them.
void InvalidateShaderCache();

} // namespace Hw
