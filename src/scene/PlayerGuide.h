#pragma once
// The player guide: a point the HUD's guide arrow leads the player to,
// within a range. Least form until the guide is drawn: the range and the
// target are kept; setting a target activates the guide. Game task only.

#include "platform/math/D3DXMath.h"

namespace PlayerGuide {

void SetRange(float range);
float Range();
void SetTarget(const D3DXVECTOR4& point);
const D3DXVECTOR4& Target();
int IsActive();
// The room scripts' guide direction and its mode (1 shows it, 0 not).
void SetDirection(const D3DXVECTOR4& direction);
const D3DXVECTOR4& Direction();
void SetMode(int mode);
int Mode();
// Range 0, no target, inactive.
void Reset();

} // namespace PlayerGuide
