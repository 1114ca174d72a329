#pragma once
// A player for the tests: a game object with the player view whose pure
// operations do nothing (damage as given, settled, triggering, no enemy
// links, no echoes), grounded while `grounded` is set. Tests derive from it
// for the words their objects read.

#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

#include <cstdint>

class cStubPlayerView : public cGameObj, public cPlayerView {
public:
    void WarpToIdle(const D3DXVECTOR4& position, const D3DXVECTOR4&, int, int, int, int, int) override
    {
        Position() = position;
    }
    void StopCommand(int) override {}
    using cGameObj::ApplyDamage;
    std::int32_t ApplyDamage(std::int32_t damage, int) override { return damage; }
    void SnapshotWorld() override {}
    void ForgetObject(const cObj*) override {}
    void OfferLiftable(cGameObj*) override {}
    void StartPropHold() override {}
    int IsSettled() const override { return 1; }
    int IsGrounded() const override { return grounded; }
    cObj* EnemyLink(int) const override { return nullptr; }
    void GetTriggerPoints(D3DXVECTOR3 out[2]) override { out[0] = out[1] = D3DXVECTOR3(0, 0, 0); }
    int CanTrigger() const override { return 1; }
    int ActiveEchoes() const override { return 0; }

    int grounded = 1;
};
