#pragma once
// The effects tied to a motion: chains the effect code keeps for it, ended
// when the motion plays its next motion. The motion's owner attaches them;
// a motion without them has no effects to end.

#include <cstdint>

class cMotionEffects {
public:
    // A motion starts with these play flags (cMotion::kPlay...): chain A is
    // killed with kPlayKillEffectA, chain B always, chain C ended over the
    // fade unless kPlayKeepEffectC.
    virtual void OnPlay(std::uint32_t flags, float fadeFrames) = 0;

protected:
    ~cMotionEffects() = default;
};
