/*
 * Keeps sound ids in fixed slots where zero means free, so stopping a sound leaves a gap that a
 * later Add can reuse.
 */
#include "scene/cObjSoundList.h"

#include "sound/SoundSe.h"

int cObjSoundList::Add(int id)
{
    if (id == 0)
        return 0;
    for (std::int32_t& slot : ids_)
        if (slot == 0) {
            slot = id;
            return 1;
        }
    return 0;
}

void cObjSoundList::Stop(int id)
{
    // The loop runs on past a match, because Add lets the same id occupy several slots.
    for (std::int32_t& slot : ids_)
        if (id != 0 && slot == id) {
            SoundStop(slot, kStopFade);
            slot = 0;
        }
}

void cObjSoundList::StopAll()
{
    for (std::int32_t& slot : ids_)
        if (slot != 0) {
            SoundStop(slot, kStopFade);
            slot = 0;
        }
    spare_ = 0;
}

int cObjSoundList::Count() const
{
    int n = 0;
    for (std::int32_t slot : ids_)
        n += slot != 0 ? 1 : 0;
    return n;
}
