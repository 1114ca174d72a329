// The drones' toolkit: the hover bob, the up-axis turn toward the player's,
// the tilt damping, the height band, the ground probes, the points ahead of
// the camera, the shots, the motions and the body-frame helpers.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "effectobj/et0002.h"
#include "effectobj/et0006.h"
#include "file/FileRegistry.h"
#include "gimmick/gm00/gm004f.h"
#include "hit/cColck.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "hw/app/GameFlags.h"
#include "obj/EyeFade.h"
#include "obj/GroundHelpers.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;

namespace {

// PlayMotion looks in this one pack whatever the drone's objId; the carrier ride's boarding motion
// comes from another pack and is played without PlayMotion.
const MotionNames kMotions{"em0013.dat", "em0010", "em0010"};
// At 0.00012 a call the bob swings from one limit to the other (0.0032) in 27 calls, then holds
// its speed for the rest of the 60 frames.
constexpr float kBobStep = 0.00012f, kBobLimit = 0.0016f, kBobFrames = 60.0f;
constexpr std::uint32_t kGroundMask = 0;

} // namespace

namespace em0010Shared {

// Frames count from 0, so a motion of 30 frames ends at 29.
float LastFrameOf(const cMotion& m)
{
    const MotFile& f = m.GetMotion();
    return f && f.FrameCount() > 0 ? static_cast<float>(f.FrameCount() - 1) : 0.0f;
}

// True on the one update that reaches or steps over the frame, so a fractional speed can't miss
// it: at 1.5 a step from 57 to 58.5 passes 58. An equality test would fail there.
bool Passes(const cMotion& m, float frame)
{
    return m.GetFrame() >= frame && m.GetPrevFrame() < frame;
}

D3DXVECTOR4 Turned(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    const D3DXVECTOR3 in(v.x, v.y, v.z);
    D3DXVECTOR3 out;
    // TransformNormal leaves out the matrix's translation but keeps its scale, which is why
    // directions taken through Root().world are put through Unit afterwards.
    D3DXVec3TransformNormal(&out, &in, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 0.0f);
}

D3DXVECTOR4 BoneOrPosition(cGameObj& object, int bone)
{
    const cModelNode* b = object.GetBone(bone);
    if (b == nullptr)
        return object.Position();
    // D3DX matrices keep the translation in the fourth row.
    return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
}

D3DXVECTOR4 Unit(const D3DXVECTOR4& v, float* length)
{
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written before the zero test, so a caller also gets the length 0 of a zero vector.
    if (length != nullptr)
        *length = n;
    return n > 0.0f ? D3DXVECTOR4(v.x / n, v.y / n, v.z / n, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace em0010Shared

// Rotation only: a position passed in is not made relative to the body. Only the difference of two
// converted positions, or a converted difference, is meaningful in the body's frame.
D3DXVECTOR4 em0010::ToBody(const D3DXVECTOR4& worldVector) const
{
    return Turned(worldVector, InverseRotationMatrix());
}

D3DXVECTOR4 em0010::FromBody(const D3DXVECTOR4& bodyVector) const
{
    return Turned(bodyVector, RotationMatrix());
}

D3DXVECTOR4 em0010::BonePosition(int bone)
{
    return BoneOrPosition(*this, bone);
}

int em0010::PlayMotion(int number, float blend, int seq, float start, std::uint32_t flags)
{
    const MotFile m = kMotions.FindMotion(number);
    std::uint32_t seqSize = 0;
    // A negative seq asks for the motion alone. A sequence that isn't found ends the same way, as
    // plain play without sequence flags, so code waiting for such a flag would not see it.
    const void* s = seq >= 0 ? kMotions.FindSequence(number, seq, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, start, timeScale, flags, 0);
    else
        motion.Play(m, blend, start, timeScale, flags, 0);
    // Reports whether the motion was found; the play call above is made in either case.
    return m ? 1 : 0;
}

void em0010::SaveBonePos()
{
    lastBonePos = BonePosition(0);
    previousPosition = Position();
}

// Moves first and damps afterwards, so a push added to moveDelta this frame acts in full once. At
// timeScale 1 the speed keeps 0.97 a frame and halves in about 23 frames.
void em0010::DriftStep()
{
    Position() = Position() + moveDelta * timeScale;
    // Restores the point's w whatever w moveDelta carried.
    Position().w = 1.0f;
    const float keep = 1.0f - 0.03f * timeScale;
    moveDelta = D3DXVECTOR4(moveDelta.x * keep, moveDelta.y * keep, moveDelta.z * keep, 0.0f);
}

void em0010::FacePlayer(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    // The target angle has to be set first, since TurnToTargetAngle turns toward the stored one.
    SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(rate, maxStep);
}

void em0010::UpdateBob()
{
    bobTimer += timeScale;
    if (bobTimer >= kBobFrames) {
        // Subtracting instead of zeroing keeps the remainder: 60.5 becomes 0.5, so the period
        // doesn't stretch when timeScale is fractional.
        bobTimer -= kBobFrames;
        bobUp = bobUp != 0 ? 0 : 1;
    }
    bobVelocity.y += bobUp != 0 ? kBobStep : -kBobStep;
    bobVelocity.x = std::clamp(bobVelocity.x, -kBobLimit, kBobLimit);
    bobVelocity.y = std::clamp(bobVelocity.y, -kBobLimit, kBobLimit);
    bobVelocity.z = std::clamp(bobVelocity.z, -kBobLimit, kBobLimit);
    // bobVelocity is kept in body axes and turned to the world here. It is added to moveDelta, not
    // to the position, so it acts as an acceleration that DriftStep's damping holds down.
    moveDelta = moveDelta + FromBody(bobVelocity) * timeScale;
}

// Rolls the body about bone 0 until its up axis follows the player's (the
// world's with keepWorldUp).
void em0010::AlignToPlayerUp()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 up = keepWorldUp != 0 ? D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f)
                                            : Turned(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), gPlayer->RotationMatrix());
    const D3DXVECTOR4 pivot = BonePosition(0);
    // The offset from bone 0 must be taken in body axes before the turn. Rebuilding the position
    // from it with the new rotation keeps bone 0 in place; otherwise the body would swing about
    // its origin.
    const D3DXVECTOR4 offset = ToBody(Position() - pivot);
    TurnUpAxisToward(*this, D3DXVECTOR3(up.x, up.y, up.z), 0.07f, kPi / 6.0f);
    Position() = pivot + FromBody(offset);
    Position().w = 1.0f;
}

// AlignToPlayerUp's turn about bone 0 done with rate 1 and a limit of kPi in place of the gradual
// one. It follows the player's up axis even when keepWorldUp is set.
void em0010::SnapToPlayerUp()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 up = Turned(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), gPlayer->RotationMatrix());
    const D3DXVECTOR4 pivot = BonePosition(0);
    const D3DXVECTOR4 offset = ToBody(Position() - pivot);
    TurnUpAxisToward(*this, D3DXVECTOR3(up.x, up.y, up.z), 1.0f, kPi);
    Position() = pivot + FromBody(offset);
    Position().w = 1.0f;
}

// Brings the x and z angles toward zero and leaves the heading (y) alone. An angle smaller than
// the step becomes exactly 0, so it can't oscillate: with a step of 0.02, 0.05 goes to 0.03, 0.01,
// 0. The step is not scaled by timeScale here.
void em0010::DampTilt(float stepAngle)
{
    for (float* a : {&Angles().x, &Angles().z})
        *a = std::fabs(*a) < stepAngle ? 0.0f : *a - std::copysign(stepAngle, *a);
}

void em0010::KeepHeightBand(float above, float below, float stepSize)
{
    if (gPlayer == nullptr)
        return;
    // How far the player is above the drone along the drone's own up axis. Both limits are signed:
    // with above 1 and below -1, a player 2 units higher gives a push up, one 2 units lower a push
    // down, and anything between gives none.
    const float h = ToBody(gPlayer->Position()).y - ToBody(Position()).y;
    const float v = h > above ? stepSize : h < below ? -stepSize : 0.0f;
    moveDelta = moveDelta + FromBody(D3DXVECTOR4(0.0f, v, 0.0f, 0.0f)) * timeScale;
}

// The root's local point (0, y, 0) in the world (the root's scale in it).
D3DXVECTOR4 em0010::RootPoint(float y)
{
    const D3DXVECTOR4 local(0.0f, y, 0.0f, 1.0f);
    D3DXVECTOR4 out;
    // A full point transform, translation and scale included, unlike Turned.
    D3DXVec4Transform(&out, &local, &Root().world);
    out.w = 1.0f;
    return out;
}

// Tests along the root's own y axis, so the probe tilts with the body and the root's scale
// stretches it; a negative depth reaches below the root.
int em0010::ProbeRoot(float depth)
{
    return collider(2).TestSegment(RootPoint(0.0f), RootPoint(depth), kGroundMask, 0) != 0 ? 1 : 0;
}

int em0010::ProbeGround(float depth, float lift)
{
    if (ProbeRoot(depth) == 0)
        return 0;
    // The lift goes into moveDelta along the body's up axis, so it adds up over the frames that
    // the probe keeps hitting.
    moveDelta = moveDelta + FromBody(D3DXVECTOR4(0.0f, lift, 0.0f, 0.0f)) * timeScale;
    return 1;
}

int em0010::HasGroundBelow()
{
    if (GetBone(0) == nullptr)
        return 0;
    const D3DXVECTOR4 from = BonePosition(0);
    // One unit straight down in the world whatever the body's tilt, where ProbeRoot follows the
    // body.
    const D3DXVECTOR4 to(from.x, from.y - 1.0f, from.z, 1.0f);
    return collider(2).TestSegment(from, to, kGroundMask, 0) != 0 ? 1 : 0;
}

void em0010::PickCameraPoint(D3DXVECTOR4& out, float nearDist, float farDist) const
{
    // On this and the next early return out keeps its old value, so the caller must have set it
    // beforehand.
    if (gPlayer == nullptr || gPlayer->hp <= 0)
        return;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return;
    const D3DXVECTOR4& eye = camera->View().GetEye();
    const D3DXVECTOR4& target = camera->View().GetTarget();
    const D3DXVECTOR4 dir = Unit(target - eye);
    const float d = gRandom.RangeFloat(nearDist, farDist);
    // Measured from the camera's target, not its eye: with the eye at z 0, the target at z 10 and
    // d 5, the point lies at z 15.
    out = D3DXVECTOR4(target.x + dir.x * d, target.y + dir.y * d, target.z + dir.z * d, 1.0f);
}

void em0010::PickViewPointNear(D3DXVECTOR4& out, float farDist) const
{
    PickCameraPoint(out, 5.0f, farDist);
}

// From bone 6 toward the player's bone 2.
bool em0010::AimAtPlayer(int closer, D3DXVECTOR4& start, D3DXVECTOR4& direction)
{
    // Both bones are required, so BoneOrPosition's fallback isn't used for the aim; on false,
    // start and direction are left unset.
    if (gPlayer == nullptr || GetBone(kShotBone) == nullptr || gPlayer->GetBone(kPlayerAimBone) == nullptr)
        return false;
    D3DXVECTOR4 s = BonePosition(kShotBone);
    const D3DXVECTOR4 t = BoneOrPosition(*gPlayer, kPlayerAimBone);
    // Starts the shot 60% of the way along: from 10 units off it begins 4 units from the player.
    if (closer != 0)
        s = s + (t - s) * 0.6f;
    s.w = 1.0f;
    const D3DXVECTOR4 forward = Unit(Turned(D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), Root().world));
    const D3DXVECTOR4 aim = Unit(t - s);
    const D3DXVECTOR4 rootUp = Unit(Turned(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), Root().world));
    D3DXMATRIX turn;
    // The direction is the root's forward turned toward the aim, with kPi / 6 (30 degrees) as the
    // limit, so it need not point straight at the player.
    MatrixTurnToward(&turn, D3DXVECTOR3(forward.x, forward.y, forward.z), D3DXVECTOR3(aim.x, aim.y, aim.z),
                     D3DXVECTOR3(rootUp.x, rootUp.y, rootUp.z), 1.0f, kPi / 6.0f);
    start = s;
    direction = Turned(forward, turn);
    return true;
}

// The enemies' shot et0002: kind 4 for a leader, else 3.
void em0010::ShootAtPlayer(int closer)
{
    // Aiming comes before Create so that a failed aim leaves no unstarted shot behind.
    D3DXVECTOR4 s, dir;
    if (!AimAtPlayer(closer, s, dir))
        return;
    auto* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return;
    // 0.27 while the timed state is active.
    const float speed = 0.18f * (timedStateActive != 0 ? 1.5f : 1.0f);
    shot->Start(s, D3DXVECTOR4(dir.x * speed, dir.y * speed, dir.z * speed, 0.0f), variant == kLeader ? 4 : 3);
    PlaySe(14, static_cast<int>(kFirstId), 1, 0);
}

// Aims as ShootAtPlayer does, but always from bone 6 itself and at a fixed speed that the timed
// state doesn't raise.
void em0010::ShootBeamAtPlayer()
{
    constexpr float kSpeed = 0.18f;
    D3DXVECTOR4 s, dir;
    if (!AimAtPlayer(0, s, dir))
        return;
    auto* orb = AsEt0006(ObjManager::Create(et0006::kId, nullptr, -1));
    if (orb == nullptr)
        return;
    orb->Launch(s, D3DXVECTOR4(dir.x * kSpeed, dir.y * kSpeed, dir.z * kSpeed, 0.0f), 0);
    PlaySe(14, static_cast<int>(kFirstId), 1, 0);
}

float em0010::HomingSpeed() const
{
    const gm004f* carrier = AsGm004f(carrierObj.Get());
    // The attached carrier is tested first, so it overrides the drone's size.
    if (carrier != nullptr && carrier->attachTarget.Get() != nullptr)
        return Difficulty() >= 3 ? 16.0f : 14.0f;
    return objId == kLargeId ? 10.0f : 6.0f;
}

// Fires one shot per call with no interval of its own; the callers limit it, by a sequence flag or
// the carrier's IsFireTime. The aim goes straight to the player's bone, without the turn limit of
// AimAtPlayer.
void em0010::ShootHoming()
{
    if (gPlayer == nullptr || GetBone(kShotBone) == nullptr || gPlayer->GetBone(kPlayerAimBone) == nullptr)
        return;
    auto* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return;
    const D3DXVECTOR4 s = BonePosition(kShotBone);
    const D3DXVECTOR4 aim = Unit(BoneOrPosition(*gPlayer, kPlayerAimBone) - s);
    const float speed = HomingSpeed();
    shot->Start(s, D3DXVECTOR4(aim.x * speed, aim.y * speed, aim.z * speed, 0.0f), 40);
    if (const cPlayerView* player = MainPlayerView())
        player->RedirectTarget(shot);
    PlaySe(4, 7, 1, 0);
}

// The near-camera fade of bone 0 (nearer than 2, the large drone 4), the
// tint and brightness on the body and its weapon, then the colour pulse.
void em0010::UpdateFade()
{
    if (gPlayer != nullptr && GetBone(0) != nullptr) {
        if (hp > 0) {
            // Without a camera the drone counts as far away.
            float distSq = 1.0e9f;
            if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
                const D3DXVECTOR4 d = BonePosition(0) - camera->View().GetEye();
                distSq = d.x * d.x + d.y * d.y + d.z * d.z;
            }
            alpha = EyeFade::FadeNearCamera(alpha, distSq, variant == kLarge ? 4.0f : 2.0f);
        } else if ((GameFlags::Get(ObjFlags::kAppWord) & EyeFade::kOpaqueBits) != 0) {
            // Once hp is gone the near-camera fade no longer runs: alpha stays as it was unless
            // these flags force it opaque.
            alpha = 1.0f;
        }
        const float c = brightness;
        // Above 1 the excess brightness counts half for blue, so a brightening body shifts toward
        // yellow: brightness 3 scales red and green by 3, blue by 2.
        const float blue = c <= 1.0f ? c : (c - 1.0f) * 0.5f + 1.0f;
        SetColor(tintR * c, tintG * c, tintB * blue, alpha);
        // CreateChildren holds only a game object as the weapon.
        if (cObj* weapon = weaponObj.Get())
            static_cast<cGameObj*>(weapon)->SetColor(tintR * c, tintG * c, tintB * blue, alpha);
        occludedAlpha = alpha;
    }
    // Runs after the colour is set, so a changed tint shows from the next call; it also runs
    // without a player.
    UpdateColourPulse();
}

void em0010::UpdateColourPulse()
{
    // Swings between 0.7 and 1.0, with the peak at phase 0 and kTwoPi.
    tintR = (std::cos(tintPhase) + 1.0f) * 0.5f * 0.3f + 0.7f;
    const bool timed = timedStateActive != 0;
    // Green and blue take 25 calls to fall from 1 to 0.5, and as many to recover; these steps
    // ignore timeScale.
    tintG = timed ? std::max(0.5f, tintG - 0.02f) : std::min(1.0f, tintG + 0.02f);
    tintB = timed ? std::max(0.5f, tintB - 0.02f) : std::min(1.0f, tintB + 0.02f);
    tintPhase += kPi / 30.0f;
    // A cycle lasts 60 calls. When the timed state ends, the running cycle finishes and the phase
    // then stays at kTwoPi, where red is full, so the tint doesn't jump.
    if (tintPhase >= kTwoPi)
        tintPhase = timed ? tintPhase - kTwoPi : kTwoPi;
}

void em0010::StartIdleEffect()
{
    const bool half = (meshFlags & kHalfHpDone) != 0;
    // Both sizes use effect 6 until the half-hit-point step is done; after it the large drone has
    // 20 and the others 35.
    const int effect = !half ? 6 : IsLarge() ? 20 : 35;
    if (IsLarge())
        EspManager::CallEffectOnObject(bankId, effect, &timeScaleHandle, this, -1, nullptr, 0);
    else
        EspManager::CallEffect(nullptr, bankId, effect, &timeScaleHandle, this, nullptr, nullptr, -1, nullptr, 0);
}

// Only the part of the way to the player's bone 0 along the player's up
// axis, at most maxStep, and only within range.
void em0010::DriftTowardPlayer(float maxStep, float range)
{
    if (gPlayer == nullptr || gPlayer->GetBone(0) == nullptr)
        return;
    const D3DXVECTOR4 p = BonePosition(0), q = BoneOrPosition(*gPlayer, 0);
    float d = 0.0f;
    // Only the length is wanted. The range test uses the full distance, not just the part along
    // the up axis.
    Unit(q - p, &d);
    if (d > range)
        return;
    // In the player's frame the up axis is y, so clearing x and z there and turning back leaves
    // just the height difference.
    D3DXVECTOR4 v = Turned(q - p, gPlayer->InverseRotationMatrix());
    v.x = v.z = 0.0f;
    v = Turned(v, gPlayer->RotationMatrix());
    float n = 0.0f;
    const D3DXVECTOR4 u = Unit(v, &n);
    // A gap smaller than maxStep is closed whole, so the drone doesn't overshoot: with maxStep
    // 0.1, a gap of 0.5 moves 0.1 and one of 0.04 moves 0.04. The step ignores timeScale and
    // bypasses moveDelta.
    if (n > maxStep)
        v = u * maxStep;
    Position() = Position() + v;
    Position().w = 1.0f;
}

// This and the two methods below differ only in the sound bank. The caller picks the bank, as
// objId isn't consulted, so a cue number must belong to the bank named.
void em0010::PlaySeEm0010(int cue)
{
    SoundPlaySeOnObject("em0010", cue, this, -1);
}

void em0010::PlaySeEm0011(int cue)
{
    SoundPlaySeOnObject("em0011", cue, this, -1);
}

void em0010::PlaySeEm0012(int cue)
{
    SoundPlaySeOnObject("em0012", cue, this, -1);
}
