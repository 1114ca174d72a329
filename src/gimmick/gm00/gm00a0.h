#pragma once
// The gimmicks the player operates in place (action 368): standing at one,
// upright, the player is offered prompt 115; the player's motion
// "pl0010_060" starts the use (BeginUse: the grab), "pl0010_061" the
// operate loop (BeginOperate). One-frame flags say where the use stands
// (ready past the grab's frame 55, operating in the loop, releasing in the
// release). Letting go (the player's operate-hold word 0) before the loop
// ends goes to the release; its end is the idle again.
//
// gm00a0 is the base; gm005a adds a three-bone linkage and switches its
// collision off for the use; gm00a1 waits 600 frames before its release and
// starts the room intro 20 frames into the loop, once.
//
// Actions: 0 idle, 1 use, 2 enable, 3 disable.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cFieldGimmick.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm00a0 : public cCatalogueObj<cGameObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x500a0;
    static constexpr std::uint32_t kMarkerId = 0x60011;
    enum eAction : int { kActionIdle = 0, kActionUse = 1, kActionEnable = 2, kActionDisable = 3, kActionCount = 4 };
    static constexpr float kReadyFrame = 55.0f;
    static constexpr float kGlowEndFrames = 60.0f, kLoopEndFrames = 30.0f;
    static constexpr float kUpDot = 0.5f;

    // The pack's names: the effect bank, its owner and name, the motions.
    struct cOperatedFiles {
        const char* tag;
        std::uint32_t owner;
        const char* bank;
        const char* idle;
        const char* grab;
        const char* grabSeq;
        const char* loop;
        const char* release;
        const char* releaseSeq;
    };

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // The four added operations, one an action.
    virtual void ActIdle();
    virtual void ActUse();
    virtual void ActEnable();
    virtual void ActDisable();

    // The player's action 368: the grab (action 1 step 0) and the operate
    // loop (action 1 step 2).
    void BeginUse() { SetAction(kModeNormal, kActionUse, 0, 0); }
    void BeginOperate() { SetAction(kModeNormal, kActionUse, 2, 0); }
    cFieldGimmick* FieldGimmick() override { return this; }

    // The offer test of the idle: the up axes (gm00a0, gm005a).
    virtual bool OfferTest();
    // The player keeps hold (its operate-hold word); false without one.
    static bool PlayerHolds();

    cObjRef child;
    cHitScr* collisionMesh = nullptr;
    std::int32_t ready = 0;
    std::int32_t releasing = 0;
    std::int32_t operating = 0;
    std::int32_t offer = 1;
    std::int32_t glow = 0;
    // The uses whose release ended after the operate loop ran.
    std::int32_t uses = 0;
    cOwnEffectBank bank;

protected:
    virtual const cOperatedFiles& Files() const;
    // Init's effect with the offer flag (1 for gm00a0, 0 for gm005a; -1:
    // none).
    virtual int InitEffect() const { return 1; }
    // The effect key the loop ends (gm00a0 1, gm005a 0 unless room 0x140).
    virtual void EndLoopEffects();
    virtual void AfterActionUpdate() {}
    // Init's steps of a class: before the matrices, its words.
    virtual void InitBeforeMatrices() {}
    virtual void InitWords() {}
    // The keyed effects held back (gm00a1's suppression flag).
    virtual bool EffectsSuppressed() const { return false; }
    void OfferIfReady();
    int InitOperated();
    void ClearFlags()
    {
        ready = 0;
        releasing = 0;
        operating = 0;
    }
    void StartKeyedEffect(int n);
    void PlayFile(const char* motion, const char* seq);
    void SetUseChannel();
    // One motion frame; 1 at its end (at once without the motion).
    int StepMotion();
    void StartRelease(int nextStep);
    // The release's frames after its start: at its end the idle.
    void StepRelease();
    void RunIdleMotion();

    std::int32_t motionPlaying = 0;
    std::int32_t looped = 0;
};

class gm005a : public gm00a0 {
public:
    using gm00a0::gm00a0;
    static constexpr std::uint32_t kId = 0x5005a;
    static constexpr int kNoEndRoom = 0x140;
    static constexpr float kBone3Rest = -0.08726646f;

    // The fifth operation: its keyed effects (key 0) ended over 60 frames.
    virtual void EndGlow();
    // Bone 2 turns twice bone 1's x, bone 3 the rest less three times it.
    void ApplyLinkage();

    // Room scripts: 1 once a use ran its operate loop to the release's end.
    static int IsOpened(cGameObj* chest);

protected:
    const cOperatedFiles& Files() const override;
    int InitEffect() const override { return 0; }
    void EndLoopEffects() override;
    void AfterActionUpdate() override;
    void InitBeforeMatrices() override { ApplyLinkage(); }
};

class gm00a1 : public gm00a0 {
public:
    using gm00a0::gm00a0;
    static constexpr std::uint32_t kId = 0x500a1;
    static constexpr float kReleaseFrames = 600.0f;
    static constexpr int kIntroCountdown = 20;
    static constexpr float kReachSq = 20.25f;

    void Update() override;
    bool OfferTest() override;

    float releaseTimer = kReleaseFrames;
    float releaseStart = kReleaseFrames;
    std::int32_t introCountdown = -1;
    std::int32_t introDone = 0;
    std::int32_t suppressEffects = 0;
    // The room intro's two arguments, passed on as they are set.
    int (*introOpening)() = nullptr;
    int (*introClosing)() = nullptr;
    std::int32_t introsStarted = 0;

protected:
    const cOperatedFiles& Files() const override;
    int InitEffect() const override { return -1; }
    void InitWords() override;
    bool EffectsSuppressed() const override { return suppressEffects != 0; }

private:
    void A1Idle();
    void A1Use();
};
