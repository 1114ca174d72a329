/*
 * Gives sound cues an object to play on, while the object itself is deactivated and has no
 * collision. Its single action only clears a timer once.
 */
#include "gimmick/gm05/gm0621.h"

#include "obj/ObjActionTable.h"
#include "sound/SoundApi.h"

int gm0621::Init()
{
    if (InitModel() == 0)
        return 0;
    DisableCollision();
    Deactivate();
    return 1;
}

std::uint32_t gm0621::PlayCue(int n)
{
    // Only the low 16 bits count: 0x10002 plays cue 2. StopCue passes its number whole.
    return SoundPlaySeOnObject(kBank, static_cast<std::int32_t>(static_cast<std::uint16_t>(n)), this, -1);
}

void gm0621::StopCue(int n)
{
    SoundStopCueImmediate(kBank, n);
}

void gm0621::ExecIdle()
{
    if (step == 0) {
        timer = 0.0f;
        step = 1;
    }
}

void gm0621::Update()
{
    using Idle = ObjActionTable<gm0621, 1, eActionGuard::kNoGuard>;
    static constexpr Idle::Handler kTable[1] = {&gm0621::ExecIdle};
    Idle::RunEntry(*this, kTable);
    UpdateMatrices();
}

gm0621* AsGm0621(cObj* object)
{
    return dynamic_cast<gm0621*>(object);
}
