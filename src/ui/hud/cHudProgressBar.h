#pragma once
// The progress bar manager (position slot 10): a value between an empty and
// a full mark on the progress dial (element 0x10000030), followed by at
// most 0.1 a call and wobbling near full.

#include "ui/hud/cHudCockpitPanels.h"
#include "ui/hud/cHudManagerBase.h"

class cHudProgressBar : public cHudManagerBase {
public:
    static constexpr std::uint32_t kId = 0x10000030u;
    static constexpr int kSlot = 10, kLayer = 39;
    static constexpr std::uint32_t kMask = 0xFFFFFFEFu, kHiddenBit = 0x2000000u;
    static constexpr float kStep = 0.1f, kNearFull = 0.98f, kWobble = 0.01f;

    void Start();
    // The element about to be freed (null: every element) forgotten.
    void Forget(const cHudWork* work)
    {
        if (work == nullptr || work == dial)
            dial = nullptr;
    }
    void Reset() { Close(); }
    void Frame();
    void Set(float value, float full, float empty);
    void Close();

    float GetShown() const { return shownValue; }
    cHudProgressDial* GetDial() const { return dial; }
    // (value - empty) / (full - empty), 0 with a zero span.
    static float Ratio(float value, float full, float empty);

private:
    cHudProgressDial* dial = nullptr;
    float shownValue = 0.0f;
    float followed = 0.0f;
    std::int32_t requested = 0;
    std::int32_t restarted = 0;
    std::int32_t calls = 0;
};

cHudProgressBar& HudProgressBar();
