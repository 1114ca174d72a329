#pragma once
// The second character pl0046 that takes control in 399 and hands it back
// in 400: least form of its release (the player makes it,
// pl0000::SpawnSwitchCharacter, and forgets it after the release).

#include <cstdint>

class cGameObj;

class pl0046 {
public:
    static constexpr std::uint32_t kId = 0x10046;
    static constexpr std::int32_t kReleasedAction = 1;

    // Health 0, deactivated, its action 1.
    static void Release(cGameObj* character);
};
