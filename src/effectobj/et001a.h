#pragma once
// The timed blast et001a: a warning that follows the player (the action
// prompt 111 shown each warning frame), then a strike effect and, 4 frames
// later, one frame of a small sphere at the player's bone 0; then it
// lingers 121 frames and retires. Made by the paired-move prop et0062.

#include "effectobj/TimedBlasts.h"

class et001a : public cTimedBlast {
public:
    using cTimedBlast::cTimedBlast;

    static constexpr std::uint32_t kId = 0x6001a;
    static constexpr std::uint32_t kBank = 0x50228;
    static constexpr int kAttackType = 376, kPower = 0;
    static constexpr float kExtra = 900.0f, kExtraHard = 600.0f, kRadius = 0.2f;
    static constexpr int kPrompt = 111, kPromptPriority = 17;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
};
