// Collision members: the bytes read as a room container and as an object
// member (container or block) by the mesh manager, then every registered
// block's tree walks at points taken from the input, one update, and the
// removal of everything.

#include "InputPoint.h"
#include "fixtures/FakeMeshOwner.h"
#include "hit/ColLeafList.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/memory/HwHeapOs.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool Started()
{
    static Hw::cHeapSystem root;
    static const bool started = root.Create(256u << 20) == 1 && ColMeshManager::Startup(&root) == 1;
    return started;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20) || !Started())
        return 0;
    // An exact copy, so a read past the member is past the allocation.
    const std::vector<std::uint8_t> member(data, data + size);
    const void* bytes = member.empty() ? nullptr : member.data();
    fixtures::cFakeMeshOwner owner;
    D3DXMatrixTranslation(&owner.root, 1, 2, 3);
    ColMeshManager::LoadRoom(bytes, size, nullptr, 1, 7);
    ColMeshManager::LoadObject(bytes, size, &owner, 1);
    ColMeshManager::UpdateAll();
    const D3DXVECTOR3 a = fuzzinput::PointAt(data, size, size >= 12 ? size - 12 : 0),
                      b = fuzzinput::PointAt(data, size, 0x48);
    for (int i = 0; i < ColMeshManager::GetCount(); ++i) {
        cHitScr* s = ColMeshManager::GetAt(i);
        ColLeafList list;
        s->FindLeafAtPoint(a, &list);
        s->FindLeafAtPoint(s->GetBounds().centre, &list);
        s->FindLeafNear(b, true, &list);
        s->FindLeavesAlongCapsule(a, b, 0.5f, &list);
        s->FindLeavesAlongCapsule(s->GetBounds().min, s->GetBounds().max, 0.5f, &list);
        for (int k = 0; k < list.count; ++k) {
            D3DXVECTOR3 at;
            s->FindLeafExit(a, b, list.entries[k].leaf, &at);
            s->FindLeafExit(s->GetBounds().centre, s->GetBounds().max, list.entries[k].leaf, &at);
        }
        list.Revalidate();
    }
    ColMeshManager::RemoveRoom(7);
    owner.retired = true;
    ColMeshManager::Prune();
    if (ColMeshManager::GetCount() != 0)
        __builtin_trap();
    return 0;
}
