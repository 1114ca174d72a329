#pragma once
// The chain solvers. The iterative ones keep, per chain bone, its local
// rotation as a quaternion and its world matrix with the inverse, read from
// the nodes before the solve and written back to the nodes' angles after it.

#include "model/cBoneCtrl.h"

// Cyclic coordinate descent: one joint at a time turns the effector toward
// the target, from the joint next to the end up to the chain root and round
// again, until the effector is within the tolerance or the iterations run out.
class cBoneChainCCD : public cBoneChainCtrl {
public:
    cBoneChainCCD() : cBoneChainCCD(eBoneCtrlFourth) {}
    void Apply() override;

protected:
    explicit cBoneChainCCD(eBoneCtrlKind kind) : cBoneChainCtrl(kind) {}
    std::size_t ArrayBytes(int length) const override;
    void BindArrays(std::uint8_t* block) override;

    // Reads the chain's rotations and matrices from its nodes.
    virtual void Prepare();
    void Descend();
    // Writes the joints' angles to the nodes and recomputes their matrices;
    // the end bone takes its orientation at Prepare relative to joint 1's.
    void WriteBack();
    // Turns joint j by the world rotation q (limits applied when on).
    void TurnJoint(int j, const D3DXQUATERNION& q);
    // World matrices (and inverses) from joint j down to the end bone.
    void Recompute(int j);
    D3DXVECTOR3 Position(int i) const;
    float EffectorDistance() const;

    D3DXQUATERNION* rotation_ = nullptr; // per chain bone
    D3DXMATRIX* world_ = nullptr;
    D3DXMATRIX* inverse_ = nullptr;
    // Per joint j = 1..L at index j - 1: minimum x, y, z, maximum x, y, z.
    float* limits_ = nullptr;
    D3DXMATRIX endAtPrepare_, joint1AtPrepare_;
};

// Jacobian transpose: every joint turns at once about the axis that carries
// the effector toward the target, by the gain times its Jacobian step.
class cBoneChainJacobian : public cBoneChainCCD {
public:
    cBoneChainJacobian() : cBoneChainJacobian(eBoneCtrlThird) {}
    int Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap* heap) override;
    void Apply() override;

protected:
    explicit cBoneChainJacobian(eBoneCtrlKind kind) : cBoneChainCCD(kind) {}
    std::size_t ArrayBytes(int length) const override;
    void BindArrays(std::uint8_t* block) override;
    void StepJacobian();

    D3DXVECTOR3* axis_ = nullptr; // per joint
    float* step_ = nullptr;
};

// The Jacobian solver with joint limits: joints 1 to L - 1 bend about x
// only, from 0.1 to 2.14; the chain root keeps its y angle of the frame.
class cBoneChainLimited : public cBoneChainJacobian {
public:
    static constexpr float kBendMin = 0.1f, kBendMax = 2.14f;
    static constexpr float kRootX = 1.57f, kRootZ = 3.14f;

    cBoneChainLimited() : cBoneChainJacobian(eBoneCtrlSecond) {}
    int Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap* heap) override;
    const float* GetLimits() const { return limits_; }

protected:
    std::size_t ArrayBytes(int length) const override;
    void BindArrays(std::uint8_t* block) override;
    void Prepare() override;
};

// The analytic solve of a hip, knee and foot (chain bones 2, 1 and 0): the
// knee bends about x by the law of cosines, the hip turns the leg onto the
// target, and the foot keeps its world orientation.
class cBoneChainTwoBone : public cBoneChainCtrl {
public:
    cBoneChainTwoBone() : cBoneChainCtrl(eBoneCtrlFirst) {}
    int Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap* heap) override;
    void Apply() override;
    // Upper and lower lengths from the current bone positions.
    void Measure();
    float GetUpper() const { return upper_; }
    float GetLower() const { return lower_; }

private:
    // 1 when the target is in reach and the hip and knee were turned.
    int Solve();

    float upper_ = 0, lower_ = 0;
    float restBend_ = 0; // -(pi - the knee's bind-pose angle)
    D3DXMATRIX end_;
};
