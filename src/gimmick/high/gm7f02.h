#pragma once
// The breakable pots that pay out and come back: gm7f02 and gm7f03. A hit
// breaks the pot (its effect 0 and cue 0, 1900 in currency the first time;
// gm7f03 also cue 10 and an it0001); it comes back, growing in over 30
// frames, once the player is farther than 17 and the wait has run (gm7f02
// 30 then 240 frames, gm7f03 240). As gm7f02's first wait ends, a player within 5, or
// within 8 while the pot is on screen, has its reward timer set to 600
// (through its command queue). Broken, its collision is off. The pot
// glows; a mesh near the sight from the player's head to the camera fades
// toward its distance over its reach (1.3 times its radius), not below 0.3.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;

class gm7f02 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x57f02;
    static constexpr std::uint32_t kIdGm7f03 = 0x57f03;
    static constexpr int kPayout = 1900;
    static constexpr float kRadius = 1.4f;
    static constexpr float kNear = 5.0f, kNearOnScreen = 8.0f, kAway = 17.0f;
    static constexpr float kBreakWait = 30.0f, kLongWait = 240.0f, kGrowFrames = 30.0f;
    static constexpr float kRewardFrames = 600.0f;
    static constexpr float kGlowStepDegrees = 5.0f;
    static constexpr float kFadeReach = 1.3f, kLeastFade = 0.3f;
    enum eStep : std::int32_t { kStepWhole, kStepReward, kStepAway, kStepGrow };

    int Init() override;
    void Update() override;
    void UpdateFade() override;
    void Release() override;

    cDmgWk* Volume() const;
    // 1 when the point projects inside the 1280 x 720 screen of the current
    // camera, in front of it.
    static int IsOnScreen(const D3DXVECTOR4& point);
    bool IsGm7f03() const { return objId == kIdGm7f03; }

    cHitScr* colMesh = nullptr;
    float timer = 0.0f;
    float scaleStep = 0.0f;
    float glowAngle = 0.0f;
    std::int32_t busy = 0;
    cOwnEffectBank ownBank;

private:
    // Collision mesh flag 2: the broken pot does not collide.
    void SetMeshOff(bool off);
    void Break();
    void Return();
};
