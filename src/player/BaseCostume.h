#pragma once
// The costume of any player-shaped character (the player, em1010): its
// model, cloths, banks and mesh groups onto a pl0000base, and its
// companion part on the wearer's bone 6. pl0000's members wrap these.

#include "obj/catalogue/pl0000base.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

namespace BaseCostume {

// The costume's look and effect banks (owners into `banks`), the motion
// layers, the mesh-group controllers (not applied), the costume's mesh
// flags and control bones. 0 without the costume, its model or the layers.
int LoadCostume(pl0000base& wearer, int costumeId, std::uint32_t (&banks)[4]);
// The part of the costume for the mode made in place of `current` (retired,
// inactive first when the costume has no default part); the new part or null.
cObj* AttachCostumePart(cGameObj& wearer, cObj* current, std::int32_t costume, int mode);
// The wearer's cloth step: the last position taken (the first call takes it
// as is); unless stopped, each cloth moved by the frame's movement, then one
// solver step at the wearer's time scale.
void StepCloths(pl0000base& wearer, D3DXVECTOR4& lastPosition, std::int32_t& positionSet, bool stopped);

} // namespace BaseCostume
