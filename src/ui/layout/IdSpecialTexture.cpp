/*
 * Translates texture codes into the graphics layer's render targets and gives out their banks. The
 * accessors ask FrameTargets() anew on each call and keep nothing, so a target replaced there is
 * seen by the next look-up.
 */
#include "ui/layout/IdSpecialTexture.h"

#include "render/FrameTargets.h"

// The index checks below use kIdOffscreenTargets while the arrays belong to cFrameTargets; a
// smaller array there would let an index run past its end.
static_assert(kIdOffscreenTargets == cFrameTargets::kLayerTargets);

namespace {

constexpr std::uint16_t kScreenTargetA = 252;
constexpr std::uint16_t kScreenTargetB = 253;
constexpr std::uint16_t kPrevFrame = 254;
constexpr std::uint16_t kScreenCopy = 255;
constexpr std::uint16_t kOffscreenA = 256;
constexpr std::uint16_t kOffscreenB = kOffscreenA + kIdOffscreenTargets;

const cTextureBank* BankOf(const cTargetTexture* target)
{
    return target != nullptr ? &target->View() : nullptr;
}

} // namespace

cTargetTexture* ScreenTargetA()
{
    return &FrameTargets().screenCopyA;
}

cTargetTexture* ScreenTargetB()
{
    // This is the member prevScreen, a different one from the previousScreen pointer that
    // PrevFrameTarget returns.
    return &FrameTargets().prevScreen;
}

// Set by graphics start-up and after a reset only, never while the frame's
// jobs run; the afterimage's alternate capture target is never handed out.
cTargetTexture* PrevFrameTarget()
{
    return FrameTargets().previousScreen;
}

cTargetTexture* ScreenCopyTarget()
{
    return &FrameTargets().screenCopy;
}

cTargetTexture* OffscreenTargetsA(int i)
{
    return i >= 0 && i < kIdOffscreenTargets ? &FrameTargets().layerTargets[i] : nullptr;
}

cTargetTexture* OffscreenTargetsB(int i)
{
    return i >= 0 && i < kIdOffscreenTargets ? &FrameTargets().layerFloatTargets[i] : nullptr;
}

cTargetTexture* SceneCaptureTarget()
{
    return FrameTargets().sceneTexture;
}

int IdFindSpecialTexture(std::uint16_t code, const cTextureBank** bank)
{
    const cTargetTexture* target = nullptr;
    if (code > kIdLastSpecialTexture)
        return 0;
    // The ranges are tested from the top down, so each lower bound is enough: 275 is at least 272
    // and becomes OffscreenTargetsB(3). A refused code leaves the caller's bank pointer untouched.
    if (code >= kOffscreenB)
        target = OffscreenTargetsB(code - kOffscreenB);
    else if (code >= kOffscreenA)
        target = OffscreenTargetsA(code - kOffscreenA);
    else if (code == kScreenCopy)
        target = ScreenCopyTarget();
    else if (code == kPrevFrame)
        target = PrevFrameTarget();
    else if (code == kScreenTargetB)
        target = ScreenTargetB();
    else if (code == kScreenTargetA)
        target = ScreenTargetA();
    else
        return 0;
    *bank = BankOf(target);
    return 1;
}
