/*
 * Holds sound ids with their fades in fixed slots, id 0 marking a free one, until StopAll stops
 * them and empties the list.
 */
#include "model/cMotionSoundList.h"

#include "model/cMotionSoundSink.h"

void cMotionSoundList::Clear()
{
    for (std::int32_t& id : ids_)
        id = 0;
}

int cMotionSoundList::Add(int soundId, float fadeFrames)
{
    for (int k = 0; k < kSlots; ++k) {
        if (ids_[k] == 0) {
            ids_[k] = soundId;
            fades_[k] = fadeFrames;
            return k;
        }
    }
    // A full list drops the sound and answers kSlots, which is no valid slot.
    return kSlots;
}

void cMotionSoundList::StopAll()
{
    cMotionSoundSink* sink = cMotionSoundSink::Get();
    for (int k = 0; k < kSlots && sink != nullptr; ++k)
        if (ids_[k] != 0)
            sink->Stop(ids_[k], fades_[k] > 0.0f ? fades_[k] : kDefaultFadeFrames);
    Clear();
}
