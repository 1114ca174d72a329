#pragma once
// What the render pass list needs of the graphics start-up, the screen
// quads and the model shader library: the frame's targets, target binding
// with the screen-size constant, the view sets and the screen quads. The
// graphics layer implements it over its frame targets; the pass list only
// decides the order. Every target may be null (not created); operations on a
// null target do nothing.

#include "hw/color/cColor.h"
#include "platform/math/D3DXMath.h"

class cTargetTexture;
class cCubeTargetTexture;
class cTextureBank;
namespace Hw {
class cLockableTexture;
}

enum class ePassTarget {
    kScene,        // the scene colour target
    kSceneTexture, // its resolved texture (the scene target itself without MSAA)
    kSceneDepth,
    kAuxDepth,
    kSourceDepth,
    kScreenCopyA,
    kScreenCopy,
    kPrevScreen,
    kPrevScreenAlt, // created on demand by the afterimage
    kTone,          // 8 x 8 tone measurement target
    kSource,
    kSceneInfo,
    kSsao,
    kLayer,      // index 0..15
    kLayerFloat, // index 0..15
    kMirror,     // index 0..2
};

// A screen quad: colour, position in the 1280 x 720 space and size in pixels
// of the bound target. Ratio 1 of the first texture-coordinate set.
struct cPassQuad {
    Hw::cColor colour{1.0f, 1.0f, 1.0f, 1.0f};
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// Blend kinds of the screen quads.
enum ePassBlend { kPassBlendNone = 0, kPassBlendAlpha = 1, kPassBlendAdd = 2 };

// Filter quad shaders by kind ("Filter01", "Filter02", "Filter03", ...).
constexpr int kFilterQuadTone = 2;

class cRenderPassDevice {
public:
    virtual ~cRenderPassDevice() = default;

    // Targets.
    virtual cTargetTexture* Target(ePassTarget target, int index = 0) = 0;
    virtual cCubeTargetTexture* CubeTarget(int cube) = 0;
    virtual Hw::cLockableTexture* ToneReadback(int slot) = 0;
    // The frame size (the size prevScreenAlt is made at).
    virtual int FrameWidth() const = 0;
    virtual int FrameHeight() const = 0;
    virtual int SsaoLevel() const = 0;

    // Binding: the target (or the back buffer) and the screen-size constant.
    virtual void SetRenderTargetAndSize(cTargetTexture* target) = 0;
    virtual void SetBackBufferAndSize() = 0;
    // Clears the bound target with the clear colour, z 1 and stencil 0.
    virtual void ClearTarget() = 0;
    // The depth and stencil parts of that clear alone.
    virtual void ClearDepthOnly() = 0;
    // Whether ClearTarget's colour is known to be 0 in every channel.
    virtual bool ClearColourIsZero() const { return false; }
    virtual void MatrixOrtho1280x720(D3DXMATRIX* out, float zn, float zf) = 0;

    // Model shader library.
    virtual void SelectView(int set) = 0;
    virtual void UploadView() = 0;
    // View x projection of the selected set.
    virtual void GetViewProjection(D3DXMATRIX* out) = 0;
    virtual void SetShadowParam(float value) = 0;
    virtual void SetShadowStrength(float value) = 0;
    // The simple position-and-colour shader's matrices.
    virtual void SetSimpleShaderMatrices(const D3DXMATRIX& viewProjection, const D3DXMATRIX& world) = 0;

    // Screen quads. False before the quad streams exist.
    virtual bool QuadsReady() const = 0;
    virtual void DrawTextureQuad(const cTargetTexture* source, const cPassQuad& quad, int blend, int alphaWrite) = 0;
    virtual void DrawFilterQuad(int kind, const cTargetTexture* source, const cPassQuad& quad, int blend) = 0;
    virtual void DrawCopyQuadNoAlpha(const cTargetTexture* source, const cPassQuad& quad, int blend,
                                     int alphaWrite) = 0;
    virtual void DrawCubeBlendQuad(cTextureBank* sourceA, int faceSetA, cTextureBank* sourceB,
                                   int faceSetB, int face, float rate, const cPassQuad& quad) = 0;
    virtual void DrawSsaoQuad(const cTargetTexture* source, const cPassQuad& quad) = 0;
    virtual void DrawMotionBlur(const cTargetTexture* source, const cPassQuad& quad, int blend, int alphaWrite) = 0;
    virtual void DrawMotionBlurVariant(const cTargetTexture* source, const cPassQuad& quad, int blend,
                                       int alphaWrite) = 0;
    // Copies the bound target into `target` (scaled when the sizes differ).
    virtual void CopyScreenToTarget(cTargetTexture* target, int restore) = 0;
    virtual void ResetCopyProjection() = 0;
};
