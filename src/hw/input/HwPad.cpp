/*
 * Polls four pads once per frame and converts their raw state into button bits, scaled axes and
 * edges, while vibration requests travel the other way to the motors. PadUpdate stores the raw
 * reads in gPads, and ReadPad later converts one into a record the caller keeps between frames.
 * Callers name logical pads, and PadSwap picks the physical entry. Requests only change a slot
 * under gVibrationLock; the motors are driven from PadUpdate. InputStartup has to run first, since
 * it sets the axis parameters and opens the devices.
 */
#include "hw/input/HwPad.h"

#include "hw/input/HwController.h"
#include "hw/input/HwKeyState.h"
#include "hw/input/HwKeyboard.h"
#include "platform/input/InputDevice.h"

#include <cmath>
#include <cstring>
#include <mutex>

namespace Hw {
namespace {

constexpr float kDefaultScale = 1000.0f;
constexpr float kDefaultDeadZone = 400.0f;
constexpr float kDefaultThreshold = 600.0f;
constexpr std::uint32_t kDefaultPadRepeatDelay = 20;
constexpr std::uint32_t kDefaultPadRepeatInterval = 6;
constexpr float kMotorFull = 65535.0f;

// A positive frames counts down once per PadUpdate, and 0 marks the last frame to be played. A
// request with frames 2 is therefore sent on three updates and gone on the fourth; a negative
// count is never lowered.
struct cVibrationSlot {
    float left;
    float right;
    std::int32_t frames;
};

// State of one physical pad. Only the slot at slotIndex is played and counted down, and lastLeft
// and lastRight hold the strengths the device last accepted.
struct PadDevice {
    Platform::PadRawState state;
    std::uint32_t connected;
    std::uint32_t vibrationAllowed;
    std::uint32_t slotIndex;
    cVibrationSlot slots[2];
    float lastLeft;
    float lastRight;
    // 1 while the platform controller feeds this pad.
    std::uint32_t controllerActive;
};

struct cAxisParams {
    float scale;
    float deadZone;
    float threshold;
    float flickMargin;
};

PadDevice gPads[kPadCount];
// The vibration slots: game objects ask for vibration from their phases on
// any worker, and a request compares with the slot before it writes.
std::mutex gVibrationLock;
cAxisParams gAxis[kPadAxisGroups];
std::uint32_t gPadDelay = kDefaultPadRepeatDelay;
std::uint32_t gPadInterval = kDefaultPadRepeatInterval;
PadSwapFn gPadSwap = nullptr;

// A swap result outside 0..3 falls back to the pad itself, which keeps the index into gPads in
// range as long as the argument is.
int PadSwap(int pad)
{
    const int p = gPadSwap ? gPadSwap(pad) : pad;
    return (p >= 0 && p < kPadCount) ? p : pad;
}

PadDevice* DeviceOf(int pad)
{
    if (pad < 0 || pad >= kPadCount)
        return nullptr;
    return &gPads[PadSwap(pad)];
}

// NaN fails the first comparison and becomes 0.
float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// The two divisors make both ends reach full scale: with scale 1000, -32768 gives -1000 and 32767
// gives 1000.
float ConvertAxis(float v, float scale)
{
    constexpr float kNegative = 1.0f / 32768.0f;
    constexpr float kPositive = 1.0f / 32767.0f;
    return v * scale * (v < 0.0f ? kNegative : kPositive);
}

// The zone is a circle around the centre and cuts both axes together. With 400, (300, 200) has
// 130000 < 160000 and is zeroed, while (300, 300) has 180000 and passes unchanged.
void ApplyDeadZone(float& x, float& y, float deadZone)
{
    if (x * x + y * y < deadZone * deadZone)
        x = y = 0.0f;
}

// With scale 1000 and dead zone 400, a value of 101 gives about 396 and reads as 0, while 128
// gives about 502 and is kept, though still under the default press threshold of 600.
float ConvertTrigger(std::uint8_t value, const cAxisParams& params)
{
    constexpr float kByte = 1.0f / 255.0f;
    const float t = static_cast<float>(value) * params.scale * kByte;
    return params.deadZone > std::fabs(t) ? 0.0f : t;
}

// The shifts rely on ePadBit listing left, right, up, down in that order for each stick. Each axis
// is tested alone, so a diagonal can set two bits.
std::uint32_t StickBits(float x, float y, float threshold, std::uint32_t left)
{
    std::uint32_t bits = 0;
    if (x <= -threshold)
        bits |= left;
    if (x >= threshold)
        bits |= left << 1;
    if (y <= -threshold)
        bits |= left << 2;
    if (y >= threshold)
        bits |= left << 3;
    return bits;
}

struct cButtonBit {
    std::uint16_t from;
    std::uint32_t to;
};

// The device buttons and the record bits they give (the first of the
// d-pad's one-direction bits besides).
constexpr cButtonBit kButtonBits[] = {
    {Platform::kPadStart, kPadStart}, {Platform::kPadBack, kPadBack},
    {Platform::kPadLeftThumb, kPadL3}, {Platform::kPadRightThumb, kPadR3},
    {Platform::kPadLeftShoulder, kPadL1}, {Platform::kPadRightShoulder, kPadR1},
    {Platform::kPadA, kPadA}, {Platform::kPadB, kPadB}, {Platform::kPadX, kPadX}, {Platform::kPadY, kPadY},
    {Platform::kPadDpadLeft, kPadDpadAnyLeft}, {Platform::kPadDpadRight, kPadDpadAnyRight},
    {Platform::kPadDpadDown, kPadDpadAnyDown}, {Platform::kPadDpadUp, kPadDpadAnyUp},
};
constexpr cButtonBit kDpadBits[] = {
    {Platform::kPadDpadUp, kPadUp},
    {Platform::kPadDpadDown, kPadDown},
    {Platform::kPadDpadLeft, kPadLeft},
    {Platform::kPadDpadRight, kPadRight},
};

std::uint32_t ButtonBits(std::uint16_t b)
{
    std::uint32_t m = 0;
    for (const cButtonBit& e : kDpadBits)
        if (b & e.from) {
            // Stops at the first match, so up and left held together give only kPadUp here, while
            // the loop below still sets both kPadDpadAnyUp and kPadDpadAnyLeft.
            m |= e.to;
            break;
        }
    for (const cButtonBit& e : kButtonBits)
        if (b & e.from)
            m |= e.to;
    return m;
}

// Extra press of an analog axis that grows fast again while its bit is held;
// h is the axis history before this frame's value is added.
void FlickRepress(cPadState& s, int axis, int group, std::uint32_t positive, std::uint32_t negative,
                  std::uint32_t& acc)
{
    const cAxisParams& params = gAxis[group];
    if (params.flickMargin <= 0.0f)
        return;
    const float* h = s.history[axis];
    int grow = 0;
    bool shrink = false;
    // h[i] is newer than h[j]. Growth needs the same sign and a gain of at least flickMargin;
    // shrink means the value fell or changed sign somewhere in the window.
    for (int i = 0; i < kPadHistory; ++i) {
        for (int j = i + 1; j < kPadHistory; ++j) {
            if (grow == 0 && h[i] * h[j] >= 0.0f && std::fabs(h[i]) - std::fabs(h[j]) >= params.flickMargin)
                grow = h[i] > 0.0f ? 1 : -1;
            if (h[i] * h[j] < 0.0f || std::fabs(h[i]) < std::fabs(h[j]))
                shrink = true;
        }
    }
    // The latch allows one extra press per push. An ordinary press sets it, and only a shrinking
    // history without growth clears it. With margin 200 and threshold 600, easing from 900 to 700
    // clears it, and once 950 has entered the history the gain of 250 adds a press.
    const std::uint32_t latch = 1u << axis;
    if (s.pressed & (positive | negative)) {
        s.flickLatch |= latch;
        return;
    }
    if (grow == 0) {
        if (shrink)
            s.flickLatch &= ~latch;
        return;
    }
    if (s.flickLatch & latch)
        return;
    if (std::fabs(h[0]) > params.threshold)
        acc |= grow > 0 ? positive : negative;
    s.flickLatch |= latch;
}

void ConvertPad(cPadState& s, const Platform::PadRawState& raw)
{
    s.leftX = ConvertAxis(raw.thumbLX, gAxis[0].scale);
    // Negated so that positive is downwards, as the stick bits expect. A raw -32768 becomes 32768
    // and so ends slightly above full scale, at about 1000.03.
    s.leftY = ConvertAxis(-static_cast<float>(raw.thumbLY), gAxis[0].scale);
    s.rightX = ConvertAxis(raw.thumbRX, gAxis[1].scale);
    s.rightY = ConvertAxis(-static_cast<float>(raw.thumbRY), gAxis[1].scale);
    ApplyDeadZone(s.leftX, s.leftY, gAxis[0].deadZone);
    ApplyDeadZone(s.rightX, s.rightY, gAxis[1].deadZone);

    std::uint32_t m = ButtonBits(raw.buttons);
    m |= StickBits(s.leftX, s.leftY, gAxis[0].threshold, kPadLeftStickLeft);
    m |= StickBits(s.rightX, s.rightY, gAxis[1].threshold, kPadRightStickLeft);
    s.leftTrigger = ConvertTrigger(raw.leftTrigger, gAxis[2]);
    s.rightTrigger = ConvertTrigger(raw.rightTrigger, gAxis[3]);
    if (s.leftTrigger >= gAxis[2].threshold)
        m |= kPadL2;
    if (s.rightTrigger >= gAxis[3].threshold)
        m |= kPadR2;
    // Has to come before the flick checks: it rewrites pressed and repeat, and FlickRepress needs
    // this frame's presses to set its latch.
    UpdateButtonEdges(s, m);

    std::uint32_t acc = 0;
    FlickRepress(s, 0, 0, kPadLeftStickRight, kPadLeftStickLeft, acc);
    FlickRepress(s, 1, 0, kPadLeftStickDown, kPadLeftStickUp, acc);
    FlickRepress(s, 2, 1, kPadRightStickRight, kPadRightStickLeft, acc);
    FlickRepress(s, 3, 1, kPadRightStickDown, kPadRightStickUp, acc);
    FlickRepress(s, 4, 2, kPadL2, 0, acc);
    FlickRepress(s, 5, 3, kPadR2, 0, acc);
    // The extra presses go into pressed and repeat but not down, and the counter restarts so that
    // auto-repeat waits the full delay again.
    if (acc) {
        s.pressed |= acc;
        s.repeat |= acc;
        s.repeatCounter = 0;
    }
}

void ClearDisconnectedPad(cPadState& s)
{
    s.leftX = s.leftY = s.rightX = s.rightY = s.leftTrigger = s.rightTrigger = 0.0f;
    // Going through the edge rule with no bits makes buttons held at the moment of disconnection
    // come out as released once.
    UpdateButtonEdges(s, 0);
}

} // namespace

// The chain stops at the first failure, and the keyboard and mouse refuse to open without the
// interface. What was already created stays until InputShutdown.
int InputStartup()
{
    return CreateDirectInput() && PadStartup() && CreateKeyboard() && CreateMouse();
}

void InputUpdate(int vibrationAllowed)
{
    PadUpdate(vibrationAllowed);
    KeyboardRead();
    MouseRead();
}

// The interface goes last, because ReleaseKeyboard may still have to call the device.
void InputShutdown()
{
    ReleaseMouse();
    ReleaseKeyboard();
    ReleaseDirectInput();
}

int PadStartup()
{
    // Wipes the vibrationAllowed flags too, so they have to be set again after this.
    std::memset(gPads, 0, sizeof(gPads));
    // A flick margin of 0 keeps FlickRepress switched off until another value is set.
    SetPadAxisParams(kDefaultScale, kDefaultDeadZone, kDefaultThreshold, 0.0f, kPadAllAxisGroups);
    SetPadRepeat(kDefaultPadRepeatDelay, kDefaultPadRepeatInterval);
    SetAllPadsVibrationAllowed(1);
    ControllerStartup();
    return 1;
}

// Runs once per frame, since each call also uses up one frame of the active vibration slot.
void PadUpdate(int vibrationAllowed)
{
    Platform::cInputDevice& device = GetInputDevice();
    ControllerRefresh();
    for (int pad = 0; pad < kPadCount; ++pad) {
        const int p = PadSwap(pad);
        PadDevice& d = gPads[p];
        d.connected = device.ReadPad(p, d.state);
        ControllerMerge(d.state, d.connected, d.controllerActive, p);
        float l, r;
        {
            std::lock_guard<std::mutex> hold(gVibrationLock);
            cVibrationSlot& s = d.slots[d.slotIndex];
            // A pad that may not vibrate loses its request for good. The vibrationAllowed argument
            // below only mutes the output, and the slot keeps counting down meanwhile.
            if (!d.vibrationAllowed || d.controllerActive)
                s.left = s.right = 0.0f;
            l = vibrationAllowed ? s.left : 0.0f;
            r = vibrationAllowed ? s.right : 0.0f;
            // Checked after l and r were taken, so a request with frames 0 is still played once.
            if (s.frames == 0)
                s.left = s.right = 0.0f;
            else if (s.frames > 0)
                --s.frames;
        }
        // The motors are called only on a change and outside the lock. If the device refuses, the
        // last values stay as they were and the next update tries again.
        if (l != d.lastLeft || r != d.lastRight) {
            const auto low = static_cast<std::uint16_t>(l * kMotorFull);
            const auto high = static_cast<std::uint16_t>(r * kMotorFull);
            if (device.SetPadMotors(p, low, high)) {
                d.lastLeft = l;
                d.lastRight = r;
            }
        }
    }
}

// Call it once per frame for a record, as it advances the repeat counter and the axis history. A
// pad number out of range returns 0 and leaves the record untouched.
int ReadPad(cPadState& padState, int pad)
{
    const PadDevice* d = DeviceOf(pad);
    if (!d)
        return 0;
    if (d->connected)
        ConvertPad(padState, d->state);
    else
        ClearDisconnectedPad(padState);
    // Pushed after ConvertPad, because the flick check must see the history without this frame's
    // values. The shift runs from the oldest entry so that none is overwritten before it is
    // copied.
    const float values[kPadAnalogAxes] = {padState.leftX, padState.leftY, padState.rightX,
                                          padState.rightY, padState.leftTrigger, padState.rightTrigger};
    for (int a = 0; a < kPadAnalogAxes; ++a) {
        float* h = padState.history[a];
        h[3] = h[2];
        h[2] = h[1];
        h[1] = h[0];
        h[0] = values[a];
    }
    return static_cast<int>(d->connected);
}

int IsPadConnected(int pad)
{
    const PadDevice* d = DeviceOf(pad);
    return d ? static_cast<int>(d->connected) : 0;
}

// Works backwards through the same tables as ButtonBits, so kPadUp and kPadDpadAnyUp both press
// the device's up button. A trigger is set to 255, which converts to the full scale and so gives
// its bit again while the threshold is not above the scale.
void AddRecordBitsToRead(Platform::PadRawState& raw, std::uint32_t bits)
{
    auto add = [&raw, bits](const cButtonBit& e) {
        if ((bits & e.to) != 0)
            raw.buttons = static_cast<std::uint16_t>(raw.buttons | e.from);
    };
    for (const cButtonBit& e : kDpadBits)
        add(e);
    for (const cButtonBit& e : kButtonBits)
        add(e);
    if ((bits & kPadL2) != 0)
        raw.leftTrigger = 255;
    if ((bits & kPadR2) != 0)
        raw.rightTrigger = 255;
}

void UpdateButtonEdges(cPadState& record, std::uint32_t bits)
{
    const std::uint32_t previous = record.down;
    record.down = bits;
    ApplyEdgeRule(&record.down, &previous, &record.pressed, &record.released, &record.repeat, 1,
                  record.repeatCounter, gPadDelay, gPadInterval);
}

// A group that is neither 0..3 nor kPadAllAxisGroups, such as 4, changes nothing.
void SetPadAxisParams(float scale, float deadZone, float threshold, float flickMargin, int group)
{
    for (int g = 0; g < kPadAxisGroups; ++g)
        if (group == g || group == kPadAllAxisGroups)
            gAxis[g] = cAxisParams{scale, deadZone, threshold, flickMargin};
}

void SetPadRepeat(int delay, int interval)
{
    gPadDelay = static_cast<std::uint32_t>(delay);
    gPadInterval = static_cast<std::uint32_t>(interval);
}

void SetPadVibrationAllowed(int pad, int on)
{
    if (PadDevice* d = DeviceOf(pad))
        d->vibrationAllowed = on != 0;
}

void SetAllPadsVibrationAllowed(int on)
{
    for (PadDevice& d : gPads)
        d.vibrationAllowed = on != 0;
}

int IsPadVibrationAllowed(int pad)
{
    const PadDevice* d = DeviceOf(pad);
    return d ? static_cast<int>(d->vibrationAllowed) : 0;
}

// The slot left behind keeps its request and remaining frames frozen until it is selected again.
// Indexes other than 0 and 1 are ignored.
void SelectVibrationSlot(int pad, int slot)
{
    PadDevice* d = DeviceOf(pad);
    if (d && slot >= 0 && slot <= 1) {
        std::lock_guard<std::mutex> hold(gVibrationLock);
        d->slotIndex = static_cast<std::uint32_t>(slot);
    }
}

// Empties both slots, not just the active one; the motors stop when the next PadUpdate sees the
// change.
void StopPadVibration(int pad)
{
    if (PadDevice* d = DeviceOf(pad)) {
        std::lock_guard<std::mutex> hold(gVibrationLock);
        std::memset(d->slots, 0, sizeof(d->slots));
    }
}

// Reports the strength held in the active slot, which can differ from what the motors get while
// output is muted.
float GetPadVibrationLeft(int pad)
{
    const PadDevice* d = DeviceOf(pad);
    std::lock_guard<std::mutex> hold(gVibrationLock);
    return d ? d->slots[d->slotIndex].left : 0.0f;
}

float GetPadVibrationRight(int pad)
{
    const PadDevice* d = DeviceOf(pad);
    std::lock_guard<std::mutex> hold(gVibrationLock);
    return d ? d->slots[d->slotIndex].right : 0.0f;
}

// The function should map the four pads one to one. PadUpdate walks logical pads, so a physical
// pad reached twice would be counted down twice and another would not be polled.
void SetPadSwap(PadSwapFn swap) { gPadSwap = swap; }

} // namespace Hw

void SetPadVibration(int pad, float left, float right, int frames, int mode)
{
    Hw::PadDevice* d = Hw::DeviceOf(pad);
    if (!d)
        return;
    left = Hw::Unit(left);
    right = Hw::Unit(right);
    // Held from the comparison through the write, so no other request can change the slot in
    // between.
    std::lock_guard<std::mutex> hold(Hw::gVibrationLock);
    Hw::cVibrationSlot& c = d->slots[d->slotIndex];
    bool write = true;
    // With 0.5 and 0.5 in the slot, a request of 0.6 and 0.2 fails mode 1, passes mode 2 and fails
    // mode 3, as 0.40 < 0.50. A request that passes replaces both strengths, and equal strength
    // passes, so repeating a request renews its frames.
    switch (mode) {
    case 1: write = left >= c.left && right >= c.right; break;
    case 2: write = left >= c.left || right >= c.right; break;
    case 3: write = left * left + right * right >= c.left * c.left + c.right * c.right; break;
    default: break;
    }
    if (write)
        c = Hw::cVibrationSlot{left, right, frames};
}

void ClearPadVibration(int pad)
{
    Hw::StopPadVibration(pad);
}
