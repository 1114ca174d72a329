#pragma once
// The play state of a layout object: 64 bits in two words. Word 0 holds the
// object's state bits (kUpdated ... kFrozen); the channel bits are numbered
// 0..63 from the most significant bit of word 0 (bit n: word n / 32, mask
// 0x80000000 >> n % 32) and lie from bit 22 on, below every state bit.

#include <cstdint>
#include <initializer_list>

// Channel bit n as one 64-bit value (bit n at 1 << (63 - n)), and a set of
// them.
constexpr std::uint64_t IdPlayBit(int n)
{
    return std::uint64_t{1} << (63 - n);
}
constexpr std::uint64_t IdPlayMask(std::initializer_list<int> bits)
{
    std::uint64_t m = 0;
    for (int n : bits)
        m |= IdPlayBit(n);
    return m;
}

struct IdPlayState {
    // State bits of word 0.
    static constexpr std::uint32_t kUpdated = 0x80000000u;
    static constexpr std::uint32_t kPlaying = 0x40000000u;
    static constexpr std::uint32_t kReverse = 0x20000000u;
    static constexpr std::uint32_t kStopped = 0x10000000u;
    static constexpr std::uint32_t kFadeOut = 0x8000000u;
    static constexpr std::uint32_t kFadeIn = 0x4000000u;
    static constexpr std::uint32_t kFadeDone = 0x2000000u;
    static constexpr std::uint32_t kSecondFadeOut = 0x1000000u;
    static constexpr std::uint32_t kSecondFadeIn = 0x800000u;
    static constexpr std::uint32_t kSecondFadeDone = 0x400000u;
    static constexpr std::uint32_t kTextureMissingA = 0x200000u;
    static constexpr std::uint32_t kCellMissingA = 0x100000u;
    static constexpr std::uint32_t kTextureMissingB = 0x80000u;
    static constexpr std::uint32_t kCellMissingB = 0x40000u;
    static constexpr std::uint32_t kModeApplied = 0x20000u;
    static constexpr std::uint32_t kInvisible = 0x10000u;
    static constexpr std::uint32_t kHiddenByDisplay = 0x8000u;
    static constexpr std::uint32_t kInactive = 0x4000u;
    static constexpr std::uint32_t kBatched = 0x2000u;
    static constexpr std::uint32_t kDrawn = 0x1000u;
    static constexpr std::uint32_t kModeHidden = 0x800u;
    static constexpr std::uint32_t kFrozen = 0x400u;

    // Channel bits: on, second, ended.
    enum eBit : int {
        kCellA = 22, kCellASecond, kCellAEnded,
        kRandomA = 25, kRandomASecond,
        kCellB = 27, kCellBSecond, kCellBEnded,
        kRandomB = 30, kRandomBSecond,
        kPosition = 32, kPositionSecond, kPositionEnded,
        kPositionJitterX = 35, kPositionJitterY,
        kRotationX = 37, kRotationXSecond, kRotationXEnded,
        kRotationY = 40, kRotationYSecond, kRotationYEnded,
        kRotationZ = 43, kRotationZSecond, kRotationZEnded,
        kScale = 46, kScaleSecond, kScaleEnded,
        kScaleJitterX = 49, kScaleJitterY,
        kColour = 51, kColourSecond, kColourEnded,
        kAlpha = 54, kAlphaSecond, kAlphaEnded,
        kAlphaJitter = 57, kScroll, kEmitter, kGridBurst,
    };

    // The 19 on bits, the 11 second bits and the 9 ended bits the play
    // modes set and clear.
    static constexpr std::uint64_t kOnBits =
        IdPlayMask({kCellA, kRandomA, kCellB, kRandomB, kPosition, kPositionJitterX, kPositionJitterY, kScale,
              kScaleJitterX, kScaleJitterY, kRotationX, kRotationY, kRotationZ, kColour, kAlpha, kAlphaJitter,
              kScroll, kEmitter, kGridBurst});
    static constexpr std::uint64_t kSecondBits =
        IdPlayMask({kCellASecond, kRandomASecond, kCellBSecond, kRandomBSecond, kPositionSecond, kScaleSecond,
              kRotationXSecond, kRotationYSecond, kRotationZSecond, kColourSecond, kAlphaSecond});
    static constexpr std::uint64_t kEndedBits = IdPlayMask({kCellAEnded, kCellBEnded, kPositionEnded, kScaleEnded,
                                                      kRotationXEnded, kRotationYEnded, kRotationZEnded,
                                                      kColourEnded, kAlphaEnded});

    std::uint32_t words[2] = {};

    std::uint64_t Get() const { return (std::uint64_t{words[0]} << 32) | words[1]; }
    void Put(std::uint64_t v)
    {
        words[0] = static_cast<std::uint32_t>(v >> 32);
        words[1] = static_cast<std::uint32_t>(v);
    }
    bool Test(int n) const { return (Get() & IdPlayBit(n)) != 0; }
    void Set(int n) { SetMask(IdPlayBit(n)); }
    void Clear(int n) { ClearMask(IdPlayBit(n)); }
    void SetTo(int n, bool on) { on ? Set(n) : Clear(n); }
    void SetMask(std::uint64_t m) { Put(Get() | m); }
    void ClearMask(std::uint64_t m) { Put(Get() & ~m); }

    // State bits of word 0.
    bool Has(std::uint32_t state) const { return (words[0] & state) != 0; }
    void Raise(std::uint32_t state) { words[0] |= state; }
    void Lower(std::uint32_t state) { words[0] &= ~state; }
};
