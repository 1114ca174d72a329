// The player prop's least form: its step and pose from its creator's
// queue.

#include "effectobj/et0065.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/PropCommands.h"

#include <atomic>

namespace {

std::atomic<bool> gEt0065NoModelTold{false};

} // namespace

int et0065::Init()
{
    // Its own model when its pack has one; without it an unseen stand-in
    // (its creator's steps and pose still apply).
    if (cCatalogueObj<cGameObj>::Init() == 0 && !gEt0065NoModelTold.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[et0065] no model of its own: an unseen stand-in\n");
    step = 0;
    UpdateMatrices();
    return 1;
}

void et0065::SetStep(int k)
{
    static constexpr int kSteps[] = {0, 4, 6, 8};
    if (k >= 0 && k < 4)
        step = kSteps[k];
}

void et0065::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == PropCommands::kSetStep)
        SetStep(value);
    else
        PropCommands::ApplyPose(*this, command, value);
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
