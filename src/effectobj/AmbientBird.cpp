/*
 * Drives the ambient birds: when they are seen, how they perch, take off, climb and vanish, and
 * how their motions play. BeginActionFrame opens a frame by applying the fade and refreshing the
 * time scale that the later steps use. The step functions are small state machines sharing the
 * step member, so it must be 0 when a new one begins. StepPresence applies the same visibility
 * test to a game object passed in.
 */
#include "effectobj/AmbientBird.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/MotFile.h"
#include "obj/ObjCameraPort.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBirdNearSq = 100.0f;
// Squared distances, which saves a root: 45 units to come into view and 50 to leave it. The gap
// keeps a bird near the edge from flickering.
constexpr float kBirdInSq = 2025.0f, kBirdOutSq = 2500.0f;
constexpr float kBirdCone = 0.8f;
constexpr float kBirdEyeInSq = 10000.0f, kBirdEyeOutSq = 11025.0f;

} // namespace

// Within 10 units the direction does not matter. Further out the point must lie in the view cone,
// whose cosine limit of 0.8 is about 37 degrees either side of the look direction.
bool cAmbientBird::SeenFrom(const D3DXVECTOR4& eye, const D3DXVECTOR4& look, const D3DXVECTOR4& point, float fade)
{
    const float d2 = Hw::DistanceSq(eye, point);
    if (d2 < kBirdNearSq)
        return true;
    if (d2 >= (fade > 0.0f ? kBirdOutSq : kBirdInSq))
        return false;
    const D3DXVECTOR4 view = look - eye, to = point - eye;
    const float lv = std::sqrt(view.x * view.x + view.y * view.y + view.z * view.z);
    const float lt = std::sqrt(d2);
    // Without a length there is no direction to compare, and the division below would be by zero.
    if (lv <= 0.0f || lt <= 0.0f)
        return true;
    return (view.x * to.x + view.y * to.y + view.z * to.z) / (lv * lt) >= kBirdCone;
}

bool cAmbientBird::NearEye(const D3DXVECTOR4& eye, const D3DXVECTOR4& point, float fade)
{
    // The same two-limit scheme without a cone: 100 units to come near, 105 to leave once the fade
    // is above 0.
    return Hw::DistanceSq(eye, point) < (fade > 0.0f ? kBirdEyeOutSq : kBirdEyeInSq);
}

D3DXVECTOR4 cAmbientBird::BirdPoint()
{
    // The fourth row of the bone's world matrix is its position. Without a bone the object's
    // centre stands in.
    if (const cModelNode* bone = GetBone(0))
        return D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    return centre;
}

void cAmbientBird::StepFade(bool visible)
{
    fade = std::clamp(fade + (visible ? kFadeStep : -kFadeStep), 0.0f, 1.0f);
}

bool cAmbientBird::PlayFile(const char* mot, const char* seq, float blend, float speed, std::uint32_t flags)
{
    std::uint32_t size = 0;
    void* data = FindFile(mot, &size);
    if (data == nullptr)
        return false;
    std::uint32_t seqSize = 0;
    // The sequence is optional: if it is not named or not found, the motion still plays, with a
    // null sequence of size 0.
    const void* seqData = seq != nullptr ? FindFile(seq, &seqSize) : nullptr;
    motion.PlaySeq(MotFile::Make(data, size), seqData, seqData != nullptr ? seqSize : 0, blend, 0.0f, speed, flags, 0);
    return true;
}

bool cAmbientBird::StepMotion()
{
    return motion.GetMotion().IsValid() && motion.Update() != 0;
}

void cAmbientBird::Climb(bool turned)
{
    if (startDelay > 0.0f) {
        startDelay -= timeScale;
        return;
    }
    // The current acceleration is used before it is raised, so from 0 the first step after the
    // delay moves nothing. At time scale 1 the following steps use 0.1, 0.2 and so on, up to full
    // velocity.
    const float k = acceleration * timeScale;
    D3DXVECTOR4 move(flightVelocity.x * k, flightVelocity.y * k, flightVelocity.z * k, 0.0f);
    acceleration = std::min(1.0f, acceleration + 0.1f * timeScale);
    if (turned) {
        const D3DXMATRIX& m = Root().world;
        // Only the rotation part of the root matrix is applied; adding its translation row would
        // throw the bird across the room.
        move = D3DXVECTOR4(move.x * m._11 + move.y * m._21 + move.z * m._31,
                           move.x * m._12 + move.y * m._22 + move.z * m._32,
                           move.x * m._13 + move.y * m._23 + move.z * m._33, 0.0f);
    }
    Position().x += move.x;
    Position().y += move.y;
    Position().z += move.z;
}

void cAmbientBird::BeginActionFrame()
{
    if (fade > 0.0f)
        Activate();
    else
        Deactivate();
    // The request lasts one frame, so a step that wants the bird shown has to set it again each
    // time, as VanishSteps does.
    forceVisible = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    previousPos = Position();
}

void cAmbientBird::PerchSteps(const char* mot, const char* altMot)
{
    if (step == 0) {
        PlayFile(mot, nullptr, 3.0f, timeScale, 0x20);
        // Gives a wait of 300 to 600 frames at normal speed, so birds do not all change motion
        // together. It runs down only while the bird is at least partly faded in.
        waitTimer = 300.0f + 300.0f * gRandom.RangeFloat(0.0f, 1.0f);
        step = 1;
    } else if (step == 1) {
        if (fade > 0.0f) {
            StepMotion();
            waitTimer -= timeScale;
            if (waitTimer <= 0.0f)
                step = 2;
        }
    } else if (step == 2) {
        PlayFile(altMot, nullptr, 3.0f, timeScale, 0x20);
        step = 3;
    } else if (step == 3) {
        if (fade > 0.0f && StepMotion())
            step = 0;
    }
}

bool cAmbientBird::TakeOffSteps(const char* takeOffMot, const char* takeOffSeq, const char* flightMot,
                                const char* flightSeq, float wait)
{
    if (step == 0) {
        ShowMesh(2);
        HideMesh(1);
        PlayFile(takeOffMot, takeOffSeq, 3.0f, timeScale, 0x20);
        flightVelocity = D3DXVECTOR4(0.0f, 0.03f, 0.03f, 1.0f);
        waitTimer = wait;
        speedFactor = 1.0f + gRandom.RangeFloat(0.0f, 0.5f);
        startDelay = 10.0f;
        acceleration = 0.0f;
        step = 1;
    } else if (step == 1) {
        // Set again on each call because BeginActionFrame puts the motion back to the plain time
        // scale, which would lose the bird's own random factor of 1 to 1.5.
        motion.SetSpeed(speedFactor * timeScale);
        if (StepMotion())
            step = 2;
    } else if (step == 2) {
        PlayFile(flightMot, flightSeq, 0.0f, timeScale, 0x20);
        // Level flight is half as fast again as the take-off: 0.03 becomes 0.045 on both moving
        // axes.
        flightVelocity = D3DXVECTOR4(flightVelocity.x * 1.5f, flightVelocity.y * 1.5f, flightVelocity.z * 1.5f,
                                     flightVelocity.w * 1.5f);
        step = 3;
    } else if (step == 3) {
        motion.SetSpeed(speedFactor * timeScale);
        StepMotion();
        waitTimer -= timeScale;
        // True once the flight time is used up. The step stays at 3, so the caller has to move on
        // to another action.
        return waitTimer <= 0.0f;
    }
    return false;
}

void cAmbientBird::VanishSteps()
{
    flags.fetch_and(~kFlagBackground);
    forceVisible = 1;
    if (step == 0) {
        alpha = 1.0f;
        step = 1;
    }
    // A separate if, not an else, so the fade already starts in the call that set alpha to 1.
    if (step == 1) {
        StepMotion();
        alpha -= kVanishStep;
        if (alpha < 0.0f) {
            alpha = 0.0f;
            step = 2;
        }
    } else if (step == 2) {
        waitTimer = kVanishWait;
        step = 3;
    } else if (step == 3) {
        waitTimer -= timeScaleHandle.GetScale();
        if (waitTimer <= 0.0f) {
            Deactivate();
            Retire();
            // No branch handles step 4, so the bird is retired once and later calls only keep it
            // forced visible at alpha 0.
            step = 4;
        }
    }
    SetColor(1.0f, 1.0f, 1.0f, alpha);
}

float cAmbientBird::StepPresence(cGameObj& o, float presence, std::int32_t& forceVisible, std::int32_t& effectsOn)
{
    D3DXVECTOR4 at = o.Position();
    if (const cModelNode* bone = o.GetBone(0))
        at = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const Hw::cCameraView* view = ObjCurrentCameraView();
    const bool inRange = view != nullptr && SeenFrom(view->GetEye(), view->GetTarget(), at, presence);
    // The old presence chose the distance limit in SeenFrom, and the new one is returned, not
    // stored; the caller must keep it for the next frame.
    presence = std::clamp(presence + (inRange || forceVisible != 0 ? kFadeStep : -kFadeStep), 0.0f, 1.0f);
    if (presence > 0.0f) {
        effectsOn = 1;
    } else if (effectsOn != 0) {
        effectsOn = 0;
        // Runs only on the frame the presence reaches 0, because effectsOn is cleared just before.
        EspManager::KillByKey(0, &o, 0);
    }
    if (presence <= 0.0f)
        o.Deactivate();
    else
        o.Activate();
    forceVisible = 0;
    return presence;
}
