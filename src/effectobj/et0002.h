#pragma once
// The enemies' common shot (et0002): started at a point with a velocity
// and a type, it flies on that velocity with its attack sphere and retires
// after its life or when the sphere struck. Stand-in for the shot's banks
// and effects by type: the type is kept. Built by its catalogue class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class cAtHit;

class et0002 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60002;
    static constexpr int kLife = 180;
    static constexpr float kRadius = 0.3f;
    static constexpr int kAttackType = 330;
    static constexpr int kPower = 100;
    // The shots reach the player's side only.
    static constexpr int kFilter = 2;

    int Init() override { return 1; }
    void Start(const D3DXVECTOR4& position, const D3DXVECTOR4& velocity, int type);
    // After delay frames it turns its velocity toward the player's centre by
    // rate a frame, for frames frames.
    void SetHoming(float delay, float rate, float frames);
    void Update() override;
    cAtHit& Attack() const;

    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    int type = 0;
    int life = 0;
    int started = 0;
    float homingDelay = 0.0f, homingRate = 0.0f, homingFrames = 0.0f;
};

// The object as an et0002, or null when it is none.
et0002* AsEt0002(cObj* object);
