#pragma once
// The factory and the device. The device front end validates every call (a
// bad call answers D3DERR_INVALIDCALL and changes nothing), keeps the state
// that Get calls answer from, and hands each accepted state change, draw,
// clear, copy and present to its backend as a command. Every call takes the
// device's lock, so the device may be used from several threads.

#include "platform/gpu/GpuAdapter.h"
#include "platform/gpu/GpuCommand.h"
#include "platform/gpu/GpuShaderBlob.h"

#include <functional>
#include <memory>
#include <mutex>

class cGpuFactory;
using IDirect3D9 = cGpuFactory;
using IDirect3D9Ex = cGpuFactory;

using GpuBackendMaker = std::function<std::shared_ptr<cGpuBackend>()>;

// The backend every new factory's devices get (a null backend when unset).
void GpuSetDefaultBackendMaker(GpuBackendMaker maker);

HRESULT Direct3DCreate9Ex(UINT sdkVersion, IDirect3D9Ex** factory);

// Performance markers, recorded into the most recently created live device.
int D3DPERF_BeginEvent(D3DCOLOR color, const wchar_t* name);
int D3DPERF_EndEvent();

// Failure injection shared by the devices of one factory.
struct cGpuFaults {
    int creationsBeforeFailure = -1; // creation calls that succeed before one fails; -1 none
};

class cGpuFactory : public IUnknownShaped {
public:
    explicit cGpuFactory(std::vector<cGpuAdapterInfo> adapters);

    UINT GetAdapterCount() const;
    HMONITOR GetAdapterMonitor(UINT adapter) const;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) const;
    UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) const;
    HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* out) const;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) const;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multisample, DWORD* qualityLevels) const;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT format) const;
    HRESULT CreateDeviceEx(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD behaviour, D3DPRESENT_PARAMETERS* params,
                           D3DDISPLAYMODEEX* fullScreenMode, IDirect3DDevice9Ex** device);
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD behaviour, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice9** device);

    void SetBackendMaker(GpuBackendMaker maker);
    // The next `calls` creation calls succeed, the one after fails once with
    // D3DERR_OUTOFVIDEOMEMORY; -1 disarms.
    void InjectCreationFailure(int calls);
    // Counts a creation call; false when the injected failure is due.
    bool PassCreation();
    const cGpuAdapterInfo* Adapter(UINT adapter) const;

private:
    std::vector<cGpuAdapterInfo> adapters_;
    // What the backend of the last device made renders, when it says; the
    // multisample checks offer only types both it and the adapter have.
    bool backendLimitsSamples_ = false;
    std::vector<D3DMULTISAMPLE_TYPE> backendSamples_;
    mutable std::mutex lock_;
    GpuBackendMaker maker_;
    cGpuFaults faults_;
};

class cGpuDevice final : public IUnknownShaped {
public:
    cGpuDevice(cGpuFactory* factory, UINT adapter, DWORD behaviour, const D3DPRESENT_PARAMETERS& params,
               std::shared_ptr<cGpuBackend> backend);

    // Device and presentation.
    HRESULT TestCooperativeLevel();
    HRESULT Reset(D3DPRESENT_PARAMETERS* params);
    HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirty);
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface);
    HRESULT GetDirect3D(IDirect3D9** factory);
    HRESULT GetDeviceCaps(D3DCAPS9* caps);
    UINT GetAvailableTextureMem();
    HRESULT SetMaximumFrameLatency(UINT frames);
    HRESULT GetMaximumFrameLatency(UINT* frames);
    void SetGammaRamp(UINT swapChain, DWORD flags, const D3DGAMMARAMP* ramp);
    void GetGammaRamp(UINT swapChain, D3DGAMMARAMP* ramp);
    HRESULT BeginScene();
    HRESULT EndScene();

    // Resources.
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void* sharedHandle);
    HRESULT CreateCubeTexture(UINT size, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DCubeTexture9** texture, void* sharedHandle);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                               void* sharedHandle);
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void* sharedHandle);
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                               DWORD quality, BOOL lockable, IDirect3DSurface9** surface, void* sharedHandle);
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                                      DWORD quality, BOOL discard, IDirect3DSurface9** surface, void* sharedHandle);
    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* sharedHandle);
    // The element list ends with D3DDECL_END and has at most MAXD3DDECLLENGTH entries.
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration);
    // Programs are shader model 3 token blobs of `bytes` bytes.
    HRESULT CreateVertexShader(const DWORD* function, std::size_t bytes, IDirect3DVertexShader9** shader);
    HRESULT CreatePixelShader(const DWORD* function, std::size_t bytes, IDirect3DPixelShader9** shader);
    // A null `query` asks only whether the type is supported.
    HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query);

    // Copies.
    HRESULT UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                          const POINT* destPoint);
    HRESULT UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest);
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest);
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                        const RECT* destRect, D3DTEXTUREFILTERTYPE filter);
    HRESULT ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color);

    // Targets and viewport.
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface);
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface);
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface);
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface);
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT GetViewport(D3DVIEWPORT9* viewport);
    HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);

    // States.
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value);
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD* value);
    HRESULT SetTexture(DWORD sampler, IDirect3DBaseTexture9* texture);
    HRESULT GetTexture(DWORD sampler, IDirect3DBaseTexture9** texture);
    HRESULT SetClipPlane(DWORD index, const float* plane);
    HRESULT GetClipPlane(DWORD index, float* plane);

    // Shaders and their constants.
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader);
    HRESULT GetVertexShader(IDirect3DVertexShader9** shader);
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader);
    HRESULT GetPixelShader(IDirect3DPixelShader9** shader);
    HRESULT SetVertexShaderConstantF(UINT start, const float* data, UINT vectors);
    HRESULT GetVertexShaderConstantF(UINT start, float* data, UINT vectors);
    HRESULT SetPixelShaderConstantF(UINT start, const float* data, UINT vectors);
    HRESULT GetPixelShaderConstantF(UINT start, float* data, UINT vectors);
    HRESULT SetVertexShaderConstantB(UINT start, const BOOL* data, UINT count);
    HRESULT GetVertexShaderConstantB(UINT start, BOOL* data, UINT count);
    HRESULT SetPixelShaderConstantB(UINT start, const BOOL* data, UINT count);
    HRESULT GetPixelShaderConstantB(UINT start, BOOL* data, UINT count);

    // Geometry.
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration);
    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration);
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride);
    HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride);
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer);
    HRESULT GetIndices(IDirect3DIndexBuffer9** buffer);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertex, UINT minIndex, UINT vertices,
                                 UINT startIndex, UINT primitives);

    // Markers (D3DPERF_BeginEvent lands here).
    int BeginEvent(D3DCOLOR color, const wchar_t* name);
    int EndEvent();

    // Failure injection: Present and TestCooperativeLevel answer
    // D3DERR_DEVICELOST until ready-for-reset, then TestCooperativeLevel
    // answers D3DERR_DEVICENOTRESET until a successful Reset.
    void InjectDeviceLost();
    void InjectReadyForReset();

    // For the objects and queries of this device.
    std::recursive_mutex& Lock() { return lock_; }
    cGpuFactory* Factory() const { return factory_; }
    bool PassCreation();
    void Submit(const cGpuCommand& command);
    DWORD PrimitivesDrawn() const { return primitivesDrawn_; }
    cGpuBackend* Backend() const { return backend_.get(); }

    static constexpr UINT kMaxTargets = 4;
    static constexpr UINT kMaxStreams = 16;
    static constexpr UINT kVertexConstants = 256;
    static constexpr UINT kPixelConstants = 224;
    static constexpr UINT kBoolConstants = 16;
    static constexpr UINT kClipPlanes = 6;

private:
    ~cGpuDevice() override;
    struct cStream {
        cGpuRef<IDirect3DVertexBuffer9> buffer;
        UINT offset = 0, stride = 0;
    };
    enum class eLoss { None, Lost, NotReset };

    HRESULT BuildSwapChain(const D3DPRESENT_PARAMETERS& params);
    void ReleaseSwapChain();
    void RestoreDefaultStates();
    HRESULT Reject(const char* call, const char* why);
    HRESULT CheckDraw(const char* call, D3DPRIMITIVETYPE type, UINT primitives, UINT* vertexCount);
    // Whether every declared element of vertex `lastVertex` lies inside its stream.
    bool StreamsHold(std::uint64_t lastVertex) const;
    void SubmitTarget(DWORD index);
    void SubmitViewport();
    HRESULT CheckCreation(const char* call);
    template <class T>
    HRESULT SetConstants(const char* call, eGpuCommand type, T* store, UINT limit, UINT width, UINT start,
                         const T* data, UINT count);
    template <class T>
    HRESULT CreateShader(const char* call, eGpuShaderKind kind, const DWORD* function, std::size_t bytes, T** shader);
    template <class T>
    HRESULT GetConstants(const T* store, UINT limit, UINT width, UINT start, T* data, UINT count);

    cGpuFactory* factory_;
    UINT adapter_;
    std::shared_ptr<cGpuBackend> backend_;
    std::recursive_mutex lock_;
    D3DPRESENT_PARAMETERS params_{};
    eLoss loss_ = eLoss::None;
    bool inScene_ = false;
    UINT frameLatency_ = 3;
    DWORD primitivesDrawn_ = 0;
    int eventDepth_ = 0;

    IDirect3DSurface9* backBuffer_ = nullptr; // one reference held
    IDirect3DSurface9* autoDepth_ = nullptr;  // one reference held

    DWORD renderStates_[kGpuRenderStateCount];
    DWORD samplerStates_[kGpuSamplerSlots][kGpuSamplerStateCount];
    cGpuRef<IDirect3DBaseTexture9> textures_[kGpuSamplerSlots];
    cGpuRef<IDirect3DSurface9> targets_[kMaxTargets];
    cGpuRef<IDirect3DSurface9> depth_;
    D3DVIEWPORT9 viewport_{};
    cGpuRef<IDirect3DVertexShader9> vertexShader_;
    cGpuRef<IDirect3DPixelShader9> pixelShader_;
    cGpuRef<IDirect3DVertexDeclaration9> declaration_;
    cStream streams_[kMaxStreams];
    cGpuRef<IDirect3DIndexBuffer9> indices_;
    float vertexConstants_[kVertexConstants * 4];
    float pixelConstants_[kPixelConstants * 4];
    BOOL vertexBools_[kBoolConstants];
    BOOL pixelBools_[kBoolConstants];
    float clipPlanes_[kClipPlanes][4];
    D3DGAMMARAMP gamma_;
};

// Maps a sampler number (0..15, 256, 257..260) to its slot 0..20; -1 when invalid.
int GpuSamplerSlot(DWORD sampler);
// The state value Direct3D starts with (and a reset restores).
DWORD GpuDefaultRenderState(DWORD state, bool autoDepth);
DWORD GpuDefaultSamplerState(DWORD state);
// Whether the number names a render state.
bool GpuIsRenderState(DWORD state);
