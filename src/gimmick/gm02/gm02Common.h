#pragma once
// What the small gm02 gimmicks share: a motion named by its path (the own
// pack's member first, else the file registry's), a bone's world place, the
// collision file, and a bone's collision switched on or off.

#include "model/MotFile.h"
#include "obj/cGameObj.h"
#include "obj/cObjMot.h"
#include "obj/cRoomObj.h"

namespace gm02 {

// "pack.dat\\name.mot": the own pack's "name.mot", else the registry's file;
// an empty motion when neither has it.
MotFile OwnMotion(const cObjMot& object, const char* path);
// Plays the motion of the path (blend 0); 0 when it is missing.
int PlayOwnMotion(cObjMot& object, const char* path, float start, float speed, std::uint32_t flags = 0);
// The bone's world translation; the object's position without the bone.
D3DXVECTOR4 BoneWorld(cGameObj& object, int bone);
// Collision file 0 of the own pack as the object's mesh, bound to the bone
// (-1: unbound); nothing without the file.
void TakeCollision(cRoomObj& object, int bone);
// The collision bound to the bone; nothing without the bone.
void SetBoneCollision(cObjMot& object, int bone, bool enable);

} // namespace gm02
