#pragma once
// The giant em0078 of the shooting stages: the em0070 body at 18 times its
// size, riding the carrier gm004f along the stage and firing at the player
// whenever the carrier says so. It has no hit reactions: hits only damage
// it until it dies. Six actions on the kit's table (no Checks, no pad
// vibration): the ride, two idles, a flinch nothing starts, the death and
// the removal.
//
// Threads: its phases run on the object workers; it writes itself, its
// children and the carrier it steps (as the em0010 riders do: the carrier's
// own step is off while ridden).

#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAddMotion;
class cCloth;
class cDmgWk;
class cLookAtCtrl;
class cMeshCtrl;
class cMotion;
class gm004f;

class em0078 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0078::*)();

    static constexpr std::uint32_t kId = 0x20078;
    static constexpr std::uint32_t kOwner = 0x20078;
    static constexpr int kActionCount = 6;
    static constexpr int kDamageVolumes = 12, kCloths = 6, kLayers = 3;
    static constexpr float kBodyScale = 18.0f;
    static constexpr std::int32_t kHp = 15000, kCurrency = 700;
    static constexpr int kShotType = 41;
    // The widest a shot leaves bone 6 off the body's forward axis.
    static constexpr float kShotCone = 0.7853982f;

    em0078(const ObjClass& cls, std::byte* storage);
    ~em0078() override = default;

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // 0 when the model does not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override {}
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    void SetFreeze(float frames) override;
    int IsFinished() override { return hp <= 1 && mode == kModeNormal && finishReady != 0 ? 1 : 0; }
    void ForceDeath(int value) override;
    int IsDefeated() override { return defeated; }

    void SetDisabled(int disable);
    // The carrier taken as its ride: type 11's own path, its self-step off,
    // one step at once. Nothing without one.
    void BoardCarrier(gm004f* ride);
    void Start();
    void RunAction();
    void ReleaseChildren();
    // The steps the cut-scene actor runs too.
    void BeginFrame();
    void UpdateLayerMotions();
    void ScrollGlowUV();
    void UpdateHeadLook();
    void UpdateAddMotion();
    // PostUpdate: the em0070's breathing pulse on the same meshes.
    void UpdatePulse();
    // The figures' names of the frame's steps.
    void ResetFrameState() { BeginFrame(); }
    void UpdateFadeRamp() { UpdateAddMotion(); }
    void StepPartMotions() { UpdateLayerMotions(); }
    void UpdateLookAt() { UpdateHeadLook(); }
    void ScrollMeshUv() { ScrollGlowUV(); }
    // One projectile from bone 6 at the player's bone 2, at most 45 degrees
    // off forward; 1 when one was made.
    int FireShot();
    // The direction (speed 10) from a world matrix toward a target, turned
    // at most kShotCone off its forward axis, the matrix's scale removed.
    static D3DXVECTOR4 ShotDirection(const D3DXMATRIX& world, const D3DXVECTOR4& from, const D3DXVECTOR4& to);
    // The fade's target for the nearest bone dSq from the eye.
    static float FadeTarget(float dSq, bool dead);
    // Alpha one frame toward the target (0.1), snapped when closer.
    static float FadeStep(float alpha, float target);
    int PlayMotion(int number, float blend, std::uint32_t playFlags = 0);

    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    // 0: the ride on the carrier (its signal starts the second idle, its
    // fire word a shot); 1, 2: the idles; 3: the flinch; 4: the death;
    // 5: the removal.
    void ActRide();
    void ActIdleA();
    void ActIdleB();
    void ActFlinch();
    void ActDeath();
    void ActRemoval();
    // The carrier's frame of the ride: a shot when it asks, its step, its
    // carry position, its end.
    void RideCarrier();
    void AimAtPlayer();

    cDmgWk& bodyDmg(int n) const { return *bodyDmg_[n]; }
    cAddMotion& addMotion() const { return *addMotion_; }
    cLookAtCtrl& headLook() const { return *headLook_; }
    cMotion& layerMotion(int n) const { return *layers_[n]; }
    cCloth& cloth(int n) const { return *cloths_[n]; }

    std::int32_t finishReady = 0, defeated = 0, inReaction = 0, noFade = 0;
    std::int32_t lookAtRequest = 0;
    D3DXVECTOR4 lookAtPoint{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t usePlayerTime = 1, addMotionOn = 0;
    float glowPhase[2] = {0.0f, 0.0f};
    float pulsePhase = 0.0f, pulseWait = 0.0f;
    std::int32_t pulseState = 0;
    std::int32_t actionWord = 0;
    float actionTimer = 0.0f, retireTime = 0.0f;
    float alpha = 1.0f, brightness = 1.0f;
    // Set once the carrier's motion played to its end; the room reads it.
    // Nothing in the class clears it.
    std::int32_t carrierDone = 0;
    std::int32_t shotsFired = 0;
    // It never moves by a velocity of its own; counted by the battle until
    // it dies.
    std::int32_t applyVelocity = 0, targetCounted = 1;
    cObjRef heldItem, weapon, spare[3], carrier;
    std::uint32_t enteredActions[1] = {0};

private:
    cDmgWk* bodyDmg_[kDamageVolumes] = {};
    cAddMotion* addMotion_ = nullptr;
    cLookAtCtrl* headLook_ = nullptr;
    cMotion* layers_[kLayers] = {};
    cCloth* cloths_[kCloths] = {};
};

em0078* AsEm0078(cObj* object);
