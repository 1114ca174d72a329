// em0400's arena objects: em0406, the long body that circles the arena
// centre after the player's bearing and strikes through its sequence's
// windows; em040a, the prop that plays its three motions and retires; and
// em040e, the invisible collision body that keeps under the player at the
// effect height field's height.

#include "enemy/em0400.h"
#include "enemy/em0400/em0400Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/HitShapeBuild.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em0400Arena {

constexpr int kNoKey = static_cast<int>(0x80000000u);
// em0406's centre bone (its lights' and draw's centre).
constexpr int kCentreBone = 4;
// em040a: its sort key and its object flag 0x800.
constexpr std::uint32_t kPropSortKey = 2;
constexpr std::uint32_t kPropObjectFlag = 0x800;
constexpr int kOpenEffect = 88;
constexpr float kPlayerReach = 100.0f;
constexpr float kHeightRate = 0.1f;
// em0406's body spheres: bone and offset along its z.
struct cBodySphere {
    int bone;
    float z;
};
// Entry i belongs to body hit i, so the list must stay as long as kBodyHits; entries left out
// would be zero and put their spheres on bone 0.
constexpr cBodySphere kBody[em0406::kBodyHits] = {{5, 8.0f}, {5, 4.0f}, {5, 0.0f}, {4, 3.0f}, {4, 0.0f}, {3, 2.5f},
                                                  {3, 0.0f}, {2, 2.0f}, {2, 0.0f}, {1, 2.0f}, {1, 0.0f}};
// em040e: a fifth of the way a frame, never more than 0.2 above the player.
constexpr float kFieldShare = 0.2f, kAbovePlayer = 0.2f;

using em0400Shared::Halted;

// em0406 counts its removal on this global scale rather than on its own timeScale field.
float WorldScale()
{
    return GlobalTimeScaleHandles[2].GetScale();
}

} // namespace em0400Arena

namespace ar = em0400Arena;

// ---- em0406

const MotionNames& em0406::Motions()
{
    // Built on the first call and shared by every em0406 after that.
    static const MotionNames names("em0406.dat", "em0406", "em0406");
    return names;
}

// Only gathers the hit and attack objects from the member records. The shapes are set in Init,
// since they hang on bones that exist only once the model is loaded.
em0406::em0406(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kBodyHits; ++i)
        bodyHits_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

int em0406::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0406", "em0406.dat\\em0406.wmb", "em0406.dat\\em0406.wtb") == 0)
        return 0;
    SetAllBoneFlags(cModelNode::kScaleCompensation);
    timeScale = timeScaleHandle.SetChannel(2);
    SetDrawLayer(8);
    SetSortKey(8);
    SetCenterBone(ar::kCentreBone);
    SetMeshFlag8(0);
    if (const MotFile m = Motions().FindMotion(0x000))
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    // One update and a matrix pass put the skeleton into the opening pose during Init, so the
    // bones do not wait for the first frame.
    motion.Update();
    UpdateMatrices();
    // It stands on the player's ground and rides it as the ground moves.
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    for (int i = 0; i < kBodyHits; ++i)
        if (cObjHit* h = bodyHits_[i]) {
            h->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, ar::kBody[i].z, 1.0f), 4.0f, 0.0f, ar::kBody[i].bone,
                                 &hitOwner, 4, 0x10000);
            h->weight = 9999990.0f;
        }
    flags.fetch_or(kFlagBodyPush);
    SetAction(kModeNormal, 0, 0, 0);
    return 1;
}

// Moves one bearing toward the other, both in radians around the arena centre. Rate and step are
// both scaled by time, so at half speed each is halved.
float em0406::NextBearing(float own, float player, float scale)
{
    return ApproachAngle(own, player, kTurnRate * scale, kTurnStep * scale);
}

void em0406::FollowPlayer(bool ringOn)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& c = em0400::ArenaCentre;
    const D3DXMATRIX& pr = gPlayer->RotationMatrix();
    const D3DXVECTOR4& pp = gPlayer->Position();
    // Takes the point kPlayerReach behind the player's local y axis, seen from above. For an
    // upright player the axis is (0, 1, 0) and the point is the player's own position; if the axis
    // lies along +x, the point is 100 units toward -x.
    const float px = pp.x - ar::kPlayerReach * pr._21, pz = pp.z - ar::kPlayerReach * pr._23;
    // With x as the first argument, bearing 0 points along +z and a quarter turn along +x. The
    // ring placement below uses sine for x and cosine for z to match.
    const float playerBearing = std::atan2(px - c.x, pz - c.z);
    D3DXVECTOR4& at = Position();
    const float own = std::atan2(at.x - c.x, at.z - c.z);
    const float bearing = NextBearing(own, playerBearing, timeScale);
    // Off the ring the computed bearing goes unused and x and z stay put, but height and facing
    // are still updated.
    if (ringOn) {
        at.x = c.x + kRing * std::sin(bearing);
        at.z = c.z + kRing * std::cos(bearing);
    }
    // Closes a tenth of the height gap per frame at normal speed: a gap of 10 becomes 9, then 8.1.
    at.y += (pp.y - kBelowPlayer - at.y) * ar::kHeightRate * timeScale;
    // The long axis (local y) at the centre, local z the up reference.
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR3 axis(r._21, r._22, r._23), up(r._31, r._32, r._33);
    D3DXVECTOR3 toCentre(c.x - at.x, 0.0f, c.z - at.z);
    const float len = std::sqrt(toCentre.x * toCentre.x + toCentre.z * toCentre.z);
    // Directly over the centre there is no direction to face; skipping the turn avoids a division
    // by zero and keeps the old rotation.
    if (len > 0.0f) {
        toCentre *= 1.0f / len;
        D3DXMATRIX turn;
        MatrixTurnToward(&turn, axis, toCentre, up, 1.0f, 3.1415927f);
        D3DXMATRIX next;
        // Matrices act on row vectors, so the turn on the right is applied after the present
        // rotation, in world space. Swapping the operands would turn about the body's own axes.
        D3DXMatrixMultiply(&next, &r, &turn);
        SetRotationMatrix(next);
        // The stored inverse has to be rebuilt after the rotation changes, or the two would
        // disagree.
        RebuildInverseRotation();
    }
}

void em0406::Update()
{
    if (ar::Halted())
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    const auto play = [this](int n, std::uint32_t playFlags) {
        const MotFile m = Motions().FindMotion(n);
        if (!m)
            return;
        std::uint32_t size = 0;
        if (const void* seq = Motions().FindSequence(n, 0, &size))
            motion.PlaySeq(m, seq, size, 0.0f, 0.0f, 1.0f, playFlags, 0);
        else
            motion.Play(m, 0.0f, 0.0f, 1.0f, playFlags, 0);
    };
    // Even steps start something and odd steps run it. Starting a motion moves to the odd step at
    // once, so the block below updates it in the same frame; its end raises step to the next even
    // number. Step 5 thus leads to 6, which sets the removal timer on the next update.
    switch (step) {
    case 0:
        play(0x000, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectC, em0400::kOwner, ar::kOpenEffect, &timeScaleHandle,
                                       this, ar::kNoKey, nullptr, 0);
        step = 1;
        break;
    case 2:
        play(0x001, 64);
        step = 3;
        break;
    case 4:
        play(0x002, 0);
        step = 5;
        break;
    case 6:
        removeTimer = RetireAfter::kFrames;
        step = 7;
        break;
    default:
        break;
    }
    if (step == 7) {
        Deactivate();
        if (RetireAfter::Tick(removeTimer, ar::WorldScale())) {
            RetireAfter::Finish(*this);
            // Leaves before the sequence events below, so a finished object fires none.
            return;
        }
    } else if (step >= 1 && step <= 5) {
        // Only step 3, the middle motion, circles the arena; the opening and closing motions turn
        // and change height in place.
        FollowPlayer(step == 3);
        if (motion.Update() != 0)
            ++step;
    }
    ObjFireSeqEvents(*this);
}

void em0406::PostUpdate()
{
    if (ar::Halted())
        return;
    // The matrices come first so that the attack volumes are built on this frame's bones.
    UpdateMatrices();
    UpdateAttacks();
}

// Maps a sequence window's kind to its attack number, filter and extra value. The defaults above
// the switch hold for each kind but 3, which sets filter 4 and extra 0; a kind outside 1 to 3 gets
// attack 331.
void em0406::WindowAttack(int type, int* attack, int* filter, float* extra)
{
    *filter = 0;
    *extra = 120.0f;
    switch (type) {
    case 1:
        *attack = 362;
        break;
    case 2:
        *attack = 404;
        break;
    case 3:
        *attack = 401;
        *filter = 4;
        *extra = 0.0f;
        break;
    default:
        *attack = 331;
        break;
    }
}

void em0406::UpdateAttacks()
{
    // Returns before the reset, so at or below this time scale the volumes stay as the last full
    // pass left them.
    if (timeScale <= kSeqAttackMinScale)
        return;
    // Every volume is cleared before the open windows are rebuilt. If three windows were open last
    // frame and one is now, volumes 1 and 2 stay reset instead of striking on.
    for (int i = 0; i < kAttackVolumes; ++i)
        attackVolume(i).Reset();
    const int n = motion.seq.GetActiveWindows(attackWindows, kAttackVolumes);
    for (int i = 0; i < n; ++i) {
        int type = 0, filter = 0;
        float extra = 0.0f;
        WindowAttack(attackWindows[i].kind, &type, &filter, &extra);
        BuildHitShape(*this, &attackVolume(i), attackWindows[i], filter, type, 1.0f, extra, -1, 0);
    }
}

void em0406::UpdateFade()
{
    em0400Shared::FadePiece(*this, em0400Shared::BonesNearEye(*this, 0, 5));
}

// ---- em040a

const MotionNames& em040a::Motions()
{
    static const MotionNames names("em040a.dat", "em040a", "em040a");
    return names;
}

em040a::em040a(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cGameObj>(cls, storage) {}

int em040a::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("em040a.dat\\em040a.wmb", &wmbSize);
    const void* wtb = FindFile("em040a.dat\\em040a.wtb", &wtbSize);
    // The order matters: loading is tried only if the model file was found, and layers are
    // allocated only after the model has loaded.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0 || motion.AllocLayers() == 0)
        return 0;
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(1);
    SetAllBoneFlags(cModelNode::kScaleCompensation);
    SetAction(kModeNormal, 0, 0, 0);
    SetDrawLayer(7);
    SetSortKey(ar::kPropSortKey);
    flags.fetch_or(ar::kPropObjectFlag);
    SetMeshFlag8(0);
    return 1;
}

void em040a::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // There is one action only, so any positive number is put back to 0; ActPlay runs regardless
    // and is driven by step alone.
    if (action > 0)
        action = 0;
    ActPlay();
    // ActPlay may have retired the object in this very call, in which case no sequence events are
    // fired.
    if (!IsRetired())
        ObjFireSeqEvents(*this);
}

void em040a::ActPlay()
{
    // Half the even step is the motion number: 0, 2 and 4 play motions 0, 1 and 2. The odd step
    // that follows waits for the end.
    if (step == 0 || step == 2 || step == 4)
        if (const MotFile m = Motions().FindMotion(step / 2)) {
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
            ++step;
        }
    if (step >= 0 && step <= 5) {
        // A motion missing from the pack counts as ended.
        if (!motion.GetMotion() || motion.Update() != 0)
            ++step;
        // The end of the last motion takes step from 5 to 6 and returns here, so deactivation
        // starts on the next update.
        return;
    }
    if (step == 6)
        step = 7;
    if (step == 7) {
        Deactivate();
        if (RetireAfter::Tick(timer, timeScale)) {
            // Step 8 matches no branch above, so a further call would not retire the object again.
            step = 8;
            Retire();
        }
    }
}

void em040a::PostUpdate()
{
    // Once ActPlay deactivates the prop, its matrices stay at the last pose.
    if (IsActive())
        UpdateMatrices();
}

// ---- em040e

em040e::em040e(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage) {}

int em040e::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em040e", "em040e.dat\\em040e.wmb", "em040e.dat\\em040e.wtb") == 0)
        return 0;
    // The model is loaded but not drawn; the object serves only through the collision made from
    // its pack.
    HideAllMeshes();
    collision = CreateCollisionFromPack(0, -1, 1);
    return 1;
}

// Eases toward the field, then caps the result only if the field is above the player. From 0 with
// the field at 10 and the player at 1, the share gives 2.0 and the cap lowers it to 1.2. From 5
// with the field at 0.5 it gives 4.1, uncapped.
float em040e::FollowHeight(float now, float field, float playerY)
{
    float y = ar::kFieldShare * field + (1.0f - ar::kFieldShare) * now;
    if (field > playerY)
        y = std::min(y, playerY + ar::kAbovePlayer);
    return y;
}

void em040e::PostUpdate()
{
    if (gPlayer != nullptr) {
        const D3DXVECTOR4& p = gPlayer->Position();
        Position().x = p.x;
        Position().z = p.z;
        float h = 0.0f;
        // The body snaps to the player's x and z, but its height changes only when the field gives
        // a value there; otherwise the last height is kept.
        if (EspManager::HeightAt(p, &h) == 1)
            Position().y = FollowHeight(Position().y, h, p.y);
    }
    UpdateMatrices();
}
