#pragma once
// The player's companion objects et1000 to et1003, one class on the core
// pack's placeholder model, never drawn: et1000 carries the core pack's
// collision mesh "et1000.col" at a fixed transform; et1001 and et1003 carry
// a core effect and follow the player's x and z (their height stays where
// they were made); et1002 carries one at a fixed point. et1003 keeps the
// spawn variant its debug room gives it (the scene's entry point).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et1000 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x61000;
    static constexpr std::uint32_t kFollowerId = 0x61001;
    static constexpr std::uint32_t kFixedId = 0x61002;
    static constexpr std::uint32_t kEt1003 = 0x61003;
    static constexpr std::uint32_t kCoreBank = 1, kRoomZeroBank = 0xF000;
    static constexpr int kChallengeEffect = 252, kRoomEffect = 253, kRoomZeroEffect = 0;
    static constexpr std::uint32_t kQueryExclusion = 0x10000;

    // 0 without the placeholder model; et1000 without its mesh stands all
    // the same.
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    // Its effects killed, then the object's release.
    void Release() override;

    // Whether this one follows the player (et1001, et1003).
    int FollowsPlayer() const { return objId == kFollowerId || objId == kEt1003 ? 1 : 0; }
    // The bank and effect a carrier (not et1000) starts.
    void EffectOf(std::uint32_t* bank, int* effect) const;

    // Set while et1000's mesh is registered.
    std::int32_t meshRegistered = 0;
};

// The object as a companion (any of its ids), or null.
et1000* AsEt1000(cObj* object);
