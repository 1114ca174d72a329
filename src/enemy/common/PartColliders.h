#pragma once
// A part's solid colliders (one or a chain): switched together, removed
// together as the part goes.

#include "hit/cColliderSet.h"

namespace PartColliders {

inline void Switch(cCollider* first, bool on)
{
    if (first == nullptr)
        return;
    if (on)
        first->EnableChain();
    else
        first->DisableChain();
}

// A chain of N bones from firstBone on in turn, zero offsets, one size a
// link (null when a bone is missing).
template <int N>
cCollider* BoneRun(cHitOwner* owner, int firstBone, float size)
{
    int bones[N];
    D3DXVECTOR3 offsets[N];
    float sizes[N];
    for (int i = 0; i < N; ++i) {
        bones[i] = firstBone + i;
        offsets[i] = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        sizes[i] = size;
    }
    return cColliderSet::CreateBoneChain(owner, N, bones, offsets, sizes, 0, 0);
}

inline void Remove(cCollider*& first)
{
    for (cCollider* c = first; c != nullptr; c = c->next)
        cColliderSet::RemoveCollider(c);
    first = nullptr;
}

} // namespace PartColliders
