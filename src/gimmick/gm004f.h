#pragma once
// The gallery's target carrier (gm004f): plays one of its path motions at a
// speed and carries a target at its carry point. Stand-in until the
// gimmicks exist: a motion is a frame count run at the speed, and the carry
// point is the carrier's own position. Built by its catalogue class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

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
    // Out of the object phases: one motion step now, the matrices with it
    // (its rider steps it).
    void StepNow();
    // 1 when the cue word is set and either the forced cue or the
    // sequence's throw flag is.
    int IsThrowCue() const { return cueWord != 0 && (forcedCue != 0 || throwFlag != 0) ? 1 : 0; }

    int motion = -1;
    float speed = 0.0f;
    float frame = 0.0f;
    // Set when its course starts; a rider clears it when it takes over.
    std::int32_t startWord = 1;
    std::int32_t cueWord = 0;
    std::int32_t forcedCue = 0;
    // The stand-in's sequence flag A bit 2.
    std::int32_t throwFlag = 0;
    // The object a room script attaches to it (the drones' homing shots fly
    // faster while one is there).
    cObjRef attached;
};

// The object as a carrier, or null when it is none.
gm004f* AsGm004f(cObj* object);
