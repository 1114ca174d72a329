#pragma once
// The accessory object et0010 (the player holds two, accessoryPropA and
// accessoryPropB). Least form until its effects are built: the active
// timer that the accessory action sets, counted down by its update.
// Built by its catalogue class; its model comes from its pack.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class et0010 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60010;
    static constexpr float kActiveFrames = 600.0f;

    void Update() override;

    // The active timer set to 600 frames; nothing for an object of another
    // class.
    static void Activate(cObj* prop);
    // 1 while the active timer is positive.
    static int IsActive(const cObj* prop);

    float activeTimer = 0.0f;
};
