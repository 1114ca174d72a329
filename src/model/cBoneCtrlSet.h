#pragma once
// The bone controllers of a model's controller table: built one per entry,
// stepped after each update, switched by id.

#include "model/cBoneCtrl.h"

#include <cstdint>

class cColMeshOwner;
class cModel;
namespace Hw {
class cHeap;
}

class cBoneCtrlSet {
public:
    static constexpr std::uint32_t kDisabled = 0x1;
    // The global switch of all controller sets.
    static bool sEnabled;

    cBoneCtrlSet() = default;
    ~cBoneCtrlSet() { Destroy(); }
    cBoneCtrlSet(const cBoneCtrlSet&) = delete;
    cBoneCtrlSet& operator=(const cBoneCtrlSet&) = delete;

    // The kind an entry's flag word selects (bit 3, else 2, else 1, else the fourth).
    static eBoneCtrlKind KindOf(std::uint16_t flags);

    void Clear();
    // 1 when a controller was built for every entry of the owner's table;
    // otherwise the set stays empty and answers 0. The controllers' ground
    // probes belong to the object (null: none).
    int Setup(cModel* owner, Hw::cHeap* heap, cColMeshOwner* object = nullptr);
    // First kind for every entry from the default heap (no failure checks
    // beyond a full heap).
    void SetupAllFirstKind(const std::uint8_t* table, cModel* owner);
    void Destroy();
    // Probes with every controller, then solves each, then brings the bones
    // below the chains along; 0 when switched off or empty.
    int Update();
    void SetParams(float a, float b);
    cBoneChainCtrl* FindById(int id) const;
    void SetBits(int id, std::uint32_t bits);
    void ClearBits(int id, std::uint32_t bits);
    void SetParamsById(int id, float a, float b);

    int GetCount() const { return controllers_ != nullptr ? count_ : 0; }
    cBoneChainCtrl* GetController(int i) const { return controllers_ != nullptr ? controllers_[i] : nullptr; }
    std::uint32_t flags = 0;

private:
    // The owner's bones as the controllers ask for them.
    struct cOwner final : cBoneCtrlOwner {
        cModel* model = nullptr;
        cColMeshOwner* object = nullptr;
        cModelNode* GetCtrlBone(int boneId) override;
        D3DXVECTOR4 GetBindPosition(int boneId) override;
        cModelNode* GetRootNode() override;
        const D3DXMATRIX& GetRotation() override;
        const D3DXMATRIX& GetInverseRotation() override;
        cColMeshOwner* GetQueryOwner() override { return object; }
    };

    // A cleared array of the table's count (after freeing any old set).
    bool AllocArray(const std::uint8_t* table, Hw::cHeap* heap);

    cBoneChainCtrl** controllers_ = nullptr;
    cOwner owner_;
    int count_ = 0;
};
