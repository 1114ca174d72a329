/*
 * Turns a sequence's sound events into playing sounds: the event's entry is mapped by its owner to
 * a cue, the cue is started, and the returned sound id is kept with the motion if the cue asks for
 * it.
 */
#include "sound/MotionSoundSink.h"

#include "model/cMotionSoundList.h"
#include "model/cMotionSoundSink.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjectSoundTable.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace {

class cSoundSink final : public cMotionSoundSink {
public:
    int Silent() override { return cGameProgress::GetTargetRoom() == cSeqPlayer::kSilentRoom ? 1 : 0; }

    void PlayEvent(cSeqEventOwner* owner, int tableIndex, std::uint32_t entry) override
    {
        const ObjectSoundTable* table = SoundTableForObject(owner->SoundObject(), tableIndex);
        // A negative cueCount is raised to 0 before the unsigned compare; cast as it stands it
        // would become a huge limit and let entries through.
        if (table == nullptr || table->cues == nullptr || entry >= std::uint32_t(std::max(table->cueCount, 0)))
            return;
        const int i = owner->MapSoundIndex(table->ownerId, static_cast<int>(entry));
        // The owner can remap the entry to another index, so the range is checked again before
        // indexing.
        if (i < 0 || i >= table->cueCount)
            return;
        const ObjectSoundCue& cue = table->cues[i];
        const int part = owner->SoundPart();
        // Part -1 plays at the owner's position; other parts attach the sound to the object.
        const int id = part == -1 ? SoundPlaySeAt(table->bankName, cue.cue, owner->SoundPosition(), -1.0f)
                                  : SoundPlaySeOnObject(table->bankName, cue.cue,
                                                        static_cast<const cObj*>(owner->SoundObject()), part);
        cMotionSoundList* sounds = owner->MotionSounds();
        if (cue.stopWithMotion != 0 && sounds != nullptr)
            sounds->Add(id, cSeqPlayer::kEventSoundFade);
    }

    void Stop(int soundId, float fadeFrames) override { SoundStop(soundId, fadeFrames); }
};

cSoundSink gSink;

} // namespace

void InstallMotionSoundSink()
{
    cMotionSoundSink::Set(&gSink);
}
