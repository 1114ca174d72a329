// The em0070's look: the fade when the camera comes inside the body, the
// brightness of the glow, the breathing pulse, the scrolling UV of the
// glowing meshes, the three layer motions and the stun marker.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/StunMarker.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sh = em0070Shared;

namespace {

// UpdateFade needs all eight of these bones. If one is missing it leaves the colour and alpha as
// they were in the last call.
constexpr int kFadeBones[8] = {0, 4, 13, 20, 27, 29, 34, 36};
// The fade steps are per call and are not scaled by timeScale, so about five calls take alpha from
// 1 to 0 and ten bring it back.
constexpr float kFadeDown = 0.2f, kFadeUp = 0.1f, kFadeBand = 0.3f;
constexpr int kStunBone = 7;
constexpr int kGlowMeshes[] = {1, 4, 7, 10, 13};
// The meshes the breathing pulse lights, in their order.
constexpr int kPulseMeshes[] = {0, 3, 6, 9, 12, 15, 16, 17, 18, 19, 20, 23, 25, 27, 29, 31, 39, 40, 41, 45, 42};
// The meshes that build their bone-matrix textures in the two cut scenes.
constexpr int kPaletteMeshes[] = {0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 19, 20, 22};
constexpr int kPaletteEvents[] = {169, 173};

} // namespace

// Works on the squared distance, so s is squared too. With s = 2, dSq of 36 or more gives 1, 4 up
// to 36 gives 0.3, and below 4 gives 0. A dead body aims at 1, so a close camera can't fade it
// out.
float em0070::FadeTarget(float dSq, float s, bool dead)
{
    if (dead || dSq >= 9.0f * s * s)
        return 1.0f;
    return dSq >= s * s ? kFadeBand : 0.0f;
}

float em0070::FadeStep(float a, float target)
{
    return a > target ? std::max(target, a - kFadeDown) : std::min(target, a + kFadeUp);
}

// Above 1 the blue rises half as fast as red and green, so brightness 10 gives blue 5.5 and a
// strong glow turns warm.
float em0070::BlueOf(float b)
{
    return b > 1.0f ? (b - 1.0f) * 0.5f + 1.0f : b;
}

void em0070::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    // Starting value for the minimum, just under 1000 squared. Without a camera it stays and reads
    // as far away, so the body fades in.
    float dSq = 999800.06f;
    bool allBones = true;
    for (int id : kFadeBones) {
        const cModelNode* bone = GetBone(id);
        if (bone == nullptr) {
            allBones = false;
            break;
        }
        if (camera != nullptr) {
            const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
            dSq = std::min(dSq, Hw::DistanceSq(camera->View().GetEye(), at));
        }
    }
    if (!allBones)
        return;
    alpha = FadeStep(alpha, FadeTarget(dSq, Scale().y, hp <= 0));
    // Overrides the step just made, so a later fade starts from 1. PairedFrame and ActHandOver are
    // among those that set noFade.
    if (noFade != 0 || fadeLock != 0)
        alpha = 1.0f;
    if (alpha <= 0.0f)
        Deactivate();
    const float b = brightness;
    const float blue = BlueOf(b);
    // During the timed stop the body is drawn opaque, while alpha itself keeps its own value for
    // when the stop ends.
    const float a = GameFlags::Test(sh::kAppWord, sh::kTimedStop) ? 1.0f : alpha;
    SetColor(b, b, blue, a);
    FanOut(heldItem, weapon, backPiece[0], backPiece[1]).Each([&](cObj& o) { o.SetColor(b, b, blue, a); });
    occludedAlpha = a;
}

bool em0070::BuildsPalettes() const
{
    return objId == kFirstId || objId == kEm0073;
}

void em0070::OnEventBegin(int kind)
{
    if (!BuildsPalettes() || kind == 1)
        return;
    const int event = GetCurrentEventNumber();
    if (std::find(std::begin(kPaletteEvents), std::end(kPaletteEvents), event) == std::end(kPaletteEvents))
        return;
    // The heap is looked up once, and the default heap stands in when there is no scene heap.
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    for (int n : kPaletteMeshes)
        if (cModelMesh* mesh = GetMesh(n))
            mesh->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
}

// Unlike the begin, the release tests neither the kind nor the event number, so it also reaches
// meshes that got no palettes there.
void em0070::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    if (!BuildsPalettes())
        return;
    for (int n : kPaletteMeshes)
        if (cModelMesh* mesh = GetMesh(n))
            mesh->ReleasePalettes();
}

void em0070::UpdateGlowUp()
{
    if (glowUp != 0)
        brightness = std::min(10.0f, brightness + 0.625f);
}

void em0070::StartDeathGlow()
{
    // ActSlide calls this again and again once hp is gone. Without the latch brightness would drop
    // back to 1 and the effect would start anew each time.
    if (deathGlowDone != 0)
        return;
    deathGlowDone = 1;
    glowUp = 1;
    EspManager::CallEffectOnObject(kOwner, 94, &timeScaleHandle, this, 0, this, 1);
    brightness = 1.0f;
}

// The breathing pulse: 45 frames of wait, then half a sine wave at
// 0.1396 a frame.
float em0070::StepPulse(std::int32_t& state, float& wait, float& phase, float timeScale)
{
    // At timeScale 1 the wait takes 45 calls, because state 0 falls through and counts in its own
    // call. The wave then takes 23 calls, the last one passing pi and going back to state 0.
    switch (state) {
    case 0:
        wait = 45.0f;
        phase = 0.0f;
        state = 1;
        [[fallthrough]];
    case 1:
        wait -= timeScale;
        if (wait <= 0.0f)
            state = 2;
        break;
    case 2:
        phase = 0.0f;
        state = 3;
        [[fallthrough]];
    default:
        phase += timeScale * 0.13962634f;
        if (phase > sh::kPi) {
            phase = 0.0f;
            state = 0;
        }
        break;
    }
    // The value rests at 0.7 and peaks at 1.2, as phase stays between 0 and pi, where the sine is
    // not negative.
    return std::clamp(std::sin(WrapAngle(phase)) * 0.5f + 0.7f, 0.0f, 1.2f);
}

// The value is each mesh's glow value (the draw state's float the Obs07
// shaders take while it is below 9.9).
void em0070::ApplyPulse(cGameObj& body, float value)
{
    for (int n : kPulseMeshes)
        if (cModelMesh* mesh = body.GetMesh(n))
            mesh->SetFloat40(value);
}

void em0070::UpdatePulse()
{
    ApplyPulse(*this, StepPulse(pulseState, pulseWait, pulsePhase, timeScale));
}

void em0070::ScrollGlowUV()
{
    // Fifty calls make one lap. The wrap keeps the phase from drifting down without end: 0.01
    // becomes -0.01, then 0.99.
    glowPhase[1] -= 0.02f;
    if (glowPhase[1] < 0.0f)
        glowPhase[1] += 1.0f;
    for (int n : kGlowMeshes)
        if (cModelMesh* mesh = GetMesh(n))
            mesh->SetUvScroll(glowPhase[0], glowPhase[1]);
}

// Layer 2 always runs; while alive, layer 0 once the final stage broke,
// layer 1 before.
void em0070::UpdateLayerMotions()
{
    const auto run = [this](int n) {
        cMotion& layer = layerMotion(n);
        layer.SetSpeed(timeScale);
        layer.Update();
    };
    run(2);
    if (hp > 0)
        run((pieceDamage & kPiece31) != 0 ? 0 : 1);
}

void em0070::UpdateStunEffect()
{
    // The countdown that ActStun waits for. It runs in timeScale units, so 240 lasts 240 calls at
    // normal speed, and it stands still once hp is gone.
    if (hp > 0) {
        DecayStun();
        if (stunTimer > 0.0f)
            stunTimer -= timeScale;
    }
    StunMarker::UpdateOnBone(*this, stunFx, hp > 0 && stunTimer > 0.0f, kStunBone, 0.0f, StunMarker::kHeight);
}
