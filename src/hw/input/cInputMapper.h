#pragma once
// Lets keyboard and mouse play the game: writes the keys bound to the game
// buttons into pad-shaped records, keeps hold times, stick angles, stick
// gestures and the mouse click areas of menus.

#include "hw/input/HwPad.h"

#include <cstddef>
#include <cstdint>

constexpr int kGameButtonCount = 63;
constexpr int kBindingSlots = 5;

// Click areas of a menu: kind 1 reacts to hovering, 2 to a press of mouse
// button 1 this frame, 3 to mouse button 1 held.
struct cClickArea {
    std::int32_t kind;
    std::int32_t x0, y0, x1, y1;
};

struct cClickAreaSet {
    // Non-zero when it accepted the area.
    int (*handler)(std::uint32_t userData, int area);
    std::uint32_t count;
    const cClickArea* areas;
};

struct cGestureState {
    std::uint32_t pushEdge, pushHeld;
    struct {
        float timer, endAngle, startAngle;
        std::int32_t state, result;
    } halfTurn;
    struct {
        float timer, startAngle, endAngle;
        std::int32_t state, result;
    } doublePush;
    struct {
        float timer, startAngle;
        std::int32_t active, result;
    } flick;
    float sector8[8];
    std::int32_t spinFlag, spinResult;
    float sector6[6];
    std::int32_t spin6Flag, spin6Result;
    struct {
        float timer, lastAngle;
        std::int32_t count, result, extra;
    } swing;
};

class cInputMapper {
public:
    Hw::cPadState recordA; // block 0, the first page: source pad plus buttons 0..25, movement 59..62
    Hw::cPadState recordB; // block 1, the menus: source pad plus buttons 26..45
    Hw::cPadState recordD; // block 2, the device snapshot: the source with keyboard and mouse folded in
    Hw::cPadState recordE; // block 3, the active page the game reads
    Hw::cPadState recordC; // block 4, the alternate page: source pad plus buttons 46..53, movement 54..57
    float leftMagnitude = 0, rightMagnitude = 0;
    float leftAngle = 0, rightAngle = 0;
    float gestureAngle = 0;
    std::uint32_t prevDown = 0;
    std::uint32_t padMask[kGameButtonCount] = {};
    const Hw::cPadState* sourcePad = nullptr;
    float holdTime[kGameButtonCount] = {};
    float prevHoldTime[kGameButtonCount] = {};
    std::uint32_t holdAux[kGameButtonCount] = {};
    cGestureState gestures = {};
    std::int32_t bindings[kGameButtonCount][kBindingSlots] = {};
    std::uint32_t singlePlayer = 0;
    std::uint32_t holdFreeze = 1;
    std::uint32_t inputThisFrame = 0;
    std::uint32_t padMode = 1;
    std::uint32_t cursorFreeCountdown = 0, cursorHideCountdown = 0;
    const cClickAreaSet* clickAreas = nullptr;
    std::uint32_t clickTimeout = 0;
    std::uint32_t lastClickedArea = 0;
    std::uint32_t clickUserData = 0;

    cInputMapper();

    void SetDefaults();
    void ResetDefaults() { SetDefaults(); }
    // Slots 0 and 1 of every button back to their defaults; the other
    // slots kept.
    void ResetBindings();
    // 205 (no key) outside 0..62 x 0..4.
    int GetBinding(int button, int slot) const;
    // Ignored out of range; a code that is no key code is stored as 205.
    void SetBinding(int button, int slot, int code);
    // Slots 0 and 1 of every button from the stored bindings (63 x 5 words).
    void CopyBindings(const std::int32_t* stored, std::size_t count);
    const std::uint32_t* GetButtons(int player) const;
    // The pad record the mapper reads this frame, or null for no mapping.
    void SetSourcePad(const Hw::cPadState* pad) { sourcePad = pad; }
    int PadIndex() const;
    void SetHoldFreeze(int on) { holdFreeze = on != 0; }
    // Menu click areas, registered for `timeout` frames.
    void SetClickAreas(const cClickAreaSet* set, std::uint32_t timeout, std::uint32_t userData);

    int Update();
    int Tick(float frameSeconds);
    void Reset();
    void Clear();

    int IsKeyboardActive() const;
    void MapKeys();
    void MapMouse();
    // recordD from the source with game button 2's keys and the mouse
    // folded in; 0 (recordD zeros) without a source.
    int BuildAimRecord();
    // recordE: the first page, or the alternate page while the game's
    // alternate-page condition holds; 1.
    int ChooseOutput();
    int CaptureDeviceSnapshot() { return BuildAimRecord(); }
    int SelectActivePage() { return ChooseOutput(); }
    void BuildButtonMasks();

private:
    void UpdateHoldTimers(float frameSeconds);
    void UpdateGestures(float dt);
    void StopGestures();
    void RunClickAreas();
};

// A key code read from save data or the key-configuration screen, as a
// valid binding: 0..203 as they are, anything else 205.
int SanitizeBinding(std::int32_t code);
// Whether the key is down (or pressed) in the game's key state; mouse
// buttons are tested on the mouse record, 205 never.
int IsBindingDown(int code);
int IsBindingPressed(int code);
int IsBindingReleased(int code);
// Whether any key bound to the button in the global mapper (all five slots,
// 205 skipped) passes the test.
bool AnyBinding(int button, int (*test)(int code));

// Angle of a stick: 0 up, pi/2 right, pi down, 3pi/2 left (the heading of
// StickAngleTable by its setting).
float StickAngleOf(float x, float y);

extern cInputMapper gInputMapper;
