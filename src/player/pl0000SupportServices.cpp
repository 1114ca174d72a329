// Player support services: water and surface feedback, the shots and
// marks spawned for moves, and small state services.

#include "player/pl0000.h"

#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSpawnInfo.h"
#include "prop/scene/es0094.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAppWord = 2;
constexpr std::uint32_t kAppWaterOff = 0x40400000u;
constexpr std::uint32_t kCoreBank = 1;
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr std::uint32_t kOwnTable = 0;
constexpr int kWaterSurface = 12;
constexpr int kGlowSurface = 17;
constexpr int kActionGimmickRide = 394;

// The game-state word neither negative nor with bit 30.
bool GameStateCalm()
{
    const std::uint32_t w = GameFlags::Get(kAppWord);
    return (w & 0xc0000000u) == 0;
}

} // namespace

bool pl0000::OnGimmickRide() const
{
    return action == kActionGimmickRide && linkPartner != nullptr;
}

void pl0000::UpdateGimmickLoopSound()
{
    constexpr std::uint32_t kGimmickTable = 4;
    constexpr int kLoopCue = 5;
    // A nonzero handle means the loop has been started, so the cue is played once per ride and not
    // on each call. The handle is cleared with the stop so that a later ride can start the loop
    // again.
    if (OnGimmickRide() && IsGrounded() != 0 && GameStateCalm()) {
        if (gimmickLoopSound == 0)
            gimmickLoopSound = PlayCueNow(kGimmickTable, kLoopCue);
    } else if (gimmickLoopSound != 0) {
        SoundStop(gimmickLoopSound, 3.0f);
        gimmickLoopSound = 0;
    }
}

// pl0000::UpdateWaterSplash. In: the ground surface, the vertical speed,
// the depth and the water surface point. Out: the entry and exit splashes
// with their cues, the wade effect while in water.
void pl0000::UpdateWaterSplash()
{
    constexpr int kWadeKey = 7;
    constexpr float kExitDepth = 1.5f;
    constexpr float kExitCueFrames = 30.0f;
    if (mode == kModeEvent || GameFlags::Test(kAppWord, kAppWaterOff))
        return;
    if (groundSurface == kWaterSurface) {
        const D3DXVECTOR4& p = Position();
        // The latch pairs the two splashes: an entry needs it clear and sets it, an exit needs it
        // set and clears it. Staying in the water therefore doesn't repeat the entry splash.
        if (mVelocity.y < 0.0f && mWaterDepthClass > 1 && splashLatch == 0) {
            EspManager::CallEffectMatrixDefault(kCoreBank, 142, &timeScaleHandle, &Root().world, -1, nullptr, 0);
            PlayCueNow(kOwnTable, 17);
            splashLatch = 1;
        } else if (mVelocity.y > 10.0f * mGravity && mWaterSurfacePoint.y - p.y < kExitDepth && splashLatch != 0) {
            splashLatch = 0;
            const D3DXVECTOR3 at(mWaterSurfacePoint.x, mWaterSurfacePoint.y, mWaterSurfacePoint.z);
            EspManager::CallEffectAt(kCoreBank, 143, &timeScaleHandle, &at, nullptr, -1, nullptr, 0);
            // The cooldown holds back only the cue. The exit effect above has already been
            // spawned, whatever the cooldown says.
            if (mSplashSoundCooldown <= 0.0f) {
                PlayCueNow(kOwnTable, 18);
                mSplashSoundCooldown = kExitCueFrames;
            }
        }
    } else {
        // Leaving the water surface type drops the latch without an exit splash, so the next fall
        // into water counts as a new entry.
        splashLatch = 0;
    }
    // The wade effect follows mInWater alone and has its own flag, so it can run on ground that
    // isn't the water surface type.
    if (mInWater != 0) {
        if (wadeEffectOn == 0) {
            EspManager::CallEffectOnObject(kCoreBank, 104, &timeScaleHandle, this, kWadeKey, this, 0);
            wadeEffectOn = 1;
            // The fall is halved once, on the call that starts the wade effect: a vertical speed
            // of -8 becomes -4. Upward speed is left alone.
            if (mVelocity.y < 0.0f)
                mVelocity.y *= 0.5f;
        }
    } else if (wadeEffectOn != 0) {
        // The kill uses the same key and owner that were given when the effect was started, and
        // they must stay matched for it to be found.
        EspManager::KillByKey(kWadeKey, this, 0);
        wadeEffectOn = 0;
    }
}

void pl0000::WaterStepEffect()
{
    constexpr int kStepBit = 13;
    constexpr float kCooldown = 15.0f;
    // The motion sequence's flag picks the moment of the step. The cooldown of 15 keeps a flag
    // that stays set over several calls from repeating the effect and cue.
    if (motion.seq.TestFlagA(kStepBit) == 0 || mInWater == 0 || mode == kModeEvent || waterStepCooldown > 0.0f)
        return;
    EspManager::CallEffectMatrixDefault(kCoreBank, groundSurface == kWaterSurface ? 131 : 118, &timeScaleHandle,
                                        &Root().world, -1, nullptr, 0);
    PlayCueNow(kOwnTable, 19);
    waterStepCooldown = kCooldown;
}

void pl0000::WaterSplashEffect()
{
    constexpr int kSplashBit = 16;
    if (motion.seq.TestFlagA(kSplashBit) == 0 || mInWater == 0 || mode == kModeEvent)
        return;
    EspManager::CallEffectMatrixDefault(kCoreBank, groundSurface == kWaterSurface ? 132 : 103, &timeScaleHandle,
                                        &Root().world, -1, nullptr, 0);
    // Depth class 1 plays cue 98, classes 2 and 3 play 113, and any other value falls through to
    // 83.
    PlayCueNow(kOwnTable, mWaterDepthClass == 1 ? 98 : mWaterDepthClass == 2 || mWaterDepthClass == 3 ? 113 : 83);
}

void pl0000::UpdateSurfaceGlow()
{
    constexpr int kGlowKey = 15;
    if (glowOn != 0 && groundSurface == kGlowSurface && GameStateCalm()) {
        if (glowEffectOn == 0) {
            EspManager::CallEffectOnObject(kPlayerBank, 202, &timeScaleHandle, this, kGlowKey, this, 0);
            glowEffectOn = 1;
        }
    } else {
        // This runs on each call while the conditions fail, not just on the change, and the
        // cleared flag lets the glow start again later.
        EspManager::KillByKey(kGlowKey, this, 0);
        glowEffectOn = 0;
    }
}

// ---- shots

namespace {

struct cChargeLevel {
    int type;
    int power;
    int life;
    float speed;
};
// Indexed by the result of ChargeLevelOf, which is clamped to 0-2, so the row count and that clamp
// must change together.
constexpr cChargeLevel kChargeLevels[3] = {{124, 1000, 180, 0.5f}, {125, 1500, 180, 2.0f}, {126, 2000, 180, 4.0f}};
constexpr cChargeLevel kShortChargeLevel = {127, 1000, 2, 2.0f};
constexpr float kKind8Speed = 1.5f;

// The offset is in the bone's own space; FireChargeShot carries it into the world with the bone's
// matrix.
struct cChargeMuzzle {
    int bone;
    float offset[3];
};

// The muzzles of the first-form kinds 0-3 (right hand, left hand, the two
// feet); 4-7 fire from those of 0-3.
constexpr cChargeMuzzle kFormMuzzles[4] = {
    {12, {-0.5f, -0.15f, 0.0f}}, {18, {0.5f, -0.15f, 0.0f}}, {22, {0.0f, -0.1f, 0.2f}}, {26, {0.0f, -0.1f, 0.2f}}};

// Kinds 4-7 wrap onto the four rows, so kind 6 uses row 2, bone 22. Kind 8 fires from bone 0 with
// no offset, and any kind outside 0-8 falls back to the first row.
cChargeMuzzle MuzzleOf(int kind)
{
    if (kind == 8)
        return {0, {0.0f, 0.0f, 0.0f}};
    if (kind >= 0 && kind <= 7)
        return kFormMuzzles[kind % 4];
    return kFormMuzzles[0];
}

} // namespace

// Takes a point the given speed ahead of the player and subtracts the player's position, which
// leaves a vector along the facing. Its w is 0 because it is a direction, not a point.
D3DXVECTOR4 pl0000::FacingDirection(float speed) const
{
    const D3DXVECTOR4 ahead = LocalToWorld(D3DXVECTOR4(0.0f, 0.0f, speed, 1.0f), const_cast<pl0000*>(this)->Angles().y);
    const D3DXVECTOR4& p = const_cast<pl0000*>(this)->Position();
    return D3DXVECTOR4(ahead.x - p.x, ahead.y - p.y, ahead.z - p.z, 0.0f);
}

// The common end of the charge, straight and scatter shots. The velocity comes from the player's
// yaw, not from the muzzle bone, so an animated hand or foot moves the start but doesn't turn the
// shot. Returns null when the child can't be created.
et0004* pl0000::FireShot(int type, int power, int life, float speed, const D3DXVECTOR4& start)
{
    et0004* shot = AsEt0004(CreateChild(et0004::kId, nullptr));
    if (shot == nullptr)
        return nullptr;
    ShotRecord record;
    record.owner.Set(this);
    record.attackType = type;
    record.power = power;
    record.velocity = FacingDirection(speed);
    shot->Fire(record, life, start);
    return shot;
}

// Kinds 0-3 ignore the level passed in and use the combo log count less one. A count of 4 gives 3
// and is clamped to 2; an empty log gives -1 and is clamped to 0.
int pl0000::ChargeLevelOf(int kind, int level) const
{
    const int chosen = kind >= 0 && kind <= 3 ? mComboLogCount - 1 : level;
    return std::clamp(chosen, 0, 2);
}

// pl0000::FireChargeShot. In: the kind (muzzle bone and row), the level
// (kinds 0-3 take it from the string's length). Out: one et0004 fired.
et0004* pl0000::FireChargeShot(int kind, int level)
{
    const int l = ChargeLevelOf(kind, level);
    // A copy, since the speed may be replaced below without touching the table.
    cChargeLevel row = kChargeLevels[l];
    // Only level 0 has exceptions: kinds 4-7 swap the whole row for one with a life of 2, while
    // kind 8 changes just the speed. At levels 1 and 2 these kinds use the table as it is.
    if (l == 0 && kind >= 4 && kind <= 7)
        row = kShortChargeLevel;
    else if (l == 0 && kind == 8)
        row.speed = kKind8Speed;
    const cChargeMuzzle muzzle = MuzzleOf(kind);
    D3DXVECTOR4 start = Position();
    // Without the bone, the shot still fires, starting from the player's position.
    if (cModelNode* bone = GetBone(muzzle.bone)) {
        const D3DXVECTOR3 local(muzzle.offset[0], muzzle.offset[1], muzzle.offset[2]);
        D3DXVECTOR3 at;
        D3DXVec3TransformCoord(&at, &local, &bone->world);
        start = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    }
    return FireShot(row.type, row.power, row.life, row.speed, start);
}

et0004* pl0000::FireStraightShot(int strong)
{
    return FireShot(325, strong != 0 ? 2000 : 1000, 30, 4.0f,
                    LocalToWorld(D3DXVECTOR4(0.0f, 1.5f, 0.5f, 1.0f), Angles().y));
}

et0004* pl0000::FireScatterShot()
{
    constexpr float kSpread = 0.3f;
    constexpr int kScatterLife = 30;
    const D3DXMATRIX& root = Root().world;
    // Each axis gets its own random shift of up to 0.3 either way, so repeated shots start at
    // scattered points but share the player's facing.
    const float jx = gRandom.RangeFloat(-kSpread, kSpread), jy = gRandom.RangeFloat(-kSpread, kSpread),
                jz = gRandom.RangeFloat(-kSpread, kSpread);
    const D3DXVECTOR4 start(root._41 + jx, root._42 + jy, root._43 + jz, 1.0f);
    return FireShot(198, 0, kScatterLife, 20.0f, start);
}

// ---- marks, rings and companions

namespace {

constexpr std::uint32_t kMarkId = 0x60003;
constexpr std::uint32_t kRingId = 0x60013;

// The second range stops at 0x20076 and 0x20078 is added by itself, so 0x20077 keeps the scale of
// 1.
float MarkScaleOf(std::uint32_t id)
{
    if (id == 0x20050 || id == 0x20051)
        return 1.5f;
    if ((id >= 0x20070 && id <= 0x20076) || id == 0x20078)
        return 2.0f;
    return 1.0f;
}

} // namespace

// Returns null for a target that is null or not a cGameObj, since the scale, target point and
// lock-on bone are read from that type.
cObj* pl0000::SpawnMark(cObj* target, int kind)
{
    auto* t = dynamic_cast<cGameObj*>(target);
    if (t == nullptr)
        return nullptr;
    ObjSpawnInfo spawn;
    spawn.variant = kind;
    // Only the target's x scale is read and then used on all three axes: an x scale of 1.2 on id
    // 0x20070 gives a mark of 2.4.
    const float size = t->Scale().x * MarkScaleOf(t->objId);
    spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = size;
    t->GetTargetPos(&spawn.position);
    cObj* mark = CreateChild(kMarkId, &spawn);
    if (auto* m = dynamic_cast<cGameObj*>(mark))
        m->AttachToBone(t, t->lockOnBone);
    return mark;
}

// Unlike SpawnMark, this mark isn't attached to a bone; it is placed 1.3 above the root with the
// player's yaw.
cObj* pl0000::SpawnBurstMark()
{
    ObjSpawnInfo spawn;
    spawn.variant = burstWord != 0 ? 55 : 54;
    const D3DXMATRIX& root = Root().world;
    spawn.position = D3DXVECTOR4(root._41, root._42 + 1.3f, root._43, 1.0f);
    spawn.angles[1] = Angles().y;
    return CreateChild(kMarkId, &spawn);
}

int pl0000::SpawnRing(int full)
{
    // Exactly 1 gives eight objects 45 degrees apart; any other value gives four, 90 degrees
    // apart.
    const int count = full == 1 ? 8 : 4;
    const float step = Hw::kTwoPi / static_cast<float>(count);
    // The position plus the centre's offset from it, 0.3 higher.
    const D3DXVECTOR4 at(centre.x, centre.y + 0.3f, centre.z, 1.0f);
    int made = 0;
    for (int i = 0; i < count; ++i) {
        ObjSpawnInfo spawn;
        spawn.variant = 3;
        spawn.position = at;
        spawn.angles[1] = WrapAngle(Angles().y + step * static_cast<float>(i));
        // Failed spawns are left out, so the result can be lower than the count asked for.
        made += CreateChild(kRingId, &spawn) != nullptr ? 1 : 0;
    }
    return made;
}

// The costumes whose hit companion and slot objects are the second kind.
bool pl0000::UsesSecondCompanion(std::uint32_t costume)
{
    // The two ranges leave out 0x10065, which isn't in the list below either.
    if ((costume >= 0x10060 && costume <= 0x10064) || (costume >= 0x10066 && costume <= 0x1006e))
        return true;
    for (std::uint32_t id : {0x10020u, 0x1004bu, 0x10070u, 0x10072u, 0x10074u, 0x10075u})
        if (id == costume)
            return true;
    return false;
}

cObj* pl0000::SpawnHitCompanion()
{
    // The companion is created once and kept. The costume is read only at that moment, and a
    // failed creation leaves null, so the next call tries again.
    if (hitCompanion == nullptr)
        hitCompanion = CreateChild(UsesSecondCompanion(static_cast<std::uint32_t>(mCostumeId)) ? 0x10036 : 0x10035, nullptr);
    return hitCompanion;
}

cObj* pl0000::AttachEventProp()
{
    constexpr std::uint32_t kEventProp = 0xb0094;
    constexpr int kEventPropBone = 6;
    if (mCostumeId != 0x10000)
        return nullptr;
    cObj* prop = CreateChild(kEventProp, nullptr);
    if (auto* g = dynamic_cast<cGameObj*>(prop)) {
        g->AttachToBone(this, kEventPropBone);
        es0094::PoseOn(g);
    }
    return prop;
}

// ---- head look-at

// pl0000::UpdateLookAt. In: the look request, the targets in their order.
// Out: the head turned toward the first one's lock-on point, or relaxed.
void pl0000::UpdateLookAt()
{
    // The sign bit of the state word resets the look at once instead of letting it relax, and
    // drops the pending request too.
    if (static_cast<std::int32_t>(GameFlags::Get(kAppWord)) < 0) {
        headLook.Reset();
        headLookActive = 0;
        lookRequest = 0;
        return;
    }
    cGameObj* target = nullptr;
    // The list order is the priority, with linkPartner first. The cast gives null for an empty
    // entry or one of another type, so the search moves on to the next.
    if (lookRequest != 0)
        for (cObj* o : {linkPartner, mNearTargetA, mNearTargetB, mAttackTarget, mLockTarget, mSecondTarget})
            if ((target = dynamic_cast<cGameObj*>(o)) != nullptr)
                break;
    if (target != nullptr) {
        D3DXVECTOR4 point;
        target->GetTargetPos(&point);
        headLook.Update(point, true);
        headLookActive = 1;
    } else if (headLookActive != 0) {
        // The active flag stays set here, so the relaxing update goes on with each call until a
        // new target or the reset above.
        headLook.Update(Position(), false);
    }
    // A request lasts for one call; it must be made again each time for the head to keep
    // following.
    lookRequest = 0;
}

// ---- state services

void pl0000::UpdateAccessoryObjects()
{
    constexpr int kShotAccessory = 2;
    constexpr int kShieldAccessory = 3;
    // An empty gauge or a dead player drops everything, whatever is equipped. The checks below
    // then remove only the kind whose accessory is missing.
    if (gGameProgress.gauge <= 0.0f || hp <= 0) {
        mOrbList.DropAll();
        return;
    }
    const WeaponSetState& sets = gGameProgress.weaponSets;
    // Character kind 2 keeps the shots even without the accessory.
    if (sets.IsAccessoryEquipped(kShotAccessory) == 0 && PlayerCharacterKind != 2)
        mOrbList.DropShots();
    if (sets.IsAccessoryEquipped(kShieldAccessory) == 0)
        mOrbList.DropShields();
}

void pl0000::StartAction406()
{
    SetPlayerAction(kModeNormal, 406, 0, 0);
}

void pl0000::StartAction407()
{
    SetPlayerAction(kModeNormal, 407, 0, 0);
}

void pl0000::CountAirKill()
{
    constexpr int kAirKillMark = 4;
    constexpr int kFinisherKillMark = 5;
    if (IsGrounded() != 0)
        return;
    // The count goes up before the test, so the mark is set on the third air kill and again, with
    // no further effect intended by the count, on later ones.
    if (++mAirKills > 2)
        cGameProgress::SetMarkBit(kAirKillMark);
    // This mark doesn't depend on the count; a single air kill with finisherWord set is enough.
    if (finisherWord != 0)
        cGameProgress::SetMarkBit(kFinisherKillMark);
}

// pl0000::AccessoryHitSlow. In: accessory 4, the gauge and the difficulty.
// Out: a slow state of 30 frames per 50 gauge (at most 120) started.
void pl0000::AccessoryHitSlow()
{
    constexpr int kSlowAccessory = 4;
    constexpr float kGaugeStep = 50.0f;
    constexpr float kFramesPerStep = 30.0f;
    constexpr float kMaxFrames = 120.0f;
    constexpr float kEasyCharge = 200.0f;
    if (gGameProgress.weaponSets.IsAccessoryEquipped(kSlowAccessory) == 0 || hp <= 0)
        return;
    const int difficulty = gGameProgress.difficulty;
    // The charge is added before the length is worked out, so on difficulties below 2 it counts
    // toward this same slow.
    if (difficulty < 2)
        cGameProgress::AddGauge(kEasyCharge);
    // Only whole steps count: a gauge of 130 gives 2 steps and 60 frames, 49 gives none, and 200
    // or more reaches the limit of 120. Difficulty 4 then halves the result, so its limit is 60.
    float length = std::min(std::floor(gGameProgress.gauge / kGaugeStep) * kFramesPerStep, kMaxFrames);
    if (difficulty == 4)
        length *= 0.5f;
    // A slow that is already running is neither extended nor restarted.
    if (length <= 0.0f || mSlowRemaining > 0.0f || mSlowBlocked != 0)
        return;
    StartSlowState(kSlowGiven, length);
    // The length is recorded only if the slow is running after the call.
    if (mSlowRemaining > 0.0f)
        accessorySlowLength = length;
}
