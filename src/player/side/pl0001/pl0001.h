#pragma once
// pl0001: the large body the player calls up in its body-form moves (ids
// pl0001, pl0005 and the scene props es0727, es072b). No brain of its own:
// the player issues a command, then runs the body's frame with Step and
// reads the two report words and the turn blend; while the body plays some
// of its motions it carries the player by its root motion. The player fades
// it in (baseAlpha) and shows it with Activate. Its motions come from the
// player's motion pack "pl0010.dat"; its cues from table 0x10010.

#include "hit/cColck.h"
#include "model/cMotion.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cAtHit;
class cCloth;
class pl0000;

class alignas(32) pl0001 : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kPl0001 = 0x10001, kPl0005 = 0x10005, kEs0727 = 0xb0727, kEs072b = 0xb072b;
    static constexpr int kActions = 11;
    static constexpr int kCloths = 5;
    static constexpr int kVolumes = 4;
    static constexpr float kScale = 1.6f, kHoldScale = 1.2f;
    static constexpr int kVolumeType = 261;

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void UpdateFade() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;

    // The player's commands (mode 0; scale 1.6, 1.2 for SetHold), each
    // logged.
    void SetStandby() { SetBodyAction("SetStandby", 0, 0, 0); }
    void SetCarryTurn() { SetBodyAction("SetCarryTurn", 1, 0, 0); }
    void SetCarryTurnLoop() { SetBodyAction("SetCarryTurnLoop", 1, 2, 0); }
    void SetCarryTurnEnd() { SetBodyAction("SetCarryTurnEnd", 1, 4, 0); }
    void SetEmerge(int flag) { SetBodyAction("SetEmerge", 2, 0, flag != 0 ? 1 : 0); }
    // Type 1: step 0 parameter 1; 2: step 2; 3: parameter 2; else step 0.
    void SetSwing(int type);
    void SetCarry() { SetBodyAction("SetCarry", 4, 0, 0); }
    void SetHold(int p);
    void SetCarryAttack() { SetBodyAction("SetCarryAttack", 6, 0, 0); }
    void SetContinueA() { SetBodyAction("SetContinueA", 7, 0, 0); }
    void SetContinueB() { SetBodyAction("SetContinueB", 8, 0, 0); }
    void SetCarryLand() { SetBodyAction("SetCarryLand", 9, 0, 0); }
    void SetRest() { SetBodyAction("SetRest", 10, 0, 0); }

    // One frame of the current action, run from the player's handlers.
    void Step();
    // Any attack volume recorded a hit; one whose first victim carries
    // object flag 0x20 (volumes 0-3 in order).
    int HasHit() const;
    int HasHitFlaggedTarget() const;

    cCloth* Cloth(int i) const;
    cAtHit* Volume(int i) const;
    int ClothCount() const { return objId == kPl0005 || objId == kEs0727 ? 4 : kCloths; }

    // Report words of the last Step.
    std::int32_t motionEnded = 0;
    std::int32_t cancelWindow = 0;
    // Signed blend of the turn layers (the player reads it).
    float turnBlend = 0.0f;
    // The player's share of the body's alpha (0 hidden, 1 opaque).
    float baseAlpha = 0.0f;
    // The camera-proximity fade, in [0.3, 1].
    float fadeAlpha = 1.0f;

    std::int32_t clothResetDone = 0;
    std::int32_t wasVisible = 0;
    std::int32_t forceUpdate = 0;
    std::int32_t effectRequest = 0;
    std::int32_t effectOn = 0;
    std::int32_t attackSeen = 0;
    float attackCooldown = 0.0f;
    cMotion::Layer* turnLayer[2] = {};
    D3DXVECTOR4 previousRotation{0.0f, 0.0f, 0.0f, 1.0f};
    float turnRemainder = 0.0f;
    float soundTimer = 0.0f;
    float effectTimer = 0.0f;
    float smoothedPitch = 0.0f;
    // The ground under the body (the pitch probe's result); its surface
    // picks the foot sounds.
    cColInfo groundResult;
    SeqWindow windows[kVolumes] = {};

private:
    friend class ObjActionTable<pl0001, kActions>;
    using Actions = ObjActionTable<pl0001, kActions>;
    static const Actions::Handler kCheck[kActions];
    static const Actions::Handler kExec[kActions];

    // Logs "[pl0001] name" (commands come at the player's step changes).
    void SetBodyAction(const char* name, int action, int step, int parameter, float scale = kScale);
    static pl0000* Player();
    int LoadSceneVariant(const char* pack, const char* stem, int cloths, bool capsules);
    void FollowGroundPitch();
    void BuildAttackVolumes();
    void FollowPlayer();
    void UpdateEffect();
    int FootSound(int index);

    void Standby();
    void CarryTurn();
    void Emerge();
    void Swing();
    void Carry();
    void Hold();
    void CarryAttack();
    void ContinueA();
    void ContinueB() { ContinueA(); }
    void CarryLand();
    void Rest();
    void CheckCarryLand();
    void CheckNone() {}
};

pl0001* AsPl0001(cObj* object);
