#pragma once
// A holder of one HUD element laid out for the text language. Stand-in
// for the counter element (HudId 4) until the HUD parts exist: the value
// sent to its part 10 and the language it was laid out for are kept.

#include <cstdint>

class HudElementHolder {
public:
    static constexpr std::uint32_t kCounterId = 4;
    static constexpr int kPriority = 255;
    static constexpr int kLayoutPart = 18;
    static constexpr int kValuePart = 10;
    static constexpr int kPatternCell = 3;

    // Creates element 4 at priority 255 for the language.
    void CreateCounter(int language);
    // Re-lays the element out when the language changed; 1 when it did.
    int Relayout(int language);
    void Release();
    void SetCounter(int value);

    int IsHeld() const { return held; }
    int Value() const { return value; }
    int Language() const { return language; }
    int Layouts() const { return layouts; }

private:
    int held = 0;
    int value = 0;
    int language = -1;
    int layouts = 0;
};
