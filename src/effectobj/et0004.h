#pragma once
// The gallery shot (et0004): fired from a start point with a shot record,
// it flies at the record's velocity until its life runs out. Stand-in until
// the effect objects exist: its attack is the record it keeps, and its hit
// word is what the attack's resolution sets when the shot hits. Built by
// its catalogue class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

struct cShotRecord {
    cObj* owner = nullptr;
    int count = 1;
    int attackType = 0;
    float radius = 0.0f;
    int power = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
};

class et0004 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60004;

    int Init() override { return 1; }
    // Placed at start with the record; retires after `life` frames.
    void Fire(const cShotRecord& shot, int life, const D3DXVECTOR4& start);
    void Update() override;
    int HasHit() const { return hit; }

    cShotRecord record;
    int life = 0;
    int hit = 0;
};

// The object as a shot, or null when it is none.
et0004* AsEt0004(cObj* object);
