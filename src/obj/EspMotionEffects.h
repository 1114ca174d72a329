#pragma once
// The three effect handles an object ties to its motion: every effect
// started through one chains on it, and the motion's next play kills A
// (when asked), kills B and ends C over the motion's fade (unless kept).

#include "obj/EspHandle.h"
#include "model/cMotionEffects.h"

class EspMotionEffects final : public cMotionEffects {
public:
    void OnPlay(std::uint32_t flags, float fadeFrames) override;

    EspHandle effectA;
    EspHandle effectB;
    EspHandle effectC;
};
