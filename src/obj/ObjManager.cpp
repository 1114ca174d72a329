#include "obj/ObjManager.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "model/cModelBuildContext.h"
#include "obj/node/BoneNodePool.h"

namespace {

cMeshPool gMeshPool;
BoneNodePool gNodePool;
Hw::cHeapVirtual gArrayHeap;
cModelBuildContext gContext;

} // namespace

int ObjManager::Init(Hw::cHeap* parent)
{
    if (IsStarted())
        return 0;
    if (parent == nullptr)
        parent = Hw::GetGameHeap(Hw::kHeapGlobal);
    if (!gMeshPool.Create(kMeshPoolBlocks, parent) || !gNodePool.Create(kBonePoolBlocks, parent) ||
        !gArrayHeap.Create(kArrayHeapSize, parent)) {
        HwDebugPrint("[ObjManager] the model pools cannot be created\n");
        Shutdown();
        return 0;
    }
    gContext.Init();
    gContext.SetMeshPool(&gMeshPool);
    gContext.SetNodePool(&gNodePool);
    gContext.SetHeap(&gArrayHeap);
    return 1;
}

void ObjManager::Shutdown()
{
    gContext.Clear();
    gContext.SetHeap(nullptr);
    gArrayHeap.Destroy();
    gNodePool.Destroy();
    gMeshPool.Shutdown();
}

int ObjManager::IsStarted()
{
    return gMeshPool.IsCreated();
}

const cModelBuildContext& ObjManager::BuildContext()
{
    return gContext;
}

cMeshPool& ObjManager::MeshPool()
{
    return gMeshPool;
}

BoneNodePool& ObjManager::NodePool()
{
    return gNodePool;
}
