#pragma once
// One-part breakables with break logic of their own: the pieces of one
// large model chosen by the placement's variant (bm0026, bm002d), a
// capsule taking one attack type (bm002b), and the large prop that takes
// damage only while the player stands next to it (bm0040-bm0043).

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cDmgWk;

// The base of the variant pieces: mesh names and effects carry the
// variant, which is taken as unsigned; above 99 the piece shows no variant
// meshes and says so once.
class cBreakVariantPiece : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr unsigned kLargestVariant = 99;

    cDmgWk* Volume(int index) const;
    // The variant, or -1 (logged once) when it does not fit a name.
    int NamedVariant();

    std::int32_t variantLogged = 0;
};

// bm0026: six pieces on bones 1-6; meshes "BREAK%02d_T%02d" of (stage,
// variant); break effect variant + 100.
class bm0026 : public cBreakVariantPiece {
public:
    using cBreakVariantPiece::cBreakVariantPiece;
    static constexpr int kVariants = 6;
    static constexpr int kEffectBase = 100;
    static constexpr float kRadius = 1.5f;

    int Init() override;
    void ShowIntactMeshes() override { ShowStageMeshes(); }
    void ShowStageMeshes() override;
    void PlayBreakEffect(BreakObjData* part) override;
};

// bm002d: three pieces on bone 0; meshes "_BREAK%02d_T%02d_" of (stage,
// variant), variant 0 with "_NOTBREAK_" too; break effect = variant.
class bm002d : public cBreakVariantPiece {
public:
    using cBreakVariantPiece::cBreakVariantPiece;
    static constexpr int kVariants = 3;
    static constexpr int kCueStageBase = 10;

    int Init() override;
    void ShowIntactMeshes() override { ShowStageMeshes(); }
    void ShowStageMeshes() override;
    int PlayBreakSe(BreakObjData* part) override;
    void PlayBreakEffect(BreakObjData* part) override;
};

// bm002b: a capsule taking only attack type 335.
class bm002b : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kAcceptedType = 335;

    int Init() override;

    std::int32_t classWord = 0;
};

// bm0040-bm0043: a box round the model that loses hit points only while
// the player stands inside its local box; hits outside still shake it and
// play their cues and effects.
class bm0040 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr std::uint32_t kBm0041 = 0xc0041, kBm0042 = 0xc0042, kBm0043 = 0xc0043;
    static constexpr int kSharedBankRoom = 0x310;
    static constexpr int kCounterCap = 10000;

    int Init() override;
    void PreUpdate() override;
    void UpdateFade() override;
    int CanTakeDamage(BreakObjData* part) override;
    void OnPartHit(BreakObjData* part) override { static_cast<void>(part); }

    // The point (world) inside the local box.
    int IsInLocalBox(const D3DXVECTOR4& at);

    std::int32_t brokenFrames = 0;
    float boxMin[3] = {-20.0f, -1.0f, -20.0f};
    float boxMax[3] = {20.0f, 5.0f, 20.0f};
};
