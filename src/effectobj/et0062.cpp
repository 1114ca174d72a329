// The ride prop's least form: its step, steering word and pose from its
// creator's queue.

#include "effectobj/et0062.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"

#include <atomic>

namespace {

std::atomic<bool> gEt0062NoModelTold{false};

} // namespace

int et0062::Init()
{
    // Its own model when its pack has one; without it an unseen stand-in
    // (its creator's steps and pose still apply).
    if (cCatalogueObj<cGameObj>::Init() == 0 && !gEt0062NoModelTold.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[et0062] no model of its own: an unseen stand-in\n");
    propStep = 0;
    steering = 0.0f;
    UpdateMatrices();
    return 1;
}

void et0062::SetStep(int k)
{
    if (k >= 0 && k < kSteps)
        propStep = 2 * k;
}

void et0062::ApplyCommand(std::int32_t command, std::int32_t value)
{
    switch (command) {
    case kSetStep: SetStep(value); break;
    case kSteer: steering = CommandFloat(value); break;
    case kPlaceX: Position().x = CommandFloat(value); break;
    case kPlaceY: Position().y = CommandFloat(value); break;
    case kPlaceZ: Position().z = CommandFloat(value); break;
    case kYaw: Angles().y = CommandFloat(value); break;
    default: break;
    }
}

void et0062::Update()
{
    cCatalogueObj<cGameObj>::Update();
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<et0062&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
    UpdateMatrices();
}
