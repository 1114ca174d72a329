/*
 * Answers whether the player touches a marker, asking the installed query first and measuring
 * distance only without one.
 */
#include "gimmick/gm0025Touch.h"

#include "obj/Player.h"
#include "obj/cGameObj.h"

namespace gm0025 {

namespace {
TouchQuery gTouchQuery = nullptr;
} // namespace

int IsTouched(cObj* marker)
{
    if (marker == nullptr)
        return 0;
    if (gTouchQuery != nullptr)
        return gTouchQuery(marker);
    if (gPlayer == nullptr)
        return 0;
    const D3DXVECTOR4& a = marker->Position();
    const D3DXVECTOR4& b = gPlayer->Position();
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Squared lengths avoid a root: exactly 6 units, 36 <= 36, still counts as touched.
    return dx * dx + dy * dy + dz * dz <= kTouchRange * kTouchRange ? 1 : 0;
}

void SetTouchQuery(TouchQuery query)
{
    gTouchQuery = query;
}

} // namespace gm0025
