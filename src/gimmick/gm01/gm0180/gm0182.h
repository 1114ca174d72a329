#pragma once
// The parts of the boss body gm0180: the head gm0181 (on body bone 42, with
// an em0107 on its bone 60), the arms gm0182 (left) and gm0183 (right) of
// one class on bone 1, and the tail gm0184 on bone 1. The body tells each
// part its motion through the part's command queue; the arms and the tail
// offer bones the body copies onto its own skeleton, and the arms' damage
// volumes are read by the body (their own hit points never fall).
//
// Threads: each part on its own worker (category 10, after the body's 3).

#include "obj/cEnemyPart.h"
#include "model/cMotion.h"
#include "model/cSeqPlayer.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAddMotion;
class cAtHit;
class cCloth;
class cDmgWk;
class cObjHit;

// What the parts share: the body's orders, the parent's activity and mesh
// flag 2 followed.
class gm0180Part : public cEnemyPart {
public:
    // The motion (head and tail: PlayPartMotion, arms: SetMotion).
    static constexpr std::int32_t kCommandMotion = 0x7e20;
    // The arms' flinch (the mode) and mesh word bits (the value).
    static constexpr std::int32_t kCommandFlinch = 0x7ebf, kCommandMeshWord = 0x7ecb;
    // The arms' aim value (float bits).
    static constexpr std::int32_t kCommandAim = 0x7e25;
    static constexpr int kTimeChannel = 2;

    void Disable() override { flags.fetch_or(kFlagDisabled); }
    void Enable() override { flags.fetch_and(~kFlagDisabled); }
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;
    // The body's order of this frame.
    virtual void ApplyCommand(std::int32_t command, std::int32_t value) = 0;

    // The parent's place, activity and mesh flag 2; 0 without a parent.
    int FollowParent();

    // The meshes whose palettes the events 24, 66 and 67 build.
    int paletteMeshes = 1;
    std::int32_t motionEnded = 0;
    std::uint32_t meshWord = 0;
};

class gm0181 : public cCatalogueObj<gm0180Part> {
public:
    using cCatalogueObj<gm0180Part>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50181, kEm0107Id = 0x20107;

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void ApplyCommand(std::int32_t command, std::int32_t value) override;

    void SetDisabled(int flag);
    // 0-3; other values are ignored.
    void PlayPartMotion(int n);

    std::int32_t headMotion = 0;
    cObjRef em0107;
};

class gm0182 : public cCatalogueObj<gm0180Part> {
public:
    using cCatalogueObj<gm0180Part>::cCatalogueObj;
    static constexpr std::uint32_t kLeftId = 0x50182, kRightId = 0x50183;
    static constexpr int kBodyVolumes = 5, kDamageVolumes = 8, kAttackVolumes = 10, kCloths = 2;
    static constexpr int kCommands = 61;
    static constexpr int kHitPoints = 1000;
    static constexpr std::uint32_t kMirror = 2;
    // Bone 1 goes onto the body's bone 38 (left) or 40 (right).
    static constexpr cPartBonePair kLeftBones[] = {{1, 38}};
    static constexpr cPartBonePair kRightBones[] = {{1, 40}};

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }
    void UpdateCloth() override;
    void ApplyCommand(std::int32_t command, std::int32_t value) override;

    bool IsRight() const { return objId == kRightId; }
    void SetMotion(int command);
    // The first of the eight damage volumes hit, or null.
    cDmgWk* GetHitVolume();
    void StartFlinch(int mode);
    int UpdateAttackHits();

    cDmgWk* DamageVolume(int n) const { return damage_.Get(*this, n); }
    cObjHit* BodyVolume(int n) const { return body_.Get(*this, n); }
    cAtHit* Attack(int n) const { return attack_.Get(*this, n); }
    cAddMotion* Flinch() const { return flinch_.Get(*this, 0); }

    std::int32_t armCommand = 0;
    std::int32_t flinchPlaying = 0;
    float aimValue = 0.0f;
    cMotion::Layer* aimLayerA = nullptr;
    cMotion::Layer* aimLayerB = nullptr;
    std::int32_t grabWindow = 0;
    std::int32_t clothLoaded = 0;
    // What the last command played (tests read them).
    std::int32_t playedNumber = -1;
    std::uint32_t playedFlags = 0;
    float playedBlend = 0.0f;
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, kDamageVolumes> damage_;
    cObjMemberCache<cObjHit, ObjMem::ObjHit, kBodyVolumes> body_;
    cObjMemberCache<cAtHit, ObjMem::AtHit, kAttackVolumes> attack_;
    cObjMemberCache<cCloth, ObjMem::Cloth, kCloths> cloth_;
    cObjMemberCache<cAddMotion, ObjMem::AddMotion, 1> flinch_;
};

class gm0184 : public cCatalogueObj<gm0180Part> {
public:
    using cCatalogueObj<gm0180Part>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50184;
    // Bone 0 onto the body's bone 39, bone 5 onto 41.
    static constexpr cPartBonePair kBones[] = {{0, 39}, {5, 41}};

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }
    void ApplyCommand(std::int32_t command, std::int32_t value) override;

    // 0-3; other values are ignored.
    void PlayPartMotion(int n);

    std::int32_t tailMotion = 0;
};
