#pragma once
// The sand clock gm022a: least form. Its time slow (channel 6 at 0.05,
// channel 1 at 1.0, effect 148 of owner 1) and its held word, which the
// player's TakeSandClock raises and the room reads. One record: the words
// of the last clock (there is one in the game).

#include <cstdint>

class cGameObj;

class gm022a {
public:
    static constexpr std::uint32_t kId = 0x5022a;
    static constexpr int kSlowChannel = 6, kPlayerChannel = 1;
    static constexpr float kSlowScale = 0.05f;
    static constexpr int kSlowEffect = 148, kEndEffect = 149;

    static void StartTimeSlow(cGameObj* clock);
    static void EndTimeSlow(cGameObj* clock, int withEndEffect);
    // 1 while the player holds the clock.
    static int IsHeld(cGameObj* clock);
    static void SetHeld(cGameObj* clock, int held);

    static std::int32_t heldWord;
    static std::int32_t sandClockWord;
};
