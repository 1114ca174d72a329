/*
 * Sets up attack shapes and resolves them against a damage volume. A public shape setter goes
 * through Begin and a Fill step, adds a direction or bone where asked, and ends in Publish, which
 * puts the record on the shared list. UpdateWorld then has to bring the world points up to date
 * before testing. FirstHit and FirstHitByClass build one screen per damage volume, drop attacks
 * failing the owner, kind and filter checks, and pass the rest to the handler of their kind. On
 * contact RecordHit updates the atomic tallies here and copies the hit into the damage volume.
 */
#include "hit/cAtHit.h"

#include "hit/HitPairTests.h"
#include "hit/HitVolumeList.h"
#include "hit/HitVolumeLists.h"
#include "hit/HitVolumeShared.h"
#include "hit/cDmgWk.h"
#include "hit/cHitVolumeOwner.h"

namespace {

// The sides (bit n: side n) each target filter reaches, without and with
// side restriction: filters 0 and 4 reach sides 2 and 3 only without it.
constexpr unsigned kSideMasks[5][2] = {{0xD, 0x1}, {0xE, 0xE}, {0x4, 0x4}, {0xC, 0xC}, {0xF, 0x3}};

// Filter 0 against side 2 reads 0xD >> 2 = 3, whose low bit is 1, a hit; restricted, 0x1 >> 2 = 0,
// a miss. The range check keeps both the table index and the shift in bounds.
int SideHit(int filter, int side, int restricted)
{
    if (filter < 0 || filter > 4 || side < 0 || side > 3)
        return 0;
    return (kSideMasks[filter][restricted != 0 ? 1 : 0] >> side) & 1u;
}

// Stored only when it changes: a volume set up the same way again leaves
// the line every worker's damage screen reads as it was.
template <typename T>
void Keep(T& field, T value)
{
    if (field != value)
        field = value;
}
template <typename T>
void Keep(std::atomic<T>& field, T value)
{
    // The load and the store are separate steps, so a hit recorded between them would be lost:
    // set-up must not overlap RecordHit on the same volume.
    if (field.load(std::memory_order_relaxed) != value)
        field.store(value, std::memory_order_relaxed);
}

} // namespace

cAtHit::cAtHit()
{
    // The box matrix has no initialiser of its own and Reset leaves it and the planes alone, so
    // they get their starting values here.
    D3DXMatrixIdentity(&boxMatrix);
    for (Geom::PlaneRecord& p : planes)
        p = Geom::DefaultPlane();
    Reset();
}

cAtHit::~cAtHit() { AtHitList::Unlink(this); }

// The shape, hitCount and secondOwner keep their old values; Begin rewrites the last two at the
// next set-up.
void cAtHit::Reset()
{
    Keep(active, 0);
    Keep(hit, 0);
    // The cast is needed because Keep deduces T from both arguments, and a bare nullptr would
    // deduce a type that does not match the field.
    Keep(firstVictim, static_cast<cHitVolumeOwner*>(nullptr));
    Keep(owner, static_cast<cHitVolumeOwner*>(nullptr));
    Keep(bones[0], static_cast<const D3DXMATRIX*>(nullptr));
    Keep(bones[1], static_cast<const D3DXMATRIX*>(nullptr));
    Keep(sideRestriction, 0);
    Keep(lockableAttacker, 0);
    Keep(carriedValue, 0);
    Keep(priorityClass, 1);
}

// Bones, side restriction, priority class, type and power are not touched, so they carry over from
// one set-up to the next until changed or Reset. The second owner falls back to the owner, so
// SetSecondOwner has to follow the shape setter.
void cAtHit::Begin(int filter, cHitVolumeOwner* newOwner, AtHitKind newKind)
{
    Keep(active, 1);
    Keep(hit, 0);
    Keep(firstVictim, static_cast<cHitVolumeOwner*>(nullptr));
    Keep(hitCount, 0);
    Keep(targetFilter, static_cast<std::int32_t>(filter));
    Keep(kind, static_cast<std::int32_t>(newKind));
    Keep(owner, newOwner);
    Keep(secondOwner, newOwner);
    Keep(orientationValid, 0);
    Keep(spareFlag, 0);
}

void cAtHit::Publish() { AtHitList::Add(this); }

void cAtHit::SetDirection(const V4& d)
{
    hasDirection = 1;
    direction = d;
    yaw = HitVolume::Yaw(d);
}

// Looks the bone up through the owner, so Begin must have stored it first. When the bone is not
// found, slot 0 keeps its previous binding.
void cAtHit::Bind(int boneId)
{
    if (const D3DXMATRIX* bone = HitVolume::FindBone(owner, boneId))
        bones[0] = bone;
}

void cAtHit::FillSphere(int filter, cHitVolumeOwner* o, const V4& centre, float r)
{
    Begin(filter, o, kAtHitSphere);
    pointA = centre;
    radius = r;
    hasDirection = 0;
}

void cAtHit::FillSegment(int filter, cHitVolumeOwner* o, const V4& a, const V4& b)
{
    Begin(filter, o, kAtHitSegment);
    pointA = a;
    pointB = b;
    SetDirection(b - a);
}

void cAtHit::FillCapsule(int filter, cHitVolumeOwner* o, const V4& a, const V4& b, float r)
{
    FillSegment(filter, o, a, b);
    // FillSegment has marked the record as a segment with a direction of its own; both marks are
    // replaced here, so a capsule hit pushes away from its middle unless SetDirection follows.
    kind = kAtHitCapsule;
    radius = r;
    hasDirection = 0;
}

void cAtHit::FillBox(int filter, cHitVolumeOwner* o, const D3DXMATRIX& matrix, const V4& half)
{
    Begin(filter, o, kAtHitBox);
    boxMatrix = matrix;
    halfExtents = half;
    hasDirection = 0;
    // The translation is the fourth row of the matrix. It goes into worldA as well, so a box has
    // its world centre without waiting for UpdateWorld.
    pointA = V4(matrix._41, matrix._42, matrix._43, 1.0f);
    worldA = pointA;
    // Reads boxMatrix and halfExtents, so it must come after both are stored.
    BuildBoxPlanes();
}

void cAtHit::SetSphere(int filter, cHitVolumeOwner* o, const V4& centre, float r)
{
    FillSphere(filter, o, centre, r);
    Publish();
}

void cAtHit::SetSphereDir(int filter, cHitVolumeOwner* o, const V4& centre, float r, const V4& d)
{
    FillSphere(filter, o, centre, r);
    SetDirection(d);
    Publish();
}

void cAtHit::SetSphereOnBone(int filter, cHitVolumeOwner* o, int boneId, const V4& centre, float r)
{
    FillSphere(filter, o, centre, r);
    Bind(boneId);
    Publish();
}

void cAtHit::SetSphereDirOnBone(int filter, cHitVolumeOwner* o, int boneId, const V4& centre, float r,
                                const V4& d)
{
    FillSphere(filter, o, centre, r);
    SetDirection(d);
    Bind(boneId);
    Publish();
}

void cAtHit::SetSegment(int filter, cHitVolumeOwner* o, const V4& a, const V4& b)
{
    FillSegment(filter, o, a, b);
    Publish();
}

void cAtHit::SetCapsule(int filter, cHitVolumeOwner* o, const V4& a, const V4& b, float r)
{
    FillCapsule(filter, o, a, b, r);
    Publish();
}

void cAtHit::SetCapsuleDir(int filter, cHitVolumeOwner* o, const V4& a, const V4& b, float r, const V4& d)
{
    FillCapsule(filter, o, a, b, r);
    SetDirection(d);
    Publish();
}

void cAtHit::SetBox(int filter, cHitVolumeOwner* o, const D3DXMATRIX& matrix, const V4& half)
{
    FillBox(filter, o, matrix, half);
    Publish();
}

void cAtHit::SetBoxDir(int filter, cHitVolumeOwner* o, const D3DXMATRIX& matrix, const V4& half, const V4& d)
{
    FillBox(filter, o, matrix, half);
    SetDirection(d);
    Publish();
}

void cAtHit::SetBoxOnBone(int filter, cHitVolumeOwner* o, int boneId, const D3DXMATRIX& matrix, const V4& half)
{
    FillBox(filter, o, matrix, half);
    Bind(boneId);
    Publish();
}

void cAtHit::SetBoxDirOnBone(int filter, cHitVolumeOwner* o, int boneId, const D3DXMATRIX& matrix,
                             const V4& half, const V4& d)
{
    FillBox(filter, o, matrix, half);
    Bind(boneId);
    SetDirection(d);
    Publish();
}

void cAtHit::SetShapeOf(int filter, const cAtHit& from)
{
    // The sphere kind is only a placeholder until the real kind is copied below. Both owners
    // become the source's first owner; its second owner, side restriction and priority class are
    // not taken over.
    Begin(filter, from.owner, kAtHitSphere);
    // What each Fill writes for its kind, no more.
    switch (from.kind) {
    case kAtHitSegment:
    case kAtHitCapsule:
        pointA = from.pointA;
        pointB = from.pointB;
        // A segment has no radius, so this volume's old one stays.
        radius = from.kind == kAtHitCapsule ? from.radius : radius;
        // A capsule keeps its ends' direction, unused.
        direction = from.direction;
        yaw = from.yaw;
        break;
    case kAtHitBox:
        boxMatrix = from.boxMatrix;
        halfExtents = from.halfExtents;
        pointA = from.pointA;
        worldA = from.worldA;
        for (int i = 0; i < 6; ++i)
            planes[i] = from.planes[i];
        boxReach = from.boxReach;
        break;
    default:
        pointA = from.pointA;
        radius = from.radius;
        break;
    }
    kind = from.kind;
    hasDirection = from.hasDirection;
    if (hasDirection != 0) {
        direction = from.direction;
        yaw = from.yaw;
    }
    // Only slot 0 is copied, the one slot that Bind fills and UpdateWorld reads.
    bones[0] = from.bones[0];
    Publish();
}

int cAtHit::SetBone(int boneId, cHitVolumeOwner* o, int slot)
{
    return HitVolume::SetBoneSlot(bones, owner, o, boneId, slot);
}

void cAtHit::SetTypePower(int type, int p, float value)
{
    attackType = type;
    power = p;
    attackValue = value;
    lockableAttacker = 0;
    carriedValue = 0;
}

void cAtHit::SetOrientation(const V4& first, const V4& second)
{
    orientation[0] = first;
    orientation[1] = second;
    orientationValid = 1;
}

// The sphere, segment and capsule setters write only the local points, while the hit directions
// are taken from the world ones. This therefore has to run after set-up, and again whenever the
// bound bone's matrix changes.
void cAtHit::UpdateWorld()
{
    if (kind == kAtHitBox) {
        // A box lives in world space; its centre is the matrix translation.
        worldA = pointA;
        return;
    }
    if (bones[0] == nullptr) {
        worldA = pointA;
        worldB = pointB;
        return;
    }
    worldA = HitVolume::Through(pointA, *bones[0]);
    if (kind == kAtHitSegment || kind == kAtHitCapsule)
        worldB = HitVolume::Through(pointB, *bones[0]);
}

void cAtHit::BuildBoxPlanes()
{
    // The planes and the reach come from the same extents and matrix, so a change to either input
    // needs both rebuilt.
    HitVolume::BuildBoxPlanes(planes, halfExtents, boxMatrix);
    boxReach = HitVolume::BoxReach(halfExtents, boxMatrix);
}

int cAtHit::PassesFilter(const cDmgWk& d) const
{
    if (d.RefusesBySpecialRule(attackType))
        return 0;
    // An empty accept list lets every type through to the next rule. The reject list is asked
    // afterwards, so a type on both lists is refused.
    if (d.HasAcceptTypes() && !d.IsAcceptType(attackType))
        return 0;
    if (d.IsRejectType(attackType))
        return 0;
    // The lockable flag is read from the second owner, which may differ from the owner after
    // SetSecondOwner.
    if (d.refuseLockable != 0 && secondOwner != nullptr &&
        (secondOwner->GetOwnerFlags() & cHitVolumeOwner::kFlagLockable) != 0)
        return 0;
    return SideHit(targetFilter, d.side, sideRestriction) ? 1 : 0;
}

int cAtHit::TestDmgWk(cDmgWk& d)
{
    // The address of one pointer serves as an array of one, so a single pair passes the same
    // screen as a list. The active flag is not looked at on this path.
    cAtHit* self = this;
    return FirstHit(d, &self, 1);
}

void cAtHit::RecordHit(cDmgWk& d)
{
    // A silent damage volume still receives the whole hit below, but the attack's count, flag and
    // first victim do not show it.
    if (d.silent == 0) {
        hitCount.fetch_add(1, std::memory_order_relaxed);
        hit.store(1, std::memory_order_relaxed);
        cHitVolumeOwner* none = nullptr;
        // The exchange succeeds only while the field is null, so of several victims on different
        // threads just one is kept as the first.
        firstVictim.compare_exchange_strong(none, d.owner, std::memory_order_relaxed);
    }
    // These are plain writes, so only one thread at a time may work on d. The attack is stored by
    // address and must outlive any use of it through d.
    d.hit = 1;
    d.attack = this;
    d.attackType = attackType;
    d.power = power;
    d.attackValue = attackValue;
    d.lockableAttacker = lockableAttacker;
    d.carriedValue = carriedValue;
    d.attacker = owner;
    d.attackerSecondOwner = secondOwner;
    d.hitOrientationValid = orientationValid;
    d.hitOrientation[0] = orientation[0];
    d.hitOrientation[1] = orientation[1];
}

template <typename Computed>
int cAtHit::Strike(cDmgWk& d, Computed computed, bool ownDirection)
{
    // A miss returns the flag d already had, not 0, so a damage volume hit earlier still answers 1
    // here and ends the search in FirstHit.
    if (HitPairs::Test(*this, d) == 0)
        return d.hit;
    RecordHit(d);
    if (ownDirection && hasDirection == 1) {
        d.hitDirection = direction;
        d.hitYaw = yaw;
    } else {
        d.hitDirection = computed();
        d.hitYaw = HitVolume::Yaw(d.hitDirection);
    }
    return d.hit;
}

int cAtHit::HitAsSphere(cDmgWk& d)
{
    return Strike(d, [&] { return d.worldA - worldA; }, true);
}

// A segment always points from its first end to its second.
int cAtHit::HitAsSegment(cDmgWk& d)
{
    // The stored direction comes from the local ends, whereas this one uses the world ends and so
    // turns with the bone.
    return Strike(d, [&] { return worldB - worldA; }, false);
}

int cAtHit::HitAsCapsule(cDmgWk& d)
{
    // Measured from the midpoint: ends at x = 0 and x = 4 with the victim at (2, 0, 3) give (0, 0,
    // 3).
    return Strike(d, [&] { return d.worldA - (worldA + worldB) * 0.5f; }, true);
}

int cAtHit::HitAsBox(cDmgWk& d)
{
    return Strike(d, [&] { return d.worldA - worldA; }, true);
}

namespace {

// What every pair against one damage volume shares, worked out once.
struct cPairScreen {
    // The type and lockable rules are d's alone: most volumes have none,
    // and then only the side rule is left.
    bool rules;
    // Pairs of kinds that never touch are passed over, as their handlers
    // would answer d's hit flag: unless that is already set.
    unsigned touching;
    // When null, no attack is skipped as the victim's own; otherwise attacks without an owner
    // would all match it.
    const cHitVolumeOwner* owner;
};

cPairScreen ScreenOf(const cDmgWk& d)
{
    // The first value must cover each rule PassesFilter applies besides the side rule, as
    // MayStrike bypasses that method when it is false. A set hit flag turns on every kind bit,
    // because even a miss then answers 1.
    return {d.specialTypesOnly != 0 || d.HasAcceptTypes() || d.HasRejectTypes() || d.refuseLockable != 0,
            d.hit != 0 ? ~0u : HitPairs::AttackKindsTouching(d.kind), d.owner};
}

// The checks before the shape test: owner, kind, filter (none has an
// effect, so their order changes no answer).
bool MayStrike(const cAtHit& h, const cDmgWk& d, const cPairScreen& s)
{
    // The victim's own attacks first: near a body they are most of the list.
    if (s.owner != nullptr && (h.owner == s.owner || h.secondOwner == s.owner))
        return false;
    // A shift by a negative amount or by 32 or more is undefined, so the range is checked first.
    if (h.kind < 0 || h.kind >= 32 || ((s.touching >> h.kind) & 1u) == 0)
        return false;
    return s.rules ? h.PassesFilter(d) != 0 : SideHit(h.targetFilter, d.side, h.sideRestriction) != 0;
}

} // namespace

// After the handlers, so that they fold into the loop.
int cAtHit::StrikeByKind(cDmgWk& d)
{
    switch (kind) {
    case kAtHitSphere:
        return HitAsSphere(d);
    case kAtHitSegment:
        return HitAsSegment(d);
    case kAtHitCapsule:
        return HitAsCapsule(d);
    case kAtHitBox:
        return HitAsBox(d);
    default:
        return 0;
    }
}

int cAtHit::FirstHit(cDmgWk& d, cAtHit* const* attacks, int count)
{
    const cPairScreen screen = ScreenOf(d);
    for (int i = 0; i < count; ++i) {
        cAtHit& h = *attacks[i];
        if (MayStrike(h, d, screen) && h.StrikeByKind(d) != 0)
            return 1;
    }
    return 0;
}

int cAtHit::FirstHitByClass(cDmgWk& d, const cHitVolumeList<cAtHit>& list)
{
    // The screen has no effect on anything, so it runs once over every
    // attack in order; only what passes it is struck, class by class.
    const cPairScreen screen = ScreenOf(d);
    cAtHit* kept[cHitVolumeList<cAtHit>::kCapacity];
    int count = 0;
    const int n = list.Count();
    for (int i = 0; i < n; ++i) {
        cAtHit* h = list.At(i);
        // Empty slots, inactive attacks and classes outside 0 to 2 are left out; an attack of
        // class 3 would never strike.
        if (h != nullptr && h->active != 0 && h->priorityClass >= 0 && h->priorityClass <= 2 &&
            MayStrike(*h, d, screen))
            kept[count++] = h;
    }
    // Kept attacks of classes 1, 2, 0, 2 are struck in the order second, fourth, first, third.
    // Contact ends the search, so the screen taken before the loops stays valid for each strike.
    for (int priority = 2; priority >= 0; --priority)
        for (int i = 0; i < count; ++i)
            if (kept[i]->priorityClass == priority && kept[i]->StrikeByKind(d) != 0)
                return 1;
    return 0;
}
