#pragma once
// The gallery's target carrier (gm004f): plays one of its path motions at a
// speed and carries a target at its carry point. Stand-in until the
// gimmicks exist: a motion is a frame count run at the speed, and the carry
// point is the carrier's own position. Built by its catalogue class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class gm004f : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5004f;
    static constexpr float kMotionFrames = 600.0f;

    int Init() override { return 1; }
    void Update() override;
    // Restarts the motion (a type of the carrier's paths) at the speed.
    void PlayMotion(int type, float speed);
    int IsMotionDone() const { return frame >= kMotionFrames ? 1 : 0; }
    float MotionFrame() const { return frame; }
    float MotionLength() const { return kMotionFrames; }
    void GetCarryPos(D3DXVECTOR4* out);

    int motion = -1;
    float speed = 0.0f;
    float frame = 0.0f;
};

// The object as a carrier, or null when it is none.
gm004f* AsGm004f(cObj* object);
