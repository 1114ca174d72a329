#include "ui/hud/HudSidePlace.h"

D3DXVECTOR4 HudSidePlaceAt(const cHudSidePlace& row, const cHudSideState& state)
{
    D3DXVECTOR4 at = row.base;
    const int style = state.style;
    const bool shiftRoom = state.room == HudSide::kShiftRoom;
    const int panel = state.infoPanels == 1 ? 0 : 1;
    // Up in HUD style 1, down in the others.
    const float sense = style == 1 ? 1.0f : -1.0f;
    const float magic = (state.magicUnits > 8 ? HudSide::kMagicShift8 : 0.0f) +
                        (state.magicUnits > 16 ? HudSide::kMagicShift16 : 0.0f);
    if (state.infoPanels > 0) {
        if (style == 1)
            at.y = row.styleOnePanelY[panel];
        else
            at = D3DXVECTOR4(row.otherPanel[panel].x, row.otherPanel[panel].y, row.base.z, row.base.w);
        at.y += sense * magic;
    } else if (state.twoBarShown != 0 && style == 1) {
        at.y = row.twoBarY;
    } else {
        if (shiftRoom && !row.roomShiftAlways)
            at.x += HudSide::kRoomShiftX;
        if (style != 1)
            at.y += HudSide::kStyleDrop;
        // Beside the alternate display: up by the orb rows in HUD style 1,
        // down by 20 and the orb rows in the others.
        if (state.alternate != 0)
            at.y += style == 1 ? magic : -(HudSide::kAlternateShift + magic);
    }
    if (shiftRoom && row.roomShiftAlways)
        at.x += HudSide::kRoomShiftX;
    return at;
}
