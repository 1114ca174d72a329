#pragma once
// A running time shown as a dial whose pointer turns as the time runs out,
// with a second ring for long times and, when wanted, the time readout.
// Two instances: position slots 0 and 19.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cHudWork;
class cHudTimerDisplay;

class cHudTimerDial {
public:
    static constexpr std::uint32_t kSingleId = 0x10000101u, kRingId = 0x10000102u, kLongId = 0x10000103u,
                                   kReadoutId = 20u;
    static constexpr int kLayer = 15;
    static constexpr std::uint32_t kMask = 0xFFFF0000u;
    static constexpr float kLongFrom = 500.0f, kLongReadout = 5940.0f;
    static constexpr int kColours = 8;

    explicit cHudTimerDial(int slot = 0) : positionSlot(static_cast<std::uint8_t>(slot)) {}

    // The pulse factor a long dial takes for its fraction e when its pulse
    // restarts (the old factor when e is 0.05 or less).
    static float PulseFactor(float e, float old);
    // The fade of a single dial's colours: 1 before the threshold angle,
    // then 0.005 less a degree, 0 below 0.1.
    static float ColourFade(float total, float fraction);
    // The readout's height by vitality class (from the health units).
    static float ReadoutHeight(int healthUnits, int healthBonus);

    void Start();
    void Close();
    void Reset() { Close(); }
    void SetTime(float total, float remaining);
    void SetTimeWithReadout(float total, float remaining, float scaleTime);
    int Open(int isLong);
    void SetFrozen(int on) { frozen = on; }
    void SetFade(int on) { fadeState = on; }
    void SetPosition(const D3DXVECTOR4& point);
    void SetScale(float x);
    void SetLayerVisible(int visible);
    void Restart();
    void Frame();
    void Forget(const cHudWork* work);

    int IsShown() const { return shown; }
    int IsLong() const { return isLongDial; }
    float GetAngle() const { return angle; }
    float GetAlpha() const { return alpha; }
    float GetColourScale() const { return colourScale; }
    float GetReadoutValue() const { return readoutValue; }
    int IsReadoutLong() const { return readoutLong; }
    cHudWork* GetDial() const { return dial; }
    cHudWork* GetRing() const { return ring; }
    cHudWork* GetReadout() const { return readout; }

private:
    std::uint8_t positionSlot;
    D3DXVECTOR4 colours[kColours] = {};
    float total = 0.0f;
    float remaining = 0.0f;
    float scaleTime = 0.0f;
    cHudWork* dial = nullptr;
    cHudWork* ring = nullptr;
    cHudWork* readout = nullptr;
    float pulseCounter = 0.0f;
    float pulseFactor = 1.0f;
    std::int32_t isLongDial = 0;
    std::int32_t readoutWanted = 0;
    std::int32_t frozen = 0;
    std::int32_t fadeState = 0;
    std::int32_t shown = 0;
    float fadeAlpha = 1.0f;
    float angle = 0.0f;
    float alpha = 1.0f;
    float colourScale = 1.0f;
    float readoutValue = 0.0f;
    std::int32_t readoutLong = 0;
};
