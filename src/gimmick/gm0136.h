#pragma once
// The colosseum platform gm0136, em0100's anchor in its final phase. Once
// started (the boss's hold, through its command queue) it circles at radius
// 60 about the point 60 ahead of it, with a capsule collider on bone 0; its
// step word (also set through the queue) plays its fixed series of motions.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm0136 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50136;
    // The boss anchors on it (value 1: the orbit starts); its action step
    // becomes the value.
    static constexpr std::int32_t kCommandHold = 0x7ebd, kCommandStep = 0x7e2f;
    static constexpr int kTimeChannel = 3;
    static constexpr float kOrbitRadius = 60.0f;
    static constexpr float kPitchStep = 0.004363323f, kYawStep = 0.0034906585f;
    static constexpr std::uint32_t kCollisionFlag = 64;
    static constexpr std::uint32_t kEndBank = 0x60066;
    static constexpr int kHiddenSeqFlag = 7;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void ApplyCommand(std::int32_t command, std::int32_t value);
    void StartOrbit();

    // Set once the boss holds on it.
    std::int32_t holding = 0;
    std::int32_t orbit = 0;
    cHitScr* collisionMesh = nullptr;
    // Step 8 has played motion 003.
    std::int32_t lastStarted = 0;

private:
    void Orbit();
    void ResetPlatformTransform();
    // Motion `n` of the pack ("gm0136_00n.mot"), with its sequence when
    // named; a missing file is logged and leaves the step's wait to end.
    void PlayNumbered(int n, const char* seq = nullptr);
    bool MotionDone() const;
};

// The platform of the id, or null.
gm0136* AsGm0136(cObj* object);
