#pragma once
// em0060's weapon (wp0170), which the player wrests from it (303) and then
// strikes with: a takeable weapon with a second motion player beside its
// own (803 while it lies or is held plainly, 804 under the player's
// strikes), 29 grip A variants in pairs from state 6 on, the effects of
// em0060's bank on its motion's effect handle and a blend layer (005)
// whose weight follows the player's layer-weight word.
//
// Threads: category 7 on the MoveJob workers; only its own words and the
// player's words of the frame.

#include "model/cMotion.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/cTakeableWeapon.h"

#include <cstdint>

class wp0170 : public cTakeableWeapon, private cHeldMotionExtras {
public:
    using cTakeableWeapon::cTakeableWeapon;
    static constexpr std::uint32_t kId = 0x30170;
    // The bank of the effects the held motions start (em0060's) and their
    // sub-variant.
    static constexpr std::uint32_t kEffectBank = 0x20060;
    static constexpr int kEffectSubVariant = 5;
    // The secondary-motion mode: none, 803, 804.
    enum : std::int32_t { kSecondaryNone, kSecondary803, kSecondary804 };
    static const cTakeableRow kRow;
    const cTakeableRow& Row() const override { return kRow; }

    int Init() override;
    void Update() override;
    void PlayIdleMotion() override { motionEnded = 0; }
    cHeldMotionExtras* HeldExtras() override { return this; }

    // The second motion player (the class's motion member), or null.
    cMotion* Secondary() const;
    // The blend layer of the main motion while its motion plays, or null.
    cMotion::Layer* BlendLayer() const;

    std::int32_t secondaryMode = kSecondaryNone;
    std::int32_t secondaryBound = 0;

private:
    std::uint32_t PlayFlags(int state) const override;
    void Started(cEnemyWeapon& w, int state) override;
    void PlaySecondary(const char* number, std::int32_t mode, float speed);

    cMotion::Layer* blendLayer = nullptr;
    std::uint32_t blendLayerPlay = 0;
};

// The object as wp0170, or null.
wp0170* AsWp0170(cObj* object);
