/*
 * Drives a gate leaf, bone 0, from a rattling shut pose through a swing and a shake to a fixed
 * open pose. Swing is a step machine that advances once per call, and some steps fall through so
 * that their first frame counts at once. PostUpdate builds the matrices, rattles the leaf until
 * the swing takes over its angle, and asks for the camera while the gate is shut. Rattle and Swing
 * write the same z rotation, so only one of them may own it at a time.
 */
#include "gimmick/gm01/gm0149.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kHitPoints = 99999;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr int kWingSide = 1;
constexpr float kLeafRadius = 1.5f;
constexpr std::uint32_t kVolumeFlag2 = 0x2;
constexpr float kSwingFrames = 9.0f;
constexpr float kShakeFrames = 10.0f;
constexpr unsigned kSwingRumbleType = 5;
constexpr float kShake = 0.0872665f;
constexpr float kCloseStep = 0.0349066f;
constexpr int kEffectAmbient = 0, kEffectRattle = 1;
// Separate keys let FadeAmbient end the ambient effect without ending the rattle effects.
constexpr int kKeyAmbient = 0, kKeyRattle = 1;
constexpr float kZoneHeight = 1.0f;
const D3DXVECTOR3 kHintOffset(5.0f, 0.0f, 10.0f);

} // namespace

int gm0149::Init()
{
    currentStep = previousStep = 0;
    options = 0;
    cuesPlayed = 0;
    loggedKickBlock = 0;
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    SetAction(kModeNormal, kActionIdle, 0, 0);
    SetHp(kHitPoints, -1);
    UpdateMatrices();
    // Two capsules side by side on bone 0 cover the leaf: with centres at z -1.4 and 1.4 and a
    // radius of 1.5 they overlap by 0.2 in the middle.
    dmgWk[0].SetCapsuleTwoBones(kWingSide, &hitOwner, 0, D3DXVECTOR4(-1.0f, 0.5f, -1.4f, 1.0f), kLeafRadius, 0,
                                D3DXVECTOR4(-1.5f, 6.0f, -1.4f, 1.0f));
    dmgWk[1].SetCapsuleTwoBones(kWingSide, &hitOwner, 0, D3DXVECTOR4(-1.0f, 0.5f, 1.4f, 1.0f), kLeafRadius, 0,
                                D3DXVECTOR4(-1.5f, 6.0f, 1.4f, 1.0f));
    for (cDmgWk& v : dmgWk)
        v.flags |= kVolumeFlag2;
    previousSwinging = swinging;
    scriptLock = 0;
    // The object a quarter turn one way and the leaf the other: the look is
    // the same; the swing's first frame undoes it.
    Angles().y -= kHalfPi;
    if (cModelNode* leaf = GetBone(0))
        leaf->rotation.y += kHalfPi;
    rattleAngle = rattleFrames = 0.0f;
    ambientFaded = 0;
    cameraZoneRadius = 3.0f;
    cameraZoneAngle = 6.2831855f;
    cameraRequest = cCameraRequest{};
    LoadEffectBank(kId, GetName());
    EspManager::CallEffectOnObject(kId, kEffectAmbient, &timeScaleHandle, this, kKeyAmbient, this, 0);
    PlaySe(kCueAmbient, 0, 0.0f);
    // Built again because the quarter turns above came after the first build.
    UpdateMatrices();
    return 1;
}

float gm0149::LeafAngle()
{
    const cModelNode* leaf = GetBone(0);
    return leaf != nullptr ? leaf->rotation.z : 0.0f;
}

void gm0149::SetLeafAngle(float z)
{
    if (cModelNode* leaf = GetBone(0))
        leaf->rotation.z = z;
}

void gm0149::SetTint(int percent)
{
    // Only the low byte counts: 50 gives 0.5, and 256 gives 0.
    const float v = static_cast<float>(percent & 0xff) * 0.01f;
    SetColorRgb(v, v, v);
}

void gm0149::Swing()
{
    swinging = 1;
    // Zeroing the leaf's y rotation makes this test fail on later calls, so the object is turned
    // back just once.
    if (cModelNode* leaf = GetBone(0); leaf != nullptr && leaf->rotation.y != 0.0f) {
        leaf->rotation.y = 0.0f;
        Angles().y += kHalfPi;
    }
    switch (step) {
    case kStepDelay:
        // The fall through takes the first frame off at once: 32 calls wait, and the next one
        // starts the swing.
        counter = kFadeFrames;
        SetCloseSpeed(kCloseStep);
        FadeAmbient();
        step = kStepWait;
        [[fallthrough]];
    case kStepWait:
        counter -= 1.0f;
        if (counter <= 0.0f)
            step = kStepSwingStart;
        return;
    case kStepSwingStart:
        // A hit starts the swing here: the ambient effect still fades.
        FadeAmbient();
        MeshOff();
        counter2 = kSwingFrames;
        // Measured from the angle the rattle left, so that nine equal steps end at kOpenAngle;
        // from 0 each step is about 0.1357 radians.
        angleStep = (kOpenAngle - LeafAngle()) / kSwingFrames;
        SoundStopCueImmediate(GetName(), kCueAmbient);
        PadVibrateByType(kSwingRumbleType, 30, 1, 1, 1.0f);
        step = kStepSwinging;
        [[fallthrough]];
    case kStepSwinging:
        SetLeafAngle(LeafAngle() + angleStep);
        counter2 -= 1.0f;
        if (counter2 <= 0.0f)
            step = kStepShakeStart;
        return;
    case kStepShakeStart:
        baseAngle = kOpenAngle;
        counter2 = kShakeFrames;
        step = kStepShaking;
        [[fallthrough]];
    case kStepShaking:
        SetLeafAngle(baseAngle + gRandom.RangeFloat(-1.0f, 1.0f) * kShake);
        counter2 -= 1.0f;
        if (counter2 <= 0.0f)
            step = kStepOpenPose;
        return;
    case kStepOpenPose:
        // After a shake baseAngle already is kOpenAngle. With a nonzero parameter it is used as it
        // stands.
        if (parameter == 0)
            baseAngle = kOpenAngle;
        SetLeafAngle(baseAngle);
        step = kStepOpen;
        return;
    default:
        // Open for good: the base's close never runs here.
        return;
    }
}

void gm0149::FadeAmbient()
{
    if (ambientFaded != 0)
        return;
    EspManager::EndByKey(kFadeFrames, kKeyAmbient, this, 0);
    ambientFaded = 1;
}

void gm0149::Rattle()
{
    SetLeafAngle(rattleAngle + kRattleStep);
    rattleAngle *= kRattleDecay;
    rattleFrames += 1.0f;
    // Of the 256 byte values 37 are multiples of 7, so about one call in seven goes on to a kick.
    // The others only let the angle decay, for example from 0.05 to 0.04.
    if ((gRandom.Next16() & 0xff) % 7 != 0)
        return;
    const float v = gRandom.Signed();
    // For the same size of v, a negative kick is 2.5 times as strong as a positive one.
    rattleAngle += v > 0.0f ? v * kRattleStep : v * kRattleKick;
    if (rattleAngle > 0.0f && (flags.load() & kFlagActive) != 0)
        EspManager::CallEffectOnObject(kId, kEffectRattle, &timeScaleHandle, this, kKeyRattle, this, 0);
}

void gm0149::UpdateCameraZone()
{
    cameraRequest.on = 0;
    cGameObj* player = gPlayer;
    if (swinging != 0 || player == nullptr)
        return;
    const D3DXVECTOR4& p = player->Position();
    const D3DXVECTOR4& at = Position();
    const float dx = p.x - at.x, dz = p.z - at.z;
    if (std::fabs(p.y - at.y) > kZoneHeight || dx * dx + dz * dz > cameraZoneRadius * cameraZoneRadius)
        return;
    D3DXVECTOR3 hint;
    D3DXVec3TransformCoord(&hint, &kHintOffset, &Root().world);
    cameraRequest.target = D3DXVECTOR4(hint.x, hint.y, hint.z, 1.0f);
    // The lowest value is kept: the later placed gate asks with the lower.
    cameraRequest.serial = ~serial;
    cameraRequest.on = 1;
    CameraObjectRequests::AskTakeover(cameraRequest);
}

void gm0149::PostUpdate()
{
    MatricesUnlessHeld();
    // The rattle goes on through the delay and must stop at kStepSwingStart, or it would overwrite
    // the angle Swing sets. This relies on the order of the step values.
    if (swinging == 0 || step < kStepSwingStart)
        Rattle();
    UpdateCameraZone();
}
