// A model's items entered again into a table of the caller's choosing (the
// layout's model views), from the frame copies of this frame's draw.

#include "model/cModel.h"
#include "model/cModelMesh.h"
#include "render/OTGManager.h"

int cModel::EnterDrawnMeshes(std::uint32_t meshFlags, int table, std::uint32_t priority)
{
    // The frame copies live in the one-time heap only until the frame after.
    if (released_ != 0 || meshes_ == nullptr || drawnFlip_ != OTGManager::GetFlipCount() + 1 ||
        priority >= OTGManager::GetBucketCount(table))
        return 0;
    constexpr std::uint32_t kShownBuilt = cModelMesh::kShown | cModelMesh::kBuilt;
    int entered = 0;
    for (int i = 0; i < meshCount_; ++i) {
        cModelMesh* mesh = meshes_[i];
        if (mesh == nullptr || mesh->Packet() == nullptr)
            continue;
        const std::uint32_t f = mesh->GetFlags();
        if ((f & kShownBuilt) != kShownBuilt || (f & meshFlags) != meshFlags)
            continue;
        // A mesh the view culled is prepared here from the same copies.
        if (!PrepareMeshForDraw(mesh) || !EnterItem(mesh, cMeshDrawPacket::kMain, table, priority, frameBones_,
                                                     frameBoneCount_, mesh->FrameSnapshot()))
            break;
        ++entered;
    }
    return entered;
}
