#pragma once
// The paired shattering objects gm0228 and gm0229: one design on the
// pieces of gm0205. A room script links the two as partners; while both
// stand idle the player may use either, and its action hands both to its
// two paired props, which carry them (action 2), join them with a beam and
// set them down (action 3). Signals and room scripts break them (action
// 6) and restore them (action 5); a shatter (action 4) restores when slow
// motion is over.
//
// gm0228: 13 pieces on bones 1-11, 13, 14, plain motions, meshes 0 and 1
// standing and 2-15 broken, the beam child et0001. gm0229: 16 pieces on
// bones 1-16, its motions mirrored, its meshes as loaded, the restore and
// break of gm0205's pieces.
//
// Actions: 0 idle, 1 used, 2 carried, 3 returned, 4 shatter, 5 restore,
// 6 broken.

#include "gimmick/base/cGimmickObj.h"
#include "gimmick/gm02/ShatterPieces.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cFieldGimmick.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cDmgWk;
class cObjHit;

class cShatterPair : public cCatalogueObj<cGimmickObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    enum eAction : int {
        kActionIdle = 0,
        kActionUsed = 1,
        kActionCarried = 2,
        kActionReturned = 3,
        kActionShatter = 4,
        kActionRestore = 5,
        kActionBroken = 6,
        kActionCount = 7,
    };
    static constexpr int kTimeChannel = 1;
    static constexpr float kBodyWeight = 9999990.0f;
    static constexpr std::uint32_t kImmovable = 0x10000;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void UpdateFade() override;

    // The partner, null when none or retired.
    cObj* Partner() const;
    // The prop that turns the piece faces it toward its partner.
    cFieldGimmick* FieldGimmick() override { return this; }
    cObj* LinkTarget() override { return Partner(); }
    cShatterPair* PartnerPair() const;
    // The room script's link (null clears).
    void LinkTo(cObj* other);

    void StartUse() { SetAction(kModeNormal, kActionUsed, 0, 0); }
    void StartCarry() { SetAction(kModeNormal, kActionCarried, 0, 0); }
    void StartReturn() { SetAction(kModeNormal, kActionReturned, 0, 0); }
    void StartShatter() { SetAction(kModeNormal, kActionShatter, 0, 0); }
    void SetAction0() { SetAction(kModeNormal, kActionIdle, 0, 0); }
    // The first motion shown, collision on, action 0.
    void SetIdle();
    // No offer before the partner is linked and idle; then gm0205's tests.
    int CanOfferUse();
    // A paired prop's call or its pose, from the command queue.
    virtual void ApplyCommand(std::int32_t command, std::int32_t value);

    cDmgWk* HurtVolume() const;
    cObjHit* BodyVolume() const;

    std::int32_t restoreRequest = 0;
    // Set by every frame of action 0 (the partner reads it).
    std::int32_t idleWord = 0;
    float homeYaw = 0.0f;
    cObjRef partner;
    float phaseTimer = 0.0f;
    std::int32_t launchFrame = 0;
    std::int32_t lastCue = -1;

protected:
    // What the two classes do their own way.
    virtual bool Mirrored() const = 0;
    virtual void ShowIdleLook() {}
    virtual void ShowBrokenLook() {}
    virtual void OfferUse() = 0;
    virtual void RecordRest() = 0;
    virtual void LaunchPieces() = 0;
    virtual void MovePieces(ShatterPieceRules::eSpin spin) = 0;
    virtual void ExecUsedBlends(float* first, float* second) const = 0;
    virtual void ExecCarriedExtra() {}
    virtual void ExecRestore() = 0;
    virtual void ExecBroken() = 0;
    virtual const char* Pack() const = 0;

    // A motion of the gm0205 family from the own pack ("gm0205_00n").
    int PlayFamilyMotion(int n, float blend, bool withSeq, bool mirrored);
    std::uint32_t FamilyFlags() const { return Mirrored() ? 2u : 0u; }
    void SetUpBody();

    void ActIdle();
    void ActUsed();
    void ActCarried();
    void ActReturned();
    void ActShatter();
    void ActRestore() { ExecRestore(); }
    void ActBroken() { ExecBroken(); }
};

class gm0228 : public cShatterPair {
public:
    using cShatterPair::cShatterPair;

    static constexpr std::uint32_t kId = 0x50228;
    static constexpr std::uint32_t kPairId = 0x50229;
    static constexpr std::uint32_t kBeamId = 0x60001, kFlashId = 0x6001a;
    static constexpr int kBeamEffect = 2, kBeamFlashEffect = 3, kRestoreEffect = 5;
    static constexpr int kCueBeam = 4, kCueRestore = 8;
    static constexpr int kPrompt111 = 111, kPromptPriority = 17;
    static constexpr int kPieceBones[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    enum eSignal : int { kSignalBreak = 0, kSignalRestore = 1, kSignalBreakKeepLook = 2 };

    int Init() override;
    void CreateChildren() override;
    void Release() override;
    void SetSwitch(int code) override { OnSignal(code); }
    // 0 breaks it (broken look), 1 asks for the restore, 2 breaks it with
    // the look unchanged; other codes nothing.
    void OnSignal(int code);
    void ApplyCommand(std::int32_t command, std::int32_t value) override;

    // Action 6 with the restore request cleared.
    void ResetBroken();
    // The beam from this object's bone 0 to the partner's; nothing without
    // a partner.
    void StartBeam();
    // The beam's flash object (no spawn record).
    void CreateBeamFlash();
    // Effect 3 at the beam's middle; nothing without a partner or a bone 0.
    void BeamEffect();
    // The middle of the two beam ends; false without both bone 0s.
    bool BeamMiddle(D3DXVECTOR4* out);

    void ShowIdleLook() override;
    void ShowBrokenLook() override;

    ShatterPieces<13> pieces{kPieceBones};
    cObjRef beam;

protected:
    bool Mirrored() const override { return false; }
    void OfferUse() override;
    void RecordRest() override { pieces.RecordRest(*this); }
    void LaunchPieces() override { pieces.LaunchAll(*this); }
    void MovePieces(ShatterPieceRules::eSpin spin) override { pieces.MoveAll(*this, timeScale, spin); }
    void ExecUsedBlends(float* first, float* second) const override
    {
        *first = 3.0f;
        *second = 20.0f;
    }
    void ExecCarriedExtra() override;
    void ExecRestore() override;
    void ExecBroken() override;
    const char* Pack() const override { return "gm0228.dat"; }
};

class gm0229 : public cShatterPair {
public:
    using cShatterPair::cShatterPair;

    static constexpr std::uint32_t kId = 0x50229;
    static constexpr int kPieceBones[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

    int Init() override;
    void Release() override;

    ShatterPieces<16> pieces{kPieceBones};

protected:
    bool Mirrored() const override { return true; }
    void OfferUse() override;
    void RecordRest() override { pieces.RecordRest(*this); }
    void LaunchPieces() override { pieces.LaunchAll(*this); }
    void MovePieces(ShatterPieceRules::eSpin spin) override { pieces.MoveAll(*this, timeScale, spin); }
    void ExecUsedBlends(float* first, float* second) const override { *first = *second = 0.0f; }
    void ExecRestore() override;
    void ExecBroken() override;
    const char* Pack() const override { return "gm0229.dat"; }
};

// Either object of the pair, or null.
cShatterPair* AsGateHalf(cObj* object);
// The room script's link: each object's partner the other; nothing unless
// both are of the pair.
void LinkGatePair(cObj* a, cObj* b);
