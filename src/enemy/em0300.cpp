#include "enemy/em0300.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

cEm0300State& em0300::State()
{
    static cEm0300State state;
    return state;
}

void em0300::ResumeCheckpoint(cGameObj* boss, int checkpoint)
{
    if (boss == nullptr)
        return;
    State().resumedCheckpoint = checkpoint;
    HwDebugPrint("[em0300] resume at checkpoint %d\n", checkpoint);
}

void em0300::EnterEventPose(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    State().eventPose = 1;
    HwDebugPrint("[em0300] event pose\n");
}

void em0300::Leave(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    State().left = 1;
    HwDebugPrint("[em0300] leaves\n");
}
