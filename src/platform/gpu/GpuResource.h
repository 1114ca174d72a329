#pragma once
// The device's objects: surfaces, textures, buffers, declarations, shader
// programs and queries. Each keeps its storage on the CPU side so that any
// thread can create and lock it; the device's lock guards every call.
// Objects hold no reference on their device: the device is released last,
// after every object it made (its bound state holds references until then).

#include "platform/gpu/GpuTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class cGpuDevice;
using IDirect3DDevice9 = cGpuDevice;
using IDirect3DDevice9Ex = cGpuDevice;

// Reference-counted base of every object the device hands out.
class IUnknownShaped {
public:
    virtual ULONG AddRef();
    virtual ULONG Release();
    ULONG RefCount() const { return refs_.load(); }

protected:
    IUnknownShaped() = default;
    virtual ~IUnknownShaped() = default;

private:
    std::atomic<ULONG> refs_{1};
};

class IDirect3DResource9 : public IUnknownShaped {
public:
    HRESULT GetDevice(IDirect3DDevice9** device);
    D3DRESOURCETYPE GetType() const { return type_; }
    D3DPOOL Pool() const { return pool_; }
    DWORD Usage() const { return usage_; }
    // Name shown in the backend's log.
    void SetDebugName(const char* name);
    std::string DebugName() const;
    cGpuDevice* Device() const { return device_; }

protected:
    IDirect3DResource9(cGpuDevice* device, D3DRESOURCETYPE type, DWORD usage, D3DPOOL pool);

private:
    cGpuDevice* device_;
    D3DRESOURCETYPE type_;
    DWORD usage_;
    D3DPOOL pool_;
    std::string name_;
};

class IDirect3DBaseTexture9;

class IDirect3DSurface9 : public IDirect3DResource9 {
public:
    // A surface of a texture shares its container's reference count.
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetDesc(D3DSURFACE_DESC* desc);
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect();
    HRESULT GetContainer(IDirect3DBaseTexture9** container);

    // Storage access for backends and copies (under the device lock).
    UINT Width() const { return width_; }
    UINT Height() const { return height_; }
    D3DFORMAT Format() const { return format_; }
    D3DMULTISAMPLE_TYPE MultiSample() const { return multisample_; }
    std::size_t Pitch() const { return pitch_; }
    // A whole-surface fill is held as its one texel until the storage is
    // next asked for, and written out then. The storage itself is made (all
    // zero) when first asked for: most targets of a frame are only cleared
    // and copied as their fill, and a program start made them all.
    std::uint8_t* Bits()
    {
        Settle();
        return bits_.get();
    }
    const std::uint8_t* Bits() const
    {
        Settle();
        return bits_.get();
    }
    // Every texel becomes `texel` (`bytes` long, at most 16; texel formats);
    // false, and nothing changed, for a texel this surface cannot hold so.
    bool FillWhole(const std::uint8_t* texel, std::size_t bytes);
    // The texel of a whole-surface fill not yet written out; null when none.
    const std::uint8_t* PendingFill(std::size_t* bytes) const;
    std::size_t Bytes() const { return bytes_; }
    bool IsLocked() const { return locked_; }
    // Counts writes from the CPU side (unlocks that could write, loads), so
    // a backend that keeps its own copy knows when to refresh it.
    std::uint32_t Revision() const { return revision_; }
    void MarkWritten() { ++revision_; }
    bool Lockable() const { return lockable_; }
    IDirect3DBaseTexture9* Container() const { return container_; }

    IDirect3DSurface9(cGpuDevice* device, IDirect3DBaseTexture9* container, UINT width, UINT height, D3DFORMAT format,
                      DWORD usage, D3DPOOL pool, D3DMULTISAMPLE_TYPE multisample, DWORD quality, bool lockable);

private:
    friend class IDirect3DBaseTexture9;
    IDirect3DBaseTexture9* container_;
    UINT width_, height_;
    D3DFORMAT format_;
    D3DMULTISAMPLE_TYPE multisample_;
    DWORD quality_;
    bool lockable_;
    bool locked_ = false;
    bool lockedReadOnly_ = false;
    std::uint32_t revision_ = 0;
    std::size_t pitch_;
    void Settle() const
    {
        // Once, whichever thread asks first (a loader and the backend may
        // both reach a new surface).
        if (bytes_ != 0)
            std::call_once(storageMade_, [this] { MakeStorage(); });
        if (fillBytes_ != 0)
            WriteFill();
    }
    void MakeStorage() const;
    void WriteFill() const;
    std::size_t bytes_;
    mutable std::unique_ptr<std::uint8_t[]> bits_;
    mutable std::once_flag storageMade_;
    mutable std::uint8_t fillBytes_ = 0; // 0: no fill pending
    std::uint8_t fillTexel_[16] = {};
};

class IDirect3DBaseTexture9 : public IDirect3DResource9 {
public:
    DWORD GetLevelCount() const { return levels_; }
    D3DFORMAT Format() const { return format_; }
    UINT FaceCount() const { return static_cast<UINT>(surfaces_.size() / levels_); }
    // The surface of a face and level; null when out of range.
    IDirect3DSurface9* Level(UINT face, UINT level) const;

protected:
    IDirect3DBaseTexture9(cGpuDevice* device, D3DRESOURCETYPE type, UINT size0, UINT size1, UINT levels, UINT faces,
                          DWORD usage, D3DFORMAT format, D3DPOOL pool);
    ~IDirect3DBaseTexture9() override;
    HRESULT LockLevel(UINT face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockLevel(UINT face, UINT level);
    HRESULT LevelDesc(UINT level, D3DSURFACE_DESC* desc);
    HRESULT SurfaceOf(UINT face, UINT level, IDirect3DSurface9** surface);

private:
    UINT levels_;
    D3DFORMAT format_;
    std::vector<std::unique_ptr<IDirect3DSurface9>> surfaces_;
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    IDirect3DTexture9(cGpuDevice* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                      D3DPOOL pool);
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) { return LevelDesc(level, desc); }
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) { return SurfaceOf(0, level, surface); }
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
    {
        return LockLevel(0, level, locked, rect, flags);
    }
    HRESULT UnlockRect(UINT level) { return UnlockLevel(0, level); }
};

class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9 {
public:
    IDirect3DCubeTexture9(cGpuDevice* device, UINT size, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) { return LevelDesc(level, desc); }
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface)
    {
        return SurfaceOf(face, level, surface);
    }
    HRESULT LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
    {
        return LockLevel(face, level, locked, rect, flags);
    }
    HRESULT UnlockRect(D3DCUBEMAP_FACES face, UINT level) { return UnlockLevel(face, level); }
};

// Vertex and index buffers share their storage and lock rules.
class cGpuBuffer : public IDirect3DResource9 {
public:
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();
    UINT Size() const { return static_cast<UINT>(bytes_.size()); }
    const std::uint8_t* Bytes() const { return bytes_.data(); }
    int LockCount() const { return lockCount_; }
    // Counts unlocks that could have written.
    std::uint32_t Revision() const { return revision_; }

protected:
    cGpuBuffer(cGpuDevice* device, D3DRESOURCETYPE type, UINT length, DWORD usage, D3DPOOL pool);

private:
    std::vector<std::uint8_t> bytes_;
    int lockCount_ = 0;
    int writeLocks_ = 0;
    std::uint32_t revision_ = 0;
};

class IDirect3DVertexBuffer9 : public cGpuBuffer {
public:
    IDirect3DVertexBuffer9(cGpuDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc);

private:
    DWORD fvf_;
};

class IDirect3DIndexBuffer9 : public cGpuBuffer {
public:
    IDirect3DIndexBuffer9(cGpuDevice* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc);
    D3DFORMAT Format() const { return format_; }

private:
    D3DFORMAT format_;
};

class IDirect3DVertexDeclaration9 : public IUnknownShaped {
public:
    IDirect3DVertexDeclaration9(cGpuDevice* device, std::vector<D3DVERTEXELEMENT9> elements);
    // Copies the elements with the end marker; count receives their number.
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count);
    const std::vector<D3DVERTEXELEMENT9>& Elements() const { return elements_; }
    void SetDebugName(const char* name) { name_ = name != nullptr ? name : ""; }
    const std::string& DebugName() const { return name_; }

private:
    std::vector<D3DVERTEXELEMENT9> elements_;
    std::string name_;
};

// A shader program: its token blob is kept for GetFunction and never run.
class cGpuShader : public IUnknownShaped {
public:
    HRESULT GetFunction(void* data, UINT* size);
    const std::vector<DWORD>& Tokens() const { return tokens_; }
    void SetDebugName(const char* name) { name_ = name != nullptr ? name : ""; }
    const std::string& DebugName() const { return name_; }

protected:
    cGpuShader(cGpuDevice* device, std::vector<DWORD> tokens);

private:
    std::vector<DWORD> tokens_;
    std::string name_;
};

class IDirect3DVertexShader9 : public cGpuShader {
public:
    IDirect3DVertexShader9(cGpuDevice* device, std::vector<DWORD> tokens) : cGpuShader(device, std::move(tokens)) {}
};

class IDirect3DPixelShader9 : public cGpuShader {
public:
    IDirect3DPixelShader9(cGpuDevice* device, std::vector<DWORD> tokens) : cGpuShader(device, std::move(tokens)) {}
};

class IDirect3DQuery9 : public IUnknownShaped {
public:
    IDirect3DQuery9(cGpuDevice* device, D3DQUERYTYPE type);
    D3DQUERYTYPE GetType() const { return type_; }
    DWORD GetDataSize() const;
    HRESULT Issue(DWORD flags);
    // S_OK with the result, S_FALSE while not yet known.
    HRESULT GetData(void* data, DWORD size, DWORD flags);
    // A measuring backend's answer to end number `issue` (under the device
    // lock); an answer to an earlier end than the last is dropped.
    void Answer(std::uint32_t issue, DWORD value);

private:
    friend class cGpuDevice;
    cGpuDevice* device_;
    D3DQUERYTYPE type_;
    bool begun_ = false;
    bool issued_ = false;
    DWORD drawsAtBegin_ = 0;
    DWORD result_ = 0;
    std::uint32_t issues_ = 0;   // ends issued
    std::uint32_t answered_ = 0; // the end the backend last answered
};
