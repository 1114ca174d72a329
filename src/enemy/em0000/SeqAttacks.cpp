// The em0000's attack volumes: the five built from the motion's active
// sequence windows, the scripted volume (the body sphere, the blast and the
// wp0107 beam's capsule) and the beam's trace.

#include "enemy/em0000.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "model/cMotion.h"
#include "obj/SeqAttackVolumes.h"

namespace {

constexpr float kPower = 120.0f, kHeavyPower = 240.0f;
constexpr int kSeqFilter = 1;
constexpr int kBodyFilter = 1;
constexpr float kPauseAfterHit = 10.0f;

constexpr int kBlastType = 330, kBlastPower = 100;
constexpr float kBlastRadius = 1.0f;

constexpr int kBeamBone = 47;
constexpr int kBeamFilter = 4;
constexpr float kBeamRadius = 1.5f, kBeamBack = 0.1f, kBeamReach = 40.0f, kBeamTrace = 50.0f;
constexpr int kBeamType = 400, kBeamPowerEntry = 17;
constexpr int kBeamBounces = 3;
// A query from a hit point starts this far past it (else it meets the same
// surface again at once).
constexpr float kBeamStepPast = 0.01f;

// Window kind -> sub-kind (0 when the kind is none of the table's) and
// attack type.
constexpr AttackKindRow kKindRows[] = {
    {330, false}, {351, true}, {351, true}, {352, true}, {353, true}, {351, true}, {371, true}, {334, true}, {334, true},
    {335, true},  {344, true}, {330, true}, {335, true}, {335, true}, {331, true}, {330, true}, {330, true}, {330, true},
};
constexpr AttackTypeTable kKinds{kKindRows};
static_assert(kKinds.Count() == 18);

void ClearHitRecord(cAtHit& v)
{
    v.hit.store(0, std::memory_order_relaxed);
    v.hitCount.store(0, std::memory_order_relaxed);
    v.firstVictim.store(nullptr, std::memory_order_relaxed);
}

D3DXVECTOR4 Row(const D3DXMATRIX& m, int r)
{
    return D3DXVECTOR4(m.m[r][0], m.m[r][1], m.m[r][2], 0.0f);
}

} // namespace

int em0000::SeqAttackType(int kind, int* subKind)
{
    return kKinds.TypeOf(kind, subKind);
}

// em0000::UpdateSeqAttacks. In: the motion's sequence windows, the frame
// time, the counter freeze, the power-up and heavyHits. Out: the five
// sequence volumes, built from the first five active windows (a window on a
// bone the model lacks builds none), or all reset.
void em0000::UpdateSeqAttacks()
{
    const cSeqAttackFrame frame{kSeqFilter, heavyHits != 0 ? kHeavyPower : kPower, static_cast<int>(kFamilyOwner),
                                IsPoweredUp() != 0, counterFreezeTime > 0.0f};
    BuildSeqAttackVolumes(*this, seqWindows, kSeqVolumes, kKinds, frame, [this](int i) -> cAtHit& { return SeqAtHit(i); });
}

int em0000::HasAttackHit() const
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (SeqAtHit(i).hit.load(std::memory_order_relaxed) != 0)
            return 1;
    return 0;
}

cAtHit* em0000::SetBodyAttack(float radius, int power, int type)
{
    if (atHitBPause > 0.0f)
        return nullptr;
    cAtHit& v = AtHitB();
    if (v.hit.load(std::memory_order_relaxed) != 0) {
        atHitBPause = kPauseAfterHit;
        ClearHitRecord(v);
        return nullptr;
    }
    v.SetTypePower(type, power, 0.0f);
    const cModelNode* bone = GetBone(0);
    const D3DXVECTOR4 centre =
        bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
    v.SetSphere(kBodyFilter, &hitOwner, centre, radius);
    return &v;
}

void em0000::SetBodyBlast()
{
    cAtHit& v = AtHitB();
    v.SetTypePower(kBlastType, kBlastPower, 0.0f);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXVECTOR3 centre;
    D3DXVec3TransformCoord(&centre, &up, &Root().world);
    v.SetSphere(kBodyFilter, &hitOwner, D3DXVECTOR4(centre.x, centre.y, centre.z, 1.0f), kBlastRadius);
}

namespace {

// The beam's origin (0.1 along the bone's -y) and its z axis; false
// without the weapon or its bone.
bool BeamFrame(em0000& e, D3DXVECTOR4* origin, D3DXVECTOR4* axis)
{
    cGameObj* gun = em0000::Child(e.childWp0107);
    const cModelNode* bone = gun != nullptr ? gun->GetBone(kBeamBone) : nullptr;
    if (bone == nullptr)
        return false;
    const D3DXMATRIX& m = bone->world;
    const D3DXVECTOR4 at(m._41, m._42, m._43, 1.0f);
    *origin = at - Row(m, 1) * kBeamBack;
    origin->w = 1.0f;
    *axis = Row(m, 2);
    return true;
}

} // namespace

void em0000::SetBeamCapsule()
{
    D3DXVECTOR4 origin, axis;
    if (!BeamFrame(*this, &origin, &axis))
        return;
    cAtHit& v = AtHitB();
    v.SetTypePower(kBeamType, GetAttackPower(kFamilyOwner, kBeamPowerEntry), 0.0f);
    D3DXVECTOR4 end = origin + axis * kBeamReach;
    end.w = 1.0f;
    v.SetCapsule(kBeamFilter, &hitOwner, origin, end, kBeamRadius);
}

// Two passes over the 50-unit line, out and back; each takes up to three
// hits, each query starting where the last one struck.
void em0000::TraceBeam()
{
    D3DXVECTOR4 origin, axis;
    if (!BeamFrame(*this, &origin, &axis))
        return;
    D3DXVECTOR4 far = origin + axis * kBeamTrace;
    far.w = 1.0f;
    beamHitCount = 0;
    const D3DXVECTOR4 ends[2][2] = {{origin, far}, {far, origin}};
    for (const auto& pass : ends) {
        D3DXVECTOR4 from = pass[0];
        const D3DXVECTOR4 to = pass[1];
        D3DXVECTOR3 dir(to.x - from.x, to.y - from.y, to.z - from.z);
        D3DXVec3Normalize(&dir, &dir);
        const D3DXVECTOR4 unit(dir.x, dir.y, dir.z, 0.0f);
        for (int k = 0; k < kBeamBounces; ++k) {
            D3DXVECTOR4 hit;
            if (ColQueryThreadSegmentPos(&hit, from, to, 0, 0, nullptr) == 0)
                break;
            if (beamHitCount < kBeamHitSlots)
                beamHits[beamHitCount++] = hit;
            from = hit + unit * kBeamStepPast;
            from.w = 1.0f;
        }
    }
}
