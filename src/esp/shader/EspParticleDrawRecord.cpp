/*
 * Turns a filled particle record into Direct3D state and one draw call. Render asks DrawWorkOn
 * first; then ApplyShader picks a shared shader by drawKind and loads it from the record,
 * ApplyBlend sets the output states, and DrawGeometry binds static streams and draws. What paramA
 * and paramB mean depends on the draw kind: the same member can be a rate, an offset, a light
 * direction or a colour. Camera, streams and preset textures come through the installed services.
 * ApplyShader and DrawGeometry both branch on drawKind, so their ranges have to stay in step.
 */
#include "esp/shader/EspParticleDrawRecord.h"

#include "esp/shader/EspShaders.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/graphic/HwVertexStream.h"
#include "render/FrameTargets.h"
#include "render/OTGManager.h"
#include "render/ScreenQuad.h"
#include "render/filter/FogTable.h"
#include "render/shader/cModelShaderLib.h"

#include <cmath>

namespace {

// Starts with null callbacks, which keeps DrawWorkOn false until EspSetRecordServices fills it. It
// is a plain global without a lock, so it has to be installed before records render.
cEspRecordServices gServices;

constexpr const char* kBadKind = "シェーダータイプ[%d]が不正";
constexpr const char* kBadBlend = "ブレンドタイプ[%x] は存在しません。";
constexpr const char* kGridRemoved = "グリッドメッシュのプリミティブタイプはメモリ削減のため廃止されました。";

// Indexed directly by blend type, so moving a row changes the look of the records that name it.
// Row 9 is a valid type that turns blending off; rows 11 and 12 only mark their types as valid,
// since EspBlendOf replaces their values.
constexpr cEspBlend kBlends[EspParticleDrawRecord::kBlendTypes] = {
    {1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {1, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD},
    {1, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},
    {1, D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {1, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_MAX},
    {1, D3DBLEND_INVDESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {1, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {1, D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_ADD},
    {1, D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_MIN},
    {0, 0, 0, 0},
    {1, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD},
    {1, 0, 0, 0}, // 11 and 12: the manager's triple
    {1, 0, 0, 0},
};

// Shape rows of the primitive types: position stream and primitive.
struct cShape {
    int primitiveType;
    // Serves as the index of both the position stream and the texture-coordinate stream.
    int stream;
    int primitive;
};
// Searched by value, not indexed: type 10 finds the sixth row and so stream 1. A type without a
// row is still drawn; type 5, for instance, ends at kTriangleStream with kTriangleUv.
constexpr cShape kShapes[] = {
    {0, 0, D3DPT_TRIANGLESTRIP}, {1, 12, D3DPT_TRIANGLELIST}, {2, 11, D3DPT_TRIANGLESTRIP},
    {3, 5, D3DPT_TRIANGLELIST},  {4, 4, D3DPT_TRIANGLELIST},  {10, 1, D3DPT_TRIANGLELIST},
    {11, 2, D3DPT_TRIANGLELIST}, {12, 3, D3DPT_TRIANGLELIST}, {20, 6, D3DPT_TRIANGLELIST},
};
constexpr int kTriangleStream = 15;
// An index among the texture-coordinate streams. It equals kPackedQuads by number only, since that
// one indexes the position streams.
constexpr int kTriangleUv = 13;
constexpr int kPackedQuads = 13;
constexpr int kExpandedQuads = 14;
constexpr int kFirstGrid = 8; // kinds 29-31: streams 8-10
constexpr int kRemovedGrid = 21;
constexpr int kPresetNoise = 9;
constexpr float kDegreeFactor = 0.017444445f; // 3.14 / 180, as the data was tuned with
// Lower bound of the first three alpha parameters of kind 40, also used when the record has no
// words.
constexpr float kAlphaParamFloor = 0.005f;

const cTextureBank& ViewOf(cTargetTexture& t)
{
    return t.View();
}

// The current camera's position, the origin without a camera service.
void GetCameraPosition(float* xyz)
{
    // Zeroed first so that the caller's three floats are defined even when no service writes them.
    xyz[0] = xyz[1] = xyz[2] = 0.0f;
    if (gServices.eye != nullptr)
        gServices.eye(xyz);
}

const cTextureBank* PresetTextures()
{
    // Null both without the service and while the bank is not loaded, so the caller has to test
    // it.
    return gServices.presetTextures != nullptr ? gServices.presetTextures() : nullptr;
}

} // namespace

void MakeScreenOrtho(D3DXMATRIX* out, float zn, float zf)
{
    // Bottom is 720 and top is 0, so y grows downwards as in pixels: (0, 0) maps to clip (-1, 1)
    // and (640, 360) to (0, 0).
    D3DXMatrixOrthoOffCenterLH(out, 0.0f, 1280.0f, 720.0f, 0.0f, zn, zf);
}

void EspSetRecordServices(const cEspRecordServices& services)
{
    // Replaces the whole set at once: a callback left null in the new set also clears the one
    // installed before.
    gServices = services;
}

const cEspRecordServices& EspRecordServices()
{
    return gServices;
}

int EspBlendOf(int type, cEspBlend* out)
{
    // Out is left untouched for a rejected type, so callers have to look at the result.
    if (type < 0 || type >= EspParticleDrawRecord::kBlendTypes)
        return 0;
    *out = kBlends[type];
    // The triple is read at each call, so newly installed values reach both types at once. With
    // the default 5, 6, 1 they blend like type 0: source alpha, inverse source alpha, add.
    if (type >= 11)
        *out = {1, gServices.blendTriple[0], gServices.blendTriple[1], gServices.blendTriple[2]};
    return 1;
}

void EspParticleDrawRecord::Render()
{
    if (!DrawWorkOn())
        return;
    // A failed shader setup skips the draw, but the blend states are still set.
    const int shaded = ApplyShader();
    ApplyBlend();
    if (shaded != 0)
        DrawGeometry();
    // Kinds 24 to 26 switch the Z test off in ApplyShader; without this line the items drawn next
    // would inherit that.
    Hw::SetZEnable(1);
}

bool EspParticleDrawRecord::DrawWorkOn()
{
    // A missing drawWorkVoid counts as void work. Its null test has to stay ahead of the call.
    return OTGManager::PassFlags().depthPassActive == 0 && gServices.drawWorkVoid != nullptr &&
           gServices.drawWorkVoid() == 0;
}

void EspParticleDrawRecord::ApplyBlend()
{
    cEspBlend b{};
    // An unknown type changes neither the blend switch nor the function, so the draw inherits the
    // blending of whatever came before.
    if (EspBlendOf(blendType, &b) == 0) {
        HwDebugPrint(kBadBlend, blendType);
    } else {
        // Type 9 stops here with blending off and the function as it was; the zeros of its row are
        // not Direct3D blend values and must not reach SetBlendFunc.
        Hw::SetAlphaBlendEnable(b.enable);
        if (b.enable != 0)
            Hw::SetBlendFunc(b.source, b.destination, b.operation);
    }
    // These three states are set for unknown blend types too, so a record does not depend on the
    // flags of the one before it.
    Hw::SetCullMode((flags & kOneSided) != 0 ? D3DCULL_CCW : D3DCULL_NONE);
    Hw::SetZWriteEnable((flags & kZWrite) != 0 ? 1 : 0);
    Hw::SetAlphaWrite((flags & kAlphaWrite) != 0 ? 1 : 0);
}

int EspParticleDrawRecord::DrawGeometry()
{
    if (gServices.positions == nullptr || gServices.uv == nullptr)
        return 0;
    // Mirror set 0 to 3: bit 0 stands for u and bit 1 for v, so a record with both flags reads set
    // 3.
    const int set = ((flags & kMirrorU) != 0 ? 1 : 0) | ((flags & kMirrorV) != 0 ? 2 : 0);
    auto bind = [&](Hw::cVertexDeclaration* decl, int stream, int uvStream) {
        Hw::SetVertexDeclaration(decl);
        Hw::SetStreamSource(0, const_cast<Hw::cVertexStream*>(gServices.positions(stream)));
        // The field kinds pass -1 and leave stream 1 as it was last bound.
        if (uvStream >= 0)
            Hw::SetStreamSource(1, const_cast<Hw::cVertexStream*>(gServices.uv(set, uvStream)));
    };
    if (drawKind >= 29 && drawKind <= 31) {
        // Kind 30 gives 8 + 30 - 29 = stream 9, used for positions and coordinates alike. These
        // kinds do not look at primitiveType.
        const int stream = kFirstGrid + drawKind - 29;
        bind(&Hw::DeclPos4Tex, stream, stream);
        return Hw::DrawPrimitives(D3DPT_TRIANGLELIST);
    }
    if (drawKind >= 32 && drawKind <= 40) {
        // Tested before the cast to unsigned, where a negative count would turn into a huge one.
        // The upper limit allows 1023 + 1 = 1024 particles.
        if (field.count < 0 || field.count > kMaxFieldCount)
            return 0;
        const UINT n = static_cast<UINT>(field.count) + 1;
        // These kinds send one point per particle, the others two triangles: a count of 9 gives 10
        // points here or 20 triangles below.
        if (drawKind == 32 || drawKind == 33 || drawKind == 35 || drawKind == 36) {
            bind(&Hw::DeclHalf4x4, kPackedQuads, -1);
            return Hw::DrawPrimitiveCount(D3DPT_POINTLIST, n);
        }
        bind(&Hw::DeclHalf4x4, kExpandedQuads, -1);
        return Hw::DrawPrimitiveCount(D3DPT_TRIANGLELIST, 2 * n);
    }
    // Tested before the shape search, since type 21 has no row and would otherwise be drawn as the
    // fallback strip.
    if (primitiveType == kRemovedGrid) {
        HwDebugPrint("%s", kGridRemoved);
        return 0;
    }
    // Kind 28 uses the shader of the grid kinds 29 to 31 and so their vertex declaration, but
    // takes its shape from primitiveType.
    Hw::cVertexDeclaration* decl = drawKind == 28 ? &Hw::DeclPos4Tex : &Hw::DeclPos3Tex;
    for (const cShape& s : kShapes)
        if (s.primitiveType == primitiveType) {
            bind(decl, s.stream, s.stream);
            return Hw::DrawPrimitives(s.primitive);
        }
    bind(decl, kTriangleStream, kTriangleUv);
    return Hw::DrawPrimitives(D3DPT_TRIANGLESTRIP);
}

int EspParticleDrawRecord::ApplyShader()
{
    // This check also lets the default case below stand for kinds 32 to 40. Raising kKinds without
    // adding a case would send the new kind into the branch of kind 40.
    if (drawKind < 0 || drawKind >= kKinds) {
        HwDebugPrint(kBadKind, drawKind);
        return 0;
    }
    // The shader objects are shared between records and keep their sampler settings from one draw
    // to the next, so a kind has to set what its program depends on.
    cEspShaderSet& s = EspShaders::Set();
    cFrameTargets& targets = FrameTargets();
    D3DXMATRIX vp;
    // Screen-space records hold pixel positions; the depth range keeps a z from 0 to 65535 inside
    // the clip volume.
    if ((flags & kScreenSpace) != 0)
        MakeScreenOrtho(&vp, 0.0f, 65535.0f);
    else if (gServices.viewProjection != nullptr)
        gServices.viewProjection(&vp);
    else
        D3DXMatrixIdentity(&vp);
    // Handed to SetColor and SetAmbient, where 1 keeps the exposure scale off the colour.
    const int raw = (flags & kRawColour) != 0 ? 1 : 0;
    const int quality = (flags & kQuality) != 0 ? 1 : 0;
    const int address = (flags & kClamp) != 0 ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP;
    // Reads paramA as four floats in a row, x to w.
    const float* rate = &paramA.x;
    const cTextureBank& depth = ViewOf(targets.sceneDepthTarget);
    const cTextureBank& passCopy = ViewOf(targets.screenCopy);
    const cTextureBank& screenCopy = ViewOf(targets.screenCopyA);
    // Called first in its cases, so the copy is up to date before it is bound. Kinds 12 to 26 and
    // 32 to 40 do not call it, and kRefreshScreen has no effect on them.
    auto refresh = [&] {
        if ((flags & kRefreshScreen) != 0)
            CopyScreenToTarget(&targets.screenCopyA, 1);
    };
    // The layer scene wins when both flags are set; without a scene texture the choice falls back
    // to the two copies.
    auto shimmerBackground = [&]() -> const cTextureBank& {
        if ((flags & kLayerScene) != 0 && targets.sceneTexture != nullptr)
            return targets.sceneTexture->View();
        return (flags & kPassSceneCopy) != 0 ? passCopy : screenCopy;
    };
    auto common = [&](EspShader& sh) -> EspShader& {
        D3DXMATRIX wvp;
        // World stands on the left because D3DX matrices act on row vectors: a point goes through
        // world first, then through view and projection.
        D3DXMatrixMultiply(&wvp, &world, &vp);
        sh.SetWorldViewProj(wvp);
        return sh;
    };
    // The one of two shaders the kind picks, with its rate and the common
    // state set.
    auto ratedOf = [&](bool first, auto& a, auto& b) -> EspShader& {
        // The rate is set through the concrete type; after that either choice goes on as a plain
        // EspShader and the case can treat both alike.
        if (first)
            a.SetRate(rate);
        else
            b.SetRate(rate);
        return common(first ? static_cast<EspShader&>(a) : static_cast<EspShader&>(b));
    };
    auto tex = [&](EspShader& sh, int sampler, int q = 0) { sh.BindTexture(sampler, &textures, textureIndex, q); };
    auto mask = [&](EspShader& sh, int sampler) { sh.BindTexture(sampler, &maskTextures, maskIndex); };
    auto colourOf = [&](EspShader& sh) { sh.SetColor(&colour.x, raw); };
    auto rotMatrix = [&](D3DXMATRIX* out) {
        D3DXMATRIX v, wv;
        if (gServices.view != nullptr)
            gServices.view(&v);
        else
            D3DXMatrixIdentity(&v);
        // Without scale, the transpose of a rotation is its inverse, so the result leads from view
        // space back to the object's own axes.
        D3DXMatrixMultiply(&wv, &world, &v);
        // Only the directions are wanted; the translation would otherwise end up in the fourth
        // column after the transpose.
        wv._41 = wv._42 = wv._43 = 0.0f;
        D3DXMatrixTranspose(out, &wv);
    };
    EspShader* current = nullptr;
    switch (drawKind) {
    case 0: {
        refresh();
        EspShader& sh = common(s.base);
        sh.SetAddressMode(address);
        sh.SetFilterQuality(quality);
        tex(sh, 0, quality);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 1: {
        refresh();
        EspShader& sh = common(s.mask);
        sh.SetAddressMode(address);
        sh.SetFilterQuality(quality);
        tex(sh, 0, quality);
        mask(sh, 1);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 2: {
        refresh();
        EspShaderShimmer& sh = s.shimmer;
        common(sh);
        sh.SetRate(rate);
        tex(sh, 0);
        // The mask moves to sampler 2 because sampler 1 takes the background.
        mask(sh, 2);
        sh.BindTexture(1, &shimmerBackground(), 0);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 3: {
        refresh();
        EspShaderShimmerBlur& sh = s.shimmerBlur;
        common(sh);
        sh.SetRate(rate);
        // For this kind paramB holds the blur values, and no mask is bound.
        sh.SetBlur(&paramB.x);
        tex(sh, 0);
        sh.BindTexture(1, &shimmerBackground(), 0);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 4:
    case 5:
    case 7: {
        refresh();
        EspShader& sh = common(drawKind == 4 ? static_cast<EspShader&>(s.tile)
                               : drawKind == 5 ? static_cast<EspShader&>(s.mask2)
                                               : static_cast<EspShader&>(s.alMaskVC));
        // The record's colour is not passed on for these three kinds.
        tex(sh, 0);
        if (drawKind != 4)
            mask(sh, 1);
        current = &sh;
        break;
    }
    case 6: {
        refresh();
        EspShaderShimmer2& sh = s.shimmer2;
        common(sh);
        sh.SetRate(rate);
        tex(sh, 0);
        mask(sh, 2);
        // Chooses between the two copies only; kLayerScene, which kinds 2 and 3 follow, is not
        // looked at.
        sh.BindTexture(1, (flags & kPassSceneCopy) != 0 ? &passCopy : &screenCopy, 0);
        current = &sh;
        break;
    }
    case 8: {
        refresh();
        EspShaderPsMask& sh = s.psMask;
        common(sh);
        sh.SetRate(rate);
        tex(sh, 0);
        mask(sh, 1);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 9:
    case 10: {
        refresh();
        // paramB goes in as the second colour through the concrete shader, before ratedOf returns
        // it as an EspShader.
        if (drawKind == 9)
            s.psMaskEdge.SetColor2(&paramB.x);
        else
            s.psMaskEdgeMul.SetColor2(&paramB.x);
        EspShader& sh = ratedOf(drawKind == 9, s.psMaskEdge, s.psMaskEdgeMul);
        tex(sh, 0);
        mask(sh, 1);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 11: {
        refresh();
        EspShader& sh = common(s.alMask);
        tex(sh, 0);
        mask(sh, 1);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 12:
    case 13: {
        EspShader& sh = ratedOf(drawKind == 12, s.softPT, s.softPT3D);
        sh.SetAddressMode(address);
        tex(sh, 0);
        sh.BindTexture(1, &depth, 0);
        // The programs read a mask on sampler 2 too: the record's (the
        // texture itself without a mask).
        mask(sh, 2);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 14:
    case 15: {
        EspShader& sh = ratedOf(drawKind == 14, s.softPT3DMask, s.softPT3DMaskVC);
        tex(sh, 0);
        mask(sh, 2);
        sh.BindTexture(1, &depth, 0);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 16: {
        EspShaderSoftPT3D_Fog& sh = s.softPT3DFog;
        common(sh);
        sh.SetRate(rate);
        tex(sh, 0);
        sh.BindTexture(1, &depth, 0);
        // Without a fog set for the index, the three fog constants are not set by this record.
        if (const FogSet* fog = ModelFogSet(fogIndex)) {
            const float c[4] = {fog->fogColor[0], fog->fogColor[1], fog->fogColor[2], 1.0f};
            sh.SetFog(c);
            sh.SetFogNear(fog->fogStart);
            sh.SetFogFar(fog->fogEnd);
        }
        colourOf(sh);
        current = &sh;
        break;
    }
    case 17:
    case 18: {
        EspShader& sh = ratedOf(drawKind == 17, s.mono, s.monoMask);
        tex(sh, 0);
        if (drawKind == 18)
            mask(sh, 1);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 19:
    case 23: {
        float eye[3];
        GetCameraPosition(eye);
        const cTextureBank* preset = PresetTextures();
        auto surface = [&](auto& sh) {
            common(sh);
            sh.SetRate(rate);
            tex(sh, 0);
            mask(sh, 1);
            // Until the preset bank is loaded, sampler 2 is not bound here and the rest of the
            // setup goes on.
            if (preset != nullptr)
                sh.BindTexture(2, preset, kPresetNoise);
            sh.SetWorldPix(world);
            sh.SetWorldVtx(world);
            sh.SetCamPos(eye);
            colourOf(sh);
            current = &sh;
        };
        if (drawKind == 19) {
            surface(s.bump);
        } else {
            // The water wave takes the mask a second time, on sampler 3, on top of what both kinds
            // bind.
            surface(s.waterWave);
            mask(s.waterWave, 3);
        }
        break;
    }
    case 20: {
        EspShader& sh = common(s.waveSpd);
        tex(sh, 0);
        mask(sh, 1);
        sh.BindTexture(2, &targets.layerTargets[0].View(), 0);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 21: {
        EspShader& sh = common(s.waveComp);
        tex(sh, 0);
        mask(sh, 1);
        current = &sh;
        break;
    }
    case 22: {
        EspShader& sh = common(s.waveDraw);
        tex(sh, 0);
        colourOf(sh);
        current = &sh;
        break;
    }
    case 24:
    case 25:
    case 26: {
        EspShader& sh = common(drawKind == 24   ? static_cast<EspShader&>(s.pointLight)
                               : drawKind == 25 ? static_cast<EspShader&>(s.pointLight2)
                                                : static_cast<EspShader&>(s.caustics));
        if (drawKind == 24)
            s.pointLight.SetRate(rate);
        else if (drawKind == 25)
            s.pointLight2.SetRate(rate);
        else {
            s.caustics.SetRate(rate);
            D3DXMATRIX inv;
            // D3DXMatrixInverse returns null for a matrix that has no inverse; the constant is
            // then not set.
            if (D3DXMatrixInverse(&inv, nullptr, &vp) != nullptr)
                s.caustics.SetInvViewProj(inv);
        }
        tex(sh, 0);
        // Kind 25 reads the pass's screen copy on sampler 2, while the other two read their own
        // texture there again.
        if (drawKind == 25)
            sh.BindTexture(2, &passCopy, 0);
        else
            tex(sh, 2);
        sh.BindTexture(1, &depth, 0);
        colourOf(sh);
        // Render turns the Z test on again after the draw; any other caller of ApplyShader would
        // have to do that itself.
        Hw::SetZEnable(0);
        current = &sh;
        break;
    }
    case 27: {
        refresh();
        EspShaderSubFade& sh = s.subFade;
        common(sh);
        sh.SetAddressMode(address);
        tex(sh, 0);
        // paramB is the colour for this kind; the record's own colour is not read.
        sh.SetColor(&paramB.x, raw);
        sh.SetRate(rate);
        current = &sh;
        break;
    }
    case 28:
    case 29:
    case 30:
    case 31: {
        refresh();
        EspShaderFalseVolumeParticle& sh = s.falseVolumeParticle;
        common(sh);
        // The false volume has no sampler of its own: the sub-fade's record
        // binds sampler 0.
        s.subFade.BindTexture(0, &textures, textureIndex);
        sh.SetWorld(world);
        sh.SetColor(&colour.x, raw);
        // The ambient value gets the same exposure scale as the colour unless kRawColour is set.
        sh.SetAmbient(&paramB.x, raw);
        // Here paramA is a light direction instead of a rate, and w is 1 whatever the record
        // holds.
        const float light[4] = {paramA.x, paramA.y, paramA.z, 1.0f};
        sh.SetLightDirection(light);
        current = &sh;
        break;
    }
    default: {
        // The particle fields.
        const cFieldValues& f = field;
        const float spd[4] = {f.velocity[0], f.velocity[1], f.velocity[2], f.worldAccelY};
        const float* v0 = f.vectors[0];
        const float* v1 = f.vectors[1];
        const float* v2 = f.vectors[2];
        // The fourth parameter scales the other three: {1, 0.5, 0, 0.5} gives {0.5, 0.25, 0, 0}.
        // Only the water kinds, 33 and 36, pass the result on.
        const float sp[4] = {f.shaderParams[0] * f.shaderParams[3], f.shaderParams[1] * f.shaderParams[3],
                             f.shaderParams[2] * f.shaderParams[3], 0.0f};
        const float w = paramB.w;
        if (drawKind == 32 || drawKind == 33 || drawKind == 34) {
            // paramB.w scales the velocity, its range and the acceleration: at 0.5 a velocity of 2
            // goes in as 1. The same w also travels unchanged in the vector given to SetOfsPos.
            const float spdW[4] = {spd[0] * w, spd[1] * w, spd[2] * w, spd[3] * w};
            const float rspd[4] = {f.velocityRange[0] * w, f.velocityRange[1] * w, f.velocityRange[2] * w, 0.0f};
            auto setup = [&](auto& sh) {
                common(sh);
                tex(sh, 0);
                sh.SetParam(&paramA.x);
                sh.SetOfsPos(&paramB.x);
                sh.SetSpd(spdW);
                sh.SetRSpd(rspd);
                colourOf(sh);
                current = &sh;
            };
            if (drawKind == 32)
                setup(s.multiParticle);
            else if (drawKind == 34)
                setup(s.multiParticle3d);
            else {
                setup(s.multiParticleWater);
                s.multiParticleWater.BindTexture(1, &passCopy, 0);
                s.multiParticleWater.SetSpColor(sp);
            }
        } else if (drawKind == 35 || drawKind == 36) {
            // The fourth lane, zero for kinds 32 to 34, carries the damping here.
            const float rspd[4] = {f.velocityRange[0], f.velocityRange[1], f.velocityRange[2], f.velocityDamping};
            // The first vector, or zero without vectors, goes to SetRPos for kind 35 and to
            // SetOfsPos for kind 36.
            const float rpos[4] = {f.hasVectors ? v0[0] : 0.0f, f.hasVectors ? v0[1] : 0.0f,
                                   f.hasVectors ? v0[2] : 0.0f, 0.0f};
            if (drawKind == 35) {
                EspShaderMultiMoveParticle& sh = s.multiMoveParticle;
                common(sh);
                tex(sh, 0);
                sh.SetParam(&paramA.x);
                sh.SetColParam(&paramB.x);
                sh.SetRPos(rpos);
                sh.SetSpd(spd);
                sh.SetRSpd(rspd);
                colourOf(sh);
                current = &sh;
            } else {
                EspShaderMultiMoveParticleWater& sh = s.multiMoveParticleWater;
                common(sh);
                tex(sh, 0);
                sh.SetParam(&paramA.x);
                sh.SetColParam(&paramB.x);
                sh.SetOfsPos(rpos);
                sh.SetSpd(spd);
                sh.SetRSpd(rspd);
                sh.BindTexture(1, &passCopy, 0);
                sh.SetSpColor(sp);
                colourOf(sh);
                current = &sh;
            }
        } else if (drawKind >= 37 && drawKind <= 39) {
            // The two values are scaled down, so {10, 200} becomes {1, 1}. Entry flag bits 17 and
            // 16 travel as 1 or 0 in the last two lanes.
            const float cspd[4] = {f.hasVectors ? v1[0] * 0.1f : 0.0f, f.hasVectors ? v1[1] * 0.005f : 0.0f,
                                   (f.entryFlagsA & (1u << 17)) != 0 ? 1.0f : 0.0f,
                                   (f.entryFlagsA & (1u << 16)) != 0 ? 1.0f : 0.0f};
            // Packs two pairs into one vector: the range's x and y, then the velocity's x and y.
            // Neither z is sent for these kinds.
            const float rspd[4] = {f.velocityRange[0], f.velocityRange[1], f.velocity[0], f.velocity[1]};
            D3DXMATRIX rot;
            rotMatrix(&rot);
            auto setup = [&](auto& sh) {
                common(sh);
                tex(sh, 0);
                sh.SetParam(&paramA.x);
                sh.SetOfsPos(&paramB.x);
                sh.SetSpd(cspd);
                sh.SetRSpd(rspd);
                colourOf(sh);
                current = &sh;
            };
            // Only kinds 38 and 39 are given the rotation matrix.
            if (drawKind == 37)
                setup(s.multiMoveParticleCylinder);
            else if (drawKind == 38) {
                setup(s.multiMoveParticleCb);
                s.multiMoveParticleCb.SetRotMatrix(rot);
            } else {
                setup(s.multiMoveParticleBillbord);
                s.multiMoveParticleBillbord.SetRotMatrix(rot);
            }
        } else { // 40
            EspShaderMultiParticleBillbord& sh = s.multiParticleBillbord;
            common(sh);
            tex(sh, 0);
            sh.SetParam(&paramA.x);
            sh.SetOfsPos(&paramB.x);
            sh.SetSpd(spd);
            const float rspd[4] = {f.velocityRange[0], f.velocityRange[1], f.velocityRange[2], 0.0f};
            sh.SetRSpd(rspd);
            auto floorOf = [](float v) { return v < kAlphaParamFloor ? kAlphaParamFloor : v; };
            // Words are scaled first and floored after: 50 in the first lane gives 0.5, while 0 or
            // a negative word gives 0.005. The fourth lane is a switch of 0 or 1 and is not
            // floored.
            const float alpha[4] = {f.hasWords ? floorOf(f.words[0] * 0.01f) : kAlphaParamFloor,
                                    f.hasWords ? floorOf(f.words[1] * 0.1f) : kAlphaParamFloor,
                                    f.hasWords ? floorOf(f.words[2] * 0.1f) : kAlphaParamFloor,
                                    (f.entryFlagsA & (1u << 17)) != 0 ? 1.0f : 0.0f};
            sh.SetAlphaParam(alpha);
            const float k = kDegreeFactor;
            // The first angle is in degrees and the other two in tenths of a degree: 90 and 900
            // both become 1.57. Bit 16 counts only when there are vectors.
            const float zrot[4] = {f.hasVectors ? v0[0] * k : 0.0f, f.hasVectors ? v0[1] * k * 0.1f : 0.0f,
                                   f.hasVectors ? v0[2] * k * 0.1f : 0.0f,
                                   f.hasVectors && (f.entryFlagsA & (1u << 16)) != 0 ? 1.0f : 0.0f};
            sh.SetZRotParam(zrot);
            // The six values of v1 and v2 alternate between distance and time, which is why the
            // indices jump between the two vectors. A distance of 100 becomes 1.
            const float sinDist[4] = {v1[0] * 0.01f, v1[2] * 0.01f, v2[1] * 0.01f, 0.0f};
            // Times are tenths of a degree turned into radians, so 1800 gives 3.14.
            const float sinTime[4] = {v1[1] * k * 0.1f, v2[0] * k * 0.1f, v2[2] * k * 0.1f, 0.0f};
            sh.SetSinDistParam(sinDist);
            sh.SetSinTimeParam(sinTime);
            D3DXMATRIX rot;
            rotMatrix(&rot);
            sh.SetRotMatrix(rot);
            colourOf(sh);
            current = &sh;
        }
        break;
    }
    }
    // Render draws only on 1, so a shader that cannot be made current skips the geometry as well.
    return current != nullptr && Hw::SetCurrentShader(current) != 0 ? 1 : 0;
}
