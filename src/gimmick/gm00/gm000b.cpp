/*
 * Carries a rock from its random start through its fall to its removal, with step as the stage: 0
 * sets up, 1 moves, 2 and 3 wait after the break, 4 is the end. A rock either drops straight or
 * rolls, bouncing off what it meets. TakeHit and Break both end it by setting hp to 0, which Fall
 * notices in step 1 and answers by moving to step 2. Fall stores the previous position before
 * moving, and PostUpdate needs that to give the attack its direction.
 */
#include "gimmick/gm00/gm000b.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm00/gm0050.h"
#include "gimmick/gm00/gm00HitRows.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kRockChannel = 3, kRockDrawLayer = 4, kRockAttackType = 330, kRockAttackPower = 20;
constexpr float kRockRadius = 1.5f, kRockAttackRadius = 1.0f, kRockScale = 1.5f;
constexpr int kRockKey = static_cast<int>(0x80000000u);
constexpr float kRockPi = std::numbers::pi_v<float>;

// Left squared; callers compare it with a squared range and save the root.
float DistanceSq(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

} // namespace

cDmgWk* gm000b::HurtVolume() const
{
    // The three lookups can come back empty as far as their callers are concerned, and each result
    // is tested before use.
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

cColck* gm000b::Query() const
{
    return static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, 0));
}

cAtHit* gm000b::AttackVolume() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

int gm000b::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    LoadSoundBank();
    bank.Load(*this, kId, "gm000b", "gm000b.dat\\gm000b.eff");
    flags.fetch_and(~kFlagTargetable);
    SetHp(1, -1);
    if (cDmgWk* v = HurtVolume())
        v->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kRockRadius);
    if (cColck* q = Query())
        q->BeginOwnerQuery(&colOwner, 0, 0);
    timeScale = timeScaleHandle.SetChannel(kRockChannel);
    // Fall breaks the rock when this count is not 0, so a leftover count would break it at once.
    if (cAtHit* a = AttackVolume())
        a->hitCount.store(0);
    nearCue = 0;
    // The w component is passed through unchanged.
    Scale() = D3DXVECTOR4(kRockScale, kRockScale, kRockScale, Scale().w);
    SetDrawLayer(kRockDrawLayer);
    UpdateMatrices();
    return 1;
}

void gm000b::Release()
{
    // The handle comes from SetUp; 0 means there is no cue to stop.
    if (rollCue != 0)
        ObjSoundStop(rollCue, 3.0f);
    cGameObj::Release();
    bank.Release();
}

bool gm000b::PlayerWithin(float range)
{
    // False without a player. The distance is taken to the player's centre, not to its position.
    return gPlayer != nullptr && DistanceSq(gPlayer->centre, Position()) < range * range;
}

void gm000b::StartEffectAt(int effect, const D3DXVECTOR4& at)
{
    if (bank.registered == 0)
        return;
    const D3DXVECTOR3 p(at.x, at.y, at.z);
    EspManager::CallEffectAt(kId, effect, &timeScaleHandle, &p, nullptr, kRockKey, this, 0);
}

int gm000b::TakeHit()
{
    // The volume's pending hit is not cleared here; it is hp at 0 that keeps the same hit from
    // being taken again.
    if (hp <= 0)
        return 0;
    cDmgWk* v = HurtVolume();
    if (!cPillarHit::Pending(v))
        return 0;
    ApplyDamage(v->power, 0, 0);
    const bool byPlayer = gPlayer != nullptr && v->attacker == &gPlayer->hitOwner;
    if (byPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(v->attackType), false)));
    const eBreakSpark spark = BreakSparkOf(v->attackType);
    const float roll = spark == eBreakSpark::kRolled   ? -kRockPi * 0.5f
                       : spark == eBreakSpark::kRandom ? gRandom.RangeFloat(-kRockPi, kRockPi)
                                                       : 0.0f;
    SpawnHitEffect(HitEffects::kCoreBank, spark == eBreakSpark::kPlain ? 12 : 13, v->contact, v->hitDirection, 0,
                   roll);
    // Any hit breaks the rock, whatever damage was applied above.
    hp = 0;
    // This one attack type breaks the rock without a cue or a coin.
    if (v->attackType != kNoDropAttack) {
        ObjSoundPlaySeOnObject("gm000b", kCueBreak, this, -1);
        dropItem = static_cast<std::int32_t>(kCoinId);
        // Replaces the low byte and keeps the upper 24 bits, so 0x1234 keeps its 0x12.
        dropItemParams = (dropItemParams & ~0xffu) | kCoinExtraByte;
        if (cObj* coin = DropItem(0))
            HwDebugPrint("[it%04x] dropped at %.1f %.1f %.1f\n", static_cast<unsigned>(kCoinId & 0xffffu),
                         static_cast<double>(coin->Position().x), static_cast<double>(coin->Position().y),
                         static_cast<double>(coin->Position().z));
        else
            HwDebugPrint("[it%04x] drop not made\n", static_cast<unsigned>(kCoinId & 0xffffu));
    }
    // Fall skips Break once hp is 0, so the break effect has to be started here as well.
    StartEffectAt(0, Position());
    SetPadVibration(0, 0.5f, 0.0f, 25, 0);
    HwDebugPrint("[gm000b] broken by %s\n", byPlayer ? "player" : "hit");
    return 1;
}

void gm000b::SetUp()
{
    life = kLife;
    spin = gRandom.RangeFloat(-1.0f, 1.0f) * kSpinRange;
    Angles().y = gRandom.RangeFloat(-1.0f, 1.0f) * kRockPi;
    velocity = D3DXVECTOR4(0.0f, -kFallSpeed, 0.0f, 0.0f);
    rolling = 0;
    // The rock rolls when the draw lies above kRollChance, so raising that constant makes rolling
    // rarer.
    if (gRandom.RangeFloat(0.0f, 1.0f) > kRollChance) {
        rolling = 1;
        const float h = gRandom.RangeFloat(-1.0f, 1.0f) * kRockPi;
        // Sine and cosine of one heading give a horizontal speed of kRollSpeed in whatever
        // direction was drawn.
        velocity.x = std::sin(h) * kRollSpeed;
        velocity.z = std::cos(h) * kRollSpeed;
        velocity.y = -kRollFallSpeed;
        life = kRollLife;
        HwDebugPrint("[gm000b] rolling\n");
    }
    // Kept so that Release can stop the sound.
    rollCue = ObjSoundPlaySeOnObject("gm000b", kCueRoll, this, -1);
    step = 1;
}

void gm000b::Break()
{
    hp = 0;
    ObjSoundPlaySeOnObject("gm000b", kCueBreak, this, -1);
    StartEffectAt(0, Position());
    // The pad shakes just for a player within 30 units; the cue and effect play at any distance.
    if (PlayerWithin(30.0f))
        SetPadVibration(0, 0.5f, 0.0f, 25, 0);
    HwDebugPrint("[gm000b] broken at %.1f %.1f %.1f\n", static_cast<double>(Position().x),
                 static_cast<double>(Position().y), static_cast<double>(Position().z));
}

void gm000b::Fall()
{
    timeScale = timeScaleHandle.GetScale();
    previousPosition = Position();
    if (step == 0)
        SetUp();
    // A separate test, not an else, so a rock set up above already moves in the same call.
    if (step == 1) {
        life -= timeScale;
        // Running out of life removes the rock quietly, with no break cue, effect or countdown.
        if (life <= 0.0f) {
            hp = 0;
            Deactivate();
            Retire();
            return;
        }
        const cAtHit* a = AttackVolume();
        // The floor height counts in one room; elsewhere a struck attack volume is what leads to
        // Break. Testing hp first keeps a rock already broken by TakeHit from breaking a second
        // time.
        if (hp > 0 && ((SceneManager::GetRoomId() == static_cast<int>(kRoomFloor) && Position().y <= kFloorHeight) ||
                       (a != nullptr && a->hitCount.load() != 0)))
            Break();
        // Catches a break from either source before the rock is moved any further.
        if (hp <= 0) {
            Deactivate();
            step = 2;
            return;
        }
        Angles().x = WrapAngle(Angles().x + spin * timeScale);
        Position().x += velocity.x * timeScale;
        Position().y += velocity.y * timeScale;
        Position().z += velocity.z * timeScale;
        // Runs after the move, so a bounce found now changes the path from the next frame on.
        if (rolling != 0)
            Roll();
        // 100 is the square of 10 units. The mark lets the cue play once for each rock.
        if (nearCue == 0 && gPlayer != nullptr && DistanceSq(gPlayer->Position(), Position()) < 100.0f) {
            ObjSoundPlaySeOnObject("gm000b", kCueNear, this, -1);
            nearCue = 1;
        }
        return;
    }
    if (step == 2) {
        deathCountdown = kDeathFrames;
        step = 3;
    } else if (step == 3) {
        // Counts calls, not scaled time, so slow motion does not lengthen the wait. Step 4 matches
        // no branch, so Retire is not called again from here.
        if (--deathCountdown <= 0) {
            Retire();
            step = 4;
        }
    }
}

void gm000b::Roll()
{
    // Without a horizontal speed there is no heading to probe or push along.
    const float hs = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (hs > 0.0f) {
        // The heading is scaled to length 1 and then to kProbe, so the probe reaches equally far
        // at any speed, level with the rock.
        const D3DXVECTOR4 d(velocity.x / hs * kProbe, 0.0f, velocity.z / hs * kProbe, 0.0f);
        const D3DXVECTOR4 from = Position();
        const D3DXVECTOR4 to(from.x + d.x, from.y, from.z + d.z, 1.0f);
        cColck* q = Query();
        if (q != nullptr && q->TestSegment(from, to, 0, 0) != 0) {
            const D3DXVECTOR4 n = q->Result().GetNormal();
            // The rock leaves along the surface normal, not at a mirrored angle, so its incoming
            // direction is lost.
            velocity.x = n.x * kBounceSpeed;
            velocity.z = n.z * kBounceSpeed;
            velocity.y = kHop;
            spin = -spin;
            // Each bounce lengthens the life, so a rock that keeps bouncing lasts longer than
            // kRollLife.
            life += kBounceLife;
            StartEffectAt(1, q->Result().GetPos());
            ObjSoundPlaySeOnObject("gm000b", kCueBounce, this, -1);
            if (PlayerWithin(30.0f))
                SetPadVibration(0, 0.15f, 0.1f, 20, 0);
            HwDebugPrint("[gm000b] bounce\n");
        }
    }
    // Measured again because a bounce may have replaced the velocity. A normal pointing straight
    // up leaves no horizontal speed, and the test below then avoids dividing by 0.
    const float us = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (us > 0.0f) {
        const float ux = velocity.x / us, uz = velocity.z / us;
        velocity.x += ux * kPush * timeScale;
        velocity.z += uz * kPush * timeScale;
        // The push speeds the rock up along its heading until kRollSpeed; past that, both parts
        // are reset from the unit heading, which keeps the direction.
        if (velocity.x * velocity.x + velocity.z * velocity.z > kRollSpeed * kRollSpeed) {
            velocity.x = ux * kRollSpeed;
            velocity.z = uz * kRollSpeed;
        }
    }
    velocity.y -= kGravity * timeScale;
    // Limits the fall speed; the upward hop of a bounce is not touched by it.
    if (velocity.y < -kRollFallSpeed)
        velocity.y = -kRollFallSpeed;
}

void gm000b::PostUpdate()
{
    // A broken rock no longer renews its attack volume or its matrices.
    if (hp <= 0)
        return;
    UpdateMatrices();
    if (cAtHit* a = AttackVolume()) {
        const D3DXVECTOR4& p = Position();
        // The distance covered since the last Fall call, so its length grows with speed and time
        // scale.
        const D3DXVECTOR4 dir(p.x - previousPosition.x, p.y - previousPosition.y, p.z - previousPosition.z, 0.0f);
        a->SetTypePower(kRockAttackType, kRockAttackPower, 0.0f);
        a->SetSphereDir(0, &hitOwner, p, kRockAttackRadius, dir);
    }
}
