#pragma once
// gm0507, the missile of the double's fight: in this build its owner link
// alone. The double that throws it (spawn word 2 at 1) links itself as the
// missile's owner and holds the missile by its own reference; each link
// clears itself when the other object goes. The missile's flight, homing
// and linked sequence come with the gimmick's own bodies.

#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0507 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50507;
    // Spawn word A: a missile the double throws, or one the room mounts
    // on its carrier.
    static constexpr std::uint32_t kThrown = 1;
    static constexpr std::uint32_t kMounted = 2;

    // The room object's model (0 without one); no owner yet.
    int Init() override;

    // The double that threw the missile (null: none, or it has retired;
    // the reference itself clears when the double is deleted).
    // The owner is also the missile's partner, the object the player's
    // hold on the missile reads; each update copies the link into it (null
    // once the owner is gone).
    void SetOwnerLink(cGameObj* owner)
    {
        ownerLink.Set(owner);
        partner = OwnerLink();
    }
    cGameObj* OwnerLink() const;
    void Update() override;

    cObjRef ownerLink;
};

// The object as a gm0507, or null.
gm0507* AsGm0507(cObj* object);
