#pragma once
// The game-over room's prop es0075: commands 7 (shown) and 8 (its closing
// motion), the motion's frame and the end word it raises once the closing
// motion has played. Least form until the prop exists: one record for the
// room's one prop; command 8 ends the motion at once unless a test holds it
// and steps its frames. Game task only.

#include <cstdint>

class cObj;

namespace es0075 {

constexpr std::uint32_t kId = 0xb0075;
constexpr int kShow = 7;
constexpr int kClose = 8;

struct cState {
    int command = 0;
    float frame = 0.0f;
    int endWord = 0;
    bool motionHeld = false;
};
cState& State();
void Reset();

// Nothing for null.
void SetCommand(cObj* prop, int command);
// 0 for null.
int EndWord(const cObj* prop);
float MotionFrame(const cObj* prop);

} // namespace es0075
