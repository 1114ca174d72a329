#pragma once
// em0611, a floating head em0600 sends at the player: em060c's model at
// 0.3 with em060c's bank. It hovers round the player at a spacing by the
// number of heads nearer, bites (one head a wait-B period), flinches, is
// knocked down once at half its hit points and can then be caught (365),
// held and thrown at the other enemies, bouncing up to three times.
//
// Threads: its own worker writes it; the player's catch comes through its
// command queue (kPartnerCaught).

#include "obj/cLinkedPartnerOps.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cEnemyObj.h"
#include "model/cSeqPlayer.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cMeshCtrl;
class cObjHit;
struct HitInfo;

class em0611 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0611::*)();
    static constexpr std::uint32_t kId = 0x20611, kBank = 0x2060c, kSounds = 0x20600;
    static constexpr int kMaxHp = 3000, kCurrency = 10;
    static constexpr int kBiteVolumes = 4;
    enum : std::int32_t { kActHover, kActAttack, kActHeld, kActThrown, kActFlinch, kActKnockdown, kActDeath,
                          kActRemoved, kActions };

    em0611(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;
    int IsDefeated() override { return defeatedWord; }
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }

    void Catch();
    int IsFinished() override { return hp <= 1 && mode == 0 && defeatedWord != 0 ? 1 : 0; }
    void ForceDeath(int value) override;
    // 1 when a reaction action started.
    int OnHit(const HitInfo& hit);
    // The cue of em0600's table for an attack type (-1 none).
    static int HitCueOf(int type, bool slowMotion);
    void UpdateDamageStage();
    void ApplyCommand(std::int32_t command, std::int32_t value);

    void CheckHover();
    void CheckAttack();
    void CheckHeld();
    void CheckThrown();
    void CheckNone() {}
    void ActHover();
    void ActAttack();
    void ActHeld();
    void ActThrown();
    void ActFlinch();
    void ActKnockdown();
    void ActDeath();
    void ActRemoved();

    float hitAngle = 0.0f, hitRelAngle = 0.0f, hitRelAngleAbs = 0.0f;
    std::int32_t lastHitType = 11;
    float lastHitDir[2] = {0.0f, 0.0f};
    float lastHitExtra[2] = {1.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t closerCount = 0;
    float spacingSq = 49.0f, playerDistSq = 49.0f, playerDy = 0.0f, playerDyAbs = 0.0f;
    float playerAngle = 0.0f, playerAngleAbs = 0.0f;
    float knockGuard = 0.0f, gravity = 0.01f, shakeTimer = 0.0f;
    std::int32_t useChannel1 = 1, knockedOnce = 0, held = 0, throwActive = 0, attackSuppressed = 0;
    std::uint32_t damageStage = 0;
    std::int32_t stunned = 0, onGround = 1, velocityMove = 1, defeatedWord = 0, knockUpRequest = 0;
    // Action values: the approach timer, the throw's life, bounces, delay
    // and direction, the flinch and slide counters, the lie timer, the
    // death's hide delay and removal timer.
    float approach = 0.0f, lifetime = 0.0f, attackDelay = 0.0f, counter = 0.0f, lieTimer = 0.0f;
    float hideDelay = 0.0f, removal = 0.0f;
    std::int32_t bounces = 0;
    D3DXVECTOR4 drift{0.0f, 0.0f, 0.0f, 1.0f}, flight{0.0f, 0.0f, 0.0f, 1.0f}, slide{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef throwTarget;
    // The catch marker (et0012) while it is stunned.
    cObjRef marker;
    // What a test reads: the stage effects, the last cue, the bites started.
    std::int32_t stageEffects = 0, lastCue = -1, bites = 0;

    cAtHit* ThrowVolume() const { return throwVolume; }
    cDmgWk* HurtVolume() const { return hurtVolume_; }

private:
    cDmgWk* hurtVolume_ = nullptr;
    cColck* attackSweep_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cObjHit* bodyHit_ = nullptr;
    cAtHit* throwVolume = nullptr;
    cAtHit* attackVolumes_[kBiteVolumes] = {};
    cMeshCtrl* shade_ = nullptr;
    SeqWindow windowBuffer[kBiteVolumes] = {};

    void UpdatePlayerRelation();
    void AlignUpToPlayer();
    void TurnToPlayer();
    int HitsWall(const D3DXVECTOR3& velocityWorld);
    void OfferCatch();
    void BuildBiteVolumes();
    void BuildThrowVolume();
    void ApplyShade();
    void UpdateMarker();
    // On the surface below (from 1 above the last position to 10 below):
    // 1 while it stands on one.
    int StickToGround();
    void Die(int parameter);
    void Play(int number, int seq, float blend, std::uint32_t flags = 0);
};

em0611* AsEm0611(cObj* object);
