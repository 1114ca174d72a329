#pragma once
// A room's talk points: the message scene of a key may start from its
// trigger volume (action prompt 91) only while the needs flag is set, the
// blocked-by flag clear (-1: none) and the condition, when given, answers
// 1; playing it sets its sets flag (-1: none). Rows end with key -1. The
// message areas ask these rows once they run their scenes.

struct RoomTalkConditions {
    int key;
    int needs;
    int blockedBy;
    int sets;
    int (*condition)();
};

// The row of the key, or null.
const RoomTalkConditions* FindRoomTalkRow(const RoomTalkConditions* rows, int key);
// 1 when the key's scene may start now; a key without a row may always.
int IsRoomTalkAllowed(const RoomTalkConditions* rows, int key);
// Its sets flag, after the scene played.
void MarkRoomTalkPlayed(const RoomTalkConditions* rows, int key);
