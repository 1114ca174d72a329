#pragma once
// The player's equipment objects as the equipment reload asks for them:
// the player taken away and created anew at a kept place, its four weapon
// objects (two sets, hands and feet) and its three accessory objects.
// The player character makes and retires its own; another main player
// object (a stand-in) holds them here by reference and does nothing else
// with them.

#include "platform/math/D3DXMath.h"

struct ObjSpawnInfo;

int PlayerExists();
// The player's rotation matrix, position and pending angles, then the
// player retired.
void PlayerRetireKeepingPlace(D3DXMATRIX* rotation, D3DXVECTOR4* position, D3DXVECTOR4* angles);
// pl0010, then the body of the progress record's variant, from the record.
void PlayerCreateBody(const ObjSpawnInfo& spawn);
// Detaches and retires weapon set 0-1, slot 0-1 of every set.
void PlayerRetireWeapons();
// The weapon objects of both sets from the weapon-set state.
void PlayerCreateWeapons();
void PlayerRetireAccessories();
// One accessory object per slot holding a number 1-12, then the costume
// part for mode 0.
void PlayerRebuildAccessories();
void PlayerSendCommand(int command);
