// The em0000 hit intake: every frame before the update the four body
// volumes are read; the first hit goes to the strong body's base intake,
// to one of the five defences, or to ReactToHit, which takes the damage
// and chooses a reaction action from the hit's reaction class, the body's
// posture and its weapon class.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/HitEffects.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "obj/SlowMotionManager.h"
#include "weapon/EnemyWeaponCalls.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a recorded hit into state changes and at most one new action. PreUpdate is the gate: it
// returns early for frozen, dead, held or still protected bodies, then offers the hit to the
// defences in a fixed order and last to ReactToHit. ReactToHit stores the hit's angles, applies
// damage and effects, settles special states and death, and leaves a living body to
// ChooseReaction. A true result means the hit is dealt with, and PreUpdate then stops the sounds
// and resets the reaction state; false means at most a shudder. The angle fields and noDamageTimer
// link the stages, so their order matters.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;

constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000;
constexpr int kDevWord = 10;
constexpr std::uint32_t kDevKill = 0x10000000;

constexpr int kBeamTypeA = 266, kBeamTypeB = 267;
constexpr int kKillType = 406;
constexpr int kHoldTypes[] = {18, 66, 67, 78, 220, 264};
constexpr float kHoldFrames = 30.0f;
constexpr float kLeastHitStop = 3.0f;
constexpr float kAirFeedback = 1.5f;
constexpr float kAuraWear = 60.0f;
constexpr float kDamageRecordFrames = 90.0f;
constexpr float kShudder = 10.0f;
constexpr float kDeathFloat = 10.0f;
constexpr float kLaunchFloat = 20.0f;
constexpr float kLaunchRise = 0.099999994f;
constexpr float kLowLaunchRise = 0.049999997f;
constexpr float kPullRise = 0.1f;
constexpr float kKnockRise = 0.05f;
constexpr float kLongHitStop = 15.0f, kDeathHitStop = 5.0f;
constexpr float kDotFrames = 5.0f;
constexpr int kDotDamage = 10;

constexpr int kAbsorbedCue = 117, kOpenWindowCue = 98, kBitBCue = 69;
constexpr int kArmourBreakEffect = 101, kOpenWindowEffect = 87;
constexpr int kLightSpark = 3, kSpark = 2, kBitBLightSpark = 72, kBitBSpark = 66;
constexpr float kSparkRoll = 4.0f, kSparkCooldown = 10.0f;
constexpr int kNoSparkA = 27, kNoSparkB = 277;
constexpr int kSeqFaceUpFlag = 24;

// Light hits show their effects only while lightHitCooldown has run out. They never start that
// cooldown themselves; the other types do, which mutes light hits for a while after a heavier one.
bool IsLightType(int t)
{
    return (t >= 0 && t <= 4) || t == 217 || t == 218 || t == 225 || t == 226;
}

bool IsHoldType(int t)
{
    return std::find(std::begin(kHoldTypes), std::end(kHoldTypes), t) != std::end(kHoldTypes);
}

bool SlowMotion()
{
    return SlowMotionManager::IsRunning() != 0;
}

// The knock up of the launching reactions.
void KnockUp(em0000& e)
{
    e.velocity = D3DXVECTOR4(0.0f, kKnockRise, 0.0f, 1.0f);
}

// An airborne body's launch: held where it is (for 20 frames) over a player
// on the ground, else lifted straight up.
void Launch(em0000& e)
{
    if (em0000Player::IsGrounded() != 0) {
        // Only the vertical speed is cleared here, so a sideways drift goes on, while the lift
        // below drops the sideways speed instead.
        e.velocity.y = 0.0f;
        e.turnRate = kLaunchFloat;
    } else {
        e.velocity.x = e.velocity.z = 0.0f;
        e.velocity.y = kLaunchRise;
    }
}

// The pull toward the player: the body takes the player's frame about its
// root bone, which stays where it is.
void PullIntoFrame(em0000& e, const cObj& player)
{
    const cModelNode* root = e.GetBone(0);
    const D3DXVECTOR4& at = e.Position();
    const D3DXVECTOR3 pivot = root != nullptr ? D3DXVECTOR3(root->world._41, root->world._42, root->world._43)
                                              : D3DXVECTOR3(at.x, at.y, at.z);
    const D3DXVECTOR3 offset(at.x - pivot.x, at.y - pivot.y, at.z - pivot.z);
    D3DXVECTOR3 local, moved;
    // The offset goes into the body's old frame and out through the player's, so the inverse must
    // be read before SetRotationMatrix changes it. With half a turn about y between the two, an
    // offset of (0, 0, 1) becomes (0, 0, -1), and the position swings round the unmoved root bone.
    D3DXVec3TransformNormal(&local, &offset, &e.InverseRotationMatrix());
    D3DXVec3TransformNormal(&moved, &local, &player.RotationMatrix());
    e.SetRotationMatrix(player.RotationMatrix());
    e.RebuildInverseRotation();
    e.Position() = D3DXVECTOR4(pivot.x + moved.x, pivot.y + moved.y, pivot.z + moved.z, at.w);
    // Brings the previous position along, so the jump does not count as distance travelled.
    e.previousPosition = e.Position();
}

// The hurl's parameter by the side the last knock-back ran.
int KnockParameter(const em0000& e)
{
    return e.lastKnockSide == 1 ? 2 : e.lastKnockSide == 2 ? 3 : 0;
}

} // namespace

HitInfo em0000::HitFromVolume(const cDmgWk& volume) const
{
    // The leading :: is needed: the member has the same name and would otherwise call itself
    // without end.
    return ::HitFromVolume(volume);
}

cPlayerView* em0000::PlayerObject()
{
    if (gPlayer == nullptr)
        return nullptr;
    // The cast is made again only when the player object has changed. The result can be null even
    // with a player present, so callers test it.
    if (playerSeen.Get() != gPlayer) {
        playerSeen.Set(gPlayer);
        playerCast = em0000Player::PlayerView();
    }
    return playerCast;
}

void em0000::HitBookkeeping()
{
    ResetReactionState();
    if (meshMarkWord != 0)
        for (cObjRef* slot : {&childWp0100, &childWp0101})
            if (cGameObj* c = Child(*slot))
                c->SetMeshFlag40000(1);
}

// em0000::PreUpdate: the hit intake. In: the body volumes' hits of the
// attack pass, the player's hold word, hit stop, the development kill, the
// defences' words. State: the last-hit record, the guard counters. Out: at
// most one hit taken (a defence, or damage and a reaction action), the
// player's marks queued for the serial point.
void em0000::PreUpdate()
{
    // Cleared ahead of every early return, so the mark never outlives the frame of its hit.
    hitThisFrame = 0;
    StepPartnerHalf();
    if (GameFlags::Test(kSceneWord, kObjectsFrozen))
        return;
    TickEffectCooldown();
    if (blockCooldown > 0.0f)
        blockCooldown -= timeScale;
    if (hp < 1)
        return;
    const cPlayerView* player = PlayerObject();
    // Worked out afresh each frame. When set, ReactToHit takes the hit with 0 damage and without
    // status or gauge changes, and an ordinary body then only shudders.
    noReaction = meshMarkWord != 0 && gPlayer != nullptr && em0000Player::MarksEm0006Targetable() == 0 ? 1 : 0;
    // Stands before the noDamageTimer test, so the player's hold word takes effect even on a body
    // that hits cannot reach yet. The body faces the player in one turn and loses its speed before
    // the action changes.
    if (!(meshMarkWord != 0 && gPlayer == nullptr) && player != nullptr && player->EnemyHoldWord() != 0) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(1.0f, kPi);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (downFlag != 0 || hurt != 0)
            SetAction(kModeNormal, eActAirborne, 0, 1);
        else
            SetAction(kModeNormal, eActLaunchedUpright, 0, 0);
        return;
    }
    if (noDamageTimer > 0.0f)
        return;
    if (GameFlags::Test(kDevWord, kDevKill)) {
        hp = 0;
        if (ObjManager::ClaimWaitC() != 0)
            SetAction(kModeNormal, eActDeath, 0, 0);
        return;
    }
    if (mode == kModeEvent)
        return;

    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& volume = bodyDmg(i);
        if (volume.IsHit() == 0)
            continue;
        const HitInfo hit = HitFromVolume(volume);
        if (strong != 0) {
            if (TakeHit(hit, 1) != 0) {
                decisionPending = 0;
                motion.sounds.StopAll();
                PlayArmourHitEffect();
            }
            return;
        }
        // This is the one hit that is passed over instead of ending the loop, so a later volume
        // can still supply the hit of this frame.
        if ((hit.type == kBeamTypeA || hit.type == kBeamTypeB) && (beamTime > 0.0f || largeBody != 0 || armored != 0))
            continue;
        // Runs after the defence or ReactToHit has chosen its action. The reaction state must not
        // be reset earlier, because those methods still read it to make the choice.
        const auto taken = [this] {
            decisionPending = 0;
            motion.sounds.StopAll();
            HitBookkeeping();
        };
        if (PlayGuardEffect(&hit) != 0)
            return;
        if (TryDeflect(hit)) {
            decisionPending = 0;
            return;
        }
        if (TryGuard(hit)) {
            taken();
            return;
        }
        if (TryShieldBlock(hit)) {
            decisionPending = 0;
            // The sounds and the reaction state are touched only if no shield is left after the
            // block. With the shield still there, just the pending decision is dropped.
            if (childWp010a.Get() == nullptr) {
                motion.sounds.StopAll();
                HitBookkeeping();
            }
            return;
        }
        // The dodge is tried only when the counter has refused, so the two cannot both act on one
        // hit.
        if (TryCounter(hit) || TryRandomDodge(hit)) {
            taken();
            return;
        }
        if (ReactToHit(hit)) {
            taken();
            PlayArmourHitEffect();
            return;
        }
        if (damageOverTime != 0 && hp > 0 && holdWord == 0) {
            damageOverTimeTimer -= timeScale;
            if (damageOverTimeTimer <= 0.0f) {
                damageOverTimeTimer = kDotFrames;
                ApplyDamage(kDotDamage, 0, 0);
                if (hp <= 0) {
                    SetAction(kModeNormal, eActDirectionalHit, 0, 0);
                    HitBookkeeping();
                }
            }
        }
        return;
    }
}

// em0000::ReactToHit: damage, sound, sparks and the reaction action.
bool em0000::ReactToHit(const HitInfo& hit)
{
    if (gPlayer == nullptr)
        return false;
    const int cls = GetHitReactionClass(&hit);
    const int type = hit.type;
    decisionPending = 0;
    hitThisFrame = 1;

    const D3DXVECTOR3 dir(hit.direction.x, hit.direction.y, hit.direction.z);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &dir, &InverseRotationMatrix());
    // Adding pi turns the direction of travel into the side the hit came from. A local direction
    // of (0, 0, -1) gives pi, then 2 pi, wrapped to 0; with a yaw of 0 hitAngleAbs is 0, which
    // counts as a hit from the front.
    hitHeading = WrapAngle(std::atan2(local.x, local.z) + kPi);
    hitAngle = WrapAngle(hitHeading - Angles().y);
    hitAngleAbs = std::fabs(hitAngle);
    hitAttackType = type;
    hitVector = hit.direction;

    bool absorbed = false;
    // Armour or the powered-up state takes the stagger out of a hit, not its damage. A hit that is
    // not absorbed also wipes out the armour time that was left.
    if ((armourTimer > 0.0f || IsPoweredUp() != 0) && CanFlinch(type) != 0)
        absorbed = true;
    else
        armourTimer = 0.0f;
    // Types that CanFlinch refuses open the gate at once, so the reactGateTime tests in
    // ChooseReaction cannot turn them into a shudder.
    if (CanFlinch(type) == 0)
        reactGateTime = 0.0f;

    target.Set(hit.attacker);
    lastAttacker.Set(hit.attacker);
    lastHitAttacker = hit.attacker;
    // Without an attacker the id of the last known one stays, although the references above are
    // cleared.
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    const bool byPlayer = hit.attacker != nullptr && hit.attacker == gPlayer;

    if (noReaction == 0) {
        NotifyPlayerHit(type, hit.attacker, hit.damage);
        AddStunDamage(type);
        AddGaugeForHit(type, hit.attacker, airborne != 0 || lifted != 0 ? kAirFeedback : 1.0f);
        ApplyStatus(type, statusFactor);
        AddStatusBuildup(type);
    }

    const int damage = noReaction != 0 ? 0 : hit.damage;
    ApplyDamage(damage, keepAlive, 0);
    hitDamageSum += damage;
    AddDamageTotal(static_cast<float>(damage));
    // The longer of the two times is kept. Some rows of ChooseReaction set the timer back to 0
    // afterwards, so that the next hit of a quick series can land on the following frame.
    noDamageTimer = std::max(noDamageTimer, kLeastHitStop);

    if (cGameObj* shield = Child(childWp010a)) {
        // The shield loses the same damage that ApplyDamage was given for the body; nothing is
        // split between them.
        shield->hp -= damage;
        if (shield->hp < 1) {
            BreakShield();
        }
    }
    // Comes after ApplyDamage, so this type kills even where keepAlive was passed along.
    if (type == kKillType)
        hp = 0;
    if (auraTime > 0.0f)
        auraTime -= kAuraWear;

    cGameObj* armour = Child(childWp0100);
    // The armour wears only when the body is off the ground or hit from more than 90 degrees off
    // its front: a hit at 120 degrees counts, one at 60 does not. Once it is broken,
    // mainWeaponBroken keeps this from running again.
    if (mainWeaponBroken == 0 && armour != nullptr && armourImmune == 0 &&
        (airborne != 0 || lifted != 0 || hitAngleAbs > kHalfPi)) {
        armour->hp -= damage;
        if (armour->hp < 1) {
            wp0100::MarkBroken(armour);
            mainWeaponBroken = 1;
            EspManager::CallEffectOnObject(kFamilyOwner, kArmourBreakEffect, &timeScaleHandle, this, -1, this, 0);
        }
    }
    if (IsHoldType(type)) {
        // Raising hp to at least 1 keeps a body in a hold from reaching the death branch below,
        // however large the damage was.
        hp = std::max(hp, 1);
        deathTimer = kHoldFrames;
    }

    if (absorbed)
        PlaySe(kAbsorbedCue, static_cast<int>(kFamilyOwner), 1, 0);
    else
        PlayHitSound(type);
    // Hit stop is looked up from the player's current action, so hits by others do not freeze the
    // body.
    if (byPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(gPlayer->action), absorbed)));
    if (damageRecordTimer > 0.0f)
        damageRecordTimer = kDamageRecordFrames;

    const bool light = IsLightType(type);
    if (absorbed)
        SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, true, false);
    else if (!light || lightHitCooldown <= 0.0f)
        SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    if (type != kNoSparkA && type != kNoSparkB) {
        const bool bitB = (partBits & PartBit(0)) != 0;
        int spark = -1;
        if (light && lightHitCooldown <= 0.0f)
            spark = bitB ? kBitBLightSpark : kLightSpark;
        else if (!light) {
            spark = bitB ? kBitBSpark : kSpark;
            lightHitCooldown = kSparkCooldown;
        }
        if (spark >= 0) {
            SpawnHitEffect(static_cast<int>(kFamilyOwner), spark, hit.contact, hit.direction, 0, kSparkRoll);
            if (bitB)
                PlaySe(kBitBCue, static_cast<int>(kFamilyOwner), 1, 0);
        }
    }
    if (openWindow != 0) {
        PlaySe(kOpenWindowCue, static_cast<int>(kFamilyOwner), 1, 0);
        EspManager::CallEffectOnObject(kFamilyOwner, kOpenWindowEffect, &timeScaleHandle, this, -1, this, 0);
        openWindowHit = 1;
    }

    const auto shudder = [this] {
        shakeTime = kShudder;
        return false;
    };
    const auto set = [this](int a, int s = 0, int p = 0) {
        SetAction(kModeNormal, a, s, p);
        return true;
    };

    // Special states, first match wins.
    if (carrier.Get() != nullptr) {
        // A carried body that lives keeps its action. The false result also makes PreUpdate leave
        // its sounds and reaction state alone.
        if (hp > 0)
            return shudder();
        hp = 0;
        deathTimer = kDeathFloat;
        return set(eActDeath);
    }
    if (pairedHitRestart != 0) {
        // The paired slam must be able to play on, so a hit in it cannot kill.
        hp = std::max(hp, 1);
        DropCurrency(10, 1);
        return set(eActPairedSlam, 4);
    }
    if (inPairedDown != 0) {
        DropCurrency(10, 1);
        return hp > 0 ? set(eActPairedDown, 2) : set(eActDownHit);
    }
    if (inPairedThrow != 0) {
        DropCurrency(10, 1);
        if (type == 34)
            return set(eActPairedThrow, 4);
        // Type 34 returns above without this, so only the other hits are kept from killing during
        // the throw.
        hp = std::max(hp, 1);
        return set(eActPairedThrow, 2);
    }
    if (forced62 != 0)
        return set(eActAirHit);
    if (bossFinisher != 0) {
        // Lets the next hit of the finisher in without the usual 3 frames of protection. The
        // locked reaction below is the same choice without this step.
        noDamageTimer = 0.0f;
        if (type == 19 || type == 68) {
            KnockUp(*this);
            return set(eActLaunchedBack);
        }
        return set(eActLockedReel);
    }
    if (inLockedReaction != 0) {
        if (type == 19 || type == 68) {
            KnockUp(*this);
            return set(eActLaunchedBack);
        }
        return set(eActLockedReel);
    }
    // A living body answers true without a new action: the hit counts as dealt with and PreUpdate
    // still does its bookkeeping.
    if (finishPending != 0)
        return hp > 0 ? true : set(eActSlump);
    if (noReaction != 0)
        return shudder();

    const auto contactLift = [this, &set] {
        const D3DXMATRIX& r = RotationMatrix();
        // This sum is the point (0, 1, 0) taken through the rotation matrix, so the stored hit
        // direction becomes the body's own up axis in place of the real one.
        hitVector = D3DXVECTOR4(r._21 + r._41, r._22 + r._42, r._23 + r._43, 1.0f);
        return set(eActDownHit, 0, 1);
    };
    if (hp <= 0) {
        hp = 0;
        // The special states above have returned by now, so a kill inside one of them is not
        // counted here.
        CountKillByPlayer(type, hit.attacker);
        deathTimer = kDeathFloat;
        const int category = GetHitCategory(&hit);
        // The cut in two of a cutting kill waits for its follow-on: a cut
        // body still drops more coins than the death does. Until then such
        // a kill ends in the default death (action 99 retires at once).
        if (category == 1 || category == 2)
            return set(eActDeath);
        switch (cls) {
        case 4: case 5: case 6: case 8: case 9: case 21: case 22:
            // Lengthens the protection to at least 5, where the other deaths keep the 3 set with
            // the damage.
            noDamageTimer = std::max(noDamageTimer, kDeathHitStop);
            KnockUp(*this);
            return set(eActLaunchedBack);
        case 10: case 23:
            noDamageTimer = std::max(noDamageTimer, kDeathHitStop);
            KnockUp(*this);
            return set(eActHurled, 0, KnockParameter(*this));
        case 11: case 12:
            return set(airborne != 0 ? eActAirKnockBack : eActKnockBack, 0, cls == 11 ? 1 : 0);
        case 13:
            if (airborne != 0)
                return set(eActAirborne);
            return downFlag != 0 ? contactLift() : set(eActCollapse);
        case 15:
            if (airborne != 0)
                return set(eActAirborne);
            if (downFlag != 0)
                return contactLift();
            return set(eActFallDown, 0, motion.seq.TestFlagA(kSeqFaceUpFlag) != 0 || downPose != 0 ? 4 : 1);
        default:
            if (airborne != 0) {
                Launch(*this);
                return set(eActAirHitFall);
            }
            return downFlag != 0 ? contactLift() : set(eActDirectionalHit);
        }
    }

    if (reactionLock != 0) {
        shakeTime = kShudder;
        return set(eActStatusHold);
    }
    // The weapon may have been broken by this same hit. The switch comes before the absorbed test
    // and ChooseReaction, so the body is treated as airborne from here on.
    if (lifted != 0 && mainWeaponBroken != 0) {
        lifted = 0;
        airborne = 1;
    }
    // Damage, effects and hit stop have been applied by this point; only the choice of a reaction
    // is skipped.
    if (absorbed)
        return shudder();
    // The sum grows over several hits only while the body is tilted. Otherwise each hit that gets
    // this far starts it again from 0.
    if (tilted == 0)
        hitDamageSum = 0;
    return ChooseReaction(cls);
}

// The table of reaction classes for a living body (first match wins in
// each row).
bool em0000::ChooseReaction(int cls)
{
    const bool slow = SlowMotion();
    const bool grounded = em0000Player::IsGrounded() != 0;
    const bool onGround = airborne == 0;
    const bool armed = weaponClass == 1 || weaponClass == 3 || weaponClass == 5;
    // Names a body that stands its ground against launches: armed, not airborne and outside slow
    // motion. The rows test it, or the same conditions, before they launch or knock back.
    const bool front = armed && airborne == 0 && !slow;
    const bool bitB = (partBits & PartBit(0)) != 0;
    const cPlayerView* player = PlayerObject();

    const auto shudder = [this] {
        shakeTime = kShudder;
        return false;
    };
    const auto set = [this](int a, int p = 0) {
        SetAction(kModeNormal, a, 0, p);
        return true;
    };
    // A true result also queues the clearing of the player's counter, so call it only where the
    // answer decides the reaction. The hit must come from within 45 degrees of the body's front.
    const auto counter = [&](bool evenSlow) {
        if (player == nullptr || player->CounterReady() == 0 || hitAngleAbs >= kQuarterPi || noCounter != 0 ||
            (!evenSlow && slow))
            return false;
        TargetManager::QueuePlayerMarks(TargetManager::kPlayerMarkClearCounter);
        return true;
    };
    const auto fallRule = [&] {
        return set(eActFallDown, motion.seq.TestFlagA(kSeqFaceUpFlag) != 0 || downPose != 0 ? 4 : 1);
    };
    // The front part shared by rows 8-17: suppress timer, counter, else.
    const auto frontPart = [&](int a, int p) {
        if (reactGateTime > 0.0f)
            return shudder();
        if (counter(true))
            return set(eActGuardRecoil);
        return set(a, p);
    };
    const auto pull = [&](int p) {
        PullIntoFrame(*this, *gPlayer);
        // Keeps a body that already rises from being lifted again. At a speed of 0.05 it gets a
        // new rise, while at either of the speeds set here the test fails and it only shudders,
        // though it has already been turned into the player's frame.
        if (velocity.y < kLaunchRise) {
            velocity.y = airborne != 0 ? kPullRise : kLaunchRise;
            return set(eActLaunched, p);
        }
        return shudder();
    };
    switch (cls) {
    case 0:
        noDamageTimer = 0.0f;
        return shudder();
    case 1:
        noDamageTimer = 0.0f;
        if (openWindow != 0)
            return set(eActDirectionalHit);
        if (knockTimer > 0.0f)
            return shudder();
        if (lifted != 0 && stunTimer <= 0.0f)
            return set(eActAirHit);
        // Only a body that has stopped rising is caught and hung again; one still on its way up
        // keeps its speed and shudders.
        if (airborne != 0 && velocity.y <= 0.0f) {
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            return set(eActAirHitFall);
        }
        return shudder();
    case 2:
        noDamageTimer = 0.0f;
        if (openWindow != 0)
            return set(eActDirectionalHit);
        if (knockTimer > 0.0f || downFlag != 0)
            return shudder();
        if (lifted != 0)
            return set(eActAirHit);
        if (airborne != 0) {
            if (velocity.y > 0.0f)
                return shudder();
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            return set(eActAirHitFall);
        }
        if (childWp010a.Get() != nullptr)
            return shudder();
        // A tilted body with this part bit is thrown back under 15 frames of protection instead of
        // flinching. The same rule returns in the stronger rows and in the default.
        if (bitB && tilted != 0) {
            noDamageTimer = kLongHitStop;
            return set(eActLaunchedBack, 2);
        }
        return set(eActDirectionalHit);
    case 4:
    case 5:
    case 21: {
        const int p = cls == 5 ? 2 : 1;
        // In slow motion an airborne body keeps its action but still answers true, so PreUpdate
        // resets the reaction state.
        if (slow)
            return airborne != 0 ? true : set(eActDirectionalHit, p);
        if (downFlag != 0)
            return shudder();
        if (lifted != 0)
            return set(eActAirHit, cls == 5 ? 1 : 0);
        if (airborne != 0) {
            Launch(*this);
            return set(eActAirHitFall, cls == 5 ? 1 : 0);
        }
        if (cls == 21)
            return set(eActDirectionalHit);
        if (bitB && tilted != 0) {
            noDamageTimer = kLongHitStop;
            return set(eActLaunchedBack, 2);
        }
        if (reactGateTime > 0.0f)
            return shudder();
        // Of the three classes in this row only 4 can be countered: 21 has already returned, and 5
        // goes straight to its reaction.
        if (cls == 4 && counter(false))
            return set(eActGuardRecoil);
        return set(eActDirectionalHit, cls == 5 ? 2 : 0);
    }
    case 6:
        if (slow || (lifted == 0 && airborne != 0)) {
            KnockUp(*this);
            return set(eActLaunchedBack);
        }
        if (lifted != 0)
            return set(eActAirHit);
        if (downFlag != 0 || reactGateTime > 0.0f)
            return shudder();
        if (counter(false))
            return set(eActGuardRecoil);
        return set(eActDirectionalHit, 1);
    case 7:
        noDamageTimer = 0.0f;
        if (lifted != 0)
            return set(eActAirHit);
        if (airborne != 0) {
            if (grounded) {
                velocity.y = 0.0f;
                turnRate = kLaunchFloat;
            } else {
                // Half the rise of Launch, and unlike there the sideways speed stays in both
                // branches.
                velocity.y = kLowLaunchRise;
            }
            return set(eActAirHitFall);
        }
        if (downFlag != 0)
            return shudder();
        return set(eActFlinch, 1);
    case 8:
    case 22:
    case 9:
    case 10: {
        // Must stand before the front test, which also covers class 5. Such a body is never
        // launched from the ground by this row, not even in slow motion, and neither the gate nor
        // a counter can change the outcome.
        if (weaponClass == 5 && onGround)
            return set(eActDirectionalHit, 1);
        if (front)
            return frontPart(eActDirectionalHit, 1);
        if (cls == 10) {
            KnockUp(*this);
            return set(eActHurled, KnockParameter(*this));
        }
        const int p = cls == 9 ? 1 : 0;
        if (bitB && tilted != 0) {
            noDamageTimer = kLongHitStop;
            return set(eActLaunchedBack, p);
        }
        KnockUp(*this);
        return set(eActLaunchedBack, p);
    }
    case 23:
        // The same hurl as class 10, but without regard to the weapon, so armed bodies on the
        // ground fly as well.
        KnockUp(*this);
        return set(eActHurled, KnockParameter(*this));
    case 11:
    case 12: {
        const int p = cls == 11 ? 1 : 0;
        if (downFlag != 0)
            return set(eActKnockBack, p);
        if (armed) {
            if (airborne != 0)
                return set(eActAirKnockBack, p);
            // In slow motion an armed body on the ground falls through to the plain knock back
            // below.
            if (!slow)
                return frontPart(eActDirectionalHit, 0);
        }
        return set(airborne != 0 ? eActAirKnockBack : eActKnockBack, p);
    }
    case 13:
        if (downFlag == 0) {
            if (airborne != 0)
                return set(eActAirborne, 2);
            if (armed && !slow)
                return frontPart(eActDirectionalHit, 0);
        }
        // Reached by bodies already down and by standing ones that are unarmed or in slow motion.
        // The parameter tells a face-up body from the others.
        return set(eActFallDown, motion.seq.TestFlagA(kSeqFaceUpFlag) != 0 || downPose != 0 ? 5 : 2);
    case 14:
        if (downFlag != 0)
            return fallRule();
        if (lifted != 0)
            return set(eActAirHit);
        if (airborne != 0)
            return set(eActAirborne);
        return set(eActDirectionalHit);
    case 15:
        if (downFlag != 0)
            return fallRule();
        if (airborne != 0)
            return set(eActAirborne, 2);
        if (armed && !slow)
            return frontPart(eActDirectionalHit, 0);
        return fallRule();
    case 16:
        if (weaponClass == 5 && onGround)
            return set(eActDirectionalHit);
        if (armed && onGround && !slow)
            return frontPart(eActDirectionalHit, 0);
        return pull(1);
    case 17:
        if (downFlag != 0) {
            // Cleared here even for a tilted body, whose sum ReactToHit had kept.
            hitDamageSum = 0;
            return set(eActDownHit, 1);
        }
        if (weaponClass == 5 && onGround)
            return set(eActDirectionalHit, 1);
        if (armed && onGround && !slow)
            return frontPart(eActDirectionalHit, 1);
        // Starts the carry that ExecCarried runs, so it is reached only by a body that is neither
        // down nor held to the ground by its weapon class.
        return set(eActCarried);
    case 18:
        return set(eActPulledIn);
    case 19:
        return set(eActDownHit);
    case 20:
        if (lifted != 0)
            return set(eActAirHit);
        // The shake is for a body standing free; airborne, downed or held ones only shudder.
        if (airborne != 0 || downFlag != 0 || holdWord != 0)
            return shudder();
        return set(eActAttackShaken);
    case 24:
        if (downFlag != 0)
            return fallRule();
        if (airborne != 0)
            return set(eActAirborne, 2);
        return set(eActCollapse);
    case 25:
        // The same pull as class 16 with parameter 0 and no weapon test, so an armed body cannot
        // resist it.
        return pull(0);
    case 26:
        noDamageTimer = 0.0f;
        if (airborne != 0 || downFlag != 0 || holdWord != 0)
            return shudder();
        return set(eActFlinch);
    default:
        // Takes classes without a row of their own, such as 3. The order runs from posture to
        // tilt, gate and counter, so the plain flinch is left for a standing body that none of
        // these catch.
        if (lifted != 0)
            return set(eActAirHit);
        if (airborne != 0) {
            Launch(*this);
            return set(eActAirHitFall);
        }
        if (downFlag != 0)
            return shudder();
        if (bitB && tilted != 0) {
            noDamageTimer = kLongHitStop;
            return set(eActLaunchedBack, 2);
        }
        if (reactGateTime > 0.0f)
            return shudder();
        if (counter(false))
            return set(eActGuardRecoil);
        return set(eActFlinch);
    }
}
