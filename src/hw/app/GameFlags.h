#pragma once
// The application's static flag words. Word 0 holds the menu's stored movie
// handle, word 1 the present flag, word 2 the application flag word, words
// 3 to 13 further application words (a bitset from word 10 on), word 14 the
// second application flag word. Jobs and tasks set bits of the same word at
// once, so every word is atomic and changed with fetch_or / fetch_and.

#include <atomic>
#include <cstdint>

namespace GameFlags {

constexpr int kWordCount = 64;

// Word 2 bits read or written by the frame loop.
constexpr std::uint32_t kMenuPause = 0x200;
constexpr std::uint32_t kInRoom = 0x1000;
constexpr std::uint32_t kDrawSubmitted = 0x10000;
constexpr std::uint32_t kSuspendRequested = 0x20000;
constexpr std::uint32_t kSuspended = 0x40000;
constexpr std::uint32_t kFrameRate30 = 0x200000;
constexpr std::uint32_t kBusy = 0x400000;
constexpr std::uint32_t kEventSoundSync = 0x40000000;

// Word 14 bit set from the stored option word at start-up.
constexpr std::uint32_t kWord14StoredOption = 0x4;

std::atomic<std::uint32_t>& Word(int index);

namespace detail {
// Hidden: read at its own address, not through the offset table of a
// position-independent build.
[[gnu::visibility("hidden")]] extern std::atomic<std::uint32_t> gWords[kWordCount];
} // namespace detail

// Word kIndex, its range checked when compiled: read inline, with no call.
template <int kIndex>
inline std::atomic<std::uint32_t>& FixedWord()
{
    static_assert(kIndex >= 0 && kIndex < kWordCount, "no such flag word");
    return detail::gWords[kIndex];
}

inline std::uint32_t Get(int word) { return Word(word).load(std::memory_order_acquire); }
inline void Store(int word, std::uint32_t value) { Word(word).store(value, std::memory_order_release); }
inline void SetBits(int word, std::uint32_t mask) { Word(word).fetch_or(mask, std::memory_order_acq_rel); }
inline void ClearBits(int word, std::uint32_t mask) { Word(word).fetch_and(~mask, std::memory_order_acq_rel); }
inline bool Test(int word, std::uint32_t mask) { return (Get(word) & mask) != 0; }

// Clears words [first, first + count).
void ClearWords(int first, int count);

// Bit n of the bit set that starts at word 10, counted from the most
// significant bit of each word (bit 0 is 0x80000000 of word 10); false (and
// reported) past the last word.
bool TestBit(int n);
// The same for the bit set that starts at word 18 (bit 0 is 0x80000000 of
// word 18).
bool TestBitFromWord18(int n);
// The objects' name for the test above.
inline bool TestBit2(int n) { return TestBitFromWord18(n); }
// The same for the bit set that starts at word 14 (bit 30 is 0x2 of word
// 14, the bit that stops the elements' input-mode tracking).
bool TestBitB(int n);
// The same for the game-state bit set that starts at word 6: 1 or 0.
int TestStateBit(std::uint32_t n);

// Sets or clears bit n of word 14 and the words after it, counted from the
// most significant bit (bit 29 is 0x4 of word 14).
void SetWord14Bit(int n, bool on);

} // namespace GameFlags

// The application flag word (GameFlags word 2) under the name other code uses.
inline std::atomic<std::uint32_t>& AppFlags() { return GameFlags::Word(2); }
