#pragma once
// The object manager's start and end, as far as models need them: the mesh
// pool, the bone node pool and the array heap, and the build context that
// hands them to every model set up.

#include "hw/memory/HwHeap.h"

class cMeshPool;
class BoneNodePool;
class cModelBuildContext;

class ObjManager {
public:
    static constexpr int kMeshPoolBlocks = 5120;
    static constexpr int kBonePoolBlocks = 8192;
    static constexpr int kArrayHeapSize = 0x40000;

    // Creates the pools from the parent ("GLB " when null) and fills the
    // build context; 1, or 0 with nothing left created.
    static int Init(Hw::cHeap* parent = nullptr);
    // Clears the build context and destroys the pools and the heap; the
    // models must have been released.
    static void Shutdown();
    static int IsStarted();
    static const cModelBuildContext& BuildContext();
    static cMeshPool& MeshPool();
    static BoneNodePool& NodePool();
};
