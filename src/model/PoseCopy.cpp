/*
 * Copies matrices and transform parts between two models, pairing bones by their place in the
 * list.
 */
#include "model/PoseCopy.h"

#include "model/cModel.h"
#include "model/node/cModelNode.h"

#include <algorithm>

void CopyBonePose(const cModel& from, cModel& to)
{
    // When the counts differ, the target's surplus bones keep the pose they had.
    const int bones = std::min(from.GetBoneCount(), to.GetBoneCount());
    for (int i = 0; i < bones; ++i) {
        const cModelNode* a = from.GetBoneAt(i);
        cModelNode* b = to.GetBoneAt(i);
        if (a == nullptr || b == nullptr)
            continue;
        b->world = a->world;
        b->previousWorld = a->previousWorld;
        b->local = a->local;
        b->translation = a->translation;
        b->rotation = a->rotation;
        b->scale = a->scale;
    }
}
