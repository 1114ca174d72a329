// The part interface's node values of the types: the three type vectors of
// a grid or emitter node's header, the emitter block's particle colour
// keys, lifetime and interval, the node flag 0x8000, the scale block's
// jitter and the colour block's keys. They are written into the part's node
// record, read by the object from the next frame on.

#include "ui/element/cHudWork.h"

#include "file/archive/ByteLoad.h"
#include "ui/element/HudObjectEdit.h"
#include "ui/layout/IddFormat.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/layout/cIdWorkRadial.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace ByteLoad;

constexpr int kTypeVectors = 3;
// Three 32-bit floats.
constexpr std::size_t kTypeVectorSize = 12;
// Type vector 2 is the grid's gravity, 1 the second colour vector.
constexpr int kGravityVector = 2;
constexpr int kColourVector = 1;
// The blink interval is one byte.
constexpr int kMaxInterval = 0xFF;
// Matches the 8-byte spacing in ParticleKeyAt: four 16-bit values to an array.
constexpr int kParticleKeys = 4;
constexpr std::uint32_t kNodeFlag15 = 0x8000u;
// A radial node keeps its fill as an angle in degrees (type float 0).
constexpr float kFillTurnDegrees = 360.0f;
// The float after the two scale jitter amplitudes.
constexpr std::size_t kScaleJitterThird = IdScaleBlock::kJitterAmplitude + 8;

// Does no checks: the caller has made sure of the node and of an index from 0 to 2. Index 2 lies
// 24 bytes after the first type float.
std::uint8_t* TypeVectorAt(cIdWorkBase* o, int index)
{
    return o->node->Header() + Idd::kNodeTypeFloatsAt + static_cast<std::size_t>(index) * kTypeVectorSize;
}

// The six 16-bit arrays of the particle colour keys: r, g, b, a, colour
// frame, alpha frame.
std::size_t ParticleKeyAt(int array, int index)
{
    // The four value arrays lie back to back, 8 bytes apart, while the two frame arrays have
    // offsets of their own. Array 2 (b), key 3 is at kKeyValues + 16 + 6.
    const std::size_t start = array < 4 ? IdEmitterBlock::kKeyValues + static_cast<std::size_t>(array) * 8
                              : array == 4 ? IdEmitterBlock::kColourKeyFrames
                                           : IdEmitterBlock::kAlphaKeyFrames;
    return start + static_cast<std::size_t>(index) * 2;
}

} // namespace

// Gives the zero vector for a missing part, a part without a node or an index out of range. A
// stored zero vector looks the same to the caller.
D3DXVECTOR4 cHudWork::GetPartVectorAt(int part, int index) const
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->node == nullptr || index < 0 || index >= kTypeVectors)
        return ZeroVector();
    const std::uint8_t* p = TypeVectorAt(o, index);
    return {LEF32(p), LEF32(p + 4), LEF32(p + 8), 0.0f};
}

// Stores x, y and z only. The record has no room for w, which is dropped.
void cHudWork::SetPartVectorAt(int part, int index, const D3DXVECTOR4& vector)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->node == nullptr || index < 0 || index >= kTypeVectors)
        return;
    cHudObjectEdit edit("SetPartVectorAt");
    std::uint8_t* p = TypeVectorAt(o, index);
    StoreLEF32(p, vector.x);
    StoreLEF32(p + 4, vector.y);
    StoreLEF32(p + 8, vector.z);
}

D3DXVECTOR4 cHudWork::GetPartVector(int part) const
{
    // Checked here so that a missing part returns w = 0, while a found one returns w = 1.
    if (GetPart(part) == nullptr)
        return ZeroVector();
    D3DXVECTOR4 v = GetPartVectorAt(part, kColourVector);
    v.w = 1.0f;
    return v;
}

void cHudWork::SetPartVector(int part, float x, float y, float z)
{
    SetPartVectorAt(part, kColourVector, D3DXVECTOR4{x, y, z, 1.0f});
}

// Turns the stored vector and writes it back, so repeated calls add up. The angles are in radians,
// as the D3DX functions take them.
void cHudWork::RotatePartGravity(int part, const D3DXVECTOR4& rotation)
{
    if (GetPart(part) == nullptr)
        return;
    const D3DXVECTOR4 g = GetPartVectorAt(part, kGravityVector);
    D3DXMATRIX x, y, z, xy, m;
    D3DXMatrixRotationX(&x, rotation.x);
    D3DXMatrixRotationY(&y, rotation.y);
    D3DXMatrixRotationZ(&z, rotation.z);
    // D3DX multiplies row vectors from the left, so x * y * z turns about X first, then Y, then Z.
    // Another order gives another result once two angles are nonzero.
    D3DXMatrixMultiply(&xy, &x, &y);
    D3DXMatrixMultiply(&m, &xy, &z);
    const D3DXVECTOR3 in{g.x, g.y, g.z};
    D3DXVECTOR3 out;
    // Transforms as a direction, without translation. A gravity of (0, -10, 0) with rotation.z =
    // pi/2 becomes (10, 0, 0), up to rounding.
    D3DXVec3TransformNormal(&out, &in, &m);
    SetPartVectorAt(part, kGravityVector, D3DXVECTOR4{out.x, out.y, out.z, 0.0f});
}

// Any of the out pointers may be null to skip that value. A return of 0 means that nothing was
// written.
int cHudWork::GetPartParticleColorKey(int part, int index, int* r, int* g, int* b, int* a, int* colourFrame,
                                      int* alphaFrame) const
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->node == nullptr || index < 0 || index >= kParticleKeys)
        return 0;
    const std::uint8_t* h = o->node->Block(Idd::kBlockH);
    // The order must follow the array numbers of ParticleKeyAt; the setter's list below has the
    // same order.
    int* outs[6] = {r, g, b, a, colourFrame, alphaFrame};
    for (int array = 0; array < 6; ++array)
        if (outs[array] != nullptr)
            *outs[array] = static_cast<std::int16_t>(LE16(h + ParticleKeyAt(array, index)));
    return 1;
}

void cHudWork::SetPartParticleColorKey(int part, int index, int r, int g, int b, int a, int colourFrame,
                                       int alphaFrame)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->node == nullptr || index < 0 || index >= kParticleKeys)
        return;
    cHudObjectEdit edit("SetPartParticleColorKey");
    std::uint8_t* h = o->node->Block(Idd::kBlockH);
    const int values[6] = {r, g, b, a, colourFrame, alphaFrame};
    // Keeps the low 16 bits without clamping: -1 is stored as 0xFFFF and reads back as -1, but
    // 70000 becomes 4464.
    for (int array = 0; array < 6; ++array)
        StoreLE16(h + ParticleKeyAt(array, index), static_cast<std::uint16_t>(values[array]));
}

// The lifetime is a 16-bit field and is not clamped, so the caller keeps frames within 0 to 65535.
void cHudWork::SetPartParticleLife(int part, int frames)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->node == nullptr)
        return;
    cHudObjectEdit edit("SetPartParticleLife");
    StoreLE16(o->node->Block(Idd::kBlockH) + IdEmitterBlock::kLifetime, static_cast<std::uint16_t>(frames));
}

void cHudWork::SetPartWord(int part, int frames)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->node == nullptr)
        return;
    cHudObjectEdit edit("SetPartWord");
    // Clamped before the cast to a byte: 300 becomes 255, where the cast alone would give 44, and
    // a negative count becomes 0.
    const int interval = std::clamp(frames, 0, kMaxInterval);
    o->node->Block(Idd::kBlockH)[IdEmitterBlock::kInterval] = static_cast<std::uint8_t>(interval);
}

int cHudWork::SetPartFill(int part, float value, int alsoNode)
{
    // The cast gives null both for a missing part and for one that is not radial, so one test
    // covers the two and returns 0.
    auto* radial = dynamic_cast<cIdWorkRadial*>(GetPart(part));
    if (radial == nullptr)
        return 0;
    // NaN would pass through std::clamp unchanged, so non-finite values are caught first. Infinity
    // therefore gives 0, not 1.
    const float fill = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    cHudObjectEdit edit("SetPartFill");
    radial->fill = fill;
    // The object holds a fraction and the node an angle: 0.25 is stored as 90 degrees. Without
    // alsoNode the node's own value stays as it was.
    if (alsoNode != 0 && radial->node != nullptr)
        StoreLEF32(radial->node->Header() + Idd::kNodeTypeFloatsAt, fill * kFillTurnDegrees);
    return 1;
}

void cHudWork::SetPartNodeFlag15(int part, int on)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->node == nullptr)
        return;
    cHudObjectEdit edit("SetPartNodeFlag15");
    std::uint8_t* flags = o->node->Header() + Idd::kNodeFlagsAt;
    const std::uint32_t value = LE32(flags);
    // Rewrites the whole flag word from the value just read, so that the other 31 bits survive.
    StoreLE32(flags, on != 0 ? value | kNodeFlag15 : value & ~kNodeFlag15);
}

// The third float is returned in z. For a part with a node w is 1, otherwise the zero vector comes
// back.
D3DXVECTOR4 cHudWork::GetPartScaleJitter(int part) const
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->node == nullptr)
        return ZeroVector();
    const std::uint8_t* d = o->node->Block(Idd::kBlockD);
    return {LEF32(d + IdScaleBlock::kJitterAmplitude), LEF32(d + IdScaleBlock::kJitterAmplitude + 4),
            LEF32(d + kScaleJitterThird), 1.0f};
}

void cHudWork::SetPartScaleJitter(int part, const D3DXVECTOR4& vector)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->node == nullptr)
        return;
    cHudObjectEdit edit("SetPartScaleJitter");
    std::uint8_t* d = o->node->Block(Idd::kBlockD);
    StoreLEF32(d + IdScaleBlock::kJitterAmplitude, vector.x);
    StoreLEF32(d + IdScaleBlock::kJitterAmplitude + 4, vector.y);
    StoreLEF32(d + kScaleJitterThird, vector.z);
}

// Returns 0 and leaves *out untouched for a bad index or a missing part. A key is three floats, so
// key 2 starts 24 bytes into the colour keys.
int cHudWork::GetPartColorKey(int part, int keyIndex, D3DXVECTOR4* out) const
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || out == nullptr || keyIndex < 0 || keyIndex >= static_cast<int>(IdColorBlock::kColourKeyCount))
        return 0;
    const std::uint8_t* key = o->OwnBlock(Idd::kBlockF) + IdColorBlock::kColourKeys + keyIndex * 12;
    *out = D3DXVECTOR4{LEF32(key), LEF32(key + 4), LEF32(key + 8), 1.0f};
    return 1;
}

void cHudWork::SetPartTexture(int part, const cTextureBank* texture, int value, const float* uv)
{
    // Four u, v pairs in the order (0,0), (1,0), (0,1), (1,1). A caller's own uv needs eight
    // floats in the same layout.
    static constexpr float kFullTexture[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartTexture");
        o->SetCustomTextureUV(texture, uv != nullptr ? uv : kFullTexture, static_cast<std::uint16_t>(value));
    }
}
