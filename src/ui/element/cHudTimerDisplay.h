#pragma once
// The timer display (element 0x14): a six-digit time in frames shown raw
// (ten-thousandths of a second) or as a clock, minutes x 10000 + seconds x
// 100 + hundredths, on the digit parts 15 (units) to 10. Six digits wrap:
// the time is reduced to them before it is converted, so no time
// overflows.

#include "ui/element/cHudBasicWork.h"

class cHudTimerDisplay : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x14;
    enum eMode : int { kClock = 0, kRaw = 1 };

    int Start() override;
    void Update() override;

    void SetTime(float frames)
    {
        time = frames;
        Redraw();
    }
    void SetModeRaw();
    void SetModeClock();
    void SetPosition(const D3DXVECTOR4& position) { SetPartPosition(1, position); }
    void Redraw();
    // The six digits shown for a time in a mode.
    static std::uint32_t ShownValue(float frames, int mode);

    std::int32_t mode = kRaw;
    float time = 0.0f;
    std::int32_t blinkCounter = 0;
};
