/*
 * Shows the model of its own pack and, for the one animated id, plays the pack's first motion.
 * Each frame the motion advances first, then the attachment is followed, the matrices rebuilt and
 * the bone links applied.
 */
#include "event/figure/id1000.h"

#include "model/MotFile.h"

int id1000::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    SetMeshFlag10(0);
    timeScale = timeScaleHandle.SetChannel(3);
    if (IsAnimated() != 0) {
        void* data = ownPack.FindByExt("mot", 0);
        const std::uint32_t size = ownPack.SizeByExt("mot", 0);
        motion.Play(data != nullptr ? MotFile::Make(data, size) : MotFile(), 0.0f, 0.0f, timeScale, 0, 0);
    }
    UpdateMatrices();
    return 1;
}

void id1000::PostUpdate()
{
    if (IsAnimated() != 0)
        motion.Update();
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
}
