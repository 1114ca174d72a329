// How a particle fills its draw record: flags, colour (flash, lift,
// handle colour, premultiplication), then the per-kind values and the
// texture and mask choice. Everything the render needs is copied, so the
// record never looks back at the particle or its entry.

#include "esp/EspBank.h"
#include "esp/EspManager.h"
#include "esp/type/EspParticle.h"

#include <algorithm>
#include <cmath>

namespace {

using R = EspParticleDrawRecord;

// Divided by alpha in the lift, so that colour times alpha rises by the same share of the colour
// at any opacity.
constexpr float kLift = 0.075f;
constexpr float kFieldScaleZ = 48.0f;

bool Between(int v, int a, int b)
{
    return v >= a && v <= b;
}

// Uses the four floats at 0x218 if any of them is non-zero, otherwise those at 0x118. The fourth
// is scaled by 0.1 either way, so a stored 5 comes back as 0.5; callers that need the stored value
// must undo this.
D3DXVECTOR4 ShaderParams(const Ef2::EmitterEntry& e)
{
    const D3DXVECTOR4 p(e.F32(0x218), e.F32(0x21c), e.F32(0x220), e.F32(0x224));
    if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f || p.w != 0.0f)
        return D3DXVECTOR4(p.x, p.y, p.z, p.w * 0.1f);
    return D3DXVECTOR4(e.F32(0x118), e.F32(0x11c), e.F32(0x120), e.F32(0x124) * 0.1f);
}

// Puts the translation in front of the matrix, so it acts on the quad's own coordinates before
// world scales and turns them. Of several calls in a row, the last one made acts first on a point.
void PreTranslate(D3DXMATRIX* world, float x, float y, float z)
{
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, x, y, z);
    D3DXMatrixMultiply(world, &t, world);
}

} // namespace

// Strength of the flash at time t, from 0 to 1; a timer of exactly 0 means no flash. With in 10,
// hold 5 and out 20, t = 5 gives 0.5, t = 12 gives 1, t = 25 gives 1 - 10 / 20 = 0.5 and t = 36
// gives 0. A zero fade-in never reaches the division, since t < in fails for any running timer.
float EspParticle::FlashFactor(float t, float in, float hold, float out)
{
    if (t == 0.0f)
        return 0.0f;
    if (t < in)
        return t / in;
    if (t < in + hold)
        return 1.0f;
    // A zero fade-out ends the flash with its hold.
    if (!(out > 0.0f) || t > in + hold + out)
        return 0.0f;
    return std::min(1.0f - (t - in - hold) / out, 1.0f);
}

// Chooses the colour texture and its index. Special texture numbers use their own bank at index 0;
// others use the loaded bank at the current pattern. With limit set, a pattern past the end stays
// on the last texture: pattern 7 in a bank of 4 gives index 3.
void EspParticle::TextureRule(EspParticleDrawRecord* r, bool limit)
{
    const int number = entry.U16(Ef2::kEntryTexture);
    if (Between(number, kFirstSpecialTexture, kLastSpecialTexture)) {
        if (const cTextureBank* bank = GetSpecialTexture(number))
            r->textures = *bank;
        r->textureIndex = 0;
        return;
    }
    if (texRec != nullptr)
        r->textures = texRec->bank;
    r->textureIndex = pattern;
    if (limit && r->textures.GetCount() > 0)
        r->textureIndex = std::min(r->textureIndex, r->textures.GetCount() - 1);
}

// Must run after the colour texture is chosen, because it copies or clamps that choice. Without
// the mask flag, or without a mask texture to use, the colour texture serves as its own mask.
void EspParticle::MaskRule(EspParticleDrawRecord* r)
{
    const int maskNumber = entry.U16(Ef2::kEntryMaskTexture);
    const bool special = Between(maskNumber, kFirstSpecialTexture, kLastSpecialTexture);
    if ((flagsA & kA27Mask) == 0 || (maskRec == nullptr && !special)) {
        r->maskTextures = r->textures;
        r->maskIndex = r->textureIndex;
        return;
    }
    // Clamped here even if TextureRule was called without a limit, since a following mask takes
    // over this index.
    if (r->textures.GetCount() > 0)
        r->textureIndex = std::min(r->textureIndex, r->textures.GetCount() - 1);
    r->maskIndex = (flagsA & kA26MaskFollows) != 0 ? r->textureIndex : entry.U8(Ef2::kEntryMaskPattern);
    if (special) {
        if (const cTextureBank* bank = GetSpecialTexture(maskNumber))
            r->maskTextures = *bank;
        r->maskIndex = 0;
        return;
    }
    // maskRec cannot be null here: a missing one without a special number has already returned
    // above.
    r->maskTextures = maskRec->bank;
    if (r->maskTextures.GetCount() > 0)
        r->maskIndex = std::min(r->maskIndex, r->maskTextures.GetCount() - 1);
}

// Gathers the raw emission values that the field kinds 32 to 40 need. The vector parameters are
// read as consecutive floats 4 bytes apart, so offset + 4 is the y component.
void EspParticle::CopyFieldValues(EspParticleDrawRecord* r)
{
    R::cFieldValues& f = r->field;
    const Ef2::ParticleParams p = entry.Particle();
    f.hasWords = HasWords();
    f.count = Word(0);
    for (int i = 0; i < 3; ++i)
        f.words[i] = Word(3 + i);
    f.hasVectors = HasVectors();
    for (int v = 0; v < 3; ++v) {
        const D3DXVECTOR3 vec = Vector(v);
        f.vectors[v][0] = vec.x;
        f.vectors[v][1] = vec.y;
        f.vectors[v][2] = vec.z;
    }
    for (int c = 0; c < 3; ++c) {
        f.velocity[c] = p.F32(Ef2::kParamVelocity + 4 * static_cast<std::size_t>(c));
        f.velocityRange[c] = p.F32(Ef2::kParamVelocityRange + 4 * static_cast<std::size_t>(c));
    }
    f.velocityDamping = p.F32(Ef2::kParamVelocityDamping);
    f.worldAccelY = p.F32(Ef2::kParamWorldAcceleration + 4);
    // These are the flags as stored in the entry, not the particle's flagsA, which SelectDrawKind
    // and the field types change.
    f.entryFlagsA = entry.FlagsA();
    for (int c = 0; c < 4; ++c)
        f.shaderParams[c] = entry.F32(Ef2::kEntryShaderParams + 4 * static_cast<std::size_t>(c));
}

// Expects the world matrix to be built already, since that sets the alphaGain used here and the
// field kinds multiply further steps into r->world. The colour steps depend on their order: gain,
// flash, lift, handle colour, then premultiplication.
void EspParticle::FillDrawRecord(EspParticleDrawRecord* r)
{
    const int kind = drawKind;
    const int texture = entry.U16(Ef2::kEntryTexture);
    const bool shimmer = kind == 2 || kind == 3 || kind == 6;
    std::uint32_t f = 0;
    if ((texture == 255 && (kind == 0 || kind == 1 || kind == 4 || kind == 5 || Between(kind, 7, 11))) ||
        (shimmer && (flagsA & kA6PassCopy) == 0))
        f |= R::kRefreshScreen;
    // For the shimmer kinds this and kRefreshScreen exclude each other: kA6PassCopy decides which
    // one is set.
    if (shimmer && (flagsA & kA6PassCopy) != 0)
        f |= R::kPassSceneCopy;
    if ((flagsB & kB31OneSided) != 0)
        f |= R::kOneSided;
    if ((flagsA & kA4ZWrite) != 0)
        f |= R::kZWrite;
    if ((flagsA & kA10AlphaWrite) != 0)
        f |= R::kAlphaWrite;
    if (partNo == kPartScreen || (flagsA & kA7PostLists) != 0)
        f |= R::kScreenSpace;
    if ((flagsA & kA19MirrorU) != 0)
        f |= R::kMirrorU;
    if ((flagsA & kA18MirrorV) != 0)
        f |= R::kMirrorV;
    if ((flagsC & kC29Raw) != 0)
        f |= R::kRawColour;
    if ((kind == 2 || kind == 3) && (flagsC & kC25MirrorScene) != 0)
        f |= R::kLayerScene;
    if ((flagsB & kB4Clamp) != 0)
        f |= R::kClamp;
    if ((flagsB & kB27Quality) != 0)
        f |= R::kQuality;
    r->flags = f;

    // The angle fade in BuildWorldMatrix can go below zero for a quad seen nearly edge-on; here
    // that becomes fully transparent.
    alphaGain = std::max(alphaGain, 0.0f);
    D3DXVECTOR4& c = r->colour;
    // Kind 27 passes its colour and the alpha gain separately in paramB and paramA.x, so FillKind
    // must leave those two alone for this kind.
    if (kind == 27) {
        r->paramB = colour;
        r->paramA.x = alphaGain;
    } else {
        c = D3DXVECTOR4(colour.x, colour.y, colour.z, colour.w * alphaGain);
    }
    // Blends all four channels, alpha included, towards the flash colour: at k = 0.25 the result
    // is a quarter flash and three quarters particle.
    const float k = FlashFactor(flash.timer, flash.values[0], flash.values[1], flash.values[2]);
    if (k != 0.0f)
        for (int i = 0; i < 4; ++i)
            (&c.x)[i] = flash.colour[i] * k + (&c.x)[i] * (1.0f - k);
    // The smaller the alpha, the stronger the lift: alpha 0.5 gives a factor of 1.15, alpha 0.1
    // gives 1.75. The test on c.w keeps a fully transparent particle from dividing by zero.
    if ((ParamFlags() & kParamLift) != 0 && c.w > 0.0f) {
        const float lift = 1.0f + kLift / c.w;
        c.x *= lift;
        c.y *= lift;
        c.z *= lift;
    }
    if (handle != nullptr && (handle->flags & EspHandle::kFlagColour) != 0)
        for (int i = 0; i < 4; ++i)
            (&c.x)[i] *= handle->colour[i];
    const float size = RecordSize();
    // Multiplies the colour by its alpha first, because the last step turns alpha into something
    // other than opacity. With alpha 0.8 and size 0.5 the colour is scaled by 0.8 while alpha
    // becomes 0.2. The lift and handle colour need the plain alpha, so they come before this.
    if (blendType == 6 || blendType == 12) {
        c.x *= c.w;
        c.y *= c.w;
        c.z *= c.w;
        c.w *= 0.5f * size;
    }
    r->blendType = blendType;
    r->typeId = typeId;
    r->drawKind = kind;
    r->fogIndex = entry.U8(Ef2::kEntryFog);
    r->primitiveType = entry.S16(Ef2::kEntryPrimitive);
    // A kind outside 0 to 40 gets no textures or parameters: the record keeps only what has been
    // written so far.
    if (kind > 40 || kind < 0) {
        Report("シェーダータイプ[%d]が不正", kind);
        return;
    }
    FillKind(r);
}

// Fills paramA, paramB and the textures as each draw kind expects them. The same slot has a
// different meaning from kind to kind, so a change here has to match the shader of that kind.
void EspParticle::FillKind(EspParticleDrawRecord* r)
{
    const Ef2::EmitterEntry& e = entry;
    const float size = RecordSize();
    const int kind = drawKind;
    switch (kind) {
    case 0:
    case 4:
        TextureRule(r, false);
        return;
    case 1: case 5: case 7: case 8: case 9: case 10: case 11:
        r->paramA.x = size;
        TextureRule(r, true);
        MaskRule(r);
        if (kind == 9 || kind == 10)
            r->paramB = ShaderParams(e);
        if (kind == 10) {
            // Prepares the values from the final alpha and the fourth shader parameter. With alpha
            // 0.75 and a stored 2.5, paramB.w is 0.25, and y, z and w become 0.5, 4 and 0.25. A
            // zero width gives z = 0 instead of a division by zero.
            r->paramA.y = r->colour.w - r->paramB.w;
            r->paramA.z = r->paramB.w != 0.0f ? 1.0f / r->paramB.w : 0.0f;
            r->paramA.w = 1.0f - r->colour.w;
        }
        return;
    case 2: case 3: case 6:
        r->paramA = D3DXVECTOR4(-0.1f * size, 0.1f * size, (flagsA & kA8FlatShimmer) != 0 ? 0.0f : -0.5f,
                                (flagsA & kA8FlatShimmer) != 0 ? 0.0f : -0.5f);
        // With this flag the entry's texture number is looked up as a special one directly,
        // without the range test of TextureRule.
        if ((flagsA & kA21SpecialTexture) != 0) {
            if (const cTextureBank* bank = GetSpecialTexture(e.U16(Ef2::kEntryTexture)))
                r->textures = *bank;
            r->textureIndex = 0;
        } else {
            TextureRule(r, false);
        }
        MaskRule(r);
        if (kind == 3)
            r->paramB = D3DXVECTOR4(e.F32(0x218) * 0.001f, e.F32(0x218) * 0.001f * 2.38f, 0.0f, 0.0f);
        return;
    case 12: case 13: case 14: case 15: case 16: case 17: case 18:
        r->paramA.x = size;
        TextureRule(r, false);
        // SelectDrawKind gives kind 17 only for mask code 0 and 18 for the masked case, so 17
        // needs no mask.
        if (kind != 17)
            MaskRule(r);
        return;
    case 19:
    case 23: {
        const D3DXVECTOR4 p = ShaderParams(e);
        // The factor 10 undoes the 0.1 from ShaderParams, so a stored 0.3 gives paramA.y = 1.3.
        // Kind 23 reads its float unscaled and needs no such step.
        const float add = kind == 19 ? p.w * 10.0f : e.F32(0x124);
        r->paramA.x = 0.1f * size;
        r->paramA.y = 1.0f + add;
        TextureRule(r, false);
        MaskRule(r);
        if (kind == 19)
            r->paramB = p;
        return;
    }
    case 20: case 21: case 24: case 25: case 26: case 27:
        // Kind 27 has to stay outside this range, because its paramA.x already holds the alpha
        // gain.
        if (kind >= 24 && kind <= 26)
            r->paramA.x = size;
        TextureRule(r, false);
        MaskRule(r);
        if (kind == 25)
            r->colour.w *= 10.0f;
        return;
    case 22:
        TextureRule(r, false);
        return;
    case 28: case 29: case 30: case 31: {
        TextureRule(r, false);
        MaskRule(r);
        // Taken as stored, with neither the 0.1 scale nor the fallback of ShaderParams.
        r->paramB = D3DXVECTOR4(e.F32(0x218), e.F32(0x21c), e.F32(0x220), e.F32(0x224));
        const D3DXVECTOR3 d(e.F32(0x228), e.F32(0x22c), e.F32(0x230));
        // An all-zero direction means none was given, and the manager's default takes its place.
        if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
            r->paramA = EspManager::DefaultDirection();
        else
            r->paramA = D3DXVECTOR4(d, 0.0f);
        return;
    }
    default: { // 32-40: the particle fields
        // Comes first, because kinds 37 to 39 read worldAccelY back from the copied values.
        CopyFieldValues(r);
        TextureRule(r, false);
        const float ou = e.F32(Ef2::kEntryPivot), ov = e.F32(Ef2::kEntryPivot + 4);
        const cFieldShape& fs = fieldShape;
        if (kind == 35 || kind == 36) {
            r->paramA = D3DXVECTOR4(fs.time, 0.2f * size, 0.0f, 0.0f);
            r->paramB.w = scaleZ * kFieldScaleZ;
            // The distance fade worked out in EspMovingParticleField::Update reaches the shader
            // only through this alpha.
            r->colour.w *= fs.fade;
            PreTranslate(&r->world, -0.5f, -0.5f, 0.0f);
        } else if (kind >= 37 && kind <= 39) {
            r->paramA = D3DXVECTOR4(frame, r->field.worldAccelY, fs.size[0], fs.size[1]);
            r->paramB = fs.params;
            PreTranslate(&r->world, -ou, -ov, 0.0f);
        } else {
            r->paramA = kind == 32 || kind == 33 ? D3DXVECTOR4(frame, 0.2f * size, 1.0f, scaleZ * kFieldScaleZ)
                                                 : D3DXVECTOR4(frame, 0.2f * size, fs.size[0], fs.size[1]);
            r->paramB = fs.params;
            // T(-1, -1, -0.5) S(n) T(ou n, ov n, 0) T(-ou, -ov, 0), then the world.
            const float n = fs.radius;
            // The steps are multiplied in from last to first, each going in front of the ones
            // before. With a pivot of 0.5, 0.5 and n = 10, the origin goes to (-1, -1, -0.5),
            // (-10, -10, -5), (-5, -5, -5) and finally (-5.5, -5.5, -5) before the world matrix
            // applies.
            PreTranslate(&r->world, -ou, -ov, 0.0f);
            PreTranslate(&r->world, ou * n, ov * n, 0.0f);
            D3DXMATRIX s;
            D3DXMatrixScaling(&s, n, n, n);
            D3DXMatrixMultiply(&r->world, &s, &r->world);
            PreTranslate(&r->world, -1.0f, -1.0f, -0.5f);
        }
        return;
    }
    }
}
