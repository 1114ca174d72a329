#pragma once
// The two-handed weapon of hand weapon code 9 (wp0003, costume wp0026): its
// root follows the player's right hand and its bone 12 the left; four
// alternative meshes fade by bone channels of its motions; it can be thrown
// (a thrown copy, et0041, flies while the weapon hides) and wears a prop
// (wp0011) on the player's root.

#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/cPropWeapon.h"

#include <cstdint>

class wp0003 : public cCatalogueObj<cPropWeapon> {
public:
    using cCatalogueObj<cPropWeapon>::cCatalogueObj;

    static constexpr int kMotionCodes = 41;
    static constexpr int kFormMeshes = 4;
    // The shots' bank (registered by the set pack wp00a3).
    static constexpr std::uint32_t kShotOwner = 0x30003;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Fire(int kind) override;
    void SetMotion(int code) override;

    // Throws the copy when none flies: workG set, the returned flag cleared.
    void Throw();
    // The copy goes; workG and the returned flag are cleared.
    void CancelThrow();

    float classFloat = 1.0f;
    // 1 in the frame the thrown copy came back.
    std::uint32_t returned = 0;
    cObjRef thrown;
    // The last mesh of the four shown (the one Fire uses).
    std::uint32_t shownMesh = 0;

protected:
    int NextCode(int code, bool autoReturn) const override { return autoReturn && code != 0 ? 0 : -1; }

private:
    void StepEffectState();
    void StepThrown();
    void ShowMeshForms();
};
