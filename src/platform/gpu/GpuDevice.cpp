/*
 * Validates Direct3D 9 style device calls, mirrors the accepted state in members so that the Get
 * calls can answer from them, and passes the work on as cGpuCommand objects to a backend. The swap
 * chain and the default states have to be built before targets and viewports are usable, and draws
 * are accepted only between BeginScene and EndScene. A rejected call changes no device state and
 * sends no command. Calls that change or read state run under the recursive lock_, while a
 * separate marker lock guards the one device the D3DPERF functions talk to.
 */
#include "platform/gpu/GpuDevice.h"

#include "platform/os/Log.h"
#include "platform/gpu/GpuFormat.h"
#include "platform/gpu/GpuShaderBlob.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Direct3D passes float states through a DWORD by bit pattern, not by value: 1.0f is stored as
// 0x3F800000, whereas a numeric cast would store 1. Being constexpr, it lets the table below be
// built at compile time.
constexpr DWORD FloatBits(float f)
{
    return std::bit_cast<DWORD>(f);
}

struct cStateDefault {
    DWORD state;
    DWORD value;
};

// Every render state with the value Direct3D starts with. ZENABLE is set
// apart: it follows the automatic depth buffer.
constexpr cStateDefault kRenderStateDefaults[] = {
    {D3DRS_ZENABLE, 0},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, 2},
    {D3DRS_ZWRITEENABLE, 1},
    {D3DRS_ALPHATESTENABLE, 0},
    {D3DRS_LASTPIXEL, 1},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_DITHERENABLE, 0},
    {D3DRS_ALPHABLENDENABLE, 0},
    {D3DRS_FOGENABLE, 0},
    {D3DRS_SPECULARENABLE, 0},
    {D3DRS_FOGCOLOR, 0},
    {D3DRS_FOGTABLEMODE, 0},
    {D3DRS_FOGSTART, FloatBits(0.0f)},
    {D3DRS_FOGEND, FloatBits(1.0f)},
    {D3DRS_FOGDENSITY, FloatBits(1.0f)},
    {D3DRS_RANGEFOGENABLE, 0},
    {D3DRS_STENCILENABLE, 0},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILREF, 0},
    {D3DRS_STENCILMASK, 0xFFFFFFFF},
    {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
    {D3DRS_WRAP0 + 0, 0},
    {D3DRS_WRAP0 + 1, 0},
    {D3DRS_WRAP0 + 2, 0},
    {D3DRS_WRAP0 + 3, 0},
    {D3DRS_WRAP0 + 4, 0},
    {D3DRS_WRAP0 + 5, 0},
    {D3DRS_WRAP0 + 6, 0},
    {D3DRS_WRAP0 + 7, 0},
    {D3DRS_CLIPPING, 1},
    {D3DRS_LIGHTING, 1},
    {D3DRS_AMBIENT, 0},
    {D3DRS_FOGVERTEXMODE, 0},
    {D3DRS_COLORVERTEX, 1},
    {D3DRS_LOCALVIEWER, 1},
    {D3DRS_NORMALIZENORMALS, 0},
    {D3DRS_DIFFUSEMATERIALSOURCE, 1},
    {D3DRS_SPECULARMATERIALSOURCE, 2},
    {D3DRS_AMBIENTMATERIALSOURCE, 0},
    {D3DRS_EMISSIVEMATERIALSOURCE, 0},
    {D3DRS_VERTEXBLEND, 0},
    {D3DRS_CLIPPLANEENABLE, 0},
    {D3DRS_POINTSIZE, FloatBits(1.0f)},
    {D3DRS_POINTSIZE_MIN, FloatBits(1.0f)},
    {D3DRS_POINTSPRITEENABLE, 0},
    {D3DRS_POINTSCALEENABLE, 0},
    {D3DRS_POINTSCALE_A, FloatBits(1.0f)},
    {D3DRS_POINTSCALE_B, FloatBits(0.0f)},
    {D3DRS_POINTSCALE_C, FloatBits(0.0f)},
    {D3DRS_MULTISAMPLEANTIALIAS, 1},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
    {D3DRS_PATCHEDGESTYLE, 0},
    {D3DRS_DEBUGMONITORTOKEN, 0},
    {D3DRS_POINTSIZE_MAX, FloatBits(64.0f)},
    {D3DRS_INDEXEDVERTEXBLENDENABLE, 0},
    {D3DRS_COLORWRITEENABLE, 0xF},
    {D3DRS_TWEENFACTOR, FloatBits(0.0f)},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_POSITIONDEGREE, 3},
    {D3DRS_NORMALDEGREE, 1},
    {D3DRS_SCISSORTESTENABLE, 0},
    {D3DRS_SLOPESCALEDEPTHBIAS, 0},
    {D3DRS_ANTIALIASEDLINEENABLE, 0},
    {D3DRS_MINTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_MAXTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_ADAPTIVETESS_X, FloatBits(0.0f)},
    {D3DRS_ADAPTIVETESS_Y, FloatBits(0.0f)},
    {D3DRS_ADAPTIVETESS_Z, FloatBits(1.0f)},
    {D3DRS_ADAPTIVETESS_W, FloatBits(0.0f)},
    {D3DRS_ENABLEADAPTIVETESSELLATION, 0},
    {D3DRS_TWOSIDEDSTENCILMODE, 0},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_COLORWRITEENABLE1, 0xF},
    {D3DRS_COLORWRITEENABLE2, 0xF},
    {D3DRS_COLORWRITEENABLE3, 0xF},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFF},
    {D3DRS_SRGBWRITEENABLE, 0},
    {D3DRS_DEPTHBIAS, 0},
    {D3DRS_WRAP8 + 0, 0},
    {D3DRS_WRAP8 + 1, 0},
    {D3DRS_WRAP8 + 2, 0},
    {D3DRS_WRAP8 + 3, 0},
    {D3DRS_WRAP8 + 4, 0},
    {D3DRS_WRAP8 + 5, 0},
    {D3DRS_WRAP8 + 6, 0},
    {D3DRS_WRAP8 + 7, 0},
    {D3DRS_SEPARATEALPHABLENDENABLE, 0},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
};

// Index of each render state's entry in the defaults, or -1: every state
// change asks, so the look-up is one load.
struct cRenderStateIndex {
    // Position in kRenderStateDefaults, not the default itself, so -1 can mark a state number
    // without an entry while 0 stays a valid position, that of D3DRS_ZENABLE.
    std::int16_t slot[kGpuRenderStateCount];
    cRenderStateIndex()
    {
        for (std::int16_t& s : slot) {
            s = -1;
        }
        // Backwards, so that a state listed twice keeps its first entry.
        for (std::size_t i = std::size(kRenderStateDefaults); i-- > 0;) {
            if (kRenderStateDefaults[i].state < kGpuRenderStateCount) {
                slot[kRenderStateDefaults[i].state] = static_cast<std::int16_t>(i);
            }
        }
    }
};

// Answers the defaults row for a state, or null when the number is out of range or unlisted. The
// index is a function-local static, which C++ initialises once even when several threads arrive
// together. The range test has to come before the array access.
const cStateDefault* FindRenderState(DWORD state)
{
    static const cRenderStateIndex index;
    if (state >= kGpuRenderStateCount || index.slot[state] < 0) {
        return nullptr;
    }
    return &kRenderStateDefaults[index.slot[state]];
}


bool ValidPrimitive(D3DPRIMITIVETYPE type)
{
    return type >= D3DPT_POINTLIST && type <= D3DPT_TRIANGLEFAN;
}

// Vertices, or indices for an indexed draw, that a number of primitives consumes. Lists use
// separate corners while strips and fans share them, so 10 triangles need 30 as a list and 12 as a
// strip. CheckDraw caps the count at 0xFFFFFF, so the largest product, 50,331,645, fits in a UINT.
UINT VerticesOf(D3DPRIMITIVETYPE type, UINT primitives)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return primitives;
    case D3DPT_LINELIST:
        return primitives * 2;
    case D3DPT_LINESTRIP:
        return primitives + 1;
    case D3DPT_TRIANGLELIST:
        return primitives * 3;
    default:
        return primitives + 2;
    }
}

// Size in bytes of one vertex element, looked up by its D3DDECLTYPE number; FLOAT1 to FLOAT4 are
// the first four entries, 4 to 16 bytes. A number past the end answers 0, but
// CreateVertexDeclaration already refuses D3DDECLTYPE_UNUSED and above.
UINT DeclTypeBytes(std::uint8_t type)
{
    static constexpr UINT kBytes[] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8};
    return type < sizeof(kBytes) / sizeof(kBytes[0]) ? kBytes[type] : 0;
}

// Rectangles are half-open: right and bottom lie one past the last pixel, so a right edge equal to
// the width is allowed. Empty and inverted ones fail. The tests on left and top also make the
// casts valid, because right and bottom are then known to be above zero.
bool RectInside(const RECT& r, UINT width, UINT height)
{
    return r.left >= 0 && r.top >= 0 && r.right > r.left && r.bottom > r.top && static_cast<UINT>(r.right) <= width &&
           static_cast<UINT>(r.bottom) <= height;
}

RECT WholeRect(const IDirect3DSurface9* s)
{
    return {0, 0, static_cast<std::int32_t>(s->Width()), static_cast<std::int32_t>(s->Height())};
}

// Drops the stream bindings and the bound objects `refs`.
template <class Stream, std::size_t N, class... Refs>
void Unbind(Stream (&streams)[N], Refs&... refs)
{
    for (Stream& stream : streams) {
        stream = Stream{};
    }
    ((refs = nullptr), ...);
}

// Guards gMarkerDevice. The D3DPERF functions keep it while they call into the device, which then
// takes its own lock_, so the order is marker lock first. Taking it while holding lock_ could
// deadlock, and so would calling a D3DPERF function from the Submit that handles such a marker,
// since this mutex is not recursive.
std::mutex gMarkerLock;
// The device created last, or null; held without a reference, so the destructor has to clear it.
cGpuDevice* gMarkerDevice = nullptr;

// Hands a bound object out with a reference, as the Get calls do; `missing`
// is the answer when nothing is bound.
template <class T>
HRESULT HandOut(T* object, T** out, HRESULT missing = D3D_OK)
{
    if (out == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *out = object;
    // The output has been written by now, so the caller reads null and not an old pointer when
    // nothing is bound. GetRenderTarget and GetDepthStencilSurface report that case as
    // D3DERR_NOTFOUND, while an unbound texture or shader counts as success.
    if (object == nullptr) {
        return missing;
    }
    object->AddRef();
    return D3D_OK;
}

// Copies a value out, as the Get calls of plain state do.
template <class T>
HRESULT CopyOut(const T& value, T* out)
{
    if (out == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *out = value;
    return D3D_OK;
}

// Binds `object` into `slot`; answers the command that tells the backend,
// the object in `field`.
template <class Slot, class T, class Field>
cGpuCommand Bound(Slot& slot, T* object, eGpuCommand type, Field cGpuCommand::*field)
{
    // The raw pointer turns into a temporary cGpuRef that takes its reference before the old one
    // is dropped, so binding the same object again cannot destroy it in between. The command takes
    // a second reference, which keeps the object alive in a queued command after the slot has
    // moved on. The two may differ in type: a vertex shader goes into its own slot but into the
    // command's general shader field.
    slot = object;
    cGpuCommand command{type};
    command.*field = object;
    return command;
}

// The last step of every creation: `check` is the factory's word, `make`
// builds the object handed out when it passed.
template <class T, class Make>
HRESULT Created(HRESULT check, T** out, Make make)
{
    // Nothing is allocated when the check failed. The callers have set the output to null
    // beforehand, so it stays null on that path.
    if (FAILED(check)) {
        return check;
    }
    *out = make();
    return D3D_OK;
}

} // namespace

// Maps Direct3D's sampler numbers onto the 21 contiguous slots of textures_ and samplerStates_.
// Numbers 0 to 15 are the pixel samplers and map to themselves; the displacement-map sampler 256
// becomes 16 and the vertex samplers 257 to 260 become 17 to 20. Anything else answers -1, which
// callers have to test before indexing.
int GpuSamplerSlot(DWORD sampler)
{
    if (sampler < 16) {
        return static_cast<int>(sampler);
    }
    if (sampler >= D3DDMAPSAMPLER && sampler <= D3DVERTEXTEXTURESAMPLER0 + 3) {
        return static_cast<int>(sampler - D3DDMAPSAMPLER + 16);
    }
    return -1;
}

// A listed state is also below kGpuRenderStateCount, so a true answer makes the number usable as
// an index into renderStates_.
bool GpuIsRenderState(DWORD state)
{
    return FindRenderState(state) != nullptr;
}

DWORD GpuDefaultSamplerState(DWORD state)
{
    switch (state) {
    case D3DSAMP_ADDRESSU:
    case D3DSAMP_ADDRESSV:
    case D3DSAMP_ADDRESSW:
        return D3DTADDRESS_WRAP;
    case D3DSAMP_MAGFILTER:
    case D3DSAMP_MINFILTER:
        return D3DTEXF_POINT;
    case D3DSAMP_MAXANISOTROPY:
        return 1;
    // Covers states whose Direct3D default is 0, such as no mip filter and no sRGB conversion, and
    // also unknown numbers, as no error is reported here.
    default:
        return 0;
    }
}

DWORD GpuDefaultRenderState(DWORD state, bool autoDepth)
{
    // The table row for ZENABLE holds 0 and cannot know about the depth buffer, so this state is
    // decided before the look-up.
    if (state == D3DRS_ZENABLE) {
        return autoDepth ? 1 : 0;
    }
    const cStateDefault* entry = FindRenderState(state);
    // RestoreDefaultStates asks for each index of its array, including numbers that name no state,
    // and those get 0.
    return entry != nullptr ? entry->value : 0;
}

// Answers the nesting level of the new event, or -1 without a device. Holding the marker lock
// across the call keeps the device from being taken apart meanwhile, because its destructor has to
// take the same lock first.
int D3DPERF_BeginEvent(D3DCOLOR color, const wchar_t* name)
{
    std::lock_guard<std::mutex> guard(gMarkerLock);
    return gMarkerDevice != nullptr ? gMarkerDevice->BeginEvent(color, name) : -1;
}

int D3DPERF_EndEvent()
{
    std::lock_guard<std::mutex> guard(gMarkerLock);
    return gMarkerDevice != nullptr ? gMarkerDevice->EndEvent() : -1;
}

// ---- device

cGpuDevice::cGpuDevice(cGpuFactory* factory, UINT adapter, DWORD, const D3DPRESENT_PARAMETERS& params,
                       std::shared_ptr<cGpuBackend> backend)
    : factory_(factory), adapter_(adapter), backend_(std::move(backend)), params_(params)
{
    // Keeps the factory alive for as long as the device; the matching Release is the last step of
    // the destructor. No back buffer is built here, so BuildSwapChain and RestoreDefaultStates
    // have to run before a call that needs a render target.
    factory_->AddRef();
    std::memset(&gamma_, 0, sizeof(gamma_));
    std::lock_guard<std::mutex> guard(gMarkerLock);
    // A newer device takes over the markers from an older one, and the older one does not get them
    // back.
    gMarkerDevice = this;
}

cGpuDevice::~cGpuDevice()
{
    {
        // Comes first, so that no D3DPERF call can reach a device that is being taken apart. The
        // comparison leaves a newer device registered.
        std::lock_guard<std::mutex> guard(gMarkerLock);
        if (gMarkerDevice == this) {
            gMarkerDevice = nullptr;
        }
    }
    for (auto& texture : textures_) {
        texture = nullptr;
    }
    for (auto& target : targets_) {
        target = nullptr;
    }
    depth_ = nullptr;
    Unbind(streams_, vertexShader_, pixelShader_, declaration_, indices_);
    // Has to be sent while backend_ is still set. The backend is shared and may outlive this
    // device, so resetting the pointer alone would not make it drop the objects that its kept
    // commands refer to.
    Submit(cGpuCommand{eGpuCommand::Shutdown});
    backend_.reset();
    ReleaseSwapChain();
    factory_->Release();
}

// Drops the references the device got from creating the two surfaces. A surface that is still
// bound or was handed out by GetBackBuffer lives on until those references go too. Clearing the
// pointers makes a second call do nothing.
void cGpuDevice::ReleaseSwapChain()
{
    if (backBuffer_ != nullptr) {
        backBuffer_->Release();
        backBuffer_ = nullptr;
    }
    if (autoDepth_ != nullptr) {
        autoDepth_->Release();
        autoDepth_ = nullptr;
    }
}

HRESULT cGpuDevice::Reject(const char* call, const char* why)
{
    Platform::LogPrint("[gpu] %s: %s\n", call, why);
    return D3DERR_INVALIDCALL;
}

bool cGpuDevice::PassCreation()
{
    return factory_->PassCreation();
}

void cGpuDevice::Submit(const cGpuCommand& command)
{
    backend_->Submit(command);
}

// The creating methods call this after their own argument checks, so a malformed call answers
// D3DERR_INVALIDCALL without consulting the factory, while a refusal by the factory looks like
// exhausted video memory.
HRESULT cGpuDevice::CheckCreation(const char* call)
{
    if (!PassCreation()) {
        Platform::LogPrint("[gpu] %s: creation failed\n", call);
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    return D3D_OK;
}

// Rebuilds the back buffer and the automatic depth buffer for `params`.
HRESULT cGpuDevice::BuildSwapChain(const D3DPRESENT_PARAMETERS& params)
{
    // The checks all come before ReleaseSwapChain, so a refused request leaves the old swap chain
    // in place. Up to 3 back buffers may be requested, though one surface is built and stands for
    // them.
    const cGpuFormatInfo* format = GpuFindFormat(params.BackBufferFormat);
    if (format == nullptr || !format->renderable || params.BackBufferWidth == 0 || params.BackBufferHeight == 0 ||
        params.BackBufferWidth > 16384 || params.BackBufferHeight > 16384 || params.BackBufferCount > 3) {
        return Reject("Reset", "unusable back-buffer size or format");
    }
    const cGpuFormatInfo* depth = GpuFindFormat(params.AutoDepthStencilFormat);
    if (params.EnableAutoDepthStencil && (depth == nullptr || !depth->depth)) {
        return Reject("Reset", "unusable automatic depth format");
    }
    if (params.MultiSampleType != D3DMULTISAMPLE_NONE &&
        FAILED(factory_->CheckDeviceMultiSampleType(adapter_, D3DDEVTYPE_HAL, params.BackBufferFormat,
                                                    params.Windowed, params.MultiSampleType, nullptr))) {
        return Reject("Reset", "multisample type not offered");
    }
    // The old surfaces may survive this call, as targets_[0] and depth_ hold references of their
    // own until RestoreDefaultStates binds the new ones.
    ReleaseSwapChain();
    backBuffer_ = new IDirect3DSurface9(this, nullptr, params.BackBufferWidth, params.BackBufferHeight,
                                        params.BackBufferFormat, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT,
                                        params.MultiSampleType, params.MultiSampleQuality, false);
    backBuffer_->SetDebugName("back buffer");
    if (params.EnableAutoDepthStencil) {
        // Size and multisampling repeat those of the back buffer, because Direct3D 9 needs a depth
        // buffer to match the sample type of the target it is used with.
        autoDepth_ = new IDirect3DSurface9(this, nullptr, params.BackBufferWidth, params.BackBufferHeight,
                                           params.AutoDepthStencilFormat, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT,
                                           params.MultiSampleType, params.MultiSampleQuality, false);
        autoDepth_->SetDebugName("auto depth");
    }
    return D3D_OK;
}

// The state after creation and after every reset: Direct3D's defaults, the
// back buffer as target 0, the automatic depth buffer (if any), a full
// viewport and nothing bound.
void cGpuDevice::RestoreDefaultStates()
{
    // Reads params_, so Reset has to store the new parameters before calling. Nothing is submitted
    // from here: the single Reset command that follows tells the backend, which has to assume the
    // same defaults on its side.
    const bool autoDepth = params_.EnableAutoDepthStencil != 0;
    for (DWORD state = 0; state < kGpuRenderStateCount; ++state) {
        renderStates_[state] = GpuDefaultRenderState(state, autoDepth);
    }
    for (auto& sampler : samplerStates_) {
        for (DWORD state = 0; state < kGpuSamplerStateCount; ++state) {
            sampler[state] = GpuDefaultSamplerState(state);
        }
    }
    for (auto& texture : textures_) {
        texture = nullptr;
    }
    targets_[0] = backBuffer_;
    for (UINT i = 1; i < kMaxTargets; ++i) {
        targets_[i] = nullptr;
    }
    depth_ = autoDepth_;
    viewport_ = {0, 0, backBuffer_->Width(), backBuffer_->Height(), 0.0f, 1.0f};
    Unbind(streams_, vertexShader_, pixelShader_, declaration_, indices_);
    std::memset(vertexConstants_, 0, sizeof(vertexConstants_));
    std::memset(pixelConstants_, 0, sizeof(pixelConstants_));
    std::memset(vertexBools_, 0, sizeof(vertexBools_));
    std::memset(pixelBools_, 0, sizeof(pixelBools_));
    std::memset(clipPlanes_, 0, sizeof(clipPlanes_));
    for (int i = 0; i < 256; ++i) {
        // Identity ramp. Multiplying by 257 spreads a byte over the full 16-bit range: 0 stays 0,
        // 128 becomes 32896 and 255 becomes 65535.
        gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = static_cast<WORD>(i * 257);
    }
}

HRESULT cGpuDevice::TestCooperativeLevel()
{
    Guard guard(lock_);
    // The loss state runs in a circle: None to Lost through InjectDeviceLost, Lost to NotReset
    // through InjectReadyForReset, and back to None through a successful Reset. Callers poll this
    // to learn when a Reset can work.
    switch (loss_) {
    case eLoss::Lost:
        return D3DERR_DEVICELOST;
    case eLoss::NotReset:
        return D3DERR_DEVICENOTRESET;
    default:
        return D3D_OK;
    }
}

HRESULT cGpuDevice::Reset(D3DPRESENT_PARAMETERS* params)
{
    Guard guard(lock_);
    if (params == nullptr) {
        return Reject("Reset", "no parameters");
    }
    if (loss_ == eLoss::Lost) {
        Platform::LogPrint("[gpu] Reset: device lost and not ready for a reset\n");
        return D3DERR_DEVICELOST;
    }
    if (inScene_) {
        return Reject("Reset", "inside BeginScene");
    }
    // Worked on as a copy, so the caller's structure and params_ stay untouched if the swap chain
    // cannot be built.
    D3DPRESENT_PARAMETERS wanted = *params;
    // Each missing dimension is filled on its own: with a 1920 by 1080 desktop mode, a request of
    // 0 by 600 becomes 1920 by 600. Full-screen requests get no such help and fail in
    // BuildSwapChain when a side is 0.
    if (wanted.Windowed && (wanted.BackBufferWidth == 0 || wanted.BackBufferHeight == 0)) {
        D3DDISPLAYMODE mode{};
        factory_->GetAdapterDisplayMode(adapter_, &mode);
        wanted.BackBufferWidth = wanted.BackBufferWidth == 0 ? mode.Width : wanted.BackBufferWidth;
        wanted.BackBufferHeight = wanted.BackBufferHeight == 0 ? mode.Height : wanted.BackBufferHeight;
    }
    if (wanted.BackBufferFormat == D3DFMT_UNKNOWN && wanted.Windowed) {
        wanted.BackBufferFormat = D3DFMT_X8R8G8B8;
    }
    const HRESULT hr = BuildSwapChain(wanted);
    if (FAILED(hr)) {
        return hr;
    }
    // Past this point the reset no longer has a failing path. The caller's structure is updated
    // too, so it shows the sizes and format that replaced zeros and D3DFMT_UNKNOWN.
    params_ = wanted;
    *params = wanted;
    loss_ = eLoss::None;
    eventDepth_ = 0;
    RestoreDefaultStates();
    // In this command surface means the back buffer and source the automatic depth buffer, which
    // is null when none was requested. The references keep both alive for a backend that replays
    // later.
    cGpuCommand reset{eGpuCommand::Reset};
    reset.params = wanted;
    reset.surface = backBuffer_;
    reset.source = autoDepth_;
    Submit(reset);
    return D3D_OK;
}

HRESULT cGpuDevice::Present(const RECT*, const RECT*, HWND, const void*)
{
    Guard guard(lock_);
    // Refuses in NotReset as well, so a frame loop notices the loss here and can turn to
    // TestCooperativeLevel. State changes and draws do not look at loss_.
    if (loss_ != eLoss::None) {
        return D3DERR_DEVICELOST;
    }
    Submit(cGpuCommand{eGpuCommand::Present});
    return D3D_OK;
}

HRESULT cGpuDevice::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface)
{
    Guard guard(lock_);
    if (surface == nullptr || swapChain != 0 || index != 0) {
        return Reject("GetBackBuffer", "bad swap chain or index");
    }
    return HandOut(backBuffer_, surface);
}

HRESULT cGpuDevice::GetDirect3D(IDirect3D9** factory)
{
    // Needs no lock, as factory_ is set in the constructor and kept until the destructor.
    return HandOut(factory_, factory);
}

HRESULT cGpuDevice::GetDeviceCaps(D3DCAPS9* caps)
{
    return factory_->GetDeviceCaps(adapter_, D3DDEVTYPE_HAL, caps);
}

UINT cGpuDevice::GetAvailableTextureMem()
{
    const cGpuAdapterInfo* info = factory_->Adapter(adapter_);
    const std::uint64_t bytes = info != nullptr ? info->videoMemoryBytes : 0;
    // A UINT cannot hold 4 GiB, and a plain cast would turn 8 GiB into 0. The cap 0xFFF00000 is
    // the highest whole mebibyte that fits, 4095 MiB.
    return static_cast<UINT>(std::min<std::uint64_t>(bytes, 0xFFF00000u));
}

HRESULT cGpuDevice::SetMaximumFrameLatency(UINT frames)
{
    Guard guard(lock_);
    if (frames > 16) {
        return Reject("SetMaximumFrameLatency", "more than 16 frames");
    }
    // Zero asks for the default of 3 frames, so GetMaximumFrameLatency does not report 0 after
    // this call. The figure is only kept; no command goes to the backend.
    frameLatency_ = frames == 0 ? 3 : frames;
    return D3D_OK;
}

HRESULT cGpuDevice::GetMaximumFrameLatency(UINT* frames)
{
    Guard guard(lock_);
    return CopyOut(frameLatency_, frames);
}

void cGpuDevice::SetGammaRamp(UINT swapChain, DWORD, const D3DGAMMARAMP* ramp)
{
    Guard guard(lock_);
    if (ramp == nullptr || swapChain != 0) {
        Reject("SetGammaRamp", "no ramp or bad swap chain");
        return;
    }
    gamma_ = *ramp;
    cGpuCommand command{eGpuCommand::SetGammaRamp};
    // Behind a shared pointer, so copying the command does not copy the 1536-byte ramp. Each call
    // makes a new ramp, which leaves commands already queued with the one they were sent with.
    command.gamma = std::make_shared<D3DGAMMARAMP>(*ramp);
    Submit(command);
}

void cGpuDevice::GetGammaRamp(UINT, D3DGAMMARAMP* ramp)
{
    Guard guard(lock_);
    if (ramp != nullptr) {
        *ramp = gamma_;
    }
}

HRESULT cGpuDevice::BeginScene()
{
    Guard guard(lock_);
    if (inScene_) {
        return Reject("BeginScene", "already in a scene");
    }
    inScene_ = true;
    Submit(cGpuCommand{eGpuCommand::BeginScene});
    return D3D_OK;
}

HRESULT cGpuDevice::EndScene()
{
    Guard guard(lock_);
    if (!inScene_) {
        return Reject("EndScene", "no scene begun");
    }
    inScene_ = false;
    Submit(cGpuCommand{eGpuCommand::EndScene});
    return D3D_OK;
}

// ---- creation

namespace {

// Limit per side for textures, render targets, depth buffers and offscreen surfaces. The back
// buffer has its own limit in BuildSwapChain.
constexpr UINT kMaxTextureSize = 8192;

bool ValidPool(D3DPOOL pool)
{
    return pool <= D3DPOOL_SCRATCH;
}

bool SizeFits(UINT width, UINT height)
{
    return width != 0 && height != 0 && width <= kMaxTextureSize && height <= kMaxTextureSize;
}

// Whether the adapter offers `multisample` at `quality` for `format`.
bool QualityOffered(cGpuFactory* factory, UINT adapter, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                    DWORD quality)
{
    // Receives the number of quality levels, and levels count from 0: with 1 level offered only
    // quality 0 passes, with 4 levels qualities 0 to 3.
    DWORD qualities = 0;
    return SUCCEEDED(factory->CheckDeviceMultiSampleType(adapter, D3DDEVTYPE_HAL, format, TRUE, multisample,
                                                         &qualities)) &&
           quality < qualities;
}

} // namespace

HRESULT cGpuDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture9** texture, void*)
{
    Guard guard(lock_);
    const cGpuFormatInfo* info = GpuFindFormat(format);
    if (texture == nullptr || info == nullptr || !SizeFits(width, height) || !ValidPool(pool)) {
        return Reject("CreateTexture", "bad size, format, pool or output");
    }
    *texture = nullptr;
    const UINT full = GpuFullChainLevels(width, height);
    // Depth-stencil usage is refused here, as depth surfaces come from CreateDepthStencilSurface.
    // Render targets live in the default pool in a renderable format, and dynamic textures cannot
    // be managed. An excessive level count is refused and not cut down, so a caller never silently
    // gets fewer levels than it asked for.
    if (levels > full || (usage & D3DUSAGE_DEPTHSTENCIL) != 0 ||
        ((usage & D3DUSAGE_RENDERTARGET) != 0 && (pool != D3DPOOL_DEFAULT || !info->renderable)) ||
        ((usage & D3DUSAGE_DYNAMIC) != 0 && pool == D3DPOOL_MANAGED)) {
        return Reject("CreateTexture", "levels, usage and pool do not fit together");
    }
    return Created(CheckCreation("CreateTexture"), texture, [&] {
        // Zero levels asks for the full mip chain, so the texture is given the real count.
        return new IDirect3DTexture9(this, width, height, levels == 0 ? full : levels, usage, format, pool);
    });
}

HRESULT cGpuDevice::CreateCubeTexture(UINT size, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DCubeTexture9** texture, void*)
{
    Guard guard(lock_);
    const cGpuFormatInfo* info = GpuFindFormat(format);
    if (texture == nullptr || info == nullptr || size == 0 || size > kMaxTextureSize || !ValidPool(pool)) {
        return Reject("CreateCubeTexture", "bad size, format, pool or output");
    }
    *texture = nullptr;
    const UINT full = GpuFullChainLevels(size, size);
    // The faces are square, so one size gives the chain length. Cube render targets have to be in
    // the default pool with a renderable format.
    if (levels > full || (usage & D3DUSAGE_DEPTHSTENCIL) != 0 ||
        ((usage & D3DUSAGE_RENDERTARGET) != 0 && (pool != D3DPOOL_DEFAULT || !info->renderable))) {
        return Reject("CreateCubeTexture", "levels, usage and pool do not fit together");
    }
    return Created(CheckCreation("CreateCubeTexture"), texture, [&] {
        return new IDirect3DCubeTexture9(this, size, levels == 0 ? full : levels, usage, format, pool);
    });
}

HRESULT cGpuDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer, void*)
{
    Guard guard(lock_);
    // Only the dynamic and write-only flags are accepted; any other usage bit rejects the call
    // instead of being ignored.
    if (buffer == nullptr || length == 0 || !ValidPool(pool) ||
        (usage & ~(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY)) != 0) {
        return Reject("CreateVertexBuffer", "bad length, usage, pool or output");
    }
    *buffer = nullptr;
    return Created(CheckCreation("CreateVertexBuffer"), buffer,
                   [&] { return new IDirect3DVertexBuffer9(this, length, usage, fvf, pool); });
}

HRESULT cGpuDevice::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer9** buffer, void*)
{
    Guard guard(lock_);
    // The format fixes the width of an index, 2 or 4 bytes, which DrawIndexedPrimitive uses to
    // measure the buffer.
    if (buffer == nullptr || length == 0 || !ValidPool(pool) ||
        (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) ||
        (usage & ~(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY)) != 0) {
        return Reject("CreateIndexBuffer", "bad length, format, usage, pool or output");
    }
    *buffer = nullptr;
    return Created(CheckCreation("CreateIndexBuffer"), buffer,
                   [&] { return new IDirect3DIndexBuffer9(this, length, usage, format, pool); });
}

HRESULT cGpuDevice::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                                       DWORD quality, BOOL lockable, IDirect3DSurface9** surface, void*)
{
    Guard guard(lock_);
    const cGpuFormatInfo* info = GpuFindFormat(format);
    if (surface == nullptr || info == nullptr || !info->renderable || !SizeFits(width, height)) {
        return Reject("CreateRenderTarget", "bad size, format or output");
    }
    *surface = nullptr;
    // A multisampled target cannot be locked, as it holds several samples and not one value per
    // pixel; a lockable one has to be created without multisampling.
    if (!QualityOffered(factory_, adapter_, format, multisample, quality) ||
        (lockable && multisample != D3DMULTISAMPLE_NONE)) {
        return Reject("CreateRenderTarget", "multisample type or quality not offered");
    }
    return Created(CheckCreation("CreateRenderTarget"), surface, [&] {
        return new IDirect3DSurface9(this, nullptr, width, height, format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT,
                                     multisample, quality, lockable != 0);
    });
}

HRESULT cGpuDevice::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                              D3DMULTISAMPLE_TYPE multisample, DWORD quality, BOOL,
                                              IDirect3DSurface9** surface, void*)
{
    Guard guard(lock_);
    const cGpuFormatInfo* info = GpuFindFormat(format);
    if (surface == nullptr || info == nullptr || !info->depth || !SizeFits(width, height)) {
        return Reject("CreateDepthStencilSurface", "bad size, format or output");
    }
    *surface = nullptr;
    if (!QualityOffered(factory_, adapter_, format, multisample, quality)) {
        return Reject("CreateDepthStencilSurface", "multisample type or quality not offered");
    }
    return Created(CheckCreation("CreateDepthStencilSurface"), surface, [&] {
        return new IDirect3DSurface9(this, nullptr, width, height, format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT,
                                     multisample, quality, false);
    });
}

HRESULT cGpuDevice::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                                IDirect3DSurface9** surface, void*)
{
    Guard guard(lock_);
    const cGpuFormatInfo* info = GpuFindFormat(format);
    // Depth formats are excluded, and so is the managed pool, which Direct3D 9 does not allow for
    // plain surfaces. System-memory surfaces made here can serve as the source of UpdateSurface or
    // the destination of GetRenderTargetData.
    if (surface == nullptr || info == nullptr || info->depth || !SizeFits(width, height) || !ValidPool(pool) ||
        pool == D3DPOOL_MANAGED) {
        return Reject("CreateOffscreenPlainSurface", "bad size, format, pool or output");
    }
    *surface = nullptr;
    return Created(CheckCreation("CreateOffscreenPlainSurface"), surface, [&] {
        return new IDirect3DSurface9(this, nullptr, width, height, format, 0, pool, D3DMULTISAMPLE_NONE, 0, true);
    });
}

HRESULT cGpuDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                            IDirect3DVertexDeclaration9** declaration)
{
    Guard guard(lock_);
    if (elements == nullptr || declaration == nullptr) {
        return Reject("CreateVertexDeclaration", "no elements or output");
    }
    *declaration = nullptr;
    std::vector<D3DVERTEXELEMENT9> list;
    // The limit is tested before the element is read, so a list without an end marker is not read
    // beyond its 64th entry. The marker has stream 0xFF and is recognised before the range test,
    // which would refuse that number.
    for (UINT i = 0;; ++i) {
        if (i == MAXD3DDECLLENGTH) {
            return Reject("CreateVertexDeclaration", "no end marker within 64 elements");
        }
        const D3DVERTEXELEMENT9& e = elements[i];
        if (e.Stream == 0xFF) {
            break;
        }
        // These limits let later code skip its own checks: CheckDraw and StreamsHold index
        // streams_ by e.Stream directly, and DeclTypeBytes has a size for every type that gets
        // through.
        if (e.Stream >= kMaxStreams || e.Type >= D3DDECLTYPE_UNUSED || e.Usage > D3DDECLUSAGE_SAMPLE ||
            e.Offset % 4 != 0) {
            return Reject("CreateVertexDeclaration", "bad stream, type, usage or offset");
        }
        // Two elements with the same usage and index would give one shader input two sources.
        // POSITION 0 beside POSITION 1 is allowed.
        for (const D3DVERTEXELEMENT9& seen : list) {
            if (seen.Usage == e.Usage && seen.UsageIndex == e.UsageIndex) {
                return Reject("CreateVertexDeclaration", "usage given twice");
            }
        }
        list.push_back(e);
    }
    return Created(CheckCreation("CreateVertexDeclaration"), declaration,
                   [&] { return new IDirect3DVertexDeclaration9(this, std::move(list)); });
}

// Shared by both shader kinds, with T the interface to create. The output is cleared first, then
// the blob is read into tokens of the wanted kind, then the backend is asked. Asking here makes an
// unsupported program fail at creation, with D3DERR_NOTAVAILABLE and a logged reason, and not
// later at a draw.
template <class T>
HRESULT cGpuDevice::CreateShader(const char* call, eGpuShaderKind kind, const DWORD* function, std::size_t bytes,
                                 T** shader)
{
    Guard guard(lock_);
    if (shader == nullptr) {
        return Reject(call, "no output");
    }
    *shader = nullptr;
    std::vector<DWORD> tokens;
    if (!GpuReadShaderBlob(function, bytes, kind, &tokens)) {
        return Reject(call, "not a program of this kind");
    }
    std::string why;
    if (!backend_->AcceptsShader(kind, tokens, &why)) {
        Platform::LogPrint("[gpu] %s: the %s backend cannot run this program: %s\n", call, backend_->Name(),
                           why.c_str());
        return D3DERR_NOTAVAILABLE;
    }
    return Created(CheckCreation(call), shader, [&] { return new T(this, std::move(tokens)); });
}

HRESULT cGpuDevice::CreateVertexShader(const DWORD* function, std::size_t bytes, IDirect3DVertexShader9** shader)
{
    return CreateShader("CreateVertexShader", eGpuShaderKind::Vertex, function, bytes, shader);
}

HRESULT cGpuDevice::CreatePixelShader(const DWORD* function, std::size_t bytes, IDirect3DPixelShader9** shader)
{
    return CreateShader("CreatePixelShader", eGpuShaderKind::Pixel, function, bytes, shader);
}

HRESULT cGpuDevice::CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query)
{
    Guard guard(lock_);
    // The type is judged before the output pointer, so passing null is a way to ask whether a
    // query type is offered without creating one.
    if (type != D3DQUERYTYPE_EVENT && type != D3DQUERYTYPE_OCCLUSION) {
        Platform::LogPrint("[gpu] CreateQuery: query type %u not offered\n", type);
        return D3DERR_NOTAVAILABLE;
    }
    if (query == nullptr) {
        return D3D_OK;
    }
    *query = nullptr;
    return Created(CheckCreation("CreateQuery"), query, [&] { return new IDirect3DQuery9(this, type); });
}

// ---- copies

HRESULT cGpuDevice::UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                                  const POINT* destPoint)
{
    Guard guard(lock_);
    // The device only checks and forwards; the copying is left to the backend. Locked surfaces are
    // refused because the CPU may be working on their contents.
    if (source == nullptr || dest == nullptr || source == dest || source->Pool() != D3DPOOL_SYSTEMMEM ||
        dest->Pool() != D3DPOOL_DEFAULT || source->Format() != dest->Format() ||
        dest->MultiSample() != D3DMULTISAMPLE_NONE || source->IsLocked() || dest->IsLocked()) {
        return Reject("UpdateSurface", "needs a system-memory source and a default-pool target of one format");
    }
    const RECT from = sourceRect != nullptr ? *sourceRect : WholeRect(source);
    const POINT at = destPoint != nullptr ? *destPoint : POINT{0, 0};
    // The target rectangle takes its size from the source, as this copy never scales: source
    // (0,0)-(64,32) placed at (16,8) covers (16,8)-(80,40).
    const RECT to = {at.x, at.y, at.x + (from.right - from.left), at.y + (from.bottom - from.top)};
    const cGpuFormatInfo* info = GpuFindFormat(source->Format());
    // Compressed formats are stored in blocks of 4 by 4 pixels, so both upper-left corners have to
    // start on a block: x = 8 passes, x = 6 does not.
    const std::int32_t align = info->compressed ? 4 : 1;
    if (!RectInside(from, source->Width(), source->Height()) || !RectInside(to, dest->Width(), dest->Height()) ||
        from.left % align != 0 || from.top % align != 0 || at.x % align != 0 || at.y % align != 0) {
        return Reject("UpdateSurface", "rectangle outside a surface or off the block grid");
    }
    cGpuCommand command{eGpuCommand::UpdateSurface};
    command.source = source;
    command.surface = dest;
    command.hasRect = true;
    command.rect = from;
    command.point = at;
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest)
{
    Guard guard(lock_);
    if (source == nullptr || dest == nullptr || source->Pool() != D3DPOOL_SYSTEMMEM ||
        dest->Pool() != D3DPOOL_DEFAULT || source->GetType() != dest->GetType() ||
        source->Format() != dest->Format() || source->GetLevelCount() < dest->GetLevelCount()) {
        return Reject("UpdateTexture", "needs a system-memory source of the target's type, format and levels");
    }
    // The source's top levels above the target's size are skipped.
    UINT skip = 0;
    // Compares widths only; the height is checked after the loop. With a 1024 by 1024 source of 11
    // levels and a 256 by 256 target of 9, skip ends at 2 and 11 - 2 = 9 levels remain.
    while (skip < source->GetLevelCount() && source->Level(0, skip)->Width() > dest->Level(0, 0)->Width()) {
        ++skip;
    }
    // If the loop ran through all the source levels, the count left is 0 and this first test
    // rejects before Level is asked for one that does not exist.
    if (source->GetLevelCount() - skip < dest->GetLevelCount() ||
        source->Level(0, skip)->Width() != dest->Level(0, 0)->Width() ||
        source->Level(0, skip)->Height() != dest->Level(0, 0)->Height()) {
        return Reject("UpdateTexture", "level sizes do not match");
    }
    cGpuCommand command{eGpuCommand::UpdateTexture};
    command.sourceTexture = source;
    command.texture = dest;
    // First source level to copy; it lands in level 0 of the target.
    command.index = skip;
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest)
{
    Guard guard(lock_);
    // Both surfaces have the same size and format, so the command needs no rectangles. A
    // multisampled target has to be resolved with StretchRect first.
    if (renderTarget == nullptr || dest == nullptr || (renderTarget->Usage() & D3DUSAGE_RENDERTARGET) == 0 ||
        renderTarget->MultiSample() != D3DMULTISAMPLE_NONE || dest->Pool() != D3DPOOL_SYSTEMMEM ||
        renderTarget->Format() != dest->Format() || renderTarget->Width() != dest->Width() ||
        renderTarget->Height() != dest->Height() || dest->IsLocked()) {
        return Reject("GetRenderTargetData", "needs a plain render target and a system-memory copy of its size");
    }
    cGpuCommand command{eGpuCommand::GetRenderTargetData};
    command.source = renderTarget;
    command.surface = dest;
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                                const RECT* destRect, D3DTEXTUREFILTERTYPE filter)
{
    Guard guard(lock_);
    // The source may be multisampled but the target may not, which makes this call the way to
    // resolve a multisampled surface.
    if (source == nullptr || dest == nullptr || source->Pool() != D3DPOOL_DEFAULT ||
        dest->Pool() != D3DPOOL_DEFAULT || (dest->Usage() & D3DUSAGE_RENDERTARGET) == 0 ||
        dest->MultiSample() != D3DMULTISAMPLE_NONE || filter > D3DTEXF_LINEAR || source->IsLocked() ||
        dest->IsLocked()) {
        return Reject("StretchRect", "needs default-pool surfaces, a plain render target and a point or linear filter");
    }
    const cGpuFormatInfo* from = GpuFindFormat(source->Format());
    // The two 32-bit formats differ only in whether the top byte means alpha, so they can be
    // copied into each other. Other pairs have to be equal.
    const bool sameFamily =
        source->Format() == dest->Format() ||
        ((source->Format() == D3DFMT_A8R8G8B8 || source->Format() == D3DFMT_X8R8G8B8) &&
         (dest->Format() == D3DFMT_A8R8G8B8 || dest->Format() == D3DFMT_X8R8G8B8));
    if (from == nullptr || from->compressed || from->depth || !sameFamily) {
        return Reject("StretchRect", "formats cannot be copied into each other");
    }
    const RECT s = sourceRect != nullptr ? *sourceRect : WholeRect(source);
    const RECT d = destRect != nullptr ? *destRect : WholeRect(dest);
    if (!RectInside(s, source->Width(), source->Height()) || !RectInside(d, dest->Width(), dest->Height())) {
        return Reject("StretchRect", "rectangle outside a surface");
    }
    // Half-open rectangles that only share an edge do not overlap: (0,0)-(64,64) and
    // (64,0)-(128,64) pass, since 64 < 64 is false.
    if (source == dest && s.left < d.right && d.left < s.right && s.top < d.bottom && d.top < s.bottom) {
        return Reject("StretchRect", "overlapping rectangles on one surface");
    }
    cGpuCommand command{eGpuCommand::StretchRect};
    command.source = source;
    command.surface = dest;
    command.hasRect = command.hasRect2 = true;
    command.rect = s;
    command.rect2 = d;
    command.value = filter;
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color)
{
    Guard guard(lock_);
    if (surface == nullptr || surface->Pool() != D3DPOOL_DEFAULT || (surface->Usage() & D3DUSAGE_DEPTHSTENCIL) != 0 ||
        surface->IsLocked()) {
        return Reject("ColorFill", "needs a default-pool colour surface");
    }
    const cGpuFormatInfo* info = GpuFindFormat(surface->Format());
    const RECT r = rect != nullptr ? *rect : WholeRect(surface);
    if (info == nullptr || info->compressed || !RectInside(r, surface->Width(), surface->Height())) {
        return Reject("ColorFill", "compressed surface or rectangle outside it");
    }
    cGpuCommand command{eGpuCommand::ColorFill};
    command.surface = surface;
    command.hasRect = true;
    command.rect = r;
    command.color = color;
    Submit(command);
    return D3D_OK;
}

// ---- targets

void cGpuDevice::SubmitTarget(DWORD index)
{
    cGpuCommand command{eGpuCommand::SetRenderTarget};
    command.index = index;
    command.surface = targets_[index].get();
    Submit(command);
}

void cGpuDevice::SubmitViewport()
{
    cGpuCommand command{eGpuCommand::SetViewport};
    command.viewport = viewport_;
    Submit(command);
}

HRESULT cGpuDevice::SetRenderTarget(DWORD index, IDirect3DSurface9* surface)
{
    Guard guard(lock_);
    // Slot 0 has to hold a target, because SetViewport reads its size without a null test; the
    // other slots accept null to unbind.
    if (index >= kMaxTargets || (index == 0 && surface == nullptr) ||
        (surface != nullptr && (surface->Usage() & D3DUSAGE_RENDERTARGET) == 0)) {
        return Reject("SetRenderTarget", "bad slot or not a render target");
    }
    targets_[index] = surface;
    SubmitTarget(index);
    if (index == 0) {
        // Direct3D sets the viewport to the whole new target.
        viewport_ = {0, 0, surface->Width(), surface->Height(), 0.0f, 1.0f};
        // Follows the target command, so a backend sees the viewport apply to the new target. An
        // earlier, smaller viewport is lost, and callers have to set theirs after the target.
        SubmitViewport();
    }
    return D3D_OK;
}

HRESULT cGpuDevice::GetRenderTarget(DWORD index, IDirect3DSurface9** surface)
{
    Guard guard(lock_);
    if (index >= kMaxTargets || surface == nullptr) {
        return Reject("GetRenderTarget", "bad slot");
    }
    return HandOut(targets_[index].get(), surface, D3DERR_NOTFOUND);
}

HRESULT cGpuDevice::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    Guard guard(lock_);
    // Null is accepted and unbinds; Clear then refuses the depth and stencil flags.
    if (surface != nullptr && (surface->Usage() & D3DUSAGE_DEPTHSTENCIL) == 0) {
        return Reject("SetDepthStencilSurface", "not a depth-stencil surface");
    }
    Submit(Bound(depth_, surface, eGpuCommand::SetDepthStencil, &cGpuCommand::surface));
    return D3D_OK;
}

HRESULT cGpuDevice::GetDepthStencilSurface(IDirect3DSurface9** surface)
{
    Guard guard(lock_);
    return HandOut(depth_.get(), surface, D3DERR_NOTFOUND);
}

HRESULT cGpuDevice::SetViewport(const D3DVIEWPORT9* viewport)
{
    Guard guard(lock_);
    const IDirect3DSurface9* target = targets_[0].get();
    // The sums are made in 64 bits, as X = 0xFFFFFFFF with a width of 2 would wrap to 1 in 32 bits
    // and pass. The depth tests are written as negated comparisons so that a NaN, for which >= and
    // <= are false, is rejected as well.
    if (viewport == nullptr || viewport->Width == 0 || viewport->Height == 0 ||
        std::uint64_t{viewport->X} + viewport->Width > target->Width() ||
        std::uint64_t{viewport->Y} + viewport->Height > target->Height() || !(viewport->MinZ >= 0.0f) ||
        !(viewport->MaxZ <= 1.0f) || viewport->MinZ > viewport->MaxZ) {
        return Reject("SetViewport", "viewport outside render target 0 or depth range outside 0..1");
    }
    viewport_ = *viewport;
    SubmitViewport();
    return D3D_OK;
}

HRESULT cGpuDevice::GetViewport(D3DVIEWPORT9* viewport)
{
    Guard guard(lock_);
    return CopyOut(viewport_, viewport);
}

HRESULT cGpuDevice::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    Guard guard(lock_);
    // A count of 0 leaves the rectangle list empty, which in Direct3D means the whole viewport.
    // The negated test on z also rejects NaN.
    if ((count != 0 && rects == nullptr) || count > 4096 ||
        (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 || flags == 0 ||
        !(z >= 0.0f && z <= 1.0f)) {
        return Reject("Clear", "bad rectangles, flags or depth");
    }
    // Has to precede the stencil test, which reads the format through depth_.
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && !depth_) {
        return Reject("Clear", "depth or stencil without a depth-stencil surface");
    }
    if ((flags & D3DCLEAR_STENCIL) != 0 && depth_->Format() != D3DFMT_D24S8) {
        return Reject("Clear", "stencil on a surface without stencil");
    }
    cGpuCommand command{eGpuCommand::Clear};
    command.value = flags;
    command.color = color;
    command.z = z;
    command.stencil = stencil;
    // Copied, since a backend may replay the command after the caller's array is gone.
    command.rects.assign(rects, rects + count);
    Submit(command);
    return D3D_OK;
}

// ---- states

HRESULT cGpuDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    Guard guard(lock_);
    if (!GpuIsRenderState(state)) {
        return Reject("SetRenderState", "unknown state");
    }
    // The value is not validated, and setting the same value again still sends a command.
    renderStates_[state] = value;
    cGpuCommand command{eGpuCommand::SetRenderState};
    command.index = state;
    command.value = value;
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    Guard guard(lock_);
    if (!GpuIsRenderState(state)) {
        return D3DERR_INVALIDCALL;
    }
    return CopyOut(renderStates_[state], value);
}

HRESULT cGpuDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value)
{
    Guard guard(lock_);
    const int slot = GpuSamplerSlot(sampler);
    // Sampler states are numbered from 1, so 0 is refused although the array has a place for it.
    if (slot < 0 || state == 0 || state >= kGpuSamplerStateCount) {
        return Reject("SetSamplerState", "bad sampler or state");
    }
    samplerStates_[slot][state] = value;
    cGpuCommand command{eGpuCommand::SetSamplerState};
    // The backend gets the contiguous slot and not Direct3D's sampler number: 257 arrives as 17.
    command.index = static_cast<DWORD>(slot);
    command.index2 = state;
    command.value = value;
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD* value)
{
    Guard guard(lock_);
    const int slot = GpuSamplerSlot(sampler);
    if (slot < 0 || state == 0 || state >= kGpuSamplerStateCount) {
        return D3DERR_INVALIDCALL;
    }
    return CopyOut(samplerStates_[slot][state], value);
}

HRESULT cGpuDevice::SetTexture(DWORD sampler, IDirect3DBaseTexture9* texture)
{
    Guard guard(lock_);
    const int slot = GpuSamplerSlot(sampler);
    if (slot < 0) {
        return Reject("SetTexture", "bad sampler");
    }
    // Null unbinds the sampler. Bound fills in the texture; the slot is added afterwards because
    // Bound knows nothing of indices.
    cGpuCommand command = Bound(textures_[slot], texture, eGpuCommand::SetTexture, &cGpuCommand::texture);
    command.index = static_cast<DWORD>(slot);
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::GetTexture(DWORD sampler, IDirect3DBaseTexture9** texture)
{
    Guard guard(lock_);
    const int slot = GpuSamplerSlot(sampler);
    if (slot < 0) {
        return D3DERR_INVALIDCALL;
    }
    return HandOut(textures_[slot].get(), texture);
}

HRESULT cGpuDevice::SetClipPlane(DWORD index, const float* plane)
{
    Guard guard(lock_);
    if (index >= kClipPlanes || plane == nullptr) {
        return Reject("SetClipPlane", "bad plane");
    }
    std::memcpy(clipPlanes_[index], plane, sizeof(clipPlanes_[index]));
    cGpuCommand command{eGpuCommand::SetClipPlane};
    command.index = index;
    command.floats.assign(plane, plane + 4);
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::GetClipPlane(DWORD index, float* plane)
{
    Guard guard(lock_);
    if (index >= kClipPlanes || plane == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    std::memcpy(plane, clipPlanes_[index], sizeof(clipPlanes_[index]));
    return D3D_OK;
}

// ---- shaders

HRESULT cGpuDevice::SetVertexShader(IDirect3DVertexShader9* shader)
{
    Guard guard(lock_);
    Submit(Bound(vertexShader_, shader, eGpuCommand::SetVertexShader, &cGpuCommand::shader));
    return D3D_OK;
}

HRESULT cGpuDevice::GetVertexShader(IDirect3DVertexShader9** shader)
{
    Guard guard(lock_);
    return HandOut(vertexShader_.get(), shader);
}

HRESULT cGpuDevice::SetPixelShader(IDirect3DPixelShader9* shader)
{
    Guard guard(lock_);
    Submit(Bound(pixelShader_, shader, eGpuCommand::SetPixelShader, &cGpuCommand::shader));
    return D3D_OK;
}

HRESULT cGpuDevice::GetPixelShader(IDirect3DPixelShader9** shader)
{
    Guard guard(lock_);
    return HandOut(pixelShader_.get(), shader);
}

namespace {

// Subtracting on the right avoids an overflow: with limit 16, start 1 and count 0xFFFFFFFF, start
// + count would wrap to 0 and pass, but count <= 15 fails. The start has to be tested first, or
// limit - start could wrap. A start equal to the limit fits with count 0.
bool RangeFits(UINT start, UINT count, UINT limit)
{
    return start <= limit && count <= limit - start;
}

} // namespace

// Shared by the float and bool registers of both shader kinds. start, count and limit are in
// registers and width is the number of T values per register, so float register 10 with width 4
// begins at store[40]. The caller's data has to hold count * width values. Both the stored copy
// and the command are filled, so the Get calls agree with what the backend was told.
template <class T>
HRESULT cGpuDevice::SetConstants(const char* call, eGpuCommand type, T* store, UINT limit, UINT width, UINT start,
                                 const T* data, UINT count)
{
    Guard guard(lock_);
    if ((data == nullptr && count != 0) || !RangeFits(start, count, limit)) {
        return Reject(call, "registers out of range");
    }
    // An empty range is a success without a command, even with a null pointer.
    if (count == 0) {
        return D3D_OK;
    }
    std::memcpy(store + start * width, data, count * width * sizeof(T));
    cGpuCommand command{type};
    command.index = start;
    if constexpr (std::is_same_v<T, float>) {
        command.floats.assign(data, data + count * width);
    } else {
        command.bools.assign(data, data + count * width);
    }
    Submit(command);
    return D3D_OK;
}

// The counterpart of SetConstants, answered from the stored copy without asking the backend.
// Unlike there, a null pointer is refused even for a count of 0.
template <class T>
HRESULT cGpuDevice::GetConstants(const T* store, UINT limit, UINT width, UINT start, T* data, UINT count)
{
    Guard guard(lock_);
    if (data == nullptr || !RangeFits(start, count, limit)) {
        return D3DERR_INVALIDCALL;
    }
    std::memcpy(data, store + start * width, count * width * sizeof(T));
    return D3D_OK;
}

HRESULT cGpuDevice::SetVertexShaderConstantF(UINT start, const float* data, UINT vectors)
{
    return SetConstants("SetVertexShaderConstantF", eGpuCommand::SetVertexConstantF, vertexConstants_,
                        kVertexConstants, 4, start, data, vectors);
}

HRESULT cGpuDevice::GetVertexShaderConstantF(UINT start, float* data, UINT vectors)
{
    return GetConstants(vertexConstants_, kVertexConstants, 4, start, data, vectors);
}

HRESULT cGpuDevice::SetPixelShaderConstantF(UINT start, const float* data, UINT vectors)
{
    return SetConstants("SetPixelShaderConstantF", eGpuCommand::SetPixelConstantF, pixelConstants_, kPixelConstants,
                        4, start, data, vectors);
}

HRESULT cGpuDevice::GetPixelShaderConstantF(UINT start, float* data, UINT vectors)
{
    return GetConstants(pixelConstants_, kPixelConstants, 4, start, data, vectors);
}

HRESULT cGpuDevice::SetVertexShaderConstantB(UINT start, const BOOL* data, UINT count)
{
    return SetConstants("SetVertexShaderConstantB", eGpuCommand::SetVertexConstantB, vertexBools_, kBoolConstants, 1,
                        start, data, count);
}

HRESULT cGpuDevice::GetVertexShaderConstantB(UINT start, BOOL* data, UINT count)
{
    return GetConstants(vertexBools_, kBoolConstants, 1, start, data, count);
}

HRESULT cGpuDevice::SetPixelShaderConstantB(UINT start, const BOOL* data, UINT count)
{
    return SetConstants("SetPixelShaderConstantB", eGpuCommand::SetPixelConstantB, pixelBools_, kBoolConstants, 1,
                        start, data, count);
}

HRESULT cGpuDevice::GetPixelShaderConstantB(UINT start, BOOL* data, UINT count)
{
    return GetConstants(pixelBools_, kBoolConstants, 1, start, data, count);
}

// ---- geometry

HRESULT cGpuDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    Guard guard(lock_);
    Submit(Bound(declaration_, declaration, eGpuCommand::SetVertexDeclaration, &cGpuCommand::declaration));
    return D3D_OK;
}

HRESULT cGpuDevice::GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration)
{
    Guard guard(lock_);
    return HandOut(declaration_.get(), declaration);
}

HRESULT cGpuDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride)
{
    Guard guard(lock_);
    // An offset equal to the buffer size passes here, since what a draw would read is measured
    // later by StreamsHold. With a null buffer the offset is not checked, because the stream is
    // being unbound.
    if (stream >= kMaxStreams || (buffer != nullptr && (offset > buffer->Size() || offset % 4 != 0))) {
        return Reject("SetStreamSource", "bad stream or offset");
    }
    streams_[stream].buffer = buffer;
    streams_[stream].offset = offset;
    streams_[stream].stride = stride;
    cGpuCommand command{eGpuCommand::SetStreamSource};
    command.index = stream;
    command.buffer = buffer;
    command.value = offset;
    command.value2 = stride;
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride)
{
    Guard guard(lock_);
    if (stream >= kMaxStreams || buffer == nullptr || offset == nullptr || stride == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *offset = streams_[stream].offset;
    *stride = streams_[stream].stride;
    // Offset and stride are written even for an unbound stream, whose buffer comes back as null
    // with D3D_OK.
    return HandOut(streams_[stream].buffer.get(), buffer);
}

HRESULT cGpuDevice::SetIndices(IDirect3DIndexBuffer9* buffer)
{
    Guard guard(lock_);
    Submit(Bound(indices_, buffer, eGpuCommand::SetIndices, &cGpuCommand::buffer));
    return D3D_OK;
}

HRESULT cGpuDevice::GetIndices(IDirect3DIndexBuffer9** buffer)
{
    Guard guard(lock_);
    return HandOut(indices_.get(), buffer);
}

// Checks what every draw needs: a scene, a declaration whose streams are
// bound, and a primitive count.
HRESULT cGpuDevice::CheckDraw(const char* call, D3DPRIMITIVETYPE type, UINT primitives, UINT* vertexCount)
{
    if (!inScene_) {
        return Reject(call, "outside BeginScene/EndScene");
    }
    if (!ValidPrimitive(type) || primitives == 0 || primitives > 0xFFFFFF) {
        return Reject(call, "bad primitive type or count");
    }
    if (!declaration_) {
        return Reject(call, "no vertex declaration");
    }
    for (const D3DVERTEXELEMENT9& e : declaration_->Elements()) {
        // Passing this lets StreamsHold use the buffers without testing them.
        if (!streams_[e.Stream].buffer) {
            return Reject(call, "a declared stream has no buffer");
        }
    }
    *vertexCount = VerticesOf(type, primitives);
    return D3D_OK;
}

// Tells whether each declared element of vertex lastVertex lies inside its buffer; earlier
// vertices do not reach further, so the last one decides. For offset 0, stride 32, lastVertex 2
// and a FLOAT2 at offset 24, end is 0 + 64 + 24 + 8 = 96, so a 96-byte buffer is just large
// enough. Needs a declaration and bound buffers, which CheckDraw has made sure of.
bool cGpuDevice::StreamsHold(std::uint64_t lastVertex) const
{
    for (const D3DVERTEXELEMENT9& e : declaration_->Elements()) {
        const cStream& s = streams_[e.Stream];
        const std::uint64_t end = s.offset + s.stride * lastVertex + e.Offset + DeclTypeBytes(e.Type);
        if (end > s.buffer->Size()) {
            return false;
        }
    }
    return true;
}

HRESULT cGpuDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives)
{
    Guard guard(lock_);
    UINT vertexCount = 0;
    HRESULT hr = CheckDraw("DrawPrimitive", type, primitives, &vertexCount);
    if (FAILED(hr)) {
        return hr;
    }
    // CheckDraw refuses zero primitives, so vertexCount is at least 1 and the subtraction cannot
    // go below startVertex. Drawing 2 list triangles from vertex 4 reads vertices 4 to 9.
    if (!StreamsHold(std::uint64_t{startVertex} + vertexCount - 1)) {
        return Reject("DrawPrimitive", "vertices beyond the end of a stream");
    }
    primitivesDrawn_ += primitives;
    cGpuCommand command{eGpuCommand::Draw};
    command.primitive = type;
    command.value = startVertex;
    command.count = primitives;
    command.vertices = vertexCount;
    Submit(command);
    return D3D_OK;
}

HRESULT cGpuDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertex, UINT minIndex,
                                         UINT vertices, UINT startIndex, UINT primitives)
{
    Guard guard(lock_);
    // For an indexed draw the count from CheckDraw is the number of indices, not of vertices.
    UINT indexCount = 0;
    HRESULT hr = CheckDraw("DrawIndexedPrimitive", type, primitives, &indexCount);
    if (FAILED(hr)) {
        return hr;
    }
    if (!indices_) {
        return Reject("DrawIndexedPrimitive", "no index buffer");
    }
    const UINT width = indices_->Format() == D3DFMT_INDEX16 ? 2 : 4;
    // Sum and product are made in 64 bits. Two list triangles starting at index 6 end just before
    // index 12, which takes 24 bytes with 16-bit indices and 48 with 32-bit ones.
    if ((std::uint64_t{startIndex} + indexCount) * width > indices_->Size() || vertices == 0) {
        return Reject("DrawIndexedPrimitive", "indices beyond the end of the index buffer");
    }
    // Last vertex of the range the caller names. Signed 64-bit arithmetic lets baseVertex be
    // negative: with -4, a minIndex of 10 and 8 vertices the range begins at 6 and ends at -4 + 10
    // + 8 - 1 = 13.
    const std::int64_t last = std::int64_t{baseVertex} + minIndex + vertices - 1;
    // The start is tested for being negative before the cast result is used, as a negative number
    // would turn into a huge unsigned one.
    if (std::int64_t{baseVertex} + minIndex < 0 || !StreamsHold(static_cast<std::uint64_t>(last))) {
        return Reject("DrawIndexedPrimitive", "vertex range outside a stream");
    }
    primitivesDrawn_ += primitives;
    cGpuCommand command{eGpuCommand::DrawIndexed};
    command.primitive = type;
    command.baseVertex = baseVertex;
    command.minIndex = minIndex;
    command.vertices = vertices;
    command.value = startIndex;
    command.count = primitives;
    Submit(command);
    return D3D_OK;
}

// ---- markers and injection

int cGpuDevice::BeginEvent(D3DCOLOR color, const wchar_t* name)
{
    Guard guard(lock_);
    cGpuCommand command{eGpuCommand::BeginEvent};
    command.color = color;
    // Marker names are plain text; anything outside ASCII becomes '?'.
    for (std::size_t i = 0; name != nullptr && name[i] != 0 && i < 256; ++i) {
        // wchar_t is signed on some platforms, hence the test above 0. Names are cut at 256
        // characters, and a null name gives an empty one.
        command.name.push_back(name[i] > 0 && name[i] < 0x80 ? static_cast<char>(name[i]) : '?');
    }
    Submit(command);
    // Answers the level before the increment, so the outermost event gets 0.
    return eventDepth_++;
}

int cGpuDevice::EndEvent()
{
    Guard guard(lock_);
    // An end without a begin sends nothing to the backend, so the stream never closes more events
    // than were opened.
    if (eventDepth_ == 0) {
        return -1;
    }
    Submit(cGpuCommand{eGpuCommand::EndEvent});
    // Answers the level after the decrement, so closing the outermost event gives 0, the same
    // number its BeginEvent gave.
    return --eventDepth_;
}

// Puts the device into the lost state from any state, including NotReset. From then on Present and
// Reset refuse with D3DERR_DEVICELOST. No command goes to the backend, and the bound objects stay
// bound.
void cGpuDevice::InjectDeviceLost()
{
    Guard guard(lock_);
    loss_ = eLoss::Lost;
}

// Moves only from Lost to NotReset, so calling it on a working device does not force a reset.
void cGpuDevice::InjectReadyForReset()
{
    Guard guard(lock_);
    if (loss_ == eLoss::Lost) {
        loss_ = eLoss::NotReset;
    }
}
