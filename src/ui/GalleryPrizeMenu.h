#pragma once
// The shooting gallery's prize menu: points spent on prizes (two raise the
// bonus counts, the others are items), or turned into currency on leaving.
// The gallery HUD shows the prizes and answers the dialogs; the room script
// steps the menu once a frame until it is done.

struct cGalleryPrize {
    int id = 0;
    int cost = 0; // 0: nothing selected
    bool blocked = false;
};

// One frame's input: the trigger word's buy (0x10) and leave (0x60) bits
// and the dialog's answer.
struct cGalleryMenuInput {
    bool buy = false;
    bool leave = false;
    bool yes = false;
    bool no = false;
    cGalleryPrize selected;
};

class GalleryPrizeMenu {
public:
    static constexpr int kBonusAPrize = 80;
    static constexpr int kBonusBPrize = 81;
    static constexpr int kLeaveFrames = 60;

    void Init(int points);
    // 1 while it runs.
    int Step(const cGalleryMenuInput& input);
    int State() const { return state_; }
    int Points() const { return points_; }
    bool Busy() const { return busy_; }
    bool Highlight() const { return highlight_; }

private:
    int state_ = 0;
    int points_ = 0;
    int frames_ = 0;
    bool done_ = false;
    bool busy_ = false;
    bool highlight_ = false;
    cGalleryPrize pending_;
};
