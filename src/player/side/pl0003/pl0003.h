#pragma once
// pl0003: the twenty small bodies of the player's burst (leader pl0003 or
// pl0007, followers pl0004 or pl0008; the scene props es0729, es072a,
// es072d, es072e). Launch starts a flight of 15 + 5 + 15 frames: the
// followers fly out on their velocity, damped, then home onto a point
// about the player and hit what they touch; the leader sits above the
// player. Then the body parks itself at the player, hidden.

#include "obj/ObjActionTable.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cAtHit;
class cCloth;

class alignas(32) pl0003 : public cCatalogueObj<cGameObj> {
public:
    static constexpr int kActions = 2;
    static constexpr int kVolumeType = 257, kVolumePower = 10;
    static constexpr float kVolumeRadius = 0.3f;
    static constexpr float kBlendStep = 0.1f, kBlendMax = 0.9f;

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    // Starts the flight from position with the world velocity, homing back
    // onto offset (in the player's root frame).
    void Launch(const D3DXVECTOR4& position, const D3DXVECTOR4& velocity, const D3DXVECTOR4& offset);

    bool Leader() const;
    cCloth* Cloth() const;
    cAtHit* Volume() const;
    // The motion's start frame of a body with this creation serial.
    static float StartFrame(std::uint32_t serial) { return 4.0f * static_cast<float>(serial % 4); }

    float followBlend = 0.0f;
    D3DXVECTOR4 worldVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 localVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 targetOffset{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t clothResetDone = 0;
    std::int32_t hitArmed = 0;
    float timer = 0.0f;

private:
    friend class ObjActionTable<pl0003, kActions>;
    using Actions = ObjActionTable<pl0003, kActions>;
    static const Actions::Handler kCheck[kActions];
    static const Actions::Handler kExec[kActions];

    int LoadSceneVariant(const char* pack, const char* model, bool cloth);
    void Parked();
    void Flight();
    void CheckNone() {}
    void FollowLeader();
    bool CountDown();
};

pl0003* AsPl0003(cObj* object);
