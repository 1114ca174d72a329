/*
 * Sets up a crank-driven gear's model, effect bank and first pose, and finds its crank through the
 * attach parent. InitGear has to come first, because ShowFrame builds its motion names from the
 * tag stored there.
 */
#include "gimmick/gm03/cCrankGear.h"

#include "gimmick/base/GimmickPackMotion.h"
#include "gimmick/gm03/gm0323.h"
#include "model/node/cModelNode.h"
#include "obj/ObjLiveAs.h"

#include <cstdio>
#include <cstring>

int cCrankGear::InitGear(std::uint32_t id, const char* tag, bool deactivated, bool batch)
{
    std::snprintf(tag_, sizeof tag_, "%s", tag);
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(id, tag_);
    if (deactivated)
        Deactivate();
    if (batch)
        SetBatchValue(1);
    UpdateMatrices();
    ShowFrame(1, 0.0f);
    for (int b : {0, 1})
        if (cModelNode* node = GetBone(b))
            node->flags |= 0x10000;
    return 1;
}

const gm0323* cCrankGear::Crank() const
{
    const cGameObj* p = GetAttachParent();
    return p != nullptr && p->objId == gm0323::kId ? ObjLiveAs<gm0323>(p) : nullptr;
}

void cCrankGear::ShowFrame(int number, float frame, std::uint32_t flags)
{
    char name[24];
    std::snprintf(name, sizeof name, "%s_%03x.mot", tag_, static_cast<unsigned>(number));
    const MotFile m = OwnPackMotionNamed(ownPack, name);
    if (!m)
        return;
    // A motion already loaded isn't started again, so a repeat call just moves the frame. The
    // update that follows, at speed 0, poses the model on that frame.
    if (motion.GetMotion().Data() != m.Data())
        motion.Play(m, 0.0f, frame, 0.0f, flags, 0);
    motion.SetFrame(frame);
    motion.SetSpeed(0.0f);
    motion.Update();
}
