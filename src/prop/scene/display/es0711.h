#pragma once
// The weapon display prop es0711: a set piece on the enemy base without
// enemy behaviour that carries four held weapons (0x30203), one 0x20403 and
// four 0x20404 on its bones. It keeps its model and expression in step
// (frozen while the pause bit is set) and passes disable, enable, mesh
// settings and its release on to its children; a child that was not made
// is skipped everywhere. Its weapons are carried by the held-weapon calls
// the weapon folder installs (without them: attached to the bone).

#include "obj/ChildFanOut.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneEventHooks.h"

#include <array>
#include <cstdint>

class es0711 : public cSceneHooked<cCatalogueObj<cEnemyObj>> {
public:
    static constexpr std::uint32_t kId = 0xb0711;
    static constexpr int kWeapons = 4;
    static constexpr int kLinks = 9;
    static constexpr std::uint32_t kWeaponId = 0x30203, kPieceId = 0x20403, kStandId = 0x20404;
    static constexpr std::uint32_t kPauseBit = 0x20000000;
    static constexpr float kWeaponScale = 30.0f;

    using cSceneHooked<cCatalogueObj<cEnemyObj>>::cSceneHooked;

    // The held weapon's attach to a holder's bone and its word that lets it
    // follow a holder without hit points.
    struct cWeaponCalls {
        cGameObj* (*attach)(cGameObj* weapon, cGameObj* holder, int bone) = nullptr;
        void (*followWithoutHp)(cGameObj* weapon, int on) = nullptr;
    };
    static void SetWeaponCalls(const cWeaponCalls& calls);

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;

    // Weapons 1-4, the 0x20403 object, the four 0x20404 objects.
    cObjRef links[kLinks];

private:
    ChildFanOut<kLinks> All() { return ChildFanOut<kLinks>(Slots()); }
    ChildFanOut<kLinks - kWeapons> NotWeapons()
    {
        return FanOut(links[4], links[5], links[6], links[7], links[8]);
    }
    std::array<cObjRef*, kLinks> Slots();
};
