#pragma once
// Where the gauges beside the player gauge (the icon gauge and the drain
// gauge) stand: moved by the info panels below them, by the two-bar gauge
// in HUD style 1, down in the other styles, right in room 0x1B0, and with
// the orb rows above 8 and 16 magic units (under the info panels, or
// beside the alternate display, 20 further down outside HUD style 1).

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
constexpr float kAlternateShift = 20.0f, kMagicShift8 = 10.0f, kMagicShift16 = 12.0f;
} // namespace HudSide

struct cHudSideState {
    int infoPanels = 0, twoBarShown = 0, style = 0, room = 0;
    // The magic unit count and the player gauge's alternate display.
    int magicUnits = 0, alternate = 0;
};

D3DXVECTOR4 HudSidePlaceAt(const cHudSidePlace& row, const cHudSideState& state);
