// The em0050's hit intake: at most one hit a frame from its seven damage
// volumes, then an evasion, an air recovery, a shake of the body, a
// reaction action or death (the cutting death splits it in two).

#include "enemy/em0050.h"

#include "hit/ColQueryThread.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>


// Takes the frame's hit and turns it into damage and one reaction. PreUpdate drops hits on a
// frozen, dead or protected body, picks a single volume, and offers the blow in turn to the guard
// effect, the evasion and the air recovery; the first to accept it ends the matter without damage.
// Otherwise OnHit stores the blow's angles for the flinches, applies the damage, plays sounds and
// effects, and then sets an action or only starts shakeTimer. noDamageTimer ties the frames
// together: while it is above zero no further hit is taken.
int em0050::HitCue(int type, bool slowMotion)
{
    int cue = kOtherHitCue;
    for (const cCueRange& r : kHitCues)
        if (type >= r.first && type <= r.last) {
            cue = r.cue;
            break;
        }
    // Slow motion replaces only these four cues; others pass through unchanged.
    if (slowMotion) {
        if (cue == 32 || cue == 35 || cue == 45)
            return 38;
        if (cue == 44)
            return 49;
    }
    return cue;
}

void em0050::PlayHitSound(int type)
{
    PlaySe(HitCue(type, SlowMotion()), static_cast<int>(kOwner), 1, 0);
}

// Difficulties 0 and 1 give 0.1, 3 and 4 give 0.5, and the rest 0.25. Type 113 doubles this: at
// difficulty 3 it reaches 1.0, which a roll between 0 and 1 cannot exceed.
float em0050::EvadeChance(int difficulty, int type)
{
    float chance = difficulty == 0 || difficulty == 1 ? 0.1f : difficulty == 3 || difficulty == 4 ? 0.5f : 0.25f;
    if (type == 113)
        chance *= 2.0f;
    return chance;
}

bool em0050::IsEvadableType(int type)
{
    for (const cTypeRange& r : kEvadable)
        if (type >= r.first && type <= r.last)
            return true;
    return false;
}

// em0050::PreUpdate. In: the damage volumes' hits, the hit stop, the flags.
// Out: at most one hit taken, or (under the death flag) the death claimed on
// the object manager's 30-frame wait.
void em0050::PreUpdate()
{
    // Stands before the tests so that the cooldown also runs on frames that take no hit.
    TickEffectCooldown();
    if (GameFlags::Test(kSceneWord, kObjectsFrozen) || hp <= 0 || noDamageTimer > 0.0f)
        return;
    // While this flag is set no hits are taken: the enemy either claims its turn to die or waits
    // for a later frame.
    if (GameFlags::Test(kDeathWord, kDeathEvery)) {
        if (ObjManager::ClaimWaitC() != 0)
            SetAction(kModeNormal, kActDeath, 0, 0);
        return;
    }
    if (mode == kModeEvent)
        return;
    if (knockDownRequest != 0) {
        velocity.y = -0.3f;
        PlaySe(40, static_cast<int>(kOwner), 1, 0);
        SetAction(kModeNormal, kActFlinchLight, 0, 0);
        return;
    }
    cDmgWk* taken = nullptr;
    // The lowest-numbered volume with a usable hit wins. A sweep hit is passed over while
    // sweepIgnoreTimer runs, so a later volume can still be taken.
    for (int i = 0; i < kDamageVolumes && taken == nullptr; ++i) {
        cDmgWk& d = damageVolume(i);
        if (d.IsHit() == 0)
            continue;
        const bool sweep = d.attackType == kSweepTypeA || d.attackType == kSweepTypeB;
        if (!sweep || sweepIgnoreTimer <= 0.0f)
            taken = &d;
    }
    if (taken == nullptr)
        return;
    const HitInfo hit = HitFromVolume(*taken);
    if (PlayGuardEffect(&hit) != 0)
        return;
    // The air recovery is asked only if the evasion declined. Either one ends the intake before
    // OnHit, so the blow costs no hit points.
    if (TryEvadeOnHit(*taken) != 0 || TryAirRecover(*taken) != 0) {
        motion.sounds.StopAll();
        attackCountered = 0;
        return;
    }
    if (OnHit(*taken) != 0) {
        motion.sounds.StopAll();
        attackCountered = 0;
        AttachBackPiece(kBackBone);
    }
}

int em0050::TryEvadeOnHit(cDmgWk& volume)
{
    if (gPlayer == nullptr || SlowMotion() || groundFlag == 0 || downFlag != 0 || stunTimer > 0.0f)
        return 0;
    // OnHit adds each hit's damage to damageSinceEvade, so the enemy must have suffered enough
    // before it evades. 36 is the square of 6 units.
    if (damageSinceEvade < evadeDamageThreshold || playerDistSq > 36.0f || IsStatusActive() != 0)
        return 0;
    const HitInfo hit = HitFromVolume(volume);
    if (gRandom.RangeFloat(0.0f, 1.0f) > EvadeChance(gGameProgress.difficulty, hit.type))
        return 0;
    if (!IsEvadableType(hit.type))
        return 0;
    // Facing the blow: its reversed vector against the forward axis.
    const D3DXMATRIX& w = Root().world;
    D3DXVECTOR3 forward(w._31, w._32, w._33);
    D3DXVECTOR3 back(-hit.direction.x, -hit.direction.y, -hit.direction.z);
    D3DXVec3Normalize(&forward, &forward);
    D3DXVec3Normalize(&back, &back);
    // A blow straight from the front travels against the forward axis; reversed it gives a dot of
    // 1, and the value falls as the blow comes from further round.
    if (D3DXVec3Dot(&forward, &back) < kFacingDot)
        return 0;
    // On half of the range the enemy tries to get away instead. With nothing in the three units
    // behind it, it steps; if blocked it may leap, unless noLeap is set, and failing both it falls
    // through to the evasion.
    if (gRandom.RangeInt(0, 100) >= 50) {
        const D3DXVECTOR4 a = OwnPoint(w, 0.0f, 1.0f, 0.0f), b = OwnPoint(w, 0.0f, 1.0f, -3.0f);
        if (ColQueryThreadTestSegment(a, b, 0, 2, nullptr) == 0) {
            noDamageTimer = 10.0f;
            SetAction(kModeNormal, kActStep, 0, 0);
            return 1;
        }
        if (noLeap == 0 && gRandom.RangeInt(0, 100) >= 50) {
            noDamageTimer = 10.0f;
            SetAction(kModeNormal, kActLeap, 0, 0);
            return 1;
        }
    }
    TargetManager::QueuePlayerMarks(TargetManager::kPlayerMarkRepelled);
    if (hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    // Only the evasion empties the count; a step or leap returns earlier and leaves it, so the
    // next hit can pass the threshold test again.
    damageSinceEvade = 0;
    SetAction(kModeNormal, kActEvade, 0, 0);
    return 1;
}

int em0050::TryAirRecover(cDmgWk& volume)
{
    static_cast<void>(volume);
    if (SlowMotion() || downFlag != 0 || downFlag2 != 0 || noRecover != 0 || stunTimer > 0.0f)
        return 0;
    // Needs a body off the ground, with no status effect or timed state on it.
    if (IsStatusActive() != 0 || timedStateActive != 0 || groundFlag != 0)
        return 0;
    if (gRandom.RangeInt(0, 3) != 1)
        return 0;
    noDamageTimer = 15.0f;
    SetAction(kModeNormal, kActAirRecover, 0, 0);
    return 1;
}

// The player's turn taken over, bone 0 kept where it stands.
void em0050::TurnWithPlayer()
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* root = GetBone(0);
    const D3DXVECTOR4 pivot = root != nullptr
                                  ? D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f)
                                  : Position();
    // The origin need not lie at bone 0, so turning alone would swing the bone away. The offset is
    // taken into the old local axes here, before the rotation changes, and out through the new
    // ones below: one unit behind while facing +z becomes one unit towards -x when facing +x.
    const D3DXVECTOR4 offset = Position() - pivot;
    D3DXVECTOR4 local;
    D3DXVec4Transform(&local, &offset, &InverseRotationMatrix());
    SetRotationMatrix(gPlayer->RotationMatrix());
    // Keeps the inverse matching the new rotation for later users such as the local hit direction
    // in OnHit.
    RebuildInverseRotation();
    D3DXVECTOR4 turned;
    D3DXVec4Transform(&turned, &local, &RotationMatrix());
    Position() = D3DXVECTOR4(pivot.x + turned.x, pivot.y + turned.y, pivot.z + turned.z, 1.0f);
}

// em0050::OnHit: the hit counted and reacted to. Always 1.
int em0050::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    const int type = hit.type;
    const int reaction = GetHitReactionClass(&hit);
    // Outside slow motion and the stun, many classes below only shake the body.
    const bool canReact = SlowMotion() || stunTimer > 0.0f;
    D3DXVECTOR4 local;
    D3DXVec4Transform(&local, &hit.direction, &InverseRotationMatrix());
    // Adding pi turns the blow's direction round, to point where it came from: a local direction
    // of (0, 0, -1) gives pi + pi, which wraps to 0.
    hitYaw = WrapAngle(std::atan2(local.x, local.z) + kPi);
    hitRelYaw = WrapAngle(hitYaw - Angles().y);
    hitRelYawAbs = std::fabs(hitRelYaw);
    hitDir = hit.direction;
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    NotifyPlayerHit(type, hit.attacker, hit.damage);
    // Stun builds only through volume 0 and while activeLook is set; the tests stand before
    // AddStunDamage so that other hits add nothing.
    if (activeLook != 0 && stunTimer <= 0.0f && &volume == &damageVolume(0) && AddStunDamage(type) != 0)
        HwDebugPrint("[em0050] #%d stunned by the hits\n", ordinal);
    AddGaugeForHit(type, hit.attacker, 1.0f);
    AddPlayerHitTally(type, 1.0f);
    AddStatusBuildup(type);
    ApplyDamage(hit.damage, 0, 0);
    damageSinceEvade += hit.damage;
    // Must come before the death test below: 80 damage on 50 hit points with such a type leaves 1,
    // and the enemy reacts instead of dying.
    if (AttackTypeNeverKills(type) && hp < 1)
        hp = 1;
    PlayHitSound(type);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    if (type != 27 && type != 277)
        SpawnHitEffect(static_cast<int>(kOwner), IsTwin() ? 113 : 121, hit.contact, hit.direction, 4, 0.0f);
    PlaySe(30, static_cast<int>(kOwner), 1, 0);
    UpdateArmourBreak(0);
    // At least 3 protected frames, without shortening a longer protection. Some classes below set
    // it back to 0 so that a hit on the next frame counts.
    noDamageTimer = std::max(noDamageTimer, 3.0f);

    // Hit categories 1 and 2 cut the body. Other deaths go through the flinch, whose timer rule
    // moves on to the death action once its 15 frames or units are over. The return keeps the
    // reactions below from replacing this.
    if (hp <= 0) {
        hp = 0;
        CountKillByPlayer(type, hit.attacker);
        const int category = GetHitCategory(&hit);
        if (category == 1)
            SplitInTwo(1);
        else if (category == 2)
            SplitInTwo(0);
        else
            SetAction(kModeNormal, kActFlinch, 0, 0);
        return 1;
    }
    const auto shake = [this] { shakeTimer = kShakeFrames; };
    // A status effect overrides the reaction class: any surviving hit leads to the status action.
    if (statusActive != 0) {
        shake();
        SetAction(kModeNormal, kActStatusHit, 0, 0);
        return 1;
    }
    // Armour or the timed state turns the types CanFlinch accepts into a mere shake, and the
    // current action goes on.
    if ((armourTimer > 0.0f || timedStateActive != 0) && CanFlinch(type) != 0) {
        shake();
        return 1;
    }
    const auto groundOrAir = [this] { SetAction(kModeNormal, groundFlag != 0 ? kActFlinch : kActAirHit, 0, 0); };
    // The guarded, not-ready and ground-or-air ladder most classes take.
    const auto ladder = [&](bool noFlinchFirst) {
        // The order matters: noFlinchTimer, where asked, beats the guard, and the guard stands
        // before canReact, so a guarded blow gets its own reaction outside slow motion too.
        if (noFlinchFirst && noFlinchTimer > 0.0f)
            return shake();
        if (guardStance != 0)
            return SetAction(kModeNormal, kActGuarded, 0, 0);
        if (!canReact)
            return shake();
        groundOrAir();
    };
    switch (reaction) {
    case 0:
    case 1:
    case 2:
        // With no protection left, the following frame's hit is taken as well.
        noDamageTimer = 0.0f;
        shake();
        break;
    case 7:
        noDamageTimer = 0.0f;
        ladder(true);
        break;
    case 6:
    case 11:
    case 12:
    case 20:
    case 21:
        ladder(true);
        break;
    // The same ladder, but noFlinchTimer cannot hold these classes off.
    case 8:
    case 9:
        ladder(false);
        break;
    // Thrown whatever the guard or timers say.
    case 10:
    case 23:
        SetAction(kModeNormal, kActBlownAway, 0, 0);
        break;
    // Here the guard does not soften the blow: it gives the heavy flinch even when canReact is
    // false.
    case 13:
    case 15:
        if (guardStance != 0)
            SetAction(kModeNormal, kActHeavyFlinch, 0, 0);
        else if (!canReact)
            shake();
        else
            SetAction(kModeNormal, groundFlag != 0 ? kActHeavyFlinch : kActAirHit, 0, 0);
        break;
    case 14:
    case 24:
        SetAction(kModeNormal, kActHeavyFlinch, 0, 0);
        break;
    case 16:
    case 17:
        if (guardStance != 0) {
            SetAction(kModeNormal, kActGuarded, 0, 0);
        } else if (!canReact) {
            shake();
        } else {
            // The launch starts upward, facing as the player does. Class 17 is also pushed along z
            // and turned towards the blow, after TurnWithPlayer so that the borrowed turn does not
            // replace the yaw.
            velocity.y = 0.3f;
            if (reaction == 17)
                velocity.z = -0.3f;
            TurnWithPlayer();
            if (reaction == 17)
                Angles().y = hitYaw;
            SetAction(kModeNormal, kActLaunch, 0, 0);
        }
        break;
    case 22:
        SetAction(kModeNormal, groundFlag != 0 ? kActFlinch : kActBlownAway, 0, 0);
        break;
    // The same launch as class 16, but neither guard nor canReact can stop it.
    case 25:
        velocity.y = 0.3f;
        TurnWithPlayer();
        SetAction(kModeNormal, kActLaunch, 0, 0);
        break;
    // A light flinch only for a body standing free: in the air, in a reaction, guarding or under
    // noFlinchTimer it just shakes.
    case 26:
        noDamageTimer = 0.0f;
        if (groundFlag == 0 || inReaction != 0 || noFlinchTimer > 0.0f || guardStance != 0)
            shake();
        else
            SetAction(kModeNormal, kActFlinchLight, 0, 0);
        break;
    // Like the full ladder, except that the reaction on the ground is the light flinch.
    default:
        if (noFlinchTimer > 0.0f)
            shake();
        else if (guardStance != 0)
            SetAction(kModeNormal, kActGuarded, 0, 0);
        else if (!canReact)
            shake();
        else
            SetAction(kModeNormal, groundFlag != 0 ? kActFlinchLight : kActAirHit, 0, 0);
        break;
    }
    return 1;
}
