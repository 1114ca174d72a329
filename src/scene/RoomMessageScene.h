#pragma once
// A room's message scene started by a script (the talk scenes of the
// room's message areas): the scene takes script control and gives it back
// itself. Least form: the request is logged and counted, and control is
// taken and given back at once (a caller that leaves control to the scene
// finds it free); the message area manager plays the scenes once it runs
// them.

int PlayRoomMessageScene(int key, int flags, int room);
int RoomMessageScenesPlayed();
int LastRoomMessageScene();
void ResetRoomMessageScenes();
