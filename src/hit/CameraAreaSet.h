#pragma once
// The room's camera areas, which move the shown view inside them. Stand-in:
// no room has camera areas yet, so no area ever applies.

#include "platform/math/D3DXMath.h"

namespace CameraAreaSet {
// Camera manager start-up.
void Init();
// Once per frame: steps every active area.
void Update();
// Non-zero when an area applies at the view; fills the view offset's
// translation and rotation angles, (0, 0, 0, 1) each when none does.
int Query(D3DXVECTOR4* translation, D3DXVECTOR4* rotation, const D3DXVECTOR4& eye, const D3DXVECTOR4& target,
          const D3DXVECTOR4& up);
} // namespace CameraAreaSet
