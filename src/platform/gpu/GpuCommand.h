#pragma once
// The command stream: every state change, draw, clear, copy and present the
// device accepted, in call order. A backend consumes it; commands hold
// references to the objects they name, so a backend may keep them for a later
// replay on its own thread.

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuShaderBlob.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class eGpuCommand {
    SetRenderTarget,   // index = slot, surface
    SetDepthStencil,   // surface (may be null)
    SetViewport,       // viewport
    SetRenderState,    // index = state, value
    SetSamplerState,   // index = sampler slot 0..20, index2 = state, value
    SetTexture,        // index = sampler slot, texture (may be null)
    SetVertexShader,   // shader (may be null)
    SetPixelShader,    // shader (may be null)
    SetVertexConstantF, // index = first register, floats
    SetPixelConstantF,
    SetVertexConstantB, // index = first register, bools
    SetPixelConstantB,
    SetVertexDeclaration, // declaration
    SetStreamSource,   // index = stream, buffer, value = offset, value2 = stride
    SetIndices,        // buffer
    SetClipPlane,      // index, floats
    SetGammaRamp,      // gamma
    BeginScene,
    EndScene,
    Clear,             // value = flags, color, z, stencil, rects
    ColorFill,         // surface, rect, color
    StretchRect,       // source, rect, surface, rect2, value = filter
    UpdateSurface,     // source, rect, surface, point
    UpdateTexture,     // sourceTexture, texture
    GetRenderTargetData, // source, surface
    Draw,              // primitive, value = start vertex, count
    DrawIndexed,       // primitive, baseVertex, minIndex, vertices, value = start index, count
    Present,
    Reset,             // params
    BeginEvent,        // color, name
    EndEvent,
    BeginQuery,        // query (occlusion)
    EndQuery,          // query, value = the query's issue number
    Shutdown,          // the device goes away: drop every reference
};

template <class T>
class cGpuRef {
public:
    cGpuRef() = default;
    cGpuRef(T* p) : p_(p)
    {
        if (p_ != nullptr) {
            p_->AddRef();
        }
    }
    cGpuRef(const cGpuRef& other) : cGpuRef(other.p_) {}
    cGpuRef& operator=(const cGpuRef& other)
    {
        cGpuRef copy(other);
        std::swap(p_, copy.p_);
        return *this;
    }
    ~cGpuRef()
    {
        if (p_ != nullptr) {
            p_->Release();
        }
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

struct cGpuCommand {
    explicit cGpuCommand(eGpuCommand kind) : type(kind) {}
    eGpuCommand type;
    DWORD index = 0;
    DWORD index2 = 0;
    DWORD value = 0;
    DWORD value2 = 0;
    cGpuRef<IDirect3DSurface9> surface;
    cGpuRef<IDirect3DSurface9> source;
    cGpuRef<IDirect3DBaseTexture9> texture;
    cGpuRef<IDirect3DBaseTexture9> sourceTexture;
    cGpuRef<cGpuBuffer> buffer;
    cGpuRef<cGpuShader> shader;
    cGpuRef<IDirect3DVertexDeclaration9> declaration;
    cGpuRef<IDirect3DQuery9> query;
    bool hasRect = false, hasRect2 = false;
    RECT rect{}, rect2{};
    POINT point{};
    std::vector<RECT> rects;
    D3DVIEWPORT9 viewport{};
    D3DCOLOR color = 0;
    float z = 0.0f;
    DWORD stencil = 0;
    D3DPRIMITIVETYPE primitive = D3DPT_POINTLIST;
    std::int32_t baseVertex = 0;
    UINT minIndex = 0, vertices = 0, count = 0;
    std::vector<float> floats;
    std::vector<BOOL> bools;
    std::string name;
    D3DPRESENT_PARAMETERS params{};
    std::shared_ptr<D3DGAMMARAMP> gamma;
};

// A backend consumes the stream. Submit is called under the device lock in
// call order, from whichever thread made the call; a replaying backend copies
// the command and runs it later on its own thread.
class cGpuBackend {
public:
    virtual ~cGpuBackend() = default;
    virtual const char* Name() const = 0;
    virtual void Submit(const cGpuCommand& command) = 0;
    // Asked before a program is created; a backend that cannot run the
    // program answers false and says why.
    virtual bool AcceptsShader(eGpuShaderKind, const std::vector<DWORD>& /*tokens*/, std::string* /*why*/)
    {
        return true;
    }
    // A backend that measures queries itself answers true: the device then
    // waits for its answers (IDirect3DQuery9::Answer) instead of counting draws.
    virtual bool MeasuresQueries() const { return false; }
    // A query without its answer is asked for: a backend able to look now
    // answers what has finished; `flush` also sends the work still pending.
    virtual void PollQueries(bool /*flush*/) {}
    // The CPU is about to read a surface the GPU draws into (a lock of a
    // lockable render target) or a system-memory copy a read-back may still
    // be writing: a backend that keeps the picture elsewhere copies it into
    // the surface's storage, and answers false when it cannot now (the
    // storage then holds what reached it last).
    virtual bool ReadSurface(IDirect3DSurface9* /*surface*/) { return true; }
    // The multisample types the backend can render, into `types`; false
    // when it renders whatever the adapter offers.
    virtual bool MultisampleTypes(std::vector<D3DMULTISAMPLE_TYPE>* /*types*/) const { return false; }
};

// Consumes nothing: lets everything above the device run without a backend.
class cGpuNullBackend final : public cGpuBackend {
public:
    const char* Name() const override { return "null"; }
    void Submit(const cGpuCommand&) override {}
};
