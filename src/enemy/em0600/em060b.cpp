// em060b: the roll and the ambush, the common body (fuse tick, growth,
// spin, wall contact, homing, rolling), the window and burning volumes,
// the explosion and the vanish.

#include "enemy/em0600/em060b.h"
#include "enemy/em0600/Em0600Companions.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em060bBomb {

// Runs a bomb that either rolls after the player from the start or hides at its placement until
// the player comes near, then grows, burns its fuse and explodes. Both actions pass through
// CommonBody, which handles the tick, spin, wall contact, homing and rolling, and reports contact
// to the caller. Update clears the frame's flags before the action and settles the body on the
// surface after it; PostUpdate turns moving into a damaging sphere. A rolled bomb explodes once
// and vanishes, while an ambush returns to hiding and can go off again.
constexpr int kNoKey = static_cast<int>(0x80000000u);
constexpr float kTwoDegrees = 0.034906585f;
constexpr AttackKindRow kKinds[] = {{330, false}, {331, false}};
constexpr AttackTypeTable kWindowTypes(kKinds);
constexpr em060b::Handler kExec[em060b::kActions] = {&em060b::ActRoll, &em060b::ActAmbush, &em060b::ActVanish};

} // namespace em060bBomb

namespace bb = em060bBomb;

em060b* AsEm060b(cObj* object)
{
    return object != nullptr && object->objId == em060b::kId ? dynamic_cast<em060b*>(object) : nullptr;
}

em060b::em060b(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cGameObj>(cls, storage)
{
    groundQuery = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    bodyVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    // The window volumes begin at slot 1 because slot 0 is the body volume.
    for (int i = 0; i < kVolumes; ++i)
        attackVolumes[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, 1 + i));
    bodyHit = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    D3DXMatrixIdentity(&placement.rotation);
}

float em060b::Speed()
{
    // This is the distance for a full frame; CommonBody multiplies it by the time scale, so 0.75
    // at half speed moves 0.375.
    return em0600Shared::Strong() ? 0.75f : 0.5f;
}

// em060b::Init. In: "em060b.dat" (no bank or sounds of its own). Out: the
// roll or the ambush (spawn word 2 = 1), its placement kept; 0 when the
// model does not load.
int em060b::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em060b", "em060b.dat\\em060b.wmb", "em060b.dat\\em060b.wtb") == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(2);
    if (groundQuery != nullptr)
        groundQuery->BeginOwnerQuery(&colOwner, 2, 0);
    SetMeshFlag2(1);
    SetMeshFlag(0x10, 1);
    SetDrawLayer(8);
    SetSortKey(8);
    if (bodyHit != nullptr)
        bodyHit->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 5.5f, 0.0f, -1, &hitOwner, 0, 0);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    SetAction(kModeNormal, spawnWordA == 1 ? kActAmbush : kActRoll, 0, 0);
    // Saved before anything has moved the bomb, since Restore brings each ambush back to this
    // spot.
    placement = cPlacement{RotationMatrix(), Position(), Angles()};
    Deactivate();
    if (bodyVolume != nullptr)
        bodyVolume->hit.store(0);
    return 1;
}

void em060b::Restore()
{
    // Scale, growth and the timers are not part of the placement; step 2 of ActAmbush resets those
    // itself.
    SetRotationMatrix(placement.rotation);
    RebuildInverseRotation();
    Position() = placement.position;
    Angles() = placement.angles;
}

void em060b::Update()
{
    if (em0600Shared::Halted())
        return;
    const D3DXVECTOR4 previous = Position();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (hitStopLength > 0.0f)
        hitStopLength = hitStopLength > 1.0f ? hitStopLength - 1.0f : 0.0f;
    // Cleared here and set again by the steps that burn the fuse, so it drops by itself once they
    // end.
    flags.fetch_and(~std::uint32_t(0x2));
    attackSuppressed = moving = 0;
    ObjActionTable<em060b, kActions>::RunEntry(*this, bb::kExec);
    ObjFireSeqEvents(*this);
    if (IsRetired())
        return;
    // A hidden ambush is inactive, and neither the move along its axis 1 nor the surface may shift
    // it while it waits.
    if (IsActive() != 0) {
        CompanionMoves::MoveAlong(*this, 1, -0.1f * timeScale);
        if (timeScale > 0.0f)
            onGround = CompanionMoves::StickToSurface(*this, previous, 5.0f, 10.0f, 1.0f, onGround != 0, nullptr, 0.1f,
                                                      CompanionMoves::kOneDegree);
    }
    UpdateMatrices();
}

void em060b::PostUpdate()
{
    if (em0600Shared::Halted() || IsActive() == 0)
        return;
    if (attackVolumes[kVolumes - 1] != nullptr)
        BuildSeqAttackVolumes(*this, windowBuffer, kVolumes, bb::kWindowTypes,
                              cSeqAttackFrame{0, 0.0f, static_cast<int>(kSounds), false, attackSuppressed != 0},
                              [this](int i) -> cAtHit& { return *attackVolumes[i]; });
    if (bodyVolume == nullptr)
        return;
    // ActAmbush reads this flag during Update, so clearing it here, after the action, leaves a hit
    // from the last sphere readable for one Update.
    bodyVolume->hit.store(0);
    // moving is raised only when CommonBody really rolls the bomb, so there is no damaging sphere
    // while it grows or waits.
    if (moving != 0) {
        bodyVolume->SetTypePower(408, 200, 120.0f);
        bodyVolume->SetSphere(4, &hitOwner, Position(), 5.0f);
    }
}

void em060b::Explode(bool onObject)
{
    EspManager::EndByKey(30.0f, 0, this, 0);
    PlaySe(kCueBoom, static_cast<int>(kSounds), 0, 0);
    // ActAmbush ties the effect to the bomb, which stays to arm again; ActRoll gives it a copied
    // position, because the bomb vanishes next.
    if (onObject)
        EspManager::CallEffectOnObject(kSounds, kExplosion, &timeScaleHandle, this, bb::kNoKey, nullptr, 0);
    else {
        const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
        EspManager::CallEffect(nullptr, kSounds, kExplosion, &timeScaleHandle, nullptr, &at, nullptr, bb::kNoKey,
                               nullptr, 0);
    }
    ++explosions;
}

void em060b::Grow(float rate, int next)
{
    growth += timeScale * rate;
    // The step changes when growth passes 1, and the clamp removes the overshoot. From 0.1, a rate
    // of 0.01 takes about 90 frames at scale 1.0, and 0.02 about 45.
    if (growth > 1.0f) {
        growth = 1.0f;
        step = next;
    }
}

// Returns 1 on contact and 0 otherwise. Contact is tested before homing and moving, so a touching
// bomb does not roll on that frame, and the caller has to start the explosion.
int em060b::CommonBody(bool fuseStep, bool rolls)
{
    if (fuseStep) {
        tickTimer -= timeScale;
        // tickTimer starts at 0, so the first tick sounds on the first fuse frame and later ones
        // about every 40 scaled frames.
        if (tickTimer <= 0.0f) {
            tickTimer = 40.0f;
            PlaySe(kCueTick, static_cast<int>(kSounds), 0, 0);
        }
    }
    Scale() = D3DXVECTOR4(growth, growth, growth, 1.0f);
    CompanionMoves::SpinBone0(*this, 5.0f);
    if (!rolls)
        return 0;
    // The contact sphere is centred on bone 0 when there is one, with the object's own position as
    // the fallback.
    D3DXVECTOR4 at = Position();
    if (cModelNode* b = GetBone(0))
        at = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    if (ColQueryThreadSphere(at, 3.0f, 0, 2, &colOwner) != 0)
        return 1;
    if (gPlayer != nullptr) {
        const D3DXVECTOR4 d = gPlayer->centre - Position();
        // Distance 30 or more gives 1, 15 gives 0.5, and 3 or less gives 0.1. While the bomb waits
        // the factor is held at 1.
        float f = std::clamp(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 30.0f, 0.1f, 1.0f);
        if (wait > 0.0f)
            f = 1.0f;
        CompanionMoves::HomeOnPlayer(*this, f, bb::kTwoDegrees);
    }
    // The wait is counted only on calls with rolls set, so it does not start until growth is done.
    // The bomb homes during it but stays in place.
    if (wait > 0.0f) {
        wait -= timeScale;
        return 0;
    }
    CompanionMoves::MoveAlong(*this, 2, Speed() * timeScale);
    moving = 1;
    return 0;
}

void em060b::ActRoll()
{
    Activate();
    switch (step) {
    case 0:
        Scale() = D3DXVECTOR4(0.1f, 0.1f, 0.1f, 1.0f);
        growth = 0.1f;
        wait = 30.0f;
        tickTimer = 0.0f;
        PlaySe(kCueGrow, static_cast<int>(kSounds), 0, 0);
        step = 1;
        break;
    case 1: Grow(0.01f, 2); break;
    case 2:
        fuse = 600.0f;
        step = 3;
        break;
    default:
        flags.fetch_or(0x2u);
        fuse -= timeScale;
        if (fuse <= 0.0f) {
            // The return matters: falling through to CommonBody could report a contact in the same
            // frame and explode a second time.
            Explode(false);
            SetAction(kModeNormal, kActVanish, 0, 0);
            return;
        }
        break;
    }
    // Evaluated after the switch, so a step changed above takes effect at once: the frame that
    // completes growth already tests for contact.
    if (CommonBody(step == 3, step >= 2) != 0) {
        Explode(false);
        SetAction(kModeNormal, kActVanish, 0, 0);
    }
}

int em060b::SeesPlayer(const D3DXVECTOR4& player)
{
    const D3DXVECTOR4 d = player - Position();
    // The offset is turned into the bomb's own axes, so the range test follows the surface it sits
    // on.
    const D3DXVECTOR3 own = CompanionMoves::ToOwn(*this, D3DXVECTOR3(d.x, d.y, d.z));
    const float x = own.x, y = own.y, z = own.z;
    // A radius of 30 across and less than 40 up, with no limit below. Both tests are strict: an
    // offset of 18, 10, 24 gives 324 + 576 = 900 and fails.
    return x * x + z * z < 900.0f && y < 40.0f && IsInCameraCone() != 0 &&
                   !GameFlags::Test(em0600Shared::kFightWord, kHideBit)
               ? 1
               : 0;
}

void em060b::ActAmbush()
{
    Activate();
    switch (step) {
    case 0: step = 1; [[fallthrough]];
    case 1:
        Deactivate();
        if (gPlayer != nullptr && SeesPlayer(gPlayer->centre) != 0) {
            Restore();
            step = 2;
        }
        // Returning here skips CommonBody and the vanish test at the end, so a hidden bomb keeps
        // watching even while kRingBit is clear.
        return;
    case 2:
        Restore();
        Scale() = D3DXVECTOR4(0.1f, 0.1f, 0.1f, 1.0f);
        growth = 0.1f;
        wait = 30.0f;
        tickTimer = 0.0f;
        PlaySe(kCueGrow, static_cast<int>(kSounds), 0, 0);
        step = 3;
        break;
    case 3: Grow(0.02f, 4); break;
    case 4:
        fuse = 300.0f;
        step = 5;
        break;
    case 5:
        flags.fetch_or(0x2u);
        // A body hit cuts the fuse to 30 but does not lengthen a shorter one: 200 becomes 30,
        // while 12 stays 12.
        if (bodyVolume != nullptr && bodyVolume->hit.load() != 0 && fuse > 30.0f)
            fuse = 30.0f;
        fuse -= timeScale;
        // With step now 6, both CommonBody calls below are passed over, and the explosion follows
        // on the next frame.
        if (fuse <= 0.0f)
            step = 6;
        break;
    case 6:
        Explode(true);
        rearmTimer = 120.0f;
        step = 7;
        break;
    default:
        Deactivate();
        rearmTimer -= timeScale;
        // Back to step 0, where the next Update starts watching again; Restore then undoes
        // whatever distance the bomb had rolled.
        if (rearmTimer <= 0.0f)
            step = 0;
        break;
    }
    // Only step 5 can roll and report contact. Steps 2 to 4 take the second call, which just
    // applies the scale and the spin.
    if (step == 5 && CommonBody(true, true) != 0)
        step = 6;
    else if (step != 5 && step < 6)
        CommonBody(false, false);
    // From step 2 on, the re-arm wait included, a clear kRingBit or a missing player ends the
    // ambush without another explosion.
    if (step >= 2 && (!GameFlags::Test(em0600Shared::kFightWord, kRingBit) || gPlayer == nullptr))
        SetAction(kModeNormal, kActVanish, 0, 0);
}

void em060b::ActVanish()
{
    if (step == 0) {
        EspManager::KillByKey(0, this, 0);
        vanish = 121.0f;
        step = 1;
    }
    Deactivate();
    // The count is 121 frames at a channel 1 scale of 1.0, and it stands still while that scale is
    // 0.
    vanish -= TimeScaleManager::GetChannelScale(1);
    if (vanish <= 0.0f)
        Retire();
}
