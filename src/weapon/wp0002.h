#pragma once
// The full-body hand and foot weapons of codes 6 and 14 (wp0002 family):
// both pieces of a slot sit on the player's root and carry the whole body's
// skeleton, which their motions animate with the player's action; a few of
// a piece's bones follow the player's hand or foot bones and the other
// pieces' bones are locked. Pieces 0 and 2 wear the prop wp000f.

#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/cPropWeapon.h"

#include <cstdint>

class wp0002 : public cCatalogueObj<cPropWeapon> {
public:
    using cCatalogueObj<cPropWeapon>::cCatalogueObj;

    static constexpr int kMotionCodes = 60;
    static constexpr int kLayoutFirstBone = 1, kLayoutLastBone = 62;
    // The pieces' effect banks (registered by the set packs wp00ac, wp00ad).
    static constexpr std::uint32_t kHandOwner = 0x30002, kFootOwner = 0x30041;
    static constexpr int kScrolledMeshes = 4;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void PostUpdate() override;
    void PlaySpecialEffect() override {}
    void SetMotion(int code) override;

    // 1 for the foot ids (wp0041-wp0044).
    bool IsFootId() const;
    // The piece is one of the id's own (hands 0-1, feet 2-3).
    bool OwnsPiece() const;
    // The piece's four meshes in the effect state.
    void ShowStateMeshes();

    float classFloat = 1.0f;
    float uvScroll[kScrolledMeshes] = {};

protected:
    int FollowUpCode(int code) const override { return code >= 48 && code <= 53 ? 47 : 0; }
    bool FiresSequenceEvents() override;

private:
    void CopyFootRotations();
    void ShowProp();
};
