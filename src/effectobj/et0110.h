#pragma once
// The ground creature (et0110): present only near the camera and in its
// view (the ambient birds' rule), it idles, wanders and runs from the
// marker that disturbs it, turning aside where its path is blocked and
// keeping to the ground while it moves.

#include "effectobj/AmbientAnimal.h"

#include <cstdint>


class et0110 : public cAmbientAnimal {
public:
    using cAmbientAnimal::cAmbientAnimal;

    static constexpr std::uint32_t kId = 0x60110;

    int Init() override;
    void CreateChildren() override { SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    void CheckScare();
    void CheckRescare();
    void CheckNone() {}
    void ExecIdle();
    void ExecWalk();
    void ExecFlee();
    void ExecVanish();

    void FollowGround();
    int IsPathBlocked(float yaw);


    D3DXVECTOR4 scarePoint{0.0f, 0.0f, 0.0f, 1.0f};
    float rescareTimer = 0.0f;
    std::int32_t loopCount = 0;
    std::int32_t turnSign = 0;
    float turnTarget = 0.0f;

private:
    void WallTurn();
};
