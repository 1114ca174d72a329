#pragma once
// A game controller of SDL's own making for runs without a pad: attached
// when ZORVANE_VIRTUAL_PAD names a file, it holds the states of the lines
// appended to that file while the program runs, and SDL reads it as it
// reads a pad plugged in. A line is "FRAMES NAME ...": the pad holds the
// named buttons (SDL's names: a, b, x, y, back, start, leftstick,
// rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)
// and axes ("leftx=-32768"; sticks -32768..32767 with y down, triggers
// 0..32767) for FRAMES pad reads, then rests; FRAMES 0 holds until the next
// line. The log shows "[VirtualPad] step N: LINE" as line N begins and
// "[VirtualPad] step N done" as it ends. Used by the SDL input device only.

#include <cstddef>
#include <cstdint>

namespace Platform {

constexpr const char* kVirtualPadVariable = "ZORVANE_VIRTUAL_PAD";
// SDL's standard buttons (its numbers 0..14) and its six axes.
constexpr int kVirtualPadButtons = 15;
constexpr int kVirtualPadAxes = 6;

// What one line holds: FRAMES (0: until the next line), the buttons by
// SDL's numbers and the axes in the controller's range.
struct VirtualPadLine {
    long frames = 0;
    bool buttons[kVirtualPadButtons] = {};
    std::int16_t axes[kVirtualPadAxes] = {};
};

// A line's text (size bytes, no line end) into out; false when it is not
// FRAMES followed by names and axis=value pairs.
bool ParseVirtualPadLine(const char* text, std::size_t size, VirtualPadLine& out);

// After SDL's game controllers have started: attaches the pad when the
// variable names a file that opens.
void VirtualPadStart();
// Once a frame, before the pads are read: takes the lines appended since
// the last step and moves the script on by a frame.
void VirtualPadStep();
// Detaches the pad and closes its file.
void VirtualPadStop();

} // namespace Platform
