// gm01d0's frame: the load, the five carried objects, the shots, the
// attack volumes, the cloth, the fade and what the room scripts call.

#include "gimmick/gm01/gm01d0/gm01d0.h"
#include "gimmick/base/SeqAttackCopies.h"
#include "gimmick/gm01/gm01d0/gm01d2.h"
#include "gimmick/gm01/r1a0/gm01c0.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "effectobj/et0002.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cCloth.h"
#include "obj/ChildFanOut.h"
#include "obj/FamilyBody.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gm01d0Frame {

constexpr float kPi = 3.1415927f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventOrScript = 0xC0000000u;
constexpr char kBankFile[] = "gm01d0.dat\\gm01d0.eff";
constexpr char kClothFile[] = "gm01d0.dat\\gm01d0_0_0.clp";
constexpr int kBoneHead = 42, kBoneBody = 1, kBoneWeapon = 43;
constexpr float kVolumeWeight = 9999990.0f;
constexpr std::uint32_t kVolumeFlags = 0x10000;
constexpr std::uint32_t kChildMeshFlag = 0x10;
// Largest random shift of the aim point on each axis, in world units.
constexpr float kSpread = 1.5f;

// Shared by all instances so that the missing bank is reported once. The exchange lets a single
// caller through even if two Inits overlap; relaxed order is enough because the flag guards no
// other data.
std::atomic<bool> gBankReported{false};

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

cGameObj* Live(const cObjRef& ref)
{
    return ObjLiveAs<cGameObj>(ref.Get());
}

D3DXVECTOR3 BoneOrigin(const cModelNode& bone)
{
    return D3DXVECTOR3(bone.world._41, bone.world._42, bone.world._43);
}

} // namespace gm01d0Frame

namespace fr = gm01d0Frame;

gm01d0* AsGm01d0(cObj* object)
{
    return object != nullptr && object->objId == gm01d0::kId ? dynamic_cast<gm01d0*>(object) : nullptr;
}

// The const_cast is there because the slots are indexed through a non-const operator; nothing is
// changed.
cGameObj* gm01d0::PartAt(ePart slot) const
{
    return fr::Live(const_cast<cPartSlots<kParts>&>(parts)[slot]);
}

// Side 1 is the right arm and any other value the left.
gm01d2* gm01d0::Arm(int side) const
{
    return dynamic_cast<gm01d2*>(PartAt(side == 1 ? kPartRightArm : kPartLeftArm));
}

gm01d4* gm01d0::Tail() const { return dynamic_cast<gm01d4*>(PartAt(kPartTail)); }
cGameObj* gm01d0::Followed() const { return fr::Live(followed); }
cCloth* gm01d0::Cloth() const { return cloth_.Get(*this, 0); }
cObjHit* gm01d0::BodyVolume(int n) const { return body_.Get(*this, n); }
// Lists A and B share one member array, A in the first kAttackVolumes places and B right after.
// The bound here keeps A from running into B, and the one in AttackB keeps a negative index from
// landing in A.
cAtHit* gm01d0::AttackA(int n) const { return n < kAttackVolumes ? attack_.Get(*this, n) : nullptr; }
cAtHit* gm01d0::AttackB(int n) const { return n >= 0 ? attack_.Get(*this, kAttackVolumes + n) : nullptr; }

// Sets the value on the body and then on the carried parts, so that they are drawn alike.
// SetSortKeyForced does the same.
void gm01d0::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    parts.Fan().SetMeshFloatPair(a, b);
}

void gm01d0::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    parts.Fan().SetSortKeyForced(v);
}

void gm01d0::SetDisabledAll(int flag)
{
    parts.Fan().SetDisabled(*this, flag);
}

void gm01d0::ReleaseParts()
{
    parts.Release();
}

// Fails only when the model does not load. A missing effect bank, cloth file or first motion
// leaves the object working without it.
int gm01d0::Init()
{
    const bool other = variant == 1 || variant == 2;
    if (FamilyBody::LoadModelOnly(*this, "gm01d0", other ? "gm01d0.dat\\gm01d7.wmb" : "gm01d0.dat\\gm01d0.wmb",
                                  other ? "gm01d0.dat\\gm01d7.wtb" : "gm01d0.dat\\gm01d0.wtb") == 0)
        return 0;
    // Variants 1 and 2 share one model and each hides the other's four meshes: variant 1 hides 5
    // to 8, variant 2 hides 1 to 4.
    if (other)
        for (int i = 0; i < 4; ++i)
            HideMesh(variant == 1 ? 5 + i : 1 + i);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBankFile, &bankSize);
    EspManager::RegisterBank(kId, "gm01d0", bank, bankSize);
    if (EspManager::HasBank(kId) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[gm01d0] %s is not registered: its effects do not show\n", fr::kBankFile);
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);

    clothLoaded = 0;
    std::uint32_t clpSize = 0;
    // The flag is set after the file is found, the cloth member exists and the load succeeds;
    // UpdateCloth relies on it and does nothing otherwise.
    if (const void* clp = FindFile(fr::kClothFile, &clpSize); clp != nullptr)
        if (cCloth* c = Cloth(); c != nullptr && c->LoadClp(clp, clpSize, this, this, 0.5f) != 0)
            clothLoaded = 1;
    SetMeshFlag2(1);
    TargetManager::Add(this);
    SetHp(1, -1);

    static constexpr struct {
        float y, z, radius, height;
        int bone;
    } kVolumes[kBodyVolumes] = {{0.0f, -1.0f, 6.84f, 1.0f, 0},
                                {-4.0f, 0.0f, 2.4f, 4.0f, 2},
                                {-3.0f, 0.0f, 2.4f, 3.0f, 3},
                                {-4.0f, 0.0f, 2.4f, 4.0f, 15},
                                {-3.0f, 0.0f, 2.4f, 3.0f, 16}};
    // One upright capsule for each table row, hung on that row's bone, so the body volumes follow
    // the motion.
    for (int i = 0; i < kBodyVolumes; ++i)
        if (cObjHit* v = BodyVolume(i)) {
            v->SetUprightCapsule(D3DXVECTOR4(0.0f, kVolumes[i].y, kVolumes[i].z, 1.0f), kVolumes[i].radius,
                                 kVolumes[i].height, kVolumes[i].bone, &hitOwner, 0, fr::kVolumeFlags);
            v->weight = fr::kVolumeWeight;
        }

    if (Play(0x021, 0.0f) != 0)
        motion.Update();
    SetAction(kModeNormal, spawnWordA == 1 ? kActStationary : kActHover, 0, 0);
    targetPoint = Position();
    const D3DXMATRIX& r = RotationMatrix();
    // Row 3 of the rotation is the forward axis, so the first look point lies 10 units straight
    // ahead.
    lookPoint = D3DXVECTOR4(Position().x + 10.0f * r._31, Position().y + 10.0f * r._32,
                            Position().z + 10.0f * r._33, 1.0f);
    SetDrawLayer(8);
    SetSortKey(8);
    maxSpeed = 0.2f;
    // The placed orientation is kept as the goal that LevelToReference turns back to.
    reference = r;
    followed.Set(gPlayer);
    fadeAlpha = 1.0f;
    return 1;
}

void gm01d0::CreateChildren()
{
    // Creates one part with the body's variant and puts it in its slot. The flag is tested before
    // the static_cast, which is valid only for a cGameObj.
    const auto make = [this](ePart slot, std::uint32_t id) -> cGameObj* {
        ObjSpawnInfo record;
        record.variant = variant;
        cObj* o = ObjManager::Create(id, &record, -1);
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            return nullptr;
        auto* part = static_cast<cGameObj*>(o);
        AdoptPart(slot, part);
        return part;
    };
    // The effects start after the part has been adopted, so it is already linked to the body. The
    // two arms use the same effect with different sub-numbers.
    if (cGameObj* head = make(kPartHead, kHeadId))
        EspManager::CallEffectOnObject(kId, 70, &timeScaleHandle, head, -1, nullptr, 0);
    if (cGameObj* left = make(kPartLeftArm, kLeftArmId))
        EspManager::CallEffectOnObjectSub(kId, 71, 2, &timeScaleHandle, left, -1, nullptr, 0);
    if (cGameObj* right = make(kPartRightArm, kRightArmId))
        EspManager::CallEffectOnObjectSub(kId, 71, 3, &timeScaleHandle, right, -1, nullptr, 0);
    make(kPartTail, kTailId);
    // The weapon does not go through AdoptPart, which refuses its slot: it hangs on its own bone
    // through cHeldWeapon, turned a quarter round and scaled by 20.
    if (cObj* w = ObjManager::Create(kWeaponId, nullptr, -1)) {
        if (auto* weapon = dynamic_cast<cGameObj*>(w)) {
            cHeldWeapon::AttachTo(weapon, this, fr::kBoneWeapon);
            weapon->Angles().y = fr::kPi * 0.5f;
            weapon->Scale() = D3DXVECTOR4(20.0f, 20.0f, 20.0f, 1.0f);
            cHeldWeapon::SetHeld(weapon, 1);
        }
        // Stored even if the cast above fails, so the slots still hold the object when the parts
        // are released.
        parts[kPartWeapon].Set(w);
    }
    SetMeshFlag(fr::kChildMeshFlag, 1);
    HwDebugPrint("[gm01d0] parts %d\n", parts.CountLive());
}

// Puts the head on its own bone and every other part on the body bone. The head, arm and tail
// classes attach through their link member, which PostUpdate later asks for the parent; other
// classes use the plain bone attachment. A null part or a slot outside head to tail is ignored.
void gm01d0::AdoptPart(ePart slot, cGameObj* part)
{
    if (part == nullptr || slot < kPartHead || slot >= kPartWeapon)
        return;
    const int bone = slot == kPartHead ? fr::kBoneHead : fr::kBoneBody;
    if (auto* head = dynamic_cast<gm01d1*>(part))
        head->link.Attach(this, bone);
    else if (auto* arm = dynamic_cast<gm01d2*>(part))
        arm->link.Attach(this, bone);
    else if (auto* tail = dynamic_cast<gm01d4*>(part))
        tail->link.Attach(this, bone);
    else
        part->AttachToBone(this, bone);
    parts[slot].Set(part);
}

// The effect bank goes last, after the parts that carry effects from it.
void gm01d0::Release()
{
    ReleaseParts();
    cGameObj::Release();
    EspManager::ReleaseBank(kId, 0);
}

void gm01d0::Update()
{
    // Returns before the queue is drained, so drags sent during a freeze wait for the next live
    // frame.
    if (fr::Frozen())
        return;
    // gm01e4's drag of the frame before.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            // Drags are added to the position, so several in one frame add up. Height is not
            // touched.
            if (c.command == gm01c0::kCommandDragX)
                target.Position().x += CommandFloat(c.value);
            else if (c.command == gm01c0::kCommandDragZ)
                target.Position().z += CommandFloat(c.value);
        },
        nullptr);
    // Saved after the drag, so the drag does not count as this object's own movement for the
    // frame.
    SavePrevPosition();
    // Drops a reference that still holds an object which Live no longer accepts.
    if (followed.Get() != nullptr && Followed() == nullptr)
        followed.Clear();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    motion.SetSpeed(timeScale);
    cObj* weapon = parts[kPartWeapon].Get();
    // The weapon is switched on and off together with the body here, and skipped once it is
    // retired.
    if (TestStateBits(1) != 0) {
        Deactivate();
        if (weapon != nullptr && !weapon->IsRetired())
            weapon->Deactivate();
    } else {
        Activate();
        if (weapon != nullptr && !weapon->IsRetired())
            weapon->Activate();
    }
    if (IsActive() != 0)
        Dispatch();
}

void gm01d0::PostUpdate()
{
    if (IsActive() == 0)
        return;
    UpdateAttach();
    UpdateMatrices();
    // The arms' and the tail's bones onto the body: they finished them in
    // their Update (category 10 after the body's 9 in each phase).
    int copied = 0;
    // Copied after UpdateMatrices, which would otherwise overwrite the result. The parent test
    // leaves out an arm that is no longer linked to this body.
    for (int side = 0; side < 2; ++side)
        if (gm01d2* arm = Arm(side); arm != nullptr && arm->link.Parent() == this)
            copied += CopyBonePairs(*arm, arm->Bones(), *this);
    if (gm01d4* tail = Tail(); tail != nullptr && tail->link.Parent() == this)
        copied += CopyBonePairs(*tail, gm01d4::kBones, *this);
    // The bone matrices are rebuilt again only if a copy changed something.
    if (copied > 0)
        UpdateBoneMatrices();
    expression.Update();
    // Comes last because the attack volumes are placed from the finished bones.
    UpdateAttackHits();
}

// Builds list A's volumes from the motion's sequence, then copies each to list B under a second
// attack type. Returns how many were built, 0 if the volumes do not exist.
int gm01d0::UpdateAttackHits()
{
    volumesBuilt = 0;
    // The members looked up once a frame.
    cAtHit* a[kAttackVolumes];
    cAtHit* b[kAttackVolumes];
    for (int i = 0; i < kAttackVolumes; ++i) {
        a[i] = AttackA(i);
        b[i] = AttackB(i);
        // Cleared before the early return below, so a B volume of the last frame never stays on
        // when nothing is built in this one.
        if (b[i] != nullptr)
            b[i]->Reset();
    }
    // The lambda below dereferences a[i] without a test; the last entry of each list stands for
    // the whole list.
    if (a[kAttackVolumes - 1] == nullptr || b[kAttackVolumes - 1] == nullptr)
        return 0;
    static constexpr AttackKindRow kRows[] = {{kTypeA, false}};
    static constexpr AttackTypeTable kKinds{kRows};
    const cSeqAttackFrame frame{0, 0.0f, -1, false, false};
    const int n =
        BuildSeqAttackVolumes(*this, windows, kAttackVolumes, kKinds, frame, [&a](int i) -> cAtHit& { return *a[i]; });
    // List B's volumes hit once.
    for (int i = 0; i < n; ++i)
        if (CopySeqAttackVolume(*this, *a[i], b[i], windows[i], 1, kTypeB, 100.0f, 0.0f))
            b[i]->SetHitsOnce();
    volumesBuilt = n;
    return n;
}

// A pause request lasts one frame and must be renewed by the caller. If it is set for frame 1
// alone, frame 1 skips the cloth, and frame 2 asks for a reset and simulates again. A freeze
// returns early and leaves the request waiting.
void gm01d0::UpdateCloth()
{
    if (fr::Frozen() || clothLoaded == 0)
        return;
    cCloth* c = Cloth();
    if (c == nullptr)
        return;
    if (clothPauseRequest != 0) {
        clothPaused = 1;
    } else {
        if (clothPaused != 0) {
            clothPaused = 0;
            // The cloth's next step starts again from the bones.
            c->resetRequest = 1;
        }
        c->Simulate(timeScale);
    }
    clothPauseRequest = 0;
}

// Fades the body and its parts when they stand between the camera and the player. The alpha moves
// towards its target by one step a call, and min and max stop it exactly there.
void gm01d0::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* bone = GetBone(0);
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (bone == nullptr || camera == nullptr)
        return;
    const D3DXVECTOR4 eye = camera->View().GetEye();
    const D3DXVECTOR3 toBone(bone->world._41 - eye.x, bone->world._42 - eye.y, bone->world._43 - eye.z);
    const D3DXVECTOR3 toPlayer(gPlayer->centre.x - eye.x, gPlayer->centre.y - eye.y, gPlayer->centre.z - eye.z);
    const float boneSq = D3DXVec3Dot(&toBone, &toBone), playerSq = D3DXVec3Dot(&toPlayer, &toPlayer);
    float target = 1.0f;
    // The body must be nearer than the player and within about 37 degrees of the line to them
    // (cosine above 0.8). With the body at 10 units and the player at 15 on one line, the cosine
    // is 1 and it fades. The test for above 0 keeps the division valid.
    if (boneSq < playerSq && boneSq > 0.0f && D3DXVec3Dot(&toBone, &toPlayer) / std::sqrt(boneSq * playerSq) > 0.8f)
        target = kFadeBehind;
    // Closer than 6 units to the camera it fades out completely, whatever the test above chose.
    if (boneSq < 36.0f)
        target = 0.0f;
    float a = std::clamp(fadeAlpha, 0.0f, 1.0f);
    a = a < target ? std::min(a + kFadeStep, target) : std::max(a - kFadeStep, target);
    // During an event or script the fade is dropped at once, without stepping.
    if (GameFlags::Test(fr::kAppWord, fr::kEventOrScript))
        a = 1.0f;
    fadeAlpha = std::clamp(a, 0.0f, 1.0f);
    const float b = brightness;
    const float alpha = fadeAlpha;
    SetColor(b, b, b, alpha);
    parts.Fan().Each([b, alpha](cObj& o) {
        if ((o.flags.load() & kFlagGameObj) != 0)
            static_cast<cGameObj&>(o).SetColor(b, b, b, alpha);
    });
}

// Sets the new target and, if the object is being carried, lets it go where it is.
void gm01d0::SetTargetPoint(const D3DXVECTOR4& point)
{
    targetPoint = point;
    if (GetAttachParent() != nullptr) {
        // The matrices are brought up to date and bone 0's world place is read before the Detach,
        // then written back as the position, so the body carries on from where it was seen.
        UpdateMatrices();
        const cModelNode* bone = GetBone(0);
        const D3DXVECTOR4 at = bone != nullptr
                                   ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f)
                                   : Position();
        cGameObj::Detach(0);
        Position() = at;
    }
    HwDebugPrint("[gm01d0] target (%.1f, %.1f, %.1f)\n", point.x, point.y, point.z);
}

// Turns the body a little towards the up axis of the reference, with both limits scaled by time so
// that slow motion levels more slowly.
void gm01d0::LevelToReference()
{
    const float f = timeScale;
    const D3DXMATRIX r = RotationMatrix();
    const D3DXVECTOR3 up(r._21, r._22, r._23), goal(reference._21, reference._22, reference._23);
    const D3DXVECTOR3 forward(r._31, r._32, r._33);
    D3DXMATRIX turn, turned;
    MatrixTurnToward(&turn, up, goal, forward, 0.01f * f, 0.08726646f * f);
    // The turn is multiplied on the right, so with row vectors it acts in world space after the
    // present rotation.
    D3DXMatrixMultiply(&turned, &r, &turn);
    // About bone 0: its world place stays.
    if (const cModelNode* bone = GetBone(0)) {
        const D3DXVECTOR3 pivot = fr::BoneOrigin(*bone);
        // Swings the object's origin round bone 0. With the bone at (0, 10, 0) and the origin at
        // (0, 0, 0), the arm is (0, -10, 0); if the turn makes it (1, -9.95, 0), the origin moves
        // to (1, 0.05, 0) and the bone stays.
        const D3DXVECTOR3 arm(Position().x - pivot.x, Position().y - pivot.y, Position().z - pivot.z);
        D3DXVECTOR3 moved;
        D3DXVec3TransformNormal(&moved, &arm, &turn);
        Position() = D3DXVECTOR4(pivot.x + moved.x, pivot.y + moved.y, pivot.z + moved.z, Position().w);
    }
    SetRotationMatrix(turned);
    RebuildInverseRotation();
}

// Fires one shot from the arm's shot bone towards a point. The bone is looked up before the shot
// is created, so a lost arm leaves no unstarted shot behind.
void gm01d0::Shoot(int side, const D3DXVECTOR3& aimAt, bool spread, float speed, int type)
{
    gm01d2* arm = Arm(side);
    const cModelNode* bone = arm != nullptr ? arm->GetBone(kShotBone) : nullptr;
    if (bone == nullptr)
        return;
    auto* shot = ObjLiveAs<et0002>(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return;
    const D3DXVECTOR3 start = fr::BoneOrigin(*bone);
    D3DXVECTOR3 aim = aimAt;
    // The aim point is shifted, not the angle, so the spread looks wide up close and narrow far
    // away: 1.5 units is about 8.5 degrees at 10 units and under 1 degree at 100.
    if (spread) {
        aim.x += fr::kSpread * gRandom.RangeFloat(-1.0f, 1.0f);
        aim.y += fr::kSpread * gRandom.RangeFloat(-1.0f, 1.0f);
        aim.z += fr::kSpread * gRandom.RangeFloat(-1.0f, 1.0f);
    }
    D3DXVECTOR3 d = aim - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Scales the direction to the given speed: a target 30 units away at speed 3 multiplies it by
    // 0.1. If the aim is the muzzle itself, the velocity stays zero and the division is skipped.
    if (length > 0.0f)
        d *= speed / length;
    shot->Start(D3DXVECTOR4(start.x, start.y, start.z, 1.0f), D3DXVECTOR4(d.x, d.y, d.z, 0.0f), type);
    ++shotsFired;
}

// Mode 1 aims at the player; other modes, or no player, aim 5 units below the look point. The shot
// comes from the left arm with spread.
void gm01d0::FireVolleyShot(int mode)
{
    const D3DXVECTOR3 aim = mode == 1 && gPlayer != nullptr
                                ? D3DXVECTOR3(gPlayer->Position().x, gPlayer->Position().y, gPlayer->Position().z)
                                : D3DXVECTOR3(lookPoint.x, lookPoint.y - 5.0f, lookPoint.z);
    Shoot(0, aim, true, kVolleySpeed, kVolleyType);
}

void gm01d0::FireAimedShot(int mode)
{
    D3DXVECTOR3 aim(lookPoint.x, lookPoint.y - 5.0f, lookPoint.z);
    // Aims one unit ahead of the player along their facing, so the shot falls just in front of
    // them.
    if (mode == 1 && gPlayer != nullptr) {
        const D3DXMATRIX& r = gPlayer->RotationMatrix();
        aim = D3DXVECTOR3(gPlayer->Position().x + r._31, gPlayer->Position().y + r._32, gPlayer->Position().z + r._33);
    }
    Shoot(0, aim, true, kAimedSpeed, kAimedType);
}

// Fires without spread, from either arm, at a point 3 units below the look point.
void gm01d0::FireTargetShot(int side)
{
    Shoot(side == 1 ? 1 : 0, D3DXVECTOR3(lookPoint.x, lookPoint.y - 3.0f, lookPoint.z), false, kVolleySpeed,
          kVolleyType);
}
