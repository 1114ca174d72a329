#pragma once
// The shader object: one vertex and one pixel program with their constant
// tables. It performs draws: Submit binds its programs when they are not the
// current ones, applies its per-draw vertex range and base vertex and issues
// the pending draw.

#include "hw/graphic/cSamplerState.h"
#include "hw/graphic/cShaderConstant.h"
#include "hw/memory/HwHeap.h"
#include "platform/gpu/D3DX.h"
#include "platform/gpu/GpuDevice.h"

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
    virtual void Release();
    virtual int Submit();
    virtual ~cShader();

    bool IsNotCurrent() const;
    int SetVertexRange(UINT end, UINT start);
    int SetBaseVertex(std::int32_t baseVertex);

    IDirect3DVertexShader9* GetVertexShader() const { return vertexShader_; }
    IDirect3DPixelShader9* GetPixelShader() const { return pixelShader_; }
    ID3DXConstantTable* GetVertexConstants() const { return vertexConstants; }
    ID3DXConstantTable* GetPixelConstants() const { return pixelConstants; }

    // Creation (HwShaderBinding.cpp). Programs of `vsBytes` and `psBytes`
    // bytes; the pixel program is optional.
    int CreateFromCode(const DWORD* vsCode, std::size_t vsBytes, const DWORD* psCode, std::size_t psBytes);
    // The same from file data of any alignment (pack members), copied to
    // DWORD alignment when needed.
    int CreateFromData(const void* vs, std::size_t vsBytes, const void* ps, std::size_t psBytes);
    // HLSL text with the entry points "VS" and "PS".
    int CompileFromSource(const char* text, std::size_t length);
    // Shares `pool`, holding one reference that Release drops.
    void UseValuePool(cShaderValuePool* pool);

    // Name look-ups. FindParameter looks in the vertex table, then the pixel
    // table; a name both programs declare is refused (0), since a record
    // addresses one table.
    int FindParameter(cShaderConstant& record, const char* name) const;
    int FindVertexParameter(cShaderConstant& record, const char* name) const;
    int FindPixelParameter(cShaderConstant& record, const char* name) const;
    // Pixel samplers first, then vertex samplers (index + 257). A name in
    // neither table leaves index -1 and answers 0.
    int FindSampler(cSamplerState& record, const char* name) const;

    // Constant setters; the cached ones skip an upload of unchanged values
    // while this shader's programs are the bound ones.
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

protected:
    cShaderValuePool* valuePool_ = nullptr;
    UINT vertexRangeEnd_ = 0;
    UINT vertexRangeStart_ = 0;
    std::int32_t baseVertex_ = 0;
    IDirect3DPixelShader9* pixelShader_ = nullptr;
    ID3DXConstantTable* pixelConstants = nullptr;
    IDirect3DVertexShader9* vertexShader_ = nullptr;
    ID3DXConstantTable* vertexConstants = nullptr;

private:
    bool CacheHolds(const float* cache, const float* values, int n) const;
    // Whether `n` register floats must be uploaded (copied into the cache
    // when it keeps them); false for unchanged values.
    bool SetRegisters(float* cache, const float* values, int n) const;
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

// Forgets the programs last set on the device, so the next Submit sets them.
void InvalidateShaderCache();

// The heap for temporary program copies; accepted only when created.
int SetShaderHeap(cHeap* heap);
cHeap* GetShaderHeap();
// Forgets the textures and sampler states last set per sampler index.
void ClearSamplerCaches();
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

// Raw register writes: they forget the program cache, so the next cached
// set of any shader reaches the device again.
int SetVertexConstantsF(int reg, const float* values, int count);
int SetPixelConstantsF(int reg, const float* values, int count);
int SetVertexConstantsB(int reg, const BOOL* values, int count);
int SetPixelConstantsB(int reg, const BOOL* values, int count);
// The write of a shader's own cached constants, which keeps the cache.
int UploadFloatRegisters(bool vertex, int reg, const float* values, int count);

} // namespace Hw
