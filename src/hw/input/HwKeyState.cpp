/*
 * Keeps keys as bit sets and derives press, release and auto-repeat bits by comparing a frame with
 * the one before. A frame runs BeginFrame, then SetDown for the keys, then EndFrame, which hands
 * the sets to ApplyEdgeRule. One repeat counter serves a whole record, so a change of one key
 * restarts the repeat of all that are held.
 */
#include "hw/input/HwKeyState.h"

#include "hw/input/KeyCode.h"

#include <cstring>

namespace Hw {

void ApplyEdgeRule(const std::uint32_t* down, const std::uint32_t* previous, std::uint32_t* pressed,
                   std::uint32_t* released, std::uint32_t* repeat, int words, std::uint32_t& repeatCounter,
                   std::uint32_t delay, std::uint32_t interval)
{
    bool changed = false;
    for (int i = 0; i < words; ++i) {
        const std::uint32_t diff = down[i] ^ previous[i];
        pressed[i] = diff & down[i];
        released[i] = diff & previous[i];
        repeat[i] = pressed[i];
        changed |= diff != 0;
    }
    if (changed) {
        repeatCounter = 0;
        return;
    }
    // With delay 20 and interval 6, held bits fire at count 20; at 26 the counter drops back to 20
    // and they fire again, so every sixth frame from then on.
    ++repeatCounter;
    bool fire = false;
    if (repeatCounter == delay) {
        fire = true;
    } else if (repeatCounter >= delay + interval) {
        repeatCounter -= interval;
        fire = true;
    }
    if (fire)
        for (int i = 0; i < words; ++i)
            repeat[i] |= down[i];
}

void cKeyState::Clear() { std::memset(this, 0, sizeof(*this)); }

void cKeyState::BeginFrame()
{
    std::memcpy(previous, down, sizeof(down));
    std::memset(down, 0, sizeof(down));
}

void cKeyState::EndFrame(std::uint32_t delay, std::uint32_t interval)
{
    ApplyEdgeRule(down, previous, pressed, released, repeat, kKeyWords, repeatCounter, delay, interval);
}

// Leaves previous alone, but the next BeginFrame copies the cleared down bit there, so a key still
// held then counts as newly pressed.
void cKeyState::Remove(int k)
{
    Set(down, k, false);
    Set(pressed, k, false);
    Set(released, k, false);
    Set(repeat, k, false);
}

void cKeyState::Set(std::uint32_t* set, int k, bool on)
{
    if (k < 0 || k >= kKeyCodeCount)
        return;
    // Key 33 lands in word 1 as 0x40000000.
    const std::uint32_t bit = 0x80000000u >> (k % 32);
    if (on)
        set[k / 32] |= bit;
    else
        set[k / 32] &= ~bit;
}

int cKeyState::Test(const std::uint32_t* set, int k)
{
    if (k < 0 || k >= kKeyCodeCount)
        return 0;
    return (set[k / 32] & (0x80000000u >> (k % 32))) != 0;
}

// Scans upwards by code, so the lowest repeating code wins, whichever key went down first.
int cKeyState::FirstTypedChar() const
{
    for (int k = 0; k < kKeyCodeCount; ++k) {
        if (!IsRepeat(k))
            continue;
        if (k >= 1 && k <= 127)
            return k;
        if (k >= kKeyPad0 && k <= kKeyPad9)
            return '0' + (k - kKeyPad0);
        switch (k) {
        case kKeyPadPlus: return '+';
        case kKeyPadMinus: return '-';
        case kKeyPadPeriod: return '.';
        case kKeyPadSlash: return '/';
        case kKeyPadStar: return '*';
        case kKeyPadEnter: return '\n';
        default: return k;
        }
    }
    return 0;
}

} // namespace Hw
