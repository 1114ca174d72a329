#pragma once
// The breakables of many parts, each part a bone of the model with its own
// damage volume, hit points and stage meshes ("_BREAK%02d_T%02d_" unless the
// class says otherwise). Part 0 of bm0024, bm002a, bm0030 and bm0034 has no
// volume and never breaks.

#include "obj/ObjOcclusionFade.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cDmgWk;

// bm0024 and bm002a (15 parts): fourteen spheres on bones 1-14, one hit
// each; the collision is driven by the gimmicks that carry it.
class bm0024 : public cCatalogueObj<cBreakObjN<15>> {
public:
    using cCatalogueObj<cBreakObjN<15>>::cCatalogueObj;
    static constexpr std::uint32_t kBm002a = 0xc002a;
    static constexpr int kEffectBase = 99;
    static constexpr float kRadius = 2.5f;
    static constexpr int kAcceptedTypes[] = {371, 399, 356, 404};

    int Init() override;
    void ShowIntactMeshes() override;
    void ShowStageMeshes() override;
    void PlayBreakEffect(BreakObjData* part) override;
    void EnableCollision(BreakObjData* part) override { static_cast<void>(part); }
    void DisablePartCollision(BreakObjData* part) override { static_cast<void>(part); }
    using cBreakObj::EnableCollision;

    // The collision levels of the object's collision mesh (nothing without
    // one): attributes 0 and 11-13 cleared, then level 1 sets 11, level 2
    // 11 and 12, level 3 11, 12 and 13.
    void CollisionStage0() { CollisionLevel(0); }
    void CollisionStage1() { CollisionLevel(1); }
    void CollisionStage2() { CollisionLevel(2); }
    void CollisionStage3() { CollisionLevel(3); }
    // Hides the side meshes ("_T01_", "_T07_", "_T08_", "_T14_").
    void HideSideMeshes();

    cDmgWk* Volume(int part) const;
    // The machine's queued steps (MachinePartCommands), then the
    // breakable's update.
    void Update() override;

private:
    void CollisionLevel(int level);
    void ShowAlwaysMeshes();
};

// bm0030 (40 parts): four capsules on each of bones 1-10, parts 1-39;
// merged stage meshes "_BREAK%02d_MERGE_T%02d" and meshes 42-46 always.
class bm0030 : public cCatalogueObj<cBreakObjN<40>> {
public:
    using cCatalogueObj<cBreakObjN<40>>::cCatalogueObj;
    static constexpr int kFirstKeptMesh = 42;
    static constexpr int kLastKeptMesh = 46;
    static constexpr int kHp = 150;

    int Init() override;
    void UpdateFade() override {}
    void ShowIntactMeshes() override;
    void ShowStageMeshes() override;
    void PlayBreakEffect(BreakObjData* part) override;

    // The bone of part n (four parts a bone), 0 for part 0.
    static int BoneOf(int part);
    // The corner of part n (0-7: plus 4 from bone 6 on), -1 for part 0.
    static int CornerOf(int part);
    // The volume centre of a corner.
    static D3DXVECTOR4 CornerCentre(int corner);
    // The break effect of part n: its corner with 4 and 5 exchanged.
    static int BreakEffectOf(int part);
    cDmgWk* Volume(int part) const;

private:
    void ShowStage(int intact);
};

// bm0034 (7 parts): six rotated boxes taking only type 399; the parts hit
// are kept in the placement's saved byte (bit n: part n) and start broken
// when the room is loaded again.
class bm0034 : public cCatalogueObj<cBreakObjN<7>> {
public:
    using cCatalogueObj<cBreakObjN<7>>::cCatalogueObj;
    static constexpr int kAcceptedType = 399;
    static constexpr int kHp = 10000;

    int Init() override;
    // Init with the saved byte given: the parts of its bits start broken,
    // without volumes.
    int InitWithMask(int mask);
    // The per-mesh fade: mesh 6 never fades; the others fade by 0.04 a frame
    // toward 0.2 while they hide the player (0 with the eye in their box),
    // drawn first while not opaque; none fades with the eye near the clear
    // spot.
    static constexpr int kUnfadedMesh = 6;
    static constexpr float kFadeStepPerFrame = 0.04f, kCoveredAlpha = 0.2f;
    static constexpr float kClearSpotX = -282.61f, kClearSpotZ = -165.95f, kClearSpotReach = 9.91f;
    static constexpr std::int32_t kSeeThroughSort = -99999;

    void Update() override;
    void UpdateFade() override;
    void FadeBy(const ObjOcclusionFade::cSight& sight);
    void ShowIntactMeshes() override;
    void ShowStageMeshes() override;
    void OnPartHit(BreakObjData* part) override;
    void PlayBreakEffect(BreakObjData* part) override;

    struct BreakLook {
        int effect;
        int key;
        int cue; // -1: none
    };
    // The break effect, key and cue of part n (1-6), or null.
    static const BreakLook* BreakLookOf(int part);
    cDmgWk* Volume(int part) const;
};

// bm0035 (13 parts): two-point capsules taking only type 373, three counted
// hits at least 4 frames apart; the first hit hides the part's intact mesh.
class bm0035 : public cCatalogueObj<cBreakObjN<13>> {
public:
    using cCatalogueObj<cBreakObjN<13>>::cCatalogueObj;
    static constexpr std::uint32_t kHitBank = 0xc0035;
    static constexpr int kHitEffect = 30;
    static constexpr int kFirstHitBase = 16;
    static constexpr float kAttackerFreeze = 2.0f;
    static constexpr int kAcceptedType = 373;
    static constexpr int kHits = 3;
    static constexpr float kHitInterval = 4.0f;
    static constexpr int kHitCue = 2;

    int Init() override;
    void PlayBreakEffect(BreakObjData* part) override;
    void StartIdleEffect(BreakObjData* part) override { static_cast<void>(part); }
    void SpawnHitEffect(BreakObjData* part) override;

    cDmgWk* Volume(int part) const;
};

// The two progress words of room 0x310 that keep bm003e's parts broken
// (bit 0 of the first; bits 8, 0x10 and 0x20 of the second). The progress
// record names no field for them: whoever owns them installs them; without
// them its parts start whole and nothing is kept.
void SetBm003eWords(std::uint32_t* first, std::uint32_t* second);

// bm003e (2 parts): boxes on bones 1 and 2 that attack types 0, 1 and 4
// never hit; 2400 hit points of one-hit kinds. In room 0x310 its parts'
// state comes from the two progress words and a break is written back to
// the second one at the serial point after the object phase.
class bm003e : public cCatalogueObj<cBreakObjN<2>> {
public:
    using cCatalogueObj<cBreakObjN<2>>::cCatalogueObj;
    static constexpr int kRejectedTypes[] = {0, 1, 4};
    static constexpr int kEffectBase = 10;
    static constexpr int kRoom = 0x310;
    static constexpr std::uint32_t kFirstBroken = 0x1;
    static constexpr std::uint32_t kAfterFirst = 0x8, kPart0Broken = 0x10, kPart1Broken = 0x20;

    int Init() override;
    void UpdateFade() override;
    void PlayBreakEffect(BreakObjData* part) override;
    void OnPartBroken(BreakObjData* part) override;
    void SerialUpdate() override;

    cDmgWk* Volume(int part) const;
    // The parts (bit n: part n) broken since the last serial point.
    std::uint32_t pendingParts = 0;

protected:
    virtual int InRoom() const;
};
