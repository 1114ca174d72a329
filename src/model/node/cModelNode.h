#pragma once
// A node of a model hierarchy: the local transform parts, the local, world
// and previous-world matrices, and the flags that freeze or extend the world
// update. The model's root node and one node per bone; bone nodes come from
// BoneNodePool.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cModelNode {
public:
    static constexpr std::uint32_t kScaleCompensation = 0x1;
    static constexpr std::uint32_t kLocalLocked = 0x2;
    static constexpr std::uint32_t kWorldFixed = 0x4;
    static constexpr std::uint32_t kExtraYaw = 0x10;
    static constexpr std::uint32_t kOverride = 0x20;
    static constexpr std::uint32_t kDirty = 0x800;
    static constexpr std::uint32_t kRecomputed = 0x1000;
    static constexpr int kDefaultOrder = 5;

    cModelNode() { Init(); }
    // The initial values: identity matrices, translation and angles
    // (0, 0, 0, 1), scale (1, 1, 1, 0), bone id -1, order 5, no links.
    void Init();
    // Unless local locked: local = S(scale) x R(angles, order), translation row = translation.
    void UpdateLocal();
    // Rows 0..2 of local (a rotation) scaled by scale, row 3 = translation.
    void ScaleAndPlaceLocal();
    // Unless world fixed: world from local and the parent (see the .cpp).
    void UpdateWorld() { UpdateWorldFrom(false); }
    // The same right after local was built from the parts: a scale-compensated
    // node of unit scale then reads its rotation from local's rows.
    void UpdateBuiltWorld() { UpdateWorldFrom(true); }
    void SavePrevious() { previousWorld = world; }

    D3DXMATRIX world;
    D3DXMATRIX local;
    D3DXMATRIX previousWorld;
    D3DXVECTOR4 translation;
    D3DXVECTOR4 rotation;
    D3DXVECTOR4 scale;
    D3DXVECTOR4 accumulatedScale;
    float extraYaw;
    // The animated values after the transform channels (texture flipbooks,
    // UV scrolls read them); the motions leave them at 0 so far.
    float extraChannels[2];
    const D3DXMATRIX* overrideMatrix;
    std::int32_t boneId;
    std::int32_t order;
    cModelNode* parent;
    cModelNode* next;
    std::uint32_t flags;

private:
    void UpdateWorldFrom(bool localBuilt);
};
