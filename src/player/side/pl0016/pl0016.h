#pragma once
// pl0016: the outfit overlays laid over the player (pl0016, pl0017, pl0019,
// pl001b, pl0032, pl003f). Every bone copies the player's bone of the same
// id; pl0019 and pl001b carry cloths, four wp0030 weapons and mesh groups
// that follow the player's weapons; pl0019 and pl0032 hang a costume part on
// the player. Shown only while the player wears outfit 0x10000 or 0x10020.
// The player is read through gPlayer every time, never held.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cCloth;
class cCostumePart;
class cMeshCtrl;
class cPlayerWeapon;
class pl0000;

class alignas(32) pl0016 : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kPl0016 = 0x10016, kPl0017 = 0x10017, kPl0019 = 0x10019, kPl001b = 0x1001b,
                                   kPl0032 = 0x10032, kPl003f = 0x1003f;
    static constexpr std::uint32_t kOutfitA = 0x10000, kOutfitB = 0x10020;
    static constexpr int kCloths = 5;
    static constexpr int kWeapons = 4;
    static constexpr int kMeshGroups = 4;

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override {}
    void PostUpdate() override;
    void SerialUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void SetMeshFlag10(int on) override;
    void SetMeshFlag20(int on) override;
    void UpdateFade() override {}
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    void SetDisabled(int on);
    cCloth* Cloth(int i) const;
    cMeshCtrl* MeshGroup(int i) const;
    cCostumePart* CostumePart() const;
    cPlayerWeapon* Weapon(int i) const;
    // pl0019 and pl001b: the weapons, cloths and mesh groups.
    bool Dressed() const { return objId == kPl0019 || objId == kPl001b; }

    std::int32_t weaponSetForced = 0;
    cObjRef costumePart;
    cObjRef weapons[kWeapons];
    std::int32_t showEnabled = 0;

private:
    static pl0000* Player();
    void SelectMeshGroups(pl0000* player);
    void GiveBackWeaponSet(pl0000* player);
    void HidePart();
    void ShowPart();
};

pl0016* AsPl0016(cObj* object);
