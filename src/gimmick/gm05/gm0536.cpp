// gm0536, room r520's float.

#include "gimmick/gm05/gm0536.h"

#include "obj/ObjSoundPort.h"

// Loads the effect bank, adds bob and dip when spawnWordA is 0, starts the looping cue and answers
// landings with another.
void gm0536::Configure()
{
    LoadEffectBank(kId, "gm0536");
    if (spawnWordA == 0)
        SetModeBits(kModeBob | kModeDip);
    SetEffectNo(0);
    ObjSoundPlaySeOnObject("gm0536", kLoopCue, this, -1);
    EnableCollision();
}

void gm0536::OnPlayerLanded()
{
    ObjSoundPlaySeOnObject("gm0536", kLandedCue, this, -1);
}
