#pragma once
// The HUD's weapon index of an equipment weapon code (0-18; -1 above):
// with the second form, codes 6 and 14 show their second picture.

int WeaponCodeToHudIndex(int code, int secondForm);
