#pragma once
// em0603, the sixteen-part body of room 0x5a0: each part has its own hit
// points (1500), damage sphere on bone i + 1, three-stage mesh set, looping
// effect (key i) and collision attribute bit. Parts whose supports are gone
// float on their bob bones (17 + i). The player aims at it through
// GetPointToward, FindNearestLivePart and IsPartDead; the room kills the
// parts' effects when the fight ends.
//
// Threads: its own worker writes everything; the player reads the carry
// (CarryOf) from its own worker after the command the body queued.

#include "obj/ObjCameraRecord.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cEnemyObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;
class cMeshCtrl;
struct HitInfo;

class em0603 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0603::*)();
    static constexpr std::uint32_t kId = 0x20603, kBank = 0x20603;
    static constexpr int kParts = 16, kPartHp = 1500, kStartHp = kParts * kPartHp;
    static constexpr int kBobBone = 17;
    static constexpr float kRadius = 20.0f;
    // Effects of its bank and cues of its table.
    static constexpr int kSpark = 0, kStageEffect = 1, kBrokenEffect = 2, kLoopEffect = 10;
    static constexpr int kCueLight = 0, kCueOther = 1, kCueBroken = 2;
    enum : std::int32_t { kActIdle, kActCollapse, kActions };

    em0603(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    int IsDefeated() override { return defeated; }
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }

    // The point on the circle of radius 20 round local (0, -20, 0) toward
    // the world point p (in the local y-z plane, at most 70 degrees past +y,
    // local -z below -90).
    D3DXVECTOR4 GetPointToward(const D3DXVECTOR4& p);
    // The live part (1..16) whose bone is nearest p, its bone's place in
    // *out (w 0; the body's position when none lives); -1 when none lives.
    int FindNearestLivePart(D3DXVECTOR4* out, const D3DXVECTOR4& p);
    // 1 outside 1..16 and for a part below 1 hit point.
    int IsPartDead(int part) const;
    void KillPartEffects();
    // The part's loss (no-damage flag: 0); at or below 0: 1 with keepAlive
    // or the cannot-die flag.
    void DamagePart(int damage, int part, int keepAlive);
    // 1 when a part it must stand on is gone, or all it hangs from are.
    int IsPartLoose(int part) const;
    void OnPartHit(const HitInfo& hit, int part);
    // The cue of an attack type (-1 none).
    static int CueOf(int type);
    // The carry of this frame: the three matrices (inverse of last frame's
    // bone 1, its new one, their product); 0 when none was taken.
    int CarryOf(D3DXMATRIX out[3]) const;

    // The hooks the player's code calls (on an object that is no em0603 as
    // without the class: its centre, part 0 at its aim point, no part dead,
    // no carry).
    static D3DXVECTOR4 PointTowardOf(cGameObj& body, const D3DXVECTOR4& p);
    static int NearestLivePartOf(cGameObj& body, const D3DXVECTOR4& p, D3DXVECTOR4* at);
    static int IsPartDeadOf(cGameObj& body, int part);
    static int CarryOfBody(cObj* body, D3DXMATRIX out[3]);

    cDmgWk* PartVolume(int part) const
    {
        return static_cast<unsigned>(part) < static_cast<unsigned>(kParts) ? partVolumes[part] : nullptr;
    }
    // The mesh group part i shows (kNoGroup without its set).
    int PartGroup(int part) const;

    void ActIdle();
    void ActCollapse();

    D3DXMATRIX prevBone1Matrix;
    D3DXVECTOR4 bobBase[kParts];
    std::int32_t carryPlayer = 0, defeated = 0;
    std::int32_t partHp[kParts] = {};
    float bobPhase = 0.0f;
    cHitScr* collisionMesh = nullptr;
    std::int32_t collapsing = 0, collapseDone = 0;
    // What a test reads: effects 1 and 2 started, the parts hit.
    std::int32_t stageEffects = 0, brokenEffects = 0, partHits = 0, lastCue = -1;
    D3DXMATRIX carry[3];
    std::int32_t carryTaken = 0;
    cObjCameraRecord cameraRecord;

private:
    cDmgWk* partVolumes[kParts] = {};
    cMeshCtrl* partMeshes[kParts] = {};
    // The parts' bones (1-16) and their bob bones, found once at Init.
    cModelNode* partBones[kParts] = {};
    cModelNode* bobBones[kParts] = {};
    // The collision groups last set live (bit i: part i), so that only a
    // part's change touches the mesh; all unknown before the first frame.
    std::uint32_t liveGroups = 0;
    bool liveGroupsKnown = false;
    void StageEffectAt(int part, int effect);
    int SumHp() const;
    void CarryThePlayer();
};

em0603* AsEm0603(cObj* object);
