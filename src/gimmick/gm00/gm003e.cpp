#include "gimmick/gm00/gm003e.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ShotCompanionCommands.h"

int gm003e::Init()
{
    shot.Clear();
    held = 0;
    shotEnded = 0;
    return 1;
}

void gm003e::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kShotCompanionTake) {
        shot.Set(dynamic_cast<cGameObj*>(ObjManager::FindBySerial(static_cast<std::uint32_t>(value))));
        held = Shot() != nullptr ? 1 : 0;
        shotEnded = 0;
        if (held != 0)
            HwDebugPrint("[gm003e] keeps shot #%u\n", static_cast<unsigned>(value));
    } else if (command == kShotCompanionSpent && held != 0 && shotEnded == 0) {
        shotEnded = 1;
        HwDebugPrint("[gm003e] its shot has expired\n");
    }
}

void gm003e::Update()
{
    ObjCommandQueue::DrainInto(*this);
    const cObj* s = shot.Get();
    if (held != 0 && shotEnded == 0 && (s == nullptr || s->IsRetired())) {
        shotEnded = 1;
        HwDebugPrint("[gm003e] its shot is gone\n");
    }
}
