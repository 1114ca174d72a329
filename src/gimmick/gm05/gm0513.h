#pragma once
// gm0513, the heavy gunship on the em00a0 body: it starts 20 above and 30
// behind the player and runs one attack program: a hover, a burst of five
// aimed energy shots, a salvo of four homing missiles from the first four
// hatches, a hover, a laser sweep from bone 32 that scorches what it
// touches, then it drifts away and leaves by the quiet death 600 frames
// after its last hover. 4000 hp; damage looks at a half and a quarter.
// Children: a held part on bone 1, the escort et0011 and, while its timer
// runs, the follower et0012.

#include "gimmick/gm05/EnemyShapedFrame.h"
#include "gimmick/gm05/FlyerSteps.h"
#include "model/cSeqPlayer.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cColck;
class cMeshCtrl;
class cObjHit;

class gm0513 : public cEnemyShapedFrame {
public:
    gm0513(const ObjClass& cls, std::byte* storage) : cEnemyShapedFrame(cls, storage, kShapedGm0513) {}

    static constexpr std::uint32_t kId = 0x50513;
    static constexpr std::uint32_t kHeldPartId = 0x30201, kEscortId = 0x60011, kFollowerId = 0x60012;
    static constexpr std::uint32_t kMissileId = 0x200a2, kShotId = 0x60002;
    static constexpr int kShotType = 36;
    enum eAction : std::int32_t { kProgram, kBurstDeath, kQuietDeath, kActions };
    static constexpr int kVolumes = 5, kWindows = 4, kHatches = 12;
    static constexpr int kBeamShots = 5, kSalvo = 4;
    static constexpr float kShotInterval = 40.0f, kFirstInterval = 10.0f, kMissileInterval = 10.0f;
    static constexpr float kLeaveFrames = 600.0f;
    static constexpr int kMuzzleBone = 34, kLauncherBone = 5, kLaserBone = 32;
    static constexpr int kFirstHatchMesh = 4;
    static constexpr auto& kSeqRumble = EnemyShaped::kGm0513SeqRumble;

    // The launch point of hatch i on bone 5 (x, 2.8, z).
    static D3DXVECTOR4 HatchPoint(int i);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { HitGate(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    void TransformPositions(const D3DXMATRIX& m) override;

    // ---- the action table
    void CheckNone() {}
    void Program();
    void BurstDeath();
    void QuietDeath();

    void BeamBurst();
    void FireBeam();
    void MissileSalvo();
    void LaunchMissile(int i);
    void ScorchSweep();
    void Follower();
    // The line from its body to the player's: blocked time, the last
    // hit's normal, clear.
    void UpdateSight();

    cDmgWk* DamageVolume(int i) const;
    cAtHit* WindowVolume(int i) const;
    cAtHit* BodyAttack() const;
    cObjHit* BodyVolume() const;
    cColck* OwnerQuery() const;
    cMeshCtrl* Looks(int i) const;

    cObjRef heldPart, escort, follower, spareLinks[2];
    cFlyerGround ground;
    float gap = 15.0f, followHeight = 1.5f;
    struct cBeam {
        std::int32_t state = 0, request = 0, shotsLeft = 0;
        float charge = 0.0f, interval = 0.0f;
    } beam;
    struct cMissiles {
        std::int32_t state = 0, request = 0, size = 0, next = 0;
        float opening = 0.0f, interval = 0.0f;
        std::int32_t hatchClosed[kHatches] = {};
    } missiles;
    float fallTimer = 0.0f;
    float tilt[3] = {0.0f, 0.0f, 0.0f};
    // The program's timer, the type-266 guard, the follower's and six more.
    float programTimer = 0.0f, guard266 = 0.0f, followerTimer = 0.0f, timers[6] = {};
    float damageTotals[2] = {0.0f, 0.0f};
    float blockedTime = 0.0f;
    D3DXVECTOR4 blockedNormal{0.0f, 1.0f, 0.0f, 0.0f};
    std::int32_t sightClear = 0;
    D3DXVECTOR4 storedPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // Shots and missiles sent (tests): each counts once its bones and the
    // player were there; the last shot's muzzle.
    std::int32_t shotsFired = 0, missilesFired = 0;
    D3DXVECTOR4 lastMuzzle{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t enteredActions[1] = {};

private:
    cDmgWk* StruckVolume() override;
    void AfterHitEffects(const HitInfo& hit) override;
    void TickOwnTimers();
    void StepFollow(bool facing);
    void ShowHatches();
    static void LogOnce(std::uint32_t bit, const char* text);

    SeqWindow windows_[kWindows] = {};
};

gm0513* AsGm0513(cObj* object);
