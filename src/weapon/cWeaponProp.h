#pragma once
// The props worn with some weapons (wp000d-wp0011): plain objects attached
// to the player's root by their weapon, which copy a set of the player's
// bones onto their own bones of the same numbers and may carry cloth that
// collides with the player's body. The weapon shows or hides them each
// frame; a prop whose player is inactive hides itself.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cCloth;

class cWeaponProp : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    // One prop id: its files in its weapon's set pack, its links (own bone
    // from the same-numbered player bone) and link slots.
    struct cPropRow {
        std::uint32_t id;
        const char* model;
        const char* textures;
        const char* cloth;     // null: none
        const char* collision; // null: none
        const std::uint8_t* links;
        int linkCount;
        int linkSlots;
    };
    static const cPropRow* Row(std::uint32_t id);

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void UpdateCloth() override;

    cCloth* Cloth() const;

protected:
    // The prop's own step of the frame, after the follow of the player.
    virtual void StepAfterFollow() {}
    // The prop's own step before it (active or not: wp000f's motion runs on
    // while the prop is hidden).
    virtual void StepBeforeFollow() {}
    // The prop's own words after loading.
    virtual int InitOwn() { return 1; }

    const cPropRow* row_ = nullptr;
};

class wp000d : public cWeaponProp {
public:
    using cWeaponProp::cWeaponProp;
    // In cut-scenes meshes 2 and 3 draw in the overlay table, at order 19.
    static constexpr std::uint32_t kEventMeshFlag = 0x2000;
    static constexpr int kEventMeshOrder = 19;
    void OnEventBegin(int value) override;
    void OnEventEnd(int value) override;
};

class wp000e : public cWeaponProp {
public:
    using cWeaponProp::cWeaponProp;

protected:
    int InitOwn() override;
    // Group 1 (meshes 1 and 2) in cut-scenes and in the player's two
    // states, else group 0 (meshes 3 and 4).
    void StepAfterFollow() override;
};

class wp000f : public cWeaponProp {
public:
    using cWeaponProp::cWeaponProp;
    static constexpr std::uint32_t kBankOwner = 0x3000f;
    static constexpr std::uint32_t kNoLook = 4;

    // Shows mesh `look` (0-3; others none) and keeps the look.
    void SetLook(std::uint32_t newLook);
    void Release() override;

    std::uint32_t look = 0;
    std::uint32_t previousLook = kNoLook;
    std::uint32_t effectFlag = 0;
    float uvOffset[2] = {};

protected:
    int InitOwn() override;
    void StepBeforeFollow() override;
    void StepAfterFollow() override;

private:
    std::uint32_t bankHeld_ = 0;
};

class wp0010 : public cWeaponProp {
public:
    using cWeaponProp::cWeaponProp;
    void OnEventEnd(int value) override;

protected:
    int InitOwn() override;
};

// wp0011 is a plain prop with cloth.
using wp0011 = cWeaponProp;
