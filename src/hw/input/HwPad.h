#pragma once
// Game pads: the pad frame record, reading and converting the four pads,
// vibration requests, and the platform-level input entry points that also
// drive the keyboard and mouse.

#include <cstdint>

namespace Platform {
struct PadRawState;
}

namespace Hw {

constexpr int kPadCount = 4;
constexpr int kPadAnalogAxes = 6;
constexpr int kPadHistory = 4;

// Pad frame record bits.
enum ePadBit : std::uint32_t {
    kPadLeft = 0x1,
    kPadRight = 0x2,
    kPadDown = 0x4,
    kPadUp = 0x8,
    kPadA = 0x10,
    kPadB = 0x20,
    kPadX = 0x40,
    kPadY = 0x80,
    kPadStart = 0x100,
    kPadBack = 0x200,
    kPadL1 = 0x400,
    kPadL2 = 0x800,
    kPadL3 = 0x1000,
    kPadR1 = 0x2000,
    kPadR2 = 0x4000,
    kPadR3 = 0x8000,
    kPadLeftStickLeft = 0x10000,
    kPadLeftStickRight = 0x20000,
    kPadLeftStickUp = 0x40000,
    kPadLeftStickDown = 0x80000,
    kPadRightStickLeft = 0x100000,
    kPadRightStickRight = 0x200000,
    kPadRightStickUp = 0x400000,
    kPadRightStickDown = 0x800000,
    kPadDpadAnyLeft = 0x1000000,
    kPadDpadAnyRight = 0x2000000,
    kPadDpadAnyDown = 0x4000000,
    kPadDpadAnyUp = 0x8000000,
};

// Sticks about -1000..1000 with Y positive downwards, triggers 0..1000.
struct cPadState {
    std::uint32_t down;
    std::uint32_t pressed;
    std::uint32_t released;
    std::uint32_t repeat;
    float leftX;
    float leftY;
    float rightX;
    float rightY;
    float leftTrigger;
    float rightTrigger;
    std::uint32_t repeatCounter;
    // Bit a set while analog axis a is latched for flick presses.
    std::uint32_t flickLatch;
    // Per analog axis (leftX, leftY, rightX, rightY, leftTrigger,
    // rightTrigger) the last four values, newest first.
    float history[kPadAnalogAxes][kPadHistory];

    static void Clear(cPadState& padState) { padState = cPadState{}; }
};

// Platform start-up, per-frame device step and shut-down.
int InputStartup();
void InputUpdate(int vibrationAllowed);
void InputShutdown();

int PadStartup();
void PadUpdate(int vibrationAllowed);
// Fills the record of a logical pad; returns whether it is connected.
int ReadPad(cPadState& padState, int pad);
int IsPadConnected(int pad);
// Adds to a device read the buttons and triggers that read as these record
// bits (the d-pad, the buttons, L2 and R2; the stick bits come from the
// thumbs).
void AddRecordBitsToRead(Platform::PadRawState& raw, std::uint32_t bits);
// Edge and repeat rule on the first five words of a pad record.
void UpdateButtonEdges(cPadState& record, std::uint32_t bits);

// Axis groups: 0 left stick, 1 right stick, 2 left trigger, 3 right trigger.
constexpr int kPadAxisGroups = 4;
constexpr int kPadAllAxisGroups = 5;
void SetPadAxisParams(float scale, float deadZone, float threshold, float flickMargin, int group);
void SetPadRepeat(int delay, int interval);

void SetPadVibrationAllowed(int pad, int on);
void SetAllPadsVibrationAllowed(int on);
int IsPadVibrationAllowed(int pad);
void SelectVibrationSlot(int pad, int slot);
void StopPadVibration(int pad);
float GetPadVibrationLeft(int pad);
float GetPadVibrationRight(int pad);
// The same by motor: low frequency (left) and high frequency (right).
inline float GetPadVibrationLow(int pad) { return GetPadVibrationLeft(pad); }
inline float GetPadVibrationHigh(int pad) { return GetPadVibrationRight(pad); }

// Logical to physical pad; the identity until the game installs its own.
using PadSwapFn = int (*)(int pad);
void SetPadSwap(PadSwapFn swap);

} // namespace Hw

// Vibration request of game code. left (low-frequency motor) and right are
// clamped to [0, 1]; frames is how many further frames it lasts, negative
// for until stopped. Mode 1: only when both are at least the current ones;
// 2: when either is; 3: when the summed squares are; other: always.
void SetPadVibration(int pad, float left, float right, int frames, int mode);
// Every pending vibration request of the pad cancelled at once.
void ClearPadVibration(int pad);
