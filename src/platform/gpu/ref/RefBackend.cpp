/*
 * Carries out a stream of GPU commands on the CPU: clears, fills and copies change surface memory,
 * while draws are recorded and not rasterised. Submit is the way in. It applies a command to the
 * tracked state first and then runs the matching handler, which reads the bindings from that state
 * and may add a line to the log. Submit holds the lock for the whole command, and the Record and
 * Execute helpers rely on that instead of locking. The public readers take the same lock and
 * return copies, so they can be called while commands arrive.
 */
#include "platform/gpu/ref/RefBackend.h"

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuFormat.h"
#include "platform/gpu/GpuSurfaceCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

std::string Quote(const std::string& name)
{
    return "\"" + name + "\"";
}

// An empty binding prints as none without quotes, so it cannot be mistaken for a resource whose
// debug name is "none".
std::string NameOf(IDirect3DResource9* resource)
{
    return resource != nullptr ? Quote(resource->DebugName()) : "none";
}

template <class T>
std::string NameOfObject(T* object)
{
    return object != nullptr ? Quote(object->DebugName()) : "none";
}

std::string RectText(const RECT& r)
{
    // Four 32 bit numbers of up to 11 characters with their separators need 50 characters at most,
    // terminator included.
    char text[64];
    std::snprintf(text, sizeof(text), "(%d %d %d %d)", r.left, r.top, r.right, r.bottom);
    return text;
}

const char* PrimitiveName(D3DPRIMITIVETYPE type)
{
    // Indexed by the enum's own value. Direct3D numbers the types from 1, so entry 0 is a filler,
    // and the comparison in the return keeps larger values out of the table.
    static const char* const kNames[] = {"?", "POINTLIST", "LINELIST", "LINESTRIP", "TRIANGLELIST", "TRIANGLESTRIP",
                                         "TRIANGLEFAN"};
    return type <= D3DPT_TRIANGLEFAN ? kNames[type] : "?";
}

struct cStateName {
    DWORD state;
    const char* name;
};

// A state missing here still shows up in the log, as RS and its number, so the table affects
// readability and nothing else.
constexpr cStateName kStateNames[] = {
    {D3DRS_ZENABLE, "ZENABLE"},
    {D3DRS_FILLMODE, "FILLMODE"},
    {D3DRS_ZWRITEENABLE, "ZWRITEENABLE"},
    {D3DRS_ALPHATESTENABLE, "ALPHATESTENABLE"},
    {D3DRS_SRCBLEND, "SRCBLEND"},
    {D3DRS_DESTBLEND, "DESTBLEND"},
    {D3DRS_CULLMODE, "CULLMODE"},
    {D3DRS_ZFUNC, "ZFUNC"},
    {D3DRS_ALPHAREF, "ALPHAREF"},
    {D3DRS_ALPHAFUNC, "ALPHAFUNC"},
    {D3DRS_ALPHABLENDENABLE, "ALPHABLENDENABLE"},
    {D3DRS_STENCILENABLE, "STENCILENABLE"},
    {D3DRS_CLIPPLANEENABLE, "CLIPPLANEENABLE"},
    {D3DRS_POINTSPRITEENABLE, "POINTSPRITEENABLE"},
    {D3DRS_POINTSIZE_MAX, "POINTSIZE_MAX"},
    {D3DRS_COLORWRITEENABLE, "COLORWRITEENABLE"},
    {D3DRS_BLENDOP, "BLENDOP"},
    {D3DRS_SCISSORTESTENABLE, "SCISSORTESTENABLE"},
    {D3DRS_BLENDFACTOR, "BLENDFACTOR"},
    {D3DRS_SEPARATEALPHABLENDENABLE, "SEPARATEALPHABLENDENABLE"},
    {D3DRS_SRCBLENDALPHA, "SRCBLENDALPHA"},
    {D3DRS_DESTBLENDALPHA, "DESTBLENDALPHA"},
    {D3DRS_BLENDOPALPHA, "BLENDOPALPHA"},
    {D3DRS_LASTPIXEL, "LASTPIXEL"},
};

std::string StateName(DWORD state)
{
    for (const cStateName& entry : kStateNames) {
        if (entry.state == state) {
            return entry.name;
        }
    }
    return "RS" + std::to_string(state);
}

// memcpy allows any alignment of p. The bytes land in the host's order, so on a little-endian
// machine an A8R8G8B8 texel lies in memory as B, G, R, A.
void Store32(std::uint8_t* p, std::uint32_t v)
{
    std::memcpy(p, &v, 4);
}

void Store16(std::uint8_t* p, std::uint16_t v)
{
    std::memcpy(p, &v, 2);
}

// n counts floats, not bytes.
void StoreFloats(std::uint8_t* p, const float* v, std::size_t n)
{
    std::memcpy(p, v, n * sizeof(float));
}

// Writes the parts of one depth texel that `flags` names and keeps the rest, so p must already
// hold a valid texel for the packed 24 bit formats. Returns false, with p untouched, for a format
// it does not know. z is expected in 0 to 1.
bool EncodeDepth(D3DFORMAT format, float z, DWORD stencil, DWORD flags, std::uint8_t* p)
{
    std::uint32_t current = 0;
    switch (format) {
    case D3DFMT_D24S8:
    case D3DFMT_D24X8: {
        std::memcpy(&current, p, 4);
        // Depth fills the upper 24 bits: z = 1 gives 0xFFFFFF and is stored as 0xFFFFFF00 over a
        // stencil of 0. z = 0.5 gives 8388607.5, which rounds away from zero to 0x800000.
        const std::uint32_t depth = static_cast<std::uint32_t>(std::lround(z * 16777215.0));
        if ((flags & D3DCLEAR_ZBUFFER) != 0) {
            current = (current & 0xFF) | (depth << 8);
        }
        // D24X8 has no stencil, so its low byte is left as it was even when a stencil clear is
        // asked for.
        if ((flags & D3DCLEAR_STENCIL) != 0 && format == D3DFMT_D24S8) {
            current = (current & 0xFFFFFF00u) | (stencil & 0xFF);
        }
        Store32(p, current);
        return true;
    }
    case D3DFMT_D16:
        // A stencil clear alone writes nothing to a format without stencil, yet counts as handled.
        if ((flags & D3DCLEAR_ZBUFFER) != 0) {
            Store16(p, static_cast<std::uint16_t>(std::lround(z * 65535.0)));
        }
        return true;
    case D3DFMT_D32:
        if ((flags & D3DCLEAR_ZBUFFER) != 0) {
            // The full 32 bit range does not fit a signed long where that has 32 bits, as on
            // Windows, hence llround.
            Store32(p, static_cast<std::uint32_t>(std::llround(z * 4294967295.0)));
        }
        return true;
    default:
        return false;
    }
}

// The first row texel by texel, the others copied from it: a frame's clears
// stay cheap at full-screen sizes.
void FillRect(IDirect3DSurface9* surface, const RECT& r, const std::uint8_t* texel, std::size_t bytes)
{
    // An empty or inverted rectangle must stop here: its negative extent would turn into a huge
    // size in the casts below.
    if (r.top >= r.bottom || r.left >= r.right) {
        return;
    }
    // A fill of the entire surface is offered to the surface first. If FillWhole declines, the row
    // loops do the work.
    if (r.left == 0 && r.top == 0 && static_cast<UINT>(r.right) == surface->Width() &&
        static_cast<UINT>(r.bottom) == surface->Height() && surface->FillWhole(texel, bytes)) {
        return;
    }
    const std::size_t pitch = surface->Pitch();
    // Nothing is clipped here, so the rectangle has to lie inside the surface. ExecuteClear clips
    // before it calls; a colour fill passes the command's rectangle as it came.
    std::uint8_t* first = surface->Bits() + static_cast<std::size_t>(r.top) * pitch + static_cast<std::size_t>(r.left) * bytes;
    for (std::int32_t x = r.left; x < r.right; ++x) {
        std::memcpy(first + static_cast<std::size_t>(x - r.left) * bytes, texel, bytes);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(r.right - r.left) * bytes;
    for (std::int32_t y = r.top + 1; y < r.bottom; ++y) {
        std::memcpy(first + static_cast<std::size_t>(y - r.top) * pitch, first, rowBytes);
    }
}

// Rectangles that merely share an edge do not intersect: {0,0,4,4} and {4,0,8,4} give left = right
// = 4 and false. `out` is written in either case.
bool Intersect(const RECT& a, const RECT& b, RECT* out)
{
    *out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return out->left < out->right && out->top < out->bottom;
}

// Copies `s` of `from` into `d` of `to`, scaling with point or bilinear
// sampling at texel centres. Bilinear applies to 8-bit channel formats;
// others are point sampled. A copy of one size samples every texel at its
// centre with weight 1 under both filters, so it moves whole rows; scaled
// copies work out the columns' texels and weights once per call.
void Stretch(const IDirect3DSurface9* from, const RECT& s, IDirect3DSurface9* to, const RECT& d, bool linear)
{
    // The source's texel size is used to step through both surfaces, so the destination's texels
    // must be equally large.
    const std::size_t texel = GpuFindFormat(from->Format())->blockBytes;
    const std::int32_t width = d.right - d.left, height = d.bottom - d.top;
    // A source still holding one texel everywhere gives that texel to every
    // destination texel under a copy of one size or point sampling.
    std::size_t filled = 0;
    const std::uint8_t* pending = from->PendingFill(&filled);
    const bool oneSize = s.right - s.left == width && s.bottom - s.top == height;
    // The formats must match because the fill's bytes are written unconverted. A scaled bilinear
    // copy of byte channels goes through the general path below.
    if (pending != nullptr && from->Format() == to->Format() &&
        (oneSize || !linear || !GpuHasByteChannels(from->Format()))) {
        std::uint8_t fill[16];
        // Taken out before the fill, since `to` may be the very surface these bytes came from and
        // FillRect is about to write to it.
        std::memcpy(fill, pending, filled);
        FillRect(to, d, fill, filled);
        return;
    }
    const std::uint8_t* const source = from->Bits();
    const std::size_t sourcePitch = from->Pitch(), destPitch = to->Pitch();
    // The destination's left edge is already included here, so the loops add rows only.
    std::uint8_t* const dest = to->Bits() + static_cast<std::size_t>(d.left) * texel;
    if (oneSize) {
        const std::size_t rowBytes = static_cast<std::size_t>(width) * texel;
        // Rows of two surfaces never overlap; memcpy is also far cheaper than
        // memmove under the address sanitizer.
        const bool same = from == to;
        for (std::int32_t y = 0; y < height; ++y) {
            std::uint8_t* const out = dest + static_cast<std::size_t>(d.top + y) * destPitch;
            const std::uint8_t* const in =
                source + static_cast<std::size_t>(s.top + y) * sourcePitch + static_cast<std::size_t>(s.left) * texel;
            if (same)
                std::memmove(out, in, rowBytes);
            else
                std::memcpy(out, in, rowBytes);
        }
        return;
    }
    // Source texels per destination texel: shrinking 4 columns to 2 gives 2.0, growing 2 to 4
    // gives 0.5.
    const double sx = static_cast<double>(s.right - s.left) / width;
    const double sy = static_cast<double>(s.bottom - s.top) / height;
    // The blend below works on single bytes. Applied to packed 5:6:5 texels or floats it would mix
    // bits of different channels, so those fall back to point sampling.
    linear = linear && GpuHasByteChannels(from->Format());
    // Clamping to the source rectangle, not to the surface, repeats the edge texels and keeps
    // neighbours outside the rectangle from bleeding in.
    const auto column = [&](std::int32_t x) {
        return static_cast<std::size_t>(std::clamp(x, s.left, s.right - 1)) * texel;
    };
    const auto row = [&](std::int32_t y) {
        return source + static_cast<std::size_t>(std::clamp(y, s.top, s.bottom - 1)) * sourcePitch;
    };
    // Per destination column: the byte offsets of the left and right texels and the right weight.
    std::vector<std::size_t> left(static_cast<std::size_t>(width)), right(static_cast<std::size_t>(width));
    std::vector<double> weight(static_cast<std::size_t>(width));
    for (std::int32_t x = 0; x < width; ++x) {
        // Maps the destination texel's centre into the source. Shrinking columns 0 to 3 to two
        // gives u = 1.0 and 3.0, so point sampling picks texels 1 and 3.
        const double u = s.left + (x + 0.5) * sx;
        if (!linear) {
            left[x] = column(static_cast<std::int32_t>(std::floor(u)));
            continue;
        }
        // Texel centres lie at halves, so half a texel comes off before the split into index and
        // weight. Growing 2 columns to 4, x = 1 gives u = 0.75, fu = 0.25, texels 0 and 1 and a
        // right weight of 0.25.
        const double fu = u - 0.5;
        // floor matters at the left edge: x = 0 gives fu = -0.25 there, and a plain cast would
        // yield 0 and a negative weight. With floor it is -1, and both neighbours clamp to the
        // first texel.
        const std::int32_t x0 = static_cast<std::int32_t>(std::floor(fu));
        left[x] = column(x0);
        right[x] = column(x0 + 1);
        weight[x] = fu - x0;
    }
    for (std::int32_t y = 0; y < height; ++y) {
        const double v = s.top + (y + 0.5) * sy;
        std::uint8_t* out = dest + static_cast<std::size_t>(d.top + y) * destPitch;
        if (!linear) {
            // Point sampling needs one source row and the left offsets; `right` and `weight` stay
            // unused.
            const std::uint8_t* in = row(static_cast<std::int32_t>(std::floor(v)));
            for (std::int32_t x = 0; x < width; ++x, out += texel) {
                std::memcpy(out, in + left[x], texel);
            }
            continue;
        }
        const double fv = v - 0.5;
        const std::int32_t y0 = static_cast<std::int32_t>(std::floor(fv));
        const double wy = fv - y0;
        // On the first and last rows the clamp can make both pointers equal, and the vertical
        // blend then changes nothing.
        const std::uint8_t *upper = row(y0), *lower = row(y0 + 1);
        for (std::int32_t x = 0; x < width; ++x, out += texel) {
            const double wx = weight[x];
            const std::uint8_t *p00 = upper + left[x], *p10 = upper + right[x], *p01 = lower + left[x],
                               *p11 = lower + right[x];
            // Each byte is one channel, so the channel order does not matter. Blending goes across
            // first, then down. Both weights lie in 0 to 1, so the rounded result stays within a
            // byte.
            for (std::size_t c = 0; c < texel; ++c) {
                const double top = p00[c] * (1 - wx) + p10[c] * wx;
                const double bottom = p01[c] * (1 - wx) + p11[c] * wx;
                out[c] = static_cast<std::uint8_t>(std::lround(top * (1 - wy) + bottom * wy));
            }
        }
    }
}

} // namespace

// Converts an ARGB colour to one texel of `format`. p needs room for up to 16 bytes, the size of
// four floats. For a format not listed it returns false and leaves p alone, on which callers skip
// the fill.
bool RefEncodeColour(D3DFORMAT format, D3DCOLOR colour, std::uint8_t* p)
{
    const std::uint32_t a = colour >> 24, r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        Store32(p, colour);
        return true;
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
        // Red and blue trade places compared with the formats above; alpha and green keep theirs.
        Store32(p, (a << 24) | (b << 16) | (g << 8) | r);
        return true;
    case D3DFMT_R5G6B5:
        // Channels lose their low bits without rounding. 0xFFFF8000 has r = 255, g = 128 and b =
        // 0, which become 31, 32 and 0 and pack to 0xFC00.
        Store16(p, static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)));
        return true;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        // One bit of alpha remains: 128 and above sets it, 127 and below clears it. The X format
        // gets the same bit.
        Store16(p, static_cast<std::uint16_t>(((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)));
        return true;
    case D3DFMT_A4R4G4B4:
        Store16(p, static_cast<std::uint16_t>(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4)));
        return true;
    case D3DFMT_A8:
        p[0] = static_cast<std::uint8_t>(a);
        return true;
    case D3DFMT_L8:
        // Red alone supplies the luminance; green and blue are ignored.
        p[0] = static_cast<std::uint8_t>(r);
        return true;
    case D3DFMT_A8L8:
        p[0] = static_cast<std::uint8_t>(r);
        p[1] = static_cast<std::uint8_t>(a);
        return true;
    case D3DFMT_R32F: {
        // Float formats hold the channel scaled to 0 to 1, so 255 becomes 1.0.
        const float v = r / 255.0f;
        StoreFloats(p, &v, 1);
        return true;
    }
    case D3DFMT_G32R32F: {
        const float v[2] = {r / 255.0f, g / 255.0f};
        StoreFloats(p, v, 2);
        return true;
    }
    case D3DFMT_A32B32G32R32F: {
        // Red comes first in memory, although the format's name lists alpha first.
        const float v[4] = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        StoreFloats(p, v, 4);
        return true;
    }
    default:
        return false;
    }
}

// Expects the caller to hold lock_. The mutex is not recursive, so locking here would hang Submit.
void cRefBackend::Record(std::string line)
{
    log_.push_back(std::move(line));
}

std::vector<std::string> cRefBackend::Log() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return log_;
}

std::vector<cRefDraw> cRefBackend::Draws() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return draws_;
}

// Counts since construction: ClearLog leaves this number alone.
std::size_t cRefBackend::Presents() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return presents_;
}

void cRefBackend::ClearLog()
{
    std::lock_guard<std::mutex> guard(lock_);
    log_.clear();
    draws_.clear();
}

// When off, draws leave neither a log line nor a cRefDraw, since RecordDraw returns at once.
void cRefBackend::SetDrawRecording(bool on)
{
    std::lock_guard<std::mutex> guard(lock_);
    recordDraws_ = on;
}

// When off, stretches and surface or texture updates are logged but move no pixels. Clears, colour
// fills and read-backs do not look at this switch.
void cRefBackend::SetPixelWork(bool on)
{
    std::lock_guard<std::mutex> guard(lock_);
    pixelWork_ = on;
}

bool cRefBackend::PixelWork() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return pixelWork_;
}

// Drops the recorded draws and keeps the log, including the lines those draws wrote.
void cRefBackend::ClearDraws()
{
    std::lock_guard<std::mutex> guard(lock_);
    draws_.clear();
}

// state_.autoDepth is already that of the new parameters here, because Submit applies the command
// before calling this.
void cRefBackend::RecordReset(const cGpuCommand& command)
{
    char line[128];
    std::snprintf(line, sizeof(line), "reset %ux%u %s depth %s", command.params.BackBufferWidth,
                  command.params.BackBufferHeight, GpuFormatName(command.params.BackBufferFormat),
                  state_.autoDepth ? GpuFormatName(command.params.AutoDepthStencilFormat) : "none");
    Record(line);
}

// Clears every bound target, and the depth surface, inside the viewport and
// the given rectangles.
void cRefBackend::ExecuteClear(const cGpuCommand& command)
{
    const std::vector<RECT> areas = state_.ClearAreas(command.rects);
    // Targets may differ in size, so an area is cut to each surface separately. FillRect relies on
    // this cut.
    auto clipTo = [](const RECT& r, const IDirect3DSurface9* s, RECT* out) {
        return Intersect(r, {0, 0, static_cast<std::int32_t>(s->Width()), static_cast<std::int32_t>(s->Height())},
                         out);
    };
    if ((command.value & D3DCLEAR_TARGET) != 0) {
        for (const auto& target : state_.targets) {
            std::uint8_t texel[16];
            // Encoded anew per target, as bound targets may have different formats. An empty slot
            // or a format without an encoding is passed over.
            if (!target || !RefEncodeColour(target->Format(), command.color, texel)) {
                continue;
            }
            for (const RECT& area : areas) {
                RECT r;
                if (clipTo(area, target.get(), &r)) {
                    FillRect(target.get(), r, texel, GpuFindFormat(target->Format())->blockBytes);
                }
            }
        }
    }
    if ((command.value & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && state_.depth) {
        const std::size_t bytes = GpuFindFormat(state_.depth->Format())->blockBytes;
        for (const RECT& area : areas) {
            RECT r;
            if (!clipTo(area, state_.depth.get(), &r)) {
                continue;
            }
            // Depth and stencil together give every texel the same value.
            std::uint8_t texel[16] = {};
            const DWORD both = D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
            // With both parts given, the old contents do not matter, so one texel can be encoded
            // into the zeroed buffer and the rectangle filled quickly.
            if ((command.value & both) == both && bytes <= sizeof(texel) &&
                EncodeDepth(state_.depth->Format(), command.z, command.stencil, command.value, texel)) {
                FillRect(state_.depth.get(), r, texel, bytes);
                continue;
            }
            // Clearing just one part has to read each texel and keep the other: a stencil clear on
            // D24S8 must preserve the 24 depth bits that differ from texel to texel.
            for (std::int32_t y = r.top; y < r.bottom; ++y) {
                for (std::int32_t x = r.left; x < r.right; ++x) {
                    EncodeDepth(state_.depth->Format(), command.z, command.stencil, command.value,
                                state_.depth->Bits() + static_cast<std::size_t>(y) * state_.depth->Pitch() + x * bytes);
                }
            }
        }
    }
    // The line reports what was asked for, not what was changed, so it appears even with nothing
    // bound. rects is the command's own count and is 0 when none were given.
    std::string what;
    if ((command.value & D3DCLEAR_TARGET) != 0) {
        what += "target";
    }
    if ((command.value & D3DCLEAR_ZBUFFER) != 0) {
        what += what.empty() ? "zbuffer" : "|zbuffer";
    }
    if ((command.value & D3DCLEAR_STENCIL) != 0) {
        what += what.empty() ? "stencil" : "|stencil";
    }
    char line[160];
    std::snprintf(line, sizeof(line), "clear %s 0x%08X z=%g s=%u rects=%zu", what.c_str(), command.color, command.z,
                  command.stencil, command.rects.size());
    Record(line);
}

// Takes a snapshot of the bindings and states at this draw, once as a cRefDraw and once as a log
// line. Later commands change state_ but not these copies.
void cRefBackend::RecordDraw(const cGpuCommand& command)
{
    if (!recordDraws_) {
        return;
    }
    cRefDraw draw{};
    draw.primitive = command.primitive;
    draw.indexed = command.type == eGpuCommand::DrawIndexed;
    draw.start = command.value;
    draw.primitives = command.count;
    draw.baseVertex = command.baseVertex;
    draw.vertexShader = NameOfObject(state_.vertexShader.get());
    draw.pixelShader = NameOfObject(state_.pixelShader.get());
    draw.declaration = NameOfObject(state_.declaration.get());
    for (int i = 0; i < 4; ++i) {
        draw.targets[i] = NameOf(state_.targets[i].get());
    }
    draw.depth = NameOf(state_.depth.get());
    for (DWORD i = 0; i < kGpuSamplerSlots; ++i) {
        draw.textures[i] = NameOf(state_.textures[i].get());
    }
    for (int i = 0; i < 16; ++i) {
        draw.streams[i] = NameOf(state_.streams[i].get());
    }
    draw.viewport = state_.viewport;
    // The byte counts are those of the state's arrays, so the arrays in cRefDraw must have the
    // same shape.
    std::memcpy(draw.renderStates, state_.renderStates, sizeof(state_.renderStates));
    std::memcpy(draw.samplerStates, state_.samplerStates, sizeof(state_.samplerStates));

    // Just the parts of bounded length go through this buffer. Names are appended to the string
    // afterwards, so a long one is not cut.
    char head[128];
    std::snprintf(head, sizeof(head), "draw%s %s start %u prims %u", draw.indexed ? "-indexed" : "",
                  PrimitiveName(draw.primitive), draw.start, draw.primitives);
    std::string line = head;
    line += " vs " + draw.vertexShader + " ps " + draw.pixelShader + " decl " + draw.declaration;
    line += " target " + draw.targets[0];
    // Target 0 is printed even when it is none; the others appear if bound.
    for (int i = 1; i < 4; ++i) {
        if (state_.targets[i]) {
            line += " target" + std::to_string(i) + " " + draw.targets[i];
        }
    }
    line += " depth " + draw.depth;
    for (int i = 0; i < 16; ++i) {
        if (state_.streams[i]) {
            // Offset and stride follow the name: a buffer "verts" on stream 0 at offset 64 with
            // stride 32 prints as stream0 "verts"+64/32.
            line += " stream" + std::to_string(i) + " " + draw.streams[i] + "+" +
                    std::to_string(state_.streamOffsets[i]) + "/" + std::to_string(state_.streamStrides[i]);
        }
    }
    for (DWORD i = 0; i < kGpuSamplerSlots; ++i) {
        if (state_.textures[i]) {
            line += " tex" + std::to_string(i) + " " + draw.textures[i];
        }
    }
    // Render states appear when they differ from the defaults.
    for (DWORD state = 0; state < kGpuRenderStateCount; ++state) {
        // Numbers that name no render state are skipped. The default is asked for with autoDepth
        // because in Direct3D 9 the initial ZENABLE depends on whether the device made its own
        // depth surface.
        if (GpuIsRenderState(state) && state_.renderStates[state] != GpuDefaultRenderState(state, state_.autoDepth)) {
            char item[64];
            std::snprintf(item, sizeof(item), " %s=%u", StateName(state).c_str(), state_.renderStates[state]);
            line += item;
        }
    }
    Record(line);
    draws_.push_back(draw);
}

// Input: one accepted command. State: the states and bindings the stream set
// so far. Output: surfaces changed by clears, fills and copies; log lines.
void cRefBackend::Submit(const cGpuCommand& c)
{
    // Covers the pixel work too, so a reader sees a command's log line and draw record together or
    // not at all.
    std::lock_guard<std::mutex> guard(lock_);
    char line[256];
    // Has to come before the switch: the handlers for clears, draws and resets read state_, not
    // just the command.
    state_.Apply(c);
    switch (c.type) {
    case eGpuCommand::Reset:
        RecordReset(c);
        break;
    case eGpuCommand::SetRenderTarget:
        // A null surface unbinds the slot and is logged as such.
        if (c.surface) {
            std::snprintf(line, sizeof(line), "target %u %s %ux%u %s", c.index, NameOf(c.surface.get()).c_str(),
                          c.surface->Width(), c.surface->Height(), GpuFormatName(c.surface->Format()));
        } else {
            std::snprintf(line, sizeof(line), "target %u none", c.index);
        }
        Record(line);
        break;
    case eGpuCommand::SetDepthStencil:
        Record("depth " + NameOf(c.surface.get()));
        break;
    case eGpuCommand::SetViewport:
        std::snprintf(line, sizeof(line), "viewport %u %u %u %u %g %g", c.viewport.X, c.viewport.Y, c.viewport.Width,
                      c.viewport.Height, c.viewport.MinZ, c.viewport.MaxZ);
        Record(line);
        break;
    case eGpuCommand::SetRenderState:
    case eGpuCommand::SetSamplerState:
    case eGpuCommand::SetTexture:
    case eGpuCommand::SetVertexShader:
    case eGpuCommand::SetPixelShader:
    case eGpuCommand::SetVertexDeclaration:
    case eGpuCommand::SetStreamSource:
    case eGpuCommand::SetIndices:
    case eGpuCommand::SetClipPlane:
        break; // kept in the stream state
    case eGpuCommand::SetVertexConstantF:
    case eGpuCommand::SetPixelConstantF:
    case eGpuCommand::SetVertexConstantB:
    case eGpuCommand::SetPixelConstantB:
    case eGpuCommand::SetGammaRamp:
        break; // the device answers the Get calls; nothing here reads them
    case eGpuCommand::BeginScene:
        Record("scene begin");
        break;
    case eGpuCommand::EndScene:
        Record("scene end");
        break;
    case eGpuCommand::Clear:
        ExecuteClear(c);
        break;
    case eGpuCommand::ColorFill: {
        std::uint8_t texel[16];
        // A format without an encoding leaves the surface unchanged, but the fill is still logged.
        if (RefEncodeColour(c.surface->Format(), c.color, texel)) {
            FillRect(c.surface.get(), c.rect, texel, GpuFindFormat(c.surface->Format())->blockBytes);
        }
        std::snprintf(line, sizeof(line), "fill %s %s 0x%08X", NameOf(c.surface.get()).c_str(), RectText(c.rect).c_str(),
                      c.color);
        Record(line);
        break;
    }
    case eGpuCommand::StretchRect:
        // D3DTEXF_LINEAR selects bilinear sampling; other filter values sample points, even though
        // the log tells point and none apart.
        if (pixelWork_)
            Stretch(c.source.get(), c.rect, c.surface.get(), c.rect2, c.value == D3DTEXF_LINEAR);
        std::snprintf(line, sizeof(line), "stretch %s %s -> %s %s %s", NameOf(c.source.get()).c_str(),
                      RectText(c.rect).c_str(), NameOf(c.surface.get()).c_str(), RectText(c.rect2).c_str(),
                      c.value == D3DTEXF_LINEAR ? "linear" : (c.value == D3DTEXF_POINT ? "point" : "none"));
        Record(line);
        break;
    case eGpuCommand::UpdateSurface:
        if (pixelWork_)
            GpuCopySurfaceRect(c.source.get(), c.rect, c.surface.get(), c.point);
        Record("update-surface " + NameOf(c.source.get()) + " -> " + NameOf(c.surface.get()));
        break;
    case eGpuCommand::UpdateTexture: {
        IDirect3DBaseTexture9* from = c.sourceTexture.get();
        IDirect3DBaseTexture9* to = c.texture.get();
        // Testing pixelWork_ in the loop condition skips the copies while the log line below is
        // still written.
        for (UINT face = 0; pixelWork_ && face < to->FaceCount(); ++face) {
            for (UINT level = 0; level < to->GetLevelCount(); ++level) {
                // c.index is how many of the source's top levels to skip. With an index of 2,
                // source level 2 goes to destination level 0 and level 3 to level 1.
                GpuCopySurfaceWhole(from->Level(face, level + c.index), to->Level(face, level));
            }
        }
        Record("update-texture " + NameOf(from) + " -> " + NameOf(to));
        break;
    }
    case eGpuCommand::GetRenderTargetData:
        // Runs whatever pixelWork_ says, so the destination receives what the source surface holds
        // at this point in the stream.
        GpuCopySurfaceWhole(c.source.get(), c.surface.get());
        Record("read-back " + NameOf(c.source.get()) + " -> " + NameOf(c.surface.get()));
        break;
    case eGpuCommand::Draw:
    case eGpuCommand::DrawIndexed:
        RecordDraw(c);
        break;
    case eGpuCommand::Present:
        ++presents_;
        Record("present");
        break;
    case eGpuCommand::BeginEvent:
        Record("begin " + Quote(c.name));
        break;
    case eGpuCommand::EndEvent:
        Record("end");
        break;
    case eGpuCommand::BeginQuery:
        Record("query-begin");
        break;
    case eGpuCommand::EndQuery:
        // Any type other than an event query is logged as occlusion.
        Record(c.query->GetType() == D3DQUERYTYPE_EVENT ? "query-end event" : "query-end occlusion");
        break;
    case eGpuCommand::Shutdown:
        // The tracked state holds references to the bound resources. Dropping them here lets go of
        // those resources at shutdown rather than when the backend is destroyed.
        state_.DropReferences();
        break;
    }
}
