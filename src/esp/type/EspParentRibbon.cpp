/*
 * Records the trail in the parent's space and rebuilds the world-space history from it through the
 * parent matrix. Start therefore insists on a parent and on a detach frame of -1, and Update
 * leaves early unless both histories exist.
 */
#include "esp/type/EspParentRibbon.h"

#include "hw/memory/HwHeap.h"

#include <algorithm>
#include <cmath>

int EspParentRibbon::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                           const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0)
        return 0;
    if (parentMatrix == nullptr || entry.S16(Ef2::kEntryDetachFrame) != -1) {
        Report("ESP33は親に乗せたままでないと使えません。乗せたまま切り離さないでください。");
        return 0;
    }
    if (SetUpHistory() == 0)
        return 0;
    localHistory = TakeRecords<D3DXVECTOR3>(pointCount);
    // Zero points also give null, so a ribbon without points fails here too.
    if (localHistory == nullptr) {
        Report("頂点バッファヒープのメモリ不足が発生しました");
        return 0;
    }
    // All points begin at one spot, so the ribbon starts with no length.
    std::fill_n(localHistory, pointCount,
                D3DXVECTOR3(wobble.x + position.x, wobble.y + position.y, wobble.z + position.z));
    flagsC |= kC28NoRadius;
    return 1;
}

void EspParentRibbon::Update()
{
    EspParticle::Update();
    if (history == nullptr || localHistory == nullptr)
        return;
    previousCounter = counter;
    counter += stepPerFrame * timeScale;
    if (recordLimit == 0 || std::trunc(counter) < static_cast<float>(recordLimit)) {
        // Points shift only when the counter passes a whole number: 0.8 to 1.2 shifts, 0.4 to 0.8
        // just overwrites the newest point.
        if (std::trunc(previousCounter) != std::trunc(counter))
            for (std::uint32_t i = pointCount - 1; i >= 1; --i)
                localHistory[i] = localHistory[i - 1];
        localHistory[0] = D3DXVECTOR3(wobble.x + position.x, wobble.y + position.y, wobble.z + position.z);
        if (parentMatrix != nullptr)
            for (std::uint32_t i = 0; i < pointCount; ++i)
                D3DXVec3TransformCoord(&history[i], &localHistory[i], parentMatrix);
    }
    SpanBounds(history[0], history[pointCount - 1]);
}

void EspParentRibbon::Release()
{
    Hw::Free(localHistory);
    localHistory = nullptr;
    EspTrailRibbon::Release();
}
