#pragma once
// The spinning blade gm0109: it turns 15 degrees a frame about its root
// bone and keeps a flat attack box under the blade, except while the
// player is protected (it spins on, harmless).

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cHitScr;

class gm0109 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50109;
    static constexpr float kTurn = 0.2617994f;
    static constexpr int kAttackType = 393, kAttackPower = 200;
    static constexpr int kTimeChannel = 3;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    cAtHit* Blade() const { return blade_.Get(*this, 0); }

    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;
    // The blade's box was set this frame (tests read it).
    std::int32_t attackOn = 0;

private:
    cObjMemberCache<cAtHit, ObjMem::AtHit, 1> blade_;
};
