#pragma once
// Bone controllers: chains of bones corrected after the motion has posed the
// skeleton. The common set-up reads the table entry and marks the chain;
// the kinds' solving (Step, Apply) does nothing yet.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cModelNode;
namespace Hw {
class cHeap;
}

// What a controller needs of the object it acts on.
class cBoneCtrlOwner {
public:
    // The node of a bone id, or null when the model has no such bone.
    virtual cModelNode* GetCtrlBone(int boneId) = 0;

protected:
    ~cBoneCtrlOwner() = default;
};

enum eBoneCtrlKind : int {
    eBoneCtrlFirst = 0,
    eBoneCtrlSecond = 1,
    eBoneCtrlThird = 2,
    eBoneCtrlFourth = 3,
};

class cBoneCtrl {
public:
    // Node flags of the chain.
    static constexpr std::uint32_t kNodeChain = 0x100;
    static constexpr std::uint32_t kNodeChainTop = 0x400;
    static constexpr int kKeyBase = 0xF00;
    static constexpr std::size_t kEntryBytes = 16;

    virtual ~cBoneCtrl() = default;
    // Reads the 16-byte table entry and marks the chain; 0 when its end
    // bone or a parent of the chain is missing.
    virtual int Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap* heap);
    virtual void Apply() {}
    void Step(const D3DXVECTOR4& down, D3DXVECTOR4* out);
    void SetParams(float a, float b);

    int id = 0;
    std::uint32_t bits = 0;

    eBoneCtrlKind Kind() const { return kind_; }
    cModelNode* EndNode() const { return end_; }
    cModelNode* TopNode() const { return top_; }
    cModelNode* ReferenceNode() const { return reference_; }
    bool Flag4() const { return flag4_; }
    float ParamA() const { return paramA_; }
    float ParamB() const { return paramB_; }

protected:
    explicit cBoneCtrl(eBoneCtrlKind kind) : kind_(kind) {}

private:
    eBoneCtrlKind kind_;
    cModelNode* end_ = nullptr;
    cModelNode* top_ = nullptr;
    cModelNode* reference_ = nullptr;
    bool flag4_ = false;
    float paramA_ = 0.0f;
    float paramB_ = 0.0f;
};

// The four kinds.
class cBoneCtrlA final : public cBoneCtrl {
public:
    cBoneCtrlA() : cBoneCtrl(eBoneCtrlFirst) {}
};
class cBoneCtrlB final : public cBoneCtrl {
public:
    cBoneCtrlB() : cBoneCtrl(eBoneCtrlSecond) {}
};
class cBoneCtrlC final : public cBoneCtrl {
public:
    cBoneCtrlC() : cBoneCtrl(eBoneCtrlThird) {}
};
class cBoneCtrlD final : public cBoneCtrl {
public:
    cBoneCtrlD() : cBoneCtrl(eBoneCtrlFourth) {}
};

// A controller of the kind made in the heap (Hw::Delete frees it); null
// when the heap is full.
cBoneCtrl* CreateBoneCtrl(eBoneCtrlKind kind, Hw::cHeap* heap);
