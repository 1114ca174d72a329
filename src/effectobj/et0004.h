#pragma once
// The player's shot (et0004): fired from a start point with a shot record,
// it flies at the record's velocity until its life runs out, with the fire
// effect of its shot type (the code-18 shots 221-223). Stand-in until
// the effect objects exist: its attack is the record it keeps, and its hit
// word is what the attack's resolution sets when the shot hits. et0500,
// the heavy shot, is the same flight started with the same record. Built
// by their catalogue classes.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

struct cShotRecord {
    cObj* owner = nullptr;
    int count = 1;
    int attackType = 0;
    float radius = 0.0f;
    float power = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    // The flight direction of a shot fired at a speed (x, y, z, w).
    D3DXVECTOR4 direction{0.0f, 0.0f, 0.0f, 0.0f};
};

class et0004 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60004;

    int Init() override { return 1; }
    // Placed at start with the record; retires after `life` frames.
    void Fire(const cShotRecord& shot, int life, const D3DXVECTOR4& start);
    // Placed at start, flying at speed along the record's direction (with a
    // zero direction along the owner's facing); retires after kSpeedLife.
    void Fire(const cShotRecord& shot, float speed, const D3DXVECTOR4& start);
    static constexpr int kSpeedLife = 60;
    void Update() override;
    int HasHit() const { return hit; }

    cShotRecord record;
    int life = 0;
    int hit = 0;
    // Words the shooters set: the impact sound, a delay before the attack
    // counts, a shot already sent back once, no attack volume while set,
    // and two scale values.
    int impactSound = 1;
    float attackDelay = 0.0f;
    int deflected = 0;
    int noAttack = 0;
    float scale[2] = {1.0f, 1.0f};
};

class et0500 : public et0004 {
public:
    using et0004::et0004;

    static constexpr std::uint32_t kId = 0x60500;

    void Start(const cShotRecord& shot, int frames, const D3DXVECTOR4& start) { Fire(shot, frames, start); }
    float motionValue[2] = {};
};

// The object as a shot, or null when it is none.
et0004* AsEt0004(cObj* object);
et0500* AsEt0500(cObj* object);
