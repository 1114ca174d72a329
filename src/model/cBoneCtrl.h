#pragma once
// Bone chain controllers: short chains of bones (a leg: foot, knee, hip)
// corrected after the motion has posed the skeleton. Every controller probes
// the ground under its chain's end with its own segment query and bends its
// chain toward the target: by cyclic coordinate descent, by Jacobian
// transpose steps (with or without joint limits), or by the analytic
// two-bone solve.
//
// The controller set calls Setup once, then each frame Step (the ground
// probe) on every controller before Apply (the solve) on any.

#include "hit/cColck.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cColMeshOwner;
class cModelNode;
namespace Hw {
class cHeap;
}

// What a controller needs of the model it acts on.
class cBoneCtrlOwner {
public:
    // The node of a bone id, or null when the model has no such bone.
    virtual cModelNode* GetCtrlBone(int boneId) = 0;
    // The bone's position in the model's bind pose.
    virtual D3DXVECTOR4 GetBindPosition(int boneId) = 0;
    // The model's root node: its translation is the model's position.
    virtual cModelNode* GetRootNode() = 0;
    virtual const D3DXMATRIX& GetRotation() = 0;
    virtual const D3DXMATRIX& GetInverseRotation() = 0;
    // The object the ground probe belongs to, or null.
    virtual cColMeshOwner* GetQueryOwner() = 0;

protected:
    ~cBoneCtrlOwner() = default;
};

// The kinds, as an entry's flag word selects them (bit 3, else 2, else 1,
// else the fourth).
enum eBoneCtrlKind : int {
    eBoneCtrlFirst = 0,  // two-bone
    eBoneCtrlSecond = 1, // Jacobian with joint limits
    eBoneCtrlThird = 2,  // Jacobian
    eBoneCtrlFourth = 3, // cyclic coordinate descent
};

class cBoneChainCtrl {
public:
    // Node flags of the chain.
    static constexpr std::uint32_t kNodeChain = 0x100;
    static constexpr std::uint32_t kNodeChainTop = 0x400;
    static constexpr int kKeyBase = 0xF00;
    static constexpr std::size_t kEntryBytes = 16;
    // Controller flags (the bit word).
    static constexpr std::uint32_t kOff = 0x1;
    static constexpr std::uint32_t kLimits = 0x4;
    static constexpr std::uint32_t kTwoBoneReady = 0x10;
    static constexpr std::uint32_t kBendOtherWay = 0x20;
    static constexpr std::uint32_t kJacobian = 0x10000000;
    static constexpr float kTolerance = 0.005f;
    static constexpr int kIterationLimit = 120;
    static constexpr float kGain = 0.01f;
    static constexpr float kReachAbove = 0.7f, kReachBelow = 0.5f;

    virtual ~cBoneChainCtrl();
    cBoneChainCtrl(const cBoneChainCtrl&) = delete;
    cBoneChainCtrl& operator=(const cBoneChainCtrl&) = delete;

    // Reads the 16-byte table entry, lists and marks the chain, takes the
    // kind's arrays from the heap and sets the probe up; 0 when the end bone
    // or a parent of the chain is missing or the heap is full.
    virtual int Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap* heap);
    // The solve of this frame toward the target (unless switched off).
    virtual void Apply() = 0;
    // The ground probe along the model's down direction: the target is the
    // end bone's position, raised onto ground found above the probe point; a
    // hit below the model's position writes *correction.
    void Step(const D3DXVECTOR4& down, D3DXVECTOR4* correction);
    void SetParams(float a, float b);

    void SetReach(float above, float below) { reachAbove_ = above, reachBelow_ = below; }
    void SetTolerance(float t) { tolerance_ = t; }
    float GetTolerance() const { return tolerance_; }
    void SetIterationLimit(int n) { iterationLimit_ = n; }
    int GetIterationLimit() const { return iterationLimit_; }
    void SetGain(float g) { gain_ = g; }
    float GetGain() const { return gain_; }
    void SetTarget(const D3DXVECTOR4& t) { target_ = t; }
    const D3DXVECTOR4& GetTarget() const { return target_; }
    // Iterations the last iterative solve took.
    int GetIterations() const { return iterations_; }
    int IsProbed() const { return probed_; }
    cColck& ProbeQuery() { return probe_; }

    // The target number (the entry's key minus 0xF00) and the flag word.
    int id = 0;
    std::uint32_t bits = 0;

    eBoneCtrlKind Kind() const { return kind_; }
    int GetChainLength() const { return length_; }
    cModelNode* ChainNode(int i) const { return i >= 0 && i <= length_ ? chain_[i] : nullptr; }
    cModelNode* EndNode() const { return chain_ != nullptr ? chain_[0] : nullptr; }
    cModelNode* TopNode() const { return chain_ != nullptr ? chain_[length_] : nullptr; }
    cModelNode* ReferenceNode() const { return probeNode_; }
    float ParamA() const { return paramA_; }
    float ParamB() const { return paramB_; }

protected:
    explicit cBoneChainCtrl(eBoneCtrlKind kind) : kind_(kind) {}
    // Bytes of the kind's arrays for a chain of length L, and where they go.
    virtual std::size_t ArrayBytes(int length) const;
    virtual void BindArrays(std::uint8_t* block);
    // The parent matrix of the chain root (identity without a parent) and
    // its inverse.
    void ReadParentMatrix();

    cBoneCtrlOwner* owner_ = nullptr;
    cModelNode** chain_ = nullptr; // [0] the end bone up to [length_] the chain root
    int length_ = 0;
    D3DXMATRIX parent_, parentInverse_;
    D3DXVECTOR4 target_{0, 0, 0, 1}, previousTarget_{0, 0, 0, 1};
    float tolerance_ = kTolerance;
    int iterationLimit_ = kIterationLimit;
    float gain_ = kGain;
    int iterations_ = 0;

private:
    eBoneCtrlKind kind_;
    void* block_ = nullptr;
    cModelNode* probeNode_ = nullptr;
    cColck probe_;
    D3DXVECTOR4 probeOffset_{0, 0, 0.04f, 1};
    float reachAbove_ = kReachAbove, reachBelow_ = kReachBelow;
    int probed_ = 0;
    std::uint32_t probeTypeMask_ = 0;
    float paramA_ = 0.0f;
    float paramB_ = 0.0f;
};

// A controller of the kind made in the heap (Hw::Delete frees it); null
// when the heap is full.
cBoneChainCtrl* CreateBoneCtrl(eBoneCtrlKind kind, Hw::cHeap* heap);
