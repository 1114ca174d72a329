/*
 * Passes the event's room, table and index straight to the camera set store.
 */
#include "scene/RoomCamera.h"

CameraSetStore::cEntry FindRoomCamera(int room, int table, int index)
{
    return CameraSetStore::GetCameraPath(room, table, index);
}
