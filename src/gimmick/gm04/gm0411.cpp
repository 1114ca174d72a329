/*
 * Runs a spinning wheel as a set of actions: Update fetches the time scale, calls the current
 * action's handler, refreshes the matrices and then starts or stops the loop sound. Handlers share
 * the arming count kept by Arm, the collision mesh's attribute bits and the speed fields, and use
 * step for the phase within an action. Spin and hazard place attack boxes only once armed and
 * outside slow motion. Hazard and reverse hand over to each other, while StartIfNot takes requests
 * from outside.
 */
#include "gimmick/gm04/gm0411.h"

#include "gimmick/base/GimmickPackMotion.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <atomic>
#include <cmath>

namespace {

using Gm0411Actions = ObjActionTable<gm0411, gm0411::kActionCount>;

// Null until SetPartEffectHook is called; its release store pairs with the acquire load in
// PlayParentEffect.
std::atomic<gm0411::PartEffectFn> gGm0411PartEffect{nullptr};

constexpr int kGm0411AttackType = 405, kGm0411HazardType = 413, kGm0411Power = 200;
constexpr int kGm0411ReverseFrames = 180, kGm0411HazardWait = 180, kGm0411HazardLimit = 1800;
constexpr float kGm0411Fling = 0.1f, kGm0411Drag = 0.99f;
constexpr float kGm0411TurnX = 0.05235988f, kGm0411TurnY = 0.034906585f;

const D3DXVECTOR4 kGm0411BoxA(7.2f, 7.2f, 1.6f, 0.0f);
const D3DXVECTOR4 kGm0411BoxB(4.2f, 4.2f, 1.2f, 0.0f);

bool Gm0411Slow() { return SlowMotionManager::IsRunning() != 0; }

} // namespace

int gm0411::StartActionOf(int placementVariant)
{
    // Variants pass straight through as action numbers, so eAction must keep its first three
    // values; 3 or -1 gives spin A, and reverse, fling and stop cannot be starting actions.
    return placementVariant >= 0 && placementVariant <= 2 ? placementVariant : kActionSpinA;
}

int gm0411::ParentEffectOf(int childIndex)
{
    switch (childIndex) {
    case 4: return 6;
    case 5: return 7;
    case 6: return 8;
    case 9: return 9;
    case 10: return 10;
    default: return -1;
    }
}

void gm0411::SetPartEffectHook(PartEffectFn fn)
{
    gGm0411PartEffect.store(fn, std::memory_order_release);
}

cAtHit* gm0411::AttackA() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

cAtHit* gm0411::AttackB() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 1));
}

const char* gm0411::BankName() const
{
    return objId == kIdGm0412 ? "gm0412" : objId == kIdGm0413 ? "gm0413" : "gm0411";
}

int gm0411::Init()
{
    if (InitModel() == 0)
        return 0;
    EnableCollision();
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    SetHitMesh(collisionMesh);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    if (const MotFile m = OwnPackMotion(ownPack, 0)) {
        const int s = ownPack.IndexByExt("seq", 0);
        const void* seq = s >= 0 ? ownPack.GetData(s) : nullptr;
        const std::uint32_t seqSize = s >= 0 ? ownPack.GetSize(s) : 0;
        motion.PlaySeq(m, seq, seqSize, 0.0f, 0.0f, 1.0f, 0, 0);
    }
    speed = 1.0f;
    SetAction(kModeNormal, StartActionOf(variant), 0, 0);
    reArmA = reArmB = 0.0f;
    speedMultiplier = 1.0f;
    armed = 0;
    framesSinceInit = 0;
    counter = 0;
    // AttachTo has to follow Init, or this line would wipe the child index it wrote.
    childIndex = -1;
    soundLoopOn = 0;
    soundId = 0;
    UpdateMatrices();
    return 1;
}

void gm0411::Release()
{
    if (IsMachinePart())
        SoundStopCueOnObject(BankName(), 0, this, 0.0f);
    owner.Clear();
    cRoomObj::Release();
}

void gm0411::Update()
{
    static constexpr Gm0411Actions::Handler kTable[kActionCount] = {
        &gm0411::ExecSpinA,   &gm0411::ExecSpinB, &gm0411::ExecSpinHazard,
        &gm0411::ExecReverse, &gm0411::ExecFling, &gm0411::ExecStop};
    timeScale = timeScaleHandle.GetScale();
    Gm0411Actions::Run(*this, kTable);
    UpdateMatrices();
    // soundLoopOn makes this act on changes only: one start and one stop for each switch of the
    // flag, not one per frame.
    const bool silenced = (GameFlags::Get(2) & kSilenceFlag) != 0;
    if (!silenced && soundLoopOn == 0) {
        if (IsMachinePart())
            soundId = SoundPlaySeOnObject(BankName(), 0, this, -1);
        soundLoopOn = 1;
    } else if (silenced && soundLoopOn != 0) {
        if (IsMachinePart())
            SoundStopById(soundId, 0.0f);
        soundLoopOn = 0;
    }
}

void gm0411::StartIfNot(int a)
{
    // A repeated request must not restart a running action: calling StartAction4 each frame leaves
    // the fling's speed alone.
    if (action != a)
        SetAction(kModeNormal, a, 0, 0);
}

void gm0411::PlayParentEffect()
{
    const int effect = ParentEffectOf(childIndex);
    cObj* machine = owner.Get();
    if (effect < 0 || machine == nullptr || machine->objId != kIdMachine)
        return;
    if (const PartEffectFn fn = gGm0411PartEffect.load(std::memory_order_acquire))
        fn(machine, effect);
}

// Counts calls rather than frames: handlers that skip it, such as ExecFling, leave the count
// standing. The 101st call sets armed, which then holds until the next Init.
bool gm0411::Arm()
{
    ++framesSinceInit;
    if (framesSinceInit > kArmFrames)
        armed = 1;
    return armed != 0;
}

// Reduces the direction to the player to a sign on z. A wheel at z 10 and a player at z 4 give dz
// -6 and so (0, 0, -1); equal z, or no player, leaves +1.
D3DXVECTOR4 gm0411::FaceDirection(bool fromCentres)
{
    D3DXVECTOR4 dir(0.0f, 0.0f, 1.0f, 0.0f);
    if (gPlayer == nullptr)
        return dir;
    const D3DXVECTOR4 from = fromCentres ? centre : Root().translation;
    const D3DXVECTOR4 to = fromCentres ? gPlayer->centre : gPlayer->Root().translation;
    const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length > 0.0f && dz / length < 0.0f)
        dir.z = -1.0f;
    return dir;
}

void gm0411::SetBox(cAtHit* a, int type, int power, const D3DXVECTOR4& halfExtents, int side, bool fromCentres)
{
    if (a == nullptr)
        return;
    // Set with every box because the first attack object serves both spin, as type 405, and
    // hazard, as type 413.
    a->SetTypePower(type, power, 0.0f);
    a->SetBoxOnBoneDir(side, &hitOwner, -1, Root().world, halfExtents, FaceDirection(fromCentres));
}

// Uses collisionMesh untested, so callers must have passed CanAttack.
void gm0411::SetFaceAttack(const D3DXVECTOR4& halfExtents)
{
    motion.SetSpeed(speedMultiplier * speed);
    collisionMesh->SetAttrBitChain(1);
    SetBox(AttackA(), kGm0411AttackType, kGm0411Power, halfExtents, 0, false);
}

void gm0411::AdvanceMotion(float rate)
{
    motion.SetSpeed(rate);
    motion.Update();
}

// Without spawnWordA equal to 1 the wheel merely turns: it neither counts toward arming nor places
// a box. In slow motion it clears attribute bit 1 instead of attacking.
void gm0411::Spin(const D3DXVECTOR4& halfExtents)
{
    if (spawnWordA == 1) {
        if (Gm0411Slow()) {
            // Arm stands first so the call is counted even when there is no mesh.
            if (Arm() && collisionMesh != nullptr)
                collisionMesh->ClearAttrBitChain(1);
        } else if (Arm() && CanAttack()) {
            SetFaceAttack(halfExtents);
        }
    }
    AdvanceMotion(timeScale * speedMultiplier * speed);
}

void gm0411::ExecSpinA() { Spin(kGm0411BoxA); }

void gm0411::ExecSpinB() { Spin(kGm0411BoxB); }

void gm0411::ExecSpinHazard()
{
    if (collisionMesh != nullptr)
        collisionMesh->ClearAttrBitsChain();
    if (Gm0411Slow()) {
        if (Arm() && collisionMesh != nullptr) {
            collisionMesh->ClearAttrBitChain(1);
            collisionMesh->SetAttrBitChain(0);
            AdvanceMotion(kSlowSpeed);
        }
    } else {
        Arm();
        motion.SetSpeed(speedMultiplier * speed);
        if (CanAttack()) {
            collisionMesh->ClearAttrBitChain(1);
            collisionMesh->ClearAttrBitChain(0);
            cAtHit* a = AttackA();
            cAtHit* b = AttackB();
            // A hit sets 60 and the countdown below takes 1 in the same frame, so no box is placed
            // for 59 frames and it returns on the 60th, counting the hit frame. The second attack
            // does the same with 120.
            if (a != nullptr && a->hit.load(std::memory_order_relaxed) != 0) {
                reArmA = kReArmA;
                a->Reset();
            }
            if (reArmA > 0.0f)
                reArmA -= 1.0f;
            if (reArmA <= 0.0f)
                SetBox(a, kGm0411HazardType, kGm0411Power, D3DXVECTOR4(7.2f, 7.2f, 0.5f, 0.0f), 0, true);
            if (b != nullptr && b->hit.load(std::memory_order_relaxed) != 0) {
                reArmB = kReArmB;
                b->Reset();
            }
            if (reArmB > 0.0f)
                reArmB -= 1.0f;
            if (reArmB <= 0.0f)
                SetBox(b, kGm0411AttackType, 0, D3DXVECTOR4(7.2f, 7.2f, 1.3f, 0.0f), 1, true);
        }
        motion.Update();
    }
    switch (step) {
    case 0:
        speed = 1.0f;
        counter = 0;
        if (objId == kId)
            SoundPlaySeOnObject("gm0411", 0, this, -1);
        step = 1;
        break;
    case 1:
        // On other difficulties the wheel stays in this step and never reverses by itself.
        if (gGameProgress.difficulty == 4)
            step = 2;
        break;
    default:
        ++counter;
        // Chance applies from count 181 on, and 1800 forces the change; the limit is tested first,
        // so no random number is drawn then.
        if (counter >= kGm0411HazardLimit ||
            (counter > kGm0411HazardWait && random.RangeUInt(0, 300) < 2))
            SetAction(kModeNormal, kActionReverse, 0, 0);
        break;
    }
}

void gm0411::ExecReverse()
{
    if (collisionMesh != nullptr)
        collisionMesh->ClearAttrBitsChain();
    CollisionFlagOn();
    switch (step) {
    case 0:
        counter = 0;
        if (objId == kId) {
            SoundStopCueImmediate("gm0411", 0);
            SoundPlaySeOnObject("gm0411", 2, this, -1);
        }
        step = 1;
        break;
    case 1:
        speed = -0.1f;
        if (objId == kId)
            SoundPlaySeOnObject("gm0411", 1, this, -1);
        step = 2;
        break;
    default:
        if (Arm() && collisionMesh != nullptr)
            collisionMesh->ClearAttrBitChain(1);
        AdvanceMotion(speedMultiplier * speed);
        // From -0.1 the speed climbs 0.001 a frame, crosses zero after about 100 frames and ends
        // near 0.08 after 180, whereupon hazard sets it to 1.
        speed = std::fmin(speed + 0.001f, 0.9f);
        if (++counter >= kGm0411ReverseFrames)
            SetAction(kModeNormal, kActionHazard, 0, 0);
        break;
    }
}

void gm0411::ExecFling()
{
    if (collisionMesh != nullptr)
        collisionMesh->ClearAttrBitsChain();
    CollisionFlagOn();
    if (step == 0) {
        counter = 0;
        fling[0] = 0.0f;
        fling[1] = 0.0f;
        fling[2] = 1.0f;
        fling[3] = 1.0f;
        if (IsMachinePart())
            SoundPlaySeOnObject(BankName(), 2, this, -1);
        PlayParentEffect();
        step = 1;
    } else {
        // The lift grows while the z speed is positive. That speed runs 1, 0.891, 0.783 and turns
        // negative after ten frames, so from the eleventh the lift is 0 and the wheel moves toward
        // -z, nearing 10 units a frame.
        fling[1] = fling[2] > 0.0f ? fling[1] + kGm0411Fling : 0.0f;
        fling[2] -= kGm0411Fling;
        D3DXVECTOR4& p = Position();
        p.x += fling[0];
        p.y += fling[1];
        p.z += fling[2];
        p.w += fling[3];
        for (float& v : fling)
            v *= kGm0411Drag;
        Angles().x += kGm0411TurnX;
        Angles().y += kGm0411TurnY;
    }
    if (motion.GetMotion())
        AdvanceMotion(timeScale);
}

void gm0411::ExecStop()
{
    if (step <= 1 && Arm() && collisionMesh != nullptr) {
        collisionMesh->ClearAttrBitChain(1);
        // The motion gets a speed but no Update in this action, so the handler does not advance
        // it.
        motion.SetSpeed(kSlowSpeed);
    }
    if (collisionMesh != nullptr) {
        collisionMesh->ClearAttrBitChain(1);
        collisionMesh->SetAttrBitChain(0);
    }
}
