#pragma once
// The opening's moving stage pieces gm01e0 to gm01e6 (gm01e1 carries
// gm01e2, gm01e3 carries gm01e4; gm01e6 follows gm01e3). Least forms until
// the gimmicks exist: the catalogue's game object with the entries room
// scripts call, each with a line.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class gm01e0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kFirstId = 0x501e0;
    static constexpr std::uint32_t kLastId = 0x501e6;

    // Effect n of the piece's own bank; its effects killed.
    void StartOwnEffect(int n);
    void KillOwnEffects();
    // Draw bit of the mesh's first batch cleared.
    void ClearMeshDrawBit(int mesh, std::uint32_t bit);

    std::int32_t ownEffect = -1;
    std::uint32_t hiddenMeshes = 0;
};
using gm01e1 = gm01e0;
using gm01e2 = gm01e0;
using gm01e3 = gm01e0;
using gm01e4 = gm01e0;
using gm01e6 = gm01e0;

// The object as a stage piece, or null.
gm01e0* AsStagePiece(cObj* object);
