#pragma once
// The scripted pad (a key of the developer settings file that this project
// adds): "[DEV_PAD] start frames bits x y ..." holds, on pad 0, the frame
// record bits `bits` (hex) and the left stick (x, y from -1 to 1, y away
// from the player) from frame `start` of play for `frames` frames; steps
// may overlap, their bits add up and the later step's stick holds. The
// pad is a device over the real one, read by the input layer as a pad
// would be, so the presses and releases come from its edges. Without the
// key nothing changes. Game task and input poll (one thread).

#include <cstdint>

namespace DevPad {

constexpr int kMaxSteps = 32;

struct cStep {
    int start = 0;
    int frames = 0;
    std::uint32_t bits = 0;
    float x = 0.0f, y = 0.0f;
};

// Reads the key; with steps, lays the scripted pad over the input device.
void Configure();
// Once a game frame: counts the frames of play.
void Step();
// Takes the scripted pad away again.
void End();

// The steps of a "[DEV_PAD]" value (at most kMaxSteps); -1 when malformed.
int ParseSteps(const char* text, cStep* out, int capacity);
// The bits and the stick of the steps at frame `frame`; 0 when none holds.
int StateAt(const cStep* steps, int count, int frame, std::uint32_t* bits, float* x, float* y);

} // namespace DevPad
