/*
 * Creates the player's count panels on demand, places them and lets go of them. Set makes the
 * shared frame and the wanted panel when they are not held yet, then fills the panel; Frame places
 * whichever panels exist from the HUD style and the magic unit count. Start drops the pointers
 * without closing anything, while Reset closes what is held.
 */
#include "ui/hud/cHudInfoPanels.h"

#include "ui/hud/HudPositionSlot.h"

namespace {
cHudInfoPanels gInfoPanels;
int (*gInfoMagicUnits)() = nullptr;
} // namespace

cHudInfoPanels& HudInfoPanels()
{
    return gInfoPanels;
}

void cHudInfoPanels::SetMagicSource(int (*magicUnits)())
{
    gInfoMagicUnits = magicUnits;
}

void cHudInfoPanels::Start()
{
    positionSlot = kSlot;
    frame = nullptr;
    for (cHudCountPanel*& p : panels)
        p = nullptr;
}

void cHudInfoPanels::Reset()
{
    for (cHudCountPanel*& p : panels)
        HudCloseHeld(p);
    HudCloseHeld(frame);
}

void cHudInfoPanels::Forget(const cHudWork* work)
{
    if (work == nullptr || work == frame)
        frame = nullptr;
    for (cHudCountPanel*& p : panels) {
        if (work == nullptr || work == p)
            p = nullptr;
    }
}

int cHudInfoPanels::Count() const
{
    int n = 0;
    for (const cHudCountPanel* p : panels)
        n += p != nullptr ? 1 : 0;
    return n;
}

void cHudInfoPanels::Set(int panel, int a, int b)
{
    if (panel < 0 || panel >= kPanels)
        return;
    if (frame == nullptr)
        frame = CreateWork(kFrameId, HudWorkManager::kPriorityDefault);
    if (panels[panel] == nullptr) {
        // The cast gives null when no element was made or it is not a count panel, and the values
        // are then dropped.
        panels[panel] = dynamic_cast<cHudCountPanel*>(
            CreateWork(panel == 2 ? kThirdId : kPanelId, HudWorkManager::kPriorityDefault));
        if (panels[panel] == nullptr)
            return;
    }
    panels[panel]->LinkFrame(frame);
    panels[panel]->SetDisplayMask(kMask);
    panels[panel]->ShowValues(a, b);
}

void cHudInfoPanels::Frame()
{
    const int style = HudStyleWord();
    const int units = gInfoMagicUnits != nullptr ? gInfoMagicUnits() : 0;
    const float sign = style == 1 ? 1.0f : -1.0f;
    float x = -460.0f, y = 70.0f;
    if (units > 8)
        y += 10.0f * sign;
    // Both steps add up: with 17 units panel 0 sits at y 92 in style 1 (70 + 10 + 12) and at 48 in
    // any other style, and panel 1 at 130 less, -38 or -82.
    if (units > 16)
        y += 12.0f * sign;
    if (panels[0] != nullptr)
        panels[0]->SetPosition(D3DXVECTOR4(x - 38.0f, y, 0, 1));
    y -= 130.0f;
    if (panels[1] != nullptr)
        panels[1]->SetPosition(D3DXVECTOR4(x, y, 0, 1));
    if (panels[2] != nullptr) {
        const float b = y - 130.0f;
        panels[2]->SetPosition(D3DXVECTOR4(x - 22.0f, style == 1 ? b - 120.0f : b - 20.0f, 0, 1));
    }
}
