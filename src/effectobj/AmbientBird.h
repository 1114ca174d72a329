#pragma once
// What the ambient birds (et0100, et0106) share: the fade by the camera,
// their motions from their packs, the take-off's climb and the vanish.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAmbientBird : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr float kFadeStep = 0.1f;
    static constexpr float kVanishStep = 0.02f;
    static constexpr float kVanishWait = 121.0f;

    // The presence rule of et0100: near (squared distance below nearSq)
    // always; else within 45 units (50 once shown) and inside the view's
    // 0.8 cosine.
    static bool SeenFrom(const D3DXVECTOR4& eye, const D3DXVECTOR4& look, const D3DXVECTOR4& point, float fade);
    // One frame of an animal's presence by SeenFrom at bone 0 (or its
    // place) from the current view, or forced (the flag then cleared): up
    // or down by 0.1 in [0, 1]; its keyed effects killed when it fades out,
    // the object active while present. The new presence.
    static float StepPresence(cGameObj& o, float presence, std::int32_t& forceVisible, std::int32_t& effectsOn);
    // The eye-distance rule of et0106: within 100 units (105 once shown).
    static bool NearEye(const D3DXVECTOR4& eye, const D3DXVECTOR4& point, float fade);

    // Bone 0's point, or the centre without bone 0.
    D3DXVECTOR4 BirdPoint();
    // Fade up by 0.1 when visible, else down; within [0, 1].
    void StepFade(bool visible);
    // Plays a motion of the pack (with its sequence when named); false
    // when the motion file is missing.
    bool PlayFile(const char* mot, const char* seq, float blend, float speed, std::uint32_t flags);
    // Steps the motion; true at its end.
    bool StepMotion();
    // The take-off's move: after the start delay, the velocity scaled by
    // the acceleration (rising by 0.1 a frame to 1), turned by the world
    // matrix unless `turned` is false.
    void Climb(bool turned);
    // Before a frame's action: active while faded in, the forcing flag
    // cleared, the time scale taken, the place kept for the climb.
    void BeginActionFrame();
    // The perch's loop: its motion for 300 to 600 frames of a shown bird,
    // then the other perch motion once, then again from the start.
    void PerchSteps(const char* mot, const char* altMot);
    // The take-off's steps: mesh 2 for mesh 1, the take-off motion at a
    // speed of 1 to 1.5 with a slow rise after the start delay, then the
    // flight motion at 1.5 times the rise. True on the frame `wait` runs
    // out in the flight.
    bool TakeOffSteps(const char* takeOffMot, const char* takeOffSeq, const char* flightMot, const char* flightSeq,
                      float wait);
    // The vanish's steps: fade out over 50 updates, wait 121 frames, then
    // inactive and retired (step 4).
    void VanishSteps();

    float fade = 0.0f;
    float alpha = 1.0f;
    std::int32_t shown = 0;
    std::int32_t forceVisible = 0;
    std::int32_t startle = 0;
    float waitTimer = 0.0f;
    float speedFactor = 1.0f;
    float startDelay = 0.0f;
    float acceleration = 0.0f;
    D3DXVECTOR4 flightVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 previousPos{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef child;
};
