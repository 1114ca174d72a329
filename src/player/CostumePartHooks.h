#pragma once
// What the player asks of its costume part: its attach points (its cloths)
// and the follow effect. The last follow request is kept on the player side
// for the tests of the moves that make it.

class cObj;

// Cloth 0-5 of the part; null for any other index or a null part.
void* CompanionAttachPoint(cObj* part, int index);
// The part's follow and glow effect for `time` frames, the follow point
// picked by kind (1, 2 or other).
void SetFollowOffset(cObj* part, float time, int kind);
struct cCompanionFollow {
    float time = 0.0f;
    int mode = -1;
    int requests = 0;
};
const cCompanionFollow& LastCompanionFollow();
