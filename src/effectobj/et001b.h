#pragma once
// The timed blast et001b: em0000's ground strike. Made on the ground under
// the player, it warns for 60 frames where the player stood (it never
// follows), strikes one frame with a flat box, fades its warning over 30
// frames, lingers 121 frames and retires.

#include "effectobj/TimedBlasts.h"

class et001b : public cTimedBlast {
public:
    using cTimedBlast::cTimedBlast;

    static constexpr std::uint32_t kId = 0x6001b;
    static constexpr std::uint32_t kBank = 0x20000;
    static constexpr int kWarningEffect = 112, kWarningCue = 137;
    static constexpr int kAttackType = 374, kPowerEntry = 6;
    static constexpr float kFadeFrames = 30.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
};
