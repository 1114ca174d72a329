#pragma once
// The key state and mouse records the game reads, and the edge and repeat
// rule they share with the pad records.

#include <cstdint>

namespace Hw {

constexpr int kKeyWords = 7;

// Edge and repeat rule on bit sets of `words` words: pressed and released
// from down against previous, repeat = pressed, plus every down bit on the
// frame the unchanged count reaches delay and then every interval frames.
void ApplyEdgeRule(const std::uint32_t* down, const std::uint32_t* previous, std::uint32_t* pressed,
                   std::uint32_t* released, std::uint32_t* repeat, int words, std::uint32_t& repeatCounter,
                   std::uint32_t delay, std::uint32_t interval);

// Key k is bit (31 - k % 32) of word k / 32. Codes outside 0..203 read as
// not set and are never written.
class cKeyState {
public:
    std::uint32_t down[kKeyWords];
    std::uint32_t pressed[kKeyWords];
    std::uint32_t released[kKeyWords];
    std::uint32_t repeat[kKeyWords];
    std::uint32_t previous[kKeyWords];
    std::uint32_t repeatCounter;

    void Clear();
    // previous <- down, down <- nothing.
    void BeginFrame();
    void EndFrame(std::uint32_t delay, std::uint32_t interval);

    void SetDown(int k, bool on) { Set(down, k, on); }
    void SetPressed(int k) { Set(pressed, k, true); }
    void ClearPressed(int k) { Set(pressed, k, false); }
    void SetReleased(int k, bool on) { Set(released, k, on); }
    void SetRepeat(int k, bool on) { Set(repeat, k, on); }
    // Removes a key from down, pressed, released and repeat.
    void Remove(int k);

    int IsDown(int k) const { return Test(down, k); }
    int IsPressed(int k) const { return Test(pressed, k); }
    int IsReleased(int k) const { return Test(released, k); }
    int IsRepeat(int k) const { return Test(repeat, k); }

    // The character of the first key in the repeat set, or 0.
    int FirstTypedChar() const;

private:
    static void Set(std::uint32_t* set, int k, bool on);
    static int Test(const std::uint32_t* set, int k);
};

constexpr int kMouseButtons = 8;

class cMouseState {
public:
    // Bit i is mouse button i + 1.
    std::uint32_t down;
    std::uint32_t pressed;
    std::uint32_t released;
    std::uint32_t repeat;
    float cursorX;
    float cursorY;
    // Raw wheel delta of the last read (notches x 120).
    std::int32_t wheel;
    float moveX;
    float moveY;
    std::uint32_t repeatCounter;

    void Clear() { *this = cMouseState{}; }
};

} // namespace Hw
