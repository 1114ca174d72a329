#pragma once
// Room 0x500's companion of its kind of shot (the script's
// CreateShotCompanion): gm003e made at the origin with spawn variant 2 and
// handed the shot; at the shot's end its hit points take the expiry mark
// and the companion is told.

class cObj;
class cGameObj;

// The companion made, or null.
cObj* CreateShotCompanion(cGameObj& shot);
void ExpireShot(cGameObj& shot, cObj* companion);
