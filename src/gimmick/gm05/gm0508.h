#pragma once
// gm0508, the flying debris of room 0x5a0. Launched at a point, a piece
// starts 600 away on a random bearing and tumbles toward it with an attack
// sphere, bursting once it enters the circle of radius 10 about the room's
// vertical axis (or retiring after 180 frames); a marker (et0508) stands
// where its path crosses that circle. Pieces of placement parameter 1 drift
// down around the player, growing, and turn away when touched.
// Actions: 0 wait, 1 fly, 2 drift, 3 touched.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class gm0508 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50508, kMarkerId = 0x60508;
    enum eAction : int { kActionWait = 0, kActionFly = 1, kActionDrift = 2, kActionTouched = 3, kActionCount = 4 };
    static constexpr float kCircle = 10.0f, kStartDistance = 600.0f, kSpeed = 5.0f, kTumble = 0.031415924f;
    static constexpr float kFlightFrames = 180.0f, kBurstFrames = 120.0f, kRadius = 3.5f;
    static constexpr int kStrikeType = 406, kStrikePower = 100;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;
    void UpdateFade() override;

    // The room's launch toward (x, z).
    void Launch(float x, float z);
    // The marker at the crossing of the segment from b to a with the
    // circle (only when b lies outside and a inside; none for a position
    // that is not finite); 1 when it was placed.
    int PlaceMarker(const D3DXVECTOR4& a, const D3DXVECTOR4& b);
    // The crossing point's share of the way from b to a; false outside the
    // guard (b outside, a inside) or for points that are not finite.
    static bool CrossingShare(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float* t);

    float launchX = 0.0f, launchZ = 0.0f;
    D3DXVECTOR4 spin{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 drift{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef marker;
    float timer = 0.0f, speed = kSpeed, tumble = kTumble;
    std::int32_t soundDone = 0;
    // The draw alpha of a launched piece, lower near the camera's eye.
    float alpha = 1.0f;
    D3DXVECTOR4 dir{0.0f, 0.0f, 0.0f, 0.0f};

private:
    void ExecWait();
    void ExecFly();
    void ExecDrift();
    void ExecTouched();
    void SetStrike(int power, const D3DXVECTOR4& direction);
    D3DXVECTOR4 AwayFromPlayer();
    // Retired once it has fallen 10 behind the player.
    void RetireBehindPlayer();

    cAtHit* attack_ = nullptr;
};

gm0508* AsGm0508(cObj* object);
