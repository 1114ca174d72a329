#pragma once
// The rigid accessories a character wears (wp0120-wp0125): attached to
// their carrier by the carrier, active exactly while it is (and while
// their visible word is set), taking its mesh-flag-2 switch.
//
// Threads: category 7 on the MoveJob workers; only their own words and
// reads of the carrier's settled words (they run after it).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class wp0120 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kFirstId = 0x30120, kLastId = 0x30125;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    // The carrier's call on a piece that may be another class.
    static void SetVisible(cGameObj* piece, int on);

    std::int32_t visible = 1;
};

// The object as one of wp0120-wp0125, or null.
wp0120* AsWp0120(cObj* object);

// The worn props' common post-update: the attachment and matrices, and
// with a carrier its activity and mesh-flag-2 switch. Returns the carrier.
cGameObj* FollowCarrier(cGameObj& prop);
