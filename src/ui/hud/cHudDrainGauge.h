#pragma once
// The drain gauge manager (slot 2) of player-side objects: a bar
// (0x30000007) over its frame (0x30000006) taking its low look from
// 0x30000008 below 30%. It stands beside the player gauge as the icon
// gauge does (moved by the info panels and the two-bar gauge).

#include "platform/math/D3DXMath.h"
#include "ui/hud/cHudManagerBase.h"

class cHudDrainGauge : public cHudManagerBase {
public:
    static constexpr std::uint32_t kFrameId = 0x30000006u, kBarId = 0x30000007u, kLookId = 0x30000008u,
                                   kMask = 0xFFFF0000u;
    static constexpr int kSlot = 2;
    static constexpr float kLow = 0.3f, kLowSpeed = 100.0f;

    void Start();
    void Reset() { Close(); }
    void Frame();
    void Forget(const cHudWork* work);
    void Show(float value, float maximum);
    void SetVisible(int on) { visible = on; }
    // The facade's two-bar-gauge-shown word, handed on every frame.
    void SetTwoBarShown(int shown) { twoBarShown = shown; }
    const D3DXVECTOR4& GetPlace() const { return place; }
    void Close();

    int IsShown() const { return requested; }
    float GetRatio() const { return ratio; }
    int IsLow() const { return low; }
    cHudWork* GetBar() const { return bar; }
    // value / maximum, 0 with a zero maximum, within 0..1.
    static float Ratio(float value, float maximum);

private:
    cHudWork* frame = nullptr;
    cHudWork* bar = nullptr;
    cHudWork* look = nullptr;
    float value = 0.0f, maximum = 0.0f, ratio = 0.0f;
    std::int32_t requested = 0, visible = 1, low = 0, twoBarShown = 0;
    D3DXVECTOR4 place{0, 0, 0, 0};
};

cHudDrainGauge& HudDrainGauge();
