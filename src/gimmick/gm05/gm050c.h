#pragma once
// gm050c, the carrier of room r510: its bone 1 carries the points of the
// duel; `restMatrix` is that bone's world matrix right after Init, the
// frame the room's carried points are given in.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm050c : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5050c;

    int Init() override;
    // Keeps bone 1's world matrix as the rest frame (the identity without
    // bone 1).
    void KeepRestMatrix();

    D3DXMATRIX restMatrix{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                          0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

gm050c* AsGm050c(cObj* object);

// The room object's model and collision mesh (flag 16 off, 32 and 64 on) as
// the carrier and the launcher take them; 0 without a model.
int InitCarrierModel(cRoomObj& object);
