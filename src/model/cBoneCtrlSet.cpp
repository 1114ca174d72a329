/*
 * Builds a model's bone chain controllers from a byte table and runs them over the posed model.
 * Setup and SetupAllFirstKind both go through AllocArray, which frees the old set and sizes the
 * new one, and each controller is given owner_ as its way back to the model's bones. Update
 * refreshes the model's matrices, lets the controllers probe and then bend their chains, and
 * finishes with the dirty bones. The calls that take an id share FindById and do nothing when no
 * controller matches.
 */
#include "model/cBoneCtrlSet.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "model/cModel.h"

#include <cstring>

namespace {

constexpr std::size_t kEntriesField = 4;
constexpr std::size_t kFlagsField = 6;

// The table's entries; the model file's reader checked that they lie inside it.
const std::uint8_t* Entry(const std::uint8_t* table, int i)
{
    // The 32-bit value at byte 4 is an offset from the table's own start, so the table can lie
    // anywhere in memory.
    return table + ByteLoad::LE32(table + kEntriesField) + std::size_t(i) * cBoneChainCtrl::kEntryBytes;
}

} // namespace

bool cBoneCtrlSet::sEnabled = true;

cModelNode* cBoneCtrlSet::cOwner::GetCtrlBone(int boneId)
{
    // A bone id the model lacks gives null here and never reaches GetBone.
    return model != nullptr && model->HasBone(boneId) ? model->GetBone(boneId) : nullptr;
}

D3DXVECTOR4 cBoneCtrlSet::cOwner::GetBindPosition(int boneId)
{
    D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f);
    // Needs a model set, unlike GetCtrlBone, which also copes with none.
    model->GetBindPosition(&p, boneId);
    return p;
}

cModelNode* cBoneCtrlSet::cOwner::GetRootNode() { return &model->Root(); }

const D3DXMATRIX& cBoneCtrlSet::cOwner::GetRotation() { return model->RotationMatrix(); }

const D3DXMATRIX& cBoneCtrlSet::cOwner::GetInverseRotation() { return model->InverseRotationMatrix(); }

eBoneCtrlKind cBoneCtrlSet::KindOf(std::uint16_t flags)
{
    // The highest of the three bits wins: 0xC gives the first kind, 0x6 the second, and 0x1 falls
    // through to the fourth.
    if ((flags & 0x8) != 0)
        return eBoneCtrlFirst;
    if ((flags & 0x4) != 0)
        return eBoneCtrlSecond;
    if ((flags & 0x2) != 0)
        return eBoneCtrlThird;
    return eBoneCtrlFourth;
}

void cBoneCtrlSet::Clear()
{
    // Forgets the array without freeing it, so a set that still holds controllers has to go
    // through Destroy first.
    controllers_ = nullptr;
    owner_.model = nullptr;
    owner_.object = nullptr;
    count_ = 0;
    flags = 0;
}

bool cBoneCtrlSet::AllocArray(const std::uint8_t* table, Hw::cHeap* heap)
{
    Destroy();
    // Read after Destroy, which zeroes count_. One byte limits a table to 255 entries.
    count_ = table[0];
    // At least one slot is asked for, so an empty table still gets an array and Setup answers 1
    // for it.
    const std::size_t bytes = sizeof(cBoneChainCtrl*) * std::size_t(count_ > 0 ? count_ : 1);
    controllers_ = static_cast<cBoneChainCtrl**>(heap->Alloc(bytes, Hw::kObjectAlignment, Hw::kAllocNormal));
    if (controllers_ == nullptr) {
        count_ = 0;
        return false;
    }
    // Slots not built yet must read as null, because Destroy walks the full count even after a
    // build that stopped halfway.
    std::memset(controllers_, 0, bytes);
    return true;
}

int cBoneCtrlSet::Setup(cModel* owner, Hw::cHeap* heap, cColMeshOwner* object)
{
    owner_.model = owner;
    owner_.object = object;
    const std::uint8_t* table = owner != nullptr ? owner->GetControllerTable() : nullptr;
    if (table == nullptr || heap == nullptr)
        return 0;
    if (!AllocArray(table, heap))
        return 0;
    int built = 0;
    for (; built < count_; ++built) {
        const std::uint8_t* entry = Entry(table, built);
        cBoneChainCtrl* c = CreateBoneCtrl(KindOf(ByteLoad::LE16(entry + kFlagsField)), heap);
        // Stored before its own Setup runs, so that Destroy also frees a controller whose Setup
        // fails.
        controllers_[built] = c;
        if (c == nullptr || c->Setup(&owner_, entry, heap) == 0)
            break;
    }
    if (built == count_)
        return 1;
    // Printed before Destroy, which sets count_ to 0.
    HwDebugPrint("[cBoneCtrlSet] controller %d of %d not built\n", built, count_);
    Destroy();
    return 0;
}

void cBoneCtrlSet::SetupAllFirstKind(const std::uint8_t* table, cModel* owner)
{
    owner_.model = owner;
    Hw::cHeap* heap = Hw::GetDefaultHeap();
    if (table == nullptr || heap == nullptr)
        return;
    if (!AllocArray(table, heap))
        return;
    for (int i = 0; i < count_; ++i) {
        controllers_[i] = CreateBoneCtrl(eBoneCtrlFirst, heap);
        if (controllers_[i] != nullptr)
            controllers_[i]->Setup(&owner_, Entry(table, i), heap);
    }
}

void cBoneCtrlSet::Destroy()
{
    if (controllers_ == nullptr)
        return;
    // The controllers go before the array that holds their pointers. A second call finds the null
    // pointer and does nothing.
    for (int i = 0; i < count_; ++i)
        Hw::Delete(controllers_[i]);
    Hw::Free(controllers_);
    controllers_ = nullptr;
    count_ = 0;
}

// Update: inputs the owner's posed model; outputs the chains bent toward
// their probed targets and the bones below them recomputed.
int cBoneCtrlSet::Update()
{
    if (!sEnabled || controllers_ == nullptr || count_ == 0 || (flags & kDisabled) != 0 || owner_.model == nullptr)
        return 0;
    cModel* model = owner_.model;
    model->UpdateMatrices();
    model->ClearBoneDirty();
    const D3DXVECTOR3 below(0.0f, -1.0f, 0.0f);
    D3DXVECTOR3 turned;
    // Turns straight down by the model's rotation, so the probe direction tilts with the model; an
    // unrotated one keeps (0, -1, 0).
    D3DXVec3TransformNormal(&turned, &below, &model->RotationMatrix());
    const D3DXVECTOR4 down(turned.x, turned.y, turned.z, 1.0f);
    D3DXVECTOR4 out(0.0f, 0.0f, 0.0f, 1.0f);
    // Each controller steps before the first Apply, so no probe runs after another chain has
    // already been bent.
    for (int i = 0; i < count_; ++i)
        controllers_[i]->Step(down, &out);
    for (int i = 0; i < count_; ++i)
        controllers_[i]->Apply();
    model->UpdateDirtyBones();
    return 1;
}

void cBoneCtrlSet::SetParams(float a, float b)
{
    for (int i = 0; i < GetCount(); ++i)
        if (controllers_[i] != nullptr)
            controllers_[i]->SetParams(a, b);
}

cBoneChainCtrl* cBoneCtrlSet::FindById(int id) const
{
    // With duplicate ids the first in table order is returned, and the later ones can't be reached
    // by id.
    for (int i = 0; i < GetCount(); ++i)
        if (controllers_[i] != nullptr && controllers_[i]->id == id)
            return controllers_[i];
    return nullptr;
}

void cBoneCtrlSet::SetBits(int id, std::uint32_t bits)
{
    if (cBoneChainCtrl* c = FindById(id))
        c->bits |= bits;
}

void cBoneCtrlSet::ClearBits(int id, std::uint32_t bits)
{
    if (cBoneChainCtrl* c = FindById(id))
        c->bits &= ~bits;
}

void cBoneCtrlSet::SetParamsById(int id, float a, float b)
{
    if (cBoneChainCtrl* c = FindById(id))
        c->SetParams(a, b);
}
