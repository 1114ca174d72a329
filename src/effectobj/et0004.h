#pragma once
// The straight-flying shot (et0004): one object per bullet, grenade or
// charge, started by Fire with a shot record. Its attack type chooses the
// fire effect, the trail, the volume's shape, the answer to a hit, what a
// wall does (end, bounce, home) and the end effect. Each frame it moves
// along its velocity, tests the background from the start of its straight
// path and builds one attack volume along the path flown; it ends when its
// life runs out, on a hit (unless the type pierces), at a wall (unless it
// bounces), when its owner goes or under script control, then lingers 120
// frames for its effects to fade.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cColck;

// What a shot is fired with; copied whole (the owner reference follows the
// copy).
struct ShotRecord {
    // The firer: never hit by the volume; the shot ends when it goes.
    cObjRef owner;
    int targetFilter = 1;
    int attackType = 0;
    float radius = 0.0f;
    float power = 0.0f;
    std::int32_t spare[3] = {0, 0, 0};
    // World displacement per frame.
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    // The velocity in the shot's fire-time frame; written by the shot.
    D3DXVECTOR4 localVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    // The flight direction of a shot fired at a speed (x, y, z, w).
    D3DXVECTOR4 direction{0.0f, 0.0f, 0.0f, 0.0f};

    ShotRecord() = default;
    ShotRecord(const ShotRecord& other) { *this = other; }
    ShotRecord& operator=(const ShotRecord& other);
    cObj* Owner() const { return owner.Get(); }
};

class et0004 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60004;
    static constexpr std::uint32_t kNoBank = 0x80000000u;
    static constexpr std::uint32_t kWallMask = 0x400068u, kTypedWallMask = 0x400028u;
    static constexpr float kLingerFrames = 120.0f;
    static constexpr int kSpeedLife = 60;
    static constexpr int kRescriptedType = 329;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Starts or restarts the flight at start with the record, for life
    // frames.
    void Fire(const ShotRecord& record, int life, const D3DXVECTOR4& start);
    // Placed at start, flying at speed along the record's direction (with a
    // zero direction along the owner's facing), for kSpeedLife frames.
    void Fire(const ShotRecord& record, float speed, const D3DXVECTOR4& start);
    void SetAttackDelay(float frames) { attackDelay = frames; }
    void SetEndOnWall() { endOnWall = 1; }
    void SetSpeedRamp(float factor, float max);
    int HasHit() const { return hasHit; }

    // The flight steps; TestWall answers 1 when the shot must end.
    int TestWall();
    void ApplySpeedRamp();
    void Finish();
    void SpawnWallMarker();
    static D3DXVECTOR4 ReflectVelocity(const D3DXVECTOR4& v, const D3DXVECTOR4& n);

    cAtHit* AttackVolume() const;
    cColck* WallQuery() const;

    float life = 0.0f;
    ShotRecord shot;
    D3DXVECTOR4 frameStartPos{0.0f, 0.0f, 0.0f, 1.0f};
    int impactSounds = 1;
    float trailTimer = 0.0f;
    int endOnWall = 0;
    int bounceCount = 0;
    float bounceBudget = 5.0f;
    float flightTime = 0.0f;
    float attackDelay = 0.0f;
    int wallCollision = 1;
    int hitWall = 0;
    int firstFrame = 0;
    int live = 0;
    int hasHit = 0;
    int attackDisabled = 0;
    int moved = 0;
    float groundFollowTimer = 20.0f;
    float lingerTimer = 0.0f;
    int speedRampOn = 0;
    float speedFactor = 1.0f;
    float speedMax = 2.0f;
    float riseTimer = 0.0f;
    std::uint32_t wallMask = kWallMask;
    std::uint32_t seHandle = 0;
    std::uint32_t effectBank = kNoBank;
    // Room 0x500's companion gm003e of a type 10 shot.
    cObjRef companion;
    // Where the shot was before this frame's move, and where its straight
    // path began.
    D3DXVECTOR4 lastPos{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 referencePoint{0.0f, 0.0f, 0.0f, 1.0f};
    // A shot already sent back once, and two scale values (the shooters').
    int deflected = 0;
    float scale[2] = {1.0f, 1.0f};

private:
    cAtHit* attackVolume = nullptr;
    cColck* wallQuery = nullptr;

    void SetUp(int type);
    void FaceAlong(const D3DXVECTOR4& v);
    void DecayPower(float step);
    void StartTrail();
    void BuildAttack();
    void Explode();
    void EndEffect();
    D3DXVECTOR4 ToFrame(const D3DXVECTOR4& v) const;
    D3DXVECTOR4 FromFrame(const D3DXVECTOR4& v) const;
};

// The object as a shot, or null when it is none.
et0004* AsEt0004(cObj* object);
