#pragma once
// The shooting weapons (wp0109, wp0150, wp0151) of the em0070 family and
// of event actors: 45 motions by type for the holder, a placement an
// enemy lays it down with, and shots (et0041) the player fires, each
// wearing the weapon once. Motions and bank come with the motion holder
// wp012f. wp010b maps to the class but does not initialise.
//
// Threads: category 7 on the MoveJob workers; only its own words.

#include "weapon/cTakeableWeapon.h"

#include <cstdint>

class wp0109 : public cTakeableWeapon {
public:
    using cTakeableWeapon::cTakeableWeapon;
    static constexpr std::uint32_t kId = 0x30109, kId150 = 0x30150, kId151 = 0x30151, kId10b = 0x3010B;
    static constexpr std::uint32_t kHolderId = 0x3012F;
    static constexpr std::uint32_t kShotId = 0x60041;
    static constexpr std::uint32_t kDurability = 2;
    static constexpr int kTypes = 45;
    static constexpr std::uint32_t kNearHolderId = 0x20070;
    // The take: cue and bank effect, the blend toward the grip.
    static constexpr int kTakeCue = 15, kTakeEffect = 1;
    static constexpr float kTakeBlendStart = 0.1f, kTakeBlendStep = 0.025f;
    // The fade near the camera on an em0070.
    static constexpr float kFadeRange = 1.5f, kFadeNear2 = 9.0f, kFadeStep = 0.1f, kFadeFloor = 0.3f;
    static const cTakeableRow kRow;
    const cTakeableRow& Row() const override { return kRow; }

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void Release() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    int IsFree() override { return placed != 0 ? 1 : cTakeableWeapon::IsFree(); }
    void UpdateFade() override;
    // The pose reset; position, rotation and scale back to 0, 0 and 1.
    void ResetTransform() override;
    cHeldMotionExtras* HeldExtras() override;

    // The type is kept; types 2 and 15-18 continue on their own.
    void PlayMotion(int type);
    // The numbered motion ("wp0109_NNN", three hex digits) at the weapon's
    // time scale; 0 when it is missing.
    int PlayNumberedMotion(int number);
    const char* MotionByType(int type, const char** seq);
    void StartPlacement();
    // The player's trigger: a shot for wp0109 (variant 1) and wp0150
    // (variant 2) when none is out; 1 when one was made.
    int LoadShot();

    // The current shot, or null once it retired.
    cObj* Shot();
    int ShotActive() const { return playerUse[0]; }
    int Attacker() const { return playerUse[1]; }

    std::int32_t motionType = 0;
    std::int32_t placed = 0;
    std::int32_t placementProgram = 0;
    std::int32_t placementStep = 0;
    cObjRef shot;

private:
    void StepPlacement();
};

// The object as wp0109 / wp0150 / wp0151, or null.
wp0109* AsWp0109(cObj* object);
