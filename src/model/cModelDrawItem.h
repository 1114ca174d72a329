#pragma once
// One frame's ordering-table item of a mesh. Made in the submitting worker's
// one-time heap with everything it reads (snapshot, light block, batch
// records, matrices), so the next frame's update cannot change what it
// draws. Drawing goes to the pass drawer the scene installs.

#include "hw/graphic/cDrawItem.h"
#include "model/cModelMesh.h"

#include <cstdint>

struct cModelDrawItem final : cDrawItem {
    // Packet item kinds 0..7 (cMeshDrawPacket::eItem), then the two per-frame kinds.
    enum eKind : std::int32_t { kPlain = cMeshDrawPacket::kItems, kPalette };

    std::int32_t kind = kPlain;
    const cMeshSnapshot* snapshot = nullptr;
    std::int32_t firstBatchNumber = 0;
    std::int32_t batchCount = 0;
    // The snapshot's batch records from firstBatchNumber on, parallel to
    // the geometry's batches.
    const cMeshBatch* batches = nullptr;
    const D3DXMATRIX* matrices = nullptr;
    std::int32_t matrixCount = 0;
    const cMeshGeometry* geometry = nullptr;
    std::int32_t lodLevel = 0; // the mesh's level when it was entered

    void Draw() override;
    // The geometry's batch of item batch i, or null.
    const cModelBatch* ModelBatch(int i) const
    {
        const std::int64_t n = static_cast<std::int64_t>(firstBatchNumber) + i;
        return geometry != nullptr && i >= 0 && i < batchCount && n >= 0 && n < geometry->batchCount
                   ? &geometry->batches[n]
                   : nullptr;
    }
};
