/*
 * Issues the draws and copies of one of three sequences, picked by the draw mode. The screen
 * filter copies the scene to screenCopyA, redraws it with depth of field if that is on, runs the
 * colour filter, then builds the glare in the filter target and adds it to the scene. The two
 * shadow modes form a pair: one fills the shadow mask and the other multiplies it onto the scene,
 * so the mask has to be drawn first. Between draws, glowLeftZero_ remembers whether the glare
 * targets already hold the result of a zero bright pass.
 */
#include "render/filter/cFilterRenderer.h"

#include "hw/app/GameFlags.h"
#include "render/filter/cFilterManager.h"
#include "render/filter/cFilterPassDevice.h"

#include <cmath>

namespace {

constexpr int kCullNone = 1;
constexpr int kCullCcw = 3;
constexpr int kFlagWord = 14;
constexpr float kQuadOffset = -0.5f;
constexpr float kGlareOffset = -1.5f;
constexpr int kBlurA = 0; // "Filter01"
constexpr int kBlurB = 1; // "Filter02"
constexpr int kDownsample = 3; // "Filter05"
const Hw::cColor kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Hw::cColor kBlurColour(1.0f, 1.0f, 1.0f, 2.0f);
const Hw::cColor kCompositeNear(1.0f, 1.0f, 1.0f, 0.0f);
const Hw::cColor kCompositeFar(1.0f, 1.0f, 1.0f, 0.3f);

// Needs kChain0 to kChain4 to stay consecutive in eFilterSurface: Level(3) is kChain0 + 3, which
// is kChain3.
eFilterSurface Level(int k) { return static_cast<eFilterSurface>(static_cast<int>(eFilterSurface::kChain0) + k); }

Hw::cColor Distances(const cFilterDof& dof) { return {dof.farFocus, dof.far, dof.nearFocus, dof.near}; }

cFilterQuad Quad(eFilterQuad type, int kind, eFilterSurface source, float x, float y, float w, float h,
                 const Hw::cColor& colour, int blend)
{
    cFilterQuad q{};
    q.quad = type;
    q.kind = kind;
    q.source = source;
    // The depth-of-field and shadow mask or apply quads replace this with a depth surface; for the
    // others it just repeats the source.
    q.source2 = source;
    q.x = x;
    q.y = y;
    q.width = w;
    q.height = h;
    q.colour = colour;
    q.blend = blend;
    q.params[0] = kWhite;
    q.params[1] = kWhite;
    return q;
}

// One blur level in place: blur with both kernels, copying back each time.
void Blur(cFilterPassDevice& device, int k)
{
    const cFilterRenderer::cLevel& l = cFilterRenderer::kChain[k];
    // Both kernels draw into the bound filter target and read the level's texture, so the copy
    // after the first is what lets the second work on its result.
    for (int kind : {kBlurB, kBlurA}) {
        device.DrawQuad(Quad(eFilterQuad::kFilter, kind, Level(k), kGlareOffset, kGlareOffset, l.width, l.height,
                             kBlurColour, kFilterBlendNone));
        device.CopyCurrentTo(Level(k), l.width, l.height);
    }
}

} // namespace

bool cFilterRenderer::ColourFilterIsIdentity(const cFilterRenderParams& p, const cToneMap& toneMap)
{
    const Hw::cColor& m = p.filterColor;
    // The alpha of the add constant is not compared; only its r, g and b decide.
    const Hw::cColor add = p.AddColorConstant();
    return toneMap.CurrentIsIdentity() && m.r == 1.0f && m.g == 1.0f && m.b == 1.0f && m.a == 1.0f &&
           p.addSaido.r == 0.0f && p.addSaido.g == 0.0f && p.addSaido.b == 0.0f && add.r == 0.0f && add.g == 0.0f &&
           add.b == 0.0f;
}

bool cFilterRenderer::GlowAddsNothing(const cFilterRenderParams& p)
{
    // Tests the alpha before ScreenFilter doubles it, which is enough because twice 0 is still 0.
    return p.glareColor.a == 0.0f;
}

bool cFilterRenderer::BrightPassGivesZero(const cFilterRenderParams& p, const Hw::cColor& screen)
{
    // 0 times a finite factor is 0 exactly; NaN and infinity are not.
    const auto zero = [](float value, float factor) {
        return std::isfinite(value) && std::isfinite(factor) && (value == 0.0f || factor == 0.0f);
    };
    // The factors must match the colour Glow gives the bright pass quad, channel by channel. Blue
    // has factor 0, so it only has to be finite: a screen of (0, 0, 0.7, 0) passes, while (0, 0,
    // 0, 1) with a glare scale of 0.5 fails on alpha.
    return zero(screen.r, p.glareThreshold) && zero(screen.g, p.filterColor.a) && zero(screen.b, 0.0f) &&
           zero(screen.a, p.glareScale);
}

void cFilterRenderer::Draw(const cFilterManager& manager, cFilterPassDevice& device)
{
    switch (drawMode) {
    case kShadowMask:
        Shadow(manager, device, false);
        break;
    case kShadowApply:
        Shadow(manager, device, true);
        break;
    // Any mode other than the two shadow ones ends up here.
    default:
        ScreenFilter(manager, device);
        break;
    }
}

void cFilterRenderer::OpenScreenPass(cFilterPassDevice& device)
{
    device.SetAlphaWrites(false);
    device.CopyScreenTo(eFilterSurface::kScreenCopyA);
    device.SetScreenMatrices();
    device.SetStates(kCullNone, false, false, false);
    device.SetAlphaWrites(true);
}

void cFilterRenderer::ScreenFilter(const cFilterManager& manager, cFilterPassDevice& device)
{
    const cFilterRenderParams& p = manager.RenderParams();
    const cFilterDof& dof = manager.Dof();
    const float s = dof.strength;
    Hw::cColor composite = p.glareColor;
    // Works on a copy, so the manager's parameters stay as they are; a glare alpha of 0.5
    // composites at 1.0.
    composite.a *= 2.0f;
    float width = 0.0f;
    float height = 0.0f;
    // The bright pass reads the copy of the screen as it came (no depth of
    // field redrew it); 0 from it leaves 0 in the whole chain.
    Hw::cColor screen;
    // Asked before OpenScreenPass, while the target the filter starts from is still bound. The
    // order of the tests matters too: screen is read only after the device has filled it in.
    // Without a bright pass (option 0) the chain starts from old contents, so nothing can be said
    // about zero.
    const bool zeroStart = filterOption_ != 0 && !(s > 0.0f) && device.ScreenIsOneColour(&screen) &&
                           BrightPassGivesZero(p, screen);

    OpenScreenPass(device);
    if (s > 0.0f) {
        device.ResetCopyProjection();
        device.SetAlphaWrites(false);
        device.SetTarget(eFilterSurface::kScene);
        device.SetAlphaWrites(false);
        device.RenderSize(&width, &height);
        // The scene is the target here, so the quad samples the copy of it made in OpenScreenPass.
        cFilterQuad q = Quad(eFilterQuad::kDepthOfField, dof.mode, eFilterSurface::kScreenCopyA, kQuadOffset,
                             kQuadOffset, width, height, kWhite, kFilterBlendAlpha);
        q.source2 = eFilterSurface::kSceneDepth;
        q.params[0] = Distances(dof);
        q.params[1] = {s, s, s, s};
        device.DrawQuad(q);
        // The colour filter and the bright pass both read screenCopyA; without this second copy
        // they would work from the picture before depth of field.
        device.CopyScreenTo(eFilterSurface::kScreenCopyA);
        device.SetAlphaWrites(true);
    }
    // Skipping is possible because the bound target already shows what the filter would write back
    // from screenCopyA.
    if (!skipNeutral_ || !ColourFilterIsIdentity(p, manager.ToneMap()))
        device.DrawColourFilter(p.filterColor, {p.addSaido.r, p.addSaido.g, p.addSaido.b, p.glareThreshold},
                                p.AddColorConstant(), manager.ToneMap().Current());
    device.SetStates(kCullNone, true, false, false);
    device.SetAlphaWrites(false);

    // The first zero frame still runs the glow, to bring the targets to zero; later ones skip it.
    // For zero, zero, lit, zero the glow runs, is skipped, runs and runs again.
    if (skipNeutral_ && zeroStart && glowLeftZero_) {
        // The targets and states end as after the glow.
        device.SetAlphaWrites(true);
    } else {
        Glow(p, device);
        // Updated only when the glow ran, so a lit frame clears it and forces the next zero frame
        // through the chain.
        glowLeftZero_ = zeroStart;
    }
    device.SetBackBuffer();
    device.SetTarget(eFilterSurface::kScene);
    if (!skipNeutral_ || !(zeroStart || GlowAddsNothing(p))) {
        // Read again because width and height are still 0 when depth of field was off.
        device.RenderSize(&width, &height);
        device.DrawQuad(Quad(eFilterQuad::kTexture, 0, eFilterSurface::kFilterTarget, 0.0f, 0.0f, width, height,
                             composite, kFilterBlendAdd));
    }
    device.SetStates(kCullCcw, true, true, true);
}

// The bright pass into the filter target, the blur chain and the levels
// summed back into the filter target.
void cFilterRenderer::Glow(const cFilterRenderParams& p, cFilterPassDevice& device) const
{
    // Stays bound for the whole glow: every level is drawn into the top left part of this target
    // and then copied out to its own texture.
    device.SetTarget(eFilterSurface::kFilterTarget);
    const cLevel& top = kChain[0];
    if (filterOption_ != 0) {
        device.DrawQuad(Quad(eFilterQuad::kBrightPass, 0, eFilterSurface::kScreenCopyA, kGlareOffset, kGlareOffset,
                             top.width, top.height, {p.glareThreshold, p.filterColor.a, 0.0f, p.glareScale},
                             kFilterBlendNone));
    }
    // Level 0 is taken from the target even when the bright pass was left out, in which case it
    // receives whatever the target held.
    device.CopyCurrentTo(Level(0), top.width, top.height);
    Blur(device, 0);
    for (int k = 1; k < kLevels; ++k) {
        // Reads the level above after its blur, so the softening builds up: level 1 is 160 x 80
        // from the blurred 320 x 176, and level 4 is 32 x 16.
        device.DrawQuad(Quad(eFilterQuad::kFilter, kDownsample, Level(k - 1), kGlareOffset, kGlareOffset,
                             kChain[k].width, kChain[k].height, kBlurColour, kFilterBlendNone));
        device.CopyCurrentTo(Level(k), kChain[k].width, kChain[k].height);
        Blur(device, k);
    }
    device.SetAlphaWrites(true);
    for (int k = 0; k < kLevels; ++k) {
        // Level 0 is drawn without blending to replace the leftovers of the small levels in the
        // target. Level 1 uses alpha blending, and levels 2 to 4 are added with a colour alpha of
        // 0.3. This makes the order of the loop part of the result.
        const int blend = k == 0 ? kFilterBlendNone : (k == 1 ? kFilterBlendAlpha : kFilterBlendAdd);
        device.DrawQuad(Quad(eFilterQuad::kTexture, 0, Level(k), kGlareOffset, kGlareOffset, top.width, top.height,
                             k < 2 ? kCompositeNear : kCompositeFar, blend));
    }
}

void cFilterRenderer::Shadow(const cFilterManager& manager, cFilterPassDevice& device, bool apply) const
{
    OpenScreenPass(device);
    device.ResetCopyProjection();
    device.SetAlphaWrites(false);
    device.SetTarget(eFilterSurface::kScene);
    device.SetAlphaWrites(false);
    float width = 0.0f;
    float height = 0.0f;
    device.RenderSize(&width, &height);
    const Hw::cColor distances = Distances(manager.Dof());
    if (!apply) {
        // Kind 0 is the quad that applies the mask, so requests are shifted up by one: request 2
        // draws kind 3.
        cFilterQuad q = Quad(eFilterQuad::kShadow, manager.Requests().shadowKindRequest + 1,
                             eFilterSurface::kScreenCopyA, kQuadOffset, kQuadOffset, width, height, kWhite,
                             kFilterBlendAlpha);
        q.source2 = eFilterSurface::kAuxDepth;
        q.params[0] = distances;
        device.DrawQuad(q);
        // The scene target serves as scratch space for the mask, so it has to be copied out before
        // the clear below wipes it.
        device.CopyCurrentTo(eFilterSurface::kShadowMask, width, height);
        // With the flag set only colour is cleared and z survives; otherwise both go.
        device.ClearScene(GameFlags::Test(kFlagWord, kFlagShadowKind3));
    } else {
        // Takes the mask saved by the earlier mask pass and multiplies it, with the shadow colour,
        // onto the scene.
        cFilterQuad q = Quad(eFilterQuad::kShadow, 0, eFilterSurface::kShadowMask, kQuadOffset, kQuadOffset, width,
                             height, shadowColour_, kFilterBlendMultiply);
        q.source2 = eFilterSurface::kAuxDepth;
        q.params[0] = distances;
        device.DrawQuad(q);
        // Brings screenCopyA up to date with the shadowed scene.
        device.CopyScreenTo(eFilterSurface::kScreenCopyA);
    }
    device.SetAlphaWrites(true);
    device.SetStates(kCullCcw, true, true, true);
    // Both shadow modes leave alpha writes off, unlike ScreenFilter, which ends with them on.
    device.SetAlphaWrites(false);
}
