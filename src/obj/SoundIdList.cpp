/*
 * Scans all ten slots, whatever count says, to stop the kept sounds, then empties the list.
 */
#include "obj/SoundIdList.h"

#include "obj/ObjSoundPort.h"

void SoundIdList::Clear()
{
    *this = SoundIdList{};
}

void SoundIdList::StopAll()
{
    for (std::int32_t id : ids)
        if (id != 0)
            ObjSoundStop(id, kStopFrames);
    Clear();
}
