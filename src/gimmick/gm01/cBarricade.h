#pragma once
// The base of the two-post barricades (gm0188, gm012c): two damage capsules
// worn down by the damage of each hit of the first post struck in a frame,
// a hit sound of the "gm0188" bank by the attacking action's group, the
// prop's hit effect, and 15 frames of shaking about the home position.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/ObjClass.h"

#include <cstdint>

class cDmgWk;

class cBarricade : public cGimmickObj {
public:
    static constexpr int kPosts = 2;
    static constexpr float kShakeFrames = 15.0f;
    static constexpr int kRefusedType = 269;
    static constexpr char kHitBank[] = "gm0188";

    // The cue of an attack by its player-action group (-1: none).
    static int PlayHitSound(int type);
    cDmgWk* Post(int n) const { return posts_.Get(*this, n); }
    // A post's capsule from (x, 0, 0) to (x, height, 0), refusing type 269
    // and the types 1-7.
    void SetupVolume(cDmgWk& v, float x, float radius, float height);
    // The first post struck this frame (the others' hits let go), with its
    // sound, wear (durability never below 0), effect and shake; null when
    // none was struck.
    cDmgWk* TakeStrike();
    // One frame of the shake about home.
    void StepShake();
    // Broken and gone: inactive, the collision passable, the posts off.
    void SwitchOff();

    std::int32_t broken = 0;
    float durability = 0.0f;
    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    float shake = 0.0f;
    std::int32_t lastCue = -1;

private:
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, kPosts> posts_;
};
