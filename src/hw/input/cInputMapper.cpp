/*
 * Maps pads, keys and mouse to game buttons through a table of bindings and a table of pad masks.
 * Update, run after the polling, copies the source pad into the records, adds bound keys and mouse
 * motion, and picks the output page. Tick works on recordA: it rebuilds the masks, advances hold
 * times and gestures, measures the sticks and runs the click areas. The two share state: Update
 * maps keys with the masks as last built, and Tick times what Update left in recordA. Without a
 * source pad both clear the records and hold times and return 0.
 */
#include "hw/input/cInputMapper.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/HwKeyboard.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/input/StickAngleTable.h"
#include "hw/math/HwAngle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

cInputMapper gInputMapper;

namespace {

constexpr float kPi = Hw::kPi;
constexpr float kRunMagnitude = 1000.0f;
constexpr float kWalkMagnitude = 350.0f;
constexpr float kMouseStickScale = 24.0f;
constexpr float kCameraKeyStep = 600.0f;
constexpr float kStickBitLevel = 600.0f;
constexpr float kStickLimit = 1000.0f;
constexpr float kInputMagnitude = 300.0f;
constexpr float kPushMagnitude = 800.0f;
constexpr float kSwingMagnitude = 400.0f;

constexpr int kWalkButton = 25;
// The snapshot folds game button 2's keys in as bit 0x40; mouse motion is
// scaled to the stick.
constexpr int kSnapshotButton = 2;
constexpr std::uint32_t kSnapshotBit = 0x40;
constexpr float kSnapshotMouseScale = 100.0f;
constexpr int kCameraUp = 21, kCameraDown = 22, kCameraLeft = 23, kCameraRight = 24;
constexpr int kMoveA = 59; // up, down, left, right of recordA
constexpr int kMoveC = 54; // the same for recordC

struct cDefaultKeys {
    int button;
    int keys[4];
};

constexpr cDefaultKeys kDefaults[] = {
    {0, {kKeyMouse1, kKeyEnter}}, {1, {kKeyMouse2, kKeyRightShift}}, {2, {kKeyE, kKeyMouse3}},
    {3, {kKeySpace}}, {5, {kKeyLeftAlt}}, {7, {kKeyWheelDown, kKeyWheelUp}}, {8, {kKeyLeftShift}},
    {9, {kKeyF}}, {11, {kKeyQ}}, {12, {kKeyInsert}}, {14, {kKeyR}}, {15, {kKeyR}}, {16, {kKey1}},
    {17, {kKey2}}, {18, {kKey3}}, {19, {kKeyEscape}}, {20, {kKeyTab}}, {21, {kKeyHome}}, {22, {kKeyEnd}},
    {23, {kKeyDelete}}, {24, {kKeyPageDown}}, {25, {kKeyLeftCtrl}},
    {26, {kKeyEnter, kKeyPadEnter, kKeyMouse1}}, {27, {kKeyEscape, kKeyPad0, kKeyMouse2, kKeyBackspace}},
    {28, {kKeyHome}}, {29, {kKeyDelete}}, {30, {kKeySpace}}, {31, {kKeyTab}},
    {32, {kKeyLeftShift, kKeyRightShift}}, {33, {kKeyUp, kKeyPad8, kKeyWheelUp, kKeyW}},
    {34, {kKeyDown, kKeyPad2, kKeyWheelDown, kKeyS}}, {35, {kKeyLeft, kKeyPad4, kKeyMouse4, kKeyA}},
    {36, {kKeyRight, kKeyPad6, kKeyMouse5, kKeyD}}, {38, {kKeyTab}}, {39, {kKeyTab}},
    {40, {kKeyPageUp, kKeyE}}, {41, {kKeyInsert, kKeyQ}}, {42, {kKeySpace}}, {44, {kKeyLeftShift}},
    {45, {kKeyEnter}}, {47, {kKeyMouse1}}, {48, {kKeySpace}}, {49, {kKeyMouse2}}, {53, {kKeyLeftShift}},
    {54, {kKeyW}}, {55, {kKeyS}}, {56, {kKeyA}}, {57, {kKeyD}}, {58, {kKeyUnset}},
    {59, {kKeyW}}, {60, {kKeyS}}, {61, {kKeyA}}, {62, {kKeyD}},
};

struct cFixedMask {
    int button;
    std::uint32_t mask;
};

constexpr cFixedMask kFixedMasks[] = {
    {16, 0x1}, {17, 0x8}, {18, 0x2}, {19, 0x100}, {20, 0x200}, {26, 0x10}, {27, 0x20}, {28, 0x80},
    {29, 0x20000000}, {33, 0x8}, {34, 0x4}, {35, 0x1}, {36, 0x2}, {37, 0x100}, {38, 0x200}, {40, 0x2000},
    {41, 0x400}, {42, 0x10000000}, {46, 0x40}, {47, 0x80}, {48, 0x10}, {49, 0x20}, {50, 0x400},
    {51, 0x800}, {52, 0x2000}, {53, 0x4000},
};

// Buttons whose mask comes from the control scheme's action of the same number.
constexpr int kActionButtons[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13};

int MouseBit(int code) { return code >= kKeyMouse1 && code <= kKeyMouse8 ? code - kKeyMouse1 : -1; }

// ORs the mask of every bound key that is down, pressed, released or repeating.
void MapButtonKeys(const cInputMapper& m, Hw::cPadState& record, int first, int last, int slot)
{
    // Reads gKeyState alone; mouse buttons and wheel work as bindings because the polling copies
    // them into it. A button whose mask is 0 adds nothing.
    for (int b = first; b <= last; ++b) {
        const int key = m.bindings[b][slot];
        if (gKeyState.IsDown(key))
            record.down |= m.padMask[b];
        if (gKeyState.IsPressed(key))
            record.pressed |= m.padMask[b];
        if (gKeyState.IsReleased(key))
            record.released |= m.padMask[b];
        if (gKeyState.IsRepeat(key))
            record.repeat |= m.padMask[b];
    }
}

void MapMovement(const cInputMapper& m, Hw::cPadState& record, int first, int slot, float magnitude)
{
    const int up = m.bindings[first][slot], down = m.bindings[first + 1][slot];
    const int left = m.bindings[first + 2][slot], right = m.bindings[first + 3][slot];
    // Keys overwrite the pad's axis, with up ahead of down and left ahead of right. Each axis is
    // set in full, so up and right together at run speed give (1000, -1000), a length of about
    // 1414.
    if (gKeyState.IsDown(up)) {
        record.down |= Hw::kPadLeftStickUp;
        record.leftY = -magnitude;
    } else if (gKeyState.IsDown(down)) {
        record.down |= Hw::kPadLeftStickDown;
        record.leftY = magnitude;
    }
    if (gKeyState.IsDown(left)) {
        record.down |= Hw::kPadLeftStickLeft;
        record.leftX = -magnitude;
    } else if (gKeyState.IsDown(right)) {
        record.down |= Hw::kPadLeftStickRight;
        record.leftX = magnitude;
    }
    if (gKeyState.IsPressed(up))
        record.pressed |= Hw::kPadLeftStickUp;
    else if (gKeyState.IsPressed(down))
        record.pressed |= Hw::kPadLeftStickDown;
    if (gKeyState.IsPressed(left))
        record.pressed |= Hw::kPadLeftStickLeft;
    else if (gKeyState.IsPressed(right))
        record.pressed |= Hw::kPadLeftStickRight;
}

bool HasPadInput(const Hw::cPadState* pad) { return pad && (pad->down | pad->pressed | pad->repeat) != 0; }

int CountRunning(const float* timers, int count)
{
    return static_cast<int>(std::count_if(timers, timers + count, [](float t) { return t > 0.0f; }));
}

// Stamps the sector of angle g among `count` equal sectors.
void StampSector(float* timers, int count, float step, float g)
{
    constexpr float kSectorTime = 0.26666668f;
    int sector = count - 1;
    for (int i = 0; i < count; ++i) {
        // Takes the first sector whose upper edge reaches g + pi. With 8 sectors and g = 0.5 that
        // sum is 3.64, past edge 4 (3.14) and below edge 5 (3.93), so the index is 4. The last
        // sector is preset for when rounding leaves the final edge just short of the angle.
        if (static_cast<float>(i + 1) * step >= g + kPi) {
            sector = i;
            break;
        }
    }
    timers[sector] = kSectorTime;
}

} // namespace

int SanitizeBinding(std::int32_t code)
{
    // Codes 0 to 203 pass; 204, 205 and negative numbers all become kKeyNone.
    return (code >= 0 && code < Hw::kKeyCodeCount) ? code : kKeyNone;
}

int IsBindingDown(int code)
{
    // Codes 183 to 190 are read from the mouse record as bits 0 to 7. The wheel codes 191 and 192
    // lie outside that range and go to the key state.
    const int bit = MouseBit(code);
    if (bit >= 0)
        return (gMouseState.down >> bit) & 1;
    return gKeyState.IsDown(code);
}

int IsBindingPressed(int code)
{
    const int bit = MouseBit(code);
    if (bit >= 0)
        return (gMouseState.pressed >> bit) & 1;
    return gKeyState.IsPressed(code);
}

int IsBindingReleased(int code)
{
    const int bit = MouseBit(code);
    if (bit >= 0)
        return (gMouseState.released >> bit) & 1;
    return gKeyState.IsReleased(code);
}

bool AnyBinding(int button, int (*test)(int code))
{
    for (int slot = 0; slot < kBindingSlots; ++slot) {
        const int code = gInputMapper.GetBinding(button, slot);
        if (code != kKeyNone && test(code))
            return true;
    }
    return false;
}

float StickAngleOf(float x, float y)
{
    return StickAngle::Heading(x, y);
}

cInputMapper::cInputMapper()
{
    Clear();
    // Has to follow Clear, which zeroes it. While it is nonzero, UpdateHoldTimers leaves the hold
    // times alone.
    holdFreeze = 1;
    for (auto& row : bindings)
        for (std::int32_t& code : row)
            code = kKeyNone;
}

void cInputMapper::SetDefaults()
{
    for (auto& row : bindings)
        for (std::int32_t& code : row)
            code = kKeyNone;
    for (const cDefaultKeys& d : kDefaults)
        for (int slot = 0; slot < 4 && d.keys[slot] != 0; ++slot)
            bindings[d.button][slot] = d.keys[slot];
}

void cInputMapper::ResetBindings()
{
    constexpr int kResetSlots = 2;
    // Only the first two slots are reset. Button 33 gets kKeyUp and kKeyPad8 back, while whatever
    // is in its later slots stays.
    for (auto& row : bindings)
        for (int slot = 0; slot < kResetSlots; ++slot)
            row[slot] = kKeyNone;
    for (const cDefaultKeys& d : kDefaults)
        for (int slot = 0; slot < kResetSlots && d.keys[slot] != 0; ++slot)
            bindings[d.button][slot] = d.keys[slot];
}

int cInputMapper::GetBinding(int button, int slot) const
{
    if (button < 0 || button >= kGameButtonCount || slot < 0 || slot >= kBindingSlots)
        return kKeyNone;
    return bindings[button][slot];
}

void cInputMapper::SetBinding(int button, int slot, int code)
{
    if (button < 0 || button >= kGameButtonCount || slot < 0 || slot >= kBindingSlots)
        return;
    bindings[button][slot] = SanitizeBinding(code);
}

void cInputMapper::CopyBindings(const std::int32_t* stored, std::size_t count)
{
    // The stored words must cover every slot of every button, as the row stride is kBindingSlots,
    // though only slots 0 and 1 are taken.
    if (!stored || count < static_cast<std::size_t>(kGameButtonCount * kBindingSlots)) {
        HwDebugPrint("[cInputMapper] stored key bindings are missing or short (%zu words)", count);
        return;
    }
    for (int b = 0; b < kGameButtonCount; ++b) {
        for (int slot = 0; slot < 2; ++slot) {
            const std::int32_t code = stored[b * kBindingSlots + slot];
            bindings[b][slot] = SanitizeBinding(code);
            if (bindings[b][slot] != code && code != kKeyNone)
                HwDebugPrint("[cInputMapper] stored key %d of button %d is no key code", code, b);
        }
    }
}

const std::uint32_t* cInputMapper::GetButtons(int) const { return padMask; }

int cInputMapper::PadIndex() const
{
    for (int i = 0; i < Hw::kPadCount; ++i)
        if (sourcePad == &gPadState[i])
            return i;
    // Also the answer when the source is null or is none of the polled pads, so 0 does not prove a
    // match.
    return 0;
}

void cInputMapper::SetClickAreas(const cClickAreaSet* set, std::uint32_t timeout, std::uint32_t userData)
{
    // Only the pointer is kept, so the set and its areas have to live until they are replaced or
    // dropped. RunClickAreas takes one off the timeout before testing it: 3 allows two calls that
    // look at the areas, and 1 allows none.
    clickAreas = set;
    clickTimeout = timeout;
    clickUserData = userData;
    lastClickedArea = 0;
}

void cInputMapper::Clear()
{
    for (Hw::cPadState* r : {&recordA, &recordB, &recordD, &recordE, &recordC})
        Hw::cPadState::Clear(*r);
    leftMagnitude = rightMagnitude = leftAngle = rightAngle = 0.0f;
    holdFreeze = 0;
}

void cInputMapper::StopGestures()
{
    gestures.halfTurn.state = 0;
    gestures.halfTurn.timer = 0.0f;
    gestures.doublePush.state = 0;
    gestures.doublePush.timer = 0.0f;
    std::fill(std::begin(gestures.sector8), std::end(gestures.sector8), 0.0f);
    gestures.spinFlag = 0;
}

void cInputMapper::Reset()
{
    Clear();
    std::fill(std::begin(holdTime), std::end(holdTime), 0.0f);
    std::fill(std::begin(prevHoldTime), std::end(prevHoldTime), 0.0f);
    StopGestures();
}

int cInputMapper::IsKeyboardActive() const
{
    // Pad input rules the keyboard side out. What remains tests the mouse only; typed characters
    // are tested separately in Update.
    if (HasPadInput(sourcePad))
        return 0;
    return std::fabs(gMouseState.moveX) > 1.0f || std::fabs(gMouseState.moveY) > 1.0f ||
           (gMouseState.pressed | gMouseState.down | gMouseState.repeat) != 0;
}

// Per frame after the polling. In: the source pad, gKeyState, gMouseState,
// the bindings and padMask. State: padMode, prevDown. Out: records A to E.
int cInputMapper::Update()
{
    const bool padInput = HasPadInput(sourcePad);
    // The mode changes only on input from the other side: pad bits turn it to 1, and it drops to 0
    // once the pad is quiet and mouse use or typing is seen. With nothing in use it stays as it
    // was.
    if (padMode == 0)
        padMode = padInput;
    else if (!padInput && (IsKeyboardActive() || gKeyState.FirstTypedChar() != 0))
        padMode = 0;

    if (!sourcePad) {
        Clear();
        std::fill(std::begin(holdTime), std::end(holdTime), 0.0f);
        return 0;
    }
    BuildAimRecord();
    // The mapping below only adds button bits, so each frame starts from a fresh copy; otherwise a
    // released key would stay down.
    recordA = recordB = recordC = *sourcePad;
    MapKeys();
    MapMouse();
    ChooseOutput();
    return 1;
}

// The device snapshot. In: the source, game button 2's bindings, the mouse
// and the display. Out: recordD.
int cInputMapper::BuildAimRecord()
{
    if (sourcePad == nullptr) {
        Hw::cPadState::Clear(recordD);
        return 0;
    }
    recordD = *sourcePad;
    for (int slot = 0; slot < kBindingSlots; ++slot) {
        const int key = bindings[kSnapshotButton][slot];
        if (key == kKeyNone)
            continue;
        if (IsBindingDown(key))
            recordD.down |= kSnapshotBit;
        if (IsBindingPressed(key))
            recordD.pressed |= kSnapshotBit;
        if (IsBindingReleased(key))
            recordD.released |= kSnapshotBit;
    }
    // These bits are fixed whatever the bindings say, and only pressed is set. With the default
    // bindings kKeyMouse3 is also on button 2, so its press gives 0x40 and 0x10 together.
    if (IsBindingPressed(kKeyMouse1))
        recordD.pressed |= 0x40;
    if (IsBindingPressed(kKeyMouse2))
        recordD.pressed |= 0x20;
    if (IsBindingPressed(kKeyMouse3))
        recordD.pressed |= 0x10;
    // Mouse motion replaces the snapshot's left stick only while padMode is 0 and the display is
    // not windowed.
    if (Hw::IsMouseValid() && padMode == 0 && InputHooks().isWindowedDisplay() == 0) {
        recordD.leftX = gMouseState.moveX * kSnapshotMouseScale;
        recordD.leftY = gMouseState.moveY * kSnapshotMouseScale;
    }
    return 1;
}

int cInputMapper::ChooseOutput()
{
    recordE = InputHooks().useAlternatePage() != 0 ? recordC : recordA;
    return 1;
}

void cInputMapper::MapKeys()
{
    for (int slot = 0; slot < kBindingSlots; ++slot) {
        MapButtonKeys(*this, recordA, 0, 25, slot);
        MapButtonKeys(*this, recordB, 26, 45, slot);
        MapButtonKeys(*this, recordC, 46, 53, slot);
        // Looks through all walk bindings for each movement slot, so a walk key in one slot also
        // slows movement keys bound in another.
        bool walk = false;
        for (int k : bindings[kWalkButton])
            walk |= k != kKeyNone && IsBindingDown(k);
        const float magnitude = walk ? kWalkMagnitude : kRunMagnitude;
        MapMovement(*this, recordA, kMoveA, slot, magnitude);
        MapMovement(*this, recordC, kMoveC, slot, magnitude);
    }
}

void cInputMapper::MapMouse()
{
    if (!Hw::IsMouseValid() || InputHooks().getCursorConfine() != 0 || padMode != 0)
        return;
    // The mouse takes over the right stick of both records, but the camera keys below change
    // recordA only. A motion of 30 gives 720, enough for the direction bit at 600.
    recordA.rightX = recordC.rightX = gMouseState.moveX * kMouseStickScale;
    recordA.rightY = recordC.rightY = gMouseState.moveY * kMouseStickScale;
    for (int slot = 0; slot < kBindingSlots; ++slot) {
        if (gKeyState.IsDown(bindings[kCameraUp][slot]))
            recordA.rightY -= kCameraKeyStep;
        else if (gKeyState.IsDown(bindings[kCameraDown][slot]))
            recordA.rightY += kCameraKeyStep;
        if (gKeyState.IsDown(bindings[kCameraLeft][slot]))
            recordA.rightX -= kCameraKeyStep;
        else if (gKeyState.IsDown(bindings[kCameraRight][slot]))
            recordA.rightX += kCameraKeyStep;
    }
    // prevDown holds recordA.down from the last call that got this far, so a direction that stays
    // on adds no new press.
    auto direction = [this](bool on, std::uint32_t bit) {
        if (!on)
            return;
        recordA.down |= bit;
        if (!(prevDown & bit))
            recordA.pressed |= bit;
    };
    direction(recordA.rightX <= -kStickBitLevel, Hw::kPadRightStickLeft);
    direction(recordA.rightX >= kStickBitLevel, Hw::kPadRightStickRight);
    direction(recordA.rightY <= -kStickBitLevel, Hw::kPadRightStickUp);
    direction(recordA.rightY >= kStickBitLevel, Hw::kPadRightStickDown);
    prevDown = recordA.down;
    // A motion of -60 gives -1440 and is cut to -1000 in recordC; recordA is not clamped.
    recordC.rightX = std::clamp(recordC.rightX, -kStickLimit, kStickLimit);
    recordC.rightY = std::clamp(recordC.rightY, -kStickLimit, kStickLimit);
}

void cInputMapper::BuildButtonMasks()
{
    // Buttons in neither table, such as 43, end with mask 0 and can be read only through their
    // bindings.
    std::fill(std::begin(padMask), std::end(padMask), 0u);
    for (int action : kActionButtons)
        padMask[action] = InputHooks().actionButtons(action);
    for (const cFixedMask& f : kFixedMasks)
        padMask[f.button] = f.mask;
}

void cInputMapper::UpdateHoldTimers(float frameSeconds)
{
    for (int b = 0; b < kGameButtonCount; ++b) {
        // Copied even while frozen. On release the hold time drops to 0 while the previous value
        // still tells how long the button was held, for example 0.048 against 0.
        prevHoldTime[b] = holdTime[b];
        if (holdFreeze)
            continue;
        if (recordA.down & padMask[b]) {
            holdTime[b] += frameSeconds;
        } else {
            holdAux[b] = 0;
            holdTime[b] = 0.0f;
        }
    }
}

void cInputMapper::UpdateGestures(float dt)
{
    constexpr float kLongWindow = 0.26666668f;
    constexpr float kShortWindow = 0.23333333f;
    constexpr float kSwingWindow = 0.16666667f;
    constexpr float kHalfTurn = 2.3561945f;
    constexpr float kSameDirection = 0.7853982f;
    constexpr float kSwingTurn = 2.268928f;
    cGestureState& s = gestures;
    const float L = leftMagnitude;
    const float g = gestureAngle;

    // Must be worked out before pushHeld changes, or no edge would be seen. The stick has to fall
    // to 800 or less before it can give another.
    s.pushEdge = L > kPushMagnitude && !s.pushHeld;
    s.pushHeld = L > kPushMagnitude;

    auto& h = s.halfTurn;
    h.timer -= dt;
    if (h.timer <= 0.0f)
        h.state = 0;
    if (h.state == 0) {
        if (s.pushEdge) {
            h.startAngle = g;
            h.state = 1;
            h.timer = kLongWindow;
            h.result = 0;
        }
    } else if (h.state == 1) {
        if (L > kPushMagnitude) {
            // The stick must turn more than 135 degrees from the first push, while still pushed,
            // before the 0.267 seconds run out: from 0 to 2.5 radians passes, from 0 to 2.2 does
            // not.
            if (std::fabs(WrapAngle(g - h.startAngle)) > kHalfTurn) {
                h.endAngle = g;
                h.state = 2;
                h.timer = kShortWindow;
            }
            h.result = 0;
        }
    } else {
        h.result = 0;
    }

    auto& d = s.doublePush;
    d.timer -= dt;
    if (d.timer <= 0.0f)
        d.state = 0;
    if (d.state == 0 || d.state == 1) {
        if (s.pushEdge) {
            if (d.state == 0) {
                d.startAngle = g;
                d.timer = kLongWindow;
                d.state = 1;
            } else if (std::fabs(WrapAngle(g - d.startAngle)) < kSameDirection) {
                // A second push within 45 degrees of the first completes the pair. One in another
                // direction leaves the first angle and its running timer as they are.
                d.endAngle = g;
                d.timer = kShortWindow;
                d.state = 2;
            }
            d.result = 0;
        }
    } else {
        d.result = 0;
    }

    auto& f = s.flick;
    f.timer -= dt;
    if (f.timer <= 0.0f)
        f.active = 0;
    if (f.active) {
        f.result = 0;
    } else if (s.pushEdge) {
        f.startAngle = g;
        f.timer = kSwingWindow;
        f.active = 1;
        f.result = 0;
    }

    for (float& t : s.sector8)
        t -= dt;
    if (L > kPushMagnitude)
        StampSector(s.sector8, 8, kSameDirection, g);
    // A touched sector keeps running for 0.267 seconds, so six of eight at once takes a fast sweep
    // over most of the circle. A wheel value of 120 or more either way counts as well.
    s.spinFlag = CountRunning(s.sector8, 8) >= 6;
    if (!s.spinFlag)
        s.spinFlag = std::abs(gMouseState.wheel) >= 120;
    s.spinResult = 0;

    for (float& t : s.sector6)
        t -= dt;
    if (L > kPushMagnitude)
        StampSector(s.sector6, 6, 1.0471976f, g);
    s.spin6Flag = CountRunning(s.sector6, 6) > 3;
    s.spin6Result = 0;

    auto& w = s.swing;
    w.timer -= dt;
    if (w.timer <= 0.0f)
        w.count = 0;
    w.result = 0;
    // The first swing needs a push past 800. Later ones need only 400, but must turn more than 130
    // degrees from the last within 0.167 seconds, and each restarts that timer. The result is 1
    // only in the call that adds a swing.
    if (w.count == 0) {
        if (s.pushEdge) {
            w.count = 1;
            w.lastAngle = g;
            w.timer = kSwingWindow;
            w.extra = 0;
        }
    } else if (L > kSwingMagnitude && std::fabs(WrapAngle(g - w.lastAngle)) > kSwingTurn) {
        ++w.count;
        w.result = 1;
        w.lastAngle = g;
        w.timer = kSwingWindow;
        w.extra = 0;
    }
}

void cInputMapper::RunClickAreas()
{
    const cClickAreaSet* set = clickAreas;
    if (!set)
        return;
    if (clickTimeout)
        --clickTimeout;
    if (clickTimeout && set->handler && set->count && set->areas) {
        // Confine state 0 means the cursor is not free, so no area is tested. The timeout has
        // already been counted down by then.
        if (!Hw::IsMouseValid() || InputHooks().getCursorConfine() == 0 || padMode == 1)
            return;
        bool hovered = false;
        for (std::uint32_t i = 0; i < set->count; ++i) {
            const cClickArea& a = set->areas[i];
            const bool active = a.kind == 1 || (a.kind == 2 && (gMouseState.pressed & 1)) ||
                                (a.kind == 3 && (gMouseState.down & 1));
            const float x = gMouseState.cursorX, y = gMouseState.cursorY;
            if (!active || !(x > a.x0 && x < a.x1 && y > a.y0 && y < a.y1))
                continue;
            // lastClickedArea holds index + 1, which leaves 0 for none. A hover area that was the
            // last to fire is passed over while the cursor stays in it, and hovered keeps that
            // memory from being cleared at the end.
            if (a.kind == 1 && i + 1 == lastClickedArea) {
                hovered = true;
                continue;
            }
            // For click areas the handler starts with an empty recordB, and what it leaves there
            // stays if it accepts. If it declines, the record is put back and the next area is
            // tried.
            const Hw::cPadState saved = recordB;
            if (a.kind != 1)
                Hw::cPadState::Clear(recordB);
            if (set->handler(clickUserData, static_cast<int>(i))) {
                // The handler may have called SetClickAreas; the old index must not then mark an
                // area of the new set. For the same reason the loop stops below when the set has
                // changed.
                if (clickAreas == set)
                    lastClickedArea = i + 1;
                return;
            }
            recordB = saved;
            if (clickAreas != set)
                return;
        }
        if (hovered)
            return;
    } else {
        clickUserData = 0;
        clickAreas = nullptr;
    }
    lastClickedArea = 0;
}

// Per frame. In: frame time, recordA, the window's activity. State: hold
// times, gestures, click areas, the countdowns. Out: magnitudes, angles,
// inputThisFrame; 0 while there is nothing to map.
int cInputMapper::Tick(float frameSeconds)
{
    // Counted before the early return, so both run down even while the window is inactive.
    if (cursorFreeCountdown)
        --cursorFreeCountdown;
    if (cursorHideCountdown)
        --cursorHideCountdown;
    if (!sourcePad || !Hw::IsInputWindowActive()) {
        Clear();
        std::fill(std::begin(holdTime), std::end(holdTime), 0.0f);
        StopGestures();
        return 0;
    }
    BuildButtonMasks();
    UpdateHoldTimers(frameSeconds);
    // Works with leftMagnitude as it stood before this call, since the new value is computed
    // below.
    UpdateGestures(frameSeconds);
    leftMagnitude = std::sqrt(recordA.leftX * recordA.leftX + recordA.leftY * recordA.leftY);
    rightMagnitude = std::sqrt(recordA.rightX * recordA.rightX + recordA.rightY * recordA.rightY);
    rightAngle = StickAngleOf(recordA.rightX, recordA.rightY);
    leftAngle = StickAngleOf(recordA.leftX, recordA.leftY);
    RunClickAreas();
    inputThisFrame = recordA.pressed != 0 || leftMagnitude > kInputMagnitude || rightMagnitude > kInputMagnitude;
    return 1;
}
