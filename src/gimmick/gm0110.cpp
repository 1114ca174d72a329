#include "gimmick/gm0110.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"

#include <bit>

void gm0110::Update()
{
    ObjCommandQueue::DrainInto(*this);
    cCatalogueObj<cGameObj>::Update();
}

void gm0110::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandSeize)
        Catch(value);
    else if (command == kCommandThrow)
        Throw(std::bit_cast<float>(value));
    else if (command == kCommandBreak)
        Strike();
}

void gm0110::OnNearbyNotice()
{
    ObjCommandQueue::Push(this, kCommandBreak, 1);
}

void gm0110::Catch(int bone)
{
    caughtBone = bone;
    SetAction(kModeNormal, kCaught, 0, 0);
    HwDebugPrint("[gm0110] %x caught on bone %d\n", objId, bone);
}

void gm0110::Throw(float heading)
{
    throwHeading = heading;
    SetAction(kModeNormal, kThrown, 0, 0);
    HwDebugPrint("[gm0110] %x thrown\n", objId);
}

void gm0110::Strike()
{
    if (mode == kModeNormal && action == kStruck)
        return;
    SetAction(kModeNormal, kStruck, 0, 1);
    HwDebugPrint("[gm0110] %x struck\n", objId);
}

gm0110* AsLiftable(cObj* object)
{
    if (object == nullptr || object->objId < gm0110::kFirstId || object->objId > gm0110::kLastId)
        return nullptr;
    return dynamic_cast<gm0110*>(object);
}

int IsLiftable(cObj* object)
{
    const gm0110* o = AsLiftable(object);
    return o != nullptr && o->liftable != 0 ? 1 : 0;
}
