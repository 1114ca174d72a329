#pragma once
// The weapon card screen (result000): a weapon's title card and icon, or a
// special card with a button icon. The room script opens it, chooses the
// card in the same step and sets the pulse later.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenResult000 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x50000000u;
    static constexpr int kCardTrack = 1, kPulsePart = 300;
    enum eMode : int { kWeaponCard, kSpecialCard };

    // The title pattern of a weapon code by model variant.
    static int TitlePattern(int code, int variant);

    void OnStart() override;
    void OnTrackStart(int track) override;
    void Update() override;

    void SetWeapon(int code);
    void SetSpecial(int value);
    void SetPulse(int on) { pulse = on != 0 ? 1 : 0; }
    int GetMode() const { return mode; }
    int GetWeapon() const { return weapon; }
    int GetSpecial() const { return special; }

private:
    std::int32_t mode = kWeaponCard;
    std::int32_t weapon = 0;
    std::int32_t special = 0;
    std::int32_t pulse = 0;
};

// The room scripts' card for weapon 18: the special card 13 once it is
// owned, else the weapon's own.
void Result000ShowWeaponCard(cHudScreenResult000* screen, int code);
