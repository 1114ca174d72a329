#pragma once
// What the player asks of its companion costume part (a class of the
// player-side characters): its attach points. Until that class answers, a
// companion has no attach points (null).

class cObj;

void* CompanionAttachPoint(cObj* part, int index);
