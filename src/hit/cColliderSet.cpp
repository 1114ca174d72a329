/*
 * Keeps one shared list of spheres, capsules and cylinders that follow their owners' bones, plus a
 * global direction field and centre field, and turns a point into a contact with a normal, a pull
 * direction and align values. The Create functions add pooled colliders, Update moves them to
 * their bones' current matrices, and ResolveContact chooses between colliders and fields by
 * priority. Removal only marks a collider; PruneColliders later unlinks and frees it. Startup must
 * succeed before a collider can be created. PruneColliders and Shutdown free colliders that other
 * calls read without the lock, so they must not overlap with those calls.
 */
#include "hit/cColliderSet.h"

#include "hit/cColliderContact.h"
#include "hit/cHitOwner.h"
#include "hit/geom/GeomTriangles.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeapFixed.h"
#include "hw/thread/HwCriticalSection.h"

#include <cstring>
#include <new>

namespace {

// Squared distance beyond which no collider contact counts.
constexpr float kFarDistanceSq = 30000.0f;
// A capsule or cylinder whose ends are closer than about 0.707 is a sphere.
constexpr float kShortAxisSq = 0.5f;
// A direction field's contact point lies this far along the field.
constexpr float kFieldContactDistance = 10.0f;
// A placeholder only: surfaceOn and surfaceOverride decide whether an align pair is used, and no
// code here tests for this value.
constexpr float kClearedSurface = -1.0f;
constexpr D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);
// Fallback axis for turns between opposite directions.
constexpr D3DXVECTOR3 kForward(0.0f, 0.0f, 1.0f);
constexpr D3DXVECTOR4 kOrigin(0.0f, 0.0f, 0.0f, 1.0f);
// Matches neither pass 0 nor pass 1, so a field holding it is not picked by WriteFieldContact.
constexpr int kNoPass = -1;

// Directions get w = 1 just like points, the same convention as the defaults in
// cColliderContact::Reset.
D3DXVECTOR4 Point4(const D3DXVECTOR3& v) { return D3DXVECTOR4(v, 1.0f); }

D3DXVECTOR3 Normalized(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    Vec3Normalize(&out, &v);
    return out;
}

// The one instance behind every static method. The lock serialises Create calls; readers go by
// count instead, so entries at or past count must not be read.
struct cColliderState {
    D3DXVECTOR4 direction; // D, normalised
    D3DXVECTOR4 negated;   // N, the input negated
    int directionOn;
    int directionPass;
    int priorityLimit;
    D3DXVECTOR4 centre; // C
    int centreOn;
    int centrePass;
    D3DXVECTOR4 reversed; // R
    D3DXVECTOR4 secondPoint;
    D3DXMATRIX rotation; // (0, 1, 0) toward R
    bool straightDown;
    int mode;
    int surfaceOn;
    float alignRate;
    float alignAngle;
    HwCriticalSection lock;
    Hw::cHeapFixed pool;
    bool started;
    cCollider* list[cColliderSet::kMaxColliders];
    std::atomic<int> count;
    cColliderPlayerHooks player;
};

// Built on first use in zeroed static storage, so started is false and both fields are off even
// when a query comes before Startup.
cColliderState& State()
{
    static cColliderState state;
    return state;
}

// Local offset through a bone's world matrix.
D3DXVECTOR4 ThroughBone(const D3DXVECTOR4& offset, const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    const D3DXVECTOR3 v = Hw::Xyz(offset);
    D3DXVec3Transform(&out, &v, &m);
    out.w = 1.0f;
    return out;
}

// Reads the bone matrices through the stored pointers, so they must stay valid until the collider
// is pruned. A sphere has no second bone, and its worldB is left alone.
void UpdateWorldPoints(cCollider* c)
{
    if (c->boneA != nullptr)
        c->worldA = ThroughBone(c->offsetA, *c->boneA);
    if (c->kind != cCollider::kSphere && c->boneB != nullptr)
        c->worldB = ThroughBone(c->offsetB, *c->boneB);
}

// Whether p lies in the collider, and the collider's point for the contact.
bool Contains(const cCollider& c, const D3DXVECTOR3& p, D3DXVECTOR3* q)
{
    const D3DXVECTOR3 a = Hw::Xyz(c.worldA), b = Hw::Xyz(c.worldB);
    // The squared limit 0.5 is a length of about 0.707. Catching short axes here also means the
    // Normalized(b - a) below does not get a zero vector.
    if (c.kind == cCollider::kSphere || Hw::DistanceSq(a, b) < kShortAxisSq) {
        *q = a;
        return Hw::DistanceSq(p, a) <= c.radius * c.radius;
    }
    // Fills q for the cylinder as well, before its own containment test, because the caller needs
    // the axis point as the contact point.
    const float distance = Hw::PointSegmentDistance(p, a, b, q);
    if (c.kind == cCollider::kCylinder)
        return Geom::PointInCylinder(p, a, Normalized(b - a), c.radius, Hw::Distance(a, b)) != 0;
    return distance < c.radius;
}

// Without a push direction of its own, the collider pulls toward q: with p = (0, 3, 0) and q = (0,
// 0, 0), push is (0, -1, 0) and away, the normal, is (0, 1, 0). With flip set the two trade
// places, so the object is pushed off the axis and its up points inward.
void WriteColliderContact(const cCollider& c, const D3DXVECTOR3& q, const D3DXVECTOR3& p, cColliderContact* contact)
{
    D3DXVECTOR3 push, away;
    if (c.hasPushDirection == 0) {
        push = Normalized(q - p);
        away = Normalized(p - q);
    } else {
        push = Hw::Xyz(c.pushDirection);
        // The direction is stored in bone A's space and turned on each call, so it follows the
        // animation; the normal transform leaves out the bone's translation.
        if (c.boneA != nullptr)
            D3DXVec3TransformNormal(&push, &push, c.boneA);
        away = -push;
    }
    contact->SetNormal(Point4(c.flip != 0 ? push : away));
    contact->SetPushDirection(Point4(c.flip != 0 ? away : push));
    contact->SetContactPoint(Point4(q));
    if (c.surfaceOverride != 0)
        contact->SetSurface(c.alignRate, c.alignAngle);
    else
        contact->SetSurface(kDefaultAlignRate, kDefaultAlignAngle);
    contact->SetTouching();
}

void WriteFieldSurface(const cColliderState& s, cColliderContact* contact)
{
    // Fields share the global align pair; a collider contact uses the collider's own pair or the
    // defaults and does not look at this one.
    if (s.surfaceOn != 0)
        contact->SetSurface(s.alignRate, s.alignAngle);
    else
        contact->SetSurface(kDefaultAlignRate, kDefaultAlignAngle);
    contact->SetTouching();
}

// The first field that applies, pass 0 before pass 1 and within a pass the
// centre before the direction.
bool WriteFieldContact(const cColliderState& s, const D3DXVECTOR3& p, cColliderContact* contact)
{
    // SetDirection and SetCentre each give their own field pass 0 and move the other to pass 1, so
    // with both on the one set last wins.
    for (int pass = 0; pass < 2; ++pass) {
        if (s.centreOn != 0 && s.centrePass == pass) {
            const D3DXVECTOR3 c = Hw::Xyz(s.centre);
            contact->SetNormal(Point4(Normalized(p - c)));
            contact->SetPushDirection(Point4(Normalized(c - p)));
            contact->SetContactPoint(s.centre);
            WriteFieldSurface(s, contact);
            return true;
        }
        if (s.directionOn != 0 && s.directionPass == pass) {
            const D3DXVECTOR3 d = Hw::Xyz(s.direction);
            contact->SetNormal(s.negated);
            contact->SetPushDirection(s.direction);
            // The direction field has no surface to touch, so a point is made up ahead of p: for p
            // = (0, 50, 0) and d = (0, -1, 0) it is (0, 40, 0).
            contact->SetContactPoint(Point4(p + d * kFieldContactDistance));
            WriteFieldSurface(s, contact);
            return true;
        }
    }
    return false;
}

// Shared by all the Create functions. Answers null without an owner, before Startup, for a missing
// bone, when the list is full or when the pool has no block. boneB and offsetB have no effect on a
// sphere's shape.
cCollider* Create(cHitOwner* owner, std::uint32_t kind, int boneA, int boneB, const D3DXVECTOR3& offsetA,
                  const D3DXVECTOR3& offsetB, float radius, int flip, int priority)
{
    cColliderState& s = State();
    if (owner == nullptr || !s.started)
        return nullptr;
    // The matrix pointers are kept rather than copies, which is how later updates see the bones
    // move.
    const D3DXMATRIX* a = owner->GetBoneMatrix(boneA);
    const D3DXMATRIX* b = kind != cCollider::kSphere ? owner->GetBoneMatrix(boneB) : nullptr;
    if (a == nullptr || (kind != cCollider::kSphere && b == nullptr))
        return nullptr;
    HwLockGuard guard(s.lock);
    // Relaxed is enough here, since adding happens under the lock just taken.
    const int n = s.count.load(std::memory_order_relaxed);
    if (n >= cColliderSet::kMaxColliders)
        return nullptr;
    void* block = s.pool.AllocBlock();
    if (block == nullptr)
        return nullptr;
    std::memset(block, 0, sizeof(cCollider));
    auto* c = ::new (block) cCollider();
    c->offsetA = Point4(offsetA);
    c->offsetB = Point4(offsetB);
    c->pushDirection = kOrigin;
    c->boneA = a;
    c->boneB = b;
    c->owner = owner;
    c->radius = radius;
    c->kind = kind;
    c->enabled.store(1, std::memory_order_relaxed);
    c->flip = static_cast<std::uint32_t>(flip);
    c->alignRate = kClearedSurface;
    c->alignAngle = kClearedSurface;
    c->priority = priority;
    // Done before the collider is listed, so it can be hit at its proper place even before the
    // next Update.
    UpdateWorldPoints(c);
    // Readers see the collider only once it is complete.
    s.list[n] = c;
    // The release pairs with the acquire loads in Update and ResolveContact: whoever sees the new
    // count also sees the list entry and the filled collider.
    s.count.store(n + 1, std::memory_order_release);
    return c;
}

const D3DXVECTOR3 kNoOffset(0.0f, 0.0f, 0.0f);

} // namespace

// Covers this link and those after it, so call it on the first link to reach a whole chain.
// Removed links stay off, as they are only waiting to be freed.
void cCollider::EnableChain()
{
    for (cCollider* c = this; c != nullptr; c = c->next)
        if (c->removed.load(std::memory_order_relaxed) == 0)
            c->enabled.store(1, std::memory_order_relaxed);
}

void cCollider::DisableChain()
{
    for (cCollider* c = this; c != nullptr; c = c->next)
        c->enabled.store(0, std::memory_order_relaxed);
}

// Replaces the pull toward the collider's nearest point with a fixed direction in bone A's space.
// It is not normalised here, so pass a unit vector.
void cCollider::SetPushDirection(const D3DXVECTOR3& direction)
{
    pushDirection = Point4(direction);
    hasPushDirection = 1;
}

// Does nothing while no player exists, and an override set earlier then stays as it was.
void cCollider::SetSurface(float rate, float angle)
{
    if (!cColliderSet::PlayerExists())
        return;
    surfaceOverride = 1;
    alignRate = rate;
    alignAngle = angle;
}

void cCollider::ClearSurface()
{
    surfaceOverride = 0;
    alignRate = kClearedSurface;
    alignAngle = kClearedSurface;
}

void cColliderSet::SetPlayerHooks(const cColliderPlayerHooks& hooks) { State().player = hooks; }

// A missing hook counts as no player, so the surface setters have no effect until hooks are
// installed.
bool cColliderSet::PlayerExists()
{
    const cColliderPlayerHooks& p = State().player;
    return p.exists != nullptr && p.exists();
}

// Answers 1 at once when already started, keeping the existing pool and ignoring the new parent.
int cColliderSet::Startup(Hw::cHeap* parent)
{
    cColliderState& s = State();
    if (s.started)
        return 1;
    s.lock.Init();
    // The pool has as many blocks as the list has slots. On failure the lock is deleted again, so
    // a later Startup can begin afresh.
    if (!s.pool.Create(sizeof(cCollider), kMaxColliders, Hw::kObjectAlignment, parent)) {
        s.lock.Delete();
        return 0;
    }
    s.count.store(0, std::memory_order_relaxed);
    // Reset covers only the two fields, so the derived values, the priority limit and the surface
    // are set separately below.
    Reset();
    s.reversed = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
    s.secondPoint = kOrigin;
    D3DXMatrixIdentity(&s.rotation);
    s.straightDown = false;
    s.priorityLimit = 0;
    ClearSurface();
    s.started = true;
    return 1;
}

// Colliders still listed are destroyed and their blocks returned before the pool goes, and the
// lock is deleted only after both. Pointers held by owners are dead afterwards.
void cColliderSet::Shutdown()
{
    cColliderState& s = State();
    if (!s.started)
        return;
    const int n = s.count.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i) {
        s.list[i]->~cCollider();
        Hw::Free(s.list[i]);
    }
    s.count.store(0, std::memory_order_relaxed);
    s.pool.Destroy();
    s.lock.Delete();
    s.started = false;
}

// Switches both fields off. The reversed direction, rotation, second point, priority limit and
// surface keep their values, so their getters still answer from the last setter.
void cColliderSet::Reset()
{
    cColliderState& s = State();
    s.direction = kOrigin;
    s.negated = kOrigin;
    s.centre = kOrigin;
    s.directionOn = 0;
    s.centreOn = 0;
    s.directionPass = kNoPass;
    s.centrePass = kNoPass;
    s.mode = kFieldNone;
}

// Call it after the bones have moved and before contacts are resolved; otherwise ResolveContact
// tests against the previous positions.
void cColliderSet::Update()
{
    cColliderState& s = State();
    if (s.surfaceOn != 0 && PlayerExists() && s.player.setSurface != nullptr)
        s.player.setSurface(s.alignRate, s.alignAngle);
    const int n = s.count.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        UpdateWorldPoints(s.list[i]);
}

// Frees what RemoveCollider marked, along with the colliders of retired owners. Works in three
// steps: mark, unlink, then close up the list.
void cColliderSet::PruneColliders()
{
    cColliderState& s = State();
    const int n = s.count.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i) {
        cCollider* c = s.list[i];
        if (c->owner != nullptr && c->owner->IsRetired())
            RemoveCollider(c);
    }
    // Chains skip the links that go; then the list closes up.
    const auto doomed = [](const cCollider* c) { return c->removed.load(std::memory_order_relaxed) != 0; };
    // Unlinking must finish before anything is freed, because it reads the removed flag of the
    // next link. The inner loop handles runs: in A, B, C, D with B and C removed, A ends up linked
    // to D.
    for (int i = 0; i < n; ++i)
        while (s.list[i]->next != nullptr && doomed(s.list[i]->next))
            s.list[i]->next = s.list[i]->next->next;
    // Survivors move down in order, which preserves the list order ResolveContact walks. kept
    // never passes i, so no unread entry is overwritten.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        cCollider* c = s.list[i];
        if (!doomed(c)) {
            s.list[kept++] = c;
            continue;
        }
        c->~cCollider();
        Hw::Free(c);
    }
    s.count.store(kept, std::memory_order_release);
}

cCollider* cColliderSet::CreateBoneSphere(cHitOwner* owner, int bone, float radius, int flip, int priority)
{
    return Create(owner, cCollider::kSphere, bone, bone, kNoOffset, kNoOffset, radius, flip, priority);
}

cCollider* cColliderSet::CreateBoneSphereOffset(cHitOwner* owner, int bone, float radius, const D3DXVECTOR3& offset,
                                                int flip, int priority)
{
    return Create(owner, cCollider::kSphere, bone, bone, offset, kNoOffset, radius, flip, priority);
}

// The offset is in bone space and direction is not normalised: (0, 2, 0) with distance 3 puts the
// centre 6 along the bone's y axis.
cCollider* cColliderSet::CreateBoneSphereAlong(cHitOwner* owner, int bone, float radius,
                                               const D3DXVECTOR3& direction, float distance, int flip, int priority)
{
    return Create(owner, cCollider::kSphere, bone, bone, direction * distance, kNoOffset, radius, flip, priority);
}

cCollider* cColliderSet::CreateBoneCapsule(cHitOwner* owner, int boneA, int boneB, float radius, int flip,
                                           int priority)
{
    return Create(owner, cCollider::kCapsule, boneA, boneB, kNoOffset, kNoOffset, radius, flip, priority);
}

// The one offset goes through each bone's own matrix, so the two ends can shift in different world
// directions.
cCollider* cColliderSet::CreateBoneCapsuleOffset(cHitOwner* owner, int boneA, int boneB, float radius,
                                                 const D3DXVECTOR3& offset, int flip, int priority)
{
    return Create(owner, cCollider::kCapsule, boneA, boneB, offset, offset, radius, flip, priority);
}

cCollider* cColliderSet::CreateBoneCapsuleOffsets(cHitOwner* owner, int boneA, int boneB, float radius,
                                                  const D3DXVECTOR3& offsetA, const D3DXVECTOR3& offsetB, int flip,
                                                  int priority)
{
    return Create(owner, cCollider::kCapsule, boneA, boneB, offsetA, offsetB, radius, flip, priority);
}

// Both ends ride on one bone: direction (0, 1, 0) with distances -1 and 2 gives an axis 3 long in
// bone space. Ends that land closer than about 0.707 in the world act as a sphere about the first.
cCollider* cColliderSet::CreateBoneCapsuleAlong(cHitOwner* owner, int bone, float radius,
                                                const D3DXVECTOR3& direction, float distanceA, float distanceB,
                                                int flip, int priority)
{
    return Create(owner, cCollider::kCapsule, bone, bone, direction * distanceA, direction * distanceB, radius, flip,
                  priority);
}

cCollider* cColliderSet::CreateBoneCylinder(cHitOwner* owner, int boneA, int boneB, float radius, int flip,
                                            int priority)
{
    return Create(owner, cCollider::kCylinder, boneA, boneB, kNoOffset, kNoOffset, radius, flip, priority);
}

cCollider* cColliderSet::CreateBoneCylinderOffset(cHitOwner* owner, int boneA, int boneB, float radius,
                                                  const D3DXVECTOR3& offset, int flip, int priority)
{
    return Create(owner, cCollider::kCylinder, boneA, boneB, offset, offset, radius, flip, priority);
}

cCollider* cColliderSet::CreateBoneCylinderOffsets(cHitOwner* owner, int boneA, int boneB, float radius,
                                                   const D3DXVECTOR3& offsetA, const D3DXVECTOR3& offsetB, int flip,
                                                   int priority)
{
    return Create(owner, cCollider::kCylinder, boneA, boneB, offsetA, offsetB, radius, flip, priority);
}

cCollider* cColliderSet::CreateBoneCylinderAlong(cHitOwner* owner, int bone, float radius,
                                                 const D3DXVECTOR3& direction, float distanceA, float distanceB,
                                                 int flip, int priority)
{
    return Create(owner, cCollider::kCylinder, bone, bone, direction * distanceA, direction * distanceB, radius,
                  flip, priority);
}

// Builds count - 1 capsules between neighbouring bones, linked through next, and answers the
// first. Four bones give three links using radii[0] to radii[2]; bones and offsets need all count
// entries.
cCollider* cColliderSet::CreateBoneChain(cHitOwner* owner, int count, const int* bones, const D3DXVECTOR3* offsets,
                                         const float* radii, int flip, int priority)
{
    if (owner == nullptr || count < 2 || bones == nullptr || offsets == nullptr || radii == nullptr)
        return nullptr;
    cCollider* first = nullptr;
    cCollider* last = nullptr;
    for (int i = 0; i + 1 < count; ++i) {
        cCollider* link = Create(owner, cCollider::kCapsule, bones[i], bones[i + 1], offsets[i], offsets[i + 1],
                                 radii[i], flip, priority);
        if (link == nullptr) {
            // A chain is made whole or not at all. Reading c->next after the removal works because
            // removal only sets flags and frees nothing.
            for (cCollider* c = first; c != nullptr; c = c->next)
                RemoveCollider(c);
            return nullptr;
        }
        if (last != nullptr)
            last->next = link;
        else
            first = link;
        last = link;
    }
    return first;
}

// The collider stops taking part at once, but its memory, list slot and chain link last until
// PruneColliders, so a caller may still hold the pointer until then.
void cColliderSet::RemoveCollider(cCollider* collider)
{
    if (collider == nullptr)
        return;
    collider->enabled.store(0, std::memory_order_relaxed);
    collider->removed.store(1, std::memory_order_relaxed);
}

// Includes disabled colliders and removed ones not yet pruned.
int cColliderSet::GetColliderCount() { return State().count.load(std::memory_order_acquire); }

// Turns the direction field on and puts it ahead of a centre field, which stays on in pass 1. The
// length of v does not affect the pull, which is normalised.
void cColliderSet::SetDirection(const D3DXVECTOR3& v)
{
    cColliderState& s = State();
    const D3DXVECTOR3 d = Normalized(v);
    s.directionOn = 1;
    s.direction = Point4(d);
    s.negated = Point4(-v);
    s.directionPass = 0;
    s.centrePass = 1;
    s.straightDown = d.y >= 1.0f;
    const D3DXVECTOR3 r = s.straightDown ? D3DXVECTOR3(0.0f, -1.0f, 0.0f) : -d;
    s.reversed = Point4(r);
    // Turns +y onto the reversed direction: for v = (0, -2, 0) that direction is (0, 1, 0),
    // already the up axis.
    MatrixTurnToward(&s.rotation, kUp, r, kForward, 1.0f, Hw::kPi);
    s.mode = kFieldDirection;
}

// Puts the centre ahead of any direction field, which is kept in pass 1. The reversed direction
// and the rotation still describe the last SetDirection.
void cColliderSet::SetCentre(const D3DXVECTOR3& p)
{
    cColliderState& s = State();
    s.centreOn = 1;
    s.centre = Point4(p);
    s.centrePass = 0;
    s.directionPass = 1;
    // A separate copy for GetRotationToward that survives Reset, unlike the centre itself.
    s.secondPoint = Point4(p);
    s.mode = kFieldCentre;
}

// A collider must be strictly above the limit to beat an active field; at or below it, the
// collider counts only when no field applies.
void cColliderSet::SetPriorityLimit(int limit) { State().priorityLimit = limit; }

void cColliderSet::SetSurface(float rate, float angle)
{
    if (!PlayerExists())
        return;
    cColliderState& s = State();
    s.surfaceOn = 1;
    s.alignRate = rate;
    s.alignAngle = angle;
}

void cColliderSet::ClearSurface()
{
    cColliderState& s = State();
    s.surfaceOn = 0;
    s.alignRate = kClearedSurface;
    s.alignAngle = kClearedSurface;
}

// Answers 1 with the contact filled, or 0 with touching cleared and the contact's point and
// directions left from before.
int cColliderSet::ResolveContact(const D3DXVECTOR3& p, cColliderContact* contact)
{
    // Comes before the enabled test, so a disabled contact does not go on reporting an old touch.
    contact->ClearTouching();
    if (!contact->IsEnabled())
        return 0;
    const cColliderState& s = State();
    const cCollider* best = nullptr;
    float bestDistance = kFarDistanceSq;
    D3DXVECTOR3 bestPoint(0.0f, 0.0f, 0.0f);
    // The list is skipped before Startup and after Shutdown, but the fields can still give a
    // contact.
    const int n = s.started ? s.count.load(std::memory_order_acquire) : 0;
    for (int i = 0; i < n; ++i) {
        const cCollider& c = *s.list[i];
        D3DXVECTOR3 q;
        if (!c.IsEnabled() || !Contains(c, p, &q))
            continue;
        const float d = Hw::DistanceSq(q, p);
        if (d < bestDistance || (best != nullptr && c.priority > best->priority)) {
            best = &c;
            bestDistance = d;
            bestPoint = q;
        }
    }
    // With the limit at 0, a collider of priority 1 wins over a field here, while one of priority
    // 0 has to wait until the fields have been tried.
    if (best != nullptr && best->priority > s.priorityLimit) {
        WriteColliderContact(*best, bestPoint, p, contact);
        return 1;
    }
    if (WriteFieldContact(s, p, contact))
        return 1;
    if (best == nullptr)
        return 0;
    WriteColliderContact(*best, bestPoint, p, contact);
    return 1;
}

// Turns m so that its up axis meets the contact normal. Without a contact m becomes the identity,
// so whatever it held, translation included, is lost.
void cColliderSet::AlignMatrix(D3DXMATRIX* m, const D3DXVECTOR3& p, cColliderContact* contact)
{
    if (!ResolveContact(p, contact)) {
        D3DXMatrixIdentity(m);
        return;
    }
    // Rows 2 and 3 of the matrix are the object's up and forward axes; forward is handed over as
    // the axis for a half turn, when up is opposite to the normal.
    const D3DXVECTOR3 up(m->_21, m->_22, m->_23), forward(m->_31, m->_32, m->_33);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, up, Hw::Xyz(contact->GetNormal()), forward, 1.0f, Hw::kPi);
    // With row vectors the turn applies after m, in world space. It acts on the fourth row too, so
    // a translation in m would be swung about the world origin.
    D3DXMatrixMultiply(m, m, &turn);
}

int cColliderSet::GetFieldMode() { return State().mode; }
D3DXVECTOR4 cColliderSet::GetFieldDirection() { return State().direction; }
D3DXVECTOR4 cColliderSet::GetFieldNormal() { return State().negated; }
D3DXVECTOR4 cColliderSet::GetReversedDirection() { return State().reversed; }
bool cColliderSet::IsReversedStraightDown() { return State().straightDown; }
void cColliderSet::GetRotation(D3DXMATRIX* out) { *out = State().rotation; }

// Turns +y toward the direction from the last SetCentre point to the given point: with the centre
// at the origin, (5, 0, 0) gives (1, 0, 0). Before a first SetCentre, Startup's origin is used.
void cColliderSet::GetRotationToward(D3DXMATRIX* out, const D3DXVECTOR3& point)
{
    MatrixTurnToward(out, kUp, Normalized(point - Hw::Xyz(State().secondPoint)), kForward, 1.0f, Hw::kPi);
}
