// The player prop's least form: its step and pose from its creator's
// queue.

#include "effectobj/et0065.h"

#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"

int et0065::Init()
{
    if (cCatalogueObj<cGameObj>::Init() == 0)
        return 0;
    propStep = 0;
    UpdateMatrices();
    return 1;
}

void et0065::SetStep(int k)
{
    static constexpr int kSteps[] = {0, 4, 6, 8};
    if (k >= 0 && k < 4)
        propStep = kSteps[k];
}

void et0065::ApplyCommand(std::int32_t command, std::int32_t value)
{
    switch (command) {
    case et0062::kSetStep: SetStep(value); break;
    case et0062::kPlaceX: Position().x = CommandFloat(value); break;
    case et0062::kPlaceY: Position().y = CommandFloat(value); break;
    case et0062::kPlaceZ: Position().z = CommandFloat(value); break;
    case et0062::kYaw: Angles().y = CommandFloat(value); break;
    default: break;
    }
}

void et0065::Update()
{
    cCatalogueObj<cGameObj>::Update();
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<et0065&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
    UpdateMatrices();
}
