#pragma once
// The durability gauge of the object the player holds. Stand-in until the
// HUD part exists: nothing is drawn; it keeps the object it shows (a
// reference that clears when the object goes), whether it is shown, and a
// count of display starts (a different object restarts the display).

#include "obj/cObjRef.h"

#include <cstdint>

class WeaponGaugeHud {
public:
    // Shows the object's durability, or hides the gauge for null.
    void SetWeapon(cObj* object);
    cObj* Weapon() const { return weapon_.Get(); }
    bool Shown() const { return Weapon() != nullptr; }
    int Starts() const { return starts_; }

private:
    cObjRef weapon_;
    int starts_ = 0;
};

// The player's gauge.
WeaponGaugeHud& PlayerWeaponGauge();
