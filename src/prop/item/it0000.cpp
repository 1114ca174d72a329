/*
 * Drives a coin through a step counter: 0 records where it rests, 1 spins it while it falls or
 * hovers, 2 arms the flight, 3 flies it to the player and 4 adds its amount. Update ages the coin
 * first, then lets CheckMagnet move step 1 to 2, then runs the current step; FinishAttract moves 3
 * to 4. Fall and Hover share restBase, velocity and the landed flag. PostUpdate follows with
 * hiding, fading, colour and matrices, using alpha at zero as the mark of a hidden coin.
 */
#include "prop/item/it0000.h"

#include "file/FileRegistry.h"
#include "hw/math/HwFloat4.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjEffectPort.h"
#include "obj/OwnerSoundTable.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "scene/ItemCollect.h"
#include "prop/item/ItemGates.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"

#include <cmath>
#include <cstring>

using namespace ItemGates;

namespace {

// Any one of these three bits holds the magnet off, and the magnet delay stops counting with it.
constexpr std::uint32_t kMagnetPaused = 0xc2000000u;
// UpdateLifetime runs before Update's own pause test, so it needs its own mask; the extra bit
// stops ageing alone.
constexpr std::uint32_t kLifetimePaused = kPaused | 0x2000000u;
constexpr int kEffectKey = 0;
constexpr std::uint32_t kGlintFlags = 0x80000000u;
constexpr float kGravity = 0.005f;
constexpr float kLandProbe = 0.3f;
constexpr float kBobHeight = 0.1f;
constexpr float kCoinFadeStep = 0.1f;

} // namespace

int it0000::CollectCue(int variant)
{
    return variant == 1 ? 12 : variant == 2 ? 13 : 0;
}

D3DXVECTOR4 it0000::Local(float x, float y, float z) const
{
    return Rotate(RotationMatrix(), x, y, z);
}

D3DXVECTOR4 it0000::PlayerPoint(int bone)
{
    return BonePoint(*gPlayer, bone);
}

// Returns 0 without a model. A missing effect file is no failure: effectBank stays 0, which tells
// Release there is no bank to give back.
int it0000::Init()
{
    const int room = SceneManager::GetRoomId();
    SetupItem();
    UpdateRotationMatrix();
    // Dropped and scattered coins lose their rotation outside the two rooms, so their launch
    // velocity and landing probe follow the world axes. In those rooms both follow the object's
    // own axes, because Local and RotateUp go through this matrix.
    if ((itemMode == 1 || itemMode == 2) && room != 0x310 && room != 0x320) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
    }
    std::uint32_t wmbSize = 0, wtbSize = 0, effSize = 0;
    const void* wmb = FindFile(kModelPath, &wmbSize);
    const void* wtb = FindFile(kTexturePath, &wtbSize);
    if (wmb == nullptr || wtb == nullptr || cObjMot::LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[it0000] no model\n");
        return 0;
    }
    UpdateMatrices();
    effectBank = 0;
    if (const void* eff = FindFile(kEffectPath, &effSize); eff != nullptr) {
        ObjRegisterEffectBank(kBank, "it0000", eff, effSize);
        effectBank = kBank;
    }
    // Any other variant, kVariantNoExpiry included, is worth 10 and uses mesh 0.
    amount = variant == 1 ? 100 : variant == 2 ? 500 : 10;
    sizeIndex = variant == 1 ? 1 : variant == 2 ? 2 : 0;
    StartGlow(sizeIndex);
    HideAllMeshes();
    if (sizeIndex < GetMeshCount())
        ShowMesh(sizeIndex);

    lifetime = kLifetime;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    magnetRadius = 3.0f;
    // At scale 1 a mode 1 coin leaves at 0.075 to 0.1 upward and at most 0.015 sideways on each
    // axis. Launched at 0.1 against a gravity of 0.005, it peaks after about 20 frames, some 0.95
    // up. Mode 2 throws harder and wider, and doubles the magnet radius.
    if (itemMode == 1) {
        velocity.x = random.RangeFloat(-0.1f, 0.1f) * 0.15f;
        velocity.z = random.RangeFloat(-0.1f, 0.1f) * 0.15f;
        velocity.y = random.RangeFloat(0.75f, 1.0f) * 0.1f;
    } else if (itemMode == 2) {
        velocity.x = random.RangeFloat(-0.1f, 0.1f) * 0.5f;
        velocity.z = random.RangeFloat(-0.1f, 0.1f) * 0.5f;
        velocity.y = random.RangeFloat(0.75f, 1.0f) * 0.15f;
        magnetRadius = 6.0f;
    }
    // The later assignment wins: the room overrides the mode's radius, and spawnByte overrides
    // both with a radius that in practice covers any distance.
    if (room == 0x300)
        magnetRadius = 6.0f;
    if (spawnByte != 0)
        magnetRadius = 1000000.0f;
    Angles().y = random.RangeFloat(-1.0f, 1.0f) * Hw::kPi;
    bobPhase = random.RangeFloat(-1.0f, 1.0f) * Hw::kPi;
    timeScale = timeScaleHandle.GetScale();

    colck.BeginOwnerQuery(nullptr, 0, 0);
    SetMeshFlag2(0);
    SetDrawLayer(14);
    SetSortKey(2);
    AttachToGround();
    brightness = 1.0f;
    const float s = variant == kVariantNoExpiry ? 2.0f : 0.72f;
    Root().scale = D3DXVECTOR4(s, s, s, Root().scale.w);
    flags.fetch_or(kObjFlagItem);
    SetMagnetDelay(0.0f);
    return 1;
}

void it0000::Update()
{
    if (Frozen())
        return;
    // A nonzero result means the coin has just been retired, so nothing below may run on it.
    if (UpdateLifetime() != 0)
        return;
    if (Paused())
        return;
    CheckMagnet();
    // FinishAttract deactivates the coin before step 4, so Collect has to run while inactive and
    // the gate must stay below 4. A kVariantNoExpiry coin passes the gate from step 2 on, so its
    // flight goes on even while inactive.
    const int gatedSteps = variant == kVariantNoExpiry ? 1 : 3;
    if (step <= gatedSteps && IsActive() == 0)
        return;
    // Steps below move at scale 1; the lifetime above has already used the scale the frame began
    // with.
    timeScale = 1.0f;
    // CheckMagnet ran just above, so a coin it sets to step 2 starts flying in this same frame.
    // Steps 0 and 2 are one-time setup and fall through for the same reason.
    switch (step) {
    case 0:
        restBase = Position();
        step = 1;
        [[fallthrough]];
    case 1:
        Spin();
        Move();
        break;
    case 2:
        attractCountdown = kAttractFrames;
        attractSpeed = kAttractSpeed;
        step = 3;
        [[fallthrough]];
    case 3:
        SpinFast();
        Attract();
        FinishAttract();
        break;
    case 4:
        Collect();
        break;
    default:
        break;
    }
}

void it0000::Spin()
{
    // The resting spin runs on the global clock, not the item's scale.
    Turn((variant == 1 ? -3.0f : variant == 2 ? 3.0f : 5.0f) * GlobalTimeScaleHandles[0].GetScale());
}

void it0000::SpinFast()
{
    Turn(variant == 1 ? 20.0f : variant == 2 ? -10.0f : 33.0f);
}

void it0000::Turn(float degrees)
{
    Angles().y = Wrapped(Angles().y + degrees * kDegree * timeScale);
}

void it0000::Move()
{
    if (lifetime <= 0.0f) {
        velocity.y = 0.0f;
        return;
    }
    // Must come before the move, since Fall starts its landing probe at the previous position.
    SavePrevPosition();
    // A placed coin has no landing probe: it rests at its spawn point.
    if (TestFlags(kFlagLanded) || itemMode == 0)
        Hover();
    else
        Fall();
}

void it0000::Fall()
{
    velocity.y -= kGravity * timeScale;
    const D3DXVECTOR4 step3 = Local(velocity.x * timeScale, velocity.y * timeScale, velocity.z * timeScale);
    // The new position and the probe's end are each made in a register and
    // stored whole: the probe reads its end back as one vector, which the
    // processor cannot forward from four separate stores.
    const D3DXVECTOR4 at = Position();
    const Hw::Float4 moved{at.x + step3.x, at.y + step3.y, at.z + step3.z, at.w};
    std::memcpy(&Position(), &moved, sizeof moved);
    // A rising coin does not probe, so it cannot land on the surface it was thrown from.
    if (velocity.y >= 0.0f || itemMode == 0)
        return;
    const D3DXVECTOR4 down = RotateUp(RotationMatrix(), -kLandProbe);
    const Hw::Float4 end{moved[0] + down.x, moved[1] + down.y, moved[2] + down.z, 1.0f};
    D3DXVECTOR4 to;
    std::memcpy(&to, &end, sizeof end);
    // The segment runs from last frame's position to 0.3 below the new one, so a fast coin cannot
    // skip a thin floor. Falling from height 1.0 to 0.85, it tests everything from 1.0 down to
    // 0.55.
    if (colck.TestSegment(previousPosition, to, 0, 0) == 0)
        return;
    D3DXVECTOR4& p = Position();
    const D3DXVECTOR4 hit = colck.Result().GetPos();
    restBase = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
    p.x = hit.x - down.x;
    p.y = hit.y - down.y;
    p.z = hit.z - down.z;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // Switches Move from Fall to Hover and lifts CheckMagnet's falling-speed condition.
    SetFlags(kFlagLanded);
}

// Rebuilds the position from restBase each frame instead of adding to it, so the bob cannot drift.
// At 2 degrees a frame one bob takes 180 frames and reaches 0.1 either way.
void it0000::Hover()
{
    bobPhase = Wrapped(bobPhase + 2.0f * kDegree * timeScale);
    const D3DXVECTOR4 lift = RotateUp(RotationMatrix(), std::sin(bobPhase) * kBobHeight);
    Position() = D3DXVECTOR4(restBase.x + lift.x, restBase.y + lift.y, restBase.z + lift.z, 1.0f);
}

void it0000::CheckMagnet()
{
    if (step != 1 || gPlayer == nullptr || TestFlags(kFlagCollected) ||
        (App() & kMagnetPaused) != 0)
        return;
    // A dropped coin still in the air must be falling at 0.15 or faster before it can be drawn in;
    // launched at 0.1 that takes about 50 frames. A placed coin never gets the landed flag and
    // passes on its zero velocity.
    if (!TestFlags(kFlagLanded) && !((itemMode == 0 && velocity.y <= 0.0f) || velocity.y <= kFallingSpeed))
        return;
    if (magnetDelay > 0.0f)
        magnetDelay -= 1.0f;
    // Tested again after the countdown, so a delay that runs out this frame no longer blocks; a
    // delay of 1 costs nothing.
    if (magnetDelay > 0.0f)
        return;
    const float d2 = DistanceSquared(PlayerPoint(0), Position());
    // Distances are compared squared. Dropped and scattered coins are also drawn in from beyond 70
    // units, while placed ones need the radius.
    if (d2 < magnetRadius * magnetRadius || ((itemMode == 1 || itemMode == 2) && d2 > kFarSquared))
        step = 2;
}

void it0000::Attract()
{
    const D3DXVECTOR4 target = PlayerPoint(3);
    D3DXVECTOR4& p = Position();
    const float dx = target.x - p.x, dy = target.y - p.y, dz = target.z - p.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // FinishAttract runs right after this and collects on a countdown of zero, so arriving ends
    // the flight in the same frame.
    if (d < kCollectRadius)
        attractCountdown = 0.0f;
    if (attractCountdown <= 0.0f || d <= 0.0f)
        return;
    // A fraction of the remaining vector, capped so that at scale 1 the coin cannot overshoot: 5
    // units away at speed 0.1, it covers 0.02 of each component.
    const float move = std::fmin(d, attractSpeed) * timeScale / d;
    p.x += dx * move;
    p.y += dy * move;
    p.z += dz * move;
    attractSpeed += 0.01f * timeScale;
}

// The countdown alone ends the flight, whether or not the coin arrived. In 45 frames it covers
// about 14.4 units, so one drawn in from farther away is collected where it is.
void it0000::FinishAttract()
{
    attractCountdown -= timeScale;
    if (attractCountdown > 0.0f)
        return;
    if (!TestFlags(kFlagCollected)) {
        SetFlags(kFlagCollected);
        // Silence drops the cue and the glint only; the coin still counts as collected.
        if ((App() & kSilent) == 0 && gPlayer != nullptr) {
            PlayCoreSeByIndex(CollectCue(variant), gPlayer);
            cPlayerView* view = MainPlayerView();
            if (view != nullptr && view->TakeGlint() != 0)
                ObjCallEffect(nullptr, kPlayerBank, kGlintEffect, &gPlayer->timeScaleHandle, gPlayer, nullptr,
                              nullptr, 0, nullptr, kGlintFlags);
        }
        StopEffects();
    }
    Deactivate();
    step = 4;
}

void it0000::Collect()
{
    // Without a living player the step stays at 4, so the amount waits and is tried again each
    // frame.
    if (gPlayer == nullptr || gPlayer->hp == 0)
        return;
    placementLink.MarkCollected();
    const int counter = ItemCollect(amount, kNoticeCurrency);
    HwDebugPrint("[it0000] collect %d currency %d\n", amount, counter);
    Retire();
}

// Below 180 the lifetime is pinned there while the coin brightens from 1 to 20 in about 190 frames
// at scale 1, then fades over about 20 more. Zeroing the lifetime with alpha is what finally lets
// the code reach Retire.
int it0000::UpdateLifetime()
{
    if (variant == kVariantNoExpiry || itemMode == 0 || lifetime <= 0.0f || TestFlags(kFlagCollected) ||
        (App() & kLifetimePaused) != 0)
        return 0;
    lifetime -= timeScale;
    if (lifetime < kWarnLifetime) {
        lifetime = kWarnLifetime;
        brightness += 0.1f * timeScale;
        if (brightness > kMaxBrightness) {
            brightness = kMaxBrightness;
            alpha -= 0.05f * timeScale;
            if (alpha <= 0.0f)
                alpha = lifetime = 0.0f;
        }
    }
    if (lifetime > 0.0f)
        return 0;
    Retire();
    return 1;
}

void it0000::PostUpdate()
{
    if (Frozen())
        return;
    if (Paused()) {
        alpha = 0.0f;
        Deactivate();
        StopEffects();
        return;
    }
    // A coin hidden by a pause comes back at full alpha; a placed coin's
    // alpha follows the camera's distance alone (restored here, it would
    // blink back every 10 frames while the camera is far).
    const bool cameraFade = itemMode == 0 && variant != kVariantNoExpiry;
    // Zero alpha marks a coin the pause hid; the step test keeps one already in flight or
    // collected from being shown again.
    if (!cameraFade && step <= 1 && alpha <= 0.0f) {
        Activate();
        StartGlow(0);
        alpha = 1.0f;
    }
    if (cameraFade) {
        const Hw::cCameraView* view = ObjCurrentCameraView();
        // Beyond 25 units from the eye the coin fades out over about ten frames, and then its glow
        // is stopped too.
        if (view != nullptr && DistanceSquared(view->GetEye(), Position()) > kFadeDistanceSquared) {
            alpha -= kCoinFadeStep;
            if (alpha <= 0.0f) {
                alpha = 0.0f;
                Deactivate();
                StopEffects();
            }
        } else {
            if (alpha <= 0.0f) {
                Activate();
                StartGlow(0);
                alpha = 0.0f;
            }
            alpha = std::fmin(alpha + kCoinFadeStep, 1.0f);
        }
    }
    if (IsActive() != 0)
        SetColor(brightness, brightness, brightness, alpha);
    UpdateMatrices();
}

// The effects stop before the bank they came from is released.
void it0000::Release()
{
    StopEffects();
    if (effectBank != 0)
        ObjReleaseEffectBank(effectBank, 1);
    cItemObj::Release();
}

void it0000::StartGlow(int effect)
{
    ObjCallEffect(nullptr, kBank, effect, &timeScaleHandle, this, nullptr, nullptr, kEffectKey, this, 0);
}

void it0000::StopEffects()
{
    ObjKillEffectsByKey(kEffectKey, this, 0);
}
