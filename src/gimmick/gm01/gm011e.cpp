/*
 * Runs a timed plate and the gate that three such plates drive. A plate keeps its countdown full
 * while the player stands on it in a matching orientation, then lets it run out, and its height
 * and lights follow that number. UpdateFromPlates reads the three counts, opens the gate when all
 * are above zero and otherwise sends it down; it sets the step and times, and StepGate does the
 * moving on the gate's Update. Heights on both are offsets from a rest height read in Init.
 */
#include "gimmick/gm01/gm011e.h"

#include "esp/EspCallEffect.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjMath.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjSoundPort.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

constexpr const char* kPlateBank = "gm011e";
constexpr int kPlateGlow = 20;
constexpr int kPlateLightLast = 4, kPlateLightSix = 6;
constexpr float kPlateFadeFrames = 5.0f, kPlateCueFade = 60.0f;
constexpr int kGateRiseEffect = 11, kGateLowerEffect = 12;
constexpr float kGateFadeFrames = 5.0f;
constexpr float kGateOpenRise = 15.0f, kGateOpenHold = 120.0f, kGateOpenLower = 5.0f;

// The result has unit length, so the dot product in IsPlayerNear is a cosine and the scale of
// plate or player does not shift its limit.
D3DXVECTOR3 PlateDown(const D3DXMATRIX& m)
{
    const D3DXVECTOR3 d = ObjMath::Turned(D3DXVECTOR3(0.0f, -1.0f, 0.0f), m);
    D3DXVECTOR3 unit;
    return *D3DXVec3Normalize(&unit, &d);
}

} // namespace

// ---- the plate

int gm011e::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, kPlateBank);
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    countdown = -1.0f;
    if (cModelNode* bone = GetBone(0))
        restPosition = bone->translation;
    countdownLength = kCountdownLength;
    nearFlag = 0;
    plateIndex = 0;
    SetAction(kModeNormal, kStart, 0, 0);
    return 1;
}

// A press is taken in any action, a release only once Update has moved the plate on to kPressed. A
// 1 that comes while the action is still kPress is dropped, though the value is returned all the
// same.
int gm011e::OnSignal(int value)
{
    if (value == 0)
        SetAction(kModeNormal, kPress, 0, 0);
    else if (value == 1 && action == kPressed)
        SetAction(kModeNormal, kRelease, 0, 0);
    return value;
}

// The player must be able to trigger, share the plate's down axis and stand within reach. A dot
// product above 0.85 allows a tilt of just under 32 degrees. The reach grows with the plate's
// vertical scale: at scale 2 it is 3.16 units.
int gm011e::IsPlayerNear()
{
    cGameObj* player = gPlayer;
    const cPlayerView* view = MainPlayerView();
    if (player == nullptr || view == nullptr || view->CanTrigger() == 0)
        return 0;
    const float d2 = Hw::DistanceSq(player->Position(), Root().translation);
    if (d2 > kNearRange * kNearRange)
        return 0;
    const D3DXVECTOR3 a = PlateDown(player->Root().world), b = PlateDown(Root().world);
    if (a.x * b.x + a.y * b.y + a.z * b.z <= kOrientationDot)
        return 0;
    const float reach = kNearScale * Root().scale.y;
    return d2 <= reach * reach ? 1 : 0;
}

void gm011e::SetPlateHeight(float y)
{
    if (cModelNode* bone = GetBone(0))
        bone->translation.y = y;
}

void gm011e::KillEffects(std::initializer_list<int> keys)
{
    for (int key : keys)
        EspManager::KillByKey(key, this, 1);
}

// Takes one off per call, whatever the time scale. An idle plate goes from -1 to -2 and is put
// back to -1, so it misses the exact zero that ends the effects once per count.
void gm011e::StepCountdown()
{
    countdown -= 1.0f;
    if (countdown <= 0.0f) {
        if (countdown == 0.0f) {
            EspManager::EndByKey(kPlateFadeFrames, 0, this, 1);
            EspManager::EndByKey(kPlateFadeFrames, 1, this, 1);
            EspManager::EndByKey(1.0f, kPlateLightSix, this, 1);
        }
        SetPlateHeight(restPosition.y);
        countdown = -1.0f;
        return;
    }
    // Light 4 first gets its end call with 67 frames left, light 3 with 45 and light 2 with 22.
    // The depth shrinks along with them: 45 of 90 frames puts the plate 0.15 below rest.
    const float ratio = countdown / countdownLength;
    const float r = ratio * 100.0f;
    if (r <= 25.0f)
        EspManager::EndByKey(kPlateFadeFrames, 2, this, 1);
    else if (r <= 50.0f)
        EspManager::EndByKey(kPlateFadeFrames, 3, this, 1);
    else if (r <= 75.0f)
        EspManager::EndByKey(kPlateFadeFrames, 4, this, 1);
    SetPlateHeight(restPosition.y - ratio * kPressedDepth);
}

void gm011e::Update()
{
    timeScale = timeScaleHandle.GetScale();
    cHitScr* hit = GetHitMesh();
    switch (action) {
    case kStart:
        // kPress kills this glow and kRising clears the collision flag, so a plate that has come
        // back up passes through kStart to get both again.
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kPlateGlow, &timeScaleHandle, this, kPlateGlow, this, 0);
        if (hit != nullptr)
            hit->SetFlagsChain(kCollisionFlag);
        action = kWatch;
        [[fallthrough]];
    case kWatch:
        if (IsPlayerNear() != 0) {
            countdown = countdownLength;
            if (nearFlag == 0) {
                for (int cue : {2, 4, 5})
                    ObjSoundPlaySe(kPlateBank, cue);
                // Stepping back on during a fade must not stack effects, so the old ones go by key
                // before the set starts again. nearFlag keeps this to the first near frame.
                KillEffects({0, 1, 2, 3, 4, kPlateLightSix});
                if (effectBank != 0)
                    for (int n = 0; n <= kPlateLightLast; ++n)
                        EspManager::CallEffectOnObject(effectBank, n, &timeScaleHandle, this, n, this, 0);
                nearFlag = 1;
            }
            StepCountdown();
            // Must follow StepCountdown, which has just written a depth of about 0.297 for 89 of
            // 90 frames; an occupied plate stands 0.15 down instead. On the first frame away the
            // depth becomes 88/90 of 0.3, about 0.293, and shrinks from there.
            SetPlateHeight(restPosition.y - kNearDepth);
        } else {
            if (nearFlag != 0) {
                SoundFadeCue(kPlateBank, 5, 0.0f, kPlateCueFade, kSoundRampFromCurrent);
                ObjSoundPlaySe(kPlateBank, 6);
            }
            nearFlag = 0;
            StepCountdown();
        }
        break;
    case kPress:
        if (hit != nullptr)
            hit->SetFlagsChain(kCollisionFlag);
        for (int cue = 2; cue <= 6; ++cue)
            SoundStopCueImmediate(kPlateBank, cue);
        KillEffects({0, 1, 2, 3, 4, kPlateLightSix, kPlateGlow});
        SetPlateHeight(restPosition.y - kPressedDepth);
        action = kPressed;
        break;
    case kPressed:
        SetPlateHeight(restPosition.y - kPressedDepth);
        break;
    case kRelease:
        action = kRising;
        break;
    case kRising:
        if (hit != nullptr)
            hit->ClearFlagsChain(kCollisionFlag);
        if (cModelNode* bone = GetBone(0)) {
            // Coming up 0.3 at 0.003 a frame takes about 100 updates; the clamp removes the
            // overshoot.
            bone->translation.y += kRiseStep;
            if (bone->translation.y >= restPosition.y) {
                bone->translation.y = restPosition.y;
                ObjSoundPlaySe(kPlateBank, 7);
                action = kRisen;
            }
        }
        break;
    case kRisen:
        action = kStart;
        break;
    default:
        break;
    }
    UpdateMatrices();
}

// ---- the gate

int gm011f::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm011f");
    cHitScr* hit = CreateCollisionFromPack(0, -1, 1);
    SetHitMesh(hit);
    EnableCollision();
    baseHeight = Position().y;
    riseFrames = holdFrames = lowerFrames = 0.0f;
    step = kClosed;
    litPlates = 0;
    if (hit != nullptr)
        hit->OrAttrWordChain(0x10);
    return 1;
}

void gm011f::Release()
{
    for (int key : {0, 1, 2, kGateRiseEffect, kGateLowerEffect})
        EspManager::KillByKey(key, this, 1);
    cRoomObj::Release();
}

void gm011f::PadShake()
{
    PadVibrateAtPosition(kPadType, kPadFrames, &Position(), 0, 0, 1.0f);
}

// New times are taken only by a closed gate. Before kWaiting a call on an open gate does nothing,
// so UpdateFromPlates can repeat it each frame; from kWaiting on it sets the step back to kWaiting
// and keeps the old times. A rise of 0 skips kBegin, and with it the sound, the effect and the pad
// shake.
void gm011f::Open(float rise, float hold, float lower)
{
    if (step >= kWaiting) {
        step = kWaiting;
        return;
    }
    if (step != kClosed)
        return;
    riseFrames = rise;
    holdFrames = hold;
    lowerFrames = lower;
    step = kBegin;
    HwDebugPrint("[%s] open %g %g %g\n", GetName(), static_cast<double>(rise), static_cast<double>(hold),
                 static_cast<double>(lower));
    if (rise != 0.0f) {
        PadShake();
    } else {
        timer = 0.0f;
        Position().y = baseHeight;
        step = kRising;
    }
}

void gm011f::LowerNow(float lower)
{
    if (step == kClosed)
        return;
    lowerFrames = lower;
    // Later steps are already on the way down, and setting them back would start the lowering
    // again.
    if (step < kWaiting)
        step = kWaiting;
}

// litPlates keeps its bits here, so a plate that is still counting gets no new effect until it has
// gone out and lit again.
void gm011f::KillPlateEffects()
{
    for (int key = 0; key < 3; ++key)
        EspManager::KillByKey(key, this, 1);
}

int gm011f::MayClose()
{
    const cGameObj* player = gPlayer;
    if (player == nullptr)
        return 1;
    const D3DXVECTOR3 c = Hw::Xyz(centre), p = Hw::Xyz(player->centre);
    if (Hw::DistanceSq(c, p) > kDoorwayRange * kDoorwayRange)
        return 1;
    const D3DXVECTOR3 forward = ObjMath::Turned(D3DXVECTOR3(0.0f, 0.0f, 1.0f), Root().world);
    D3DXVECTOR3 f;
    D3DXVec3Normalize(&f, &forward);
    const D3DXVECTOR3 d = p - (c + f * kDoorwayAhead);
    // A gate without a forward axis has no doorway.
    return D3DXVec3Dot(&f, &d) >= 0.0f ? 1 : 0;
}

void gm011f::UpdateFromPlates(cGameObj* p0, cGameObj* p1, cGameObj* p2)
{
    // A plate that comes out null sets no bit, so the gate cannot open without all three.
    gm011e* plates[3] = {ObjLiveAs<gm011e>(p0), ObjLiveAs<gm011e>(p1), ObjLiveAs<gm011e>(p2)};
    std::uint32_t lit = 0;
    for (int i = 0; i < 3; ++i)
        if (plates[i] != nullptr) {
            plates[i]->plateIndex = i;
            if (plates[i]->IsCounting() != 0)
                lit |= 1u << i;
        }
    if (lit == 0x7) {
        Open(kGateOpenRise, kGateOpenHold, kGateOpenLower);
    } else if (IsClosed() == 0) {
        lowerFrames = kGateOpenLower;
        if (step < kWaiting)
            step = kWaiting;
    }
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t bit = 1u << i;
        EspHandle* handle = PlateEffect(i);
        // Comparing with the last call's bits starts an effect only on the change: lit 3 after
        // litPlates 1 starts the one for plate 1 alone.
        if ((lit & bit) != 0 && (litPlates & bit) == 0) {
            EspManager::KillByKey(i, this, 1);
            if (effectBank != 0)
                EspManager::CallEffectOnHandle(handle, effectBank, i, &timeScaleHandle, this, i, this, 0);
        } else if ((lit & bit) == 0) {
            EspManager::EndByKey(kGateFadeFrames, i, this, 1);
        }
        if (handle != nullptr) {
            const float ratio = plates[i] != nullptr ? plates[i]->Ratio() : 0.0f;
            handle->flags |= EspHandle::kFlagScale;
            handle->scaleX = handle->scaleY = ratio;
        }
    }
    litPlates = lit;
}

void gm011f::StepGate()
{
    D3DXVECTOR4& at = Position();
    switch (step) {
    case kBegin:
        timer = riseFrames;
        at.y = baseHeight;
        step = kRising;
        ObjSoundPlaySeOnObject(SoundBank(), 0, this, -1);
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kGateRiseEffect, &timeScaleHandle, this, kGateRiseEffect,
                                           this, 0);
        break;
    case kRising:
        // With 15 frames at time scale 1, the first step leaves 14 and lifts the gate by 5/15,
        // about 0.33. The 15th reaches full height, and the 16th falls below zero and moves on to
        // kHolding.
        timer -= timeScale;
        if (timer < 0.0f) {
            timer = holdFrames;
            at.y = baseHeight + kRise;
            step = kHolding;
        } else {
            // A rise of no frames stands up at once.
            at.y = riseFrames > 0.0f ? baseHeight + (1.0f - timer / riseFrames) * kRise : baseHeight + kRise;
        }
        break;
    case kHolding:
        // A hold time of kHoldUntilLowered does not run down; such a gate waits for LowerNow or
        // UpdateFromPlates to move the step on.
        if (timer == kHoldUntilLowered)
            break;
        at.y = baseHeight + kRise;
        timer -= timeScale;
        if (timer < 0.0f) {
            step = kWaiting;
            timer = kHoldUntilLowered;
        }
        break;
    case kWaiting:
        UpdateCenter();
        if (MayClose() != 0) {
            timer = lowerFrames;
            at.y = baseHeight + kRise;
            step = kLowering;
        }
        break;
    case kLowering:
        // kWaiting has just copied lowerFrames into timer, so equality marks the first step.
        // lowerFrames is also the divisor below, and 0 drops the gate straight to its base.
        if (timer == lowerFrames) {
            HwDebugPrint("[%s] lower\n", GetName());
            ObjSoundPlaySeOnObject(SoundBank(), 1, this, -1);
            PadShake();
        }
        timer -= timeScale;
        if (timer < 0.0f) {
            step = kDown;
            timer = 0.0f;
            if (effectBank != 0)
                EspManager::CallEffectOnObject(effectBank, kGateLowerEffect, &timeScaleHandle, this,
                                               kGateLowerEffect, this, 0);
        }
        at.y = lowerFrames > 0.0f ? baseHeight + timer / lowerFrames * kRise : baseHeight;
        break;
    case kDown:
        step = kClosed;
        at.y = baseHeight;
        break;
    default:
        break;
    }
}

void gm011f::Update()
{
    cGimmickObj::Update();
    StepGate();
    UpdateMatrices();
}
