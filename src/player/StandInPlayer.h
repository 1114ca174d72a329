#pragma once
// The player object until the player character exists: the placeholder
// object pl0010 and the body object of the costume rows are this class; the
// body sets gPlayer and the scene manager's player while it lives. It holds
// what the scenes read and set: hit points, centre, matrices, the settled
// and script-hold words; it stops and warps to idle when told.

#include "obj/cGameObj.h"

#include <cstdint>

class cObjHeap;

class cStandInPlayer : public cGameObj {
public:
    static constexpr std::uint32_t kPlaceholderId = 0x10010;
    static constexpr int kHitPoints = 1000;

    // Hit points, identity matrices and, for a body, gPlayer.
    int Init() override;
    void Update() override;
    void Release() override;

    // The player stops where it stands (and is settled).
    void Stop();
    // At the position facing the direction's yaw, in its idle action.
    void WarpToIdle(const D3DXVECTOR4& position, const D3DXVECTOR4& direction);

    int settled = 1;
    int scriptHold = 0;
};

// The body object of a costume variant (the first costume for an unknown one).
std::uint32_t PlayerBodyId(int variant);
// The factory's create function of the placeholder and the body rows.
cObj* CreateStandInPlayer(cObjHeap& heap);
// gPlayer as the stand-in, or null.
cStandInPlayer* StandInPlayer();

// The start pose of a scene entry: the checkpoint's respawn point when the
// checkpoint is valid, else the origin facing +z with no tilt.
void PlayerEntryPose(D3DXVECTOR4* position, D3DXVECTOR4* rotation, D3DXMATRIX* matrix);
// The player object at entry: pl0010, then the body of the progress
// record's variant (deactivated when GameFlags word 2 bit 0x100 is set),
// then the objects 0x61000 and 0x61001.
void SpawnPlayerDefault();

// The two companions of the player in some cut-scenes (pl0021 and pl0022,
// or pl004d and pl004e while the variant class is 1).
namespace EventCompanions {
void Create();
void Remove();
int Count();
} // namespace EventCompanions
