#pragma once
// The linked throwing weapons of the em0040 family: pairs wp0126/wp0127,
// wp0160/wp0161, wp0163/wp0164 and wp0165/wp0166 (and the scene props
// es0717/es0718, es0714/es0715 on the models of the first two). A piece
// thrown from a game object's bone flies as an attack (program A for the
// first piece, B for the second), pins the player it hits for a while
// and flies back to the thrower's bone. The motions come from the
// holder's pack "em004f.dat" and the pack holder wp0162.
//
// Threads: category 7 (first pieces) and 8 (second pieces) on the MoveJob
// workers; only their own words, the thrower's settled bones and the
// collision queries of the calling thread.

#include "obj/catalogue/cCatalogueObj.h"
#include "model/cMotion.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;

struct cLinkedPieceRow {
    std::uint32_t id;
    std::uint32_t modelId;
    // The second piece a first piece makes (0: none, or a second piece).
    std::uint32_t partnerId;
    bool second;
    int hudIcon;
};

class wp0126 : public cCatalogueObj<cEnemyWeapon> {
public:
    using cCatalogueObj<cEnemyWeapon>::cCatalogueObj;

    static constexpr std::uint32_t kBank = 0x30126, kHolderId = 0x30162;
    static constexpr std::uint32_t kDurability = 6;
    static constexpr int kTypes = 54;
    static constexpr float kBlend = 6.0f;
    static constexpr float kFlightFrames = 60.0f;
    static constexpr float kReturnSpeed = 1.0f;
    static constexpr float kAttackRadius = 1.5f;
    static constexpr float kBounceRange = 2.5f;
    static constexpr float kBounceFrames = 15.0f;
    static constexpr float kCatchRange = 2.0f, kCatchFrames = 15.0f;
    // The holder's types that add a blend layer.
    static constexpr int kLayerTypeA = 47, kLayerTypeB = 50;
    // wp0164 is made 0.7 units ahead of its first piece, turned round.
    static constexpr float kPartnerAhead = 0.7f;
    // The hold program's step 3 waits for this hold state of the player.
    static constexpr int kHoldReleased = 2;
    enum : int { kProgramA, kProgramB, kProgramC };

    // The HUD icon of a first piece (wp0126 5, wp0160 10, wp0163 11,
    // wp0165 12), -1 for the others and once released.
    std::int32_t hudIcon = -1;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void PlayIdleMotion() override;
    // Throw A: only from the bone of a game object.
    void Throw(const D3DXVECTOR4& velocity) override;

    void ThrowB(const D3DXVECTOR4& velocity);
    // The player's throw (program C) along the direction, from the
    // player's bone: a hit catches the nearest target that can be caught
    // from afar.
    void StartPlayerThrow(const D3DXVECTOR4& direction);
    void ThrowHeavy(const D3DXVECTOR4& direction) override { StartPlayerThrow(direction); }
    // The player's throw hit: the piece's attack has a victim.
    int ThrownHit() override;
    void PlayMotion(int type);
    // The motion number of a type for this piece and its sequence (null
    // for none); null number: the idle motion.
    const char* MotionByType(int type, const char** seq) const;
    void ReturnToHolder();
    void StartHold(int kind);
    // The trail its holder keeps on its hand bone while it fights.
    void StartTrail(int bone)
    {
        trailOn = 1;
        trailBone = bone;
    }
    void StopTrail() { trailOn = 0; }
    // The holder's struggle (its action 28) takes the piece back from any
    // hold it was in.
    void ResetHold()
    {
        holdProgram = 0;
        caughtPlayer = 0;
        caughtTarget.Clear();
    }
    void HideMesh0() { SetMeshShown(0, 0); }
    void HideMesh1() { SetMeshShown(1, 0); }

    const cLinkedPieceRow* Row() const { return row_; }
    int IsSecond() const { return row_ != nullptr && row_->second ? 1 : 0; }
    cGameObj* Thrower();
    cGameObj* Partner();

    std::int32_t throwA = 0, throwB = 0;
    // Kept alive by the holder every frame of the throw.
    std::int32_t flightAllowed = 0;
    std::int32_t returning = 0;
    std::int32_t caughtPlayer = 0;
    std::int32_t returnRequested = 0;
    std::int32_t holdProgram = 0;
    std::int32_t noHolderMotions = 0;
    std::int32_t playerThrow = 0;
    std::int32_t bounced = 0;
    // Set by other objects during the frame to cut a flight short.
    std::int32_t breakOff = 0;
    std::int32_t motionType = 0;
    std::int32_t trailOn = 0, trailBone = 0;
    // Off its holder's hand (thrown or flying home), and pinned on the
    // player it hit.
    std::int32_t weaponOut = 0;
    std::int32_t weaponStuck = 0;
    // The blend layer of types 47 and 50, its weight (the holder writes
    // it) and the type that added it.
    cMotion::Layer* layerMotion = nullptr;
    float layerWeight = 0.0f;
    std::int32_t layerType = 0;
    float pinTimer = 0.0f, earlyTimer = 0.0f;
    cObjRef caughtTarget;
    cObjRef thrower;
    std::int32_t throwerBone = 0;
    cObjRef packHolder;
    cObjRef partner;

private:
    int StartThrow(const D3DXVECTOR4& velocity, int program);
    void StepFlight(int program);
    void StartReturn(int program);
    void FlyHome(int program);
    void SetAttack(int program);
    bool OwnsFlightMotion(int program) const;
    void EndFlight();
    void StepHold();
    // The rotation's axis (row 0-2, sign) turned toward the direction.
    void TurnAxisToward(int row, float sign, const D3DXVECTOR4& to);
    // Program C's hit: the nearest target that can be caught from afar is
    // caught and the piece held on it.
    void CatchNear();
    cAtHit* Attack() const;
    void PlayPieceMotion(const char* number, float blend);
    void SetMeshShown(int mesh, int on);

    const cLinkedPieceRow* row_ = nullptr;
    // The class's attack volume member, found once.
    cAtHit* attack_ = nullptr;
};

// The object as a linked throwing piece, or null.
wp0126* AsWp0126(cObj* object);
