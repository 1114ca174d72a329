// The em0000 attack choice: the ordered tests that the check entries of the
// idle and walking actions run every frame, the throw and aura checks, the
// partner test of the attack bodies and the power-up's timer.
//
// The object manager's shared waits space the enemies' attacks out. An
// enemy that finds a wait over and starts it claims it in one step, so of
// several enemies deciding on the workers at once only one gets it.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace {

// Picks an enemy's next action by running tests in a fixed order and taking the first that holds,
// so the order is the priority. DecideNextAction returns 1 once it has set an action and 0 when
// the current one goes on. Shared waits are claimed only after an attack's other conditions hold,
// and the ranged cool-down is charged before the roll, so a failed try is not repeated at once.
// UpdatePowerUp feeds the choice through damageTotal, which the power-up test reads.
constexpr float kPowerUpDamage = 1000.0f;
constexpr float kPoweredRangedCap = 60.0f;
constexpr float kLeashMargin = 5.0f;
constexpr float kHomeReach = 3.0f;
// Constants ending in Sq are squared distances: 16 is 4 units, 20.25 is 4.5, 12.25 is 3.5.
constexpr float kBusyRangeSq = 16.0f;
constexpr float kFaceHoldWindow = 1.0471976f;
constexpr float kAxesApart = 0.7f;
constexpr float kRallyFar = 15.0f;
constexpr int kRallyMembers = 2;
constexpr float kRallyCooldown = 600.0f;
constexpr float kChargeShort = 180.0f, kChargeLong = 1800.0f;
constexpr float kUpSideRangeSq = 25.0f;
constexpr float kRaiseRangeSq = 100.0f;
constexpr int kRaiseStances = 2, kRaiseCrowd = 4;
constexpr float kRaiseCrowdRange = 15.0f;
constexpr float kCloseRangeSq = 20.25f, kCloseRangeHardSq = 30.25f, kCloseHeight = 1.5f;
constexpr float kWeaponNearSq = 9.0f;
constexpr float kJumpRangeSq = 12.25f, kJumpLow = 2.0f, kJumpHigh = 7.0f;
constexpr float kStrikeRangeSq = 9.0f;
constexpr float kPlainStrikeChance = 0.75f;
constexpr float kStanceRangeSq = 12.25f, kStanceHigh = 0.5f;
constexpr float kRollCooldown = 60.0f, kAttackCooldown = 600.0f;
constexpr float kShotNearSq = 16.0f, kShotFarSq = 64.0f, kArmShotFarSq = 36.0f;
constexpr float kLongShotNearSq = 36.0f, kLongShotFarSq = 144.0f;
constexpr float kChargedNearSq = 64.0f, kChargedFarSq = 196.0f;
constexpr float kLeaderCrowdRange = 10.0f;
constexpr int kLeaderCrowd = 1;
constexpr float kInView = 45.0f;
constexpr float kThrowNearSq = 9.0f, kThrowFarSq = 400.0f;
constexpr float kThrowCooldownQuick = 20.0f;
constexpr float kThrowWait = 600.0f;
constexpr int kAuraStart = eActAuraPowerUp;
constexpr float kPartnerNearSq = 36.0f;
constexpr std::uint32_t kScriptBits = 0xC0000000u;
constexpr int kAppWord = 2;
constexpr int kAccessoryPowerUp = 7;
constexpr float kAccessoryFloor = 2.0f;
constexpr float kAccessoryRange = 50.0f;
constexpr float kAccessoryDamage = 99999.0f;
constexpr int kPowerUpLookKey = 5;
constexpr float kPowerUpLookFade = 30.0f;

int Difficulty()
{
    return gGameProgress.difficulty;
}

bool Hard()
{
    return Difficulty() == 3 || Difficulty() == 4;
}

// The chance an attack is allowed, by difficulty.
bool Chance()
{
    const int d = Difficulty();
    // Any difficulty other than 2, 3 or 4 gets 5. The test is <=, so a roll of 0 passes at each
    // difficulty.
    const int chance = d == 2 ? 50 : d == 3 || d == 4 ? 95 : 5;
    return gRandom.RangeInt(0, 100) <= chance;
}

bool AxesApart(const cGameObj& e)
{
    const D3DXMATRIX& r = e.RotationMatrix();
    const D3DXVECTOR3 up(r._21, r._22, r._23);
    const D3DXVECTOR3 playerUp = em0000Player::UpAxis();
    // The dot of two unit axes is below 0.7 once they are more than about 45.6 degrees apart. The
    // sign is kept, so opposite axes count as apart.
    return D3DXVec3Dot(&up, &playerUp) < kAxesApart;
}

} // namespace

// em0000::DecideNextAction. In: the measures of MeasureTarget, the weapons
// carried, the timers and script flags, the home radius, the shared waits,
// the difficulty. Out: an action set (1) or none (0); the leash word, the
// cool-downs rolled and the waits claimed on the way.
int em0000::DecideNextAction()
{
    const auto start = [this](int a) {
        SetAction(kModeNormal, a, 0, 0);
        return 1;
    };
    // Close attacks: a powered-up enemy starts the wait without it.
    const auto closeWait = [this] {
        if (IsPoweredUp() != 0) {
            ObjManager::StartWaitB();
            return true;
        }
        return ObjManager::ClaimWaitB() != 0;
    };
    // A roll at most once a second; the attack when it comes up.
    const auto ranged = [&](int a) {
        // Set before the roll, so a failure also shuts the later ranged tests of the same pass,
        // which need rangedCooldown at 0 or less. Chance comes first so that a lost roll does not
        // take the shared wait.
        rangedCooldown = kRollCooldown;
        if (!Chance() || ObjManager::ClaimWaitB() == 0)
            return 0;
        rangedCooldown = kAttackCooldown;
        return start(a);
    };
    cGameObj* player = gPlayer;

    if (hp <= 0)
        return start(eActDeath);
    // Returning 0 when already in eActCombatWait keeps the action from restarting each time.
    if (forceIdle != 0 || placedIdle != 0)
        return action == eActCombatWait ? 0 : start(eActCombatWait);
    if (scriptHold != 0)
        return 0;
    if (waitSameUp != 0 && AxesApart(*this))
        return start(eActEntryShootB);
    if (startAction122 != 0)
        return start(eActEntryShootC);
    if (mayReappear == 0)
        return start(eActVanish);
    if (IsPoweredUp() == 0 && CanEnterTimedState() != 0 && damageTotal >= kPowerUpDamage)
        return start(eActPowerUp);
    // Done ahead of the dormant and cool-down tests, so dormancy does not stop a powered-up enemy,
    // and a cool-down of 600 left by its last attack is cut to 60.
    if (IsPoweredUp() != 0) {
        dormant = 0;
        rangedCooldown = std::min(rangedCooldown, kPoweredRangedCap);
    }
    if (TryAuraAttack() != 0)
        return 1;

    // A dead band of 5 keeps the leash from flickering at the edge: with a radius of 20 it sets
    // beyond 25, clears inside 20 and keeps its state between. A null player sets it and cannot
    // clear it.
    if (leashActive == 0) {
        if (player == nullptr || Hw::Distance(homePoint, player->Position()) > territoryRadius + kLeashMargin)
            leashActive = 1;
    } else if (player != nullptr && Hw::Distance(homePoint, player->Position()) < territoryRadius) {
        leashActive = 0;
    }
    // ignoreLeash skips only the effect; the word is still kept up to date. A leashed enemy
    // vanishes when more than 3 from home, and otherwise may only throw.
    if (ignoreLeash == 0 && leashActive != 0) {
        if (Hw::Distance(homePoint, Position()) > kHomeReach)
            return start(eActVanish);
        return TryThrowAttack();
    }
    if (dormant != 0)
        return 0;
    if (em0000Player::IsPairedBusy() != 0 && targetDistSqXZ < kBusyRangeSq)
        return start(eActBackOff);
    // A player within 60 degrees to either side of the facing ends the choice here; outside that
    // cone the tests go on.
    if (faceHold != 0 && player != nullptr &&
        std::fabs(WrapAngle(GetAngleToPos(player->Position()) - Angles().y)) <= kFaceHoldWindow)
        return 0;

    const bool stance = weaponStance.load(std::memory_order_relaxed) != 0;
    if (childWp0106.Get() != nullptr) {
        if (!stance) {
            // A lost roll waits 180 before the next, a won one 1800. A loss still reaches the
            // charge test, so out of stance an enemy with childWp0106 passes this block only once
            // chargeReady is set.
            if (mainWeaponBroken == 0 && chargeTimer <= 0.0f) {
                if (gRandom.RangeInt(0, 2) != 0) {
                    chargeTimer = kChargeShort;
                } else {
                    chargeTimer = kChargeLong;
                    return start(eActRaiseWeapon);
                }
            }
            if (chargeReady == 0)
                return start(eActChargeWeapon);
        }
    }

    if (!stance) {
        if (rallyCooldown <= 0.0f && weaponClass == 1 && player != nullptr &&
            TargetManager::CountEm0000InRing(Hw::Distance(player->centre, centre), kRallyFar) >= kRallyMembers) {
            rallyCooldown = kRallyCooldown;
            return start(eActRallyCall);
        }
        if (lineOfSight != 0 && em0000Player::IsGrounded() != 0 && targetDistSqXZ < kUpSideRangeSq) {
            const D3DXMATRIX& r = RotationMatrix();
            const D3DXVECTOR3 up(r._21, r._22, r._23);
            const D3DXVECTOR3 playerUp = em0000Player::UpAxis();
            // Unlike AxesApart this drops the sign: a dot of -0.9 becomes 0.9 and fails, so
            // opposite axes do not count.
            if (std::fabs(D3DXVec3Dot(&up, &playerUp)) < kAxesApart)
                return start(eActJumpToPlayer);
        }
        if (childWp0100.Get() != nullptr && childWp0107.Get() == nullptr && mainWeaponBroken == 0 &&
            targetDistSqXZ > kRaiseRangeSq && TargetManager::CountEm0000Flagged() < kRaiseStances &&
            TargetManager::CountNearPlayer(kRaiseCrowdRange) >= kRaiseCrowd)
            return start(eActRaiseWeapon);

        // IsWaitBOver only looks; the claim comes once a strike is in range, and can still fail if
        // another enemy got there first. This return also blocks the throws and ranged attacks
        // further down.
        if (strikesHeld != 0 || (IsPoweredUp() == 0 && ObjManager::IsWaitBOver() == 0) || lineOfSight == 0 ||
            attackCooldown > 0.0f)
            return 0;
        const bool weaponArm =
            childWp0105.Get() != nullptr || childWp0128.Get() != nullptr || childWp0109.Get() != nullptr;
        if (targetDistSqXZ < (Hard() ? kCloseRangeHardSq : kCloseRangeSq) && targetHeightAbs < kCloseHeight) {
            if (weaponArm) {
                if (!closeWait())
                    return 0;
                // The rolls run in turn, and eActWeaponStrikeA takes what they leave. Within 3
                // units the second roll is skipped.
                if (Difficulty() >= 2 && Difficulty() <= 4 && gRandom.RangeInt(0, 3) == 0)
                    return start(eActWeaponStrikeB);
                if (targetDistSqXZ > kWeaponNearSq && gRandom.RangeInt(0, 1) == 0)
                    return start(eActStrikeD);
                return start(eActWeaponStrikeA);
            }
            if (chargeReady != 0)
                return start(eActWeaponStrikeC);
        }
        if (weaponClass == 5 && targetDistSqXZ < kJumpRangeSq && targetHeight > kJumpLow && targetHeight < kJumpHigh) {
            if (!closeWait())
                return 0;
            return start(eActJumpAttack);
        }
        if (targetDistSqXZ < kStrikeRangeSq && targetHeightAbs < kCloseHeight) {
            if (!closeWait())
                return 0;
            // With neither weapon, about three in four go on to the plain strikes; the rest, and
            // those carrying either, take eActStrikeB.
            if (childWp0107.Get() == nullptr && childWp0103.Get() == nullptr &&
                gRandom.RangeFloat(0.0f, 1.0f) < kPlainStrikeChance) {
                if (childWp010d.Get() != nullptr)
                    return start(IsPoweredUp() != 0 ? eActStrikeB : eActStrikeC);
                return start(gRandom.RangeInt(0, 1) == 0 ? eActStrikeA : eActStrikeD);
            }
            return start(eActStrikeB);
        }
    } else {
        // In weapon stance: only the close strike 46 or a throw.
        if (strikesHeld != 0 || ObjManager::IsWaitBOver() == 0)
            return 0;
        const bool armed = childWp0105.Get() != nullptr || childWp0128.Get() != nullptr ||
                           childWp0109.Get() != nullptr || childWp0101.Get() != nullptr ||
                           childWp010d.Get() != nullptr;
        // The claim stands last so that the wait is taken only when range, height, weapon and
        // closeCooldown all allow the strike. If it fails a throw is still tried, under the other
        // wait.
        if (targetDistSqXZ < kStanceRangeSq && targetHeightAbs < kCloseHeight && targetHeight < kStanceHigh && armed &&
            closeCooldown <= 0.0f && ObjManager::ClaimWaitB() != 0)
            return start(eActCloseStrike);
        return TryThrowAttack();
    }

    if (partnerIsTarget != 0)
        return 0;
    // A throw that reaches its roll and fails leaves rangedCooldown above 0, which shuts the
    // ranged tests below for this pass.
    if (TryThrowAttack() != 0)
        return 1;
    const bool arm = childWp0101.Get() != nullptr;
    const float d = targetDistSqXZ;
    // The bands are 4 to 8 units here, then 4 to 6, 6 to 12 and 8 to 14. Where they overlap, the
    // earlier test rolls first.
    if (weaponClass == 1 && arm && lineOfSight != 0 && d > kShotNearSq && d < kShotFarSq && rangedCooldown <= 0.0f &&
        TargetManager::CountNearPlayer(kLeaderCrowdRange) <= kLeaderCrowd)
        if (ranged(eActRangedAttackB) != 0)
            return 1;
    if (arm && lineOfSight != 0 && d > kShotNearSq && d < kArmShotFarSq && rangedCooldown <= 0.0f &&
        closerCount < 2 && inViewTime > kInView)
        if (ranged(eActRangedAttackA) != 0)
            return 1;
    if (arm && lineOfSight != 0 && weaponClass == 1 && d > kLongShotNearSq && d < kLongShotFarSq &&
        rangedCooldown <= 0.0f && inViewTime > kInView)
        if (ranged(eActRangedAttackC) != 0)
            return 1;
    if (chargeReady != 0 && d > kChargedNearSq && d < kChargedFarSq && rangedCooldown <= 0.0f)
        if (ranged(eActChargeAttack) != 0)
            return 1;
    return 0;
}

int em0000::TryThrowAttack()
{
    const cGameObj* player = gPlayer;
    const bool thrower = childWp0103.Get() != nullptr || childWp0107.Get() != nullptr;
    if (strikesHeld != 0 || ObjManager::IsWaitAOver() == 0 || player == nullptr || player->hp <= 0 || !thrower ||
        lineOfSight == 0)
        return 0;
    if (targetDistSqXZ < kThrowNearSq || targetDistSqXZ > kThrowFarSq || rangedCooldown > 0.0f)
        return 0;
    // Charged before the roll, the view test and the claim, so failing any of them costs the
    // cool-down. The returns above leave it alone.
    rangedCooldown = weaponClass == 1 || weaponClass == 5 ? kThrowCooldownQuick : kRollCooldown;
    if (!Chance() || inViewTime <= kInView || ObjManager::ClaimWaitA(kThrowWait) == 0)
        return 0;
    // childWp0107 decides first, whatever the stance; stance only chooses between the other two.
    const int a = childWp0107.Get() != nullptr                           ? eActBeamShot
                  : weaponStance.load(std::memory_order_relaxed) != 0 ? eActAimedShot
                                                                        : eActThrowShot;
    SetAction(kModeNormal, a, 0, 0);
    rangedCooldown = kAttackCooldown;
    return 1;
}

int em0000::TryAuraAttack()
{
    if (strikesHeld != 0 || HasAura() == 0 || hp <= 0 || auraCooldown > 0.0f || auraTime > 0.0f)
        return 0;
    SetAction(kModeNormal, kAuraStart, 0, 0);
    return 1;
}

int em0000::IsClearOfPartner()
{
    if (holdAttacks != 0)
        return 0;
    auto* partner = dynamic_cast<cGameObj*>(gCompanion.Get());
    // No companion, or one the cast does not accept, counts as clear, and so does a distance of
    // exactly 6 units.
    return partner == nullptr || Hw::DistanceSq(partner->centre, Position()) >= kPartnerNearSq ? 1 : 0;
}

void em0000::EndPowerUp()
{
    if (IsPoweredUp() == 0)
        return;
    EndTimedState();
    if (cGameObj* main = Child(childWp0100))
        cEnemyObj::ClearPowerUpLook(*main);
    EspManager::EndByKey(kPowerUpLookFade, kPowerUpLookKey, this, 0);
}

void em0000::UpdatePowerUp()
{
    if (hp <= 0 || (GameFlags::Get(kAppWord) & kScriptBits) != 0 || specialVariant != 0) {
        EndPowerUp();
        return;
    }
    // This does not end a power-up already running, whose timer still counts below.
    if (scriptNoGuard != 0 || faceHold != 0 || noPowerUpScript != 0)
        timedStateEnable = 0;
    const bool accessory = gGameProgress.weaponSets.IsAccessoryEquipped(kAccessoryPowerUp) != 0;
    if (IsPoweredUp() != 0) {
        timedStateLength -= timeScale;
        // The lift comes before the end test, so with the accessory the time does not run out: 2
        // less 1 is 1, then 2 again.
        if (accessory)
            timedStateLength = std::max(timedStateLength, kAccessoryFloor);
        if (timedStateLength <= 0.0f)
            EndPowerUp();
    } else if (accessory && gPlayer != nullptr &&
               Hw::Distance(gPlayer->Position(), Position()) <= kAccessoryRange) {
        // This exceeds the 1000 that DecideNextAction asks for, so a later pass can start the
        // power-up if CanEnterTimedState allows it and no earlier test wins.
        damageTotal = kAccessoryDamage;
    }
}
