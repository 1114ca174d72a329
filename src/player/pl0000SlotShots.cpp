// The shots of the weapon-slot aims: the queued shots of the post-update by
// gun kind (pellet spreads, the machine-gun patterns), the bullet of one
// slot with its powers and sounds, the muzzle blasts and the forward shot.

#include "player/pl0000.h"

#include "effectobj/et0004.h"
#include "effectobj/et0500.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cMarkerTable.h"
#include "weapon/cPlayerWeapon.h"
#include "model/node/cModelNode.h"
#include "player/MgPatternTables.h"
#include "player/PlayerDrillWords.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

// Turns requests left in the aim slots into live shot objects. FirePendingShots chooses an aim
// matrix for a waiting slot, FireSlot turns it into one or more velocities by gun kind, and
// FireSlotShot fills the ShotRecord, creates the object and adds the noise, sound and weapon
// reaction. FireSlotBlasts serves a separate request word in the same slots and places its effect
// with the same muzzle bone and offset. FireForwardShot and FireDownShot bypass the slots and work
// from the root matrix. The player's carry velocity is added just before launch, except for the
// down shot.
constexpr std::int32_t kPlayerSoundTable = 0x10010;
constexpr std::int32_t kGm0033 = 0x50033;
constexpr std::int32_t kWp0003 = 0x30003;
constexpr std::int32_t kWp0004 = 0x30004;
constexpr std::int32_t kWp0032 = 0x30032;
constexpr float kShotRadius = 0.2f;
constexpr int kShotLife = 90;
constexpr int kHeavyLife = 60;
constexpr float kSoundDelay = 15.0f;
constexpr float kBlastFrames = 15.0f;
// A pistol shot's power (the lasting upgrade and the string's shot modes
// set their own).
constexpr float kPistolPower = 20.0f;
constexpr std::uint32_t kNoiseKey = 2;
constexpr int kBlastParameter = 56;
constexpr float kPi = 3.14159265f;

// Rotates a local direction into the matrix's space. TransformNormal ignores the translation row,
// so the result is a pure direction and gets w 0.
D3DXVECTOR4 Turned(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR3 v(x, y, z);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 0.0f);
}

// The counterpart of Turned for positions: the translation counts here, and w is 1. Mixing the two
// up would put a muzzle near the world origin or add a world position to a velocity.
D3DXVECTOR4 PointOf(const D3DXMATRIX& m, const D3DXVECTOR4& local)
{
    const D3DXVECTOR3 v(local.x, local.y, local.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}

// Leaves w alone, so a direction keeps its 0 and a point its 1.
void AddXyz(D3DXVECTOR4* v, const D3DXVECTOR4& d)
{
    v->x += d.x;
    v->y += d.y;
    v->z += d.z;
}

} // namespace

// A slot that is not ready or not active is skipped before its request is cleared, so the request
// waits for a later call. Once a slot gets past that test the request is used up, even if no shot
// came of it.
void pl0000::FirePendingShots()
{
    for (int slot = 0; slot < kAimSlots; ++slot) {
        cSlotAim& a = CurrentAim(slot);
        if (a.mReady == 0 || a.mActive == 0 || a.mPendingShot == cSlotAim::kShotNone)
            continue;
        switch (a.mPendingShot) {
        case cSlotAim::kShotAlongAim:
            FireSlot(slot, a.mLook.aim);
            break;
        case cSlotAim::kShotAtTarget:
            // The aim is recomputed only while the target handle still resolves. If the target is
            // gone, the shot goes along the last aim the slot held.
            if (a.mTarget.Get() != nullptr)
                a.mLook.ComputeAim(&a.mLook.aim, a.mTargetPoint);
            FireSlot(slot, a.mLook.aim);
            break;
        case cSlotAim::kShotFromBarrel:
            if (const cModelNode* bone = GetBone(a.mMuzzleBone)) {
                // The barrel's axis in its bone's own space depends on the slot: -X for slot 0, +X
                // for slot 1, -Y for the others.
                const D3DXVECTOR4 local = slot == 0 ? D3DXVECTOR4(-1.0f, 0.0f, 0.0f, 0.0f)
                                          : slot == 1 ? D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f)
                                                      : D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f);
                const D3DXVECTOR4 axis = Turned(bone->world, local.x, local.y, local.z);
                D3DXMATRIX aim;
                // FireSlot shoots along the matrix's +Z, so this builds a turn that takes +Z to
                // the barrel axis. It goes into a local matrix, and the slot's stored aim stays as
                // it was.
                MatrixTurnToward(&aim, D3DXVECTOR3(0.0f, 0.0f, 1.0f), D3DXVECTOR3(axis.x, axis.y, axis.z),
                                 D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, kPi);
                FireSlot(slot, aim);
            }
            break;
        default:
            break;
        }
        // Cleared after the switch, so a missing muzzle bone or an unknown request also drops the
        // request instead of trying again on the next call.
        a.mPendingShot = cSlotAim::kShotNone;
    }
}

// Works out the velocity or velocities for the slot's gun kind and hands them to FireSlotShot. The
// power passed here is not final: FireSlotShot replaces or scales it for several kinds. An unknown
// kind fires nothing.
void pl0000::FireSlot(int slot, const D3DXMATRIX& aim)
{
    cSlotAim& a = CurrentAim(slot);
    float d = 2.0f;
    if (rideActive != 0) {
        const D3DXVECTOR4& p = Position();
        const float dx = p.x - savedPosition.x, dy = p.y - savedPosition.y, dz = p.z - savedPosition.z;
        // While riding, the shot speed grows with the squared distance from savedPosition, on top
        // of the base 2. A move of 3 units gives 9 + 2 = 11.
        d = dx * dx + dy * dy + dz * dz + 2.0f;
    }
    D3DXVECTOR4 v = Turned(aim, 0.0f, 0.0f, d);
    // Fires extra shots scattered round the aim. The sideways offsets are multiplied by d as well
    // as by the spread, so the cone keeps its angle whatever the speed: a spread of 0.5 reaches at
    // most 0.5 sideways per unit forward on an axis. Flag 1 keeps the pellets silent, because the
    // centre shot already made the sound.
    auto pellets = [&](int count, float spread, float power) {
        for (int i = 0; i < count; ++i) {
            const float r1 = gRandom.RangeFloat(-1.0f, 1.0f);
            const float r2 = gRandom.RangeFloat(-1.0f, 1.0f);
            const D3DXVECTOR4 pv = Turned(aim, r1 * spread * d, r2 * spread * d, d);
            FireSlotShot(slot, &pv, power, 1);
        }
    };
    switch (a.mGunKind) {
    case 0:
        // The pistols: one shot along the aim.
        FireSlotShot(slot, &v, kPistolPower, 0);
        break;
    case 1:
        a.mSoundTimer = kSoundDelay;
        FireSlotShot(slot, &v, 150.0f, 0);
        // With the centre shot this makes 11 shots, or 6 when mPelletCap is set.
        pellets(mPelletCap != 0 ? 5 : 10, 0.5f, 150.0f);
        Vibrate(1.0f, 0.0f, 10);
        mBlastTimer = kBlastFrames;
        break;
    case 6:
        // Almost no speed of its own: the shot keeps the aim's direction but moves mainly by the
        // carry velocity that FireSlotShot adds.
        v = Turned(aim, 0.0f, 0.0f, 0.01f);
        a.mSoundTimer = kSoundDelay;
        FireSlotShot(slot, &v, 600.0f, 0);
        Vibrate(1.0f, 0.0f, 10);
        mBlastTimer = kBlastFrames;
        break;
    case 8: {
        a.mSoundTimer = kSoundDelay;
        FireSlotShot(slot, &v, 50.0f, 0);
        // The cap wins over the level. Counting the centre shot, that is 6 shots with the cap, 5
        // at level 1, 10 at level 2 and 1 otherwise.
        const int extra = mPelletCap != 0 ? 5 : mPelletLevel == 1 ? 4 : mPelletLevel == 2 ? 9 : 0;
        pellets(extra, 0.8f, 50.0f);
        if (mShotUpgrade != 0)
            Vibrate(1.0f, 0.0f, 10);
        else
            Vibrate(0.0f, 0.5f, 2);
        mBlastTimer = kBlastFrames;
        break;
    }
    case 9: {
        // The character kind may change mid-pattern: the step is bounded by
        // the table in use, and the counter stays within 0-3.
        cMgPattern pattern = MgPatternOf(characterKind, mMgPattern);
        if (mMgStep < 0 || mMgStep >= pattern.count)
            mMgStep = 0;
        // Read the step before the counter moves on below; x is mirrored against the table.
        float x = -pattern.steps[mMgStep].x, y = pattern.steps[mMgStep].y;
        if (++mMgStep >= pattern.count) {
            mMgStep = 0;
            // Moves to the next of four patterns and brings any stored value back into 0-3,
            // negative ones included: 3 gives 8 % 4 = 0, and -1 gives 4 % 4 = 0.
            mMgPattern = ((mMgPattern % 4) + 5) % 4;
        }
        // On a ride or a mount the pattern offset is dropped and the shot goes straight along the
        // aim, though the step counter has still advanced.
        if (rideActive != 0 || flyerRecord.mounted != 0)
            x = y = 0.0f;
        // The pattern point is taken to lie on a plane 10 units ahead, hence the 100 under the
        // root. An offset of x = 10, y = 0 gives a yaw of 45 degrees and no pitch.
        const float pitch = -std::atan2(y, std::sqrt(x * x + 100.0f));
        const float yaw = std::atan2(x, 10.0f);
        D3DXMATRIX turn, m;
        MatrixRotationEuler(&turn, D3DXVECTOR3(pitch, yaw, 0.0f), 5);
        // With row vectors the left matrix acts first, so the pattern turn is made in the aim's
        // own space and then carried into the world.
        D3DXMatrixMultiply(&m, &turn, &aim);
        v = Turned(m, 0.0f, 0.0f, d);
        FireSlotShot(slot, &v, 20.0f, 0);
        Vibrate(0.0f, 0.5f, 2);
        break;
    }
    default:
        break;
    }
}

// Launches one shot and reacts to it. Flag 1 marks a pellet: it is created, but makes no noise or
// sound and does not fire the weapon object. Flag 2 skips the creation and keeps the reactions. A
// slot out of range or a null velocity does nothing.
void pl0000::FireSlotShot(int slot, const D3DXVECTOR4* velocity, float power, int flags)
{
    if (slot < 0 || slot >= kAimSlots || velocity == nullptr)
        return;
    // A shot of the shooting stances (2 on the ground, 10 in the air).
    if (gPlayer == this && (action == 2 || action == 10))
        PlayerDrillWords().tutorialShotDone = 1;
    const cSlotAim& a = CurrentAim(slot);
    const int set = AimSet();
    const int active = gGameProgress.weaponSets.GetActiveSet();
    const bool validSet = active >= 0 && active <= 2;
    // The weapon that decides between the normal and practice sounds. Outside aim set 1 it is the
    // first hand or first foot weapon of the active set, and an active set outside 0-2 gives null
    // rather than a read past the array.
    const cObj* first = set == 1 ? mSlotObj[0] : validSet ? mWeaponObj[active][slot < 2 ? 0 : 2] : nullptr;
    const bool alt = IsPracticeWeapon(first);
    const cModelNode* muzzle = GetBone(a.mMuzzleBone);
    et0004* shot = nullptr;
    if ((flags & 2) == 0) {
        // The string's one-frame shot modes join the lasting upgrade.
        const bool modeA = mShotUpgrade != 0 || slotShotModeA != 0;
        // The hand slots 0 and 1 also accept the one-frame word; the foot slots look at their
        // lasting upgrade alone.
        const bool modeB = slot < 2 ? mShotUpgradeHand != 0 || slotShotModeB != 0 : mShotUpgradeFoot != 0;
        ShotRecord r;
        r.owner.Set(this);
        r.targetFilter = 1;
        r.radius = kShotRadius;
        r.power = power;
        r.velocity = *velocity;
        switch (a.mGunKind) {
        case 0:
            r.attackType = 0;
            if (modeA) {
                // Mode A changes the pistol's attack type and power: 40 by itself, 12 together
                // with mode B. Without mode A the 20 passed in stands, and mode B changes nothing
                // here.
                r.attackType = 3;
                r.power = modeB ? 12.0f : 40.0f;
            }
            break;
        case 1:
            r.attackType = modeA ? 7 : 5;
            // With mode A the 150 passed by FireSlot becomes 300, for the centre shot and the
            // pellets alike.
            r.power = modeA ? power * 2.0f : power;
            break;
        case 6:
            r.attackType = mShotUpgradeKind6 != 0 ? 9 : 8;
            break;
        case 8:
            r.attackType = modeA ? 217 : 218;
            // Overrides the caller's power, so the 50 passed by FireSlot counts for nothing
            // without mode A.
            r.power = modeA ? 50.0f : 25.0f;
            break;
        case 9:
            r.attackType = slot >= 2 ? 226 : 225;
            r.power = slot >= 2 ? 60.0f : 40.0f;
            break;
        default:
            // An unknown gun kind leaves before anything is created, so it makes no noise or sound
            // either.
            return;
        }
        int life = kShotLife;
        // On the mount the gun kind's type, radius, power and aim are all replaced. This must come
        // after the switch, which would otherwise overwrite the type and power.
        if (flyerRecord.mounted != 0) {
            r.attackType = 10;
            r.radius = 14.0f;
            r.power = mHeavyShotBoost > 0.0f ? 2000.2f : 1000.1f;
            D3DXMATRIX yaw, m;
            D3DXMatrixRotationY(&yaw, Angles().y);
            D3DXMatrixMultiply(&m, &yaw, &RotationMatrix());
            r.velocity = Turned(m, 0.0f, 0.0f, 30.0f);
            life = kHeavyLife;
        }
        D3DXVECTOR4 start = Position();
        start.y += 1.0f;
        // The muzzle gives the start point; without the bone the shot starts one unit above the
        // player's position.
        if (muzzle != nullptr)
            start = PointOf(muzzle->world, a.mMuzzleOffset);
        if (flyerRecord.mounted != 0) {
            et0500* heavy = AsEt0500(ObjManager::Create(et0500::kId, nullptr, ObjManager::kCategoryAsTable));
            if (heavy == nullptr)
                return;
            // Added before Start because the record is handed over there. The heavy shot leaves
            // the local shot pointer null, so the update at the end of the method does not apply
            // to it and it gets its own here.
            AddXyz(&r.velocity, mShotCarryVelocity);
            heavy->Start(r, life, start);
            heavy->Update();
            heavy->SetAcceleration(1.14f, 100.0f);
        } else {
            shot = AsEt0004(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable));
            if (shot == nullptr)
                return;
            AddXyz(&r.velocity, mShotCarryVelocity);
            shot->Fire(r, life, start);
            if (a.mGunKind == 6) {
                shot->scale[0] = 1.2f;
                shot->scale[1] = 1.0f;
            }
        }
    }
    if ((flags & 1) != 0) {
        // A pellet returns early and would miss the update at the end, so it gets its first one
        // here.
        if (shot != nullptr) {
            shot->impactSounds = 0;
            shot->Update();
        }
        return;
    }
    if (mNoShotSound == 0) {
        cMarkerTable::Add(kNoiseKey, Position(), 10.0f, 2.0f);
        auto play = [&](int entry, std::int32_t table) {
            oneShotPart = a.mMuzzleBone;
            PlaySe(entry, table, 1, 0);
        };
        switch (a.mGunKind) {
        case 0:
            if (flyerRecord.mounted != 0) {
                play(6, kGm0033);
                SoundPlaySeOnObject("gm0033", 6, this, -1);
                break;
            }
            if (mShotSoundA != 0)
                play(alt ? 213 : 94, kPlayerSoundTable);
            if (mShotSoundB != 0) {
                play(alt ? 216 : 101, kPlayerSoundTable);
            } else if (mShotUpgrade != 0) {
                // An extra sound layered over the upgraded shot. It is held back until the timer
                // has run down from 60, so rapid fire does not restart it with each shot.
                if (mUpgradeSoundTimer <= 0.0f) {
                    play(alt ? 217 : 111, kPlayerSoundTable);
                    mUpgradeSoundTimer = 60.0f;
                }
                play(slot < 2 ? (alt ? 214 : 95) : (alt ? 215 : 107), kPlayerSoundTable);
            } else {
                play(slot < 2 ? (alt ? 211 : 106) : (alt ? 212 : 20), kPlayerSoundTable);
            }
            break;
        case 1:
            play(21, kPlayerSoundTable);
            break;
        case 6:
            play(7, kWp0004);
            break;
        case 8:
            play(3, kWp0003);
            break;
        case 9:
            PlaySe(slot < 2 ? 1 : 5, kWp0032, 1, 0);
            break;
        default:
            break;
        }
    }
    // In aim set 1 a slot outside 1-3 falls back to object 0. A null owner, or one that is not a
    // cPlayerWeapon, makes the cast below null and is skipped.
    cObj* owner = set == 1 ? mSlotObj[slot >= 1 && slot <= 3 ? slot : 0] : validSet ? mWeaponObj[active][slot] : nullptr;
    if (auto* weapon = dynamic_cast<cPlayerWeapon*>(owner))
        weapon->Fire(mShotUpgrade != 0 ? 1 : 0);
    if (shot != nullptr)
        shot->Update();
}

void pl0000::FireSlotBlasts()
{
    for (int slot = 0; slot < kAimSlots; ++slot) {
        cSlotAim& a = CurrentAim(slot);
        if (a.mReady == 0 || a.mActive == 0 || a.mBlastRequest == 0)
            continue;
        const cModelNode* muzzle = GetBone(a.mMuzzleBone);
        // The request is not cleared on this path, so the blast waits until the bone can be found.
        if (muzzle == nullptr)
            continue;
        ObjSpawnInfo spawn;
        spawn.Init();
        // Request 2 is the stronger blast: the next variant up, and twice the vibration time
        // below.
        spawn.variant = a.mBlastRequest == 2 ? kBlastParameter + 1 : kBlastParameter;
        spawn.rotation = a.mLook.aim;
        spawn.position = PointOf(muzzle->world, a.mMuzzleOffset);
        Vibrate(0.8f, 0.8f, a.mBlastRequest == 2 ? 10 : 5);
        ObjManager::Create(0x60003, &spawn, ObjManager::kCategoryAsTable);
        a.mBlastRequest = 0;
        a.mRecoilStep = 1;
    }
}

// Fires one shot from a point one unit up the root's own Y axis, along its facing or toward the
// attack target if that lies close enough to the facing.
void pl0000::FireForwardShot(int shotType)
{
    et0004* shot = AsEt0004(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable));
    if (shot == nullptr)
        return;
    const D3DXMATRIX& root = Root().world;
    D3DXVECTOR4 start = Turned(root, 0.0f, 1.0f, 0.0f);
    start.x += root._41;
    start.y += root._42;
    start.z += root._43;
    start.w = 1.0f;
    D3DXVECTOR4 direction = Turned(root, 0.0f, 0.0f, 1.0f);
    if (auto* target = dynamic_cast<cGameObj*>(mAttackTarget)) {
        D3DXVECTOR4 at;
        target->GetTargetPos(&at);
        D3DXVECTOR3 to(at.x - start.x, at.y - start.y, at.z - start.z);
        // A target exactly at the start point has no direction, so the facing is kept.
        if (D3DXVec3Length(&to) > 0.0f) {
            D3DXVec3Normalize(&to, &to);
            const D3DXVECTOR3 forward(direction.x, direction.y, direction.z);
            // Both vectors have length 1, provided the root is unscaled, so the dot product is the
            // cosine of the angle between them: above 0.7 means within about 45 degrees of the
            // facing.
            if (D3DXVec3Dot(&to, &forward) > 0.7f)
                direction = D3DXVECTOR4(to.x, to.y, to.z, 0.0f);
        }
    }
    ShotRecord r;
    r.owner.Set(this);
    r.targetFilter = 1;
    r.attackType = shotType;
    r.radius = 0.5f;
    r.power = shotType == 77 ? 60.0f : 30.0f;
    r.velocity = direction;
    AddXyz(&r.velocity, mShotCarryVelocity);
    shot->Fire(r, kShotLife, start);
}

// Fires one shot along the root's own -Y. The random part moves the start point and not the
// direction, so repeated shots fall as parallel lines.
void pl0000::FireDownShot()
{
    constexpr float kSpread = 0.3f;
    constexpr float kSpeed = 20.0f;
    constexpr int kDownLife = 50;
    constexpr int kDownShotType = 198;
    et0004* shot = AsEt0004(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable));
    if (shot == nullptr)
        return;
    const D3DXMATRIX& root = Root().world;
    const float jx = gRandom.RangeFloat(-kSpread, kSpread), jy = gRandom.RangeFloat(-kSpread, kSpread),
                jz = gRandom.RangeFloat(-kSpread, kSpread);
    // The jitter is centred on a point 0.3 up and 0.3 ahead, so the start lies within 0.3 to
    // either side, and 0 to 0.6 both up and forward.
    D3DXVECTOR4 start = Turned(root, jx, 0.3f + jy, 0.3f + jz);
    start.x += root._41;
    start.y += root._42;
    start.z += root._43;
    start.w = 1.0f;
    const D3DXVECTOR4 down = Turned(root, 0.0f, -kSpeed, 0.0f);
    ShotRecord r;
    r.owner.Set(this);
    r.targetFilter = 1;
    r.attackType = kDownShotType;
    r.radius = 0.5f;
    r.power = 30.0f;
    r.velocity = down;
    shot->Fire(r, kDownLife, start);
}
