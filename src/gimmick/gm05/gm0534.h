#pragma once
// gm0534, room r520's lift: a model with its own effect and cue whose
// actions turn it against the player (Flip), raise it ever faster (Rise)
// or drop it 9 units and ease it back up to where it was (Drop). The room
// reads the world point of its bone 1.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cModelNode;

class gm0534 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50534, kObjectId = kId;
    enum : std::int32_t { kIdle = 0, kFlip = 1, kRise = 2, kDrop = 3, kActionCount = 4 };
    static constexpr float kRiseAccel = 0.0025f, kRiseMax = 0.2f;
    static constexpr float kDropDepth = 9.0f, kDropSpeed = 0.2f, kDropMin = 0.02f;
    static constexpr std::int32_t kFlipFrames = 300;

    // A bone's swing, kept as set up (no step applies it).
    struct cSwing {
        cModelNode* node = nullptr;
        float phase = 0.0f;
        float amplitude = 0.0f;
        float phaseStep = 0.0f;
    };

    int Init() override;
    void Update() override;
    void PostUpdate() override {}
    // 0 rises, 1 drops.
    void SetSwitch(int value) override;

    void ExecIdleStep() { ExecIdle(); }
    void ExecFlip();
    void ExecRise();
    void ExecDrop();

    // Bone 1's world point; 0 (out untouched) without bone 1.
    int GetLiftPosition(D3DXVECTOR4* out);
    // The room's first name.
    static int GetLinkedPosition(const cObj* gimmick, D3DXVECTOR4* out);

    float speed = 0.0f;
    float risen = 0.0f;
    float dropTarget = 0.0f;
    std::int32_t flipCounter = 0;
    D3DXVECTOR4 keptAngles{0.0f, 0.0f, 0.0f, 0.0f};
    cSwing swings[2];
};
