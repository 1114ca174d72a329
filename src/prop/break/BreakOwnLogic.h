#pragma once
// One-part breakables with break logic of their own: a wall broken by
// command (bm0002), the pieces of one
// large model chosen by the placement's variant (bm0026, bm002d), a
// capsule taking one attack type (bm002b), and the large prop that takes
// damage only while the player stands next to it (bm0040-bm0043).

#include "obj/ObjOcclusionFade.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cDmgWk;

// bm0002: a long wall of five capsules that only a command breaks. Its
// Update runs a step word set from outside (cObj::SetAction's mode), not
// the part's state machine: 0 idles (1), 2 waits 30 frames and returns to
// 0, 4 breaks it and waits 60 frames in 5, then 6. Its hit cues come from
// the shared "room" bank. The part takes its first counted hit and then
// keeps its hit wait (nothing counts down), so later hits count nothing
// and the object's hp reads 0.
class bm0002 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kVolumes = 5;
    static constexpr int kHp = 850;
    static constexpr int kIdleEffect = 2;
    static constexpr int kCueDefault = 422, kCueGroup1 = 424, kCueGroup4 = 423, kCueGroup5 = 425;
    static constexpr int kCueBreak = 421;
    enum eStep : std::uint32_t { kStepEnter, kStepIdle, kStepShake, kStepShaking, kStepBreak, kStepBroken, kStepDone };
    static constexpr float kShakeFrames = 30.0f, kBrokenFrames = 60.0f;
    static constexpr std::uint32_t kMarkerKey = 1;
    static constexpr float kMarkerRadius = 15.0f, kMarkerLifetime = 2.0f;

    int Init() override;
    void Update() override;
    int PlayHitSeDefault(BreakObjData* part) override { return RoomCue(kCueDefault, part); }
    int PlayHitSeGroup1(BreakObjData* part) override { return RoomCue(kCueGroup1, part); }
    int PlayHitSeGroup4(BreakObjData* part) override { return RoomCue(kCueGroup4, part); }
    int PlayHitSeGroup5(BreakObjData* part) override { return RoomCue(kCueGroup5, part); }
    int PlayBreakSe(BreakObjData* part) override { return RoomCue(kCueBreak, part); }

    cDmgWk* Volume(int index) const;

    float stepTimer = 0.0f;

protected:
    // The cue of the "room" bank at the object's origin.
    virtual int RoomCue(int cue, BreakObjData* part);

private:
    void Break();
};

// bm0025: a barrier of two stages taking only type 399. Broken once, it
// stays broken when the room is loaded again (the placement's saved byte
// 1); intact, it glows while the player is within 200 units and at x above
// -110. Its collision attributes follow its stage.
class bm0025 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kAcceptedType = 399;
    static constexpr int kHp = 200;
    static constexpr int kGlowEffect = 20, kGlowKey = 20;
    static constexpr float kGlowEndFrames = 20.0f;
    static constexpr float kGlowReach = 200.0f, kGlowLeastX = -110.0f;
    static constexpr std::uint32_t kMeshWordB = 128;
    // The player this near (horizontally) lifts the fade alpha each frame.
    static constexpr float kFadeLiftReach = 2.7f, kFadeLift = 0.1f;
    // While state flag 1 is up, this object's motion between these frames
    // holds the glow off.
    static constexpr std::uint32_t kWatchedId = 0x20070;
    static constexpr int kWatchedFlag = 1;
    static constexpr float kHoldFirstFrame = 630.0f, kHoldLastFrame = 895.0f;

    int Init() override;
    // 1 when the object has a motion whose frame lies strictly inside the
    // hold frames.
    static int HoldsGlowOff(const cObj* watched);
    // Init with the saved byte given (1: broken before).
    int InitWithSavedByte(int saved);
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void OnPartBroken(BreakObjData* part) override;
    void StartIdleEffect(BreakObjData* part) override { static_cast<void>(part); }
    void EnableCollision(BreakObjData* part) override;
    void DisablePartCollision(BreakObjData* part) override;
    using cBreakObj::EnableCollision;

    std::int32_t glowing = 0;
    std::int32_t enemyNear = 0;

private:
    void StartGlow();
    void EndGlow();
    void ClearStageAttrs();
};

// The base of the variant pieces: mesh names and effects carry the
// variant, which is taken as unsigned; above 99 the piece shows no variant
// meshes and says so once.
class cBreakVariantPiece : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr unsigned kLargestVariant = 99;

    cDmgWk* Volume(int index) const;
    // The variant, or -1 (logged once) when it does not fit a name.
    int NamedVariant();

    std::int32_t variantLogged = 0;
};

// bm0026: six pieces on bones 1-6; meshes "BREAK%02d_T%02d" of (stage,
// variant); break effect variant + 100.
class bm0026 : public cBreakVariantPiece {
public:
    using cBreakVariantPiece::cBreakVariantPiece;
    static constexpr int kVariants = 6;
    static constexpr int kEffectBase = 100;
    static constexpr float kRadius = 1.5f;

    int Init() override;
    void ShowIntactMeshes() override { ShowStageMeshes(); }
    void ShowStageMeshes() override;
    void PlayBreakEffect(BreakObjData* part) override;
};

// bm002d: three pieces on bone 0; meshes "_BREAK%02d_T%02d_" of (stage,
// variant), variant 0 with "_NOTBREAK_" too; break effect = variant.
class bm002d : public cBreakVariantPiece {
public:
    using cBreakVariantPiece::cBreakVariantPiece;
    static constexpr int kVariants = 3;
    static constexpr int kCueStageBase = 10;

    int Init() override;
    void ShowIntactMeshes() override { ShowStageMeshes(); }
    void ShowStageMeshes() override;
    int PlayBreakSe(BreakObjData* part) override;
    void PlayBreakEffect(BreakObjData* part) override;
};

// bm002b: a capsule taking only attack type 335.
class bm002b : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kAcceptedType = 335;

    int Init() override;

    std::int32_t classWord = 0;
};

// bm0031: an animated platform that never breaks: all meshes shown, its
// motion "bm0031_001.mot" played once at the object's time scale, no collision
// and its collision off; the player standing on its mesh has both
// moving-floor follow rates set to 0.01 each frame (queued to the player).
class bm0031 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr char kMotionPath[] = "bm0031.dat\\bm0031_001.mot";
    static constexpr float kStandFollowRate = 0.01f;

    int Init() override;
    void Update() override;
    // 1 while the player stands on the object's collision mesh.
    int PlayerStandsOn() const;

    std::int32_t motionEnded = 0;
    std::int32_t stateWord = 0;
};

// bm0040-bm0043: a box round the model that loses hit points only while
// the player stands inside its local box; hits outside still shake it and
// play their cues and effects.
class bm0040 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr std::uint32_t kBm0041 = 0xc0041, kBm0042 = 0xc0042, kBm0043 = 0xc0043;
    static constexpr int kSharedBankRoom = 0x310;
    static constexpr int kCounterCap = 10000;

    int Init() override;
    void PreUpdate() override;
    void UpdateFade() override;
    // The fade by the sight: the first occluding mesh decides one alpha for
    // every mesh, the meshes' boxes narrowed by the id's scale.
    void FadeBy(const ObjOcclusionFade::cSight& sight);
    // The scale of the model's matrix the mesh boxes are tested in.
    D3DXVECTOR3 FadeScale() const;
    int CanTakeDamage(BreakObjData* part) override;
    void OnPartHit(BreakObjData* part) override { static_cast<void>(part); }

    // The point (world) inside the local box.
    int IsInLocalBox(const D3DXVECTOR4& at);

    std::int32_t brokenFrames = 0;
    float boxMin[3] = {-20.0f, -1.0f, -20.0f};
    float boxMax[3] = {20.0f, 5.0f, 20.0f};
};

// gm000e: a cloth on a breakable base that never breaks: hits kick the cloth
// along their direction, the player pushes it within 1.5 of bone 4. Not a
// target; no effect bank.
class gm000e : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kBone = 4;
    static constexpr float kPushRadius = 1.5f, kPushStrength = 0.1f;

    int Init() override;
    void Update() override;
    void UpdateFade() override;
    // The fade by the sight: the first occluding mesh decides one alpha for
    // every mesh.
    void FadeBy(const ObjOcclusionFade::cSight& sight);

    cCloth* Cloth() const;
};
