#pragma once
// The platform layer's shader: a vertex and a pixel program (shader model 3)
// with their constant tables. Derived shaders resolve their named constants
// and samplers once into cShaderConstant and cSamplerState records and set
// them per draw through setters that skip unchanged uploads while the
// shader's own programs are the bound ones. The shader also performs the
// pending draw (Submit).

#include "hw/graphic/cSamplerState.h"
#include "hw/graphic/cShaderConstant.h"
#include "hw/memory/HwHeap.h"
#include "platform/gpu/D3DX.h"

#include <cstddef>
#include <cstdint>

class cTextureBank;

namespace Hw {

// Sampler numbers 0..15 (pixel), 256 (displacement), 257..260 (vertex).
constexpr int kSamplerIndices = 273;
constexpr int kFirstVertexSampler = 257;

class cShaderValuePool;

class cShader {
public:
    cShader();
    virtual ~cShader() = default;
    cShader(const cShader&) = delete;
    cShader& operator=(const cShader&) = delete;

    virtual void Release();
    virtual int Submit();

    // Programs of `vsBytes` and `psBytes` bytes; the pixel program is optional.
    int CreateFromCode(const DWORD* vsCode, std::size_t vsBytes, const DWORD* psCode, std::size_t psBytes);
    // HLSL text with the entry points "VS" and "PS".
    int CompileFromSource(const char* text, std::size_t length);

    bool IsNotCurrent() const;
    int SetVertexRange(std::uint32_t end, std::uint32_t start)
    {
        vertexRangeEnd = end;
        vertexRangeStart = start;
        return 1;
    }
    int SetBaseVertex(std::int32_t v)
    {
        baseVertex = v;
        return 1;
    }

    // Looks in the vertex table, then the pixel table. A name both
    // programs declare is refused (0): a record addresses one table.
    int FindParameter(cShaderConstant& record, const char* name) const;
    int FindVertexParameter(cShaderConstant& record, const char* name) const;
    int FindPixelParameter(cShaderConstant& record, const char* name) const;
    // Pixel samplers first, then vertex samplers (index + 257). A name in
    // neither table leaves index -1 and answers 0.
    int FindSampler(cSamplerState& record, const char* name) const;

    int SetFloats(cShaderConstant& record, const float* values, int n);
    int SetVector3(cShaderConstant& record, const float* xyz);
    int SetVector4(cShaderConstant& record, const float* xyzw);
    int SetMatrix(cShaderConstant& record, const float* matrix);
    int SetMatrixUncached(cShaderConstant& record, const float* matrix);
    int SetMatrixArray(cShaderConstant& record, const float* matrices, int count);
    int SetVector(cShaderConstant& record, const float* vec4);
    int SetColor(cShaderConstant& record, std::uint32_t argb);
    int SetColorBytes(cShaderConstant& record, const std::uint8_t* bgra);
    int SetVertexConstants(float* cache, int reg, const float* values, int n);
    int SetPixelConstants(float* cache, int reg, const float* values, int n);

    int BindSampler(const cSamplerState& record, const cTextureBank* holder, std::uint32_t textureIndex,
                    int useQuality);
    int BindCubeFaceSampler(const cSamplerState& record, cTextureBank* bank, std::uint32_t row, int face,
                            int anisotropy4);

    IDirect3DVertexShader9* GetVertexShader() const { return vertexShader; }
    IDirect3DPixelShader9* GetPixelShader() const { return pixelShader; }
    ID3DXConstantTable* GetVertexConstants() const { return vertexConstants; }
    ID3DXConstantTable* GetPixelConstants() const { return pixelConstants; }

protected:
    cShaderValuePool* valuePool = nullptr;
    std::uint32_t vertexRangeEnd = 0, vertexRangeStart = 0;
    std::int32_t baseVertex = 0;
    IDirect3DPixelShader9* pixelShader = nullptr;
    ID3DXConstantTable* pixelConstants = nullptr;
    IDirect3DVertexShader9* vertexShader = nullptr;
    ID3DXConstantTable* vertexConstants = nullptr;

private:
    // Whether `n` floats equal the record's cache while this shader is current.
    bool CacheHolds(const cShaderConstant& record, const float* values, int n) const;
    int ApplySampler(int index, IDirect3DBaseTexture9* texture, const std::int32_t states[7]);
};

// A shared effect pool with a reference count.
class cShaderValuePool {
public:
    int Create();
    ID3DXEffectPool* Get() const { return pool_; }
    void AddRef() { ++refs_; }
    void ReleaseRef();
    void Destroy();

private:
    ID3DXEffectPool* pool_ = nullptr;
    std::int32_t refs_ = 0;
};

int SetShaderHeap(cHeap* heap);
cHeap* GetShaderHeap();
void InvalidateShaderCache();
void UnbindAllTextures();
// Sets a texture only when it differs from the one last set at the index;
// 0 when the call failed or the texture is null.
int SetTexture(int index, IDirect3DBaseTexture9* texture);
IDirect3DBaseTexture9* GetCachedTexture(int index);

int SetSamplerMinFilter(int index, DWORD v);
int SetSamplerMipFilter(int index, DWORD v);
int SetSamplerMagFilter(int index, DWORD v);
int SetSamplerAddressU(int index, DWORD v);
int SetSamplerAddressV(int index, DWORD v);
int SetSamplerAddressW(int index, DWORD v);
int SetSamplerMaxAnisotropy(int index, DWORD v);

int SetVertexConstantsF(int reg, const float* values, int count);
int SetPixelConstantsF(int reg, const float* values, int count);
int SetVertexConstantsB(int reg, const BOOL* values, int count);
int SetPixelConstantsB(int reg, const BOOL* values, int count);

} // namespace Hw
