/*
 * Sends render states to the device, and remembers some of them to skip repeated sets or to answer
 * queries. Z enable, alpha blending and the blend triple are compared with the cache first; depth
 * write and cull mode are sent every time and only recorded. The cache is updated even when there
 * is no device, and it does not see changes made by a reset or through the uncached calls. It has
 * to be invalidated at such points, as ApplyInitialRenderStates does before sending the start-up
 * values.
 */
#include "hw/graphic/HwRenderState.h"

#include "hw/graphic/HwGraphicDevice.h"

namespace Hw {
namespace {

// Equals neither a 0 or 1 flag nor a Direct3D blend constant, so the next ordinary set is sent.
constexpr int kNoValue = -1;
// Direct3D's mask has red, green and blue in bits 0 to 2 and alpha in bit 3: 7 + 8 = 15.
constexpr DWORD kWriteRgba = 15;
constexpr DWORD kWriteRgb = 7;
constexpr DWORD kWriteAlpha = 8;
constexpr DWORD kWriteNone = 0;
constexpr DWORD kMipBiasSamplers = 8;
constexpr DWORD kPointSizeMax = 0x44000000; // 512.0f

struct cRenderStateCache {
    int zEnable = 0;
    int zWriteEnable = 0;
    int cullMode = 0;
    int alphaBlendEnable = 0;
    int srcBlend = 0;
    int destBlend = 0;
    int blendOp = 0;
    int forcedAlphaWrite = 0;
    int alphaWrite = 0;
};

cRenderStateCache gCache;
float gLineWidth = 1.0f;

void Set(D3DRENDERSTATETYPE state, DWORD value)
{
    if (IDirect3DDevice9Ex* device = GetDevice())
        device->SetRenderState(state, value);
}

DWORD Bool(int b)
{
    return b != 0 ? 1u : 0u;
}

} // namespace

void SetZEnable(int value)
{
    // Compared and sent as given, not folded to 0 or 1, because Direct3D also accepts 2 here, for
    // w-buffering.
    if (value == gCache.zEnable)
        return;
    gCache.zEnable = value;
    Set(D3DRS_ZENABLE, static_cast<DWORD>(value));
}

void SetAlphaBlendEnable(int enable)
{
    // Folded to 0 or 1 first, so that 5 after 1 counts as no change.
    const int value = static_cast<int>(Bool(enable));
    if (value == gCache.alphaBlendEnable)
        return;
    gCache.alphaBlendEnable = value;
    Set(D3DRS_ALPHABLENDENABLE, static_cast<DWORD>(value));
}

void SetBlendFunc(int src, int dest, int op)
{
    // The triple is one unit: a change in one part sends all three.
    if (src == gCache.srcBlend && dest == gCache.destBlend && op == gCache.blendOp)
        return;
    gCache.srcBlend = src;
    gCache.destBlend = dest;
    gCache.blendOp = op;
    Set(D3DRS_SRCBLEND, static_cast<DWORD>(src));
    Set(D3DRS_DESTBLEND, static_cast<DWORD>(dest));
    Set(D3DRS_BLENDOP, static_cast<DWORD>(op));
}

void SetZWriteEnable(int enable)
{
    // Recorded so that a caller can read it, change it and put it back, as the flat primitive
    // commands do.
    gCache.zWriteEnable = static_cast<int>(Bool(enable));
    Set(D3DRS_ZWRITEENABLE, Bool(enable));
}

void SetCullMode(int mode)
{
    gCache.cullMode = mode;
    Set(D3DRS_CULLMODE, static_cast<DWORD>(mode));
}

int GetZWriteEnable()
{
    return gCache.zWriteEnable;
}

int GetCullMode()
{
    return gCache.cullMode;
}

int GetZEnable()
{
    return gCache.zEnable;
}

int GetAlphaBlendEnable()
{
    return gCache.alphaBlendEnable;
}

void GetBlendFunc(int* src, int* dest, int* op)
{
    *src = gCache.srcBlend;
    *dest = gCache.destBlend;
    *op = gCache.blendOp;
}

void SetFillMode(int mode)
{
    Set(D3DRS_FILLMODE, static_cast<DWORD>(mode));
}

void SetAlphaTestEnable(int enable)
{
    Set(D3DRS_ALPHATESTENABLE, Bool(enable));
}

void SetLastPixel(int enable)
{
    Set(D3DRS_LASTPIXEL, Bool(enable));
}

void SetZFunc(int func)
{
    Set(D3DRS_ZFUNC, static_cast<DWORD>(func));
}

void SetAlphaRef(int ref)
{
    // The reference is 8 bits wide: 300 is sent as 44.
    Set(D3DRS_ALPHAREF, static_cast<DWORD>(ref) & 0xFF);
}

void SetAlphaFunc(int func)
{
    Set(D3DRS_ALPHAFUNC, static_cast<DWORD>(func));
}

void SetClipPlaneEnable(int enable)
{
    // The state is a bit mask of planes; 1 selects plane 0, the one SetClipPlane fills.
    Set(D3DRS_CLIPPLANEENABLE, Bool(enable));
}

void SetPointSpriteEnable(int enable)
{
    Set(D3DRS_POINTSPRITEENABLE, Bool(enable));
}

void SetLineWidth(float width)
{
    // NaN fails both comparisons and positive infinity the second, so both give 1.
    gLineWidth = width > 0.0f && width < 3.4e38f ? width : 1.0f;
}

float GetLineWidth()
{
    return gLineWidth;
}

void SetBlendFactor(int factor)
{
    Set(D3DRS_BLENDFACTOR, static_cast<DWORD>(factor));
}

void SetSeparateAlphaBlendEnable(int enable)
{
    Set(D3DRS_SEPARATEALPHABLENDENABLE, Bool(enable));
}

void SetAlphaBlendFunc(int src, int dest, int op)
{
    Set(D3DRS_SRCBLENDALPHA, static_cast<DWORD>(src));
    Set(D3DRS_DESTBLENDALPHA, static_cast<DWORD>(dest));
    Set(D3DRS_BLENDOPALPHA, static_cast<DWORD>(op));
}

void SetForcedAlphaWrite(int enable)
{
    // Stored only; the device mask changes at the next SetAlphaWrite.
    gCache.forcedAlphaWrite = enable;
}

void SetAlphaWrite(int enable)
{
    gCache.alphaWrite = (enable != 0 || gCache.forcedAlphaWrite != 0) ? 1 : 0;
    // Both masks include colour, so this undoes an earlier SetColorWrite(0).
    Set(D3DRS_COLORWRITEENABLE, gCache.alphaWrite != 0 ? kWriteRgba : kWriteRgb);
}

void SetColorWrite(int enable)
{
    // Alpha follows the last SetAlphaWrite: with it on, turning colour off sends 8, not 0.
    if (enable != 0)
        Set(D3DRS_COLORWRITEENABLE, gCache.alphaWrite != 0 ? kWriteRgba : kWriteRgb);
    else
        Set(D3DRS_COLORWRITEENABLE, gCache.alphaWrite != 0 ? kWriteAlpha : kWriteNone);
}

int GetAlphaWrite()
{
    return gCache.alphaWrite;
}

HRESULT SetRenderState(int state, int value)
{
    // The cache is not touched. After changing a cached state this way, call
    // InvalidateRenderStateCache, or a later set of the old value is skipped.
    IDirect3DDevice9Ex* device = GetDevice();
    if (device == nullptr)
        return D3DERR_INVALIDCALL;
    return device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(state), static_cast<DWORD>(value));
}

HRESULT SetRenderStateBool(int state, int enable)
{
    return SetRenderState(state, static_cast<int>(Bool(enable)));
}

HRESULT SetClipPlane(const float plane[4])
{
    IDirect3DDevice9Ex* device = GetDevice();
    if (device == nullptr)
        return D3DERR_INVALIDCALL;
    return device->SetClipPlane(0, plane);
}

void GetGammaRamp(D3DGAMMARAMP* ramp)
{
    if (IDirect3DDevice9Ex* device = GetDevice())
        device->GetGammaRamp(0, ramp);
}

void SetGammaRamp(const D3DGAMMARAMP* ramp)
{
    if (IDirect3DDevice9Ex* device = GetDevice())
        device->SetGammaRamp(0, 0, ramp);
}

void SetMipLodBias(DWORD bits)
{
    IDirect3DDevice9Ex* device = GetDevice();
    if (device == nullptr)
        return;
    // SetSamplerState takes a DWORD, so the bias comes as a float's bit pattern: -1.0f is
    // 0xBF800000.
    for (DWORD sampler = 0; sampler < kMipBiasSamplers; ++sampler)
        device->SetSamplerState(sampler, D3DSAMP_MIPMAPLODBIAS, bits);
}

void InvalidateRenderStateCache()
{
    // Depth write and cull mode keep their values: their setters do not compare, and their getters
    // must still answer.
    gCache.alphaBlendEnable = kNoValue;
    gCache.srcBlend = kNoValue;
    gCache.destBlend = kNoValue;
    gCache.blendOp = kNoValue;
    gCache.zEnable = kNoValue;
}

void ApplyInitialRenderStates()
{
    // Comes first, because a cached 1 would make SetAlphaBlendEnable(1) skip a device that is back
    // at its defaults.
    InvalidateRenderStateCache();
    SetAlphaBlendEnable(1);
    SetBlendFunc(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD);
    SetCullMode(D3DCULL_CCW);
    SetZEnable(1);
    SetZWriteEnable(1);
    SetAlphaWrite(0);
    SetPointSpriteEnable(1);
    Set(D3DRS_POINTSIZE_MAX, kPointSizeMax);
}

} // namespace Hw
