#pragma once
// gm0520, the rising column of em0500's room: it rises without end,
// wrapping from its top back to its bottom, and at placement parameter 0
// makes the nine platforms gm0530 from placement entry 0 of gm0530 in room
// 0x530 (none, with a message, when the room has no such entry); that
// column itself starts deactivated and disabled.

#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0520 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50520, kObjectId = kId;
    static constexpr std::uint32_t kPlatformId = 0x50530;
    static constexpr int kPlatforms = 9, kPlatformRoom = 0x530;
    static constexpr float kRiseSpeed = 3.6f, kTop = 1424.0f, kBottom = -178.0f, kPlatformStep = 178.0f;
    // The room work bit that holds the column inactive.
    static constexpr int kHoldWord = 8;
    static constexpr std::uint32_t kHoldBit = 0x100;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // y wrapped into [bottom, top).
    static float Wrap(float y, float bottom, float top);
    int Platforms() const;

    float riseSpeed = kRiseSpeed;
    cObjRef platforms[kPlatforms];
    float top = kTop;
    float bottom = kBottom;
};
