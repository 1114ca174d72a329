#pragma once
// gm0211: gm0210 that can be held ajar (its wings forced to + and - the
// held angle after every update, whatever the swing does) and widened
// (longer, thicker wing volumes without the hit effect).

#include "gimmick/gm02/gm0210.h"

#include <cstdint>

class gm0211 : public gm0210 {
public:
    using gm0210::gm0210;

    enum eSignal : int { kSignalHoldAjar = 2, kSignalRelease = 3 };
    static constexpr float kAjarAngle = 0.1745329f; // 10 degrees

    int Init() override;
    void PostUpdate() override;
    // 2 holds it ajar (no wait before the next swing); 3 lets go and opens
    // it away from the player, held; other codes nothing.
    void SetSwitch(int code) override;

    void Widen();
    void SetWideHurtVolumes();

    float heldAngle = 0.0f;
    std::uint32_t holdFlag = 0;
};
