#pragma once
// The track follower gm010a: an unseen carrier of a looping effect that the
// player's track ride makes. Once started it stands each frame where the
// room's camera track maps the player, on the ground, facing the point the
// track maps 5 units ahead of the player.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm010a : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5010a;
    static constexpr float kAhead = 5.0f, kGroundDrop = 15.0f;
    static constexpr std::uint32_t kGroundMask = 0x100;
    static constexpr int kTimeChannel = 3;
    // The ride's request (its SetAction): start.
    static constexpr int kActionStart = 1;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // Cues 0 and 1 and the looping effect 0, once.
    void Start();

    cOwnEffectBank bank;
    cHitScr* collisionMesh = nullptr;
    std::int32_t started = 0;
};
