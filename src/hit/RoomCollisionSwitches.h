#pragma once
// The room switches of collision that room scripts and the room-object
// parameters use: a room's meshes on or off, and one collision group of the
// current room (the given room only while no room is current).

void CollisionSetRoomEnabled(int room, int on);
void CollisionSetGroupBit(int room, int group, int on);
