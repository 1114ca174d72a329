// em0100's 62 actions in their reset form: the ground idle (0) loops its
// motion; every other row shares one default body that says once that the
// action is not built yet and goes back to the ground idle, so Init's 21
// and the staggers 59 and 60 lead somewhere.

#include "enemy/em0100.h"

#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"

using E = em0100;

// Five rows a line.
constinit const em0100::Handler em0100::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone,
};

constinit const em0100::Handler em0100::ActionExecTable[kActionCount] = {
    &E::ActGroundIdle, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault,
};

bool em0100::IsDefaultRow(int n)
{
    return n >= 0 && n < kActionCount && ActionExecTable[n] == &E::ActDefault;
}

void em0100::RunAction()
{
    ObjActionTable<em0100, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0100& e) {
        ObjLogFirstEntry("em0100", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

int em0100::PlayBody(int number, int k, float blend, std::uint32_t playFlags, float start)
{
    const MotFile m = Motions().NeedMotion(number);
    if (!m)
        return 0;
    std::uint32_t seqSize = 0;
    const void* seq = k >= 0 ? Motions().FindSequence(number, k, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, blend, start, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, start, timeScale, playFlags, 0);
    layerA = layerB = nullptr;
    motion.ResetLayers();
    return 1;
}

// The ground idle: motion 000 from step 0, played again each time it ends.
void em0100::ActGroundIdle()
{
    if (step == 0) {
        PlayBody(0x000, -1, 20.0f);
        step = 1;
        return;
    }
    if (motion.GetEnded() != 0)
        PlayBody(0x000, -1, 0.0f);
}

void em0100::ActDefault()
{
    if (ObjMarkFirstEntry(defaultLogged, action))
        HwDebugPrint("[em0100] action %d is not built: ground idle\n", static_cast<int>(action));
    SetAction(kModeNormal, kActGroundIdle, 0, 0);
}
