#pragma once
// The frame pieces of a part on its parent's bone that the bosses' part
// classes share: the body's commands taken as the part's Update starts,
// the parent's bone, time scale and activity followed, the hit-volume
// switch of game flag word 2 (bit 30: the fight's id goes inactive, a
// scene double does not), and the load of "name.dat\name.wmb/.wtb".

#include "obj/FamilyBody.h"
#include "enemy/common/MotionTablePart.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"

#include <cstdint>
#include <cstdio>

namespace PartFrame {

// The queued commands, each through Part::ApplyCommand(command, value).
template <class Part>
void DrainCommands(Part& part)
{
    ObjCommandQueue::DrainInto(part);
}

// The part on its parent's bone with the parent's time scale.
inline void FollowParent(MotionTablePart& part)
{
    if (part.link.Parent() != nullptr)
        part.link.Follow(part);
    part.timeScale = part.GetTimeScale();
    part.motion.SetSpeed(part.timeScale);
}

// Active while the parent is (no parent: left as it is).
inline void ActiveAsParent(MotionTablePart& part)
{
    if (cGameObj* parent = part.link.Parent()) {
        if (parent->IsActive())
            part.Activate();
        else
            part.Deactivate();
    }
}

// True (and the part inactive) while game flag word 2 bit 30 holds and the
// part is of the fight's id.
inline bool OffByFlag(MotionTablePart& part, std::uint32_t fightId)
{
    constexpr int kAppWord = 2;
    constexpr std::uint32_t kHitVolumesOff = 0x40000000u;
    if (part.objId == fightId && GameFlags::Test(kAppWord, kHitVolumesOff)) {
        part.Deactivate();
        return true;
    }
    return false;
}

// Loads "name.dat\name.wmb" and its textures; 0 when they do not load.
inline int LoadPart(MotionTablePart& part, const char* name)
{
    char model[40], textures[40];
    std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", name, name);
    std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", name, name);
    return FamilyBody::LoadModelAndLayers(part, name, model, textures);
}

} // namespace PartFrame
