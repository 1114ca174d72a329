#pragma once
// Room 0x107, the liftable object field: em0100 in a square arena while
// large, medium and small liftable objects keep appearing on free cells of
// a 15 x 15 grid, the object best placed in front of the player is offered
// for lifting every frame, and a long fall is rescued.

#include "platform/math/D3DXMath.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
class cPlayerView;

class cR107 : public cRoom {
public:
    static constexpr int kLargeSlots = 8;
    static constexpr int kMediumSlots = 14;
    static constexpr int kSmallSlots = 22;
    static constexpr int kCells = 15;
    static constexpr float kCellSize = 12.0f;
    static constexpr float kGridX = -84.0f, kGridY = -40.0f, kGridZ = -84.0f;
    static constexpr float kBorder = 90.0f;
    static constexpr float kLargeRadius = 22.5f, kMediumRadius = 7.5f, kSmallRadius = 5.0f;
    static constexpr int kLargeLimit = 4, kMediumLimit = 7, kSmallLimit = 12;
    static constexpr float kGroundedHeight = 5.0f;
    static constexpr float kRetryFrames = 10.0f;
    static constexpr std::uint32_t kGm0110 = 0x50110, kGm0111 = 0x50111, kGm0112 = 0x50112, kGm0114 = 0x50114;
    static constexpr std::uint32_t kEm0100 = 0x20100;
    static constexpr std::uint32_t kOfferMask = 0xa0;

    const char* ClassName() const override { return "cR107"; }
    void Start() override;
    // Fall rescue, pool clean-up, grid rebuild, pool refill, offer.
    void Update() override;
    void Release() override {}

    // The cells within r + 6 of the point get the radius's value (nothing
    // for a point more than 80 above the grid).
    void MarkCells(const D3DXVECTOR4& point, float radius);
    // Blocked by the arena border or a marked cell (value 2 blocks only
    // radii below 7.5).
    bool IsBlocked(const D3DXVECTOR4& point, float radius) const;
    void RebuildGrid();
    void RefillPools();
    // The best candidate of the three pools within the squared distance
    // limit and the height window, or null.
    cGameObj* FindOffer(float distanceLimit, float heightWindow) const;
    // Both searches; the winner offered and its offer word set.
    cGameObj* Offer();
    cGameObj* OfferTo(cPlayerView* view);
    static std::int32_t CellValue(float radius);

    float fallFrames;
    cObjRef largeSlots[kLargeSlots];
    float largeTimers[kLargeSlots];
    cObjRef mediumSlots[kMediumSlots];
    float mediumTimers[kMediumSlots];
    cObjRef smallSlots[kSmallSlots];
    float smallTimers[kSmallSlots];
    std::int32_t cellGrid[kCells][kCells];
};
