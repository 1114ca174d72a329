#pragma once
// Anything that can be entered into an ordering table. The table never owns,
// copies or frees an item: it must stay alive until the draw of the frame
// after the one it was entered in.

class cDrawItem {
public:
    virtual ~cDrawItem() = default;
    // Draws with the device state of the moment.
    virtual void Draw() = 0;
};
