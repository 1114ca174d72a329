/*
 * Implements the render pass interface over the shared frame targets, the Graphic functions, the
 * model shader library and the screen quads. Pass code asks Target for a surface, makes it
 * current, and hands other targets back as draw sources, which Holder turns into texture views.
 * The adapter has no data of its own: what it changes lives in those modules, so other users of
 * them see it too.
 */
#include "render/FramePassDevice.h"

#include "render/FrameTargets.h"
#include "render/Graphic.h"
#include "render/ScreenQuad.h"
#include "render/ScreenShaders.h"
#include "render/ScreenSpace.h"
#include "render/shader/cModelShaderLib.h"

namespace {

// A null target becomes a null texture, so the quad functions receive null instead of a view taken
// from nothing.
const cTextureBank* Holder(const cTargetTexture* target)
{
    return target != nullptr ? &target->View() : nullptr;
}

cQuadRect Rect(const cPassQuad& quad)
{
    // Zeroed first, so anything else in the rectangle is 0.
    cQuadRect r{};
    r.x = quad.x;
    r.y = quad.y;
    r.w = quad.width;
    r.h = quad.height;
    return r;
}

// Wraps the array so that Colour can return it by value. In Colour(quad).v the temporary lasts
// until the draw call returns, and no longer.
struct cRgba {
    float v[4];
};

cRgba Colour(const cPassQuad& quad)
{
    return {{quad.colour.r, quad.colour.g, quad.colour.b, quad.colour.a}};
}

class cFramePassDevice final : public cRenderPassDevice {
public:
    // The index counts only for the layer, layer float and mirror targets and is ignored for the
    // others. Outside its range the answer is null, so callers of those kinds must check it.
    cTargetTexture* Target(ePassTarget target, int index) override
    {
        cFrameTargets& t = FrameTargets();
        switch (target) {
        case ePassTarget::kScene:
            return &t.sceneTarget;
        case ePassTarget::kSceneTexture:
            // Falls back to the scene target itself while no separate texture is set, so this kind
            // never gives null.
            return t.sceneTexture != nullptr ? t.sceneTexture : &t.sceneTarget;
        case ePassTarget::kSceneDepth:
            return &t.sceneDepthTarget;
        case ePassTarget::kAuxDepth:
            return &t.auxDepthTarget;
        case ePassTarget::kSourceDepth:
            return &t.sourceDepthTarget;
        case ePassTarget::kScreenCopyA:
            return &t.screenCopyA;
        case ePassTarget::kScreenCopy:
            return &t.screenCopy;
        case ePassTarget::kPrevScreen:
            return &t.prevScreen;
        case ePassTarget::kPrevScreenAlt:
            return &t.prevScreenAlt;
        case ePassTarget::kTone:
            return &t.toneTarget;
        case ePassTarget::kSource:
            return &t.sourceTarget;
        case ePassTarget::kSceneInfo:
            return &t.sceneInfoTarget;
        case ePassTarget::kSsao:
            return &t.ssaoTarget;
        case ePassTarget::kLayer:
            return index >= 0 && index < cFrameTargets::kLayerTargets ? &t.layerTargets[index] : nullptr;
        case ePassTarget::kLayerFloat:
            // Shares its count with the layer targets, so an index good for one is good for the
            // other.
            return index >= 0 && index < cFrameTargets::kLayerTargets ? &t.layerFloatTargets[index] : nullptr;
        case ePassTarget::kMirror:
            return index >= 0 && index < cFrameTargets::kMirrorTargets ? &t.mirrorTargets[index] : nullptr;
        }
        return nullptr;
    }
    cCubeTargetTexture* CubeTarget(int cube) override
    {
        // Both bounds are checked, so a negative cube also gives null instead of an address before
        // the array.
        return cube >= 0 && cube < cFrameTargets::kCubeTargets ? &FrameTargets().cubeTargets[cube] : nullptr;
    }
    Hw::cLockableTexture* ToneReadback(int slot) override
    {
        return slot >= 0 && slot < cFrameTargets::kToneReadbacks ? &FrameTargets().toneReadback[slot] : nullptr;
    }
    int FrameWidth() const override { return Graphic::GetFrameWidth(); }
    int FrameHeight() const override { return Graphic::GetFrameHeight(); }
    int SsaoLevel() const override { return Graphic::GetSsaoLevel(); }

    // Null leaves the previous target current, and later draws go on landing there.
    void SetRenderTargetAndSize(cTargetTexture* target) override
    {
        if (target != nullptr)
            Graphic::SetRenderTargetAndSize(target);
    }
    void SetBackBufferAndSize() override { Graphic::SetBackBufferAndSize(0); }
    void ClearTarget() override { Graphic::ClearTarget(); }
    void ClearDepthOnly() override { Graphic::ClearDepthOnly(); }
    // All four channels have to be 0, alpha included: opaque black, 0xFF000000, answers false.
    bool ClearColourIsZero() const override { return Graphic::GetClearColour() == 0; }
    void MatrixOrtho1280x720(D3DXMATRIX* out, float zn, float zf) override
    {
        Graphic::MatrixOrtho1280x720(out, zn, zf);
    }

    void SelectView(int set) override { cModelShaderLib::SelectView(set); }
    void UploadView() override { cModelShaderLib::UploadViewConstants(); }
    // The library keeps no matrices per set yet.
    void GetViewProjection(D3DXMATRIX* out) override { D3DXMatrixIdentity(out); }
    // This and the strength below only store a value in the library; nothing is uploaded here.
    void SetShadowParam(float value) override { cModelShaderLib::shadowReceiverValue = value; }
    void SetShadowStrength(float value) override { cModelShaderLib::shadowStrength = value; }
    void SetSimpleShaderMatrices(const D3DXMATRIX& viewProjection, const D3DXMATRIX& world) override
    {
        Hw::cShaderPF& shader = ScreenShaders::ShaderPF();
        // _11 is the first of the matrix's sixteen consecutive floats, so its address passes the
        // whole matrix.
        shader.SetViewProj(&viewProjection._11);
        shader.SetWorld(&world._11);
    }

    bool QuadsReady() const override { return ScreenQuadStreamsCreated(); }
    // The :: is needed in these wrappers because the member hides the global function of the same
    // name.
    void DrawTextureQuad(const cTargetTexture* source, const cPassQuad& quad, int blend, int alphaWrite) override
    {
        ::DrawTextureQuad(Holder(source), Colour(quad).v, Rect(quad), blend, alphaWrite, 0);
    }
    void DrawFilterQuad(int kind, const cTargetTexture* source, const cPassQuad& quad, int blend) override
    {
        cFilterQuadDraw q;
        q.texture = Holder(source);
        for (int i = 0; i < 4; ++i)
            q.colour[i] = Colour(quad).v[i];
        q.rect = Rect(quad);
        q.kind = kind;
        q.blend = blend;
        ::DrawFilterQuad(q);
    }
    void DrawCopyQuadNoAlpha(const cTargetTexture* source, const cPassQuad& quad, int blend, int alphaWrite) override
    {
        ::DrawCopyQuadNoAlpha(Holder(source), Colour(quad).v, Rect(quad), blend, alphaWrite);
    }
    // The sources arrive as texture banks, so Holder is not needed. Blending is fixed to off, so
    // the mix of the two cubes replaces what the target held.
    void DrawCubeBlendQuad(cTextureBank* sourceA, int faceSetA, cTextureBank* sourceB, int faceSetB, int face,
                           float rate, const cPassQuad& quad) override
    {
        ::DrawCubeBlendQuad(sourceA, faceSetA, sourceB, faceSetB, face, rate, Colour(quad).v, Rect(quad),
                            kQuadBlendOff, 1);
    }
    // The global function takes the four rectangle values one by one and no blend mode, so the
    // caller cannot choose one here.
    void DrawSsaoQuad(const cTargetTexture* source, const cPassQuad& quad) override
    {
        ::DrawSsaoQuad(Holder(source), Colour(quad).v, quad.x, quad.y, quad.width, quad.height);
    }
    void DrawMotionBlur(const cTargetTexture* source, const cPassQuad& quad, int blend, int alphaWrite) override
    {
        ::DrawMotionBlur(Holder(source), Colour(quad).v, Rect(quad), blend, alphaWrite);
    }
    void DrawMotionBlurVariant(const cTargetTexture* source, const cPassQuad& quad, int blend,
                               int alphaWrite) override
    {
        ::DrawMotionBlurVariant(Holder(source), Colour(quad).v, Rect(quad), blend, alphaWrite);
    }
    // Here and in ResetCopyProjection the member has the same parameters as the global function,
    // so without :: the code would still compile and recurse without end.
    void CopyScreenToTarget(cTargetTexture* target, int restore) override { ::CopyScreenToTarget(target, restore); }
    void ResetCopyProjection() override { ::ResetCopyProjection(); }
};

} // namespace

// Built on the first call and the same object ever after, so callers may keep the reference while
// the program runs.
cRenderPassDevice& FramePassDevice()
{
    static cFramePassDevice device;
    return device;
}
