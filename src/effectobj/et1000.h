#pragma once
// The player's companion objects et1000 to et1003, one class: inactive
// objects that stay with the player; et1001 and et1003 follow its x and z
// (their height stays), and et1003 keeps the spawn variant its debug room
// gives it (the scene's entry point). Least form until the effect objects
// exist: the catalogue's game object with the follow and a line when made.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class et1000 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x61000;
    static constexpr std::uint32_t kFollowerId = 0x61001;
    static constexpr std::uint32_t kEt1003 = 0x61003;

    int Init() override;
    void Update() override;
    // Whether this one follows the player (et1001, et1003).
    int FollowsPlayer() const { return objId == kFollowerId || objId == kEt1003 ? 1 : 0; }
};

// The object as a companion (any of its ids), or null.
et1000* AsEt1000(cObj* object);
