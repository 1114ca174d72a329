#pragma once
// The finisher of the gm0180 family (gm0180-gm0184): the gunner pl0044 is
// seated on the gimmick's bone 8 and plays its finisher there. Least form
// until the family's classes exist: the call is logged and handed to the
// rider hook the player side installs.

class cObj;

namespace GunnerFinisher {
constexpr int kSeatBone = 8;
// The rider's seat on the gimmick's bone with the finisher's flag.
using RideHook = void (*)(cObj* rider, cObj* gimmick, int bone, int flag);
void SetRideHook(RideHook hook);
// "[gm0180] finisher" to the debug sink, then the hook; nothing for a null
// gimmick or rider. 1 when the hook ran.
int Start(cObj* gimmick, cObj* rider, int flag);
} // namespace GunnerFinisher
