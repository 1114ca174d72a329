#pragma once
// Applies the screen filter to the finished scene: depth of field (when its
// strength is above 0), the colour filter, and the glare (bright pass into
// 320 x 176, a five-level blur chain and an additive composite). Two further
// modes draw the screen-space shadow mask and apply it.

#include "hw/color/cColor.h"

class cFilterManager;
class cFilterPassDevice;
class cToneMap;
struct cFilterRenderParams;

class cFilterRenderer {
public:
    enum eDrawMode { kScreenFilter = 0, kShadowMask = 1, kShadowApply = 2 };

    struct cLevel {
        float width, height;
    };
    static constexpr int kLevels = 5;
    static constexpr cLevel kChain[kLevels] = {{320, 176}, {160, 80}, {80, 48}, {48, 32}, {32, 16}};
    // GameFlags word 14 bit: the shadow kind is 3, keep z at the mask pass.
    static constexpr unsigned kFlagShadowKind3 = 0x4000;

    void SetDrawMode(int mode) { drawMode = mode; }
    // 0 leaves the bright pass out (the chain starts from what the target held).
    void SetFilterOption(int word) { filterOption_ = word; }
    // Leave out the passes that cannot change the picture: the colour
    // filter with the identity, the glow's composite of strength 0, and the
    // whole glow while its bright pass gives 0 in every pixel and the chain's
    // targets already hold what that leaves (models sample the filter target).
    void SetSkipNeutral(bool on) { skipNeutral_ = on; }
    void SetShadowColour(const Hw::cColor& colour) { shadowColour_ = colour; }
    // The colour filter gives screenCopyA back texel for texel: an identity
    // tone table, material (1, 1, 1, 1), no saturation shift, no add colour.
    static bool ColourFilterIsIdentity(const cFilterRenderParams& p, const cToneMap& toneMap);
    // The composite adds the glow times its alpha (twice the glare colour's):
    // with 0 it adds nothing.
    static bool GlowAddsNothing(const cFilterRenderParams& p);
    // The bright pass multiplies the screen by (glare threshold, filter
    // alpha, 0, glare scale): over a screen of this one colour it gives 0 in
    // every channel of every pixel, and so does the whole chain.
    static bool BrightPassGivesZero(const cFilterRenderParams& p, const Hw::cColor& screen);

    // Inputs: the manager's last transfer (renderer parameters, depth of
    // field, tone map, request words), the draw mode. Output: the passes,
    // issued through the device.
    void Draw(const cFilterManager& manager, cFilterPassDevice& device);
    // The per-frame hook of the manager's update: nothing to do per frame.
    void OnUpdate() {}

private:
    void ScreenFilter(const cFilterManager& manager, cFilterPassDevice& device);
    void Glow(const cFilterRenderParams& p, cFilterPassDevice& device) const;
    void Shadow(const cFilterManager& manager, cFilterPassDevice& device, bool apply) const;
    static void OpenScreenPass(cFilterPassDevice& device);

    int drawMode = kScreenFilter;
    int filterOption_ = 1;
    bool skipNeutral_ = false;
    // The filter target and the levels hold what the chain leaves from a
    // bright pass of 0.
    bool glowLeftZero_ = false;
    Hw::cColor shadowColour_{1.0f, 1.0f, 1.0f, 1.0f};
};
