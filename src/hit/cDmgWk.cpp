/*
 * Sets up damage volumes on an owner's bones, keeps their world-space shape current and records
 * the last hit. The setters fill the record through shared helpers and then add it to DmgWkList;
 * the destructor unlinks it. The Move functions replace local values and recompute at once, while
 * UpdateWorld does the same from the current bone matrices. Each update first keeps the former
 * world points, moved by the owner's carry transform, so the order of steps matters. IsHit clears
 * the old result and passes the record to AtHitList::TestDmgWk.
 */
#include "hit/cDmgWk.h"

#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hit/HitVolumeShared.h"
#include "hit/cHitVolumeOwner.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"

#include <cstring>

namespace {

// Bit n of a type set; -1 when n has none.
int TypeWord(int n) { return n >= 0 && n < cDmgWk::kTypeCount ? n >> 5 : -1; }
// Bits count from the top: type 37 lies in word 1 (37 >> 5) at bit 5 (37 & 31), giving the mask
// 0x04000000.
std::uint32_t TypeMask(int n) { return 0x80000000u >> (n & 31); }

void AddType(std::uint32_t (&set)[cDmgWk::kTypeWords], int n)
{
    const int w = TypeWord(n);
    if (w >= 0)
        set[w] |= TypeMask(n);
}

D3DXVECTOR4 Carried(const D3DXVECTOR4& p, const D3DXMATRIX* carry)
{
    return carry != nullptr ? HitVolume::Through(p, *carry) : p;
}

D3DXVECTOR3 Unit(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    D3DXVec3Normalize(&out, &v);
    return out;
}

} // namespace

cDmgWk::cDmgWk()
{
    // D3DXMATRIX leaves its elements unset by default, so the matrix and the planes get defined
    // values here, before any BuildBox.
    D3DXMatrixIdentity(&boxMatrix);
    for (Geom::PlaneRecord& p : planes)
        p = Geom::DefaultPlane();
}

cDmgWk::~cDmgWk() { DmgWkList::Unlink(this); }

void cDmgWk::Begin(int newSide, cHitVolumeOwner* newOwner, DmgWkKind newKind, int boneId, const V4& a)
{
    side = newSide;
    active = 1;
    kind = newKind;
    localA = a;
    owner = newOwner;
    // A bone that is not found leaves the slot as it was. On a fresh record that is null, and
    // UpdatePoint then takes localA as a world position.
    if (const D3DXMATRIX* bone = HitVolume::FindBone(owner, boneId))
        bones[0] = bone;
}

void cDmgWk::FillSphere(int s, cHitVolumeOwner* o, int boneId, const V4& centre, float r, DmgWkKind k)
{
    Begin(s, o, k, boneId, centre);
    // The unscaled radius is kept apart because UpdatePoint multiplies it by the owner's scale;
    // scaling radius itself would compound with every update.
    radius = baseRadius = r;
    reference = bones[0];
}

void cDmgWk::FillCapsule(int s, cHitVolumeOwner* o, int boneId, const V4& base, float r, float len, DmgWkKind k)
{
    Begin(s, o, k, boneId, base);
    // UpdateCapsule takes the end from length only while this slot is null, so a bone left from an
    // earlier setup must go.
    bones[1] = nullptr;
    radius = baseRadius = r;
    length = baseLength = len;
    reference = bones[0];
}

void cDmgWk::SetSphere(int s, cHitVolumeOwner* o, int boneId, const V4& centre, float r)
{
    FillSphere(s, o, boneId, centre, r, kDmgWkSphere);
    DmgWkList::Add(this);
}

void cDmgWk::SetBoxOnlySphere(int s, cHitVolumeOwner* o, int boneId, const V4& centre, float r)
{
    FillSphere(s, o, boneId, centre, r, kDmgWkBoxOnlySphere);
    DmgWkList::Add(this);
}

void cDmgWk::SetCapsule(int s, cHitVolumeOwner* o, int boneId, const V4& base, float r, float len)
{
    FillCapsule(s, o, boneId, base, r, len, kDmgWkCapsule);
    DmgWkList::Add(this);
}

void cDmgWk::SetCapsuleTwoBones(int s, cHitVolumeOwner* o, int boneId1, const V4& point1, float r, int boneId2,
                                const V4& point2)
{
    Begin(s, o, kDmgWkCapsule, boneId1, point1);
    if (const D3DXMATRIX* bone = HitVolume::FindBone(owner, boneId2))
        bones[1] = bone;
    localB = point2;
    radius = baseRadius = r;
    reference = bones[0];
    DmgWkList::Add(this);
}

void cDmgWk::SetInertCapsule(int s, cHitVolumeOwner* o, int boneId, const V4& base, float r, float len)
{
    FillCapsule(s, o, boneId, base, r, len, kDmgWkInertCapsule);
    DmgWkList::Add(this);
}

void cDmgWk::SetBoxCommon(int s, cHitVolumeOwner* o, int boneId, const V4& centre, const V4& size,
                          const V4& angles, DmgWkKind k)
{
    Begin(s, o, k, boneId, centre);
    boxSize = size;
    boxAngles = angles;
    if (bones[0] != nullptr)
        boxMatrix = *bones[0];
    else
        D3DXMatrixIdentity(&boxMatrix);
    // Points into this record rather than at the bone, so it follows each rebuild of the box. The
    // class cannot be copied, which keeps the pointer within its own record.
    reference = &boxMatrix;
    BuildBox();
    DmgWkList::Add(this);
}

void cDmgWk::SetBox(int s, cHitVolumeOwner* o, int boneId, const V4& centre, const V4& size)
{
    SetBoxCommon(s, o, boneId, centre, size, V4(0.0f, 0.0f, 0.0f, 0.0f), kDmgWkBox);
}

void cDmgWk::SetBoxRotated(int s, cHitVolumeOwner* o, int boneId, const V4& centre, const V4& size,
                           const V4& angles)
{
    SetBoxCommon(s, o, boneId, centre, size, angles, kDmgWkBox);
}

void cDmgWk::SetInertBox(int s, cHitVolumeOwner* o, int boneId, const V4& centre, const V4& size)
{
    SetBoxCommon(s, o, boneId, centre, size, V4(0.0f, 0.0f, 0.0f, 0.0f), kDmgWkInertBox);
}

void cDmgWk::MoveSphere(const V4& centre, float r)
{
    localA = centre;
    radius = baseRadius = r;
    UpdateWorld();
}

void cDmgWk::MoveCapsule(const V4& a, const V4& b, float r)
{
    localA = a;
    // Without a second bone this point is stored but not used: UpdateCapsule then derives the end
    // from length.
    localB = b;
    // The base radius too, so a scaled capsule keeps the new size.
    radius = baseRadius = r;
    UpdateWorld();
}

void cDmgWk::MoveBox(const V4& centre, const V4& size) { MoveBoxRotated(centre, size, boxAngles); }

void cDmgWk::MoveBoxRotated(const V4& centre, const V4& size, const V4& angles)
{
    localA = centre;
    boxSize = size;
    boxAngles = angles;
    UpdateWorld();
    // UpdateWorld builds planes for kDmgWkBox alone, so this call serves the inert box. For a
    // plain box the inputs are unchanged by now and it returns early.
    BuildBox();
}

int cDmgWk::SetBone(int boneId, cHitVolumeOwner* o, int slot)
{
    return HitVolume::SetBoneSlot(bones, owner, o, boneId, slot);
}

void cDmgWk::AddAcceptType(int n) { AddType(acceptSet, n); }
void cDmgWk::AddRejectType(int n) { AddType(rejectSet, n); }

void cDmgWk::ClearAcceptTypes()
{
    for (std::uint32_t& w : acceptSet)
        w = 0;
}

void cDmgWk::ClearRejectTypes()
{
    for (std::uint32_t& w : rejectSet)
        w = 0;
}

void cDmgWk::SetHit(int type, int p, const V4& direction, const V4& point)
{
    hit = 1;
    attackType = type;
    power = p;
    hitDirection = direction;
    contact = point;
}

int cDmgWk::IsHit()
{
    if (HitChecksOff() || (flags & kFlagExcluded) != 0 || active == 0)
        return 0;
    // Cleared only after the checks above, so a refused query answers 0 yet leaves the previous
    // result in the record.
    hit = 0;
    return AtHitList::TestDmgWk(*this);
}

// Builds a right-handed frame with the first vector as x. The two vectors need not be
// perpendicular, since y comes from their cross product and z from x and y. With (1, 0, 0) and (0,
// 0, -1), y is (0, 1, 0) and z is (0, 0, 1), the identity. The translation stays zero.
int cDmgWk::GetHitFrame(D3DXMATRIX* out) const
{
    D3DXMatrixIdentity(out);
    if (hitOrientationValid == 0)
        return 0;
    const D3DXVECTOR3 x = Unit(Hw::Xyz(hitOrientation[0]));
    const D3DXVECTOR3 minusSecond = -Unit(Hw::Xyz(hitOrientation[1]));
    D3DXVECTOR3 y, z;
    D3DXVec3Cross(&y, &minusSecond, &x);
    y = Unit(y);
    D3DXVec3Cross(&z, &x, &y);
    z = Unit(z);
    out->_11 = x.x, out->_12 = x.y, out->_13 = x.z;
    out->_21 = y.x, out->_22 = y.y, out->_23 = y.z;
    out->_31 = z.x, out->_32 = z.y, out->_33 = z.z;
    return 1;
}

void cDmgWk::UpdatePoint()
{
    // Must precede the write to worldA: this is the point of the last update, moved by the carry
    // transform.
    carriedA = Carried(worldA, owner != nullptr ? owner->GetCarryTransform() : nullptr);
    if ((flags & kFlagScaled) != 0 && owner != nullptr)
        radius = owner->GetHitScale() * baseRadius;
    worldA = bones[0] != nullptr ? HitVolume::Through(localA, *bones[0]) : localA;
}

void cDmgWk::UpdateCapsule()
{
    // Reads the old worldB, so it comes before the new one is written. UpdatePoint must also run
    // before that write, because the end may be built on the new worldA.
    carriedB = Carried(worldB, owner != nullptr ? owner->GetCarryTransform() : nullptr);
    UpdatePoint();
    if ((flags & kFlagScaled) != 0 && owner != nullptr)
        length = owner->GetHitScale() * baseLength;
    // The length is added along world Y, so turning the first bone does not tilt the capsule: a
    // base at y = 2 with length 5 ends at y = 7.
    worldB = bones[1] != nullptr ? HitVolume::Through(localB, *bones[1]) : worldA + V4(0.0f, length, 0.0f, length);
}

void cDmgWk::UpdateWorld()
{
    switch (kind) {
    case kDmgWkCapsule:
    case kDmgWkInertCapsule:
        UpdateCapsule();
        break;
    case kDmgWkBox:
        UpdatePoint();
        BuildBox();
        break;
    // An inert box comes here too: its point follows the bone, but its planes stay as the last
    // setter or move built them.
    default:
        UpdatePoint();
        break;
    }
}

// Compared with memcmp: no padding.
static_assert(sizeof(cDmgWk::cBoxInputs) == 10 * sizeof(float) + sizeof(D3DXMATRIX));

void cDmgWk::BuildBox()
{
    // Zeroed so that the matrix bytes are also defined without a bone; bound tells that case from
    // a bone whose matrix is all zeros.
    cBoxInputs in{};
    in.angles[0] = boxAngles.x, in.angles[1] = boxAngles.y, in.angles[2] = boxAngles.z;
    in.centre[0] = localA.x, in.centre[1] = localA.y, in.centre[2] = localA.z;
    in.size[0] = boxSize.x, in.size[1] = boxSize.y, in.size[2] = boxSize.z;
    in.bound = bones[0] != nullptr ? 1 : 0;
    if (bones[0] != nullptr)
        in.bone = *bones[0];
    // built_ is needed because builtFrom_ starts as zeros, which an unbound box with zero values
    // would match before anything was built.
    if (built_ && std::memcmp(&in, &builtFrom_, sizeof in) == 0)
        return;
    builtFrom_ = in;
    built_ = true;
    D3DXMATRIX r, t, rt;
    MatrixRotationEuler(&r, D3DXVECTOR3(boxAngles.x, boxAngles.y, boxAngles.z), EULER_ZYX);
    D3DXMatrixTranslation(&t, localA.x, localA.y, localA.z);
    // With row vectors the leftmost matrix acts first: the box turns about its own centre, moves
    // to localA and then follows the bone. Swapping the two would swing the centre around the
    // origin.
    D3DXMatrixMultiply(&rt, &r, &t);
    if (bones[0] != nullptr)
        D3DXMatrixMultiply(&boxMatrix, &rt, bones[0]);
    else
        boxMatrix = rt;
    // boxSize holds full edge lengths: (2, 4, 6) gives half extents (1, 2, 3).
    const V4 half(boxSize.x * 0.5f, boxSize.y * 0.5f, boxSize.z * 0.5f, 1.0f);
    HitVolume::BuildBoxPlanes(planes, half, boxMatrix);
    boxReach = HitVolume::BoxReach(half, boxMatrix);
}
