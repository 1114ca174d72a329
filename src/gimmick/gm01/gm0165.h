#pragma once
// The swinging arm machine gm0165 (room 0x320's pavilion): its arm (bone 1)
// swings by motion, fastest mid-swing (x1.5) and slowest at the ends. Hits
// on the sphere at the arm's end add up their power (300 for the heavy
// attack actions); past 300 it breaks: the ambient effect ends, two meshes
// hide, its collision changes and the arm shakes 15 frames. Seven body
// spheres push characters off it; meshes between the camera and the player
// fade in bone 1's space. Signals: 1 start (wide and fast after a wide
// swing), 0 freeze in the saved pose, 2 the wide swing.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cCollider;
class cDmgWk;
class cObjHit;

class gm0165 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50165;
    enum eMode : int { kModeNone = -2, kModeReturn = -1, kModeStart = 0, kModeSwing = 1, kModeWide = 2 };
    static constexpr int kBodySpheres = 7;
    static constexpr int kBreakPower = 300;
    static constexpr float kShakeFrames = 15.0f;
    static constexpr float kSlowFactor = 1.05f;
    static constexpr float kRestartFrame = 238.0f, kWideStartFrame = 60.0f;
    // The fade floor while a mesh hides the player (GetShadowRadius).
    static constexpr float kOccludedAlpha = 0.3f;
    // The meshes from this index on take part in the fade.
    static constexpr int kFirstFadeMesh = 6;
    static constexpr int kStartCueBone = 23;
    enum eCue : int { kCueBreak = 0, kCueStart = 10 };

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override;
    void Release() override;
    void UpdateFade() override;
    float GetFadeAlpha() override { return kOccludedAlpha; }
    // The one-word command of events and room scripts.
    void SetSwitch(int value) override { OnSignal(value); }
    void OnSignal(int value);

    // The motion of a mode from `frame` (mode -1: frame + 1); its base
    // speed. The first call of the machine's life plays the start cue.
    void PlayMode(int mode, float frame);

    // Room-script queries and commands.
    int IsBroken() const { return broken != 0 ? 1 : 0; }
    // The state word an attached prop reads: the broken flag.
    int GetStateWord() const { return IsBroken(); }
    int IsSwingSlow() const { return speedFactor <= kSlowFactor ? 1 : 0; }
    void RestartMotion() { PlayMode(swingMode, kRestartFrame); }
    void Break();
    void DropUpperSpheres();
    // The player's centre within bone 1's arm box (0.01 tolerance); 0 with
    // no player or no bone 1 (HasPlayerInArmBox is the same question).
    int IsPlayerInArmBox() const;
    int HasPlayerInArmBox() const { return IsPlayerInArmBox(); }
    int IsPlayerNearArmRoot() const;
    // Minus bone 1's local y axis in world space, w = -1.
    D3DXVECTOR4 GetArmDown();
    // The sampling motion at the current frame over bones 0-3: the point
    // after bone 2 and the unit direction from it to the point after bone 3.
    // 0 without the motion or the bones.
    int SampleArm(D3DXVECTOR3* point, D3DXVECTOR3* direction);

    cDmgWk* ArmVolume() const { return arm_.Get(*this, 0); }
    cObjHit* BodySphere(int n) const { return body_.Get(*this, n); }

    cObjRef child;
    std::int32_t damageTotal = 0;
    std::uint32_t broken = 0;
    float shakeFrames = 0.0f;
    std::int32_t swingMode = kModeNone;
    float savedFrame = 0.0f;
    cCollider* pusher = nullptr;
    std::uint32_t fast = 0;
    float baseSpeed = 1.0f;
    float speedFactor = 1.0f;
    std::uint32_t startCuePlayed = 0;
    float sampleFrame = 0.0f;

private:
    void TakeHit();
    void BreakParts();
    int PlayFile(const char* name, float frame);
    void SetChainFlag(bool on);
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> arm_;
    cObjMemberCache<cObjHit, ObjMem::ObjHit, 10> body_;
};
