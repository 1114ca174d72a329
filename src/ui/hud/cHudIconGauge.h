#pragma once
// The icon gauge manager (position slot 7): an icon of the gauge's key and
// a bar that follows the posted value, 10% of the way a frame (element
// 0x10000501).

#include "ui/hud/HudSidePlace.h"
#include "ui/hud/cHudManagerBase.h"

class cHudIconGauge : public cHudManagerBase {
public:
    static constexpr std::uint32_t kId = 0x10000501u;
    static constexpr int kSlot = 7, kPriority = 255, kLayer = 14, kSpecialKey = 4;
    static constexpr std::uint32_t kMask = 0xFFFF0000u;
    static constexpr float kStep = 0.1f, kSnap = 0.01f;

    // Where the gauges beside the player gauge read the room, the HUD's
    // info panels, the magic unit count and the player gauge's alternate
    // display (none: room 0, the info panels' own count, 0, 0).
    struct cSource {
        int (*room)() = nullptr;
        int (*infoPanels)() = nullptr;
        int (*magicUnits)() = nullptr;
        int (*alternate)() = nullptr;
    };
    static void SetSource(const cSource& source);
    // The row's place from that source, the style and the two-bar word.
    static D3DXVECTOR4 SidePlace(const cHudSidePlace& row, int twoBarShown);

    // The icon pattern of a key, -1 for none.
    static int PatternOfKey(int key);
    static int IsSpecialKey(int key) { return key == kSpecialKey ? 1 : 0; }

    void Start();
    // The element about to be freed (null: every element) forgotten.
    void Forget(const cHudWork* work)
    {
        if (work == nullptr || work == element)
            element = nullptr;
    }
    void Reset();
    void Frame();
    void Post(int key, float maximum, float value);
    void End() { endRequest = 1; }
    void Close();
    void SetTwoBarShown(int shown) { twoBarShown = shown; }
    void Fade(int out);

    cHudWork* GetElement() const { return element; }
    float GetFillSource() const { return fillSource; }
    float GetBarFill() const { return barFill; }
    int GetKey() const { return key; }
    int IsClosing() const { return closing; }

private:
    void Open(int newKey, float newMaximum, float newValue);
    void ShowIcon();
    void ApplyBar();

    float value = 0.0f;
    float maximum = 0.0f;
    std::int32_t key = -1;
    float fillSource = 0.0f;
    float fillMaximum = 0.0f;
    float target = 0.0f;
    std::uint8_t special = 0;
    std::uint8_t closing = 0;
    cHudWork* element = nullptr;
    std::int32_t pendingKey = -1;
    float pendingMaximum = 0.0f;
    float pendingValue = 0.0f;
    std::int32_t pending = 0;
    std::uint8_t endRequest = 0;
    std::int32_t twoBarShown = 0;
    std::uint8_t placed = 0;
    float barFill = 0.0f;
};

cHudIconGauge& HudIconGauge();
