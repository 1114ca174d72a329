#pragma once
// Where the gauges beside the player gauge (the icon gauge and the drain
// gauge) stand: moved by the info panels below them, by the two-bar gauge
// in HUD style 1, down in the other styles and right in room 0x1B0.

#include "platform/math/D3DXMath.h"

struct cHudSidePlace {
    D3DXVECTOR4 base;
    // The y under one or two info panels in HUD style 1, and the place in
    // the other styles.
    float styleOnePanelY[2];
    D3DXVECTOR4 otherPanel[2];
    // The y in HUD style 1 beside the two-bar gauge.
    float twoBarY;
    // The room shift also under panels or the two-bar gauge.
    bool roomShiftAlways;
};

namespace HudSide {
constexpr int kShiftRoom = 0x1B0;
constexpr float kRoomShiftX = 170.0f, kStyleDrop = 32.0f;
} // namespace HudSide

D3DXVECTOR4 HudSidePlaceAt(const cHudSidePlace& row, int infoPanels, int twoBarShown, int style, int room);
