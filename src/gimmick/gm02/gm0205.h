#pragma once
// gm0205: the standing object the player uses with a paired prop. At the
// end of the prop's sequence it shatters: its sixteen pieces (bones 1-16)
// burst out, tumble and bounce, the player's slow state starts, and when
// no slow motion runs any more they fly back and join again. Variant 1
// stands scattered for good.
//
// Actions: 0 idle, 1 used, 2 shatter, 3 restore, 4 scattered.

#include "gimmick/base/cGimmickObj.h"
#include "gimmick/gm02/ShatterPieces.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cObjHit;

class gm0205 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50205;
    enum eAction : int {
        kActionIdle = 0,
        kActionUsed = 1,
        kActionShatter = 2,
        kActionRestore = 3,
        kActionScattered = 4,
        kActionCount = 5,
    };
    static constexpr int kTimeChannel = 2;
    static constexpr float kPhaseFrames = ShatterPieceRules::kPhaseFrames;
    static constexpr int kCueUse = 6, kCueShatter = 0, kCueRestore = 9;
    static constexpr int kEffectBurst = 0, kEffectRestore = 1, kEffectScattered = 2;
    static constexpr int kPersistentKey = static_cast<int>(0x80000000u);
    // The player's slow state the burst starts.
    static constexpr int kSlowKind = 3;
    static constexpr int kPieceBones[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void Release() override;

    void StartUse() { SetAction(kModeNormal, kActionUsed, 0, 0); }
    void Shatter() { SetAction(kModeNormal, kActionShatter, 0, 0); }
    // The player may be offered the use now.
    int CanOfferUse() { return CanOfferUseAt(*this); }
    // The five tests of the use offer for any shattering object: a player
    // free for an interaction of kind 3 with both paired props idle, its up
    // axis within 0.9 of the object's, heights within 1, within 2.5
    // horizontally and facing it within 45 degrees.
    static int CanOfferUseAt(cGameObj& object);
    // No slow motion runs (the secondary and the player's words both 0).
    static bool SlowMotionOver();
    // Burst step 1: the motion stepped; its sequence's flag 2 gives step 2
    // (the launch, on the next frame).
    static void AwaitLaunch(cObjMot& object);
    // After a burst frame's move: true on a frame after the launch frame
    // (whose word it clears) when no slow motion runs.
    static bool BurstOver(std::int32_t& launchFrame);
    // A paired prop's call through the command queue (its end: the burst).
    void ApplyCommand(std::int32_t command, std::int32_t value);

    cDmgWk* HurtVolume() const;
    cObjHit* BodyVolume() const;
    // The hurt capsule and the body capsule of every shattering object.
    static void SetUpVolumes(cGameObj& object, cDmgWk* hurt, cObjHit* body);

    ShatterPieces<16> pieces{kPieceBones};
    float phaseTimer = 0.0f;
    // Set on the frame of the launch (the shatter does not end on it).
    std::int32_t launchFrame = 0;
    std::int32_t lastCue = -1;

private:
    void ActIdle();
    void ActUsed();
    void ActShatter();
    void ActRestore();
    void ActScattered();
    void PlayCue(int cue);
};
