/*
 * Moves listed objects along with the collision mesh under them. In a frame, BeginFrame purges the
 * list and hands each delta on, RefreshGrounds renews the ground triangles, and Carry, once the
 * meshes have moved, finds each object's carrier and applies the motion of the mesh's node, or of
 * the triangle stood on when the mesh is skinned. The results go to the object's cObjMove, which
 * also holds the carry switches and the leave word. One shared list serves all of this: adding and
 * dropping lock it, while the walks rely on its atomic count.
 */
#include "obj/OnMoveObjList.h"

#include "hit/ColMeshManager.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjFlags.h"
#include "obj/ObjMath.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "obj/cObjColOwner.h"

#include <atomic>
#include <cstring>

using namespace ObjMath;

namespace {

constexpr D3DXVECTOR4 kNoDelta(0.0f, 0.0f, 0.0f, 1.0f);
constexpr float kThird = 0.33333334f;

struct cList {
    HwCriticalSection lock;
    cGameObj* entries[OnMoveObjList::kCapacity] = {};
    std::atomic<int> count{0};
    std::atomic<bool> started{false};
    std::atomic<bool> cameraStays{false};
};

// A function-local static is built at the first call, so the list exists whoever asks first.
cList& L()
{
    static cList list;
    return list;
}

int Listed()
{
    // Pairs with the release stores of the count: a walk that reads n also sees the entries
    // written below n.
    return L().count.load(std::memory_order_acquire);
}

bool IsDisabled(const cGameObj* o)
{
    return (o->flags.load() & ObjFlags::kFlagDisabled) != 0;
}

// Neither retired nor switched off.
bool IsLive(const cGameObj* o)
{
    return !o->IsRetired() && !IsDisabled(o);
}

// The player is stopped or a script has control: nothing is carried.
bool CarryingStopped()
{
    return gPlayerRecord.carryStop.load(std::memory_order_relaxed) != 0 ||
           GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kScriptControl);
}

cObj* ObjectOfMesh(const cHitScrBase& mesh)
{
    const auto* owner = dynamic_cast<const cObjColOwner*>(mesh.GetOwner());
    return owner != nullptr ? owner->GetObject() : nullptr;
}

// The owner of the first live instance owned by the object under the
// rider, or null. The rider's own ground mesh is asked first.
cObj* FindCarrier(const cGameObj& rider)
{
    // The cast also yields null for a null ground object, so one test covers both no ground and
    // ground of another class.
    const auto* ground = dynamic_cast<const cObjMot*>(rider.groundObject);
    if (ground == nullptr)
        return nullptr;
    // Ownership is told by address: a mesh belongs to the ground object when its owner pointer is
    // that object's own colOwner.
    const cColMeshOwner* owner = &ground->colOwner;
    const auto live = [owner](const cHitScr* mesh) {
        return mesh != nullptr && !mesh->TestFlags(cHitScrBase::kDisabled) && mesh->GetOwner() == owner;
    };
    if (live(rider.LiveGroundMesh()))
        return rider.groundObject;
    const int n = ColMeshManager::GetCount();
    for (int i = 0; i < n; ++i)
        if (live(ColMeshManager::GetAt(i)))
            return rider.groundObject;
    return nullptr;
}

// The node whose world matrix the instance is bound to: its current and
// previous-frame matrices are the transform record.
const cModelNode* TransformRecord(const cHitScr& mesh)
{
    cObj* object = ObjectOfMesh(mesh);
    if (object == nullptr || mesh.GetBindMatrix() == nullptr)
        return nullptr;
    const cModelNode* node = object->GetBone(mesh.GetBindBone());
    // The bind matrix must be this very node's world matrix, not an equal copy, because the carry
    // pairs it with the node's previousWorld.
    return node != nullptr && &node->world == mesh.GetBindMatrix() ? node : nullptr;
}

// Compares exactly, without a tolerance, so the slightest change counts as motion; small steps are
// sorted out later, on the rider's own displacement. The translation goes first, which spares a
// moving lift the Euler conversions.
bool SamePlace(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    if (Translation(a) != Translation(b))
        return false;
    D3DXVECTOR3 ea, eb;
    MatrixToEuler(&ea, a, EULER_ZYX);
    MatrixToEuler(&eb, b, EULER_ZYX);
    return ea == eb;
}

D3DXVECTOR4 Difference(const D3DXVECTOR4& after, const D3DXVECTOR4& before)
{
    return D3DXVECTOR4(after.x - before.x, after.y - before.y, after.z - before.z, after.w - before.w);
}

void Inverse(D3DXMATRIX* out, const D3DXMATRIX& m)
{
    // The inverse comes back null for a singular matrix; identity then stands in, so the product
    // that follows has defined contents.
    if (D3DXMatrixInverse(out, nullptr, &m) == nullptr)
        D3DXMatrixIdentity(out);
}

// The motion of one transform record over the frame, worked out once for
// all the riders on it within one carry pass.
// The matrices are compared as well as the node, since a rider carried
// earlier in the pass may itself be a carrier.
struct cRigidFrame {
    const cModelNode* record = nullptr;
    D3DXMATRIX world;
    D3DXMATRIX previousWorld;
    D3DXMATRIX previousInverse;
    D3DXMATRIX t;
    bool still = false;

    void Take(const cModelNode& node)
    {
        // Only the last node is kept, so neighbouring riders on one node share the work and a
        // change of node computes it anew.
        if (record == &node && std::memcmp(&world, &node.world, sizeof world) == 0 &&
            std::memcmp(&previousWorld, &node.previousWorld, sizeof previousWorld) == 0)
            return;
        record = &node;
        world = node.world;
        previousWorld = node.previousWorld;
        Inverse(&previousInverse, node.previousWorld);
        // With row vectors this takes a point from last frame's world into the node's space and
        // out through its present matrix. For an unturned node that went from x 10 to x 12, a
        // rider at 11 has local x 1 and lands at 13.
        D3DXMatrixMultiply(&t, &previousInverse, &node.world);
        still = SamePlace(node.world, node.previousWorld);
    }
};

// Position and rotation are decided apart: each needs its own switch, and either a grounded rider
// or the mesh's airborne flag for it.
void RigidCarry(cGameObj& o, const cHitScr& mesh, const cModelNode& record, cRigidFrame& frame)
{
    cObjMove& move = o.move;
    frame.Take(record);
    const D3DXMATRIX& t = frame.t;
    const bool grounded = o.groundFlag != 0;
    if (move.carryPosition != 0 && (grounded || mesh.TestFlags(OnMoveObjList::kMeshCarryAirbornePosition))) {
        // Leaves before the rotation too, and carried keeps the 0 that CarryOne wrote.
        if (frame.still)
            return;
        const D3DXVECTOR4 before = o.Position();
        const D3DXVECTOR3 p(before.x, before.y, before.z);
        D3DXVECTOR3 moved;
        D3DXVec3TransformCoord(&moved, &p, &t);
        const D3DXVECTOR3 step = moved - p;
        // Squared lengths are compared: a step of 0.0005 gives 2.5e-7 and leaves the position, one
        // of 0.001 gives 1e-6 and moves it. Rotation and the carried word follow in both cases.
        if (D3DXVec3LengthSq(&step) > OnMoveObjList::kMinCarrySq) {
            o.TransformPositions(t);
            // Measured from the position after the transform, so the record holds what the object
            // really moved.
            move.SetDelta(Difference(o.Position(), before));
            move.SetMoved();
            move.SetFrames(frame.previousInverse, record.world, t);
        }
    }
    if (move.carryRotation != 0 && (grounded || mesh.TestFlags(OnMoveObjList::kMeshCarryAirborneRotation)))
        o.ApplyRotationMatrix(t);
    move.carried = 1;
}

void TriangleCarry(cGameObj& o, const cHitScr& mesh)
{
    D3DXVECTOR3 now[3];
    // A negative face index means there is no triangle to follow; the cast below relies on this
    // test coming first.
    if (o.groundFace < 0 || !mesh.GetWorldFaceVertices(static_cast<std::uint32_t>(o.groundFace), now))
        return;
    // The stored triangle is the one from before the mesh moved, the fetched one is its present
    // place. Both frames have normalised axes, so a stretching triangle shifts and turns the rider
    // but does not scale it.
    const D3DXMATRIX before = OnMoveObjList::TriangleFrame(o.groundTriangle[0], o.groundTriangle[1], o.groundTriangle[2]);
    const D3DXMATRIX after = OnMoveObjList::TriangleFrame(now[0], now[1], now[2]);
    D3DXMATRIX beforeInverse, t;
    Inverse(&beforeInverse, before);
    D3DXMatrixMultiply(&t, &beforeInverse, &after);
    const D3DXVECTOR4 start = o.Position();
    o.TransformPositions(t);
    cObjMove& move = o.move;
    move.SetDelta(Difference(o.Position(), start));
    move.SetMoved();
    move.SetFrames(beforeInverse, after, t);
    o.ApplyRotationMatrix(t);
    move.carried = 1;
}

void CarryOne(cGameObj& o, cRigidFrame& frame)
{
    cObjMove& move = o.move;
    // Cleared first, so that each early return below leaves the object marked as not carried.
    move.carried = 0;
    cGameObj* owner = move.owner;
    if (owner == nullptr || owner->IsAttached())
        return;
    const D3DXVECTOR4& at = owner->Position();
    cColliderSet::ResolveContact(D3DXVECTOR3(at.x, at.y, at.z), &owner->contact);
    cObj* carrier = FindCarrier(*owner);
    if (carrier == nullptr)
        return;
    if (carrier->IsRetired()) {
        // The ground it stood on is going away.
        owner->ClearGround();
        return;
    }
    if (carrier->IsShown() == 0)
        return;
    const cHitScr* mesh = owner->LiveGroundMesh();
    if (mesh == nullptr || mesh->TestFlags(OnMoveObjList::kMeshNoCarry))
        return;
    // Asked for skinned meshes as well: TriangleCarry does not use the node, but a mesh bound to
    // none carries nobody.
    const cModelNode* record = TransformRecord(*mesh);
    if (record == nullptr)
        return;
    owner->UpdateCenter();
    if (mesh->IsSkinned())
        TriangleCarry(*owner, *mesh);
    else
        RigidCarry(*owner, *mesh, *record, frame);
    // Rebuilt at once because this object may be the carrier of a later entry, whose carry reads
    // these matrices.
    owner->UpdateMatrices();
}

// The first listed entry of the object that has not retired.
cGameObj* FirstLive(const cGameObj* object)
{
    if (object == nullptr || object->IsRetired())
        return nullptr;
    const int n = Listed();
    for (int i = 0; i < n; ++i)
        if (L().entries[i] == object)
            return L().entries[i];
    return nullptr;
}

// Two nulls would compare equal here, so callers turn a null mesh away first.
bool OnMesh(const cGameObj* o, const cHitScr* mesh)
{
    return OnMoveObjList::StandingMesh(o) == mesh;
}

// Drops the entries the test picks, keeping the others in order.
template <typename Drop>
void DropIf(Drop drop)
{
    // Packs in place under the lock: dropping B from A, B, C, D leaves A, C, D, null and a count
    // of 3. Entries shift before the count falls, so no unlocked walk may run meanwhile.
    cList& l = L();
    HwLockGuard hold(l.lock);
    const int n = l.count.load(std::memory_order_relaxed);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        cGameObj* o = l.entries[i];
        if (!drop(o))
            l.entries[kept++] = o;
    }
    for (int i = kept; i < n; ++i)
        l.entries[i] = nullptr;
    l.count.store(kept, std::memory_order_release);
}

} // namespace

namespace OnMoveObjList {

void Init()
{
    cList& l = L();
    l.lock.Init();
    for (cGameObj*& e : l.entries)
        e = nullptr;
    l.count.store(0, std::memory_order_release);
    l.cameraStays.store(false);
    // Raised last, so Add refuses objects until the lock and the empty list are ready.
    l.started.store(true);
}

void Shutdown()
{
    cList& l = L();
    if (!l.started.load())
        return;
    // Lowered first, so calls that come later turn back before they reach the lock deleted below;
    // a second Shutdown returns above.
    l.started.store(false);
    l.count.store(0, std::memory_order_release);
    for (cGameObj*& e : l.entries)
        e = nullptr;
    l.lock.Delete();
}

bool IsStarted()
{
    return L().started.load();
}

int Add(cGameObj* object, int carryPosition, int carryRotation)
{
    cList& l = L();
    // Tested before locking, since the lock is usable only between Init and Shutdown.
    if (object == nullptr || !l.started.load())
        return 0;
    HwLockGuard hold(l.lock);
    const int n = l.count.load(std::memory_order_relaxed);
    bool listed = false;
    for (int i = 0; i < n && !listed; ++i)
        listed = l.entries[i] == object;
    // A full list refuses new objects only; one already listed still gets its new switches.
    if (!listed && n >= kCapacity)
        return 0;
    cObjMove& move = object->move;
    move.owner = object;
    move.carryPosition = carryPosition;
    move.carryRotation = carryRotation;
    // Adding again before the next purge cancels an earlier Remove.
    move.leave = 0;
    if (!listed) {
        l.entries[n] = object;
        // The entry is written before the count that makes it visible to walks.
        l.count.store(n + 1, std::memory_order_release);
    }
    return 1;
}

void BeginFrame()
{
    if (!IsStarted())
        return;
    Purge();
    const int n = Listed();
    for (int i = 0; i < n; ++i) {
        cGameObj* o = L().entries[i];
        if (!IsLive(o))
            continue;
        // The delta has to be handed on before ClearCarry wipes it.
        o->move.SetVector(o->move.delta);
        o->move.ClearCarry();
    }
}

void RefreshGrounds()
{
    if (!IsStarted() || CarryingStopped())
        return;
    const int n = Listed();
    for (int i = 0; i < n; ++i) {
        cGameObj* o = L().entries[i];
        if (IsLive(o))
            o->RefreshGround();
    }
}

void Carry()
{
    if (!IsStarted() || CarryingStopped())
        return;
    // Lives for one pass and starts without a node, so the first rigid rider fills it.
    cRigidFrame frame;
    const int n = Listed();
    for (int i = 0; i < n; ++i) {
        cGameObj* o = L().entries[i];
        if (IsLive(o) && o->move.carrySuspended == 0)
            CarryOne(*o, frame);
    }
}

void Purge()
{
    if (!IsStarted())
        return;
    DropIf([](cGameObj* o) {
        if (!o->IsRetired() && o->move.leave == 0)
            return false;
        // Writes to the object, so even a retired one must still exist here; Forget is the way out
        // for one being destroyed.
        o->move.ClearCarry();
        return true;
    });
}

void Forget(const cGameObj* object)
{
    if (object == nullptr || !IsStarted())
        return;
    // Compares addresses only and never reads through the pointer.
    DropIf([object](const cGameObj* o) { return o == object; });
}

int CountOnMesh(const cHitScr* mesh)
{
    if (mesh == nullptr)
        return 0;
    int found = 0;
    const int n = Listed();
    for (int i = 0; i < n; ++i)
        if (OnMesh(L().entries[i], mesh))
            ++found;
    return found;
}

cGameObj* GetOnMesh(const cHitScr* mesh, int index)
{
    if (mesh == nullptr || index < 0)
        return nullptr;
    const int n = Listed();
    for (int i = 0; i < n; ++i) {
        cGameObj* o = L().entries[i];
        // The index falls only on a match: for index 1 the first match lowers it to 0 and the
        // second is returned. It uses the same test as CountOnMesh, so indices from 0 to that
        // count less one find an object while nothing changes.
        if (OnMesh(o, mesh) && index-- == 0)
            return o;
    }
    return nullptr;
}

void Remove(cGameObj* object)
{
    if (object == nullptr)
        return;
    object->move.ClearCarry();
    // Only marks the object, without moving entries, so it can be called during a walk; Purge does
    // the dropping.
    object->move.leave = 1;
}

void Suspend(cGameObj* object)
{
    if (cGameObj* o = FirstLive(object)) {
        o->move.ClearCarry();
        // Replaces the vector too, so no motion from before the suspension lingers in the record.
        o->move.SetVector(kNoDelta);
        o->move.SetPending();
    }
}

void Resume(cGameObj* object)
{
    if (cGameObj* o = FirstLive(object))
        o->move.ClearPending();
}

bool IsOnMesh(const cGameObj* object, const cHitScr* mesh)
{
    return object != nullptr && mesh != nullptr && OnMesh(object, mesh);
}

const cHitScr* StandingMesh(const cGameObj* o)
{
    // Stricter than IsLive: dead and airborne objects give null as well, though a mesh with the
    // airborne flags may still carry the latter.
    if (o == nullptr || o->IsRetired() || (o->flags.load() & ObjFlags::kFlagDead) != 0 || IsDisabled(o) ||
        o->groundFlag == 0)
        return nullptr;
    return o->LiveGroundMesh();
}

int Count()
{
    return Listed();
}

std::span<cGameObj* const> Entries()
{
    return {L().entries, static_cast<std::size_t>(Listed())};
}

cGameObj* EntryAt(int i)
{
    return i >= 0 && i < Listed() ? L().entries[i] : nullptr;
}

void SetCameraStays()
{
    L().cameraStays.store(true);
}

void ClearCameraStays()
{
    L().cameraStays.store(false);
}

bool IsCameraStays()
{
    return L().cameraStays.load();
}

D3DXMATRIX TriangleFrame(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c)
{
    // For a (0,0,0), b (1,0,0), c (0,0,1): x is (1,0,0), y is (0,0,1) cross x, or (0,1,0), z is
    // (0,0,1), and the centre lies at about (0.333, 0, 0.333).
    D3DXVECTOR3 x = b - a, ca = c - a, y, z;
    D3DXVec3Normalize(&x, &x);
    D3DXVec3Normalize(&ca, &ca);
    D3DXVec3Cross(&y, &ca, &x);
    D3DXVec3Normalize(&y, &y);
    D3DXVec3Cross(&z, &x, &y);
    D3DXVec3Normalize(&z, &z);
    const D3DXVECTOR3 centre = (c + (a + b)) * kThird;
    return D3DXMATRIX(x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, centre.x, centre.y, centre.z,
                      1.0f);
}

} // namespace OnMoveObjList
