#pragma once
// The timed blast et001c: one of em0200's five ground pillars. After the
// delay of its variant (1: 15 frames ... 4: 60) it warns for 60 frames,
// then erupts with one frame of a tall box, lingers 121 frames and retires.

#include "effectobj/TimedBlasts.h"

class et001c : public cTimedBlast {
public:
    using cTimedBlast::cTimedBlast;

    static constexpr std::uint32_t kId = 0x6001c;
    static constexpr std::uint32_t kBank = 0x20200;
    static constexpr int kWarningEffect = 121, kStrikeEffect = 122, kWarningCue = 26;
    static constexpr int kAttackType = 371, kPower = 100;

    // The delay of a variant: 1..4 -> 15, 30, 45, 60; any other 0.
    static float DelayOf(int variant);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
};
