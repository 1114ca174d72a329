#pragma once
// The marker a stunned object shows above its head (et0012): made when the
// stun needs it, kept 2 up the owner's up axis with its turn, started by the
// effect objects' hook when made, retired when the stun ends or the owner
// goes (the owner's release retires its slot).
//
// Threads: the owner's worker; the hook is installed at start-up.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

namespace StunMarker {

constexpr std::uint32_t kMarkerId = 0x60012;
constexpr float kHeight = 2.0f;

// What starts a marker just made (the effect objects install it).
using Start = void (*)(cObj* marker);
void SetStart(Start start);

// One frame of the owner's marker in the slot: while stunned, made on need
// and placed; otherwise retired and the slot cleared.
void Update(cGameObj& owner, cObjRef& slot, bool stunned, float height = kHeight);
// The same above one of the owner's bones, `height` up its up axis; from
// the owner's position `boneless` up when the bone is missing.
void UpdateOnBone(cGameObj& owner, cObjRef& slot, bool stunned, int bone, float height, float boneless);
// The same at a point of the bone's frame (its rotation applied, its
// position added), the marker made at the scale (0: its own); from the
// owner's position `boneless` up when the bone is missing.
void UpdateAtBonePoint(cGameObj& owner, cObjRef& slot, bool stunned, int bone, const D3DXVECTOR3& point,
                       float scale, float boneless = 0.0f);

} // namespace StunMarker
