#pragma once
// The stage devices of the gm03 range on the gimmick base: gm0303, gm0304
// and gm0305 run their operate motion for their whole life from Init;
// gm0306 is active only near the player; gm0325 is the lift a room script
// raises in steps; gm0328 keeps its looping effect while active and shown;
// gm032b loops a motion chosen by its placement and sounds at one frame.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0303 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr int kMotions = 3;
    // The development control: bit 0x2 of the combined pad's pressed word.
    static constexpr std::uint32_t kCycleBit = 0x2;
    int Init() override;
    void Update() override;
    void ExecOperate() override;
    void OnOperateBegin() override {}
    // In a frame with the control pressed: the next motion (0, 1, 2, 0).
    void CycleMotion();
    std::int32_t motionSelector = 0;
};

// gm0304 and gm0305: the pack's motion from a start frame by placement.
class gm0304 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    int Init() override;
    void Update() override;
    void ExecOperate() override;
    void OnOperateBegin() override {}
    float startFrame = 0.0f;
    std::int32_t motionIndex = 0;

protected:
    // Collision bone (-1 unbound) and whether step 2 still fires cues.
    int InitDevice(int collisionBone, float start);
    void Operate(int cuesInStepTwo);
};

class gm0305 : public gm0304 {
public:
    using gm0304::gm0304;
    int Init() override;
    void ExecOperate() override;
    void OnOperateBegin() override { cGimmickObj::OnOperateBegin(); }
};

class gm0306 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr float kNearSquared = 1000000.0f;
    int Init() override;
    void Update() override;
};

class gm0325 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr float kBase = -59.15f;
    static constexpr float kRange = 4.7f;
    static constexpr float kGlide = 0.01f;
    int Init() override;
    void PreUpdate() override;
    void Release() override;
    // The target moves by amount, kept within [base, base + range].
    void Raise(float amount);
    static float GetRange() { return kRange; }
    float GetRaiseRatio() const;
    void Glide();
    float Height() { return Position().y; }
    float baseHeight = kBase;
    float targetHeight = kBase;
    float glideStep = 0.0f;
    std::int32_t spare = 0;
    std::int32_t raiseCount = 0;
};

class gm0328 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    int Init() override;
    void PreUpdate() override;
    void EndEffect2();
    void StartEffects();
    std::int32_t effect1Running = 0;
};

class gm032b : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr float kJumpFrame = 850.0f;
    static constexpr float kCueFrame = 1160.0f;
    static constexpr float kJumpedCueFrame = 1100.0f;
    static constexpr float kWaitFrames = 30.0f;
    static constexpr std::uint32_t kStopFlag = 0x40000000u;
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void ActIdle();
    void ActLoop();
    void JumpAhead();
    std::int32_t jumped = 0;
    std::int32_t spare = 0;
    float waitCounter = 0.0f;
    // Times the cue sounded (tests and the debug sink).
    std::int32_t cuesPlayed = 0;
};
