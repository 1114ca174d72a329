#pragma once
// gm0500, the shell that follows the player exactly (room 0x052 makes it
// while the player holds its prop): its own collision mesh and a query
// bound to itself. Without a player it keeps its last transform.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cColck;
class cHitScr;

class gm0500 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50500;
    static constexpr int kTimeChannel = 3;

    int Init() override;
    void PreUpdate() override {}
    // The player's pose: its update category runs before this one's, so the
    // pose read is the one the player's update of this frame left.
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    cColck* Query() const;
    cHitScr* collision = nullptr;
};

// The object as that class, or null.
gm0500* AsGm0500(cObj* object);
