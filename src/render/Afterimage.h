#pragma once
// The afterimage: while it is requested, each frame's screen is copied into
// one of two frame-size targets and the other one (the previous frame) is
// drawn over the screen at half strength. The two targets swap roles every
// frame; the second one is made when the effect starts and given back a few
// frames after it ends.

#include <cstdint>

class cTargetTexture;

class cAfterimage {
public:
    // Frames after the end during which a new request is ignored.
    static constexpr int kCoolDownFrames = 3;

    // Inputs: whether the effect is requested this frame, the two targets
    // (`alternate` is created here on demand at width x height and released
    // here). State: active, starting, toggle, cool-down. Output: which target
    // receives the screen and which one is blended over it.
    void Update(bool requested, cTargetTexture* primary, cTargetTexture* alternate, std::int32_t width,
                std::int32_t height);
    // Back to the plain roles with the toggle cleared (after the targets
    // were recreated).
    void ResetTargets(cTargetTexture* primary, cTargetTexture* alternate);

    bool Active() const { return active_ != 0; }
    bool Starting() const { return starting_ != 0; }
    int CoolDown() const { return coolDown_; }
    cTargetTexture* CaptureTarget() const { return captureTarget; }
    cTargetTexture* BlendSource() const { return blendSource; }

private:
    int active_ = 0;
    int starting_ = 0;
    int toggle_ = 0;
    int coolDown_ = 0;
    cTargetTexture* captureTarget = nullptr;
    cTargetTexture* blendSource = nullptr;
};
