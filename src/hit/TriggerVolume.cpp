/*
 * Tests whether a point lies in a volume described by a raw byte record. Read checks the record
 * against the size its kind needs before the fields are loaded by offset. The volume stands either
 * where the record puts it or in a TriggerFrame, whose placement is relative to a bone. Attach
 * works that placement out once, and later tests multiply it by the bone matrix of the moment, so
 * the volume follows the bone.
 */
#include "hit/TriggerVolume.h"

#include "file/archive/ByteLoad.h"
#include "hit/cHitOwner.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeap.h"

#include <bit>
#include <limits>
#include <new>

namespace TriggerVolume {

namespace {

// Record bytes needed by each kind; a tube adds its points.
constexpr std::size_t kKindSize[kKindCount] = {52, 60, 88, kPathOffset, 144, 176};

float F32(const std::uint8_t* p, std::size_t offset) { return std::bit_cast<float>(ByteLoad::LE32(p + offset)); }

D3DXVECTOR3 Vec3(const std::uint8_t* p, std::size_t offset)
{
    return {F32(p, offset), F32(p, offset + 4), F32(p, offset + 8)};
}

D3DXMATRIX Matrix(const std::uint8_t* p, std::size_t offset)
{
    D3DXMATRIX m;
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = F32(p, offset + 4 * static_cast<std::size_t>(i));
    return m;
}

// A record checked against its size: the kind and the bytes.
struct cRecord {
    const std::uint8_t* bytes;
    int kind;
    D3DXVECTOR3 Centre() const { return Vec3(bytes, kCentreOffset); }
    float At(std::size_t offset) const { return F32(bytes, offset); }
    int PathCount() const { return bytes[kPathCountOffset]; }
    D3DXVECTOR3 PathPoint(int i) const { return Vec3(bytes, kPathOffset + kPathPointSize * static_cast<std::size_t>(i)); }
    void Corners(Geom::QuadCorner out[4]) const
    {
        // A corner is two floats, x then z, and corners lie 8 bytes apart; z lands in the y of the
        // 2D vector.
        for (int i = 0; i < 4; ++i)
            out[i] = D3DXVECTOR2(At(kCornersOffset + 8 * i), At(kCornersOffset + 8 * i + 4));
    }
    D3DXMATRIX WorldToLocal() const
    {
        // Call this for the two framed kinds only: a kind other than kFrameCylinder is read at the
        // prism's matrix offset.
        return Matrix(bytes, kind == kFrameCylinder ? kCylinderMatrixOffset : kPrismMatrixOffset);
    }
};

// False, with a line to the debug sink, for a record of an unknown kind or
// one shorter than its kind needs.
bool Read(const void* volume, std::size_t size, cRecord* out)
{
    if (volume == nullptr)
        return false;
    const std::size_t need = RequiredSize(volume, size);
    // A need of 0 means the kind is unknown or the record ends before the bytes that tell its
    // size. It has its own test because no size is below 0.
    if (need == 0 || size < need) {
        const int kind = size > kKindOffset ? static_cast<const std::uint8_t*>(volume)[kKindOffset] : -1;
        HwDebugPrint("TriggerVolume: record of kind %d refused: %zu bytes, needs %zu\n", kind, size, need);
        return false;
    }
    out->bytes = static_cast<const std::uint8_t*>(volume);
    out->kind = out->bytes[kKindOffset];
    return true;
}

D3DXVECTOR3 Through(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    D3DXVec3Transform(&out, &p, &m);
    return Hw::Xyz(out);
}

bool InsideUprightCircle(const D3DXVECTOR3& p, float radius)
{
    // Strict, so the rim is outside: radius 5 against x 3, z 4 compares 25 > 25. Height is left to
    // the caller.
    return radius * radius > p.x * p.x + p.z * p.z;
}

bool InsideSlab(float y, float halfHeight) { return -halfHeight < y && y < halfHeight; }

// The point within radius of some segment of the path, its points moved by
// -offset.
bool NearPath(const cRecord& r, const D3DXVECTOR3& p, const D3DXVECTOR3& offset)
{
    const float radius = r.At(kRadiusOffset);
    const int count = r.PathCount();
    // Segments join neighbouring points, so a path of 0 or 1 points contains nothing.
    for (int i = 0; i + 1 < count; ++i)
        if (Hw::PointSegmentDistance(p, r.PathPoint(i) - offset, r.PathPoint(i + 1) - offset) < radius)
            return true;
    return false;
}

// The tests of the two framed kinds once the point is in the volume's frame.
bool FramedInside(const cRecord& r, const D3DXVECTOR3& local)
{
    if (r.kind == kFrameCylinder)
        return InsideSlab(local.y, r.At(kHalfHeightOffset)) && InsideUprightCircle(local, r.At(kRadiusOffset));
    Geom::QuadCorner q[4];
    r.Corners(q);
    return InsideSlab(local.y, r.At(kPrismHalfHeightOffset)) && Geom::QuadContains(q, local.x, local.z);
}

bool StaticInside(const cRecord& r, const D3DXVECTOR3& p)
{
    const D3DXVECTOR3 centre = r.Centre();
    switch (r.kind) {
    case kSphere: {
        const float radius = r.At(kRadiusOffset);
        return Hw::DistanceSq(p, centre) < radius * radius;
    }
    case kCylinder:
        return r.At(kBottomOffset) < p.y && p.y < r.At(kTopOffset) &&
               InsideUprightCircle(p - centre, r.At(kRadiusOffset));
    case kPrism: {
        Geom::QuadCorner q[4];
        r.Corners(q);
        return r.At(kPrismBottomOffset) < p.y && p.y < r.At(kPrismTopOffset) && Geom::QuadContains(q, p.x, p.z);
    }
    case kTube:
        // The bounding sphere goes first because the path walk can cost up to 254 segment
        // distances. A point outside it is refused however near the path it lies.
        return Hw::DistanceSq(p, centre) <= r.At(kBoundSqOffset) && NearPath(r, p, D3DXVECTOR3(0, 0, 0));
    default:
        return FramedInside(r, Through(p, r.WorldToLocal()));
    }
}

bool FrameInside(const cRecord& r, const D3DXVECTOR3& p, const TriggerFrame& frame, const D3DXMATRIX& boneMatrix)
{
    D3DXMATRIX placed, inverse;
    // Row vectors meet the left matrix first: placement, then bone. With a placement that moves by
    // (0, 1, 0) and an unrotated bone at (10, 0, 0), the world point (10, 3, 0) becomes local (0,
    // 2, 0).
    D3DXMatrixMultiply(&placed, &frame.placement, &boneMatrix);
    MatrixInverse(&inverse, placed);
    const D3DXVECTOR3 local = Through(p, inverse);
    const D3DXVECTOR3 centre = r.Centre();
    switch (r.kind) {
    case kSphere: {
        const float radius = r.At(kRadiusOffset);
        // Measured in world space from the placed origin, so scaling in the matrices does not
        // change the radius.
        return Hw::DistanceSq(p, D3DXVECTOR3(placed._41, placed._42, placed._43)) < radius * radius;
    }
    case kCylinder:
        // The local origin is taken as the cylinder's middle: bottom 2 and top 6 give a slab from
        // -2 to 2.
        return InsideSlab(local.y, (r.At(kTopOffset) - r.At(kBottomOffset)) / 2.0f) &&
               InsideUprightCircle(local, r.At(kRadiusOffset));
    case kPrism: {
        Geom::QuadCorner q[4];
        r.Corners(q);
        // The corners are moved to lie about the record's centre, as local does; c.y holds z.
        // Corner (12, 7) with centre x 10 and z 5 becomes (2, 2).
        for (Geom::QuadCorner& c : q)
            c = D3DXVECTOR2(c.x - centre.x, c.y - centre.z);
        return InsideSlab(local.y, (r.At(kPrismTopOffset) - r.At(kPrismBottomOffset)) / 2.0f) &&
               Geom::QuadContains(q, local.x, local.z);
    }
    case kTube:
        return D3DXVec3LengthSq(&local) <= r.At(kBoundSqOffset) && NearPath(r, local, centre);
    default:
        // The frame takes the place of the record's own matrix, which is not read here.
        return FramedInside(r, local);
    }
}

} // namespace

std::size_t RequiredSize(const void* volume, std::size_t size)
{
    if (volume == nullptr || size <= kKindOffset)
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(volume);
    const int kind = bytes[kKindOffset];
    if (kind >= kKindCount)
        return 0;
    if (kind != kTube)
        return kKindSize[kind];
    // The count byte must lie inside the record before it can tell the record's size.
    if (size <= kPathCountOffset)
        return 0;
    return kPathOffset + kPathPointSize * bytes[kPathCountOffset];
}

int ContainsPoint(const void* volume, std::size_t size, const D3DXVECTOR3& point)
{
    cRecord r;
    return Read(volume, size, &r) && StaticInside(r, point) ? 1 : 0;
}

int ContainsPointInFrame(const void* volume, std::size_t size, const D3DXVECTOR3& point, const TriggerFrame& frame,
                         const D3DXMATRIX& boneMatrix)
{
    cRecord r;
    return Read(volume, size, &r) && FrameInside(r, point, frame, boneMatrix) ? 1 : 0;
}

int ContainsPointOnBone(const void* volume, std::size_t size, const D3DXVECTOR3& point, const TriggerFrame& frame,
                        const cHitOwner* object, int boneId)
{
    if (volume == nullptr || object == nullptr)
        return 0;
    const D3DXMATRIX* bone = object->GetBoneMatrix(boneId);
    return bone != nullptr ? ContainsPointInFrame(volume, size, point, frame, *bone) : 0;
}

int ContainsPointAttached(const void* volume, std::size_t size, const D3DXVECTOR3& point, const TriggerFrame& frame)
{
    return ContainsPointOnBone(volume, size, point, frame, frame.object, frame.bone);
}

int GetPlacement(const void* volume, std::size_t size, D3DXMATRIX* out)
{
    cRecord r;
    if (!Read(volume, size, &r)) {
        D3DXMatrixIdentity(out);
        return 0;
    }
    if (r.kind == kFrameCylinder || r.kind == kFramePrism) {
        MatrixInverse(out, r.WorldToLocal());
        return 1;
    }
    const D3DXVECTOR3 c = r.Centre();
    D3DXMatrixTranslation(out, c.x, c.y, c.z);
    return 1;
}

int GetWorldToLocal(const void* volume, std::size_t size, D3DXMATRIX* out)
{
    cRecord r;
    if (!Read(volume, size, &r)) {
        D3DXMatrixIdentity(out);
        return 0;
    }
    if (r.kind == kFrameCylinder || r.kind == kFramePrism) {
        *out = r.WorldToLocal();
        return 1;
    }
    const D3DXVECTOR3 c = r.Centre();
    D3DXMatrixTranslation(out, -c.x, -c.y, -c.z);
    return 1;
}

int GetBonePlacement(const void* volume, std::size_t size, D3DXMATRIX* out, const cHitOwner* object, int boneId)
{
    const D3DXMATRIX* bone = object != nullptr ? object->GetBoneMatrix(boneId) : nullptr;
    D3DXMATRIX placement;
    // On failure out stays untouched; the identity GetPlacement writes for a refused record goes
    // to the local matrix.
    if (bone == nullptr || !GetPlacement(volume, size, &placement))
        return 0;
    D3DXMATRIX inverse;
    MatrixInverse(&inverse, *bone);
    // FrameInside multiplies this by the bone again, so until the bone moves the two cancel and
    // the volume sits where its record puts it.
    D3DXMatrixMultiply(out, &placement, &inverse);
    return 1;
}

void DebugDraw(const void* volume, std::size_t size, std::uint32_t colour)
{
    cRecord r;
    if (!Read(volume, size, &r))
        return;
    const D3DXVECTOR3 c = r.Centre();
    if (r.kind == kPrism) {
        Geom::QuadCorner corners[4];
        r.Corners(corners);
        // A prism shows as its outline at the bottom height; the modulo below joins corner 3 back
        // to corner 0.
        const float y = r.At(kPrismBottomOffset);
        for (int i = 0; i < 4; ++i) {
            const Geom::QuadCorner& a = corners[i];
            const Geom::QuadCorner& b = corners[(i + 1) % 4];
            DebugDrawLine(DebugVec3{a.x, y, a.y}, DebugVec3{b.x, y, b.y}, colour);
        }
        return;
    }
    const bool round = r.kind == kSphere || r.kind == kCylinder || r.kind == kTube || r.kind == kFrameCylinder;
    DebugDrawSphere(DebugVec3{c.x, c.y, c.z}, round ? r.At(kRadiusOffset) : 0.0f, colour, 0);
}

} // namespace TriggerVolume

void TriggerFrame::Init()
{
    D3DXMatrixIdentity(&placement);
    object = nullptr;
    bone = -1;
    D3DXMatrixIdentity(&inverseBone);
}

void TriggerFrame::SetOwner(const cHitOwner* owner, int boneId)
{
    object = owner;
    bone = boneId;
}

void TriggerFrame::Attach(const void* volume, std::size_t size, const cHitOwner* owner, int boneId)
{
    SetOwner(owner, boneId);
    // When the bone is missing or the record is refused, placement keeps what it held, though the
    // new owner is already stored. A missing bone leaves inverseBone as it was too.
    TriggerVolume::GetBonePlacement(volume, size, &placement, owner, boneId);
    const D3DXMATRIX* m = owner != nullptr ? owner->GetBoneMatrix(boneId) : nullptr;
    if (m != nullptr)
        MatrixInverse(&inverseBone, *m);
}

void TriggerFrame::AttachCentred(const cHitOwner* owner, int boneId)
{
    SetOwner(owner, boneId);
    // Identity puts the volume's own origin on the bone's origin, wherever the record places it.
    D3DXMatrixIdentity(&placement);
    const D3DXMATRIX* m = owner != nullptr ? owner->GetBoneMatrix(boneId) : nullptr;
    if (m != nullptr)
        MatrixInverse(&inverseBone, *m);
}

int TriggerFrame::CheckOwner()
{
    if (object == nullptr)
        return 0;
    // This reads the stored object, so a retired owner must still be in memory here.
    if (!object->IsRetired())
        return 1;
    // Dropping the object makes later calls stop at the null test; the placement is reset with it.
    Init();
    return 0;
}

TriggerFrame* TriggerFrame::AllocArray(std::size_t n)
{
    if (n == 0 || n > std::numeric_limits<std::size_t>::max() / sizeof(TriggerFrame))
        return nullptr;
    void* block = Hw::DefaultAlloc(n * sizeof(TriggerFrame), alignof(TriggerFrame));
    if (block == nullptr)
        return nullptr;
    auto* frames = static_cast<TriggerFrame*>(block);
    // The block is raw memory, so each frame is constructed in place and then given identity
    // matrices and no owner. The caller gets one block that starts at the first frame.
    for (std::size_t i = 0; i < n; ++i)
        (::new (&frames[i]) TriggerFrame)->Init();
    return frames;
}
