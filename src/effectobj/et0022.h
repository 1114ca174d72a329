#pragma once
// The placed collision pieces: stage collision that exists only in the
// frames in which something places it. et0022 is the player's pair (its
// steps of actions 3 and 6 ask the first piece, whose Update has the player
// place both); et0023 is placed under an object's bone 0 on demand. Both
// keep their pack's first collision mesh off (flag 2) in every other frame
// and draw nothing.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

// What the two pieces share: the model and the collision of their pack,
// off again in every PreUpdate.
class cPlacedPiece : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kOffFlag = 0x2;

    void PreUpdate() override;
    void PostUpdate() override {}

    cHitScr* PieceMesh() const { return pieceMesh; }

protected:
    // The model of "<pack>\<stem>.wmb"/".wtb", hidden, matrices saved, and
    // the pack's collision 0 switched off; 0 without the model.
    int InitPiece(const char* pack, const char* stem);
    // The matrices saved and the collision on for this frame.
    void SwitchOn();

    cHitScr* pieceMesh = nullptr;
};

class et0022 : public cPlacedPiece {
public:
    using cPlacedPiece::cPlacedPiece;

    static constexpr std::uint32_t kId = 0x60022;
    // The player's request, the value its yaw's bits.
    static constexpr std::int32_t kCommandPlaceRequest = 0x60022;

    int Init() override;
    void Update() override;

    // At the point, its forward axis along the facing; collision on for
    // this frame.
    void Place(const D3DXVECTOR4& point, const D3DXVECTOR3& facing);
    // The player's request through the piece's queue (nothing for an
    // object of another class).
    static void RequestPlace(cObj* piece, float yaw);

    std::int32_t placeRequest = 0;
    float requestYaw = 0.0f;
};

class et0023 : public cPlacedPiece {
public:
    using cPlacedPiece::cPlacedPiece;

    static constexpr std::uint32_t kId = 0x60023;

    int Init() override;
    void Update() override {}

    // Under the owner's bone 0 (0.8 up in the source's rotation) when the
    // 1.5 below it is clear of the stage: the collision on for this frame
    // and 1 (the owner sets its own support word). 0 without both objects
    // or the bone, or over the stage.
    int PlaceUnder(cGameObj* orientation, cGameObj* owner);
};
