// The player's two bone flag groups, switched on and off by the pre-update,
// the overlay layer and the player-type characters.

#include "player/pl0000.h"

#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"

#include <iterator>

namespace {

// Both ends are inclusive, so {37, 74} covers 38 bones.
struct cBoneRange {
    int first, last;
};
constexpr cBoneRange kGroupA[] = {{37, 74}};
// The gaps are deliberate to the loop: bones 200 and 247 to 251 lie between the ranges and keep
// their flags.
constexpr cBoneRange kGroupB[] = {{197, 199}, {201, 246}, {252, 254}};
constexpr int kAppWord = 2;
constexpr std::uint32_t kAppScriptedBit = 0x40000000u;

struct cBoneGroup {
    const cBoneRange* ranges;
    std::size_t count;
};
constexpr cBoneGroup kGroups[2] = {{kGroupA, std::size(kGroupA)}, {kGroupB, std::size(kGroupB)}};

// Walks each inclusive range and sets or clears kBoneGroupFlags, leaving a bone's other flag bits
// alone. A null model does nothing, and an index for which GetBone yields no bone is skipped.
void SetGroup(cModel* target, const cBoneGroup& group, int on)
{
    if (target == nullptr)
        return;
    for (std::size_t i = 0; i < group.count; ++i)
        for (int b = group.ranges[i].first; b <= group.ranges[i].last; ++b)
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
    SwitchBoneGroup(0, target, on);
}

void pl0000::SetBoneGroupB(cModel* target, int on)
{
    SwitchBoneGroup(1, target, on);
}

// Only the player's own model has its state remembered in boneGroupState, so a repeated request
// for it returns early. Another target is rewritten on every call. A group other than 0 or 1 is
// ignored.
void pl0000::SwitchBoneGroup(int group, cModel* target, int on)
{
    if (group < 0 || group >= static_cast<int>(std::size(kGroups)))
        return;
    // Reduced to 0 or 1 so that the comparison with the stored state holds; an on of 5 would
    // otherwise never match a stored 1.
    const int state = on != 0 ? 1 : 0;
    if (target == this) {
        if (boneGroupState[group] == state)
            return;
        boneGroupState[group] = state;
    }
    SetGroup(target, kGroups[group], state);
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

// Recomputes both groups on each call: the scripted bit turns both off, and either nonzero
// suppress word turns off its own group.
void pl0000::UpdateBoneGroups()
{
    const bool scripted = GameFlags::Test(kAppWord, kAppScriptedBit);
    SetBoneGroupA(this, scripted || boneGroupASuppress[0] != 0 || boneGroupASuppress[1] != 0 ? 0 : 1);
    SetBoneGroupB(this, scripted || boneGroupBSuppress[0] != 0 || boneGroupBSuppress[1] != 0 ? 0 : 1);
}
