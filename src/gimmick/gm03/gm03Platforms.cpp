/*
 * Each platform sets its mode bits, batch value or effect bank in Configure and leaves most of the
 * frame to the base platform. Those with a surface of their own answer IsInArea from fixed shapes,
 * a set of quads or a cylinder. gm0302 adds a countdown: showing it refills the time, Update
 * drains it by the time scale, and the fade starts when it runs out. gm0335 starts a burst and
 * deactivates itself as its fade-out begins.
 */
#include "gimmick/gm03/gm03Platforms.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "sound/SoundApi.h"

namespace {

constexpr int kBatchValue = 1;
constexpr int kBurstEffect = 1;
constexpr int kLandedCue = 0;
constexpr std::uint32_t kBurstKey = 0x80000000u;

// Stops at the first quad that holds the point, so neighbouring quads may overlap at their seams;
// quads after the hit are not drawn in that call.
template <std::size_t N>
int InAnyArea(cFloatPlatformObj& platform, const PlatformArea (&areas)[N], const D3DXVECTOR3& point)
{
    for (const PlatformArea& a : areas) {
        platform.DrawArea(&a);
        if (cFloatPlatformObj::IsInQuadAreas(a, point) != 0)
            return 1;
    }
    return 0;
}

} // namespace

// ---- gm0302

void gm0302::Configure()
{
    SetModeBits(kModeInert);
    PlayMotion("gm0302.dat\\gm0302_000.mot", "gm0302.dat\\gm0302_000.seq");
}

// Showing the platform again while it is shown refills the time, so repeated calls prolong its
// stay.
void gm0302::SetShown(int on)
{
    cFloatPlatformObj::SetShown(on);
    timeLeft = on != 0 ? lifetime : 0.0f;
}

void gm0302::FadeShown(int on)
{
    cFloatPlatformObj::FadeShown(on);
    timeLeft = on != 0 ? lifetime : 0.0f;
}

void gm0302::Update()
{
    cFloatPlatformObj::Update();
    // With auto-hide off or the platform hidden, the time left is kept as it is.
    if (autoHide == 0 || shown == 0)
        return;
    // At time scale 1 a lifetime of 2 goes 1, 0 and the fade starts in the second frame; a
    // lifetime of 0 fades in the first counted frame.
    if (timeLeft > 0.0f)
        timeLeft -= timeScale;
    if (timeLeft <= 0.0f) {
        timeLeft = 0.0f;
        FadeShown(0);
    }
}

// ---- gm0330, gm0331

const PlatformArea gm0330::kAreas[4] = {
    {{{-13.76f, 0.03f}, {-3.69f, -6.21f}, {-1.67f, -0.16f}, {-3.68f, 6.39f}}, 0.5f, 10.5f},
    {{{-3.57f, -5.83f}, {5.03f, -6.01f}, {4.94f, 5.96f}, {-3.71f, 5.94f}}, 0.5f, 10.5f},
    {{{4.65f, -4.96f}, {10.43f, -4.97f}, {15.05f, 4.78f}, {4.63f, 4.94f}}, 0.5f, 10.5f},
    {{{10.34f, -4.75f}, {13.8f, -2.29f}, {16.65f, 1.64f}, {14.93f, 4.74f}}, 0.5f, 10.5f},
};

void gm0330::Configure()
{
    SetModeBits(kModeGravity);
    SetBatchValue(kBatchValue);
}

int gm0330::IsInArea(const D3DXVECTOR3& localPoint)
{
    return InAnyArea(*this, kAreas, localPoint);
}

const PlatformArea gm0331::kAreas[3] = {
    {{{-13.09f, -7.91f}, {6.32f, -8.09f}, {6.12f, 9.4f}, {-12.92f, 9.55f}}, 4.0f, 14.0f},
    {{{5.99f, -3.16f}, {10.72f, -0.94f}, {10.86f, 9.44f}, {5.9f, 9.5f}}, 4.0f, 14.0f},
    {{{10.61f, 1.62f}, {12.38f, 2.78f}, {12.49f, 9.46f}, {10.73f, 9.46f}}, 4.0f, 14.0f},
};

void gm0331::Configure()
{
    SetModeBits(kModeBob | kModeGravity);
    SetBatchValue(kBatchValue);
}

int gm0331::IsInArea(const D3DXVECTOR3& localPoint)
{
    return InAnyArea(*this, kAreas, localPoint);
}

// ---- gm0332

void gm0332::Configure()
{
    SetBatchValue(kBatchValue);
    LoadEffectBank(0x50332, "gm0332");
}

// A code other than 0 or 1 leaves both collision and activity unchanged.
void gm0332::SetSwitch(int code)
{
    if (code == 0) {
        MeshOn();
        Activate();
    } else if (code == 1) {
        MeshOff();
        Deactivate();
    }
}

void gm0332::SetHitAttrs(int on)
{
    if (on != 0) {
        SetMeshAttrBit(0);
        SetMeshAttrBit(1);
    } else {
        ClearMeshAttrBit(0);
        ClearMeshAttrBit(1);
    }
}

// ---- gm0335

const PlatformCylinder gm0335::kOnSwitch{0.0f, 2.0f, 0.0f, 4.5f, 2.0f};
const PlatformCylinder gm0335::kAlone{0.0f, 5.0f, 0.0f, 4.5f, 5.0f};

void gm0335::Configure()
{
    SetBlendMode(1);
    SetMeshFlag40(0);
    LoadEffectBank(kBank, "gm0335");
    SetEffectNo(0);
    // At an x scale of 2 or more the gravity bit stands alone; a smaller platform gets the bob and
    // dip bits too.
    SetModeBits(Scale().x >= 2.0f ? kModeGravity : kModeBob | kModeDip | kModeGravity);
    PlayMotion("gm0335.dat\\gm0335_000.mot", nullptr);
}

int gm0335::IsInArea(const D3DXVECTOR3& localPoint)
{
    const PlatformCylinder& c = IsOnGm0302() != 0 ? kOnSwitch : kAlone;
    DrawArea(&c);
    return IsInCylinderArea(c, localPoint);
}

void gm0335::OnPlayerLanded()
{
    HwDebugPrint("[gm0335] landed dip\n");
    SoundPlaySeOnObject("gm0335", kLandedCue, this, -1);
}

int gm0335::ExecFadeOut()
{
    // Step 0 marks the entry. The base call below has to move the step on, or the burst would
    // start again in the next call.
    if (stateStep == 0) {
        HwDebugPrint("[gm0335] fade out\n");
        EspManager::CallEffect(nullptr, kBank, kBurstEffect, nullptr, this, nullptr, nullptr,
                               static_cast<int>(kBurstKey), nullptr, 0, 255, 0, nullptr, 255, 1.0f);
        Deactivate();
    }
    const int done = cFloatPlatformObj::ExecFadeOut();
    if (done != 0)
        HwDebugPrint("[gm0335] hidden\n");
    return done;
}
