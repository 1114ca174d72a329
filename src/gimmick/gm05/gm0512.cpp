/*
 * Drives one flying attacker from spawn to removal. Init loads the model and readies the hit
 * volumes, then CreateChildren hangs a held part on the body and calls EnterPose, which places it
 * relative to the player. Each frame Update runs the current action, and PostUpdate arms the
 * attacks from the pose that results. Swoop is a step machine that sets the chasing, rising, drift
 * and gap fields, and StepMove turns those into movement, yaw and lean. Both deaths end in Retire,
 * and a swoop that runs to its end goes into QuietDeath by itself.
 */
#include "gimmick/gm05/gm0512.h"

#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <cmath>

namespace swooper {

using SwoopActions = ObjActionTable<gm0512, gm0512::kActions>;

// Both tables follow the order of eAction (swoop, burst, quiet), so a new action needs an entry in
// each at the same place.
constexpr SwoopActions::Handler kSwoopChecks[gm0512::kActions] = {&gm0512::CheckNone, &gm0512::CheckNone,
                                                                  &gm0512::CheckNone};
constexpr SwoopActions::Handler kSwoopBodies[gm0512::kActions] = {&gm0512::Swoop, &gm0512::BurstDeath,
                                                                  &gm0512::QuietDeath};

constexpr AttackKindRow kWindowKindRows[] = {{334, false}, {335, false}, {336, false}};
constexpr AttackTypeTable kWindowKinds{kWindowKindRows};

constexpr float kSwoopPi = 3.1415927f;
constexpr float kHalfTurn = 1.5707964f;
constexpr float kStartUp = 20.0f, kStartBack = -30.0f;
constexpr float kFollowHeight = 0.5f;
constexpr float kTurnRate = 0.1f, kTurnLimit = 0.17453292f;
// The lean scale is 3/pi, so a heading error of 60 degrees or more counts as a full lean of 1, and
// the rest value of 0.1 corresponds to 6 degrees.
constexpr float kLeanScale = 0.95492965f, kLeanRest = 0.1f, kLeanDecay = 0.95f, kLeanRate = 0.03f;
constexpr float kBodyRadius = 5.0f;
constexpr int kBodyFilter = 3;
constexpr float kUprightY = 0.7f;
constexpr std::uint32_t kSwoopAttachRefresh = 0x40000000u;
constexpr std::uint32_t kAllSteep = 0x80000u;
constexpr int kOwnHitEffect = 1, kBurstEffect = 0, kBurnKey = 2, kQuietKey = 1;
constexpr int kBurstCue = 11;
constexpr float kHoldFrames = 121.0f, kChildFrames = 5.0f;

constexpr const char* kHover = "gm0512.dat\\em0060_020.mot";
constexpr const char* kHoverSeq = "gm0512.dat\\em0060_020_0.seq";
constexpr const char* kDive = "gm0512.dat\\em0060_021.mot";
constexpr const char* kDiveSeq = "gm0512.dat\\em0060_021_0.seq";
constexpr const char* kStrike = "gm0512.dat\\em0060_022.mot";
constexpr const char* kStrikeSeq = "gm0512.dat\\em0060_022_0.seq";
constexpr const char* kLeanMotions[2] = {"gm0512.dat\\em0060_027.mot", "gm0512.dat\\em0060_028.mot"};

// The eight mesh groups (-1 ends a row).
constexpr int kMeshGroups[8][15] = {
    {0, 1, 2, 3, 4, 5, -1},
    {0, 2, 3, 7, 8, 18, 19, -1},
    {0, 3, 7, 8, 9, 18, 19, -1},
    {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, -1},
    {6, 7, 8, 10, 14, 15, 18, 19, 22, -1},
    {9, 12, 13, 16, 17, 23, -1},
    {7, 14, 16, 18, 20, -1},
    {8, 15, 17, 19, 21, -1},
};

// A file that is not found gives an empty MotFile instead of an error, so the caller needs no
// check of its own.
MotFile SwoopMotion(const char* path)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

} // namespace swooper

using namespace swooper;

// The id is compared before the cast, so null and objects of another id give null without a
// dynamic_cast.
gm0512* AsGm0512(cObj* object)
{
    return object != nullptr && object->objId == gm0512::kId ? dynamic_cast<gm0512*>(object) : nullptr;
}

// Only the low two bits count, so neighbouring serials start at different sides of the player:
// serial 5 gives index 1 and -3, serial 6 gives index 2 and 6.
float gm0512::StartSide(std::uint32_t index)
{
    constexpr float kSides[4] = {3.0f, -3.0f, 6.0f, -6.0f};
    return kSides[index & 3u];
}

int gm0512::WindowType(int kind)
{
    return kWindowKinds.TypeOf(kind, nullptr);
}

// The attack volumes 0 to kWindows - 1 belong to the sequence windows and the one after them to
// the body; an index outside the windows gives null, so it can't reach the body's volume.
cAtHit* gm0512::WindowVolume(int i) const
{
    return i >= 0 && i < kWindows ? static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, i)) : nullptr;
}

cAtHit* gm0512::BodyAttack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, kWindows));
}

cColck* gm0512::OwnerQuery() const
{
    return static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, 0));
}

// Member 0 is the ground query that Update hands to GroundStep, member 1 this sweep; swapping the
// two would set up each with the other's call.
cColck* gm0512::AttackSweep() const
{
    return static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, 1));
}

cObjHit* gm0512::BodyVolume() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

cMeshCtrl* gm0512::Meshes() const
{
    return static_cast<cMeshCtrl*>(ObjClassMember(*this, ObjMem::MeshCtrl, 0));
}

// ---- set-up and release

int gm0512::Init()
{
    // Returns 0 when the model can't be loaded or the motion layers can't be allocated. Textures
    // and the effect bank may be missing without stopping the set-up.
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("gm0512.dat\\em0060.wmb", &wmbSize);
    const void* wtb = FindFile("gm0512.dat\\em0060.wtb", &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    SetAllBoneFlags(1);
    if (cModelNode* b = GetBone(47))
        b->flags |= 0x8000;
    if (motion.AllocLayers() == 0)
        return 0;
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    SetHome(10000000.0f);
    farFadeWord = 0;
    std::uint32_t bankSize = 0;
    if (const void* bank = FindFile(Row().bankFile, &bankSize); bank != nullptr && bankSize != 0)
        ObjRegisterEffectBank(Row().bank, Row().bankName, bank, bankSize);
    // The scale has to be set before the volumes below, because the attack sweep takes its size
    // from Scale().y and the body capsule its radius from Scale().x.
    Scale() = D3DXVECTOR4(Row().scale, Row().scale, Row().scale, 1.0f);
    TargetManager::Add(this);
    OnMoveObjList::Add(this, 1, 1);
    gravity = 0.01f;
    ground.drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    currencyAmount = Row().drop;
    SetHp(Row().hp, -1);
    if (cDmgWk* v = Volume()) {
        v->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
        v->flags |= 0x2;
    }
    if (cColck* sweep = AttackSweep())
        sweep->BeginAttackSweep(D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f), Scale().y, -1, &colOwner, 2, 2);
    if (cColck* q = OwnerQuery())
        q->BeginOwnerQuery(&colOwner, 2, 0);
    if (cObjHit* body = BodyVolume())
        body->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), Scale().x, 0.0f, -1, &hitOwner, 0, 0);
    if (cMeshCtrl* m = Meshes()) {
        // The -1 has to stop the inner loop: the rest of a short row is filled with zeros, which
        // would otherwise add mesh 0 to the group. The longest row holds 14 meshes and its end
        // mark, exactly 15 entries.
        for (int g = 0; g < 8; ++g)
            for (int i = 0; i < 15 && kMeshGroups[g][i] >= 0; ++i)
                m->Add(*this, g, kMeshGroups[g][i]);
        m->Select(0);
    }
    timeScale = timeScaleHandle.SetChannel(2);
    previousPosition = Position();
    groundFlag = 1;
    lockOnBone = subAimBone = 1;
    SetMeshFlag2(1);
    lastHit = {};
    hitStopLength = 2.0f;
    SetDrawLayer(8);
    SetSortKey(8);
    SetAction(kModeNormal, kSwoop, 0, 0);
    return 1;
}

void gm0512::CreateChildren()
{
    ObjSpawnInfo held;
    held.angles[0] = kHalfTurn;
    // Creation may give nothing, so attaching and ordering are done only for a live child, and the
    // body goes on without the part.
    heldPart.Set(ObjManager::Create(kHeldPartId, &held, -1));
    if (cGameObj* w = LiveChild(heldPart)) {
        cHeldWeapon::AttachTo(w, this, kHeldBone);
        cHeldWeapon::SetFollow(w, 1);
        // The part reads this body's bones: it runs after it.
        ObjKeepUpdateOrder(w, this);
    }
    SetMeshFlag10(1);
    EnterPose();
}

// Resets the action and physics state, shows the first hover frame and puts the body near the
// player. Without a player it stays where it is, and only the pose is built.
void gm0512::EnterPose()
{
    Deactivate();
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    SetAction(kModeNormal, kSwoop, 0, 0);
    ground.physics = 0;
    if (cColck* sweep = AttackSweep())
        sweep->RestartSweep();
    slowedFlag = 1;
    PlayMotionFile(kHover, 0.0f, 0.0f, 1.0f);
    motion.Update();
    if (gPlayer != nullptr) {
        // The offset is turned with w 0, as a direction, then added to the player's position. With
        // unturned axes, serial 0 and the player at the origin, the start is (3, 20, -30).
        const D3DXVECTOR4 at =
            ObjMath::Turned(D3DXVECTOR4(StartSide(serial), kStartUp, kStartBack, 0.0f), AxesOf(*gPlayer));
        Position() = D3DXVECTOR4(gPlayer->Position().x + at.x, gPlayer->Position().y + at.y,
                                 gPlayer->Position().z + at.z, 1.0f);
        SetTargetAngleToPos(gPlayer->centre);
        // A rate of 1 with a limit of pi lets the whole turn happen in this one call, unlike the
        // gradual turn in StepMove.
        TurnToTargetAngle(1.0f, kSwoopPi);
        SetRotationMatrix(gPlayer->RotationMatrix());
        RebuildInverseRotation();
    }
    UpdateMatrices();
}

// The held part is retired here as well as in the deaths, since the body can be released in the
// middle of a swoop. The effect bank goes last, after the base class has let go of its own things.
void gm0512::Release()
{
    RetireChild(heldPart);
    carrierRef.Clear();
    cEnemyObj::Release();
    ObjReleaseEffectBank(Row().bank, 0);
}

void gm0512::Disable()
{
    FanOut(heldPart).SetDisabled(*this, 1);
}

void gm0512::Enable()
{
    FanOut(heldPart).SetDisabled(*this, 0);
}

// The setters from here on pass their value to the held part too, so that it's drawn in step with
// the body.
void gm0512::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(heldPart).SetMeshFloatPair(a, b);
}

void gm0512::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(heldPart).SetSortKeyForced(v);
}

void gm0512::UpdateFade()
{
    cEnemyShapedFrame::UpdateFade();
    // The glow counts only while the body burns; otherwise the factor is 1 and mesh 0 gets red 2,
    // green 0.5 and half the blue that BlueOf gives. The held part takes the plain factors but
    // shares the same fade alpha.
    const float g = burning != 0 ? glow : 1.0f;
    const float b = EnemyShaped::BlueOf(Row(), g);
    if (cModelMesh* m = GetMesh(0))
        m->SetColor(2.0f * g, 0.5f * g, 0.5f * b, fadeAlpha);
    if (cGameObj* w = LiveChild(heldPart))
        w->SetColor(g, g, b, fadeAlpha);
}

// ---- hits

void gm0512::ShowHitEffects(const HitInfo& hit)
{
    // Types above 4 are heavy and 0 to 4 light. A negative type is neither: it can show the
    // generic effect once the cooldown is out, but never the own spark.
    const bool heavy = hit.type > 4;
    const bool light = hit.type >= 0 && hit.type <= 4;
    if (heavy || hitEffectCooldown <= 0.0f) {
        SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
        ++genericEffects;
    }
    // These two types stop at the generic effect and leave the cooldown as it was.
    if (hit.type == 27 || hit.type == 277)
        return;
    // A light hit shows the own spark at most once a cooldown too.
    if (heavy || (light && hitEffectCooldown <= 0.0f)) {
        ::SpawnHitEffect(*this, static_cast<int>(Row().bank), kOwnHitEffect, hit.contact, hit.direction, 4, 0.0f);
        ++ownEffects;
        // Heavy hits restart the cooldown too, so a light hit within the next 10 frames shows
        // nothing, while another heavy one still shows both effects.
        hitEffectCooldown = kHitEffectFrames;
    }
}

// ---- the frame

void gm0512::TickOwnTimers()
{
    // Each timer stops at exactly 0: one at 0.5 with timeScale 1 becomes 0, not -0.5. They run on
    // the object's own time, so slowing it stretches them.
    for (float* t : {&attackCooldown, &spareTimers[0], &spareTimers[1], &hitEffectCooldown})
        if (*t > 0.0f)
            *t = std::max(0.0f, *t - timeScale);
}

void gm0512::Update()
{
    if (ObjectsFrozen())
        return;
    BeginFrameSteps();
    TickOwnTimers();
    SwoopActions::Run(*this, kSwoopChecks, kSwoopBodies, [](gm0512& g) {
        ObjLogFirstEntry("gm0512", g.enteredActions, static_cast<int>(g.serial), g.action);
    });
    // Runs after the action because Swoop clears ground.physics every frame, which keeps gravity
    // and the drift off for as long as the swoop lasts.
    PhysicsDrift();
    gravity = 0.01f;
    StepShake();
    StepGlow();
    hitTaken = 0;
    GroundStep(*this, OwnerQuery(), ground);
    // Rebuilt last, so the matrices include the action's movement and whatever GroundStep changed.
    UpdateMatrices();
}

void gm0512::PhysicsDrift()
{
    if (ground.physics == 0)
        return;
    // Gravity builds up in the velocity's own frame before the turn: at 0.01 and timeScale 1, ten
    // frames add -0.1 to y. The velocity is then turned by the body's angles and rotation matrix,
    // so it follows the body's heading.
    physicsVelocity.y -= gravity * timeScale;
    D3DXMATRIX angles;
    MatrixRotationEuler(&angles, D3DXVECTOR3(Angles().x, Angles().y, Angles().z), EULER_ZYX);
    const D3DXMATRIX m = angles * RotationMatrix();
    const D3DXVECTOR4 v = ObjMath::Turned(D3DXVECTOR4(physicsVelocity.x, physicsVelocity.y, physicsVelocity.z, 0.0f),
                                          m);
    MoveBy(v, timeScale);
}

void gm0512::BuildAttacks()
{
    // The sequence windows are left out while time is nearly stopped or the cooldown runs. The
    // body's own attack below depends on neither and is armed on every call.
    if (timeScale > kSeqAttackMinScale && attackCooldown <= 0.0f) {
        const cSeqAttackFrame frame{0, 0.0f, -1, false, false};
        // The callback dereferences WindowVolume without a check, so the class must own an attack
        // volume for each of the kWindows windows.
        BuildSeqAttackVolumes(*this, windows_, kWindows, kWindowKinds, frame,
                              [this](int i) -> cAtHit& { return *WindowVolume(i); });
    }
    if (cAtHit* body = BodyAttack()) {
        const D3DXVECTOR4 forward = ObjMath::Turned(D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), AxesOf(*this));
        body->SetTypePower(kBodyAttackType, kBodyAttackPower, 0.0f);
        body->SetSphereDir(kBodyFilter, &hitOwner, Position(), kBodyRadius, forward);
    }
}

void gm0512::PostUpdate()
{
    if (ObjectsFrozen())
        return;
    // When this flag is set the matrices are built again first, so the attacks and the up vector
    // below use the current ones.
    if (GameFlags::Test(ObjFlags::kAppWord, kSwoopAttachRefresh))
        UpdateMatrices();
    UpdateMoveDelta();
    expression.Update();
    // A body without hp arms nothing, so it can't hurt the player during its death.
    if (hp > 0)
        BuildAttacks();
    if (const cMeshCtrl* m = Meshes())
        m->Apply();
    const D3DXVECTOR4 up = ObjMath::Turned(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), AxesOf(*this));
    // 0.7 is the cosine of about 45.6 degrees: a tilt of 30 degrees gives 0.87 and stays 0, a tilt
    // of 60 gives 0.5 and sets it.
    ground.tilted = up.y < kUprightY ? 1 : 0;
    if (GameFlags::Test(ObjFlags::kAppWord, kAllSteep))
        ground.tilted = 0;
}

// ---- the swoop

void gm0512::StepMove(bool facing)
{
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Kept from before the turn below, since the lean takes its sign from the yaw actually turned
    // in this call.
    const float yawBefore = Angles().y;
    // Chasing follows the player, not chasing flies along the stored drift. Chasing without a
    // player does neither, so the body then moves by root motion and perhaps height alone.
    if (chasing != 0 && gPlayer != nullptr) {
        // Horizontally, gap units short of the player, in the body's frame.
        const D3DXVECTOR4 local = ToObjectFrame(gPlayer->centre);
        const float length = std::sqrt(local.x * local.x + local.z * local.z);
        // Directly above or below the player the horizontal length is 0, and the guard gives a
        // zero direction instead of a division by zero.
        const float nx = length > 0.0f ? local.x / length : 0.0f;
        const float nz = length > 0.0f ? local.z / length : 0.0f;
        // A player 50 ahead with a gap of 30 gives a move of 20 forward; at 20 ahead it gives -10,
        // so the body backs off.
        const D3DXVECTOR4 shortOfPlayer(local.x - nx * approachGap, 0.0f, local.z - nz * approachGap, 0.0f);
        const D3DXVECTOR4 move = ObjMath::Turned(shortOfPlayer, AxesOf(*this));
        ground.drift = D3DXVECTOR4(move.x, move.y, move.z, 1.0f);
        // From 30 down to 8 takes 220 frames at timeScale 1, so a hover of 120 frames ends with a
        // gap of about 18, and it goes on shrinking while chasing stays set.
        approachGap = std::max(kLeastGap, approachGap - kGapStep * timeScale);
        MoveBy(ground.drift, timeScale);
    } else if (chasing == 0) {
        // Here the drift is in the body's frame and is turned on each call, whereas the chase
        // above stores it already turned into world axes.
        const D3DXVECTOR4 ahead(ground.drift.x, ground.drift.y, ground.drift.z, 0.0f);
        MoveBy(ObjMath::Turned(ahead, AxesOf(*this)), timeScale);
    }
    if (rising != 0)
        RiseToPlayer(*this, followHeight);
    if (facing && chasing != 0 && gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->centre);
        TurnToTargetAngle(kTurnRate, kTurnLimit);
    }
    // The decay below isn't scaled by timeScale, so without this check the lean would fade while
    // time stands still.
    if (timeScale > 0.0f) {
        const float t = std::min(1.0f, std::fabs(WrapAngle(targetAngle - Angles().y)) * kLeanScale);
        if (t <= kLeanRest) {
            lean *= kLeanDecay;
        } else {
            const float k = kLeanRate * timeScale;
            const float turn = WrapAngle(Angles().y - yawBefore);
            // The lean eases towards plus or minus t. An error of 30 degrees gives t 0.5, so with
            // k 0.03 the first frame of a positive turn takes the lean from 0 to 0.015. A frame
            // without any turn counts as negative.
            lean = (1.0f - k) * lean + (turn > 0.0f ? k * t : -k * t);
        }
    }
}

void gm0512::Swoop()
{
    cHeldWeapon::RaiseRequestA(LiveChild(heldPart));
    ground.physics = 0;
    switch (step) {
    case 0:
        PlayMotionFile(kHover, 20.0f, 0.0f, timeScale, 0, kHoverSeq);
        lean = 0.0f;
        for (int i = 0; i < 2; ++i)
            leanLayers_[i] = motion.AddLayer(SwoopMotion(kLeanMotions[i]), 0.0f, 0);
        swoopTimer = kHoverFrames;
        followHeight = kFollowHeight;
        approachGap = kStartGap;
        chasing = 1;
        rising = 1;
        step = 1;
        break;
    case 1:
        // The lean is split over two layers by its sign, and one of them has weight 0: -0.4 gives
        // the first layer 0.4 and the second 0. A layer that wasn't made is skipped.
        if (leanLayers_[0] != nullptr)
            leanLayers_[0]->weight = lean > 0.0f ? 0.0f : -lean;
        if (leanLayers_[1] != nullptr)
            leanLayers_[1]->weight = lean > 0.0f ? lean : 0.0f;
        motion.Update();
        swoopTimer -= timeScale;
        if (swoopTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        PlayMotionFile(kDive, 20.0f, 0.0f, timeScale, 0, kDiveSeq);
        // Only the hover step writes the layer weights; the pointers are dropped here so that none
        // is kept past the change of motion.
        leanLayers_[0] = leanLayers_[1] = nullptr;
        rising = 0;
        step = 3;
        break;
    case 3:
        if (motion.Update() != 0) {
            step = 4;
            break;
        }
        // Until the sequence raises this flag the body still chases, without turning. From then on
        // it flies straight ahead by kDiveSpeed a frame, 50 units in 20 frames at timeScale 1.
        if (motion.seq.TestFlagA(kDiveFlag) != 0) {
            followHeight = kFollowHeight;
            chasing = 0;
            rising = 1;
            ground.drift = D3DXVECTOR4(0.0f, 0.0f, kDiveSpeed, 1.0f);
        }
        break;
    case 4:
        PlayMotionFile(kStrike, 3.0f, 0.0f, timeScale, 0, kStrikeSeq);
        repeatCount = 1;
        step = 5;
        break;
    default:
        // With a repeat count of 1 the first end of the strike motion brings it to 0 and starts
        // the quiet death. The return skips StepMove, because the action has already changed.
        if (motion.Update() != 0 && --repeatCount < 1) {
            SetAction(mode, kQuietDeath, 0, 0);
            return;
        }
        break;
    }
    // The step is read after the switch, so facing already stops in the frame in which the hover
    // timer runs out.
    StepMove(step <= 1);
}

// ---- the deaths

void gm0512::BurstDeath()
{
    // The clock is held for the steps before the burst only; later steps count their timers by
    // timeScale.
    if (step < 2) {
        StillClock();
        slowedFlag = 1;
    }
    DeathFrame();
    switch (step) {
    case 0:
        // The drop, the combo bonus and the kill count belong in step 0, which runs once; in a
        // later step they would be given again each frame.
        BeginDeath();
        DropOnDeath();
        AddComboBonusOnce();
        CountSlowKill();
        deathTimers[0] = 30.0f;
        deathTimers[1] = 1.0f;
        StartBurn();
        ObjKillEffectsByKey(kBurnKey, this, 0);
        step = 1;
        break;
    case 1:
        // Waits until the glow has reached its top before bursting, so the burst has no fixed
        // frame.
        if (glow >= Row().glowTop) {
            PlaySe(kBurstCue, static_cast<int>(Row().soundTable), 0, 0);
            const cModelNode* b = GetBoneCount() > 0 ? GetBone(0) : nullptr;
            // The burst sits on bone 0, or on the object's position if the model has no bones. Its
            // direction runs from there to the last hit's contact, with w cleared because it's a
            // direction.
            const D3DXVECTOR4 at = b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f)
                                                : Position();
            D3DXVECTOR4 toward = lastHit.contact - at;
            toward.w = 0.0f;
            ::SpawnHitEffect(*this, static_cast<int>(Row().bank), kBurstEffect, at, toward, 0, 0.0f);
            step = 2;
            slowRamp = 1.0f;
        }
        break;
    case 2:
        holdTimer = kHoldFrames;
        childCountdown = kChildFrames;
        step = 3;
        break;
    default:
        if (childCountdown > 0.0f) {
            childCountdown -= timeScale;
        } else {
            // Gone from sight while the hold runs out.
            Deactivate();
            RetireChild(heldPart);
        }
        if (HoldDone()) {
            // Repeated here in case the hold ends before the child countdown does.
            RetireChild(heldPart);
            Deactivate();
            Retire();
        }
        break;
    }
}

void gm0512::QuietDeath()
{
    // Removes the body without drop, bonus or burst effect. It's inactive from the first frame,
    // and the hold only delays the moment at which it is retired.
    slowedFlag = 1;
    DeathFrame();
    if (step == 0) {
        BeginDeath();
        ObjKillEffectsByKey(kQuietKey, this, 0);
        step = 1;
        holdTimer = kHoldFrames;
    }
    Deactivate();
    if (HoldDone()) {
        releasedWord = 1;
        RetireChild(heldPart);
        Retire();
    }
}
