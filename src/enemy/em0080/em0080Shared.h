#pragma once
// What the em0080's files share: the frozen test, the game-flag word of
// the scripted states, and helpers of points and axes.

#include "obj/cObj.h"
#include "platform/math/D3DXMath.h"

class cGameObj;
class cObjRef;
class em0080;

namespace em0080Shared {

constexpr float kPi = 3.1415927f;
// The spawn words 0 and 4 by their names here: the kind, and the half
// bodies and scripted ending of the start damage.
inline constexpr auto spawnKind = &cObj::spawnKey;
inline constexpr auto startDamage = &cObj::spawnFlags;
constexpr int kAppWord = 2;
// Scripted control: no costume step, no loop sound, no timed state.
constexpr unsigned kScripted = 0xc0000000u;

// Objects are frozen as a whole (game-flag word 6, bit 0x20000000).
bool Frozen();
// A direction turned by a matrix (w 0).
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m);
// The point (x, y, z) of the object's root (its root bone, else its
// position and rotation).
D3DXVECTOR4 RootPoint(cGameObj& object, float x, float y, float z);

// The head's look at the player's head (its bone 5), this frame.
void LookAtPlayerHead(em0080& e);
// The turn toward the player, when there is one.
void FacePlayer(em0080& e, float rate, float maxStep);
// The motion selector of a held copy (wp0180, wp0182), when it is there.
void CopyMotion(const cObjRef& copy, int code);

} // namespace em0080Shared
