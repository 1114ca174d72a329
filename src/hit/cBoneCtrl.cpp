/*
 * Reads a controller's table entry, finds its chain of bones by walking up from the end bone, and
 * flags those nodes.
 */
#include "hit/cBoneCtrl.h"

#include "file/archive/ByteLoad.h"
#include "hw/memory/HwHeap.h"
#include "obj/node/cModelNode.h"

namespace {

int S16(const std::uint8_t* p)
{
    // The sign matters: stored 0xFFFF has to read as -1, the value Setup takes as no separate
    // reference bone.
    return static_cast<std::int16_t>(ByteLoad::LE16(p));
}

} // namespace

int cBoneCtrl::Setup(cBoneCtrlOwner* owner, const std::uint8_t* entry, Hw::cHeap*)
{
    if (owner == nullptr || entry == nullptr)
        return 0;
    const int endBone = S16(entry);
    id = S16(entry + 2) - kKeyBase;
    const int referenceBone = S16(entry + 4);
    const std::uint16_t flags = ByteLoad::LE16(entry + 6);
    const int chain = entry[8];
    end_ = owner->GetCtrlBone(endBone);
    if (end_ == nullptr)
        return 0;
    cModelNode* node = end_;
    // The whole climb is checked before any node is flagged, so a chain that is too long fails
    // without leaving marks. A count of 0 makes the end bone its own top.
    for (int k = 0; k < chain; ++k) {
        if (node->parent == nullptr)
            return 0;
        node = node->parent;
    }
    top_ = node;
    for (cModelNode* n = end_; n != top_; n = n->parent)
        n->flags |= kNodeChain;
    top_->flags |= kNodeChain | kNodeChainTop;
    // A reference bone that is not found leaves null here and Setup still returns 1.
    reference_ = referenceBone == -1 ? end_ : owner->GetCtrlBone(referenceBone);
    flag4_ = (flags & 0x10) != 0;
    return 1;
}

void cBoneCtrl::Step(const D3DXVECTOR4&, D3DXVECTOR4*) {}

void cBoneCtrl::SetParams(float a, float b)
{
    paramA_ = a;
    paramB_ = b;
}

cBoneCtrl* CreateBoneCtrl(eBoneCtrlKind kind, Hw::cHeap* heap)
{
    switch (kind) {
    case eBoneCtrlFirst:
        return Hw::New<cBoneCtrlA>(heap);
    case eBoneCtrlSecond:
        return Hw::New<cBoneCtrlB>(heap);
    case eBoneCtrlThird:
        return Hw::New<cBoneCtrlC>(heap);
    default:
        return Hw::New<cBoneCtrlD>(heap);
    }
}
