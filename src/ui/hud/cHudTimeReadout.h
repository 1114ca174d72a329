#pragma once
// The time readout manager (position slot 0): while a time is set the core
// time readout (HudId 20) shows it, in the readout element's own format.

#include "ui/hud/cHudManagerBase.h"

class cHudTimerDisplay;

class cHudTimeReadout : public cHudManagerBase {
public:
    static constexpr std::uint32_t kId = 20u, kMask = 0xFFFF0000u;

    void Start();
    void Reset() { Close(); }
    void Frame();
    void Forget(const cHudWork* work);
    // Time in frames; the readout shows from the next frame on.
    void Set(float frames)
    {
        time = frames;
        shown = 1;
    }
    void Close();

    int IsShown() const { return shown; }
    float GetTime() const { return time; }
    cHudWork* GetElement() const { return element; }

private:
    cHudWork* element = nullptr;
    float time = 0.0f;
    std::int32_t shown = 0;
};

cHudTimeReadout& HudTimeReadout();
