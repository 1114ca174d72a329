#pragma once
// What the player asks of its companion costume part (a class of the
// player-side characters): its attach points. Until that class answers, a
// companion has no attach points (null).

class cObj;

void* CompanionAttachPoint(cObj* part, int index);
// The companion follows the player at the offset in the mode (0-2); the
// least form keeps the last request on the player side.
void SetFollowOffset(cObj* part, float offset, int mode);
struct cCompanionFollow {
    float offset = 0.0f;
    int mode = -1;
    int requests = 0;
};
const cCompanionFollow& LastCompanionFollow();
