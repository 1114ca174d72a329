/*
 * Keeps one looping sound in step with a flag: the caller's handle remembers the loop between
 * calls and 0 means none, so repeated calls neither restart nor stop it twice.
 */
#include "player/side/BandLoopSound.h"

#include "obj/ObjSoundPort.h"
#include "obj/cGameObj.h"

namespace {

constexpr int kLoopCue = 230;
constexpr std::uint32_t kLoopTable = 0x10010;
constexpr float kLoopFadeFrames = 3.0f;

} // namespace

void side_sound::UpdateBandLoop(cGameObj& object, bool bandOn, std::uint32_t& handle)
{
    if (bandOn) {
        if (handle == 0)
            handle = static_cast<std::uint32_t>(object.PlaySe(kLoopCue, static_cast<int>(kLoopTable), 1, 0));
    } else if (handle != 0) {
        ObjSoundStop(handle, kLoopFadeFrames);
        handle = 0;
    }
}
