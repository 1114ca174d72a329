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
    // The carry of the room scripts: carried word 1 and its action 3 (step
    // 0, parameter 1) / carried word 0 and its action 0. The player's
    // set-down (401) gives stage n: its action 3 at step 2n for n 1-10,
    // else step 0.
    static constexpr int kCarriedAction = 3, kLastStage = 10;
    static void OnCarried(cGameObj* clock);
    static void OnReleased(cGameObj* clock);
    static void SetStage(cGameObj* clock, int n);

    static std::int32_t heldWord;
    static std::int32_t sandClockWord;
    static std::int32_t carriedWord;
};
