#pragma once
// The states the ambient figure pl0047 gives the props it holds: es0022
// (held) and es0050 (in hand). Least form until the props' classes exist:
// the state and the motion it names are recorded for the prop and logged
// when they change. Game task only.

class cObj;

struct cFigurePropState {
    const cObj* prop = nullptr;
    int state = -1;
    const char* motion = nullptr;
    float start = 0.0f;
};

struct es0022 {
    // The state motion: 1 "es0022_001" from frame 6, 2-4 "es0022_002" to
    // "_004", any other "es0022_000". Nothing for null.
    static void SetState(cObj* prop, int n);
    static const char* StateMotion(int n);
    static cFigurePropState& Last();
};

struct es0050 {
    // The state motion "es0050_00n" (n 0-9, else 0). Nothing for null.
    static void SetState(cObj* prop, int n);
    static cFigurePropState& Last();
};
