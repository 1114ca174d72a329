#pragma once
// The model shader library: the registry of variants by shader id, the
// start-up and shut-down of every variant, the per-view values all variants
// read, the mode flags, the look override and the texture bindings the
// binders share.

#include "hw/graphic/cTextureBank.h"
#include "platform/math/D3DXMath.h"

#include <array>
#include <cstdint>

class cModelShaderVariant;

// ids 0..188 and a null entry.
constexpr int kModelShaderIds = 189;
extern const std::array<cModelShaderVariant*, kModelShaderIds + 1> ModelShaderTable;

// The variant of a shader id; null for an id past the table.
cModelShaderVariant* FindModelShaderById(const std::uint16_t* id);

// Effect values of the batch's texture, set before each batch by the model
// draw pass; binders read them while the switch is on.
struct LookOverride {
    static constexpr int kWords = 30;
    std::uint32_t words[kWords];
    std::int32_t on;

    float Float(int word) const;
    // Clears the switch; 1.
    static int Reset();
};

class cModelShaderLib {
public:
    static constexpr int kViewSlots = 32;
    static constexpr int kViewMatrices = 7; // projection, view, view-projection, four further camera matrices
    static constexpr int kViewVectors = 3;  // eye, target, up
    enum eViewMatrix { kProjection, kView, kViewProjection, kThird, kFourth, kFifth, kSixth };
    enum eViewVector { kEye, kTarget, kUp };
    static constexpr int kShadowViewSlot = 4;
    static constexpr int kRenderSizeRegister = 194;

    struct cViewSlot {
        D3DXMATRIX matrices[kViewMatrices];
        D3DXVECTOR4 vectors[kViewVectors];
    };

    // Creates every variant (1), or 0 at the first numbered variant that fails.
    static int Init();
    static void ReleaseAll();

    static void SetModeRequestA(int on);
    static void SetModeRequestB(int on);
    static void ClearModeRequests();
    // 1 while either mode request is set (the room scripts' pending work).
    static int HasPending();
    static void LatchModeFlags();
    static bool IsAltMode();
    static bool UsesAltShader(const cModelShaderVariant* v);
    static cModelShaderVariant* BaseOfAltShader(cModelShaderVariant* v);
    static bool IsTranslucentPlayerShader(const cModelShaderVariant* v);
    static bool IsPlayerAltShaderB(const cModelShaderVariant* v);
    static bool IsPlainBgShader(const cModelShaderVariant* v);
    static bool IsTranslucent(const cModelShaderVariant* v);
    static bool IsNoInstancing(const cModelShaderVariant* v);
    // The overlay twin for a batch of `base`, with `base` stored in it.
    static cModelShaderVariant* SelectOverlayTwin(cModelShaderVariant* base);

    // Per-view values: the view set-up fills slots; SelectView copies one into the current values.
    static cViewSlot& ViewSlot(int v);
    static void SelectView(int v);
    static int CurrentView();
    static const cViewSlot& Current();
    // VS c0..c15: view, projection, view-projection, third matrix; c28 slot 4's
    // view-projection, c32 its view, c36 the sixth current matrix (transposed).
    static void UploadViewConstants();
    static void SetEffectVectors(const D3DXVECTOR4& a, const D3DXVECTOR4& b);
    static const D3DXVECTOR4* EffectVectors();

    // Per-frame values of the view set-up.
    static D3DXVECTOR4 playerPosition;
    static float gameClock;
    static float realClock;
    static std::int32_t textureFilterOption;
    static std::int32_t textureReplacement;
    static cTextureBank replacementTexture;
    // Texture bindings: the screen-sized target (s13) and the shadow map (s14).
    static cTextureBank renderTarget;
    static cTextureBank shadowMap;
    // The screen filters' target, registered by graphics start-up.
    static cTextureBank FilterTargetBank;
    // Copied each frame by the render pass list from the shadow-map manager.
    static float shadowReceiverValue;
    static float shadowStrength;
    // The shadow-map manager's square target (s15 of the receivers); empty until it starts.
    static cTextureBank shadowSquareTarget;
    // Bound when a negative texture id cannot be resolved.
    static cTextureBank defaultTexture;
    static std::uint32_t defaultTextureIndex;
    static LookOverride lookOverride;

    // The twelve shadow-pass variants.
    static cModelShaderVariant& ModelShaderShadowCas00_BXXXX();
    static cModelShaderVariant& ModelShaderShadowCas00_XXXXX();
    static cModelShaderVariant& ModelShaderShadowRec00_BXXXX();
    static cModelShaderVariant& ModelShaderShadowRec00_XXXXX();
    static cModelShaderVariant& ModelShaderShadowRec01_BXXXX();
    static cModelShaderVariant& ModelShaderShadowRec01_XXXXX();
    static cModelShaderVariant& ModelShaderShadowRec02_BXXXX();
    static cModelShaderVariant& ModelShaderShadowRec02_XXXXX();
    static cModelShaderVariant& ModelShaderShadowRec01_BXXXP();
    static cModelShaderVariant& ModelShaderShadowRec01_XXXXP();
    static cModelShaderVariant& ModelShaderShadowRec02_BXXXP();
    static cModelShaderVariant& ModelShaderShadowRec02_XXXXP();
};

// (render width, render height, 0, 0) at PS c194.
void UploadRenderTargetSize();

// The fog values a binder patches for the snapshot's fog index; null while
// the fog table is off or for an index outside it.
struct FogSet;
const FogSet* ModelFogSet(std::int32_t fogIndex);
