/*
 * Finds and plays motions by path and reads or switches things bound to a bone, with a fallback or
 * no effect when the motion, file or bone is missing.
 */
#include "gimmick/gm02/gm02Common.h"

#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "obj/MotionNames.h"

#include <cstring>

namespace gm02 {

MotFile OwnMotion(const cObjMot& object, const char* path)
{
    if (path == nullptr)
        return MotFile{};
    // "gm0251.dat\gm0251_000.mot" is looked up as "gm0251_000.mot"; a path without a backslash is
    // used whole. The registry gets the full path.
    const char* name = std::strrchr(path, '\\');
    name = name != nullptr ? name + 1 : path;
    std::uint32_t size = 0;
    if (void* data = object.ownPack.FindByName(name, &size); data != nullptr)
        return MotFile::Make(data, size);
    return MotionAtPath(path);
}

int PlayOwnMotion(cObjMot& object, const char* path, float start, float speed, std::uint32_t flags)
{
    const MotFile m = OwnMotion(object, path);
    if (!m)
        return 0;
    object.motion.Play(m, 0.0f, start, speed, flags, 0);
    return 1;
}

D3DXVECTOR4 BoneWorld(cGameObj& object, int bone)
{
    // Reads the world matrix as last updated, so a bone moved since then still gives its old
    // place.
    if (const cModelNode* node = object.GetBone(bone))
        return D3DXVECTOR4(node->world._41, node->world._42, node->world._43, 1.0f);
    return object.Position();
}

void TakeCollision(cRoomObj& object, int bone)
{
    if (cHitScr* hit = object.CreateCollisionFromPack(0, bone, 1))
        object.SetHitMesh(hit);
}

void SetBoneCollision(cObjMot& object, int bone, bool enable)
{
    if (object.GetBone(bone) == nullptr)
        return;
    ColMeshManager::SetOwnerMeshEnabled(&object.colOwner, object.colOwner.GetBoneMatrix(bone), enable);
}

} // namespace gm02
