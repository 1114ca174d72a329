#include "hit/cAtHit.h"

#include "hit/HitVolumeLists.h"
#include "hit/HitVolumeShared.h"

cAtHit::cAtHit()
{
    D3DXMatrixIdentity(&boxMatrix);
    for (Geom::PlaneRecord& p : planes)
        p = Geom::DefaultPlane();
    Reset();
}

cAtHit::~cAtHit() { AtHitList::Unlink(this); }

void cAtHit::Reset()
{
    active = 0;
    hit.store(0, std::memory_order_relaxed);
    firstVictim.store(nullptr, std::memory_order_relaxed);
    owner = nullptr;
    bones[0] = bones[1] = nullptr;
    sideRestriction = 0;
    lockableAttacker = 0;
    carriedValue = 0;
    priorityClass = 1;
}

void cAtHit::Begin(int filter, cHitVolumeOwner* newOwner, AtHitKind newKind)
{
    active = 1;
    hit.store(0, std::memory_order_relaxed);
    firstVictim.store(nullptr, std::memory_order_relaxed);
    hitCount.store(0, std::memory_order_relaxed);
    targetFilter = filter;
    kind = newKind;
    owner = newOwner;
    secondOwner = newOwner;
    orientationValid = 0;
    spareFlag = 0;
    AtHitList::Add(this);
}

void cAtHit::SetDirection(const V4& d)
{
    hasDirection = 1;
    direction = d;
    yaw = HitVolume::Yaw(d);
}

void cAtHit::Bind(int boneId)
{
    if (const D3DXMATRIX* bone = HitVolume::FindBone(owner, boneId))
        bones[0] = bone;
}

void cAtHit::SetSphere(int filter, cHitVolumeOwner* o, const V4& centre, float r)
{
    Begin(filter, o, kAtHitSphere);
    pointA = centre;
    radius = r;
    hasDirection = 0;
}

void cAtHit::SetSphereDir(int filter, cHitVolumeOwner* o, const V4& centre, float r, const V4& d)
{
    SetSphere(filter, o, centre, r);
    SetDirection(d);
}

void cAtHit::SetSphereOnBone(int filter, cHitVolumeOwner* o, int boneId, const V4& centre, float r)
{
    SetSphere(filter, o, centre, r);
    Bind(boneId);
}

void cAtHit::SetSphereDirOnBone(int filter, cHitVolumeOwner* o, int boneId, const V4& centre, float r,
                                const V4& d)
{
    SetSphereDir(filter, o, centre, r, d);
    Bind(boneId);
}

void cAtHit::SetSegment(int filter, cHitVolumeOwner* o, const V4& a, const V4& b)
{
    Begin(filter, o, kAtHitSegment);
    pointA = a;
    pointB = b;
    SetDirection(b - a);
}

void cAtHit::SetCapsule(int filter, cHitVolumeOwner* o, const V4& a, const V4& b, float r)
{
    SetSegment(filter, o, a, b);
    kind = kAtHitCapsule;
    radius = r;
    hasDirection = 0;
}

void cAtHit::SetCapsuleDir(int filter, cHitVolumeOwner* o, const V4& a, const V4& b, float r, const V4& d)
{
    SetCapsule(filter, o, a, b, r);
    SetDirection(d);
}

void cAtHit::SetBox(int filter, cHitVolumeOwner* o, const D3DXMATRIX& matrix, const V4& half)
{
    Begin(filter, o, kAtHitBox);
    boxMatrix = matrix;
    halfExtents = half;
    hasDirection = 0;
    pointA = V4(matrix._41, matrix._42, matrix._43, 1.0f);
    worldA = pointA;
    BuildBoxPlanes();
}

void cAtHit::SetBoxDir(int filter, cHitVolumeOwner* o, const D3DXMATRIX& matrix, const V4& half, const V4& d)
{
    SetBox(filter, o, matrix, half);
    SetDirection(d);
}

void cAtHit::SetBoxOnBone(int filter, cHitVolumeOwner* o, int boneId, const D3DXMATRIX& matrix, const V4& half)
{
    SetBox(filter, o, matrix, half);
    Bind(boneId);
}

void cAtHit::SetBoxDirOnBone(int filter, cHitVolumeOwner* o, int boneId, const D3DXMATRIX& matrix,
                             const V4& half, const V4& d)
{
    SetBoxOnBone(filter, o, boneId, matrix, half);
    SetDirection(d);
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

void cAtHit::BuildBoxPlanes() { HitVolume::BuildBoxPlanes(planes, halfExtents, boxMatrix); }
