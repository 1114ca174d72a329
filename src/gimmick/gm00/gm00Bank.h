#pragma once
// The effect bank a game-object gimmick registers for itself: the pack
// member given by path, else the own pack's first "eff" member, under the
// owner id and name. Counted as a use of the bank until Release.

#include <cstdint>

class cObj;

struct cOwnEffectBank {
    std::uint32_t owner = 0;
    std::int32_t registered = 0;

    // 1 when the bank is registered (0: no member, or refused).
    int Load(const cObj& object, std::uint32_t ownerId, const char* name, const char* path = nullptr);
    // Gives the use back (nothing when none is held).
    void Release();
    // Effect n of the bank on the object keyed n to it; 0 without the bank.
    int Start(cObj& object, int n) const;
    // The same under the key given (key owner null: none).
    int Start(cObj& object, int n, int key, cObj* keyOwner) const;
};
