/*
 * Runs the machine as a step-based action state: PreUpdate calls the handler of the current
 * action, adds the drift and sway, applies the rotation overrides, rebuilds the matrices and last
 * copies the result to the controller. Init prepares the collision parts and placement records,
 * and CreateChildren then builds the children from those records, keeping them in references that
 * later calls check for life. The operations called from outside mostly switch an action, a
 * collision bit or a keyed effect, and the handlers do the work on later frames. Handlers start
 * their motion in an early step, follow its root tracks and share swayPaused and driftActive, so
 * that procedural movement does not fight the motion.
 */
#include "gimmick/gm04/gm0410.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm04/gm0411.h"
#include "gimmick/gm04/gm0418.h"
#include "gimmick/gm04/gm041a.h"
#include "gimmick/gm05/gm0621.h"
#include "hit/ColMeshManager.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/MotQuery.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"

#include <cmath>

namespace {

using Gm0410Actions = ObjActionTable<gm0410, gm0410::kActionCount>;

constexpr int kGm0410Room = 0x400, kGm0410Entry = 50;
constexpr float kGm0410PushRadius = 1000.0f;
constexpr float kGm0410DriftStep = 0.01f;
constexpr float kGm0410DegToRad = 0.017453292f;
// The placement records by child.
enum eGm0410Record { kRec11, kRec19, kRec12, kRec13, kRec18, kRec17, kRecords };
// Same order as eGm0410Record, because Init pairs record i with id i; a new record must be added
// at the same place in both.
constexpr std::uint32_t kGm0410RecordIds[kRecords] = {gm0410::kIdGm0411, gm0410::kIdGm0419, gm0410::kIdGm0412,
                                                      gm0410::kIdGm0413, gm0410::kIdGm0418, gm0410::kIdGm0417};
// The index is the motion number: 0 for the rise, 1 for the turn, 2 for settle A and 3 for settle
// B.
constexpr const char* kGm0410Motions[] = {"gm0410.dat\\gm0410_000.mot", "gm0410.dat\\gm0410_001.mot",
                                          "gm0410.dat\\gm0410_002.mot", "gm0410.dat\\gm0410_003.mot"};

// The hook is a plain function, so the machine arrives as an argument; an object that is not a
// live gm0410 drops the effect.
void Gm0410PartEffect(cObj* machine, int effect)
{
    if (gm0410* m = ObjLiveAs<gm0410>(machine))
        m->PlayPartEffect(effect);
}

// The draw bytes of a placement record.
void CopyDrawBytes(ObjSpawnInfo& to, const ObjSpawnInfo* from)
{
    // Without a record the target keeps the values it already had, which in CreateChildren are
    // those of a fresh ObjSpawnInfo.
    if (from == nullptr)
        return;
    to.spawnByte = from->spawnByte;
    to.drawLayer = from->drawLayer;
    to.lightMode = from->lightMode;
    to.placementByte = from->placementByte;
}

// Draws a separate random number for each axis, so the points fill the box and not just its
// diagonal. With Unit at 0.25, a range of 2 to 10 gives 4. The w is 1, as for a position.
D3DXVECTOR4 Gm0410Uniform(cRandom& r, const D3DXVECTOR4& min, const D3DXVECTOR4& max)
{
    return D3DXVECTOR4(min.x + (max.x - min.x) * r.Unit(), min.y + (max.y - min.y) * r.Unit(),
                       min.z + (max.z - min.z) * r.Unit(), 1.0f);
}

} // namespace

ObjSpawnInfo* gm0410::Placement(int n) const
{
    return static_cast<ObjSpawnInfo*>(ObjClassMember(*this, ObjMem::SpawnInfo, n));
}

float gm0410::NextSwayAngle(float angle)
{
    return WrapSwingDegrees(angle + kSwayStep);
}

int gm0410::Init()
{
    if (InitModel() == 0)
        return 0;
    UpdateMatrices();
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    if (cHitScr* m = GetHitMesh()) {
        m->SetFlagsChain(64);
        m->OrAttrWordChain(256);
    }
    LoadEffectBank(objId, GetName());
    // The list names some parts twice and the later entry wins, so its order matters. Parts 79,
    // 70, 74 and 72 go off and on again; at the end 75, 74, 72, 79 and 70 are on, and 78, 76, 73,
    // 71 and 77 are off.
    for (const cPartSwitch& p : kInitParts)
        SetCollisionPart(p.part, p.on);
    SetAction(kModeNormal, kActionIdle, 0, 0);
    // The collider pushes downwards and is left disabled here; ExecRise enables it through
    // SetPushCollider. The pointer may be null, which SetPushCollider checks too.
    pushCollider = cColliderSet::CreateBoneSphere(&hitOwner, -1, kGm0410PushRadius, 0, 10);
    if (pushCollider != nullptr) {
        pushCollider->SetPushDirection(D3DXVECTOR3(0.0f, -1.0f, 0.0f));
        pushCollider->EnableChain();
        pushCollider->DisableChain();
    }
    SetMeshFlag20(0);
    swayAngle = 0.0f;
    swayPaused = 0;
    driftActive = 0;
    driftT = 0.0f;
    childrenCreated = 0;
    // CreateChildren copies draw bytes out of these records, so they have to be filled before it
    // runs. A missing record is skipped.
    for (int i = 0; i < kRecords; ++i)
        if (ObjSpawnInfo* r = Placement(i))
            ObjSetApply(r, kGm0410RecordIds[i], kGm0410Entry, kGm0410Room);
    gm0411::SetPartEffectHook(&Gm0410PartEffect);
    return 1;
}

// Returns null and leaves the slot untouched if the object cannot be created, so callers must
// accept a null child. The slot is set before the bone is tried, so a child that fails to attach
// is still owned and Release still retires it.
cObj* gm0410::MakeChild(cObjRef& slot, std::uint32_t id, const ObjSpawnInfo& spawn, int bone)
{
    cObj* child = ObjManager::Create(id, &spawn, -1);
    if (child == nullptr) {
        // The counter goes up on every failure, but the message is printed just for the first.
        if (failedChildren++ == 0)
            HwDebugPrint("[gm0410] child %x not made: skipped\n", id);
        return nullptr;
    }
    slot.Set(child);
    // The flag is tested before the cast because Create returns a plain cObj, and AttachToBone
    // belongs to cGameObj.
    if (bone >= 0 && (child->flags.load() & kFlagGameObj) != 0 &&
        static_cast<cGameObj*>(child)->AttachToBone(this, bone) != 0)
        return child;
    // Reached with bone -1, with an object that is not a cGameObj, or after a failed attachment.
    // The update order must then be set by hand, so that the child still runs after the machine.
    ObjKeepUpdateOrder(child, this);
    return child;
}

// One spawn record is reused for all children. Init is called on it between them so that the
// variant, words and position of one child do not leak into the next. The bones are fixed by
// number: 1 to 6 for wheels12, 7 to 10 for wheels13, 11 to 14 for both wheels11 sets and 15 to 16
// for the cloths.
void gm0410::CreateChildren()
{
    ObjSpawnInfo spawn;
    MakeChild(controller, kIdController, spawn, 0);
    for (int i = 0; i < kWheels12; ++i) {
        spawn.Init();
        CopyDrawBytes(spawn, Placement(kRec12));
        spawn.spawnWordA = i == 2 ? 1 : 0;
        if (gm0411* w = ObjLiveAs<gm0411>(MakeChild(wheels12[i], kIdGm0412, spawn, 1 + i))) {
            w->speed = 1.5f;
            w->AttachTo(this, 1 + i);
        }
    }
    for (int i = 0; i < kWheels13; ++i) {
        spawn.Init();
        CopyDrawBytes(spawn, Placement(kRec13));
        spawn.variant = 1;
        if (gm0411* w = ObjLiveAs<gm0411>(MakeChild(wheels13[i], kIdGm0413, spawn, 7 + i))) {
            w->speed = 1.5f;
            w->AttachTo(this, 7 + i);
        }
    }
    // Both sets sit on the same four bones. Set 0 is offset by minus twice the bone's own height,
    // so a translation of 3 gives -6, and it copies no draw bytes. Set 1 has no offset and takes
    // the draw bytes of its record.
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < kWheels11; ++i) {
            spawn.Init();
            spawn.variant = 2;
            if (set == 0) {
                if (const cModelNode* b = GetBone(11 + i))
                    spawn.position.y = -2.0f * b->translation.y;
            } else {
                CopyDrawBytes(spawn, Placement(kRec11));
                // Scaled to 60 percent and cut to a whole number: 101 becomes 60.
                spawn.placementByte = static_cast<std::uint8_t>(spawn.placementByte * 0.6f);
            }
            cObjRef& slot = set == 0 ? wheels11a[i] : wheels11b[i];
            if (gm0411* w = ObjLiveAs<gm0411>(MakeChild(slot, kIdGm0411, spawn, 11 + i)))
                w->AttachTo(this, 11 + i);
        }
    spawn.Init();
    CopyDrawBytes(spawn, Placement(kRec17));
    MakeChild(part17, kIdGm0417, spawn, 0);
    spawn.Init();
    CopyDrawBytes(spawn, Placement(kRec19));
    MakeChild(shell, kIdGm0419, spawn, -1);
    spawn.Init();
    MakeChild(part14, kIdGm0414, spawn, 0);
    for (int i = 0; i < 2; ++i) {
        spawn.Init();
        CopyDrawBytes(spawn, Placement(kRec18));
        spawn.spawnWordA = static_cast<std::uint32_t>(i);
        cObjRef& slot = i == 0 ? clothA : clothB;
        if (gm0418* c = ObjLiveAs<gm0418>(MakeChild(slot, kIdGm0418, spawn, 15 + i)))
            c->LoadCloth();
    }
    spawn.Init();
    // The two collision pieces share this one fresh record, and the sound source below goes on
    // from it with its own variant and words.
    MakeChild(shellCollision, kIdGm041a, spawn, 0);
    MakeChild(bridge, kIdGm041b, spawn, 0);
    // The sound source's own parameters.
    spawn.variant = 76;
    spawn.spawnWordA = 7;
    spawn.spawnWordB = 33;
    MakeChild(soundSource, kIdGm0621, spawn, -1);
    childrenCreated = 1;
}

// Visits the living children in a fixed order and passes over empty slots. The controller is not
// among them, so code that must reach it, such as Release, has to handle it separately.
template <typename F>
void gm0410::EachChild(F&& f)
{
    for (cObjRef* r : {&part17, &shell, &part14, &clothA, &clothB, &shellCollision, &bridge})
        if (cObj* o = r->Get())
            f(*o);
    for (cObjRef* list : {wheels12, wheels13})
        for (int i = 0; i < (list == wheels12 ? kWheels12 : kWheels13); ++i)
            if (cObj* o = list[i].Get())
                f(*o);
    for (cObjRef* list : {wheels11a, wheels11b})
        for (int i = 0; i < kWheels11; ++i)
            if (cObj* o = list[i].Get())
                f(*o);
    if (cObj* o = soundSource.Get())
        f(*o);
}

// A flag of 1 disables the machine and its children, and another value enables them. StopAll
// passes 1 for that reason. The controller keeps its state.
void gm0410::SetChildrenEnabled(int flag)
{
    if (flag == 1)
        Disable();
    else
        Enable();
    EachChild([flag](cObj& o) {
        if (flag == 1)
            o.Disable();
        else
            o.Enable();
    });
}

void gm0410::Release()
{
    // The reference is cleared even if the object is already gone, so a second call finds nothing
    // to retire.
    auto retire = [](cObjRef& r) {
        if (cObj* o = r.Get()) {
            o->Deactivate();
            o->Retire();
        }
        r.Clear();
    };
    retire(controller);
    for (cObjRef* r : {&part17, &shell, &part14, &clothA, &clothB, &shellCollision, &bridge, &soundSource})
        retire(*r);
    for (cObjRef& r : wheels12)
        retire(r);
    for (cObjRef& r : wheels13)
        retire(r);
    for (cObjRef& r : wheels11a)
        retire(r);
    for (cObjRef& r : wheels11b)
        retire(r);
    // The looping effect is bound to this object and has to go before the base class releases it.
    EspManager::KillByKey(kKeyLoop, this, 0);
    cRoomObj::Release();
}

void gm0410::OnEventCommand(int n)
{
    cHitScr* m = GetHitMesh();
    switch (n) {
    case 0:
        if (m != nullptr)
            m->ClearFlagsChain(2);
        break;
    case 1:
        if (m != nullptr)
            m->SetFlagsChain(2);
        break;
    // The sway angle is zeroed together with the rotation; otherwise the next UpdateSway would put
    // the old roll back.
    case 2:
        swayAngle = 0.0f;
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        break;
    default:
        break;
    }
}

// Asking for the action already running does nothing, so a script may repeat the call without
// restarting it from step 0. ForceRise is the way to restart the rise.
void gm0410::StartIfNot(int a)
{
    if (action != a)
        SetAction(kModeNormal, a, 0, 0);
}

// The part number is used twice: as an attribute bit on the hit mesh, and as the bone whose matrix
// identifies the mesh in ColMeshManager. Both must change together, and the second is done even
// when there is no hit mesh.
void gm0410::SetCollisionPart(int part, int on)
{
    if (cHitScr* m = GetHitMesh()) {
        if (on != 0)
            m->SetAttrBitChain(part);
        else
            m->ClearAttrBitChain(part);
    }
    ColMeshManager::SetOwnerMeshEnabled(&colOwner, colOwner.GetBoneMatrix(part), on != 0);
}

void gm0410::SetMainCollision(int on)
{
    for (int p : kMainParts)
        SetCollisionPart(p, on);
}

// Jumps straight to the pose that ExecTilt ends in, without its 300 frames.
void gm0410::ResetTilt()
{
    if (cModelNode* b = GetBone(kTiltBone))
        b->rotation.x = kRestTilt;
    SetAction(kModeNormal, kActionIdle, 0, 0);
}

void gm0410::StartTurn()
{
    if (action == kActionTurn)
        return;
    SetAction(kModeNormal, kActionTurn, 0, 0);
    if (!motion.GetMotion())
        PlayMotionFile(kGm0410Motions[1], 0.0f, 0.0f, 1.0f, 0);
}

void gm0410::SetPushCollider(int on)
{
    if (pushCollider == nullptr)
        return;
    if (on != 0)
        pushCollider->EnableChain();
    else
        pushCollider->DisableChain();
}

// The two directions differ in reach: switching on sets both flags along the whole chain, while
// switching off clears them on the part found for bone 74 and leaves the other parts as they are.
void gm0410::SetPart74Flags(int on)
{
    cHitScr* m = GetHitMesh();
    if (m == nullptr)
        return;
    if (on != 0) {
        m->SetFlagsChain(32 | 64);
    } else if (cHitScr* part = m->FindPartByBone(74)) {
        part->ClearFlags(32 | 64);
    }
}

// Acts on zero; another value returns at once and restores nothing.
void gm0410::ClearShellCollision(int flag)
{
    if (flag != 0)
        return;
    if (auto* s = ObjLiveAs<cRoomObj>(shellCollision.Get()))
        if (cHitScr* m = s->GetHitMesh())
            m->ClearExtraWordChain();
}

void gm0410::SetShellAttr11(int on)
{
    if (auto* s = ObjLiveAs<cRoomObj>(shellCollision.Get()))
        if (cHitScr* m = s->GetHitMesh()) {
            if (on != 0)
                m->SetAttrBitChain(11);
            else
                m->ClearAttrBitChain(11);
        }
}

void gm0410::StopWheel(int n)
{
    // A negative number addresses no wheel (not the first).
    if (n < 0)
        return;
    if (gm0411* w = ObjLiveAs<gm0411>(Wheel11(n < 3 ? n : 3)))
        w->StartAction5();
}

// The key is what KillByKey and EndByKey later use to find the effect, together with this object
// as owner. An effect that must be stopped separately therefore needs a key of its own.
void gm0410::PlayEffect(int effect, int key)
{
    EspManager::CallEffectOnObject(kId, effect, &timeScaleHandle, this, key, this, 0);
}

// loopEffectOn makes repeated calls harmless: a loop that is on is not started twice.
void gm0410::SetLoopEffect(int on)
{
    if (on != 0) {
        if (loopEffectOn != 0)
            return;
        // Ending the loop takes kFadeFrames, so an earlier one may still be fading; it is killed
        // first so that two never overlap.
        EspManager::KillByKey(kKeyLoop, this, 0);
        PlayEffect(0, kKeyLoop);
        loopEffectOn = 1;
    } else if (loopEffectOn != 0) {
        EspManager::EndByKey(kFadeFrames, kKeyLoop, this, 0);
        loopEffectOn = 0;
    }
}

void gm0410::SetBridgeAttr(int on, int n)
{
    if (auto* b = ObjLiveAs<cRoomObj>(bridge.Get()))
        if (cHitScr* m = b->GetHitMesh()) {
            if (on != 0)
                m->SetAttrBitChain(n);
            else
                m->ClearAttrBitChain(n);
        }
}

// Part effects share one key, so StopPartEffects ends them all with a single call.
void gm0410::PlayPartEffect(int n)
{
    PlayEffect(n, kKeyParts);
}

void gm0410::StopPartEffects()
{
    EspManager::EndByKey(kFadeFrames, kKeyParts, this, 0);
}

void gm0410::StopAll()
{
    for (int key : {kKeyLoop, kKeyParts, kKeyRise, kKeyTurn, kKeyRiseB})
        EspManager::KillByKey(key, this, 0);
    // Cleared because the loop was killed directly; left at 1, it would make the next
    // SetLoopEffect(1) return without playing.
    loopEffectOn = 0;
    SetChildrenEnabled(1);
}

void gm0410::ResetController()
{
    ResetBonePose(kTiltBone);
    cObj* c = controller.Get();
    if (c == nullptr)
        return;
    for (int b = 0; b <= 4; ++b)
        c->ResetBonePose(b);
    c->UpdateMatrices();
}

// The maximum comes first here, while Gm0410Uniform takes the minimum first. The first control
// point lies 10 units ahead on the machine's own z axis, so the drift sets off in the direction it
// faces; the other two are random points in the box.
void gm0410::StartDrift(const D3DXVECTOR4& max, const D3DXVECTOR4& min)
{
    driftActive = 1;
    driftMax = max;
    driftMin = min;
    driftT = 0.0f;
    const D3DXVECTOR3 offset(0.0f, 0.0f, 10.0f);
    D3DXVECTOR3 at;
    D3DXVec3TransformCoord(&at, &offset, &Root().world);
    driftPoints[0] = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    for (int i = 1; i < 3; ++i)
        driftPoints[i] = Gm0410Uniform(random, driftMin, driftMax);
}

// Moves by cubic Bezier weights, with t growing by 0.01 a call, so a leg lasts about 100 calls.
// The start point is the live position and not the start of the leg, so the weights apply to the
// distance still left. At t = 0.01 they are about 0.9703, 0.0294, 0.0003 and 0.000001. At t = 1
// the last weight alone remains and the machine stands on the end point.
void gm0410::UpdateDrift()
{
    driftT += kGm0410DriftStep;
    const float t = std::fmin(driftT, 1.0f), u = 1.0f - t;
    const D3DXVECTOR4& a = Position();
    const D3DXVECTOR4 &b = driftPoints[0], &c = driftPoints[1], &d = driftPoints[2];
    const float k0 = u * u * u, k1 = 3.0f * u * u * t, k2 = 3.0f * u * t * t, k3 = t * t * t;
    const D3DXVECTOR4 p(k0 * a.x + k1 * b.x + k2 * c.x + k3 * d.x, k0 * a.y + k1 * b.y + k2 * c.y + k3 * d.y,
                        k0 * a.z + k1 * b.z + k2 * c.z + k3 * d.z, 1.0f);
    // a refers to the live position, so the direction must be taken before Position is
    // overwritten; afterwards the difference would be zero.
    const float dx = p.x - a.x, dy = p.y - a.y, dz = p.z - a.z;
    // Yaw and pitch follow the step just made: (1, 0, 1) yaws by a quarter of pi, and climbing
    // gives a negative pitch. Without movement the old angles stay, since atan2 of zeros would
    // snap the heading to 0.
    if (dx != 0.0f || dy != 0.0f || dz != 0.0f) {
        Angles().y = std::atan2(dx, dz);
        Angles().x = -std::atan2(dy, std::sqrt(dx * dx + dz * dz));
    }
    Position() = p;
    if (driftT >= 1.0f) {
        // The points move up by one and a new random end point is drawn, so the drift goes on
        // until driftActive is cleared.
        driftPoints[0] = driftPoints[1];
        driftPoints[1] = driftPoints[2];
        driftPoints[2] = Gm0410Uniform(random, driftMin, driftMax);
        driftT = 0.0f;
    }
}

// At 0.6 degrees a call a full swing takes 600 calls, with the largest roll of 0.07 radians first
// reached after 150. Just z is written, while the drift writes x and y, so both can run together.
void gm0410::UpdateSway()
{
    swayAngle = NextSwayAngle(swayAngle);
    Angles().z = std::sin(swayAngle * kGm0410DegToRad) * kSwayAmplitude;
}

// Places the controller at the tilt bone and copies that bone's rotation to its bone 1. It reads
// the bone's world matrix, so it has to come after UpdateMatrices.
void gm0410::UpdateController()
{
    cObj* c = controller.Get();
    const cModelNode* tilt = GetBone(kTiltBone);
    if (c == nullptr || tilt == nullptr)
        return;
    c->Angles() = Angles();
    c->Position() = D3DXVECTOR4(tilt->world._41, tilt->world._42, tilt->world._43, 1.0f);
    c->SetDrawLayer(GetDrawLayer());
    cModelNode* b1 = c->GetBone(1);
    if (b1 == nullptr)
        return;
    b1->rotation = tilt->rotation;
    cRoomObj* room = ObjLiveAs<cRoomObj>(c);
    cHitScr* m = room != nullptr ? room->GetHitMesh() : nullptr;
    // Bits 0 and 1 of the controller's mesh exclude each other: 0 while the tilt is exactly zero,
    // 1 as soon as it is not. Bones 2 and 3 follow in proportion: at the rest tilt of -0.2618 they
    // get about -0.0393 and 0.1963. At zero tilt those two are not written; ResetController is
    // what resets them.
    if (b1->rotation.x != 0.0f) {
        if (m != nullptr) {
            m->ClearAttrBitChain(0);
            m->SetAttrBitChain(1);
        }
        if (cModelNode* b2 = c->GetBone(2))
            b2->rotation.x = 0.15f * b1->rotation.x;
        if (cModelNode* b3 = c->GetBone(3))
            b3->rotation.x = -0.75f * b1->rotation.x;
    } else if (m != nullptr) {
        m->ClearAttrBitChain(1);
        m->SetAttrBitChain(0);
    }
}

void gm0410::CueSoundSource(int cue)
{
    if (gm0621* s = AsGm0621(soundSource.Get()))
        s->PlayCue(cue);
}

void gm0410::PreUpdate()
{
    // Indexed by eAction, so the order must match it. The three actions without work still let the
    // drift, sway and spin below go on.
    static constexpr Gm0410Actions::Handler kTable[kActionCount] = {
        &gm0410::ExecIdle, &gm0410::ExecTilt, &gm0410::ExecRise,   &gm0410::ExecNone,   &gm0410::ExecNone,
        &gm0410::ExecNone, &gm0410::ExecTurn, &gm0410::ExecSettleA, &gm0410::ExecSettleB};
    // Read before the handler runs, because FollowRoot passes it to the motion. The drift, sway
    // and spin steps are fixed amounts per call and do not use it.
    timeScale = timeScaleHandle.GetScale();
    Gm0410Actions::Run(*this, kTable);
    if (driftActive != 0)
        UpdateDrift();
    if (swayPaused == 0)
        UpdateSway();
    // A tenth of a degree a call, so one turn takes 3600 calls.
    if (cModelNode* b = GetBone(kSpinBone))
        b->rotation.y += kSpinStep;
    // Without a player the bit is switched off.
    if (gm041a* b = ObjLiveAs<gm041a>(bridge.Get()))
        b->SetAttr51(gPlayer != nullptr && gPlayer->centre.z >= kBridgeZ ? 1 : 0);
    for (cObjRef* r : {&clothA, &clothB})
        if (cObj* c = r->Get()) {
            if (clothOff != 0)
                c->Disable();
            else
                c->Enable();
        }
    // These overrides come after the handler, drift and sway so that they win over them, and
    // before UpdateMatrices so that they show in this frame. heldRotation comes last and beats
    // level, but for one call, as its request is cleared below.
    if (level != 0)
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (restoreRotation != 0)
        Angles() = heldRotation;
    restoreRotation = 0;
    UpdateMatrices();
    UpdateController();
}

// Without a motion, or where a track gives no value, the caller's vectors stay as they were, so
// they must hold a sensible default: ExecRise passes zeros, ExecTurn the current pose. The w is
// kept.
void gm0410::RootTracks(D3DXVECTOR4* rotation, D3DXVECTOR4* position)
{
    const MotFile& m = motion.GetMotion();
    if (!m)
        return;
    const float f = motion.GetFrame();
    D3DXVECTOR3 v;
    if (MotGetBoneRotation(&v, m, f, -1) != 0)
        *rotation = D3DXVECTOR4(v.x, v.y, v.z, rotation->w);
    if (MotGetBonePosition(&v, m, f, -1) != 0)
        *position = D3DXVECTOR4(v.x, v.y, v.z, position->w);
}

// Writes the root tracks as absolute values over the machine's rotation and position. Returns
// nonzero at the motion's end, and also when there is no motion, so that a handler waiting for the
// end moves on instead of hanging.
int gm0410::FollowRoot()
{
    if (!motion.GetMotion())
        return 1;
    motion.SetSpeed(timeScale);
    const int ended = motion.Update();
    RootTracks(&Angles(), &Position());
    return ended;
}

// Compares squared distances between centres, and the limit itself is outside: offsets of 15 and
// 20 give 625, which is not below 25 squared. The wheels11 sets are not tested.
void gm0410::FlingNearWheels(float reach13)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& p = gPlayer->centre;
    auto near = [&p](const cObj& w, float reach) {
        const float dx = w.centre.x - p.x, dy = w.centre.y - p.y, dz = w.centre.z - p.z;
        return dx * dx + dy * dy + dz * dz < reach * reach;
    };
    for (cObjRef& r : wheels12)
        if (gm0411* w = ObjLiveAs<gm0411>(r.Get()); w != nullptr && near(*w, kReach12))
            w->StartAction4();
    for (cObjRef& r : wheels13)
        if (gm0411* w = ObjLiveAs<gm0411>(r.Get()); w != nullptr && near(*w, reach13))
            w->StartAction4();
}

void gm0410::ExecIdle()
{
    // The work is done once on entry. It lets the sway run again after the rise, turn or settle
    // held it, and it also undoes a pause set just before.
    if (step == 0) {
        counter = 0;
        swayPaused = 0;
        step = 1;
    }
}

// From zero, 300 steps of -0.000872665 reach about -0.2618, or 15 degrees. The final step writes
// kRestTilt itself, which removes the rounding error of the sum, and returns to idle.
void gm0410::ExecTilt()
{
    cModelNode* b = GetBone(kTiltBone);
    switch (step) {
    case 0:
        counter = kTiltFrames;
        tiltRate = kTiltRate;
        step = 1;
        break;
    case 1:
        if (b != nullptr)
            b->rotation.x += tiltRate;
        if (--counter <= 0)
            step = 2;
        break;
    default:
        if (b != nullptr)
            b->rotation.x = kRestTilt;
        SetAction(kModeNormal, kActionIdle, 0, 0);
        break;
    }
}

void gm0410::ExecRise()
{
    if (step == 0) {
        swayPaused = 1;
        driftActive = 0;
        SetPushCollider(1);
        PlayMotionFile(kGm0410Motions[0], 60.0f, 0.0f, 1.0f, 0);
        PlayEffect(1, kKeyRise);
        PlayEffect(4, kKeyRiseB);
        // The motion is advanced once so that its opening root pose can be read. That pose is
        // divided over 60 frames: a height of 30 gives 0.5 a frame.
        motion.Update();
        D3DXVECTOR4 rotation(0.0f, 0.0f, 0.0f, 0.0f), position(0.0f, 0.0f, 0.0f, 0.0f);
        RootTracks(&rotation, &position);
        const float n = static_cast<float>(kRiseFrames);
        riseStepPosition = D3DXVECTOR4(position.x / n, position.y / n, position.z / n, 0.0f);
        riseStepRotation = D3DXVECTOR4(rotation.x / n, rotation.y / n, rotation.z / n, 0.0f);
        counter = kRiseFrames;
    }
    // The entry step falls through to here, so the first of the 60 steps is made in the same
    // frame. The steps add to the present pose, and so meet the track's values when the rise
    // starts from zero. After them FollowRoot takes over, and the rise lasts until another action
    // is set.
    if (step <= 1) {
        step = 1;
        Position().x += riseStepPosition.x;
        Position().y += riseStepPosition.y;
        Position().z += riseStepPosition.z;
        Angles().x += riseStepRotation.x;
        Angles().y += riseStepRotation.y;
        Angles().z += riseStepRotation.z;
        if (--counter <= 0)
            step = 2;
    } else {
        FollowRoot();
    }
    FlingNearWheels(kReach13Rise);
}

void gm0410::ExecTurn()
{
    switch (step) {
    case 0: {
        EspManager::EndByKey(kFadeFrames, kKeyRiseB, this, 0);
        PlayEffect(3, kKeyTurn);
        PlayMotionFile(kGm0410Motions[1], 180.0f, 0.0f, 1.0f, 0);
        motion.Update();
        // The target starts as the current pose, so a missing track means no movement on that
        // part. The motion is started here to read its opening pose, and step 2 starts it again
        // for playing.
        targetRotation = Angles();
        targetPosition = Position();
        RootTracks(&targetRotation, &targetPosition);
        savedRotation = Angles();
        savedPosition = Position();
        blend = 0.0f;
        step = 1;
        break;
    }
    case 1:
        blend += kTurnBlendStep;
        // The wrapped difference makes each angle take the short way: from 3.0 to -3.0 the raw
        // -6.0 becomes about 0.283, not nearly a full turn back.
        Angles().x = savedRotation.x + WrapAngle(targetRotation.x - savedRotation.x) * blend;
        Angles().y = savedRotation.y + WrapAngle(targetRotation.y - savedRotation.y) * blend;
        Angles().z = savedRotation.z + WrapAngle(targetRotation.z - savedRotation.z) * blend;
        Position().x = savedPosition.x + (targetPosition.x - savedPosition.x) * blend;
        Position().y = savedPosition.y + (targetPosition.y - savedPosition.y) * blend;
        Position().z = savedPosition.z + (targetPosition.z - savedPosition.z) * blend;
        if (blend >= 1.0f)
            step = 2;
        break;
    case 2:
        swayPaused = 1;
        driftActive = 0;
        PlayMotionFile(kGm0410Motions[1], 180.0f, 0.0f, 1.0f, 0);
        lastTurnFrame = motion.GetFrame();
        step = 3;
        break;
    default: {
        const int ended = FollowRoot();
        const float f = motion.GetFrame();
        if (f > kTurnHalfFrame)
            passedFrame100 = 1;
        // Tests the crossing and not the exact frame, since the time scale can step over 50. Going
        // from 49.6 to 50.4 fires once; the next frame already starts above it. This is why
        // lastTurnFrame is updated after the test.
        if (lastTurnFrame < kTurnCueFrame && f >= kTurnCueFrame) {
            CueSoundSource(0);
            StopPartEffects();
        }
        lastTurnFrame = f;
        if (ended != 0)
            SetAction(kModeNormal, kActionSettleA, 0, 0);
        break;
    }
    }
    FlingNearWheels(kReach13);
}

void gm0410::StartSettleMotion(int motionNumber, int cue)
{
    swayPaused = 1;
    driftActive = 0;
    PlayMotionFile(kGm0410Motions[motionNumber], 0.0f, 0.0f, 1.0f, 0);
    CueSoundSource(cue);
}

// Has no end of its own: it follows the motion and flings near wheels until another action is set.
void gm0410::ExecSettleA()
{
    if (step == 0) {
        StartSettleMotion(2, 1);
        step = 1;
    }
    FollowRoot();
    FlingNearWheels(kReach13);
}

void gm0410::ExecSettleB()
{
    switch (step) {
    case 0:
        // Lets the motion already playing, such as that of settle A, run out before the last one
        // starts, which avoids a jump. With no motion FollowRoot reports an end and the step
        // passes at once.
        if (FollowRoot() != 0)
            step = 1;
        break;
    case 1:
        StartSettleMotion(3, 2);
        step = 2;
        break;
    case 2:
        if (FollowRoot() != 0)
            step = 3;
        break;
    default:
        break;
    }
}
