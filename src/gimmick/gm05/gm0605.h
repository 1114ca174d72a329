#pragma once
// gm0605, the step blocks with markers: each block carries an et0605 with
// an effect, drifts outward from the centre as it falls, and the structure
// plays the motion its placement parameter picks. Placed with parameter 0
// only blocks 14 and 16-20 trigger until EnableAllParts, and the motion
// keeps running in place of the collider switch. Action 1 plays the
// alternate motion.

#include "gimmick/gm05/cStepBlocksObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class gm0605 : public cStepBlocksObj {
public:
    using cStepBlocksObj::cStepBlocksObj;
    static constexpr std::uint32_t kId = 0x50605;
    static constexpr std::uint32_t kMarkerId = 0x60605;

    void Update() override;

    void ExecRun();
    void ExecRunAlt();
    void EnableAllParts();
    int IsPartEnabled(int i) const override;
    // Frames a block shakes on the difficulty.
    static float ShakeFrames(int difficulty);

    cObjRef PartMarker[kBlocks];

protected:
    void LoadBank() override;
    void InitMarkers() override;
    void StartStandingEffect() override;
    void ReleaseMarkers() override;
    float PlayerHeight() const override;
    void OnShakeStart(int i) override;
    int ShakeDone(int i) override;
    void OnRelease(int i) override;
    void Fall(int i, cModelNode& bone) override;

private:
    D3DXMATRIX unturn_;
    float turnYaw_ = 0.0f;
    bool turnMade_ = false;
};

gm0605* AsGm0605(cObj* object);
