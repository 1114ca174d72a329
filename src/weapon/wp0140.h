#pragma once
// The simple props that carriers attach and switch: wp0152 (a rigid model)
// and wp0140-wp0143 (a model with two looks and, for wp0140 and wp0141, a
// motion). They follow their carrier's activity and mesh-flag-2 switch.
//
// Threads: category 7 on the MoveJob workers; only their own words.

#include "obj/cEnemyObj.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/EventFlagWord.h"

#include <cstdint>

// The frame of both: the time scale (and motion), the attach and the
// carrier's activity, gated by the enemy pause bit.
template <class Base>
class cSimpleWeaponProp : public cCatalogueObj<Base> {
public:
    using cCatalogueObj<Base>::cCatalogueObj;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

protected:
    // Model of the id, matrices, channel 2, mesh flags 2 and 0x10, layer
    // and sort key 8; 0 when the model does not load.
    int InitProp(bool bindMotion);
    bool stepsMotion_ = false;
};

class wp0152 : public cSimpleWeaponProp<cGameObj> {
public:
    using cSimpleWeaponProp<cGameObj>::cSimpleWeaponProp;
    static constexpr std::uint32_t kId = 0x30152;
    int Init() override;
};

class wp0140 : public cSimpleWeaponProp<cEnemyObj>, public cEventFlagWord {
public:
    using cSimpleWeaponProp<cEnemyObj>::cSimpleWeaponProp;
    static constexpr std::uint32_t kFirstId = 0x30140, kLastId = 0x30143;
    int Init() override;
    void EnterEventMode() override;
    void LeaveEventMode() override;
    // The carrier's call: the look of the alternate-look word.
    void ApplyLook();
    // The carriers' name for it.
    void SwapLook() { ApplyLook(); }

    std::int32_t alternateLook = 0;
};
