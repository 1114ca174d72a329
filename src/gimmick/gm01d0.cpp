/*
 * Moves the body by its queued drags before the base update, and keeps the target point and
 * carrier it is given.
 */
#include "gimmick/gm01d0.h"

#include "gimmick/gm01/r1a0/gm01c0.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"

void gm01d0::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            // A command that is neither drag changes nothing here.
            if (c.command == gm01c0::kCommandDragX)
                target.Position().x += CommandFloat(c.value);
            else if (c.command == gm01c0::kCommandDragZ)
                target.Position().z += CommandFloat(c.value);
        },
        nullptr);
    cCatalogueObj<cGameObj>::Update();
}

void gm01d0::SetTargetPoint(const D3DXVECTOR4& point)
{
    targetPoint = point;
    carrier.Clear();
    HwDebugPrint("[gm01d0] target (%.1f, %.1f, %.1f)\n", point.x, point.y, point.z);
}

void gm01d0::SetDisabled(int on)
{
    if (on != 0)
        Disable();
    else
        Enable();
}

void gm01d0::Store(cGameObj* object)
{
    carrier.Set(object);
}

gm01d0* AsGm01d0(cObj* object)
{
    // The id is compared first, so an object with another id gives null without a cast.
    return object != nullptr && object->objId == gm01d0::kId ? dynamic_cast<gm01d0*>(object) : nullptr;
}
