/*
 * Moves a rideable ship and turns hits on its hull into dodges or damage for the player. Mount and
 * MountRider set mounted, without which PreUpdate leaves before it reads the hit volumes.
 * PreUpdate settles hits against dodgeWindow and then clears it, so the rider has to raise the
 * window again for each frame of a dodge. Update runs the handler of the current action.
 * hitStopLength is the hold shared by these paths: while it is above zero, no hit on a small
 * volume reaches HurtPlayer. Results leave through ObjCommandQueue or the global rider hooks; the
 * ship itself never lowers the player's hp.
 */
#include "gimmick/gm0033.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cGameObjHitOwner.h"
#include "obj/cPlayerView.h"
#include "model/node/cModelNode.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace {

cFlyerRiderHooks gFlyerRiderHooks;
constexpr float kHalfTurn = 3.14159265f;
constexpr int kBodyBone = 1;
// Keys 1 and 101 are started by ActCarry, 10 to 13 by StepThrusters. Wreck walks this list, so a
// loop missing here would not be ended by it.
constexpr int kLoopEffects[] = {1, 101, 10, 11, 12, 13};
constexpr float kTwoPi = 6.28318531f;
using ShipActions = ObjActionTable<gm0033, gm0033::kActionCount>;

constexpr std::uint32_t kColFlagOwn = 0x40, kColFlagOff = 0x2;
constexpr std::uint32_t kVolumeFlag = 0x2;
constexpr int kVolumeSide = 0;
constexpr float kSmallRadius = 2.5f, kLargeRadius = 8.0f;
constexpr float kSmallZ[2] = {-12.0f, -9.0f};
constexpr float kLargeZ[gm0033::kLargeVolumes] = {-15.0f, -10.0f, -5.0f, 0.0f};
constexpr int kLongHitAction = 356;
constexpr float kLongHitStop = 75.0f, kHitStop = 44.0f, kLongHurtStop = 100.0f, kWindowHitStop = 20.0f;
constexpr float kSlowMotionHitStop = 30.0f;
constexpr int kDodgeAccessory = 10;
// The play mode in which a dodge grants nothing.
constexpr int kNoGrantPlayMode = 4;
// The thrusters' effects and the steering words (A 0, B 1, C 2, D 3) that run each.
constexpr int kThrustEffect[4] = {12, 13, 10, 11};
constexpr int kThrustWords[4][2] = {{1, 3}, {1, 2}, {0, 3}, {0, 2}};
constexpr float kBoneDecay = 0.0139626f;


} // namespace

void SetFlyerRiderHooks(const cFlyerRiderHooks& hooks)
{
    gFlyerRiderHooks = hooks;
}

const cFlyerRiderHooks& FlyerRiderHooks()
{
    return gFlyerRiderHooks;
}

gm0033* gm0033::Of(cObj* object)
{
    return object != nullptr ? dynamic_cast<gm0033*>(object) : nullptr;
}

void gm0033::SeatRider(cGameObj* rider)
{
    if (rider == nullptr)
        return;
    // Works from the root's angles alone, so it needs no bones: an unturned ship at the origin
    // puts the rider at (0, 1.5, -8.2).
    const D3DXVECTOR3 seat = TurnByEuler(D3DXVECTOR3(kSeat[0], kSeat[1], kSeat[2]),
                                         D3DXVECTOR3(Angles().x, Angles().y, Angles().z), Root().order);
    rider->Position() = D3DXVECTOR4(Position().x + seat.x, Position().y + seat.y, Position().z + seat.z, 1.0f);
    rider->Angles() = D3DXVECTOR4(Angles().x, Angles().y + kHalfTurn, Angles().z, 1.0f);
}

void gm0033::Mount(cGameObj* rider)
{
    if (rider == nullptr || rider->hp <= 0)
        return;
    if (gFlyerRiderHooks.blocked != nullptr && gFlyerRiderHooks.blocked(rider) != 0)
        return;
    // The refusals all come before SetAction, so a mount that is turned down leaves ship and rider
    // as they were.
    if (!colOwner.HasBone(0) || !colOwner.HasBone(kBodyBone))
        return;
    SetAction(kModeNormal, kActionCarry, 0, 0);
    rider->SetGroundOnMesh(this, colOwner.GetBoneMatrix(kBodyBone));
    // On the seat, its yaw the ship's turned round, its rotation bone 1's
    // own turn (the bone's angles in the bone's order).
    GetRidePoint(&rider->Position());
    rider->Angles().y = Angles().y + kHalfTurn;
    if (const cModelNode* bone = GetBone(kBodyBone); bone != nullptr) {
        D3DXMATRIX turn;
        const D3DXVECTOR3 angles(bone->rotation.x, bone->rotation.y, bone->rotation.z);
        MatrixRotationEulerImpl(&turn, angles, bone->order);
        rider->SetRotationMatrix(turn);
        rider->RebuildInverseRotation();
    }
    EnterMounted(rider);
}

void gm0033::MountRider(cGameObj* rider)
{
    if (rider == nullptr)
        return;
    // Unlike Mount, this leaves the ship's action alone and checks neither hp nor the blocked
    // hook. Without bone 0 the rider is seated but gets no ground mesh.
    SeatRider(rider);
    if (colOwner.HasBone(0))
        rider->SetGroundOnMesh(this, colOwner.GetBoneMatrix(0));
    EnterMounted(rider);
}

void gm0033::EnterMounted(cGameObj* rider)
{
    // Set before the hook runs, so the rider's side already sees a mounted ship. From here
    // PreUpdate handles hits and ActCarry stops calling DecayBones.
    mounted = 1;
    HwDebugPrint("[gm0033] rider mounted\n");
    if (gFlyerRiderHooks.mount != nullptr)
        gFlyerRiderHooks.mount(rider, this);
}

void gm0033::Dismount(cGameObj* rider)
{
    if (rider == nullptr)
        return;
    if (auto* p = dynamic_cast<cGameObj*>(pilot.Get()); p != nullptr && colOwner.HasBone(kBodyBone))
        p->SetGroundOnMesh(this, colOwner.GetBoneMatrix(kBodyBone));
    if (colMesh != nullptr)
        colMesh->ClearFlagsChain(kColFlagOff);
    // The action is not changed here: a ship in ActCarry goes on with it, and with mounted at 0 it
    // starts easing its bones back to zero.
    mounted = 0;
    HwDebugPrint("[gm0033] rider dismounted\n");
    if (gFlyerRiderHooks.dismount != nullptr)
        gFlyerRiderHooks.dismount(rider);
}

void gm0033::HitReaction(cGameObj* rider)
{
    ++hits;
    if (rider != nullptr && gFlyerRiderHooks.hit != nullptr)
        gFlyerRiderHooks.hit(rider);
}

void gm0033::Wreck()
{
    // Latched, so the effect, the sound and the ending of the loops happen once. Taking ship,
    // pilot and escort out of play is left to Update, which reads wrecked.
    if (wrecked != 0)
        return;
    wrecked = 1;
    EspManager::CallEffectOnObject(kBank, kDestroyEffect, &timeScaleHandle, this, kDestroyEffect, this, 0);
    for (int key : kLoopEffects)
        ObjKillEffectsByKey(key, this, 1);
    SoundPlaySeOnObject("r500", kDestroyCue, this, -1);
    HwDebugPrint("[gm0033] destroyed (wrecked): effects %d, %d and %d-%d ended\n", kLoopEffects[0], kLoopEffects[1],
                 kLoopEffects[2], kLoopEffects[5]);
}

cGameObj* gm0033::Companion()
{
    if (auto* live = dynamic_cast<cGameObj*>(companion.Get()); live != nullptr && !live->IsRetired())
        return live;
    if (isCompanion != 0)
        return nullptr;
    // Made as variant 3 from the start: its Init takes it to the copy's
    // action and its CreateChildren makes nothing (a copy made as variant 0
    // would make a copy of its own, and so on until the list is full).
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = kCopyVariant;
    auto* made = gm0033::Of(ObjManager::Create(kId, &spawn, -1));
    if (made == nullptr)
        return nullptr;
    made->isCompanion = 1;
    made->Position() = CameraManager::GetEye(0);
    made->Position().w = 1.0f;
    made->SetAction(kModeNormal, kActionCopy, 0, 0);
    companion.Set(made);
    return made;
}

void gm0033::GroundOnCopy(cGameObj* object)
{
    cGameObj* c = object != nullptr ? Companion() : nullptr;
    if (c == nullptr || !c->colOwner.HasBone(kBodyBone))
        return;
    object->SetGroundOnMesh(c, c->colOwner.GetBoneMatrix(kBodyBone));
    boundObject = object;
}

cAtHit* gm0033::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

// Small and large volumes share one DmgWk list: small 0 to 4 are entries 0 to 4, large 0 to 3 are
// entries 5 to 8, so LargeVolume(0) reads entry 5. An n out of range gives null.
cDmgWk* gm0033::SmallVolume(int n) const
{
    return n >= 0 && n < kSmallVolumes ? static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, n)) : nullptr;
}

cDmgWk* gm0033::LargeVolume(int n) const
{
    return n >= 0 && n < kLargeVolumes ? static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, kSmallVolumes + n))
                                       : nullptr;
}

bool gm0033::BoneOnePoint(const D3DXVECTOR3& local, D3DXVECTOR4* out) const
{
    const D3DXMATRIX* bone = colOwner.HasBone(kBodyBone) ? colOwner.GetBoneMatrix(kBodyBone) : nullptr;
    // On failure out is left untouched, so a caller that needs a value fills in a fallback first,
    // as ActCarry does with the ship's position.
    if (bone == nullptr || out == nullptr)
        return false;
    D3DXVECTOR3 w;
    D3DXVec3TransformCoord(&w, &local, bone);
    *out = D3DXVECTOR4(w.x, w.y, w.z, 1.0f);
    return true;
}

void gm0033::GetRidePoint(D3DXVECTOR4* out) const
{
    BoneOnePoint(D3DXVECTOR3(kSeat[0], kSeat[1], kSeat[2]), out);
}

void gm0033::GetBowPoint(D3DXVECTOR4* out) const
{
    BoneOnePoint(D3DXVECTOR3(kBow[0], kBow[1], kBow[2]), out);
}

void gm0033::SetColAttr0()
{
    if (colMesh != nullptr)
        colMesh->SetAttrBitChain(0);
}

void gm0033::ClearColAttr0()
{
    if (colMesh != nullptr)
        colMesh->ClearAttrBitChain(0);
}

void gm0033::StopSounds()
{
    SoundStopAllOnObject(this, 140.0f);
    if (cObj* e = escort.Get())
        SoundStopAllOnObject(e, 140.0f);
}

void gm0033::PlayThrustCue()
{
    SoundPlaySeOnObject("gm0033", kRollCue, this, -1);
}

int gm0033::Init()
{
    if (cObjMot::Init() == 0)
        return 0;
    colMesh = CreateCollisionFromPack(0, -1, 0);
    if (colMesh != nullptr) {
        colMesh->SetFlagsChain(kColFlagOwn);
        colMesh->ClearAttrBitChain(0);
    }
    std::uint32_t effSize = 0;
    if (const void* bank = FindFile("gm0033.dat\\gm0033.eff", &effSize); bank != nullptr && effSize != 0)
        ObjRegisterEffectBank(kBank, "gm0033", bank, effSize);
    timeScale = timeScaleHandle.SetChannel(1);
    Position() = D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f);
    // StandPlayerAboard below reads Root().world, so the matrices must already hold the new
    // position. With an unturned, unscaled ship the player lands at (0, 203.76, 20).
    UpdateMatrices();
    LoadSoundBank();
    SetMeshFlag20(1);
    switch (variant) {
    case 1:
        SetAction(kModeNormal, kActionIdle2, 0, 0);
        StandPlayerAboard();
        break;
    case 2: SetAction(kModeNormal, kActionFlight, 0, 0); break;
    case kCopyVariant: SetAction(kModeNormal, kActionCopy, 0, 0); break;
    default: SetAction(kModeNormal, kActionIdle, 0, 0); break;
    }
    dodgeWindow = dodgeRecorded = 0;
    dodgeValue = 0;
    std::fill(std::begin(thrusters), std::end(thrusters), 0u);
    for (int n = 0; n < 2; ++n)
        if (cDmgWk* v = SmallVolume(n)) {
            // Radius 2.5 around z -12 and -9 covers -14.5 to -6.5 on the body bone, the stretch
            // that holds the seat at z -8.2.
            v->SetSphere(kVolumeSide, &hitOwner, kBodyBone, D3DXVECTOR4(0.0f, 0.0f, kSmallZ[n], 1.0f), kSmallRadius);
            v->flags |= kVolumeFlag;
        }
    for (int n = 0; n < kLargeVolumes; ++n)
        if (cDmgWk* v = LargeVolume(n)) {
            // Radius 8 at steps of 5 makes one overlapping chain from z -23 to 8. The small
            // spheres lie wholly inside it, so a dodge also counts for hits that would miss them.
            v->SetSphere(kVolumeSide, &hitOwner, kBodyBone, D3DXVECTOR4(0.0f, 0.0f, kLargeZ[n], 1.0f), kLargeRadius);
            v->flags |= kVolumeFlag;
        }
    wrecked = 0;
    restPosition = Position();
    return 1;
}

void gm0033::StandPlayerAboard()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    const D3DXVECTOR3 local(kAboard[0], kAboard[1], kAboard[2]);
    D3DXVECTOR3 at;
    D3DXVec3TransformCoord(&at, &local, &Root().world);
    player->Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    player->Angles().y = Angles().y;
    player->SetRotationMatrix(RotationMatrix());
    player->RebuildInverseRotation();
    HwDebugPrint("[gm0033] the player stands aboard\n");
    // Unlike EnterMounted, this leaves mounted at 0, so PreUpdate still returns before its hit
    // tests.
    if (gFlyerRiderHooks.mount != nullptr)
        gFlyerRiderHooks.mount(player, this);
}

void gm0033::CreateChildren()
{
    // A placement whose spawn key is 1 brings no children either.
    if (variant > 1 || spawnKey == 1 || isCompanion != 0)
        return;
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = 1;
    if (auto* e = dynamic_cast<cGameObj*>(ObjManager::Create(kEscortId, &spawn, -1)))
        escort.Set(e);
    if (auto* p = dynamic_cast<cGameObj*>(ObjManager::Create(kPilotId, nullptr, -1))) {
        D3DXVECTOR4 at = Position();
        BoneOnePoint(D3DXVECTOR3(0.2f, 1.3f, -7.5f), &at);
        p->Position() = at;
        p->Angles().y = kHalfTurn;
        if (colOwner.HasBone(kBodyBone))
            p->SetGroundOnMesh(this, colOwner.GetBoneMatrix(kBodyBone));
        p->SetMeshFlag40000On();
        pilot.Set(p);
    }
    Companion();
}

void gm0033::Release()
{
    for (cObjRef* child : {&escort, &pilot, &companion})
        if (cObj* c = child->Get()) {
            c->Deactivate();
            c->Retire();
        }
    cGameObj::Release();
    ObjReleaseEffectBank(kBank, 1);
}

void gm0033::RememberAttacker(const cDmgWk& v)
{
    auto* owner = dynamic_cast<cGameObjHitOwner*>(v.attacker);
    if (const cGameObj* attacker = owner != nullptr ? owner->GetObject() : nullptr) {
        lastHitAttacker = attacker;
        lastAttackerId = static_cast<std::int32_t>(attacker->objId);
    }
}

void gm0033::RecordDodge(cDmgWk& v)
{
    // Set before the early return, so each further hit in the window restarts the hold, while the
    // power and attacker of the first hit stay on record.
    hitStopLength = v.attackType == kLongHitAction ? kLongHitStop : kHitStop;
    if (dodgeRecorded != 0)
        return;
    RememberAttacker(v);
    dodgeRecorded = 1;
    ++slowWorlds;
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerFlyerSlowWorld, 20);
    dodgeValue = v.power;
    HwDebugPrint("[gm0033] dodge recorded (%d)\n", dodgeValue);
}

void gm0033::GrantDodge()
{
    // Cleared before the checks, so a refused grant is dropped and not tried again in the next
    // frame.
    dodgeRecorded = 0;
    if (gPlayer == nullptr || dodgeValue < 1 || cGameProgress::GetPlayMode() == kNoGrantPlayMode)
        return;
    std::int32_t value = dodgeValue;
    // With the accessory equipped the command is still sent, but with 0: a dodged hit of power 30
    // pushes 0 instead of 30.
    if (gGameProgress.weaponSets.IsAccessoryEquipped(kDodgeAccessory) != 0)
        value = 0;
    ObjCommandQueue::Push(gPlayer, kPlayerFlyerDodgeGrant, value);
    ++dodgeGrants;
    grantedValue = value;
    SoundPlaySeOnObject("r500", kDodgeCue, this, -1);
    HwDebugPrint("[gm0033] dodge granted (%d)\n", value);
}

void gm0033::HurtPlayer(cDmgWk& v)
{
    // PreUpdate has already cleared the volume's hit field, so a hit turned away here is dropped,
    // not postponed.
    if (wrecked != 0 || gPlayer == nullptr || hitStopLength > 1.0f || SlowMotionManager::IsRunning() != 0 ||
        gPlayer->noDamageTimer > 0.0f)
        return;
    RememberAttacker(v);
    ObjCommandQueue::Push(gPlayer, kPlayerFlyerHurt, v.power);
    ++hurts;
    hurtPower = v.power;
    EspManager::FadeByKey(0.0f, 8.0f, 5, this, 1);
    EspManager::CallEffectOnObject(kBank, 5, &timeScaleHandle, this, 5, this, 0);
    SoundPlaySeOnObject("r500", kHurtCue, this, -1);
    // Sets how soon the player can be hurt again: outside slow motion and dodges, the small
    // volumes are next tested on the 100th PreUpdate after action 356, on the 44th after others.
    hitStopLength = v.attackType == kLongHitAction ? kLongHurtStop : kHitStop;
    HwDebugPrint("[gm0033] player hurt (%d)\n", v.power);
}

void gm0033::PreUpdate()
{
    if (gPlayer != nullptr && gPlayer->hp <= 0)
        return;
    // Raised to 30 here and lowered to 29 further down while mounted, so the hold cannot run out
    // during slow motion and the small volumes are not tested.
    if (SlowMotionManager::IsRunning() != 0 && hitStopLength < kSlowMotionHitStop)
        hitStopLength = kSlowMotionHitStop;
    if (mounted == 0)
        return;
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    auto hitOf = [](cDmgWk* v) { return v != nullptr && (v->hit != 0 || v->IsHit() != 0); };
    if (dodgeWindow != 0) {
        for (int n = 0; n < kLargeVolumes; ++n)
            if (cDmgWk* v = LargeVolume(n); hitOf(v)) {
                v->hit = 0;
                RecordDodge(*v);
                break;
            }
        // Each window frame without a dodge resets the hold to 20, which leaves a short grace
        // after the window: the following calls count 19, 18 and so on, and the small volumes are
        // tested again on the 20th, when it reaches 0.
        if (dodgeRecorded == 0)
            hitStopLength = kWindowHitStop;
    } else if (dodgeRecorded != 0) {
        // The first mounted frame after the window pays the dodge out. As this is a branch of its
        // own, the small volumes are not tested in that frame.
        GrantDodge();
    } else if (hitStopLength <= 0.0f) {
        for (int n = 0; n < kSmallVolumes; ++n)
            if (cDmgWk* v = SmallVolume(n); hitOf(v)) {
                v->hit = 0;
                HurtPlayer(*v);
                break;
            }
    }
    dodgeWindow = 0;
}

void gm0033::Update()
{
    static constexpr ShipActions::Handler kTable[kActionCount] = {&gm0033::ActIdle, &gm0033::ActCarry,
                                                                  &gm0033::ActIdle, &gm0033::ActFlight,
                                                                  &gm0033::ActCopy};
    timeScale = timeScaleHandle.SetChannel(1);
    ShipActions::RunEntry(*this, kTable);
    if (wrecked != 0) {
        Deactivate();
        if (cObj* p = pilot.Get())
            p->Deactivate();
        if (cObj* e = escort.Get()) {
            e->Deactivate();
            e->Retire();
        }
    }
    // Cleared after the handlers have read them: a word must be written again before each Update,
    // or StepThrusters sees it as released and fades its effects.
    std::fill(std::begin(flyerDirFlags), std::end(flyerDirFlags), 0);
    UpdateMatrices();
}

void gm0033::ActIdle()
{
    if (step == 0)
        step = 1;
}

void gm0033::DecayBones()
{
    auto decay = [](D3DXVECTOR4& r) {
        // Takes one step of about 0.8 degrees per call and stops at 0 without overshooting: 0.03
        // becomes 0.0160, then 0.0021, then 0. An angle smaller than a step goes to 0 at once.
        for (float* a : {&r.x, &r.y, &r.z})
            *a = *a >= kBoneDecay ? *a - kBoneDecay : 0.0f;
    };
    decay(Angles());
    for (int b = 0; b <= kBodyBone; ++b)
        if (cModelNode* node = GetBone(b))
            decay(node->rotation);
}

void gm0033::StepThrusters()
{
    for (int t = 0; t < 4; ++t) {
        // Either word of a pair is enough, and each word feeds two thrusters: A alone runs effects
        // 10 and 11, and C with it adds 13.
        const std::uint32_t on =
            flyerDirFlags[kThrustWords[t][0]] != 0 || flyerDirFlags[kThrustWords[t][1]] != 0 ? 1u : 0u;
        if (on == thrusters[t])
            continue;
        if (on != 0)
            EspManager::CallEffectOnObject(kBank, kThrustEffect[t], &timeScaleHandle, this, kThrustEffect[t], this, 0);
        else
            EspManager::FadeByKey(0.0f, kThrustFade, kThrustEffect[t], this, 1);
        HwDebugPrint("[gm0033] thruster %d %s\n", kThrustEffect[t], on != 0 ? "on" : "faded");
        thrusters[t] = on;
    }
}

void gm0033::ActCarry()
{
    if (step == 0) {
        // Kept apart from step, so entering the action a second time does not start the loops and
        // their sound again.
        if (effectsStarted == 0) {
            EspManager::CallEffectOnObject(kBank, 1, &timeScaleHandle, this, 1, this, 0);
            // Both banks supply an effect numbered 1; the key 101 keeps this one distinct from the
            // ship's own, so Wreck can end each by key.
            EspManager::CallEffectOnObject(0xf500, 1, &timeScaleHandle, this, 101, this, 0);
            SoundPlaySeOnObject("gm0033", kCarryCue, this, -1);
            effectsStarted = 1;
        }
        step = 1;
    }
    if (cAtHit* at = Attack()) {
        D3DXVECTOR4 bow = Position();
        BoneOnePoint(D3DXVECTOR3(0.0f, 0.0f, -13.0f), &bow);
        at->SetSphereDir(2, &hitOwner, bow, 3.0f, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f));
        at->SetTypePower(266, 1, 120.0f);
    }
    if (mounted == 0)
        DecayBones();
    StepThrusters();
}

void gm0033::ActFlight()
{
    D3DXMATRIX yawTurn;
    // Steps the ship along its nose, (0, 0, -1), turned by the yaw first and by flightTurn after
    // it. With flightTurn a quarter turn about x, yaw 0 goes straight up +y, and a positive yaw
    // leans the path towards -x.
    auto move = [&](float yaw) {
        D3DXMatrixRotationY(&yawTurn, yaw);
        D3DXMATRIX m = yawTurn * flightTurn;
        const D3DXVECTOR3 ahead(0.0f, 0.0f, -1.0f);
        D3DXVECTOR3 d;
        D3DXVec3TransformNormal(&d, &ahead, &m);
        Position().x += d.x * speed * timeScale;
        Position().y += d.y * speed * timeScale;
        Position().z += d.z * speed * timeScale;
    };
    switch (step) {
    case 0:
        speed = 8.0f;
        stopwatch = 0.0f;
        swingLength = parameter == 1 ? 80.0f : 60.0f;
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        D3DXMatrixRotationX(&flightTurn, kHalfTurn * 0.5f);
        SetRotationMatrix(flightTurn);
        RebuildInverseRotation();
        EspManager::CallEffectOnObject(kBank, 4, &timeScaleHandle, this, 4, nullptr, 0);
        step = 1;
        break;
    case 1: {
        stopwatch += timeScale;
        // One full cosine wave over swingLength, swinging out and back: with a length of 60 the
        // yaw is 0 at the start, 0.52 at 15, 1.05 (60 degrees) at 30 and 0 again at 60, ready for
        // the straight leg.
        const float yaw = (1.0f - std::cos(stopwatch / swingLength * kTwoPi)) * 0.5235988f;
        move(yaw);
        speed += 0.04f * timeScale;
        if (stopwatch >= swingLength)
            step = 2;
        break;
    }
    case 2:
        stopwatch = 0.0f;
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 3;
        break;
    case 3:
        // Step 2 has set the yaw to 0, so this leg climbs straight up until more than 80 units of
        // scaled time have passed.
        move(Angles().y);
        stopwatch += timeScale;
        if (stopwatch > 80.0f)
            step = 4;
        break;
    case 4:
        stopwatch = 0.0f;
        // Speed restarts from 0 for the last leg, which adds to the position along +z directly
        // instead of going through move.
        speed = 0.0f;
        Angles() = D3DXVECTOR4(0.0f, kHalfTurn, 0.0f, 1.0f);
        D3DXMatrixIdentity(&flightTurn);
        SetRotationMatrix(flightTurn);
        RebuildInverseRotation();
        moveRecord = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 5;
        break;
    case 5: {
        D3DXVECTOR3 d(0.0f, 0.0f, 1.0f);
        if (gPlayer != nullptr) {
            // The z difference is dropped, so the player steers the ship only sideways and in
            // height. If both match, the fallback (0, 0, 1) makes l 0 and the drift dies away.
            d = D3DXVECTOR3(gPlayer->Position().x - Position().x, gPlayer->Position().y - Position().y, 0.0f);
            const float len = D3DXVec3Length(&d);
            d = len > 0.0f ? d * (1.0f / len) : D3DXVECTOR3(0.0f, 0.0f, 1.0f);
        }
        const float l = std::min(std::sqrt(d.x * d.x + d.y * d.y), 5.0f);
        // Each frame closes 1% of the gap to the unit direction: with the player straight along
        // +x, moveRecord.x goes 0.01, 0.0199 and on towards 1.
        moveRecord.x += (d.x * l - moveRecord.x) * 0.01f;
        moveRecord.y += (d.y * l - moveRecord.y) * 0.01f;
        moveRecord.w += (0.0f - moveRecord.w) * 0.01f;
        speed = std::min(speed + 0.01f, kFlightTopSpeed);
        Position().x += moveRecord.x * timeScale;
        Position().y += moveRecord.y * timeScale;
        Position().z += speed * timeScale;
        if (Position().z > 100.0f)
            step = 6;
        break;
    }
    default:
        Deactivate();
        Retire();
        break;
    }
}

void gm0033::ActCopy()
{
    Deactivate();
    cObj* linked = nullptr;
    if (cPlayerView* view = MainPlayerView())
        linked = view->LinkedObject();
    const D3DXVECTOR4 at = linked != nullptr ? linked->Position() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // Follows the linked object at 0.8 of its x and y, 1000 further along z: (100, 50, 0) gives
    // (80, 40, 1000). Without a linked object it stands at (0, 0, 1000).
    Position() = D3DXVECTOR4(0.8f * at.x, 0.8f * at.y, at.z + 1000.0f, 1.0f);
}
