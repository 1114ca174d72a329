/*
 * Bends a chain of bones so that its end bone reaches the target, either iteratively on private
 * copies of the pose or in one step by the law of cosines. The iterative path is Prepare, which
 * copies the nodes, then repeated TurnJoint and Recompute, then WriteBack, so the nodes stay
 * untouched until the solve ends. Bone 0 is the end and bone length_ the chain root. Matrices act
 * on row vectors, so a bone's world matrix is its local one times its parent's.
 */
#include "model/cBoneChain.h"

#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeap.h"
#include "model/node/cModelNode.h"

#include <algorithm>
#include <cmath>

namespace {

D3DXVECTOR3 Translation(const D3DXMATRIX& m) { return {m._41, m._42, m._43}; }
D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return {v.x, v.y, v.z}; }

float Length(const D3DXVECTOR3& v) { return std::sqrt(D3DXVec3Dot(&v, &v)); }

D3DXVECTOR3 Unit(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    Vec3Normalize(&out, &v);
    return out;
}

float ClampUnit(float c) { return c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c); }

// The shortest turn of unit direction a onto unit direction b, down to the
// smallest angles; a half turn about an axis across a for opposite ones.
D3DXQUATERNION TurnBetween(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    D3DXVECTOR3 axis;
    D3DXVec3Cross(&axis, &a, &b);
    const float d = D3DXVec3Dot(&a, &b);
    // Once normalized, the cross product with 1 + cosine is the quaternion of the turn: x onto y
    // gives (0, 0, 1, 1), which becomes (0, 0, 0.707, 0.707), a quarter turn about z.
    D3DXQUATERNION q(axis.x, axis.y, axis.z, 1.0f + d);
    if (q.w <= 1e-6f) {
        // Opposite directions have a cross product near zero, so an axis at right angles to a is
        // built instead: a = (1, 0, 0) gives the z axis.
        axis = std::fabs(a.x) < 0.9f ? D3DXVECTOR3(0, a.z, -a.y) : D3DXVECTOR3(-a.z, 0, a.x);
        q = D3DXQUATERNION(axis.x, axis.y, axis.z, 0.0f);
    }
    if (D3DXQuaternionLength(&q) == 0.0f)
        return D3DXQUATERNION(0, 0, 0, 1);
    D3DXQuaternionNormalize(&q, &q);
    return q;
}

// The rotation part of m with the node's own scale taken out of its rows,
// as the node's angles in its order.
D3DXVECTOR3 AnglesOf(D3DXMATRIX m, const cModelNode& node)
{
    // Scale multiplies the rows of a local matrix, so dividing row by row leaves a plain rotation
    // for the quaternion; a row with scale 0 is left as it is to avoid dividing by zero.
    const float s[3] = {node.scale.x, node.scale.y, node.scale.z};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[r][c] = s[r] != 0.0f ? m.m[r][c] / s[r] : m.m[r][c];
    m._41 = m._42 = m._43 = 0.0f;
    D3DXQUATERNION q;
    D3DXQuaternionRotationMatrix(&q, &m);
    D3DXQuaternionNormalize(&q, &q);
    D3DXVECTOR3 e;
    QuaternionToEuler(&e, q, node.order);
    return e;
}

// m1 x m2 over the rotation parts only.
D3DXMATRIX RotationProduct(const D3DXMATRIX& m1, const D3DXMATRIX& m2)
{
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, &m1, &m2);
    out._41 = out._42 = out._43 = 0.0f;
    return out;
}

void SetAngles(cModelNode* node, const D3DXVECTOR3& e)
{
    node->rotation.x = e.x, node->rotation.y = e.y, node->rotation.z = e.z;
}

void Refresh(cModelNode* node)
{
    node->UpdateLocal();
    node->UpdateWorld();
}

} // namespace

// ---- cyclic coordinate descent

std::size_t cBoneChainCCD::ArrayBytes(int length) const
{
    return std::size_t(length + 1) * (sizeof(D3DXQUATERNION) + 2 * sizeof(D3DXMATRIX));
}

void cBoneChainCCD::BindArrays(std::uint8_t* block)
{
    // Reads length_, which Setup therefore sets before it calls this.
    const std::size_t n = std::size_t(length_ + 1);
    rotation_ = reinterpret_cast<D3DXQUATERNION*>(block);
    world_ = reinterpret_cast<D3DXMATRIX*>(block + n * sizeof(D3DXQUATERNION));
    inverse_ = world_ + n;
}

D3DXVECTOR3 cBoneChainCCD::Position(int i) const { return Translation(world_[i]); }

float cBoneChainCCD::EffectorDistance() const
{
    return Length(Position(0) - Xyz(target_));
}

void cBoneChainCCD::Prepare()
{
    for (int i = 0; i <= length_; ++i) {
        const cModelNode& n = *chain_[i];
        QuaternionFromEuler(&rotation_[i], Xyz(n.rotation), n.order);
        world_[i] = n.world;
        MatrixInverse(&inverse_[i], world_[i]);
    }
    ReadParentMatrix();
    // The end bone's and joint 1's matrices are kept from before the solve, because WriteBack
    // needs their relation after world_ has been overwritten.
    endAtPrepare_ = world_[0];
    joint1AtPrepare_ = world_[length_ >= 1 ? 1 : 0];
}

void cBoneChainCCD::Recompute(int j)
{
    // Runs from joint j down to the end bone, since each bone builds on the one above it; the
    // matrices above j must already be current.
    for (int i = j; i >= 0; --i) {
        const cModelNode& n = *chain_[i];
        D3DXMATRIX local;
        D3DXMatrixRotationQuaternion(&local, &rotation_[i]);
        const float s[3] = {n.scale.x, n.scale.y, n.scale.z};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                local.m[r][c] *= s[r];
        local._41 = n.translation.x, local._42 = n.translation.y, local._43 = n.translation.z;
        D3DXMatrixMultiply(&world_[i], &local, i == length_ ? &parent_ : &world_[i + 1]);
        MatrixInverse(&inverse_[i], world_[i]);
    }
}

// The joint's world matrix turned by q, then brought into its parent's
// space, gives its new local rotation.
void cBoneChainCCD::TurnJoint(int j, const D3DXQUATERNION& q)
{
    D3DXMATRIX turn;
    D3DXMatrixRotationQuaternion(&turn, &q);
    // Multiplied on the right, the turn acts about world axes, and the parent's inverse then
    // cancels the parent's rotation and scale. Only rotation_[j] changes in this method; world_
    // stays old until Recompute, which lets StepJacobian turn several joints from one pose.
    const D3DXMATRIX m = RotationProduct(RotationProduct(world_[j], turn), j == length_ ? parentInverse_ : inverse_[j + 1]);
    const cModelNode& node = *chain_[j];
    D3DXVECTOR3 e = AnglesOf(m, node);
    if ((bits & kLimits) != 0 && limits_ != nullptr) {
        const float* lim = limits_ + std::size_t(j - 1) * 6;
        e.x = std::clamp(e.x, lim[0], lim[3]);
        e.y = std::clamp(e.y, lim[1], lim[4]);
        e.z = std::clamp(e.z, lim[2], lim[5]);
    }
    QuaternionFromEuler(&rotation_[j], e, node.order);
    D3DXQuaternionNormalize(&rotation_[j], &rotation_[j]);
}

void cBoneChainCCD::Descend()
{
    if (length_ < 1)
        return;
    int j = 1;
    // An iteration here is one joint, not one round of the chain: with three joints the default
    // limit of 120 allows 40 rounds.
    while (iterations_ < iterationLimit_ && EffectorDistance() > tolerance_) {
        const D3DXVECTOR3 joint = Position(j);
        const D3DXVECTOR3 a = Unit(Position(0) - joint), b = Unit(Xyz(target_) - joint);
        TurnJoint(j, TurnBetween(a, b));
        Recompute(j);
        j = j % length_ + 1;
        ++iterations_;
    }
}

void cBoneChainCCD::WriteBack()
{
    // The chain root goes first, so that a parent is refreshed before its child.
    for (int j = length_; j >= 1; --j) {
        cModelNode* n = chain_[j];
        D3DXVECTOR3 e;
        QuaternionToEuler(&e, rotation_[j], n->order);
        SetAngles(n, e);
        Refresh(n);
        n->flags |= cModelNode::kRecomputed;
    }
    // The end bone keeps its orientation relative to joint 1 at Prepare.
    cModelNode* end = chain_[0];
    D3DXMATRIX inv;
    MatrixInverse(&inv, joint1AtPrepare_);
    SetAngles(end, AnglesOf(RotationProduct(endAtPrepare_, inv), *end));
    Refresh(end);
    end->flags |= cModelNode::kDirty;
}

void cBoneChainCCD::Apply()
{
    if ((bits & kOff) != 0 || chain_ == nullptr)
        return;
    iterations_ = 0;
    Prepare();
    Descend();
    // When no iteration ran, as when the end bone already lies within the tolerance, the nodes
    // keep their angles instead of ones converted to quaternions and back.
    if (iterations_ > 0)
        WriteBack();
}

// ---- Jacobian transpose

std::size_t cBoneChainJacobian::ArrayBytes(int length) const
{
    return cBoneChainCCD::ArrayBytes(length) + std::size_t(length) * (sizeof(D3DXVECTOR3) + sizeof(float));
}

void cBoneChainJacobian::BindArrays(std::uint8_t* block)
{
    cBoneChainCCD::BindArrays(block);
    // The base size is asked for by class name, because the virtual call would answer with the
    // size of the most derived kind and place axis_ too far into the block.
    std::uint8_t* p = block + cBoneChainCCD::ArrayBytes(length_);
    axis_ = reinterpret_cast<D3DXVECTOR3*>(p);
    step_ = reinterpret_cast<float*>(p + std::size_t(length_) * sizeof(D3DXVECTOR3));
}

int cBoneChainJacobian::Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap* heap)
{
    if (cBoneChainCCD::Setup(owner, entry, heap) == 0)
        return 0;
    bits |= kJacobian;
    return 1;
}

// Every joint's step from the same pose, then one recompute of the chain.
void cBoneChainJacobian::StepJacobian()
{
    const D3DXVECTOR3 eff = Position(0), target = Xyz(target_);
    const D3DXVECTOR3 e = eff - target;
    for (int j = 1; j <= length_; ++j) {
        const D3DXVECTOR3 r = eff - Position(j), t = target - Position(j);
        D3DXVECTOR3 axis, column;
        D3DXVec3Cross(&axis, &r, &t);
        axis = Unit(axis);
        // The column and e both have their sign reversed, so a positive step turns toward the
        // target. With r = (1, 0, 0) and t = (0, 1, 0) the axis is z, the column (0, -1, 0), e (1,
        // -1, 0) and the step 1, which a gain of 0.01 makes a turn of 0.01 radians.
        D3DXVec3Cross(&column, &r, &axis);
        axis_[j - 1] = axis;
        step_[j - 1] = D3DXVec3Dot(&column, &e);
    }
    for (int j = 1; j <= length_; ++j) {
        const D3DXVECTOR3& axis = axis_[j - 1];
        // With the target in line with the joint and the effector there is no axis to turn about,
        // so the joint sits this step out.
        if (D3DXVec3Dot(&axis, &axis) == 0.0f)
            continue;
        D3DXQUATERNION q;
        D3DXQuaternionRotationAxis(&q, &axis, gain_ * step_[j - 1]);
        TurnJoint(j, q);
    }
    Recompute(length_);
}

void cBoneChainJacobian::Apply()
{
    if ((bits & kOff) != 0 || chain_ == nullptr)
        return;
    iterations_ = 0;
    Prepare();
    if ((bits & kJacobian) == 0) {
        Descend();
    } else if (length_ >= 1) {
        while (iterations_ < iterationLimit_ && EffectorDistance() > tolerance_) {
            StepJacobian();
            ++iterations_;
        }
    }
    if (iterations_ > 0)
        WriteBack();
}

// ---- Jacobian with joint limits

std::size_t cBoneChainLimited::ArrayBytes(int length) const
{
    return cBoneChainJacobian::ArrayBytes(length) + std::size_t(length) * 6 * sizeof(float);
}

void cBoneChainLimited::BindArrays(std::uint8_t* block)
{
    cBoneChainJacobian::BindArrays(block);
    limits_ = reinterpret_cast<float*>(block + cBoneChainJacobian::ArrayBytes(length_));
}

int cBoneChainLimited::Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap* heap)
{
    if (cBoneChainJacobian::Setup(owner, entry, heap) == 0)
        return 0;
    for (int j = 0; j < length_; ++j) {
        float* lim = limits_ + std::size_t(j) * 6;
        // The last entry is the chain root; with three joints, entries 0 and 1 are the bending
        // ones. A minimum and maximum that are both 0 lock an axis.
        const bool root = j == length_ - 1;
        const float mins[3] = {root ? -kRootX : kBendMin, 0, root ? -kRootZ : 0};
        const float maxs[3] = {root ? kRootX : kBendMax, 0, root ? kRootZ : 0};
        for (int k = 0; k < 3; ++k)
            lim[k] = mins[k], lim[3 + k] = maxs[k];
    }
    bits |= kLimits | kTwoBoneReady;
    return 1;
}

void cBoneChainLimited::Prepare()
{
    cBoneChainJacobian::Prepare();
    if (length_ < 1)
        return;
    float* root = limits_ + std::size_t(length_ - 1) * 6;
    // Equal bounds make the clamp in TurnJoint return the root's y angle of this frame, so they
    // are set anew before each solve.
    root[1] = root[4] = chain_[length_]->rotation.y;
}

// ---- two-bone

int cBoneChainTwoBone::Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap* heap)
{
    if (cBoneChainCtrl::Setup(owner, entry, heap) == 0)
        return 0;
    if (length_ < 2)
        return 1;
    const D3DXVECTOR3 foot = Xyz(owner->GetBindPosition(chain_[0]->boneId));
    const D3DXVECTOR3 knee = Xyz(owner->GetBindPosition(chain_[1]->boneId));
    const D3DXVECTOR3 hip = Xyz(owner->GetBindPosition(chain_[2]->boneId));
    upper_ = Length(knee - hip);
    lower_ = Length(foot - knee);
    const D3DXVECTOR3 up = Unit(hip - knee), down = Unit(foot - knee);
    const float rest = upper_ > 0 && lower_ > 0 ? std::acos(ClampUnit(D3DXVec3Dot(&up, &down))) : Hw::kPi;
    // The bend already present in the bind pose is taken off the knee's x angle: a bind angle of
    // 170 degrees gives -10, so a bend of 90 sets x to 80.
    restBend_ = -(Hw::kPi - rest);
    return 1;
}

void cBoneChainTwoBone::Measure()
{
    if (length_ < 2)
        return;
    upper_ = Length(Translation(chain_[1]->world) - Translation(chain_[2]->world));
    lower_ = Length(Translation(chain_[0]->world) - Translation(chain_[1]->world));
}

int cBoneChainTwoBone::Solve()
{
    if (length_ < 2)
        return 0;
    cModelNode* hip = chain_[2];
    cModelNode* knee = chain_[1];
    const D3DXVECTOR3 hipAt = Translation(hip->world);
    const D3DXVECTOR3 toTarget = Xyz(target_) - hipAt;
    const float d = Length(toTarget);
    // The lengths are taken anew from the posed bones and replace those from Setup. A target at or
    // beyond full reach, or on the hip itself, leaves the pose as it is.
    Measure();
    if (d >= upper_ + lower_ || d <= 0.0f || upper_ <= 0.0f || lower_ <= 0.0f)
        return 0;
    // c is the cosine of the knee's bend away from straight. With both lengths 1 and d = 1.414, c
    // is 0, the bend 90 degrees and the hip offset 45.
    const float c = (d * d - upper_ * upper_ - lower_ * lower_) / (2.0f * upper_ * lower_);
    // A target nearer than the difference of the two lengths ends here: lengths 3 and 1 with d = 1
    // give c = -1.5.
    if (c < -1.0f || c > 1.0f)
        return 0;
    const bool other = (bits & kBendOtherWay) != 0;
    const float bend = std::acos(c);
    const float s = lower_ * std::sin(bend) / d;
    if (s < -1.0f || s > 1.0f)
        return 0;
    const float offset = other ? -std::asin(s) : std::asin(s);

    // The leg onto the target line, then the upper bone off it by the
    // offset about the hip's x axis, away from the knee's bend.
    const D3DXQUATERNION turn = TurnBetween(Unit(Translation(knee->world) - hipAt), Unit(toTarget));
    D3DXMATRIX t;
    D3DXMatrixRotationQuaternion(&t, &turn);
    const D3DXMATRIX onLine = RotationProduct(hip->world, t);
    D3DXVECTOR3 axis;
    const D3DXVECTOR3 x(1, 0, 0);
    D3DXVec3TransformNormal(&axis, &x, &onLine);
    axis = Unit(axis);
    D3DXMATRIX off;
    D3DXMatrixRotationAxis(&off, &axis, -offset);
    D3DXMATRIX parentInverse;
    if (hip->parent != nullptr)
        MatrixInverse(&parentInverse, hip->parent->world);
    else
        D3DXMatrixIdentity(&parentInverse);
    SetAngles(hip, AnglesOf(RotationProduct(RotationProduct(onLine, off), parentInverse), *hip));
    knee->rotation.x = restBend_ + (other ? -bend : bend);
    return 1;
}

void cBoneChainTwoBone::Apply()
{
    if ((bits & kOff) != 0 || chain_ == nullptr)
        return;
    end_ = chain_[0]->world;
    if (Solve() == 0)
        return;
    cModelNode* hip = chain_[2];
    cModelNode* knee = chain_[1];
    cModelNode* foot = chain_[0];
    // Solve writes angles only, so the matrices are brought up to date here, hip before knee, and
    // the knee's inverse is taken after both.
    Refresh(hip);
    Refresh(knee);
    // The foot turned back to its world orientation before the solve.
    D3DXMATRIX inv;
    MatrixInverse(&inv, knee->world);
    SetAngles(foot, AnglesOf(RotationProduct(end_, inv), *foot));
    Refresh(foot);
    hip->flags |= cModelNode::kRecomputed;
    knee->flags |= cModelNode::kRecomputed;
    foot->flags |= cModelNode::kDirty;
}

// The new controller does nothing in Step or Apply until Setup has given it a chain. A value
// outside the first three kinds gets coordinate descent.
cBoneChainCtrl* CreateBoneCtrl(eBoneCtrlKind kind, Hw::cHeap* heap)
{
    switch (kind) {
    case eBoneCtrlFirst:
        return Hw::New<cBoneChainTwoBone>(heap);
    case eBoneCtrlSecond:
        return Hw::New<cBoneChainLimited>(heap);
    case eBoneCtrlThird:
        return Hw::New<cBoneChainJacobian>(heap);
    default:
        return Hw::New<cBoneChainCCD>(heap);
    }
}
