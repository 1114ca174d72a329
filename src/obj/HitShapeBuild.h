#pragma once
// Attack volumes from the shape windows of a motion sequence: a sphere,
// capsule or box placed by a bone of the attacking object, sized by its
// scale, with the attack's type and power.

#include "platform/math/D3DXMath.h"

struct SeqWindow;
class cAtHit;
class cGameObj;
class cModelNode;

// Builds the window's shape on the attack volume with target filter part
// (world space, the owner's own volumes never hit): shape 1 a capsule of
// half length size2 along the window's rotated y axis, shape 2 a box of half
// sizes (size, size2, size3) that ignores the scale, others a sphere; radii
// are size times the object's scale y (the attach parent's when attached). A
// direction code other than 0 gives the directed form, the code's vector
// through the root's matrix. Power = trunc(the attack power table's percent
// for (table, row), or the window's own power when table is -1, times
// powerFactor); the object's flag 0x20 marks the attacker lockable. False,
// with nothing built, when the window's bone is missing.
bool BuildHitShape(cGameObj& object, cAtHit* hit, const SeqWindow& shape, int part, int attackType,
                   float powerFactor, float extra, int table, int row);

// The same on the window's bone node, found by the caller (null: nothing
// built).
bool BuildHitShapeOn(cGameObj& object, const cModelNode* node, cAtHit* hit, const SeqWindow& shape, int part,
                     int attackType, float powerFactor, float extra, int table, int row);

// The window's frame: its Euler rotation (order ZYX) times the bone's world
// matrix.
D3DXMATRIX HitShapeFrame(const SeqWindow& shape, const D3DXMATRIX& bone);

// The direction vector of a window's direction code, in the object's root
// frame: 0 and 1 +z, 2 -z, 3 +x, 4 -x, 5 +y, 6 -y, 7 (0, 1, 1), 8 (0, -1, 1),
// any other +z.
D3DXVECTOR3 HitShapeDirection(int code);
