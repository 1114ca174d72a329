#pragma once
// A room's message scene started by a script (the talk scenes of the
// room's message areas): the scene takes script control and gives it back
// itself. Least form: the request is logged and counted; the message
// scenes are played by the message area manager once it runs them.

int PlayRoomMessageScene(int key, int flags, int room);
int RoomMessageScenesPlayed();
int LastRoomMessageScene();
void ResetRoomMessageScenes();
