// The player's attacks: the one-slot attack request, the attack windows of
// the playing motion's sequence, the gauge burst, and the small queries and
// counters action handlers call around them.

#include "player/pl0000.h"

#include "effectobj/et0010.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cHitVolumeOwner.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "obj/HitShapeBuild.h"
#include "weapon/cPlayerWeapon.h"
#include "obj/cGameObjHitOwner.h"
#include "player/PlayerAttackTable.h"
#include "player/PlayerDamageCommon.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"
#include "sound/SoundApi.h"
#include "ui/HudStatusTimer.h"

#include <algorithm>
#include <cmath>

namespace {

using V4 = D3DXVECTOR4;

constexpr int kFilterAll = 1;
constexpr int kFilterDown = 2;
constexpr int kBoxType = 247, kBoxPower = 200;
constexpr int kBeamType = 276, kBeamPower = 1000;
constexpr int kBeamBone = 47;
constexpr float kBeamLength = 40.0f;
constexpr float kBeamRadius = 1.0f;
constexpr float kReachRadius = 1.0f;
constexpr std::uint32_t kBackgroundMask = 0x400068;
// Indexed by the request kind minus kAttackRequestPartnerBeam, so the first bank goes with the
// partner's beam and the second with the hand weapon's. The two kinds must stay consecutive.
constexpr std::uint32_t kBeamEffectBank[2] = {0x30107, 0x3004e};
constexpr int kBeamEffect = 5;
constexpr int kBurstType = 261, kBurstPower = 200;
constexpr float kBurstRadius = 1.4f;
constexpr float kBurstCost = 50.0f;
constexpr float kBurstDelay = 17.0f;
constexpr int kBurstEffect = 193;
constexpr int kBurstSound = 51;
constexpr int kHalvedFirst = 530, kHalvedLast = 679;
// A window whose kind carries this bit gets no hit volume and is never looked up in the attack
// table.
constexpr std::uint16_t kWindowSkipBit = 0x8000;
constexpr float kComboShowFrames = 300.0f;
constexpr float kHitVibrationFrames = 15.0f;
constexpr float kNoTimeScale = 0.01f;

// Treats p as a point whatever its w holds: w is forced to 1 going in, so the matrix translation
// applies, and again coming out.
V4 Transform(const D3DXMATRIX& m, const V4& p)
{
    V4 out;
    const V4 in(p.x, p.y, p.z, 1.0f);
    D3DXVec4Transform(&out, &in, &m);
    out.w = 1.0f;
    return out;
}

// Rotates and scales v by the upper 3x3 part alone, so a direction is not shifted by the object's
// position. The result is not normalized.
V4 TurnOnly(const D3DXMATRIX& m, const V4& v)
{
    return V4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
              v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

V4 Translation(const D3DXMATRIX& m)
{
    return V4(m._41, m._42, m._43, 1.0f);
}

// Gives null for a null owner as well as for an owner that is not a game object's, so callers need
// one null test.
cObj* VictimObject(const cHitVolumeOwner* owner)
{
    auto* o = dynamic_cast<const cGameObjHitOwner*>(owner);
    return o != nullptr ? o->GetObject() : nullptr;
}

} // namespace

// Fills the single request slot, replacing whatever was waiting there. The point is in the
// player's local space and becomes a world position in ApplyAttackRequest, using the matrix of
// that moment.
void pl0000::RequestAttackSphere(const D3DXVECTOR4& point, float radius, int type, int power)
{
    mAttackRequest.point = point;
    mAttackRequest.kind = kAttackRequestSphere;
    mAttackRequest.size = radius;
    mAttackRequest.type = type;
    mAttackRequest.power = power;
    mAttackRequest.angle = mAttackRequest.length = 0.0f;
}

void pl0000::RequestAttackSwing(int type, int power, float angle, float length)
{
    mAttackRequest.point = V4(0.0f, 0.0f, 0.0f, 1.0f);
    mAttackRequest.kind = kAttackRequestSwing;
    mAttackRequest.size = 0.0f;
    mAttackRequest.type = type;
    mAttackRequest.power = power;
    mAttackRequest.angle = angle;
    mAttackRequest.length = length;
}

void pl0000::RequestAttackDown(const D3DXVECTOR4& point, float radius, int type, int power)
{
    RequestAttackSphere(point, radius, type, power);
    // Must follow RequestAttackSphere, which has just set the kind to sphere.
    mAttackRequest.kind = kAttackRequestDown;
}

// Sets just the kind and width. Type and power come from constants when the request is applied,
// and the point keeps its earlier value, which UpdateGaugeBurst may still read.
void pl0000::RequestAttackBox(float width)
{
    mAttackRequest.kind = kAttackRequestBox;
    mAttackRequest.size = width;
}

void pl0000::RequestAttackKind5(float reach)
{
    mAttackRequest.kind = kAttackRequestReach;
    mAttackRequest.size = reach;
}

void pl0000::RequestAttackKind6()
{
    mAttackRequest.kind = kAttackRequestPartnerBeam;
}

void pl0000::RequestAttackKind7()
{
    mAttackRequest.kind = kAttackRequestWeaponBeam;
}

// pl0000::ApplyAttackRequest. In: mAttackRequest, the world matrix. Out:
// mRequestVolume registered for one frame; the request's kind cleared.
void pl0000::ApplyAttackRequest()
{
    const std::int32_t kind = mAttackRequest.kind;
    // Consumes the request before any case runs, so one that finds no bone is dropped rather than
    // retried on the next call. The other fields stay readable through r.
    mAttackRequest.kind = kAttackRequestNone;
    const D3DXMATRIX& m = Root().world;
    cAtHit& v = mRequestVolume;
    const PlayerAttackRequest& r = mAttackRequest;
    switch (kind) {
    case kAttackRequestSphere: {
        const V4 p = Transform(m, r.point);
        v.SetTypePower(r.type, r.power, 0.0f);
        V4 d = TurnOnly(m, V4(0.0f, 0.0f, 1.0f, 0.0f));
        switch (r.type) {
        // These types use a sphere without a push direction; d is still handed to the echo doubles
        // below.
        case 15:
        case 27:
        case 32:
        case 278:
            v.SetSphere(kFilterAll, &hitOwner, p, r.size);
            break;
        case 260:
            v.SetSphereDir(kFilterDown, &hitOwner, p, r.size, d);
            break;
        case 261:
            // Picks one of the two forward diagonals at random: local (1, 0, 1) or (-1, 0, 1), 45
            // degrees to either side of the facing.
            d = TurnOnly(m, V4(gRandom.RangeInt(0, 1) == 0 ? 1.0f : -1.0f, 0.0f, 1.0f, 0.0f));
            v.SetSphereDir(kFilterAll, &hitOwner, p, r.size, d);
            break;
        default:
            v.SetSphereDir(kFilterAll, &hitOwner, p, r.size, d);
            break;
        }
        // Each echo double records the same sphere, already in world space, so it does not depend
        // on the player's later movement.
        for (cObj* o : mEchoDouble)
            if (et0010* clone = AsEt0010(o))
                clone->RecordSphere(p, d, r.size, r.type, r.power);
        break;
    }
    case kAttackRequestSwing: {
        D3DXMATRIX rx, rr;
        D3DXMatrixRotationX(&rx, r.angle);
        // Puts the pivot one unit above the player's origin. Since rx is multiplied before m, both
        // the tilt and this offset are in local space.
        rx._41 = 0.0f, rx._42 = 1.0f, rx._43 = 0.0f;
        D3DXMatrixMultiply(&rr, &rx, &m);
        // Moves the box origin from the pivot to the far end of the swing. With angle 0, length 2
        // and an unscaled player, it lands at local (0, 1, 2), and the box size is (1, 1, 2).
        const V4 tip = Transform(rr, V4(0.0f, 0.0f, r.length, 1.0f));
        rr._41 = tip.x, rr._42 = tip.y, rr._43 = tip.z;
        const V4 f = TurnOnly(rr, V4(0.0f, 0.0f, 1.0f, 0.0f));
        const float s = Scale().y;
        v.SetTypePower(r.type, r.power, 0.0f);
        v.SetBoxDir(kFilterAll, &hitOwner, rr, V4(s, s, s * r.length, 0.0f), f);
        break;
    }
    case kAttackRequestDown:
        v.SetTypePower(r.type, r.power, 0.0f);
        v.SetSphereDir(kFilterDown, &hitOwner, Transform(m, r.point), r.size, TurnOnly(m, V4(0.0f, -1.0f, 0.0f, 0.0f)));
        break;
    case kAttackRequestBox: {
        // Works on a copy of the world matrix, keeping the player's orientation while the origin
        // rises to local height 1.5.
        D3DXMATRIX box = m;
        const V4 c = Transform(m, V4(0.0f, 1.5f, 0.0f, 1.0f));
        box._41 = c.x, box._42 = c.y, box._43 = c.z;
        v.SetTypePower(kBoxType, kBoxPower, 0.0f);
        v.SetBox(kFilterAll, &hitOwner, box, V4(r.size, 1.0f, 0.3f, 0.0f));
        break;
    }
    case kAttackRequestReach: {
        const V4 a = Transform(m, V4(0.0f, 1.0f, 0.0f, 1.0f));
        V4 b = Transform(m, V4(0.0f, 1.0f, r.size, 1.0f));
        V4 hit;
        // Shortens the reach to the first background contact, so the capsule does not extend past
        // a wall. Without a contact, b stays at the full requested distance.
        if (ColQueryThreadSegmentPos(&hit, a, b, kBackgroundMask, 0, nullptr) != 0)
            b = V4(hit.x, hit.y, hit.z, 1.0f);
        const PlayerAttackRow* row = PlayerAttackTable::Find(PlayerAttackTable::kReachRow);
        v.SetTypePower(row->type, row->power, 0.0f);
        v.SetCapsuleDir(kFilterAll, &hitOwner, a, b, kReachRadius, b - a);
        break;
    }
    case kAttackRequestPartnerBeam:
    case kAttackRequestWeaponBeam: {
        // Both beams share this path and differ in the object that supplies the bone: the partner,
        // or whatever the active set's hand weapon holds.
        cObj* source = mPartner;
        if (kind == kAttackRequestWeaponBeam) {
            auto* hand = dynamic_cast<cPlayerWeapon*>(mWeaponObj[gGameProgress.weaponSets.GetActiveSet()][0]);
            source = hand != nullptr ? hand->HeldObject() : nullptr;
        }
        // A missing source object or bone ends the request with no volume and no effect.
        cModelNode* bone = source != nullptr ? source->GetBone(kBeamBone) : nullptr;
        if (bone == nullptr)
            break;
        D3DXMATRIX shift, rb;
        D3DXMatrixTranslation(&shift, 0.0f, -0.1f, 0.0f);
        // The shift is multiplied first, so the 0.1 drop follows the bone's own axes rather than
        // the world's.
        D3DXMatrixMultiply(&rb, &shift, &bone->world);
        const V4 a = Translation(rb);
        const V4 b = Transform(rb, V4(0.0f, 0.0f, kBeamLength, 1.0f));
        v.SetTypePower(kBeamType, kBeamPower, 0.0f);
        v.SetCapsuleDir(kFilterAll, &hitOwner, a, b, kBeamRadius, b - a);
        V4 wall;
        // The wall query affects just the impact effect; the capsule set above keeps its full
        // length of 40.
        if (ColQueryThreadSegmentPos(&wall, a, b, kBackgroundMask, 0, nullptr) != 0) {
            const D3DXVECTOR3 at(wall.x, wall.y, wall.z);
            const V4 dir = b - a;
            // Yaw from the beam's horizontal direction: dir (1, 0, 1) gives about 0.785 radians,
            // and a beam along +z gives 0.
            const D3DXVECTOR3 rot(0.0f, std::atan2(dir.x, dir.z), 0.0f);
            EspManager::CallEffectAt(kBeamEffectBank[kind - kAttackRequestPartnerBeam], kBeamEffect, &timeScaleHandle,
                                     &at, &rot, -1, nullptr, 0);
        }
        break;
    }
    default:
        break;
    }
}

// pl0000::BuildSeqAttackVolumes. In: the sequence's open attack windows, the
// attack table, the power words. Out: mSeqVolume rebuilt from scratch, each
// window copy holding the power the table gave.
void pl0000::BuildSeqAttackVolumes()
{
    // Resetting comes before the early return, so volumes from the previous call do not survive
    // while time is nearly stopped or mNoAttackTimer runs.
    for (cAtHit& v : mSeqVolume)
        v.Reset();
    seqWindowCount = 0;
    if (timeScale <= kNoTimeScale || mNoAttackTimer > 0.0f)
        return;
    seqWindowCount = motion.seq.GetActiveWindows(mSeqAttackWindow, kSeqVolumes);
    const bool halve = HasPowerUp() != 0;
    // The two doublings stack: a scale of 1.0 with both active becomes 4.0. This factor goes to
    // the shape separately from the table power.
    float x = mAttackPowerScale;
    if (mPowerDoubleFlag != 0)
        x *= 2.0f;
    if (mHeavyShotBoost > 0.0f)
        x *= 2.0f;
    for (int i = 0; i < seqWindowCount; ++i) {
        SeqWindow& w = mSeqAttackWindow[i];
        const auto id = static_cast<std::uint16_t>(w.kind);
        // A skipped window leaves its volume reset, and later windows keep their own index, so
        // mSeqVolume[i] corresponds to mSeqAttackWindow[i].
        if ((id & kWindowSkipBit) != 0)
            continue;
        const PlayerAttackRow* row = PlayerAttackTable::Find(id);
        if (row == nullptr)
            continue;
        std::int32_t power = row->power;
        // Applies to ids 530 through 679 inclusive. Integer division drops the remainder, so a
        // power of 75 becomes 37.
        if (halve && id >= kHalvedFirst && id <= kHalvedLast)
            power /= 2;
        // Must be written before the calls below, because w is what carries the power to
        // BuildHitShape and to the echo doubles.
        w.damage = static_cast<std::int16_t>(power);
        BuildHitShape(*this, &mSeqVolume[i], w, kFilterAll, row->type, x, 0.0f, -1, 0);
        for (cObj* o : mEchoDouble)
            if (et0010* clone = AsEt0010(o))
                clone->RecordShape(w, kFilterAll, row->type, x);
    }
}

// Spends the ready mark and starts the delay, but takes nothing from the gauge. UpdateGaugeBurst
// does that later, if the burst hits a flagged object.
void pl0000::GaugeReadyFlash()
{
    if (mBurstReady <= 0 || gGameProgress.gauge < kBurstCost)
        return;
    mBurstReady = 0;
    mBurstDelay = kBurstDelay;
    EspManager::CallEffectOnObject(player_damage::kPlayerBank, kBurstEffect, &timeScaleHandle, this, -1, nullptr, 0);
    SoundPlaySe("pl0010", kBurstSound);
    SetPadVibration(0, 1.0f, 1.0f, 10, 0);
}

void pl0000::UpdateGaugeBurst()
{
    // Handles the hit of a burst placed by an earlier call, so it must run before the delay checks
    // return. Clearing the mark keeps one hit from being charged twice.
    if (mBurstVolume.hit.load(std::memory_order_relaxed) != 0) {
        mBurstVolume.hit.store(0, std::memory_order_relaxed);
        if (cObj* victim = VictimObject(mBurstVolume.firstVictim.load(std::memory_order_relaxed)))
            if ((victim->flags.load() & kFlagAlwaysLockable) != 0) {
                // The cost is floored at zero: a gauge of 70 drops to 20, and one that has
                // meanwhile fallen to 30 drops to 0.
                gGameProgress.gauge = std::max(0.0f, gGameProgress.gauge - kBurstCost);
                HudStatusTimer.store(kHudStatusShowFrames, std::memory_order_relaxed);
            }
    }
    if (mBurstDelay <= 0.0f)
        return;
    // The delay runs in scaled time: 17 takes 17 calls at timeScale 1 and 34 at 0.5. The volume is
    // placed in the one call that brings it to zero or below.
    mBurstDelay -= timeScale;
    if (mBurstDelay > 0.0f)
        return;
    const D3DXMATRIX& m = Root().world;
    mBurstVolume.SetTypePower(kBurstType, kBurstPower, 0.0f);
    // The centre reuses the point left in the request slot, which outlives the request itself. The
    // direction leans forward and up.
    mBurstVolume.SetSphereDir(kFilterAll, &hitOwner, Transform(m, mAttackRequest.point), kBurstRadius,
                             TurnOnly(m, V4(0.0f, 1.0f, 1.4f, 0.0f)));
}

int pl0000::AnyAttackHit() const
{
    for (const cAtHit& v : mSeqVolume)
        if (v.hit.load(std::memory_order_relaxed) != 0)
            return 1;
    return 0;
}

// The use count of the held object's moves counts hits on objects flagged
// 0x20 only.
int pl0000::AnyAttackHitTarget() const
{
    for (const cAtHit& v : mSeqVolume) {
        if (v.hit.load(std::memory_order_relaxed) == 0)
            continue;
        // Judged by the volume's first victim alone; if that one lacks the flag, the search goes
        // on to the next volume.
        const cObj* o = VictimObject(v.firstVictim.load(std::memory_order_relaxed));
        if (o != nullptr && (o->flags.load(std::memory_order_relaxed) & kFlagAlwaysLockable) != 0)
            return 1;
    }
    return 0;
}

cObj* pl0000::FirstSeqVictim() const
{
    for (const cAtHit& v : mSeqVolume)
        if (v.hit.load(std::memory_order_relaxed) != 0)
            return VictimObject(v.firstVictim.load(std::memory_order_relaxed));
    return nullptr;
}

// Returns 1 and the lowest matching volume index. With no match it returns 0 and sets index to
// kSeqVolumes, one past the last volume. A caller that needs no index may pass null.
int pl0000::FirstFlaggedSeqHit(int* index) const
{
    for (int i = 0; i < kSeqVolumes; ++i) {
        const cAtHit& v = mSeqVolume[i];
        if (v.hit.load(std::memory_order_relaxed) == 0)
            continue;
        cObj* victim = VictimObject(v.firstVictim.load(std::memory_order_relaxed));
        if (victim != nullptr && (victim->flags.load() & kFlagAlwaysLockable) != 0) {
            if (index != nullptr)
                *index = i;
            return 1;
        }
    }
    if (index != nullptr)
        *index = kSeqVolumes;
    return 0;
}

void pl0000::HitVibration(int kind)
{
    if (kind == 1)
        SetPadVibration(0, 0.5f, 0.5f, 3, 0);
    else
        SetPadVibration(0, 0.8f, 0.8f, 5, 0);
    mHitVibrationTimer = kHitVibrationFrames;
}

int pl0000::AddComboCount(int n)
{
    // Adds in 64 bits so a large n cannot overflow before the cap is applied.
    if (n > 0)
        mComboCount = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t(mComboCount) + n, kMaxComboCount));
    // With n at zero or below, the count stays as it is, but a running combo still gets its
    // display time renewed.
    if (mComboCount > 0) {
        mComboTimer = kComboShowFrames;
        comboAfter[0] = 0;
    }
    // Returns n as given, not the amount really added after the cap.
    return n;
}

int pl0000::GetComboRank()
{
    // One rank per thousand, capped at 4: a count of 999 gives 0, 3500 gives 3, and 4000 or more
    // gives 4.
    mComboRank = std::min(mComboCount / 1000, 4);
    return mComboRank;
}

void pl0000::ResetComboCount()
{
    mComboTimer = 0.0f;
    mComboCount = 0;
    // Clears both entries, whereas AddComboCount resets just the first.
    comboAfter[0] = comboAfter[1] = 0;
    mSlowHeavyHits = mSlowLightHits = 0;
}
