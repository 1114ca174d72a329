#pragma once
// The stacked count panels of the player (slot 11): panels 1 and 2
// (0x10010020) and 3 (0x10010021) over one shared frame (0x10010100).

#include "ui/hud/cHudCockpitPanels.h"
#include "ui/hud/cHudManagerBase.h"

class cHudInfoPanels : public cHudManagerBase {
public:
    static constexpr std::uint32_t kPanelId = cHudCountPanel::kFirstId, kThirdId = cHudCountPanel::kSecondId,
                                   kFrameId = 0x10010100u, kMask = 0xFFFF0010u;
    static constexpr int kSlot = 11, kPanels = 3;

    // The magic unit count (none: 0).
    static void SetMagicSource(int (*magicUnits)());

    void Start();
    void Reset();
    void Frame();
    void Forget(const cHudWork* work);
    // Panel 0..2 shows a of b.
    void Set(int panel, int a, int b);
    // Panels present (the icon and drain gauges read it).
    int Count() const;
    cHudCountPanel* GetPanel(int i) const { return i >= 0 && i < kPanels ? panels[i] : nullptr; }

private:
    cHudWork* frame = nullptr;
    cHudCountPanel* panels[kPanels] = {};
};

cHudInfoPanels& HudInfoPanels();
