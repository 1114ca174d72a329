#pragma once
// An object hung on a bone of its carrier (gm0421, gm0424): a game object
// attaches to the bone; any other object (the anchors ct0410) takes the
// bone as its root's parent. Either runs after the carrier, its rotation
// upright.

#include "obj/ObjUpdateOrder.h"
#include "obj/cGameObj.h"

inline void HangOnBone(cGameObj& carrier, int bone, cObj& object)
{
    cModelNode* node = carrier.GetBone(bone);
    if (node == nullptr)
        return;
    if ((object.flags.load() & cObj::kFlagGameObj) == 0 ||
        static_cast<cGameObj&>(object).AttachToBone(&carrier, bone) == 0) {
        object.Root().parent = node;
        ObjKeepUpdateOrder(&object, &carrier);
    }
    object.Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// The carrier lets go: a hung object that is no game object stops reading
// the carrier's bone (a game object drops a retired parent by itself).
inline void LetGoOfBone(cGameObj& carrier, int bone, cObj* object)
{
    if (object != nullptr && (object->flags.load() & cObj::kFlagGameObj) == 0 &&
        object->Root().parent != nullptr && object->Root().parent == carrier.GetBone(bone))
        object->Root().parent = nullptr;
}
