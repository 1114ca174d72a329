/*
 * Keeps a second model attached to a holder and shows or hides it along with that holder. Setup
 * loads and links it once; PostUpdate then follows the holder each frame.
 */
#include "effectobj/et0009.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjManager.h"
#include "obj/cLinkedPartnerOps.h"

int et0009::Init()
{
    holder.Set(nullptr);
    return 1;
}

cGameObj* et0009::Holder() const
{
    return cLinkedPartnerOps::LiveObject(holder);
}

int et0009::Setup(cGameObj* source, const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize,
                  std::uint32_t owner)
{
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        Retire();
        holder.Set(nullptr);
        return 0;
    }
    holder.Set(source);
    if (source != nullptr)
        AttachToBone(source, 0);
    // If the links cannot be allocated, the mesh and colour changes are skipped too, yet Setup
    // still returns 1.
    if (owner == kLinkedOwner && AllocBoneLinks(kLinkedBones, ObjManager::Heap().GetHeap()) != 0) {
        for (int i = 0; i < kLinkedBones; ++i)
            AddBoneLink(i, i, nullptr);
        HideAllMeshes();
        for (int i = 0; i < kShownMeshes; ++i)
            ShowMesh(i);
        SetColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
    SetMeshFlag10(1);
    return 1;
}

void et0009::PostUpdate()
{
    if (GameFlags::Test(2, 0x40000000u)) {
        Deactivate();
        return;
    }
    cGameObj* source = Holder();
    // Returning before any update keeps the last pose and visibility once the holder is gone.
    if (source == nullptr)
        return;
    if (source->IsActive() != 0)
        Activate();
    else
        Deactivate();
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
}
