#pragma once
// Pieces the attack and damage volumes share: bone binding, points through
// a matrix and box planes from the unit cube.

#include "hit/geom/GeomTypes.h"
#include "platform/math/D3DXMath.h"

class cHitVolumeOwner;

namespace HitVolume {

// The cube's corners (half extent 1) and its faces as corner triples.
extern const D3DXVECTOR4 kCubeCorners[8];
extern const int kCubeFaces[6][3];

// p turned by m's 3x3 part plus its translation; w = 1.
D3DXVECTOR4 Through(const D3DXVECTOR4& p, const D3DXMATRIX& m);
// The bone's matrix when owner is non-null, the id below 240 and the bone
// present; else null (the caller keeps its binding).
const D3DXMATRIX* FindBone(const cHitVolumeOwner* owner, int boneId);
// The SetBone rule shared by both volumes; stores owner first.
int SetBoneSlot(const D3DXMATRIX* (&bones)[2], cHitVolumeOwner*& ownerSlot, cHitVolumeOwner* owner, int boneId,
                int slot);
// The six face planes of the cube scaled by scale (component-wise) and put
// through m.
void BuildBoxPlanes(Geom::PlaneRecord planes[6], const D3DXVECTOR4& scale, const D3DXMATRIX& m);
// The reach of that box from m's translation: no corner lies farther, and
// with near-square axes no point within r of all six planes lies farther
// than the reach plus 2r. Infinite when the axes are degenerate or skewed
// (such planes can take in points anywhere), so nothing is ruled out.
float BoxReach(const D3DXVECTOR4& scale, const D3DXMATRIX& m);
// True when points p and q (p twice for one point) both lie beyond the
// reach plus 2r (plus a rounding margin) from m's translation: then no
// plane test of the box with radius r can take either in.
bool BeyondBox(const D3DXVECTOR4& p, const D3DXVECTOR4& q, float r, const D3DXMATRIX& m, float reach);
// atan2(d.x, d.z).
float Yaw(const D3DXVECTOR4& d);

} // namespace HitVolume
