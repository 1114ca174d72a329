// The player's two bone flag groups, switched on and off by the pre-update,
// the overlay layer and the player-type characters.

#include "player/pl0000.h"

#include "hw/app/GameFlags.h"
#include "obj/node/cModelNode.h"

namespace {

struct cBoneRange {
    int first, last;
};
constexpr cBoneRange kGroupA[] = {{37, 74}};
constexpr cBoneRange kGroupB[] = {{197, 199}, {201, 246}, {252, 254}};
constexpr int kAppWord = 2;
constexpr std::uint32_t kAppScriptedBit = 0x40000000u;

template <std::size_t N>
void SetGroup(cModel* target, const cBoneRange (&ranges)[N], int on)
{
    if (target == nullptr)
        return;
    for (const cBoneRange& r : ranges)
        for (int b = r.first; b <= r.last; ++b)
            if (cModelNode* bone = target->GetBone(b)) {
                if (on != 0)
                    bone->flags |= pl0000::kBoneGroupFlags;
                else
                    bone->flags &= ~pl0000::kBoneGroupFlags;
            }
}

} // namespace

void pl0000::SetBoneGroupA(cModel* target, int on)
{
    const int state = on != 0 ? 1 : 0;
    if (target == this) {
        if (boneGroupState[0] == state)
            return;
        boneGroupState[0] = state;
    }
    SetGroup(target, kGroupA, state);
}

void pl0000::SetBoneGroupB(cModel* target, int on)
{
    const int state = on != 0 ? 1 : 0;
    if (target == this) {
        if (boneGroupState[1] == state)
            return;
        boneGroupState[1] = state;
    }
    SetGroup(target, kGroupB, state);
}

void pl0000::SetBoneGroupAOn()
{
    SetBoneGroupA(this, 1);
    boneGroupHold[0] = 1;
}

void pl0000::ResetBoneFlags()
{
    SetBoneGroupA(this, 0);
    boneGroupHold[0] = 0;
}

void pl0000::SetBoneGroupBOn(cModel* target)
{
    SetBoneGroupB(target, 1);
    if (target == this)
        boneGroupHold[1] = 1;
}

void pl0000::ClearBoneGroupB(cModel* target)
{
    SetBoneGroupB(target, 0);
    if (target == this)
        boneGroupHold[1] = 0;
}

void pl0000::UpdateBoneGroups()
{
    const bool scripted = GameFlags::Test(kAppWord, kAppScriptedBit);
    SetBoneGroupA(this, scripted || boneGroupASuppress[0] != 0 || boneGroupASuppress[1] != 0 ? 0 : 1);
    SetBoneGroupB(this, scripted || boneGroupBSuppress[0] != 0 || boneGroupBSuppress[1] != 0 ? 0 : 1);
}
