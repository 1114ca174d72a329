#pragma once
// gm00c0: the breakable the player can also pick up and throw. Strikes
// take its hit points (1000); at half it shows its damaged mesh, at 0 it
// bursts and drops its item. Standing close, upright and level with it, the
// player is offered the pick-up (prompt 87, action 379): the hand prop that
// takes it holds it on the lift, hold and throw motions of "gm7001.dat";
// thrown, it flies straight ahead tumbling and bursts on contact or after
// 150 frames; let go before the throw, it bursts 30 frames later. Its
// effects and cues come from the companion gm7001 it makes.
//
// Actions: 0 idle, 1 held, 2 thrown, 3 dropped, 4 destroyed.

#include "obj/cFieldGimmick.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cHitScr;

class gm00c0 : public cCatalogueObj<cGameObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x500c0;
    static constexpr std::uint32_t kCompanionId = 0x57001;
    enum eAction : int {
        kActionIdle = 0,
        kActionHeld = 1,
        kActionThrown = 2,
        kActionDropped = 3,
        kActionDestroyed = 4,
        kActionCount = 5,
    };
    enum eMeshState : int { kMeshIntact = 0, kMeshDamaged = 1, kMeshVariant2 = 2 };
    static constexpr int kMaxHp = 1000;
    static constexpr int kAttackType = 269, kAttackPower = 1000;
    static constexpr int kDestroyingAttack = 403;
    static constexpr float kFlightFrames = 150.0f, kLookAhead = 5.0f;
    static constexpr float kFlightRadius = 3.0f, kBurstRadius = 6.0f;
    static constexpr float kDropDelay = 30.0f, kAfterBurst = 30.0f, kDeactivateAt = 25.0f;
    static constexpr float kGlowStep = 0.2617994f;
    static constexpr int kCueBurst = 0, kCueStruck = 2, kCueStruckLow = 3, kCueStruckHigh = 5, kCuePickedUp = 56,
                         kCueThrown = 58;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { CheckHits(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override {}

    // The pick-up commands of the player's action 379 (its hand prop takes
    // the object): the collision off and the prop that holds it.
    cFieldGimmick* FieldGimmick() override { return this; }
    void SetSubCollisionOff() override;
    void TakenByProp(cObj* prop) override { Grab(prop); }
    // The player's field action aims at the object this frame.
    void SetPoleHighlight() override { highlight = 1; }

    // The player's prop takes the object: collision off, hit points 0,
    // action 1 from step 0.
    void Grab(cObj* prop);
    // The prop throws it: action 1's throw step.
    void Throw() { step = 4; }
    // The damage intake (hit points left, a hit); 1 when one was taken.
    int CheckHits();
    // Close, upright and level with the player.
    bool CanOfferPickUp();
    // The colour of the pulse for the phase (1 without the highlight).
    static float PulseBrightness(float phase, bool highlighted);

    cAtHit* AttackVolume() const;
    cColck* Query() const;
    cDmgWk* HitVolume() const;

    float flightTimer = 0.0f;
    float glowPhase = 0.0f;
    cHitScr* collisionMesh = nullptr;
    cObjRef companion;
    cObjRef holdingProp;
    std::int32_t meshState = kMeshIntact;
    // Set by the player's aim, cleared each PostUpdate after the colour.
    std::int32_t highlight = 0;
    // The brightness drawn this frame (tests and the log).
    float brightness = 1.0f;
    // The re-arm countdown of the thrown attack.
    float timer = 0.0f;
    std::int32_t lastCue = -1;
    std::int32_t bursts = 0;
    // Set by the pick-up command (the player's tests read it).
    std::int32_t subCollisionOff = 0;

private:
    void ShowMeshState();
    void PlayCue(int cue);
    // One motion frame of the held motion; 1 at its end (at once without
    // the motion).
    int StepHeldMotion();
    int PlayHeldMotion(const char* path);
    void Burst(bool drop);
    D3DXVECTOR4 BonePoint();
    bool PropHolds() const;

    void ActIdle();
    void ActHeld();
    void ActThrown();
    void ActDropped();
    void ActDestroyed();

    std::int32_t heldMotion = 0;
};
