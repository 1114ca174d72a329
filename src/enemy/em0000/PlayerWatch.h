#pragma once
// What the em0000 decisions read of the player (gPlayer). A player object
// that is not the player class has only its position, axes and ground
// flag; its other words read as clear.

#include "platform/math/D3DXMath.h"

class cObj;

namespace em0000Player {

// The object the player holds or hangs on (a pole, a device, a prop).
cObj* HeldObject();
// 1 while a paired move of the player runs (its busy word), and the
// object it runs with.
int IsPairedBusy();
cObj* PairedPartner();
int IsGrounded();
// Its up axis (world y without a player).
D3DXVECTOR3 UpAxis();

} // namespace em0000Player
