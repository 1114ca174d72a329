/*
 * Gives four gimmick classes one shared body of behaviour, with their differences held in a
 * constants row picked by class index at construction. HitGate takes a struck damage volume into
 * OnHit, which applies the damage, cue and effects and, when no hit points are left, sets the
 * row's death action. BeginFrameSteps must settle timeScale first, because the timers, the thrown
 * fall and the slide all count by it. UpdateFade then turns playerDist2, the camera distance and
 * the burn glow into the model's colour and alpha. The death and throw helpers share step,
 * holdTimer and the carrier link, which they drop as they begin.
 */
#include "gimmick/gm05/EnemyShapedFrame.h"

#include "camera/CameraEye.h"
#include "gimmick/gm05/cRiderCarrier.h"
#include "hit/ColQueryThread.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/EyeFade.h"
#include "obj/GroundHelpers.h"
#include "obj/HitEffects.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace shaped {

constexpr float kPi = 3.1415927f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000;
constexpr int kDevWord = 10;
constexpr std::uint32_t kDevKill = 0x10000000;
constexpr std::uint32_t kEventMode = 1;

// clang-format off
const EnemyShapedRow kRows[EnemyShaped::kClasses] = {
    // id       acts hp    drop scale otherScale table    bank     name      file
    {0x50510, 5, 60,   60,  1.2f, 0.7f, 0x20000, 0,       nullptr,  nullptr,
     // burst quiet forced kill carrierKill finishHp nearFade farFade opaque       halfBlue step  top
     3, 4, 3, 1, 2, 1, true,  true,  0xc0000000u, true,  2.5f, 10.0f},
    {0x50511, 5, 60,   400, 1.2f, 1.6f, 0x20080, 0x50511, "gm0511", "gm0511.dat\\em0080.eff",
     3, 4, 4, 3, 2, 1, true,  false, 0xc0400000u, false, 2.5f, 10.0f},
    {0x50512, 3, 600,  120, 0.7f, 0.7f, 0x20060, 0x50512, "gm0512", "gm0512.dat\\em0060.eff",
     1, 2, 1, 1, 1, 0, false, true,  0xc0000000u, true,  0.0625f, 1.0f},
    {0x50513, 3, 4000, 300, 1.0f, 1.0f, 0x200a0, 0x50513, "gm0513", "gm0513.dat\\em00a0.eff",
     1, 2, 2, 1, 1, 1, false, false, 0xc0400000u, false, 0.0f, 0.0f},
};
// clang-format on

// The hurt cues by attack-type spans, one cue a class (first match wins);
// slow12 marks the rows gm0512 swaps for its slow cue.
struct cHurtSpan {
    // Both ends are inclusive, so a single type is written twice, as in {3, 3}.
    int first, last;
    // Indexed by eEnemyShapedClass, so the column order must stay that of the enum.
    int cue[EnemyShaped::kClasses];
    bool slow12;
};
constexpr int N = EnemyShaped::kNoCue;
// clang-format off
constexpr cHurtSpan kHurtSpans[] = {
    {0, 2, {17, 25, 19, 14}, false},     {4, 4, {17, 25, 19, 14}, false},
    {3, 3, {113, 42, 28, 23}, false},    {5, 7, {18, 26, 20, 15}, false},
    {11, 11, {14, 16, 15, 10}, true},    {14, 15, {14, 16, 15, 10}, true},   {26, 27, {14, 16, 15, 10}, true},
    {12, 12, {64, 17, 16, 12}, false},   {23, 23, {64, 17, 16, 12}, false},  {36, 45, {64, 17, 16, 12}, false},
    {13, 13, {20, 28, 22, 17}, true},    {24, 25, {20, 28, 22, 17}, true},   {46, 46, {20, 28, 22, 17}, true},
    {191, 191, {20, 28, 22, 17}, true},
    {16, 17, {64, 19, 16, 11}, false},   {21, 21, {64, 19, 16, 11}, false},  {28, 30, {64, 19, 16, 11}, false},
    {34, 34, {64, 19, 16, 11}, false},   {262, 263, {64, 19, 16, 11}, false}, {273, 276, {64, 19, 16, 11}, false},
    {18, 18, {82, 17, 15, 12}, false},   {19, 19, {83, 17, 15, 12}, false},
    {20, 20, {15, 17, 17, 12}, true},    {22, 22, {64, 16, 15, 10}, true},   {31, 33, {15, 17, 17, 12}, true},
    {47, 112, {19, 27, 21, 16}, true},   {123, 123, {19, 27, 21, 16}, true}, {268, 268, {19, 27, 21, 16}, true},
    {113, 114, {54, 30, 24, 19}, false},
    {229, 230, {55, 31, 25, 20}, false}, {232, 235, {55, 31, 25, 20}, false}, {237, 237, {55, 31, 25, 20}, false},
    {240, 243, {64, 16, 25, 20}, false}, {257, 257, {63, 32, 15, N}, false},  {261, 261, {19, 16, 15, 10}, true},
    {264, 265, {38, 17, 15, 12}, false}, {266, 267, {14, 16, 15, 10}, false}, {277, 277, {N, 16, N, N}, false},
    {279, 285, {116, 16, 16, 10}, false}, {289, 292, {116, 16, 16, 10}, false}, {408, 408, {116, 16, 16, 10}, false},
};
// clang-format on
constexpr int kOtherCue[EnemyShaped::kClasses] = {64, 16, 16, 10};
constexpr int kGm0512SlowCue = 18;

// Swaps a normal cue for its slow-motion one; a cue with no swap passes through. For gm0510, type
// 47 gives cue 19 and so 100, while type 0 gives 17 and stays 17.
int SlowCue(eEnemyShapedClass c, int cue, bool slow12)
{
    switch (c) {
    case kShapedGm0510:
        return cue == 14 || cue == 15 || cue == 20 || cue == 64 ? 99 : cue == 19 ? 100 : cue;
    case kShapedGm0511:
        return cue == 16 || cue == 17 || cue == 19 || cue == 28 ? 41 : cue == 27 ? 45 : cue;
    case kShapedGm0512:
        // The row's flag decides here, not the cue number, because the same cue sits in both kinds
        // of row: type 11 gives 15 with the flag set and becomes 18, type 18 gives 15 without it
        // and stays 15.
        return slow12 ? kGm0512SlowCue : cue;
    default:
        return cue;
    }
}

bool SlowRunning()
{
    return SlowMotionManager::IsRunning() != 0;
}

// Builds the object-to-world matrix for row vectors: yaw first, then the rotation matrix. The last
// row is overwritten with the position, so a translation held in the rotation matrix does not
// count.
D3DXMATRIX FrameMatrix(cGameObj& o)
{
    D3DXMATRIX yaw;
    D3DXMatrixRotationY(&yaw, o.Angles().y);
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &yaw, &o.RotationMatrix());
    m._41 = o.Position().x;
    m._42 = o.Position().y;
    m._43 = o.Position().z;
    m._44 = 1.0f;
    return m;
}

} // namespace shaped

using namespace shaped;

namespace EnemyShaped {

const EnemyShapedRow& Row(eEnemyShapedClass c)
{
    // The enum value is the array index and is not range checked, so kRows must keep the enum's
    // order.
    return kRows[static_cast<int>(c)];
}

// The index found is also the eEnemyShapedClass value, for example 2 for id 0x50512.
int ClassOf(std::uint32_t id)
{
    for (int i = 0; i < kClasses; ++i)
        if (kRows[i].id == id)
            return i;
    return -1;
}

int HurtCue(eEnemyShapedClass c, int type, bool slow)
{
    const int k = static_cast<int>(c);
    for (const cHurtSpan& s : kHurtSpans)
        if (type >= s.first && type <= s.last) {
            // A match ends the search even when its cue is kNoCue: type 257 is silent for gm0513
            // and does not fall back to kOtherCue.
            const int cue = s.cue[k];
            // The kNoCue test keeps a silent entry silent; without it, a slow12 row with no cue
            // for gm0512 would come out as cue 18.
            return slow && cue != kNoCue ? SlowCue(c, cue, s.slow12) : cue;
        }
    // Types outside the spans end here. Type 300 on gm0510 gives 64, or 99 in slow motion; gm0512
    // keeps 16 either way, since the flag is passed as false.
    return slow ? SlowCue(c, kOtherCue[k], false) : kOtherCue[k];
}

float RampScale(float s1, float s2, float ramp)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales,
    // before the division below.
    if (!(s1 > 0.0f) || !std::isfinite(s1))
        return 1.0f;
    // Multiplied by s1, the result is a blend from s2 (ramp 0) to s1 (ramp 1). With s1 0.25, s2 1
    // and ramp 0.5 it is 0.625 / 0.25 = 2.5, and 2.5 * 0.25 is the midpoint 0.625.
    return ((s1 - s2) * ramp + s2) / s1;
}

FadeOut FadeStep(const EnemyShapedRow& row, const FadeIn& in)
{
    const bool crowding = in.crowdFloor >= 0.0f;
    FadeOut out{in.alpha, false};
    if (row.farFade && in.far) {
        // Distances are squared. Up to 30 units the alpha is left as it is, from there to 40 it
        // rises, and past 40 it falls. Crowding makes gm0510 fall from 30 units on.
        if (in.d2 > 900.0f) {
            const bool down = in.d2 > 1600.0f || (row.id == 0x50510 && crowding);
            out.alpha += down ? -EyeFade::kStep : EyeFade::kStep;
        }
        // Only a step below 0 deactivates, so an alpha that lands exactly on 0 needs one more
        // falling frame.
        if (out.alpha < 0.0f) {
            out.alpha = 0.0f;
            out.deactivate = true;
        }
        out.alpha = std::min(out.alpha, 1.0f);
    } else {
        // The near branch asks for fading when the eye is within 2 units (4 squared) or the player
        // crowds the body. Crowding also replaces the usual minimum with its own floor.
        out.alpha = EyeFade::Step(out.alpha, in.d2 < 4.0f || crowding, EyeFade::kStep,
                                  crowding ? in.crowdFloor : EyeFade::kMin);
    }
    return out;
}

float BlueOf(const EnemyShapedRow& row, float g)
{
    return row.halfBlue ? EyeFade::BlueOf(g) : g;
}

} // namespace EnemyShaped

cEnemyShapedFrame::cEnemyShapedFrame(const ObjClass& cls, std::byte* storage, eEnemyShapedClass c)
    : cCatalogueObj<cEnemyObj>(cls, storage), row_(&EnemyShaped::Row(c)), class_(c)
{
}

cEnemyShapedFrame* cEnemyShapedFrame::As(cObj* object)
{
    // The id test comes first and reads objId, so the pointer must be null or a live object. The
    // cast still gives null if an object with one of these ids is of another type.
    return object != nullptr && EnemyShaped::ClassOf(object->objId) >= 0 ? dynamic_cast<cEnemyShapedFrame*>(object)
                                                                          : nullptr;
}

cDmgWk* cEnemyShapedFrame::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int cEnemyShapedFrame::IsFinished()
{
    // With finishHp 1 a body left at one hit point already counts as finished; gm0512 needs 0, but
    // may be in any mode. finishAllowed must have been raised as well, which TickTimers does for
    // gm0510 and gm0512.
    return hp <= row_->finishHp && (class_ == kShapedGm0512 || mode == 0) && finishAllowed != 0 ? 1 : 0;
}

void cEnemyShapedFrame::ForceDeath(int value)
{
    static_cast<void>(value);
    // Action and step are written directly instead of through SetAction, and mode keeps its value.
    hp = 0;
    action = row_->forcedAction;
    step = 0;
}

void cEnemyShapedFrame::AttachToCarrier(cGameObj* carrier)
{
    // A null carrier leaves an earlier link in place; clearing it is DropCarrier's work.
    if (carrier == nullptr)
        return;
    carrierRef.Set(carrier);
}

cGameObj* cEnemyShapedFrame::CarrierObject() const
{
    return LiveChild(carrierRef);
}

cRiderCarrier* cEnemyShapedFrame::Carrier() const
{
    // Narrower than CarrierObject: a live carrier of another type gives null here, yet still makes
    // OnHit choose the carrier death.
    return dynamic_cast<cRiderCarrier*>(CarrierObject());
}

D3DXMATRIX cEnemyShapedFrame::AxesOf(cGameObj& object)
{
    D3DXMATRIX yaw;
    D3DXMatrixRotationY(&yaw, object.Angles().y);
    return yaw * object.RotationMatrix();
}

D3DXVECTOR4 cEnemyShapedFrame::ToObjectFrame(const D3DXVECTOR4& world)
{
    const D3DXMATRIX m = FrameMatrix(*this);
    D3DXMATRIX inv;
    D3DXMatrixInverse(&inv, nullptr, &m);
    const D3DXVECTOR3 p(world.x, world.y, world.z);
    D3DXVECTOR3 q;
    D3DXVec3TransformCoord(&q, &p, &inv);
    return D3DXVECTOR4(q.x, q.y, q.z, 1.0f);
}

// ---- the hit gate and intake

int cEnemyShapedFrame::HitGate()
{
    // A freeze blocks hits for all four classes, but the effect cooldown of gm0511 and gm0513
    // keeps running through it.
    const bool frozen = GameFlags::Test(kSceneWord, kObjectsFrozen);
    const bool tickAlways = class_ == kShapedGm0511 || class_ == kShapedGm0513;
    if (tickAlways || !frozen)
        TickEffectCooldown();
    // OnHit raises hitStopLength to at least 3, so further hits are refused until TickTimers has
    // counted it down. These early returns come before StruckVolume and so leave the volume's hit
    // word uncleared.
    if (frozen || hp <= 0 || hitStopLength > 0.0f || mode == kEventMode)
        return 0;
    // With this flag set no volume is read at all: the burst starts once ClaimWaitC grants it, and
    // the result is 0 in either case.
    if ((class_ == kShapedGm0510 || class_ == kShapedGm0512) && GameFlags::Test(kDevWord, kDevKill)) {
        if (ObjManager::ClaimWaitC() != 0)
            SetAction(mode, row_->burstAction, 0, 0);
        return 0;
    }
    // A knock-off counts as a hit taken but bypasses OnHit, so it brings no damage, gauge or hurt
    // sound from there.
    if (class_ == kShapedGm0510 || class_ == kShapedGm0511)
        if (const cRiderCarrier* c = Carrier(); c != nullptr && c->KnockOffWord() != 0) {
            SetAction(mode, row_->carrierKillAction, 0, 0);
            return 1;
        }
    cDmgWk* v = StruckVolume();
    if (v == nullptr)
        return 0;
    // OnHit's 1 means a death was set and only chooses the follow-up; the gate returns 1 for a
    // survived hit too.
    if (OnHit(HitFromVolume(*v)) == 1) {
        if (class_ == kShapedGm0510 || class_ == kShapedGm0512) {
            motion.sounds.StopAll();
        } else if (gPlayer != nullptr && cGameProgress::IsGaugeAtLeast400() != 0) {
            // The player's slot is the player's own word: its queue sets it.
            ObjCommandQueue::Push(gPlayer, kPlayerOfferedTarget, static_cast<std::int32_t>(serial));
            gaugeKillTimer = 300.0f;
        }
    }
    return 1;
}

cDmgWk* cEnemyShapedFrame::StruckVolume()
{
    cDmgWk* v = Volume();
    // Either sign of a hit is enough, the stored word or IsHit.
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return nullptr;
    v->hit = 0;
    return v;
}

D3DXVECTOR4 cEnemyShapedFrame::PlayerAimPoint()
{
    if (gPlayer == nullptr)
        return D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const D3DXMATRIX& pr = gPlayer->RotationMatrix();
    const D3DXVECTOR4 up(pr._21, pr._22, pr._23, 0.0f);
    // The lead is 30 times the last frame's move: a player moving 0.1 a frame is led by 3 units.
    // If the probe below finds no ground, this point is returned as it stands.
    D3DXVECTOR4 aim = gPlayer->Position() + up * 0.5f + (gPlayer->Position() - gPlayer->previousPosition) * 30.0f;
    aim.w = 1.0f;
    const D3DXVECTOR4 top = aim + up;
    const D3DXVECTOR4 bottom = aim - up * 5.0f;
    D3DXVECTOR4 hitAt, normal;
    if (ColQueryThreadSegmentPosNormal(&hitAt, &normal, top, bottom, 0, 0, nullptr) != 0)
        aim = D3DXVECTOR4(hitAt.x + normal.x, hitAt.y + normal.y, hitAt.z + normal.z, 1.0f);
    return aim;
}

bool cEnemyShapedFrame::IsGuardedHit(const HitInfo& hit)
{
    static_cast<void>(hit);
    return false;
}

int cEnemyShapedFrame::TakesAtOnce(const HitInfo& hit)
{
    // An override that returns 1 must set its own death action, because OnHit then leaves before
    // the shake, the kill count and SetAction.
    static_cast<void>(hit);
    return 0;
}

void cEnemyShapedFrame::ShowHitEffects(const HitInfo& hit)
{
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
}

void cEnemyShapedFrame::PlayHurtSound(int type, bool guarded)
{
    // A guarded hit uses one cue from a fixed table, whatever the class or slow motion.
    if (guarded) {
        PlaySe(117, 0x20000, 0, 0);
        return;
    }
    const int cue = EnemyShaped::HurtCue(class_, type, SlowRunning());
    if (cue != EnemyShaped::kNoCue)
        PlaySe(cue, static_cast<int>(row_->soundTable), 0, 0);
}

int cEnemyShapedFrame::OnHit(const HitInfo& hit)
{
    ++hitsTaken;
    const D3DXVECTOR4 local = ToObjectFrame(hit.contact);
    // Half a turn is added, so the angle points from the contact through the body: a contact on
    // local +z gives atan2 0 and then pi.
    lastHit.angle = WrapAngle(std::atan2(local.x, local.z) + kPi);
    lastHit.relative = WrapAngle(lastHit.angle - Angles().y);
    lastHit.magnitude = std::fabs(lastHit.relative);
    lastHit.type = hit.type;
    lastHit.contact = hit.contact;
    lastHitAttacker = hit.attacker;
    lastAttackerId = hit.attacker != nullptr ? static_cast<std::int32_t>(hit.attacker->objId) : -1;

    // In this method the result alters only the cue, the hit stop and gm0510's effect; the damage
    // is applied either way.
    const bool guarded = IsGuardedHit(hit);
    NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    if (class_ != kShapedGm0512)
        AddStunDamage(hit.type);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);
    ApplyDamage(hit.damage, 0, 0);
    if (class_ == kShapedGm0510 || class_ == kShapedGm0513)
        damageTotal += static_cast<float>(hit.damage);
    // The maximum keeps a longer stop already running from being cut short.
    hitStopLength = std::max(hitStopLength, EnemyShaped::kLeastHitStop);
    if (class_ == kShapedGm0510 && hit.type == 406)
        hp = 0;
    // Must follow the damage and the 406 rule to have the last word on them. The body then takes
    // the survival path with 1 hit point, which still meets a finishHp of 1.
    if (AttackTypeNeverKills(hit.type) && hp < 1)
        hp = 1;
    PlayHurtSound(hit.type, guarded);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), guarded)));
    // Only refreshes a timer that is already running; a hit does not start it here.
    if ((class_ == kShapedGm0510 || class_ == kShapedGm0512) && recentHitTimer > 0.0f)
        recentHitTimer = 90.0f;
    // gm0510 makes its effects here and ShowHitEffects is not called for it, so overriding that
    // method would not change them.
    if (class_ == kShapedGm0510) {
        if (guarded) {
            ::SpawnHitEffect(*this, 1, 42, hit.contact, hit.direction, 4, 0.0f);
        } else {
            SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
            // Adds a second effect, except for types 27 and 277: number 3 for types 0 to 4, number
            // 2 for the rest.
            if (hit.type != 27 && hit.type != 277)
                ::SpawnHitEffect(*this, 0x20000, hit.type >= 0 && hit.type <= 4 ? 3 : 2, hit.contact,
                                 hit.direction, 4, 0.0f);
        }
    } else {
        ShowHitEffects(hit);
    }
    AfterHitEffects(hit);
    if (TakesAtOnce(hit) != 0)
        return 1;
    if (hp > 0) {
        shakeTimer = EnemyShaped::kShakeFrames;
        return 0;
    }
    hp = 0;
    CountKillByPlayer(hit.type, hit.attacker);
    // The link is tested before the death runs, since BeginDeath drops it. gm0510 takes action 2
    // with a carrier and 1 without.
    SetAction(mode, CarrierObject() != nullptr ? row_->carrierKillAction : row_->killAction, 0, 0);
    return 1;
}

// ---- the per-frame steps

void cEnemyShapedFrame::BeginFrameSteps()
{
    // Saved before this frame's movement, so that the difference from Position is one frame's
    // move.
    previousPosition = Position();
    // Trails the real value by one point a call: after a drop from 60 to 45 it takes 15 calls to
    // catch up.
    if (previousHp > hp)
        --previousHp;
    // Must come before TickTimers, which subtracts the timeScale set here.
    StepTimeRamp();
    UpdatePlayerRelation();
    TickTimers();
}

void cEnemyShapedFrame::TickTimers()
{
    groundFlag = 0;
    if (class_ == kShapedGm0510 || class_ == kShapedGm0512)
        finishAllowed = 1;
    // Counts whole calls whatever the time scale, unlike the timers below: at timeScale 0.5 a
    // recentHitTimer of 90 lasts 180 calls.
    if (hitStopLength > 0.0f)
        hitStopLength = std::max(0.0f, hitStopLength - 1.0f);
    if (class_ == kShapedGm0510) {
        if (guardTimer > 0.0f)
            guardTimer -= timeScale;
        if (SlowRunning())
            guardTimer = 0.0f;
    }
    if (recentHitTimer > 0.0f)
        recentHitTimer -= timeScale;
    if (gaugeKillTimer > 0.0f)
        gaugeKillTimer -= timeScale;
    // Raised again on each call, so a state that wants body push off has to clear it after this,
    // as DeathFrame does.
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    Activate();
    flags.fetch_or(kFlagTargetable);
    EnableSlopeAlign();
}

void cEnemyShapedFrame::StepShake()
{
    if (shakeTimer <= 0.0f)
        return;
    // Counted down before use, so the jolt shrinks to nothing: from 10 the first call moves the
    // bone by up to 0.09 on each axis and the tenth by 0.
    shakeTimer -= 1.0f;
    if (cModelNode* b = GetBoneCount() > 0 ? GetBone(0) : nullptr) {
        b->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
        b->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
    }
}

void cEnemyShapedFrame::StartBurn()
{
    // Later calls do nothing, so the effect is started once and a rising glow is not thrown back
    // to 1.
    if (burning != 0)
        return;
    burning = 1;
    // Never addressed again: the deaths' kill of key 2 must not end it.
    constexpr int kNoKey = static_cast<int>(0x80000000u);
    if (class_ == kShapedGm0510)
        ObjCallEffectOnObject(0x20000, 33, &timeScaleHandle, this, kNoKey, nullptr, 0);
    else if (class_ == kShapedGm0512)
        ObjCallEffectOnObject(0x50512, 2, &timeScaleHandle, this, kNoKey, nullptr, 0);
    glow = 1.0f;
}

void cEnemyShapedFrame::StepGlow()
{
    if (burning != 0)
        glow = std::min(glow + row_->glowStep, row_->glowTop);
}

void cEnemyShapedFrame::StepTimeRamp()
{
    const bool ramps = class_ == kShapedGm0510 || class_ == kShapedGm0512;
    int channel = 2;
    if (ramps) {
        // Slow motion ended before the ramp did: the own scale must go back to 1 here, or the last
        // ramp value would stay on the handle.
        if (!SlowRunning() && slowRamp > 0.0f) {
            slowRamp = 0.0f;
            timeScaleHandle.SetOwnScale(1.0f);
        }
        if (slowRamp > 0.0f) {
            // A ramp starting at 1 lasts about 25 calls. The step is not scaled by time.
            slowRamp -= EnemyShaped::kRampStep;
            channel = 1;
            timeScaleHandle.SetOwnScale(EnemyShaped::RampScale(TimeScaleManager::GetChannelScale(1),
                                                               TimeScaleManager::GetChannelScale(2), slowRamp));
            // At ramp 0 the own scale times channel 1 equals channel 2's scale, so the move to
            // channel 2 with own scale 1 makes no jump.
            if (slowRamp <= 0.0f) {
                timeScaleHandle.SetOwnScale(1.0f);
                channel = 2;
            }
        } else {
            channel = slowedFlag != 0 ? 1 : 2;
        }
    } else if (class_ == kShapedGm0513) {
        channel = slowedFlag != 0 ? 1 : 2;
    }
    // Good for one call only: whatever slows the object has to set the flag again before each
    // step.
    slowedFlag = 0;
    onSlowChannel = channel == 1 ? 1 : 0;
    // The channel has to be chosen before the scale is read, and the motion gets the same scale so
    // that animation and timers agree.
    timeScaleHandle.SetChannel(channel);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
}

void cEnemyShapedFrame::UpdatePlayerRelation()
{
    if (gPlayer == nullptr)
        return;
    // Measured in the object's own frame with its up axis left out, so a player straight above
    // counts as near. Without a player the last value stays.
    const D3DXVECTOR4 p = ToObjectFrame(gPlayer->Position());
    playerDist2 = p.x * p.x + p.z * p.z;
}

void cEnemyShapedFrame::AlignToGround()
{
    TurnUpOntoContact(*this);
}

void cEnemyShapedFrame::SetHome(float range)
{
    homePoint = Position();
    setWords.homeMatrix = RotationMatrix();
    territoryRadius = range;
}

void cEnemyShapedFrame::DeathFrame()
{
    flags.fetch_and(~kFlagBodyPush);
    deadWord = 1;
    groundFlag = 0;
}

void cEnemyShapedFrame::StillClock()
{
    // Holds only until StepTimeRamp next runs and writes both values again.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
}

void cEnemyShapedFrame::BeginDeath()
{
    // The carrier is gone after this, so anything needed from it must be read first.
    DropCarrier();
    motionEffects.effectA.KillAll(0);
    motionEffects.effectB.KillAll(0);
    motionEffects.effectC.EndAll(10.0f, 0);
    // Zero hit points also make HitGate refuse further hits and stop UpdateFade from stepping the
    // alpha.
    hp = 0;
}

void cEnemyShapedFrame::BeginBurst(int effect, std::uint32_t effectFlags)
{
    BeginDeath();
    motion.sounds.StopAll();
    AddComboBonusOnce();
    CountSlowKill();
    deathTimers[0] = 30.0f;
    deathTimers[1] = 1.0f;
    ObjCallEffectOnObject(row_->bank, effect, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr,
                          effectFlags);
    step = 1;
    holdTimer = 242.0f;
    childCountdown = 1.0f;
}

void cEnemyShapedFrame::DropOnDeath()
{
    if (gPlayer == nullptr)
        return;
    DropDefaultCurrency();
    DropItem(0);
}

void cEnemyShapedFrame::CountSlowKill()
{
    if (SlowRunning())
        TargetManager::QueueKillTally(1, 0, 0);
}

bool cEnemyShapedFrame::HoldDone()
{
    // Uses channel 2 directly, so the object's own slowing does not stretch the wait. Each call
    // counts down: 242 lasts 242 calls at scale 1.
    holdTimer -= TimeScaleManager::GetChannelScale(2);
    return holdTimer <= 0.0f && ReturnTrue() != 0;
}

bool cEnemyShapedFrame::SlideStep()
{
    // Moves before slowing. From slide 1 at timeScale 1 the 150 calls add up to 75.5 times the
    // velocity.
    MoveBy(velocity, slide * timeScale);
    slide = std::max(0.0f, slide - timeScale / 150.0f);
    return motion.Update() != 0;
}

void cEnemyShapedFrame::UpdateFade()
{
    const cModelNode* bone = GetBoneCount() > 0 ? GetBone(0) : nullptr;
    // A model with bones is measured from its first bone, which may be away from the object's
    // position.
    const float d2 = bone != nullptr ? CameraEye::DistanceSq(*bone) : CameraEye::DistanceSq(Position());
    float crowdFloor = -1.0f;
    if (row_->nearPlayerFade && gPlayer != nullptr) {
        const cPlayerView* view = MainPlayerView();
        // The player's partner is exempt from crowding, and gm0510 can be exempted by its own
        // word.
        const bool near = view != nullptr && view->NearFadeOn() != 0 && gPlayer->partner != this &&
                          (class_ != kShapedGm0510 || noNearFadeWord == 0);
        // Squared again: a player 6 units away gives 36 and floor 0.3, one within 5 units gives
        // floor 0.
        if (near && playerDist2 < 100.0f)
            crowdFloor = playerDist2 < 25.0f ? 0.0f : 0.3f;
    }
    if (hp > 0) {
        const EnemyShaped::FadeOut out =
            EnemyShaped::FadeStep(*row_, {fadeAlpha, d2, crowdFloor, farFadeWord != 0});
        fadeAlpha = out.alpha;
        if (out.deactivate)
            Deactivate();
    }
    // Comes after the fade to override it, for dead bodies too. The 1 is stored, so a later fade
    // starts from full alpha.
    if ((GameFlags::Get(ObjFlags::kAppWord) & row_->opaqueBits) != 0 ||
        (class_ == kShapedGm0511 && forcedOpaque != 0))
        fadeAlpha = 1.0f;
    // A body that does not burn keeps its plain colour.
    const float g = burning != 0 ? glow : 1.0f;
    SetColor(g, g, EnemyShaped::BlueOf(*row_, g), fadeAlpha);
}

// ---- the thrown body

void cEnemyShapedFrame::StartThrow()
{
    const cRiderCarrier* c = Carrier();
    // The move is read before DropCarrier below clears the link.
    const D3DXVECTOR4 move = c != nullptr ? c->MoveVector() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    velocity = D3DXVECTOR4(move.x * 0.5f, 0.0f, move.z * 0.5f, move.w * 0.5f);
    DropCarrier();
    fallSpeed = 0.0f;
    // Gives the body 15 units of scaled time to leave the carrier before ground contact can count
    // as a landing.
    landGuard = 15.0f;
}

void cEnemyShapedFrame::MoveBy(const D3DXVECTOR4& v, float scale)
{
    Position() = D3DXVECTOR4(Position().x + v.x * scale, Position().y + v.y * scale, Position().z + v.z * scale, 1.0f);
}

bool cEnemyShapedFrame::StepThrownFall(int landStep)
{
    if (landGuard > 0.0f)
        landGuard -= timeScale;
    // Speed changes before position: at timeScale 1 the first two calls lower the body by 0.01 and
    // 0.02.
    fallSpeed -= 0.01f * timeScale;
    Position().y += fallSpeed * timeScale;
    D3DXVECTOR4 at, normal;
    // The probe starts one unit above the new position, so ground the body has just sunk into is
    // still found.
    const D3DXVECTOR4 from(Position().x, Position().y + 1.0f, Position().z, 1.0f);
    if (ColQueryThreadSegmentPosNormal(&at, &normal, from, Position(), 0, 0, nullptr) != 0) {
        Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
        // During the guard the body is set on the ground, but its fall speed keeps building and
        // the step does not change.
        if (landGuard <= 0.0f) {
            fallSpeed = 0.0f;
            // Only moves step forward, so a body already past landStep is not sent back.
            if (step < landStep)
                step = landStep;
        }
    }
    if (gPlayer == nullptr)
        return false;
    const D3DXMATRIX m = FrameMatrix(*gPlayer);
    D3DXMATRIX inv;
    D3DXMatrixInverse(&inv, nullptr, &m);
    const D3DXVECTOR3 p(Position().x, Position().y, Position().z);
    D3DXVECTOR3 q;
    D3DXVec3TransformCoord(&q, &p, &inv);
    // Only depth along the player's forward axis counts: a body behind the player, say at z -5,
    // also gives true, however far to the side it is.
    return q.z < kBurstAhead;
}

bool cEnemyShapedFrame::ObjectsFrozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

cGameObj* cEnemyShapedFrame::LiveChild(const cObjRef& slot)
{
    cObj* o = slot.Get();
    // The flag test is what makes the static_cast valid, as the slot may hold an object that is
    // not a cGameObj.
    return o != nullptr && !o->IsRetired() && (o->flags.load() & kFlagGameObj) != 0 ? static_cast<cGameObj*>(o)
                                                                                   : nullptr;
}

bool cEnemyShapedFrame::RideCarrier()
{
    constexpr float kRideHeight = 1.64f;
    cGameObj* c = CarrierObject();
    if (c == nullptr)
        return false;
    const D3DXMATRIX& r = c->RotationMatrix();
    // The second matrix row is the carrier's up axis, so the seat tilts with the carrier.
    Position() = D3DXVECTOR4(c->Position().x + r._21 * kRideHeight, c->Position().y + r._22 * kRideHeight,
                             c->Position().z + r._23 * kRideHeight, 1.0f);
    Angles().y = WrapAngle(c->Angles().y + kPi);
    SetRotationMatrix(r);
    // Has to follow SetRotationMatrix, so that the inverse matches the rotation just taken.
    RebuildInverseRotation();
    return true;
}
