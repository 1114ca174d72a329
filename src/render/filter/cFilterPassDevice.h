#pragma once
// The graphics operations the screen filter renderer's passes are made of:
// copies, target binding, states and the screen quads. The graphics layer
// implements it over the frame's render targets and the filter shaders; the
// renderer only decides the order and the parameters.

#include "hw/color/cColor.h"

class cToneMapTexture;

enum class eFilterSurface {
    kScene,
    kScreenCopyA,
    kSceneDepth,
    kAuxDepth,
    kFilterTarget, // 320 x 176
    kChain0,       // texture-only glare levels, 320 x 176 down to 32 x 16
    kChain1,
    kChain2,
    kChain3,
    kChain4,
    kShadowMask,
};

enum eFilterBlend { kFilterBlendNone = 0, kFilterBlendAlpha = 1, kFilterBlendAdd = 2, kFilterBlendMultiply = 4 };

// Quad kinds: the blur passes ("Filter01", "Filter02", "Filter05" by kind 0,
// 1, 3), the bright pass, the depth-of-field quad, the shadow quad and the
// plain texture quad.
enum class eFilterQuad { kFilter, kBrightPass, kDepthOfField, kShadow, kTexture };

struct cFilterQuad {
    eFilterQuad quad;
    int kind;              // blur kind, shadow index, or dof variant
    eFilterSurface source;
    eFilterSurface source2; // depth source of the dof and shadow quads
    float x, y, width, height;
    Hw::cColor colour;
    int blend;
    Hw::cColor params[2];
};

class cFilterPassDevice {
public:
    virtual ~cFilterPassDevice() = default;
    // Copies the current target into the surface's texture.
    virtual void CopyScreenTo(eFilterSurface surface) = 0;
    // The 1280 x 720 orthographic matrix for the filter and effect screen shaders, world identity.
    virtual void SetScreenMatrices() = 0;
    virtual void SetAlphaWrites(bool on) = 0;
    virtual void SetStates(int cull, bool alphaBlend, bool zTest, bool zWrite) = 0;
    virtual void ResetCopyProjection() = 0;
    // Binds the surface as render target with a viewport over all of it.
    virtual void SetTarget(eFilterSurface surface) = 0;
    virtual void SetBackBuffer() = 0;
    virtual void RenderSize(float* width, float* height) const = 0;
    // The colour filter shader over the whole screen from screenCopyA.
    virtual void DrawColourFilter(const Hw::cColor& material, const Hw::cColor& saido, const Hw::cColor& add,
                                  const cToneMapTexture* toneMap) = 0;
    virtual void DrawQuad(const cFilterQuad& quad) = 0;
    // Copies (0, 0, width, height) of the current target into a glare level
    // or the shadow mask.
    virtual void CopyCurrentTo(eFilterSurface surface, float width, float height) = 0;
    // Clears the scene target: colour only, or colour and z.
    virtual void ClearScene(bool colourOnly) = 0;
    // Whether the screen the filter starts from (the bound target) holds
    // one colour in every pixel, and which; false when not known.
    virtual bool ScreenIsOneColour(Hw::cColor* /*colour*/) const { return false; }
};
