#pragma once
// wp0128, the key weapon of room 0x110 and of the weapon stands: sent
// flying to a point (its action 7, the point its target), and the stands'
// calls: counted and logged (SetStand / ReturnToStand passed on to a wp0128
// as its anchor); nothing for a null object.

#include "platform/math/D3DXMath.h"

class cObj;
class cGameObj;

void Wp0128FlyTo(cObj* weapon, const D3DXVECTOR4& point);

enum class eWp0128Call : int { SetStand, ReturnToStand, Release, Drop, kCount };

// The stand it hangs on: bone, local offset and rotation (wp0128::SetAnchor).
void Wp0128SetStand(cObj* weapon, cGameObj* stand, int bone, const D3DXVECTOR4& offset, const D3DXVECTOR4& rotation);
// Back onto the stand (wp0128::ReturnToAnchor).
void Wp0128ReturnToStand(cObj* weapon);
// Its on-stand word raised (a stand made it or holds it); nothing for
// another class.
void Wp0128MarkOnStand(cObj* weapon);
// Let go by the stand, taken.
void Wp0128Release(cObj* weapon);
// Dropped by the stand.
void Wp0128Drop(cObj* weapon);
// The calls made so far of each kind (tests); Reset forgets them.
int Wp0128CallCount(eWp0128Call call);
void Wp0128ResetCalls();
