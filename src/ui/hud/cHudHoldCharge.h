#pragma once
// A held button charging the main action button's gauge, for holds that no
// button-mash manager counts: every held frame adds one toward the goal
// (the mash parameters of the HUD manager), a release empties it. Its
// owner steps it every frame it requests the main button.

class cHudHoldCharge {
public:
    explicit cHudHoldCharge(int goalFrames) : goal(goalFrames > 0 ? goalFrames : 1) {}

    void Step(int held);
    // The charge emptied and the gauge's goal dropped (the button is gone).
    void Clear();

    int GetFrames() const { return frames; }
    int GetGoal() const { return goal; }

private:
    int goal;
    int frames = 0;
    int fed = 0;
};
