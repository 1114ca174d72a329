#pragma once
// The guide directions objects ask (any worker; from their serial updates
// for a point that needs the frame's final state). At the serial point
// after the object phases the request of the highest priority wins, among
// equals the object placed last (the highest serial), and among one
// object's own asks its last; so the result does not depend on which worker
// ran last. The winner goes to the guide the scene installs; a frame
// without a request leaves the guide alone.

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace PlayerGuideRequests {

// What the guide takes: its mode and the direction point.
using Apply = void (*)(int mode, const D3DXVECTOR4& direction);
// The scene's guide (from a static initialiser); true.
bool SetApply(Apply apply);

void Ask(int mode, const D3DXVECTOR4& direction, int priority, std::uint32_t serial);
// The serial point: the winner to the guide; the requests forgotten. True
// when one was applied.
bool Settle();
int Pending();
// Forgets the requests (a scene start, the tests).
void Reset();

} // namespace PlayerGuideRequests
