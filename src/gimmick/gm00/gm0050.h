#pragma once
// gm0050: the tall breakable pillar, a capsule 9.5 high that takes hits
// (500 hit points) with the spark of the attacking action; at 0 it shows
// its broken mesh and makes its falling upper piece gm0051 once, falling
// away from where the last hit came (or the way its placement fixes).
// gm0051 plays the fall motion of its direction and then lies there.
//
// gm0050 actions: 0 intact, 1 broken. gm0051 actions: 0 the fall (1-3,
// the held, thrown and dropped actions of a carried piece, lie still).

#include "gimmick/gm00/gm00Bank.h"
#include "hit/cDmgWk.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

// The hit a standing pillar takes (gm0050, gm0055, gm005c): the hit's
// heading in the object's frame (its turn is in the rotation matrix), the
// same less the yaw not yet folded into it (signed, wrapped into [-pi, pi])
// and its size; then the damage and the hit stop, at least 3 frames, the
// player's attack's when the player struck.
struct cPillarHit {
    static constexpr float kMinHitStop = 3.0f;
    float hitAngle = 0.0f;
    float relativeAngle = 0.0f;
    float relativeAngleAbs = 0.0f;
    void Take(cGameObj& object, cDmgWk& hit);
    // A hit the volume holds or reports now, taken off it; false without
    // a volume or a hit.
    static bool Pending(cDmgWk* volume)
    {
        if (volume == nullptr || (volume->hit == 0 && volume->IsHit() == 0))
            return false;
        volume->hit = 0;
        return true;
    }
};

class gm0050 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50050;
    static constexpr std::uint32_t kPieceId = 0x50051;
    enum eAction : int { kActionIntact = 0, kActionBroken = 1, kActionCount = 2 };
    static constexpr int kMaxHp = 500;
    static constexpr float kHeight = 9.5f, kRadius = 0.7f;
    // The hit spark of the core bank: 13 (rolled) for the blade actions, 12
    // for the rest, none for 277.
    static constexpr int kSparkRolled = 13, kSparkPlain = 12, kNoSparkAction = 277;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { CheckHits(); }
    void Update() override;
    void PostUpdate() override;

    // The damage intake; 1 when a hit was taken.
    int CheckHits();
    // The fall direction 0-3: the placement's (parameter 1-4) or the
    // relative hit angle's.
    int FallDirection() const;
    // The spark and its roll for a player action (-1: none; roll 2 pi:
    // drawn at random).
    struct cSpark {
        int effect;
        float roll;
    };
    static cSpark SparkOf(int action);
    static int DirectionOfAngle(float relative);
    cDmgWk* HitVolume() const;

    cHitScr* collisionMesh = nullptr;
    cPillarHit lastHit;
    cObjRef piece;
    std::int32_t piecesMade = 0;
    std::int32_t highlight = 0;
    std::int32_t lastSpark = -1;

private:
    void ActIntact();
    void ActBroken();
    void SpawnPiece();
};

class gm0051 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50051;
    enum eAction : int { kActionFall = 0, kActionHeld = 1, kActionThrown = 2, kActionDropped = 3, kActionCount = 4 };

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // The fall motion's number for the placement parameter (1-3, else 0).
    static int FallMotionOf(int parameter);

    cHitScr* collisionMesh = nullptr;
    float flightTimer = 0.0f;
    cOwnEffectBank bank;
    // The fall motion played (-1 before; tests and the log).
    std::int32_t fallMotion = -1;

private:
    void ActFall();
    void ActStill() {}
    std::int32_t motionPlaying = 0;
};
