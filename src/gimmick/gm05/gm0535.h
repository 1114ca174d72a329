#pragma once
// gm0535, room r520's floor of 13 tiles: the middle one, a ring of eight
// and an inner cross of four; a tile the grounded player comes within 16 of
// turns from its "before" to its "after" mesh, once, with a cue at the
// player. An event command takes the floor away (inactive, collision off,
// its effect).

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class gm0535 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50535, kObjectId = kId;
    static constexpr int kTiles = 13, kTileCue = 10;
    static constexpr float kReachSq = 16.0f * 16.0f;

    int Init() override;
    void Update() override;
    // 0: the floor away.
    void SetSwitch(int value) override;

    // Tile i's point in world space.
    D3DXVECTOR4 TilePoint(int i);
    void CheckTiles();
    void SwitchTile(int i);
    bool IsSwitched(int i) const { return (switched & (1u << i)) != 0; }

    // The 13 bits of the tiles switched.
    std::uint32_t switched = 0;
};
