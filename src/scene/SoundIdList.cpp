/*
 * Stops each nonzero sound id in the list, then resets the whole list to its default state.
 */
#include "scene/SoundIdList.h"

#include "sound/SoundApi.h"

void SoundIdList::Clear()
{
    *this = SoundIdList{};
}

void SoundIdList::StopAll()
{
    for (std::int32_t id : ids)
        if (id != 0)
            SoundStop(id, kStopFrames);
    Clear();
}
