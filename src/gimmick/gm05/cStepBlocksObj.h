#pragma once
// Twenty step blocks on one model (gm0605, gm0606): block i is mesh
// "D01".."D20", bone i + 1 and the collision part of that bone. A block
// glows until the player rises above it, then shakes (the pad rumbles while
// the player stands on it), lets go and falls away while its glow fades:
// waiting, shaking, release, falling, never back. A capsule around the
// structure stays on while a block is still in place.
//
// The room writes Stopped (no block triggers) and Halted (the bodies stop
// after the collider switch).

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cCollider;
class cHitScr;
class cModelMesh;
class cModelNode;

class cStepBlocksObj : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr int kBlocks = 20;
    enum ePartState : std::uint32_t { kWaiting = 0, kShaking = 1, kReleased = 2, kFalling = 3 };
    static constexpr float kMaxFallSpeed = 1.2f;
    static constexpr float kRumbleFrames = 60.0f;

    int Init() override;
    void PostUpdate() override;
    void Release() override;

    // The block's tint at glow strength g: the mesh's colour toward (3, 1.5,
    // 0.75) and its second scroll (g, 2g).
    void TintPart(int i, float g);
    // The capsule on while a block has not let go, off once all have.
    void SwitchCollider();
    cModelNode* BlockBone(int i) const { return i >= 0 && i < kBlocks ? blockBone_[i] : nullptr; }

    std::uint32_t Stopped = 0;
    std::uint32_t Halted = 0;
    std::uint32_t PartTriggered[kBlocks] = {};
    float PartFallSpeed[kBlocks] = {};
    std::uint32_t PartState[kBlocks] = {};
    float PartTimer[kBlocks] = {};
    float PartGlow[kBlocks] = {};
    cCollider* PlayerCapsule = nullptr;

protected:
    // The trigger check and the state machine of every enabled block.
    void RunParts();
    void Rumble(int i, const cModelNode& bone) const;

    // What the two classes do their own way.
    virtual void LoadBank() {}
    virtual void InitMarkers() {}
    virtual void StartStandingEffect() {}
    virtual void ReleaseMarkers() {}
    virtual int IsPartEnabled(int i) const
    {
        static_cast<void>(i);
        return 1;
    }
    virtual float PlayerHeight() const = 0;
    // Entering the shake; the shake's end (1: let go); the release; one
    // falling frame.
    virtual void OnShakeStart(int i) { static_cast<void>(i); }
    virtual int ShakeDone(int i) = 0;
    virtual void OnRelease(int i) = 0;
    virtual void Fall(int i, cModelNode& bone) = 0;

private:
    void RunPart(int i, cModelNode& bone);

    cModelNode* blockBone_[kBlocks] = {};
    cModelMesh* blockMesh_[kBlocks] = {};
    const cHitScr* blockPart_[kBlocks] = {};
};
