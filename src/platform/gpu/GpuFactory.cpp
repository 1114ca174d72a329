/*
 * Answers adapter, mode, format and capability queries from a list of adapters taken when the
 * factory is created, and creates devices on them. A process-wide default backend maker is copied
 * into each new factory, which calls its own copy whenever it makes a device. Device creation
 * checks its arguments, passes the failure-injection counter, obtains a backend, and finally lets
 * the new device's Reset accept or refuse the presentation parameters. What that backend reports
 * about multisampling is kept and narrows later multisample checks. The adapter list is read
 * without a lock, while the maker, the fault counter and the backend's sample types are used under
 * the factory's mutex.
 */
#include "platform/gpu/GpuDevice.h"

#include "platform/os/Log.h"
#include "platform/gpu/GpuFormat.h"

#include <algorithm>

namespace {

// Guards gDefaultMaker. Direct3DCreate9Ex holds it while SetBackendMaker takes the factory's
// lock_, so code holding lock_ must not take this one.
std::mutex gMakerLock;
GpuBackendMaker gDefaultMaker;

} // namespace

void GpuSetDefaultBackendMaker(GpuBackendMaker maker)
{
    std::lock_guard<std::mutex> guard(gMakerLock);
    gDefaultMaker = std::move(maker);
}

// A refused call leaves *factory unwritten. The factory gets a copy of the default maker, so a
// later GpuSetDefaultBackendMaker affects only factories created afterwards.
HRESULT Direct3DCreate9Ex(UINT sdkVersion, IDirect3D9Ex** factory)
{
    if (factory == nullptr || sdkVersion != D3D_SDK_VERSION) {
        Platform::LogPrint("[gpu] Direct3DCreate9Ex: bad arguments\n");
        return D3DERR_INVALIDCALL;
    }
    *factory = new cGpuFactory(GpuQueryAdapters());
    std::lock_guard<std::mutex> guard(gMakerLock);
    (*factory)->SetBackendMaker(gDefaultMaker);
    return D3D_OK;
}

cGpuFactory::cGpuFactory(std::vector<cGpuAdapterInfo> adapters) : adapters_(std::move(adapters)) {}

// The pointer refers into adapters_, so it lasts no longer than the factory and would dangle if
// the vector were ever resized.
const cGpuAdapterInfo* cGpuFactory::Adapter(UINT adapter) const
{
    return adapter < adapters_.size() ? &adapters_[adapter] : nullptr;
}

UINT cGpuFactory::GetAdapterCount() const
{
    return static_cast<UINT>(adapters_.size());
}

HMONITOR cGpuFactory::GetAdapterMonitor(UINT adapter) const
{
    const cGpuAdapterInfo* info = Adapter(adapter);
    return info != nullptr ? info->monitor : nullptr;
}

HRESULT cGpuFactory::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) const
{
    const cGpuAdapterInfo* info = Adapter(adapter);
    if (info == nullptr || mode == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *mode = info->current;
    return D3D_OK;
}

UINT cGpuFactory::GetAdapterModeCount(UINT adapter, D3DFORMAT format) const
{
    const cGpuAdapterInfo* info = Adapter(adapter);
    if (info == nullptr) {
        return 0;
    }
    return static_cast<UINT>(std::count_if(info->modes.begin(), info->modes.end(),
                                           [format](const D3DDISPLAYMODE& m) { return m.Format == format; }));
}

// `mode` counts only the modes of the requested format, from 0 up to GetAdapterModeCount minus
// one.
HRESULT cGpuFactory::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* out) const
{
    const cGpuAdapterInfo* info = Adapter(adapter);
    if (info == nullptr || out == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    UINT seen = 0;
    for (const D3DDISPLAYMODE& m : info->modes) {
        // The format test comes first so that seen advances on matches alone. With formats A, B, A
        // and a request for mode 1 of A, seen goes 0 to 1 at the first entry, skips B, and the
        // third entry is returned.
        if (m.Format == format && seen++ == mode) {
            *out = m;
            return D3D_OK;
        }
    }
    return D3DERR_INVALIDCALL;
}

HRESULT cGpuFactory::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) const
{
    const cGpuAdapterInfo* info = Adapter(adapter);
    if (info == nullptr || caps == nullptr || type != D3DDEVTYPE_HAL) {
        return D3DERR_INVALIDCALL;
    }
    *caps = {};
    caps->DeviceType = type;
    caps->AdapterOrdinal = adapter;
    caps->MaxTextureWidth = caps->MaxTextureHeight = 8192;
    caps->MaxAnisotropy = 16;
    caps->MaxUserClipPlanes = cGpuDevice::kClipPlanes;
    caps->MaxStreams = cGpuDevice::kMaxStreams;
    caps->MaxPrimitiveCount = 0xFFFFFF;
    caps->MaxVertexIndex = 0xFFFFFF;
    caps->VertexShaderVersion = info->vertexShaderVersion;
    caps->MaxVertexShaderConst = cGpuDevice::kVertexConstants;
    caps->PixelShaderVersion = info->pixelShaderVersion;
    caps->NumSimultaneousRTs = cGpuDevice::kMaxTargets;
    return D3D_OK;
}

HRESULT cGpuFactory::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL,
                                                D3DMULTISAMPLE_TYPE multisample, DWORD* qualityLevels) const
{
    const cGpuAdapterInfo* info = Adapter(adapter);
    const cGpuFormatInfo* fmt = GpuFindFormat(format);
    if (info == nullptr || type != D3DDEVTYPE_HAL || fmt == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // No multisampling is available for every known format, even one that is neither renderable
    // nor depth, and has one quality level.
    if (multisample == D3DMULTISAMPLE_NONE) {
        if (qualityLevels != nullptr) {
            *qualityLevels = 1;
        }
        return D3D_OK;
    }
    bool offered = std::find(info->multisampleTypes.begin(), info->multisampleTypes.end(), multisample) !=
                   info->multisampleTypes.end();
    {
        // CreateDeviceEx rewrites these two fields under the same lock, so the flag and the list
        // are read together as a matching pair.
        std::lock_guard<std::mutex> guard(lock_);
        offered = offered && (!backendLimitsSamples_ ||
                              std::find(backendSamples_.begin(), backendSamples_.end(), multisample) !=
                                  backendSamples_.end());
    }
    if (!offered || !(fmt->renderable || fmt->depth)) {
        return D3DERR_NOTAVAILABLE;
    }
    if (qualityLevels != nullptr) {
        *qualityLevels = info->multisampleQualities;
    }
    return D3D_OK;
}

HRESULT cGpuFactory::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                                       D3DFORMAT format) const
{
    // An unknown format is an answer here (D3DERR_NOTAVAILABLE), whereas
    // CheckDeviceMultiSampleType treats it as an invalid call.
    const cGpuFormatInfo* fmt = GpuFindFormat(format);
    if (Adapter(adapter) == nullptr || type != D3DDEVTYPE_HAL) {
        return D3DERR_INVALIDCALL;
    }
    if (fmt == nullptr || ((usage & D3DUSAGE_RENDERTARGET) != 0 && !fmt->renderable) ||
        ((usage & D3DUSAGE_DEPTHSTENCIL) != 0 && !fmt->depth)) {
        return D3DERR_NOTAVAILABLE;
    }
    return D3D_OK;
}

HRESULT cGpuFactory::CreateDeviceEx(UINT adapter, D3DDEVTYPE type, HWND, DWORD behaviour,
                                    D3DPRESENT_PARAMETERS* params, D3DDISPLAYMODEEX*, IDirect3DDevice9Ex** device)
{
    if (device == nullptr || params == nullptr) {
        Platform::LogPrint("[gpu] CreateDeviceEx: missing parameters\n");
        return D3DERR_INVALIDCALL;
    }
    *device = nullptr;
    const cGpuAdapterInfo* info = Adapter(adapter);
    const DWORD processing = behaviour & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                          D3DCREATE_MIXED_VERTEXPROCESSING);
    // After masking, exactly one processing flag must remain: no flag gives 0 and two flags give a
    // combined value, and neither equals a single flag.
    if (info == nullptr || type != D3DDEVTYPE_HAL ||
        (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
         processing != D3DCREATE_MIXED_VERTEXPROCESSING)) {
        Platform::LogPrint("[gpu] CreateDeviceEx: bad adapter, device type or vertex processing\n");
        return D3DERR_INVALIDCALL;
    }
    // Mixed processing needs the hardware shader version just as pure hardware processing does;
    // only software processing skips this test.
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && info->vertexShaderVersion < 0xFFFE0300) {
        Platform::LogPrint("[gpu] CreateDeviceEx: adapter %u has no vertex shader 3.0 hardware\n", adapter);
        return D3DERR_NOTAVAILABLE;
    }
    if (!params->Windowed) {
        // A requested refresh rate of 0 matches any rate, and the back buffer format plays no part
        // in the match.
        const bool known = std::any_of(info->modes.begin(), info->modes.end(), [params](const D3DDISPLAYMODE& m) {
            return m.Width == params->BackBufferWidth && m.Height == params->BackBufferHeight &&
                   (params->FullScreen_RefreshRateInHz == 0 || m.RefreshRate == params->FullScreen_RefreshRateInHz);
        });
        if (!known) {
            Platform::LogPrint("[gpu] CreateDeviceEx: %ux%u@%u is no mode of adapter %u\n", params->BackBufferWidth,
                               params->BackBufferHeight, params->FullScreen_RefreshRateInHz, adapter);
            return D3DERR_INVALIDCALL;
        }
    }
    // Counted only after the arguments are accepted, so a rejected call does not use up an
    // injected failure. It takes lock_, which is not recursive, so it must run before the guarded
    // blocks below.
    if (!PassCreation()) {
        return D3DERR_NOTAVAILABLE;
    }
    std::shared_ptr<cGpuBackend> backend;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The maker runs with lock_ held and so must not call factory methods that take it. An
        // unset maker or a null result both lead to the null backend.
        backend = maker_ ? maker_() : nullptr;
    }
    if (!backend) {
        backend = std::make_shared<cGpuNullBackend>();
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        // This must precede the std::move of backend below. Clearing first keeps types of an
        // earlier device's backend out of the list.
        backendSamples_.clear();
        backendLimitsSamples_ = backend->MultisampleTypes(&backendSamples_);
    }
    cGpuDevice* created = new cGpuDevice(this, adapter, behaviour, *params, std::move(backend));
    // Reset works on a copy, so the caller's parameters change only on success. If it fails,
    // *device stays null and the new device is released.
    D3DPRESENT_PARAMETERS check = *params;
    if (FAILED(created->Reset(&check))) {
        created->Release();
        return D3DERR_INVALIDCALL;
    }
    *params = check;
    *device = created;
    return D3D_OK;
}

HRESULT cGpuFactory::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD behaviour,
                                  D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device)
{
    return CreateDeviceEx(adapter, type, focus, behaviour, params, nullptr, device);
}

void cGpuFactory::SetBackendMaker(GpuBackendMaker maker)
{
    std::lock_guard<std::mutex> guard(lock_);
    maker_ = std::move(maker);
}

void cGpuFactory::InjectCreationFailure(int calls)
{
    std::lock_guard<std::mutex> guard(lock_);
    faults_.creationsBeforeFailure = calls;
}

// With a count of 2, two calls pass (2 to 1, 1 to 0), the third sees 0 and fails, and the
// decrement leaves -1, which disarms the counter so later calls pass.
bool cGpuFactory::PassCreation()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (faults_.creationsBeforeFailure < 0) {
        return true;
    }
    if (faults_.creationsBeforeFailure-- == 0) {
        Platform::LogPrint("[gpu] injected creation failure\n");
        return false;
    }
    return true;
}
