#include "ui/hud/HudSidePlace.h"

D3DXVECTOR4 HudSidePlaceAt(const cHudSidePlace& row, int infoPanels, int twoBarShown, int style, int room)
{
    D3DXVECTOR4 at = row.base;
    const bool shiftRoom = room == HudSide::kShiftRoom;
    const int panel = infoPanels == 1 ? 0 : 1;
    if (infoPanels > 0) {
        if (style == 1)
            at.y = row.styleOnePanelY[panel];
        else
            at = D3DXVECTOR4(row.otherPanel[panel].x, row.otherPanel[panel].y, row.base.z, row.base.w);
    } else if (twoBarShown != 0 && style == 1) {
        at.y = row.twoBarY;
    } else {
        if (shiftRoom && !row.roomShiftAlways)
            at.x += HudSide::kRoomShiftX;
        if (style != 1)
            at.y += HudSide::kStyleDrop;
    }
    if (shiftRoom && row.roomShiftAlways)
        at.x += HudSide::kRoomShiftX;
    return at;
}
