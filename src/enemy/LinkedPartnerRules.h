#pragma once
// The rules the enemy partners of the player's linked actions share.

#include "obj/cLinkedPartnerOps.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

// The press-counted holds of em0040 (286) and em0050 (287, 288): the step
// the player's phase moves the partner to (phases 1 to lastPhase: step
// 2 x phase, unless it is there or in the step after), whether the main player still holds the partner in its link,
// and the last blow: 1500 damage below 2 presses, 3000 below 5, else
// 5000, then the survivor's or the dead partner's action.
int LinkPhaseStep(int step, int linkState, int lastPhase);
bool HeldInPlayerLink(const cGameObj& partner);
int LinkPressDamage(int presses);
void TakeLinkPressBlow(cGameObj& partner, int presses, std::int32_t survived, std::int32_t died);

// Where the player stands for a partner's hold: 83 ahead of the partner and
// 1 up, turned by -120 degrees for side 1 and +120 for side 2 (another side
// no turn), facing back at it.
void PartnerStandPoint(cGameObj& partner, int side, D3DXVECTOR4* position, float* yaw);
