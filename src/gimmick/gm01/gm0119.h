#pragma once
// The reactive pods gm0119, gm011d and gm0128: a pod opens when the player
// comes close standing in its orientation, closes when the player leaves,
// and bursts when struck (attack types 258 and 259 only) while the player
// stands in its orientation; it then holds its burst pose until reset.
// Room 0x200 sets gm011d burst and resets it.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;

class cPodObj : public cGameObj {
public:
    static constexpr int kActionCount = 9;
    enum eAction : int {
        kActionIdle,
        kActionOpenIdle,
        kActionBurstDone,
        kActionOpening,
        kActionBurst,
        kActionClosing,
        kActionPoseOpen,
        kActionPoseBurst,
        kActionReset
    };
    // The pod flags.
    static constexpr std::uint8_t kEntered = 0x1, kLeft = 0x2, kNear = 0x4, kStruck = 0x8, kStruckHeld = 0x10;
    enum eCue : int { kCueBurst = 0, kCueOpen = 2, kCueClose = 3, kCueReset = 4 };
    static constexpr float kNearRadius = 1.58f;
    static constexpr float kFacingDot = 0.85f;
    static constexpr float kAwakeRange = 500.0f;
    static constexpr float kReverseWait = 4.0f;
    static constexpr int kTimeChannel = 3;

    // What tells the three apart.
    struct cRow {
        const char* tag;
        std::uint32_t id;
        // The bank is registered from the pack.
        bool registersBank;
        // The proximity starts effect 0 (else it only raises the glow flag).
        bool glowEffect;
        // The reset starts effect 0 first.
        bool resetEffect;
    };
    virtual const cRow& Row() const = 0;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    // Back to the closed idle pose (cue 4 after a burst).
    void Reset();
    // The burst pose at once (room 0x200).
    void SetBurst();
    cDmgWk* Sphere() const { return sphere_.Get(*this, 0); }

    std::uint8_t podFlags = 0;
    std::int32_t burstState = 0;
    std::int32_t glow = 0;
    float baseHeight = 0.0f;
    float holdLength = 0.0f;
    float counter = 0.0f;
    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;

private:
    void ActIdle();
    void ActOpenIdle();
    void ActBurstDone();
    void ActOpening();
    void ActBurst();
    void ActClosing();
    void ActPoseOpen();
    void ActPoseBurst();
    void ActReset() { Reset(); }
    void PlayPod(const char* number, float start, float speed);
    void Cue(int cue);
    void Effect(int n);
    void KillEffects();
    bool PlayerFacesPod() const;
    void Proximity();
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> sphere_;
};

class gm0119 : public cCatalogueObj<cPodObj> {
public:
    using cCatalogueObj<cPodObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50119;
    const cRow& Row() const override;
};

class gm011d : public cCatalogueObj<cPodObj> {
public:
    using cCatalogueObj<cPodObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5011d;
    const cRow& Row() const override;
};

class gm0128 : public cCatalogueObj<cPodObj> {
public:
    using cCatalogueObj<cPodObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50128;
    const cRow& Row() const override;
};

cPodObj* AsPod(cObj* object);
