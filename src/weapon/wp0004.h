#pragma once
// The motion-driven weapons of codes 7 and 15 (wp0004 family: one hand or
// foot part a piece, or both in the combined piece 4) and the foot weapon
// of code 8 (wp0005, one object linked to both feet). Both sit on the
// player's root; wp0004's piece 0 wears the prop wp0010, wp0005 the prop
// wp000d.

#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/cPropWeapon.h"

#include <cstdint>

class wp0004 : public cCatalogueObj<cPropWeapon> {
public:
    using cCatalogueObj<cPropWeapon>::cCatalogueObj;

    static constexpr int kMotionCodes = 70;
    static constexpr int kCombinedPiece = 4;
    static constexpr int kLayoutFirstBone = 1, kLayoutLastBone = 24;
    // The shots' banks (registered by the set packs wp00ae and wp00af).
    static constexpr std::uint32_t kHandOwner = 0x30004, kFootOwner = 0x30045;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void PostUpdate() override;
    void Fire(int kind) override;
    void SetMotion(int code) override;

    bool IsFootId() const;

    float classFloat = 1.0f;

protected:
    // Codes 0-2 (the neutral and the combined pieces' motions) stay.
    int NextCode(int code, bool autoReturn) const override { return autoReturn && code > 2 ? 0 : -1; }
};

class wp0005 : public cCatalogueObj<cPropWeapon> {
public:
    using cCatalogueObj<cPropWeapon>::cCatalogueObj;

    static constexpr std::uint32_t kBankOwner = 0x30005;
    static constexpr int kScrolledMeshes[4] = {1, 2, 4, 5};

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void PostUpdate() override;
    // No motions of its own: the code is kept.
    void SetMotion(int code) override { PlayMotionCode(code, nullptr, nullptr, 0.0f); }

    float classFloat = 1.0f;
    float uvOffset[2] = {};
};
