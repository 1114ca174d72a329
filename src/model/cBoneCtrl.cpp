/*
 * Sets a controller up from a table entry and, frame by frame, turns a ground probe into the
 * target that the kind's Apply then solves for. Setup checks the chain, takes one heap block for
 * the node list and the kind's arrays, and marks the nodes. Step starts from the end bone's posed
 * position and moves the target only when ground is found higher than the probe point.
 * previousTarget_ carries the result into the next frame, so that the foot rises gradually.
 */
#include "model/cBoneCtrl.h"

#include "file/archive/ByteLoad.h"
#include "hit/cColMeshOwner.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeap.h"
#include "model/node/cModelNode.h"

#include <cstring>

namespace {

constexpr std::size_t kArrayAlignment = 16;
// A candidate target this close (squared) to the chain root is ignored.
constexpr float kRootReachSq = 0.010000001f;
constexpr float kTargetFollow = 0.2f;
constexpr std::uint32_t kProbeExclude = 1;
constexpr std::uint8_t kEntryBendOtherWay = 0x10;

int S16(const std::uint8_t* p)
{
    // The cast keeps the sign, so a stored 0xFFFF becomes -1, which Setup takes as no probe bone.
    return static_cast<std::int16_t>(ByteLoad::LE16(p));
}

D3DXVECTOR3 Translation(const D3DXMATRIX& m) { return {m._41, m._42, m._43}; }

std::size_t AlignUp(std::size_t n) { return (n + kArrayAlignment - 1) & ~(kArrayAlignment - 1); }

} // namespace

cBoneChainCtrl::~cBoneChainCtrl()
{
    // chain_ and the arrays placed by BindArrays all lie in this one block, so none of them is
    // freed separately.
    Hw::Free(block_);
}

std::size_t cBoneChainCtrl::ArrayBytes(int) const { return 0; }

void cBoneChainCtrl::BindArrays(std::uint8_t*) {}

int cBoneChainCtrl::Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap* heap)
{
    if (owner == nullptr || entry == nullptr || heap == nullptr || chain_ != nullptr)
        return 0;
    const int endBone = S16(entry);
    id = S16(entry + 2) - kKeyBase;
    const int probeBone = S16(entry + 4);
    const std::uint8_t flags = entry[6];
    const int length = entry[8];
    cModelNode* end = owner->GetCtrlBone(endBone);
    if (end == nullptr)
        return 0;
    // The parents are checked before anything is allocated or flagged, so a chain that runs out of
    // parents leaves the nodes unmarked.
    cModelNode* top = end;
    for (int k = 0; k < length; ++k) {
        if (top->parent == nullptr)
            return 0;
        top = top->parent;
    }
    const std::size_t chainBytes = AlignUp(sizeof(cModelNode*) * std::size_t(length + 1));
    const std::size_t bytes = chainBytes + ArrayBytes(length);
    auto* block = static_cast<std::uint8_t*>(heap->Alloc(bytes, kArrayAlignment, Hw::kAllocNormal));
    if (block == nullptr)
        return 0;
    std::memset(block, 0, bytes);
    block_ = block;
    owner_ = owner;
    // Must be set before BindArrays, which takes no length and reads this field; ArrayBytes runs
    // earlier and so gets the length as an argument.
    length_ = length;
    chain_ = reinterpret_cast<cModelNode**>(block);
    BindArrays(block + chainBytes);
    cModelNode* n = end;
    for (int i = 0; i <= length; ++i, n = n->parent) {
        chain_[i] = n;
        n->flags |= kNodeChain;
    }
    top->flags |= kNodeChainTop;

    // A probe bone the model lacks: the end bone probes.
    probeNode_ = probeBone == -1 ? nullptr : owner->GetCtrlBone(probeBone);
    if (probeNode_ == nullptr)
        probeNode_ = end;
    probe_.BeginOwnerQuery(owner->GetQueryOwner(), 0, 0);
    const float h = owner->GetBindPosition(probeNode_ == end ? endBone : probeBone).y;
    // Lowers the probe point by the bone's bind height, in the bone's own space: a bone at y 0.1
    // gets (0, -0.1, 0.04).
    probeOffset_ = D3DXVECTOR4(0, -h, 0.04f, 1);
    reachAbove_ = kReachAbove, reachBelow_ = kReachBelow;
    probeTypeMask_ = 0;
    if ((flags & kEntryBendOtherWay) != 0)
        bits |= kBendOtherWay;
    const D3DXVECTOR3 at = Translation(end->world);
    target_ = previousTarget_ = D3DXVECTOR4(at.x, at.y, at.z, 1);
    return 1;
}

void cBoneChainCtrl::ReadParentMatrix()
{
    const cModelNode* p = chain_[length_]->parent;
    if (p != nullptr) {
        parent_ = p->world;
        MatrixInverse(&parentInverse_, parent_);
    } else {
        D3DXMatrixIdentity(&parent_);
        parentInverse_ = parent_;
    }
}

// The probe. In: the end and probe bones' world matrices, the model's
// position and rotation, the object's carry. Out: the target (the end
// bone's position, or drawn a fifth of the way from the last target toward
// ground found above the foot), the correction for ground below the model.
void cBoneChainCtrl::Step(const D3DXVECTOR4& down, D3DXVECTOR4* correction)
{
    if (chain_ == nullptr)
        return;
    const D3DXVECTOR3 end = Translation(chain_[0]->world);
    target_ = D3DXVECTOR4(end.x, end.y, end.z, 1);
    D3DXVECTOR3 p;
    const D3DXVECTOR3 offset(probeOffset_.x, probeOffset_.y, probeOffset_.z);
    D3DXVec3TransformCoord(&p, &offset, &probeNode_->world);
    if (cColMeshOwner* object = owner_->GetQueryOwner()) {
        cColMeshOwner::cCarry carry;
        if (object->GetCarry(&carry)) {
            // The last target moves along with the object's carry, so the smoothing further down
            // does not lag behind moving ground.
            previousTarget_.x += carry.delta.x;
            previousTarget_.y += carry.delta.y;
            previousTarget_.z += carry.delta.z;
        }
    }
    const D3DXVECTOR3 dn(down.x, down.y, down.z);
    // The reaches are distances only if down has unit length. With down = (0, -1, 0) and p at y
    // 0.1, the default reaches give a segment from 0.8 to -0.4.
    const D3DXVECTOR3 a = p - dn * reachAbove_, b = p + dn * reachBelow_;
    probed_ = 1;
    if (probe_.TestSegment(D3DXVECTOR4(a.x, a.y, a.z, 1), D3DXVECTOR4(b.x, b.y, b.z, 1), kProbeExclude,
                           probeTypeMask_) != 0) {
        const D3DXVECTOR4& hit = probe_.Result().GetPos();
        const D3DXVECTOR3 hit3(hit.x, hit.y, hit.z);
        const D3DXVECTOR3 origin = Translation(owner_->GetRootNode()->world);
        const D3DXMATRIX& inverse = owner_->GetInverseRotation();
        D3DXVECTOR3 hitLocal, pLocal, d;
        d = hit3 - origin;
        D3DXVec3TransformNormal(&hitLocal, &d, &inverse);
        d = p - origin;
        D3DXVec3TransformNormal(&pLocal, &d, &inverse);
        // Heights are compared in the model's space, so a tilted model still has its own up. This
        // is the one branch that writes *correction, so the caller has to preset it.
        if (hitLocal.y < 0) {
            *correction = D3DXVECTOR4(hit.x - p.x, hit.y - p.y, hit.z - p.z, hit.w - 1);
        } else if (hitLocal.y > 0 && hitLocal.y > pLocal.y) {
            const D3DXVECTOR3 rise = hitLocal - pLocal;
            D3DXVECTOR3 world;
            D3DXVec3TransformNormal(&world, &rise, &owner_->GetRotation());
            const D3DXVECTOR3 candidate = end + world;
            const D3DXVECTOR3 root = Translation(chain_[length_]->world);
            const D3DXVECTOR3 fromRoot = candidate - root;
            if (D3DXVec3Dot(&fromRoot, &fromRoot) > kRootReachSq) {
                const D3DXVECTOR3 prev(previousTarget_.x, previousTarget_.y, previousTarget_.z);
                // Covers a fifth of the gap per frame: from 0 toward 0.2 the target goes to 0.04,
                // then to 0.072.
                const D3DXVECTOR3 t = prev + (candidate - prev) * kTargetFollow;
                target_ = D3DXVECTOR4(t.x, t.y, t.z, 1);
            }
        }
    }
    // Without raised ground this stores the end bone's own position, so the next rise starts from
    // the posed foot.
    previousTarget_ = target_;
}

void cBoneChainCtrl::SetParams(float a, float b)
{
    paramA_ = a;
    paramB_ = b;
}
