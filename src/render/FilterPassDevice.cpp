/*
 * Carries out the filter renderer's passes by turning each abstract surface into a frame target
 * through Target and each quad into a call of the matching draw function. A pass sets its target,
 * matrices and states first, since the draws here rely on them. Surfaces without a target are
 * skipped rather than reported. The tone maps, shadow mask and clear colour are handed in through
 * the setters and have to be current before the passes run.
 */
#include "render/FilterPassDevice.h"

#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "render/FrameTargets.h"
#include "render/Graphic.h"
#include "render/ScreenQuad.h"
#include "render/ScreenShaders.h"
#include "render/ToneMapTexture.h"

#include <cstdint>

namespace {

constexpr float kFarZ = 65535.0f;
constexpr DWORD kClearColour = 1;
constexpr DWORD kClearColourZ = 3;

// Gives the shader setters four floats in a row, in r, g, b, a order. Used as a temporary it lives
// only to the end of the call's full expression, so the pointer must not be kept.
struct cRgba {
    explicit cRgba(const Hw::cColor& c) : v{c.r, c.g, c.b, c.a} {}
    float v[4];
};

cQuadRect Rect(const cFilterQuad& q)
{
    return cQuadRect{q.x, q.y, q.width, q.height};
}

D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

// Drops the fraction: 639.9 becomes 639.
std::int32_t Pixels(float v)
{
    return static_cast<std::int32_t>(v);
}

} // namespace

cTargetTexture* cFilterDevice::Target(eFilterSurface surface) const
{
    cFrameTargets& t = FrameTargets();
    switch (surface) {
    case eFilterSurface::kScene: return &t.sceneTarget;
    case eFilterSurface::kScreenCopyA: return &t.screenCopyA;
    case eFilterSurface::kSceneDepth: return &t.sceneDepthTarget;
    case eFilterSurface::kAuxDepth: return &t.auxDepthTarget;
    case eFilterSurface::kFilterTarget: return &t.filterTarget;
    case eFilterSurface::kChain0:
    case eFilterSurface::kChain1:
    case eFilterSurface::kChain2:
    case eFilterSurface::kChain3:
    case eFilterSurface::kChain4:
        // Needs kChain0 to kChain4 to be consecutive and in order: kChain3 gives index 3.
        return &t.filterChain[static_cast<int>(surface) - static_cast<int>(eFilterSurface::kChain0)];
    case eFilterSurface::kShadowMask: return shadowMask_;
    }
    return nullptr;
}

void cFilterDevice::CopyScreenTo(eFilterSurface surface)
{
    if (cTargetTexture* target = Target(surface))
        CopyScreenToTarget(target, 1);
}

// Loads only the Filter00 shader. DrawColourFilter sets the world matrix again but not the
// projection, so it depends on this call.
void cFilterDevice::SetScreenMatrices()
{
    D3DXMATRIX projection;
    Graphic::MatrixOrtho1280x720(&projection, 0.0f, kFarZ);
    const D3DXMATRIX world = Identity();
    cFilterShader00& shader = ScreenShaders::Filter00();
    shader.SetViewProj(&projection.m[0][0]);
    shader.SetWorld(&world.m[0][0]);
}

void cFilterDevice::SetAlphaWrites(bool on)
{
    Hw::SetAlphaWrite(on ? 1 : 0);
}

void cFilterDevice::SetStates(int cull, bool alphaBlend, bool zTest, bool zWrite)
{
    Hw::SetCullMode(cull);
    Hw::SetAlphaBlendEnable(alphaBlend ? 1 : 0);
    // With blending off the blend function stays whatever it was before.
    if (alphaBlend)
        Hw::SetBlendFunc(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD);
    Hw::SetZEnable(zTest ? 1 : 0);
    Hw::SetZWriteEnable(zWrite ? 1 : 0);
}

// The leading :: picks the global function; without it the member would call itself without end.
void cFilterDevice::ResetCopyProjection()
{
    ::ResetCopyProjection();
}

void cFilterDevice::SetTarget(eFilterSurface surface)
{
    cTargetTexture* target = Target(surface);
    if (target == nullptr)
        return;
    Graphic::SetRenderTargetAndSize(target);
    Hw::SetViewport(0, 0, static_cast<std::int32_t>(target->GetWidth()),
                    static_cast<std::int32_t>(target->GetHeight()), 0.0f, 1.0f);
}

void cFilterDevice::SetBackBuffer()
{
    Graphic::SetBackBufferAndSize(0);
    // Without this the viewport of the last SetTarget, perhaps a smaller one, could stay in force.
    Hw::SetDefaultViewport();
}

void cFilterDevice::RenderSize(float* width, float* height) const
{
    *width = static_cast<float>(Hw::GetRenderWidth());
    *height = static_cast<float>(Hw::GetRenderHeight());
}

// Samples screenCopyA, so the screen has to be copied there before this call.
void cFilterDevice::DrawColourFilter(const Hw::cColor& material, const Hw::cColor& saido, const Hw::cColor& add,
                                     const cToneMapTexture* toneMap)
{
    const Hw::cVertexStream* quad = FullScreenQuad();
    const cQuadTexcoords* texcoords = FullScreenQuadTexcoords();
    if (quad == nullptr || texcoords == nullptr)
        return;
    cFilterShader00& shader = ScreenShaders::Filter00();
    const D3DXMATRIX world = Identity();
    shader.SetWorld(&world.m[0][0]);
    shader.SetMaterialColor(cRgba(material).v);
    shader.SetSaido(cRgba(saido).v);
    shader.SetAddColor(cRgba(add).v);
    shader.BindTexture(&FrameTargets().screenCopyA.View(), 0);
    // Comparing addresses finds the device texture behind the general pointer without a cast. An
    // empty slot is passed over, so a null toneMap never matches.
    for (const cToneMapDeviceTexture* known : toneMaps_) {
        if (known != nullptr && known == toneMap)
            shader.BindColorTable(&known->Sampled(), 0);
    }
    Hw::SetVertexDeclaration(&Hw::DeclPos3Tex);
    // Positions come from stream 0 and texture coordinates from stream 1; the casts are there
    // because the call takes a non-const stream.
    Hw::SetStreamSource(0, const_cast<Hw::cVertexStream*>(quad));
    Hw::SetStreamSource(1, const_cast<Hw::cVertexStream*>(&texcoords->stream));
    Hw::SetCurrentShader(&shader);
    Hw::DrawPrimitives(D3DPT_TRIANGLESTRIP);
}

// Without a first source nothing is drawn; a missing second source is passed on as null. The
// fields of the quad change meaning with its kind, as the cases show.
void cFilterDevice::DrawQuad(const cFilterQuad& q)
{
    cTargetTexture* source = Target(q.source);
    cTargetTexture* source2 = Target(q.source2);
    if (source == nullptr)
        return;
    const cTextureBank* texture = &source->View();
    const cTextureBank* second = source2 != nullptr ? &source2->View() : nullptr;
    const cRgba colour(q.colour);
    switch (q.quad) {
    case eFilterQuad::kFilter: {
        cFilterQuadDraw f;
        f.texture = texture;
        for (int i = 0; i < 4; ++i)
            f.colour[i] = colour.v[i];
        f.rect = Rect(q);
        f.kind = q.kind;
        f.blend = q.blend;
        DrawFilterQuad(f);
        break;
    }
    case eFilterQuad::kBrightPass:
        DrawFilter05Quad(texture, colour.v, Rect(q));
        break;
    case eFilterQuad::kDepthOfField:
        // The quad's colour is the dof distances, its parameter the strength.
        DrawFilter08Quad(texture, second, nullptr, Rect(q), q.blend, cRgba(q.params[0]).v, cRgba(q.params[1]).v,
                         q.kind);
        break;
    case eFilterQuad::kShadow:
        DrawShadowFilterQuad(q.kind, texture, second, colour.v, Rect(q), q.blend, cRgba(q.params[0]).v,
                             cRgba(q.params[1]).v);
        break;
    case eFilterQuad::kTexture:
        DrawTextureQuad(texture, colour.v, Rect(q), q.blend, 1, 0);
        break;
    }
}

void cFilterDevice::CopyCurrentTo(eFilterSurface surface, float width, float height)
{
    cTargetTexture* target = Target(surface);
    if (target == nullptr)
        return;
    // The shadow mask is copied as a target, the other surfaces through their texture view; both
    // copies start at 0, 0.
    if (surface == eFilterSurface::kShadowMask)
        Hw::CopyCurrentToTarget(target, 0, 0, Pixels(width), Pixels(height));
    else
        Hw::CopyCurrentToTexture(target->View(), 0, 0, Pixels(width), Pixels(height), 0, 0);
}

// Repeats what SetScreenClear was told. The draws here do not reset it, so it describes the screen
// before the passes, not after them. On false *colour is untouched.
bool cFilterDevice::ScreenIsOneColour(Hw::cColor* colour) const
{
    if (!screenClear_)
        return false;
    *colour = Hw::cColor(clearColour_);
    return true;
}

// With colourOnly the depth already in the target is kept; otherwise depth is cleared to 1.
void cFilterDevice::ClearScene(bool colourOnly)
{
    Hw::Clear(Graphic::GetClearColour(), 1.0f, 0, colourOnly ? kClearColour : kClearColourZ);
}
