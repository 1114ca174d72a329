/*
 * Declares a gimmick whose PreUpdate and Update share one hit flag and its countdown.
 */
#pragma once
// The lock-on target gm0129: registers a hit on its capsule, then ignores
// hits for 180 frames.

#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;

class gm0129 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50129;
    // Counted down by the time scale, so at scale 0.5 it lasts twice as many frames.
    static constexpr float kCoolDown = 180.0f;
    static constexpr int kRefusedType = 277;
    static constexpr int kHitPoints = 129;
    static constexpr int kTimeChannel = 3;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    // Left empty because Update already refreshes the matrices.
    void PostUpdate() override {}

    cDmgWk* Capsule() const { return capsule_.Get(*this, 0); }

    cHitScr* collisionMesh = nullptr;
    // 1 from a registered hit until coolDown drops below 0; hits in between do not restart the
    // countdown.
    std::int32_t hitFlag = 0;
    float coolDown = 0.0f;

private:
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> capsule_;
};
