/*
 * PreUpdate runs the one action, which plays the motion and at random tries to claim an eruption
 * place, then keeps two bones from sinking too low. PostUpdate counts an eruption down, and
 * otherwise places the attacks at those bones. The claimed flag records that this vent holds a
 * place, and EndEruption gives it back, both when the count ends and on Release.
 */
#include "gimmick/gm04/gm0407.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "hit/cAtHit.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/RoomScriptFlags.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"

namespace {

using Gm0407Actions = ObjActionTable<gm0407, gm0407::kActionCount>;

} // namespace

cAtHit* gm0407::AttackA() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

cAtHit* gm0407::AttackB() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 1));
}

int gm0407::Init()
{
    if (InitModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    SetHitMesh(collisionMesh);
    UpdateMatrices();
    CollisionFlagOn();
    reArm = 0.0f;
    countdown = 0;
    erupting = 0;
    counter = 0;
    claimed = 0;
    if (cAtHit* a = AttackA())
        a->Reset();
    if (cAtHit* b = AttackB())
        b->Reset();
    Deactivate();
    LoadEffectBank(objId, GetName());
    EspManager::CallEffectOnObject(kId, 1, &timeScaleHandle, this, 1, this, 0);
    SoundPlaySeOnObject("gm0407", 1, this, 0);
    SoundPlaySeOnObject("gm0407", 1, this, 1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAction(kModeNormal, kActionVent, 0, 0);
    return 1;
}

void gm0407::Release()
{
    SoundStopCueImmediate("gm0407", 1);
    EndEruption();
    cRoomObj::Release();
}

// Effects 0 and 1 are both killed first, so neither an older eruption effect nor the idle one
// overlaps the new one. Clearing reArm ends the pause after an earlier hit.
void gm0407::Erupt(int frames)
{
    reArm = 0.0f;
    countdown = frames;
    erupting = 1;
    EspManager::KillByKey(0, this, 0);
    EspManager::KillByKey(1, this, 0);
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
}

// A place is returned only if this vent holds one, so a second call, or a Release outside an
// eruption, does not upset the shared count.
void gm0407::EndEruption()
{
    erupting = 0;
    if (claimed != 0)
        VentEruptionEnd();
    claimed = 0;
}

// A draw of 0 only sets step 2; the claim itself is tried in the next run of ExecVent.
void gm0407::TryErupt()
{
    if (erupting == 0 && random.RangeInt(0, 5) == 0)
        step = 2;
}

void gm0407::ExecVent()
{
    switch (step) {
    case 0: {
        counter = 0;
        countdown = 0;
        const int n = static_cast<int>(spawnWordA);
        if (const MotFile m = OwnPackMotion(ownPack, n)) {
            // The sequence is optional: without one, null and size 0 are passed.
            const int s = ownPack.IndexByExt("seq", 0);
            const void* seq = s >= 0 ? ownPack.GetData(s) : nullptr;
            motion.PlaySeq(m, seq, s >= 0 ? ownPack.GetSize(s) : 0, 0.0f, static_cast<float>(variant) * 180.0f, 1.0f,
                           0, 0);
        }
        countdown = variant * 180;
        step = 1;
        TryErupt();
        break;
    }
    case 1: TryErupt(); break;
    default:
        // Going back to step 1 first means that a failed claim returns to the random draw.
        step = 1;
        // The place is taken on one count: vents of several workers never
        // pass the fifth.
        if (VentEruptionClaim() != 0) {
            claimed = 1;
            SoundPlaySeOnObject("gm0407", 2, this, -1);
            Erupt(random.RangeInt(120, 300));
        }
        break;
    }
    // The advance comes before the speed is set, so a new time scale counts from the next frame.
    motion.Update();
    motion.SetSpeed(timeScaleHandle.GetScale());
}

void gm0407::PreUpdate()
{
    static constexpr Gm0407Actions::Handler kTable[kActionCount] = {&gm0407::ExecVent};
    Gm0407Actions::Run(*this, kTable);
    // The bone heights tested below come from the world matrices, so these must be current; the
    // second call carries the lifted translations into them.
    UpdateMatrices();
    for (int id = 0; id < 2; ++id) {
        cModelNode* b = GetBone(id);
        if (b == nullptr || b->world._42 >= kLowestBone)
            continue;
        // The shortfall is a world height but translation is the bone's own, so it is turned
        // through the bone's matrix before it is added.
        const D3DXVECTOR3 lift = ObjMath::Turned(D3DXVECTOR3(0.0f, kLowestBone - b->world._42, 0.0f), b->world);
        b->translation.x += lift.x;
        b->translation.y += lift.y;
        b->translation.z += lift.z;
    }
    UpdateMatrices();
}

// A missing bone falls back to the object's position, so the attack shapes still get a valid
// point.
D3DXVECTOR4 gm0407::BonePoint(int bone)
{
    const cModelNode* b = GetBone(bone);
    return b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : Position();
}

void gm0407::PostUpdate()
{
    if (erupting != 0) {
        // A countdown of 2 goes 1, 0, -1 and ends the eruption at the third count. That frame
        // returns before UpdateAttacks, so the idle spheres come one frame later.
        if (--countdown < 0) {
            countdown = -1;
            EndEruption();
            EspManager::EndByKey(10.0f, 0, this, 0);
            EspManager::CallEffectOnObject(kId, 1, &timeScaleHandle, this, 1, this, 0);
            return;
        }
    }
    UpdateAttacks();
}

// After a hit both attacks pause while the player stays within kStillReach of the spot where it
// landed; moving further away, or the end of the count, arms them again.
void gm0407::UpdateAttacks()
{
    cAtHit* a = AttackA();
    cAtHit* b = AttackB();
    if (a == nullptr || b == nullptr)
        return;
    // The hits are read before the resets below, so that a reset cannot lose one.
    if ((a->hit.load(std::memory_order_relaxed) != 0 || b->hit.load(std::memory_order_relaxed) != 0) &&
        gPlayer != nullptr) {
        remembered = gPlayer->centre;
        reArm = kReArm;
    }
    a->Reset();
    b->Reset();
    // The frame of the hit counts too: a pause of 3 goes 2, 1, 0 and the attacks return in the
    // third call.
    reArm -= 1.0f;
    if (reArm > 0.0f && gPlayer != nullptr) {
        const float dx = gPlayer->centre.x - remembered.x, dy = gPlayer->centre.y - remembered.y,
                    dz = gPlayer->centre.z - remembered.z;
        // Squared distances save a root: a move of (1, 1, 1) gives 3, still within a reach of 2,
        // whose square is 4.
        if (dx * dx + dy * dy + dz * dz <= kStillReach * kStillReach)
            return;
    }
    reArm = 0.0f;
    a->SetTypePower(kAttackType, kAttackPower, 0.0f);
    // An eruption uses one capsule from bone to bone and leaves the second attack reset; otherwise
    // each bone gets a sphere.
    if (erupting != 0) {
        a->SetCapsule(0, &hitOwner, BonePoint(0), BonePoint(1), 0.5f);
        return;
    }
    b->SetTypePower(kAttackType, kAttackPower, 0.0f);
    a->SetSphere(0, &hitOwner, BonePoint(0), 1.0f);
    b->SetSphere(0, &hitOwner, BonePoint(1), 1.0f);
}
