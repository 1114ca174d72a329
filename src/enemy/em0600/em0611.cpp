// em0611: the head's frame, its hit intake and reactions, the catch offer,
// its bite and throw volumes, and its eight actions with their checks.

#include "enemy/em0600/em0611.h"
#include "enemy/em0600/Em0600Companions.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/FamilyBody.h"
#include "obj/HitSoundTable.h"
#include "effectobj/et0012.h"
#include "enemy/em060c.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "hw/math/HwMatrix.h"
#include "state/TimeScale.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjActionTable.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "player/PlayerOffers.h"

#include <algorithm>
#include <cmath>

namespace em0611Head {

constexpr float kPi = 3.1415927f;
constexpr float kTenDegrees = 0.17453292f;
constexpr float kThirtyDegrees = 0.5235988f;
// 33 degrees. ActThrown adds it each frame at scale 1, so a thrown head makes a full turn in about
// 11 frames.
constexpr float kSpin = 0.575959f;
// Passed in the key place by effects that are not tied to the head. Those started with key 0 and
// the head itself are the ones KillByKey(0, this, 0) asks for at death.
constexpr int kNoKey = static_cast<int>(0x80000000u);
constexpr int kHitEffect = 0;
// The developer's kill bit (word 10, bit 3).
constexpr int kDevWord = 10;
// Bits are counted from the top here: 0x80000000 is bit 0, which makes 0x10000000 bit 3.
constexpr std::uint32_t kDevKill = 0x10000000u;
constexpr std::uint32_t kRetreatBit = em0600Shared::kArmCycleBit;
// The masks overlap: 0x40000000 is in both the script and the event bits. While it is set, the
// fade is held at full, the marker is retired and PostUpdate rebuilds the matrices.
constexpr std::uint32_t kScriptBits = 0xc0000000u, kEventBits = 0x40400000u, kNoCatchBit = 0x2000000u;
// An event of kind 0 plays.
constexpr std::uint32_t kEventRuns = 0x40000000u;
constexpr ColMask kWallMask = 0xc00000u, kWallKind = 2;
constexpr int kThrowType = 266, kThrowPower = 500;
constexpr int kBiteType = 335;
constexpr float kBitePower = 120.0f;
constexpr AttackKindRow kBiteKinds[] = {{kBiteType, false}};
constexpr AttackTypeTable kBiteTable(kBiteKinds);

// Indexed by action number, in step with kExec below, so a new action needs an entry at the same
// place in both. Flinch and knockdown share CheckAttack, which only looks for zero hit points.
// Death and removal use CheckNone, so their hp of 0 cannot start the death again.
constexpr em0611::Handler kCheck[em0611::kActions] = {
    &em0611::CheckHover, &em0611::CheckAttack, &em0611::CheckHeld,  &em0611::CheckThrown,
    &em0611::CheckAttack, &em0611::CheckAttack, &em0611::CheckNone, &em0611::CheckNone};
constexpr em0611::Handler kExec[em0611::kActions] = {
    &em0611::ActHover,  &em0611::ActAttack,    &em0611::ActHeld,  &em0611::ActThrown,
    &em0611::ActFlinch, &em0611::ActKnockdown, &em0611::ActDeath, &em0611::ActRemoved};

D3DXVECTOR3 Turned(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

// A vector of nearly zero length comes back unchanged, which avoids a division by zero. Callers
// must therefore not count on a length of 1.
D3DXVECTOR3 Unit(const D3DXVECTOR3& v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 1e-6f ? D3DXVECTOR3(v.x / l, v.y / l, v.z / l) : v;
}

} // namespace em0611Head

namespace hd = em0611Head;

em0611* AsEm0611(cObj* object)
{
    return object != nullptr && object->objId == em0611::kId ? dynamic_cast<em0611*>(object) : nullptr;
}

// AtHit 0 is the throw volume and the bite volumes follow from 1, so the member records must keep
// that order.
em0611::em0611(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    hurtVolume_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    attackSweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    bodyHit_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    throwVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    for (int i = 0; i < kBiteVolumes; ++i)
        attackVolumes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, 1 + i));
    shade_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
}

// Plays from the face's motion set on the head's own motion and time scale, so the numbers used in
// this class are em060c's.
void em0611::Play(int number, int seq, float blend, std::uint32_t flags)
{
    em060c::Motions().Play(motion, number, seq, blend, timeScale, flags);
}

// em0611::Init. In: em060c's pack (its bank registered by em060c). Out:
// 3000 hit points at scale 0.3, the volumes, the hover; 0 when the model
// does not load.
int em0611::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0611", "em060c.dat\\em060c.wmb", "em060c.dat\\em060c.wtb") == 0)
        return 0;
    SetHp(kMaxHp, -1);
    currencyAmount = kCurrency;
    Scale() = D3DXVECTOR4(0.3f, 0.3f, 0.3f, 1.0f);
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    lockOnBone = subAimBone = 0;
    UpdateMatrices();
    if (attackSweep_ != nullptr)
        attackSweep_->BeginAttackSweep(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f), 0.8f, -1, &colOwner, 2, 2);
    if (groundQuery_ != nullptr)
        groundQuery_->BeginOwnerQuery(&colOwner, 2, 0);
    if (bodyHit_ != nullptr)
        bodyHit_->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.2f, 0.0f, -1, &hitOwner, 0, 0);
    if (hurtVolume_ != nullptr) {
        hurtVolume_->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.1f);
        hurtVolume_->flags |= cDmgWk::kFlagNotResolved;
    }
    timeScale = timeScaleHandle.SetChannel(2);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.01f;
    previousPosition = Position();
    onGround = 1;
    stunned = knockUpRequest = 0;
    // Groups 0 to 3 share meshes 1 and 7 and differ in one mesh, 3 to 6: group 2 is meshes 1, 5
    // and 7. Group 4 is meshes 0 and 2. ApplyShade moves from group 0 to 1 and 2 as damage grows.
    if (shade_ != nullptr) {
        for (int g = 0; g < 4; ++g)
            for (int m : {1, g + 3, 7})
                shade_->Add(*this, g, m);
        shade_->Add(*this, 4, 0);
        shade_->Add(*this, 4, 2);
        shade_->Select(0);
    }
    damageStage = 0;
    // The head stays inactive until its first Update, which calls Activate and sets the 0x2 flag
    // again.
    Deactivate();
    flags.fetch_and(~std::uint32_t(0x2));
    homePoint = Position();
    SetAction(kModeNormal, kActHover, 0, 0);
    // A request for one Update only: the first Update reads it, takes channel 1 and clears it.
    useChannel1 = 1;
    Play(0x001, -1, 0.0f);
    motion.Update();
    UpdateMatrices();
    // PreUpdate ignores hits while this is above zero and Update takes 1 off each time, so a new
    // head cannot be hit until three Updates have run.
    hitStopLength = 3.0f;
    SetDrawLayer(8);
    SetSortKey(8);
    contactTest = 1;
    SetMeshFlag2(1);
    OnMoveObjList::Add(this, 1, 1);
    knockedOnce = held = 0;
    // Lets the player's linked action keep the head as its partner.
    filterWords[0] = 1;
    EspManager::CallEffect(nullptr, kBank, 4, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
    return 1;
}

void em0611::CreateChildren()
{
    SetMeshFlag(0x10, 1);
}

void em0611::Release()
{
    // The marker is a separate object, so it has to be retired here or it would outlive the head.
    RetireChild(marker);
    cEnemyObj::Release();
}

void em0611::UpdateFade()
{
    if ((GameFlags::Get(em0600Shared::kAppWord) & hd::kEventBits) != 0)
        SetFadeAlpha(1.0f);
    else
        UpdateOcclusionFadeAnyMesh();
}

// Reached through the kPartnerCaught command. held stops OfferCatch from offering the head again,
// and CheckHeld then watches the player's link.
void em0611::Catch()
{
    held = 1;
    SetAction(kModeNormal, kActHeld, 0, 0);
}

// Goes to the removal action and not to ActDeath, so there is no combo bonus, kill tally or death
// effect.
void em0611::ForceDeath(int)
{
    hp = 0;
    SetAction(kModeNormal, kActRemoved, 0, 0);
}

void em0611::ApplyCommand(std::int32_t command, std::int32_t)
{
    if (command == kPartnerCaught)
        Catch();
}

// The parameter reaches ActDeath: 0 plays the death effect and 1 dies without it. hp is cleared
// first, so PreUpdate takes no more hits.
void em0611::Die(int parameter)
{
    hp = 0;
    SetAction(kModeNormal, kActDeath, 0, parameter);
}

int em0611::HitCueOf(int type, bool slowMotion)
{
    const int n = HitSoundTable::EntryOf(HitSoundTable::kBossSpans, type, HitSoundTable::kBossOther);
    return slowMotion ? HitSoundTable::SlowEntry(n) : n;
}

// The two top bits of damageStage latch the stages, so each effect starts once. With 3000 hit
// points the limits are 2000 and 1000; a single hit from 2100 down to 900 passes both and starts
// two effects. ApplyShade reads the same bits.
void em0611::UpdateDamageStage()
{
    if ((damageStage & 0x80000000u) == 0 && hp <= (2 * maxHp) / 3) {
        damageStage |= 0x80000000u;
        EspManager::CallEffect(nullptr, kBank, 0, &timeScaleHandle, this, nullptr, nullptr, hd::kNoKey, nullptr, 0);
        ++stageEffects;
    }
    if ((damageStage & 0x40000000u) == 0 && hp <= maxHp / 3) {
        damageStage |= 0x40000000u;
        EspManager::CallEffect(nullptr, kBank, 0, &timeScaleHandle, this, nullptr, nullptr, hd::kNoKey, nullptr, 0);
        ++stageEffects;
    }
}

// The hit intake: the player's sweep kills silently; the kill bit kills
// one head a wait-C period; else a hit on its volume (outside events).
void em0611::PreUpdate()
{
    TickEffectCooldown();
    em0600Shared::DrainCommands(*this);
    // Commands above are drained even when the game is halted or the head is dead, but hits are
    // not read. A hit stop also shields the head: after a normal hit it lasts three Updates, after
    // a knockdown starts it lasts sixty.
    if (em0600Shared::Halted() || hp <= 0 || hitStopLength > 0.0f)
        return;
    const auto* player = dynamic_cast<const cPlayerView*>(gPlayer);
    if (player != nullptr && player->EnemyHoldWord() != 0) {
        Die(1);
        return;
    }
    // While the bit is set, ordinary hits are not read at all, even by the heads that fail to get
    // the claim.
    if (GameFlags::Test(hd::kDevWord, hd::kDevKill)) {
        if (ObjManager::ClaimWaitC() != 0)
            Die(0);
        return;
    }
    if (mode != kModeEvent && hurtVolume_ != nullptr && hurtVolume_->IsHit() != 0)
        OnHit(HitFromVolume(*hurtVolume_));
}

// Records the hit, applies damage, sound and effects, then picks a reaction. It returns 1 when the
// hit changed the action and 0 when the head took the damage without reacting.
int em0611::OnHit(const HitInfo& hit)
{
    const D3DXVECTOR4 rel = hit.contact - Position();
    const D3DXVECTOR3 own = CompanionMoves::ToOwn(*this, D3DXVECTOR3(rel.x, rel.y, rel.z));
    const float lx = own.x, lz = own.z;
    // The half turn makes the angle point away from the contact: a contact straight ahead on +z
    // has atan2 of 0 and gives pi.
    hitAngle = WrapAngle(std::atan2(lx, lz) + hd::kPi);
    hitRelAngle = WrapAngle(hitAngle - Angles().y);
    hitRelAngleAbs = std::fabs(hitRelAngle);
    lastHitType = hit.type;
    lastHitDir[0] = hit.direction.x;
    lastHitDir[1] = hit.direction.y;
    lastHitExtra[0] = hit.direction.z;
    lastHitExtra[1] = hit.direction.w;
    lastHitAttacker = hit.attacker;
    lastAttackerId = hit.attacker != nullptr ? static_cast<std::int32_t>(hit.attacker->objId) : -1;
    if (hit.hitValue == 0)
        NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);
    // A negative damage value counts as 0, so a hit cannot heal.
    ApplyDamage(std::max(hit.damage, 0), 0, 0);
    const int t = hit.type;
    // These five types cannot kill. With 40 hit points left, a hit of 100 leaves 1, and the death
    // branch below is not taken.
    if ((t == 18 || t == 66 || t == 67 || t == 78 || t == 264) && hp < 1)
        hp = 1;
    lastCue = HitCueOf(t, SlowMotionManager::IsRunning() != 0);
    if (lastCue >= 0)
        PlaySeAtPos(hit.contact, lastCue, static_cast<int>(kSounds), 1, 0);
    // The freeze is only for the player's own hits; the null test keeps a hit with no attacker
    // from matching a null player.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(t), false)));
    SpawnEnemyHitEffect(*this, t, hit.contact, hit.direction, false, false);
    ::SpawnHitEffect(*this, static_cast<int>(kSounds), hd::kHitEffect, hit.contact, hit.direction, 4, 0.0f);
    UpdateDamageStage();
    // Keeps the longer of the two stops, so a hit cannot shorten one already running.
    hitStopLength = std::max(hitStopLength, 3.0f);
    if (hp <= 0) {
        CountKillByPlayer(t, hit.attacker);
        Die(0);
        return 1;
    }
    shakeTimer = 10.0f;
    // Damage has been applied by now; only the reaction is skipped. stunned is the value left by
    // the last Update, since this runs from PreUpdate.
    if (stunned != 0 || knockGuard > 0.0f)
        return 0;
    // The first reaction at or below half, 1500 of 3000, is a knockdown, and later ones are
    // flinches. If that limit is crossed while stunned or guarded, knockedOnce stays 0 and the
    // next hit that may react knocks the head down.
    if (knockedOnce == 0 && hp <= maxHp / 2) {
        knockedOnce = 1;
        SetAction(kModeNormal, kActKnockdown, 0, 0);
        return 1;
    }
    SetAction(kModeNormal, kActFlinch, 0, 0);
    return 1;
}

// The first values stand when there is no player: a distance of 7, with nothing closer. Distances
// are kept squared to avoid a root.
void em0611::UpdatePlayerRelation()
{
    spacingSq = 49.0f;
    closerCount = 0;
    playerDistSq = 49.0f;
    playerDy = playerDyAbs = playerAngle = playerAngleAbs = 0.0f;
    if (gPlayer == nullptr)
        return;
    closerCount = ObjManager::CountCloserTargets(this, gPlayer);
    // The more targets are closer to the player, the farther out this head waits: 7, 10, 12 and 14
    // units for none, one, two and three or more. ActHover compares its own squared distance with
    // this.
    spacingSq = closerCount >= 3 ? 196.0f : closerCount >= 2 ? 144.0f : closerCount >= 1 ? 100.0f : 49.0f;
    const D3DXVECTOR4 d = gPlayer->Position() - Position();
    const D3DXVECTOR3 local = CompanionMoves::ToOwn(*this, D3DXVECTOR3(d.x, d.y, d.z));
    playerDy = local.y;
    playerDyAbs = std::fabs(local.y);
    playerDistSq = local.x * local.x + local.z * local.z;
    playerAngle = WrapAngle(GetAngleToPos(gPlayer->centre) - Angles().y);
    playerAngleAbs = std::fabs(playerAngle);
}

// Turns the head's up axis, the second row, towards the player's, at a rate of 0.1 and at most 30
// degrees a call. The product is kept as a pure rotation by clearing its translation, and the
// inverse is rebuilt so that both stay in step.
void em0611::AlignUpToPlayer()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXMATRIX& p = gPlayer->RotationMatrix();
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, D3DXVECTOR3(r._21, r._22, r._23), D3DXVECTOR3(p._21, p._22, p._23),
                     D3DXVECTOR3(r._31, r._32, r._33), 0.1f, hd::kThirtyDegrees);
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, &r, &turn);
    out._41 = out._42 = out._43 = 0.0f;
    out._44 = 1.0f;
    SetRotationMatrix(out);
    RebuildInverseRotation();
}

void em0611::TurnToPlayer()
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->centre);
    // Closes a tenth of the angle, at most 10 degrees a frame at scale 1. The limit shrinks with
    // the time scale.
    TurnToTargetAngle(0.1f, timeScale * hd::kTenDegrees);
}

// Tests from a point 2 units up the head's own axis to one 2 units farther along v. The segment
// finds a wall between the two points, and the spheres of radius 1.5 find one that only brushes an
// end. v is in world space and only its direction counts.
int em0611::HitsWall(const D3DXVECTOR3& v)
{
    const D3DXVECTOR3 up = CompanionMoves::FromOwn(*this, D3DXVECTOR3(0.0f, 2.0f, 0.0f));
    const D3DXVECTOR4 p0(Position().x + up.x, Position().y + up.y, Position().z + up.z, 1.0f);
    const D3DXVECTOR3 n = hd::Unit(v);
    const D3DXVECTOR4 p1(p0.x + 2.0f * n.x, p0.y + 2.0f * n.y, p0.z + 2.0f * n.z, 1.0f);
    if (ColQueryThreadTestSegment(p0, p1, hd::kWallMask, hd::kWallKind, &colOwner) != 0)
        return 1;
    return ColQueryThreadSphere(p0, 1.5f, hd::kWallMask, hd::kWallKind, &colOwner) != 0 ||
                   ColQueryThreadSphere(p1, 1.5f, hd::kWallMask, hd::kWallKind, &colOwner) != 0
               ? 1
               : 0;
}

void em0611::Update()
{
    if (em0600Shared::Halted())
        return;
    // Saved before anything moves the head, because StickToGround needs both ends of this frame's
    // move.
    previousPosition = Position();
    // The channel request lasts one Update. An action that wants channel 1 for longer has to raise
    // it again each time, as ActFlinch and ActKnockdown do.
    timeScaleHandle.SetChannel(useChannel1 != 0 ? 1 : 2);
    useChannel1 = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (knockUpRequest != 0) {
        const D3DXVECTOR3 v = gPlayer != nullptr
                                  ? CompanionMoves::FromOwn(*gPlayer, D3DXVECTOR3(0.0f, -0.3f, 0.0f))
                                  : D3DXVECTOR3(0.0f, -0.3f, 0.0f);
        velocity = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
        SetAction(kModeNormal, kActFlinch, 0, 0);
    }
    UpdatePlayerRelation();
    // These are one-frame flags: they are cleared before the actions run, and an action that needs
    // one sets it every Update. Clearing them after Run would hide them from UpdateMarker and
    // PostUpdate.
    knockUpRequest = stunned = attackSuppressed = throwActive = 0;
    velocityMove = 1;
    // Counts Updates, not scaled time, and lands exactly on 0, so a stop of 3 ends after three
    // Updates even in slow motion.
    if (hitStopLength > 0.0f)
        hitStopLength = hitStopLength > 1.0f ? hitStopLength - 1.0f : 0.0f;
    if (knockGuard > 0.0f)
        knockGuard -= timeScale;
    // Restores the visible, targetable defaults before the action runs. Actions that hide the head
    // or drop a flag do so again each frame, so these lines must stay ahead of Run.
    Activate();
    flags.fetch_or(0x6u);
    flags.fetch_or(kFlagTargetable);
    EnableSlopeAlign();
    ObjActionTable<em0611, kActions>::Run(*this, hd::kCheck, hd::kExec);
    // The drift: a current found by the last PostUpdate carries the head.
    if (hp > 0) {
        SwayAreaForce();
        ApplyPushVector(areaForceVelocity);
    }
    // Gravity acts in the head's own frame, so it falls along its own up axis even on a wall or
    // ceiling. Actions that move the head themselves clear velocityMove to skip this.
    if (velocityMove != 0) {
        velocity.y -= gravity * timeScale;
        const D3DXVECTOR3 w = CompanionMoves::FromOwn(*this, D3DXVECTOR3(velocity.x, velocity.y, velocity.z));
        Position().x += w.x * timeScale;
        Position().y += w.y * timeScale;
        Position().z += w.z * timeScale;
    }
    UpdateMarker();
    // Put back after use, so another gravity value holds for a single Update.
    gravity = 0.01f;
    if (shakeTimer > 0.0f)
        shakeTimer -= 1.0f;
    // Shakes the root bone sideways after a hit. OnHit sets the timer to 10; the step above makes
    // it 9, so the first offset is at most 9 * 0.04 = 0.36, and it shrinks to nothing. It has to
    // come before UpdateMatrices to be seen.
    if (cModelNode* b = GetBone(0); b != nullptr && shakeTimer > 0.0f) {
        const float k = shakeTimer * 0.2f * 0.2f;
        b->translation.x += random.RangeFloat(-1.0f, 1.0f) * k;
        b->translation.z += random.RangeFloat(-1.0f, 1.0f) * k;
    }
    // Runs after all of this frame's moves and before the matrices, so the model is built at the
    // corrected place.
    StickToGround();
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

// Called from PostUpdate, when stunned and onGround already hold this frame's result. The offer is
// made anew each frame and lapses as soon as one of the conditions fails.
void em0611::OfferCatch()
{
    if (hp > 0 && IsActive() != 0 && gPlayer != nullptr && held == 0 &&
        !GameFlags::Test(em0600Shared::kAppWord, hd::kNoCatchBit) && stunned != 0 && onGround != 0)
        OfferAction365(this);
}

void em0611::BuildBiteVolumes()
{
    BuildSeqAttackVolumes(*this, windowBuffer, kBiteVolumes, hd::kBiteTable,
                          cSeqAttackFrame{0, hd::kBitePower, static_cast<int>(kSounds), false, attackSuppressed != 0},
                          [this](int i) -> cAtHit& { return *attackVolumes_[i]; });
}

void em0611::BuildThrowVolume()
{
    if (throwVolume == nullptr)
        return;
    // Cleared every PostUpdate, even when no throw is active, so CheckThrown in the next Update
    // sees only a hit made since then and counts it once.
    throwVolume->hit.store(0);
    if (throwActive == 0)
        return;
    D3DXVECTOR4 at = Position();
    // Centred on the root bone when there is one, so the volume follows the drawn head; the
    // object's position is the fallback.
    if (cModelNode* b = GetBone(0))
        at = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    throwVolume->SetTypePower(hd::kThrowType, hd::kThrowPower, 0.0f);
    throwVolume->SetSphere(1, &hitOwner, at, 3.5f);
}

void em0611::PostUpdate()
{
    if (em0600Shared::Halted())
        return;
    if ((GameFlags::Get(em0600Shared::kAppWord) & hd::kEventRuns) != 0)
        UpdateMatrices();
    OfferCatch();
    UpdateMoveDelta();
    if (hp > 0 && attackVolumes_[kBiteVolumes - 1] != nullptr)
        BuildBiteVolumes();
    ApplyShade();
    BuildThrowVolume();
    // Must follow BuildThrowVolume, which reads it.
    throwActive = 0;
    if ((GameFlags::Get(em0600Shared::kAppWord) & hd::kScriptBits) != 0)
        RetireChild(marker);
    // The drift source under the head for the next Update.
    InitAreaForce();
}

// The later test wins, so at a third of its health, with both bits set, the head shows group 2.
// With neither bit the group 0 chosen in Init stays.
void em0611::ApplyShade()
{
    if (shade_ == nullptr)
        return;
    if ((damageStage & 0x80000000u) != 0)
        shade_->Select(1);
    if ((damageStage & 0x40000000u) != 0)
        shade_->Select(2);
    shade_->Apply();
}

// Keeps one marker while the head is alive and stunned, and retires it otherwise. The marker is
// created on the first such frame, then placed each frame 7 units up the head's own axis with the
// same rotation. If the creation fails, nothing is placed and the next frame tries again.
void em0611::UpdateMarker()
{
    if (hp <= 0 || stunned == 0) {
        RetireChild(marker);
        return;
    }
    if (marker.Get() == nullptr) {
        ObjSpawnInfo record;
        marker.Set(ObjManager::Create(et0012::kId, &record, -1));
    }
    if (auto* mark = dynamic_cast<et0012*>(marker.Get())) {
        const D3DXVECTOR3 up = CompanionMoves::FromOwn(*this, D3DXVECTOR3(0.0f, 7.0f, 0.0f));
        mark->Position() = D3DXVECTOR4(Position().x + up.x, Position().y + up.y, Position().z + up.z, 1.0f);
        mark->Angles() = Angles();
        mark->SetRotationMatrix(RotationMatrix());
        mark->RebuildInverseRotation();
        mark->Start();
    }
}

// A head that is rising, frozen in time or without the 0x4 flag counts as off the ground.
// Otherwise the surface is searched along the move from previousPosition.
int em0611::StickToGround()
{
    if ((flags.load() & 0x4u) == 0 || timeScale <= 0.0f || velocity.y > 0.0f) {
        onGround = 0;
        return 0;
    }
    // The half-unit tolerance applies only when gravity moved the head. An action that moves it
    // directly gets none.
    const float tolerance = velocityMove != 0 && velocity.y <= 0.0f ? 0.5f : 0.0f;
    if (CompanionMoves::StickToSurface(*this, previousPosition, 1.0f, 10.0f, tolerance, onGround != 0, nullptr, 0.1f,
                                      CompanionMoves::kOneDegree) != 0) {
        // Landing clears the velocity; without this, gravity would add to it every frame the head
        // stood on the ground.
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        onGround = 1;
        return 1;
    }
    onGround = 0;
    return 0;
}

// ---- checks

void em0611::CheckHover()
{
    if (gPlayer != nullptr && gPlayer->hp > 0 && hp <= 0)
        SetAction(kModeNormal, kActDeath, 0, 1);
}

void em0611::CheckAttack()
{
    if (hp <= 0)
        SetAction(kModeNormal, kActDeath, 0, 1);
}

// If the player's link no longer names this head, the hold was broken: the knockdown starts at
// step 4, the rise, skipping the fall and the time on the ground. When the paired hold reaches
// state 1 the throw begins, with parameter 0 marking a first throw.
void em0611::CheckHeld()
{
    if (step > 1)
        return;
    auto* player = dynamic_cast<cPlayerView*>(gPlayer);
    if (player == nullptr || player->EnemyLink(1) != this) {
        SetAction(kModeNormal, kActKnockdown, 4, 0);
        return;
    }
    if (cPlayerPairedHold* hold = player->PairedHold(); hold != nullptr && hold->linkState.Load() == 1)
        SetAction(kModeNormal, kActThrown, 0, 0);
}

void em0611::CheckThrown()
{
    // Step 0 has not set up the throw yet, so a hit is not counted before it has run.
    if (step <= 0 || throwVolume == nullptr || throwVolume->hit.load() == 0)
        return;
    // Object hits and wall hits draw on the same count. It starts at 3: the first two rebound with
    // parameter 1, and the third kills the head.
    if (--bounces <= 0)
        Die(0);
    else
        SetAction(kModeNormal, kActThrown, 0, 1);
}

// ---- actions

void em0611::ActHover()
{
    if (step == 0) {
        Play(0x001, -1, 30.0f);
        drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        approach = 0.0f;
        step = 1;
    }
    motion.Update();
    AlignUpToPlayer();
    movePending = 1;
    TurnToPlayer();
    const float ts = timeScale;
    // The retreat: the head cannot be targeted, rises 0.1 a frame until the player is 40 units
    // below, and backs off until 30 units away level with itself. It returns before the attack
    // code, so no bite starts here.
    if (GameFlags::Test(em0600Shared::kFightWord, hd::kRetreatBit)) {
        flags.fetch_and(~kFlagTargetable);
        if (gPlayer == nullptr)
            return;
        const D3DXVECTOR4 d = gPlayer->centre - Position();
        const D3DXVECTOR3 local = CompanionMoves::ToOwn(*this, D3DXVECTOR3(d.x, d.y, d.z));
        D3DXVECTOR3 move(0.0f, 0.0f, 0.0f);
        if (local.y > -40.0f)
            move.y += 0.1f * ts;
        if (local.x * local.x + local.z * local.z < 900.0f)
            move.z -= 0.1f * ts;
        const D3DXVECTOR3 w = CompanionMoves::FromOwn(*this, move);
        Position().x += w.x;
        Position().y += w.y;
        Position().z += w.z;
        return;
    }
    D3DXVECTOR3 d(0.0f, 0.0f, 0.0f);
    float dy = 0.0f;
    if (gPlayer != nullptr) {
        // Aims one unit up the player's own axis. The offset is then split into a level part for
        // the drift and a height for the climb.
        const D3DXVECTOR3 up = CompanionMoves::RootAxis(*gPlayer, 1);
        const D3DXVECTOR4 g = gPlayer->Position();
        const D3DXVECTOR3 rel(g.x + up.x - Position().x, g.y + up.y - Position().y, g.z + up.z - Position().z);
        const D3DXVECTOR3 local = CompanionMoves::ToOwn(*this, rel);
        d = D3DXVECTOR3(local.x, 0.0f, local.z);
        dy = local.y;
    }
    bool close = false;
    // Outside its spacing the head gains 0.05 a frame towards the player, with the speed capped at
    // 0.2 (0.04 is its square), so from rest it reaches the cap in about four frames. Inside, it
    // loses 5 percent an Update and counts as close.
    if (d.x * d.x + d.z * d.z > spacingSq) {
        const D3DXVECTOR3 n = hd::Unit(d);
        drift.x += n.x * 0.05f * ts;
        drift.z += n.z * 0.05f * ts;
        const float sq = drift.x * drift.x + drift.y * drift.y + drift.z * drift.z;
        if (sq > 0.04f) {
            const float k = 0.2f / std::sqrt(sq);
            drift.x *= k;
            drift.y *= k;
            drift.z *= k;
        }
    } else {
        drift.x *= 0.95f;
        drift.y *= 0.95f;
        drift.z *= 0.95f;
        close = true;
    }
    const D3DXVECTOR3 w = CompanionMoves::FromOwn(*this, D3DXVECTOR3(drift.x, drift.y, drift.z));
    Position().x += w.x * ts;
    Position().y += w.y * ts;
    Position().z += w.z * ts;
    // Closes a tenth of the height gap, at most 0.5 a frame: a gap of 3 moves 0.3, a gap of 8
    // moves 0.5. Gaps up to 0.25 are left alone, which keeps the head from jittering.
    if (std::fabs(dy) > 0.25f) {
        const D3DXVECTOR3 u =
            CompanionMoves::FromOwn(*this, D3DXVECTOR3(0.0f, std::clamp(dy * 0.1f, -0.5f, 0.5f) * ts, 0.0f));
        Position().x += u.x;
        Position().y += u.y;
        Position().z += u.z;
    }
    if (std::fabs(dy) <= 0.75f && close && IsInCameraCone() != 0 && closerCount == 0) {
        // Grows only in frames when the head is level, close, in view and the nearest target. It
        // is not reset when one of these fails, so the 30 frames may be gathered in pieces.
        approach += ts;
        // One head a wait-B period: the claim checks and restarts at once.
        if (approach >= 30.0f && ObjManager::ClaimWaitB() != 0) {
            ++bites;
            SetAction(kModeNormal, kActAttack, 0, 0);
            return;
        }
    }
    // Sidesteps 0.1 a frame along its own x axis, away from the nearest other head within 15
    // units, so heads do not overlap.
    if (cGameObj* other = TargetManager::FindNearestById(kId, 15.0f, Position(), 1, this)) {
        const D3DXVECTOR4 o = other->Position() - Position();
        const D3DXVECTOR3 local = CompanionMoves::ToOwn(*this, D3DXVECTOR3(o.x, o.y, o.z));
        const D3DXVECTOR3 s =
            CompanionMoves::FromOwn(*this, D3DXVECTOR3(local.x > 0.0f ? -0.1f * ts : 0.1f * ts, 0.0f, 0.0f));
        Position().x += s.x;
        Position().y += s.y;
        Position().z += s.z;
    }
}

// The motion's root movement carries the bite, so the velocity step is switched off. A finished
// motion returns to the hover, whose first step resets the approach time.
void em0611::ActAttack()
{
    velocityMove = 0;
    if (step == 0) {
        Play(0x020, 0, 10.0f);
        EspManager::CallEffect(&motionEffects.effectA, kBank, 3, &timeScaleHandle, this, nullptr, nullptr, hd::kNoKey,
                               nullptr, 0);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kActHover, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The head turns after the player only while the sequence holds flag 3; outside that window
    // the bite keeps its direction and can be dodged.
    if (motion.seq.TestFlagA(3) != 0) {
        AlignUpToPlayer();
        TurnToPlayer();
    }
}

void em0611::ActHeld()
{
    flags.fetch_and(~std::uint32_t(0x2));
    // Set every frame so that hits cause no reaction and the marker stays up. CheckHeld is what
    // ends this action.
    stunned = 1;
    if (step == 0) {
        Play(0x111, -1, 3.0f);
        step = 1;
        return;
    }
    motion.Update();
}

void em0611::ActThrown()
{
    flags.fetch_and(~std::uint32_t(0x2));
    velocityMove = 0;
    if (step == 0) {
        Play(0x111, -1, 3.0f);
        EspManager::CallEffect(nullptr, kBank, 38, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
        EspManager::CallEffect(nullptr, kBank, 39, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
        PlaySe(113, static_cast<int>(kSounds), 0, 0);
        PlaySe(112, static_cast<int>(kSounds), 0, 0);
        // Straight ahead is the fallback for when there is no player. Otherwise the head flies
        // level away from the player, with 0.1 of rise.
        flight = D3DXVECTOR4(0.0f, 0.1f, 1.0f, 1.0f);
        if (gPlayer != nullptr) {
            const D3DXVECTOR4 d = Position() - gPlayer->Position();
            D3DXVECTOR3 local = CompanionMoves::ToOwn(*this, D3DXVECTOR3(d.x, d.y, d.z));
            local.y = 0.0f;
            local = hd::Unit(local);
            flight = D3DXVECTOR4(local.x, 0.1f, local.z, 1.0f);
        }
        cGameObj* target = nullptr;
        // Only a first throw sets the life and the count. A rebound keeps both, so 180 frames
        // cover the whole flight with its bounces.
        if (parameter == 0) {
            lifetime = 180.0f;
            bounces = 3;
            if (gPlayer != nullptr)
                target = TargetManager::FindInCone(this, gPlayer->Angles().y, hd::kThirtyDegrees, 100.0f, this, 0, 0,
                                                   kId);
        } else {
            // The direction away from the player was worked out afresh above, so turning it round
            // sends the head back towards the player: (0, 0.1, 1) becomes (0, -0.1, -1).
            flight = D3DXVECTOR4(-flight.x, -flight.y, -flight.z, 1.0f);
            target = TargetManager::FindInCone(this, WrapAngle(Angles().y + hd::kPi), hd::kPi * 0.5f, 100.0f, this,
                                               0, 0, kId);
        }
        throwTarget.Set(target);
        // A target, which is another head, overrides both directions. The aim runs from the root
        // bone to its target point at unit speed, kept in the head's own frame.
        if (target != nullptr) {
            D3DXVECTOR4 aim;
            target->GetTargetPos(&aim);
            D3DXVECTOR4 from = Position();
            if (cModelNode* b = GetBone(0))
                from = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
            const D3DXVECTOR4 to = aim - from;
            const D3DXVECTOR3 local = CompanionMoves::ToOwn(*this, hd::Unit(D3DXVECTOR3(to.x, to.y, to.z)));
            flight = D3DXVECTOR4(local.x, local.y, local.z, 1.0f);
        }
        // The throw volume stays off while this runs out, about three frames at scale 1, and again
        // after each rebound.
        attackDelay = 3.0f;
        step = 1;
    }
    motion.Update();
    lifetime -= timeScale;
    if (lifetime <= 0.0f) {
        Die(0);
        return;
    }
    Angles().y = WrapAngle(Angles().y + timeScale * hd::kSpin);
    if (attackDelay > 0.0f)
        attackDelay -= timeScale;
    else
        throwActive = 1;
    const D3DXVECTOR3 w = CompanionMoves::FromOwn(*this, D3DXVECTOR3(flight.x, flight.y, flight.z));
    Position().x += w.x * timeScale;
    Position().y += w.y * timeScale;
    Position().z += w.z * timeScale;
    // Tested after the move, with the flight turned into world space. The new action starts at
    // step 0 in the next Update, which picks the new direction.
    if (HitsWall(w) != 0) {
        PlaySe(116, static_cast<int>(kSounds), 0, 0);
        if (--bounces <= 0)
            Die(0);
        else
            SetAction(kModeNormal, kActThrown, 0, 1);
    }
}

void em0611::ActFlinch()
{
    velocityMove = 0;
    if (step == 0) {
        Play(random.RangeFloat(0.0f, 1.0f) > 0.5f ? 0x113 : 0x114, -1, 3.0f, 0x20);
        counter = 10.0f;
        step = 1;
    }
    // Counts Updates, not scaled time. From 10 it raises the channel request nine times and leaves
    // it off when it reaches 0.
    if (counter > 0.0f) {
        counter -= 1.0f;
        if (counter > 0.0f)
            useChannel1 = 1;
    }
    AlignUpToPlayer();
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActHover, 0, 0);
}

// Steps: 0 and 1 are the fall, 2 and 3 the time on the ground, 4 and 5 the rise. Each start step
// falls through, so its motion also advances in the Update that starts it.
void em0611::ActKnockdown()
{
    switch (step) {
    case 0:
        Play(0x110, 0, 3.0f, 0x20);
        velocity.y = -0.2f;
        counter = 10.0f;
        slide = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (gPlayer != nullptr) {
            const float heading = GetAngleToPos(gPlayer->centre);
            // Slides away from the player at 0.5 a frame. Step 1 takes off a tenth each frame at
            // scale 1, so the whole slide comes to about 5 units.
            slide = D3DXVECTOR4(-0.5f * std::sin(heading), 0.0f, -0.5f * std::cos(heading), 1.0f);
        }
        // Makes PreUpdate ignore hits for sixty Updates, so the fall cannot be cut short by
        // another hit.
        hitStopLength = 60.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        Position().x += slide.x * timeScale;
        Position().z += slide.z * timeScale;
        slide.x *= 1.0f - timeScale * 0.1f;
        slide.z *= 1.0f - timeScale * 0.1f;
        // The head counts as stunned, and so can be caught, only from the eleventh Update of the
        // fall.
        if (counter <= 0.0f) {
            stunned = 1;
        } else {
            counter -= 1.0f;
            if (counter > 0.0f)
                useChannel1 = 1;
        }
        // Refreshed for as long as the fall lasts, so the guard in OnHit covers it and a moment
        // after.
        knockGuard = 2.0f;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        Play(0x111, -1, 3.0f);
        // 240 frames at scale 1 on the ground, stunned throughout. This is the main time for the
        // player to catch the head.
        lieTimer = 240.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        stunned = 1;
        motion.Update();
        lieTimer -= timeScale;
        if (lieTimer <= 0.0f)
            step = 4;
        break;
    case 4:
        Play(0x112, -1, 3.0f);
        step = 5;
        [[fallthrough]];
    default:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kActHover, 0, 0);
            return;
        }
        break;
    }
    // Lets the motion's sequence extend the stunned state into frames where the steps above do not
    // set it, such as part of the rise.
    if (motion.seq.TestFlagA(6) != 0)
        stunned = 1;
}

void em0611::ActDeath()
{
    flags.fetch_and(~std::uint32_t(0x2));
    // Death runs at full speed whatever the channel says. Update reads the channel again each
    // frame, so this is repeated and not set once.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    defeatedWord = 1;
    velocityMove = 0;
    useChannel1 = 1;
    if (step == 0) {
        // Runs once. Two of the motion effects are cut and the third fades over 10 frames; the
        // effects keyed to the head are killed before the death effect starts, which has no such
        // key and so plays on.
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.EndAll(10.0f, 0);
        hp = 0;
        motion.sounds.StopAll();
        AddComboBonusOnce();
        // Only a death during slow motion joins the kill tally.
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        EspManager::KillByKey(0, this, 0);
        if (parameter == 0)
            EspManager::CallEffect(nullptr, kBank, 2, &timeScaleHandle, this, nullptr, nullptr, hd::kNoKey, nullptr,
                                   0);
        hideDelay = 5.0f;
        removal = 242.0f;
        step = 1;
    }
    // The model stays for about five frames under the death effect and is then hidden. Deactivate
    // has to be called every frame because Update activates the head before each action.
    if (hideDelay > 0.0f)
        hideDelay -= timeScale;
    else
        Deactivate();
    // Counts on channel 1's scale, not the head's own, so the object waits 242 of that channel's
    // frames before it retires.
    removal -= TimeScaleManager::GetChannelScale(1);
    if (removal <= 0.0f && ReturnTrue() != 0) {
        Deactivate();
        Retire();
    }
}

// The quiet way out used by ForceDeath: hidden from the first frame, no bonus or effect, and
// retired after 121 frames of channel 1, half the wait of a normal death.
void em0611::ActRemoved()
{
    if (step == 0) {
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        hp = 0;
        removal = 121.0f;
        EspManager::KillByKey(0, this, 0);
        step = 1;
    }
    Deactivate();
    removal -= TimeScaleManager::GetChannelScale(1);
    if (removal <= 0.0f && ReturnTrue() != 0)
        Retire();
}
