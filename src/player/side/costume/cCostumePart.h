#pragma once
// cCostumePart: a piece of the outfit worn on top of a parent (the player or
// an outfit overlay), attached to the parent's bone 6. It holds up to six
// cloths simulated against the parent's skeleton, four extra texture banks
// (texA-texD) and its looks: stretching strands, ribbons driven by the
// parent's carrier bones, a glow and fades. One class for nine ids in four
// families that differ only in their file names.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cCloth;
class cTextureBank;

class alignas(32) cCostumePart : public cCatalogueObj<cGameObj> {
public:
    enum class eFamily : std::int32_t { kNone, kStrands, kRibbon, kSingleSet, kOneCloth };
    // What each id loads: its pack, the model's member stem and the stem of
    // its cloth members.
    struct cIdRow {
        std::uint32_t id;
        eFamily family;
        const char* pack;
        const char* model;
        const char* cloth;
    };
    struct cUv {
        float u = 0.0f;
        float v = 0.0f;
    };

    static constexpr int kCloths = 6;
    static constexpr int kTextures = 4;
    static constexpr int kRows = 10;
    static constexpr int kNoMode = 9;
    static constexpr int kParentBone = 6;
    // Texture records.
    enum eTexture { kTexA, kTexB, kTexC, kTexD };

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    // The row of an id; null for ids of no costume part.
    static const cIdRow* RowOf(std::uint32_t id);
    eFamily Family() const;
    const char* Name() const;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void UpdateFade() override { UpdateLook(); }
    void SetMeshFlag20(int on) override;
    void ApplyWindForce(const D3DXVECTOR4& force) override { ApplyWind(force); }
    void EventHide() override { ResetCloth(); }

    // Binding: after the part hangs on its parent (nothing without one).
    void SetupCloth();
    // The wind set of the mode (0-8); the same mode again with force 0
    // loads nothing. A running follow effect forces mode 8.
    void SetClothMode(int mode, int force);
    // Starts the follow and glow effect for `time` frames (kind 1, 2 or
    // other picks the follow point).
    void SetFollowOffset(float time, int kind);
    void SetTint(const D3DXVECTOR4& colour, float alpha);
    void ClearGlow();
    void ShowMeshes() { ShowAllMeshes(); }
    void HideMeshes() { HideAllMeshes(); }
    void Notify(int, int) {}
    void ApplyWind(const D3DXVECTOR4& force);
    int ResetCloth();
    // Cloth 0-5, else null.
    cCloth* GetCloth(int index) const;
    cTextureBank* Texture(int index) const;
    float Alpha() const { return objectAlpha; }

    // Per family (CostumePartFamilies.cpp).
    int LoadFamily();
    void SetupFamilyCloth();
    void SwitchMode(int mode);
    // Looks (CostumePartLooks.cpp).
    void UpdateGlow();
    void AimBones();
    void UpdateStrands();
    void UpdatePartFade();
    void UpdateRibbon();
    void UpdateFadeGroups();
    void UpdateLook();

    std::int32_t clothHold = 0;
    cUv strandUv[kRows] = {};
    float strandSpeed[kRows] = {};
    std::int32_t strandLevel[kRows] = {};
    float strandDelay[kRows] = {};
    cUv glowUv;
    float effectTimer = 0.0f;
    D3DXVECTOR4 followPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 followAngles{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    float objectAlpha = 1.0f;
    float shapeReturnRate = 0.002f;
    std::int32_t clothMode = kNoMode;
    std::int32_t visibleFlag = 1;
    std::int32_t enabledFlag = 1;
    std::int32_t meshHideRequest = 0;
    std::int32_t clothOff = 0;
    std::int32_t glowMeshD = 0;
    float clothBlend = 1.0f;
    std::int32_t glowState = 0;
    float glowWeight = 0.0f;
    float baseWeight = 1.0f;
    float accentWeight = 0.0f;
    float partFade = 1.0f;
    // The cloths with data of the set-up (for the log line).
    std::int32_t clothsLoaded = 0;
    std::int32_t logged = 0;
};

// The part of an object, or null.
cCostumePart* AsCostumePart(cObj* object);
