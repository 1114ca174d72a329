// The stage pieces: the first of the type and a point on it.

#include "obj/ObjManager.h"
#include "obj/cObj.h"

namespace {

constexpr std::uint32_t kPiece = 0x50244;
constexpr std::uint32_t kTypeSixFirst = 0x50241, kTypeSixLast = 0x50243;
constexpr int kTypeSix = 6;

} // namespace

int ObjManager::FindStagePiecePoint(D3DXVECTOR4* out, int type)
{
    if (out == nullptr)
        return 0;
    *out = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // Type 6 searches ids 0x50241 to 0x50243 in rising order; any other type gets a range of one
    // id, 0x50244, so the outer loop runs once.
    const std::uint32_t first = type == kTypeSix ? kTypeSixFirst : kPiece;
    const std::uint32_t last = type == kTypeSix ? kTypeSixLast : kPiece;
    for (std::uint32_t id = first; id <= last; ++id) {
        cObj* o = nullptr;
        for (int n = 0; (o = FindByIdIndex(id, n)) != nullptr; ++n) {
            if (o->action != type)
                continue;
            // The point is the translation of node 0's world matrix; an object without that node
            // gives its own position.
            const cModelNode* bone = o->GetBone(0);
            *out = bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f)
                                   : D3DXVECTOR4(o->Position().x, o->Position().y, o->Position().z, 1.0f);
            return 1;
        }
    }
    // On a miss out still holds the origin written above.
    return 0;
}
