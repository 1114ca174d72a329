#pragma once
// The catchable bird (et0106): the ambient bird's idle and take-off with a
// pack, effect bank and sounds of its own, shown only while near the eye.
// Without a child the player is offered to catch it: it then flies into
// the player and vanishes; startled it flies off and, 180 frames later and
// with the player away from its perch, lands there again. Variant 1
// carries an attached gimmick; while that lives nothing startles it.
// Disable and Enable set or clear its own flag and disable its child.

#include "effectobj/AmbientBird.h"

#include <cstdint>

class et0106 : public cAmbientBird {
public:
    using cAmbientBird::cAmbientBird;

    static constexpr std::uint32_t kId = 0x60106;
    static constexpr std::uint32_t kBank = 0x60106;
    static constexpr std::uint32_t kChildId = 0x5005c;
    static constexpr std::int32_t kCaughtCommand = 0x7eb0;
    static constexpr int kCatchPrompt = 124;
    static constexpr float kCatchReach = 3.0f;
    static constexpr float kAwayFrames = 180.0f;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void EnterEventMode() override;
    void LeaveEventMode() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void SetDisabled(int on);

    // The checks (0 and 4; the others do nothing) and the six bodies.
    void CheckStartle();
    void CheckReturn();
    void CheckNone() {}
    void Idle();
    void TakeOff();
    void Land();
    void FlyToPlayer();
    void Away();
    void Vanish();

    // The player took the catch prompt: action 3, the placement told.
    int OnCaught() override;
    // The catch prompt while the bird has no child and the player is near
    // and facing it.
    void OfferCatchPrompt();
    // The placement entry learns the bird was caught.
    void NotifyEntry() { placementLink.MarkCollected(); }

    std::int32_t effectSuppress = 0;
    D3DXVECTOR4 homePoint{0.0f, 0.0f, 0.0f, 1.0f};
    float flyRate = 0.1f;
    std::int32_t bankRegistered = 0;
    std::int32_t catchOffers = 0;
};

et0106* AsEt0106(cObj* object);
