#pragma once
// The trailer body a road vehicle carries (gm0551, gm0552, gm0557,
// gm0558): its collision (attribute word 8), not targetable. The vehicle
// hands itself in (SetCarrier) and each frame puts the body on its bone
// 15 (FollowCarrier); after the body copies the vehicle's move record so
// what stands on it rides along. A retired vehicle is let go: the body
// stays where it was last put. Its meshes build their palettes during
// events 46-48.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cModelNode;

class gm0551 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50551;
    static constexpr std::uint32_t kIds[] = {0x50551, 0x50552, 0x50557, 0x50558};
    static constexpr int kCarrierBone = 15;
    static constexpr std::uint32_t kCollisionWord = 8;
    // Where the body sits in the bone's frame.
    static constexpr float kOffsetY = -2.7f, kOffsetZ = -7.88f;

    int Init() override;
    void Update() override {}
    void PostUpdate() override;
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;

    // Null lets the vehicle go.
    void SetCarrier(cGameObj* vehicle);
    cGameObj* Carrier() const;
    // On the vehicle's bone 15; nothing without a vehicle or the bone.
    void FollowCarrier();

    cObjRef carrier;
    const cModelNode* CarrierBone = nullptr;
};
