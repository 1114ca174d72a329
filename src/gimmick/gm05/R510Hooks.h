#pragma once
// What room r510's gimmicks ask of the room above them: the room installs
// each call as it starts and clears them all at its release. A call not
// installed answers 0 (IsEnding), leaves the output as it is
// (CarrierPointToWorld), does nothing (PlaySideCues) or answers 1
// (PlaceForRide).

#include "platform/math/D3DXMath.h"

class cGameObj;

namespace R510Hooks {

// 1 while the room's ending bit is set.
using IsEndingHook = int (*)();
void SetIsEnding(IsEndingHook hook);
int IsEnding();

// The point of the carrier's rest frame where the carrier has carried it.
using CarrierPointHook = void (*)(D3DXVECTOR4* out, const D3DXVECTOR4& point);
void SetCarrierPointToWorld(CarrierPointHook hook);
void CarrierPointToWorld(D3DXVECTOR4* out, const D3DXVECTOR4& point);

// The cue pair at the two points of the side (0 or 1; others nothing).
using SideCuesHook = void (*)(int side, int cueA, int cueB);
void SetPlaySideCues(SideCuesHook hook);
void PlaySideCues(int side, int cueA, int cueB);

// Places the player and the rival for the ride on the flying body; 1 when
// done (or when they are missing).
using PlaceForRideHook = int (*)(cGameObj* body);
void SetPlaceForRide(PlaceForRideHook hook);
int PlaceForRide(cGameObj* body);

// Every hook cleared (the room's release).
void ClearAll();

} // namespace R510Hooks
