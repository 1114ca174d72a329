#pragma once
// The em0000 family's cloth weapon (wp010d): while its enemy holds it the
// motion stands and only the cloth moves, carried along by the holder's
// move; the holder asks it for a grab point and plays a sound on it. The
// player can take it (the shared held switch, its own rows).
//
// Threads: category 7 on the MoveJob workers; only its own words and the
// holder's settled move of the frame.

#include "weapon/cTakeableWeapon.h"

#include <cstdint>

class cCloth;

class wp010d : public cTakeableWeapon {
public:
    using cTakeableWeapon::cTakeableWeapon;
    static constexpr std::uint32_t kId = 0x3010D;
    static constexpr int kGrabBone = 6;
    static constexpr int kHolderCue = 2;
    static const cTakeableRow kRow;
    const cTakeableRow& Row() const override { return kRow; }

    int Init() override;
    void Update() override;
    void UpdateCloth() override;

    // The holders' and the player's calls on a child that may be another
    // class.
    static void PlayHolderSe(cGameObj* weapon);
    // The world position of bone 6 into out: 1, or 0 (out untouched)
    // without the bone.
    static int GetGrabPoint(cGameObj* weapon, D3DXVECTOR4* out);
    // The cloth's value the holder reads (0 until the cloth keeps it).
    static float GetClothValue(cGameObj* weapon);

    std::int32_t previousAction = 0;
    // The frames the cloth stepped (tests read it).
    std::int32_t clothSteps = 0;

private:
    cCloth* Cloth() const;
};

// The object as wp010d, or null.
wp010d* AsWp010d(cObj* object);
