/*
 * Init passes on the helper's success or failure; Update runs the one idle handler, which resets
 * counter on its first step only, and then refreshes the matrices.
 */
#include "gimmick/gm04/gm042a.h"

#include "gimmick/base/GimmickPackCollision.h"
#include "obj/ObjActionTable.h"

int gm042a::Init()
{
    if (InitModelWithCollisionOff(*this) == 0)
        return 0;
    return 1;
}

void gm042a::ExecIdle()
{
    if (step == 0) {
        counter = 0;
        step = 1;
    }
}

void gm042a::Update()
{
    using Idle = ObjActionTable<gm042a, 1, eActionGuard::kNoGuard>;
    static constexpr Idle::Handler kTable[1] = {&gm042a::ExecIdle};
    Idle::RunEntry(*this, kTable);
    UpdateMatrices();
}
