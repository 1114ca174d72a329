#pragma once
// The helper library the drawing code calls next to the device: constant
// tables of shader programs, texture creation from image files in memory,
// and the parts that have no implementation here (HLSL compilation, effect
// pools, texture saving), which answer failure.

#include "platform/gpu/D3DXTypes.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuShaderBlob.h"

struct D3DXCONSTANTTABLE_DESC {
    const char* Creator;
    DWORD Version;
    UINT Constants;
};

struct D3DXCONSTANT_DESC {
    const char* Name;
    eGpuRegisterSet RegisterSet;
    UINT RegisterIndex;
    UINT RegisterCount;
    eGpuParameterClass Class;
    WORD Type;
    UINT Rows, Columns, Elements, StructMembers, Bytes;
    const void* DefaultValue;
};

// A block of bytes handed back by the helpers.
class ID3DXBuffer : public IUnknownShaped {
public:
    explicit ID3DXBuffer(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    void* GetBufferPointer() { return bytes_.data(); }
    DWORD GetBufferSize() const { return static_cast<DWORD>(bytes_.size()); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Name look-ups on a program's constant table. A handle is either one this
// table returned or a constant's name; "name[i]" names element i of an array.
// Matrices are 16 floats, row-major; SetMatrix writes a column-major
// constant transposed, as the program reads it.
class ID3DXConstantTable : public IUnknownShaped {
public:
    ID3DXConstantTable(eGpuShaderKind kind, cGpuShaderTable table);

    HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* desc);
    D3DXHANDLE GetConstant(D3DXHANDLE parent, UINT index);
    D3DXHANDLE GetConstantByName(D3DXHANDLE parent, const char* name);
    D3DXHANDLE GetConstantElement(D3DXHANDLE constant, UINT index);
    HRESULT GetConstantDesc(D3DXHANDLE constant, D3DXCONSTANT_DESC* desc, UINT* count);
    // The sampler register of a sampler constant; (UINT)-1 otherwise.
    UINT GetSamplerIndex(D3DXHANDLE constant);
    HRESULT SetDefaults(IDirect3DDevice9* device);

    HRESULT SetValue(IDirect3DDevice9* device, D3DXHANDLE constant, const void* data, UINT bytes);
    HRESULT SetBool(IDirect3DDevice9* device, D3DXHANDLE constant, BOOL value);
    HRESULT SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, float value);
    HRESULT SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE constant, const float* values, UINT count);
    HRESULT SetVector(IDirect3DDevice9* device, D3DXHANDLE constant, const float* xyzw);
    HRESULT SetMatrix(IDirect3DDevice9* device, D3DXHANDLE constant, const float* matrix);
    HRESULT SetMatrixTranspose(IDirect3DDevice9* device, D3DXHANDLE constant, const float* matrix);
    HRESULT SetMatrixArray(IDirect3DDevice9* device, D3DXHANDLE constant, const float* matrices, UINT count);

private:
    struct cEntry {
        cGpuShaderConstant constant;
        int parent; // index of the array entry, -1 for a top-level constant
        UINT firstElement; // index of the entry of element 0, when an array
    };
    const cEntry* Resolve(D3DXHANDLE handle) const;
    D3DXHANDLE HandleOf(const cEntry* entry) const { return reinterpret_cast<D3DXHANDLE>(entry); }
    HRESULT Upload(IDirect3DDevice9* device, const cGpuShaderConstant& c, UINT firstRegister, const float* values,
                   UINT registers);
    HRESULT WriteMatrices(IDirect3DDevice9* device, const cEntry* entry, const float* matrices, UINT count,
                          bool transpose);

    eGpuShaderKind kind_;
    cGpuShaderTable table_;
    std::vector<cEntry> entries_;
    UINT topLevel_ = 0;
};

// Builds the table of a program blob of `bytes` bytes.
HRESULT D3DXGetShaderConstantTable(const DWORD* function, std::size_t bytes, ID3DXConstantTable** table);

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture);
HRESULT D3DXCreateCubeTexture(IDirect3DDevice9* device, UINT size, UINT levels, DWORD usage, D3DFORMAT format,
                              D3DPOOL pool, IDirect3DCubeTexture9** texture);

// Reads a DDS (2D, mip chains, DXT1/3/5, the common bit masks, float formats)
// or an uncompressed 24- or 32-bit TGA. Width, height and format may only be
// taken from the file; levels beyond the file's are made by a 2 x 2 box
// filter (point sampling for packed and compressed formats). `info`
// receives the file's own size, format and level count.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, std::size_t size,
                                            UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette, IDirect3DTexture9** texture);
// Reads a cube-map DDS with all six faces.
HRESULT D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, std::size_t size,
                                                UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                                DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                                D3DXIMAGE_INFO* info, void* palette, IDirect3DCubeTexture9** texture);
HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, std::size_t size, D3DXIMAGE_INFO* info);

// No HLSL compiler here: answers E_FAIL with the reason in `errors`.
HRESULT D3DXCompileShader(const char* source, UINT length, const void* defines, void* include, const char* entry,
                          const char* profile, DWORD flags, ID3DXBuffer** shader, ID3DXBuffer** errors,
                          ID3DXConstantTable** table);

class ID3DXEffectPool : public IUnknownShaped {};
// Effect pools and texture saving are not offered; both answer E_NOTIMPL.
HRESULT D3DXCreateEffectPool(ID3DXEffectPool** pool);
HRESULT D3DXSaveTextureToFileA(const char* path, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture9* texture,
                               const void* palette);
