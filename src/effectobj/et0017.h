#pragma once
// The life-drain mote (et0017): while the player's life-drain word is set,
// an enemy that takes damage sends one from its root bone to the player;
// it steers in for at most 60 frames and, on arrival or when they run out,
// gives the player its hit points (through the player's command queue),
// then fades for 36 frames and retires. Counted per frame, unscaled.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class et0017 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60017;
    static constexpr int kTrail = 4;
    static constexpr float kFlightFrames = 60.0f;
    static constexpr float kSpeed = 0.4f;
    static constexpr float kArriveSq = 0.25f;
    enum eAction : std::int32_t { kActFlight = 0, kActDeliver = 1 };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Toward the target with the amount, on a heading up to 30 degrees off
    // +z each way; nothing for a null target.
    void Launch(cGameObj* target, int amount);
    // The enemies' hook (cEnemyObj::SetMarkerLaunch): Launch on an et0017.
    static void LaunchMarker(cObj* mote, cGameObj* target, int amount);

    void Flight();
    void Deliver();

    // The target while it stands (retired: null).
    cGameObj* HealTarget() const;

    std::int32_t healAmount = 0;
    D3DXVECTOR4 moteVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 trail[kTrail]{};
    float actionTimer = 0.0f;
    float timer2 = 0.0f;

private:
    cObjRef healTarget;
};
