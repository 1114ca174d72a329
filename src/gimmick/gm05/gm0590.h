#pragma once
// The travelling set pieces of room 0x500's chase (gm0036-gm003b,
// gm0590-gm05a1). Placed with parameter 0 a piece either stands and
// spawns a chain of copies (speed below 0.01: a new copy at a random
// offset 10000 ahead each time the last has moved far enough), or
// travels along its z at its speed and retires past z 300; copies travel
// at their speed, or 48 when their creator stood. With parameter 1 and a
// link it rides: on a carrier while the carrier lives, else along z at 48
// times the player's speed factor, retiring past z 400. A piece fades in
// over its first 1000 units from z -6000. With a scale source it grows
// with the source's factor and keeps to the player's x. Some ids carry
// volumes that break them or that the player touches once; gm059b rides
// with two attack boxes either side of it.

#include "gimmick/base/cGimmickObj.h"
#include "gimmick/gm00/gm00Bank.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cDmgWk;

class gm0590 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50590;
    static constexpr int kVolumes = 6;
    static constexpr float kBaseSpeed = 48.0f, kStandingSpeed = 0.01f;
    static constexpr float kSpawnAhead = -10000.0f;
    static constexpr float kRetireZ = 300.0f, kRideRetireZ = 400.0f, kLostCopyZ = -6000.0f;
    static constexpr float kFadeFrom = 6000.0f, kFadeOver = 0.001f;
    static constexpr float kPlayerSpeedLimit = 10000.0f;
    // gm059b strikes the player with two boxes either side of it.
    static constexpr std::uint32_t kIdStrikes = 0x5059b;
    static constexpr int kAttackBoxes = 2, kStrikeAttack = 323;
    static constexpr float kStrikeValue = 120.0f, kAttackBoxX = 410.0f, kAttackBoxHalfY = 165.0f;
    static constexpr float kAttackBoxHalfZ = 15.0f, kAttackBoxRadius = 70.0f;
    enum eVolumeKind : std::int32_t { kBreakVolume = 0, kTouchVolume = 1 };

    // The factor of a scale source (the course's progress); the course
    // installs it.
    using ScaleFactorFn = float (*)(const cObj* source);
    static void SetScaleFactorHook(ScaleFactorFn fn);
    // The player's speed factor (the course installs it; none: 1).
    using SpeedFactorFn = float (*)();
    static void SetSpeedFactorHook(SpeedFactorFn fn);

    int Init() override;
    void PreUpdate() override { CheckHits(); }
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void UpdateFade() override;
    void Release() override;

    void SetupPerId();
    // The model's bounds cut into n boxes of equal length along the longer
    // of x and z (one box: the whole of it); 0 for bounds that are not
    // finite or have no extent.
    static int FitBoxes(const D3DXVECTOR3& lo, const D3DXVECTOR3& hi, int n, D3DXVECTOR4* centres,
                        D3DXVECTOR4* halves);
    // The boxes of the ids whose volumes fit their model: gm0599's first
    // box (the whole model) is touched by the player's weapon, its five
    // slices glance shots and let type 266 through to it; gm059a and gm05a0
    // break on a touch of any of their three slices, gm059b and gm059e
    // glance shots off theirs.
    void FitModelVolumes();
    void CheckHits();
    void Advance();
    void SpawnNext();
    void Ride();
    void FollowScale();
    void OnBreakHit(cDmgWk& volume);
    void OnTouch(cDmgWk& volume);

    void SetScaleSource(const cObj* source) { scaleSource.Set(const_cast<cObj*>(source)); }
    void SetCarrier(cGameObj* object) { carrier.Set(object); }
    // The record words a copy takes from its creator.
    void TakeWordsOf(const gm0590& creator);
    gm0590* Next() const;
    gm0590* Previous() const;
    gm0590* CarrierPiece() const;
    cDmgWk* Volume(int n) const;
    cAtHit* AttackBox(int n) const;
    void SetAttackBoxes();
    // The speed it travels at (a copy of a standing piece: the base speed).
    float TravelSpeed() const;
    static float RideSpeed();

    D3DXVECTOR4 startPosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 startScale{1.0f, 1.0f, 1.0f, 0.0f};
    float travelled = 0.0f;
    float baseSpeed = kBaseSpeed;
    float age = 0.0f;
    std::int32_t chainMode = 0;
    std::int32_t chainLinked = 0;
    float basePosition[3] = {0.0f, 0.0f, 0.0f};
    float jitterX = 0.0f, jitterY = 0.0f, jitterZ = 0.0f;
    std::int32_t link = 0;
    float speed = 0.0f;
    cObjRef next;
    cObjRef previous;
    cObjRef carrier;
    std::int32_t ready = 0;
    cObjRef scaleSource;
    std::uint32_t effectBankId = 0;
    std::int32_t volumeKinds[kVolumes] = {};
    std::int32_t volumeCount = 0;
    std::int32_t hitHandled = 0;
    // Set on a copy from SpawnNext (it has no placement record).
    std::int32_t isCopy = 0;
    std::int32_t hadPrevious = 0;
    cOwnEffectBank ownBank;

private:
    void ReadRecord();
    bool HasOwnBank() const;
};

// The object as that class, or null.
gm0590* AsGm0590(cObj* object);
