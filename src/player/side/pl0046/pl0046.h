#pragma once
// pl0046: a still figure of the player in its costume holding one pose.
// Variant 1 stands where the companion was set down and copies her place
// in its own post step;
// variant 2 stands for the player's body: its hit points mirror the
// player's, a hit on it costs the player 100, enemies may target it
// (gPlayerDouble) and the player returns to it through a prompt. Dismissed
// it fades and retires 120 frames later.

#include "obj/ObjActionTable.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/pl0000base.h"

#include <cstdint>

class cDmgWk;
class cMotion;
class cObjHit;

class alignas(32) pl0046 : public cCatalogueObj<pl0000base> {
public:
    static constexpr std::uint32_t kId = 0x10046;
    static constexpr int kActions = 2;
    static constexpr std::int32_t kHoldAction = 0, kReleasedAction = 1;
    static constexpr float kGraceFrames = 60.0f, kRetireFrames = 120.0f;
    static constexpr std::int32_t kHitCost = 100;

    pl0046(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Hit points 0, inactive, action 1 (the fade).
    void Dismiss();
    // The player's end of a double it made (any object; only a double
    // takes it).
    static void DismissObject(cGameObj* character);
    static pl0046* Of(cObj* object);

    int TakeHit();
    void UpdateBandEffects();
    cDmgWk& HurtVolume() const { return *hurt_; }

    std::int32_t hpBand = -1;
    std::int32_t bandEffectOn = 0;
    float cameraCooldown = 0.0f, cameraLookTime = 0.0f, cameraLookAngle = 0.0f;
    std::int32_t shown = 0;
    float timerA = 0.0f;
    std::int32_t motionEnded = 0;
    // The costume it wears (the player's at Init), its part and the band's
    // loop sound.
    std::int32_t costumeId = 0;
    cObjRef costumePart;
    std::uint32_t loopSound = 0;
    cMotion& PoseLayer() const { return *pose_; }

private:
    friend class ObjActionTable<pl0046, kActions>;
    using Actions = ObjActionTable<pl0046, kActions>;
    static const Actions::Handler kExec[kActions];

    void BandOff();
    void FollowCompanion();
    void RequestReturnPrompt();
    void ExecHold();
    void ExecFade();

    cDmgWk* hurt_ = nullptr;
    cObjHit* body_ = nullptr;
    cMotion* pose_ = nullptr;
};
